/*
 * Carries out the procedure tools with which line scripts work on texts, numbers, angles and
 * paths. A tool describes its properties, itself or through its base, and maps the position of a
 * parameter to a property name with PositionIn. DoIt then runs the base's DoIt first, reads the
 * properties and leaves its answer as text in Result, so the properties must be set before the
 * run. TCat, TRoundTo and TAngle22PI also write the new value back into an Input element of the
 * fitting type; TStringToInteger only reads one, and the other DoIt methods here do not look at
 * Input.
 */
#include "script/tools/text_tools.h"

#include "geometry/plane/angles.h"
#include "geometry/plane/points.h"
#include "model/text/code_page.h"
#include "model/text/path_helpers.h"
#include "model/text/tokenizers.h"
#include "model/values/type_elements.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"
#include "script/tools/tool_support.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCat, "procedure_tools")
ULMAR_DEFINE_CLASS(TStringToInteger, "procedure_tools")
ULMAR_DEFINE_CLASS(TStringToDelimiter, "procedure_tools")
ULMAR_DEFINE_CLASS(TStringCopy, "procedure_tools")
ULMAR_DEFINE_CLASS(TUpperCase, "procedure_tools")
ULMAR_DEFINE_CLASS(TStringReplace, "procedure_tools")
ULMAR_DEFINE_CLASS(TConvertCodePage, "procedure_tools")
ULMAR_DEFINE_CLASS(TRoundTo, "procedure_tools")
ULMAR_DEFINE_CLASS(TAngle22PI, "procedure_tools")
ULMAR_DEFINE_CLASS(TDistance, "procedure_tools")
ULMAR_DEFINE_CLASS(T_Angle, "procedure_tools")
ULMAR_DEFINE_CLASS(TGetAbsoluteFilePath, "procedure_tools")
ULMAR_DEFINE_CLASS(TGetRelativeFilePath, "procedure_tools")

// ---- texts ----

void TCat::DescribeProperties(PropertyBuilder<TCat>& b) {
  b.String("NextString", &TCat::GetNextString, &TCat::SetNextString);
}

// The one name serves every position from 0 up, and the setter appends, so "a", "b" and "c" at
// positions 0, 1 and 2 leave "abc" in NextString.
std::string TCat::PositionalName(int n) { return PositionIn({"NextString"}, n, true); }

void TCat::DoIt() {
  inherited::DoIt();
  // The element itself changes and NextString is kept, so a second run appends again: "ab" with
  // NextString "c" becomes "abc", then "abcc".
  if (auto* element = dynamic_cast<TStringElement*>(GetInput())) {
    Result = element->Value + NextString;
    element->Value = Result;
  } else {
    Result += NextString;
  }
}

void TStringToInteger::DescribeProperties(PropertyBuilder<TStringToInteger>& b) {
  b.String("aString", &TStringToInteger::aString, &TStringToInteger::aString);
}

std::string TStringToInteger::PositionalName(int n) { return PositionIn({"aString"}, n, true); }

void TStringToInteger::DoIt() {
  inherited::DoIt();
  auto* element = dynamic_cast<TStringElement*>(GetInput());
  const std::string& text = element ? element->Value : aString;
  // Only the digits 0 to 9 count, so a sign, a decimal point and later numbers are dropped while
  // leading zeros stay: "No. -012.5" yields "012".
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  size_t end = start;
  while (end < text.size() && isDigit(text[end])) ++end;
  Result += text.substr(start, end - start);
  // The test is on Result, not on the run just found: text that Result already holds keeps the "0"
  // out even when no digit was found.
  if (Result.empty()) Result = "0";
}

void TStringToDelimiter::DescribeProperties(PropertyBuilder<TStringToDelimiter>& b) {
  b.String("aString", &TStringToDelimiter::aString, &TStringToDelimiter::aString);
  b.String("aDelimiter", &TStringToDelimiter::aDelimiter, &TStringToDelimiter::aDelimiter);
  b.Integer("aStart", &TStringToDelimiter::aStart, &TStringToDelimiter::aStart);
}

std::string TStringToDelimiter::PositionalName(int n) {
  return PositionIn({"aString", "aDelimiter", "aStart"}, n);
}

void TStringToDelimiter::DoIt() {
  inherited::DoIt();
  std::string head;
  std::string rest;
  StringAsTwoParams(aString, aDelimiter.empty() ? '=' : aDelimiter[0], head, rest);
  // An aStart other than 0 or 1 assigns nothing, so Result stays as the base's DoIt left it.
  if (aStart == 0) {
    Result = head;
  } else if (aStart == 1) {
    Result = rest;
  }
}

void TStringCopy::DescribeProperties(PropertyBuilder<TStringCopy>& b) {
  b.String("aString", &TStringCopy::aString, &TStringCopy::aString);
  b.Integer("aStart", &TStringCopy::aStart, &TStringCopy::aStart);
  b.Integer("aCount", &TStringCopy::aCount, &TStringCopy::aCount);
}

std::string TStringCopy::PositionalName(int n) {
  return PositionIn({"aString", "aStart", "aCount"}, n);
}

void TStringCopy::DoIt() {
  inherited::DoIt();
  // Scripts count characters from 1 and std::string from 0: "abcdef" with aStart 3 and aCount 2
  // gives start 2 and the result "cd". An aStart below 1 leaves Result as the base's DoIt left it.
  if (aStart < 1) return;
  const auto start = static_cast<size_t>(aStart - 1);
  // The start is checked first because substr throws for a start beyond the end. The count is
  // tested while still signed, since a negative one cast to size_t would become huge and copy the
  // whole rest. A count that reaches past the end is cut by substr.
  Result = start >= aString.size() || aCount <= 0
               ? std::string()
               : aString.substr(start, static_cast<size_t>(aCount));
}

void TUpperCase::DescribeProperties(PropertyBuilder<TUpperCase>& b) {
  b.String("Text", &TUpperCase::Text, &TUpperCase::Text);
}

std::string TUpperCase::PositionalName(int n) { return PositionIn({"Text"}, n, true); }

void TUpperCase::DoIt() {
  inherited::DoIt();
  // An empty Text does not assign Result, which keeps what the base's DoIt left there.
  if (!Text.empty()) Result = AnsiUpperCase(Text);
}

void TStringReplace::DescribeProperties(PropertyBuilder<TStringReplace>& b) {
  b.String("aString", &TStringReplace::aString, &TStringReplace::aString);
  b.String("OldPattern", &TStringReplace::OldPattern, &TStringReplace::OldPattern);
  b.String("NewPattern", &TStringReplace::NewPattern, &TStringReplace::NewPattern);
}

std::string TStringReplace::PositionalName(int n) {
  return PositionIn({"aString", "OldPattern", "NewPattern"}, n);
}

void TStringReplace::DoIt() {
  inherited::DoIt();
  // This exit is also what keeps the loop below finite: an empty pattern would be found at once
  // and never move `from` forward.
  if (OldPattern.empty()) {
    Result = aString;
    return;
  }
  // Upper-casing keeps every byte in place, so positions found in the upper-cased text hold
  // in the text itself.
  const std::string upper = AnsiUpperCase(aString);
  const std::string pattern = AnsiUpperCase(OldPattern);
  std::string result;
  size_t from = 0;
  // The search runs on the upper-cased copy but the pieces come from aString, so kept text retains
  // its letter case. `from` moves past each match in the source, so NewPattern is never searched
  // itself. With "aXbx", "x" and "--", the matches at 1 and 3 give "a--b--".
  for (size_t at = upper.find(pattern); at != std::string::npos; at = upper.find(pattern, from)) {
    result.append(aString, from, at - from);
    result += NewPattern;
    from = at + pattern.size();
  }
  result.append(aString, from, std::string::npos);
  Result = result;
}

// ---- code pages ----

namespace {

enum class CodePage { None, Win, Cp852, Kamenicky, Iso8859_2, Utf8, Ascii };

// The comparison is case-sensitive and looks at three characters only: "1250" is read as "125" and
// gives Win, while "Win" or "iso8859-2" gives None. A name shorter than three characters gives
// None too.
CodePage CodePageOf(const std::string& name) {
  const std::string prefix = name.substr(0, 3);
  if (prefix == "win" || prefix == "125") return CodePage::Win;
  if (prefix == "lat" || prefix == "852") return CodePage::Cp852;
  if (prefix == "kam") return CodePage::Kamenicky;
  if (prefix == "885") return CodePage::Iso8859_2;
  if (prefix == "utf") return CodePage::Utf8;
  if (prefix == "ans" || prefix == "ibm") return CodePage::Ascii;
  return CodePage::None;
}

// Windows-1250 text in the target page; false for a target the sources do not reach.
bool FromWindows(const std::string& text, CodePage target, std::string& result) {
  // Kamenicky and None end in the default branch, which leaves `result` untouched.
  switch (target) {
    case CodePage::Ascii: result = WinToIBM(text); return true;
    case CodePage::Cp852: result = WinTo852(text); return true;
    case CodePage::Iso8859_2: result = WinTo_8859_2(text); return true;
    case CodePage::Utf8: result = AnsiToUtf8(text); return true;
    case CodePage::Win: result = text; return true;
    default: return false;
  }
}

}  // namespace

void TConvertCodePage::DescribeProperties(PropertyBuilder<TConvertCodePage>& b) {
  b.String("Text", &TConvertCodePage::Text, &TConvertCodePage::Text);
  b.String("CP1", &TConvertCodePage::CP1, &TConvertCodePage::CP1);
  b.String("CP2", &TConvertCodePage::CP2, &TConvertCodePage::CP2);
}

std::string TConvertCodePage::PositionalName(int n) {
  return PositionIn({"Text", "CP1", "CP2"}, n);
}

void TConvertCodePage::DoIt() {
  inherited::DoIt();
  // Set before any test, so that each early return below hands back the text unconverted.
  Result = Text;
  if (CP1 == CP2 || CP1.size() < 3 || CP2.size() < 3) return;
  const CodePage source = CodePageOf(CP1);
  const CodePage target = CodePageOf(CP2);
  // Different names can mean the same page, such as "win" and "1250", which the comparison of the
  // names above does not catch. Two unknown names also meet here, both being None.
  if (source == target) return;
  // Windows-1250 is the middle step of every conversion: from "852" to "utf" the text goes through
  // cp852ToWin and then AnsiToUtf8. Only characters that Windows-1250 has can therefore come
  // through intact. A new source page needs just a step to Windows-1250 here, a new target a case
  // in FromWindows.
  std::string windows;
  switch (source) {
    case CodePage::Win: windows = Text; break;
    case CodePage::Cp852: windows = cp852ToWin(Text); break;
    case CodePage::Utf8: windows = Utf8ToAnsi(Text); break;
    default: return;  // Kamenický, ISO 8859-2 and ASCII are never sources
  }
  std::string converted;
  if (FromWindows(windows, target, converted)) Result = converted;
}

// ---- numbers and angles ----

void TRoundTo::DescribeProperties(PropertyBuilder<TRoundTo>& b) {
  b.Float("aValue", &TRoundTo::aValue, &TRoundTo::aValue);
  b.Integer("aDigit", &TRoundTo::aDigit, &TRoundTo::aDigit);
}

std::string TRoundTo::PositionalName(int n) { return PositionIn({"aValue", "aDigit"}, n); }

std::string TRoundTo::NumberToPropertyName(int n) {
  // With a float element as Input the value comes from there, so position 0 means aDigit and later
  // positions have no name. This depends on Input, so Input must be set before the positions are
  // resolved.
  if (dynamic_cast<TFloatElement*>(GetInput())) return PositionIn({"aDigit"}, n);
  return inherited::NumberToPropertyName(n);
}

void TRoundTo::DoIt() {
  inherited::DoIt();
  auto* element = dynamic_cast<TFloatElement*>(GetInput());
  // The element's value replaces aValue, so a value set by the script is lost. The rounded number
  // goes back into the element as a number and into Result as text: 1234.567 with aDigit -2 gives
  // 1234.57 in both.
  if (element) aValue = element->Value;
  const double rounded = RoundToDigit(aValue, aDigit);
  if (element) element->Value = rounded;
  Result = FloatToStr(rounded);
}

void TAngle22PI::DescribeProperties(PropertyBuilder<TAngle22PI>& b) {
  b.Float("aValue", &TAngle22PI::aValue, &TAngle22PI::aValue);
}

std::string TAngle22PI::PositionalName(int n) { return PositionIn({"aValue"}, n, true); }

void TAngle22PI::DoIt() {
  inherited::DoIt();
  auto* element = dynamic_cast<TFloatElement*>(GetInput());
  // As in TRoundTo, the element's value overrides aValue and is itself replaced by the result.
  if (element) aValue = element->Value;
  const double angle = Angle22PI(aValue);
  if (element) element->Value = angle;
  Result = FloatToStr(angle);
}

void TDistance::DescribeProperties(PropertyBuilder<TDistance>& b) {
  b.Float("X1", &TDistance::X1, &TDistance::X1);
  b.Float("Y1", &TDistance::Y1, &TDistance::Y1);
  b.Float("X2", &TDistance::X2, &TDistance::X2);
  b.Float("Y2", &TDistance::Y2, &TDistance::Y2);
}

std::string TDistance::PositionalName(int n) { return PositionIn({"X1", "Y1", "X2", "Y2"}, n); }

void TDistance::DoIt() {
  inherited::DoIt();
  Result = FloatToStr(Distance(X1, Y1, X2, Y2));
}

void T_Angle::DoIt() {
  // Calls TResultTool directly to pass over TDistance::DoIt, which would first put the distance
  // into Result. The coordinates and their positions are those of TDistance.
  TResultTool::DoIt();
  // From (1, 1) to (0, 0) the differences are -1 and -1, which gives 5pi/4; two equal points give
  // pi/2.
  Result = FloatToStr(VectorDirection(X2 - X1, Y2 - Y1));
}

// ---- paths ----

void TGetAbsoluteFilePath::DescribeProperties(PropertyBuilder<TGetAbsoluteFilePath>& b) {
  b.String("Path", &TGetAbsoluteFilePath::Path, &TGetAbsoluteFilePath::Path);
  b.String("RootPath", &TGetAbsoluteFilePath::RootPath, &TGetAbsoluteFilePath::RootPath);
}

std::string TGetAbsoluteFilePath::PositionalName(int n) {
  return PositionIn({"Path", "RootPath"}, n);
}

void TGetAbsoluteFilePath::DoIt() {
  inherited::DoIt();
  Result = GetAbsolutePath(RootPath, Path);
}

void TGetRelativeFilePath::DoIt() {
  // Passes over the base's DoIt, which would make the path absolute; only its Path and RootPath
  // are used here.
  TResultTool::DoIt();
  Result = Path;
  if (Path.find(':') == std::string::npos) return;
  // The closing backslash makes the match end at a directory name: with the base "C:\maps\" the
  // path "C:\maps2\a.txt" stays whole, while "c:\MAPS\a.txt" gives "a.txt".
  const std::string base = RootPath.empty() ? GetAbsolutePath("") : AddBackSlash(RootPath);
  if (AnsiUpperCase(Path).starts_with(AnsiUpperCase(base))) Result = Path.substr(base.size());
}

void RegisterTextToolClasses() {
  RegisterToolClass<TCat>();
  RegisterToolClass<TStringToInteger>();
  RegisterToolClass<TStringToDelimiter>();
  RegisterToolClass<TStringCopy>();
  RegisterToolClass<TUpperCase>();
  RegisterToolClass<TStringReplace>();
  RegisterToolClass<TConvertCodePage>();
  RegisterToolClass<TRoundTo>();
  RegisterToolClass<TAngle22PI>();
  RegisterToolClass<TDistance>();
  RegisterToolClass<T_Angle>();
  RegisterToolClass<TGetAbsoluteFilePath>();
  RegisterToolClass<TGetRelativeFilePath>();
}

}  // namespace ulmar
