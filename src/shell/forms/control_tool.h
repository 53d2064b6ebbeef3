#pragma once
// The tool that owns one control of a script-built window. Its published properties forward
// to the control and read 0, false or "" while there is none; subclasses make the control in
// CreateControl and give its font through GetFont. Until a parent takes it (AddTool,
// SetOwner) the control belongs to the tool, which frees it; afterwards its owner does.
#include <cstdint>
#include <string>

#include "geometry/elements/drawing_enums.h"
#include "model/tools/technology.h"
#include "platform/gui/controls.h"
#include "shell/forms/window_tool.h"

namespace ulmar {

template <>
struct EnumTraits<TAlign> {
  static constexpr const char* TypeName = "TAlign";
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"alNone", "alTop",   "alBottom",
                                                "alLeft", "alRight", "alClient"};
    return names;
  }
};

class TControlTool : public TWindowTool<TTechnology> {
  ULMAR_CLASS(TControlTool, TTechnology)

  // The constructor's virtual part: CreateControl.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TControl* Control() const { return control_.Get(); }
  TControl* Window() const override { return Control(); }
  // Takes the control; the tool frees it while no other component owns it.
  void SetControl(TControl* control) { control_ = control; }

  virtual TFont* GetFont() { return nullptr; }
  virtual bool GetAutoSize() { return false; }
  virtual void SetAutoSize(bool) {}
  virtual std::string GetCaption() { return {}; }
  virtual void SetCaption(const std::string&) {}
  bool GetEnabled();
  void SetEnabled(bool enabled);
  // Only a container takes the control.
  virtual void SetParent(TControl* parent);
  void SetOwner(TComponent* owner);
  virtual int32_t GetColor() { return 0; }
  virtual void SetColor(int32_t) {}
  // Subclasses make their control here.
  virtual void CreateControl() {}

  std::string GetFontName();
  void SetFontName(const std::string& name);
  int32_t GetFontSize();
  void SetFontSize(int32_t size);
  int32_t GetFontHeight();
  void SetFontHeight(int32_t height);
  uint32_t GetFontStyle();
  void SetFontStyle(uint32_t style);
  int32_t GetFontColor();
  void SetFontColor(int32_t color);
  int32_t GetFontCharset();
  void SetFontCharset(int32_t charset);
  bool HasAnchor(TAnchors side);
  void SetAnchor(TAnchors side, bool on);

  // The sub-tool's control or frame goes onto this tool's control, also of one made by
  // class name.
  TTool* AddTool(TTool* tool) override;
  TElement* CreateTool(const std::string& className, const std::string& name) override;

  static void DescribeProperties(PropertyBuilder<TControlTool>& b);

private:
  // A change of the font goes back to the control.
  template <class F>
  void EditFont(F edit);

  TComponentRef<TControl> control_;
};

// Gives a sub-tool's control (a control tool's) or frame (a frame tool's) the component as
// owner and the container as parent; whether the tool had one.
bool PlaceToolOn(TTool* tool, TComponent& owner, TWinControl* parent);

}  // namespace ulmar
