#pragma once
// A tablet manager on a pseudo-terminal standing for the tablet's serial line: its
// configuration file reads text records of five digits of X, five of Y and the button, and
// the test plays the tablet, calibrating it with the puck as a user does.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editing/tablet/tablet_manager.h"
#include "support/pty_pair.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

// Button 1 takes a point, 2 deletes it, 3 is code 3 by number, 4 stores, 5 names no action;
// button 6 has no line.
inline const char* const kTabletButtons =
    "'1','a','AddPoint'\r\n'2','b','deletepoint'\r\n'3','c',' 3 '\r\n'4','d','StoreObject'\r\n"
    "'5','e','TAKE'\r\n";

inline std::string TabletRecord(int x, int y, int button) {
  char text[32];
  std::snprintf(text, sizeof text, "%05d%05d%d\r\n", x, y, button);
  return text;
}

class TabletRig {
public:
  using Points = std::vector<std::pair<double, double>>;

  TabletRig() = default;
  TabletRig(const TabletRig&) = delete;
  TabletRig& operator=(const TabletRig&) = delete;
  ~TabletRig() {
    if (manager) manager->Free();
  }

  // A manager that sends to `receiver`, with one identical point for each model point, its
  // tablet opened on the pty.
  TTabletManager* Open(TElement* receiver, const Points& model, int32_t tolerance = 1) {
    const std::string file = dir.File("tablet.cfg");
    testing::ScratchDir::Put(
        file, "'" + pty.SlaveName() +
                  "'\r\n38400\r\n'N'\r\n8\r\n1\r\n''\r\n'XXXXXYYYYYB'\r\n''\r\n" + kTabletButtons);
    manager = New<TTabletManager>();
    manager->SetReceiver(receiver);
    manager->SetConfigFile(file);
    manager->SetMoveTolerance(tolerance);
    int number = 100;
    for (auto [x, y] : model) {
      auto* point = New<TIDBod>();
      point->SetName(std::to_string(++number));
      point->cX = x;
      point->cY = y;
      manager->Table()->AddElement(point);
    }
    manager->SetActive(true);
    if (manager->GetActive()) {
      manager->Tablet()->SetRTOExtraDelayTime(10);
      manager->Tablet()->SetRTOCharDelayTime(0);
    }
    return manager;
  }
  // Calibrates as a user does: presses and releases button 1 on each of the tablet points
  // in the table's order, and waits for the end. False when it did not end.
  bool Calibrate(const std::vector<std::pair<int, int>>& tablet) {
    manager->SetPropertyStringByName("Calibrating", "True");
    for (auto [x, y] : tablet) pty.Send(TabletRecord(x, y, 1) + TabletRecord(x, y, 0));
    if (!testing::PumpUntil([&] { return !manager->Calibrating; })) return false;
    testing::PumpFor(50);  // the last release
    return true;
  }

  testing::ScratchDir dir;
  testing::PtyPair pty;
  TTabletManager* manager = nullptr;
};

}  // namespace ulmar::test
