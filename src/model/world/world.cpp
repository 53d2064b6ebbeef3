/*
 * Defines the root entity of the running system and ties it to the application's message and error
 * hooks. CreateWorld publishes the new object in World, and the hooks look World up at each call,
 * so they also work before a world exists and after FreeWorld. A queued element message comes in
 * through the message hook, passes HandleWinMessage and ends in DispatchElementMessage, which
 * delivers it and then sees to its release. The world reaches its main children through weak
 * references.
 */
#include "model/world/world.h"

#include "model/core/name_element.h"
#include "model/core/ulmar_message.h"
#include "model/core/world_hooks.h"
#include "model/register/system_register.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TObjectModel, "e_world")
ULMAR_DEFINE_CLASS(TWorld, "e_world")

TWorld* World = nullptr;

namespace {

// Read only when CreateWorld runs, so a later SetWorldClass leaves an existing world as it is.
const ClassInfo* world_class = nullptr;

// The folder part of a path, with its trailing separator.
std::string FolderOf(const std::string& path) {
  // A drive colon ends a folder too: "C:\bin\app.exe" gives "C:\bin\", "C:app.exe" gives "C:", and
  // a bare "app.exe" gives an empty string.
  const size_t end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// An element already being destroyed must not be freed a second time, and one that a container
// holds stays with that container.
void FreeUnlessHeld(TElement* element) {
  if (element && !element->Destroying() && !element->HeldByContainers()) element->Free();
}

}  // namespace

// The "Applic" properties keep nothing in the world: they go to the application in use at the
// moment of the call.
void TWorld::DescribeProperties(PropertyBuilder<TWorld>& b) {
  b.String(
      "ApplicExeName", [](TWorld&) { return Application().ExeName(); }, nullptr);
  b.String(
      "ApplicDir", [](TWorld&) { return FolderOf(Application().ExeName()); }, nullptr);
  b.String(
      "ApplicHelpFile", [](TWorld&) { return Application().HelpFile(); },
      [](TWorld&, const std::string& v) { Application().SetHelpFile(v); });
  b.String(
      "ApplicHint", [](TWorld&) { return Application().Hint(); },
      [](TWorld&, const std::string& v) { Application().SetHint(v); });
  b.Boolean(
      "ApplicShowHint", [](TWorld&) { return Application().ShowHint(); },
      [](TWorld&, bool v) { Application().SetShowHint(v); });
  b.Integer(
       "ApplicHintColor", [](TWorld&) { return Application().HintColor(); },
       [](TWorld&, int32_t v) { Application().SetHintColor(v); })
      .TypeName("TColor");
  b.Integer(
      "ApplicHintPause", [](TWorld&) { return Application().HintPause(); },
      [](TWorld&, int32_t v) { Application().SetHintPause(v); });
  b.String(
      "ApplicTitle", [](TWorld&) { return Application().Title(); },
      [](TWorld&, const std::string& v) { Application().SetTitle(v); });
  // Assigning stores the element in the global TestedElement, not in the world.
  b.Element<TOwnerElement>("TestElement", nullptr, [](TWorld&, TOwnerElement* e) {
     TestedElement = e;
   }).Command();
  b.Element<TOwnerEntity>("MainTool", &TWorld::GetMainTool, &TWorld::SetMainTool);
  b.Element<TSystemRegister>("SystemRegister", &TWorld::GetSysReg, &TWorld::SetSysReg);
  // An assignment is accepted and ignored, since GetObjectClasses alone decides which registry the
  // world holds.
  b.Element<TOwnerEntity>(
      "ObjectClasses", [](TWorld& w) -> TOwnerEntity* { return w.GetObjectClasses(); },
      [](TWorld&, TOwnerEntity*) {});
  b.Element<TObjectModel>("ObjectModel", &TWorld::GetObjectModel, &TWorld::SetObjectModel);
}

void TWorld::AfterConstruction() {
  inherited::AfterConstruction();
  GetObjectClasses();
}

void TWorld::BeforeDestruction() {
  // A world that is not the published one leaves the pointer alone.
  if (World == this) World = nullptr;
  // The registry serves the whole process: the world lets it go rather than free it.
  if (TUlmarClasses* classes = object_classes_.Get()) RemoveElement(classes);
  object_classes_ = nullptr;
  inherited::BeforeDestruction();
}

void TWorld::Error() {}

// Unlike the register and the object model, the main tool is not created on demand: without one
// Error runs and the result is null, so callers must check it.
TOwnerEntity* TWorld::GetMainTool() {
  TOwnerEntity* tool = main_tool_.Get();
  if (!tool) Error();
  return tool;
}

void TWorld::SetMainTool(TOwnerEntity* tool) { ReplaceHeld(main_tool_, tool); }

TSystemRegister* TWorld::GetSysReg() {
  return HeldChild<TSystemRegister>(system_register_, "System register");
}

void TWorld::SetSysReg(TSystemRegister* reg) { ReplaceHeld(system_register_, reg); }

// The first call that finds the registry names it and adopts it as a child; later calls take it
// from the weak reference. While there is no registry the result is null and nothing is
// remembered, so the next call tries again.
TUlmarClasses* TWorld::GetObjectClasses() {
  if (TUlmarClasses* classes = object_classes_.Get()) return classes;
  TUlmarClasses* classes = UlmarClasses;
  if (!classes) return nullptr;
  classes->SetName("ObjectClasses");
  AddElement(classes);
  object_classes_ = classes;
  return classes;
}

TObjectModel* TWorld::GetObjectModel() {
  return HeldChild<TObjectModel>(object_model_, "Object model");
}

void TWorld::SetObjectModel(TObjectModel* model) { ReplaceHeld(object_model_, model); }

// Both the id and the tag must match before the carrier is read as an element message; other
// messages leave `handled` untouched.
void TWorld::HandleWinMessage(TAppMessage& message, bool& handled) {
  if (message.Msg != ElementMessageId || message.WParam != ElementMessageTag) return;
  // Takes the reference directly, because GetMainTool would call Error whenever there is no main
  // tool.
  DispatchElementMessage(message, handled, main_tool_.Get());
}

void TWorld::HandleException(const Exception& error) {
  User().MessageBox("World Level Error :" + error.Message(), MessageKind::Error, MessageButtons::Ok,
                    "");
}

TWorld* CreateWorld() {
  const ClassInfo* cls = world_class;
  // A class that is abstract or not derived from TWorld is passed over for TWorld itself, which
  // keeps the cast below valid.
  if (!cls || !cls->InheritsFrom(TWorld::StaticClass()) || cls->IsAbstract())
    cls = TWorld::StaticClass();
  auto* world = static_cast<TWorld*>(cls->Create());
  World = world;
  return world;
}

void SetWorldClass(const ClassInfo* cls) { world_class = cls; }

void FreeWorld() {
  if (TWorld* world = World) {
    // Cleared before the free, so that a hook called during the teardown finds no world instead of
    // one half destroyed.
    World = nullptr;
    world->Free();
  }
}

void DispatchElementMessage(const TAppMessage& carrier, bool& handled, TOwnerEntity* mainTool) {
  TUlmarMessage* message = CarriedElementMessage(carrier);
  if (!message) return;  // its message is gone already
  // Kept because the handler may change what `message` names; the handle is taken while the object
  // is known to live.
  TUlmarMessage* const original = message;
  const THandle originalHandle = message->Handle();
  try {
    // A message outliving its sender, receiver or data is dropped, never delivered.
    if (!message->HasDeadReference()) {
      if (TElement* receiver = message->Receiver.Get()) {
        receiver->HandleMessage(message, handled);
      } else if (mainTool) {
        // Set before the call, so that the main tool finds itself named as the receiver.
        message->Receiver = mainTool;
        mainTool->HandleMessage(message, handled);
      }
    }
  } catch (...) {
    // A handler's error ends only its own delivery.
  }
  // The message the variable names now, unless the handler freed the original itself.
  TElement* last = message;
  // The original may be gone, so it is not touched but looked up by its handle: when that no
  // longer leads to the same object, nothing is left to free. If the variable names another
  // message by now, that one goes on to the release below.
  if (message == original && ElementByHandle(originalHandle) != original) last = nullptr;
  try {
    FreeUnlessHeld(last);
  } catch (...) {
  }
}

void InstallWorldHooks() {
  TApplication& app = Application();
  app.SetOnMessage([](TAppMessage& message, bool& handled) {
    if (World) {
      World->HandleWinMessage(message, handled);
    } else if (message.Msg == ElementMessageId && message.WParam == ElementMessageTag) {
      // Dispatched even without a world, because the dispatch is also what frees the carried
      // message.
      DispatchElementMessage(message, handled, nullptr);
    }
  });
  app.SetOnException([](const Exception& error) {
    if (World) {
      World->HandleException(error);
    } else {
      ShowError(error.Message());
    }
  });
  app.Queue().SetDiscardHook(&DiscardElementMessage);
  SetProcessMessagesHook([] { Application().ProcessMessages(); });
  SetProtocolHook([](const std::string& text) {
    // Posted without a receiver, so the dispatch passes it to the main tool later and not inside
    // the caller.
    TUlmarTextMessage::Create(tm_AddToProtocol, World, nullptr, text)->Post();
  });
}

// With a world but no main tool, GetMainTool also calls Error before the empty text is returned.
std::string MainToolPropString(const std::string& name) {
  if (!World) return {};
  TOwnerEntity* tool = World->GetMainTool();
  return tool ? tool->GetPropertyStringByName(name) : std::string();
}

}  // namespace ulmar
