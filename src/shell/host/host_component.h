#pragma once
// The host component: the one panel a host application places on its window, and the
// host's only door into the system. Its properties carry the host's settings and the forest
// and cadastre selection in and out, its events tell the host what happened, and its
// methods are the host's commands. Switching Active on starts the whole system: the main
// tool and its world, the options, the start scripts, the map's link tool bound to the
// panel's map frame and the position monitor.
//
// Destroying the component unbinds the link tool and the monitor from the frame, quits and
// frees them and drops their queued messages, so nothing reaches the freed frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "platform/gui/controls.h"

namespace ulmar {

class TElement;
class TEntity;
class TGraphicLinkTool;
class TInterpret;
class TLHCPositionMonitor;
class TMainTool;
class TPageProjection;
class TThematicMaps;
class TUlmarActionList;
class TUlmarGraphic_Frame;
class TULMARLHCProject;
class TUlmar01Projects;
class TContinualLoading;
class Tgis_ForestModel;
class Tgis_ForestUnit;
class Tgis_ParcelModel;

class TUlmar01 : public TPanel {
public:
  explicit TUlmar01(TComponent* owner);
  ~TUlmar01() override;

  // ---- published properties, in their order ----
  bool GetActive() const { return active_; }
  // Only true, once, at run time: starts the system (see the activation in the source).
  void SetActive(bool value);
  int32_t Error = 0;
  std::string Directory_Root, Directory_Script, Directory_Service, Directory_Store,
      Directory_Project;
  void SetDirectory_Root(const std::string& directory) { Directory_Root = directory; }
  void SetDirectory_Script(const std::string& directory);
  void SetDirectory_Service(const std::string& directory);
  void SetDirectory_Store(const std::string& directory);
  void SetDirectory_Project(const std::string& directory);
  TUlmarActionList* GetUlmarActionList() const;
  // Two-way: the list's Ulmar01 becomes this component; each side changes only when the
  // value differs.
  void SetUlmarActionList(TUlmarActionList* list);
  int32_t LHC = 0;
  int32_t ODDELENI = 0;
  std::string DILEC, POROST, SKUPINA;
  int32_t par_KATASTR = 0, par_CISLO = 0, par_PODLOMENI = 0;
  bool SkupinaSelected = false, ParcelaSelected = false;

  // The events; each is raised only when assigned.
  using TOnSelectEvent = std::function<void()>;
  using TOnNewModel_Event = std::function<void()>;
  TOnSelectEvent OnSelect;
  TOnNewModel_Event OnNewModel, OnNewDATA, OnRastersChange, OnMapsChange, OnVrsChange;
  std::function<void(bool aContinual)> OnContinualChanged;
  TOnSelectEvent OnContinualLoadStart, OnContinualLoadEnd;
  std::function<void(double aX, double aY, double aScale)> OnProjectionCHanged;
  std::function<void(double Value, double Value1)> OnLengthChanged, OnAreaChanged;
  std::function<void(bool NewObject, double Area, int32_t& UserID, int32_t& Color, int32_t& Symbol,
                     int32_t& aresult)>
      OnUserLHCAreaDialog;
  std::function<void(bool& ToSave)> OnSaveUserData;
  std::function<void(double X, double Y)> OnMonitorCoordsChange;
  std::function<void(int32_t LHC, int32_t Oddeleni, const std::string& Dilec,
                     const std::string& Porost, const std::string& Skupina)>
      OnMonitorLHCCHange;
  std::function<void(int32_t Katastr, int32_t Parcis, int32_t Parpod)> OnMonitorParcelyCHange;

  // Read 0 and set Error 1 while inactive; written, the view changes on the next ReView.
  double GetScale();
  void SetScale(double value);
  double GetCenterX();
  void SetCenterX(double value);
  double GetCenterY();
  void SetCenterY(double value);
  bool GetNoProtocol() const { return no_protocol_; }
  void SetNoProtocol(bool value);
  bool GetMonitorCoords() const { return monitor_coords_; }
  void SetMonitorCoords(bool value);
  bool GetMonitorLHC() const { return monitor_lhc_; }
  void SetMonitorLHC(bool value);
  bool GetMonitorParcely() const { return monitor_parcely_; }
  void SetMonitorParcely(bool value);
  bool GetMonitorActive() const { return monitor_active_; }
  void SetMonitorActive(bool value);
  bool GetContinual() const;
  void SetContinual(bool value);
  bool ClearIfLHCNotFound = false;
  bool GetNo_BDE();
  void SetNo_BDE(bool value);

  // One published property or event by name, as the form designer streams it: its text
  // and, for a property that can be written, a setter from text. Events read "" and take no
  // text.
  struct Published {
    std::string Name;
    bool Event = false;
    std::function<std::string(TUlmar01&)> Get;
    std::function<void(TUlmar01&, const std::string&)> Set;
  };
  static const std::vector<Published>& PublishedProperties();
  // False when no writable property has that name (any letter case) or the text is no value.
  bool SetPropertyText(const std::string& name, const std::string& text);
  std::string GetPropertyText(const std::string& name);

  // The form designer's state: switching Active on then only says that it is for run time.
  bool Designing = false;
  // The JPEG export's settings.
  bool JPEGGrayscale = false;
  int32_t JPEGPixelFormat = 0;         // 0 or 1; kept for the host, the file is the same
  int32_t JPEGCompressionQuality = 0;  // 1..100; 0 or less: libjpeg's default

  // ---- the host's commands (nothing while inactive, unless said) ----
  Tgis_ForestUnit* ShowTheForest(bool highlight);
  Tgis_ForestUnit* FindTheForest();
  void HighlightTheForest();
  void CHeckTheForest();
  void ShowTheKatastr(bool highlight);
  void HighlightTheKatastr();
  void CHeckTheKatastr();
  void LoadProject(const std::string& fileName);
  void NewProject(const std::string& name);
  void NewProjectDialog();
  void NewKatastr(const std::string& name, int32_t number);
  void NewKatastrDialog() {}
  // Error 1 and nothing else while inactive (there is no main tool to load it).
  void LoadKatastr(const std::string& fileName);
  void LoadKatastrID(int32_t number);
  int32_t JoinProjects(const std::string& path);
  void LoadUserDataFrom(const std::string& fileName);
  void SaveUserDataTo(const std::string& fileName);
  void CheckUserDataForSave();
  void SaveProjectAsContinual();
  void ClearData();
  void CheckRasters();
  void SetupRasters();
  void CheckVrs();
  void SetupVrs();
  TElement* GetRasterInfo();
  TElement* GetVrsInfo();
  void Import();
  void ExploreWorld();
  void ExecuteScript(const std::string& fileName);
  void MapDialog();
  void NewMap();
  void NewEditLayer();
  void ViewAll();
  void ZoomIn();
  void ZoomOut();
  void SetShiftView(const std::string& direction);
  void ReView();
  void Print();
  // The same into that PDF file (an internal path; "" is the printer's own); whether the
  // job went out whole.
  bool PrintTo(const std::string& fileName);
  void PrintMap();
  void SetActiveToolName(const std::string& name);
  std::string GetActiveToolName();
  void FillMapsList(std::vector<std::string>& list);
  std::string FillMapsString();
  void ShowMap(const std::string& name);
  void SetActualMap(const std::string& name);
  std::string GetActualMap();
  void SetupMaps();
  void FillEditLayersList(std::vector<std::string>& list);
  void SetActualEditLayer(const std::string& name);
  std::string GetActualEditLayer();
  // The hatch codes of the symbol library, and a combo box of them on their hatch pictures
  // (drawn into the box's image list).
  void FillAreSymbolsList(std::vector<std::string>& list);
  void FillAreSymbolsComboBoxEx(TComboBox& box, const std::vector<std::string>& list, int width,
                                int height);
  uint32_t UlmarIndexToColor(int32_t index);
  void SetActualSelectName(const std::string& name);
  void AddToSelect(Tgis_ForestUnit* unit);
  void ClearTheSelect();
  void HighlightTheSelect();
  void ShowTheSelect(bool highlight);
  // The handler for the host's form: a key reaches the map only this way.
  void OnKeyDownHandler(TComponent& sender, uint16_t& key, TShiftState shift);
  void StartSizeMove();
  void EndSizeMove();
  TInterpret* GetInterpret();
  // False (with nothing written) when there is no map to save or the file cannot be written.
  bool ExportToBMPFile(const std::string& fileName);
  bool ExportToJPGFile(const std::string& fileName);
  TThematicMaps* Maps();
  TUlmar01Projects* Projects();
  TULMARLHCProject* Project();
  Tgis_ForestModel* ForestModel();
  Tgis_ParcelModel* ParcelModel();
  void AppIdle() {}
  void DoResize() {}

  // What the component holds.
  TUlmarGraphic_Frame* MapFrame() const { return frame_; }
  TGraphicLinkTool* LinkTool() const;
  TLHCPositionMonitor* PositionMonitor() const;
  TMainTool* MainTool() const;
  TEntity* ActualSelect() const { return actual_select_.Get(); }
  const std::string& ActualSelectName() const { return actual_select_name_; }
  TContinualLoading& ContinualLoading() { return *continual_; }

  // The handlers bound at activation (the link tool's and the main tool's events).
  void SelectEvent(TElement* element);
  void ProjectionChangedEvent(double x, double y, double scale);

private:
  friend class TContinualLoading;
  // The main tool when active, else none (and Error 1 when `report`).
  TMainTool* Main(bool report = true);
  // Active with a link tool (Error 1 otherwise, when `report`).
  TGraphicLinkTool* Link(bool report = true);
  void Activate();
  // The view's projection when active with a link tool (Error 0), else none (Error 1).
  TPageProjection* ViewProjection();
  // A view command of the link tool (Error 1 without one), then the messages processed.
  void ViewCommand(const std::function<void(TGraphicLinkTool&)>& command);
  // A message of that kind posted to the main tool, then the messages processed; false
  // without a main tool.
  bool MainCommand(int32_t kind, TElement* data);
  // The element the link tool shows: the current thematic map, else "DATA".
  TElement* DisplayedElement();
  // The map shows the data anew (after they were loaded or replaced), whole.
  void ShowData();
  void ReactivateMonitor();
  void SetForestSelection(TElement* skupina);
  void RaiseProjection();
  Tgis_ForestUnit* ForestStep(bool zoom, bool highlight, bool continualStep);
  void KatastrStep(bool zoom, bool highlight);
  void Unbind();

  bool active_ = false;
  bool no_protocol_ = false;
  bool monitor_coords_ = false, monitor_lhc_ = false, monitor_parcely_ = false,
       monitor_active_ = false;
  bool no_bde_ = false;
  bool manual_projection_change_ = false;
  std::string actual_map_;
  std::string actual_select_name_;
  TWeakRef<TEntity> actual_select_;
  TUlmarGraphic_Frame* frame_ = nullptr;
  TComponentRef<TUlmarActionList> action_list_;
  TWeakRef<TMainTool> main_;
  TWeakRef<TGraphicLinkTool> link_;
  TWeakRef<TLHCPositionMonitor> monitor_;
  std::unique_ptr<TContinualLoading> continual_;
};

// Registers the host component and the action list under the category "ULMAR" of the
// component factory: by class name, made on an owner.
struct HostComponentClass {
  std::string Name;
  std::string Category;
  std::function<TComponent*(TComponent* owner)> Create;
};
const std::vector<HostComponentClass>& HostComponentClasses();

}  // namespace ulmar
