// The stand group and parcel part selectors as tool actions: each action makes its selector
// of the action's settings, with the frames of its units, once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/selectors/unit_selectors.h"
#include "editor_harness.h"

namespace ulmar::test {

namespace {

// Adds nothing to the harness: the actions are only asked to make their tools, and nothing is
// clicked.
class UnitSelectorActionTest : public EditorTest {};

TEST_F(UnitSelectorActionTest, EachActionMakesItsSelectorOnce) {
  struct Case {
    // Returns the base type, so that actions of different classes fit in one table. The list
    // creates the action, and the reference is used only while that list lives.
    std::function<TSelectorAction&(TUlmarActionList&)> make;
    std::string selector;
  } cases[] = {
      {[](TUlmarActionList& l) -> TSelectorAction& {
         return l.Create<Tgis_SkupinaSelectAction>("Tgis_SkupinaSelectAction");
       },
       "Tgis_PorostniSkupinaSelector"},
      {[](TUlmarActionList& l) -> TSelectorAction& {
         return l.Create<Tgis_ParcelaSelectAction>("Tgis_ParcelaSelectAction");
       },
       "Tgis_ParcelaCastSelector"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    auto list = std::make_unique<TUlmarActionList>(nullptr);
    TSelectorAction& action = c.make(*list);
    action.sel_LevelName = "WORLD.ObjectModel.R.parcely";
    // The plain selector action defaults to true, so false shows that the setting really reaches
    // the selector.
    action.sel_MultiSelect = false;
    action.sel_PixelTolerance = 8;
    action.CreateTool();
    // One cast serves both cases; the class name checked below tells the two selectors apart.
    auto* selector = dynamic_cast<TUnitAreaSelector*>(action.Tool());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->ClassName(), c.selector);
    EXPECT_EQ(action.Name(), "Action_" + c.selector);
    EXPECT_EQ(selector->LevelName, "WORLD.ObjectModel.R.parcely");
    EXPECT_FALSE(selector->MultiSelect);
    EXPECT_EQ(selector->PixelTolerance, 8);
    EXPECT_NE(selector->GetFrameSelector(), nullptr) << "the frames of its units";
    action.CreateTool();
    // The pointer is compared, so a second selector with equal settings would fail.
    EXPECT_EQ(action.Tool(), selector) << "a living tool is kept";
  }
}

}  // namespace

}  // namespace ulmar::test
