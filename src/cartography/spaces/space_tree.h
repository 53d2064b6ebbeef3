#pragma once
// The space tree in which the map-sheet series keep their sheets: a space holds the smaller
// spaces inside it through its matrix, whose columns (ascending MinX) hold spaces (ascending
// MinY), so that the sheet at a point is found by two short scans per level.
#include <cstdint>

#include "geometry/elements/rect_entity.h"

namespace ulmar {

class TSpaceTree;

// One column of a matrix.
class TSpaces : public TRectEntity {
  ULMAR_CLASS(TSpaces, TRectEntity)

  using TRectEntity::UpdateRect;

  TSpaceTree* GetSpace(int i);
  void PutSpace(int i, TSpaceTree* s);
  bool GetNoSpaces() { return ElementsCount() == 0; }
  // Before the first space whose MinY is above the centre of s, else last.
  virtual void AddSpace(TSpaceTree* s);
  // Strict in y; x is the column's business.
  TSpaceTree* FindSpaceByCoord(double x, double y);
  bool IsIn(double x, double /*y*/) { return GetMinX() < x && x < GetMaxX(); }
  void UpdateRect();
  void FreeEmptySpaces();
};

// The index of one space: its columns.
class TSpaceMatrix : public TRectEntity {
  ULMAR_CLASS(TSpaceMatrix, TRectEntity)

  using TRectEntity::UpdateRect;

  TSpaces* GetColumn(int i);
  void PutColumn(int i, TSpaces* c);
  bool GetNoSpaces();
  TSpaces* FindColumnBySpace(TSpaceTree* s);
  // A new column with a copy of the rectangle of s, placed by the centre of s; s itself is
  // not added.
  TSpaces* AddColumnBySpace(TSpaceTree* s);
  virtual void AddSpace(TSpaceTree* s);
  TSpaces* FindColumnByCoord(double x, double y);  // strict in x
  void UpdateRect();
  void FreeEmptySpaces();
};

class TSpaceTree : public TRectEntity {
  ULMAR_CLASS(TSpaceTree, TRectEntity)

  using TRectEntity::UpdateRect;

  // Created and held as a child on first use.
  TSpaceMatrix* GetMatrix();
  // Frees the current matrix and takes m without holding it (a loaded matrix is already a
  // child).
  void SetMatrix(TSpaceMatrix* m);
  bool HasMatrix() const { return matrix_.Get() != nullptr; }
  bool GetNoSpaces();

  virtual void AddSpace(TSpaceTree* s);
  virtual void FreeEmptySpaces();

  TSpaces* GetColumn(int i);
  int GetColumnCount();
  TSpaceTree* GetSpace(int column, int row);  // none outside the ranges
  TSpaceTree* FindSpaceByCoord(double x, double y);
  // Closed test on the space itself, then `level` strict steps down.
  TSpaceTree* FindLevelSpace(double x, double y, int level);
  // The deepest direct child (searched last to first, closed tests) of the class.
  TSpaceTree* FindSpaceByCoordAndClass(double x, double y, const ClassInfo* cls);
  void UpdateRect();

  // After the rectangle entity's fields, the element ID of the matrix (made when absent).
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TSpaceTree>& b);

private:
  TWeakRef<TSpaceMatrix> matrix_;
};

}  // namespace ulmar
