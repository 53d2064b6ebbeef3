// Desktops and their pages: page numbers and the neighbours' numbers written into the
// named texts of each page, finding, making current and deleting pages, and views with
// their projection, control views (a circle of them refused) and a desktop saved and
// loaded equal.
#include "cartography/desktops/desktops.h"

#include "cartography/desktops/views.h"
#include "cartography/rasters/graphic_file_element.h"
#include "cartography/sheets/smo.h"
#include "cartography_test_support.h"
#include "exchange/layers/layer_script.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/files/file_elements.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

bool Same(const TDoubleRect& a, const TDoubleRect& b) {
  return a.MinX == b.MinX && a.MinY == b.MinY && a.MaxX == b.MaxX && a.MaxY == b.MaxY;
}

// The element saved into a model stream and read back.
TElement* RoundTrip(TElement* e) {
  const Bytes bytes = ModelStreamBytes(e, "d.ulm");
  return LoadModelStream(std::string(bytes.begin(), bytes.end()), "d.ulm");
}

class Desktops : public CoordsTest {
protected:
  void SetUp() override {
    CoordsTest::SetUp();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    pages.reset(New<TMultiPageDesktop>());
    pages->NumberTextName = "Cislo";
    pages->LeftNumberTextName = "Vlevo";
    pages->RightNumberTextName = "Vpravo";
    pages->TopNumberTextName = "Nahore";
    pages->BottomNumberTextName = "Dole";
    pages->NoNumberText = "-";
  }
  void TearDown() override {
    pages.reset();
    CoordsTest::TearDown();
  }
  // Page of 0.2 x 0.3 m at column c, row r, with the five number texts.
  TDesktop* AddPage(int c, int r) {
    auto* page = New<TDesktop>();
    page->SetByDoubleRect({c * 0.2, r * 0.3, c * 0.2 + 0.2, r * 0.3 + 0.3});
    for (const char* name : {"Cislo", "Vlevo", "Vpravo", "Nahore", "Dole"}) {
      auto* text = New<TText>();
      text->SetName(name);
      page->AddElement(text);
    }
    pages->AddElement(page);
    return page;
  }
  std::string Text(TDesktop* page, const char* name) {
    auto* text = dynamic_cast<TText*>(page->FindElementName(name));
    return text ? text->Text : "?";
  }

  ElementPtr<TMultiPageDesktop> pages;
  std::vector<std::string> protocol;
};

TEST_F(Desktops, NumbersOfThePagesAndTheirNeighbours) {
  // Three pages: two side by side, one above the first.
  TDesktop* a = AddPage(0, 0);
  TDesktop* b = AddPage(1, 0);
  TDesktop* c = AddPage(0, 1);
  // A child of a number's name that is no text is left alone.
  auto* frame = New<TDrawRectangle>();
  frame->SetName("Vlevo");
  b->InsertElement(0, frame);
  pages->SetPropertyStringByName("FillNumbers", "TRUE");
  EXPECT_EQ(a->GetName(), "Page 1");
  EXPECT_EQ(c->GetName(), "Page 3");
  struct Row {
    TDesktop* page;
    const char *number, *left, *right, *top, *bottom;
  } rows[] = {
      {a, "1", "-", "2", "3", "-"}, {b, "2", "?", "-", "-", "-"}, {c, "3", "-", "-", "-", "1"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page->GetName());
    EXPECT_EQ(Text(r.page, "Cislo"), r.number);
    EXPECT_EQ(Text(r.page, "Vpravo"), r.right);
    EXPECT_EQ(Text(r.page, "Nahore"), r.top);
    EXPECT_EQ(Text(r.page, "Dole"), r.bottom);
    EXPECT_EQ(Text(r.page, "Vlevo"), r.left);  // "?": the frame of that name stays as it was
  }
  EXPECT_EQ(pages->GetActualPage(), c);  // the last one numbered
  EXPECT_EQ(pages->GetpageNumberByXY(0.3, 0.1), 2);
  EXPECT_EQ(pages->GetpageNumberByXY(5, 5), 0);
  EXPECT_EQ(pages->FindDesktopPageByXY(0.1, 0.4), c);
}

TEST_F(Desktops, FindingAndDeletingPages) {
  for (int i = 0; i < 3; ++i) AddPage(i, 0);
  struct Find {
    int n, current;
  } finds[] = {{0, 1}, {2, 2}, {3, 3}, {9, 3}, {-4, 1}};
  for (const Find& f : finds) {
    pages->SetPropertyStringByName("FIndPageNumber", std::to_string(f.n));
    EXPECT_EQ(pages->GetPropertyLongIntByName("ActualNumber"), f.current) << f.n;
  }
  pages->SetFindPageNumber(2);
  pages->SetPropertyStringByName("PageNumberToDelete", "2");
  ASSERT_EQ(pages->ElementsCount(), 2);
  EXPECT_EQ(pages->GetActualNumber(), 2);  // the last page after renumbering
  EXPECT_EQ(pages->GetDesktopPage(9)->GetName(), "Page 2");
  pages->SetPageNumberToDelete(7);  // no such page
  EXPECT_EQ(pages->ElementsCount(), 2);
  pages->SetPageNumberToDelete(1);
  pages->SetPageNumberToDelete(1);
  EXPECT_EQ(pages->ElementsCount(), 0);
  EXPECT_EQ(pages->GetActualNumber(), 0);
  EXPECT_EQ(pages->GetActualPage(), nullptr);
}

// Deleting is a command: nothing stores it, so a loaded model keeps all its pages.
TEST_F(Desktops, APageDeletionIsNeverStoredOrReplayed) {
  AddPage(0, 0);
  AddPage(1, 0);
  const ClassInfo* cls = TMultiPageDesktop::StaticClass();
  const PropInfo* p = cls->Properties()[cls->PropertyIndex("PageNumberToDelete")];
  EXPECT_TRUE(p->Command);
  EXPECT_FALSE(p->HasGetter());
  pages->SetPageNumberToDelete(2);
  AddPage(1, 0);
  ElementPtr<TElement> loaded(RoundTrip(pages.get()));
  auto* again = dynamic_cast<TMultiPageDesktop*>(loaded.get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ElementsCount(), 2);
  EXPECT_EQ(again->NoNumberText, "-");
}

TEST_F(Desktops, ADesktopHoldsItsMapSheet) {
  ElementPtr<TDesktop> desktop(New<TDesktop>());
  EXPECT_EQ(desktop->BrushColor, 0xFFFFFF);
  ElementPtr<TEntity> other(New<TEntity>());
  auto* kept = New<TSMO_5>();
  other->AddElement(kept);
  desktop->SetMapSpace(kept);
  EXPECT_EQ(desktop->GetMapSpace(), kept);
  EXPECT_EQ(kept->GetOwnersCount(), 2);
  desktop->SetMapSpace(New<TSMO_5>());
  EXPECT_NE(desktop->GetMapSpace(), kept);
  EXPECT_EQ(desktop->IndexOf(kept), -1);  // let go, alive with its other owner
  EXPECT_EQ(kept->GetOwnersCount(), 1);
}

class Views : public Desktops {
protected:
  // A frame of 0.1 x 0.08 m of paper at (x, y) on the desktop.
  TView* AddView(TDesktop* desktop, const char* name, double x, double y) {
    auto* view = New<TView>();
    view->SetName(name);
    view->SetByDoubleRect({x, y, x + 0.1, y + 0.08});
    desktop->AddElement(view);
    return view;
  }
};

TEST_F(Views, TheFrameShowsItsModelRectangle) {
  TDesktop* page = AddPage(0, 0);
  TView* view = AddView(page, "Mapa", 0.05, 0.1);
  EXPECT_EQ(view->PenStyle, psDot);
  EXPECT_EQ(view->BrushStyle, bsClear);
  EXPECT_TRUE(Same(view->GetModelRect(), {0, 0, 0, 0}));  // no scale yet
  view->SetScale(10000);
  view->SetModelCenterX(-744600);
  view->SetModelCenterY(-1051700);
  const TDoubleRect r = view->GetModelRect();
  EXPECT_NEAR(r.MinX, -745100, 1e-6);
  EXPECT_NEAR(r.MaxX, -744100, 1e-6);
  EXPECT_NEAR(r.MinY, -1052100, 1e-6);
  EXPECT_NEAR(r.MaxY, -1051300, 1e-6);
  TViewProjection* p = view->GetProjection();
  EXPECT_NEAR(p->GetViewX(-744600), 0.05, 1e-12);
  EXPECT_NEAR(p->GetModelY(0.08), -1051300, 1e-6);
  // Fitting a rectangle takes the larger of the two scales, centred on it.
  p->SetModelView({0, 0, 2000, 800});
  EXPECT_NEAR(view->GetScale(), 20000, 1e-9);
  EXPECT_NEAR(view->GetModelCenterX(), 1000, 1e-9);
  // Without a control view the centre reads as set, whatever the offset.
  view->ModelDeltaX = 55;
  view->SetModelCenterX(100);
  EXPECT_EQ(view->GetModelCenterX(), 100);
}

TEST_F(Views, ControlViewsAndACircleOfThem) {
  TDesktop* page = AddPage(0, 0);
  TView* main = AddView(page, "Hlavni", 0.01, 0.01);
  TView* detail = AddView(page, "Detail", 0.01, 0.15);
  TView* third = AddView(page, "Treti", 0.11, 0.15);
  main->SetScale(10000);
  main->SetModelCenterX(1000);
  main->SetModelCenterY(2000);
  detail->SetScale(5000);
  detail->ControlViewName = "Hlavni";
  detail->ModelDeltaX = 50;
  detail->ModelDeltaY = -50;
  third->SetScale(5000);
  third->ControlViewName = "Detail";
  third->ModelDeltaX = 1;
  EXPECT_EQ(detail->GetControlView(), main);
  EXPECT_EQ(detail->GetModelCenterX(), 1050);
  EXPECT_EQ(detail->GetModelCenterY(), 1950);
  EXPECT_EQ(detail->GetProjection()->Center_X, 1050);  // written into its own projection
  EXPECT_EQ(third->GetModelCenterX(), 1051);
  EXPECT_EQ(third->GetModelCenterY(), 1950);
  // A circle: the chain is refused once with a text and each view keeps its own centre.
  main->ControlViewName = "Treti";
  protocol.clear();
  EXPECT_EQ(third->GetModelCenterX(), third->GetProjection()->Center_X);
  EXPECT_EQ(third->GetModelCenterX(), third->GetProjection()->Center_X);
  EXPECT_TRUE(Same(main->GetModelRect(), main->GetProjection()->GetModelView()));
  EXPECT_EQ(protocol.size(), 2u);    // once for each view that asked
  main->ControlViewName = "Hlavni";  // itself
  EXPECT_EQ(main->GetModelCenterX(), 1000);
}

TEST_F(Views, ADesktopOfTwoPagesIsSavedAndLoadedEqual) {
  for (int i = 0; i < 2; ++i) {
    TDesktop* page = AddPage(i, 0);
    TView* main = AddView(page, "Hlavni", 0.02, 0.02);
    main->SetScale(i == 0 ? 10000 : 5000);
    main->SetModelCenterX(-744600);
    main->SetModelCenterY(-1051700);
    main->SetAngle(0.25);
    TView* detail = AddView(page, "Detail", 0.02, 0.15);
    detail->SetScale(2000);
    detail->ControlViewName = "Hlavni";
    detail->ModelDeltaX = 100;
    auto* label = New<TText>();
    label->SetName("Titulek");
    label->Text = "Lesní úsek";
    label->SetByDoubleRect({0.02, 0.26, 0.15, 0.27});
    page->AddElement(label);
    auto* picture = New<TBMPFileElement>();
    picture->SetByDoubleRect({0.12, 0.02, 0.18, 0.06});
    page->AddElement(picture);
  }
  pages->FillNumbers();
  ElementPtr<TElement> loaded(RoundTrip(pages.get()));
  auto* again = dynamic_cast<TMultiPageDesktop*>(loaded.get());
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->ElementsCount(), 2);
  for (int i = 0; i < 2; ++i) {
    TDesktop* page = again->GetDesktopPage(i);
    auto* main = dynamic_cast<TView*>(page->FindElementName("Hlavni"));
    auto* detail = dynamic_cast<TView*>(page->FindElementName("Detail"));
    ASSERT_TRUE(main && detail);
    EXPECT_EQ(main->GetScale(), i == 0 ? 10000 : 5000);
    EXPECT_EQ(main->GetAngle(), 0.25);
    EXPECT_TRUE(Same(
        main->GetModelRect(),
        dynamic_cast<TView*>(pages->GetDesktopPage(i)->FindElementName("Hlavni"))->GetModelRect()));
    EXPECT_EQ(detail->GetModelCenterX(), -744500);
    EXPECT_EQ(Text(page, "Cislo"), std::to_string(i + 1));
    EXPECT_EQ(dynamic_cast<TText*>(page->FindElementName("Titulek"))->Text, "Lesní úsek");
  }
}

TEST_F(Views, TheModelOfTheModelScriptIsRead) {
  TDesktop* page = AddPage(0, 0);
  TView* view = AddView(page, "VEKTOR", 0.01, 0.01);
  auto* script = dynamic_cast<TModelScript*>(view->GetModelScript());
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(view->GetModelScript(), script);  // made once, as the child "Model Script"
  EXPECT_EQ(script->GetName(), "Model Script");
  script->AddLayer("ARE", "parcely.shp");
  script->FillWildNames(FromHostPath(std::string(ULMAR_SAMPLES) + "/vrstvy"));
  view->SetPropertyStringByName("ReadModel", "TRUE");
  auto* model = dynamic_cast<TRectEntity*>(view->GetModel());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "VIEWMODEL");
  EXPECT_GT(model->ElementsCount(), 0);
  // Without a scale the view is centred on what was read; "VEKTOR" is the tested element.
  EXPECT_EQ(view->GetModelCenterX(), (model->GetMinX() + model->GetMaxX()) / 2);
  EXPECT_EQ(TestedElement.Get(), model);
  TestedElement = nullptr;
}

// Views come with projects from outside: what ReadElement makes is data, never a tool, and
// its lines set only properties that are read, written and stored.
TEST_F(Views, ReadElementMakesDataAndNeverATool) {
  TDesktop* page = AddPage(0, 0);
  TView* view = AddView(page, "Mapa", 0.01, 0.01);
  struct Case {
    const char* class_name;
    std::vector<std::string> lines;
    bool made;
    const char* property;  // read back by name when made
    const char* value;
  };
  const Case cases[] = {
      {"TText", {"Text=Hájenka", "@Name=popis"}, true, "Text", "Hájenka"},
      {"Text", {"@Name=popis"}, true, "Name", "popis"},  // the leading "T" may be left out
      {"TText", {"NoSuchProperty=1", "Text"}, true, "Text", ""},
      // A file element's name would rename its file: never set from outside.
      {"TFileElement", {"FileName=a.txt", "Name=b.txt"}, true, "FileName", "a.txt"},
      // A command runs nothing: the view does not read its model.
      {"TView", {"ReadModel=TRUE", "@Name=druhy"}, true, "Name", "druhy"},
      {"TNoSuchClass", {"Text=x"}, false, "", ""},
      {"TSaver", {"FileName=x.ulm"}, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    protocol.clear();
    ElementPtr<TElement> made(view->ReadElement(c.class_name, c.lines));
    ASSERT_EQ(made.get() != nullptr, c.made);
    if (!c.made) continue;
    EXPECT_EQ(made->GetPropertyStringByName(c.property), c.value);
    if (auto* file = dynamic_cast<TFileElement*>(made.get())) {
      EXPECT_NE(file->GetName(), "b.txt");
    }
    if (auto* other = dynamic_cast<TView*>(made.get())) {
      EXPECT_EQ(other->GetModel(), nullptr);
    }
    EXPECT_TRUE(protocol.empty());
  }
  EXPECT_EQ(protocol, std::vector<std::string>{"Pohled nevytváří nástroje: TSaver"});
}

}  // namespace
}  // namespace ulmar::test
