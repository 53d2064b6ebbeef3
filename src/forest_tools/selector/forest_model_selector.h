#pragma once
// The forest unit of one level under a point: a descent through the forest tree by the
// units' rectangles, deciding by geometry at the level looked for. The unit found last is
// kept, so a repeated query inside it costs one hit test.
#include <cstdint>
#include <memory>
#include <string>

#include "domain/forest/forest_model.h"
#include "model/tools/tool.h"

namespace ulmar {

class TForestModelSelector : public TTool {
  ULMAR_CLASS(TForestModelSelector, TTool)

  // The point, in model coordinates.
  double X = 0;
  double Y = 0;

  void AfterConstruction() override;
  // The first forest model of the world's "Data"; another model than before clears the
  // answer.
  virtual void FindInput();
  void DoIt() override;
  // The unit of FrameClass under (x, y) below `unit`, none when there is none.
  Tgis_ForestUnit* GetFrameByXY(Tgis_ForestUnit* unit, double x, double y);

  Tgis_ForestModel* GetForestModel() const { return forest_model_.Get(); }
  void SetForestModel(Tgis_ForestModel* m) { forest_model_ = m; }
  const ClassInfo* GetFrameClass() const { return frame_class_; }
  const ClassInfo* GetReferenceFrameClass() const { return reference_frame_class_; }
  void SetFrameClass(const ClassInfo* cls) { frame_class_ = cls; }
  void SetReferenceFrameClass(const ClassInfo* cls) { reference_frame_class_ = cls; }
  // Writing looks the class up; nothing keeps the text.
  std::string GetFrameClassName() const { return {}; }
  void SetFrameClassName(const std::string& name) { SetFrameClass(GetUlmarClass(name)); }
  std::string GetReferenceFrameClassName() const { return {}; }
  void SetReferenceFrameClassName(const std::string& name) {
    SetReferenceFrameClass(GetUlmarClass(name));
  }

  Tgis_ForestUnit* GetActualFrame() const;
  void SetActualFrame(Tgis_ForestUnit* unit) { SetOutput(unit); }
  Tgis_ForestUnit* GetActualReferenceFrame() const { return actual_reference_.Get(); }
  void SetActualReferenceFrame(Tgis_ForestUnit* unit) { actual_reference_ = unit; }
  // Each write clears the references of the levels below.
  Tgis_LHC* GetActualLHC() const { return levels_.LHC(); }
  Tgis_LS* GetActualLS() const { return levels_.LS(); }
  Tgis_Oddeleni* GetActualOddeleni() const { return levels_.Oddeleni(); }
  Tgis_Dilec* GetActualDilec() const { return levels_.Dilec(); }
  Tgis_Porost* GetActualPorost() const { return levels_.Porost(); }
  Tgis_PorostniSkupina* GetActualSkupina() const { return levels_.Skupina(); }
  void SetActualLHC(Tgis_LHC* u) { levels_.SetLHC(u); }
  void SetActualLS(Tgis_LS* u) { levels_.SetLS(u); }
  void SetActualOddeleni(Tgis_Oddeleni* u) { levels_.SetOddeleni(u); }
  void SetActualDilec(Tgis_Dilec* u) { levels_.SetDilec(u); }
  void SetActualPorost(Tgis_Porost* u) { levels_.SetPorost(u); }
  void SetActualSkupina(Tgis_PorostniSkupina* u) { levels_.SetSkupina(u); }

  static void DescribeProperties(PropertyBuilder<TForestModelSelector>& b);

private:
  // Whether an element is a forest unit, and one with items, by its class: asked for every
  // unit passed on the way down, so the answers of the last few classes are kept.
  enum class Kind : uint8_t { None, Unit, ItemsUnit };
  struct KnownClass {
    const ClassInfo* cls = nullptr;
    Kind kind = Kind::None;
  };
  static constexpr int kKnownClasses = 8;
  Kind KindOf(TElement* element);
  KnownClass known_classes_[kKnownClasses];
  int next_known_ = 0;

  // The descent, and the same search through an index of the units looked for.
  Tgis_ForestUnit* Descend(Tgis_ForestModel* model);
  Tgis_ForestUnit* FromIndex(Tgis_ForestModel* model, bool& answered);
  void BuildIndex(Tgis_ForestModel* model);
  struct FramePath;
  bool PathHolds(const FramePath& path, double x, double y);
  // A selector asked many times over one model indexes it; a descent that finds what the
  // index missed (the model was edited) has it made again.
  struct FrameIndex;
  std::shared_ptr<FrameIndex> index_;
  int searches_ = 0;
  // The answer as the index found it, while the output and the watched lists stay as then.
  struct LastAnswer {
    THandle output = 0;
    uint64_t changes = 0;
    Tgis_ForestUnit* frame = nullptr;
    TGeometry* shape = nullptr;
    int32_t flat = -1;  // its shape's flat copy in the index while nothing moved
  };
  LastAnswer last_;

  // Weak: the model may be edited or reloaded between two queries.
  TWeakRef<Tgis_ForestModel> forest_model_;
  const ClassInfo* frame_class_ = nullptr;
  const ClassInfo* reference_frame_class_ = nullptr;
  TWeakRef<Tgis_ForestUnit> actual_reference_;
  TForestLevels levels_;
};

// Lets the loaders below the forest tools find units through the selector.
void InstallForestModelSelector();

}  // namespace ulmar
