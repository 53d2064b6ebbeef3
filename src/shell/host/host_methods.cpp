// The host's commands: the forest and cadastre selection shown on the map, projects,
// cadastres and user data, the view, the thematic maps, the selection entity and the export
// of the map's picture. Each reports only through Error.
#include <exception>
#include <functional>

#include "domain/forest/forest_units.h"
#include "model/core/message_kinds.h"
#include "model/text/path_helpers.h"
#include "model/world/data_root.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"
#include "render/colors/color_code.h"
#include "render/thematic/thematic_maps.h"
#include "shell/controls/hatch_samples.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/continual_loading.h"
#include "shell/host/data_models.h"
#include "shell/host/host_component.h"
#include "shell/host/position_monitor.h"
#include "shell/host/projection_info.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/printing/print_dialog.h"
#include "shell/printing/print_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell/thematic/thematic_editors.h"

namespace ulmar {

namespace {

// Runs the queue now, so that a command posted just before has been handled when the caller goes
// on to read its result.
void Pump() { Application().ProcessMessages(); }

// The first element of the class anywhere below the entity, in tree order.
TElement* FirstBelow(TEntity* entity, const ClassInfo* cls) {
  // The search goes depth first: a child is tested, then everything below it, then the next child.
  // The start entity itself is not tested. A child that is no entity arrives as null and ends its
  // branch at once.
  for (int i = 0; entity && i < entity->ElementsCount(); ++i) {
    TElement* child = entity->Get(i);
    if (child->InheritsFrom(cls)) return child;
    if (TElement* found = FirstBelow(dynamic_cast<TEntity*>(child), cls)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- readers ----

TThematicMaps* TUlmar01::Maps() {
  // None while inactive, and also none when the object model's entry is missing or of another
  // class, so callers test the result once.
  return active_ ? dynamic_cast<TThematicMaps*>(ObjectModelEntity("MAPS")) : nullptr;
}
TUlmar01Projects* TUlmar01::Projects() { return active_ ? ProjectRegistry() : nullptr; }
TULMARLHCProject* TUlmar01::Project() {
  TMainTool* main = Main(false);
  return main ? main->GetProject() : nullptr;
}
Tgis_ForestModel* TUlmar01::ForestModel() { return active_ ? DataForestModel() : nullptr; }
Tgis_ParcelModel* TUlmar01::ParcelModel() { return active_ ? DataParcelModel() : nullptr; }

// ---- the forest ----

void TUlmar01::CHeckTheForest() {
  TMainTool* main = Main(false);
  if (!main) return;
  TUlmar01Projects* projects = Projects();
  if (LHC <= 0 || !projects) {
    Error = LHC <= 0 ? 3 : 4;
    if (ClearIfLHCNotFound) ClearData();
    return;
  }
  TUlmar01LHCInfo* info = projects->GetLHCInfo(LHC);
  if (!info) {
    Error = 2;
    // In continual mode an unknown unit leaves the data in place, even with ClearIfLHCNotFound
    // set.
    if (ClearIfLHCNotFound && !GetContinual()) ClearData();
    return;
  }
  // Continual mode opens no project here; the unit's mark is checked and nothing more.
  if (GetContinual()) {
    if (!info->Continual) Error = 6;
    return;
  }
  // The project is loaded when none is open or the open one has another name than the registry
  // gives, so moving between stands of one project does not load it again.
  TULMARLHCProject* project = main->GetProject();
  if (!project || project->GetName() != info->ProjectName)
    LoadProject(CheckBackSlash(Directory_Project) + info->ProjectName + ".jpv");
}

// Takes the selection fields as a request, looks them up in the model from the widest level to the
// narrowest, and writes back what was found. Say LHC 5, ODDELENI 12, DILEC "A", POROST "b" and
// SKUPINA "9" are asked for and the model finds everything but the group: the stand "b" is shown
// and returned, and SKUPINA becomes empty.
Tgis_ForestUnit* TUlmar01::ForestStep(bool zoom, bool highlight, bool continualStep) {
  Error = 0;
  // An error found by the check does not end the step; the model is searched all the same.
  CHeckTheForest();
  Tgis_ForestModel* model = ForestModel();
  if (!model) return nullptr;
  model->SetPropertyStringByName("LHC_Cislo", std::to_string(LHC));
  model->SetActualLS(nullptr);
  model->SetPropertyStringByName("Oddeleni_Cislo", std::to_string(ODDELENI));
  // In continual mode the compartment may not be loaded yet. It is fetched and looked up a second
  // time, before the narrower levels are asked for.
  if (continualStep && GetContinual() && !model->GetActualOddeleni()) {
    continual_->LoadCompartment(LHC, ODDELENI);
    model->SetPropertyStringByName("Oddeleni_Cislo", std::to_string(ODDELENI));
  }
  model->SetPropertyStringByName("Dilec_Name", DILEC);
  model->SetPropertyStringByName("Porost_Name", POROST);
  model->SetPropertyStringByName("Skupina_Name", SKUPINA);
  // The narrowest level found wins, and the unit falls back level by level up to the whole forest
  // unit.
  Tgis_ForestUnit* unit = model->GetActualSkupina();
  if (!unit) unit = model->GetActualPorost();
  if (!unit) unit = model->GetActualDilec();
  if (!unit) unit = model->GetActualOddeleni();
  if (!unit) unit = model->GetActualLHC();
  TGraphicLinkTool* link = Link(false);
  if (zoom && link && unit) link->SetElementForProjection(unit);
  // The fields now tell the host what was found, with 0 or an empty text for a level that was not.
  // Comparing them with the request shows how far the search got.
  LHC = model->GetActualLHC() ? model->GetActualLHC()->Cislo : 0;
  ODDELENI = model->GetActualOddeleni() ? model->GetActualOddeleni()->Cislo : 0;
  DILEC = model->GetActualDilec() ? model->GetActualDilec()->GetName() : std::string();
  POROST = model->GetActualPorost() ? model->GetActualPorost()->GetName() : std::string();
  SKUPINA = model->GetActualSkupina() ? model->GetActualSkupina()->GetName() : std::string();
  // What the zoom has queued is handled before the unit is highlighted.
  Pump();
  if (highlight && link && unit) link->SetElementForPattern(unit);
  return unit;
}

Tgis_ForestUnit* TUlmar01::ShowTheForest(bool highlight) {
  if (!active_) return nullptr;
  return ForestStep(true, highlight, true);
}

Tgis_ForestUnit* TUlmar01::FindTheForest() {
  if (!active_) return nullptr;
  return ForestStep(false, false, true);
}

void TUlmar01::HighlightTheForest() {
  // The last argument is false, so highlighting looks among the loaded data and does not fetch a
  // compartment.
  if (active_) ForestStep(false, true, false);
}

// ---- the cadastre ----

void TUlmar01::CHeckTheKatastr() {
  if (!Main(false)) return;
  if (par_KATASTR <= 0) {
    Error = 3;
    return;
  }
  // A territory already in the model needs neither the registry nor a load.
  if (Tgis_ParcelModel* parcels = ParcelModel(); parcels && parcels->GetKatastrCislo(par_KATASTR))
    return;
  // The codes match those of the forest check: 4 for no registry, 2 for a number it does not know.
  // After a load, Error is whatever LoadKatastrID took from the main tool.
  TUlmar01Projects* projects = Projects();
  if (!projects) {
    Error = 4;
  } else if (projects->GetKatastrInfo(par_KATASTR)) {
    LoadKatastrID(par_KATASTR);
  } else {
    Error = 2;
  }
}

// The cadastral twin of ForestStep, with two levels. If 600, 15 and 2 are asked for and the
// territory 600 is found but the parcel 15/2 is not, the territory becomes the target and the
// fields end as 600, 0 and 0.
void TUlmar01::KatastrStep(bool zoom, bool highlight) {
  if (!active_) return;
  Error = 0;
  CHeckTheKatastr();
  Tgis_ParcelModel* model = ParcelModel();
  if (!model) return;
  model->SetPropertyStringByName("Katastr_Cislo", std::to_string(par_KATASTR));
  // The parcel is sought within the actual territory, so without one there is no point in asking.
  Tgis_Parcela* parcela =
      model->GetActualKatastr() ? model->GetParcelaCislo(par_CISLO, par_PODLOMENI) : nullptr;
  TRectEntity* target = parcela;
  if (!target) target = model->GetActualKatastr();
  if (!target) {
    // With neither level found, the three fields are zeroed, which tells the host that nothing was
    // selected.
    par_KATASTR = par_CISLO = par_PODLOMENI = 0;
    return;
  }
  TGraphicLinkTool* link = Link(false);
  if (zoom && link) link->SetElementForProjection(target);
  par_KATASTR = model->GetActualKatastr() ? model->GetActualKatastr()->GetCislo() : 0;
  par_CISLO = parcela ? parcela->GetCislo() : 0;
  par_PODLOMENI = parcela ? parcela->GetPARPOD() : 0;
  Pump();
  if (highlight && link) link->SetElementForPattern(target);
}

void TUlmar01::ShowTheKatastr(bool highlight) { KatastrStep(true, highlight); }
void TUlmar01::HighlightTheKatastr() { KatastrStep(false, true); }

// ---- projects, cadastres, user data ----

void TUlmar01::LoadProject(const std::string& fileName) {
  TMainTool* main = Main(false);
  if (!main) return;
  main->LoadProjectFromFile(fileName);
  // ShowData ends by fitting the whole data into the view, so a stored view applied before it
  // would be lost.
  ShowData();
  // The project's own view, once the data are shown whole.
  if (TProjectionInfoModel* info = ModelProjectionInfo())
    if (TPageProjection* view = ViewProjection(); view && info->ApplyTo(*view)) {
      // The view changed without the host asking, and the flag makes ReView report it through
      // OnProjectionCHanged.
      manual_projection_change_ = true;
      ReView();
    }
  ReactivateMonitor();
}

void TUlmar01::NewProject(const std::string& name) {
  TMainTool* main = Main(false);
  if (!main) return;
  Error = 0;
  main->PostTextMsg(tm_NewProject, name, main);
  // The message must have been handled before main->Error says anything about the new project.
  Pump();
  // Whatever went wrong in the main tool reaches the host as 5. The map is shown anew in either
  // case.
  if (main->Error > 0) Error = 5;
  ShowData();
  ReactivateMonitor();
}

bool TUlmar01::MainCommand(int32_t kind, TElement* data) {
  TMainTool* main = Main(false);
  if (!main) return false;
  main->PostMsg(kind, main, data, false);
  Pump();
  // True means that the message was posted and the queue run, not that the command succeeded.
  return true;
}

void TUlmar01::NewProjectDialog() {
  if (!MainCommand(tm_NewProject, nullptr)) return;
  ShowData();
  ReactivateMonitor();
}

void TUlmar01::NewKatastr(const std::string& name, int32_t number) {
  TMainTool* main = Main(false);
  if (!main) return;
  Error = 0;
  // A direct call, so unlike NewProject it needs no run of the queue before the error is read.
  main->NewKatastr(name, number);
  if (main->Error > 0) Error = 5;
  ReactivateMonitor();
}

void TUlmar01::LoadKatastr(const std::string& fileName) {
  // Without a main tool there is nothing to load into.
  TMainTool* main = Main();
  if (!main) return;
  main->LoadKatastrData(fileName);
  ReactivateMonitor();
}

void TUlmar01::LoadKatastrID(int32_t number) {
  TMainTool* main = Main(false);
  if (!main) return;
  main->LoadKatastr(number);
  // The main tool's own number is passed on unchanged, so a success also replaces an earlier Error
  // of this component.
  Error = main->Error;
  ReactivateMonitor();
}

int32_t TUlmar01::JoinProjects(const std::string& path) {
  TMainTool* main = Main(false);
  // Without a main tool the result is 1, and Error is not touched.
  return main ? main->JoinProjects(path) : 1;
}

void TUlmar01::LoadUserDataFrom(const std::string& fileName) {
  if (TMainTool* main = Main(false)) main->LoadUserData(fileName);
}
void TUlmar01::SaveUserDataTo(const std::string& fileName) {
  if (TMainTool* main = Main(false)) main->SaveUserData(fileName);
}
void TUlmar01::CheckUserDataForSave() {
  if (TMainTool* main = Main(false)) main->CheckUserDataForSave();
}
void TUlmar01::SaveProjectAsContinual() {
  if (TMainTool* main = Main(false)) main->SaveProjectAsContinual();
}
void TUlmar01::ClearData() {
  if (TMainTool* main = Main(false)) {
    main->CreateNewDATA();
    // The map has to be bound to the new data entity, so the view is set up again at once.
    ShowData();
  }
}
void TUlmar01::CheckRasters() {
  if (TMainTool* main = Main(false)) {
    main->CHeckProjectRasters();
    main->SaveProjectRasters();
  }
}
void TUlmar01::SetupRasters() {
  if (TMainTool* main = Main(false)) main->SetupProjectRasters();
}
void TUlmar01::CheckVrs() {
  if (TMainTool* main = Main(false)) {
    main->CheckProjectVRS();
    main->SaveProjectVRS();
  }
}
void TUlmar01::SetupVrs() {
  if (TMainTool* main = Main(false)) main->SetupProjectVRS();
}

TElement* TUlmar01::GetRasterInfo() {
  if (!active_ || !World) return nullptr;
  // The first match in tree order is returned; a further one deeper or later in the tree is not
  // reached.
  return FirstBelow(World->GetObjectModel(), TUlmar01RasterInfo::StaticClass());
}
TElement* TUlmar01::GetVrsInfo() {
  if (!active_ || !World) return nullptr;
  return FirstBelow(World->GetObjectModel(), TUlmar01LayerInfo::StaticClass());
}

void TUlmar01::Import() {
  // MainCommand has run the queue by the time it returns, so the map can show the result of the
  // import.
  if (MainCommand(tm_Import, nullptr)) ShowData();
}

void TUlmar01::ExploreWorld() { MainCommand(tm_Explore, World); }

void TUlmar01::ExecuteScript(const std::string& fileName) {
  if (TMainTool* main = Main(false)) main->ExecScript(fileName);
}
// This command and the next two have no logic of their own: they name a script for the main tool
// to execute, and do nothing while inactive.
void TUlmar01::MapDialog() { ExecuteScript("GULMAR\\Map_Setup.kel"); }
void TUlmar01::NewMap() { ExecuteScript("GULMAR\\Map_New.kel"); }
void TUlmar01::NewEditLayer() { ExecuteScript("GULMAR\\UserLayer_New.kel"); }

// ---- the view ----

void TUlmar01::ViewCommand(const std::function<void(TGraphicLinkTool&)>& command) {
  // Error is 1 unless a link tool is found. It is cleared before the command runs, so an error set
  // during the command or by the messages after it stays visible.
  Error = 1;
  if (TGraphicLinkTool* link = Link(false)) {
    Error = 0;
    command(*link);
    Pump();
  }
}

void TUlmar01::ViewAll() {
  ViewCommand([](TGraphicLinkTool& link) { link.SetViewAll(true); });
}
void TUlmar01::ZoomIn() {
  ViewCommand([](TGraphicLinkTool& link) { link.SetZoom("IN"); });
}
void TUlmar01::ZoomOut() {
  ViewCommand([](TGraphicLinkTool& link) { link.SetZoom("OUT"); });
}
void TUlmar01::SetShiftView(const std::string& direction) {
  // The direction is captured by reference, which holds because ViewCommand calls the function
  // before it returns.
  ViewCommand([&direction](TGraphicLinkTool& link) { link.SetShiftView(direction); });
}

void TUlmar01::RaiseProjection() {
  // The values are read from the projection itself, so the host gets what the view really holds,
  // which may differ from what was written.
  const double x = GetCenterX(), y = GetCenterY(), scale = GetScale();
  Fire(OnProjectionCHanged, x, y, scale);
}

void TUlmar01::ReView() {
  Error = 1;
  TGraphicLinkTool* link = Link(false);
  if (!link) return;
  Error = 0;
  link->PostMsg(tm_BreakAndReview, link, nullptr, false);
  Pump();
  if (manual_projection_change_) {
    // Cleared before the event is raised: a handler that calls ReView again does not cause a
    // second event, and one that writes a new scale sets the flag for the next ReView.
    manual_projection_change_ = false;
    RaiseProjection();
  }
}

void TUlmar01::Print() { PrintTo(""); }

bool TUlmar01::PrintTo(const std::string& fileName) {
  // The map as the screen shows it, through the print tool (the virtual PDF printer).
  TGraphicLinkTool* link = Link(false);
  if (!link || !link->GetInterpret()) return false;
  ElementPtr<TPrint> print(New<TPrint>());
  print->FileName = fileName;
  print->SetInput(link->GetInterpret());
  print->DoIt();
  // The queue is run before the print tool is asked whether the job succeeded.
  Pump();
  return print->Succeeded();
}

void TUlmar01::PrintMap() {
  if (TMainTool* main = Main(false)) main->PrintMap();
}

void TUlmar01::SetActiveToolName(const std::string& name) {
  if (TGraphicLinkTool* link = Link(false)) link->SetActiveToolName(name);
}

std::string TUlmar01::GetActiveToolName() {
  TGraphicLinkTool* link = Link(false);
  return link ? link->GetActiveToolName() : std::string();
}

// ---- thematic maps ----

void TUlmar01::FillMapsList(std::vector<std::string>& list) {
  // The list is emptied first, so without maps the host gets an empty list and not its old
  // content.
  list.clear();
  TThematicMaps* maps = Maps();
  for (int i = 0; maps && i < maps->ElementsCount(); ++i)
    if (auto* map = dynamic_cast<TThematicMap*>(maps->Get(i))) list.push_back(map->GetName());
}

std::string TUlmar01::FillMapsString() {
  std::vector<std::string> names;
  FillMapsList(names);
  std::string text;
  // The opening quote comes with a comma except for the first name. Two maps named Age and Type
  // give "Age","Type", and no maps give an empty text.
  for (const std::string& name : names) text += (text.empty() ? "\"" : ",\"") + name + "\"";
  return text;
}

void TUlmar01::ShowMap(const std::string& name) {
  TThematicMaps* maps = Maps();
  TGraphicLinkTool* link = Link(false);
  if (!maps || !link) return;
  // A name that matches no map yields null, and the change is still posted with no map attached.
  auto* map = dynamic_cast<TThematicMap*>(maps->FindElementName(name));
  // The change of map is posted ahead of the redraw, so the one run of the queue handles them in
  // that order.
  link->PostMsg(tm_ChangeThematic, link, map, false);
  link->PostMsg(tm_BreakAndReview, link, nullptr, false);
  Pump();
  actual_map_ = name;
}

void TUlmar01::SetActualMap(const std::string& name) {
  // Sets the name without redrawing, in contrast to ShowMap. While inactive the name is merely
  // remembered here.
  actual_map_ = name;
  if (TThematicMaps* maps = Maps()) maps->MapName = name;
}

std::string TUlmar01::GetActualMap() {
  // While the maps exist, their own name counts and refreshes the remembered one, so a change made
  // elsewhere is seen.
  if (TThematicMaps* maps = Maps()) actual_map_ = maps->MapName;
  return actual_map_;
}

void TUlmar01::SetupMaps() {
  TThematicMaps* maps = Maps();
  if (!maps) return;
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  editor->SetInput(maps);
  editor->SetPostTool(link_.Get());
  editor->DirectPost = true;
  editor->DoIt();
}

// ---- user layers, symbols, colours ----

void TUlmar01::FillEditLayersList(std::vector<std::string>& list) {
  list.clear();
  TEntity* layers = active_ ? ObjectModelEntity("UserLayers") : nullptr;
  for (int i = 0; layers && i < layers->ElementsCount(); ++i)
    list.push_back(layers->Get(i)->GetName());
}

void TUlmar01::SetActualEditLayer(const std::string& name) {
  // The name lives in a variable shared beyond this component. While inactive a write is dropped,
  // and a read gives "USR".
  if (Main(false)) ActualEditLayerName = name;
}

std::string TUlmar01::GetActualEditLayer() {
  return Main(false) ? ActualEditLayerName : std::string("USR");
}

void TUlmar01::FillAreSymbolsList(std::vector<std::string>& list) {
  // There is no test of active_ here or in the combo box variant, so the symbols can be listed
  // before the system is started.
  ElementPtr<TPrepareARESymbols> symbols(New<TPrepareARESymbols>());
  symbols->FillARESymbolsList(list);
}

void TUlmar01::FillAreSymbolsComboBoxEx(TComboBox& box, const std::vector<std::string>& list,
                                        int width, int height) {
  ElementPtr<TPrepareARESymbols> symbols(New<TPrepareARESymbols>());
  symbols->FillComboBoxEx(box, list, width, height);
}

uint32_t TUlmar01::UlmarIndexToColor(int32_t index) {
  // The index is narrowed to 16 bits, so a larger one wraps: 70000 becomes 4464.
  return uint32_t(DejBarvicku(int16_t(index)));
}

// ---- the selection entity ----

void TUlmar01::SetActualSelectName(const std::string& name) {
  actual_select_name_ = name;
  // The old entity is let go even if the new name is not found, so later commands cannot act on
  // the former selection. While inactive the name alone is kept.
  actual_select_ = nullptr;
  if (!active_) return;
  // Error 8 stands unless an entity of that name is found among the data's layers.
  Error = 8;
  TEntity* layers = DataPart("Layers");
  if (auto* found = layers ? dynamic_cast<TEntity*>(layers->FindElementName(name)) : nullptr) {
    Error = 0;
    actual_select_ = found;
  }
}

void TUlmar01::AddToSelect(Tgis_ForestUnit* unit) {
  TEntity* select = actual_select_.Get();
  if (!select || !unit) return;
  // A selection with a rectangle takes the unit through the call that also updates the rectangle,
  // as ShowTheSelect fits the view to this entity.
  if (auto* rect = dynamic_cast<TRectEntity*>(select))
    rect->AddAndUpdateRect(unit);
  else
    select->AddElement(unit);
}

void TUlmar01::ClearTheSelect() {
  TEntity* select = actual_select_.Get();
  if (!select) return;
  select->FreeAll();
  // The emptied selection must not keep its old extent, so the rectangle is reset after the
  // content has gone.
  if (auto* rect = dynamic_cast<TRectEntity*>(select)) rect->ResetAndUpdate();
}

void TUlmar01::HighlightTheSelect() {
  TGraphicLinkTool* link = Link(false);
  if (link && actual_select_.Get()) link->SetElementForPattern(actual_select_.Get());
}

void TUlmar01::ShowTheSelect(bool highlight) {
  TGraphicLinkTool* link = Link(false);
  TEntity* select = actual_select_.Get();
  if (!link || !select) return;
  link->SetElementForProjection(select);
  // As in ForestStep, the new view is dealt with before the highlighting.
  Pump();
  if (highlight) link->SetElementForPattern(select);
}

// ---- keys, sizes, the picture ----

void TUlmar01::OnKeyDownHandler(TComponent&, uint16_t& key, TShiftState shift) {
  // The key is posted without running the queue, so the map may act on it after this handler has
  // returned.
  if (TGraphicLinkTool* link = Link(false)) link->PostKeyEvent(tm_Keydown, link, key, shift);
}

void TUlmar01::StartSizeMove() {
  // This depends on the frame and not on active_, so the host may call it before the system is
  // started.
  if (frame_) frame_->StartSizeMove();
}
void TUlmar01::EndSizeMove() {
  if (frame_) frame_->EndSizeMove();
}

TInterpret* TUlmar01::GetInterpret() {
  TGraphicLinkTool* link = Link(false);
  return link ? link->GetInterpret() : nullptr;
}

bool TUlmar01::ExportToBMPFile(const std::string& fileName) {
  // The picture is taken from the frame as it stands, without a redraw. A width of 0 means that
  // there is nothing to save.
  if (!frame_ || !frame_->Image || frame_->Image->Bitmap().Width() <= 0) return false;
  try {
    // If the name cannot be turned into a host path, it is used as given. An exception from saving
    // becomes a false result and does not reach the host.
    SaveBmp(frame_->Image->Bitmap(), ToHostPath(fileName).value_or(fileName));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TUlmar01::ExportToJPGFile(const std::string& fileName) {
  if (!frame_ || !frame_->Image || frame_->Image->Bitmap().Width() <= 0) return false;
  // The upper limits are written back to the properties, so a quality of 150 reads as 100
  // afterwards. A negative quality stays in its property and is passed on below as 0.
  if (JPEGCompressionQuality > 100) JPEGCompressionQuality = 100;
  if (JPEGPixelFormat > 1) JPEGPixelFormat = 1;
  try {
    SaveJpeg(frame_->Image->Bitmap(), ToHostPath(fileName).value_or(fileName),
             JPEGCompressionQuality > 0 ? JPEGCompressionQuality : 0, JPEGGrayscale);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ulmar
