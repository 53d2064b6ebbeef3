#pragma once
// The world: the root of the running system. Its children are the main tool, the system
// register, the class registry and the object model; it delivers queued element messages
// and shows the errors that nothing else caught.
#include <string>

#include "model/core/class_registry.h"
#include "model/core/owner_entity.h"
#include "platform/application/message_queue.h"
#include "platform/exception.h"

namespace ulmar {

class TSystemRegister;

// The container of the models that the application has loaded.
class TObjectModel : public TOwnerEntity {
  ULMAR_CLASS(TObjectModel, TOwnerEntity)
};

class TWorld : public TEntity {
  ULMAR_CLASS(TWorld, TEntity)

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Called when the main tool is asked for and there is none.
  virtual void Error();
  // The dispatcher of queued element messages, installed as the application's message hook.
  virtual void HandleWinMessage(TAppMessage& message, bool& handled);
  // Shows "World Level Error :" and the error's message.
  virtual void HandleException(const Exception& error);

  // The main tool is the shell's technology; any owner entity can stand in for it.
  TOwnerEntity* GetMainTool();
  void SetMainTool(TOwnerEntity* tool);
  TSystemRegister* GetSysReg();  // created on first use
  void SetSysReg(TSystemRegister* reg);
  TUlmarClasses* GetObjectClasses();  // the process-wide registry, held as a child
  TObjectModel* GetObjectModel();     // created on first use
  void SetObjectModel(TObjectModel* model);

  static void DescribeProperties(PropertyBuilder<TWorld>& b);

private:
  TWeakRef<TOwnerEntity> main_tool_;
  TWeakRef<TSystemRegister> system_register_;
  TWeakRef<TUlmarClasses> object_classes_;
  TWeakRef<TObjectModel> object_model_;
};

// The one world; none until the shell (or the basic main tool) creates it.
extern TWorld* World;

// A new world of the world class installed by SetWorldClass (TWorld when none is), held in
// World. The caller frees it with FreeWorld.
TWorld* CreateWorld();
// The class of the world that the running system creates: a higher folder installs its own
// world class (one derived from TWorld) when its classes are registered; none for TWorld.
void SetWorldClass(const ClassInfo* cls);
void FreeWorld();

// Delivers an element message: to its receiver, or with none to `mainTool` (which then
// becomes the receiver); a message whose sender, receiver or data no longer lives goes to
// nobody. The message is freed in every case. Errors of the handler are swallowed.
void DispatchElementMessage(const TAppMessage& carrier, bool& handled, TOwnerEntity* mainTool);

// Routes the application's messages and uncaught errors to World, frees element messages
// that the queue drops, lets long element walks process the application's messages, and
// posts protocol texts to the main tool.
void InstallWorldHooks();

// The main tool's published property in text form; "" without a world or a main tool.
std::string MainToolPropString(const std::string& name);

}  // namespace ulmar
