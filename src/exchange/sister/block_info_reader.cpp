#include "exchange/sister/block_info_reader.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraBlokInfoReader, "FenRead")

void TFenraBlokInfoReader::ReadRectangle(double& min_x, double& min_y, double& max_x,
                                         double& max_y) const {
  const TDoubleRect r = GetBlokRect(BlockName);
  min_x = r.MinX;
  min_y = r.MinY;
  max_x = r.MaxX;
  max_y = r.MaxY;
}

}  // namespace ulmar
