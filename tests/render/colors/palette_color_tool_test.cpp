#include "render/colors/palette_color_tool.h"

#include "model/core/class_registry.h"
#include "render/render_test_support.h"

namespace ulmar::test {
namespace {

using PaletteColorTool = RenderTest;

TEST_F(PaletteColorTool, GivesTheWindowsColourOrTheRGBCodeOfAColourCode) {
  struct Case {
    const char* color;
    const char* win_fenra;
    const char* result;
  };
  const Case cases[] = {
      {"0", "false", "16777215"},    // palette index 0: white
      {"11", "false", "255"},        // palette index 11: red
      {"16", "false", "0"},          // past the palette: black
      {"-31744", "false", "255"},    // red in bits 10-14
      {"-31", "false", "16711680"},  // blue in bits 0-4
      {"65547", "false", "255"},     // 16 bits of it: 11
      {"-31744", "true", "-31744"},  // an RGB code stays
      {"11", "true", "-31744"},      // the palette's red as its RGB code
      {"0", "true", "-32767"},       // white
      {"13", "true", "-32768"},      // black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.color) + " " + c.win_fenra);
    // Made as scripts make it, by name.
    ElementPtr<TTool> tool(dynamic_cast<TTool*>(GetUlmarClass("TPaletteColorToRGB")->Create()));
    ASSERT_NE(tool, nullptr);
    tool->SetPropertyNumber(0, c.color);
    tool->SetPropertyNumber(1, c.win_fenra);
    tool->DoIt();
    EXPECT_EQ(tool->GetPropertyStringByName("Result"), c.result);
  }
}

}  // namespace
}  // namespace ulmar::test
