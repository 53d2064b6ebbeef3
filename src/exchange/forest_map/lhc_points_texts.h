#pragma once
// The forest map's points and texts to a block. The texts' INFO.TXT names the code page so
// that the block reader takes the texts back in the same one.
#include <string>

#include "exchange/forest_map/lhc_basic.h"
#include "exchange/sister/sister_code_pages.h"
#include "model/core/entity.h"

namespace ulmar {

class TExportLHCPoints : public TExportLHCBasic {
  ULMAR_CLASS(TExportLHCPoints, TExportLHCBasic)

  TEntity* GetPointsEntity() const { return points_.Get(); }
  void SetPointsEntity(TEntity* points) { points_ = points; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExportLHCPoints>& b);

private:
  TWeakRef<TEntity> points_;
};

// The "CODEPAGE" value of INFO.TXT for a code page: 852, 1250, 867 (Kamenický), 0 (IBM).
std::string CodePageInfoValue(TCodePage code_page);

class TExportLHCTexts : public TExportLHCBasic {
  ULMAR_CLASS(TExportLHCTexts, TExportLHCBasic)

  std::string CodePageStr;  // empty: from the default code page

  // A child that is no text is left out with a protocol text.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExportLHCTexts>& b);
};

}  // namespace ulmar
