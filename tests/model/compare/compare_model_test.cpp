/*
 * Builds pairs of small element trees, hands them to a TCompareModel and checks the tree of
 * compare nodes that comes back, mostly as the one-line text from Dump. No separate call starts a
 * comparison: results are read right after SetModel1 and SetModel2, so the compare type, rules and
 * stop classes are put in place before the models. The first tests pair children by name. Later
 * ones use rules with key and compared properties, then turn to lifetimes, progress messages and
 * access by property name. The compared elements stay in their own trees, and the nodes only refer
 * to them.
 */
#include "model/compare/compare_model.h"

#include <sstream>
#include <string>
#include <vector>

#include "compare_test_support.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/tools/tool.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"

namespace ulmar::test {
namespace {

// Children from "A:P,B": a name per child, ":P" for a parcel, else a named entity.
void AddChildren(TEntity* parent, const std::string& children) {
  // An empty text gives no part at all, so the parent stays without children, and "A,A" gives two
  // children of the same name.
  std::stringstream parts(children);
  std::string part;
  while (std::getline(parts, part, ',')) {
    // The casts give both branches one type, which the conditional operator needs for two
    // different pointer classes.
    TElement* child = part.ends_with(":P") ? static_cast<TElement*>(New<TCmpParcel>())
                                           : static_cast<TElement*>(New<TNameEntity>());
    // For "A:P" the colon is at 1, so the name is "A". For "B" find gives npos and substr takes
    // the whole text.
    child->SetName(part.substr(0, part.find(':')));
    parent->AddElement(child);
  }
}

struct PairingCase {
  TCompareType type;
  std::string left;
  std::string right;
  std::string result;
};

TEST_F(CompareTest, PairsChildrenByNameOrByNameAndClass) {
  // Expected nodes come in the order of the left children, followed by the right children that
  // nothing paired with. In "A,B" against "B,C", A has no partner, B pairs and C is left over.
  // Names pair whatever their letter case, and the node shows the left name. Once the class counts
  // too, parcel A no longer pairs with entity a, so both appear unpaired. In the last case both
  // left A's pair with the single right A, so a right child may serve more than one left child.
  const std::vector<PairingCase> cases = {
      {ctCompareNames, "A,B", "B,C", "L=csOK*{A=csRightNotFound,B=csOK,C=csLeftNotFound}"},
      {ctCompareNames, "A,B", "A,B", "L=csOK{A=csOK,B=csOK}"},
      {ctCompareNames, "A:P,B,C", "b,a,D",
       "L=csOK*{A=csOK,B=csOK,C=csRightNotFound,D=csLeftNotFound}"},
      {ctCompareNameAndClass, "A:P,B,C", "b,a,D",
       "L=csOK*{A=csRightNotFound,B=csOK,C=csRightNotFound,a=csLeftNotFound,D=csLeftNotFound}"},
      // What only the right side has differs, even when nothing on the left does.
      {ctCompareNames, "A", "A,X", "L=csOK*{A=csOK,X=csLeftNotFound}"},
      {ctCompareNames, "", "X,Y", "L=csOK*{X=csLeftNotFound,Y=csLeftNotFound}"},
      {ctCompareNames, "A,A", "A", "L=csOK{A=csOK,A=csOK}"},
  };
  for (const PairingCase& c : cases) {
    // The roots are named differently on purpose: the two models are compared with each other
    // without their names having to match, and the root node shows the left name.
    ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
    ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "R"));
    AddChildren(left.get(), c.left);
    AddChildren(right.get(), c.right);
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    model->CompareType = c.type;
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    EXPECT_EQ(Dump(model.get()), c.result) << c.left << " | " << c.right;
    // Unpaired children put a "*" on the root but do not raise this counter.
    EXPECT_EQ(model->Differences, 0);
  }
}

TEST_F(CompareTest, MissingModelsGiveTheirStatus) {
  ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
  ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "R"));
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  // Only the right side is set here, so the comparison has to cope with a null left model.
  model->SetModel2(right.get());
  // With one side missing, the root node takes the name of the side that is there, and its status
  // tells which side is not.
  EXPECT_EQ(Dump(model.get()), "R=csLeftNotFound");
  model->SetModel1(left.get());
  // The order matters: with both models set for a moment the nodes are those of a real comparison,
  // and setting null must replace them with the one-sided result.
  model->SetModel2(nullptr);
  EXPECT_EQ(Dump(model.get()), "L=csRightNotFound");
}

TEST_F(CompareTest, NestedDifferencesMarkEveryNodeAbove) {
  ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
  ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "L"));
  // Add returns the new element, so the nested calls build L, A and B from the outside in, and x
  // ends up under B.
  AddChildren(Add<TNameEntity>(Add<TNameEntity>(left.get(), "A"), "B"), "x");
  AddChildren(Add<TNameEntity>(Add<TNameEntity>(right.get(), "A"), "B"), "y");
  // C is equal on both sides, to show that the mark goes up from a difference and does not spread
  // to siblings.
  AddChildren(left.get(), "C");
  AddChildren(right.get(), "C");
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  model->SetModel1(left.get());
  model->SetModel2(right.get());
  // L, A and B each keep csOK as their own status and get the "*" only for what lies below them.
  // The unpaired x and y are the cause.
  EXPECT_EQ(Dump(model.get()),
            "L=csOK*{A=csOK*{B=csOK*{x=csRightNotFound,y=csLeftNotFound}},C=csOK}");
  TCompareNode* b = model->GetNode(0)->GetNode(0);
  EXPECT_EQ(b->GetModel1Name(), "B");
  // The node gives back the very element of the right model, not a copy. The cast is there because
  // children come back as elements, while taking a child needs an entity.
  EXPECT_EQ(b->GetModel2(), static_cast<TEntity*>(right->Get(0))->Get(0));
}

struct ThroughCase {
  bool through;
  std::string result;
  int32_t differences;
};

// P differs in its area, "10" against "11". Without comparing through, P is counted once and gets
// no child nodes. Comparing through, child c is visited and differs too, "1" against "2", yet the
// counter stays at 0.
TEST_F(CompareTest, AreaDifferenceIsCountedAndStopsTheDescentUnlessComparedThrough) {
  const std::vector<ThroughCase> cases = {
      {false, "P=csDifference", 1},
      {true, "P=csDifference*{c=csDifference}", 0},
  };
  for (const ThroughCase& c : cases) {
    ElementPtr<TCmpParcel> left(Parcel(nullptr, "P", 1, "10"));
    ElementPtr<TCmpParcel> right(Parcel(nullptr, "P", 1, "11"));
    Parcel(left.get(), "c", 5, "1");
    Parcel(right.get(), "c", 5, "2");
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    // The children c pair by Cislo, 5 on both sides, and only Plocha is compared. The rule has to
    // be there before the models are set.
    Rule(model->GetCompareScript(), "TCmpParcel", {"Cislo"}, {"Plocha"});
    model->CompareType = ctCompareAll;
    model->CompareThruDifference = c.through;
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    EXPECT_EQ(Dump(model.get()), c.result);
    EXPECT_EQ(model->Differences, c.differences);
    // The list has the name of the differing property as its entry name and the result of the
    // comparison as its text. "10" comes before "11", which gives -1. Going through the difference
    // does not change the root's list.
    TStringListElement* differences = model->GetErrProps();
    EXPECT_EQ(differences->GetName(), "Differences");
    ASSERT_EQ(differences->ElementsCount(), 1);
    EXPECT_EQ(differences->GetNameAtIndex(0), "Plocha");
    EXPECT_EQ(differences->GetString(0), "-1");
  }
}

struct TextCase {
  std::string left;
  std::string right;
  std::string order;  // "" when the texts count as equal
};

TEST_F(CompareTest, PropertyTextsCompareIgnoringAsciiCaseOnlyAndStopAtTheFirstDifference) {
  // The order is a distance, not just a sign: í and Í lie 32 apart, which gives "32", while the
  // ASCII letters before them count as equal. "10" against "11" gives -1 from the last digit.
  const std::vector<TextCase> cases = {
      {"10", "11", "-1"}, {"11", "10", "1"},
      {"Les", "LES", ""}, {"lesní", "LESNÍ", "32"},  // Czech letters keep their case
      {"", "", ""},
  };
  for (const TextCase& c : cases) {
    ElementPtr<TCmpParcel> left(Parcel(nullptr, "P", 1, c.left));
    ElementPtr<TCmpParcel> right(Parcel(nullptr, "P", 2, c.right));
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    // Plocha stands before Cislo in the rule, so the areas are compared first. With no key
    // properties the roots are still compared, as they need no pairing.
    Rule(model->GetCompareScript(), "TCmpParcel", {}, {"Plocha", "Cislo"});
    model->CompareType = ctCompareAll;
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    // Cislo differs always: only a difference in Plocha stops before it.
    TStringListElement* differences = model->GetErrProps();
    // Both properties differ in the "10" and "11" cases, so a single entry shows that the
    // comparison ended at the first one.
    ASSERT_EQ(differences->ElementsCount(), 1) << c.left;
    EXPECT_EQ(model->Status, csDifference);
    const bool area = !c.order.empty();
    // Equal areas let the comparison go on to Cislo, where 1 against 2 gives -1.
    EXPECT_EQ(differences->GetNameAtIndex(0), area ? "Plocha" : "Cislo") << c.left;
    EXPECT_EQ(differences->GetString(0), area ? c.order : "-1") << c.left;
  }
}

TEST_F(CompareTest, WithoutARuleForAChildsClassTheParentReportsTheMissingClass) {
  ElementPtr<TCmpParcel> left(Parcel(nullptr, "P", 1, "10"));
  ElementPtr<TCmpParcel> right(Parcel(nullptr, "P", 1, "10"));
  // X is a TNameEntity on both sides, a class that the parcel rule below does not cover.
  Add<TNameEntity>(left.get(), "X");
  Add<TNameEntity>(right.get(), "X");
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  Rule(model->GetCompareScript(), "TCmpParcel", {"Cislo"}, {"Plocha"});
  model->CompareType = ctCompareAll;
  model->SetModel1(left.get());
  model->SetModel2(right.get());
  // The two X have the same name but stay unpaired, because without a rule nothing says how to
  // match them. The status goes to the parent P, whose own properties are equal, and the counter
  // stays at 0.
  EXPECT_EQ(Dump(model.get()), "P=csClassNotFound*{X=csRightNotFound,X=csLeftNotFound}");
  EXPECT_EQ(model->Differences, 0);

  // Without a rule for the compared pair itself, the pair is not descended into.
  ElementPtr<TCompareModel> bare = MakeElement<TCompareModel>();
  bare->CompareType = ctCompareAll;
  bare->SetModel1(left.get());
  bare->SetModel2(right.get());
  EXPECT_EQ(Dump(bare.get()), "P=csClassNotFound");
  // The missing rule counts as a difference here, unlike above, where it concerned only a child.
  EXPECT_EQ(bare->Differences, 1);
}

TEST_F(CompareTest, KeyPropertiesPairChildrenOfExactlyTheSameClassWhateverTheirOrder) {
  // Both roots have number 0 and an empty area, so they count as equal and the walk goes on to
  // their children.
  ElementPtr<TCmpParcel> left(Parcel(nullptr, "R", 0, ""));
  ElementPtr<TCmpParcel> right(Parcel(nullptr, "R", 0, ""));
  Parcel(left.get(), "P", 1, "5");
  Parcel(left.get(), "P", 2, "7");
  Parcel(left.get(), "Q", 3, "");
  TCmpForestParcel* forest = Add<TCmpForestParcel>(left.get(), "F");
  forest->Cislo = 9;
  Parcel(right.get(), "P", 2, "7");
  // This parcel stands second on the right but has the number of the first left child, so pairing
  // by position would give other partners.
  TCmpParcel* one = Parcel(right.get(), "P", 1, "6");
  Parcel(right.get(), "Q", 4, "");
  Parcel(right.get(), "F", 9, "");  // the same number, but not a forest parcel
  TCmpForestParcel* other = Add<TCmpForestParcel>(right.get(), "F");
  other->Cislo = 9;
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  // The parcel rule covers forest parcels too.
  Rule(model->GetCompareScript(), "TCmpParcel", {"Cislo"}, {"Plocha"});
  model->CompareType = ctCompareAll;
  model->SetModel1(left.get());
  model->SetModel2(right.get());
  // Number 1 pairs with areas "5" and "6", a difference. Number 2 pairs with equal areas. Q has 3
  // on the left and 4 on the right, so it appears once for each side. The plain parcel F stays
  // over at the end.
  EXPECT_EQ(Dump(model.get()),
            "R=csOK*{P=csDifference,P=csOK,Q=csRightNotFound,F=csOK,Q=csLeftNotFound,"
            "F=csLeftNotFound}");
  EXPECT_EQ(model->GetNode(0)->GetModel2(), one);
  // The plain parcel with number 9 comes earlier on the right, so this fails if a match on the key
  // alone is enough.
  EXPECT_EQ(model->GetNode(3)->GetModel2(), other);
  // Only the areas "5" and "6" count; the unpaired nodes do not.
  EXPECT_EQ(model->Differences, 1);
}

TEST_F(CompareTest, KeyTextsIgnoreAsciiCaseAndNoKeysPairTheFirstOfTheClass) {
  // "ab" pairs with "AB", not with the first parcel; without keys the first parcel pairs.
  const std::vector<std::vector<std::string>> cases = {{"Plocha"}, {}};
  for (const std::vector<std::string>& keys : cases) {
    ElementPtr<TCmpParcel> left(Parcel(nullptr, "R", 0, ""));
    ElementPtr<TCmpParcel> right(Parcel(nullptr, "R", 0, ""));
    // The left parcel has number 1 and area "ab". On the right, b differs in both, while c has the
    // same number and the same area apart from letter case.
    Parcel(left.get(), "a", 1, "ab");
    Add<TNameEntity>(right.get(), "a");  // another class is never paired
    Parcel(right.get(), "b", 2, "x");
    Parcel(right.get(), "c", 1, "AB");
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    Rule(model->GetCompareScript(), "TCmpParcel", keys, {"Cislo"});
    model->CompareType = ctCompareAll;
    model->CompareThruDifference = true;
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    // The unpaired right children follow; only the paired node matters here.
    TCompareNode* a = model->GetNode(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetModel2Name(), keys.empty() ? "b" : "c");
    // With the key, c has number 1 as well, so the pair is equal. Without keys the partner is b,
    // and 1 against 2 is a difference.
    EXPECT_EQ(a->Status, keys.empty() ? csDifference : csOK);
    // One node for the pair and two for the right children that stay over.
    EXPECT_EQ(model->NodesCount(), 3);
  }
}

TEST_F(CompareTest, AStopClassKeepsTheWalkOutOfItsElementsAndTheirDescendants) {
  // The stop text is the class given to the stop list, empty for none, and the result is the dump
  // expected with it.
  struct Case {
    std::string stop;
    std::string result;
  } cases[] = {
      {"",
       "L=csOK*{F=csOK*{x=csRightNotFound,y=csLeftNotFound},E=csOK*{x=csRightNotFound,"
       "y=csLeftNotFound}}"},
      {"TCmpParcel", "L=csOK*{F=csOK,E=csOK*{x=csRightNotFound,y=csLeftNotFound}}"},
      {"TCmpForestParcel", "L=csOK*{F=csOK,E=csOK*{x=csRightNotFound,y=csLeftNotFound}}"},
  };
  for (const Case& c : cases) {
    ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
    ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "L"));
    // F and E each hold x on the left and y on the right, so a walk into either of them is sure to
    // find differences.
    AddChildren(Add<TCmpForestParcel>(left.get(), "F"), "x");
    AddChildren(Add<TCmpForestParcel>(right.get(), "F"), "y");
    AddChildren(Add<TNameEntity>(left.get(), "E"), "x");
    AddChildren(Add<TNameEntity>(right.get(), "E"), "y");
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    // The stop class is set before the models, since they start the comparison. TCmpParcel stops
    // the forest parcel F as well, because it descends from that class.
    if (!c.stop.empty()) model->GetStopClasses()->SetNewClassName(c.stop);
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    // A stopped F keeps its node and its csOK but shows neither children nor "*", so the
    // differences below it go unnoticed. E is no parcel and is walked in every case.
    EXPECT_EQ(Dump(model.get()), c.result) << c.stop;
  }
}

TEST_F(CompareTest, FreeingTheResultLeavesTheComparedModelsWhole) {
  ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
  ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "L"));
  for (TEntity* side : {static_cast<TEntity*>(left.get()), static_cast<TEntity*>(right.get())}) {
    Add<TNameElement>(side, "plain");  // keeps no owner list
    Add<TOwnerEntity>(side, "kept");
  }
  Add<TNameElement>(right.get(), "extra");
  TElement* kept = left->Get(1);
  // Taken before the comparison, so that the check below shows whether the nodes add themselves as
  // owners of the element.
  const int32_t owners = kept->GetOwnersCount();
  {
    // The inner block ends the life of the result while both models still live, and the checks
    // after it look at what is left.
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    model->SetModel1(left.get());
    model->SetModel2(right.get());
    // The left children come first, so "plain" is node 0 and "kept" is node 1. The checks below
    // rely on these positions.
    EXPECT_EQ(Dump(model.get()), "L=csOK*{plain=csOK,kept=csOK,extra=csLeftNotFound}");
    EXPECT_EQ(kept->GetOwnersCount(), owners);
    EXPECT_EQ(model->GetNode(1)->GetModel1(), kept);

    // An element the user frees meanwhile reads as none.
    left->FreeElement(left->Get(0));
    EXPECT_EQ(model->GetNode(0)->GetModel1(), nullptr);
    EXPECT_EQ(model->GetNode(0)->GetModel1Name(), "");
  }
  // Only "plain" is gone from the left, freed by the test itself, so "kept" moves to index 0. The
  // right side still has all three.
  ASSERT_EQ(left->ElementsCount(), 1);
  EXPECT_EQ(left->Get(0), kept);
  EXPECT_EQ(right->ElementsCount(), 3);
  EXPECT_EQ(right->Get(0)->GetName(), "plain");
}

TEST_F(CompareTest, FreeingTheModelsFirstLeavesAResultThatReadsNone) {
  // Plain pointers, because the test frees both models itself while the result is still alive.
  auto* left = Add<TNameEntity>(nullptr, "L");
  auto* right = Add<TNameEntity>(nullptr, "L");
  AddChildren(left, "A");
  AddChildren(right, "A");
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  model->SetModel1(left);
  model->SetModel2(right);
  left->Free();
  right->Free();
  EXPECT_EQ(model->GetModel1(), nullptr);
  EXPECT_EQ(model->GetNode(0)->GetModel2Name(), "");
  // The nodes keep their own names and statuses, so the result can still be printed even though it
  // reaches no element any more.
  EXPECT_EQ(Dump(model.get()), "L=csOK{A=csOK}");
}

TEST_F(CompareTest, EachComparisonMatchesOnlyItsOwnPairs) {
  ElementPtr<TNameEntity> left(Add<TNameEntity>(nullptr, "L"));
  ElementPtr<TNameEntity> right(Add<TNameEntity>(nullptr, "L"));
  AddChildren(left.get(), "A,B");
  AddChildren(right.get(), "B,C");
  // One text serves for every run below, since the pairs found by one comparison must not
  // influence another over the same elements.
  const std::string expected = "L=csOK*{A=csRightNotFound,B=csOK,C=csLeftNotFound}";
  ElementPtr<TCompareModel> first = MakeElement<TCompareModel>();
  first->SetModel1(left.get());
  first->SetModel2(right.get());
  // A second result over the same right model while the first one lives.
  ElementPtr<TCompareModel> second = MakeElement<TCompareModel>();
  second->SetModel1(left.get());
  second->SetModel2(right.get());
  EXPECT_EQ(Dump(second.get()), expected);
  // A compare model used again shows the new comparison alone.
  first->SetModel2(right.get());
  EXPECT_EQ(Dump(first.get()), expected);
  EXPECT_EQ(Dump(first.get()), Dump(second.get()));
}

TEST_F(CompareTest, AnOwnershipCycleInTheModelIsWalkedOnce) {
  auto* a = Add<TOwnerEntity>(nullptr, "A");
  auto* b = Add<TOwnerEntity>(a, "B");
  // A now holds B and B holds A, so a walk that simply follows the children would never end.
  b->AddElement(a);
  {
    ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
    model->SetModel1(a);
    model->SetModel2(a);
    // The second A under B still gets a node, but the walk does not enter it again.
    EXPECT_EQ(Dump(model.get()), "A=csOK{B=csOK{A=csOK}}");
  }
  // The cycle is broken by hand before A is freed, so A is no longer an element of its own child.
  b->RemoveElement(a);
  a->Free();
}

// Records the progress messages that reach it as main tool.
class TCompareProgressLog : public TOwnerEntity {
  ULMAR_CLASS(TCompareProgressLog, TOwnerEntity)
  std::vector<std::string> Seen;
  // Marks every message as handled but notes only progress and text messages. A start is noted as
  // "start name|min-max", a step as "at n" and other progress messages by their code.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override {
    handled = true;
    if (auto* p = dynamic_cast<TProgressMessage*>(message)) {
      if (message->Message == tm_StartProgress)
        Seen.push_back("start " + p->ProcessName + "|" + std::to_string(p->MinProgress) + "-" +
                       std::to_string(p->MaxProgress));
      else if (message->Message == tm_Progress)
        Seen.push_back("at " + std::to_string(p->Progress));
      else
        Seen.push_back("code " + std::to_string(message->Message));
    } else if (auto* t = dynamic_cast<TUlmarTextMessage*>(message)) {
      Seen.push_back("text " + t->Text);
    }
  }
};
ULMAR_DEFINE_CLASS(TCompareProgressLog, "compare_model_test")

TEST_F(CompareTest, ProgressReportsTheWholeStepsWithTheDifferencesSoFar) {
  CreateWorld();
  auto* log = New<TCompareProgressLog>();
  // The log must be the main tool before the models are set, or the messages of the comparison
  // would not reach it.
  World->SetMainTool(log);
  ElementPtr<TCmpParcel> left(Parcel(nullptr, "R", 0, ""));
  ElementPtr<TCmpParcel> right(Parcel(nullptr, "R", 0, ""));
  for (TCmpParcel* side : {left.get(), right.get()}) {
    TCmpParcel* one = Parcel(side, "P1", 0, "");
    Parcel(one, "a", 0, "1");
    Parcel(one, "b", 0, "1");
    TCmpParcel* two = Parcel(side, "P2", 0, "");
    Parcel(two, "c", 0, "1");
    // The last leaf is the only difference between the two trees, so it is found in the second
    // half of the walk.
    Parcel(two, "d", 0, side == left.get() ? "1" : "2");
  }
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  // Elements pair by name, as the number is 0 everywhere and could not tell them apart.
  Rule(model->GetCompareScript(), "TCmpParcel", {"Name"}, {"Plocha"});
  model->CompareType = ctCompareAll;
  model->Comment.clear();  // an empty text takes its default again
  model->SetModel1(left.get());
  model->SetModel2(right.get());
  // Lets messages that still wait be delivered before the log is read.
  app->ProcessMessages();
  const std::vector<std::string> expected = {
      "start Comparing elements: |0-100",      "text Difs:  0", "at 50", "text Difs:  1", "at 100",
      "code " + std::to_string(tm_EndProgress)};
  // After P1 the log shows no difference at 50, and after P2 one difference at 100. The leaves
  // bring no steps of their own.
  EXPECT_EQ(log->Seen, expected);
  EXPECT_EQ(model->Comment, "Comparing elements: ");
  EXPECT_EQ(model->Differences, 1);
  EXPECT_EQ(model->GetProgress()->GetName(), "Progress");
}

TEST_F(CompareTest, ScriptsReachTheComparisonThroughPropertiesByName) {
  ASSERT_NE(GetUlmarClass("TCompareModel"), nullptr);
  ASSERT_NE(GetUlmarClass("TCompareNode"), nullptr);
  ASSERT_NE(GetUlmarClass("TCompareNodes"), nullptr);
  // Made by its class name, as a script would do it, so the result comes back as a plain element
  // and needs the cast.
  ElementPtr<TElement> made(CreateElementByName("TCompareModel"));
  auto* model = dynamic_cast<TCompareModel*>(made.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetPropertyStringByName("CompareType"), "ctCompareNames");
  EXPECT_EQ(model->GetPropertyStringByName("Comment"), "Comparing elements: ");
  EXPECT_EQ(model->GetPropertyStringByName("DifferencesText"), "Difs: ");

  ElementPtr<TCmpParcel> left(Parcel(nullptr, "P", 1, "10"));
  ElementPtr<TCmpParcel> right(Parcel(nullptr, "P", 1, "11"));
  TElement* script = GetObjectPropByName(model, "CompareScript");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->GetName(), "Compare Script");
  EXPECT_EQ(GetObjectPropByName(model, "StopClasses")->GetName(), "STOPC");
  // Writing this property makes the rule and leaves it as the actual one, so ActualClassModel can
  // be read only afterwards.
  script->SetPropertyStringByName("NewClassName", "TCmpParcel");
  TElement* rule = GetObjectPropByName(script, "ActualClassModel");
  ASSERT_NE(rule, nullptr);
  rule->SetPropertyStringByName("NextProperty", "Plocha");
  model->SetPropertyStringByName("CompareType", "ctCompareAll");
  // A property that refers to an element takes its handle as decimal text, not its name.
  model->SetPropertyStringByName("Model1", std::to_string(left->Handle()));
  model->SetPropertyStringByName("Model2", std::to_string(right->Handle()));
  EXPECT_EQ(model->GetPropertyStringByName("Status"), "csDifference");
  EXPECT_EQ(model->GetPropertyStringByName("Differences"), "1");
  EXPECT_EQ(model->GetPropertyStringByName("Model2Name"), "P");
  TElement* differences = GetObjectPropByName(model, "ErrProps");
  ASSERT_NE(differences, nullptr);
  // Each differing property can be read from the list under its own name, so the script needs no
  // index.
  EXPECT_EQ(differences->GetPropertyStringByName("Plocha"), "-1");
  EXPECT_EQ(GetObjectPropByName(model, "Nodes")->GetName(), "NODES");
}

TEST_F(CompareTest, TheRulesAreReplaceableAsAWhole) {
  ElementPtr<TCompareModel> model = MakeElement<TCompareModel>();
  TCompareClassModels* first = model->GetCompareScript();
  // The script is made once and kept; a getter that made a new one each time would lose the rules
  // already added.
  EXPECT_EQ(model->GetCompareScript(), first);
  auto* replacement = New<TCompareClassModels>();
  replacement->SetName("Mine");
  model->SetCompareScript(replacement);  // frees the first one
  EXPECT_EQ(model->GetCompareScript(), replacement);
  // A stop list is not taken for the script.
  auto* stops = New<TCompareStops>();
  // The script and the stop list have separate places, so replacing one must leave the other as it
  // was.
  model->SetStopClasses(stops);
  EXPECT_EQ(model->GetCompareScript(), replacement);
  EXPECT_EQ(model->GetStopClasses(), stops);
  model->SetCompareScript(nullptr);
  // Null takes the replacement away, and the next read gives a script with the default name again,
  // not "Mine".
  EXPECT_EQ(model->GetCompareScript()->GetName(), "Compare Script");
}

}  // namespace
}  // namespace ulmar::test
