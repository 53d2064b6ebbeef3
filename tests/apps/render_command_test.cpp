// `ulmar render` end to end: the sample model made by its line script, drawn into PNG and
// PDF files; the pictures are compared with ones checked by eye and kept in tests/data.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "platform/canvas/picture_io.h"
#include "platform/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// In `in` when given (the saving tool writes relative names there).
int Status(const std::string& args, const std::string& in = "") {
  const std::string command = (in.empty() ? "" : "cd '" + in + "' && ") +
                              std::string(ULMAR_PROGRAM) + " " + args + " >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class RenderCommand : public ::testing::Test {
protected:
  // The model the line script saves, in the scratch directory.
  std::string MakeModel(const std::string& script, const std::string& name) {
    EXPECT_EQ(Status("run " + script, dir.Path().string()), 0);
    return dir.File(name);
  }
  static void ExpectPicture(const std::string& made, const std::string& golden) {
    std::unique_ptr<TBitmap> a = LoadBitmapFile(made);
    std::unique_ptr<TBitmap> b = LoadBitmapFile(std::string(ULMAR_TEST_DATA) + "/render/" + golden);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Width(), b->Width());
    ASSERT_EQ(a->Height(), b->Height());
    int differ = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x) differ += a->Pixel(x, y) != b->Pixel(x, y);
    EXPECT_EQ(differ, 0) << made << " against " << golden;
  }
  ScratchDir dir;
};

TEST_F(RenderCommand, SampleBecomesPngAndPdf) {
  const std::string model = MakeModel(std::string(ULMAR_SAMPLES) + "/mapa.kel", "mapa");
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("mapa.png") + " --size 300x250"), 0);
  ExpectPicture(dir.File("mapa.png"), "mapa.png");
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("mapa.PDF") + " --size 300x250"), 0);
  EXPECT_EQ(ScratchDir::Contents(dir.File("mapa.PDF")).substr(0, 5), "%PDF-");
  // A part of it, at a given scale.
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("part.png") +
                   " --size 200x200 --extent -745000,-1052000,-744600,-1051700 --scale 2000"),
            0);
  ExpectPicture(dir.File("part.png"), "mapa_part.png");
}

TEST_F(RenderCommand, SecondModel) {
  const std::string model = MakeModel(std::string(ULMAR_TEST_DATA) + "/render/cesta.kel", "cesta");
  ASSERT_EQ(Status("render " + model + " --out " + dir.File("cesta.png") + " --size 120x80"), 0);
  ExpectPicture(dir.File("cesta.png"), "cesta.png");
}

TEST_F(RenderCommand, BadArgumentsAreUsageErrors) {
  const std::string model = MakeModel(std::string(ULMAR_SAMPLES) + "/mapa.kel", "mapa");
  const std::string out = " --out " + dir.File("x.png");
  for (const std::string& args :
       {std::string("render"), "render " + model, "render --out " + dir.File("x.png"),
        "render " + model + out + " --size 0x10", "render " + model + out + " --size 10",
        "render " + model + out + " --extent 1,2,3", "render " + model + out + " --extent 5,0,1,1",
        "render " + model + out + " --scale -3", "render " + model + out + " --colour red",
        "render " + model + " " + model + out})
    EXPECT_EQ(Status(args), 2) << args;
  EXPECT_EQ(Status("render --help"), 0);
}

TEST_F(RenderCommand, DamagedOrMissingModelIsAnError) {
  ScratchDir::Put(dir.File("broken"), std::string("ULM0") + std::string(40, '\x7f'));
  ScratchDir::Put(dir.File("text"), "no model at all");
  for (const std::string& name : {"broken", "text", "missing"})
    EXPECT_EQ(Status("render " + dir.File(name) + " --out " + dir.File("x.png")), 1) << name;
  EXPECT_EQ(Status("render " + dir.Path().string() + " --out " + dir.File("x.png")), 1);
}

}  // namespace
}  // namespace ulmar::test
