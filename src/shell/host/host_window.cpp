/*
 * Builds the main window around one host component and wires menus, tool bar and status line to
 * it. Menu commands go either straight to the component or, as messages, to its main tool, while
 * the component's events come back through the handlers set in BindEvents and end up in the status
 * line. Opening, creating and importing a project all finish in ProjectChanged, which brings the
 * caption and the maps menu up to date. The component exists from construction on, but is
 * activated only in Start.
 */
#include "shell/host/host_window.h"

#include <cmath>

#include "model/core/message_kinds.h"
#include "model/text/path_helpers.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/host/data_models.h"
#include "shell/host/host_component.h"
#include "shell/host/stand_picker.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

namespace {
// Whole metres or a scale's denominator; what no integer holds is shown as it is.
std::string Number(double value) {
  // The test comes before rounding because llround has no usable result for NaN, infinity or
  // values beyond its range. Halves round away from zero, so 2.5 gives "3" and -2.5 gives "-3".
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return FloatToStr(value);
  return std::to_string(std::llround(value));
}
}  // namespace

// The order matters: the tool bar and the component both take Actions, so the actions come first,
// and BindEvents dereferences Ulmar, so it comes last. The menu may precede the component because
// its handlers read Ulmar only when clicked.
THostWindow::THostWindow(TComponent* owner) : TForm(owner) {
  SetCaption("Ulmar");
  // Lets the form see keys before the focused control, which the OnKeyDown handler set in
  // BindEvents relies on.
  KeyPreview = true;
  BuildActions();
  BuildMenu();
  ToolBar = &Create<TToolBar>("ToolBar");
  ToolBar->AddButtons(*Actions);
  StatusBar = &Create<TStatusBar>("StatusBar");
  // The handlers address the panels by index, so their order is fixed: 0 for messages, 1 for
  // coordinates, 2 for the unit or parcel.
  StatusBar->AddPanel("", 320);
  StatusBar->AddPanel("", 200);
  StatusBar->AddPanel("", 200);
  Ulmar = &Create<TUlmar01>("Ulmar01");
  Ulmar->SetAlign(TAlign::alClient);
  Ulmar->SetUlmarActionList(Actions);
  SetBounds(0, 0, 900, 640);
  BindEvents();
}

void THostWindow::BuildActions() {
  Actions = &Create<TUlmarActionList>("UlmarActionList");
  // A generic lambda, since every action created below has its own type.
  const auto add = [this](auto& action, const char* caption, const char* hint) {
    action.SetCaption(caption);
    action.SetHint(hint);
  };
  add(Actions->Create<TViewerAction>("Lupa"), "Lupa", "Přiblížit kliknutím, oddálit pravým");
  add(Actions->Create<TShiftImageAction>("Posun"), "Posun", "Posunout mapu tažením");
  add(Actions->Create<THostStandPickAction>("Vyber"), "Výběr", "Vybrat porostní skupinu");
  add(Actions->Create<TMeasureLengthAction>("Delka"), "Délka", "Měřit délku");
  add(Actions->Create<TMeasureAreaAction>("Plocha"), "Plocha", "Měřit plochu");
}

void THostWindow::BuildMenu() {
  MainMenu = &Create<TMainMenu>("MainMenu");
  SetMenu(MainMenu);
  // Called before the other menus are added, which puts the project menu first in the bar.
  BuildProjectMenu();
  TMenuItem& map = MainMenu->Items().Add("Mapa", "&Mapa");
  map.Add("CelaMapa", "&Celá mapa").OnClick = [this](TComponent&) { Ulmar->ViewAll(); };
  map.Add("Priblizit", "&Přiblížit").OnClick = [this](TComponent&) { Ulmar->ZoomIn(); };
  map.Add("Oddalit", "&Oddálit").OnClick = [this](TComponent&) { Ulmar->ZoomOut(); };
  map.Add("Oddelovac1", "-");
  map.Add("Tisk", "&Tisk do PDF...").OnClick = [this](TComponent&) { PrintToPdf(); };
  map.Add("ExportBMP", "Export do &BMP...").OnClick = [this](TComponent&) { ExportPicture(false); };
  map.Add("ExportJPEG", "Export do &JPEG...").OnClick = [this](TComponent&) {
    ExportPicture(true);
  };
  map.Add("Oddelovac2", "-");
  map.Add("Konec", "&Konec").OnClick = [this](TComponent&) { Close(); };
  MapsMenu = &MainMenu->Items().Add("Mapy", "&Tematické mapy");
  TMenuItem& tools = MainMenu->Items().Add("Nastroje", "&Nástroje");
  tools.Add("Skript", "&Spustit skript...").OnClick = [this](TComponent&) { RunScript(); };
  tools.Add("OknoSkriptu", "&Okno skriptů").OnClick = [this](TComponent&) {
    if (TMainTool* main = Ulmar->MainTool()) main->PostMsg(tm_KEL, main, nullptr, false);
  };
  tools.Add("Pruzkumnik", "&Průzkumník modelu").OnClick = [this](TComponent&) {
    Ulmar->ExploreWorld();
  };
  tools.Add("Vlastnosti", "&Editor vlastností").OnClick = [this](TComponent&) {
    if (TMainTool* main = Ulmar->MainTool())
      main->PostMsg(tm_EditElement, main, DataEntity(), false);
  };
}

void THostWindow::BuildProjectMenu() {
  ProjectMenu = &MainMenu->Items().Add("Projekt", "&Projekt");
  TMenuItem& p = *ProjectMenu;
  p.Add("NovyProjekt", "&Nový projekt...").OnClick = [this](TComponent&) { NewProject(); };
  p.Add("OtevritProjekt", "&Otevřít projekt...").OnClick = [this](TComponent&) { OpenProject(); };
  p.Add("OtevritSoubor", "Otevřít &soubor projektu...").OnClick = [this](TComponent&) {
    OpenProjectFile();
  };
  p.Add("UlozitProjekt", "&Uložit projekt").OnClick = [this](TComponent&) { SaveProject(); };
  p.Add("ImportDat", "&Importovat data projektu...").OnClick = [this](TComponent&) {
    ImportData();
  };
  p.Add("OddelovacP1", "-");
  p.Add("VlastnostiProjektu", "&Vlastnosti projektu...").OnClick = [this](TComponent&) {
    PostToMainTool(tm_SetUpProject);
  };
  p.Add("StavProjektu", "S&tav projektu...").OnClick = [this](TComponent&) {
    PostToMainTool(tm_ProjectManager);
  };
}

void THostWindow::NewProject() {
  // The dialog's outcome is not asked for; ProjectChanged simply shows whatever project the
  // component holds afterwards.
  Ulmar->NewProjectDialog();
  ProjectChanged();
}

// The main tool only chooses: the host component opens, so that the map shows the project.
void THostWindow::OpenProject() {
  TMainTool* main = Ulmar->MainTool();
  if (!main) return;
  // An empty name means that nothing was chosen, and the current project then stays as it is.
  if (const std::string file = main->ChooseProjectByDialog(); !file.empty()) OpenProjectFile(file);
}

void THostWindow::OpenProjectFile() {
  TOpenDialog dialog(nullptr);
  dialog.Title = "Otevřít soubor projektu";
  dialog.Filter = "Projekty (*.jpv)|*.jpv";
  dialog.Options = ofHideReadOnly | ofFileMustExist;
  // Without a main tool or its options the dialog still opens, just without a preset directory.
  if (TMainTool* main = Ulmar->MainTool(); main && main->GetNOptions())
    dialog.InitialDir = DisplayPath(GetAbsolutePath(main->GetNOptions()->ProjectDirectory));
  if (!dialog.Execute()) return;
  OpenProjectFile(dialog.FileName);
}

// The menu's two ways of opening a project meet here, so that the caption and maps menu follow
// each of them.
void THostWindow::OpenProjectFile(const std::string& file) {
  Ulmar->LoadProject(file);
  ProjectChanged();
}

void THostWindow::SaveProject() {
  if (!Ulmar->Project()) {
    StatusBar->SetPanelText(0, "Není otevřen žádný projekt");
    return;
  }
  TMainTool* main = Ulmar->MainTool();
  // Error is cleared first because it decides the status text below; a value left from an earlier
  // command would make a good save look failed. This counts on the message being handled before
  // PostToMainTool returns.
  main->Error = 0;
  PostToMainTool(tm_SaveProject);
  // The main tool has said why a save failed; the status line does not claim it was done.
  const std::string name = Ulmar->Project() ? Ulmar->Project()->GetName() : std::string();
  StatusBar->SetPanelText(
      0, main->Error ? "Projekt " + name + " se nepodařilo uložit" : "Projekt " + name + " uložen");
}

// The main tool asks where from; the host component imports, so that the map shows the data.
void THostWindow::ImportData() {
  TMainTool* main = Ulmar->MainTool();
  if (!main || !main->ChooseImportSourceByDialog()) return;
  Ulmar->Import();
  ProjectChanged();
}

// Posting alone would only queue the command; pumping the messages at once lets callers such as
// SaveProject and Quit read its outcome on the next line. Other waiting messages may run during
// this call too.
void THostWindow::PostToMainTool(int32_t kind) {
  if (TMainTool* main = Ulmar->MainTool()) {
    main->PostMsg(kind, main, nullptr, false);
    Application().ProcessMessages();
  }
}

// With no main tool there is nobody to ask, so the window may close. Otherwise the answer is
// whether the application is terminated once the quit message has been pumped.
bool THostWindow::Quit() {
  if (!Ulmar->MainTool()) return true;
  PostToMainTool(tm_QuitTask);
  return Application().Terminated();
}

void THostWindow::ProjectChanged() {
  TULMARLHCProject* p = Ulmar->Project();
  SetCaption(p ? "Ulmar - " + p->GetName() : std::string("Ulmar"));
  RebuildMapsMenu();
}

// The event is recorded even when the text is empty; empty text only leaves the last message
// standing in the status line.
void THostWindow::Log(const char* event, const std::string& text) {
  EventLog.push_back(event);
  if (!text.empty()) StatusBar->SetPanelText(0, text);
}

void THostWindow::BindEvents() {
  TUlmar01& u = *Ulmar;
  u.OnSelect = [this] {
    TUlmar01& h = *Ulmar;
    // SkupinaSelected alone decides which fields are read. With LHC 123, ODDELENI 45, DILEC "A",
    // POROST "b" and SKUPINA "6" the text is "Skupina 123 45Ab 6"; otherwise parcel fields 600, 12
    // and 3 give "Parcela 600 12/3".
    if (h.SkupinaSelected)
      Log("OnSelect", "Skupina " + std::to_string(h.LHC) + " " + std::to_string(h.ODDELENI) +
                          h.DILEC + h.POROST + " " + h.SKUPINA);
    else
      Log("OnSelect", "Parcela " + std::to_string(h.par_KATASTR) + " " +
                          std::to_string(h.par_CISLO) + "/" + std::to_string(h.par_PODLOMENI));
  };
  u.OnNewModel = [this] { Log("OnNewModel", "Nový model"); };
  u.OnNewDATA = [this] { Log("OnNewDATA", "Nová data"); };
  u.OnRastersChange = [this] { Log("OnRastersChange", "Rastry změněny"); };
  // The menu is a copy of the component's list, so it has to be rebuilt whenever that list
  // changes.
  u.OnMapsChange = [this] {
    Log("OnMapsChange", "Tematické mapy změněny");
    RebuildMapsMenu();
  };
  u.OnVrsChange = [this] { Log("OnVrsChange", "Vrstvy změněny"); };
  u.OnContinualChanged = [this](bool on) {
    Log("OnContinualChanged", on ? "Kontinuální režim" : "Projektový režim");
  };
  u.OnContinualLoadStart = [this] { Log("OnContinualLoadStart", "Načítání..."); };
  u.OnContinualLoadEnd = [this] { Log("OnContinualLoadEnd", "Načteno"); };
  // The centre is shown with its axes swapped and negated: x = -700, y = -1100 and scale 5000 read
  // "Střed 1100, 700  měřítko 1:5000".
  u.OnProjectionCHanged = [this](double x, double y, double scale) {
    Log("OnProjectionCHanged",
        "Střed " + Number(-y) + ", " + Number(-x) + "  měřítko 1:" + Number(scale));
  };
  u.OnLengthChanged = [this](double length, double) {
    Log("OnLengthChanged", "Délka " + FloatToFixed(length, 2) + " m");
  };
  u.OnAreaChanged = [this](double area, double) {
    Log("OnAreaChanged", "Plocha " + FloatToFixed(area, 2) + " m2");
  };
  // Asked only when the options do not save the user data by themselves.
  u.OnSaveUserData = [this](bool& toSave) {
    Log("OnSaveUserData", "");
    toSave = Confirm("Uživatelská data byla změněna. Uložit je ?");
  };
  // The monitor handlers bypass Log, so following the mouse neither fills EventLog nor overwrites
  // the last message in panel 0.
  u.OnMonitorCoordsChange = [this](double x, double y) {
    StatusBar->SetPanelText(1, "X: " + Number(x) + "  Y: " + Number(y));
  };
  u.OnMonitorLHCCHange = [this](int32_t lhc, int32_t odd, const std::string& dil,
                                const std::string& por, const std::string& skup) {
    // A zero lhc clears the panel, so no unit stays displayed after the mouse has left it.
    StatusBar->SetPanelText(
        2, lhc ? std::to_string(lhc) + " " + std::to_string(odd) + dil + por + " " + skup
               : std::string());
  };
  u.OnMonitorParcelyCHange = [this](int32_t katastr, int32_t cis, int32_t pod) {
    if (katastr)
      StatusBar->SetPanelText(2, "KÚ " + std::to_string(katastr) + " parc. " + std::to_string(cis) +
                                     "/" + std::to_string(pod));
  };
  // Monitoring is switched on only after its handlers are in place.
  u.SetMonitorCoords(true);
  u.SetMonitorLHC(true);
  u.SetMonitorParcely(true);
  u.SetMonitorActive(true);
  // Closing the window, also by the menu's Konec, passes through Quit, which can keep it open.
  OnCloseQuery = [this](TComponent&, bool& canClose) { canClose = Quit(); };
  OnKeyDown = [this](TComponent& sender, uint16_t& key, TShiftState shift) {
    Ulmar->OnKeyDownHandler(sender, key, shift);
  };
}

bool THostWindow::Start(const std::string& root, const std::string& project) {
  Ulmar->Directory_Root = root;
  // The root has to be set before activation. SetActive reports nothing itself, so success is read
  // back through GetActive.
  Ulmar->SetActive(true);
  if (!Ulmar->GetActive()) return false;
  std::string file = project;
  // A bare name is a project of the project directory.
  if (!file.empty() && ExtractFileExt(file).empty())
    if (TMainTool* main = Ulmar->MainTool())
      file = CheckBackSlash(main->GetNOptions()->ProjectDirectory) + file + ".jpv";
  if (!file.empty()) Ulmar->LoadProject(file);
  // Runs even when no project was asked for, so the caption and maps menu start in a defined
  // state.
  ProjectChanged();
  return true;
}

// Empties the menu from the back first; the loop ends because deleting an item also takes it out
// of its parent's list.
void THostWindow::RebuildMapsMenu() {
  while (MapsMenu->Count() > 0) delete MapsMenu->Items().back();
  std::vector<std::string> names;
  Ulmar->FillMapsList(names);
  const std::string shown = Ulmar->GetActualMap();
  for (const std::string& name : names) {
    // Count is read before the item is added, so the names run Mapa_0, Mapa_1 and so on, and stay
    // unique because the menu was emptied.
    TMenuItem& item = MapsMenu->Add("Mapa_" + std::to_string(MapsMenu->Count()), name);
    item.RadioItem = true;
    item.SetChecked(name == shown);
    // The name is captured by value, since the list it comes from is gone when the item is
    // clicked.
    item.OnClick = [this, name](TComponent& sender) {
      Ulmar->SetActualMap(name);
      Ulmar->ShowMap(name);
      static_cast<TMenuItem&>(sender).SetChecked(true);
    };
  }
  // A project without maps leaves the heading visible but disabled.
  MapsMenu->SetEnabled(!names.empty());
}

// One flag picks filter, extension and export call together, so the three must stay in step.
void THostWindow::ExportPicture(bool jpeg) {
  TSaveDialog dialog(nullptr);
  dialog.Filter = jpeg ? "JPEG (*.jpg)|*.jpg" : "BMP (*.bmp)|*.bmp";
  dialog.DefaultExt = jpeg ? "jpg" : "bmp";
  if (!dialog.Execute()) return;
  const std::string file = dialog.FileName;
  const bool done = jpeg ? Ulmar->ExportToJPGFile(file) : Ulmar->ExportToBMPFile(file);
  // The export's result only chooses the wording; the file name is shown either way.
  StatusBar->SetPanelText(0, (done ? "Uloženo: " : "Nelze uložit: ") + file);
}

void THostWindow::RunScript() {
  TOpenDialog dialog(nullptr);
  dialog.Filter = "Skripty (*.kel)|*.kel";
  if (!dialog.Execute()) return;
  // Nothing is written to the status line here, unlike after exporting or printing.
  Ulmar->ExecuteScript(dialog.FileName);
}

void THostWindow::PrintToPdf() {
  TSaveDialog dialog(nullptr);
  dialog.Filter = "PDF (*.pdf)|*.pdf";
  dialog.DefaultExt = "pdf";
  if (!dialog.Execute()) return;
  const std::string file = dialog.FileName;
  // Printing happens while this argument is evaluated, so the panel changes only once PrintTo has
  // returned.
  StatusBar->SetPanelText(0, (Ulmar->PrintTo(file) ? "Vytištěno: " : "Netištěno: ") + file);
}

}  // namespace ulmar
