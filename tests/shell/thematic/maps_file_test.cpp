// A maps file read back from the model stream runs nothing when its maps are reset: its
// layer paths are walked from WORLD, never run as script lines.
#include <gtest/gtest.h>

#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/world/world.h"
#include "render/thematic/thematic_maps.h"
#include "shell_test_support.h"

namespace ulmar::test {
namespace {

class MapsFile : public ShellTest {};

TEST_F(MapsFile, PathsThatWouldRunCommandsFindNothingAndRunNothing) {
  // Each would create an element or run a tool if a line interpreter ran it.
  const char* paths[] = {
      "ACTIVEELEMENT.CREATEELEMENT(TOwnerEntity, HACKED)",
      "WORLD.ObjectModel.CREATEELEMENT(TOwnerEntity, HACKED)",
      "WORLD.ObjectModel.Name = HACKED",
      "CREATETOOL(TShellExecute, HACKED).DoIt",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    ElementPtr<TThematicMaps> maps(New<TThematicMaps>());
    maps->LayersPath = path;
    maps->UserMapsPath = path;
    maps->SetNewMap("Dreviny");
    maps->GetLastMap()->SetNewLayer("POROSTY");
    const Bytes saved = ModelStreamBytes(maps.get(), "Maps.ulm");
    ElementPtr<TElement> loaded(
        LoadModelStream(std::string(saved.begin(), saved.end()), "Maps.ulm"));
    auto* back = dynamic_cast<TThematicMaps*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->UserMapsPath, path);
    const size_t before = Protocol().size();
    back->SetPropertyBooleanByName("Reset", true);
    EXPECT_EQ(World->GetObjectModel()->FindElementName("HACKED"), nullptr);
    EXPECT_EQ(root->FindElementName("HACKED"), nullptr);
    EXPECT_NE(World->GetObjectModel()->GetName(), "HACKED");
    ASSERT_EQ(Protocol().size(), before + 1);
    EXPECT_EQ(Protocol().back(),
              std::string("ThematicMap Dreviny: Layers entity ") + path + " not found");
  }
}

}  // namespace
}  // namespace ulmar::test
