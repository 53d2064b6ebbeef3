#pragma once
// Receivers that record what reaches them, and a fixture with a fresh application whose
// hooks are the world's.
#include <functional>
#include <string>
#include <vector>

#include "model/core/ulmar_message.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "model_test_support.h"
#include "platform/application/application.h"

namespace ulmar::test {

struct Delivery {
  std::string receiver;  // name of the element whose handler ran
  int32_t code = 0;
  THandle messageReceiver = 0;  // the message's Receiver as the handler saw it
  THandle sender = 0;
};

// Records every message it receives into a shared log; handles the codes it is told to and
// runs an optional action first.
class TRecorder : public TOwnerEntity {
  ULMAR_CLASS(TRecorder, TOwnerEntity)

  std::vector<Delivery>* Log = nullptr;
  std::vector<int32_t> Handles;  // codes it marks handled
  std::function<void(TUlmarMessage*&)> Action;

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

class MessageTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    InstallWorldHooks();
  }
  void TearDown() override {
    FreeWorld();
    app->ClearMessages();
    ModelTest::TearDown();
  }
  TRecorder* Recorder(const std::string& name, std::vector<int32_t> handles = {}) {
    auto* r = New<TRecorder>();
    r->SetName(name);
    r->Log = &log;
    r->Handles = std::move(handles);
    return r;
  }

  ScopedApplication app;
  std::vector<Delivery> log;
};

}  // namespace ulmar::test
