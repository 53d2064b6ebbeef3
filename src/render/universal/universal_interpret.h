#pragma once
// The renderer of a whole model: every element goes to the renderer its interpret script
// maps it to (below an interpret layer, to the layer's own), pass after pass, optionally
// strip by strip through a tile device, pumping the message queue while it draws.
#include <cstdint>
#include <utility>
#include <vector>

#include "render/devices/tile_device.h"
#include "render/interprets/interpret.h"
#include "render/scripts/interpret_layer.h"
#include "render/scripts/interpret_script.h"
#include "render/universal/tick_element.h"

namespace ulmar {

class TUniversalInterpret : public TInterpret {
  ULMAR_CLASS(TUniversalInterpret, TInterpret)

  bool InterpretByLayer = false;
  bool Tile = false;
  bool CanGoInside = false;
  int16_t Counter = 0;

  void SetTile(bool flag) { Tile = flag; }
  TTileDevice* GetTileDevice();
  void SetTileDevice(TTileDevice* device);
  TTickElement* GetTimer();
  TInterpretScript* GetScript() const { return script_.Get(); }
  void SetScript(TInterpretScript* script);
  TInterpret* GetInterpret() const { return interpret_.Get(); }
  void SetInterpret(TInterpret* r) { interpret_ = r; }

  bool ShowLayer(TInterpretLayer* layer);

  bool QGoInside(TElement* element) override;
  bool QProcessBefore(TElement* element) override;
  bool QProcessAfter(TElement* element) override;
  void Process(TElement* element) override;
  void SetBreak(bool flag) override;
  void DoIt() override;
  void BeforeDoIt() override;
  void AfterDoIt() override;
  void On_tm_ReView(TUlmarMessage*& message, bool& handled) override;
  void On_tm_ReViewByElement(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TUniversalInterpret>& b);

private:
  void Passes();
  bool broke_ = false;
  void Draw(TInterpret* r, TElement* e);
  TWeakRef<TTileDevice> tile_device_;
  TWeakRef<TTickElement> timer_;
  TWeakRef<TInterpretScript> script_;
  TWeakRef<TInterpret> interpret_;
  // The elements entered after their renderer drew them, innermost last: told when left.
  std::vector<std::pair<THandle, TWeakRef<TInterpret>>> entered_;
  TWeakRef<TInterpretLayer> layer_;
  const ClassInfo* layer_class_ = nullptr;
};

}  // namespace ulmar
