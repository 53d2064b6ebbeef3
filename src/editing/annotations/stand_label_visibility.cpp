/*
 * Climbs from each label's first anchor geometry through its stand group to the stand, and decides
 * for that stand as a whole, once. Prepare has to succeed first, because it makes the two
 * collections that DoIt fills. A stand's areas are then matched to the layer's labels before
 * anything is changed, so a stand is either settled completely or left exactly as found.
 */
#include "editing/annotations/stand_label_visibility.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "domain/forest/forest_collections.h"
#include "domain/forest/forest_units.h"
#include "editing/annotations/annotation_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSetPorostTextVisibility, "stand_label_visibility")

namespace {

const char* OrDefault(const std::string& text, const char* fallback) {
  return text.empty() ? fallback : text.c_str();
}

// The areas of every stand group of the stand, in the order of the groups (a multi-area
// shape gives its parts).
std::vector<TGeometry*> StandAreas(Tgis_Porost* stand) {
  std::vector<TGeometry*> areas;
  Tgis_ForestModelCollection* groups = stand->GetItems();
  if (!groups) return areas;
  for (int i = 0; i < groups->ElementsCount(); ++i) {
    auto* group = ElementAs<Tgis_PorostniSkupina>(groups->Get(i));
    TGeometry* g = group ? group->GetGeometry() : nullptr;
    if (auto* multi = ElementAs<TMultiAreaElement>(g)) {
      for (int j = 0; j < multi->ElementsCount(); ++j)
        if (TAreaElement* part = multi->GetAreaElement(j)) areas.push_back(part);
    } else if (g) {
      areas.push_back(g);
    }
  }
  return areas;
}

}  // namespace

TGeometryAnnotationCollection* TSetPorostTextVisibility::GetGACollection() const {
  return ElementAs<TGeometryAnnotationCollection>(GetInput());
}

void TSetPorostTextVisibility::SetGACollection(TGeometryAnnotationCollection* layer) {
  SetInput(layer);
}

void TSetPorostTextVisibility::DescribeProperties(PropertyBuilder<TSetPorostTextVisibility>& b) {
  using T = TSetPorostTextVisibility;
  b.Element<TGeometryAnnotationCollection>("GACollection", &T::GetGACollection,
                                           &T::SetGACollection);
  b.String("OutputText", &T::OutputText, &T::OutputText);
  b.String("SolvedText", &T::SolvedText, &T::SolvedText);
  b.String("TouchedText", &T::TouchedText, &T::TouchedText);
  b.String("Comment", &T::Comment, &T::Comment);
}

bool TSetPorostTextVisibility::Prepare() {
  // The output of the former run is freed first, so repeated runs leave one result entity and not
  // a growing row of them.
  if (TElement* former = GetOutput()) FreeElement(former);
  auto* output = New<TOwnerEntity>();
  output->SetName(OrDefault(OutputText, "Set porost text visibility"));
  AddElement(output);
  SetOutput(output);
  TEntity* layer = ElementAs<TEntity>(GetInput());
  if (!layer || !layer->Is<TGeometryAnnotationCollection>()) {
    output->SetName("Chybí vrstva autotextů");
    return false;
  }
  if (layer->ElementsCount() == 0) {
    output->SetName("Vrstva autotextů je prázdná");
    return false;
  }
  auto* solved = New<TGeometryElementCollection>();
  solved->SetName(OrDefault(SolvedText, "Solved"));
  output->AddElement(solved);
  solved_ = solved;
  auto* touched = New<TGeometryElementCollection>();
  touched->SetName(OrDefault(TouchedText, "Touched"));
  output->AddElement(touched);
  touched_ = touched;
  return true;
}

void TSetPorostTextVisibility::DoIt() {
  TTool::DoIt();
  if (!Prepare()) return;
  TGeometryAnnotationCollection* layer = GetGACollection();
  StartProgress(Comment, 0, layer->GetLastIndex());
  ProgressScope progress(this, true);
  // Keyed by the stand, because several labels lead to the same one; insert gives false for a
  // stand already met.
  std::unordered_set<const TElement*> done;  // the stands handled (EDone)
  std::vector<TGeometryTextAnnotation*> labels;
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    // Handling pending messages can shorten the layer, so the index is checked again before Get.
    if (i >= layer->ElementsCount()) break;
    auto* label = ElementAs<TGeometryTextAnnotation>(layer->Get(i));
    TGeometry* first = label ? FirstAnchorGeometry(label) : nullptr;
    auto* group = first ? static_cast<Tgis_PorostniSkupina*>(
                              first->FindClassInOwners(Tgis_PorostniSkupina::StaticClass()))
                        : nullptr;
    Tgis_Porost* stand = group ? group->Get_Porost() : nullptr;
    if (!stand || !done.insert(stand).second) continue;
    const std::vector<TGeometry*> areas = StandAreas(stand);
    // With no area or a single one there is no choice to make, and the stand goes into neither
    // collection.
    if (areas.size() < 2) continue;
    bool touched = false;
    labels.clear();
    for (TGeometry* area : areas) {
      TGeometryTextAnnotation* held = LabelOfLayerHolding(area, layer);
      // An area without a label of the layer has nothing to show or hide.
      if (!held) continue;
      // This is tested before any label is changed. It also catches an earlier run's work: if that
      // run hid the second label of a stand, the next run finds it hidden and lists the stand as
      // touched.
      if (!held->Visible || !held->GetLinked()) {
        touched = true;
        break;
      }
      // One label can hold several areas. With areas 1 and 2 on label A and area 3 on B, the list
      // must be A, B; as A, A, B the loop below would show A at index 0 and hide it again at index
      // 1.
      if (std::find(labels.begin(), labels.end(), held) == labels.end()) labels.push_back(held);
    }
    if (touched) {
      GetTouched()->AddElement(stand);
      continue;
    }
    GetSolved()->AddElement(stand);
    // The order of the stand's areas picks the label that stays, not the order of labels in the
    // layer.
    for (size_t j = 0; j < labels.size(); ++j) labels[j]->Visible = j == 0;
  }
}

}  // namespace ulmar
