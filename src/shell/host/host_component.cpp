/*
 * Starts and stops the system behind the host's panel and carries settings and events between the
 * two. Settings written early rest in the component's fields until activation hands them to the
 * main tool, the link tool and the position monitor. In the other direction, handlers bound on
 * those tools update the selection fields first and raise the host's event afterwards. The tools
 * are held by weak references, so a method asks for the tool again and copes with none. The
 * destructor undoes the bindings while the map frame still exists.
 */
#include "shell/host/host_component.h"

#include "domain/forest/forest_units.h"
#include "exchange/table/dataset_element.h"
#include "geometry/elements/rect_entity.h"
#include "model/core/message_kinds.h"
#include "model/core/ulmar_message.h"
#include "model/text/string_settings.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "render/thematic/thematic_maps.h"
#include "shell/actions/ulmar_actions.h"
#include "shell/frames/tool_frames.h"
#include "shell/host/continual_loading.h"
#include "shell/host/data_models.h"
#include "shell/host/position_monitor.h"
#include "shell/host/projection_info.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

// The frame exists from here on, before anything is activated, which is why the size and picture
// commands can test frame_ alone.
TUlmar01::TUlmar01(TComponent* owner)
    : TPanel(owner), continual_(std::make_unique<TContinualLoading>(*this)) {
  frame_ = &Create<TUlmarGraphic_Frame>("UlmarGraphic_Frame");
  frame_->SetAlign(TAlign::alClient);
  Application().ProcessMessages();
}

// Unbinding comes first, while frame_ still points to a living frame. The action list's back
// pointer is cleared only if it still names this component, so a list already given to another one
// keeps its partner.
TUlmar01::~TUlmar01() {
  Unbind();
  if (TUlmarActionList* list = action_list_.Get(); list && list->Ulmar01.Get() == this)
    list->Ulmar01 = nullptr;
  active_ = false;
}

void TUlmar01::Unbind() {
  // The map's tools go before the frame: nothing they have queued reaches it.
  if (TGraphicLinkTool* link = link_.Get()) {
    // A busy interpreter is told to break off before the frame is taken away from the link tool.
    if (TInterpret* interpret = link->GetInterpret(); interpret && interpret->GetBusy())
      interpret->SetBreak(true);
    link->SetIdle(true);
    // The binding has two ends, the link's frame and the frame's tool, and both are cut.
    link->SetGFrame(nullptr);
    if (frame_) frame_->SetTool(nullptr);
  }
  if (TLHCPositionMonitor* monitor = monitor_.Get()) {
    // Messages still queued for the monitor are dropped before it is freed; otherwise the queue
    // would hold a receiver that no longer exists.
    PurgeElementMessages(monitor);
    monitor->Free();
  }
  // The weak reference is read again because the monitor has been freed since the first look. The
  // link was added to the main tool at activation, so the main tool frees it; plain Free serves
  // when the main tool has already gone.
  if (TGraphicLinkTool* link = link_.Get()) {
    PurgeElementMessages(link);
    if (TMainTool* main = main_.Get())
      main->FreeTool(link);
    else
      link->Free();
  }
  // These handlers capture this, and the main tool is not freed here, so a handler left in place
  // could call into a destroyed component. A handler added in Activate needs its counterpart in
  // this list.
  if (TMainTool* main = main_.Get()) {
    main->OnNewModelEvent = nullptr;
    main->OnNewDATAEvent = nullptr;
    main->OnRastersChangeEvent = nullptr;
    main->OnMapsCHangeEvent = nullptr;
    main->OnVrsChangeEvent = nullptr;
    main->OnUserLHCAreaDialog = nullptr;
    main->OnSaveUserdataEvent = nullptr;
    main->OnContinualChangeEvent = nullptr;
    main->OnFillProjectionInfo = nullptr;
  }
}

TGraphicLinkTool* TUlmar01::LinkTool() const { return link_.Get(); }
TLHCPositionMonitor* TUlmar01::PositionMonitor() const { return monitor_.Get(); }
TMainTool* TUlmar01::MainTool() const { return main_.Get(); }

// Gives none until active_ is true, even when main_ is already set, as it is during Activate.
// Success leaves Error as it was.
TMainTool* TUlmar01::Main(bool report) {
  TMainTool* main = active_ ? main_.Get() : nullptr;
  if (!main && report) Error = 1;
  return main;
}

TGraphicLinkTool* TUlmar01::Link(bool report) {
  TGraphicLinkTool* link = active_ ? link_.Get() : nullptr;
  if (!link && report) Error = 1;
  return link;
}

// ---- activation ----

void TUlmar01::SetActive(bool value) {
  // Writing false or repeating true has no effect, so the system ends with the component and not
  // through this property.
  if (value == active_ || !value) return;
  if (Designing) {
    User().MessageBox("Set Active in runtime only!", MessageKind::Information, MessageButtons::Ok,
                      "");
    return;
  }
  Activate();
}

void TUlmar01::Activate() {
  auto* main = New<TMainTool>();
  // The new tool has to be the one World names as its main tool. If not, it is freed again, Error
  // becomes 1 and active_ stays false, so a later SetActive(true) makes a fresh attempt.
  if (!World || World->GetMainTool() != main) {
    main->Free();
    Error = 1;
    return;
  }
  main_ = main;
  // The root directory is set before the settings are read, the other directories after it, so
  // that the host's values win over those just read. An empty directory leaves the option alone.
  if (!Directory_Root.empty()) RootDirectory = Directory_Root;
  main->ReadIniFile();
  if (TOptions* options = main->GetNOptions()) {
    if (!Directory_Script.empty()) options->ScriptDirectory = Directory_Script;
    if (!Directory_Service.empty()) options->SetServiceDirectory(Directory_Service);
    if (!Directory_Store.empty())
      options->SetPropertyStringByName("StoreDirectory", Directory_Store);
    if (!Directory_Project.empty())
      options->SetPropertyStringByName("ProjectDirectory", Directory_Project);
  }
  // The main tool runs with the directories in place. The handlers are bound afterwards, so what
  // it raises during this call does not reach the host.
  main->DoIt();

  // The component unbinds every handler below before it goes.
  main->OnNewModelEvent = [this] {
    // The remembered selection entity was found in the former data and is forgotten before the
    // host is told. SetActualSelectName has to be called again to find one in the new data.
    actual_select_ = nullptr;
    Fire(OnNewModel);
  };
  main->OnNewDATAEvent = [this] {
    actual_select_ = nullptr;
    // The data are about to be replaced: the map lets go of them (ShowData shows the new).
    if (TGraphicLinkTool* link = link_.Get()) link->SetInput(nullptr);
    Fire(OnNewDATA);
  };
  main->OnRastersChangeEvent = [this] { Fire(OnRastersChange); };
  main->OnMapsCHangeEvent = [this] { Fire(OnMapsChange); };
  main->OnVrsChangeEvent = [this] { Fire(OnVrsChange); };
  main->OnUserLHCAreaDialog = [this](TElement* newObject, TElement* area, TElement* skupina,
                                     int32_t& userID, int32_t& color, int32_t& symbol,
                                     int32_t& result) {
    // The selection fields are filled before the host's handler runs, so it can read the stand
    // group from them. Another kind of element leaves them unchanged.
    if (dynamic_cast<Tgis_PorostniSkupina*>(skupina)) SetForestSelection(skupina);
    double hectares = 0;
    // The area arrives as text; text that is no number counts as 0, as does a missing area.
    if (area) hectares = StrToFloatDef(area->GetPropertyStringByName("Plocha"), 0);
    if (OnUserLHCAreaDialog)
      OnUserLHCAreaDialog(newObject != nullptr, hectares, userID, color, symbol, result);
  };
  main->OnSaveUserdataEvent = [this](bool& toSave) { Fire(OnSaveUserData, toSave); };
  main->OnFillProjectionInfo = [this](TElement& info) {
    auto* stored = dynamic_cast<TProjectionInfoModel*>(&info);
    TGraphicLinkTool* link = link_.Get();
    if (stored && link && link->GetProjection()) stored->Fill(*link->GetProjection());
  };
  // The host hears of the switch first. The loader checks only when the mode was turned on, while
  // the monitor is reactivated in both cases.
  main->OnContinualChangeEvent = [this](bool continual) {
    Fire(OnContinualChanged, continual);
    if (continual) continual_->Check();
    ReactivateMonitor();
  };

  auto* link = New<TGraphicLinkTool>();
  link->SetName("UlmarLink");
  main->AddTool(link);
  main->NoProtocol = no_protocol_;
  // ShowData reads link_, so the reference has to be set before the call below.
  link_ = link;
  link->SetGFrame(frame_);
  link->SetPageColor(clWhite);
  // active_ is still false, so Maps() gives none and the data entity is shown, not a thematic map.
  ShowData();
  link->DoIt();
  link->GetLinkTools()->SetActionList(action_list_.Get());
  link->OnSelect = [this](TElement* element) { SelectEvent(element); };
  link->OnProjectionChanged = [this](double x, double y, double scale) {
    ProjectionChangedEvent(x, y, scale);
  };
  // The length, area and monitor handlers are handed over as they stand now, so the host assigns
  // them before switching Active on. The events raised through Fire are looked up when they
  // happen.
  link->OnLengthChanged = OnLengthChanged;
  link->OnAreaChanged = OnAreaChanged;

  auto* monitor = New<TLHCPositionMonitor>();
  monitor->SetName("LHCPositionMonitor");
  monitor_ = monitor;
  monitor->SetDevice(link->GetDevice());
  link->GetMonitors()->AddTool(monitor);
  // The stored switches reach the monitor before it is made active, so it starts with the host's
  // choice.
  monitor->MonitorCoords = monitor_coords_;
  monitor->MonitorLHC = monitor_lhc_;
  monitor->MonitorParcely = monitor_parcely_;
  monitor->SetMonitorActive(monitor_active_);
  monitor->OnCoords = OnMonitorCoordsChange;
  monitor->OnLHC = OnMonitorLHCCHange;
  monitor->OnParcely = OnMonitorParcelyCHange;

  // Set last: until this point Main and Link answer none, and calls that come in during the start
  // find the component inactive.
  active_ = true;
  NoBDE = no_bde_;
}

namespace {
// The envelope of an element without a rectangle of its own (the data entity) takes the
// rectangles of what it holds, so that the view can fit them.
void GrowByContent(TRectEntity& envelope, TElement* element) {
  auto* entity = dynamic_cast<TEntity*>(element);
  for (int i = 0; entity && i < entity->ElementsCount(); ++i) {
    // A child with a rectangle contributes it and is not searched further; another child is
    // searched for rectangles below it. An element that is no entity ends the descent.
    TElement* child = entity->Get(i);
    if (dynamic_cast<TRectEntity*>(child))
      envelope.UpdateRect(child);
    else
      GrowByContent(envelope, child);
  }
}
}  // namespace

void TUlmar01::ShowData() {
  TGraphicLinkTool* link = link_.Get();
  if (!link) return;
  if (TThematicMaps* maps = Maps()) maps->SetReset(true);
  TElement* shown = DisplayedElement();
  // The input is read back because the link tool may hold an envelope in place of the element
  // given. That is the case when the input has a rectangle and the shown element has none. The
  // envelope must grow before SetViewAll, which fits the view.
  link->SetInput(shown);
  if (auto* envelope = dynamic_cast<TRectEntity*>(link->GetInput());
      envelope && !dynamic_cast<TRectEntity*>(shown))
    GrowByContent(*envelope, shown);
  link->SetViewAll(true);
}

TElement* TUlmar01::DisplayedElement() {
  if (TThematicMaps* maps = Maps())
    if (TThematicMap* map = maps->GetActualMap()) return map;
  return DataEntity();
}

void TUlmar01::ReactivateMonitor() {
  if (TLHCPositionMonitor* monitor = monitor_.Get()) monitor->Reactivate();
}

// ---- handlers ----

void TUlmar01::SetForestSelection(TElement* skupina) {
  // The five fields are overwritten together, so no part of an earlier selection mixes with the
  // new one.
  const ForestSelection s = SelectionOf(dynamic_cast<Tgis_PorostniSkupina*>(skupina));
  LHC = s.LHC;
  ODDELENI = s.Oddeleni;
  DILEC = s.Dilec;
  POROST = s.Porost;
  SKUPINA = s.Skupina;
}

void TUlmar01::SelectEvent(TElement* element) {
  // Both flags are cleared first, so at most one is true afterwards. Selecting another kind of
  // element ends with both false, raises no event and leaves the old numbers and names in their
  // fields.
  SkupinaSelected = false;
  ParcelaSelected = false;
  if (dynamic_cast<Tgis_PorostniSkupina*>(element)) {
    SkupinaSelected = true;
    SetForestSelection(element);
  } else if (auto* part = dynamic_cast<Tgis_ParcelaCast*>(element)) {
    ParcelaSelected = true;
    const ParcelSelection s = SelectionOf(part);
    par_KATASTR = s.Katastr;
    par_CISLO = s.Parcis;
    par_PODLOMENI = s.Parpod;
  } else {
    return;
  }
  Fire(OnSelect);
}

void TUlmar01::ProjectionChangedEvent(double x, double y, double scale) {
  Fire(OnProjectionCHanged, x, y, scale);
  if (GetContinual()) continual_->Check();
}

// ---- properties ----

void TUlmar01::SetDirectory_Script(const std::string& directory) {
  // The value is kept even while inactive and applied by Activate. An empty text is passed on
  // here, whereas Activate skips it.
  Directory_Script = directory;
  if (TMainTool* main = Main(false))
    if (TOptions* options = main->GetNOptions()) options->ScriptDirectory = directory;
}

void TUlmar01::SetDirectory_Service(const std::string& directory) {
  Directory_Service = directory;
  if (TMainTool* main = Main(false))
    if (TOptions* options = main->GetNOptions()) options->SetServiceDirectory(directory);
}

void TUlmar01::SetDirectory_Store(const std::string& directory) {
  Directory_Store = directory;
  if (TMainTool* main = Main(false)) {
    if (TOptions* options = main->GetNOptions())
      options->SetPropertyStringByName("StoreDirectory", directory);
    Application().ProcessMessages();
  }
}

void TUlmar01::SetDirectory_Project(const std::string& directory) {
  Directory_Project = directory;
  if (TMainTool* main = Main(false))
    if (TOptions* options = main->GetNOptions())
      options->SetPropertyStringByName("ProjectDirectory", directory);
}

TUlmarActionList* TUlmar01::GetUlmarActionList() const { return action_list_.Get(); }

void TUlmar01::SetUlmarActionList(TUlmarActionList* list) {
  if (list == action_list_.Get()) return;
  // This side is stored before the list's side is written, so a call back from the list meets the
  // equality test above and ends there.
  action_list_ = list;
  if (list && list->Ulmar01.Get() != this) list->Ulmar01 = this;
}

TPageProjection* TUlmar01::ViewProjection() {
  // Error starts at 1 and is cleared once a projection is found, so even reading a coordinate
  // changes it. A value of 0 with Error 1 means that there is no view.
  Error = 1;
  TGraphicLinkTool* link = Link(false);
  TPageProjection* projection = link ? link->GetProjection() : nullptr;
  if (projection) Error = 0;
  return projection;
}

double TUlmar01::GetScale() {
  TPageProjection* projection = ViewProjection();
  return projection ? projection->Scale : 0;
}
double TUlmar01::GetCenterX() {
  TPageProjection* projection = ViewProjection();
  return projection ? projection->Center_X : 0;
}
double TUlmar01::GetCenterY() {
  TPageProjection* projection = ViewProjection();
  return projection ? projection->Center_Y : 0;
}

// Writing changes the projection and raises the flag but redraws nothing. Scale and both centre
// values can be set one after another, and the following ReView reports them in one event.
void TUlmar01::SetScale(double value) {
  if (TPageProjection* projection = ViewProjection()) {
    projection->SetScale(value);
    manual_projection_change_ = true;
  }
}
void TUlmar01::SetCenterX(double value) {
  if (TPageProjection* projection = ViewProjection()) {
    projection->SetCenterX(value);
    manual_projection_change_ = true;
  }
}
void TUlmar01::SetCenterY(double value) {
  if (TPageProjection* projection = ViewProjection()) {
    projection->SetCenterY(value);
    manual_projection_change_ = true;
  }
}

void TUlmar01::SetNoProtocol(bool value) {
  no_protocol_ = value;
  if (TMainTool* main = Main(false)) main->NoProtocol = value;
}

// The four monitor switches work alike: the field keeps the value for activation, and a running
// monitor gets it at once.
void TUlmar01::SetMonitorCoords(bool value) {
  monitor_coords_ = value;
  if (TLHCPositionMonitor* monitor = active_ ? monitor_.Get() : nullptr)
    monitor->MonitorCoords = value;
}

void TUlmar01::SetMonitorLHC(bool value) {
  monitor_lhc_ = value;
  if (TLHCPositionMonitor* monitor = active_ ? monitor_.Get() : nullptr)
    monitor->MonitorLHC = value;
}

void TUlmar01::SetMonitorParcely(bool value) {
  monitor_parcely_ = value;
  if (TLHCPositionMonitor* monitor = active_ ? monitor_.Get() : nullptr)
    monitor->MonitorParcely = value;
}

void TUlmar01::SetMonitorActive(bool value) {
  monitor_active_ = value;
  if (TLHCPositionMonitor* monitor = active_ ? monitor_.Get() : nullptr)
    monitor->SetMonitorActive(value);
}

bool TUlmar01::GetContinual() const {
  TMainTool* main = active_ ? main_.Get() : nullptr;
  return main && main->GetContinual();
}

void TUlmar01::SetContinual(bool value) {
  // An unchanged value is not passed on. While inactive the request is dropped, unlike the monitor
  // switches, which are remembered.
  if (TMainTool* main = Main(false); main && main->GetContinual() != value)
    main->SetContinual(value);
}

bool TUlmar01::GetNo_BDE() {
  // NoBDE is shared by the whole program, so while active its current value replaces the stored
  // one before it is returned.
  if (active_) no_bde_ = NoBDE;
  return no_bde_;
}

void TUlmar01::SetNo_BDE(bool value) {
  no_bde_ = value;
  if (active_) NoBDE = value;
}

}  // namespace ulmar
