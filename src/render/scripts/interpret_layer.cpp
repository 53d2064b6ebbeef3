/*
 * Keeps one renderer as a child of the layer and pushes the layer's colour and symbol settings
 * into it. The settings are held twice: in the layer's own fields and, written as text by property
 * name, in the renderer. Renderer and layer class are also reachable by class name, which lets
 * them be set from text. The container further down grows its own rectangle as elements are added.
 */
#include "render/scripts/interpret_layer.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpretLayer, "InterpretScript")
ULMAR_DEFINE_CLASS(TInterpretContainer, "InterpretScript")

void TInterpretLayer::DescribeProperties(PropertyBuilder<TInterpretLayer>& b) {
  b.String("Path", &TInterpretLayer::Path, &TInterpretLayer::Path);
  // The renderer and its overrides may be set in either order: a value set first waits in the
  // layer's field until SetInterpret writes it, and one set later goes straight through its
  // setter.
  b.Element<TInterpret>("Interpret", &TInterpretLayer::GetInterpret,
                        &TInterpretLayer::SetInterpret);
  b.Boolean("SwitchedOff", &TInterpretLayer::SwitchedOff, &TInterpretLayer::SwitchedOff);
  b.String("LayerClassName", &TInterpretLayer::GetLayClassName, &TInterpretLayer::SetLayClassName);
  b.Float("MinScaleNumber", &TInterpretLayer::MinScaleNumber, &TInterpretLayer::MinScaleNumber);
  b.Float("MaxScaleNumber", &TInterpretLayer::MaxScaleNumber, &TInterpretLayer::MaxScaleNumber);
  b.String("LayerType", &TInterpretLayer::LayerType, &TInterpretLayer::LayerType);
  b.Boolean("AsText", &TInterpretLayer::AsText, &TInterpretLayer::SetAsText);
  b.Boolean("UseColor", &TInterpretLayer::UseColor, &TInterpretLayer::SetUseColor);
  b.Boolean("UseSymbol", &TInterpretLayer::UseSymbol, &TInterpretLayer::SetUseSymbol);
  b.Integer("Color", &TInterpretLayer::Color, &TInterpretLayer::SetColor);
  b.Integer("Symbol", &TInterpretLayer::Symbol, &TInterpretLayer::SetSymbol);
  b.String("InterpretName", &TInterpretLayer::GetInterpretName, &TInterpretLayer::SetInterpretName);
}

void TInterpretLayer::SetInterpret(TInterpret* r) {
  if (interpret_.Get() != r) {
    LetGoOfField(interpret_);
    if (r) {
      // A renderer that is already a child is not added again, so it is not listed twice.
      if (IndexOf(r) < 0) AddElement(r);
      interpret_ = r;
    }
  }
  // Runs for the same renderer too, so setting it again rewrites the four overrides.
  WriteOverrides();
}

// A renderer without such a property keeps what it has.
void TInterpretLayer::WriteOverrides() {
  TInterpret* r = GetInterpret();
  if (!r) return;
  SetPropStringByName(r, "COLOR", std::to_string(Color));
  SetPropStringByName(r, "SYMBOL", std::to_string(Symbol));
  SetPropStringByName(r, "USECOLOR", UseColor ? "True" : "False");
  SetPropStringByName(r, "USESYMBOL", UseSymbol ? "True" : "False");
}

void TInterpretLayer::SetColor(int32_t v) {
  Color = v;
  if (TInterpret* r = GetInterpret()) SetPropStringByName(r, "COLOR", std::to_string(v));
}
void TInterpretLayer::SetSymbol(int32_t v) {
  Symbol = v;
  if (TInterpret* r = GetInterpret()) SetPropStringByName(r, "SYMBOL", std::to_string(v));
}
void TInterpretLayer::SetUseColor(bool v) {
  UseColor = v;
  if (TInterpret* r = GetInterpret()) SetPropStringByName(r, "USECOLOR", v ? "True" : "False");
}
void TInterpretLayer::SetUseSymbol(bool v) {
  UseSymbol = v;
  if (TInterpret* r = GetInterpret()) SetPropStringByName(r, "USESYMBOL", v ? "True" : "False");
}

std::string TInterpretLayer::GetInterpretName() {
  TInterpret* r = GetInterpret();
  return r ? r->ClassName() : std::string();
}

void TInterpretLayer::SetInterpretName(const std::string& name) {
  if (TInterpret* r = GetInterpret(); r && AnsiSameText(r->GetName(), name)) return;
  const ClassInfo* c = GetUlmarClass(name);
  TInterpret* r = nullptr;
  // An unknown name, or a class that is no TInterpret, leaves r null, and SetInterpret then drops
  // the present renderer.
  if (c && c->InheritsFrom(TInterpret::StaticClass())) r = static_cast<TInterpret*>(c->Create());
  SetInterpret(r);
}

std::string TInterpretLayer::GetLayClassName() {
  return LayerClass ? LayerClass->Name() : std::string();
}
void TInterpretLayer::SetLayClassName(const std::string& name) { LayerClass = GetUlmarClass(name); }

void TInterpretContainer::AddElement(TElement* element) {
  TRectEntity::AddElement(element);
  auto* r = dynamic_cast<TRectEntity*>(element);
  if (!r) return;
  // The base call has already counted the element, so 1 means it is the first: its rectangle is
  // copied, not merged with the container's initial one. A first X range of 10 to 20 gives 10 to
  // 20; adding 5 to 12 then gives 5 to 20.
  if (ElementsCount() == 1) {
    SetMinX(r->GetMinX());
    SetMinY(r->GetMinY());
    SetMaxX(r->GetMaxX());
    SetMaxY(r->GetMaxY());
    return;
  }
  if (r->GetMinX() < GetMinX()) SetMinX(r->GetMinX());
  if (r->GetMinY() < GetMinY()) SetMinY(r->GetMinY());
  if (r->GetMaxX() > GetMaxX()) SetMaxX(r->GetMaxX());
  if (r->GetMaxY() > GetMaxY()) SetMaxY(r->GetMaxY());
}

}  // namespace ulmar
