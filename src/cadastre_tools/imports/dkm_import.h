#pragma once
// The parcel model from a digital cadastral map in the DKM line-record text: point records
// become boundary lines, text records parcel-number texts, and the steps of the DGN parcel
// builder then build areas and parcels. It adds the line-by-line reading frame that the
// VFK import builds on. A line still open at the end of a file is finished there.
#include <cstdint>
#include <string>
#include <string_view>

#include "cadastre_tools/imports/dgn_parcel_builder.h"

namespace ulmar {

class TPolyLineElement;

class TCreateParcelModelFromDKM : public TCreateParcelModelFromDGN {
  ULMAR_CLASS(TCreateParcelModelFromDKM, TCreateParcelModelFromDGN)

  bool RCoord = false;    // coordinates relative to the origin of the "&V" record
  std::string FileName1;  // a second file into the same model

  // The reading state.
  int32_t LastLevel = 0;
  bool LineReading = false;
  int32_t L_K = 219;  // line kind: 219 parcel boundary, else territory boundary
  int32_t L_T = 0;    // accuracy class
  double X0 = 0, Y0 = 0;

  void BeforeDestruction() override;
  void PrepareAndCopyLines() override {}
  void OpenFile() override;
  void ReadData() override;
  virtual void ProcessAfterRead() {}
  virtual void ProcessLine(const std::string& line);
  virtual void FinishLineTest() {}

  void StartLineElement();
  void AppendVertex(double x, double y);
  // Closes the open line: into `entity` in the style given, or without one into LIN_PAR in
  // the parcel or territory style by L_K.
  void FinishLineElement(TEntity* entity, int32_t group, int32_t colour, int32_t symbol);

  static void DescribeProperties(PropertyBuilder<TCreateParcelModelFromDKM>& b);

protected:
  // Reads `file` line by line through ProcessLine, the progress by position.
  virtual void ReadFile(const std::string& file);

private:
  TPolyLineElement* line_ = nullptr;  // the open line, owned until finished
};

}  // namespace ulmar
