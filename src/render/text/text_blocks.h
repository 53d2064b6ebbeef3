#pragma once
// A map text of several lines (a legend or a table placed in the model): the lines come from
// a list or a text file, can be kept sorted and can be extended column by column.
#include <string>

#include "geometry/elements/drawables.h"
#include "model/values/value_lists.h"

namespace ulmar {

class TTextBlock : public TText {
  ULMAR_CLASS(TTextBlock, TText)

  double LineHeight = 0.015;  // model units
  double TextHeight = 0.01;
  std::string Delimiter;

  // Made empty (and unsorted) on first read.
  TStringListElement* GetLines();
  // Takes the list over (none allowed); it is sorted when the sort flag is set.
  void SetLines(TStringListElement* lines);
  int32_t GetLinesCount() const;
  std::string GetFileName() const { return file_name_; }
  // An existing file replaces the lines; a missing one keeps them.
  void SetFileName(const std::string& name);
  // Line i becomes line i + Delimiter + given line i when both lists are equally long.
  void SetLinesPlus(TStringListElement* lines);
  bool GetSorted();
  void SetSorted(bool sorted);

  void BeforeDestruction() override;
  static void DescribeProperties(PropertyBuilder<TTextBlock>& b);

private:
  void Sort();
  ElementPtr<TStringListElement> lines_;
  bool lines_sorted_ = false;  // the list's own state
  std::string file_name_;
  bool sorted_ = false;
};

// The lines of a text as plain values (no name=value parsing).
std::vector<std::string> ValuesOf(TStringListElement* list);
void ReplaceValues(TStringListElement* list, const std::vector<std::string>& values);
// The lines of a text file, as they stand.
std::vector<std::string> TextFileLines(const std::string& file_name);

}  // namespace ulmar
