/*
 * Checks TSystemRegister, whose named lists come into being on first request, the class models
 * that attach settings to classes, and the world's hold on its register. Class models work through
 * the inheritance tree: adding or finding a class chooses the actual model, whose fields are then
 * read or written. A lookup therefore has to come before each access to a model.
 */
#include "model/register/system_register.h"

#include "message_test_support.h"

namespace ulmar::test {
namespace {

class SystemRegisterTest : public ModelTest {};

TEST_F(SystemRegisterTest, ListsAreCreatedOnceAndKept) {
  ElementPtr<TSystemRegister> reg = MakeElement<TSystemRegister>();
  TStringListElement* images = reg->GetImages();
  EXPECT_EQ(reg->GetImages(), images);
  EXPECT_EQ(images->GetName(), "IMAGES");
  EXPECT_EQ(reg->GetCursors()->GetName(), "CURSORS");
  EXPECT_EQ(reg->GetClassModels()->GetName(), "CLASS MODELS");
  EXPECT_EQ(reg->GetClassModels(), reg->GetClassModels());
  // Images and class models were requested more than once, yet only one child per list may exist.
  EXPECT_EQ(reg->ElementsCount(), 3);
}

TEST_F(SystemRegisterTest, AChildOfTheNameButAnotherClassIsNotTakenForTheList) {
  ElementPtr<TSystemRegister> reg = MakeElement<TSystemRegister>();
  auto* stray = New<TOwnerEntity>();
  stray->SetName("Images");
  reg->AddElement(stray);
  TStringListElement* images = reg->GetImages();
  // The stray was added first and its name matches but for case, so the class must decide. The
  // count of 2 is the stray plus the list created beside it, and the second request must still
  // find that list.
  EXPECT_NE(static_cast<TElement*>(images), stray);
  EXPECT_EQ(reg->GetImages(), images);
  EXPECT_EQ(reg->ElementsCount(), 2);
}

TEST_F(SystemRegisterTest, ClassModelsAnswerForTheNearestRecordedAncestor) {
  ElementPtr<TSystemRegister> reg = MakeElement<TSystemRegister>();
  TRegisterClassModels* models = reg->GetClassModels();
  EXPECT_EQ(models->GetItemClassName(), "TRegisterClassModel");
  ElementPtr<TInheritanceModelEntity> plain = MakeElement<TInheritanceModelEntity>();
  // The item class decides what kind of record an add creates, so it is set before
  // SetNewClassName. The register's own class models come with it already set.
  plain->SetItemClassName("TRegisterClassModel");  // a registered inheritance model
  EXPECT_EQ(plain->GetItemClassName(), "TRegisterClassModel");
  plain->SetNewClassName("TEntity");
  EXPECT_TRUE(plain->GetActualItem()->Is<TRegisterClassModel>());

  models->SetNewClassName("TEntity");
  TRegisterClassModel* entity = models->GetActualClassModel();
  ASSERT_NE(entity, nullptr);
  entity->Alias = "Entita";
  entity->ImageIndex = 4;
  models->SetNewClassName("TOwnerEntity");
  models->GetActualClassModel()->Alias = "Vlastník";

  struct Case {
    const char* cls;
    const char* alias;
  };
  // TQuickEntity has no record and takes the alias of TEntity. TUlmarClasses descends from both
  // recorded classes and takes the alias of TOwnerEntity, the nearer one.
  for (const Case& c : {Case{"TEntity", "Entita"}, Case{"TQuickEntity", "Entita"},
                        Case{"TOwnerEntity", "Vlastník"}, Case{"TUlmarClasses", "Vlastník"}}) {
    models->SetFindClassName(c.cls);
    ASSERT_NE(models->GetActualClassModel(), nullptr) << c.cls;
    EXPECT_EQ(models->GetActualClassModel()->Alias, c.alias) << c.cls;
    EXPECT_EQ(models->GetClassModel(GetUlmarClass(c.cls)), models->GetActualClassModel());
  }
  // TNameElement does not descend from TEntity, so neither record covers it and there is no actual
  // model.
  models->SetFindClassName("TNameElement");
  EXPECT_EQ(models->Error, 1);
  EXPECT_EQ(models->GetActualClassModel(), nullptr);
}

TEST_F(SystemRegisterTest, ClassModelFieldsThroughTheScriptProperties) {
  ElementPtr<TSystemRegister> reg = MakeElement<TSystemRegister>();
  TRegisterClassModels* models = reg->GetClassModels();
  models->SetPropertyStringByName("NewClassName", "TEntity");
  // Read as text, an element property gives the element's handle in decimal digits.
  const std::string handle = models->GetPropertyStringByName("ActualClassModel");
  TRegisterClassModel* model = models->GetActualClassModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(handle, std::to_string(model->Handle()));
  model->SetPropertyStringByName("Editor", "TObjectPropertyEditor");
  // The text is converted to the type of the field, so "7" arrives as the integer 7.
  model->SetPropertyStringByName("ImageSelectedIndex", "7");
  EXPECT_EQ(model->Editor, "TObjectPropertyEditor");
  EXPECT_EQ(model->ImageSelectedIndex, 7);

  // Kept like the register's lists: a second request returns the same element. The shell must be
  // an element of its own.
  TOwnerEntity* properties = model->GetPropertyModels();
  EXPECT_EQ(properties->GetName(), "PROPERTY MODELS");
  EXPECT_EQ(model->GetPropertyModels(), properties);
  EXPECT_EQ(model->GetShell()->GetName(), "SHELL");
  EXPECT_NE(static_cast<TElement*>(model->GetShell()), properties);
}

TEST_F(SystemRegisterTest, TileMemoryFromTheRasterList) {
  ElementPtr<TSystemRegister> reg = MakeElement<TSystemRegister>();
  // No register, no raster list, and a list without the entry must each give the default, so
  // callers need no checks of their own.
  EXPECT_EQ(TileMemorySetting(nullptr), DefaultTileMemory);
  EXPECT_EQ(TileMemorySetting(reg.get()), DefaultTileMemory);
  auto* raster = New<TStringListElement>();
  raster->SetName("RASTER");
  reg->AddElement(raster);
  EXPECT_EQ(TileMemorySetting(reg.get()), DefaultTileMemory);
  struct Case {
    const char* value;
    int32_t bytes;
  };
  // Only a positive number counts: 5000000 is taken, while 0, -3 and the text x fall back to the
  // default.
  for (const Case& c : {Case{"0", DefaultTileMemory}, Case{"5000000", 5000000},
                        Case{"-3", DefaultTileMemory}, Case{"x", DefaultTileMemory}}) {
    raster->SetStringByName("MEMORY_TILE", c.value);
    EXPECT_EQ(TileMemorySetting(reg.get()), c.bytes) << c.value;
  }
}

TEST_F(SystemRegisterTest, ClassesAreRegisteredInOrder) {
  // Positions are compared relative to the first class, as the absolute number depends on what was
  // registered earlier. The four must follow without a gap, so the last has first + 3.
  const int first = UlmarClasses->GetUlmarClassByName("TSystemRegister")->Sequence();
  int expected = first;
  for (const char* name : {"TSystemRegister", "TRegisterClassModels", "TRegisterClassModel",
                           "TRegisterPropertyModel"}) {
    TUlmarClass* entry = UlmarClasses->GetUlmarClassByName(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->Sequence(), expected++) << name;
  }
  // The register's classes must also come after TUlmarClassProperty in the registration order.
  EXPECT_GT(first, UlmarClasses->GetUlmarClassByName("TUlmarClassProperty")->Sequence());
}

// Uses MessageTest because its SetUp installs the world hooks and its TearDown frees the world
// before the element count is compared.
class WorldRegisterTest : public MessageTest {};

TEST_F(WorldRegisterTest, TheWorldCreatesItsRegisterOnce) {
  TWorld* world = CreateWorld();
  TSystemRegister* reg = world->GetSysReg();
  EXPECT_EQ(world->GetSysReg(), reg);
  EXPECT_EQ(reg->GetName(), "System register");
  EXPECT_EQ(world->ElementsCount(), 2);
  EXPECT_EQ(world->GetPropertyStringByName("SystemRegister"), std::to_string(reg->Handle()));

  // The handle is saved because setting another register frees this one. Afterwards reg must not
  // be used, but looking up its handle is allowed and must give null.
  const THandle first = reg->Handle();
  auto* other = New<TSystemRegister>();
  world->SetSysReg(other);
  EXPECT_EQ(ElementByHandle(first), nullptr);
  EXPECT_EQ(world->GetSysReg(), other);
}

}  // namespace
}  // namespace ulmar::test
