#pragma once
// The string grid (cells of text in columns of their own widths) and the header control
// (sections that the user drags wider or narrower), as the windows lay them side by side.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/controls.h"

namespace ulmar {

using TGridOptions = uint16_t;
constexpr TGridOptions goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8,
                       goRangeSelect = 16, goRowSizing = 32, goColSizing = 64, goRowMoving = 128,
                       goColMoving = 256, goEditing = 512, goTabs = 1024, goRowSelect = 2048,
                       goAlwaysShowEditor = 4096, goThumbTracking = 8192;

class TStringGrid : public TControl {
public:
  explicit TStringGrid(TComponent* owner);

  int ColCount() const { return int(col_widths_.size()); }
  int RowCount() const { return int(cells_.size()); }
  // New columns and rows are empty and of the default size; cells beyond are dropped.
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedCols = 1;
  int FixedRows = 1;
  TGridOptions Options =
      goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

  int DefaultColWidth() const { return default_col_width_; }
  // Every column takes the width.
  void SetDefaultColWidth(int width);
  int DefaultRowHeight = 24;
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);

  // Throws EListError outside the grid.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);

  int Col() const { return col_; }
  int Row() const { return row_; }
  // Selects a cell; whether it is inside the grid and OnSelectCell let it.
  bool SelectCell(int col, int row);

  // The user types into a cell (with goEditing; not a fixed one): OnSetEditText follows.
  bool UserEditCell(int col, int row, const std::string& text);
  bool UserSelectCell(int col, int row);
  // The user drags the right edge of a column (with goColSizing).
  bool UserSizeColumn(int col, int width);

  std::function<void(TComponent& sender, int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(TComponent& sender, int col, int row, const std::string& value)> OnSetEditText;
  TNotifyEvent OnColumnResized;

private:
  void CheckCell(int col, int row) const;
  std::vector<std::vector<std::string>> cells_;  // by row
  std::vector<int> col_widths_;
  int default_col_width_ = 64;
  int col_ = 1;
  int row_ = 1;
};

struct THeaderSection {
  std::string Text;
  int Width = 50;
  int MinWidth = 0;
  int MaxWidth = 10000;
};

enum class TSectionTrackState : uint8_t { tsTrackBegin, tsTrackMove, tsTrackEnd };

class THeaderControl : public TControl {
public:
  explicit THeaderControl(TComponent* owner);
  const std::vector<THeaderSection>& Sections() const { return sections_; }
  void AddSection(const std::string& text, int width);
  // The width within the section's limits.
  void SetSectionWidth(int index, int width);
  int SectionWidth(int index) const;

  // The user drags the right edge of a section to a width: the track events follow each
  // step, then the resize event. Whether the section exists.
  bool UserDragSection(int index, int width);

  std::function<void(TComponent& sender, int section, int width, TSectionTrackState state)>
      OnSectionTrack;
  std::function<void(TComponent& sender, int section)> OnSectionResize;
  std::function<void(TComponent& sender, int section)> OnSectionClick;
  bool UserClickSection(int index);

private:
  void Check(int index) const;
  std::vector<THeaderSection> sections_;
};

}  // namespace ulmar
