/*
 * Draws a node as a triangle with a text beside it, sized in pixels converted to model units.
 * Process is shared, and the derived form replaces just the pen colour, font size and label.
 */
#include "render/geometry_interprets/node_interprets.h"

#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/nodes.h"
#include "platform/numbers/float_text.h"
#include "render/geometry_interprets/drawing_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TNodeInterpret, "GeometryInterprets")
ULMAR_DEFINE_CLASS(TNodeInterpretEx, "GeometryInterprets")

namespace {

// The whole number a node is named with; 0 for any other name.
int64_t NameNumber(TNode* node) { return StrToIntDef(node->GetName(), 0); }

}  // namespace

bool TNodeInterpret::IsItsClass(TElement* e) { return e && e->Is<TNode>(); }

std::string TNodeInterpret::Label(TNode* node) { return IntToStr(node->GetBranchCount()); }

void TNodeInterpret::Process(TElement* e) {
  auto* node = static_cast<TNode*>(e);
  TDevice* d = GetDevice();
  if (!d) return;
  Pen(d, PenColor(node), 3);
  const double r = Pixels(d, 5), x = node->GetX(), y = node->GetY();
  d->MoveTo(x - r, y - r);
  d->LineTo(x, y + r);
  d->LineTo(x + r, y - r);
  d->LineTo(x - r, y - r);
  // A copy of the device's font, so that its other attributes are kept and only the size changes.
  TFont font = d->GetFont() ? *d->GetFont() : TFont{};
  font.SetSize(FontSize());
  d->SetFont(font);
  d->TextOut(x + r, y + r, Label(node));
}

TColor TNodeInterpretEx::PenColor(TNode* node) {
  // A name that is not a number counts as 0 and gives red. A node named "2" falls to lime and is
  // told apart by the " *" of its label.
  switch (NameNumber(node)) {
    case 0: return clRed;
    case 3: return clFuchsia;
    default: return clLime;
  }
}

std::string TNodeInterpretEx::Label(TNode* node) {
  std::string text = " " + IntToStr(node->GetBranchCount());
  const int64_t number = NameNumber(node);
  if (number == 2) text += " *";
  if (number == 3) text += " !";
  return text;
}

}  // namespace ulmar
