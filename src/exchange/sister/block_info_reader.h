#pragma once
// The reader of a block's "INFO.TXT": its circumscribed rectangle and the code page of its
// texts, in the world's S-JTSK.
#include <string>

#include "exchange/sister/block_files.h"
#include "exchange/sister/block_manipulator.h"

namespace ulmar {

class TFenraBlokInfoReader : public TFenraManipulator {
  ULMAR_CLASS(TFenraBlokInfoReader, TFenraManipulator)

  void Init(const std::string& block_dir) { BlockName = block_dir; }  // the constructor
  TWCS* GetWCS() override { return WorldWCS(); }
  // Internal values; zeros where the file gives none.
  void ReadRectangle(double& min_x, double& min_y, double& max_x, double& max_y) const;
  TCodePage GetCodePage() const { return ulmar::GetCodePage(BlockName); }
};

}  // namespace ulmar
