/*
 * Gives each test its own copy of the sample root and a fresh, inactive host on a shown form, with
 * handlers that write into one event list. Control runs from SetUp through MakeHost; Activate and
 * OpenSample then take the host as far as a test needs. Restart and TearDown take it down in one
 * order: the form with the host, then the world, then the queued messages.
 */
#include "host/host_fixture.h"

#include "render/thematic/thematic_maps.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/host_window.h"

namespace ulmar::test {

void HostTest::SetUp() {
  ShellPackageTest::SetUp();
  std::filesystem::copy(std::string(ULMAR_SAMPLES) + "/ulmar01", scratch.Path(),
                        std::filesystem::copy_options::recursive);
  // RootDirectory is global, so its value is kept for TearDown to put back.
  previous_root_ = RootDirectory;
  MakeHost();
}

void HostTest::MakeHost() {
  form = std::make_unique<TForm>();
  host = &form->Create<TUlmar01>("Ulmar01");
  host->SetAlign(TAlign::alClient);
  form->Show();
  // Sized before any switch-on, so the first drawing already has 400 x 300 pixels.
  form->UserResize(400, 300);
  host->Directory_Root = FromHostPath(scratch.Path().string()) + "\\";
  // The name is captured by value because the handlers outlive this call.
  const auto record = [this](const char* name) { return [this, name] { events.push_back(name); }; };
  host->OnSelect = record("OnSelect");
  host->OnNewModel = record("OnNewModel");
  host->OnNewDATA = record("OnNewDATA");
  host->OnMapsChange = record("OnMapsChange");
  host->OnContinualLoadStart = record("OnContinualLoadStart");
  host->OnContinualLoadEnd = record("OnContinualLoadEnd");
  host->OnContinualChanged = [this](bool) { events.push_back("OnContinualChanged"); };
  host->OnProjectionCHanged = [this](double x, double y, double scale) {
    events.push_back("OnProjectionCHanged");
    projections.push_back({x, y, scale});
  };
}

// Tools are added before the window is shown and started. A failed start marks the test as failed
// and returns null, which the caller must check.
std::unique_ptr<THostWindow> HostTest::StartWindow(
    const std::function<void(THostWindow&)>& addTools) {
  auto window = std::make_unique<THostWindow>();
  if (addTools) addTools(*window);
  window->Show();
  if (window->Start(FromHostPath(scratch.Path().string()) + "\\", "Ukazka\\LES.jpv")) return window;
  ADD_FAILURE() << "the host window did not start";
  return nullptr;
}

void HostTest::Restart() {
  form.reset();
  FreeWorld();
  app->ClearMessages();
  MakeHost();
}

void HostTest::TearDown() {
  form.reset();
  FreeWorld();
  app->ClearMessages();
  RootDirectory = previous_root_;
  ShellPackageTest::TearDown();
}

void HostTest::Activate() {
  host->SetActive(true);
  Pump();
}

void HostTest::OpenSample() {
  Activate();
  host->LoadProject("Ukazka\\LES.jpv");
  Pump();
}

// Needs an active host. The old "MAPS" goes first, so a lookup by that name finds the new one.
TThematicMaps* HostTest::SetMaps(const std::vector<std::string>& names) {
  auto* maps = New<TThematicMaps>();
  maps->SetName("MAPS");
  World->GetObjectModel()->FreeElement(Model("MAPS"));
  World->GetObjectModel()->AddElement(maps);
  for (const std::string& name : names) maps->SetNewMap(name);
  return maps;
}

int HostTest::DrawnPixels(TUlmar01* of) {
  const TBitmap& bitmap = (of ? of : host)->MapFrame()->Image->Bitmap();
  int drawn = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) != 0xFFFFFFu) ++drawn;
  return drawn;
}

int HostTest::Count(const std::string& event) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const std::string& e : events) n += e == event;
  return n;
}

}  // namespace ulmar::test
