#pragma once
// Area layers rebuilt from line work: an area layer repaired from its corrected lines (each
// element keeps itself and its attributes and takes the new area under its old reference
// point), two area layers overlaid, and area elements made from lines and label points.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "model/tools/tool.h"

namespace ulmar {

class LineNetwork;
class TAreaElement;
class TFindRectEntityInQTreeByXY;
class TGeometryElement;
class TStringListElement;

// Runs the registered tool of the class on the input (when the class is registered) and
// gives its output; the tool is freed, the output left to the caller. False without the
// class.
bool RunToolByName(const std::string& class_name, TElement* input, bool no_progress,
                   TElement** output = nullptr);

class TAreaLayerReconstruction : public TTool {
  ULMAR_CLASS(TAreaLayerReconstruction, TTool)

  std::string Comment;
  // Not published. With Partial a layer of lines the cleaner would leave as it is is not
  // cleaned, and (after cleaning, when the lines then meet only at shared ends) the elements
  // whose areas are still faces of the lines keep them while the others take faces built
  // from the lines near them: the areas the whole rebuild gives.
  bool Partial = true;
  // The last run: whether the lines were cleaned, and how many elements took areas built
  // from the lines near them (-1: every area was built from the whole layer).
  bool LinesCleaned = false;
  int32_t PartialAreas = -1;

  TEntity* GetLines() const { return Lines.Get(); }
  void SetLines(TEntity* e) { Lines = e; }
  TEntity* GetAreas() const { return Areas.Get(); }
  void SetAreas(TEntity* e) { Areas = e; }

  void DoIt() override;
  void ReconstructLines();
  void ReconstructAreas();

  static void DescribeProperties(PropertyBuilder<TAreaLayerReconstruction>& b);

private:
  // Gives the element the new area under the old one's reference point in its place.
  void ReplaceArea(TGeometryElement* element, TAreaElement* old_area);
  // The old area stays, with a protocol text, when there is no new one or it is taken
  // already.
  void GiveArea(TGeometryElement* element, TAreaElement* old_area, TAreaElement* found);
  // False when the layers take the whole rebuild; the lines are clean already.
  bool ReplaceTouchedAreas(const LineNetwork& net);

  TWeakRef<TEntity> Lines;
  TWeakRef<TEntity> Areas;
  TWeakRef<TFindRectEntityInQTreeByXY> finder_;
  std::unordered_set<const TElement*> used_;  // new areas given to an element
};

class TIntegrateAreaLayers : public TTool {
  ULMAR_CLASS(TIntegrateAreaLayers, TTool)

  bool CHangeGeometryOnly = false;  // stored; changes nothing
  std::string Comment;
  bool NoLines = false;  // the lines are found under the area layers

  TEntity* GetLines1() const { return Lines1.Get(); }
  void SetLines1(TEntity* e) { Lines1 = e; }
  TEntity* GetLines2() const { return Lines2.Get(); }
  void SetLines2(TEntity* e) { Lines2 = e; }
  TEntity* GetAreas1() const { return Areas1.Get(); }
  void SetAreas1(TEntity* e) { Areas1 = e; }
  TEntity* GetAreas2() const { return Areas2.Get(); }
  void SetAreas2(TEntity* e) { Areas2 = e; }

  void DoIt() override;
  void Process();
  // Copies the lines of both area layers (or of both line layers) into "Lines".
  void FindLines();
  void MakeAreas();

  static void DescribeProperties(PropertyBuilder<TIntegrateAreaLayers>& b);

private:
  TEntity* CollectedLines();

  TWeakRef<TEntity> Lines1;
  TWeakRef<TEntity> Lines2;
  TWeakRef<TEntity> Areas1;
  TWeakRef<TEntity> Areas2;
  TWeakRef<TEntity> lines_;
};

class TCreateAreasFromLinesAndPoints : public TTool {
  ULMAR_CLASS(TCreateAreasFromLinesAndPoints, TTool)

  std::string AreaClassName;
  std::string Comment;
  std::string CommentAreas;
  std::string CommentModel;
  bool NoLines = false;  // areas of shared lines become plain vertex areas

  TEntity* GetPointsEntity() const { return PointsEntity.Get(); }
  void SetPointsEntity(TEntity* e) { PointsEntity = e; }
  // Created on first use: point property (entry name) to area property (entry value).
  TStringListElement* GetTransferModel();
  TEntity* GetAreasEntity() const;
  void SetAreasEntity(TEntity* e) { SetOutput(e); }

  void DoIt() override;
  void CreateAreas();
  void CreateModel();

  static void DescribeProperties(PropertyBuilder<TCreateAreasFromLinesAndPoints>& b);

private:
  TWeakRef<TEntity> PointsEntity;
  TWeakRef<TStringListElement> TransferModel;
  TWeakRef<TEntity> areas_;
  const ClassInfo* area_class_ = nullptr;
};

// A rebuilt area in the old one's place, with its official area: as the same part of the
// element's multi-area (the other parts stay as they are), or as the element's geometry.
void PutAreaInPlace(TGeometryElement* element, TAreaElement* old_area, TAreaElement* found);

}  // namespace ulmar
