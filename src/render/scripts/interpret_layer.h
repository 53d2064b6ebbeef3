#pragma once
// Interpret layers: elements of the drawn tree that put a group of elements under a renderer
// of their own, within scale limits and with colour and symbol overrides.
#include <cstdint>
#include <string>

#include "geometry/elements/rect_entity.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TInterpretLayer : public TRectEntity {
  ULMAR_CLASS(TInterpretLayer, TRectEntity)

  std::string Path;
  bool SwitchedOff = false;
  const ClassInfo* LayerClass = nullptr;
  double MinScaleNumber = 0;  // 0: no limit
  double MaxScaleNumber = 0;
  std::string LayerType;
  bool AsText = false;
  bool UseColor = false;
  bool UseSymbol = false;
  int32_t Color = 0;  // RGB with UseColor, as the renderer's own Color it is written into
  int32_t Symbol = 0;

  TInterpret* GetInterpret() const { return interpret_.Get(); }
  // Owned: the previous renderer is freed (not when it is the same one).
  virtual void SetInterpret(TInterpret* r);
  virtual void SetAsText(bool flag) { AsText = flag; }
  void SetColor(int32_t v);
  void SetSymbol(int32_t v);
  void SetUseColor(bool v);
  void SetUseSymbol(bool v);
  std::string GetInterpretName();
  void SetInterpretName(const std::string& name);
  std::string GetLayClassName();
  void SetLayClassName(const std::string& name);
  void SetLayerInterpretForType() {}

  static void DescribeProperties(PropertyBuilder<TInterpretLayer>& b);

private:
  void WriteOverrides();
  TWeakRef<TInterpret> interpret_;
};

class TInterpretContainer : public TRectEntity {
  ULMAR_CLASS(TInterpretContainer, TRectEntity)

  // Also widens the rectangle by an added rectangle entity.
  void AddElement(TElement* element) override;
};

}  // namespace ulmar
