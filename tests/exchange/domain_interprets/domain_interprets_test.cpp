/*
 * Checks which renderer each domain class gets from the default script and what that renderer puts
 * on a canvas. One group of tests calls renderers directly on the recording canvas and boils the
 * recorded calls down to short strings, so colours, outlines and hatches can be compared as text.
 * A second group looks at the script itself: its tree of classes, the renderer behind each entry
 * and the models that call for it. The last group draws whole small models through that script
 * onto a bitmap and compares pixels, either with stored pictures or with the same bitmap before
 * and after a highlight.
 */
#include "exchange/domain_interprets/domain_interprets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../recording_render_test.h"
#include "cartography/rasters/raster.h"
#include "cartography/sheets/smo.h"
#include "domain/cadastre/cadastral_elements.h"
#include "domain/forest/extra_elements.h"
#include "domain/forest/forest_units.h"
#include "exchange/domain_interprets/species_interpret.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/text/path_helpers.h"
#include "model/values/value_lists.h"
#include "platform/canvas/picture_io.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/devices/bitmap_device.h"
#include "render/devices/canvas_device.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/grid_interprets/grid_interprets.h"
#include "render/universal/universal_interpret.h"

namespace ulmar::test {
namespace {

// The mask drops the top byte, so only the 24 colour bits are compared. The digits follow the
// number itself, highest byte first. Six digits and the terminator fit well within the 16 bytes.
std::string Hex(TColor c) {
  char b[16];
  std::snprintf(b, sizeof b, "%06X", static_cast<unsigned>(c) & 0xFFFFFF);
  return b;
}

// The sample "Srafy.txt" on the recording canvas.
class DomainInterprets : public RecordingRenderTest {
protected:
  // What the canvas was asked to do: "fill RRGGBB outline|none" per PolyPolygon, "hatch
  // RRGGBB" for a run of lines in the colour of its last (the flat edges of an area come
  // before the hatch's colour).
  std::vector<std::string> Drawn() const {
    // Example: a fill followed by forty LineTo calls gives two strings, the fill and one hatch.
    // Each further LineTo rewrites the colour of the hatch string at the end of the list, and a
    // fill in between starts a new run. Calls of other kinds leave no trace here, so a test that
    // expects an empty list says only that nothing was filled and no line was drawn.
    std::vector<std::string> out;
    for (const CanvasCall& c : canvas.Calls()) {
      // A single Polygon is written just like a PolyPolygon, so expectations don't depend on which
      // of the two a renderer uses.
      if (c.Op == CanvasOp::PolyPolygon || c.Op == CanvasOp::Polygon)
        out.push_back("fill " + Hex(c.Brush.Color) +
                      (c.Pen.Style == psClear ? " none" : " outline " + Hex(c.Pen.Color)));
      else if (c.Op == CanvasOp::LineTo && !out.empty() && out.back().rfind("hatch", 0) == 0)
        out.back() = "hatch " + Hex(c.Pen.Color);
      else if (c.Op == CanvasOp::LineTo)
        out.push_back("hatch " + Hex(c.Pen.Color));
    }
    return out;
  }
  // A square of 200 units around (500, 400), or around x.
  template <class E>
  static E* Area(int32_t barva, int32_t znacka, double x = 500) {
    // The element comes back as a raw pointer: the caller either wraps it in an ElementPtr or adds
    // it to a model.
    auto* e = New<E>();
    auto* a = New<TAreaElement>();
    // Five points for four corners: the first is repeated to close the ring. For x = 500 the area
    // spans 400..600 by 300..500.
    for (auto [dx, dy] :
         {std::pair{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}})
      a->AddXY(x + dx, 400 + dy);
    a->RecalculateRect();
    e->SetGeometry(a);
    // The casts go through decltype because the two fields need not have the same type in every
    // class this template is used with.
    e->Barva = static_cast<decltype(e->Barva)>(barva);
    e->Znacka = static_cast<decltype(e->Znacka)>(znacka);
    return e;
  }
};

using Strings = std::vector<std::string>;

// Each renderer of an area class with the symbol codes of its element: none, plain, the
// sample's hatch 1001, a code the library lacks.
TEST_F(DomainInterprets, AreasByColourAndSymbolCode) {
  // Pairs a renderer's registered name with a maker for an element of the very class it draws. The
  // class has to match exactly, as a derived one would not be drawn.
  struct Renderer {
    const char* name;
    std::function<TGeometryElement*(int32_t, int32_t)> make;
  };
  const Renderer renderers[] = {
      {"Tgis_PorostInterpret", [](int32_t b, int32_t z) { return Area<Tgis_Porost>(b, z); }},
      {"Tgis_PorostniSkupinaInterpret",
       [](int32_t b, int32_t z) { return Area<Tgis_PorostniSkupina>(b, z); }},
      {"Tgis_OddeleniInterpret", [](int32_t b, int32_t z) { return Area<Tgis_Oddeleni>(b, z); }},
      {"Tgis_ParcelaInterpret", [](int32_t b, int32_t z) { return Area<Tgis_Parcela>(b, z); }},
      {"Tgis_ParcelaCastInterpret",
       [](int32_t b, int32_t z) { return Area<Tgis_ParcelaCast>(b, z); }},
      {"Tgis_KatastrInterpret", [](int32_t b, int32_t z) { return Area<Tgis_Katastr>(b, z); }},
      {"TInterpretFenPloch", [](int32_t b, int32_t z) { return Area<TFenraAreaElement>(b, z); }},
  };
  // Every element below is made with colour number 4, so this one string serves all the renderers.
  const std::string colour = Hex(DejBarvicku(4));
  // Each code with the whole list of strings expected for it. An empty list means that nothing may
  // be drawn, not that the case is skipped.
  const std::pair<int32_t, Strings> codes[] = {
      {0, {}},
      {5, {"fill " + colour + " outline 000000"}},
      {1001, {"hatch " + Hex(DejBarvicku(2))}},  // the sample's hatch keeps its own colour
      {1999, {}},                                // no fallback to a plain fill
  };
  // Seven renderers by four codes make 28 drawings. One renderer object serves all four codes in
  // turn, so a setting left over from one element would show up in the next, for instance a hatch
  // colour carried from 1001 to 1999.
  for (const Renderer& r : renderers) {
    // The class is looked up by name as the registry knows it. The assertion has to stand before
    // Create, which is called through the pointer.
    const ClassInfo* cls = GetUlmarClass(r.name);
    ASSERT_NE(cls, nullptr) << r.name;
    ElementPtr<TInterpret> renderer(static_cast<TInterpret*>(cls->Create()));
    for (const auto& [code, drawn] : codes) {
      ElementPtr<TGeometryElement> e(r.make(4, code));
      Draw(*renderer, e.get());
      EXPECT_EQ(Drawn(), drawn) << r.name << " " << code;
    }
  }
  // The bases are not registered.
  EXPECT_EQ(GetUlmarClass("Tgis_ForestUnitInterpret"), nullptr);
  EXPECT_EQ(GetUlmarClass("Tgis_KatastralElementInterpret"), nullptr);
}

// The species come from a string list named DRV inside the group, with the species code as name
// and the share as value. The largest share decides the fill, and the group's own colour number 4
// is the fallback. The symbol code is 5 throughout, so each case ends as one plain fill with a
// black outline.
TEST_F(DomainInterprets, StandGroupsBySpeciesFilledInTheMainSpeciesColour) {
  const ClassInfo* cls = GetUlmarClass("Tgis_DrevinyInterpret");
  ASSERT_NE(cls, nullptr);
  ElementPtr<TInterpret> renderer(static_cast<TInterpret*>(cls->Create()));
  struct Case {
    std::vector<std::pair<std::string, std::string>> species;  // code, share
    int32_t colour;
  };
  // In the first case SM wins with 7 against 3 although it is listed second, so order alone does
  // not decide. In the second the shares are equal and the first entry wins; its code is in lower
  // case and still has to find the colour of BO.
  const Case cases[] = {
      {{{"BK", "3"}, {"SM", "7"}}, SpeciesColour("SM")},
      {{{"bo", "5"}, {"SM", "5"}}, SpeciesColour("BO")},  // the first of equal shares
      {{{"XX", "9"}}, 4},                                 // unknown: the group's own colour
      {{}, 4},
  };
  for (const Case& c : cases) {
    ElementPtr<TGeometryElement> e(Area<Tgis_PorostniSkupina>(4, 5));
    // For the case without species no list is added at all, so the renderer meets a group that
    // lacks DRV, not one with an empty DRV.
    if (!c.species.empty()) {
      auto* list = New<TStringListElement>();
      list->SetName("DRV");
      for (const auto& [code, share] : c.species) list->AddNameString(code, share);
      static_cast<TEntity*>(e.get())->AddElement(list);
    }
    Draw(*renderer, e.get());
    EXPECT_EQ(Drawn(), Strings{"fill " + Hex(DejBarvicku(c.colour)) + " outline 000000"})
        << c.colour;
  }
  // Without this difference the first case could not tell the main species from the other one. The
  // 0 for an unknown code is what separates "no colour" from a real one, and it must not reach the
  // fill.
  EXPECT_NE(SpeciesColour("SM"), SpeciesColour("BK"));
  EXPECT_EQ(SpeciesColour("XX"), 0);
}

// The settings pile up on one renderer. First the symbol override replaces the stand's code 5 by
// 1001, which gives the hatch in its own colour. Then the colour override is added while the
// symbol override is still on, and it wins: a plain fill without an outline.
TEST_F(DomainInterprets, RendererOverridesAndSmallAreas) {
  ElementPtr<Tgis_PorostInterpret> r(New<Tgis_PorostInterpret>());
  ElementPtr<Tgis_Porost> stand(Area<Tgis_Porost>(4, 5));
  r->UseSymbol = true;
  r->Symbol = 1001;
  Draw(*r, stand.get());
  EXPECT_EQ(Drawn(), Strings{"hatch " + Hex(DejBarvicku(2))});
  r->UseColor = true;
  r->Color = 0x00FF00;
  Draw(*r, stand.get());
  EXPECT_EQ(Drawn(), Strings{"fill 00FF00 none"});
  // Under 3 pixels on both sides: not drawn at this scale.
  ElementPtr<Tgis_Porost> tiny(New<Tgis_Porost>());
  // A closed triangle with legs of 2 units. The element gets no colour or symbol code of its own,
  // but the renderer still has both overrides on, so it is the size that keeps the area off the
  // canvas.
  auto* a = New<TAreaElement>();
  for (auto [x, y] : {std::pair{500.0, 400.0}, {502.0, 400.0}, {502.0, 402.0}, {500.0, 400.0}})
    a->AddXY(x, y);
  a->RecalculateRect();
  tiny->SetGeometry(a);
  Draw(*r, tiny.get());
  EXPECT_TRUE(Drawn().empty());
}

// The two questions exclude each other in both cases here. The derived element is not the
// renderer's own class, so it is only entered to look for content, and its area stays undrawn
// although it has a valid colour and code. The exact class is drawn and not entered.
TEST_F(DomainInterprets, ExactClassIsDrawnDerivedOnesEntered) {
  ElementPtr<Tgis_PorostniSkupinaInterpret> r(New<Tgis_PorostniSkupinaInterpret>());
  ElementPtr<Tgis_PorostniSkupinaAlone> derived(Area<Tgis_PorostniSkupinaAlone>(4, 5));
  EXPECT_FALSE(r->IsItsClass(derived.get()));
  EXPECT_TRUE(r->QGoInside(derived.get()));
  Draw(*r, derived.get());
  EXPECT_TRUE(Drawn().empty());
  ElementPtr<Tgis_PorostniSkupina> group(Area<Tgis_PorostniSkupina>(4, 5));
  EXPECT_TRUE(r->IsItsClass(group.get()));
  EXPECT_FALSE(r->QGoInside(group.get()));
}

// A collection's colour holds for the areas inside it only: an area beside the collection
// keeps its own colour whether the walk meets it before or after the collection.
TEST_F(DomainInterprets, CollectionColourHoldsInsideItInEitherOrder) {
  // The areas span x 200..400 and 600..800, so they don't touch and each gives one fill of its
  // own. The renderer objects are made anew for each order, so the second round can't inherit a
  // colour from the first.
  for (bool collection_first : {true, false}) {
    ElementPtr<TEntity> model(New<TEntity>());
    auto* collection = New<TAreaCollection>();
    collection->UseColor = true;
    collection->Color = 0x00FF00;
    collection->AddElement(Area<TFenraAreaElement>(4, 5, 300));
    collection->ResetAndUpdate();
    TFenraAreaElement* beside = Area<TFenraAreaElement>(1, 5, 700);
    if (collection_first) {
      model->AddElement(collection);
      model->AddElement(beside);
    } else {
      model->AddElement(beside);
      model->AddElement(collection);
    }
    ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
    uni->SetScript(CreateFenraInterpretScript());
    Draw(*uni, model.get());
    Strings drawn = Drawn();
    // The order of the fills depends on the order of the walk, which is not under test. The
    // expected pair has to be written in sorted order too: 00FF00 comes before the colour of
    // number 1.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn,
              (Strings{"fill 00FF00 none", "fill " + Hex(DejBarvicku(1)) + " outline 000000"}))
        << collection_first;
  }
}

// The class passed in is not counted itself, only what lies below it. Example: a root with two
// entries, one of which holds three more, gives 5. An entry that is not a TISClass has no list of
// its own and ends the recursion.
int CountEntries(TISClass* c) {
  int n = 0;
  TISInstances* list = c->GetInstances();
  for (int i = 0; i < list->ElementsCount(); ++i) {
    ++n;
    if (auto* sub = ElementAs<TISClass>(list->Get(i))) n += CountEntries(sub);
  }
  return n;
}

TEST_F(DomainInterprets, DefaultScriptClassTree) {
  const bool rasters = UseRasters;
  for (bool use_rasters : {false, true}) {
    // Has to be set before the script is created, since the number of entries in the new script
    // depends on it.
    UseRasters = use_rasters;
    ElementPtr<TInterpretScript> script(CreateFenraInterpretScript(true));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->IClass, TElement::StaticClass());
    EXPECT_EQ(script->GetPassesCount(), 1);
    // Counted over the whole tree: derived classes nest below their bases.
    EXPECT_EQ(CountEntries(script.get()), use_rasters ? 25 : 24);
    // These 23 classes and TRectEntity, looked up further down, match the 24 entries counted
    // above; TRaster makes the 25th when rasters are on. A class added to the script needs a row
    // here and a change of both counts.
    const std::map<std::string, std::string> expected = {
        {"TCross", "TInterpretKrizku"},
        {"TLines", "TLinesInterpret"},
        {"TFenraTextElement", "TInterpretFenTextu"},
        {"TTextCollection", "TInterpretFenTextu"},
        {"TFenraPointElement", "TInterpretFenBodu"},
        {"TPointCollection", "TInterpretFenBodu"},
        {"TFenraAreaElement", "TInterpretFenPloch"},
        {"TAreaCollection", "TInterpretFenPloch"},
        {"TFenraLineElement", "TInterpretFenLinii"},
        {"TPolyLineCollection", "TInterpretFenLinii"},
        {"Tgis_Parcela", "Tgis_ParcelaInterpret"},
        {"Tgis_ParcelaCast", "Tgis_ParcelaCastInterpret"},
        {"Tgis_SkupinaParcel", "Tgis_SkupinaParcelInterpret"},
        {"Tgis_LS", "Tgis_LSInterpret"},
        {"Tgis_Oddeleni", "Tgis_OddeleniInterpret"},
        {"Tgis_Porost", "Tgis_PorostInterpret"},
        {"Tgis_PorostniSkupina", "Tgis_PorostniSkupinaInterpret"},
        {"TSRFPlocha", "TSRFPlochaInterpret"},
        {"TTEZPlocha", "TTezPlochaInterpret"},
        {"Tgis_LT", "Tgis_LTInterpret"},
        {"TPolyLineElement", "TPolyLineElementInterpret"},
        {"TDesktop", "TDesktopInterpret"},
        {"TSMO_5", "TSMO_Interpret"},
    };
    for (const auto& [cls, renderer] : expected) {
      TISInstance* entry = script->GetItemForClass(GetUlmarClass(cls));
      ASSERT_NE(entry, nullptr) << cls;
      ASSERT_NE(entry->GetInterpret(), nullptr) << cls;
      EXPECT_EQ(entry->GetInterpret()->ClassName(), renderer) << cls;
      EXPECT_TRUE(entry->GetInterpret()->NoRect) << cls;
    }
    // Rows of one renderer share it; containers are entered, not drawn.
    EXPECT_EQ(script->GetItemForClass(TFenraTextElement::StaticClass())->GetInterpret(),
              script->GetItemForClass(TTextCollection::StaticClass())->GetInterpret());
    EXPECT_EQ(script->GetItemForClass(TRectEntity::StaticClass())->GetInterpret(), nullptr);
    // With rasters off, both a missing entry and an entry without a renderer pass. With rasters
    // on, the entry and its renderer must both be there.
    TISInstance* raster = script->GetItemForClass(TRaster::StaticClass());
    EXPECT_EQ(raster && raster->GetInterpret() != nullptr, use_rasters);
  }
  UseRasters = rasters;
}

// The same model is asked twice: first with a bare geometry element only, then with a parcel one
// level down, which shows that nested entities are searched too. The line element has no points,
// so its class is enough for the answer.
TEST_F(DomainInterprets, ModelsThatNeedTheDefaultScript) {
  ElementPtr<TEntity> plain(New<TEntity>());
  plain->AddElement(New<TGeometryElement>());
  EXPECT_FALSE(NeedsFenraInterpretScript(plain.get()));
  auto* inner = New<TEntity>();
  plain->AddElement(inner);
  inner->AddElement(Area<Tgis_Parcela>(1, 5));
  EXPECT_TRUE(NeedsFenraInterpretScript(plain.get()));
  ElementPtr<TEntity> lines(New<TEntity>());
  lines->AddElement(New<TFenraLineElement>());
  EXPECT_TRUE(NeedsFenraInterpretScript(lines.get()));
  // Each element goes into a model of its own, so one that is recognised can't hide another that
  // is not. The casts give the list a single element type.
  for (TElement* grid :
       {static_cast<TElement*>(New<TCross>()), static_cast<TElement*>(New<TLines>()),
        static_cast<TElement*>(New<TSMO_5>())}) {
    ElementPtr<TEntity> model(New<TEntity>());
    model->AddElement(grid);
    EXPECT_TRUE(NeedsFenraInterpretScript(model.get())) << grid->ClassName();
  }
  // A null model is a valid question and answers false.
  EXPECT_FALSE(NeedsFenraInterpretScript(nullptr));
}

// Small maps on a bitmap at 1:1000, 0.1 m a pixel, through the default script, against the
// pictures in tests/data/render (checked by eye once; ULMAR_WRITE_GOLDEN=1 writes them anew).
class DomainMaps : public DomainInterprets {
protected:
  template <class E>
  static E* Square(double x, double y, int32_t barva, int32_t znacka) {
    // Unlike Area, x and y are the lower corner here, not the centre. The side of 8 units becomes
    // 80 pixels at 0.1 m a pixel.
    auto* e = New<E>();
    auto* a = New<TAreaElement>();
    for (auto [dx, dy] : {std::pair{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}})
      a->AddXY(x + dx, y + dy);
    a->RecalculateRect();
    e->SetGeometry(a);
    e->Barva = barva;
    e->Znacka = znacka;
    return e;
  }
  // The model drawn on a new white bitmap through the default script.
  ElementPtr<TBitmapDevice> Render(TEntity* model) {
    ElementPtr<TBitmapDevice> bitmap(New<TBitmapDevice>());
    bitmap->SetKillBitmap(true);
    bitmap->SetBitmap(new TBitmap(300, 200));
    bitmap->Projection()->VirtualScale = 1000;
    // 300 x 200 pixels at 0.1 m show 30 x 20 m, and with the centre at (15, 10) that is x 0..30
    // and y 0..20. Squares placed at 1, 11 or 21 thus lie wholly on the picture with gaps of 2 m
    // between them.
    bitmap->Projection()->ChangeProjection({15, 10}, 0.1 * bitmap->Page()->GetHRes(),
                                           bitmap->Page());
    bitmap->Page()->SetColor(clWhite);
    bitmap->Reset();
    ElementPtr<TUniversalInterpret> uni(New<TUniversalInterpret>());
    uni->SetScript(CreateFenraInterpretScript());
    // The renderer is run by hand because the target is this bitmap and not the recording canvas.
    // The order is fixed: the device first, then the input, the drawing and the close.
    uni->Reset(bitmap.get());
    uni->SetInput(model);
    uni->DoIt();
    uni->Close();
    // An EXPECT and not an ASSERT, since a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(uni->FailedPasses, 0);
    return bitmap;
  }
  // Row by row from y = 0, with the top byte masked off, so two states of a bitmap can be compared
  // as whole vectors.
  static std::vector<uint32_t> Pixels(TBitmapDevice& d) {
    std::vector<uint32_t> out;
    for (int y = 0; y < d.GetBitmap()->Height(); ++y)
      for (int x = 0; x < d.GetBitmap()->Width(); ++x)
        out.push_back(d.GetBitmap()->Pixel(x, y) & 0xFFFFFF);
    return out;
  }
  void ExpectMap(TEntity* model, const std::string& golden) {
    ElementPtr<TBitmapDevice> bitmap = Render(model);
    const std::string file = std::string(ULMAR_TEST_DATA) + "/render/" + golden;
    // The variable only has to exist, whatever its value. The picture is then written first and
    // read back below, so such a run compares the drawing with itself and says nothing about a
    // change in the map.
    if (std::getenv("ULMAR_WRITE_GOLDEN")) SavePng(*bitmap->GetBitmap(), file);
    std::unique_ptr<TBitmap> expected = LoadBitmapFile(file);
    ASSERT_TRUE(expected) << file;
    // The loops below use fixed bounds, so the size must be right before any pixel is read. A
    // fatal failure here leaves only this method, and the calling test goes on.
    ASSERT_EQ(expected->Width(), 300);
    ASSERT_EQ(expected->Height(), 200);
    // Counts the pixels that differ, with no tolerance: one is enough to fail, and the number
    // tells a small shift from a missing area.
    int differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        differ +=
            (expected->Pixel(x, y) & 0xFFFFFF) != (bitmap->GetBitmap()->Pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differ, 0) << golden;
  }
};

// A compartment's stands and stand groups: plain fills in their colours and the sample's
// hatches; a stand without a symbol code is left out.
TEST_F(DomainMaps, ForestMap) {
  ElementPtr<TEntity> model(New<TEntity>());
  model->AddElement(Square<Tgis_Porost>(1, 11, 3, 5));
  model->AddElement(Square<Tgis_PorostniSkupina>(11, 11, 4, 1001));
  model->AddElement(Square<Tgis_PorostniSkupina>(21, 11, 4, 1002));
  model->AddElement(Square<TSRFPlocha>(1, 1, 6, 1004));
  model->AddElement(Square<Tgis_LT>(11, 1, 11, 5));
  // Symbol code 0: the place at (21, 1) must stay white although the stand has a colour.
  model->AddElement(Square<Tgis_Porost>(21, 1, 3, 0));
  ExpectMap(model.get(), "forest_map.png");
}

// A selected stand group or parcel is shown over the map by the selection highlight (XOR):
// shown twice, the map is as it was.
TEST_F(DomainMaps, SelectedUnitsAreHighlightedOverTheirHatch) {
  ElementPtr<TEntity> model(New<TEntity>());
  auto* group = Square<Tgis_PorostniSkupina>(11, 11, 4, 1001);
  auto* parcel = Square<Tgis_Parcela>(1, 1, 7, 5);
  model->AddElement(group);
  model->AddElement(parcel);
  ElementPtr<TBitmapDevice> bitmap = Render(model.get());
  // The reference is taken from the finished map, before any highlight is drawn on it.
  const std::vector<uint32_t> map = Pixels(*bitmap);
  for (TGeometryElement* selected :
       {static_cast<TGeometryElement*>(group), static_cast<TGeometryElement*>(parcel)}) {
    ElementPtr<TSelectedGeometryInterpret> highlight(New<TSelectedGeometryInterpret>());
    // Draws on the bitmap that already holds the map. Nothing may clear it in between, or the
    // second showing would have no first one to cancel.
    auto show = [&] {
      highlight->Reset(bitmap.get());
      highlight->SetInput(selected);
      highlight->DoIt();
      highlight->Close();
    };
    // XOR with the same value twice gives the old pixel back. The loop relies on this as well: the
    // parcel's turn starts from the map that the group's second showing restored.
    show();
    EXPECT_NE(Pixels(*bitmap), map) << selected->ClassName();
    show();
    EXPECT_EQ(Pixels(*bitmap), map) << selected->ClassName();
  }
}

// Parcels in their colours, a parcel part and a parcel group hatched.
TEST_F(DomainMaps, CadastreMap) {
  ElementPtr<TEntity> model(New<TEntity>());
  model->AddElement(Square<Tgis_Parcela>(1, 11, 7, 5));
  model->AddElement(Square<Tgis_Parcela>(11, 11, 14, 5));
  model->AddElement(Square<Tgis_ParcelaCast>(21, 11, 2, 1003));
  model->AddElement(Square<Tgis_SkupinaParcel>(1, 1, 8, 1005));
  // Colour 7 is the same as the first parcel's, but with this code nothing is drawn, so the place
  // stays white.
  model->AddElement(Square<Tgis_Parcela>(11, 1, 7, 1999));  // a code the library lacks
  ExpectMap(model.get(), "cadastre_map.png");
}

}  // namespace
}  // namespace ulmar::test
