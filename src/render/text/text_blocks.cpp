/*
 * Holds the lines of a multi-line map text, which come from a list or a file, can get a second
 * list joined on as a further column, and can be sorted. Two flags carry the sorting: sorted_ is
 * the block's setting, and lines_sorted_ belongs to the present list and decides whether changed
 * lines are sorted again. While a list exists, GetSorted copies its state over the block's
 * setting.
 */
#include "render/text/text_blocks.h"

#include <algorithm>

#include "model/text/text_helpers.h"
#include "platform/exception.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTextBlock, "TextBlock")

std::vector<std::string> ValuesOf(TStringListElement* list) {
  std::vector<std::string> values;
  // No list gives no values.
  for (int i = 0; list && i < list->ElementsCount(); ++i) values.push_back(list->GetString(i));
  return values;
}

void ReplaceValues(TStringListElement* list, const std::vector<std::string>& values) {
  list->FreeAll();
  for (const std::string& v : values) list->AddString(v);
}

std::vector<std::string> TextFileLines(const std::string& file_name) {
  const std::optional<std::string> host = ToHostPath(file_name);
  if (!host) throw EInOutError("Cannot open file " + DisplayPath(file_name));
  const Bytes bytes = ReadWholeFile(*host);
  return SplitLines(std::string(bytes.begin(), bytes.end()));
}

TStringListElement* TTextBlock::GetLines() {
  if (!lines_) {
    lines_.reset(New<TStringListElement>());
    // After SetSorted(true) on a block without lines, this first read makes an unsorted list, and
    // GetSorted then answers false.
    lines_sorted_ = false;
  }
  return lines_.get();
}

void TTextBlock::SetLines(TStringListElement* lines) {
  if (lines == lines_.get()) return;
  lines_.reset(lines);
  lines_sorted_ = sorted_;
  if (lines_ && lines_sorted_) Sort();
}

int32_t TTextBlock::GetLinesCount() const { return lines_ ? lines_->ElementsCount() : 0; }

void TTextBlock::SetFileName(const std::string& name) {
  file_name_ = name;
  // The name is remembered even when no such file exists.
  if (name.empty() || !FileExists(name)) return;
  TStringListElement* lines = GetLines();
  lines->FreeAll();
  try {
    // The file is read whole before the first line is added, so a failed read leaves the list
    // empty, the old lines being freed already.
    for (const std::string& line : TextFileLines(name)) lines->AddString(line);
  } catch (const Exception&) {  // the lines stay as far as they were read
  }
  if (lines_sorted_) Sort();
}

void TTextBlock::SetLinesPlus(TStringListElement* lines) {
  if (!lines_ || !lines || lines_->ElementsCount() != lines->ElementsCount()) return;
  for (int i = 0; i < lines_->ElementsCount(); ++i)
    lines_->PutString(i, lines_->GetString(i) + Delimiter + lines->GetString(i));
  // Sorting waits until each pair is joined; earlier it would move lines away from their partners.
  // With Delimiter ";", "Oak" and "12" give "Oak;12".
  if (lines_sorted_) Sort();
}

bool TTextBlock::GetSorted() {
  if (lines_) sorted_ = lines_sorted_;
  return sorted_;
}

void TTextBlock::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!lines_) return;
  lines_sorted_ = sorted;
  if (sorted) Sort();
}

void TTextBlock::Sort() {
  std::vector<std::string> values = ValuesOf(lines_.get());
  // Lines that differ only in case compare equal and keep their order, which the stable sort
  // ensures.
  std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
  });
  ReplaceValues(lines_.get(), values);
}

void TTextBlock::BeforeDestruction() {
  lines_.reset();
  TText::BeforeDestruction();
}

void TTextBlock::DescribeProperties(PropertyBuilder<TTextBlock>& b) {
  using T = TTextBlock;
  b.Float("LineHeight", &T::LineHeight, &T::LineHeight);
  b.Float("TextHeight", &T::TextHeight, &T::TextHeight);
  b.String("FileName", &T::GetFileName, &T::SetFileName);
  b.String("Delimiter", &T::Delimiter, &T::Delimiter);
  b.Boolean("Sorted", &T::GetSorted, &T::SetSorted);
  b.Element<TStringListElement>("Lines", &T::GetLines, &T::SetLines).StoredNever();
  b.Element<TStringListElement>("LinesPlus", nullptr, &T::SetLinesPlus).Command();
  b.Integer("LinesCount", &T::GetLinesCount, nullptr).StoredNever();
}

}  // namespace ulmar
