/*
 * Registers numbered elements in block and object registers and checks how they are found again:
 * by letter and number, by block name, and by a selector that searches the world's model. A test
 * element supplies its own number and an attribute table held in memory, so registration and the
 * fallback from properties to table fields run without files. Elements are built around a
 * two-point line and handed to RegisterObject; their number, register and block name are then read
 * back. Two tests go on to cut geometry, where the owners hear of the pieces through messages and
 * must give them numbered copies.
 */
#include "exchange/register/registers.h"

#include <map>
#include <set>

#include "../stream_test_support.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/joining/join_lines.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/text/text_case.h"

namespace ulmar::test {

// An imported element with a number of its own and an attribute table of a few fields.
class TNumberedElement : public TRegisteredGeometryElement {
  ULMAR_CLASS(TNumberedElement, TRegisteredGeometryElement)

  int32_t Number = 0;
  std::string Label;
  // Borrowed: the map belongs to the test, so the pointer must be cut before the map dies. Null
  // stands for an element without a table.
  std::map<std::string, std::string>* Table = nullptr;  // by upper-cased field name
  // False makes SetDBFRecord fail while HasDBFItem still knows the field, which separates a
  // missing field from a record that cannot be reached.
  bool Positioned = true;

  // Registration files the element under this value: Line(3) is found as object 3.
  int32_t GetSpaceID() override { return Number; }
  bool HasDBFItem(const std::string& name) override {
    return Table && Table->count(AnsiUpperCase(name));
  }
  bool SetDBFRecord() override { return Table && Positioned; }
  // The field is looked up first because operator[] on the map would insert an empty entry for an
  // unknown name, and because Table may be null.
  std::string GetDBFFieldAsString(const std::string& name) override {
    return HasDBFItem(name) ? (*Table)[AnsiUpperCase(name)] : std::string();
  }
  // An unknown field is ignored rather than added, so a write to "Nic" leaves the map without that
  // key.
  void SetDBFFieldAsString(const std::string& name, const std::string& value) override {
    if (HasDBFItem(name)) (*Table)[AnsiUpperCase(name)] = value;
  }

  // Published properties can be reached by name and are taken over by CreateDuplicate. Label also
  // has a namesake in the table of one test, which shows which of the two answers.
  static void DescribeProperties(PropertyBuilder<TNumberedElement>& b) {
    b.Integer("Number", &TNumberedElement::Number, &TNumberedElement::Number);
    b.String("Label", &TNumberedElement::Label, &TNumberedElement::Label);
  }
};
ULMAR_DEFINE_CLASS(TNumberedElement, "tests")

namespace {

class Registers : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    block.reset(New<TBlockRegister>());
  }
  // The elements are released while the block register they are registered in still exists, and
  // both go before the base class undoes its own set-up.
  void TearDown() override {
    kept.clear();  // each leaves its owners
    block.reset();
    StreamTest::TearDown();
  }
  // The number also places the line: Line(3) runs from (3, 0) to (4, 2), which gives the extents
  // expected of the registers. Nobody holds the new element yet; pass it to Keep or register it.
  TNumberedElement* Line(int32_t number) {
    auto* e = New<TNumberedElement>();
    e->Number = number;
    auto* line = New<TPolyLineElement>();
    line->AddXY(number, 0);
    line->AddXY(number + 1, 2);
    line->RecalculateRect();
    e->SetGeometry(line);
    return e;
  }
  // Holds the element until TearDown, so the test may go on using the pointer, also when the
  // element was refused by the register.
  TNumberedElement* Keep(TNumberedElement* e) {
    kept.emplace_back(e);
    return e;
  }
  ElementPtr<TBlockRegister> block;
  std::vector<ElementPtr<TElement>> kept;
};

TEST_F(Registers, ANumberMakesOneOwnerAndOnlyItsObjectIsFound) {
  block->SetName("C:\\DATA\\A.BLK");
  TNumberedElement* three = Keep(Line(3));
  block->RegisterObject(three);
  TObjectRegister* lines = block->GetObjectRegister('L');
  EXPECT_EQ(lines->GetName(), "L");
  EXPECT_EQ(block->GetObjectRegister('L'), lines);
  EXPECT_EQ(lines->ElementsCount(), 1);
  EXPECT_EQ(lines->GetObject(3), three);
  // Looking up a number nobody has, even zero or a negative one, gives null; only removal throws.
  for (int n : {0, 1, 2, 4, -1}) EXPECT_EQ(lines->GetObject(n), nullptr) << n;
  EXPECT_EQ(block->GetObject('L', 3), three);
  EXPECT_EQ(three->GetOrigNo(), 3);
  EXPECT_EQ(three->GetObjectRegister(), lines);
  EXPECT_EQ(three->GetBlockRegister(), block.get());
  EXPECT_EQ(three->GetBlockName(), "C:\\DATA\\A.BLK");
  EXPECT_EQ(three->GetPropertyStringByName("BlockName"), "C:\\DATA\\A.BLK");
  EXPECT_EQ(lines->GetPropertyStringByName("BlockName"), "C:\\DATA\\A.BLK");
  // The registers grew by the element.
  EXPECT_EQ(block->GetMinX(), 3);
  EXPECT_EQ(block->GetMaxY(), 2);
  EXPECT_EQ(lines->GetMaxX(), 4);
  // The highest number is one owner, not half a million.
  TNumberedElement* last = Keep(Line(kLastObjectNo));
  // The extents were checked before this call, since this line lies far out at x = kLastObjectNo
  // and widens the registers.
  block->RegisterObject(last);
  EXPECT_EQ(lines->ElementsCount(), 2);
  EXPECT_EQ(last->GetOrigNo(), kLastObjectNo);
}

TEST_F(Registers, NumbersOutsideTheRangeAreNotRegistered) {
  // The values next to both ends of the range and a negative one: valid numbers run from 1 to
  // kLastObjectNo. A refused element keeps -1 as its original number.
  for (int32_t n : {0, kLastObjectNo + 1, -5}) {
    TNumberedElement* e = Keep(Line(n));
    block->RegisterObject(e);
    EXPECT_EQ(e->GetOrigNo(), -1) << n;
    EXPECT_EQ(e->GetObjectRegister(), nullptr) << n;
    EXPECT_EQ(e->GetBlockName(), "") << n;
  }
  EXPECT_EQ(block->GetObjectRegister('L')->ElementsCount(), 0);
}

TEST_F(Registers, TypeLettersByTheShape) {
  struct Case {
    TGeometry* shape;
    char letter;
  } cases[] = {
      {New<TPointElement>(), 'B'}, {New<TTextElement>(), 'T'},      {New<TPolyLineElement>(), 'L'},
      {New<TAreaElement>(), 'P'},  {New<TMultiAreaElement>(), 'P'}, {New<TPolyLineString>(), 'X'},
  };
  for (const Case& c : cases) {
    // Takes over the shape made in the table of cases, so each is freed at the end of its turn.
    ElementPtr<TElement> shape(c.shape);
    EXPECT_EQ(TypeLetterOfGeometry(c.shape), c.letter) << c.shape->ClassName();
    EXPECT_EQ(LogicTypeLetterOfGeometry(c.shape), c.letter) << c.shape->ClassName();
  }
  // No shape gives the same letter as a shape of the TPolyLineString kind, so 'X' alone does not
  // tell that a shape exists.
  EXPECT_EQ(TypeLetterOfGeometry(nullptr), 'X');
  TNumberedElement* point = Keep(New<TNumberedElement>());
  point->Number = 8;
  point->SetGeometry(New<TPointElement>());
  block->RegisterLogicObject(point);
  EXPECT_EQ(block->GetObject('B', 8), point);
  TNumberedElement* bare = Keep(New<TNumberedElement>());
  bare->Number = 9;
  block->RegisterLogicObject(bare);  // no shape: nothing
  // Looked up under 'X' because that is the letter a null shape gives.
  EXPECT_EQ(block->GetObject('X', 9), nullptr);
}

TEST_F(Registers, BlockNamesIgnoreLetterCaseAndClassesAreChecked) {
  ElementPtr<TRegister> reg(New<TRegister>());
  TBlockRegister* a = reg->GetAndCreateBlockRegister("C:\\Data\\Les.blk", "TBlockRegister");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reg->GetBlockRegister("c:\\DATA\\LES.BLK"), a);
  EXPECT_EQ(reg->GetAndCreateBlockRegister("C:\\DATA\\LES.BLK", "TBlockRegister"), a);
  EXPECT_EQ(reg->GetBlockRegister(""), nullptr);
  EXPECT_EQ(reg->GetBlockRegister("jiný"), nullptr);
  // A class that exists but is no block register and a name that yields no class both give null,
  // and neither adds a register, so the count below stays at 1.
  EXPECT_EQ(reg->GetAndCreateBlockRegister("B", "TRegister"), nullptr);
  EXPECT_EQ(reg->GetAndCreateBlockRegister("B", "TNeniTrida"), nullptr);
  EXPECT_EQ(reg->ElementsCount(), 1);
}

TEST_F(Registers, DividedObjectKeepsItsNumberInBothParts) {
  ScopedApplication app;
  InstallWorldHooks();
  TNumberedElement* e = Keep(Line(12));
  block->RegisterObject(e);
  auto* line = static_cast<TPolyLineElement*>(e->GetGeometry());
  TPolyLineElement* piece = New<TPolyLineElement>();
  piece->AddXY(20, 0);
  piece->AddXY(21, 0);
  // The message is only posted here. The object is divided when ProcessMessages delivers it, so
  // the owner must not be examined before that call.
  line->PostMsgToOwners(tm_DivideGeometry, piece, false);
  app->ProcessMessages();
  // One owner stands for number 12 and holds both parts: the original first, the copy with the new
  // piece at index 1.
  TObjectOwner* owner = block->GetObjectRegister('L')->GetOwner(12);
  ASSERT_EQ(owner->ElementsCount(), 2);
  auto* copy = dynamic_cast<TNumberedElement*>(owner->Get(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetGeometry(), piece);
  EXPECT_EQ(copy->GetOrigNo(), 12);
  EXPECT_EQ(e->GetOrigNo(), 12);
  // Both parts name the first element as their origin, and the original names itself.
  EXPECT_EQ(copy->GetOrigElement(), e);
  EXPECT_EQ(e->GetOrigElement(), e);
  // The hooks are not tied to the lifetime of the local application object, so they are taken back
  // by hand.
  SetProcessMessagesHook(nullptr);
  SetProtocolHook(nullptr);
}

TEST_F(Registers, RemovingLetsGoOfTheElementsAndABadNumberIsAnError) {
  // Deliberately not passed to Keep: after the removal below the pointer is dangling and must not
  // be used.
  TNumberedElement* e = Line(4);
  block->RegisterObject(e);
  TObjectRegister* lines = block->GetObjectRegister('L');
  EXPECT_THROW(lines->RemoveObject(5), EListError);
  EXPECT_THROW(block->RemoveObject('L', 0), EListError);
  EXPECT_THROW(lines->RemoveObject(-1), EListError);
  block->RemoveObject('L', 4);  // the register held the only reference: e is gone
  EXPECT_EQ(lines->GetObject(4), nullptr);
  // The owner of number 4 stays in place, empty; the removal takes out its elements, not the slot.
  EXPECT_EQ(lines->GetOwner(4)->ElementsCount(), 0);
}

TEST_F(Registers, MissingPropertiesComeFromTheAttributeTable) {
  std::map<std::string, std::string> table{{"VYMERA", "12.5"}, {"LABEL", "z tabulky"}};
  TNumberedElement* e = Keep(Line(2));
  e->Table = &table;
  // Without a register the table is not reached.
  EXPECT_FALSE(e->HasPropertyByName("Vymera"));
  EXPECT_EQ(e->GetPropertyStringByName("Vymera"), "");
  // From here on the same questions reach the table: the way from a missing property to a field
  // leads through the register.
  block->RegisterObject(e);
  EXPECT_TRUE(e->HasPropertyByName("Vymera"));
  EXPECT_EQ(e->GetPropertyStringByName("vymera"), "12.5");
  e->SetPropertyStringByName("Vymera", "13");
  EXPECT_EQ(table["VYMERA"], "13");
  // A published property answers first; an empty one falls back.
  EXPECT_EQ(e->GetPropertyStringByName("Label"), "z tabulky");
  // The write goes to the property even though reading had just fallen back to the table, so the
  // field LABEL keeps its text.
  e->SetPropertyStringByName("Label", "vlastní");
  EXPECT_EQ(e->Label, "vlastní");
  EXPECT_EQ(table["LABEL"], "z tabulky");
  // Neither a property nor a field.
  EXPECT_FALSE(e->HasPropertyByName("Nic"));
  EXPECT_EQ(e->GetPropertyStringByName("Nic"), "");
  e->SetPropertyStringByName("Nic", "x");
  EXPECT_EQ(table.count("NIC"), 0u);
  // A table that cannot be positioned gives nothing.
  e->Positioned = false;
  // The field exists, but the record cannot be set: reading gives an empty text and writing
  // changes nothing.
  EXPECT_EQ(e->GetPropertyStringByName("Vymera"), "");
  e->SetPropertyStringByName("Vymera", "99");
  EXPECT_EQ(table["VYMERA"], "13");
  // The map is local and dies with the test body, while the element lives on in kept until
  // TearDown.
  e->Table = nullptr;
}

TEST_F(Registers, DuplicateCopiesThePropertiesAfterTheEntitys) {
  TNumberedElement* e = Keep(Line(6));
  e->SetName("hranice");
  e->Label = "štítek";
  e->IsDone = true;
  // The copy carries Number, Label and IsDone, but not the name "hranice": GetName on it gives the
  // class name.
  ElementPtr<TRegisteredGeometryElement> copy(e->CreateDuplicate());
  auto* numbered = dynamic_cast<TNumberedElement*>(copy.get());
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(numbered->Number, 6);
  EXPECT_EQ(numbered->Label, "štítek");
  EXPECT_TRUE(numbered->IsDone);
  EXPECT_EQ(numbered->GetName(), "TNumberedElement") << "Name comes before LastIndex";
}

TEST_F(Registers, SelectorFindsTheObjectInTheWorldsRegister) {
  CreateWorld();
  auto* reg = New<TRegister>();
  // The selector is given no register, so this one has to hang in the world's object model to be
  // found.
  World->GetObjectModel()->AddElement(reg);
  TBlockRegister* b = reg->GetAndCreateBlockRegister("A.BLK", "TBlockRegister");
  TNumberedElement* e = Line(5);
  b->RegisterObject(e);
  ElementPtr<TRegisterObjectSelector> selector(New<TRegisterObjectSelector>());
  // "Linie" finds the object registered under 'L', so a whole word serves as the type, while an
  // empty one finds nothing. The hit comes first and the selector is reused, so each later miss
  // also shows that DoIt clears the previous output.
  struct Case {
    const char* block;
    int32_t number;
    const char* type;
    TElement* found;
  } cases[] = {
      {"a.blk", 5, "Linie", e},   {"A.BLK", 5, "", nullptr},  {"A.BLK", 4, "L", nullptr},
      {"B.BLK", 5, "L", nullptr}, {"A.BLK", 5, "P", nullptr},
  };
  for (const Case& c : cases) {
    selector->BlockName = c.block;
    selector->ObjectNo = c.number;
    selector->ObjectType = c.type;
    selector->DoIt();
    EXPECT_EQ(selector->GetOutput(), c.found) << c.block << " " << c.number << " " << c.type;
  }
  // The selector is let go before the world, whose model holds the register and, through it, the
  // element it may have found.
  selector.reset();
  FreeWorld();
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// Joining only against lines of other sources: the registered owner's object register
// tells where a line comes from.
TEST_F(Registers, JoiningOnlyAgainstOtherSourcesLeavesLinesOfOneRegisterUncut) {
  // The objects hear of their pieces as the joining goes on.
  ScopedApplication app;
  InstallWorldHooks();
  for (bool only_other : {true, false}) {
    SCOPED_TRACE(only_other);
    ElementPtr<TBlockRegister> other(New<TBlockRegister>());
    // The objects' layer takes in the copies that carry the pieces; the lines are joined in
    // an entity of their own, as the clean-up tool collects them.
    ElementPtr<TGeometryElementCollection> objects(New<TGeometryElementCollection>());
    ElementPtr<TRectEntity> layer(New<TRectEntity>());
    // Line() places the points by the number; they are then moved to the given ends, and the
    // rectangle is recalculated before the line is registered and put into the layer.
    auto make = [&](TBlockRegister* source, int32_t number, double x1, double y1, double x2,
                    double y2) {
      TNumberedElement* e = Line(number);
      objects->AddElement(e);
      auto* line = dynamic_cast<TPolyLineElement*>(e->GetGeometry());
      line->SetX(0, x1), line->SetY(0, y1), line->SetX(1, x2), line->SetY(1, y2);
      line->RecalculateRect();
      source->RegisterObject(e);
      layer->AddAndUpdateRect(line);
      return line;
    };
    // Processed from the last: b and a first, then the crossing line of a's register.
    TPolyLineElement* crossing = make(block.get(), 2, 5, -5, 5, 5);
    TPolyLineElement* a = make(block.get(), 1, 0, 0, 10, 0);
    TPolyLineElement* b = make(other.get(), 3, 0, 2, 10, 2);
    // Joining destroys the lines it cuts, so plain pointers would dangle; a weak reference turns
    // null and shows which lines were cut.
    TWeakRef<TPolyLineElement> crossing_ref(crossing), a_ref(a), b_ref(b);
    ElementPtr<TJoinLines> join(New<TJoinLines>());
    join->CompareOnlyDifferentSource = only_other;
    join->SetInput(layer.get());
    join->DoIt();
    EXPECT_EQ(crossing_ref.Get(), nullptr) << "cut where it crosses the other source's line";
    EXPECT_EQ(b_ref.Get(), nullptr);
    EXPECT_EQ(a_ref.Get() != nullptr, only_other) << "a line of the same register is not met";
    // Every piece of the crossing line ends at a crossing with a line it was compared with.
    std::set<double> cuts;
    // The crossing line runs along x = 5 from y = -5 to 5, meeting a at y = 0 and b at y = 2.
    // Compared with b only, its pieces end at 2 and 5; compared with both, at 0, 2 and 5.
    TQTreeTopLin* tree = join->GetQTree();
    TQTreeWalker walker;
    for (TElement* e = walker.GetFirstElementForRectangle(tree, -10, -10, 20, 20, 0); e;
         e = walker.GetNextElement())
      if (auto* piece = dynamic_cast<TPolyLineElement*>(e))
        if (piece->GetX(0) == 5 && piece->GetX(1) == 5) cuts.insert(piece->GetY(1));
    EXPECT_EQ(cuts.count(2), 1u);
    EXPECT_EQ(cuts.count(0), only_other ? 0u : 1u);
    // Each piece is carried by a copy of its object, which keeps the object's number.
    int carried = 0;
    // Number 2 was given to the crossing line's object, so this counts its pieces: one cut leaves
    // two, two cuts leave three.
    for (int i = 0; i < objects->ElementsCount(); ++i) {
      auto* e = dynamic_cast<TNumberedElement*>(objects->Get(i));
      if (e && e->GetGeometry() && e->Number == 2) ++carried;
    }
    EXPECT_EQ(carried, only_other ? 2 : 3);
    // Released from the user to the used: the join works on the layer, and the objects are
    // registered in the other block register, which goes last.
    join.reset();
    layer.reset();
    objects.reset();
    other.reset();
  }
  FreeWorld();
  SetProcessMessagesHook(nullptr);
}

}  // namespace
}  // namespace ulmar::test
