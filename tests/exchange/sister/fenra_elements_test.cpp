/*
 * Checks the sister-format elements: their properties, the registers that tie them to a block, and
 * their way through saving and loading. An element takes its measures and texts from the shape set
 * on it, and its attributes from a DBF record chosen by its block, letter, kind and number. The
 * first tests use elements on their own; FenraAttributes registers a line in a block with a real
 * table on disk, since attributes are reached through the block. The stream tests save and load a
 * text, and build an older stream by hand to see its classes turn into the present ones.
 */
#include "exchange/sister/fenra_elements.h"

#include <filesystem>

#include "../stream_test_support.h"
#include "exchange/sister/fenra_registers.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/qov30_stream_loader.h"
#include "geometry/duplicates/duplicate_geometry.h"
#include "geometry/index/qtree.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Returns the element in its own type, so it can be made, given a shape and passed on in one
// expression.
template <class T>
T* WithShape(T* e, TGeometry* shape) {
  e->SetGeometry(shape);
  return e;
}

// The extent is not kept up to date by AddXY, so it is computed once the points are in.
TPolyLineElement* Segment(double x1, double y1, double x2, double y2) {
  auto* line = New<TPolyLineElement>();
  line->AddXY(x1, y1);
  line->AddXY(x2, y2);
  line->RecalculateRect();
  return line;
}

// Clockwise: a positive area.
TAreaElement* Rectangle(double w, double h) {
  auto* area = New<TAreaElement>();
  // The ring is closed by repeating its first point, and its direction decides the sign of the
  // area.
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, h}, {w, h}, {w, 0}, {0, 0}})
    area->AddXY(x, y);
  area->RecalculateRect();
  return area;
}

using FenraElements = StreamTest;

// PhysicalObjectType follows the shape alone, ObjectType the class first: an export area with a
// line string is 'X' by shape and still 'P' by type. The plain base class has no letter of its own
// and takes that of its shape, or a space without one.
TEST_F(FenraElements, TypeLettersOfTheShapeAndOfTheClass) {
  struct Case {
    TFenraElement* element;
    TGeometry* shape;
    char physical;
    char type;
  } cases[] = {
      {New<TFenraElement>(), nullptr, ' ', ' '},
      {New<TFenraElement>(), New<TPointElement>(), 'B', 'B'},
      {New<TFenraPointElement>(), nullptr, ' ', 'B'},
      {New<TFenraExportPointElement>(), New<TPointElement>(), 'B', 'B'},
      {New<TFenraTextElement>(), New<TTextElement>(), 'T', 'T'},
      {New<TFenraLineElement>(), Segment(0, 0, 1, 1), 'L', 'L'},
      {New<TFenraAreaElement>(), Rectangle(1, 1), 'P', 'P'},
      {New<TFenraExportAreaElement>(), New<TPolyLineString>(), 'X', 'P'},
      {New<TFenraElement>(), New<TPolyLineString>(), 'X', 'X'},
  };
  for (const Case& c : cases) {
    // Takes over the element made in the table above, so that it is released at the end of its
    // turn.
    ElementPtr<TFenraElement> e(c.element);
    if (c.shape) e->SetGeometry(c.shape);
    SCOPED_TRACE(e->ClassName());
    EXPECT_EQ(e->GetPropertyStringByName("PhysicalObjectType"), std::string(1, c.physical));
    EXPECT_EQ(e->GetPropertyStringByName("ObjectType"), std::string(1, c.type));
  }
}

TEST_F(FenraElements, TheLayerToolsKnowTheImportedElementsOnceTheyAreRegistered) {
  EXPECT_EQ(GetImportedClasses().RegisteredElement, TRegisteredGeometryElement::StaticClass());
  EXPECT_EQ(GetImportedClasses().SisterLineElement, TFenraLineElement::StaticClass());
  // Two line objects of one polyline in a layer: the duplicate is freed.
  ElementPtr<TEntity> layer(New<TEntity>());
  auto* a = WithShape(New<TFenraLineElement>(), Segment(0, 0, 5, 0));
  layer->AddElement(a);
  // Both lines get the very same shape object, not an equal copy; that is what makes them
  // duplicates here.
  layer->AddElement(WithShape(New<TFenraLineElement>(), a->GetGeometry()));
  ElementPtr<TFreeDuplicateGeometryLines> tool(New<TFreeDuplicateGeometryLines>());
  // The tool would otherwise ask before freeing anything.
  tool->WithoutPrompt = true;
  tool->SetInput(layer.get());
  tool->DoIt();
  EXPECT_EQ(tool->Duplicates, 1);
  EXPECT_EQ(layer->ElementsCount(), 1);
}

TEST_F(FenraElements, NumberKindAndMeasures) {
  ElementPtr<TFenraAreaElement> area(New<TFenraAreaElement>());
  EXPECT_EQ(area->GetHektars(), 0);
  EXPECT_EQ(area->GetFixedArea(), 0);
  area->SetFixedArea(7);  // no shape: no effect
  area->SetGeometry(Rectangle(250, 100));
  // 250 by 100 is 25000 square metres, and a hectare has 10000.
  EXPECT_EQ(area->GetHektars(), 2.5);
  // A decimal comma is accepted in the text. The value lands in the shape, not in the element,
  // which is why a call without a shape has nowhere to put it.
  area->SetPropertyStringByName("FixedArea", "3,5");
  area->SetPropertyStringByName("FixedAreaIndex", "2");
  auto* shape = static_cast<TAreaElement*>(area->GetGeometry());
  EXPECT_EQ(shape->FixedArea, 3.5);
  EXPECT_EQ(shape->FixedAreaIndex, 2);
  area->Cislo = 17;
  area->SetPropertyStringByName("Druh", "-4");
  // The general space and group numbers are views of Cislo and Druh and have no storage of their
  // own.
  EXPECT_EQ(area->GetSpaceID(), 17);
  EXPECT_EQ(area->GetGroup(), -4);
  area->SetGroup(70000);  // a 16-bit kind wraps
  // 70000 less 65536 leaves 4464.
  EXPECT_EQ(area->Druh, static_cast<int16_t>(70000));

  ElementPtr<TFenraLineElement> line(New<TFenraLineElement>());
  EXPECT_EQ(line->GetDelka(), 0);
  line->SetGeometry(Segment(0, 0, 3, 4));
  // A 3-4-5 triangle gives a whole length, and the property text has no decimals.
  EXPECT_EQ(line->GetPropertyStringByName("Delka"), "5");
  line->LeftArea = 8;
  line->RightArea = 9;
  // The flag says whether the line is followed from its beginning: then the answer is LeftArea,
  // otherwise RightArea.
  EXPECT_EQ(line->GetRightAreaNoForBegin(true), 8);
  EXPECT_EQ(line->GetRightAreaNoForBegin(false), 9);
}

TEST_F(FenraElements, TextPropertiesAndStartPoint) {
  ElementPtr<TFenraTextElement> text(New<TFenraTextElement>());
  EXPECT_EQ(text->GetText(), "");
  text->SetText("bez tvaru");  // ignored without a text shape
  // The first call makes the point and the next returns the same one, so merely asking changes the
  // element; HasStartPoint asks without that effect.
  T2DCoordinate* start = text->GetStartPoint();
  EXPECT_EQ(text->GetStartPoint(), start);
  auto* shape = New<TTextElement>();
  text->SetGeometry(shape);
  text->SetPropertyStringByName("Text", "Hájovna");
  EXPECT_EQ(shape->Text, "Hájovna");
  EXPECT_EQ(text->GetPropertyStringByName("Text"), "Hájovna");
  // A three-dimensional point is accepted where the default one is two-dimensional.
  auto* other = New<T3DCoordinate>();
  text->SetStartPoint(other);  // the first one is let go
  EXPECT_EQ(text->GetStartPoint(), other);
  // The start point is a child of the text, and a replacement goes to the end of the children.
  EXPECT_EQ(text->IndexOf(other), text->ElementsCount() - 1);
  text->SetPropertyStringByName("TextAtrib", "5");
  // A set of flags is read as one number, which is here the two flags together.
  EXPECT_EQ(text->TextAtrib, ZrusenT | txtZmena);
  text->SetPropertyStringByName("CodePage", "cpKamenickych");
  EXPECT_EQ(text->CodePage, cpKamenickych);
  for (const PropInfo* p : text->ClassType()->Properties())
    if (p->Name == "StartPoint") {
      // The declared type is the common name and not that of either class, so a point of two or
      // three dimensions fits the property.
      EXPECT_EQ(p->TypeName, "TCoordinate");
    }
}

// Saving reads no start point into being; a text that has one keeps it.
TEST_F(FenraElements, TextsSaveAndLoadWithAndWithoutAStartPoint) {
  for (bool with_point : {false, true}) {
    SCOPED_TRACE(with_point);
    ElementPtr<TFenraTextElement> text(New<TFenraTextElement>());
    text->Cislo = 4;
    text->Height = 2.5;
    // Without the flag the getter must not be called at all, because it would create the point.
    if (with_point) text->GetStartPoint()->SetX(700000.5);
    const Bytes bytes = ModelStreamBytes(text.get(), "t.ulm");
    // The saver visits all properties, StartPoint among them; if it went through the getter, each
    // saved text would gain a point and a child.
    EXPECT_EQ(text->HasStartPoint(), with_point);
    EXPECT_EQ(text->ElementsCount(), with_point ? 1 : 0);
    ElementPtr<TElement> loaded(LoadModelStream(AsText(bytes), "t.ulm"));
    auto* back = dynamic_cast<TFenraTextElement*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Cislo, 4);
    EXPECT_EQ(back->Height, 2.5);
    // Asked before GetStartPoint below, which would make a missing point and hide a failed load.
    EXPECT_EQ(back->HasStartPoint(), with_point);
    EXPECT_EQ(back->ElementsCount(), with_point ? 1 : 0);
    if (with_point) {
      EXPECT_EQ(back->GetStartPoint()->GetX(), 700000.5);
    }
  }
}

// An export element answers with its own value where that is not empty, and otherwise asks the
// element given to SetExportProperties.
TEST_F(FenraElements, ExportVariantsBorrowEmptyValues) {
  ElementPtr<TFenraAreaElement> source(New<TFenraAreaElement>());
  source->SetName("zdroj");
  source->LineNo = 5;
  ElementPtr<TFenraExportAreaElement> area(New<TFenraExportAreaElement>());
  // Until a source is set the element is its own source, so callers get an element in any case.
  EXPECT_EQ(area->GetSourceFenraElement(), area.get());
  // An element without a name answers with its class name, which is not empty. For that reason
  // "zdroj" is not borrowed later on.
  EXPECT_EQ(area->GetPropertyStringByName("Name"), "TFenraExportAreaElement");
  area->SetExportProperties(source.get());
  EXPECT_EQ(area->GetSourceFenraElement(), source.get());
  area->PaterNo = 3;
  EXPECT_EQ(area->GetPropertyStringByName("PaterNo"), "3");
  // LineNo 0 reads "0", which is no empty text; a bag-only name is.
  EXPECT_EQ(area->GetPropertyStringByName("LineNo"), "0");
  EXPECT_EQ(area->GetPropertyStringByName("BlockName"), "");
  ElementPtr<TOwnerEntity> plain(New<TOwnerEntity>());
  plain->SetName("popis");
  ElementPtr<TFenraExportPointElement> point(New<TFenraExportPointElement>());
  point->SetExportProperties(plain.get());
  // A source of another class is passed over and the element falls back to itself, as if none were
  // set.
  EXPECT_EQ(point->GetSourceFenraElement(), point.get()) << "not a sister-format element";
  EXPECT_EQ(point->GetPropertyStringByName("DBFName"), "");
  source->SetPropertyStringByName("Druh", "4");
  point->SetExportProperties(source.get());
  EXPECT_EQ(point->GetPropertyStringByName("Name"), "TFenraExportPointElement");
  EXPECT_EQ(point->GetPropertyStringByName("DBFName"), "") << "the source has no block either";
}

TEST_F(FenraElements, RegistersNameTheirOwnersAndTables) {
  // The kind is padded to four digits after the letter; a minus sign comes before the padding, and
  // a longer kind such as 12345 is written in full.
  EXPECT_EQ(GetDBFNameForFenraObject("C:\\DATA\\A.BLK", 'P', 7), "C:\\DATA\\A.BLK\\P0007.DBF");
  EXPECT_EQ(GetDBFNameForFenraObject("B", 'L', -7), "B\\L-0007.DBF");
  EXPECT_EQ(GetDBFNameForFenraObject("B", 'T', 12345), "B\\T12345.DBF");
  ElementPtr<TFenraBlockRegister> block(New<TFenraBlockRegister>());
  TObjectRegister* points = block->GetObjectRegister('B');
  // A register is made at the first request for its letter and kept, and the same holds for its
  // table below. Pointers to them stay the same across calls.
  EXPECT_EQ(block->GetObjectRegister('B'), points);
  ASSERT_NE(dynamic_cast<TFenraObjectRegister*>(points), nullptr);
  TDatasetElement* table = points->GetDBF();
  ASSERT_NE(dynamic_cast<TFenraDBFTable*>(table), nullptr);
  EXPECT_EQ(points->GetDBF(), table);
  EXPECT_TRUE(table->GetReadOnly());
  auto* line = WithShape(New<TFenraLineElement>(), Segment(0, 0, 1, 0));
  line->Cislo = 12;
  line->Druh = 3;
  block->RegisterObject(line);
  TObjectOwner* owner = block->GetObjectRegister('L')->GetOwner(12);
  // The owner's name joins the letter, the number and the kind.
  EXPECT_EQ(owner->GetName(), "L12:3");
  auto* second = WithShape(New<TFenraLineElement>(), Segment(1, 0, 2, 0));
  second->Cislo = 12;
  second->Druh = 5;
  // The same number with kind 5 joins the owner that is already there, so the name cannot follow
  // the later object.
  block->RegisterObject(second);
  EXPECT_EQ(owner->GetName(), "L12:3") << "the first names it";
  EXPECT_EQ(dynamic_cast<TFenraObjectOwner*>(owner) != nullptr, true);
}

// A block with the attribute table of lines of kind 12: CISLO 1 and 3.
class FenraAttributes : public StreamTest {
protected:
  // The order matters: the directory, then the table, then the block's name, and the line last,
  // once its number and kind are set, because registering files it under the number it has at that
  // moment.
  void SetUp() override {
    StreamTest::SetUp();
    std::filesystem::create_directories(dir.File("A.BLK"));
    DbfTable::Create(Block() + "\\L0012.DBF", {{"NAZEV", 'C', 20, 0}, {"CISLO", 'N', 6, 0}});
    auto t = DbfTable::Open(Block() + "\\L0012.DBF", false);
    // Number 2 is left out on purpose: it falls inside the index's range and still has no record.
    for (int n : {1, 3}) {
      t->Append();
      t->SetAsString(0, "linie " + std::to_string(n));
      t->SetAsInteger(1, n);
      t->Post();
    }
    block.reset(New<TFenraBlockRegister>());
    // The block's name is its path, and the names of its tables are built from it.
    block->SetName(Block());
    line = WithShape(New<TFenraLineElement>(), Segment(0, 0, 1, 0));
    line->Cislo = 3;
    line->Druh = 12;
    block->RegisterObject(line);
  }
  // The block goes before the base fixture is taken down, and with it the registers and the tables
  // they hold.
  void TearDown() override {
    block.reset();
    StreamTest::TearDown();
  }
  std::string Block() const { return FromHostPath(dir.File("A.BLK")); }
  // Reads through a handle of its own, so it shows what has reached the file and not what the
  // element's table still holds.
  std::vector<std::string> Names() {
    auto t = DbfTable::Open(Block() + "\\L0012.DBF", true);
    std::vector<std::string> names;
    for (t->First(); !t->Eof(); t->Next()) names.push_back(t->AsString(0));
    return names;
  }
  ScratchDir dir;
  ElementPtr<TFenraBlockRegister> block;
  TFenraLineElement* line = nullptr;
};

TEST_F(FenraAttributes, FieldsReadAndWriteAsProperties) {
  EXPECT_EQ(line->GetDBFName(), Block() + "\\L0012.DBF");
  EXPECT_EQ(line->GetPropertyStringByName("DBFName"), Block() + "\\L0012.DBF");
  EXPECT_TRUE(line->HasPropertyByName("nazev"));
  // A field can be named with its table in front; the prefix has to match the line's kind, 12.
  EXPECT_TRUE(line->HasPropertyByName("L0012.NAZEV"));
  EXPECT_FALSE(line->HasPropertyByName("L0013.NAZEV"));
  EXPECT_EQ(line->GetPropertyStringByName("NAZEV"), "linie 3");
  // The write opens the table for writing, stores the record and closes it again. The read further
  // down has to open it anew.
  line->SetPropertyStringByName("Nazev", "Lesní průsek");
  EXPECT_TRUE(line->GetDBFTable()->GetReadOnly()) << "read-only again after the write";
  EXPECT_FALSE(line->GetDBFTable()->IsOpen());
  // Only the record of number 3 changes; the order of the records stays.
  EXPECT_EQ(Names(), (std::vector<std::string>{"linie 1", "Lesní průsek"}));
  EXPECT_EQ(line->GetPropertyStringByName("NAZEV"), "Lesní průsek");
  // Neither a property nor a field: nothing changes, nothing is raised.
  EXPECT_FALSE(line->HasPropertyByName("VYMERA"));
  // An unknown name is dropped silently in both directions. This differs from a missing record,
  // which is reported to the user.
  line->SetPropertyStringByName("VYMERA", "12");
  EXPECT_EQ(line->GetPropertyStringByName("VYMERA"), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"linie 1", "Lesní průsek"}));
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(FenraAttributes, ARenumberedObjectReadsAndWritesTheSameRecord) {
  // An export renumbers the object; its register number stays 3.
  line->Cislo = 1;
  // The number under which the line was registered is kept apart from Cislo.
  EXPECT_EQ(line->GetOrigNo(), 3);
  // The record is chosen by the present Cislo, 1, and not by the register number. Reading and
  // writing must agree on this, or a value written would not be read back.
  EXPECT_EQ(line->GetPropertyStringByName("NAZEV"), "linie 1");
  line->SetPropertyStringByName("NAZEV", "přečíslovaná");
  EXPECT_EQ(line->GetPropertyStringByName("NAZEV"), "přečíslovaná");
  EXPECT_EQ(Names(), (std::vector<std::string>{"přečíslovaná", "linie 3"}));
}

TEST_F(FenraAttributes, AnObjectWithoutARecordReadsNothing) {
  user->AnswerAlways(DialogAnswer::No);
  auto* other = WithShape(New<TFenraLineElement>(), Segment(0, 0, 2, 0));
  // The number lies between the two that exist, so the index has an entry for it, but an empty
  // one.
  other->Cislo = 2;
  other->Druh = 12;
  block->RegisterObject(other);
  EXPECT_EQ(other->GetPropertyStringByName("NAZEV"), "");
  // Writing does not append a missing record; the table keeps its two.
  other->SetPropertyStringByName("NAZEV", "nikam");
  EXPECT_EQ(Names(), (std::vector<std::string>{"linie 1", "linie 3"}));
  EXPECT_EQ(user->Texts().size(), 1u) << "reported once, then No stops the reports";
  // A kind without a table.
  other->Druh = 13;
  // The kind is looked at on each access, so the change from 12 to 13 leads at once to L0013.DBF,
  // which does not exist.
  EXPECT_EQ(other->GetPropertyStringByName("NAZEV"), "");
  EXPECT_FALSE(other->HasPropertyByName("NAZEV"));
}

// The version-3.0 stream's property classes load as today's sister-format elements, and their
// geometries are named after them (or become their shapes).
TEST_F(FenraElements, Version30StreamLoadsTheSisterClasses) {
  const ClassInfo* line_class = TFenraLineElement::StaticClass();
  std::vector<std::pair<std::string, int32_t>> props;
  // The stream describes each class by its own property list. Using today's list keeps the stream
  // in step with the class when properties are added.
  for (const PropInfo* p : line_class->Properties()) props.emplace_back(p->Name, p->Kind);
  // Records in the stream refer to a property by its position in that list, so names are turned
  // into positions here.
  auto index = [&](const char* name) {
    for (size_t i = 0; i < props.size(); ++i)
      if (props[i].first == name) return static_cast<int32_t>(i);
    return int32_t{-1};
  };
  // Property 1 refers to another object of the stream by number; the geometry below uses it to
  // point at object 0, the line's properties.
  std::vector<std::pair<std::string, int32_t>> geometry_props{{"Name", tkLString},
                                                              {"FenraElement", tkClass}};
  for (bool attach : {false, true}) {
    SCOPED_TRACE(attach);
    StreamBuilder s;
    // The old class name is written in lower case, so the loader has to match names without regard
    // to case.
    s.Class("tfenralineprops", 0, props).Record(0, 0);
    s.Int(index("Cislo"), 7)
        .Int(index("Druh"), 12)
        .Int(index("Barva"), 3)
        .Int(index("Presnost"), 1);
    s.End();
    s.Class("TPolyLineElement", 1, geometry_props).Record(1, 1).Int(1, 0).End();
    // The root comes last and lists the objects 0 and 1 as its children, which gives the order
    // read back below.
    s.Class("TOwnerEntity", 2, {}).Record(2, 2).End({0, 1});
    const std::string bytes = s.Bytes();
    MemoryReader source(bytes);
    // The loader expects a reader that is already past the first four bytes.
    source.Skip(4);
    TReader in(source);
    Qov30StreamLoader loader(in, "v30.ulm");
    // Has to be set before Run, as it decides what is done with the reference from the geometry to
    // the line.
    loader.FenraElements = attach;
    ElementPtr<TElement> root(loader.Run());
    auto* entity = dynamic_cast<TOwnerEntity*>(root.get());
    ASSERT_NE(entity, nullptr);
    auto* object = dynamic_cast<TFenraLineElement*>(entity->Get(0));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Cislo, 7);
    EXPECT_EQ(object->Druh, 12);
    // The geometry remains the root's second child in both modes, also when it becomes the line's
    // shape.
    auto* geometry = dynamic_cast<TPolyLineElement*>(entity->Get(1));
    ASSERT_NE(geometry, nullptr);
    if (attach) {
      EXPECT_EQ(object->GetGeometry(), geometry);
    } else {
      // Kind 12 comes first and Barva 3 second, and Presnost 1 is last; the third number was not
      // in the stream and keeps its 0.
      EXPECT_EQ(geometry->GetName(), "12,3,0,1");
      EXPECT_TRUE(object->GetNoGeometry());
    }
  }
}

}  // namespace
}  // namespace ulmar::test
