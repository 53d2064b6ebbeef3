/*
 * Fills quad trees with the polylines below an entity, either whole or cut into segments. Both
 * builders prepare the tree and its square first and then start the inherited walk, which hands
 * elements to Process. They differ in ownership: the tree of lines is attached to the indexed
 * entity and only weakly referenced by its builder, while the tree of segments belongs to the
 * builder until it is released.
 */
#include "geometry/joining/line_qtrees.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TQTreeTopLin, "line_joining")
ULMAR_DEFINE_CLASS(TQTreeTopLinAbsc, "line_joining")
ULMAR_DEFINE_CLASS(TCreateQTreeTopLin, "line_joining")
ULMAR_DEFINE_CLASS(TCreateQTreeTopLinAbsc, "line_joining")

void TQTreeTopLin::on_tm_DivideGeometry(TUlmarMessage*&, bool&) {}

void TQTreeTopLinAbsc::GiveElementRectangle(TElement* e, double& x1, double& y1, double& x2,
                                            double& y2) {
  auto* a = dynamic_cast<TTopLinAbscissa*>(e);
  if (!a) return;
  x1 = a->GetXmin();
  y1 = a->GetYmin();
  x2 = a->GetXmax();
  y2 = a->GetYmax();
}

bool TQTreeTopLinAbsc::ElementIsOverRectangle(TElement* e, double x1, double y1, double x2,
                                              double y2) {
  auto* a = dynamic_cast<TTopLinAbscissa*>(e);
  return a && a->IsOverRectangle(x1, y1, x2, y2, 0);
}

void TQTreeTopLinAbsc::on_tm_DivideGeometry(TUlmarMessage*&, bool&) {}

namespace {

TElement* IndexedEntity(TTool& tool) {
  return tool.GetNoParameters() ? tool.GetInput() : tool.GetParameter(0);
}

// The tree's square from the rectangle of Input, when it has one: an empty layer's leaves
// the tree without a square, and empty.
void SquareFromInput(TQTree& tree, TElement* input) {
  auto* r = dynamic_cast<TRectEntity*>(input);
  if (!r) return;
  tree.SetForRectangle(r->GetMinX(), r->GetMinY(), r->GetMaxX(), r->GetMaxY());
}

}  // namespace

void TCreateQTreeTopLin::DoIt() {
  // Dropping the reference does not free the tree of an earlier run, which belongs to the entity
  // it was added to.
  tree_ = nullptr;
  auto* entity = dynamic_cast<TEntity*>(IndexedEntity(*this));
  if (entity) {
    auto* tree = New<TQTreeTopLin>();
    if (auto* r = dynamic_cast<TRectEntity*>(entity))
      r->AddAndUpdateRect(tree);
    else
      entity->AddElement(tree);
    // Must be set before the walk below, since QGoInside uses it to stay out of the new tree and
    // Process to find where to add.
    tree_ = tree;
    SquareFromInput(*tree, GetInput());
  }
  TProchazecLiniiGauge::DoIt();
}

bool TCreateQTreeTopLin::QGoInside(TElement* e) {
  return e != GetQTree() && TProchazecLiniiGauge::QGoInside(e);
}

void TCreateQTreeTopLin::Process(TElement* e) {
  auto* line = dynamic_cast<TPolyLineElement*>(e);
  if (!line) return;
  ++Counter;
  GaugeSet(Counter);
  if (TQTreeTopLin* tree = GetQTree()) tree->Add(line);
}

void TCreateQTreeTopLin::DescribeProperties(PropertyBuilder<TCreateQTreeTopLin>& b) {
  b.Element<TQTreeTopLin>("QTree", &TCreateQTreeTopLin::GetQTree, nullptr);
}

void TCreateQTreeTopLinAbsc::DoIt() {
  tree_.reset();
  // Without an entity no tree is made, but the walk still runs and Process still counts lines.
  if (dynamic_cast<TEntity*>(IndexedEntity(*this))) {
    tree_.reset(New<TQTreeTopLinAbsc>());
    // Without a square the tree would store nothing.
    SquareFromInput(*tree_, GetInput());
  }
  TProchazecLiniiGauge::DoIt();
}

void TCreateQTreeTopLinAbsc::Process(TElement* e) {
  auto* line = dynamic_cast<TPolyLineElement*>(e);
  if (!line) return;
  ++Counter;
  GaugeSet(Counter);
  // Tested after the counting, so a line too short to have a segment is still in Counter.
  if (!tree_ || line->GetCoordsCount() < 2) return;
  // A line of 4 vertices gives segments 0, 1 and 2; none closes the line from the last vertex to
  // the first.
  for (int i = 0; i + 1 < line->GetCoordsCount(); ++i) {
    auto* a = MakeLineAbscissa(line, i);
    tree_->Add(a);
    // A segment outside the square has no owner.
    if (a->GetOwnersCount() == 0) a->Free();
  }
}

void TCreateQTreeTopLinAbsc::BeforeDestruction() {
  // A tree that was not released is freed here, before the base class tears down the tool.
  tree_.reset();
  TProchazecLiniiGauge::BeforeDestruction();
}

void TCreateQTreeTopLinAbsc::DescribeProperties(PropertyBuilder<TCreateQTreeTopLinAbsc>& b) {
  b.Element<TQTreeTopLinAbsc>("QTree", &TCreateQTreeTopLinAbsc::GetQTree, nullptr);
}

}  // namespace ulmar
