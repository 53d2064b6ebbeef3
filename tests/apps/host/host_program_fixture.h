#pragma once
// The host window with the tools the program adds to it, started on a copy of the sample root
// with the sample project "Ukazka\LES.jpv" open.
#include <memory>

#include "editing/editing_classes.h"
#include "host/host_fixture.h"
#include "host_actions.h"
#include "shell/host/data_models.h"
#include "shell/host/host_window.h"

namespace ulmar::test {

// The parcels of the project's cadastre, over all its territories.
inline int DataParcelCount() {
  Tgis_ParcelModel* model = DataParcelModel();
  int count = 0;
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* katastr = dynamic_cast<Tgis_Katastr*>(model->Get(i)))
      count += katastr->GetParcely()->ElementsCount();
  return count;
}

class HostProgramTest : public HostTest {
protected:
  void BeforeCounting() override {
    HostTest::BeforeCounting();
    RegisterEditingClasses();
  }
  void SetUp() override {
    HostTest::SetUp();
    window = StartWindow([this](THostWindow& w) { AddTools(w); });
    ASSERT_NE(window, nullptr);
    Pump();
  }
  void TearDown() override {
    window.reset();
    HostTest::TearDown();
  }
  // What the program adds to its window before it starts.
  virtual void AddTools(THostWindow& w) { AddEditingActions(w); }

  std::unique_ptr<THostWindow> window;
};

}  // namespace ulmar::test
