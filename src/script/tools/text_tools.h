#pragma once
// The text, number, angle and path procedure tools of line scripts. Each gives its result
// as text in Result; none raises or shows anything.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

// Every assignment to NextString appends to it. On a string value element Input the element
// takes its value followed by NextString, which is also the Result; otherwise NextString is
// appended to Result.
class TCat : public TResultTool {
  ULMAR_CLASS(TCat, TResultTool)

  const std::string& GetNextString() const { return NextString; }
  void SetNextString(const std::string& text) { NextString += text; }

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TCat>& b);

private:
  std::string NextString;
};

// Appends the first run of decimal digits of the text (a string value element Input, else
// aString) to Result; "0" when Result stays empty.
class TStringToInteger : public TResultTool {
  ULMAR_CLASS(TStringToInteger, TResultTool)

  std::string aString;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TStringToInteger>& b);
};

// The trimmed head (aStart 0) or rest (aStart 1) of aString split at the first character of
// aDelimiter ("=" when it is empty).
class TStringToDelimiter : public TResultTool {
  ULMAR_CLASS(TStringToDelimiter, TResultTool)

  std::string aString;
  std::string aDelimiter;
  int32_t aStart = 0;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TStringToDelimiter>& b);
};

// At most aCount characters of aString from character aStart (from 1), when aStart >= 1.
class TStringCopy : public TResultTool {
  ULMAR_CLASS(TStringCopy, TResultTool)

  std::string aString;
  int32_t aStart = 0;
  int32_t aCount = 0;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TStringCopy>& b);
};

class TUpperCase : public TResultTool {
  ULMAR_CLASS(TUpperCase, TResultTool)

  std::string Text;

  void DoIt() override;                      // Czech letters included
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TUpperCase>& b);
};

// Every occurrence of OldPattern, in any letter case, replaced; an empty OldPattern replaces
// nothing.
class TStringReplace : public TResultTool {
  ULMAR_CLASS(TStringReplace, TResultTool)

  std::string aString;
  std::string OldPattern;
  std::string NewPattern;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TStringReplace>& b);
};

// Text from code page CP1 to CP2, each named by its first three characters (exactly):
// "win"/"125" Windows-1250, "lat"/"852" code page 852, "kam" Kamenický, "885" ISO 8859-2,
// "utf" UTF-8, "ans"/"ibm" ASCII without accents. A pair that is not converted leaves Text.
class TConvertCodePage : public TResultTool {
  ULMAR_CLASS(TConvertCodePage, TResultTool)

  std::string Text;
  std::string CP1;
  std::string CP2;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TConvertCodePage>& b);
};

// The simple rounding of aValue with aDigit. A float value element Input gives the value and
// takes the result; with one, the first position is aDigit.
class TRoundTo : public TResultTool {
  ULMAR_CLASS(TRoundTo, TResultTool)

  double aValue = 0;
  int32_t aDigit = 0;

  void DoIt() override;
  std::string NumberToPropertyName(int n) override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TRoundTo>& b);
};

// The angle in [0, 2pi]: 2pi stays, -2pi gives 0. A float value element Input gives the
// value and takes the result.
class TAngle22PI : public TResultTool {
  ULMAR_CLASS(TAngle22PI, TResultTool)

  double aValue = 0;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TAngle22PI>& b);
};

class TDistance : public TResultTool {
  ULMAR_CLASS(TDistance, TResultTool)

  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TDistance>& b);
};

// The direction from point 1 to point 2, between -pi/2 and 3pi/2.
class T_Angle : public TDistance {
  ULMAR_CLASS(T_Angle, TDistance)

  void DoIt() override;
};

// Path unchanged when it is absolute, else RootPath (the root directory when empty) + "\"
// + Path.
class TGetAbsoluteFilePath : public TResultTool {
  ULMAR_CLASS(TGetAbsoluteFilePath, TResultTool)

  std::string Path;
  std::string RootPath;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TGetAbsoluteFilePath>& b);
};

// A Path with ":" that starts with the base (RootPath or the root directory, with "\"),
// letter case ignored, gives the rest after the base; any other Path stays as it is.
class TGetRelativeFilePath : public TGetAbsoluteFilePath {
  ULMAR_CLASS(TGetRelativeFilePath, TGetAbsoluteFilePath)

  void DoIt() override;
};

void RegisterTextToolClasses();

}  // namespace ulmar
