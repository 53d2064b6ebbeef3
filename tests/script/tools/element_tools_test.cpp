/*
 * The element tools are made by name with positional text parameters, given an input, run, and
 * judged by their output, their Result and the shape of R's tree. A large table covers the common
 * cases, and separate tests cover shared owners, copies, child order and geometry. Many tools
 * free, add or move elements, so table tests rebuild the tree after each case, and the fixture's
 * A, B and C then point to new elements. Tools are released before the tree they refer to.
 */
#include <cmath>
#include <optional>

#include "geometry/layers/geometry_elements.h"
#include "model/tools/technology.h"
#include "model/values/type_elements.h"
#include "platform/numbers/number_format.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

class ElementToolTest : public ToolTest {
protected:
  // "R", "A", "B", "C" or "" for none.
  TElement* Node(const std::string& name) {
    if (name == "R") return R;
    if (name == "A") return A;
    if (name == "B") return B;
    if (name == "C") return C;
    return nullptr;
  }
  // "@A" stands for the reference to A.
  std::vector<std::string> Resolve(std::vector<std::string> texts) {
    // A lone "@" or a longer text is left as it is, so ordinary parameters pass through unchanged.
    for (std::string& text : texts)
      if (text.size() == 2 && text[0] == '@') text = Ref(Node(text.substr(1)));
    return texts;
  }

  // R with A (I=1), B (I=3) and C (I=5) again.
  void ResetTree() {
    // FreeAll leaves R itself in place but makes the old A, B and C invalid; AddChildren assigns
    // all three again. Pointers copied from them earlier must not be used after this.
    R->FreeAll();
    AddChildren();
  }

  // Fixes the decimal separator while a test runs, so that expected results such as "27.5" do not
  // depend on the locale.
  DecimalSeparatorPin dot{'.'};
};

struct ElementCase {
  const char* tool;
  const char* input;  // "R", "A", "B", "C" or ""
  std::vector<std::string> positions;
  std::vector<std::string> texts;  // S of A, B and C before the run
  std::vector<int32_t> numbers;    // I of A, B and C before the run
  const char* output;              // the name of Output, "" for none
  // No value means that Result is not checked, while an empty string demands an empty Result, as
  // for TIsMyOwner without an input.
  std::optional<std::string> result;
  const char* tree;  // R's children after the run
};

TEST_F(ElementToolTest, ToolInputTreeAndParametersGiveOutputResultAndTree) {
  const ElementCase cases[] = {
      {"TCreateElement", "R", {"TTestElem", "D"}, {}, {}, "D", {}, "A B C D"},
      {"CreateElement", "A", {"TTestElem", "D"}, {}, {}, "D", {}, "A(D) B C"},
      {"TCreateElement", "R", {"TNoSuchClass", "D"}, {}, {}, "", {}, "A B C"},
      {"TCreateElement", "", {"TTestElem", "D"}, {}, {}, "", {}, "A B C"},
      {"TFindOrCreateElement", "R", {"TTestElem", "B"}, {}, {}, "B", {}, "A B C"},
      {"TFindOrCreateElement", "R", {"TTestElem", "E"}, {}, {}, "E", {}, "A B C E"},
      {"TFree", "B", {}, {}, {}, "", {}, "A C"},
      {"TFreeAll", "R", {}, {}, {}, "", {}, ""},
      {"TFreeAll", "A", {}, {}, {}, "", {}, "A B C"},
      {"TAddElement", "A", {"@C"}, {}, {}, "C", {}, "A(C) B C"},
      {"TAddElement", "", {"@C"}, {}, {}, "", {}, "A B C"},
      {"TFindOwnerByClass", "A", {"TTestElem"}, {}, {}, "R", {}, "A B C"},
      {"TFindOwnerByClass", "A", {"TNoSuchClass"}, {}, {}, "", {}, "A B C"},
      {"TFindOwnerByName", "A", {"R"}, {}, {}, "R", {}, "A B C"},
      {"TFindOwnerByName", "A", {"r"}, {}, {}, "", {}, "A B C"},  // exact
      {"TFindElementByName", "R", {"b"}, {}, {}, "B", {}, "A B C"},
      {"TFindElementByName", "R", {"X"}, {}, {}, "", {}, "A B C"},
      {"TFindElementByName", "A", {"b"}, {}, {}, "", {}, "A B C"},
      {"TFindElementByClass", "R", {"TTestElem"}, {}, {}, "A", {}, "A B C"},
      {"TFindClassInOwnersWithOwner", "A", {"TTestElem", "@R", "true"}, {}, {}, "A", {}, "A B C"},
      {"TFindClassInOwnersWithOwner", "A", {"TTestElem", "", "true"}, {}, {}, "", {}, "A B C"},
      {"TIsMyOwner", "A", {"@R"}, {}, {}, "", "true", "A B C"},
      {"TIsMyOwner", "A", {"@B"}, {}, {}, "", "false", "A B C"},
      {"TIsMyOwner", "", {"@R"}, {}, {}, "", "", "A B C"},
      {"TGetPropertyStringByName", "B", {"I"}, {}, {}, "", "3", "A B C"},
      {"TGetPropertyStringByName", "B", {"S", "I"}, {}, {}, "", "3", "A B C"},  // the last
      {"TSumProperty", "R", {"S"}, {"1,5", "2.5", ""}, {}, "", "4", "A B C"},
      {"TSumProperty", "R", {"S", "-1"}, {"1.26", "2.5", "x"}, {}, "", "3.8", "A B C"},
      {"TSumProperty", "A", {"S"}, {}, {}, "", "0", "A B C"},
      {"TSumProperty", "R", {""}, {"1"}, {}, "", "0", "A B C"},
      {"TAverageProperty", "R", {"I"}, {}, {10, 20, 60}, "", "30", "A B C"},
      // The weights 0 and -1 count as 1: (10 + 40 + 60) / 4.
      {"TAverageProperty",
       "R",
       {"I", "0", "S"},
       {"0", "2", "-1"},
       {10, 20, 60},
       "",
       "27.5",
       "A B C"},
      {"TAverageProperty", "R", {"I", "1"}, {}, {10, 20, 60}, "", "30", "A B C"},
      {"TAverageProperty", "C", {"I"}, {}, {}, "", "0", "A B C"},
      // Vectors that cancel point straight up; a distance of 0 or below adds nothing.
      {"TSumVectors",
       "R",
       {"S", "I"},
       {"0", "3.14159265358979323846", "1"},
       {1, 1, 0},
       "",
       "1.5707963267949",
       "A B C"},
      {"TSumVectors",
       "R",
       {"S", "I"},
       {"0", "1.5707963267948966", "2"},
       {3, 3, -4},
       "",
       "0.785398163397448",
       "A B C"},
      {"TSumVectors",
       "R",
       {"S", "I", "-2"},
       {"0", "1.5707963267948966", "2"},
       {3, 3, 0},
       "",
       "0.79",
       "A B C"},
      // Straight down: 3pi/2, already within the turn.
      {"TSumVectors",
       "R",
       {"S", "I"},
       {"-1.5707963267948966", "0", "0"},
       {2, 0, 0},
       "",
       "4.71238898038469",
       "A B C"},
      {"TSumVectors", "R", {"S", ""}, {}, {}, "", "0", "A B C"},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " on " + c.input);
    // Read anew for each case, since ResetTree has replaced the children of the one before.
    TTestElem* children[] = {A, B, C};
    for (size_t i = 0; i < 3; ++i) {
      // An empty list leaves the children alone; a shorter one blanks the rest, so {"1"} gives A
      // "1" and B and C empty texts. The numbers follow the same rule with 0.
      if (!c.texts.empty()) children[i]->S = i < c.texts.size() ? c.texts[i] : "";
      if (!c.numbers.empty()) children[i]->I = i < c.numbers.size() ? c.numbers[i] : 0;
    }
    // The "@" references are resolved here and not in the table, because the elements they name
    // exist for this case only.
    ElementPtr<TTool> tool = Make(c.tool, Resolve(c.positions));
    ASSERT_NE(tool, nullptr);
    tool->SetInput(Node(c.input));
    tool->DoIt();
    TElement* output = tool->GetOutput();
    EXPECT_EQ(output ? output->GetName() : "", c.output);
    if (c.result) {
      EXPECT_EQ(tool->GetPropertyStringByName("Result"), *c.result);
    }
    EXPECT_EQ(Tree(), c.tree);
    // The tool goes first, since its input and output may point into the tree that is about to be
    // freed.
    tool.reset();
    ResetTree();
  }
}

TEST_F(ElementToolTest, CreateMakesAnElementWithoutParent) {
  ElementPtr<TTool> tool = Make("Create", {"TTestElem", "loose"});
  tool->DoIt();
  // Nothing owns the new element, so the test must take it over or it would count as a leak.
  ElementPtr<TElement> made(tool->GetOutput());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "loose");
  EXPECT_EQ(made->ClassName(), "TTestElem");
  EXPECT_EQ(made->GetOwnersCount(), 0);
}

TEST_F(ElementToolTest, CreateToolAddsOnlyToolsToTechnologies) {
  ElementPtr<TSeqTechnology> technology(New<TSeqTechnology>());
  struct Case {
    const char* cls;
    TElement* input;
    bool made;
  };
  // Both conditions are needed: the class must be a tool and the input a technology. Each failing
  // row breaks just one of them.
  const Case cases[] = {{"TProbe", technology.get(), true},
                        {"TTestElem", technology.get(), false},
                        {"TProbe", R, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // Measured for each case, because the step made by the first case stays in the technology.
    const int before = technology->GetTools()->ElementsCount();
    ElementPtr<TTool> tool = Make("TCreateTool", {c.cls, "step"});
    tool->SetInput(c.input);
    tool->DoIt();
    EXPECT_EQ(tool->GetOutput() != nullptr, c.made);
    EXPECT_EQ(technology->GetTools()->ElementsCount(), before + (c.made ? 1 : 0));
    if (c.made) {
      EXPECT_EQ(tool->GetOutput()->GetName(), "step");
      EXPECT_EQ(technology->GetToolByName("step"), tool->GetOutput());
    }
  }
  EXPECT_EQ(Tree(), "A B C");
}

TEST_F(ElementToolTest, DoItRunsTheInputToolAndTakesItsOutput) {
  ElementPtr<TTool> inner = Make("TFindElementByName", {"c"});
  inner->SetInput(R);
  ElementPtr<TTool> tool = Make("TDoIt");
  tool->SetInput(inner.get());
  tool->DoIt();
  // The inner tool was never run by the test, so its output proves that TDoIt ran it.
  EXPECT_EQ(inner->GetOutput(), C);
  EXPECT_EQ(tool->GetOutput(), C);
  tool->SetInput(B);  // no tool: nothing
  // The first run's C is cleared by hand, so the null below shows that an input which is no tool
  // yields no output.
  tool->SetOutput(nullptr);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr);
}

TEST_F(ElementToolTest, FreeFreesAnElementThatOthersOwnToo) {
  ElementPtr<TOwnerEntity> other(New<TOwnerEntity>());
  other->AddElement(B);
  ElementPtr<TTool> tool = Make("TFree");
  tool->SetInput(B);
  // Taken before the run, since B is a dangling pointer afterwards and only the handle can tell
  // that the element is gone.
  const THandle b = HandleOf(B);
  tool->DoIt();
  EXPECT_EQ(ElementByHandle(b), nullptr);
  // Freeing takes the element out of each of its owners, not just out of R. TFreeAll differs: it
  // spares a child that another entity also owns.
  EXPECT_EQ(other->ElementsCount(), 0);
  EXPECT_EQ(Tree(), "A C");
  EXPECT_EQ(tool->GetOutput(), nullptr);
}

TEST_F(ElementToolTest, FreeAllOnlyDetachesChildrenThatAnotherEntityOwns) {
  ElementPtr<TOwnerEntity> other(New<TOwnerEntity>());
  other->AddElement(B);
  ElementPtr<TTool> tool = Make("TFreeAll");
  tool->SetInput(R);
  tool->DoIt();
  EXPECT_EQ(Tree(), "");
  ASSERT_EQ(other->ElementsCount(), 1);
  // B is still alive through its second owner, while A and C, which only R owned, are not kept by
  // anyone.
  EXPECT_EQ(other->Get(0)->GetName(), "B");
}

TEST_F(ElementToolTest, SetPropertyAndCopyOfAnElement) {
  ElementPtr<TTool> set = Make("TSetPropertyStringByName", {"S", "nový text"});
  set->SetInput(B);
  set->DoIt();
  EXPECT_EQ(B->S, "nový text");
  ElementPtr<TTool> copy = Make("TCreateElementCopy");
  copy->SetInput(B);
  copy->DoIt();
  // The copy has no parent, so the holder frees it; the tool keeps only a pointer.
  ElementPtr<TElement> made(copy->GetOutput());
  auto* twin = dynamic_cast<TTestElem*>(made.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_NE(twin, B);
  EXPECT_EQ(twin->S, "nový text");
  EXPECT_EQ(twin->I, 3);
  copy->SetInput(nullptr);
  copy->DoIt();
  // With no input the tool makes nothing, and the output must not go on naming the earlier copy.
  EXPECT_EQ(copy->GetOutput(), nullptr) << "cleared first";
}

TEST_F(ElementToolTest, IncAddsToAnIntegerValueElement) {
  ElementPtr<TIntegerElement> value(New<TIntegerElement>());
  value->Value = 40;
  ElementPtr<TTool> tool = Make("TInc", {"2"});
  tool->SetInput(value.get());
  tool->DoIt();
  EXPECT_EQ(value->Value, 42);
  // Parameter 0 is replaced on the same tool, and the next run works on the stored value: 42 - 50
  // = -8.
  tool->SetPropertyNumber(0, "-50");
  tool->DoIt();
  EXPECT_EQ(value->Value, -8);
  tool->SetInput(A);  // no integer element: nothing
  tool->DoIt();
  // A has an integer property named I, but TInc changes only integer value elements, so it stays
  // 1.
  EXPECT_EQ(A->I, 1);
}

struct MoveCase {
  const char* element;
  const char* where;
  // How many places to move; an empty text moves one place, as the first empty row shows.
  const char* number;
  const char* order;  // of R's four children after the move
};

TEST_F(ElementToolTest, MoveElementMovesWithinTheChildOrder) {
  // The moves are clamped to the ends of the list. B at index 1 moved down by 2 lands at index 3,
  // the last place; D at index 3 moved up by 2 lands at index 1. Only the first letter of the
  // direction counts, in either case.
  const MoveCase cases[] = {
      {"A", "D", "", "B A C D"},      // down one
      {"A", "down", "2", "B C A D"},  // by the first letter
      {"A", "", "", "B A C D"},       // empty: down
      {"B", "D", "2", "A C D B"},     // overrun: last
      {"D", "D", "1", "A B C D"},     // the last stays last
      {"C", "U", "1", "A C B D"},     // up one
      {"D", "u", "2", "A D B C"},     // up two
      {"C", "U", "2", "C A B D"},     // to index 0: first
      {"A", "U", "1", "A B C D"},     // the first stays first
      {"C", "F", "", "C A B D"},      // first
      {"B", "L", "", "A C D B"},      // last
      {"D", "L", "", "A B C D"},      // already last
      {"B", "X", "1", "A B C D"},     // another letter: nothing
      {"R", "D", "1", "A B C D"},     // not a child: nothing
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.where + " " + c.number);
    // D is added for each case, because ResetTree restores only A, B and C. Node does not know it,
    // hence the special case in the next statement.
    TTestElem* D = Child("D");
    TElement* element = std::string(c.element) == "D" ? D : Node(c.element);
    ElementPtr<TTool> tool = Make("TMoveElement", {Ref(element), c.where, c.number});
    tool->SetInput(R);
    tool->DoIt();
    EXPECT_EQ(Tree(), c.order);
    tool.reset();
    ResetTree();
  }
}

TEST_F(ElementToolTest, SimpleGeometryByXYFindsTheShapeHit) {
  ElementPtr<TGeometryElement> element(New<TGeometryElement>());
  ElementPtr<TTool> tool = Make("TGetSimpleGeometryByXY", {"3", "4", "0.5"});
  tool->SetInput(element.get());
  // Output is set to A beforehand, so a null afterwards shows that the run cleared it and did not
  // merely leave it unset.
  tool->SetOutput(A);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "no shape: cleared";
  auto* point = New<TPointElement>();
  point->SetMinX(3);
  point->SetMinY(4);
  element->SetGeometry(point);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), point);
  // With x at 5 the place asked for is 2 away from the point at (3, 4), so the earlier hit must be
  // dropped.
  tool->SetPropertyNumber(0, "5");
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "missed";
  tool->SetInput(A);
  // Output is filled again for the same reason, this time with an input that has no geometry.
  tool->SetOutput(A);
  tool->DoIt();
  EXPECT_EQ(tool->GetOutput(), nullptr) << "no geometry element: cleared";
}

}  // namespace
}  // namespace ulmar::test
