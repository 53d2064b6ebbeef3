#include "script/tools/element_tools.h"

#include <algorithm>
#include <cmath>

#include "geometry/layers/geometry_elements.h"
#include "model/core/class_registry.h"
#include "model/text/number_text.h"
#include "model/tools/technology.h"
#include "model/values/type_elements.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "script/line/running_scripts.h"
#include "script/tools/tool_support.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateElement, "procedure_tools")
ULMAR_DEFINE_CLASS(TCreate, "procedure_tools")
ULMAR_DEFINE_CLASS(TCreateTool, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindOrCreateElement, "procedure_tools")
ULMAR_DEFINE_CLASS(TDoIt, "procedure_tools")
ULMAR_DEFINE_CLASS(TFree, "procedure_tools")
ULMAR_DEFINE_CLASS(TFreeAll, "procedure_tools")
ULMAR_DEFINE_CLASS(TAddElement, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindOwnerByClass, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindOwnerByName, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindElementByName, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindElementByClass, "procedure_tools")
ULMAR_DEFINE_CLASS(TFindClassInOwnersWithOwner, "procedure_tools")
ULMAR_DEFINE_CLASS(TIsMyOwner, "procedure_tools")
ULMAR_DEFINE_CLASS(TGetPropertyStringByName, "procedure_tools")
ULMAR_DEFINE_CLASS(TSetPropertyStringByName, "procedure_tools")
ULMAR_DEFINE_CLASS(TCreateElementCopy, "procedure_tools")
ULMAR_DEFINE_CLASS(TMoveElement, "procedure_tools")
ULMAR_DEFINE_CLASS(TInc, "procedure_tools")
ULMAR_DEFINE_CLASS(TSumProperty, "procedure_tools")
ULMAR_DEFINE_CLASS(TAverageProperty, "procedure_tools")
ULMAR_DEFINE_CLASS(TSumVectors, "procedure_tools")
ULMAR_DEFINE_CLASS(TGetSimpleGeometryByXY, "procedure_tools")

namespace {

// The children of an entity Input that has any, in order; empty slots left out.
std::vector<TElement*> ChildrenOf(TElement* input) {
  std::vector<TElement*> children;
  TEntity* entity = AsEntity(input);
  if (!entity || entity->NoElements()) return children;
  const int count = entity->ElementsCount();
  for (int i = 0; i < count; ++i)
    if (TElement* child = entity->Get(i)) children.push_back(child);
  return children;
}

double PropertyNumber(TElement* element, const std::string& name) {
  return static_cast<double>(StrToExtended(element->GetPropertyStringByName(name)));
}

}  // namespace

// ---- creating ----

void TCreateElement::DescribeProperties(PropertyBuilder<TCreateElement>& b) {
  b.String("NameOfClass", &TCreateElement::NameOfClass, &TCreateElement::NameOfClass);
  b.String("ElementName", &TCreateElement::ElementName, &TCreateElement::ElementName);
}

std::string TCreateElement::PositionalName(int n) {
  return PositionIn({"NameOfClass", "ElementName"}, n);
}

TElement* TCreateElement::MakeElement() const {
  const ClassInfo* cls = GetUlmarClass(NameOfClass);
  TElement* element = cls ? cls->Create() : nullptr;
  if (element) element->SetName(ElementName);
  return element;
}

void TCreateElement::DoIt() {
  inherited::DoIt();
  TEntity* entity = AsEntity(GetInput());
  if (!entity) return;
  if (TElement* element = MakeElement()) {
    entity->AddElement(element);
    SetOutput(element);
  }
}

void TCreate::DoIt() {
  TTool::DoIt();
  if (TElement* element = MakeElement()) SetOutput(element);
}

void TCreateTool::DescribeProperties(PropertyBuilder<TCreateTool>& b) {
  b.String("NameOfTool", &TCreateTool::NameOfTool, &TCreateTool::NameOfTool);
  b.String("ElementName", &TCreateTool::ElementName, &TCreateTool::ElementName);
}

std::string TCreateTool::PositionalName(int n) {
  return PositionIn({"NameOfTool", "ElementName"}, n);
}

void TCreateTool::DoIt() {
  inherited::DoIt();
  auto* technology = dynamic_cast<TTechnology*>(GetInput());
  const ClassInfo* cls = GetUlmarClass(NameOfTool);
  if (!technology || !cls || !cls->InheritsFrom(TTool::StaticClass())) return;
  auto* tool = dynamic_cast<TTool*>(cls->Create());
  if (!tool) return;
  tool->SetName(ElementName);
  technology->AddTool(tool);
  SetOutput(tool);
}

void TFindOrCreateElement::DoIt() {
  TTool::DoIt();
  TEntity* entity = AsEntity(GetInput());
  if (!entity) return;
  SetOutput(entity->FindOrCreateElementName(GetUlmarClass(NameOfClass), ElementName));
}

// ---- running and freeing ----

void TDoIt::DoIt() {
  inherited::DoIt();
  auto* tool = dynamic_cast<TTool*>(GetInput());
  if (!tool || tool == this) return;
  tool->DoIt();
  SetOutput(tool->GetOutput());
}

namespace {

void RefuseARun(TElement* element) {
  if (CarriesARun(element)) throw Exception("Prvek " + element->GetName() + " nelze uvolnit");
}

}  // namespace

void TFree::DoIt() {
  inherited::DoIt();
  TElement* input = GetInput();
  SetOutput(nullptr);
  if (!input || input == this || input->HeldByContainers()) return;
  RefuseARun(input);
  SetInput(nullptr);
  input->Free();
}

void TFreeAll::DoIt() {
  inherited::DoIt();
  TEntity* entity = AsEntity(GetInput());
  if (!entity) return;
  RefuseARun(entity);
  entity->FreeAll();
  SetOutput(nullptr);
}

void TAddElement::DescribeProperties(PropertyBuilder<TAddElement>& b) {
  b.Element<TElement>("ElementToAdd", &TAddElement::GetElementToAdd, &TAddElement::SetElementToAdd)
      .StoredNever();
}

std::string TAddElement::PositionalName(int n) { return PositionIn({"ElementToAdd"}, n); }

void TAddElement::DoIt() {
  inherited::DoIt();
  TEntity* entity = AsEntity(GetInput());
  if (!entity) return;
  TElement* element = ElementToAdd.Get();
  entity->AddElement(element);
  SetOutput(element);
}

// ---- finding ----

void TFindOwnerByClass::DescribeProperties(PropertyBuilder<TFindOwnerByClass>& b) {
  b.String("OwnerClass", &TFindOwnerByClass::OwnerClass, &TFindOwnerByClass::OwnerClass);
}

std::string TFindOwnerByClass::PositionalName(int n) { return PositionIn({"OwnerClass"}, n); }

void TFindOwnerByClass::DoIt() {
  inherited::DoIt();
  TElement* input = GetInput();
  if (!input) return;
  const ClassInfo* cls = GetUlmarClass(OwnerClass);
  SetOutput(cls ? input->FindOwnerClass(cls) : nullptr);
}

void TFindOwnerByName::DescribeProperties(PropertyBuilder<TFindOwnerByName>& b) {
  b.String("OwnerName", &TFindOwnerByName::OwnerName, &TFindOwnerByName::OwnerName);
}

std::string TFindOwnerByName::PositionalName(int n) { return PositionIn({"OwnerName"}, n); }

void TFindOwnerByName::DoIt() {
  inherited::DoIt();
  if (TElement* input = GetInput()) SetOutput(input->FindOwnerName(OwnerName));
}

void TFindElementByName::DescribeProperties(PropertyBuilder<TFindElementByName>& b) {
  b.String("ElementName", &TFindElementByName::ElementName, &TFindElementByName::ElementName);
}

std::string TFindElementByName::PositionalName(int n) { return PositionIn({"ElementName"}, n); }

void TFindElementByName::DoIt() {
  inherited::DoIt();
  if (TEntity* entity = AsEntity(GetInput())) SetOutput(entity->FindElementName(ElementName));
}

void TFindElementByClass::DescribeProperties(PropertyBuilder<TFindElementByClass>& b) {
  b.String("ClassOfElement", &TFindElementByClass::ClassOfElement,
           &TFindElementByClass::ClassOfElement);
}

std::string TFindElementByClass::PositionalName(int n) { return PositionIn({"ClassOfElement"}, n); }

void TFindElementByClass::DoIt() {
  inherited::DoIt();
  TEntity* entity = AsEntity(GetInput());
  if (!entity) return;
  const ClassInfo* cls = GetUlmarClass(ClassOfElement);
  SetOutput(cls ? entity->FindElementClass(cls) : nullptr);
}

void TFindClassInOwnersWithOwner::DescribeProperties(
    PropertyBuilder<TFindClassInOwnersWithOwner>& b) {
  b.String("NameOfClass", &TFindClassInOwnersWithOwner::NameOfClass,
           &TFindClassInOwnersWithOwner::NameOfClass);
  b.Element<TEntity>("anOwner", &TFindClassInOwnersWithOwner::GetOwner,
                     &TFindClassInOwnersWithOwner::SetOwner)
      .StoredNever();
  b.Boolean("aFirst", &TFindClassInOwnersWithOwner::aFirst, &TFindClassInOwnersWithOwner::aFirst);
}

std::string TFindClassInOwnersWithOwner::PositionalName(int n) {
  return PositionIn({"NameOfClass", "anOwner", "aFirst"}, n);
}

void TFindClassInOwnersWithOwner::DoIt() {
  inherited::DoIt();
  SetOutput(nullptr);
  TElement* input = GetInput();
  TEntity* owner = anOwner.Get();
  const ClassInfo* cls = GetUlmarClass(NameOfClass);
  if (!input || !owner || !cls) return;
  SetOutput(aFirst ? input->FindFirstClassWithOwnerInOwners(cls, owner)
                   : input->FindClassWithOwnerInOwners(cls, owner));
}

void TIsMyOwner::DescribeProperties(PropertyBuilder<TIsMyOwner>& b) {
  b.Element<TEntity>("anEntity", &TIsMyOwner::GetEntity, &TIsMyOwner::SetEntity).StoredNever();
}

std::string TIsMyOwner::PositionalName(int n) { return PositionIn({"anEntity"}, n); }

void TIsMyOwner::DoIt() {
  inherited::DoIt();
  TElement* input = GetInput();
  if (!input) return;
  TEntity* entity = anEntity.Get();
  Result = entity && input->IsMyOwner(entity) ? "true" : "false";
}

// ---- properties ----

void TGetPropertyStringByName::DescribeProperties(PropertyBuilder<TGetPropertyStringByName>& b) {
  b.String("PropertyName", &TGetPropertyStringByName::PropertyName,
           &TGetPropertyStringByName::PropertyName);
}

std::string TGetPropertyStringByName::PositionalName(int n) {
  return PositionIn({"PropertyName"}, n, true);
}

void TGetPropertyStringByName::DoIt() {
  inherited::DoIt();
  if (TElement* input = GetInput()) Result = input->GetPropertyStringByName(PropertyName);
}

void TSetPropertyStringByName::DescribeProperties(PropertyBuilder<TSetPropertyStringByName>& b) {
  b.String("PropertyName", &TSetPropertyStringByName::PropertyName,
           &TSetPropertyStringByName::PropertyName);
  b.String("PropertyValue", &TSetPropertyStringByName::PropertyValue,
           &TSetPropertyStringByName::PropertyValue);
}

std::string TSetPropertyStringByName::PositionalName(int n) {
  return PositionIn({"PropertyName", "PropertyValue"}, n);
}

void TSetPropertyStringByName::DoIt() {
  inherited::DoIt();
  if (TElement* input = GetInput()) input->SetPropertyStringByName(PropertyName, PropertyValue);
}

void TCreateElementCopy::DoIt() {
  inherited::DoIt();
  SetOutput(nullptr);
  if (TElement* input = GetInput()) SetOutput(CreateElementCopy(input));
}

// ---- moving ----

void TMoveElement::DescribeProperties(PropertyBuilder<TMoveElement>& b) {
  b.Element<TElement>("anElement", &TMoveElement::GetElement, &TMoveElement::SetElement)
      .StoredNever();
  b.String("Where", &TMoveElement::Where, &TMoveElement::Where);
  b.Integer("aNumber", &TMoveElement::aNumber, &TMoveElement::aNumber);
}

std::string TMoveElement::PositionalName(int n) {
  return PositionIn({"anElement", "Where", "aNumber"}, n);
}

void TMoveElement::DoIt() {
  inherited::DoIt();
  TEntity* entity = AsEntity(GetInput());
  TElement* element = anElement.Get();
  if (!entity || !element || !element->IsMyOwner(entity)) return;
  int index = entity->IndexOf(element);
  if (index < 0) return;
  const int steps = aNumber == 0 ? 1 : aNumber;
  const char where = Where.empty() ? 'D' : UpperCase(Where.substr(0, 1))[0];
  const int last = entity->GetLastIndex();
  auto moveTo = [&](int place) {
    entity->RemoveElement(element);
    if (place < 0) {
      entity->AddElement(element);
    } else {
      entity->InsertElement(place, element);
    }
  };
  switch (where) {
    case 'D':
      if (index + steps < last) {
        for (int i = 0; i < steps; ++i, ++index) entity->ExchangeElementsIndex(index, index + 1);
      } else {
        moveTo(-1);
      }
      break;
    case 'U':
      if (index - steps > 0) {
        for (int i = 0; i < steps; ++i, --index) entity->ExchangeElementsIndex(index, index - 1);
      } else {
        moveTo(0);
      }
      break;
    case 'F':
      if (index != 0) moveTo(0);
      break;
    case 'L':
      if (index != last) moveTo(-1);
      break;
    default: break;
  }
}

void TInc::DescribeProperties(PropertyBuilder<TInc>& b) {
  b.Integer("IncValue", &TInc::IncValue, &TInc::IncValue);
}

std::string TInc::PositionalName(int n) { return PositionIn({"IncValue"}, n); }

void TInc::DoIt() {
  inherited::DoIt();
  if (auto* value = dynamic_cast<TIntegerElement*>(GetInput()))
    value->Value =
        static_cast<int32_t>(static_cast<uint32_t>(value->Value) + static_cast<uint32_t>(IncValue));
}

// ---- aggregates ----

void TSumProperty::DescribeProperties(PropertyBuilder<TSumProperty>& b) {
  b.String("PropertyToSum", &TSumProperty::PropertyToSum, &TSumProperty::PropertyToSum);
  b.Integer("Digit", &TSumProperty::Digit, &TSumProperty::Digit);
}

std::string TSumProperty::PositionalName(int n) {
  return PositionIn({"PropertyToSum", "Digit"}, n);
}

void TSumProperty::DoIt() {
  inherited::DoIt();
  Result = "0";
  const std::vector<TElement*> children = ChildrenOf(GetInput());
  if (children.empty() || PropertyToSum.empty()) return;
  double sum = 0;
  for (TElement* child : children) sum += PropertyNumber(child, PropertyToSum);
  Result = FloatToStr(RoundWithDigit(sum, Digit));
}

void TAverageProperty::DescribeProperties(PropertyBuilder<TAverageProperty>& b) {
  b.String("PropertyToAverage", &TAverageProperty::PropertyToAverage,
           &TAverageProperty::PropertyToAverage);
  b.Integer("Digit", &TAverageProperty::Digit, &TAverageProperty::Digit);
  b.String("PropertyToWeight", &TAverageProperty::PropertyToWeight,
           &TAverageProperty::PropertyToWeight);
}

std::string TAverageProperty::PositionalName(int n) {
  return PositionIn({"PropertyToAverage", "Digit", "PropertyToWeight"}, n);
}

void TAverageProperty::DoIt() {
  inherited::DoIt();
  Result = "0";
  const std::vector<TElement*> children = ChildrenOf(GetInput());
  if (children.empty() || PropertyToAverage.empty()) return;
  double sum = 0;
  double divisor = 0;
  for (TElement* child : children) {
    double weight = 1;
    if (!PropertyToWeight.empty()) {
      weight = PropertyNumber(child, PropertyToWeight);
      if (weight <= 0) weight = 1;
    }
    sum += PropertyNumber(child, PropertyToAverage) * weight;
    divisor += weight;
  }
  Result = FloatToStr(RoundWithDigit(sum / divisor, Digit));
}

void TSumVectors::DescribeProperties(PropertyBuilder<TSumVectors>& b) {
  b.String("PropertyToAngle", &TSumVectors::PropertyToAngle, &TSumVectors::PropertyToAngle);
  b.String("PropertyToValue", &TSumVectors::PropertyToValue, &TSumVectors::PropertyToValue);
  b.Integer("Digit", &TSumVectors::Digit, &TSumVectors::Digit);
}

std::string TSumVectors::PositionalName(int n) {
  return PositionIn({"PropertyToAngle", "PropertyToValue", "Digit"}, n);
}

void TSumVectors::DoIt() {
  inherited::DoIt();
  Result = "0";
  const std::vector<TElement*> children = ChildrenOf(GetInput());
  if (children.empty() || PropertyToAngle.empty() || PropertyToValue.empty()) return;
  double x = 0;
  double y = 0;
  for (TElement* child : children) {
    const double distance = PropertyNumber(child, PropertyToValue);
    if (distance < 1e-20) continue;
    const double angle = PropertyNumber(child, PropertyToAngle);
    x += std::cos(angle) * distance;
    y += std::sin(angle) * distance;
  }
  Result = FloatToStr(RoundWithDigit(ReduceToTurn(VectorDirection(x, y)), Digit));
}

// ---- geometry ----

void TGetSimpleGeometryByXY::DescribeProperties(PropertyBuilder<TGetSimpleGeometryByXY>& b) {
  b.Float("X", &TGetSimpleGeometryByXY::X, &TGetSimpleGeometryByXY::X);
  b.Float("Y", &TGetSimpleGeometryByXY::Y, &TGetSimpleGeometryByXY::Y);
  b.Float("Tolerance", &TGetSimpleGeometryByXY::Tolerance, &TGetSimpleGeometryByXY::Tolerance);
}

std::string TGetSimpleGeometryByXY::PositionalName(int n) {
  return PositionIn({"X", "Y", "Tolerance"}, n);
}

void TGetSimpleGeometryByXY::DoIt() {
  inherited::DoIt();
  SetOutput(nullptr);
  if (auto* element = dynamic_cast<TGeometryElement*>(GetInput()))
    SetOutput(element->GetSimpleGeometryByXY(X, Y, Tolerance));
}

void RegisterElementToolClasses() {
  RegisterToolClass<TCreateElement>();
  RegisterToolClass<TCreate>();
  RegisterToolClass<TCreateTool>();
  RegisterToolClass<TFindOrCreateElement>();
  RegisterToolClass<TDoIt>();
  RegisterToolClass<TFree>();
  RegisterToolClass<TFreeAll>();
  RegisterToolClass<TAddElement>();
  RegisterToolClass<TFindOwnerByClass>();
  RegisterToolClass<TFindOwnerByName>();
  RegisterToolClass<TFindElementByName>();
  RegisterToolClass<TFindElementByClass>();
  RegisterToolClass<TFindClassInOwnersWithOwner>();
  RegisterToolClass<TIsMyOwner>();
  RegisterToolClass<TGetPropertyStringByName>();
  RegisterToolClass<TSetPropertyStringByName>();
  RegisterToolClass<TCreateElementCopy>();
  RegisterToolClass<TMoveElement>();
  RegisterToolClass<TInc>();
  RegisterToolClass<TSumProperty>();
  RegisterToolClass<TAverageProperty>();
  RegisterToolClass<TSumVectors>();
  RegisterToolClass<TGetSimpleGeometryByXY>();
}

}  // namespace ulmar
