#pragma once
// Binary layouts of the tablet tests.
#include "editing/tablet/tablet_config.h"

namespace ulmar::test {

// A layout of the defaults with `change` applied.
inline TabletBinaryLayout Layout(auto change, TabletBinaryLayout l = {}) {
  change(l);
  return l;
}

// Sync 128, proximity 64, buttons in the low three bits of byte 1, X in bytes 2-3 and Y in
// 4-5, seven bits each, low byte first: "B128P064T1007S2427a".
inline const TabletBinaryLayout kSevenBit = Layout([](auto& l) {
  l.SyncMask = 128;
  l.ProximityMask = 64;
  l.ButtonByte = 1;
  l.ButtonMask = 7;
  l.XByte = 2;
  l.YByte = 4;
  l.ByteCount = 2;
  l.BitsPerByte = 7;
  l.LowFirst = true;
});

}  // namespace ulmar::test
