#include "platform/gui/grids.h"

#include <algorithm>

namespace ulmar {

TStringGrid::TStringGrid(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 320, 120);
  SetColor(clWindow);
  SetTabStop(true);
  SetColCount(5);
  SetRowCount(5);
}

void TStringGrid::SetColCount(int count) {
  count = std::max(count, 1);
  col_widths_.resize(size_t(count), default_col_width_);
  for (auto& row : cells_) row.resize(size_t(count));
  col_ = std::min(col_, count - 1);
  Changed();
}

void TStringGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  cells_.resize(size_t(count), std::vector<std::string>(col_widths_.size()));
  row_ = std::min(row_, count - 1);
  Changed();
}

void TStringGrid::SetDefaultColWidth(int width) {
  default_col_width_ = std::max(width, 0);
  std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
  Changed();
}

int TStringGrid::ColWidth(int col) const {
  if (col < 0 || col >= ColCount()) throw EListError("Grid index out of range");
  return col_widths_[size_t(col)];
}

void TStringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) throw EListError("Grid index out of range");
  width = std::max(width, 0);
  if (col_widths_[size_t(col)] == width) return;
  col_widths_[size_t(col)] = width;
  Changed();
}

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
    throw EListError("Grid index out of range");
}

const std::string& TStringGrid::Cell(int col, int row) const {
  CheckCell(col, row);
  return cells_[size_t(row)][size_t(col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
  CheckCell(col, row);
  std::string& cell = cells_[size_t(row)][size_t(col)];
  if (cell == text) return;
  cell = text;
  Changed();
}

bool TStringGrid::SelectCell(int col, int row) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return false;
  bool can = true;
  Fire(OnSelectCell, *this, col, row, can);
  if (!can) return false;
  col_ = col;
  row_ = row;
  Changed();
  return true;
}

bool TStringGrid::UserSelectCell(int col, int row) {
  if (!CanReceiveInput() || col < FixedCols || row < FixedRows) return false;
  return SelectCell(col, row);
}

bool TStringGrid::UserEditCell(int col, int row, const std::string& text) {
  if (!CanReceiveInput() || !(Options & goEditing)) return false;
  if (col < FixedCols || row < FixedRows || col >= ColCount() || row >= RowCount()) return false;
  if ((col != col_ || row != row_) && !SelectCell(col, row)) return false;
  SetCell(col, row, text);
  Fire(OnSetEditText, *this, col, row, text);
  return true;
}

bool TStringGrid::UserSizeColumn(int col, int width) {
  if (!CanReceiveInput() || !(Options & goColSizing) || col < 0 || col >= ColCount()) return false;
  SetColWidth(col, width);
  Fire(OnColumnResized, *this);
  return true;
}

THeaderControl::THeaderControl(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 200, 17);
  SetAlign(TAlign::alTop);
}

void THeaderControl::Check(int index) const {
  if (index < 0 || size_t(index) >= sections_.size()) throw EListError("List index out of bounds");
}

void THeaderControl::AddSection(const std::string& text, int width) {
  sections_.push_back({text, std::max(width, 0)});
  Changed();
}

int THeaderControl::SectionWidth(int index) const {
  Check(index);
  return sections_[size_t(index)].Width;
}

void THeaderControl::SetSectionWidth(int index, int width) {
  Check(index);
  THeaderSection& s = sections_[size_t(index)];
  width = std::clamp(width, s.MinWidth, std::max(s.MinWidth, s.MaxWidth));
  if (width == s.Width) return;
  s.Width = width;
  Changed();
}

bool THeaderControl::UserDragSection(int index, int width) {
  if (!CanReceiveInput() || index < 0 || size_t(index) >= sections_.size()) return false;
  Fire(OnSectionTrack, *this, index, SectionWidth(index), TSectionTrackState::tsTrackBegin);
  SetSectionWidth(index, width);
  Fire(OnSectionTrack, *this, index, SectionWidth(index), TSectionTrackState::tsTrackMove);
  Fire(OnSectionTrack, *this, index, SectionWidth(index), TSectionTrackState::tsTrackEnd);
  Fire(OnSectionResize, *this, index);
  return true;
}

bool THeaderControl::UserClickSection(int index) {
  if (!CanReceiveInput() || index < 0 || size_t(index) >= sections_.size()) return false;
  Fire(OnSectionClick, *this, index);
  return true;
}

}  // namespace ulmar
