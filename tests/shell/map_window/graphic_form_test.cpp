// The stand-alone map window: a line script opens it by class name, shows a map in it and
// closes it; a fit to a small element stops at the lower limit of the scale; status texts
// go to its two panels; a quit during a pass frees the window only when the pass ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "geometry/shapes/poly_elements.h"
#include "model/values/type_elements.h"
#include "render/geometry_interprets/default_script.h"
#include "shell/map_window/graphic_form.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Drives a map window by script, by direct calls and by posted messages, on a fixture that
// supplies the root element, Run and Pump. Window() looks the element up by name at each call, so
// it gives null once a script has freed the window, where a stored pointer would dangle. The
// element and its form have separate lives: the form can go while the element stays, and several
// checks rest on that. Two tests hold the map in a local declared after the window, so they detach
// it with SetInput(nullptr) before the locals are destroyed in reverse order.
class GraphicFormTest : public ShellTest {
protected:
  TGraphicForm* Window() { return dynamic_cast<TGraphicForm*>(root->FindElementName("okno")); }
};

TEST_F(GraphicFormTest, ALineScriptOpensAMapWindowAndClosesIt) {
  auto* map = MakeRectMap();
  map->SetName("mapa");
  root->AddElement(map);
  Run({"ACTIVEELEMENT.CREATEELEMENT(TGraphicForm, okno)",
       "ACTIVEELEMENT.okno.Input = ACTIVEELEMENT.mapa", "ACTIVEELEMENT.okno.Text1 = 'S-JTSK'",
       "ACTIVEELEMENT.okno.DOIT()"});
  Pump();
  TGraphicForm* window = Window();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GraphicForm(), nullptr);
  EXPECT_TRUE(window->GraphicForm()->Visible());
  EXPECT_EQ(window->GetText1(), "S-JTSK");
  EXPECT_EQ(window->GraphicForm()->StatusBar->Panels().size(), 2u);
  window->GraphicForm()->UserResize(300, 200);
  Pump();
  const TBitmap& bitmap = window->GraphicForm()->Map->Image->Bitmap();
  int drawn = 0;
  // Each comparison adds 0 or 1, so the sum is the number of pixels that are not white; a blank
  // image gives 0.
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) drawn += bitmap.Pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(drawn, 1000) << "the map is drawn into the window";

  // Only the form goes here. The next line still dereferences Window(), so the element must stay
  // in the tree until FREE() removes it.
  Run({"ACTIVEELEMENT.okno.FreeForm = 'TRUE'"});
  EXPECT_EQ(Window()->GraphicForm(), nullptr);
  Run({"ACTIVEELEMENT.okno.FREE()"});
  EXPECT_EQ(Window(), nullptr);
  EXPECT_NE(root->FindElementName("mapa"), nullptr) << "the map outlives its window";
}

TEST_F(GraphicFormTest, AFitToASmallElementStopsAtTheLowestScale) {
  ElementPtr<TGraphicForm> window(New<TGraphicForm>());
  window->GraphicForm()->Show();
  window->GraphicForm()->UserResize(400, 300);
  ElementPtr<TRectEntity> map(MakeRectMap());
  window->SetInput(map.get());
  ElementPtr<TPolyLineElement> stand(New<TPolyLineElement>());
  // The two points span 10 to 14 and 10 to 13, which puts the centre at (12, 11.5), the values
  // checked below.
  stand->AddXY(10, 10);
  stand->AddXY(14, 13);
  stand->RecalculateRect();
  window->SetElementForProjection(stand.get());
  TPageProjection* p = window->Map()->GetProjection();
  // The fit without a raised limit is the baseline; the limit is set relative to it, so the test
  // does not depend on the window's exact drawing area.
  const double fitted = p->Scale;
  // A limit four times the fitted scale must win over the fit, while the centre still comes from
  // the element.
  window->MinScale = fitted * 4;
  window->SetElementForProjection(stand.get());
  EXPECT_DOUBLE_EQ(p->Scale, fitted * 4);
  EXPECT_NEAR(p->Center_X, 12, 1e-9) << "the element stays centred";
  EXPECT_NEAR(p->Center_Y, 11.5, 1e-9);
  // With a limit of 0 the same fit gives the first scale again, so the raised limit leaves nothing
  // behind in the projection.
  window->MinScale = 0;
  window->SetElementForProjection(stand.get());
  EXPECT_DOUBLE_EQ(p->Scale, fitted);
  window->SetInput(nullptr);
}

TEST_F(GraphicFormTest, TheMapsPropertiesAreTheWindowsToo) {
  ElementPtr<TGraphicForm> window(New<TGraphicForm>());
  window->GraphicForm()->Show();
  window->GraphicForm()->UserResize(400, 300);
  ElementPtr<TRectEntity> map(MakeRectMap());
  window->SetInput(map.get());
  TGraphicLinkTool* drawer = window->Map();
  ElementPtr<TInterpretScript> script(CreateGeometryInterpretScript());
  // Taken before the table runs, because the Zoom row changes the scale and compares the result
  // with this value.
  const double scale = drawer->GetProjection()->Scale;
  struct Case {
    const char* property;
    std::string value;  // written; empty: only read
    std::function<std::string()> map_has;
  };
  // Properties are read and written as text, so elements are compared by the decimal form of their
  // handles.
  auto handle = [](TElement* e) { return std::to_string(HandleOf(e)); };
  const Case cases[] = {
      {"PageColor", "255", [&] { return std::to_string(drawer->GetPageColor()); }},
      {"Projection", "", [&] { return handle(drawer->GetProjection()); }},
      {"InterpretScript", handle(script.get()),
       [&] { return handle(drawer->GetInterpretScript()); }},
      {"NewGroupName", "UPRAVY",
       [&] { return drawer->GetGroups()->FindElementName("UPRAVY") ? "UPRAVY" : ""; }},
      {"Monitors", "", [&] { return handle(drawer->GetMonitors()); }},
      {"LinkTools", "", [&] { return handle(drawer->GetLinkTools()); }},
      {"Zoom", "IN",
       [&] {
         // Zooming in divides the scale by 1.5, for example 3000 becomes 2000. The tolerance is
         // relative to the scale, and a miss returns an empty text that cannot equal "IN".
         return std::abs(drawer->GetProjection()->Scale - scale / 1.5) < scale * 1e-12 ? "IN" : "";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    if (!c.value.empty()) window->SetPropertyStringByName(c.property, c.value);
    // A written row expects the map to hold the value just set; a read-only row expects the window
    // to report what the map holds.
    const std::string expected =
        c.value.empty() ? window->GetPropertyStringByName(c.property) : c.value;
    EXPECT_EQ(c.map_has(), expected);
    // Two sides that both read "0" would compare equal, so a read-only row must also give a
    // nonzero handle.
    if (c.value.empty()) {
      EXPECT_NE(expected, "0") << "read from the map";
    }
  }
  window->SetInput(nullptr);
}

// Sees every repaint of the map's pass and whether the window still stood then.
struct Repaints {
  int seen = 0;
  int without_window = 0;
};
class TRepaintWatcher : public TTool {
  ULMAR_CLASS(TRepaintWatcher, TTool)
  TWeakRef<TGraphicForm> window;
  Repaints* repaints = nullptr;  // the test's: the watcher goes with the map
  void HandleMessage(TUlmarMessage*& message, bool&) override {
    // Other messages pass by uncounted, and the message itself is left untouched for whoever
    // handles it next.
    if (message->Message != tm_RePaint) return;
    ++repaints->seen;
    // Both conditions are needed: the element can still exist after its form has been freed, as
    // the end of the test shows.
    if (!window.Get() || !window->GraphicForm()) ++repaints->without_window;
  }
};
ULMAR_DEFINE_CLASS(TRepaintWatcher, "test")

TEST_F(GraphicFormTest, AQuitDuringAPassFreesTheWindowWhenThePassEnds) {
  ElementPtr<TOwnerEntity> owner(New<TOwnerEntity>());
  auto* window = New<TGraphicForm>();
  owner->AddElement(window);
  window->GraphicForm()->Show();
  window->GraphicForm()->UserResize(200, 150);
  ElementPtr<TRectEntity> map(MakeRectMap());
  window->SetInput(map.get());
  TGraphicLinkTool* drawer = window->Map();
  drawer->GetInterpretScript()->SetNewClassAndInterpret(TStringElement::StaticClass(),
                                                        New<TSlowInterpret>());
  // The cast is unchecked, so it relies on the drawer's interpret being a TUniversalInterpret.
  static_cast<TUniversalInterpret*>(drawer->GetInterpret())->GetTimer()->Interval = 1;
  Repaints repaints;
  auto* watcher = New<TRepaintWatcher>();
  watcher->window = window;
  watcher->repaints = &repaints;
  drawer->GetMonitors()->AddTool(watcher);
  window->DoIt();
  // The quit is posted after DoIt, so it waits in the queue and is handled inside Pump, along with
  // the work of the pass.
  window->PostMsg(tm_QuitTask, window, nullptr, false);
  Pump();
  // Without at least one repaint the zero below would prove nothing.
  EXPECT_GE(repaints.seen, 1);
  EXPECT_EQ(repaints.without_window, 0) << "the window stood while the pass ran";
  EXPECT_EQ(window->GraphicForm(), nullptr) << "and went with the quit";
  EXPECT_EQ(window->Map(), nullptr) << "so did the map";
  // The quit took the form and the map but not the element, so it is taken out of its owner and
  // then freed by hand.
  owner->RemoveElement(window);
  window->Free();
}

}  // namespace
}  // namespace ulmar::test
