// The renderers set up by properties, through the recording canvas: label recipes, label
// heights on paper and on the map, one label per part of a multi area, the formatted block
// in pixels and in model units, and the class filter.
#include "render/general_interprets/general_interprets.h"

#include <string>
#include <vector>

#include "geometry/layers/geometry_elements.h"
#include "interpret_test_support.h"
#include "render/recording/polyline_device.h"
#include "render/text/text_documents.h"

namespace ulmar::test {
namespace {

class GeneralInterprets : public InterpretTest {
protected:
  void SetUp() override {
    InterpretTest::SetUp();
    stand.reset(New<TGeometryElement>());
    stand->SetName("12A1");
    stand->Index = 255;                            // red as RGB
    stand->SetByDoubleRect({100, 200, 140, 240});  // X, Y = 100, 200
  }
  void TearDown() override {
    stand.reset();
    InterpretTest::TearDown();
  }
  void Draw(TInterpret* r, TElement* e, TDevice* on = nullptr) {
    canvas.ClearCalls();
    r->Reset(on ? on : device);
    r->SetInput(e);
    r->DoIt();
    r->Close();
  }
  std::vector<CanvasCall> Texts() const {
    std::vector<CanvasCall> texts;
    for (const CanvasCall& c : canvas.Calls())
      if (c.Op == CanvasOp::TextOut) texts.push_back(c);
    return texts;
  }
  ElementPtr<TGeneralTextInterpret> Labels(const std::string& recipe) {
    ElementPtr<TGeneralTextInterpret> r(New<TGeneralTextInterpret>());
    r->SetProcessClassName("TGeometryElement");
    r->PropText = recipe;
    r->PropX = "X";
    r->PropY = "Y";
    r->ValHeight = 0.002;  // 2 mm
    return r;
  }

  ElementPtr<TGeometryElement> stand;
};

TEST_F(GeneralInterprets, RecipesOfLiteralsAndProperties) {
  struct Case {
    const char* recipe;
    const char* label;
  } cases[] = {
      {"'Porost',Name", "Porost 12A1 "},
      {"Name", "12A1 "},
      {"Name,'ha'", "12A1 ha "},
      {"'it''s'", "it's "},
      {"'a,b'", "a  "},  // the comma ends the literal; "b'" names no property
      {"Index, 'x' ", "255 x "},
      {"Nothing", " "},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeneralLabelText(stand.get(), c.recipe), c.label) << c.recipe;
}

TEST_F(GeneralInterprets, ALabelIsCentredOnItsPointInItsFontAndColour) {
  ElementPtr<TGeneralTextInterpret> r = Labels("'Porost',Name");
  r->ValFont = "DejaVu Sans";
  r->PropColor = "Index";
  Draw(r.get(), stand.get());
  const std::vector<CanvasCall> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Porost 12A1 ");
  EXPECT_EQ(texts[0].Font.Name, "DejaVu Sans");
  EXPECT_EQ(texts[0].Font.Color, 255);
  const double w = device->TextModelWidth(texts[0].Text);
  const double t = device->TextModelHeight(texts[0].Text);
  const TPoint at = device->Projection()->GetPagePoint(100 - w / 2, 200 + t / 2);
  EXPECT_EQ(texts[0].Args[0], at.X);
  EXPECT_EQ(texts[0].Args[1], at.Y);
  EXPECT_GT(w, 0);
  // The font's name from a property of the element.
  r->PropFont = "Name";
  Draw(r.get(), stand.get());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].Font.Name, "12A1");
}

// A pixel is 0.1 mm of paper. On paper (AbsSize) the label keeps its size on the page; on
// the map it is 2 mm at the virtual scale (1:5 000) and grows as the map is zoomed in.
TEST_F(GeneralInterprets, HeightsOnPaperAndOnTheMap) {
  struct Case {
    bool abs;
    double scale;
    int height;
  } cases[] = {
      {true, 10000, -20}, {true, 5000, -20},  {false, 10000, -10},
      {false, 5000, -20}, {false, 2500, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.abs) + " " + std::to_string(c.scale));
    ElementPtr<TGeneralTextInterpret> r = Labels("Name");
    r->AbsSize = c.abs;
    device->Projection()->ChangeProjection({500, 400}, c.scale, device->Page());
    Draw(r.get(), stand.get());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Font.Height(), c.height);
  }
  // The height from a property; none or a text that is no number draws nothing.
  struct Skip {
    const char* property;
    double value;
    size_t labels;
  } skips[] = {{"", 0, 0}, {"", -1, 0}, {"Name", 0.002, 0}, {"Index", 0, 1}};
  for (const Skip& s : skips) {
    ElementPtr<TGeneralTextInterpret> r = Labels("Name");
    r->PropHeight = s.property;
    r->ValHeight = s.value;
    Draw(r.get(), stand.get());
    EXPECT_EQ(Texts().size(), s.labels) << s.property << " " << s.value;
  }
  // A position that is no number drops the label silently.
  ElementPtr<TGeneralTextInterpret> r = Labels("Name");
  r->PropX = "Name";
  Draw(r.get(), stand.get());
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(protocol.empty());
}

TEST_F(GeneralInterprets, AMultiAreaGetsALabelPerPart) {
  auto* multi = New<TMultiAreaElement>();
  for (double x0 : {100.0, 300.0}) {
    auto* part = Shape<TAreaElement>({{x0, 100}, {x0 + 100, 100}, {x0 + 100, 200}, {x0, 200}});
    part->SetAbsRefX(x0 + 50);
    part->SetAbsRefY(150);
    multi->AddElement(part);
  }
  multi->RecalculateRect();
  stand->SetGeometry(multi);
  ElementPtr<TGeneralTextInterpret> r = Labels("Name");
  Draw(r.get(), stand.get());
  const std::vector<CanvasCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  const double w = device->TextModelWidth("12A1 "), t = device->TextModelHeight("12A1 ");
  TPageProjection* p = device->Projection();
  EXPECT_EQ(texts[0].Args[0], p->GetPagePoint(150 - w / 2, 150 + t / 2).X);
  EXPECT_EQ(texts[1].Args[0], p->GetPagePoint(350 - w / 2, 150 + t / 2).X);
  EXPECT_EQ(texts[1].Args[1], p->GetPagePoint(350 - w / 2, 150 + t / 2).Y);
}

// Off the canvas the label is still written, in the font as it was, without a height test.
TEST_F(GeneralInterprets, OtherDevicesGetTheLabelWithoutAFont) {
  auto* forward = New<TPolyLine_Device>();
  keeper->AddElement(forward);
  forward->SetDevice(device);
  ElementPtr<TGeneralTextInterpret> r = Labels("Name");
  r->ValHeight = 0;
  r->ValFont = "Nope";
  Draw(r.get(), stand.get(), forward);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].Font.Name, "Nope");
}

class FormattedBlocks : public GeneralInterprets {
protected:
  void SetUp() override {
    GeneralInterprets::SetUp();
    r.reset(New<TGeneralFormatedTextBlockInterpret>());
    r->SetProcessClassName("TGeometryElement");
    TFormatedTextBlock* block = r->GetTextBlock();
    block->SetNewStyle(true);
    style = block->GetParagraphStyle();
    style->FontName = "DejaVu Sans";
    style->TextColor = RGB(0, 0, 200);
    block->SetNextParagraphName("first");
    TParagraph* first = block->GetActualParagraph();
    first->Text = "Porost ";
    first->SetNextText(Variable("Name"));
    block->SetNextParagraphName("second");
    TParagraph* second = block->GetActualParagraph();
    second->SetNextText(Variable("Nothing"));  // an empty value
    auto* end = New<TFormatedText>();
    end->Text = "konec";
    second->SetNextText(end);
  }
  void TearDown() override {
    r.reset();
    GeneralInterprets::TearDown();
  }
  static TVariableText* Variable(const std::string& property) {
    auto* v = New<TVariableText>();
    v->SetName(property);
    return v;
  }

  ElementPtr<TGeneralFormatedTextBlockInterpret> r;
  TParagraphStyle* style = nullptr;
};

TEST_F(FormattedBlocks, PixelModeStartsAtTheGivenPixels) {
  style->TextSize = 12;
  style->LineSize = 15;
  r->ValX = 10.4;
  r->ValY = 20.6;
  Draw(r.get(), stand.get());
  const std::vector<CanvasCall> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].ToString(), "TextOut(10,21,\"Porost \")");
  const int w = device->TextWidth("Porost ");
  EXPECT_EQ(texts[1].ToString(), "TextOut(" + std::to_string(10 + w) + ",21,\"12A1\")");
  // The empty variable part draws nothing and leaves the run where it was.
  EXPECT_EQ(texts[2].ToString(), "TextOut(10,36,\"konec\")");
  EXPECT_EQ(texts[0].Font.Height(), -12);
  EXPECT_EQ(texts[0].Font.Name, "DejaVu Sans");
  EXPECT_EQ(texts[0].Font.Color, RGB(0, 0, 200));
  // The template keeps what was filled in.
  EXPECT_EQ(r->GetTextBlock()->GetActualParagraph()->ElementsCount() > 0, true);
  // No size in pixel mode: nothing.
  style->TextSize = 0;
  Draw(r.get(), stand.get());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(FormattedBlocks, ModelModeFromTheElementsPoint) {
  style->TextHeight = 0.003;  // 3 mm on paper: 30 m, 30 pixels at 1:10 000
  style->LineHeight = 0.005;
  r->AbsSize = true;
  r->PropX = "X";
  r->PropY = "Y";
  Draw(r.get(), stand.get());
  const std::vector<CanvasCall> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  TPageProjection* p = device->Projection();
  EXPECT_EQ(texts[0].Args[0], p->GetPageX(100));
  EXPECT_EQ(texts[0].Args[1], p->GetPageY(200));
  EXPECT_EQ(texts[0].Font.Height(), -30);
  EXPECT_EQ(texts[2].Args[0], p->GetPageX(100));
  EXPECT_EQ(texts[2].Args[1], p->GetPageY(200 - 50));
  // Without a point the block starts in the page's upper left corner.
  r->PropX.clear();
  Draw(r.get(), stand.get());
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[0].Args[0], 0);
  EXPECT_EQ(Texts()[0].Args[1], 0);
}

TEST_F(FormattedBlocks, ABlockGivenIsReferredToAndTheOwnOneLetGo) {
  ElementPtr<TFormatedTextBlock> given(New<TFormatedTextBlock>());
  const size_t before = LiveElementCount();
  r->SetTextBlock(given.get());
  EXPECT_EQ(r->GetTextBlock(), given.get());
  EXPECT_LT(LiveElementCount(), before);  // its own block and paragraphs went
  EXPECT_LT(r->IndexOf(given.get()), 0);
  r->SetTextBlock(nullptr);
  EXPECT_NE(r->GetTextBlock(), given.get());  // a new empty one of its own
}

TEST_F(GeneralInterprets, ClassFilters) {
  ElementPtr<TGeneralInterpret> r(New<TGeneralInterpret>());
  EXPECT_FALSE(r->IsItsClass(stand.get()));
  EXPECT_FALSE(r->QGoInside(stand.get()));
  r->SetPropertyStringByName("ProcessClassName", "TRectEntity");
  r->SetPropertyStringByName("InsideClassName", "TGeometryElementCollection");
  EXPECT_EQ(r->GetPropertyStringByName("ProcessClassName"), "TRectEntity");
  EXPECT_TRUE(r->IsItsClass(stand.get()));
  EXPECT_TRUE(r->QProcessBefore(stand.get()));
  EXPECT_FALSE(r->QGoInside(stand.get()));
  ElementPtr<TGeometryElementCollection> layer(New<TGeometryElementCollection>());
  EXPECT_TRUE(r->QGoInside(layer.get()));
  r->SetPropertyStringByName("ProcessClassName", "TNoSuchClass");
  EXPECT_EQ(r->GetPropertyStringByName("ProcessClassName"), "");
  EXPECT_FALSE(r->IsItsClass(stand.get()));
  // The script file is a command: read back empty.
  EXPECT_EQ(r->GetPropertyStringByName("FileName"), "");
}

}  // namespace
}  // namespace ulmar::test
