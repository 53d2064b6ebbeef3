#pragma once
// The host program's window on the Qt backend, started on a copy of the sample root with the
// sample project; Pump lets Qt and the system's queue run in turn.
#include <QApplication>

#include <memory>

#include "host/host_fixture.h"
#include "platform/files/paths.h"
#include "platform/gui/qt/qt_gui.h"
#include "shell/host/host_window.h"

namespace ulmar::test {

class HostWindowQtFixture : public HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    qt = std::make_unique<ScopedQtGui>();
    window = StartWindow([this](THostWindow& w) { AddTools(w); });
    ASSERT_NE(window, nullptr);
    Pump();
  }
  void TearDown() override {
    window.reset();
    qt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HostTest::TearDown();
  }
  // What a program adds to its window before it starts.
  virtual void AddTools(THostWindow&) {}
  void Pump() {
    QCoreApplication::processEvents();
    HostTest::Pump();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<ScopedQtGui> qt;
  std::unique_ptr<THostWindow> window;
};

}  // namespace ulmar::test
