/*
 * Binds one control to a tool and carries property reads and writes between them.
 * AfterConstruction has the subclass make the control; AddTool and CreateTool place the controls
 * of sub-tools on it through PlaceToolOn, which also hands over their ownership. BeforeDestruction
 * looks at that owner to decide whether the tool still has to delete its control. Font changes
 * pass through EditFont.
 */
#include "shell/forms/control_tool.h"

#include "shell/forms/form_tools.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TControlTool, "t_ControlTool")

void TControlTool::DescribeProperties(PropertyBuilder<TControlTool>& b) {
  b.Boolean("Visible", &TControlTool::GetVisible, &TControlTool::SetVisible);
  b.Enum<TAlign>("Align", &TControlTool::GetAlign, &TControlTool::SetAlign);
  b.Integer("Left", &TControlTool::GetLeft, &TControlTool::SetLeft);
  b.Integer("Top", &TControlTool::GetTop, &TControlTool::SetTop);
  b.Integer("Width", &TControlTool::GetWidth, &TControlTool::SetWidth);
  b.Integer("Height", &TControlTool::GetHeight, &TControlTool::SetHeight);
  b.String("Caption", &TControlTool::GetCaption, &TControlTool::SetCaption);
  b.Boolean("AutoSize", &TControlTool::GetAutoSize, &TControlTool::SetAutoSize);
  b.Integer("Color", &TControlTool::GetColor, &TControlTool::SetColor);
  b.Boolean("Enabled", &TControlTool::GetEnabled, &TControlTool::SetEnabled);
  b.String("Font_Name", &TControlTool::GetFontName, &TControlTool::SetFontName);
  b.Integer("Font_Size", &TControlTool::GetFontSize, &TControlTool::SetFontSize);
  b.Integer("Font_Height", &TControlTool::GetFontHeight, &TControlTool::SetFontHeight);
  b.Set<TFontStyle>("Font_Style", "TFontStyles", &TControlTool::GetFontStyle,
                    &TControlTool::SetFontStyle);
  b.Integer("Font_Color", &TControlTool::GetFontColor, &TControlTool::SetFontColor);
  b.Integer("Font_Charset", &TControlTool::GetFontCharset, &TControlTool::SetFontCharset);
  b.Boolean(
      "AnchorLeft", [](TControlTool& t) { return t.HasAnchor(akLeft); },
      [](TControlTool& t, bool on) { t.SetAnchor(akLeft, on); });
  b.Boolean(
      "AnchorRight", [](TControlTool& t) { return t.HasAnchor(akRight); },
      [](TControlTool& t, bool on) { t.SetAnchor(akRight, on); });
  b.Boolean(
      "AnchorTop", [](TControlTool& t) { return t.HasAnchor(akTop); },
      [](TControlTool& t, bool on) { t.SetAnchor(akTop, on); });
  b.Boolean(
      "AnchorBottom", [](TControlTool& t) { return t.HasAnchor(akBottom); },
      [](TControlTool& t, bool on) { t.SetAnchor(akBottom, on); });
}

void TControlTool::AfterConstruction() {
  inherited::AfterConstruction();
  CreateControl();
}

void TControlTool::BeforeDestruction() {
  // The reference is emptied before the delete, so Control() already gives null to code that runs
  // while the control goes down.
  TControl* control = control_.Get();
  control_ = nullptr;
  if (control && !control->Owner()) delete control;
  inherited::BeforeDestruction();
}

bool TControlTool::GetEnabled() { return Control() && Control()->Enabled(); }
void TControlTool::SetEnabled(bool enabled) {
  if (Control()) Control()->SetEnabled(enabled);
}

// A null parent fails the cast and is ignored, so this call cannot detach a control from its
// parent.
void TControlTool::SetParent(TControl* parent) {
  auto* container = dynamic_cast<TWinControl*>(parent);
  if (Control() && container) Control()->SetParent(container);
}

void TControlTool::SetOwner(TComponent* owner) {
  if (Control()) Control()->SetOwner(owner);
}

// Applies one change to a copy, so the other font attributes keep their values, then writes the
// copy back. Without a font, as with the base GetFont, nothing happens.
template <class F>
void TControlTool::EditFont(F edit) {
  TFont* font = GetFont();
  if (!font) return;
  TFont changed = *font;
  edit(changed);
  // The address tells whose font it is: the control's own goes through SetFont, one that a
  // subclass keeps elsewhere is overwritten in place.
  if (Control() && font == &Control()->Font())
    Control()->SetFont(changed);  // the control shows it anew
  else
    *font = changed;
}

std::string TControlTool::GetFontName() { return GetFont() ? GetFont()->Name : std::string(); }
void TControlTool::SetFontName(const std::string& name) {
  EditFont([&](TFont& f) { f.Name = name; });
}
int32_t TControlTool::GetFontSize() { return GetFont() ? GetFont()->Size() : 0; }
void TControlTool::SetFontSize(int32_t size) {
  EditFont([&](TFont& f) { f.SetSize(size); });
}
int32_t TControlTool::GetFontHeight() { return GetFont() ? GetFont()->Height() : 0; }
void TControlTool::SetFontHeight(int32_t height) {
  EditFont([&](TFont& f) { f.SetHeight(height); });
}
uint32_t TControlTool::GetFontStyle() { return GetFont() ? GetFont()->Style : 0; }
void TControlTool::SetFontStyle(uint32_t style) {
  EditFont([&](TFont& f) { f.Style = TFontStyles(style); });
}
int32_t TControlTool::GetFontColor() { return GetFont() ? int32_t(GetFont()->Color) : 0; }
void TControlTool::SetFontColor(int32_t color) {
  EditFont([&](TFont& f) { f.Color = TColor(color); });
}
int32_t TControlTool::GetFontCharset() { return GetFont() ? GetFont()->Charset : 0; }
// The cast keeps the low eight bits: 238 stays 238, while 257 becomes 1.
void TControlTool::SetFontCharset(int32_t charset) {
  EditFont([&](TFont& f) { f.Charset = uint8_t(charset); });
}

bool TControlTool::HasAnchor(TAnchors side) { return Control() && (Control()->Anchors() & side); }
void TControlTool::SetAnchor(TAnchors side, bool on) {
  if (!Control()) return;
  // The four sides share one value, so it is read, altered for one side and written back. From
  // left and top, switching right on gives left, top and right; switching top off gives left.
  const TAnchors anchors = Control()->Anchors();
  Control()->SetAnchors(on ? TAnchors(anchors | side) : TAnchors(anchors & ~side));
}

TTool* TControlTool::AddTool(TTool* tool) {
  inherited::AddTool(tool);
  // If this control is no container, the cast gives null and the sub-tool's control gets an owner
  // but no parent.
  if (TControl* control = Control())
    PlaceToolOn(tool, *control, dynamic_cast<TWinControl*>(control));
  return tool;
}

TElement* TControlTool::CreateTool(const std::string& className, const std::string& name) {
  TElement* made = inherited::CreateTool(className, name);
  // The made element may be null or no tool; the cast then gives null, which PlaceToolOn answers
  // with false.
  if (TControl* control = Control())
    PlaceToolOn(dynamic_cast<TTool*>(made), *control, dynamic_cast<TWinControl*>(control));
  return made;
}

// Tries a control tool first, then a frame tool; null matches neither. From SetOwner on, the
// sub-tool no longer deletes the window itself. True means an owner was set, even when parent is
// null.
bool PlaceToolOn(TTool* tool, TComponent& owner, TWinControl* parent) {
  TControl* placed = nullptr;
  if (auto* control = dynamic_cast<TControlTool*>(tool))
    placed = control->Control();
  else if (auto* frame = dynamic_cast<TUlmarFrame*>(tool))
    placed = frame->Frame();
  if (!placed) return false;
  placed->SetOwner(&owner);
  if (parent) placed->SetParent(parent);
  return true;
}

}  // namespace ulmar
