#pragma once
// Dynamic models: a layer script split by data directory, and the model of one directory
// at a time. The model of the current index is built when another index is asked for.
//
// A model the dynamic model drops lives on while anything else owns it (an entity it was
// added to), so a model once returned stays valid for whoever keeps it. The block registers
// its build made are freed once no element but the register holds their objects, so
// dropping a model never strips another model's imported elements of their attributes.
#include <string>
#include <vector>

#include "exchange/layers/layer_script.h"
#include "model/tools/tool.h"

namespace ulmar {

class TDynamicModel : public TOwnerEntity {
  ULMAR_CLASS(TDynamicModel, TOwnerEntity)

  bool Active = false;
  // Handed to the builds: without a main tool their progress reports would reach no one.
  bool NoProgress = false;

  TElement* GetActualModel() const { return actual_.Get(); }
  // Drops the current model, then takes x (none allowed).
  void SetActualModel(TElement* x);
  int32_t GetActualIndex() const { return actual_index_; }
  // Another index builds the model of that child script.
  void SetActualIndex(int32_t i);
  // While active, the model of index i; otherwise the i-th child.
  TElement* Get(int index) override;
  // The child script of the index, whatever Active says.
  TModelScript* Script(int index);
  // Frees the block registers of dropped models once nothing else holds their objects.
  void SweepRegisters();

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TDynamicModel>& b);

private:
  struct Retired {
    TWeakRef<TElement> model;
    std::vector<std::string> registers;
  };
  void DropModel();
  TEntity* Holder();

  ElementPtr<TOwnerEntity> holder_;  // owns the actual model
  TWeakRef<TElement> actual_;
  std::vector<std::string> actual_registers_;
  std::vector<Retired> retired_;
  int32_t actual_index_ = -1;
};

class TModelScriptToDynamicModel : public TTool {
  ULMAR_CLASS(TModelScriptToDynamicModel, TTool)

  // Input a TModelScript with resolved paths; Output a TDynamicModel (made when there is
  // none; the caller owns it) with one script per directory of the paths.
  void DoIt() override;
};

// The names of the block registers in the world's register.
std::vector<std::string> BlockRegisterNames();
// Frees the world's block register of the name when no element but the register holds its
// objects; whether it was freed.
bool FreeBlockRegisterIfUnused(const std::string& name);

}  // namespace ulmar
