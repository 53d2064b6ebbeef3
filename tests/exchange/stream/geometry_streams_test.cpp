// The geometry classes in both model streams: the bytes of the model stream for one element
// of each class and the element loaded back, the old element stream through the system's own
// saver and loader, and version-3.0 geometries mapped onto today's classes.
#include <cmath>
#include <functional>
#include <variant>

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/old_element_stream.h"
#include "exchange/stream/qov30_stream_loader.h"
#include "geometry/elements/drawables.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/property_text.h"

namespace ulmar::test {
namespace {

using GeometryStreams = StreamTest;

using Value = std::variant<int32_t, double, std::string>;
// The type of the value picks the item that Write emits, so a float property needs a literal such
// as 1.0: a plain 1 would be held as int32_t and go out as an integer item.
struct Entry {
  const char* property;
  Value value;
};

// Keeps the order of cls->Properties(). That order numbers the properties in a class record, and
// IndexOf counts through the same list, so an index from there fits a table from here.
std::vector<std::pair<std::string, int32_t>> PropertiesOf(const ClassInfo* cls) {
  std::vector<std::pair<std::string, int32_t>> list;
  for (const PropInfo* p : cls->Properties()) list.emplace_back(p->Name, p->Kind);
  return list;
}

// A missing name adds a failure to the running test but does not stop it, so the caller goes on
// with -1 as the index.
int IndexOf(const ClassInfo* cls, const std::string& name) {
  const auto& props = cls->Properties();
  for (size_t i = 0; i < props.size(); ++i)
    if (props[i]->Name == name) return static_cast<int>(i);
  ADD_FAILURE() << cls->Name() << " has no " << name;
  return -1;
}

// Writes the entries in the order given, without sorting them. Where the result is compared byte
// for byte with a saved stream, the caller has to list them in property order. A value holds one
// of the three types, so one of the three tests succeeds for each entry.
void Write(StreamBuilder& s, const ClassInfo* cls, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    const int index = IndexOf(cls, e.property);
    if (auto* i = std::get_if<int32_t>(&e.value)) s.Int(index, *i);
    if (auto* d = std::get_if<double>(&e.value)) s.Float(index, *d);
    if (auto* t = std::get_if<std::string>(&e.value)) s.Str(index, *t);
  }
}

// The rectangle (1, 2, 4, 6) as a rectangle entity stores it.
const std::vector<Entry> kPlace = {{"MinX", 1.0}, {"MinY", 2.0}, {"MaxX", 4.0}, {"MaxY", 6.0}};

// Puts the four corners before the extra entries, which fits classes whose own properties come
// after the corners. TRectEntity's Index comes before MinX, so its case spells out the whole list
// instead.
std::vector<Entry> Place(std::vector<Entry> more) {
  std::vector<Entry> all = kPlace;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Compares what FillWithData gives for each property that can be read and set back, leaving out
// references to elements. Whether a property is stored is asked of a alone, so pass the saved
// element first and the loaded one second. The ASSERT leaves this helper but not the calling test.
void ExpectStoredEqual(TElement& a, TElement& b) {
  ASSERT_EQ(a.ClassType(), b.ClassType());
  for (const PropInfo* p : a.ClassType()->Properties()) {
    if (!p->HasGetter() || !p->HasSetter() || !p->IsStoredOn(a) || p->Kind == tkClass) continue;
    EXPECT_EQ(FillWithData(&a, p), FillWithData(&b, p)) << a.ClassName() << "." << p->Name;
  }
}

// Each case is checked twice: the saved bytes must equal a stream put together by hand from the
// entries, and the element loaded from these bytes must match the one that was saved. A mistake
// that saver and loader share would pass the second check but fail the first.
TEST_F(GeometryStreams, OneElementOfEachClassInTheModelStream) {
  struct Case {
    const char* cls;
    std::function<void(TElement&)> setup;
    std::vector<Entry> entries;  // in property order
  };
  auto place = [](TElement& e) {
    static_cast<TRectEntity&>(e).GetRect()->SetDoubleRect({1, 2, 4, 6});
  };
  // The returned lambda holds copies of place and more. It runs later, from the case table, when
  // the parameter more is gone, so capturing that by reference would leave it dangling.
  auto placed = [&](std::function<void(TElement&)> more) {
    return [place, more](TElement& e) { place(e), more(e); };
  };
  const Case cases[] = {
      {"T2DCoordinate",
       [](TElement& e) {
         auto& c = static_cast<T2DCoordinate&>(e);
         c.CS = 3, c.X = 1.5, c.Y = -2;
       },
       {{"CS", 3}, {"X", 1.5}, {"Y", -2.0}}},
      {"T3DCoordinate",
       [](TElement& e) {
         auto& c = static_cast<T3DCoordinate&>(e);
         c.X = -7e5, c.Y = -1.1e6, c.Z = 0.25;
       },
       {{"X", -7e5}, {"Y", -1.1e6}, {"Z", 0.25}}},
      {"TRectangle",
       [](TElement& e) {
         static_cast<TRectangle&>(e).SetDoubleRect({1, 2, 4, 6});
       },
       {{"MinX", 1.0}, {"MinY", 2.0}, {"MaxX", 4.0}, {"MaxY", 6.0}}},
      {"TRectEntity",
       placed([](TElement& e) { static_cast<TRectEntity&>(e).Index = 5; }),
       {{"Index", 5}, {"MinX", 1.0}, {"MinY", 2.0}, {"MaxX", 4.0}, {"MaxY", 6.0}}},
      {"TGeometry", placed([](TElement& e) { static_cast<TGeometry&>(e).Angle = 0.5; }),
       Place({{"Angle", 0.5}})},
      {"TPointElement",
       [](TElement& e) {
         // The maximum follows the minimum: the entries expect MaxX 3 and MaxY 4 although the
         // setup does not touch them.
         auto& p = static_cast<TPointElement&>(e);
         p.SetMinX(3), p.SetMinY(4);
       },
       {{"MinX", 3.0}, {"MinY", 4.0}, {"MaxX", 3.0}, {"MaxY", 4.0}}},
      {"TTextElement", placed([](TElement& e) { static_cast<TTextElement&>(e).Text = "Kóta 512"; }),
       Place({{"Text", std::string("Kóta 512")}})},
      {"TPolyElement", place, kPlace},
      {"TPolyLineElement", placed([](TElement& e) { static_cast<TGeometry&>(e).Angle = -1; }),
       Place({{"Angle", -1.0}})},
      {"TMultiPolyLineElement", placed([](TElement& e) {
         static_cast<TMultiPolyLineElement&>(e).SetLinesOriginesHex("05");
       }),
       Place({{"LinesOriginesHex", std::string("05")}})},
      {"TAreaElement", placed([](TElement& e) {
         auto& a = static_cast<TAreaElement&>(e);
         a.IsHole = true, a.FixedArea = 12.5, a.FixedAreaIndex = 2;
       }),
       Place({{"IsHole", 1}, {"FixedArea", 12.5}, {"FixedAreaIndex", 2}})},
      {"TMultiAreaElement", place, kPlace},
      {"TPolyLineAreaElement",
       placed([](TElement& e) { static_cast<TPolyLineAreaElement&>(e).SetLinesOriginesHex("01"); }),
       Place({{"LinesOriginesHex", std::string("01")}})},
      {"THolesEntity", place, kPlace},
      {"TPointString", place, kPlace},
      {"TTextString", place, kPlace},
      {"TPolyLineString", place, kPlace},
      {"TAreaString", place, kPlace},
      {"TGeometryElement", place, kPlace},
      {"TPropertyGeometryElement", place, kPlace},
      {"TAreaCollection", placed([](TElement& e) {
         auto& c = static_cast<TGeometryElementCollection&>(e);
         c.UseColor = true, c.Color = 255;
       }),
       Place({{"UseColor", 1}, {"Color", 255}})},
      {"TText", placed([](TElement& e) {
         auto& t = static_cast<TText&>(e);
         t.Text = "Dílec", t.Orientation = 30, t.Color = 0x0000FF, t.FontName = "Arial";
         t.FontStyle = 1, t.Charset = 238;
       }),
       Place({{"Text", std::string("Dílec")},
              {"Orientation", 30.0},
              {"Color", 255},
              {"FontName", std::string("Arial")},
              {"FontStyle", 1},
              {"Charset", 238}})},
      {"TDrawRectangle", placed([](TElement& e) {
         // Enumerations are written as their ordinal numbers, so psDot is expected as 2 and
         // bsClear as 1.
         auto& d = static_cast<TDrawRectangle&>(e);
         d.PenWidth = 0.5, d.PenStyle = psDot, d.BrushColor = 0x00FF00, d.BrushStyle = bsClear;
       }),
       Place({{"PenWidth", 0.5}, {"PenStyle", 2}, {"BrushColor", 0x00FF00}, {"BrushStyle", 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    const ClassInfo* cls = GetUlmarClass(c.cls);
    ASSERT_NE(cls, nullptr);
    ElementPtr<TElement> element(cls->Create());
    c.setup(*element);
    StreamBuilder expected;
    // Class record 0 carries the full property table, including properties that the element does
    // not store. The element is then record 0 of class 0 and holds just the values from the
    // entries.
    expected.Class(c.cls, 0, PropertiesOf(cls)).Record(0, 0);
    Write(expected, cls, c.entries);
    expected.End();
    const std::string bytes = AsText(ModelStreamBytes(element.get(), "g.ulm"));
    ASSERT_EQ(bytes, expected.Bytes());
    ElementPtr<TElement> back(LoadModelStream(bytes, "g.ulm"));
    ASSERT_NE(back, nullptr);
    ExpectStoredEqual(*element, *back);
    if (auto* point = dynamic_cast<TPointElement*>(back.get())) {
      EXPECT_EQ(point->GetMaxX(), point->GetMinX()) << "a loaded point stays degenerate";
    }
  }
}

// Places at the offsets of the national grid, where MinX + (MaxX - MinX) is not always MaxX
// and a zero extent reads as 1e-5: saved and loaded again and again, not a bit moves.
TEST_F(GeometryStreams, PlacesSurviveSaveLoadCyclesBitExactly) {
  // relX and relY place the reference point as a fraction of the rectangle: with 1/3 across a box
  // from -700100.1 to -699950.7, which is 149.4 wide, it stands at about -700050.3.
  struct Case {
    const char* what;
    const char* cls;
    TDoubleRect rect;
    double relX, relY;
  };
  // The cases combine zero extents, in both directions or in one, with fractions such as 1/3 that
  // have no exact binary form, so rounding in a recomputed width or reference point would show.
  const Case cases[] = {
      {"a point",
       "TPointElement",
       {-700123.456789, -1100456.123457, -700123.456789, -1100456.123457},
       0.5,
       0.5},
      {"a horizontal line's box",
       "TPolyLineElement",
       {-700100.1, -1100200.3, -699950.7, -1100200.3},
       1.0 / 3,
       1},
      {"a rectangle",
       "TRectEntity",
       {-700001.123, -1100002.987, -699000.321, -1099000.111},
       1.0 / 3,
       2.0 / 3},
      {"an element without a shape",
       "TGeometryElement",
       {-712345.6789, -1098765.4321, -712345.1234, -1098760.9876},
       0.7,
       0.1},
      {"a text box", "TText", {-700000.3, -1100000.7, -699990.1, -1100000.7}, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementPtr<TElement> element(GetUlmarClass(c.cls)->Create());
    auto* entity = static_cast<TRectEntity*>(element.get());
    entity->GetRect()->SetDoubleRect(c.rect);
    entity->GetRefCoordinate()->SetX(c.relX);
    entity->GetRefCoordinate()->SetY(c.relY);
    // The absolute point is read before the first save, so later cycles are held against the
    // element as it was built, not against one that has been through the stream.
    const double absX = entity->GetRefX(), absY = entity->GetRefY();
    const std::string first = AsText(ModelStreamBytes(element.get(), "s.ulm"));
    for (int cycle = 1; cycle <= 5; ++cycle) {
      SCOPED_TRACE(cycle);
      // The argument is evaluated in full before reset frees the old element, so the save still
      // reads a live one. The pointer in entity is stale from then on and is fetched again below.
      element.reset(LoadModelStream(AsText(ModelStreamBytes(element.get(), "s.ulm")), "s.ulm"));
      ASSERT_NE(element, nullptr);
      entity = static_cast<TRectEntity*>(element.get());
      const TDoubleRect r = entity->GetRect()->GetDoubleRect();
      EXPECT_EQ(r.MinX, c.rect.MinX);
      EXPECT_EQ(r.MinY, c.rect.MinY);
      EXPECT_EQ(r.MaxX, c.rect.MaxX);
      EXPECT_EQ(r.MaxY, c.rect.MaxY);
      EXPECT_EQ(entity->GetRelRefX(), c.relX);
      EXPECT_EQ(entity->GetRelRefY(), c.relY);
      EXPECT_EQ(entity->GetRefX(), absX);
      EXPECT_EQ(entity->GetRefY(), absY);
      EXPECT_EQ(AsText(ModelStreamBytes(element.get(), "s.ulm")), first);
    }
  }
}

// Files written before the corners were stored carry the width, the height and the absolute
// reference point; a zero extent was written as the 1e-5 it reads as.
TEST_F(GeometryStreams, FilesWithWidthsAndAbsoluteReferencePointsStillLoad) {
  struct Case {
    const char* what;
    const char* cls;
    std::vector<Entry> entries;
    TDoubleRect rect;
    double relX, relY;
  };
  // In the rectangle, MaxX is 1 + 3 = 4 and relX is (2.5 - 1) / 3 = 0.5, while AbsRefY 6 lies at
  // MaxY and gives (6 - 2) / 4 = 1. A width or height of 1e-5 has to come back as no extent at
  // all. Where AbsRefX or AbsRefY is absent, the relative value is expected to be 0.
  const Case cases[] = {
      {"a rectangle",
       "TRectEntity",
       {{"MinX", 1.0},
        {"MinY", 2.0},
        {"Width", 3.0},
        {"Height", 4.0},
        {"AbsRefX", 2.5},
        {"AbsRefY", 6.0}},
       {1, 2, 4, 6},
       0.5,
       1},
      {"a point",
       "TPointElement",
       {{"MinX", 3.0},
        {"MinY", 4.0},
        {"Width", 1e-5},
        {"Height", 1e-5},
        {"AbsRefX", 3.0},
        {"AbsRefY", 4.0}},
       {3, 4, 3, 4},
       0,
       0},
      {"a horizontal line's box",
       "TPolyLineElement",
       {{"MinX", -7e5}, {"MinY", -1.1e6}, {"Width", 8.0}, {"Height", 1e-5}, {"AbsRefX", -699996.0}},
       {-7e5, -1.1e6, -699992, -1.1e6},
       0.5,
       0},
      {"an element without a shape",
       "TGeometryElement",
       {{"MinX", 1.0}, {"MinY", 2.0}, {"Width", 3.0}, {"Height", 4.0}},
       {1, 2, 4, 6},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClassInfo* cls = GetUlmarClass(c.cls);
    ASSERT_NE(cls, nullptr);
    // The class record uses today's property table, so the names in the entries, Width and Height
    // among them, have to remain properties of these classes. If one went away, IndexOf would
    // report it and Write would go on with index -1.
    StreamBuilder s;
    s.Class(c.cls, 0, PropertiesOf(cls)).Record(0, 0);
    Write(s, cls, c.entries);
    s.End();
    ElementPtr<TElement> back(LoadModelStream(s.Bytes(), "old.ulm"));
    auto* entity = dynamic_cast<TRectEntity*>(back.get());
    ASSERT_NE(entity, nullptr);
    const TDoubleRect r = entity->GetRect()->GetDoubleRect();
    EXPECT_EQ(r.MinX, c.rect.MinX);
    EXPECT_EQ(r.MinY, c.rect.MinY);
    EXPECT_EQ(r.MaxX, c.rect.MaxX);
    EXPECT_EQ(r.MaxY, c.rect.MaxY);
    EXPECT_EQ(entity->GetRelRefX(), c.relX);
    EXPECT_EQ(entity->GetRelRefY(), c.relY);
  }
}

TEST_F(GeometryStreams, ExtendedFloatsOfAPointStandAsTheLayoutGivesThem) {
  ElementPtr<T2DCoordinate> p(New<T2DCoordinate>());
  p->X = 1.5;
  p->Y = -2;
  const std::string bytes = AsText(ModelStreamBytes(p.get(), "p.ulm"));
  // The index is looked up rather than fixed, so a property added before X does not break the
  // test. It has to fit in the single byte that char(x) makes of it.
  const int x = IndexOf(T2DCoordinate::StaticClass(), "X");
  // Index (8-bit integer item), then the 10-byte extended float item.
  const std::string one_and_half = {2, char(x), 5, 0,          0,          0,   0,
                                    0, 0,       0, char(0xC0), char(0xFF), 0x3F};
  // Y is expected directly after X, both in the property order, hence x + 1, and in the record,
  // since the two items are searched for as one run.
  const std::string minus_two = {2, char(x + 1), 5, 0, 0, 0, 0, 0, 0, 0, char(0x80), 0, char(0xC0)};
  EXPECT_NE(bytes.find(one_and_half + minus_two), std::string::npos);
}

TEST_F(GeometryStreams, PolylineWithVerticesAndAnAreaWithHolesLoadBack) {
  ElementPtr<TAreaCollection> layer(New<TAreaCollection>());
  auto* element = New<TGeometryElement>();
  layer->AddElement(element);
  auto* area = New<TAreaElement>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {10.0, 0.0}})
    area->AddXY(x, y);
  area->RecalculateRect();
  auto* hole = New<TAreaElement>();
  for (auto [x, y] : {std::pair{2.0, 2.0}, {2.0, 4.0}, {4.0, 4.0}, {4.0, 2.0}}) hole->AddXY(x, y);
  hole->RecalculateRect();
  area->AddHole(hole);
  element->SetGeometry(area);
  const std::string bytes = AsText(ModelStreamBytes(layer.get(), "vrstva.ulm"));
  ElementPtr<TElement> back(LoadModelStream(bytes, "vrstva.ulm"));
  auto* loaded = dynamic_cast<TAreaCollection*>(back.get());
  ASSERT_NE(loaded, nullptr);
  auto* e = dynamic_cast<TGeometryElement*>(loaded->Get(0));
  ASSERT_NE(e, nullptr);
  auto* a = dynamic_cast<TAreaElement*>(e->GetGeometry());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetCoordsCount(), 4);
  // The outline of 10 by 10 gives 100 and the hole of 2 by 2 takes 4 away. A hole lost on the way
  // would show as 100.
  EXPECT_EQ(a->GetArea(), 96) << "the holes travel by value";
  EXPECT_EQ(e->GetMaxX(), 10);
  EXPECT_EQ(e->GetMinX(), 0) << "a corner at 0 is left out of the file and still loads";
  ASSERT_NE(a->GetHoles(), nullptr);
  EXPECT_TRUE(static_cast<TAreaElement*>(a->GetHoles()->Get(0))->IsHole);
}

TEST_F(GeometryStreams, OldElementStreamThroughTheSystemsOwnSaverAndLoader) {
  ElementPtr<TPolyLineCollection> layer(New<TPolyLineCollection>());
  layer->SetName("linie");
  auto* line = New<TPolyLineElement>();
  line->SetName("hranice");
  line->AddXY(-7e5, -1.1e6);
  line->AddXY(-699990.25, -1099990.5);
  auto* z = New<T3DCoordinate>();
  // This vertex lies far from the other two, whose Y is near -1.1e6, so the line's MaxY of 2
  // checked below can come from it alone.
  z->X = 1, z->Y = 2, z->Z = 512.5, z->CS = 4;
  line->AddElement(z);
  line->RecalculateRect();
  layer->AddAndUpdateRect(line);
  auto* text = New<TText>();
  text->Text = "Kóta";
  text->Orientation = 12;
  text->GetRect()->SetDoubleRect({5, 5, 9, 5});
  layer->AddElement(text);
  MemoryWriter bytes;
  SaveOldElementStream(layer.get(), bytes);
  MemoryReader source(bytes.View());
  ElementPtr<TElement> back(LoadOldElementStream(source));
  auto* loaded = dynamic_cast<TPolyLineCollection*>(back.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetName(), "linie");
  EXPECT_EQ(loaded->GetMinX(), -7e5);
  auto* l = dynamic_cast<TPolyLineElement*>(loaded->Get(0));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetName(), "hranice");
  ASSERT_EQ(l->GetCoordsCount(), 3) << "a 3D point is a vertex too";
  EXPECT_EQ(l->GetX(1), -699990.25);
  EXPECT_EQ(l->GetY(1), -1099990.5);
  EXPECT_EQ(l->GetMaxY(), 2);
  auto* p = dynamic_cast<T3DCoordinate*>(l->Get(2));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Z, 512.5);
  EXPECT_EQ(p->CS, 4);
  auto* t = dynamic_cast<TText*>(loaded->Get(1));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Text, "Kóta");
  EXPECT_EQ(t->Orientation, 12);
  EXPECT_EQ(t->GetMaxY(), 5) << "a text without height comes back without height";
}

// A version-3.0 geometry named its object through a property today's classes no longer have;
// the geometry loads as today's polyline and becomes the object's shape.
TEST_F(GeometryStreams, Version30GeometryBecomesItsObjectsShape) {
  const ClassInfo* object_class = TGeometryElement::StaticClass();
  const ClassInfo* point_class = T2DCoordinate::StaticClass();
  const ClassInfo* line_class = TPolyLineElement::StaticClass();
  std::vector<std::pair<std::string, int32_t>> line_properties = PropertiesOf(line_class);
  // The link goes at the end of the table, so the indexes that IndexOf finds in today's class
  // still fit the entries written for the line.
  line_properties.emplace_back("FenraElement", tkClass);
  const int link = static_cast<int>(line_properties.size()) - 1;
  for (bool attach : {false, true}) {
    SCOPED_TRACE(attach);
    StreamBuilder s;
    // Element numbers in this stream: 0 is the object, 1 and 2 are the vertices, 3 is the line and
    // 4 the owner. A record lists its children by these numbers, so each one is written after what
    // it lists.
    s.Class("TGeometryElement", 0, PropertiesOf(object_class)).Record(0, 0).End();
    s.Class("T2DCoordinate", 1, PropertiesOf(point_class)).Record(1, 1);
    Write(s, point_class, {{"X", 1.0}, {"Y", 2.0}});
    s.End().Record(1, 2);
    Write(s, point_class, {{"X", 3.0}, {"Y", 5.0}});
    s.End();
    s.Class("TPolyLineElement", 2, line_properties).Record(2, 3);
    Write(s, line_class, {{"MinX", 1.0}, {"MinY", 2.0}, {"Width", 2.0}, {"Height", 3.0}});
    s.Int(link, 0).End({1, 2});
    s.Class("TOwnerEntity", 3, PropertiesOf(TOwnerEntity::StaticClass())).Record(3, 4).End({0, 3});
    const std::string bytes = s.Bytes();
    MemoryReader source(bytes);
    // The loader is driven directly here instead of through LoadModelStream, so the test itself
    // steps over the first four bytes.
    source.Skip(4);
    TReader in(source);
    Qov30StreamLoader loader(in, "v30.ulm");
    loader.FenraElements = attach;
    loader.ObjectClassName = "TGeometryElement";
    ElementPtr<TElement> root(loader.Run());
    auto* entity = dynamic_cast<TOwnerEntity*>(root.get());
    ASSERT_NE(entity, nullptr);
    auto* object = dynamic_cast<TGeometryElement*>(entity->Get(0));
    auto* line = dynamic_cast<TPolyLineElement*>(entity->Get(1));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(line, nullptr);
    // From (1, 2) to (3, 5) the steps are 2 and 3, so the length is the root of 13. It shows that
    // both vertices arrive whether or not the line is attached.
    EXPECT_EQ(line->GetLength(), std::sqrt(4.0 + 9.0));
    if (attach) {
      EXPECT_EQ(object->GetGeometry(), line);
      EXPECT_EQ(object->GetMaxY(), 5) << "the object's place is its shape's";
    } else {
      // With attaching off, the object stays without a shape. Record 0 sets no property, so the
      // line's name holds nothing but the commas.
      EXPECT_TRUE(object->GetNoGeometry());
      EXPECT_EQ(line->GetName(), ",,,") << "named after the object's attributes";
    }
  }
}

}  // namespace
}  // namespace ulmar::test
