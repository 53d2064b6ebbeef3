/*
 * Left clicks and mouse moves drive one state machine kept in SluckovaniStatus. A click on a
 * snapped border spot leads from ssFind through ssFirst to ssSecond and ends with two new points
 * in the level; a click on an existing point goes through ssOld to the deletion question. Moves in
 * ssFind set Snapped and SluFound, and the next click acts on those flags without searching again.
 * The preview is drawn in XOR mode, so XORDraw runs once with the old state to erase and once with
 * the new to draw.
 */
#include "forest_tools/editors/half_loop_editor.h"

#include <cmath>
#include <numbers>

#include "editing/editors/level_membership.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/plane/angles.h"
#include "geometry/shapes/geometry.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "render/devices/device.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/symbols/point_symbols.h"
#include "shell/forms/confirm_dialog.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPulslucky, "sluckovani")

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// Kept in a point's Presnost to tell the two ends of a pair apart; FindSecondPoint looks for no
// partner when the value is neither of these.
constexpr uint8_t kFirst = 10;
constexpr uint8_t kSecond = 11;

void Polar(double x1, double y1, double x2, double y2, double& dist, double& angle) {
  XYToPolar(TDoubleCoord{x1, y1}, TDoubleCoord{x2, y2}, dist, angle);
}

// The two angles name one direction (whole turns apart, within rounding).
bool SameDirection(double a, double b) {
  const double turn = 2 * std::numbers::pi;
  const double d = std::fmod(std::fabs(a - b), turn);
  // Taking the shorter way round matters just below a whole turn: 6.2831853 against 0 gives d =
  // 6.2831853, but turn - d is about 7e-9, so they match.
  return std::min(d, turn - d) < 1e-7;
}

TGeometry* Shape(TFenraPointElement* point) { return point ? point->GetGeometry() : nullptr; }

// The first and second points stand as a stored pair stands: the second where the first
// one's angle less a right angle points, with its angle half a turn from the first's.
bool FormPair(TFenraPointElement* first, TFenraPointElement* second) {
  TGeometry* a = Shape(first);
  TGeometry* b = Shape(second);
  if (!a || !b || first->Druh != second->Druh || first->Znacka != second->Znacka) return false;
  double dist = 0, direction = 0;
  Polar(a->GetRefX(), a->GetRefY(), b->GetRefX(), b->GetRefY(), dist, direction);
  // Mirrors the angles StorePair writes: for direction 0 the first point has pi/2 and the second
  // -pi/2. Change one without the other and stored pairs stop matching. Coincident points have no
  // direction, hence dist > 0.
  return dist > 0 && SameDirection(a->Angle, direction + kHalfPi) &&
         SameDirection(b->Angle, direction - kHalfPi);
}

// Out of every entity that holds it (level and quad-tree cells alike), then freed.
void FreeFromEverywhere(TElement* element) {
  // Counts down so that an owner dropping out of the list does not shift the indexes still to be
  // visited.
  for (int i = element->GetOwnersCount() - 1; i >= 0; --i)
    if (TEntity* owner = element->GetOwnerEntity(i)) owner->RemoveElement(element);
  element->Free();
}

}  // namespace

void TPulslucky::DescribeProperties(PropertyBuilder<TPulslucky>& b) {
  using T = TPulslucky;
  b.String("DetLevel", &T::GetDetLevel, &T::SetDetLevel);
  b.String("SLULevel", &T::GetSLULevel, &T::SetSLULevel);
  b.Integer("PixelTolerance", &T::PixelTolerance, &T::PixelTolerance);
  b.Integer("Slucka", &T::Slucka, &T::Slucka);
  b.Integer("GroupColor", &T::GroupColor, &T::GroupColor);
  b.Integer("Group", &T::Group, &T::Group);
  b.Float("MinDistance", &T::MinDistance, &T::MinDistance);
}

void TPulslucky::AfterConstruction() {
  inherited::AfterConstruction();
  Color = 0xC0C0C0;
  auto* snap = New<TPointLineSnapTool>();
  snap->SnapToLine = true;
  snap->SnapToLinePoint = false;
  snap->SnapToLineBody = true;
  snap->SnapDistance = 10.0;
  // The editor holds the tool as a child element; snap_tool_ is only a weak reference to it.
  AddElement(snap);
  snap_tool_ = snap;
}

void TPulslucky::BeforeDestruction() {
  // The tool works on the DET tree held in levels_, so it lets go of the tree before levels_ is
  // reset.
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(nullptr);
  levels_.Reset();
  symbols_.reset();
  inherited::BeforeDestruction();
}

void TPulslucky::RegisterCursors() {
  // The order is fixed by the indexes passed to SetCursorIndex: 0 for nothing, 1 and 2 for the
  // ends of a pair, 3 for a new spot on a line, 4 for a point of neither place.
  for (const char* name : {"NOSELECT", "PULSLU1", "PULSLU2", "PULSLUNEW", "PULSLUOLD"})
    SetNextCursorName(name);
}

void TPulslucky::SetDetLevel(const std::string& path) {
  levels_.det_path = path;
  levels_.det = FindLevel(path);
}

void TPulslucky::SetSLULevel(const std::string& path) {
  levels_.slu_path = path;
  levels_.slu = FindLevel(path);
}

void TPulslucky::On_Activate() {
  inherited::On_Activate();
  // Both mouse handlers return at once in this status, so no click can reach half-prepared trees;
  // gesEdit at the end opens them.
  EditorStatus = gesPrepare;
  levels_.Resolve(*this);
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(nullptr);
  levels_.Index(*this, true);
  // The DET lines are what the pair's points snap to.
  if (TPointLineSnapTool* snap = GetSnapTool()) snap->SetFrameQT(GetDetQT());
  GetQTFinder()->SetBusy(false);
  GetQTFinder()->SetOutput(nullptr);
  SluckovaniStatus = ssFind;
  // An unset distance of 0 becomes 2.0, so StorePair has a real lower limit.
  if (MinDistance < 0.001) MinDistance = 2.0;
  symbols_ = LoadLoopSymbols(GetDevice());
  EditorStatus = gesEdit;
}

bool TPulslucky::SnapHere() {
  TPointLineSnapTool* snap = GetSnapTool();
  if (!snap) return false;
  snap->X = X;
  snap->Y = Y;
  snap->DoIt();
  return snap->Snapped;
}

// Existing points win over border lines: the snap is tried only when the finder has no hit, so
// Snapped and SluFound are never both set here.
void TPulslucky::ChangeCursor() {
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  if (finder->GetBusy()) return;
  SluFound = Snapped = false;
  int32_t cursor = 0;
  // Without an SLU tree no search runs, and the test below would otherwise read the hit of an
  // earlier one.
  finder->SetOutput(nullptr);
  if (GetSLUQT()) {
    finder->SetInput(GetSLUQT());
    finder->X = X;
    finder->Y = Y;
    finder->Tolerance = Pixels(GetDevice(), PixelTolerance);
    finder->DoIt();
  }
  if (TElement* found = finder->GetOutput()) {
    auto* point = ElementAs<TFenraPointElement>(found);
    const int place = point ? point->Presnost : 0;
    cursor = place == kFirst ? 1 : place == kSecond ? 2 : 4;
    SluFound = true;
  } else if (SnapHere()) {
    cursor = 3;
    Snapped = true;
  }
  SetCursorIndex(cursor);
}

// In ssFirst the first point slides along the line for as long as the mouse stays snapped. Leaving
// the line fixes P1 and passes to ssSecond without a click, and from then on P2 follows the mouse.
void TPulslucky::ChangePosition() {
  Snapped = SnapHere();
  TPointLineSnapTool* snap = GetSnapTool();
  if (Snapped) {
    if (SluckovaniStatus == ssFirst) {
      P1X = snap->SnapX;
      P1Y = snap->SnapY;
    } else {
      P2X = snap->SnapX;
      P2Y = snap->SnapY;
      SetCursorIndex(2);
    }
  } else {
    if (SluckovaniStatus == ssFirst) {
      SetCursorIndex(2);
      SluckovaniStatus = ssSecond;
    } else {
      SetCursorIndex(0);
    }
    // An unsnapped P2 serves the preview only, since a click in ssSecond is ignored unless Snapped
    // is set.
    P2X = X;
    P2Y = Y;
  }
  XORDraw();
}

void TPulslucky::On_tm_MouseMove(TUlmarMessage*& message, bool&) {
  if ((GetZeroActivity() && !GetHighActivity()) || EditorStatus == gesPrepare) return;
  // Erases the preview while X and Y still hold the values it was drawn with; ChangePosition draws
  // the new one.
  if (SluckovaniStatus != ssFind) XORDraw();
  MouseModelPoint(GetDevice(), message, X, Y);
  if (SluckovaniStatus == ssFind)
    ChangeCursor();
  else if (SluckovaniStatus == ssFirst || SluckovaniStatus == ssSecond)
    ChangePosition();
}

void TPulslucky::On_tm_MouseUp(TUlmarMessage*& message, bool&) {
  if ((GetZeroActivity() && !GetHighActivity()) || EditorStatus == gesPrepare) return;
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (!mouse) return;
  // Any other button abandons a pair in progress. The preview is erased before the status changes,
  // because XORDraw draws nothing in ssFind.
  if (mouse->Button != TMouseButton::mbLeft) {
    if (SluckovaniStatus != ssFind) {
      XORDraw();
      SluckovaniStatus = ssFind;
      SetCursorIndex(0);
    }
    SetHighActivity(false);
    return;
  }
  switch (SluckovaniStatus) {
    case ssFirst:
      XORDraw();
      SetCursorIndex(2);
      SluckovaniStatus = ssSecond;
      P2X = X;
      P2Y = Y;
      XORDraw();
      return;
    case ssSecond:
      if (!Snapped) return;
      XORDraw();
      SetCursorIndex(0);
      SluckovaniStatus = ssFind;
      StorePair();
      SetHighActivity(false);
      return;
    case ssFind:
      if (Snapped) {
        // High activity is held while a pair is being placed and given up when it is stored or
        // abandoned.
        SetHighActivity(true);
        SetCursorIndex(1);
        SluckovaniStatus = ssFirst;
        P1X = GetSnapTool()->SnapX;
        P1Y = GetSnapTool()->SnapY;
        XORDraw();
      } else if (SluFound) {
        s1_ = ElementAs<TFenraPointElement>(GetQTFinder()->GetOutput());
        FindSecondPoint();
        // Set after the partner search and before DeletePair, whose XORDraw marks S1 and S2 only
        // in this status.
        SluckovaniStatus = ssOld;
        DeletePair();
        SetHighActivity(false);
      }
      return;
    default: return;
  }
}

void TPulslucky::FindSecondPoint() {
  s2_ = nullptr;
  TFenraPointElement* s1 = GetS1();
  TEntity* points = GetSluPoints();
  if (!s1 || !points || (s1->Presnost != kFirst && s1->Presnost != kSecond)) return;
  const bool first = s1->Presnost == kFirst;
  const uint8_t wanted = first ? kSecond : kFirst;
  auto partner = [&](TElement* e) -> TFenraPointElement* {
    auto* p = ElementAs<TFenraPointElement>(e);
    if (!p || p == s1 || p->Presnost != wanted) return nullptr;
    // FormPair is not symmetric: the point of the first place must be its first argument,
    // whichever of the two was clicked.
    return (first ? FormPair(s1, p) : FormPair(p, s1)) ? p : nullptr;
  };
  const int i = points->IndexOf(s1);
  const int neighbour = first ? i + 1 : i - 1;
  // StorePair adds the first point just before the second, so a second point at index 5 looks at
  // index 4. The test of i matters too: for a first point not in the level, i is -1 and neighbour
  // would be 0, a valid index.
  if (i >= 0 && neighbour >= 0 && neighbour < points->ElementsCount())
    if (TFenraPointElement* p = partner(points->Get(neighbour))) {
      s2_ = p;
      return;
    }
  // Pairs placed apart in the level (or after deletions) are still found, by their geometry.
  double best = 1e300;
  for (int k = 0; k < points->ElementsCount(); ++k) {
    TFenraPointElement* p = partner(points->Get(k));
    if (!p) continue;
    double dist = 0, angle = 0;
    // Both shapes are non-null here, as partner returns only points that FormPair has accepted.
    Polar(Shape(s1)->GetRefX(), Shape(s1)->GetRefY(), Shape(p)->GetRefX(), Shape(p)->GetRefY(),
          dist, angle);
    if (dist < best) {
      best = dist;
      s2_ = p;
    }
  }
}

void TPulslucky::DeletePair() {
  // Marks the points on the map while the question is open; both branches below call XORDraw again
  // to take the marks off.
  XORDraw();
  const std::string found = GetS2() ? "Byly nalezeny oba body" : "Byl nalezen pouze jeden bod ";
  if (t_ConfirmDialog::Confirm(found + " - Opravdu je chcete zrušit?")) {
    XORDraw();
    if (TDevice* d = GetDevice()) Pen(d, 0xFFFFFF, 1, psSolid, pmCopy);
    // With no partner found, s2_ is empty and only the clicked point is deleted. Its symbol is
    // painted over in white first, because that reads the shape the point holds.
    for (TWeakRef<TFenraPointElement>* field : {&s1_, &s2_}) {
      TFenraPointElement* point = field->Get();
      if (!point) continue;
      if (TGeometry* shape = Shape(point))
        PaintLoop(shape->GetRefX(), shape->GetRefY(), shape->Angle, 0xFFFFFF);
      FreeFromEverywhere(point);
      *field = nullptr;
    }
    // The white marks go with the next drawing of the map.
    PostMsgToOwners(tm_Review, nullptr, false);
    PostMsgToOwners(tm_ModelChanged, nullptr, false);
  } else {
    XORDraw();
  }
  s1_ = s2_ = nullptr;
  SluckovaniStatus = ssFind;
  SetCursorIndex(0);
}

TFenraPointElement* TPulslucky::NewPoint(double x, double y, double angle, uint8_t place) {
  auto* shape = New<TPointElement>();
  shape->SetMinX(x);
  shape->SetMinY(y);
  shape->Angle = angle;
  auto* point = New<TFenraPointElement>();
  point->SetGeometry(shape);
  // The settings are 32-bit but the point's fields hold 16 bits, so a value above 32767 does not
  // survive: 70000 would be stored as 4464.
  point->Barva = static_cast<int16_t>(GroupColor);
  point->Znacka = static_cast<int16_t>(Slucka);
  point->Druh = static_cast<int16_t>(Group);
  point->Presnost = place;
  return point;
}

void TPulslucky::StorePair() {
  double dist = 0, direction = 0;
  Polar(P1X, P1Y, P2X, P2Y, dist, direction);
  if (dist < MinDistance) {
    ShowMessage("Příliš malá vzdálenost mezi body, operace stornována cenzurou");
    return;
  }
  // The replacement stays in the property, so later pairs get colour 13 as well.
  if (GroupColor == 0) GroupColor = 13;
  TEntity* points = GetSluPoints();
  // Tested before NewPoint is called, so no points are made without a level to take them.
  if (!points) return;
  for (TFenraPointElement* point : {NewPoint(P1X, P1Y, direction + kHalfPi, kFirst),
                                    NewPoint(P2X, P2Y, direction - kHalfPi, kSecond)}) {
    AddToLevel(point, points, GetSLUQT());
    PostMsgToOwners(tm_Review, point, false);
  }
  ProcessPendingMessages();
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
}

void TPulslucky::PaintLoop(double x, double y, double angle, TColor color) {
  if (symbols_) symbols_->PaintSymbol(x, y, angle, color, Slucka);
}

void TPulslucky::XORDraw() {
  TDevice* d = XORPen(GetDevice(), Color);
  if (!d) return;
  auto dotted = [&](double x1, double y1, double x2, double y2) {
    Pen(d, Color, 1, psDot, pmXor);
    d->MoveTo(x1, y1);
    d->LineTo(x2, y2);
    // The solid pen is put back because PaintLoop draws its symbols after the dotted line.
    Pen(d, Color, 1, psSolid, pmXor);
  };
  double dist = 0, direction = 0;
  switch (SluckovaniStatus) {
    case ssFirst:
      dotted(P1X, P1Y, X, Y);
      // Measured from the mouse back to P1, hence minus a right angle. If P1 to mouse is 0, this
      // gives pi - pi/2 = pi/2, the same as 0 + pi/2 in ssSecond, so the symbol does not turn when
      // the status changes.
      Polar(X, Y, P1X, P1Y, dist, direction);
      PaintLoop(P1X, P1Y, direction - kHalfPi, Color);
      break;
    case ssSecond:
      dotted(P1X, P1Y, P2X, P2Y);
      Polar(P1X, P1Y, P2X, P2Y, dist, direction);
      PaintLoop(P1X, P1Y, direction + kHalfPi, Color);
      PaintLoop(P2X, P2Y, direction - kHalfPi, Color);
      break;
    case ssOld: {
      TGeometry* a = Shape(GetS1());
      TGeometry* b = Shape(GetS2());
      if (a && b) dotted(a->GetRefX(), a->GetRefY(), b->GetRefX(), b->GetRefY());
      for (TGeometry* g : {a, b})
        if (g) PaintLoop(g->GetRefX(), g->GetRefY(), g->Angle, Color);
      break;
    }
    default: break;
  }
}

}  // namespace ulmar
