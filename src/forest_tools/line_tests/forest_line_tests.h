#pragma once
// Filters of forest-map lines for the line-processing tools: each judges its input line by
// what owns it (the areas it borders and their units, the sister-format lines it carries)
// and answers in Result, true unless its condition fails.
#include <string>

#include "model/tools/tool.h"
#include "model/values/value_lists.h"

namespace ulmar {

// Does the line separate two different units of FrameClass (default stands), reached
// through the units of RefFrameClass (default stand groups) that own its areas?
class TForestBorderTestTool : public TBooleanTool {
  ULMAR_CLASS(TForestBorderTestTool, TBooleanTool)

  std::string FrameClassName;
  std::string RefFrameClassName;

  void SetFrameClass(const ClassInfo* cls) { frame_class_ = cls; }
  void SetRefFrameClass(const ClassInfo* cls) { ref_frame_class_ = cls; }
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TForestBorderTestTool>& b);

private:
  const ClassInfo* frame_class_ = nullptr;
  const ClassInfo* ref_frame_class_ = nullptr;
};

// False when a sister-format line carrying the input lies in the entity "LIN_ZAK".
class TPolyLineISFromZAKTool : public TBooleanTool {
  ULMAR_CLASS(TPolyLineISFromZAKTool, TBooleanTool)
  void DoIt() override;
};

// Do the hatched (or, with TEZ, harvest) areas on both sides of the line agree?
class TSRFBorderTestTool : public TBooleanTool {
  ULMAR_CLASS(TSRFBorderTestTool, TBooleanTool)

  bool TEZ = false;

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TSRFBorderTestTool>& b);
};

// False when a sister-format line of the layer LayerName carrying the input has one of the
// accuracy codes Values.
class TPresnostTestTool : public TBooleanTool {
  ULMAR_CLASS(TPresnostTestTool, TBooleanTool)

  std::string LayerName;

  std::string GetValues() const { return values_text_; }
  void SetValues(const std::string& text);
  // The child "Values", created on first use.
  TIntegerListElement* GetValuesList();
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TPresnostTestTool>& b);

private:
  std::string values_text_;
  TWeakRef<TIntegerListElement> values_;
};

}  // namespace ulmar
