/*
 * Keeps one string, the full file name, and derives the directory from it, so path and name can't
 * disagree.
 */
#include "cartography/rasters/graphic_file_element.h"

#include "platform/text/file_name_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicFileElement, "e_Rasters")
ULMAR_DEFINE_CLASS(TBMPFileElement, "e_Rasters")

void TGraphicFileElement::DescribeProperties(PropertyBuilder<TGraphicFileElement>& b) {
  b.String("FileName", &TGraphicFileElement::GetFileName, &TGraphicFileElement::SetFileName);
  b.String("Path", &TGraphicFileElement::GetPath, &TGraphicFileElement::SetPath).StoredNever();
}

std::string TGraphicFileElement::GetFileName() { return file_name_; }

std::string TGraphicFileElement::GetPath() { return ExtractFilePath(GetFileName()); }

void TGraphicFileElement::SetFileName(const std::string& name) { file_name_ = name; }

void TGraphicFileElement::SetPath(const std::string& path) {
  std::string directory = path;
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  // With "C:\a\m.bmp" as file name, the path "D:\b" gives "D:\b\m.bmp", and an empty path leaves
  // the bare name. The virtual SetFileName lets TRaster reopen its file after the move.
  SetFileName(directory + ExtractFileName(GetFileName()));
}

}  // namespace ulmar
