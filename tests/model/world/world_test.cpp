#include "message_test_support.h"
#include "model/world/basic_main_tool.h"

namespace ulmar::test {
namespace {

// A world that counts its Error calls.
class TCountingWorld : public TWorld {
  ULMAR_CLASS(TCountingWorld, TWorld)
  int Errors = 0;
  void Error() override { ++Errors; }
};
ULMAR_DEFINE_CLASS(TCountingWorld, "world_test")

// A progress message as the tool framework makes it: the main tool reads it by property.
class TTestProgressMessage : public TUlmarMessage {
  ULMAR_CLASS(TTestProgressMessage, TUlmarMessage)
  int32_t MaxProgress = 0;
  int32_t Progress = 0;
  int32_t MinProgress = 0;
  std::string ProcessName;
  static void DescribeProperties(PropertyBuilder<TTestProgressMessage>& b) {
    b.Integer("MaxProgress", &TTestProgressMessage::MaxProgress, nullptr);
    b.Integer("Progress", &TTestProgressMessage::Progress, nullptr);
    b.Integer("MinProgress", &TTestProgressMessage::MinProgress, nullptr);
    b.String("ProcessName", &TTestProgressMessage::ProcessName, nullptr);
  }
};
ULMAR_DEFINE_CLASS(TTestProgressMessage, "world_test")

std::vector<std::string> ChildNames(TEntity& entity) {
  std::vector<std::string> names;
  for (int i = 0; i < entity.ElementsCount(); ++i) names.push_back(entity.Get(i)->GetName());
  return names;
}

class WorldTest : public MessageTest {};

TEST_F(WorldTest, NewWorldHoldsTheRegistryAsItsOnlyChild) {
  TWorld* world = CreateWorld();
  EXPECT_EQ(World, world);
  EXPECT_EQ(ChildNames(*world), (std::vector<std::string>{"ObjectClasses"}));
  EXPECT_EQ(world->GetObjectClasses(), UlmarClasses);
  EXPECT_TRUE(UlmarClasses->IsMyOwner(world));
}

TEST_F(WorldTest, FreeingTheWorldLeavesTheRegistryForTheNextWorld) {
  const int entries = UlmarClasses->ElementsCount();
  for (int round = 0; round < 2; ++round) {
    TWorld* world = CreateWorld();
    world->GetObjectModel();
    FreeWorld();
    EXPECT_EQ(World, nullptr);
    ASSERT_NE(UlmarClasses, nullptr);
    EXPECT_EQ(UlmarClasses->ElementsCount(), entries);
    EXPECT_FALSE(UlmarClasses->IsMyOwner(world));
    ElementPtr<TElement> made(CreateElementByName("Entity"));
    EXPECT_NE(made, nullptr) << "creation by name still works after world " << round;
  }
}

TEST_F(WorldTest, TheWorldClassInstalledIsTheOneCreated) {
  SetWorldClass(TCountingWorld::StaticClass());
  TWorld* world = CreateWorld();
  EXPECT_EQ(world->ClassName(), "TCountingWorld");
  FreeWorld();
  // A class that is no world, or none, gives the plain world.
  for (const ClassInfo* cls :
       {TObjectModel::StaticClass(), static_cast<const ClassInfo*>(nullptr)}) {
    SetWorldClass(cls);
    EXPECT_EQ(CreateWorld()->ClassName(), "TWorld");
    FreeWorld();
  }
}

TEST_F(WorldTest, PartsAreCreatedOnceOnFirstUse) {
  TWorld* world = CreateWorld();
  TObjectModel* model = world->GetObjectModel();
  EXPECT_EQ(world->GetObjectModel(), model);
  EXPECT_EQ(model->GetName(), "Object model");
  EXPECT_EQ(ChildNames(*world), (std::vector<std::string>{"ObjectClasses", "Object model"}));
}

TEST_F(WorldTest, ReplacingAPartFreesTheOldOneWhenTheWorldWasItsOnlyOwner) {
  TWorld* world = CreateWorld();
  TRecorder* first = Recorder("first");
  TRecorder* second = Recorder("second");
  world->SetMainTool(first);
  const THandle firstHandle = first->Handle();
  world->SetMainTool(second);
  EXPECT_EQ(ElementByHandle(firstHandle), nullptr);
  EXPECT_EQ(world->GetMainTool(), second);
  EXPECT_EQ(world->IndexOf(second), 1);

  // Shared with another owner: only let go.
  ElementPtr<TEntity> other = MakeElement<TEntity>();
  other->AddElement(second);
  world->SetMainTool(nullptr);
  EXPECT_EQ(ElementByHandle(second->Handle()), second);
  EXPECT_EQ(world->IndexOf(second), -1);

  world->SetMainTool(second);
  world->SetMainTool(second);  // the same tool again is kept, not freed
  EXPECT_EQ(world->GetMainTool(), second);
  other.reset();
  EXPECT_EQ(world->GetMainTool(), second);
}

TEST_F(WorldTest, AskingForAMissingMainToolCallsError) {
  auto* world = New<TCountingWorld>();
  World = world;
  EXPECT_EQ(world->GetMainTool(), nullptr);
  EXPECT_EQ(world->Errors, 1);
  EXPECT_EQ(ChildNames(*world), (std::vector<std::string>{"ObjectClasses"}));
}

TEST_F(WorldTest, UncaughtErrorsShowTheWorldLevelBox) {
  CreateWorld();
  app->HandleException(std::make_exception_ptr(EConvertError("Chybná hodnota")));
  ASSERT_EQ(user->Records().size(), 1u);
  EXPECT_EQ(user->Records()[0].text, "World Level Error :Chybná hodnota");
  EXPECT_EQ(user->Records()[0].kind, MessageKind::Error);
}

TEST_F(WorldTest, ApplicationPropertiesActOnTheApplication) {
  TWorld* world = CreateWorld();
  auto prop = [&](const std::string& name) -> const PropInfo* {
    for (const PropInfo* p : world->ClassType()->Properties())
      if (p->Name == name) return p;
    return nullptr;
  };
  ASSERT_TRUE(prop("ApplicTitle")->Set(*world, std::string("Ulmar")));
  EXPECT_EQ(app->Title(), "Ulmar");
  ASSERT_TRUE(prop("ApplicHintPause")->Set(*world, int32_t{750}));
  EXPECT_EQ(app->HintPause(), 750);
  const std::string dir = std::get<std::string>(prop("ApplicDir")->Get(*world));
  const std::string exe = std::get<std::string>(prop("ApplicExeName")->Get(*world));
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(exe.compare(0, dir.size(), dir), 0) << exe << " " << dir;
  EXPECT_TRUE(dir.back() == '\\' || dir.back() == '/');
  EXPECT_TRUE(prop("ObjectClasses")->Set(*world, int32_t{0}));  // accepted, does nothing
  EXPECT_EQ(world->GetObjectClasses(), UlmarClasses);
}

TEST_F(WorldTest, MainToolPropStringNeedsAWorldAndAMainTool) {
  EXPECT_EQ(MainToolPropString("StatusText"), "");
  CreateWorld();
  EXPECT_EQ(MainToolPropString("StatusText"), "");
  auto* tool = New<TBasicMainTool>();
  tool->StatusText = "Hotovo";
  EXPECT_EQ(MainToolPropString("StatusText"), "Hotovo");
  EXPECT_EQ(MainToolPropString("Name"), tool->GetName());
}

// ---- the basic main tool ----

TEST_F(WorldTest, BasicMainToolMakesTheWorldAndCollectsProtocolAndProgress) {
  auto* tool = New<TBasicMainTool>();
  ASSERT_NE(World, nullptr);
  EXPECT_EQ(World->GetMainTool(), tool);

  PostProtocolText("Načteno 12 prvků");
  auto* start = New<TTestProgressMessage>();
  start->Message = tm_StartProgress;
  start->ProcessName = "Import";
  start->MinProgress = 1;
  start->MaxProgress = 40;
  start->Post();
  auto* step = New<TTestProgressMessage>();
  step->Message = tm_Progress;
  step->Progress = 17;
  step->Post();
  TUlmarTextMessage::Create(tm_ProgressText, nullptr, nullptr, "čtu bloky")->Post();
  app->ProcessMessages();

  EXPECT_EQ(tool->Protocol, (std::vector<std::string>{"Načteno 12 prvků"}));
  EXPECT_TRUE(tool->ProgressState.Active);
  EXPECT_EQ(tool->ProgressState.ProcessName, "Import");
  EXPECT_EQ(tool->ProgressState.MinProgress, 1);
  EXPECT_EQ(tool->ProgressState.MaxProgress, 40);
  EXPECT_EQ(tool->ProgressState.Progress, 17);
  EXPECT_EQ(tool->ProgressState.Text, "čtu bloky");

  tool->PostMsg(tm_EndProgress, nullptr, nullptr, false);
  app->ProcessMessages();
  EXPECT_FALSE(tool->ProgressState.Active);
  EXPECT_EQ(tool->ProgressMessages, 4);
}

TEST_F(WorldTest, BasicMainToolEndsTheApplicationOnQuit) {
  auto* tool = New<TBasicMainTool>();
  ElementPtr<TRecorder> a(Recorder("a"));
  a->PostMsg(tm_Review, nullptr, nullptr, false);  // not a main tool's kind: ignored
  EXPECT_FALSE(app->Terminated());
  a->PostMsg(tm_QuitTask, nullptr, nullptr, false);
  app->ProcessMessages();
  EXPECT_TRUE(tool->QuitRequested);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(WorldTest, ElementWalksProcessTheApplicationsMessages) {
  auto* tool = New<TBasicMainTool>();
  tool->PostTextMsg(tm_AddToProtocol, "a", nullptr);
  ProcessPendingMessages();
  EXPECT_EQ(tool->Protocol, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace ulmar::test
