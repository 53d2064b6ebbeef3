/*
 * Describes the register's classes to the property system and finds or creates their fixed
 * containers by name. A TSystemRegister leads through its "CLASS MODELS" child to
 * TRegisterClassModels, whose lookups use the inherited record tree and narrow the result to
 * TRegisterClassModel. Each such record has its own containers for property models and shell.
 * TileMemorySetting stands apart: it reads one number from an optional list and falls back to a
 * constant.
 */
#include "model/register/system_register.h"

#include "model/core/class_registry.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRegisterPropertyModel, "e_SysReg")
ULMAR_DEFINE_CLASS(TRegisterClassModel, "e_SysReg")
ULMAR_DEFINE_CLASS(TRegisterClassModels, "e_SysReg")
ULMAR_DEFINE_CLASS(TSystemRegister, "e_SysReg")

void TRegisterPropertyModel::DescribeProperties(PropertyBuilder<TRegisterPropertyModel>& b) {
  b.String("Alias", &TRegisterPropertyModel::Alias, &TRegisterPropertyModel::Alias);
  b.Integer("ImageIndex", &TRegisterPropertyModel::ImageIndex, &TRegisterPropertyModel::ImageIndex);
  b.String("Editor", &TRegisterPropertyModel::Editor, &TRegisterPropertyModel::Editor);
}

void TRegisterClassModel::DescribeProperties(PropertyBuilder<TRegisterClassModel>& b) {
  b.String("Alias", &TRegisterClassModel::Alias, &TRegisterClassModel::Alias);
  b.Integer("ImageIndex", &TRegisterClassModel::ImageIndex, &TRegisterClassModel::ImageIndex);
  b.Integer("ImageSelectedIndex", &TRegisterClassModel::ImageSelectedIndex,
            &TRegisterClassModel::ImageSelectedIndex);
  b.String("Editor", &TRegisterClassModel::Editor, &TRegisterClassModel::Editor);
  b.String("Interpret", &TRegisterClassModel::Interpret, &TRegisterClassModel::Interpret);
  b.String("SubClass", &TRegisterClassModel::SubClass, &TRegisterClassModel::SubClass);
  // The getter creates the child when it is missing, so merely reading this property can add to
  // the tree. The nullptr stands in the setter's place.
  b.Element<TOwnerEntity>("PropertyModels", &TRegisterClassModel::GetPropertyModels, nullptr)
      .StoredNever();
  b.Element<TOwnerEntity>("Shell", &TRegisterClassModel::GetShell, nullptr).StoredNever();
}

// The name is the key: if the literal changes, an existing child is no longer found and a new one
// is created beside it.
TOwnerEntity* TRegisterClassModel::GetPropertyModels() {
  return NamedChild<TOwnerEntity>("PROPERTY MODELS");
}

TOwnerEntity* TRegisterClassModel::GetShell() { return NamedChild<TOwnerEntity>("SHELL"); }

// GetActualClassModel and GetClassModel cast to the class set here; a record of an unrelated class
// would come back from them as null.
TRegisterClassModels::TRegisterClassModels() { ItemClass = TRegisterClassModel::StaticClass(); }

void TRegisterClassModels::DescribeProperties(PropertyBuilder<TRegisterClassModels>& b) {
  b.Element<TRegisterClassModel>("ActualClassModel", &TRegisterClassModels::GetActualClassModel,
                                 nullptr)
      .StoredNever();
}

// Null both without an actual item and when that item is of another class.
TRegisterClassModel* TRegisterClassModels::GetActualClassModel() const {
  return dynamic_cast<TRegisterClassModel*>(GetActualItem());
}

// The result may belong to an ancestor: with a record for TOwnerEntity only, asking for
// TSystemRegister returns that one, so changing it affects other classes too.
TRegisterClassModel* TRegisterClassModels::GetClassModel(const ClassInfo* cls) {
  return dynamic_cast<TRegisterClassModel*>(GetItemForClass(cls));
}

void TSystemRegister::DescribeProperties(PropertyBuilder<TSystemRegister>& b) {
  b.Element<TStringListElement>("Images", &TSystemRegister::GetImages, nullptr).StoredNever();
  b.Element<TStringListElement>("Cursors", &TSystemRegister::GetCursors, nullptr).StoredNever();
  b.Element<TRegisterClassModels>("ClassModels", &TSystemRegister::GetClassModels, nullptr)
      .StoredNever();
}

TStringListElement* TSystemRegister::GetImages() {
  return NamedChild<TStringListElement>("IMAGES");
}

TStringListElement* TSystemRegister::GetCursors() {
  return NamedChild<TStringListElement>("CURSORS");
}

TRegisterClassModels* TSystemRegister::GetClassModels() {
  return NamedChild<TRegisterClassModels>("CLASS MODELS");
}

int32_t TileMemorySetting(TSystemRegister* reg) {
  if (!reg) return DefaultTileMemory;
  TElement* raster = reg->FindElementName("RASTER");
  // The type test must precede the static_cast below, because an element of any class could carry
  // this name.
  if (!raster || !raster->Is<TStringListElement>()) return DefaultTileMemory;
  const int32_t value = static_cast<TStringListElement*>(raster)->GetIntegerByName("MEMORY_TILE");
  return value > 0 ? value : DefaultTileMemory;
}

void RegisterSystemRegisterClasses() {
  RegisterUlmarClass(TSystemRegister::StaticClass());
  RegisterUlmarClass(TRegisterClassModels::StaticClass());
  RegisterUlmarClass(TRegisterClassModel::StaticClass());
  RegisterUlmarClass(TRegisterPropertyModel::StaticClass());
}

}  // namespace ulmar
