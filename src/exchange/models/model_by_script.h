#pragma once
// The map model of a layer script: every layer read into elements and collected into one
// rectangle entity, each layer's results grouped under a renderer layer. Sister-format
// blocks can be limited to a window.
#include <functional>
#include <string>

#include "exchange/layers/layer_script.h"
#include "model/tools/tool.h"

namespace ulmar {

class TModelByScriptCreator : public TTool {
  ULMAR_CLASS(TModelByScriptCreator, TTool)

  // The reading window in model coordinates. It applies once any bound was set (WindowSet),
  // a zero bound included; a loaded bound leaves WindowSet as it was stored.
  double GetMinX() const { return min_x_; }
  double GetMinY() const { return min_y_; }
  double GetMaxX() const { return max_x_; }
  double GetMaxY() const { return max_y_; }
  void SetMinX(double v) { SetBound(min_x_, v); }
  void SetMinY(double v) { SetBound(min_y_, v); }
  void SetMaxX(double v) { SetBound(max_x_, v); }
  void SetMaxY(double v) { SetBound(max_y_, v); }
  void SetDeltaX(double d) { SetMinX(min_x_ + d), SetMaxX(max_x_ + d); }
  void SetDeltaY(double d) { SetMinY(min_y_ + d), SetMaxY(max_y_ + d); }
  void SetWidth(double w) { SetMaxX(min_x_ + w); }
  void SetHeight(double h) { SetMaxY(min_y_ + h); }
  double GetCenterX() const { return (min_x_ + max_x_) / 2; }
  double GetCenterY() const { return (min_y_ + max_y_) / 2; }
  bool WindowSet = false;
  // With the window, sister-format objects are also cut to it, not only whole blocks
  // skipped.
  bool CutLayer = false;
  // Results go straight into the model instead of one group per layer.
  bool Compatibility30 = false;
  // Entries that the directory elements of one "ELEMENT" layer read at most, in all.
  static inline int64_t MaxDirectoryEntries = 10000;
  // Called for each object read from a block or a shapefile.
  std::function<void(TElement*)> OnNewObject;
  // Layer paths whose file could not be read as the kind asks (a shapefile that is no
  // shapefile or holds points): each said in the protocol, counted over the runs.
  int32_t FailedLayers = 0;

  // Input a TModelScript with resolved paths; Output the model (added to when the output
  // is a rectangle entity already).
  void DoIt() override;

  // One path of a layer; the caller owns the result, none when nothing was read.
  TElement* ReadLayer(const std::string& kind, const std::string& path, const TLayerProps& props);
  TElement* ReadFenraLayer(const std::string& kind, const std::string& path,
                           const TLayerProps& props);
  TElement* ReadShapeFileLayer(const std::string& kind, const std::string& path,
                               const TLayerProps& props);
  // An element of a registered class that is no tool, with the "@" properties set.
  TElement* ReadElement(const std::string& class_name, const TLayerProps& props);

  static void DescribeProperties(PropertyBuilder<TModelByScriptCreator>& b);

private:
  void SetBound(double& bound, double v);
  void Delivered(TElement* result, const TLayerProps& props);
  double min_x_ = 0, min_y_ = 0, max_x_ = 0, max_y_ = 0;
};

// A rectangle entity takes the child with its rectangle grown, another entity as a plain
// child; none adds nothing.
void AddToModel(TEntity* owner, TElement* element);

}  // namespace ulmar
