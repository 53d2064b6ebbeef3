// The script file of a general renderer: a script that sets it runs the file on the
// renderer; a model file never does, neither on loading nor on drawing, and a renderer
// that a model file brought runs one only while scripts named by data are trusted.
#include <filesystem>
#include <string>

#include "../stream_test_support.h"
#include "exchange/drawing/model_drawing.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/model_loading.h"
#include "render/general_interprets/general_interprets.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

class GeneralInterpretScripts : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    marker = dir.File("marker.ulm");
    // Saving a model is a mark that the script ran; it also sets the renderer up.
    script = dir.File("nastav.kel");
    ScratchDir::Put(script, "ACTIVEELEMENT.PropText = {'Name'}\nTSave('" + marker + "')\n");
  }
  void TearDown() override {
    SetLoadedScriptsTrusted(false);
    StreamTest::TearDown();
  }
  bool Marked() const { return std::filesystem::exists(marker); }

  ScratchDir dir;
  std::string marker, script;
};

TEST_F(GeneralInterpretScripts, AScriptSettingTheFileRunsItOnTheRenderer) {
  ElementPtr<TGeneralTextInterpret> r(New<TGeneralTextInterpret>());
  r->SetPropertyStringByName("FileName", script);
  EXPECT_TRUE(Marked());
  EXPECT_EQ(r->PropText, "Name");
  EXPECT_EQ(r->GetPropertyStringByName("FileName"), "");
}

TEST_F(GeneralInterpretScripts, AStoredFileNameRunsNothingOnLoadingOrDrawing) {
  StreamBuilder s;
  s.Class("TGeneralTextInterpret", 0, {{"FileName", tkLString}, {"PropText", tkLString}});
  s.Record(0, 0).Str(0, script).Str(1, "Cislo").End();
  const std::string file = dir.File("model.ulm");
  ScratchDir::Put(file, s.Bytes());
  ElementPtr<TElement> model(LoadModelFile(file));
  auto* r = dynamic_cast<TGeneralTextInterpret*>(model.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->PropText, "Cislo");  // the stored properties are read
  TModelPicture picture;
  picture.File = dir.File("model.png");
  picture.Width = picture.Height = 20;
  picture.Extent = {0, 0, 20, 20};
  DrawModel(model.get(), picture);
  EXPECT_FALSE(Marked());
  // Set afterwards on the loaded renderer, the file runs only once data is trusted.
  r->SetPropertyStringByName("FileName", script);
  EXPECT_FALSE(Marked());
  EXPECT_EQ(r->PropText, "Cislo");
  ASSERT_FALSE(protocol.empty());
  EXPECT_NE(protocol.back().find("nespustil"), std::string::npos) << protocol.back();
  SetLoadedScriptsTrusted(true);
  r->SetPropertyStringByName("FileName", script);
  EXPECT_TRUE(Marked());
  EXPECT_EQ(r->PropText, "Name");
}

}  // namespace
}  // namespace ulmar::test
