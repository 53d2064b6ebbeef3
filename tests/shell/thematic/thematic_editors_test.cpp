// The map-manager frame and the thematic-maps editor on the headless GUI: switching maps and
// what it posts, the menu's scripts, the frames per kind of layer in the map's order, edits
// of a layer and of a link, the redraw request, and a map edited and saved read back equal.
#include "shell/thematic/thematic_editors.h"

#include <gtest/gtest.h>

#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/message_kinds.h"
#include "platform/numbers/number_format.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

// Drives the map-manager frame and the maps editor as a user would, then checks the maps, the
// posted messages and the scripts run. The fixture builds two maps and puts the frame into a
// recording owner, where its posted messages arrive and Kinds drains them. Editor tests queue a
// responder before DoIt, because DoIt runs the dialog and the responder plays the user while it is
// open. The responder works on the form's layer frames, and the maps are examined after DoIt
// returns.
class ThematicEditors : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    maps.reset(New<TThematicMaps>());
    // Both maps get the same layers, so the tests can count on places: map 0 is Dreviny and map 1
    // is Vek, and in each 0 is PLOCHY, 1 is CESTY and 2 is POPIS until a link is inserted.
    for (const char* name : {"Dreviny", "Vek"}) {
      maps->SetNewMap(name);
      TThematicMap* map = maps->GetLastMap();
      map->SetNewLayer("PLOCHY");
      map->SetNewLayer("CESTY");
      // This type is what gives CESTY the lines frame in the editor; PLOCHY, left at its default,
      // gets the plain one.
      Last(map)->LayerType = "LIN";
      map->SetNewLayer("POPIS");
      // One name follows its comma with a blank and one without. The text frame still has to offer
      // three entries, and picking entry 1 has to give "Druh" without the blank.
      Last(map)->ItemsString = "Cislo, Druh,Vek";
      Last(map)->SetAsText(true);
    }
    maps->MapName = "Vek";
    owner.reset(New<TRecordingOwner>());
    frame = New<TMapManagerFrame>();
    owner->AddElement(frame);
  }
  // The owner, and the frame in it, go before the maps that the frame was given, and both go
  // before the base's TearDown.
  void TearDown() override {
    owner.reset();
    maps.reset();
    ShellTest::TearDown();
  }
  // The cast is unchecked, so the map's last layer must really be a TThematicLayer.
  static TThematicLayer* Last(TThematicMap* map) {
    return static_cast<TThematicLayer*>(map->GetLastLayer());
  }
  TThematicMap* Map(int i) { return static_cast<TThematicMap*>(maps->Get(i)); }
  // Pumps first, because messages wait in the queue until then, and clears the record afterwards,
  // so that a call reports just what came since the previous one.
  std::vector<int> Kinds() {
    Pump();
    std::vector<int> kinds;
    for (const Seen& s : owner->seen) kinds.push_back(s.kind);
    owner->seen.clear();
    return kinds;
  }
  // Each frame of the editor's layer panel from the top: its kind, name and label.
  static std::vector<std::string> Describe(TThematicMapsEditor_Form& form) {
    std::vector<std::string> shown;
    for (TThematicLayerEditor_Frame* f : form.LayerFrames()) {
      // "plain" means that neither cast held, so the frame of a link reads as plain too.
      const char* kind = dynamic_cast<TThematicLayerTextEditor_Frame*>(f)    ? "text"
                         : dynamic_cast<TThematicLinesLayerEditor_Frame*>(f) ? "lines"
                                                                             : "plain";
      shown.push_back(std::string(kind) + " " + f->Name() + " " + f->l_LayerName->Caption());
    }
    return shown;
  }

  ElementPtr<TThematicMaps> maps;
  ElementPtr<TRecordingOwner> owner;
  TMapManagerFrame* frame = nullptr;
};

TEST_F(ThematicEditors, SettingTheMapsSwitchesOnceAndTheCurrentMapAgainDoesNothing) {
  // Here the maps are passed as a handle through the named property; the next test passes the
  // pointer to SetMaps.
  frame->SetPropertyLongIntByName("Maps", maps->Handle());
  TComboBox* combo = frame->ManagerFrame()->Combo;
  EXPECT_EQ(combo->Items().Count(), 2);
  // Vek is the second map, and MapName made it the current one before the frame saw the maps.
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->DropDownCount, 20);
  EXPECT_EQ(combo->Hint(), "Výběr mapy pro zobrazení");
  // The first assignment counts as a switch. The order matters: the change is announced before the
  // redraw is asked for.
  EXPECT_EQ(Kinds(), (std::vector<int>{tm_ChangeThematic, tm_BreakAndReview}));
  EXPECT_TRUE(combo->UserSelect(1));  // the current map
  EXPECT_EQ(Kinds(), std::vector<int>{});
  EXPECT_TRUE(combo->UserSelect(0));
  EXPECT_EQ(maps->MapName, "Dreviny");
  EXPECT_EQ(Kinds(), (std::vector<int>{tm_ChangeThematic, tm_BreakAndReview}));
}

TEST_F(ThematicEditors, TheMenuRunsItsScriptsAndOpensTheEditor) {
  frame->SetMaps(maps.get());
  Kinds();
  TMenuItem& items = frame->ManagerFrame()->PopupMenu1->Items();
  ASSERT_EQ(items.Count(), 4);
  items.Find("Obnovit mapy")->Click();
  Pump();
  EXPECT_EQ(scripts, std::vector<std::string>{"QOV\\NewMaps.KEL"});
  items.Find("Vypnout všechny vrstvy")->Click();
  items.Find("Zapnout všechny vrstvy")->Click();
  // The list grows over the whole test. The two switch scripts are expected without a pump, so
  // they have to run within the click itself.
  EXPECT_EQ(scripts, (std::vector<std::string>{"QOV\\NewMaps.KEL", "QOV\\Maps_Actual_SwitchOff.KEL",
                                               "QOV\\Maps_Actual_SwitchOn.KEL"}));
  frame->ManagerFrame()->SpeedButton1->Click();
  items.Find("Nastavení vrstev")->Click();
  EXPECT_EQ(gui->ModalForms().size(), 4u);  // the two switches, the button and the menu item
  for (const std::string& form : gui->ModalForms()) EXPECT_EQ(form, "ThematicMapsEditor_Form");
}

TEST_F(ThematicEditors, OneFrameOfItsKindPerLayerInTheMapsOrder) {
  TThematicMap* vek = Map(1);
  auto* link = New<TThematicConnection>();
  link->SetName("CESTY_CONNECT");
  link->ConnectionType = 1;
  // Inserted at 1, the link pushes CESTY to 2 and POPIS to 3. The frames below are numbered by
  // these places, links included.
  vek->InsertElement(1, link);
  auto* low = New<TThematicConnection>();
  low->SetName("stary");
  // The map now holds five elements but shows four frames: this link, with ConnectionType left
  // unset and another form of name, gets none.
  vek->AddElement(low);
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  editor->AddCaption = "Mapa:";
  gui->QueueResponder([&](TForm&) {
    TThematicMapsEditor_Form& form = *editor->EditorForm();
    EXPECT_EQ(Describe(form), (std::vector<std::string>{
                                  "plain ThematicLayer_0 PLOCHY",
                                  "plain ThematicLayer_1 CESTY_CONNECT",
                                  "lines ThematicLayer_2 CESTY",
                                  "text ThematicLayer_3 POPIS",
                              }));
    EXPECT_EQ(form.Caption(), "Mapa: Vek");
    EXPECT_EQ(form.MapList->Count(), 2);
    EXPECT_EQ(form.MapList->ItemIndex(), 1);
    // These pointers serve only until another map is chosen, which replaces the frames, so the
    // checks on them come before UserSelect.
    std::vector<TThematicLayerEditor_Frame*> frames = form.LayerFrames();
    EXPECT_EQ(static_cast<TThematicLayerTextEditor_Frame*>(frames[3])->Combo->Items().Count(), 3);
    EXPECT_TRUE(frames[1]->cb_Active->Checked());  // a link without layers shows active
    // Another map chosen: its frames replace these.
    EXPECT_TRUE(form.MapList->UserSelect(0));
    EXPECT_EQ(Describe(form).size(), 3u);
    EXPECT_EQ(form.Caption(), "Mapa: Dreviny");
    return mrCancel;
  });
  editor->SetInput(maps.get());
  editor->DoIt();
  EXPECT_EQ(gui->ModalForms().size(), 1u);
}

TEST_F(ThematicEditors, AnEditInALinkFrameChangesEveryLinkedLayer) {
  TThematicMap* vek = Map(1);
  auto* link = New<TThematicConnection>();
  link->SetName("X_CONNECT");
  link->ConnectionType = 1;
  // The linked layers belong to Dreviny while the link sits in Vek, so an edit in Vek's dialog has
  // to reach a map that is not on show.
  link->AddElement(Map(0)->Get(0));
  link->AddElement(Map(0)->Get(1));
  vek->InsertElement(0, link);
  // With the comma as separator, "0,004" reads as 0.004.
  DecimalSeparatorPin comma{','};
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  // Answers the colour dialog that the click on ColorPanel opens, so it has to be queued before
  // that click.
  gui->QueueDialogResponder([](TCommonDialog& dialog) {
    static_cast<TColorDialog&>(dialog).Color = 0x0000FF;
    return true;
  });
  gui->QueueResponder([&](TForm&) {
    // The link was inserted at 0, so the frames are 0 the link, 1 PLOCHY, 2 CESTY and 3 POPIS.
    std::vector<TThematicLayerEditor_Frame*> frames = editor->EditorForm()->LayerFrames();
    frames[0]->cb_Active->UserClick();  // switched off
    frames[0]->cb_UseColor->UserClick();
    frames[0]->ColorPanel->Click();
    auto* lines = static_cast<TThematicLinesLayerEditor_Frame*>(frames[2]);
    lines->cb_LinePoints->UserClick();
    auto* text = static_cast<TThematicLayerTextEditor_Frame*>(frames[3]);
    text->Combo->UserSelect(1);
    text->ed_Size->UserSetText("0,004");
    // Checked while the dialog is still open: the size reaches the layer as it is typed.
    EXPECT_DOUBLE_EQ(Last(vek)->TextSize, 0.004);
    text->ed_Size->UserSetText("0,00x");  // no number: the size stays
    return mrCancel;
  });
  editor->SetInput(maps.get());
  editor->DoIt();
  for (int i : {0, 1}) {
    auto* layer = static_cast<TThematicLayer*>(Map(0)->Get(i));
    EXPECT_TRUE(layer->SwitchedOff) << i;
    EXPECT_TRUE(layer->UseColor) << i;
    EXPECT_EQ(layer->Color, 0x0000FF) << i;
  }
  // Layer 2 of Dreviny was not put into the link, so it stays on.
  EXPECT_FALSE(static_cast<TThematicLayer*>(Map(0)->Get(2))->SwitchedOff);
  EXPECT_TRUE(static_cast<TThematicLayer*>(vek->Get(2))->LinePoints);
  TThematicLayer* label = Last(vek);
  EXPECT_EQ(label->PropertyName, "Druh");
  EXPECT_DOUBLE_EQ(label->TextSize, 0.004);
  // Result is the modal result of the form, and mrCancel is 2. Cancelling does not take back the
  // edits checked above.
  EXPECT_EQ(editor->Result, 2);
}

TEST_F(ThematicEditors, TheRedrawGoesToThePostToolOrItsOwners) {
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  editor->SetReView(true);  // no post tool: nothing
  EXPECT_EQ(Kinds(), std::vector<int>{});
  editor->SetPostTool(frame);
  editor->SetPropertyBooleanByName("ReView", true);
  // Without DirectPost the request goes on to the owners of the post tool, here the recorder that
  // holds the frame.
  EXPECT_EQ(Kinds(), std::vector<int>{tm_Review});
  editor->DirectPost = true;
  ElementPtr<TRecordingTool> target(New<TRecordingTool>());
  // The target sits in the same owner, so the empty list below shows that DirectPost reaches the
  // tool itself and passes its owner by.
  owner->AddElement(target.get());
  editor->SetPostTool(target.get());
  editor->EditorForm()->b_ReView->Click();
  EXPECT_EQ(Kinds(), std::vector<int>{});
  ASSERT_EQ(target->others.size(), 1u);
  EXPECT_EQ(target->others[0].first, tm_Review);
  // The ElementPtr holds the target as well, so it leaves the owner before that pointer lets it
  // go.
  owner->RemoveElement(target.get());
}

TEST_F(ThematicEditors, AMapEditedAndSavedReadsBackEqual) {
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  gui->QueueResponder([&](TForm&) {
    std::vector<TThematicLayerEditor_Frame*> frames = editor->EditorForm()->LayerFrames();
    frames[0]->cb_Active->UserClick();
    static_cast<TThematicLinesLayerEditor_Frame*>(frames[1])->cb_SimpleLines->UserClick();
    static_cast<TThematicLayerTextEditor_Frame*>(frames[2])->ed_PropName->UserSetText("Vek");
    return mrCancel;
  });
  editor->SetInput(maps.get());
  editor->DoIt();
  maps->SetClearIt(true);
  const Bytes saved = ModelStreamBytes(maps.get(), "Maps.ulm");
  ElementPtr<TElement> loaded(LoadModelStream(std::string(saved.begin(), saved.end()), "Maps.ulm"));
  auto* back = dynamic_cast<TThematicMaps*>(loaded.get());
  ASSERT_NE(back, nullptr);
  // Saving the loaded maps again must give the same bytes, which also covers properties that are
  // not compared one by one below.
  EXPECT_EQ(ModelStreamBytes(back, "Maps.ulm"), saved);
  // The edits were made in Vek, so finding them in the actual map shows that the choice of map
  // came through the stream too.
  auto* vek = static_cast<TThematicMap*>(back->GetActualMap());
  ASSERT_NE(vek, nullptr);
  EXPECT_TRUE(static_cast<TThematicLayer*>(vek->Get(0))->SwitchedOff);
  EXPECT_TRUE(static_cast<TThematicLayer*>(vek->Get(1))->SimpleLines);
  auto* label = static_cast<TThematicLayer*>(vek->Get(2));
  EXPECT_EQ(label->PropertyName, "Vek");
  ASSERT_NE(label->GetInterpret(), nullptr);
  // The name typed into the frame must also be in the layer's own renderer after loading, not just
  // in PropertyName.
  EXPECT_EQ(label->GetInterpret()->GetPropertyStringByName("PropText"), "Vek");
}

}  // namespace
}  // namespace ulmar::test
