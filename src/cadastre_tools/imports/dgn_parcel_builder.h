#pragma once
// The parcel model from a cadastral map: boundary lines of chosen DGN levels, areas built
// from them, and parcel-number texts ("stem/subdivision") matched to the area that holds
// them. DoIt is a template of virtual steps that the text-format imports replace in part;
// each step ends the run once Error is 1 or more.
//
// Only this run's lines are transformed and built into areas (LIN_PAR may hold lines of
// earlier imports). A drawing in an old cadastral system (positive y, system 2 or 3) needs
// the stable-cadastre sheet grids, which the system does not have: such a run stops with
// Error 1 and a message instead of building parcels in mixed coordinates. A run that fails
// takes its lines out of the layers again.
#include <cstdint>
#include <string>

#include "domain/cadastre/parcel_model.h"
#include "exchange/dgn/dgn_import.h"
#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;
class TFenraLineElement;

class TCreateParcelModelFromDGN : public TTool {
  ULMAR_CLASS(TCreateParcelModelFromDGN, TTool)

  std::string ParcelyLevels;  // comma-separated levels of parcel boundaries
  std::string KatastrLevels;  // ... of territory boundaries
  std::string TextParcelyLevel;
  std::string TextStavebniLevel;
  std::string TextKatastrLevel;
  std::string FileName;
  bool WithOutDialog = false;
  int32_t Lin_ParcelaGroup = 0, Lin_ParcelaColor = 0, Lin_ParcelaSymbol = 0;
  int32_t Lin_KatastrGroup = 0, Lin_KatastrColor = 0, Lin_KatastrSymbol = 0;
  int32_t Lin_BudovaGroup = 0, Lin_BudovaColor = 0, Lin_BudovaSymbol = 0;
  int32_t Lin_DPMGroup = 0, Lin_DPMColor = 0, Lin_DPMSymbol = 0;
  int32_t Are_ParcelaColor = 0;
  int32_t KU_KOD = 0;
  int32_t CoordinateSystem = 0;  // 2 Gusterberg, 3 St. Stephan, else none
  bool TrafoRequired = false;
  bool TrafoFinished = false;
  std::string UserDialog;  // a script run before the transformation
  bool Test = false;       // stop after the lines
  int32_t TXErr = 0;       // parcel texts in no area

  void DoIt() override;
  virtual void PrepareAndCopyLines();
  virtual void CreateAreas();
  virtual void CreateParcely();
  // One parcel part from a text and the area it lies in.
  virtual void ProcessTmpText(TtmpText* text, int32_t stem, int32_t subdivision,
                              TAreaElement* area);
  virtual void CHeckProperties();
  virtual void OpenFile();
  virtual void ReadData();
  virtual void CreateModel();
  virtual void Finish() {}

  Tgis_ParcelModel* GetParcelModel() const { return dynamic_cast<Tgis_ParcelModel*>(GetOutput()); }
  void SetParcelModel(Tgis_ParcelModel* m) { SetOutput(m); }
  TEntity* GetARE_PAR() const { return are_par_.Get(); }
  void SetARE_PAR(TEntity* e) { are_par_ = e; }
  TEntity* GetLIN_PAR() const { return lin_par_.Get(); }
  void SetLIN_PAR(TEntity* e) { lin_par_ = e; }
  TEntity* GetLIN_PARSLU() const { return lin_parslu_.Get(); }
  void SetLIN_PARSLU(TEntity* e) { lin_parslu_ = e; }
  // The texts of the run (TtmpText), the areas built; children of the tool.
  TEntity* GetTexts() const { return texts_.Get(); }
  TEntity* GetAreas() const { return areas_.Get(); }

  static void DescribeProperties(PropertyBuilder<TCreateParcelModelFromDGN>& b);

protected:
  // Ends the run: Error 1 and the message, in the protocol and in a box.
  void Fail(const std::string& text);
  // A line of this run into `layer` (LIN_PAR or LIN_PARSLU).
  void AddRunLine(TFenraLineElement* line, TEntity* layer);
  // A new empty text entity of the run, named `name`.
  TEntity* NewTexts(const std::string& name);
  // Runs UserDialog (the main tool runs it before the pending messages are done).
  void RunUserDialog();
  // Fits this run's lines and texts into S-JTSK when the drawing needs it.
  void Transform();
  void RecomputeRect(TEntity* layer);
  // Holds `entity` as the child in `slot`, the one held before freed.
  void Hold(TWeakRef<TEntity>& slot, TEntity* entity);

private:
  void CopyLevelLines(const std::string& levels, int32_t group, int32_t colour, int32_t symbol,
                      double& max_y);
  void CopyLevelTexts(const std::string& level, bool building);
  TEntity* Level(const std::string& level);
  // Takes this run's lines out of the layers again.
  void DiscardRunLines();

  TWeakRef<TEntity> are_par_;
  TWeakRef<TEntity> lin_par_;
  TWeakRef<TEntity> lin_parslu_;
  TWeakRef<TEntity> dgn_;
  TWeakRef<TEntity> areas_;
  TWeakRef<TEntity> texts_;
  TWeakRef<TEntity> run_lines_;  // the lines of this run, for the areas and the rollback
};

}  // namespace ulmar
