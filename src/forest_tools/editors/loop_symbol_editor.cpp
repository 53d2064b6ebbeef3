/*
 * Mouse moves search the SLU and DET trees for the line under the cursor, and a left click acts on
 * what the last search left behind: the finder's output, DetFound and the Error_ flags. Pick saves
 * the loop, previews the change on the line itself and runs the dialog, whose result stores the
 * line, restores it or starts a round of turning or moving that ends in the dialog again. The
 * preview is drawn in XOR mode, so a change to what it shows has to stand between one XORDraw that
 * erases and one that draws.
 */
#include "forest_tools/editors/loop_symbol_editor.h"

#include <numbers>
#include <unordered_set>
#include <vector>

#include "exchange/sister/fenra_elements.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/plane/angles.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/class_registry.h"
#include "model/core/world_hooks.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"
#include "render/devices/device.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/symbols/point_symbols.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSluckovaniDialog, "sluckovani")
ULMAR_DEFINE_CLASS(TSluckovani, "sluckovani")

namespace {

TPolyElement* LineShape(TFenraLineElement* line) {
  return line ? ElementAs<TPolyElement>(line->GetGeometry()) : nullptr;
}

// Angle of the ray from the first point to the second as XYToPolar gives it; the distance is
// dropped.
double Direction(double x1, double y1, double x2, double y2) {
  double dist = 0, angle = 0;
  XYToPolar(TDoubleCoord{x1, y1}, TDoubleCoord{x2, y2}, dist, angle);
  return angle;
}

}  // namespace

// ---- the dialog ----

TSluckovaniDialog_Form::TSluckovaniDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetName("TSluckovaniDialog_Form");
  SetCaption("Slučka");
  SetBounds(Left(), Top(), 106, 165);
  cb_Slucka = PlaceControl<TCheckBox>(*this, "cb_Slucka", 4, 8, 98, 17, "Zobrazit slučku");
  cb_Slucka->SetChecked(true);
  b_Angle = PlaceControl<TButton>(*this, "b_Angle", 4, 32, 98, 25, "Úhel slučky");
  // TSluckovani::RunDialog switches on these results: 3 leads to ssAngle, 4 to ssPosition.
  b_Angle->ModalResult = 3;
  b_Position = PlaceControl<TButton>(*this, "b_Position", 4, 62, 98, 25, "Pozice sl.");
  b_Position->ModalResult = 4;
  // The panel takes the bottom 70 of the form's 165, so it starts at 95, below b_Position, which
  // ends at 62 + 25 = 87.
  Panel1->SetBounds(0, 165 - 70, 106, 70);
  b_OK->SetBounds(4, 6, 98, 25);
  b_Storno->SetBounds(4, 38, 98, 25);
}

void TSluckovaniDialog::DescribeProperties(PropertyBuilder<TSluckovaniDialog>& b) {
  using T = TSluckovaniDialog;
  b.Boolean("Slucka", &T::GetSlucka, &T::SetSlucka).StoredNever();
}

void TSluckovaniDialog::CreateForm() {
  auto* form = new TSluckovaniDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // The handlers hold the dialog weakly, so an event that comes after the dialog is gone does
  // nothing.
  TWeakRef<TSluckovaniDialog> self = this;
  form->OnShow = [self](TComponent&) {
    if (TSluckovaniDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  form->cb_Slucka->OnClick = [self](TComponent&) {
    if (TSluckovaniDialog* dialog = self.Get()) dialog->OnSluckaClick();
  };
  SetForm(form);
}

TSluckovaniDialog_Form* TSluckovaniDialog::LoopForm() const {
  return dynamic_cast<TSluckovaniDialog_Form*>(Form());
}

bool TSluckovaniDialog::GetSlucka() const {
  return LoopForm() ? LoopForm()->cb_Slucka->Checked() : false;
}

void TSluckovaniDialog::SetSlucka(bool shown) {
  if (TSluckovaniDialog_Form* form = LoopForm()) form->cb_Slucka->SetChecked(shown);
}

void TSluckovaniDialog::OnSluckaClick() {
  TSluckovaniDialog_Form* form = LoopForm();
  if (!form) return;
  const bool shown = form->cb_Slucka->Checked();
  form->b_Angle->SetEnabled(shown);
  form->b_Position->SetEnabled(shown);
  // TSluckovani::On_tm_Resize answers this by reading the box back through IsSlucka. The pending
  // messages are processed here so that the preview follows while the form is still open.
  PostMsgToOwners(tm_Resize, nullptr, false);
  ProcessPendingMessages();
}

void TSluckovaniDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  Result = 0;
  // With the form suppressed the dialog answers as if OK had been pressed, so the editor goes on
  // to store the line without asking.
  if (DontShowForm) {
    Result = 1;
    return;
  }
  Result = RunDialogForm(*this, 4);
}

// ---- the editor ----

void TSluckovani::DescribeProperties(PropertyBuilder<TSluckovani>& b) {
  using T = TSluckovani;
  b.String("DetLevel", &T::GetDetLevel, &T::SetDetLevel);
  b.String("SLULevel", &T::GetSLULevel, &T::SetSLULevel);
  b.Integer("PixelTolerance", &T::PixelTolerance, &T::PixelTolerance);
  b.Integer("Slucka", &T::Slucka, &T::Slucka);
  b.Boolean("RepairOnly", &T::RepairOnly, &T::RepairOnly);
  b.String("DruhyList", &T::GetDruhyList, &T::SetDruhyList);
  b.String("ErrorDruhMessage", &T::ErrorDruhMessage, &T::ErrorDruhMessage);
  b.String("ErrorAreaBorderMessage", &T::ErrorAreaBorderMessage, &T::ErrorAreaBorderMessage);
  b.String("ErrorToolMessage", &T::ErrorToolMessage, &T::ErrorToolMessage);
  b.String("CheckAreaClassName", &T::GetCheckAreaClassName, &T::SetCheckAreaClassName);
  b.Element<TBooleanTool>("CheckTool", &T::GetCheckTool, &T::SetCheckTool);
}

void TSluckovani::AfterConstruction() {
  inherited::AfterConstruction();
  Color = 0xC0C0C0;
}

void TSluckovani::BeforeDestruction() {
  levels_.Reset();
  symbols_.reset();
  inherited::BeforeDestruction();
}

void TSluckovani::RegisterCursors() {
  // The order is the cursor's index, from 0 for NOSELECT to 6 for SLUVAR. ChangeCursor and
  // RunDialog pass these numbers, so a name put in between would shift their cursors.
  for (const char* name :
       {"NOSELECT", "DET_SLU", "SLU_DET", "SLUMOVE", "SLUANGLE", "SLUREPAIR", "SLUVAR"})
    SetNextCursorName(name);
}

void TSluckovani::SetDetLevel(const std::string& path) {
  levels_.det_path = path;
  levels_.det = FindLevel(path);
}

void TSluckovani::SetSLULevel(const std::string& path) {
  levels_.slu_path = path;
  levels_.slu = FindLevel(path);
}

// Made on first use. The editor holds the list as a child element and druhy_ only points to it
// weakly, so a new list is made if the old one has gone.
TIntegerListElement* TSluckovani::GetDruhy() {
  if (!druhy_.Get()) {
    auto* list = New<TIntegerListElement>();
    list->SetName("Druhy");
    AddElement(list);
    druhy_ = list;
  }
  return druhy_.Get();
}

void TSluckovani::SetDruhyList(const std::string& text) {
  druhy_list_ = text;
  GetDruhy()->SetValuesString(text);
}

// The class is looked up once, here; while check_area_class_ is null, CheckLine skips the border
// test.
void TSluckovani::SetCheckAreaClassName(const std::string& name) {
  check_area_class_name_ = name;
  check_area_class_ = GetUlmarClass(name);
}

void TSluckovani::On_Activate() {
  inherited::On_Activate();
  // gesPrepare makes the mouse and resize handlers return at once until the levels, trees and
  // symbols are set up below.
  EditorStatus = gesPrepare;
  levels_.Resolve(*this);
  // Repairing needs no DET tree; picking for the SLU level needs the DET level.
  if (RepairOnly || GetDetLines()) levels_.Index(*this, !RepairOnly);
  GetQTFinder()->SetBusy(false);
  GetQTFinder()->SetOutput(nullptr);
  SluckovaniStatus = ssFind;
  symbols_ = LoadLoopSymbols(GetDevice());
  EditorStatus = gesEdit;
}

// The SLU level is searched first, so where lines of both levels lie within the tolerance the SLU
// line wins and DetFound stays false. The finder's output and the flags are left standing for
// Pick, which does no search of its own.
void TSluckovani::ChangeCursor() {
  TFindRectEntityInQTreeByXY* finder = GetQTFinder();
  if (finder->GetBusy()) return;
  Error_Druh = Error_AreaBorder = Error_Tool = DetFound = false;
  finder->SetOutput(nullptr);
  finder->X = X;
  finder->Y = Y;
  finder->Tolerance = Pixels(GetDevice(), PixelTolerance);
  auto search = [finder](TRectEntityQTree* tree) -> TElement* {
    if (!tree) return nullptr;
    finder->SetInput(tree);
    finder->DoIt();
    return finder->GetOutput();
  };
  if (search(GetSLUQT())) return SetCursorIndex(RepairOnly ? 5 : 2);
  if (RepairOnly) return SetCursorIndex(0);
  TElement* found = search(GetDetQT());
  if (!found) return SetCursorIndex(0);
  DetFound = true;
  SetCursorIndex(CheckLine(found) ? 1 : 6);
}

// A refusal sets its flag and returns false in one expression, and Pick later shows the message of
// the flag that is set. An element that is no TFenraLineElement passes, but Pick ignores it; a
// line without geometry passes once its Druh is in the list.
bool TSluckovani::CheckLine(TElement* found) {
  auto* line = ElementAs<TFenraLineElement>(found);
  if (!line) return true;
  if (!GetDruhy()->ValueExists(line->Druh)) return !(Error_Druh = true);
  TGeometry* geometry = line->GetGeometry();
  if (!geometry) return true;
  if (check_area_class_ && BordersCheckedArea(geometry)) return !(Error_AreaBorder = true);
  if (TBooleanTool* tool = GetCheckTool()) {
    tool->SetInput(geometry);
    tool->DoIt();
    if (!tool->Result) return !(Error_Tool = true);
  }
  return true;
}

// Climbs from the geometry through its owners, and theirs, until one is of the checked class or
// derived from it. The seen set keeps shared owners from being visited twice and ends the walk if
// ownership forms a loop. check_area_class_ must not be null.
bool TSluckovani::BordersCheckedArea(TElement* geometry) {
  std::vector<TElement*> todo{geometry};
  std::unordered_set<TElement*> seen{geometry};
  while (!todo.empty()) {
    TElement* e = todo.back();
    todo.pop_back();
    if (e->InheritsFrom(check_area_class_)) return true;
    for (int i = 0; i < e->GetOwnersCount(); ++i)
      if (TEntity* owner = e->GetOwnerEntity(i); owner && seen.insert(owner).second)
        todo.push_back(owner);
  }
  return false;
}

void TSluckovani::SetPointOnLine() {
  TPolyElement* poly = LineShape(GetLine());
  if (!poly) return;
  double best = 1e30;
  for (int i = 0; i + 1 < poly->GetCoordsCount(); ++i) {
    bool on_segment = false;
    double fx = 0, fy = 0, dist = 0;
    DejVztahyBod_Usecka(X, Y, poly->GetX(i), poly->GetY(i), poly->GetX(i + 1), poly->GetY(i + 1),
                        on_segment, fx, fy, dist);
    // Segments whose foot falls outside them are skipped, and if none is left the loop keeps its
    // place and angle. For the path (0,0), (10,0), (10,10) and the cursor at (4,3), the first foot
    // is (4,0) at distance 3; the second, (10,3) at distance 6, does not replace it.
    if (!on_segment || dist >= best) continue;
    best = dist;
    poly->SetAbsRefX(fx);
    poly->SetAbsRefY(fy);
    poly->Angle = Direction(X, Y, fx, fy);
  }
}

void TSluckovani::ChangeAngle() {
  if (TPolyElement* poly = LineShape(GetLine()))
    poly->Angle = Direction(poly->GetRefX(), poly->GetRefY(), X, Y);
  // Draws the new state only; On_tm_MouseMove has already erased the old one.
  XORDraw();
}

void TSluckovani::ChangePosition() {
  SetPointOnLine();
  XORDraw();
}

bool TSluckovani::IsSlucka() {
  auto* dialog = ElementAs<TSluckovaniDialog>(GetDialog());
  return !dialog || dialog->GetSlucka();
}

void TSluckovani::On_tm_MouseMove(TUlmarMessage*& message, bool&) {
  // Zero activity stops the tracking unless high activity is set, as it is from Pick until
  // EndPick.
  if ((GetZeroActivity() && !GetHighActivity()) || EditorStatus == gesPrepare) return;
  // Erase before X and Y change: in ssAngle the dotted line ends at the old cursor point and would
  // otherwise stay on the screen.
  if (SluckovaniStatus != ssFind) XORDraw();
  MouseModelPoint(GetDevice(), message, X, Y);
  switch (SluckovaniStatus) {
    case ssFind: ChangeCursor(); break;
    case ssAngle: ChangeAngle(); break;
    case ssPosition: ChangePosition(); break;
    default: break;
  }
}

void TSluckovani::On_tm_MouseUp(TUlmarMessage*& message, bool&) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  if (!mouse || mouse->Button != TMouseButton::mbLeft || EditorStatus == gesPrepare) return;
  if (SluckovaniStatus != ssFind) {
    // The angle or place is set: the dialog again.
    XORDraw();
    // The first XORDraw needs the old status to erase the dotted line too. The second leaves the
    // plain preview standing, which RunDialog expects to find and erase.
    SluckovaniStatus = ssFind;
    SetCursorIndex(0);
    XORDraw();
    RunDialog();
    return;
  }
  Pick();
}

void TSluckovani::Pick() {
  if (GetZeroActivity()) return;
  auto* line = ElementAs<TFenraLineElement>(GetQTFinder()->GetOutput());
  if (!line) return;
  SetHighActivity(true);
  line_ = line;
  // An SLU line outside repair mode goes straight back to DET, with no dialog and nothing to
  // restore.
  if (!DetFound && !RepairOnly) {
    StoreToDet();
    return EndPick();
  }
  // Has to come before the first change to the line, since RestoreLoop and LoopChanged rely on
  // these values.
  SaveLoop();
  if (RepairOnly) {
    if (line->Symbol > 0) {
      // The line is repainted without its loop so that the XOR preview does not fall on a painted
      // one. The redraw must be processed before Symbol is set again. The loop comes back as
      // Slucka: with an old symbol of 2 and Slucka 1, OK counts as a change.
      line->Symbol = 0;
      Redraw(line);
      ProcessPendingMessages();
      line->Symbol = static_cast<int16_t>(Slucka);
    }
  } else {
    const std::pair<bool, const std::string*> refusals[] = {
        {Error_Druh, &ErrorDruhMessage},
        {Error_AreaBorder, &ErrorAreaBorderMessage},
        {Error_Tool, &ErrorToolMessage}};
    for (auto [refused, text] : refusals)
      if (refused) {
        ShowMessage(*text);
        return EndPick();
      }
    SetPointOnLine();
    line->Symbol = static_cast<int16_t>(IsSlucka() ? Slucka : 0);
  }
  XORDraw();
  RunDialog();
}

void TSluckovani::RunDialog() {
  TFenraLineElement* line = GetLine();
  if (!line) return;
  TUlmarDialog* dialog = GetDialog();
  if (!dialog) {
    // Nothing is stored without a dialog: the line is left as it was.
    XORDraw();
    RestoreLoop();
    if (RepairOnly) Redraw(line);
    return EndPick();
  }
  dialog->SetInput(line);
  if (RepairOnly)
    if (auto* loop_dialog = ElementAs<TSluckovaniDialog>(dialog))
      loop_dialog->SetSlucka(line->Symbol > 0);
  // Messages run while the dialog is open, so the editor or the line may be gone when it returns;
  // then no member may be touched.
  const TWeakRef<TSluckovani> self = this;
  dialog->DoIt();
  if (!self.Get() || !line_.Get()) return;
  XORDraw();
  switch (dialog->Result) {
    case 1:
      if (RepairOnly) {
        Redraw(line);
        if (LoopChanged()) PostMsgToOwners(tm_ModelChanged, nullptr, false);
        ProcessPendingMessages();
      } else {
        StoreToSlu();
      }
      return EndPick();
    case 3:
      // Status first, so that XORDraw already includes the dotted line that the next mouse move
      // will erase. The pick stays open: line_, the saved loop and high activity are kept.
      SluckovaniStatus = ssAngle;
      SetCursorIndex(4);
      XORDraw();
      return;
    case 4:
      SluckovaniStatus = ssPosition;
      SetCursorIndex(3);
      XORDraw();
      return;
    default:
      // Storno: the line as it was at the pick, and so no change to report.
      RestoreLoop();
      if (RepairOnly) {
        Redraw(line);
        ProcessPendingMessages();
      }
      return EndPick();
  }
}

void TSluckovani::SaveLoop() {
  TFenraLineElement* line = GetLine();
  TPolyElement* poly = LineShape(line);
  OldX = poly ? poly->GetRefX() : 0;
  OldY = poly ? poly->GetRefY() : 0;
  OldAngle = poly ? poly->Angle : 0;
  OldSymbol = line ? line->Symbol : 0;
}

bool TSluckovani::LoopChanged() {
  TFenraLineElement* line = GetLine();
  TPolyElement* poly = LineShape(line);
  if (line && line->Symbol != OldSymbol) return true;
  // Exact comparison is enough, because a loop that was not edited still holds the very values
  // that SaveLoop copied.
  return poly && (poly->GetRefX() != OldX || poly->GetRefY() != OldY || poly->Angle != OldAngle);
}

void TSluckovani::RestoreLoop() {
  TFenraLineElement* line = GetLine();
  if (!line) return;
  if (TPolyElement* poly = LineShape(line)) {
    poly->SetAbsRefX(OldX);
    poly->SetAbsRefY(OldY);
    poly->Angle = OldAngle;
  }
  line->Symbol = static_cast<int16_t>(OldSymbol);
}

void TSluckovani::Redraw(TElement* element) { PostMsgToOwners(tm_ReviewByElement, element, false); }

// With line_ cleared, XORDraw and On_tm_Resize have nothing to work on until the next pick.
void TSluckovani::EndPick() {
  line_ = nullptr;
  SluckovaniStatus = ssFind;
  SetHighActivity(false);
}

void TSluckovani::StoreToDet() {
  TFenraLineElement* line = GetLine();
  TEntity* det = GetDetLines();
  if (!line || !det) return;
  line->Symbol = 0;
  // The old owners go before the new level and tree are added, or the new ones would be removed
  // with them.
  RemoveElementOwners(line);
  ForgetDetached();
  det->AddElement(line);
  if (GetDetQT()) GetDetQT()->SetNextRectEntity(line);
  Redraw(line);
  ProcessPendingMessages();
  line_ = nullptr;
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
}

// The loop's place, angle and symbol are already on the line from the preview, so only its owners
// and DrziSe change here.
void TSluckovani::StoreToSlu() {
  TFenraLineElement* line = GetLine();
  TEntity* slu = GetSluLines();
  if (!line || !slu) return;
  RemoveElementOwners(line);
  ForgetDetached();
  slu->AddElement(line);
  if (GetSLUQT()) GetSLUQT()->SetNextRectEntity(line);
  line->DrziSe = NedrziSe;
  Redraw(line);
  ProcessPendingMessages();
  line_ = nullptr;
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
}

void TSluckovani::On_tm_Resize(bool& handled) {
  if (EditorStatus == gesPrepare) return;
  handled = true;
  TFenraLineElement* line = GetLine();
  if (!line || !GetDialog()) return;
  // Erased with the old symbol and drawn with the new one; changing Symbol first would leave the
  // old loop on the screen.
  XORDraw();
  line->Symbol = static_cast<int16_t>(IsSlucka() ? Slucka : 0);
  XORDraw();
}

// Drawing the same state twice restores the screen, so this both shows and erases. It depends on
// X, Y, SluckovaniStatus and the line's Symbol, reference point and angle.
void TSluckovani::XORDraw() {
  TPolyElement* poly = LineShape(GetLine());
  if (!poly || poly->GetCoordsCount() < 2) return;
  TDevice* d = XORPen(GetDevice(), Color);
  if (!d) return;
  const double rx = poly->GetRefX(), ry = poly->GetRefY();
  if (SluckovaniStatus == ssAngle) {
    Pen(d, Color, 1, psDot, pmXor);
    d->MoveTo(rx, ry);
    d->LineTo(X, Y);
    Pen(d, Color, 1, psSolid, pmXor);
  }
  d->MoveTo(poly->GetX(0), poly->GetY(0));
  for (int i = 1; i < poly->GetCoordsCount(); ++i) d->LineTo(poly->GetX(i), poly->GetY(i));
  // The symbol is painted a quarter turn on from the stored angle: an Angle of 0 is passed as
  // about 1.571. With Symbol 0 or no symbols loaded, only the outline appears.
  if (GetLine()->Symbol > 0 && symbols_)
    symbols_->PaintSymbol(rx, ry, poly->Angle + std::numbers::pi / 2, Color, GetLine()->Symbol);
}

}  // namespace ulmar
