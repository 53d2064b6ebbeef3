/*
 * Runs the modal form that shows one raster's properties or the settings for all rasters, and
 * carries out the colour part of the answer. DoIt fills the form from the input raster, shows it,
 * then writes the chosen colour to that raster or to the rasters of the layer. Deleting, loading,
 * shifting and stepping on are left to the caller, which reads Result, the input and the
 * directory. An input reset to null tells it that the answer concerns all rasters.
 */
#include "editing/rasters/raster_dialog.h"

#include "cartography/rasters/raster.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRasterDialog, "raster_dialog")

namespace {

// Marks the colour panel of a raster that is not one-bit. The panel is disabled along with it, so
// DoIt does not write this grey to a raster.
constexpr TColor kDisabledPanel = 0xC0C0C0;

}  // namespace

std::string RasterTypeText(int32_t ras_typ) {
  switch (ras_typ) {
    case 0: return "Binární rastr";
    case 1: return "8 bitový šedotónový rastr";
    case 2: return "8 bitový barevný rastr";
    case 3: return "4 bitový šedotónový rastr";
    case 4: return "4 bitový barevný rastr";
    case 5: return "24 bitový barevný rastr";
    default: return "Neznámý";
  }
}

// Codes without a case get the unknown text instead of an error: 5 gives "LZW", 7 gives "Neznámá".
std::string RasterCompressionText(int32_t compres) {
  switch (compres) {
    case 0:
    case 1: return "Nekomprimovaný";
    case 32773: return "Packbits";
    case 3: return "CCITT Group 3";
    case 4: return "CCITT Group 4";
    case 5: return "LZW";
    case 2: return "CCITT Group 3 modifikovaná";  // CCITT's modified Huffman run lengths
    default: return "Neznámá";
  }
}

// ---- the form ----

TRasterDialog_Form::TRasterDialog_Form(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetBounds(Left(), Top(), 380, 350);
  Panel1->SetBounds(0, 350 - 43, 380, 43);
  b_OK->SetBounds(8, 10, 75, 25);
  b_Storno->SetBounds(88, 10, 75, 25);
  b_Delete = &Panel1->Create<TButton>("b_Delete");
  b_Delete->SetBounds(168, 10, 204, 25);
  // The result is 3 on both tabs; DoIt tells one raster from all of them by the active tab.
  b_Delete->ModalResult = 3;

  PageControl = &Create<TPageControl>("PageControl1");
  PageControl->SetBounds(0, 0, 380, 350 - 43);
  ts_Raster = &PageControl->Create<TTabSheet>("ts_Raster");
  ts_Raster->SetCaption("Rastr");
  ts_AllRasters = &PageControl->Create<TTabSheet>("ts_AllRasters");
  ts_AllRasters->SetCaption("Všechny &rastry");

  l_FileName = Row(ts_Raster, "Soubor:", 8);
  l_FileSize = Row(ts_Raster, "Velikost:", 28);
  l_Type = Row(ts_Raster, "Typ:", 48);
  l_Compres = Row(ts_Raster, "Komprimace:", 68);
  l_Tiled = Row(ts_Raster, "Dlaždice:", 88);
  l_PixelWidth = Row(ts_Raster, "Šířka v pixlech:", 108);
  l_PixelHeight = Row(ts_Raster, "Výška v pixlech:", 128);
  l_HorizRes = Row(ts_Raster, "Šířka pixelu v m:", 148);
  l_VertRes = Row(ts_Raster, "Výška pixelu v m:", 168);
  // This row's value label is not kept: the colour panel takes its place at the same left edge,
  // 112.
  Row(ts_Raster, "Barva:", 192);
  p_Color = &ts_Raster->Create<TPanel>("p_Color");
  p_Color->SetBounds(112, 188, 60, 21);
  p_Color->BevelOuter = TBevelCut::bvLowered;
  p_Color->OnClick = [this](TComponent&) { ChooseColor(*p_Color); };
  b_Shift = &ts_Raster->Create<TButton>("b_Shift");
  b_Shift->SetCaption("Posun");
  b_Shift->SetBounds(8, 224, 100, 25);
  b_Shift->ModalResult = 6;
  b_Next = &ts_Raster->Create<TButton>("b_Next");
  b_Next->SetCaption("Další rastr ->");
  b_Next->SetBounds(264, 224, 100, 25);
  b_Next->ModalResult = 8;

  auto& all_color = ts_AllRasters->Create<TLabel>("l_AllColorCaption");
  all_color.SetCaption("Barva všech rastrů:");
  all_color.SetBounds(8, 12, 110, 13);
  p_AllColor = &ts_AllRasters->Create<TPanel>("p_AllColor");
  p_AllColor->SetBounds(124, 8, 60, 21);
  p_AllColor->BevelOuter = TBevelCut::bvLowered;
  p_AllColor->SetColor(clBlack);
  p_AllColor->OnClick = [this](TComponent&) { ChooseColor(*p_AllColor); };
  auto& path = ts_AllRasters->Create<TLabel>("l_DirectoryCaption");
  path.SetCaption("Cesta k rastrům:");
  path.SetBounds(8, 44, 110, 13);
  ed_Directory = &ts_AllRasters->Create<TEdit>("ed_Directory");
  ed_Directory->SetBounds(8, 60, 330, 21);
  b_Browse = &ts_AllRasters->Create<TButton>("b_Browse");
  b_Browse->SetCaption("...");
  b_Browse->SetBounds(342, 60, 25, 21);
  // This button has no modal result, so the form stays open while a folder is picked; the path is
  // acted on when b_Load closes the form with 4.
  b_Browse->OnClick = [this](TComponent&) { ChooseDirectory(); };
  b_Load = &ts_AllRasters->Create<TButton>("b_Load");
  b_Load->SetCaption("Z adresáře načíst rastry");
  b_Load->SetBounds(8, 92, 160, 25);
  b_Load->ModalResult = 4;

  ColorDialog = &Create<TColorDialog>("ColorDialog1");
  DirectoryDialog = &Create<TDirectoryDialog>("DirectoryDialog1");
  DirectoryDialog->Title = "Výběr složky rastrů...";
  // A tab clicked by the user also goes through ShowTab, which keeps the delete caption in step
  // with the page.
  PageControl->OnChange = [this](TComponent&) {
    ShowTab(PageControl->ActivePage() == ts_AllRasters);
  };
  ShowTab(false);
}

// The top goes into the component names, so the row at 48 makes l_48 and v_48; rows of one sheet
// need different tops to keep their names distinct. The returned label is the empty right-hand
// one, which Fill writes to.
TLabel* TRasterDialog_Form::Row(TTabSheet* sheet, const char* caption, int top) {
  auto& label = sheet->Create<TLabel>(std::string("l_") + std::to_string(top));
  label.SetCaption(caption);
  label.SetBounds(8, top, 100, 13);
  auto& value = sheet->Create<TLabel>(std::string("v_") + std::to_string(top));
  value.SetBounds(112, top, 256, 13);
  return &value;
}

void TRasterDialog_Form::ShowTab(bool all_rasters) {
  TTabSheet* page = all_rasters ? ts_AllRasters : ts_Raster;
  // The page is set only when it differs, because this also runs from OnChange, when the page has
  // already changed.
  if (PageControl->ActivePage() != page) PageControl->SetActivePage(page);
  b_Delete->SetCaption(all_rasters ? "Odstranit všechny rastry z modelu"
                                   : "Odstranit rastr z modelu");
}

void TRasterDialog_Form::ChooseColor(TPanel& panel) {
  if (!panel.Enabled()) return;
  ColorDialog->Color = panel.Color();
  if (ColorDialog->Execute()) panel.SetColor(ColorDialog->Color);
}

void TRasterDialog_Form::ChooseDirectory() {
  DirectoryDialog->Directory = ed_Directory->Text();
  if (DirectoryDialog->Execute()) ed_Directory->SetText(DirectoryDialog->Directory);
}

// ---- the tool ----

void TRasterDialog::DescribeProperties(PropertyBuilder<TRasterDialog>& b) {
  using T = TRasterDialog;
  b.Element<TEntity>("RasterLayer", &T::GetRasterLayer, nullptr);
  b.Integer("Color", &T::GetColor, nullptr);
  b.Integer("AllColor", &T::GetAllColor, &T::SetAllColor);
  b.Boolean("AllRasters", &T::GetAllRasters, &T::SetAllRasters);
  b.String("Directory", &T::GetDirectory, &T::SetDirectory);
  b.Boolean("Next", &T::GetNext, &T::SetNext);
}

void TRasterDialog::CreateForm() {
  auto* form = new TRasterDialog_Form(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // The handler holds a weak reference, so a form shown after the tool is gone does not reach
  // through a dangling pointer.
  TWeakRef<TRasterDialog> self = this;
  form->OnShow = [self](TComponent&) {
    if (TRasterDialog* dialog = self.Get()) dialog->OnFormShow();
  };
  SetForm(form);
}

// Null until CreateForm has set a form of this class; the getters below then give 0, false or an
// empty string, and the setters drop their value.
TRasterDialog_Form* TRasterDialog::GetForm() const {
  return dynamic_cast<TRasterDialog_Form*>(Form());
}

int32_t TRasterDialog::GetColor() const {
  return GetForm() ? int32_t(GetForm()->p_Color->Color()) : 0;
}
int32_t TRasterDialog::GetAllColor() const {
  return GetForm() ? int32_t(GetForm()->p_AllColor->Color()) : 0;
}
void TRasterDialog::SetAllColor(int32_t color) {
  if (GetForm()) GetForm()->p_AllColor->SetColor(TColor(color));
}
bool TRasterDialog::GetAllRasters() const {
  return GetForm() && GetForm()->PageControl->ActivePage() == GetForm()->ts_AllRasters;
}
void TRasterDialog::SetAllRasters(bool all) {
  if (GetForm()) GetForm()->ShowTab(all);
}
std::string TRasterDialog::GetDirectory() const {
  return GetForm() ? GetForm()->ed_Directory->Text() : std::string();
}
void TRasterDialog::SetDirectory(const std::string& directory) {
  if (GetForm()) GetForm()->ed_Directory->SetText(directory);
}
bool TRasterDialog::GetNext() const { return GetForm() && GetForm()->b_Next->Enabled(); }
void TRasterDialog::SetNext(bool next) {
  if (GetForm()) GetForm()->b_Next->SetEnabled(next);
}

// Needs an existing form, which DoIt checks before the call.
void TRasterDialog::Fill(TRaster& raster) {
  TRasterDialog_Form& f = *GetForm();
  f.l_FileName->SetCaption(raster.GetFileName());
  f.l_FileSize->SetCaption(IntToStr(raster.GetFileSize()));
  f.l_Type->SetCaption(RasterTypeText(raster.GetRasTyp()));
  f.l_Compres->SetCaption(RasterCompressionText(raster.GetCompres()));
  f.l_Tiled->SetCaption(raster.GetTiled() ? "Ano" : "Ne");
  f.l_PixelWidth->SetCaption(IntToStr(raster.GetPixelWidth()));
  f.l_PixelHeight->SetCaption(IntToStr(raster.GetPixelHeight()));
  f.l_HorizRes->SetCaption(FloatToStr(raster.GetHorizRes()));
  f.l_VertRes->SetCaption(FloatToStr(raster.GetVertRes()));
  // Only type 0 takes its panel colour from the raster. For the others the disabled panel stops
  // both ChooseColor and the write-back in DoIt.
  const bool one_bit = raster.GetRasTyp() == 0;
  f.p_Color->SetColor(one_bit ? TColor(raster.Color) : kDisabledPanel);
  f.p_Color->SetEnabled(one_bit);
}

void TRasterDialog::DoIt() {
  TTool::DoIt();
  TRasterDialog_Form* form = GetForm();
  if (!form) return;
  auto* raster = ElementAs<TRaster>(GetInput());
  form->ts_Raster->SetTabVisible(raster != nullptr);
  if (raster) Fill(*raster);
  form->ShowTab(raster == nullptr);
  // Without the form the answer counts as OK: a one-bit input raster gets its own colour back, and
  // with no input raster the layer's rasters get AllColor.
  if (DontShowForm) {
    Result = 1;
  } else {
    // The tool may be freed while the modal form runs, so no member may be touched before this
    // reference is checked.
    const TWeakRef<TRasterDialog> self = this;
    const int answer = form->ShowModal();
    if (!self.Get()) return;
    Result = answer == mrNone ? 2 : answer;
  }
  // Read after the form has closed, as the user may have switched tabs in it.
  const bool all = GetAllRasters();
  if (Result == 1) {
    if (!all && raster && form->p_Color->Enabled()) {
      raster->Color = GetColor();
    } else if (all) {
      // The null input makes the manipulator redraw everything instead of a single raster.
      SetInput(nullptr);
      if (TEntity* layer = GetRasterLayer())
        for (int i = 0; i < layer->ElementsCount(); ++i)
          if (auto* r = ElementAs<TRaster>(layer->Get(i))) r->Color = GetAllColor();
    }
  } else if (Result == 3 && all) {
    // With a null input the manipulator removes all rasters of the level; on the raster tab the
    // input stays and only that raster goes.
    SetInput(nullptr);
  }
}

}  // namespace ulmar
