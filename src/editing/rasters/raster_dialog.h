#pragma once
// The raster dialog of the raster manipulator: the properties of one raster on the tab
// "Rastr" (its colour settable when it is one-bit) and the settings of every raster of the
// raster level on the tab "Všechny rastry" (their colour, the folder to read them from).
// Its buttons give the modal results the manipulator acts on: 1 OK, 2 Storno, 3 delete the
// raster (all of them from the second tab), 4 read the folder, 6 shift, 8 the next raster.
#include <cstdint>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/gui/pages.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TRaster;

class TRasterDialog_Form : public TUlmarDialog_Form {
public:
  explicit TRasterDialog_Form(TComponent* owner = nullptr);

  TPageControl* PageControl = nullptr;
  TTabSheet* ts_Raster = nullptr;
  TTabSheet* ts_AllRasters = nullptr;
  TLabel* l_FileName = nullptr;
  TLabel* l_FileSize = nullptr;
  TLabel* l_Type = nullptr;
  TLabel* l_Compres = nullptr;
  TLabel* l_Tiled = nullptr;
  TLabel* l_PixelWidth = nullptr;
  TLabel* l_PixelHeight = nullptr;
  TLabel* l_HorizRes = nullptr;
  TLabel* l_VertRes = nullptr;
  TPanel* p_Color = nullptr;
  TButton* b_Shift = nullptr;  // modal result 6
  TButton* b_Next = nullptr;   // modal result 8
  TPanel* p_AllColor = nullptr;
  TEdit* ed_Directory = nullptr;
  TButton* b_Browse = nullptr;
  TButton* b_Load = nullptr;    // modal result 4
  TButton* b_Delete = nullptr;  // modal result 3
  TColorDialog* ColorDialog = nullptr;
  TDirectoryDialog* DirectoryDialog = nullptr;

  // The delete button's caption follows the tab.
  void ShowTab(bool all_rasters);
  // The colour dialog opened with the panel's colour; the chosen one goes onto the panel.
  void ChooseColor(TPanel& panel);
  void ChooseDirectory();

private:
  TLabel* Row(TTabSheet* sheet, const char* caption, int top);
};

class TRasterDialog : public TUlmarDialog {
  ULMAR_CLASS(TRasterDialog, TUlmarDialog)

  void CreateForm() override;
  // Fills the raster tab from the input raster (none: only the all-rasters tab shows) and
  // runs the form; Result is the modal result of the button that closed it (close box: 2).
  void DoIt() override;

  TRasterDialog_Form* GetForm() const;
  TEntity* GetRasterLayer() const { return raster_layer_.Get(); }
  void SetRasterLayer(TEntity* layer) { raster_layer_ = layer; }
  int32_t GetColor() const;
  int32_t GetAllColor() const;
  void SetAllColor(int32_t color);
  bool GetAllRasters() const;
  void SetAllRasters(bool all);
  std::string GetDirectory() const;
  void SetDirectory(const std::string& directory);
  bool GetNext() const;
  void SetNext(bool next);

  static void DescribeProperties(PropertyBuilder<TRasterDialog>& b);

private:
  void Fill(TRaster& raster);
  TWeakRef<TEntity> raster_layer_;
};

// The texts of RasTyp and of the raster server's compression (TIFF's codes).
std::string RasterTypeText(int32_t ras_typ);
std::string RasterCompressionText(int32_t compres);

}  // namespace ulmar
