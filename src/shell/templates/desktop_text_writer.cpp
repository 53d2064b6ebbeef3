/*
 * Serialises a desktop tree to text in memory and then writes it out in one go. Block writes one
 * element with its permitted properties, Children walks the contents, and Written leaves out
 * elements whose class name the template rules do not resolve to the same class.
 */
#include "shell/templates/desktop_text_writer.h"

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "exchange/layers/layer_script.h"
#include "model/classes/published_property.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/stream_errors.h"
#include "shell/templates/template_rules.h"

namespace ulmar {
namespace {

// Desktops nested deeper than this are not entered (a model can hold a cycle).
constexpr int kMaxDepth = 64;

void Line(std::string& out, const std::string& name, const std::string& value) {
  out += name + "=" + EscapeTemplateValue(value) + "\r\n";
}

void Block(std::string& out, TElement& e) {
  out += "[" + e.ClassName() + "]\r\n";
  if (e.GetName() != e.ClassName()) Line(out, "NAME", e.GetName());
  // The pointer comparison drops properties the template rules do not allow, and also a descriptor
  // whose name resolves to a different one on this element.
  for (const PropInfo* p : e.ClassType()->Properties())
    if (TemplateProperty(e, p->Name) == p && p->IsStoredOn(e))
      Line(out, p->Name, e.GetPropertyStringByName(p->Name));
  if (auto* view = dynamic_cast<TView*>(&e)) {
    auto* script = dynamic_cast<TModelScript*>(view->GetModelScript());
    for (int i = 0; script && i < script->ElementsCount(); ++i)
      if (auto* layer = dynamic_cast<TLayerScript*>(script->Get(i))) {
        // A layer gets no block of its own: a line with its name and path opens its part of the
        // view's block, and its parameters follow.
        Line(out, layer->GetName(), layer->Path);
        for (const auto& [name, value] : layer->PropertyPairs()) Line(out, name, value);
      }
  }
  out += "END\r\n\r\n";
}

bool Written(TElement* e) { return TemplateClass(e->ClassName()) == e->ClassType(); }

// Depth first: a nested desktop's block, then what it holds. The reader places every
// section after the first desktop on that desktop, so nested elements come back beside
// their desktop, not lost.
void Children(std::string& out, TDesktop& desktop, int depth) {
  for (int i = 0; i < desktop.ElementsCount(); ++i) {
    TElement* child = desktop.Get(i);
    // A child left out here takes its contents with it, since the descent comes later.
    if (!Written(child) || dynamic_cast<TDeskTopFile*>(child)) continue;
    Block(out, *child);
    // At depth 64 a nested desktop still gets its block, but its contents are not entered.
    if (auto* inner = dynamic_cast<TDesktop*>(child); inner && depth < kMaxDepth)
      Children(out, *inner, depth + 1);
  }
}

}  // namespace

ULMAR_DEFINE_CLASS(TDeskTopSaveToText, "Map sheets")

void TDeskTopSaveToText::DescribeProperties(PropertyBuilder<TDeskTopSaveToText>& b) {
  b.String("MSDFileName", &TDeskTopSaveToText::MSDFileName, &TDeskTopSaveToText::MSDFileName);
}

void TDeskTopSaveToText::DoIt() {
  inherited::DoIt();
  auto* desktop = dynamic_cast<TDesktop*>(GetInput());
  if (!desktop || MSDFileName.empty()) return;
  std::string out;
  Block(out, *desktop);
  Children(out, *desktop, 0);
  const std::optional<std::string> host = ToHostPath(MSDFileName);
  if (!host) throw EFCreateError("Cannot create file " + MSDFileName);
  // If Write raises, Commit is not reached and an earlier file stays as it was.
  FileWriter file(*host, 4096, FileWriter::Mode::kReplaceOnCommit);
  file.Write(out);
  file.Commit();
}

}  // namespace ulmar
