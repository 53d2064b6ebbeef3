#pragma once
// Builds and keeps up an annotation layer for the domain elements of one class in a map
// layer (Input): one label per geometry part of each element (or per element), its text
// centred on the part's reference point and measured by the stroke font, a leader line
// where the label no longer sits on its part. Run again, it keeps what the user moved,
// ties labels whose parts were replaced to the new ones, drops labels left with nothing
// and refreshes rectangles, styles and leader lines.
#include <cstdint>
#include <string>
#include <vector>

#include "editing/annotations/bgif_tool.h"

namespace ulmar {

class TGeometry;
class TRectEntity;
class TGeometryAnnotationCollection;
class TGeometryElementCollection;
class TGeometryTextAnnotation;

class TCreateTextAnnotation : public TBGIFTool {
  ULMAR_CLASS(TCreateTextAnnotation, TBGIFTool)

  std::string ElementClassName;
  std::string PropertyName;
  int32_t Style = 0;
  int32_t Style1 = 0;
  bool CheckStyle1 = false;
  int32_t CHeckValue = 0;
  bool NoGeometry = false;
  int32_t AltStyle = 0;
  int32_t AltStyle1 = 0;
  bool Link = false;  // worked out by DoIt
  bool NewIsInvisible = false;
  double LinkDistance = 0;
  bool ByText = false;

  TGeometryElementCollection* GetLinkToCollection() const { return link_to_.Get(); }
  void SetLinkToCollection(TGeometryElementCollection* layer) { link_to_ = layer; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TCreateTextAnnotation>& b);

private:
  TGeometryAnnotationCollection* PrepareLayer();
  void Step(int index);
  void AnchorOddTexts(TGeometryAnnotationCollection* layer, TEntity* input);
  void AnchorLostAnchors(TGeometryAnnotationCollection* layer, TEntity* input);
  void CompleteTexts(TGeometryAnnotationCollection* layer, TEntity* input);
  void LabelAnchor(TGeometryAnnotationCollection* layer, TElement* anchor, TGeometry* geometry,
                   TRectEntity* element);
  void CheckRectsAndLeaders(TGeometryAnnotationCollection* layer);
  // The label of LinkToCollection that links `label`, when linking is on.
  TGeometryTextAnnotation* LinkingLabel(TGeometryTextAnnotation* label);
  void CheckRectAndStyle(TGeometryAnnotationCollection* layer, TGeometryTextAnnotation* label);
  void CheckLeaders(TGeometryTextAnnotation* label);
  // Measures and shifts a new or linked label into place (left of its linking label, or
  // centred on its anchor).
  void Place(TGeometryAnnotationCollection* layer, TGeometryTextAnnotation* label, bool linked,
             bool centre);

  TWeakRef<TGeometryElementCollection> link_to_;
};

// The number that a text begins with after its leading spaces; 0 without digits.
int32_t LeadingNumber(const std::string& text);

}  // namespace ulmar
