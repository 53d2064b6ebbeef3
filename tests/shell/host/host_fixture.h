#pragma once
// The host component on a window of 400 x 300 pixels, started on a copy of the sample root
// "samples/ulmar01", and what it reports: every event it raised, by name, in order.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "render/colors/color_palette.h"
#include "shell/host/host_component.h"
#include "shell/projects/project_descriptors.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar {
class THostWindow;
class TThematicMaps;
}  // namespace ulmar

namespace ulmar::test {

class HostTest : public ShellPackageTest {
protected:
  void SetUp() override;
  void TearDown() override;
  void BeforeCounting() override { SystemColorPalette(); }

  // A host program's window with its tools added, shown and started on the root with the
  // sample project "Ukazka\LES.jpv" (none, with a failure, when it did not start).
  std::unique_ptr<THostWindow> StartWindow(const std::function<void(THostWindow&)>& addTools);
  // The system ends and starts again on the same root: a new, inactive component.
  void Restart();
  // Switches the component on and delivers what it posted.
  void Activate();
  // Activates and opens the sample project "LES" (the sample forest, drawn).
  void OpenSample();
  void Pump() { app->ProcessMessages(); }
  // Thematic maps of those names in place of the sample's maps entity.
  TThematicMaps* SetMaps(const std::vector<std::string>& names);
  // Pixels of the map's bitmap that are not the page's white (of another host's map when
  // given).
  int DrawnPixels(TUlmar01* of = nullptr);
  // The events raised so far with that name.
  int Count(const std::string& event) const;
  std::string Internal(const std::string& relative) const {
    return FromHostPath(scratch.File(relative));
  }
  TElement* Model(const std::string& name) {
    return World ? World->GetObjectModel()->FindElementName(name) : nullptr;
  }

  ScopedApplication app;
  ScopedHeadlessGui gui;
  testing::ScratchDir scratch;
  std::unique_ptr<TForm> form;
  TUlmar01* host = nullptr;
  std::vector<std::string> events;
  std::vector<std::vector<double>> projections;  // each OnProjectionCHanged's x, y, scale

private:
  void MakeHost();
  std::string previous_root_;
};

}  // namespace ulmar::test
