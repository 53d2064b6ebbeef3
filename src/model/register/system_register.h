#pragma once
// The system register: the world's subtree of configuration for classes and resources. Its
// lists of images and cursor files, one class model per class that needs one (found for any
// class through its nearest recorded ancestor), and further named children that start
// scripts add, such as the "RASTER" name=value list.
#include <cstdint>
#include <string>

#include "model/register/inheritance_model.h"
#include "model/values/value_lists.h"

namespace ulmar {

// One property of a class model; its element name is the property's name.
class TRegisterPropertyModel : public TOwnerEntity {
  ULMAR_CLASS(TRegisterPropertyModel, TOwnerEntity)

  std::string Alias;
  int32_t ImageIndex = 0;
  std::string Editor;

  static void DescribeProperties(PropertyBuilder<TRegisterPropertyModel>& b);
};

class TRegisterClassModel : public TInheritanceModel {
  ULMAR_CLASS(TRegisterClassModel, TInheritanceModel)

  std::string Alias;
  int32_t ImageIndex = 0;
  int32_t ImageSelectedIndex = 0;
  std::string Editor;
  std::string Interpret;
  std::string SubClass;

  // Owner entities among the children, found by name or created on first access.
  TOwnerEntity* GetPropertyModels();  // "PROPERTY MODELS"
  TOwnerEntity* GetShell();           // "SHELL"

  static void DescribeProperties(PropertyBuilder<TRegisterClassModel>& b);
};

class TRegisterClassModels : public TInheritanceModelEntity {
  ULMAR_CLASS(TRegisterClassModels, TInheritanceModelEntity)

  TRegisterClassModels();

  TRegisterClassModel* GetActualClassModel() const;
  // The record of the class or of its nearest recorded ancestor; none when none applies.
  TRegisterClassModel* GetClassModel(const ClassInfo* cls);

  static void DescribeProperties(PropertyBuilder<TRegisterClassModels>& b);
};

class TSystemRegister : public TOwnerEntity {
  ULMAR_CLASS(TSystemRegister, TOwnerEntity)

  // Children found by name, created on first access and then kept.
  TStringListElement* GetImages();         // "IMAGES"
  TStringListElement* GetCursors();        // "CURSORS": cursor file paths
  TRegisterClassModels* GetClassModels();  // "CLASS MODELS"

  static void DescribeProperties(PropertyBuilder<TSystemRegister>& b);
};

// Tile memory when the register says nothing.
constexpr int32_t DefaultTileMemory = 20000000;
// The "MEMORY_TILE" entry of the register's "RASTER" list; DefaultTileMemory when the
// register, the list or the entry is missing, or the value is not above 0.
int32_t TileMemorySetting(TSystemRegister* reg);

// The four classes, in their registration order.
void RegisterSystemRegisterClasses();

}  // namespace ulmar
