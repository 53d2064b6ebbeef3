/*
 * Tests the interpret script, a tree that maps element classes to renderers in numbered passes,
 * and the layer that writes its own settings into a renderer. The New and Find calls put a cursor
 * on an entry, and the Actual calls then read or change the entry under it, so the order of calls
 * matters. Commands leave their outcome in Error, where 0 means success. InterpretForElement
 * searches the same tree for the renderer that fits an element's class best.
 */
#include "render/scripts/interpret_script.h"

#include <algorithm>
#include <functional>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/geometry.h"
#include "interpret_test_support.h"
#include "model/core/property_text.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/scripts/interpret_layer.h"

namespace ulmar::test {
namespace {

using Script = InterpretTest;

// The tree below an entry: "(class):renderer{...};" for each entry, siblings sorted (their
// order follows the insertion order; the nesting must not).
std::string Dump(TISClass* entry) {
  // Asked before GetInstances, because that getter creates a pass when the script has none: the
  // passes test sees the count go from 0 to 1. A dump must not change the tree.
  if (entry->GetNoInstance()) return "";
  TISInstances* list = entry->GetInstances();
  std::vector<std::string> items;
  for (int i = 0; i < list->ElementsCount(); ++i) {
    auto* item = static_cast<TISInstance*>(list->Get(i));
    std::string text = item->GetName();
    // A class entry gets its braces even with nothing below it, so a leaf without a renderer reads
    // "(TAreaElement):{};".
    if (auto* cls = dynamic_cast<TISClass*>(item)) text += "{" + Dump(cls) + "}";
    items.push_back(text + ";");
  }
  std::sort(items.begin(), items.end());
  std::string out;
  for (const std::string& item : items) out += item;
  return out;
}

TEST_F(Script, PassesAreNamedAndCounted) {
  ElementPtr<TInterpretScript> s(New<TInterpretScript>());
  EXPECT_EQ(s->GetPassesCount(), 0);
  EXPECT_EQ(s->GetInstances()->GetName(), "Pass 0");
  EXPECT_EQ(s->GetPassesCount(), 1);
  s->SetPassesCount(3);
  std::vector<std::string> names;
  for (int i = 0; i < s->ElementsCount(); ++i)
    if (auto* list = dynamic_cast<TISInstances*>(s->Get(i))) names.push_back(list->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Pass 0", "Pass 1", "Pass 2"}));
  // With three passes the valid numbers are 0 to 2. A refused number leaves the current pass as it
  // was, and the next valid one resets Error.
  s->SetPass(5);
  EXPECT_EQ(s->Error, 8);
  EXPECT_EQ(s->Pass, 0);
  s->SetPass(2);
  EXPECT_EQ(s->Error, 0);
  EXPECT_EQ(s->GetInstances()->GetName(), "Pass 2");
  // Dropping the current pass moves the cursor to a live one.
  s->SetPassesCount(1);
  EXPECT_EQ(s->Pass, 0);
  EXPECT_EQ(s->GetInstances()->GetName(), "Pass 0");
  // The script's name is fixed, so setting another has no effect.
  s->SetName("other");
  EXPECT_EQ(s->GetName(), "Interpret Script");
}

TEST_F(Script, TreeDoesNotDependOnInsertionOrder) {
  std::vector<std::string> classes = {"TRectEntity", "TGeometry", "TPolyElement", "TAreaElement",
                                      "TPolyLineElement"};
  // next_permutation ends at the last order in sorting, so only a sorted start runs through all 5!
  // = 120 orders.
  std::sort(classes.begin(), classes.end());
  std::string first;
  int permutations = 0;
  do {
    ElementPtr<TInterpretScript> s(New<TInterpretScript>());
    for (const std::string& c : classes) {
      // A class must go below its nearest entered ancestor and also take over descendants entered
      // earlier: when TAreaElement comes before TPolyElement, it has to move under it.
      s->NewClassName(c);
      ASSERT_EQ(s->Error, 0);
    }
    const std::string tree = Dump(s.get());
    if (first.empty()) first = tree;
    EXPECT_EQ(tree, first) << "order " << permutations;
    ++permutations;
  } while (std::next_permutation(classes.begin(), classes.end()));
  EXPECT_EQ(permutations, 120);
  EXPECT_EQ(first,
            "(TRectEntity):{(TGeometry):{(TPolyElement):{(TAreaElement):{};"
            "(TPolyLineElement):{};};};};");
}

TEST_F(Script, ChoosesTheMostSpecificRenderer) {
  ElementPtr<TInterpretScript> s(New<TInterpretScript>());
  // The plain pointers serve for comparison; the test hands the renderers to the script and never
  // frees them.
  auto* lines = New<TPolyLineElementInterpret>();
  auto* areas = New<TAreaElementInterpret>();
  // Areas have no entry of their own and get their renderer from TPolyElement, while lines have a
  // closer one. A point falls under neither entry, so the answer for it is null.
  s->SetNewClassAndInterpret(TPolyElement::StaticClass(), areas);
  s->SetNewClassAndInterpret(TPolyLineElement::StaticClass(), lines);
  ElementPtr<TPolyLineElement> line(Shape<TPolyLineElement>({{0, 0}, {1, 1}}));
  ElementPtr<TAreaElement> area(Shape<TAreaElement>({{0, 0}, {1, 0}, {1, 1}}));
  ElementPtr<TPointElement> point(New<TPointElement>());
  EXPECT_EQ(s->InterpretForElement(line.get()), lines);
  EXPECT_EQ(s->InterpretForElement(area.get()), areas);
  EXPECT_EQ(s->InterpretForElement(point.get()), nullptr);
  // An instance entry for an element of exactly an entry's class is kept, but the class
  // entry still draws it; for a strictly derived class it answers.
  auto* own = New<TAreaAsLineInterpret>();
  s->NewElement(line.get());
  s->SetActualInterpret(own);
  EXPECT_EQ(s->InterpretForElement(line.get()), lines);
  s->FindElement(line.get());
  EXPECT_EQ(s->Error, 0);
  EXPECT_EQ(s->GetActualInterpret(), own);
  auto* own2 = New<TAreaAsLineInterpret>();
  // The nearest class entry for this area is TPolyElement, not its exact class, so its own entry
  // wins over the areas renderer.
  s->NewElement(area.get());
  s->SetActualInterpret(own2);
  EXPECT_EQ(s->InterpretForElement(area.get()), own2);
}

TEST_F(Script, CommandErrorCodes) {
  ElementPtr<TInterpretScript> s(New<TInterpretScript>());
  ElementPtr<TPointElement> point(New<TPointElement>());
  struct Case {
    std::string what;
    std::function<void()> run;
    int error;
  };
  // The cases share one script and depend on their order. Up to "class name on the script" the
  // cursor rests on the script itself; "new class" moves it to a TGeometry entry, which the
  // renderer cases and the final delete then work on.
  const std::vector<Case> cases = {
      {"unknown class", [&] { s->NewClassName("TNoSuchClass"); }, 2},
      {"nil class", [&] { s->SetNewClass(nullptr); }, 2},
      {"find class without entry", [&] { s->FindClassName("TPointElement"); }, 1},
      {"find unknown class", [&] { s->FindClassName("TNoSuchClass"); }, 2},
      {"find element not there", [&] { s->FindElement(point.get()); }, 1},
      {"find renderer not there", [&] { s->FindInterpretName("x"); }, 1},
      {"element of the script", [&] { s->GetActualElement(); }, 3},
      {"renderer of the script", [&] { s->SetActualInterpret(nullptr); }, 3},
      {"nil element", [&] { s->SetActualElement(nullptr); }, 4},
      {"class name on the script", [&] { s->SetActualClassName("TGeometry"); }, 3},
      {"new class", [&] { s->NewClassName("TGeometry"); }, 0},
      {"no renderer", [&] { s->GetActualInterpretName(); }, 5},
      {"unknown renderer class", [&] { s->SetActualInterpretName("TNoSuch"); }, 2},
      {"known renderer class", [&] { s->SetActualInterpretName("TAreaElementInterpret"); }, 0},
      {"pass out of range", [&] { s->SetPass(7); }, 8},
      {"delete entry", [&] { s->DeleteActualItem(true); }, 3},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a command that leaves Error untouched fails even where 0 is expected.
    s->Error = -1;
    c.run();
    EXPECT_EQ(s->Error, c.error) << c.what;
  }
  // The 3 left by the delete case does not mean that the entry stayed: the cursor is back on the
  // script and the tree is empty.
  EXPECT_EQ(s->GetActualItem(), s.get());
  EXPECT_EQ(Dump(s.get()), "");
  // A marker: if the delete wrote any other code, even 0, the check after it would fail.
  s->Error = 7;
  s->DeleteActualItem(true);  // on the script itself: nothing
  EXPECT_EQ(s->Error, 7);
  // The script still answers with a class name here, so only Error tells that the cursor is on no
  // class entry.
  EXPECT_EQ(s->GetActualClassName(), "TElement");
  EXPECT_EQ(s->Error, 3);
}

TEST_F(Script, ChangingTheClassOfAnEntryMovesIt) {
  ElementPtr<TInterpretScript> s(New<TInterpretScript>());
  s->NewClassName("TGeometry");
  s->NewClassName("TPointElement");
  // The cursor is on the TPointElement entry. Its new class is an ancestor of TGeometry, so the
  // existing TGeometry entry must end up below it, and no entry for TPointElement may remain.
  s->SetActualClassName("TRectEntity");
  EXPECT_EQ(s->Error, 0);
  EXPECT_EQ(Dump(s.get()), "(TRectEntity):{(TGeometry):{};};");
  s->FindClassName("TGeometry");
  EXPECT_EQ(s->GetActualClassName(), "TGeometry");
}

TEST_F(Script, LayerWritesItsOverridesByName) {
  ElementPtr<TInterpretLayer> layer(New<TInterpretLayer>());
  // An RGB value, as the renderer uses it: no colour-code conversion on the way.
  layer->SetColor(0x00FF00);
  auto* lines = New<TPolyLineElementInterpret>();
  // The colour was set while the layer had no renderer, so the layer has to keep it and write it
  // now. A later SetColor goes straight through to the renderer in place.
  layer->SetInterpret(lines);
  EXPECT_EQ(lines->Color, 0x00FF00);
  layer->SetColor(0x0000FF);
  EXPECT_EQ(lines->Color, 0x0000FF);
  layer->SetInterpret(lines);  // the same renderer again: kept, not freed
  EXPECT_EQ(layer->GetInterpret(), lines);
  layer->SetInterpret(New<TInterpret>());  // no COLOR: unaffected, and lines is freed
  // The pointer in lines is dead from here on, so the checks ask the layer instead.
  EXPECT_EQ(layer->GetInterpretName(), "TInterpret");
  // An unknown name leaves the layer with no renderer instead of keeping the previous one; an
  // unknown class name below likewise empties the stored name.
  layer->SetInterpretName("TNoSuch");
  EXPECT_EQ(layer->GetInterpret(), nullptr);
  layer->SetLayClassName("TPolyLineElement");
  EXPECT_EQ(layer->GetLayClassName(), "TPolyLineElement");
  layer->SetLayClassName("TNoSuch");
  EXPECT_EQ(layer->GetLayClassName(), "");
}

}  // namespace
}  // namespace ulmar::test
