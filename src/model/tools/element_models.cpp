/*
 * Builds trees of models under the elements they describe and carries values between those
 * elements. Write-only command properties append child models and links to named containers, which
 * the getters create on first use while the "No..." probes just look. Link then asks the model at
 * each end for its instance, the live element found among the owners, and either writes a property
 * text or adds a child. A model must therefore hang under an element of matching name and class
 * name before Link can have an effect through it.
 */
#include "model/tools/element_models.h"

#include "model/values/value_lists.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TModelLink, "element_model")
ULMAR_DEFINE_CLASS(TSourceModelLink, "element_model")
ULMAR_DEFINE_CLASS(TDestinationModelLink, "element_model")
ULMAR_DEFINE_CLASS(TPropertyModel, "element_model")
ULMAR_DEFINE_CLASS(TModelProperties, "element_model")
ULMAR_DEFINE_CLASS(TElementModel, "element_model")
ULMAR_DEFINE_CLASS(TToolModel, "tool_model")

namespace {
// Getter, probe and command share the constant. If their names differed, a probe would report an
// empty container while the getter filled another one.
constexpr const char* kLinks = "LINKS";
constexpr const char* kElements = "ELEMENTS";
constexpr const char* kProperties = "PROPERTIES";
constexpr const char* kImages = "IMAGES";
constexpr const char* kTools = "TOOLS";

// The last child of the class, or none.
template <class T>
T* LastOfClass(TEntity* entity) {
  // Null is accepted so that callers can pass on the result of ExistingChildEntity, and asking for
  // the last child creates no container.
  if (!entity) return nullptr;
  // Null entries and other classes fail the cast and are skipped. Derived classes pass it: asked
  // for a TPropertyModel in a list that ends with a TElementModel, this returns the element model.
  for (int i = entity->ElementsCount() - 1; i >= 0; --i)
    if (auto* found = dynamic_cast<T*>(entity->Get(i))) return found;
  return nullptr;
}

// A property side is exactly a property model; an element side is any element model.
bool IsPropertySide(TPropertyModel* model) {
  // The class must be compared exactly because TElementModel derives from TPropertyModel. A test
  // that let derived classes pass would make Link write a property where it now adds a child.
  return model->ClassType() == TPropertyModel::StaticClass();
}
bool IsElementSide(TPropertyModel* model) { return model->Is<TElementModel>(); }
}  // namespace

// ---- links ----

void TModelLink::DescribeProperties(PropertyBuilder<TModelLink>& b) {
  b.Element<TPropertyModel>("Source", &TModelLink::GetSource, nullptr).StoredNever();
  b.Element<TPropertyModel>("Destination", &TModelLink::GetDestination, nullptr).StoredNever();
}

// With both sides null, Link on a plain TModelLink returns at its first check; the two derived
// classes supply the direction.
TPropertyModel* TModelLink::GetDestination() { return nullptr; }
TPropertyModel* TModelLink::GetSource() { return nullptr; }

TPropertyModel* TModelLink::Target() {
  // A first child that is not a property model gives null, which Link treats as a missing side.
  return NoElements() ? nullptr : dynamic_cast<TPropertyModel*>(Get(0));
}

// A link usually sits in "LINKS", so the direct cast fails and the search goes on from that
// container to the model. The first owner that leads to a model decides.
TPropertyModel* TModelLink::OwningModel() {
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i) {
    TEntity* owner = GetOwnerEntity(i);  // the "LINKS" entity, or the model itself
    if (!owner) continue;
    if (auto* model = dynamic_cast<TPropertyModel*>(owner)) return model;
    if (auto* model =
            static_cast<TPropertyModel*>(owner->FindOwnerClass(TPropertyModel::StaticClass())))
      return model;
  }
  return nullptr;
}

void TModelLink::LinkTo(TPropertyModel* model) {
  // Emptying first puts the model at index 0, the one place where Target looks.
  FreeAll();
  AddElement(model);
}

void TModelLink::Link() {
  TPropertyModel* source = GetSource();
  TPropertyModel* destination = GetDestination();
  if (!source || !destination) return;
  // A class derived from TPropertyModel that is not an element model is neither kind of side, and
  // the link does nothing for it.
  if (!IsPropertySide(source) && !IsElementSide(source)) return;
  if (!IsPropertySide(destination) && !IsElementSide(destination)) return;
  // The call is virtual. An element model finds its own instance, while a property model returns
  // the instance of the element model that holds it, which is the element whose property is read
  // or written below.
  TElement* from = source->GetInstance();
  if (!from) return;
  TElement* to = destination->GetInstance();
  if (!to) return;
  // From property model "Color" to property model "Caption", the source instance's Color text
  // becomes the destination instance's Caption. From an element model whose instance has handle
  // 42, Caption becomes "42". The text comes from the live instance; the source model's Value is
  // not consulted.
  if (IsPropertySide(destination)) {
    const std::string value = IsPropertySide(source)
                                  ? from->GetPropertyStringByName(source->GetName())
                                  : IntToStr(from->Handle());
    to->SetPropertyStringByName(destination->GetName(), value);
  } else if (auto* entity = dynamic_cast<TEntity*>(to)) {
    // The index check lets Link run repeatedly without listing the same child twice. A destination
    // instance that is not an entity is left as it is.
    if (entity->IndexOf(from) < 0) entity->AddElement(from);
  }
}

// For a link held by model Q whose child is P, a source link carries from P to Q and a destination
// link from Q to P.
TPropertyModel* TSourceModelLink::GetSource() { return Target(); }
TPropertyModel* TSourceModelLink::GetDestination() { return OwningModel(); }
TPropertyModel* TDestinationModelLink::GetSource() { return OwningModel(); }
TPropertyModel* TDestinationModelLink::GetDestination() { return Target(); }

// ---- property models ----

void TPropertyModel::DescribeProperties(PropertyBuilder<TPropertyModel>& b) {
  b.Boolean("LinkOnly", &TPropertyModel::LinkOnly, &TPropertyModel::LinkOnly);
  b.String("Alias", &TPropertyModel::Alias, &TPropertyModel::Alias);
  b.String("Value", &TPropertyModel::Value, &TPropertyModel::Value);
  b.Element<TOwnerEntity>("Links", &TPropertyModel::GetLinks, nullptr).StoredNever();
  b.Boolean("NoLinks", &TPropertyModel::GetNoLinks, nullptr).StoredNever();
  b.Element<TPropertyModel>("NewSourceLink", nullptr, &TPropertyModel::SetNewSourceLink).Command();
  b.Element<TPropertyModel>("NewDestinationLink", nullptr, &TPropertyModel::SetNewDestinationLink)
      .Command();
}

TEntity* TPropertyModel::ExistingChildEntity(const std::string& name) {
  return FindNamedChild<TEntity>(name);
}

TEntity* TPropertyModel::ChildEntity(const std::string& name, const ClassInfo* cls) {
  // The cast is unchecked, so cls must be a class derived from TEntity. Callers cast the result
  // again to the class they passed.
  return static_cast<TEntity*>(NamedChild(cls, name));
}

TOwnerEntity* TPropertyModel::GetLinks() {
  return static_cast<TOwnerEntity*>(ChildEntity(kLinks, TOwnerEntity::StaticClass()));
}

bool TPropertyModel::GetNoLinks() {
  TEntity* links = ExistingChildEntity(kLinks);
  // A missing container counts as empty, so a model that was never linked and one whose links were
  // all removed answer alike.
  return !links || links->NoElements();
}

void TPropertyModel::SetNewSourceLink(TPropertyModel* model) {
  if (!model) return;
  auto* link = New<TSourceModelLink>();
  // The link gets its target before it joins "LINKS", so it is complete once it can be reached
  // from this model.
  link->LinkTo(model);
  GetLinks()->AddElement(link);
}

void TPropertyModel::SetNewDestinationLink(TPropertyModel* model) {
  if (!model) return;
  auto* link = New<TDestinationModelLink>();
  link->LinkTo(model);
  GetLinks()->AddElement(link);
}

TElement* TPropertyModel::GetInstance() {
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i) {
    TEntity* owner = GetOwnerEntity(i);
    if (!owner) continue;
    // The usual way up leads from the "PROPERTIES" container to its element model. The first
    // element model found settles the answer even when its own GetInstance gives null; later
    // owners are then not tried.
    if (auto* model =
            static_cast<TElementModel*>(owner->FindClassInOwners(TElementModel::StaticClass())))
      return model->GetInstance();
  }
  return nullptr;
}

// ---- property models by name ----

TPropertyModel* TModelProperties::FindOrCreate(const std::string& name) {
  return NamedChild<TPropertyModel>(name);
}

std::string TModelProperties::GetPropertyStringByName(const std::string& name) {
  // Reading is not the inverse of writing. After "Width" is set to "10", reading "Width" gives the
  // text of the model's handle, not "10", so a script can use the result as a reference to the
  // model. Reading an unknown name creates its model.
  return IntToStr(FindOrCreate(name)->Handle());
}

void TModelProperties::SetPropertyStringByName(const std::string& name, const std::string& value) {
  // The text stays in the model; nothing is written to an instance here.
  FindOrCreate(name)->Value = value;
}

// ---- element models ----

void TElementModel::DescribeProperties(PropertyBuilder<TElementModel>& b) {
  b.Integer("ImageIndex", &TElementModel::ImageIndex, &TElementModel::ImageIndex);
  b.String("ElementClassName", &TElementModel::ElementClassName, &TElementModel::ElementClassName);
  b.String("Comment", &TElementModel::Comment, &TElementModel::Comment);
  b.String("AttachToPropertyName", &TElementModel::AttachToPropertyName,
           &TElementModel::AttachToPropertyName);
  b.Element<TOwnerEntity>("ModelElements", &TElementModel::GetModelElements, nullptr).StoredNever();
  b.Element<TModelProperties>("ModelProperties", &TElementModel::GetModelProperties, nullptr)
      .StoredNever();
  // A second name for the same getter, so both names reach the one "PROPERTIES" child.
  b.Element<TModelProperties>("Properties", &TElementModel::GetModelProperties, nullptr)
      .StoredNever();
  b.Element<TStringListElement>("Images", &TElementModel::GetImages, nullptr).StoredNever();
  b.Boolean("NoModelElements", &TElementModel::GetNoModelElements, nullptr).StoredNever();
  b.Boolean("NoModelProperties", &TElementModel::GetNoModelProperties, nullptr).StoredNever();
  b.Boolean("NoImages", &TElementModel::GetNoImages, nullptr).StoredNever();
  b.String("NewElementName", nullptr, &TElementModel::SetNewElementName).Command();
  b.String("NewPropertyName", nullptr, &TElementModel::SetNewPropertyName).Command();
  b.String("NewImage", nullptr, &TElementModel::SetNewImage).Command();
  b.Element<TPropertyModel>("LastPropertyModel", &TElementModel::GetLastPropertyModel, nullptr)
      .StoredNever();
}

TOwnerEntity* TElementModel::GetModelElements() {
  return static_cast<TOwnerEntity*>(ChildEntity(kElements, TOwnerEntity::StaticClass()));
}

TModelProperties* TElementModel::GetModelProperties() {
  return static_cast<TModelProperties*>(ChildEntity(kProperties, TModelProperties::StaticClass()));
}

TStringListElement* TElementModel::GetImages() {
  return static_cast<TStringListElement*>(ChildEntity(kImages, TStringListElement::StaticClass()));
}

bool TElementModel::GetNoModelElements() {
  TEntity* entity = ExistingChildEntity(kElements);
  return !entity || entity->NoElements();
}

bool TElementModel::GetNoModelProperties() {
  TEntity* entity = ExistingChildEntity(kProperties);
  return !entity || entity->NoElements();
}

bool TElementModel::GetNoImages() {
  TEntity* entity = ExistingChildEntity(kImages);
  return !entity || entity->NoElements();
}

// Each write appends a new model without looking for the name first, so writing the same name
// twice gives two models.
void TElementModel::SetNewElementName(const std::string& name) {
  auto* model = New<TElementModel>();
  model->SetName(name);
  GetModelElements()->AddElement(model);
}

// Unlike FindOrCreate, this does not reuse a model of the same name. The new model goes to the end
// of the container, where LastPropertyModel finds it for the settings that follow.
void TElementModel::SetNewPropertyName(const std::string& name) {
  auto* model = New<TPropertyModel>();
  model->SetName(name);
  GetModelProperties()->AddElement(model);
}

void TElementModel::SetNewImage(const std::string& text) { GetImages()->AddString(text); }

TPropertyModel* TElementModel::GetLastPropertyModel() {
  TEntity* properties = ExistingChildEntity(kProperties);
  return LastOfClass<TPropertyModel>(properties);
}

// Direct owners are compared, with no climb beyond them. A model "Main" with ElementClassName
// "TPanel" matches an owner "main" of class "TPanel". If several owners match, the first in owner
// order is returned.
TElement* TElementModel::GetInstance() {
  const int count = GetOwnersCount();
  for (int i = 0; i < count; ++i) {
    TEntity* owner = GetOwnerEntity(i);
    if (owner && AnsiSameText(owner->GetName(), GetName()) &&
        AnsiSameText(owner->ClassName(), ElementClassName))
      return owner;
  }
  return nullptr;
}

// ---- tool models ----

void TToolModel::DescribeProperties(PropertyBuilder<TToolModel>& b) {
  b.Boolean("DynamicTool", &TToolModel::DynamicTool, &TToolModel::DynamicTool);
  b.String("ShortCut", &TToolModel::ShortCut, &TToolModel::ShortCut);
  b.Element<TOwnerEntity>("ModelTools", &TToolModel::GetModelTools, nullptr).StoredNever();
  b.Boolean("NoModelTools", &TToolModel::GetNoModelTools, nullptr).StoredNever();
  b.String("NewToolName", nullptr, &TToolModel::SetNewToolName).Command();
  b.Element<TToolModel>("LastTool", &TToolModel::GetLastTool, nullptr).StoredNever();
}

TOwnerEntity* TToolModel::GetModelTools() {
  return static_cast<TOwnerEntity*>(ChildEntity(kTools, TOwnerEntity::StaticClass()));
}

bool TToolModel::GetNoModelTools() {
  TEntity* entity = ExistingChildEntity(kTools);
  return !entity || entity->NoElements();
}

// Nested tools go to "TOOLS" and not to the inherited "ELEMENTS" container, so NoModelElements is
// unaffected by them.
void TToolModel::SetNewToolName(const std::string& name) {
  auto* model = New<TToolModel>();
  model->SetName(name);
  GetModelTools()->AddElement(model);
}

TToolModel* TToolModel::GetLastTool() {
  // Null until a tool model has been added; after NewToolName it is the model just appended.
  return LastOfClass<TToolModel>(ExistingChildEntity(kTools));
}

}  // namespace ulmar
