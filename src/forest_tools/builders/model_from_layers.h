#pragma once
// The template tool that turns the layers of a layer script into target entities: the
// script lines into a model script, the model script's layers into a data entity, and what
// was read into the target layers. The builders derive from it and replace CreateModel.
//
// Error after DoIt: 0 when the model is whole; 1 when nothing was built (no layer script,
// no model script, nothing read, a collection a builder needs missing); 2 when the model
// was built in part (a target layer missing for what was read, a unit refused).
#include <cstdint>
#include <string>

#include "exchange/layers/layer_script.h"
#include "model/tools/tool.h"
#include "model/values/value_lists.h"

namespace ulmar {

enum TModelBuildError : int32_t {
  mbWhole = 0,
  mbNothingBuilt = 1,
  mbPartial = 2,
};

class TCreateModelFromLayer : public TTool {
  ULMAR_CLASS(TCreateModelFromLayer, TTool)

  std::string Comment;
  std::string Directory;
  bool FreeRegisterIfPossible = false;
  double FilterMinX = 0;
  double FilterMinY = 0;
  double FilterMaxX = 0;
  double FilterMaxY = 0;
  bool UseRectFilter = false;

  void DoIt() override;
  virtual void CreateModelScript();
  virtual void ReadData();
  virtual void CreateModel();

  // Moves the elements of `source` into `target`, through the transfer list unless
  // `no_transfer`; the elements stay in the source too.
  void CreateSimpleModel(TEntity* source, TEntity* target, bool no_transfer,
                         TStringListElement* transfer);
  void DeleteRegister();

  TEntity* GetData() const { return data_.Get(); }
  void SetData(TEntity* data);
  TModelScript* GetModelScript() const { return model_script_.Get(); }
  void SetModelScript(TModelScript* script);

  TEntity* GetLinesLayer() const { return lines_.Get(); }
  TEntity* GetAreasLayer() const { return areas_.Get(); }
  TEntity* GetPointsLayer() const { return points_.Get(); }
  TEntity* GetTextsLayer() const { return texts_.Get(); }
  void SetLinesLayer(TEntity* e) { lines_ = e; }
  void SetAreasLayer(TEntity* e) { areas_ = e; }
  void SetPointsLayer(TEntity* e) { points_ = e; }
  void SetTextsLayer(TEntity* e) { texts_ = e; }
  TStringListElement* GetDataModel() const { return data_model_.Get(); }
  void SetDataModel(TStringListElement* e) { data_model_ = e; }

  // Created on first use, as children of the tool.
  TStringListElement* GetTransferModel();
  TStringListElement* GetAreaTransferModel();
  TStringListElement* GetLineTransferModel();
  TStringListElement* GetPointTransferModel();
  // True when the list was never made or has no entries.
  bool GetNoTransferModel() const { return NoEntries(transfer_.Get()); }
  bool GetNoAreaTransferModel() const { return NoEntries(area_transfer_.Get()); }
  bool GetNoLineTransferModel() const { return NoEntries(line_transfer_.Get()); }
  bool GetNoPointTransferModel() const { return NoEntries(point_transfer_.Get()); }

  static void DescribeProperties(PropertyBuilder<TCreateModelFromLayer>& b);

protected:
  // The collection of the first child of Data named `kind` when it is an entity whose first
  // element is of class `cls`; none otherwise. A later child of that kind is said in the
  // protocol, since only the first is taken.
  TEntity* FirstCollection(const std::string& kind, const ClassInfo* cls);
  // The message of a run: Comment followed by `text`.
  void Say(const std::string& text);
  // Whether anything was read into Data.
  bool HasData() const;
  // The same, and when nothing was, the run's message says there is nothing to import.
  bool HasDataToImport();
  // The progress of a loop over n elements at index i.
  void StartLoop(int n);
  void LoopStep(int i);
  // Every entry as a plain copy: the property of `from` named by the entry's name into the
  // property of `to` named by its value ("DYNAMIC" into the dynamic properties of a
  // property geometry element).
  static void ApplyTransfer(TStringListElement* list, TElement* from, TElement* to);
  // The integer or text property `name` of `element` as an integer, 0 when it is none.
  static int32_t ReadInteger(TElement* element, const std::string& name);

private:
  static bool NoEntries(TStringListElement* list) { return !list || list->ElementsCount() == 0; }
  TStringListElement* TransferList(TWeakRef<TStringListElement>& slot, const char* name);

  TWeakRef<TEntity> data_;
  TWeakRef<TModelScript> model_script_;
  TWeakRef<TEntity> lines_;
  TWeakRef<TEntity> areas_;
  TWeakRef<TEntity> points_;
  TWeakRef<TEntity> texts_;
  TWeakRef<TStringListElement> data_model_;
  TWeakRef<TStringListElement> transfer_;
  TWeakRef<TStringListElement> area_transfer_;
  TWeakRef<TStringListElement> line_transfer_;
  TWeakRef<TStringListElement> point_transfer_;
};

}  // namespace ulmar
