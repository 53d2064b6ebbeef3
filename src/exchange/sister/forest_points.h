#pragma once
// Points of a forest map that are sister-format points with an attribute of their own: a
// harvest point (TEZ -- těžba, harvest) and a hatched-area point (SRF). They stand with the
// sister format's point element they derive from; the forest areas are in domain/forest.
#include <cstdint>

#include "exchange/sister/fenra_elements.h"

namespace ulmar {

class TTEZBod : public TFenraPointElement {
  ULMAR_CLASS(TTEZBod, TFenraPointElement)

  int32_t Nalehavost = 0;  // urgency

  static void DescribeProperties(PropertyBuilder<TTEZBod>& b);
};

class TSRFBod : public TFenraPointElement {
  ULMAR_CLASS(TSRFBod, TFenraPointElement)

  int32_t VEK_ST = 0;  // age degree

  static void DescribeProperties(PropertyBuilder<TSRFBod>& b);
};

}  // namespace ulmar
