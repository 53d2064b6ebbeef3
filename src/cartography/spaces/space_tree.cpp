/*
 * Spaces are sorted into columns by the x of their centre and within a column by y, then found
 * again by coordinate. An added space passes from tree to matrix to column, and on the way back
 * the rectangles are widened to cover it. Lookups trust those rectangles, which do not shrink when
 * spaces are freed until UpdateRect is called. The tree refers to its matrix weakly, while the
 * matrix itself lives among the tree's children.
 */
#include "cartography/spaces/space_tree.h"

#include "model/classes/class_definition.h"
#include "model/core/element_handles.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSpaces, "space_tree")
ULMAR_DEFINE_CLASS(TSpaceMatrix, "space_tree")
ULMAR_DEFINE_CLASS(TSpaceTree, "space_tree")

namespace {

TDoubleCoord CentreOf(TSpaceTree* s) { return s->GetRect()->GetCenter(); }

}  // namespace

// ---- TSpaces ----

TSpaceTree* TSpaces::GetSpace(int i) { return dynamic_cast<TSpaceTree*>(Get(i)); }
void TSpaces::PutSpace(int i, TSpaceTree* s) { Put(i, s); }

void TSpaces::AddSpace(TSpaceTree* s) {
  GetRect()->UpdateByRectangle(s->GetRect());
  // Comparing with the centre rather than MinY tolerates small overlaps between neighbours. With
  // spaces 0 to 10 and 20 to 30 present, one from 10 to 20 has centre 15 and goes in before the
  // second.
  const double y = CentreOf(s).Y;
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaceTree* space = GetSpace(i);
    if (space && space->GetMinY() > y) {
      InsertElement(i, s);
      return;
    }
  }
  AddElement(s);
}

TSpaceTree* TSpaces::FindSpaceByCoord(double, double y) {
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaceTree* space = GetSpace(i);
    // A point on a shared edge belongs to neither neighbour: y = 10 between 0 to 10 and 10 to 20
    // finds nothing.
    if (space && space->GetMinY() < y && y < space->GetMaxY()) return space;
  }
  return nullptr;
}

void TSpaces::UpdateRect() {
  GetRect()->Reset();
  for (int i = 0; i < ElementsCount(); ++i)
    if (TSpaceTree* space = GetSpace(i)) GetRect()->UpdateByRectangle(space->GetRect());
}

// Empty means holding no smaller spaces, so a column of leaf spaces loses all of them. The spaces
// that stay are not searched for empty ones further down.
void TSpaces::FreeEmptySpaces() {
  // Runs backwards so that a removal does not shift the indexes still to be visited.
  for (int i = ElementsCount() - 1; i >= 0; --i) {
    TSpaceTree* space = GetSpace(i);
    if (space && space->GetNoSpaces()) FreeElement(space);
  }
}

// ---- TSpaceMatrix ----

TSpaces* TSpaceMatrix::GetColumn(int i) { return dynamic_cast<TSpaces*>(Get(i)); }
void TSpaceMatrix::PutColumn(int i, TSpaces* c) { Put(i, c); }

// A matrix whose columns are all empty counts as empty too.
bool TSpaceMatrix::GetNoSpaces() {
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaces* column = GetColumn(i);
    if (column && !column->GetNoSpaces()) return false;
  }
  return true;
}

TSpaces* TSpaceMatrix::FindColumnBySpace(TSpaceTree* s) {
  const TDoubleCoord c = CentreOf(s);
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaces* column = GetColumn(i);
    // Only x decides, and the first match wins where widened columns overlap.
    if (column && column->IsIn(c.X, c.Y)) return column;
  }
  return nullptr;
}

TSpaces* TSpaceMatrix::AddColumnBySpace(TSpaceTree* s) {
  TSpaces* column = New<TSpaces>();
  // Starting with the extent of s lets the next space above or below it find this column by its
  // centre.
  column->GetRect()->SetDoubleRect(s->GetRect()->GetDoubleRect());
  const double x = CentreOf(s).X;
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaces* other = GetColumn(i);
    if (other && other->GetMinX() > x) {
      InsertElement(i, column);
      return column;
    }
  }
  AddElement(column);
  return column;
}

void TSpaceMatrix::AddSpace(TSpaceTree* s) {
  TSpaces* column = FindColumnBySpace(s);
  if (!column) column = AddColumnBySpace(s);
  column->AddSpace(s);
  GetRect()->UpdateByRectangle(column->GetRect());
}

TSpaces* TSpaceMatrix::FindColumnByCoord(double x, double) {
  for (int i = 0; i < ElementsCount(); ++i) {
    TSpaces* column = GetColumn(i);
    if (column && column->GetMinX() < x && x < column->GetMaxX()) return column;
  }
  return nullptr;
}

// Works from the columns up, but takes the spaces' own rectangles as they stand; deeper levels
// must be brought up to date first.
void TSpaceMatrix::UpdateRect() {
  GetRect()->Reset();
  for (int i = ElementsCount() - 1; i >= 0; --i) {
    if (TSpaces* column = GetColumn(i)) {
      column->UpdateRect();
      GetRect()->UpdateByRectangle(column->GetRect());
    }
  }
}

void TSpaceMatrix::FreeEmptySpaces() {
  for (int i = ElementsCount() - 1; i >= 0; --i) {
    TSpaces* column = GetColumn(i);
    if (!column) continue;
    column->FreeEmptySpaces();
    if (column->GetNoSpaces()) FreeElement(column);
  }
}

// ---- TSpaceTree ----

TSpaceMatrix* TSpaceTree::GetMatrix() { return HeldChild<TSpaceMatrix>(matrix_); }

void TSpaceTree::SetMatrix(TSpaceMatrix* m) {
  // Without this test, setting the matrix already held would free it before it is stored again.
  if (m == matrix_.Get()) return;
  LetGoOfField(matrix_);
  matrix_ = m;
}

bool TSpaceTree::GetNoSpaces() {
  // Reads the reference directly, because GetMatrix would create a matrix just to answer the
  // question.
  TSpaceMatrix* m = matrix_.Get();
  return !m || m->GetNoSpaces();
}

void TSpaceTree::AddSpace(TSpaceTree* s) {
  TSpaceMatrix* m = GetMatrix();
  m->AddSpace(s);
  GetRect()->UpdateByRectangle(m->GetRect());
}

void TSpaceTree::FreeEmptySpaces() {
  // GetNoSpaces is true when there is no matrix, so the reference is not null here.
  if (!GetNoSpaces()) matrix_.Get()->FreeEmptySpaces();
}

TSpaces* TSpaceTree::GetColumn(int i) {
  TSpaceMatrix* m = matrix_.Get();
  return m && i >= 0 && i < m->ElementsCount() ? m->GetColumn(i) : nullptr;
}

int TSpaceTree::GetColumnCount() {
  TSpaceMatrix* m = matrix_.Get();
  return m ? m->ElementsCount() : 0;
}

TSpaceTree* TSpaceTree::GetSpace(int column, int row) {
  TSpaces* c = GetColumn(column);
  return c && row >= 0 && row < c->ElementsCount() ? c->GetSpace(row) : nullptr;
}

TSpaceTree* TSpaceTree::FindSpaceByCoord(double x, double y) {
  TSpaceMatrix* m = matrix_.Get();
  if (!m) return nullptr;
  TSpaces* column = m->FindColumnByCoord(x, y);
  return column ? column->FindSpaceByCoord(x, y) : nullptr;
}

TSpaceTree* TSpaceTree::FindLevelSpace(double x, double y, int level) {
  // Level 0 gives this space itself; level 2 gives the space two steps down, or null as soon as
  // one step finds none.
  TSpaceTree* space = PointIsInside(x, y) ? this : nullptr;
  for (int i = 0; i < level && space; ++i) space = space->FindSpaceByCoord(x, y);
  return space;
}

// Walks the child elements, not the matrix columns; the matrix is itself a child but fails the
// cast. A match deeper down wins over the child that contains it, and a child without a match
// leaves the search to its siblings.
TSpaceTree* TSpaceTree::FindSpaceByCoordAndClass(double x, double y, const ClassInfo* cls) {
  for (int i = ElementsCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<TSpaceTree*>(Get(i));
    if (!child || !child->PointIsInside(x, y)) continue;
    if (child->ElementsCount() > 0)
      if (TSpaceTree* found = child->FindSpaceByCoordAndClass(x, y, cls)) return found;
    if (child->InheritsFrom(cls)) return child;
  }
  return nullptr;
}

void TSpaceTree::UpdateRect() {
  // A space without smaller spaces keeps the reset rectangle, so calling this on a leaf discards
  // its extent.
  GetRect()->Reset();
  if (GetNoSpaces()) return;
  matrix_.Get()->UpdateRect();
  GetRect()->UpdateByRectangle(matrix_.Get()->GetRect());
}

void TSpaceTree::Load(TReader& reader, TEntity* table) {
  TRectEntity::Load(reader, table);
  // Read before the table is tested, so the reader moves past the field in either case. The order
  // mirrors Save.
  const int32_t id = reader.ReadInteger();
  if (id < 0 || !table) {
    SetMatrix(nullptr);
    return;
  }
  // Only a matrix among the space's own children: a matrix made while the space was being
  // saved was not numbered with the rest.
  auto* m = dynamic_cast<TSpaceMatrix*>(id < table->ElementsCount() ? table->Get(id) : nullptr);
  SetMatrix(m && IndexOf(m) >= 0 ? m : nullptr);
}

void TSpaceTree::Save(TWriter& writer) {
  TRectEntity::Save(writer);
  // A matrix made now would be no record of this save: none is written as -1.
  const TSpaceMatrix* m = matrix_.Get();
  writer.WriteInteger(m && m->ID >= 0 ? m->ID : -1);
}

void TSpaceTree::DescribeProperties(PropertyBuilder<TSpaceTree>& b) {
  // Asks HasMatrix, since the getter would create a matrix during the check.
  b.Element<TSpaceMatrix>("Matrix", &TSpaceTree::GetMatrix, &TSpaceTree::SetMatrix)
      .StoredIf([](TSpaceTree& s) { return s.HasMatrix(); });
}

}  // namespace ulmar
