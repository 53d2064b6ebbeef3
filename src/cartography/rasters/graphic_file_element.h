#pragma once
// Elements that name a picture file and stand in the model as a rectangle.
#include <string>

#include "geometry/elements/rect_entity.h"

namespace ulmar {

class TGraphicFileElement : public TRectEntity {
  ULMAR_CLASS(TGraphicFileElement, TRectEntity)

  virtual std::string GetFileName();
  virtual std::string GetPath();
  virtual void SetFileName(const std::string& name);
  // Keeps the file name and replaces its directory.
  virtual void SetPath(const std::string& path);

  static void DescribeProperties(PropertyBuilder<TGraphicFileElement>& b);

protected:
  std::string file_name_;
};

class TBMPFileElement : public TGraphicFileElement {
  ULMAR_CLASS(TBMPFileElement, TGraphicFileElement)
};

}  // namespace ulmar
