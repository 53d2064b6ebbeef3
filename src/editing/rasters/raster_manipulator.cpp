/*
 * Edits the raster level of a map window from messages and mouse clicks. In the select state a
 * click opens the dialog for the rasters under it, and the dialog's result leads to a redraw,
 * removal, folder load or shift. A shift moves to the edit state, where sel_status_ counts the
 * clicks up to the confirming one and DoShift writes the moved copy. The shift figure is drawn in
 * XOR mode from that state, so each change of state has to be framed by an erasing and a drawing
 * call. Changes to the level are reported to the owners by messages.
 */
#include "editing/rasters/raster_manipulator.h"

#include <utility>

#include "cartography/rasters/raster.h"
#include "editing/rasters/raster_dialog.h"
#include "editing/rasters/raster_loading.h"
#include "editing/rasters/raster_shift.h"
#include "model/core/world_hooks.h"
#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRasterManipulator, "raster_manipulator")

namespace {

// The level's rectangle follows its rasters.
void UpdateLevelRect(TEntity* level) {
  if (auto* rect = ElementAs<TRectEntity>(level)) rect->ResetAndUpdate();
}

}  // namespace

void TRasterManipulator::DescribeProperties(PropertyBuilder<TRasterManipulator>& b) {
  using T = TRasterManipulator;
  b.Element<TDevice>("AuxDevice", &T::GetAuxDevice, &T::SetAuxDevice);
  b.String("RasterLayerName", &T::RasterLayerName, &T::RasterLayerName);
  b.String("Directory", &T::Directory, &T::Directory);
  b.Boolean("RastersForDevice", nullptr, &T::SetRastersForDevice).Command();
  b.String("RastersForDeviceDirectory", nullptr, &T::SetRastersForDeviceDirectory).Command();
}

void TRasterManipulator::AfterConstruction() {
  inherited::AfterConstruction();
  // The pen colour of XORDraw. It must not be black, as XOR with 0 would leave the picture
  // unchanged.
  Color = clSilver;
}

void TRasterManipulator::BeforeDestruction() {
  shifted_area_.reset();
  inherited::BeforeDestruction();
}

void TRasterManipulator::RegisterCursors() {
  // The order follows the shift statuses, because SetSelStatus uses the status as the cursor
  // index: "RAS" goes with 0, "OK" with 3.
  for (const char* name : {"RAS", "POINTOLD1", "POINTOLD2", "OK"}) SetNextCursorName(name);
}

void TRasterManipulator::On_Activate() {
  EditorStatus = gesSelect;
  sel_status_ = 0;
  inherited::On_Activate();
  // Set again so that the editor starts in the select state whatever the inherited activation
  // leaves behind.
  EditorStatus = gesSelect;
}

void TRasterManipulator::SetSelStatus(int32_t status) {
  sel_status_ = status;
  SetCursorIndex(status);
}

void TRasterManipulator::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (message && message->Message == tm_DropFile) {
    on_tm_DropFile(message, handled);
    return;
  }
  inherited::HandleMessage(message, handled);
}

void TRasterManipulator::AddRasterFile(const std::string& name) {
  PostTextMsg(tm_DropFile, name, this);
}

void TRasterManipulator::on_tm_DropFile(TUlmarMessage*& message, bool& handled) {
  handled = true;
  if (auto* text = dynamic_cast<TUlmarTextMessage*>(message)) DropFile(text->Text);
}

void TRasterManipulator::DropFile(const std::string& name) {
  Error = 0;
  // An empty name closes a series of drops: the counter starts again from 0 and the owners redraw.
  // A single added file reports only the changed model.
  if (name.empty()) {
    DropRastersCount = 0;
    PostMsgToOwners(tm_BreakAndReview, nullptr, false);
    return;
  }
  TEntity* level = RasterLevel();
  if (!level) {
    PostProtocolText("Raster Manipulator: Entity " + RasterLayerName + " not found!");
    return;
  }
  if (level->FindElementName(name)) {
    PostProtocolText("Raster: " + name + " just exists in model!");
    return;
  }
  ElementPtr<TRaster> raster(MakeRaster(name, 0));
  // A rejected raster is freed by its ElementPtr on return; release is reached only for one that
  // goes into the level.
  if (!IsGeoRaster(raster.get())) {
    PostProtocolText("Raster Manipulator: " + name + " is not valid raster! " +
                     raster->GetErrorText());
    return;
  }
  if (auto* rect = ElementAs<TRectEntity>(level))
    rect->AddAndUpdateRect(raster.release());
  else
    level->AddElement(raster.release());
  ++DropRastersCount;
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
}

void TRasterManipulator::SetRastersForDevice(bool run) {
  if (run) ReadRastersForDevice();
}

void TRasterManipulator::SetRastersForDeviceDirectory(const std::string& directory) {
  Directory = directory;
  ReadRastersForDevice();
}

void TRasterManipulator::ReadRastersForDevice() {
  TEntity* level = RasterLevel();
  if (!level) return;
  auto* dialog = ElementAs<TRasterDialog>(GetDialog());
  const int32_t color = dialog ? dialog->GetAllColor() : 0;
  const std::string directory = AddBackSlash(std::as_const(Directory));
  if (Directory.empty() || !DirectoryExists(GetAbsolutePath(directory))) {
    ShowMessage("Adresář rastrů nelze najít");
    return;
  }
  // The old rasters go only after the folder has been found, so a wrong path leaves the level as
  // it was.
  RemoveRasters(level, nullptr);
  TDevice* device = GetDevice();
  const bool has_view = device && device->Projection();
  const TDoubleRect view = has_view ? device->Projection()->GetCLipModelView() : TDoubleRect{};
  const std::vector<std::string> files = FolderFiles(directory);
  StartProgress("Rastry z " + Directory, 0, int32_t(files.size()));
  int32_t done = 0;
  for (const std::string& file : files) {
    SetProgress(++done);
    if (!IsRasterFileType(file)) continue;
    ElementPtr<TRaster> raster(MakeRaster(file, color));
    if (!IsGeoRaster(raster.get())) continue;
    // A raster outside the view is still added to the level, only inactive. Without a device or
    // projection there is no view to test and they all stay active.
    if (has_view && !raster->IsOverRegion(view.MinX, view.MinY, view.MaxX, view.MaxY))
      raster->SetActive(false);
    level->AddElement(raster.release());
  }
  EndProgress();
  UpdateLevelRect(level);
  PostMsgToOwners(tm_BreakAndReview, nullptr, false);
}

std::vector<TRaster*> TRasterManipulator::RastersAt(double x, double y) {
  std::vector<TRaster*> found;
  if (TEntity* level = RasterLevel())
    for (int i = 0; i < level->ElementsCount(); ++i)
      if (auto* raster = ElementAs<TRaster>(level->Get(i)); raster && raster->PointIsInside(x, y))
        found.push_back(raster);
  return found;
}

void TRasterManipulator::RemoveRasters(TEntity* level, TRaster* only) {
  if (!level) return;
  // Runs from the end because freeing an element moves the later ones down; going forward would
  // skip the next raster. A null only removes every raster but leaves other kinds of elements.
  for (int i = level->ElementsCount() - 1; i >= 0; --i)
    if (auto* raster = ElementAs<TRaster>(level->Get(i)); raster && (!only || raster == only))
      level->FreeElementIndex(i);
  UpdateLevelRect(level);
  PostMsgToOwners(tm_BreakAndReview, nullptr, false);
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
}

void TRasterManipulator::FreeAllRasters() { RemoveRasters(RasterLevel(), nullptr); }

bool TRasterManipulator::FreeRaster(const std::string& name) {
  TEntity* level = RasterLevel();
  auto* raster = level ? ElementAs<TRaster>(level->FindElementName(name)) : nullptr;
  if (!raster) return false;
  RemoveRasters(level, raster);
  return true;
}

void TRasterManipulator::On_tm_MouseUp(TUlmarMessage*& message, bool&) {
  auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message);
  TDevice* device = GetDevice();
  if (!mouse || !device || !device->Projection()) return;
  const double x = device->Projection()->GetModelX(mouse->X);
  const double y = device->Projection()->GetModelY(mouse->Y);
  if (EditorStatus == gesEdit) {
    // During a shift the right button gives up and any other button takes the next step.
    if (mouse->Button == TMouseButton::mbRight)
      LeaveShift();
    else
      StepShift(x, y);
    return;
  }
  if (EditorStatus == gesSelect) ShowDialogAt(x, y);
}

void TRasterManipulator::ShowDialogAt(double x, double y) {
  auto* dialog = ElementAs<TRasterDialog>(GetDialog());
  if (!dialog) return;
  // The dialog and the rasters are held weakly, because either may be freed while the modal form
  // is open. A raster that is gone is shown as no raster.
  const TWeakRef<TRasterDialog> alive = dialog;
  std::vector<TWeakRef<TRaster>> under;
  for (TRaster* raster : RastersAt(x, y)) under.emplace_back(raster);
  for (size_t i = 0;;) {
    TRaster* raster = i < under.size() ? under[i].Get() : nullptr;
    dialog->SetRasterLayer(RasterLevel());
    dialog->SetInput(raster);
    dialog->SetNext(under.size() > 1);
    dialog->SetDirectory(Directory);
    dialog->DoIt();
    if (!alive.Get()) return;
    auto* chosen = ElementAs<TRaster>(dialog->GetInput());
    switch (dialog->Result) {
      case 8:
        if (under.empty()) return;
        // Wraps around, so with three rasters under the click the index runs 0, 1, 2, 0. The other
        // answers leave the loop after one round.
        i = (i + 1) % under.size();
        continue;
      case 1:
        if (chosen)
          PostMsgToOwners(tm_ReviewByElement, chosen, false);
        else
          PostMsgToOwners(tm_BreakAndReview, nullptr, false);
        PostMsgToOwners(tm_ModelChanged, nullptr, false);
        break;
      // A null chosen, which the dialog leaves after its all-rasters tab, removes every raster of
      // the level.
      case 3: RemoveRasters(RasterLevel(), chosen); break;
      case 4:
        Directory = dialog->GetDirectory();
        ReadRastersForDevice();
        break;
      case 6:
        if (chosen) EnterShift(chosen);
        break;
      default: break;
    }
    return;
  }
}

void TRasterManipulator::EnterShift(TRaster* raster) {
  // Input and state come before the drawing, since XORDraw draws nothing without a raster or
  // outside gesEdit. At status 1 only the rectangle appears.
  SetInput(raster);
  EditorStatus = gesEdit;
  SetSelStatus(1);
  XORDraw();
}

void TRasterManipulator::LeaveShift() {
  // Erases the figure while the state still describes it; after the reset XORDraw would return at
  // once and leave it on the map.
  XORDraw();
  SetSelStatus(0);
  EditorStatus = gesSelect;
}

void TRasterManipulator::StepShift(double x, double y) {
  switch (sel_status_) {
    case 1:
    case 2:
      // Erases the figure of the old status before the point and status change. The second call
      // draws the new one: after the first point a cross is added, after the second another cross
      // and the joining line.
      XORDraw();
      (sel_status_ == 1 ? X1 : X2) = x;
      (sel_status_ == 1 ? Y1 : Y2) = y;
      SetSelStatus(sel_status_ + 1);
      XORDraw();
      break;
    case 3:
      // The figure is erased and the select state restored before DoShift, which may return early
      // and would otherwise leave the editor in the shift.
      XORDraw();
      SetSelStatus(0);
      EditorStatus = gesSelect;
      DoShift();
      break;
    default: break;
  }
}

// Draws the figure or, called again with unchanged points, status and raster, erases it, as a
// second XOR restores the pixels. Calls must therefore come in pairs around each change.
void TRasterManipulator::XORDraw() {
  auto* raster = ElementAs<TRaster>(GetInput());
  TDevice* d = GetDevice();
  if (EditorStatus != gesEdit || !raster || !d || !d->Projection()) return;
  Pen(d, Color, 1, psSolid, pmXor);
  Brush(d, 0, bsClear);
  const TDoubleRect r = raster->GetRect()->GetDoubleRect();
  d->MoveTo(r.MinX, r.MinY);
  d->LineTo(r.MaxX, r.MinY);
  d->LineTo(r.MaxX, r.MaxY);
  d->LineTo(r.MinX, r.MaxY);
  d->LineTo(r.MinX, r.MinY);
  // Six pixels in model units, so the crosses keep their size on the screen at any scale.
  const double arm = Pixels(d, 6);
  auto cross = [&](double x, double y) {
    d->MoveTo(x - arm, y);
    d->LineTo(x + arm, y);
    d->MoveTo(x, y - arm);
    d->LineTo(x, y + arm);
  };
  if (sel_status_ >= 2) cross(X1, Y1);
  if (sel_status_ >= 3) {
    cross(X2, Y2);
    d->MoveTo(X1, Y1);
    d->LineTo(X2, Y2);
  }
  PostMsgToOwners(tm_RePaint, nullptr, false);
}

void TRasterManipulator::DoShift() {
  auto* raster = ElementAs<TRaster>(GetInput());
  if (!raster || !raster->GetActive() || !raster->RasterFile()) return;
  TRasterFile& file = *raster->RasterFile();
  const std::string target = ShiftedRasterName(raster->GetFileName());
  // Another raster's file, or one of the user's, is replaced only when the user says so.
  if (FileExists(GetAbsolutePath(target)) &&
      !Confirm("Soubor " + target + " již existuje. Přepsat?"))
    return;
  // The move is first point to second. With (10, 20) and (13, 25) the file's X1 changes by 20 - 25
  // = -5 and its Y1 by 10 - 13 = -3.
  std::string error;
  // Model axes to S-JTSK: model x is -Y, model y is -X.
  if (!WriteShiftedRaster(file, target, file.X1() + (Y1 - Y2), file.Y1() + (X1 - X2), error)) {
    ShowMessage("Error: " + error);
    return;
  }
  // Copied before SetFileName puts the raster on the new file; grown by the new rectangle, it
  // covers both the place to clear and the place to draw.
  TDoubleRect area = raster->GetRect()->GetDoubleRect();
  raster->SetFileName(target);
  const TDoubleRect after = raster->GetRect()->GetDoubleRect();
  GrowRect(area, after.MinX, after.MinY);
  GrowRect(area, after.MaxX, after.MaxY);
  // Kept in a member because the message below carries a bare pointer, which has to outlive this
  // call. The next shift replaces it.
  shifted_area_.reset(New<TRectEntity>());
  shifted_area_->SetByDoubleRect(area);
  PostMsgToOwners(tm_ModelChanged, nullptr, false);
  PostMsgToOwners(tm_ReviewByElement, shifted_area_.get(), false);
}

}  // namespace ulmar
