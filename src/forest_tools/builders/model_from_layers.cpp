/*
 * Imports layers into a model in a fixed order: a script is made from the data model, the data are
 * read by it into a working entity, the data go into the target layers, and the register is
 * dropped at the end. DoIt drives the steps and stops when the script or the reading leaves Error
 * at 1 or more. ReadData labels the layers ARE, LIN, PNT or TXT, and FirstCollection finds them by
 * these labels, so it is of use only after the reading. CreateModel is the step that other
 * builders replace; they share the loop, lookup and transfer helpers.
 */
#include "forest_tools/builders/model_from_layers.h"

#include <limits>

#include "exchange/layers/layer_script.h"
#include "exchange/layers/script_tools.h"
#include "exchange/models/model_by_script.h"
#include "geometry/layers/geometry_elements.h"
#include "model/classes/class_definition.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "model/values/property_elements.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateModelFromLayer, "createmodel")

namespace {

// Adds every element of `source` to `target` at once; a rectangle entity then takes the
// rectangle of its children.
void AddAll(TEntity* source, TEntity* target) {
  // The loop counts on `source` keeping its elements while `target` gets them too. If adding took
  // them away, the count would shrink and every second one would be missed.
  for (int i = 0; i < source->ElementsCount(); ++i) target->AddElement(source->Get(i));
  if (auto* rect = dynamic_cast<TRectEntity*>(target)) rect->ResetAndUpdate();
}

}  // namespace

void TCreateModelFromLayer::DoIt() {
  TTool::DoIt();
  StartProgress(Comment, 0, 0);
  SetProgressText("čtení dat...");
  // The steps that follow block the thread, so pending messages are handled now to let the new
  // text show.
  Application().ProcessMessages();
  CreateModelScript();
  if (Error >= 1) return;
  ReadData();
  if (Error >= 1) return;
  SetProgressText("přenos do modelu...");
  Application().ProcessMessages();
  CreateModel();
  DeleteRegister();
}

void TCreateModelFromLayer::CreateModelScript() {
  Error = mbNothingBuilt;
  if (!GetDataModel()) return;
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  creator->SetNoProgress(GetNoProgress());
  creator->SetInput(GetDataModel());
  creator->DataDirectory = Directory;
  creator->DoIt();
  // The creator hands its script over; none when the lines held no layer.
  SetModelScript(dynamic_cast<TModelScript*>(creator->GetOutput()));
  // Set even when the creator gave no script; ReadData then finds none, leaves mbNothingBuilt and
  // so ends the run.
  Error = mbWhole;
}

void TCreateModelFromLayer::ReadData() {
  Error = mbNothingBuilt;
  if (!GetModelScript()) return;
  // The working entity is reused between runs and emptied first, so pointers into the data of an
  // earlier run are dead from here on.
  if (GetData())
    GetData()->FreeAll();
  else
    SetData(New<TRectEntity>());
  ElementPtr<TModelByScriptCreator> creator(New<TModelByScriptCreator>());
  creator->SetNoProgress(GetNoProgress());
  creator->SetInput(GetModelScript());
  // The output is given beforehand, so that the data land in the entity the tool owns.
  creator->SetOutput(GetData());
  if (UseRectFilter) {
    creator->SetMinX(FilterMinX);
    creator->SetMinY(FilterMinY);
    creator->SetMaxX(FilterMaxX);
    creator->SetMaxY(FilterMaxY);
    creator->CutLayer = true;
  }
  creator->DoIt();
  creator.reset();
  TEntity* data = GetData();
  // The class of the first element decides the label of the whole layer. Empty layers, and those
  // whose first element is of another class, keep the name they came with.
  for (int i = 0; i < data->ElementsCount(); ++i) {
    auto* layer = dynamic_cast<TEntity*>(data->Get(i));
    if (!layer || layer->ElementsCount() == 0) continue;
    TElement* first = layer->Get(0);
    if (first->InheritsFrom(TAreaCollection::StaticClass()))
      layer->SetName("ARE");
    else if (first->InheritsFrom(TPolyLineCollection::StaticClass()))
      layer->SetName("LIN");
    else if (first->InheritsFrom(TPointCollection::StaticClass()))
      layer->SetName("PNT");
    else if (first->InheritsFrom(TTextCollection::StaticClass()))
      layer->SetName("TXT");
  }
  Error = mbWhole;
}

// Returns the collection inside the labelled layer, not the layer itself, and null when there is
// none. With layers ARE, LIN, ARE the kind "ARE" gives the collection of the first one, and a
// single protocol line tells that more were left out.
TEntity* TCreateModelFromLayer::FirstCollection(const std::string& kind, const ClassInfo* cls) {
  TEntity* data = GetData();
  if (!data) return nullptr;
  TEntity* found = nullptr;
  bool first = true;
  for (int i = 0; i < data->ElementsCount(); ++i) {
    TElement* child = data->Get(i);
    if (child->GetName() != kind) continue;
    if (!first) {
      PostProtocolText(Comment + ": další vrstva " + kind + " se nepřenáší");
      break;
    }
    // Cleared before the layer is checked, so a first layer that yields no collection still counts
    // and a later one does not take its place.
    first = false;
    auto* layer = dynamic_cast<TEntity*>(child);
    if (layer && layer->ElementsCount() > 0 && layer->Get(0)->InheritsFrom(cls))
      found = dynamic_cast<TEntity*>(layer->Get(0));
  }
  return found;
}

// The texts passed in begin with a colon because Comment is put before them.
void TCreateModelFromLayer::Say(const std::string& text) { ShowMessage(Comment + text); }

bool TCreateModelFromLayer::HasData() const {
  TEntity* data = GetData();
  return data && data->ElementsCount() > 0;
}

bool TCreateModelFromLayer::HasDataToImport() {
  if (HasData()) return true;
  PostProtocolText(Comment + ": Nebyla nalezena žádná data která by stála za import");
  return false;
}

// Short loops set no maximum. For longer ones it is the last index, as LoopStep reports indexes:
// 120 elements give a maximum of 119 and reports at 0, 50 and 100.
void TCreateModelFromLayer::StartLoop(int n) {
  if (n <= 50) return;
  SetMaxProgress(n - 1);
  Application().ProcessMessages();
}

void TCreateModelFromLayer::LoopStep(int i) {
  if (i % 50 != 0) return;
  SetProgress(i);
  Application().ProcessMessages();
}

void TCreateModelFromLayer::CreateModel() {
  Error = mbNothingBuilt;
  if (!HasDataToImport()) return;
  bool whole = true;
  struct Kind {
    const char* name;
    const ClassInfo* cls;
    TEntity* target;
    const char* missing;
    bool no_transfer;
    // Holds the slot and not the list, because the getter would create a missing list. An empty
    // slot passes null on, which ApplyTransfer accepts; no slot at all means that the elements are
    // added as they are.
    TWeakRef<TStringListElement>* transfer;
  };
  const Kind kinds[] = {
      {"LIN", TPolyLineCollection::StaticClass(), GetLinesLayer(),
       ": Není nastavena entita pro linie", GetNoLineTransferModel(), &line_transfer_},
      {"ARE", TAreaCollection::StaticClass(), GetAreasLayer(), ": Není nastavena entita pro plochy",
       GetNoAreaTransferModel(), &area_transfer_},
      {"PNT", TPointCollection::StaticClass(), GetPointsLayer(), ": Není nastavena entita pro body",
       GetNoPointTransferModel(), &point_transfer_},
      {"TXT", TTextCollection::StaticClass(), GetTextsLayer(), ": Není nastavena entita pro texty",
       true, nullptr},
  };
  for (const Kind& kind : kinds) {
    TEntity* source = FirstCollection(kind.name, kind.cls);
    if (!source) continue;
    // A kind that was not read is no failure, but one that was read and has no target is reported
    // and makes the result partial. The remaining kinds are still moved.
    if (!kind.target) {
      Say(kind.missing);
      whole = false;
      continue;
    }
    if (!kind.transfer)
      AddAll(source, kind.target);
    else
      CreateSimpleModel(source, kind.target, kind.no_transfer, kind.transfer->Get());
  }
  Error = whole ? mbWhole : mbPartial;
}

// Entries are applied in list order, name for the source attribute and value for the target
// property, so a later entry for the same property wins. A DYNAMIC entry copies the attribute
// named by its value under the same name into the dynamic properties.
void TCreateModelFromLayer::ApplyTransfer(TStringListElement* list, TElement* from, TElement* to) {
  if (!list) return;
  for (int e = 0; e < list->ElementsCount(); ++e) {
    const std::string name = list->GetNameAtIndex(e);
    const std::string value = list->GetString(e);
    if (name != "DYNAMIC") {
      to->SetPropertyStringByName(value, from->GetPropertyStringByName(name));
      continue;
    }
    // Only this class is asked for dynamic properties here; for other targets the entry is skipped
    // and the rest of the list still applies.
    auto* target = dynamic_cast<TPropertyGeometryElement*>(to);
    if (!target) continue;
    if (!target->GetProperties()) target->SetProperties(New<TDynamicProperties>());
    const std::string text = from->GetPropertyStringByName(value);
    target->GetProperties()->SetPropertyStringByName(value, text);
  }
}

int32_t TCreateModelFromLayer::ReadInteger(TElement* element, const std::string& name) {
  // A number field of a table comes padded.
  const int64_t v = StrToIntDef(BezVnejsichMezer(element->GetPropertyStringByName(name)), 0);
  // The number is read in 64 bits so that this test can see an overflow: "3000000000" becomes 0
  // and not some wrapped value. Callers cannot tell 0 from a missing attribute, and the forest
  // builders treat both alike.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

void TCreateModelFromLayer::CreateSimpleModel(TEntity* source, TEntity* target, bool no_transfer,
                                              TStringListElement* transfer) {
  if (no_transfer) {
    AddAll(source, target);
    return;
  }
  StartLoop(source->ElementsCount());
  for (int i = 0; i < source->ElementsCount(); ++i) {
    LoopStep(i);
    TElement* element = source->Get(i);
    // Source and target are the same element here: the list copies its attributes to other names
    // within it, and an entry can read what an earlier one has written.
    ApplyTransfer(transfer, element, element);
    AddToModel(target, element);
  }
}

// The register is looked up by its name in the object model of the world, so without a world there
// is nothing to do.
void TCreateModelFromLayer::DeleteRegister() {
  if (!FreeRegisterIfPossible || !World) return;
  TObjectModel* objects = World->GetObjectModel();
  if (TElement* reg = objects->FindElementName("TRegister")) objects->FreeElement(reg);
}

void TCreateModelFromLayer::SetData(TEntity* data) {
  // Without this test, setting the same entity again would free it and then add the freed pointer.
  if (data == GetData()) return;
  if (GetData()) FreeElement(GetData());
  data_ = data;
  if (data) AddElement(data);
}

void TCreateModelFromLayer::SetModelScript(TModelScript* script) {
  // The same rule as in SetData: the tool owns the script, and a new one, or null, frees the one
  // before.
  if (script == GetModelScript()) return;
  if (GetModelScript()) FreeElement(GetModelScript());
  model_script_ = script;
  if (script) AddElement(script);
}

TStringListElement* TCreateModelFromLayer::TransferList(TWeakRef<TStringListElement>& slot,
                                                        const char* name) {
  // The list is made at the first request and belongs to the tool, so the getters below give a
  // list that callers can walk without a null test. Without entries it transfers nothing.
  if (!slot.Get()) {
    auto* list = New<TStringListElement>();
    if (*name) list->SetName(name);
    AddElement(list);
    slot = list;
  }
  return slot.Get();
}

TStringListElement* TCreateModelFromLayer::GetTransferModel() {
  return TransferList(transfer_, "");
}
TStringListElement* TCreateModelFromLayer::GetAreaTransferModel() {
  return TransferList(area_transfer_, "AreaTransferModel");
}
TStringListElement* TCreateModelFromLayer::GetLineTransferModel() {
  return TransferList(line_transfer_, "LineTransferModel");
}
TStringListElement* TCreateModelFromLayer::GetPointTransferModel() {
  return TransferList(point_transfer_, "PointTransferModel");
}

// A null in place of the setter publishes a property for reading only. The transfer lists are
// published this way: the getter creates the list, and its entries are filled in place.
void TCreateModelFromLayer::DescribeProperties(PropertyBuilder<TCreateModelFromLayer>& b) {
  using C = TCreateModelFromLayer;
  b.String("Comment", &C::Comment, &C::Comment);
  b.String("Directory", &C::Directory, &C::Directory);
  b.Element<TEntity>("LinesLayer", &C::GetLinesLayer, &C::SetLinesLayer);
  b.Element<TEntity>("AreasLayer", &C::GetAreasLayer, &C::SetAreasLayer);
  b.Element<TEntity>("PointsLayer", &C::GetPointsLayer, &C::SetPointsLayer);
  b.Element<TEntity>("TextsLayer", &C::GetTextsLayer, &C::SetTextsLayer);
  b.Element<TStringListElement>("DataModel", &C::GetDataModel, &C::SetDataModel);
  b.Element<TStringListElement>("TransferModel", &C::GetTransferModel, nullptr);
  b.Element<TStringListElement>("AreaTransferModel", &C::GetAreaTransferModel, nullptr);
  b.Element<TStringListElement>("LineTransferModel", &C::GetLineTransferModel, nullptr);
  b.Element<TStringListElement>("PointTransferModel", &C::GetPointTransferModel, nullptr);
  b.Boolean("NoTransferModel", &C::GetNoTransferModel, nullptr);
  b.Boolean("NoAreaTransferModel", &C::GetNoAreaTransferModel, nullptr);
  b.Boolean("NoLineTransferModel", &C::GetNoLineTransferModel, nullptr);
  b.Boolean("NoPointTransferModel", &C::GetNoPointTransferModel, nullptr);
  b.Boolean("FreeRegisterIfPossible", &C::FreeRegisterIfPossible, &C::FreeRegisterIfPossible);
  b.Float("FilterMinX", &C::FilterMinX, &C::FilterMinX);
  b.Float("FilterMinY", &C::FilterMinY, &C::FilterMinY);
  b.Float("FilterMaxX", &C::FilterMaxX, &C::FilterMaxX);
  b.Float("FilterMaxY", &C::FilterMaxY, &C::FilterMaxY);
  b.Boolean("UseRectFilter", &C::UseRectFilter, &C::UseRectFilter);
}

}  // namespace ulmar
