/*
 * Builds one map model at a time from a list of child scripts. While Active is set, asking for a
 * child by index drops the current model, builds the one for that script and returns it. Block
 * registers that appear during a build are remembered with the model and freed once the model is
 * gone and their objects are unused. The converting tool prepares such a list from a resolved
 * script, with one child script per directory.
 */
#include "exchange/models/dynamic_model.h"

#include <algorithm>

#include "exchange/models/model_by_script.h"
#include "exchange/register/registers.h"
#include "model/classes/class_definition.h"
#include "model/text/path_helpers.h"
#include "model/world/world.h"
#include "platform/text/file_name_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TDynamicModel, "modelbyscript")
ULMAR_DEFINE_CLASS(TModelScriptToDynamicModel, "modelbyscript")

namespace {

// Whether an object below the block register has an owner besides its object owner.
bool InUse(TEntity* block) {
  for (int i = 0; i < block->ElementsCount(); ++i) {
    auto* objects = dynamic_cast<TEntity*>(block->Get(i));
    if (!objects) continue;
    for (int j = 0; j < objects->ElementsCount(); ++j) {
      auto* owner = dynamic_cast<TEntity*>(objects->Get(j));
      if (!owner) continue;
      for (int k = 0; k < owner->ElementsCount(); ++k)
        if (TElement* e = owner->Get(k); e && e->GetOwnersCount() > 1) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> BlockRegisterNames() {
  std::vector<std::string> names;
  if (TRegister* reg = WorldRegister())
    for (int i = 0; i < reg->ElementsCount(); ++i)
      if (auto* block = dynamic_cast<TBlockRegister*>(reg->Get(i))) names.push_back(block->Name);
  return names;
}

bool FreeBlockRegisterIfUnused(const std::string& name) {
  TRegister* reg = WorldRegister();
  TBlockRegister* block = reg ? reg->GetBlockRegister(name) : nullptr;
  if (!block || InUse(block)) return false;
  reg->FreeElement(block);
  return true;
}

// ---- TDynamicModel ----

TEntity* TDynamicModel::Holder() {
  if (!holder_) holder_.reset(New<TOwnerEntity>());
  return holder_.get();
}

void TDynamicModel::DropModel() {
  TElement* model = actual_.Get();
  if (!model) return;
  // The weak reference is taken before the model is freed. If another owner keeps the model alive,
  // the entry stays in retired_ and its registers wait for a later sweep.
  Retired retired{TWeakRef<TElement>(model), std::move(actual_registers_)};
  actual_registers_.clear();
  actual_ = nullptr;
  Holder()->FreeElement(model);
  retired_.push_back(std::move(retired));
  SweepRegisters();
}

void TDynamicModel::SweepRegisters() {
  for (auto it = retired_.begin(); it != retired_.end();) {
    if (it->model.Get()) {
      ++it;
      continue;
    }
    // A register still in use is left standing, but its name is forgotten with the entry, so later
    // sweeps do not try it again.
    for (const std::string& name : it->registers) FreeBlockRegisterIfUnused(name);
    it = retired_.erase(it);
  }
}

void TDynamicModel::SetActualModel(TElement* x) {
  // Setting the same model again must stop here, because DropModel would free the model about to
  // be kept.
  if (x == actual_.Get()) return;
  DropModel();
  if (!x) return;
  Holder()->AddElement(x);
  actual_ = x;
}

TModelScript* TDynamicModel::Script(int index) {
  if (index < 0 || index >= ElementsCount()) return nullptr;
  // Calls the base Get, since the overridden one would start building a model while Active is set.
  return dynamic_cast<TModelScript*>(TOwnerEntity::Get(index));
}

void TDynamicModel::SetActualIndex(int32_t i) {
  // Asking again for the same index returns the present model without a rebuild.
  if (i == actual_index_) return;
  DropModel();
  if (TModelScript* script = Script(i)) {
    // The names before and after the build are compared: with "A" before and "A", "B" after, only
    // "B" belongs to this model.
    const std::vector<std::string> before = BlockRegisterNames();
    ElementPtr<TModelByScriptCreator> creator(New<TModelByScriptCreator>());
    creator->SetNoProgress(NoProgress);
    creator->SetInput(script);
    creator->DoIt();
    // The output is fetched while the creator still exists; SetActualModel then gives the model
    // its owner.
    TElement* model = creator->GetOutput();
    creator.reset();
    SetActualModel(model);
    for (const std::string& name : BlockRegisterNames())
      if (std::find(before.begin(), before.end(), name) == before.end())
        actual_registers_.push_back(name);
  }
  // Set even when the index has no script; the model is then null, and asking again does not
  // repeat the attempt.
  actual_index_ = i;
}

TElement* TDynamicModel::Get(int index) {
  if (!Active) return TOwnerEntity::Get(index);
  SetActualIndex(index);
  return actual_.Get();
}

void TDynamicModel::BeforeDestruction() {
  // The children are let go as children, not as models to build.
  Active = false;
  // The model goes before its holder, and the sweep after it gives registers of earlier models
  // another chance.
  DropModel();
  SweepRegisters();
  holder_.reset();
  TOwnerEntity::BeforeDestruction();
}

void TDynamicModel::DescribeProperties(PropertyBuilder<TDynamicModel>& b) {
  using D = TDynamicModel;
  b.Element<TElement>("ActualModel", &D::GetActualModel, &D::SetActualModel).StoredNever();
  b.Integer("ActualIndex", &D::GetActualIndex, &D::SetActualIndex).StoredNever();
  b.Boolean("Active", &D::Active, &D::Active);
}

// ---- TModelScriptToDynamicModel ----

void TModelScriptToDynamicModel::DoIt() {
  TTool::DoIt();
  if (!GetOutput()) SetOutput(New<TDynamicModel>());
  auto* dynamic = dynamic_cast<TDynamicModel*>(GetOutput());
  auto* script = dynamic_cast<TModelScript*>(GetInput());
  if (!dynamic || !script) return;
  // With Active off, Get returns the child scripts themselves while the list is being filled.
  dynamic->Active = false;
  for (int i = 0; i < script->ElementsCount(); ++i) {
    auto* layer = dynamic_cast<TLayerScript*>(script->Get(i));
    if (!layer) continue;
    for (int j = 0; j < layer->ElementsCount(); ++j) {
      auto* path = dynamic_cast<TPathElement*>(layer->Get(j));
      if (!path) continue;
      // The directory is the key for grouping: "D:\a\x.lin" and "D:\a\y.lin" go into the same
      // script, "D:\b\z.lin" into another.
      const std::string directory = CheckBackSlash(ExtractFilePath(path->Value));
      auto* target = dynamic_cast<TModelScript*>(dynamic->FindElementName(directory));
      if (!target) {
        target = New<TModelScript>();
        target->SetName(directory);
        dynamic->AddElement(target);
      }
      // Each path gets its own layer, so a layer with three files in two directories becomes three
      // layers in two scripts.
      auto* one = New<TLayerScript>();
      one->SetName(layer->Name);
      one->Path = layer->Path;
      // The path element and the property list are shared with the source layer, not copied, so a
      // property changed through one layer shows in the others.
      one->AddElement(path);
      one->AdoptProperties(layer->GetProperties());
      target->AddElement(one);
    }
  }
}

}  // namespace ulmar
