/*
 * Checks the two node renderers: what they draw for a node, which elements they accept and that
 * both can be found by class name. Node builds a node whose lines all start at its position, and
 * Draw runs one renderer pass over it and leaves the calls in the canvas. A drawn node gives five
 * calls in a fixed order, a MoveTo, three LineTo and the label's TextOut, and the tests index into
 * that order.
 */
#include "render/geometry_interprets/node_interprets.h"

#include "geometry/topology/nodes.h"
#include "interpret_test_support.h"
#include "model/core/class_registry.h"

namespace ulmar::test {
namespace {

class NodeInterprets : public InterpretTest {
protected:
  // A node at (x, y) with the given number of line ends.
  TNode* Node(const std::string& name, int branches, double x = 100, double y = 100) {
    auto* node = New<TNode>();
    nodes->AddElement(node);
    if (!name.empty()) node->SetName(name);
    for (int i = 0; i < branches; ++i) {
      // The far ends differ for each i, (x + 100, y + 50), then (x + 101, y + 60), so no two lines
      // of a node coincide.
      auto* line = Shape<TPolyLineElement>({{x, y}, {x + 100 + i, y + 50 + 10 * i}});
      lines->AddElement(line);
      node->AddLine(line, true);
    }
    return node;
  }
  void SetUp() override {
    InterpretTest::SetUp();
    lines.reset(New<TEntity>());
    nodes.reset(New<TEntity>());
  }
  void TearDown() override {
    // Nodes go before the lines they branch into, and both before the base fixture is torn down.
    nodes.reset();
    lines.reset();
    InterpretTest::TearDown();
  }
  void Draw(TInterpret& r, TElement* e) {
    canvas.ClearCalls();
    r.Reset(device);
    r.SetInput(e);
    r.DoIt();
    r.Close();
  }

  ElementPtr<TEntity> lines;
  ElementPtr<TEntity> nodes;
};

TEST_F(NodeInterprets, TriangleAndBranchCount) {
  ElementPtr<TNodeInterpret> r(New<TNodeInterpret>());
  TNode* node = Node("", 3);
  ASSERT_EQ(node->GetBranchCount(), 3);
  Draw(*r, node);
  // 5 pixels are 5 model units here; the node's y 100 is the device's row 700.
  std::vector<std::string> expected{"MoveTo(95,705)", "LineTo(100,695)", "LineTo(105,705)",
                                    "LineTo(95,705)", "TextOut(105,695,\"3\")"};
  EXPECT_EQ(Calls(), expected);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(canvas.Calls()[i].Pen.Color, clRed);
    EXPECT_EQ(canvas.Calls()[i].Pen.Width, 3);
    EXPECT_EQ(canvas.Calls()[i].Pen.Style, psSolid);
  }
  EXPECT_EQ(canvas.Calls().back().Font.Size(), 8);
  // The triangle keeps 5 pixels at every scale.
  device->Projection()->ChangeProjection({500, 400}, 20000, device->Page());
  Draw(*r, node);
  ASSERT_EQ(canvas.Calls().size(), 5u);
  // At 1:20 000 a pixel is two units: the node falls on device (300, 550), the base on row 555 and
  // the tip on row 545, still 10 rows apart.
  const CanvasCall& top = canvas.Calls()[1];
  EXPECT_EQ(top.Args[1] - canvas.Calls()[0].Args[1], -10);
}

TEST_F(NodeInterprets, OnlyNodesAndNeverTheirBranches) {
  ElementPtr<TNodeInterpret> r(New<TNodeInterpret>());
  ElementPtr<TNodeInterpretEx> ex(New<TNodeInterpretEx>());
  TNode* node = Node("", 1);
  ElementPtr<TPolyLineElement> line(Shape<TPolyLineElement>({{0, 0}, {1, 1}}));
  for (TNodeInterpret* n : {r.get(), static_cast<TNodeInterpret*>(ex.get())}) {
    EXPECT_TRUE(n->IsItsClass(node));
    EXPECT_TRUE(n->QProcessBefore(node));
    EXPECT_FALSE(n->QGoInside(node));
    EXPECT_FALSE(n->CanUniGoInside(node));
    EXPECT_FALSE(n->IsItsClass(line.get()));
    EXPECT_FALSE(n->QProcessBefore(line.get()));
    EXPECT_FALSE(n->IsItsClass(node->Branch(0)));
    EXPECT_FALSE(n->QProcessBefore(nullptr));
  }
  // No region test: a node outside the view is still handed to the device, which clips it.
  TNode* far = Node("", 1, 5000, 5000);
  Draw(*r, far);
  EXPECT_EQ(canvas.Calls().size(), 5u);
}

TEST_F(NodeInterprets, ExColoursAndMarksByTheNameNumber) {
  // The label is a space and the branch count. Whole numbers other than 0 turn the node lime,
  // except 3, which is fuchsia; 2 adds a star and 3 an exclamation mark. An empty name, plain
  // text, 0 or a fraction leaves it red.
  struct Case {
    std::string name;
    int branches;
    TColor color;
    std::string label;
  } cases[] = {
      {"", 2, clRed, " 2"},      // named by its class: no number
      {"uzel", 1, clRed, " 1"},  // not a number
      {"0", 4, clRed, " 4"},       {"2", 2, clLime, " 2 *"},
      {"3", 1, clFuchsia, " 1 !"}, {"7", 3, clLime, " 3"},
      {"-3", 2, clLime, " 2"},     {"3.5", 0, clRed, " 0"},  // not a whole number
  };
  ElementPtr<TNodeInterpretEx> r(New<TNodeInterpretEx>());
  for (const Case& c : cases) {
    TNode* node = Node(c.name, c.branches);
    Draw(*r, node);
    ASSERT_EQ(canvas.Calls().size(), 5u) << c.name;
    // Calls 0 and 3 are the first and last of the triangle; call 4 is the label.
    EXPECT_EQ(canvas.Calls()[0].Pen.Color, c.color) << c.name;
    EXPECT_EQ(canvas.Calls()[3].Pen.Color, c.color) << c.name;
    const CanvasCall& text = canvas.Calls()[4];
    EXPECT_EQ(text.Op, CanvasOp::TextOut);
    EXPECT_EQ(text.Text, c.label) << c.name;
    EXPECT_EQ(text.Font.Size(), 10);
  }
}

TEST_F(NodeInterprets, RegisteredByClassName) {
  for (const char* name : {"TNodeInterpret", "TNodeInterpretEx"}) {
    const ClassInfo* cls = FindUlmarClass(name);
    // Stops the test before the dereference below when the class is not registered.
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_TRUE(cls->InheritsFrom(TRectInterpret::StaticClass())) << name;
  }
  EXPECT_TRUE(TNodeInterpretEx::StaticClass()->InheritsFrom(TNodeInterpret::StaticClass()));
}

}  // namespace
}  // namespace ulmar::test
