// The VFK import of the host window: the file chosen goes into the project's cadastre (the
// parcel model of "DATA" with its map layers and owners), the map moves to the parcels and
// the protocol window says what came in. The import reads and checks the whole file before
// it touches the model; what the host made for it is taken back when it fails, so that a bad
// file leaves the cadastre as it was.
#include <string>
#include <vector>

#include "cadastre_tools/imports/vfk_import.h"
#include "domain/cadastre/owners.h"
#include "domain/cadastre/parcel_model.h"
#include "geometry/layers/geometry_elements.h"
#include "host_actions.h"
#include "model/core/message_kinds.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "render/thematic/thematic_maps.h"
#include "shell/host/data_models.h"
#include "shell/host/host_component.h"
#include "shell/host/host_window.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/main/main_tool.h"
#include "shell/main/protocol_devices.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

namespace {

// The element of the class and name in the entity, made when it is missing (and then noted,
// so that a failed import can take it back); a new one goes first when `below`, so that
// what the entity held is drawn over it.
template <class T>
T* Ensure(TEntity& entity, const char* name, std::vector<TElement*>& made, bool below = false) {
  if (auto* found = dynamic_cast<T*>(entity.FindElementName(name))) return found;
  T* element = New<T>();
  element->SetName(name);
  if (below)
    entity.InsertElement(0, element);
  else
    entity.AddElement(element);
  made.push_back(element);
  return element;
}

int ParcelCount(Tgis_ParcelModel& model) {
  int count = 0;
  for (int i = 0; i < model.ElementsCount(); ++i)
    if (auto* katastr = dynamic_cast<Tgis_Katastr*>(model.Get(i)))
      count += katastr->GetParcely()->ElementsCount();
  return count;
}

// Every thematic map shows the parcel boundaries over what it shows; the parcels' filled
// areas would hide the map's own colours.
void ShowBoundariesInMaps(TThematicMaps* maps) {
  if (!maps) return;
  for (int i = 0; i < maps->ElementsCount(); ++i) {
    auto* map = dynamic_cast<TThematicMap*>(maps->Get(i));
    if (!map) continue;
    bool shown = false;
    for (int j = 0; j < map->ElementsCount() && !shown; ++j)
      if (auto* layer = dynamic_cast<TThematicLayer*>(map->Get(j)))
        shown = layer->LayerName == kParcelLineLayer;
    if (shown) continue;
    map->SetNewLayer(kParcelLineLayer);
    if (auto* layer = dynamic_cast<TThematicLayer*>(map->GetLastLayer())) layer->LayerType = "LIN";
  }
  maps->SetReset(true);
}

}  // namespace

bool ImportVfk(THostWindow& window, const std::string& file) {
  TUlmar01& host = *window.Ulmar;
  TMainTool* main = host.MainTool();
  TEntity* data = DataEntity();
  if (!main || !data) {
    ShowMessage("Není otevřena žádná data, do nichž by šlo importovat katastr.");
    return false;
  }
  std::vector<TElement*> made;
  auto& layers = *Ensure<TOwnerEntity>(*data, "Layers", made);
  Tgis_ParcelModel* parcels = DataParcelModel();
  if (!parcels) parcels = Ensure<Tgis_ParcelModel>(*data, kParcelModelName, made);
  // The data drawn whole show the parcels under the forest and their boundaries over it.
  auto* areas = Ensure<TAreaCollection>(layers, kParcelAreaLayer, made, true);
  auto* lines = Ensure<TPolyLineCollection>(layers, kParcelLineLayer, made);
  auto* owners = Ensure<Tgis_Majitele>(*data, kOwnersName, made);
  const int before = ParcelCount(*parcels);

  ElementPtr<TCreateParcelModelFromISKN> import(New<TCreateParcelModelFromISKN>());
  import->FileName = file;
  import->SetParcelModel(parcels);
  import->SetARE_PAR(areas);
  import->SetLIN_PAR(lines);
  import->SetMajitele(owners);
  import->Are_ParcelaColor = 3;
  import->Lin_ParcelaColor = 1;
  try {
    import->DoIt();
  } catch (const Exception& error) {
    import->Error = 1;
    ShowError("Import VFK ze souboru " + DisplayPath(file) + " selhal: " + error.Message());
  }
  if (import->Error >= 1) {
    // The import has said why; what was made for it goes again, the newest first.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (auto* owner = dynamic_cast<TEntity*>((*it)->GetOwnerEntity(0))) owner->FreeElement(*it);
    window.StatusBar->SetPanelText(0, "Import VFK se nezdařil: " + DisplayPath(file));
    return false;
  }
  main->SetProjectChanged(true);

  const int after = ParcelCount(*parcels);
  TMemoFormDevice* protocol = main->GetProtocol();
  protocol->AddLine("Import VFK: " + DisplayPath(file));
  protocol->AddLine("  parcel v katastru: " + std::to_string(after) + " (nových " +
                    std::to_string(after - before) + ")");
  protocol->AddLine("  ploch parcel: " + std::to_string(areas->ElementsCount()) +
                    ", hranic: " + std::to_string(lines->ElementsCount()) +
                    ", vlastníků: " + std::to_string(owners->ElementsCount()));
  if (import->TXErr > 0 || import->TXNopar > 0)
    protocol->AddLine("  parcelních čísel mimo plochy: " + std::to_string(import->TXErr) +
                      ", bez parcely: " + std::to_string(import->TXNopar));

  ShowBoundariesInMaps(host.Maps());
  if (TThematicMaps* maps = host.Maps(); maps && maps->GetActualMap())
    host.ShowMap(host.GetActualMap());
  if (TGraphicLinkTool* link = host.LinkTool(); link && areas->ElementsCount() > 0)
    link->SetElementForProjection(areas);
  host.ReView();
  window.StatusBar->SetPanelText(0, "Import VFK: parcel v katastru " + std::to_string(after));
  return true;
}

void AddCadastreImport(THostWindow& window) {
  TMenuItem& menu = *window.ProjectMenu;
  menu.Add("OddelovacKatastr", "-");
  menu.Add("ImportVFK", "Importovat &VFK...").OnClick = [&window](TComponent&) {
    TOpenDialog dialog(nullptr);
    dialog.Title = "Importovat katastr z VFK";
    dialog.Filter = "Výměnný formát katastru (*.vfk)|*.vfk|Všechny soubory (*.*)|*.*";
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (dialog.Execute()) ImportVfk(window, dialog.FileName);
  };
}

}  // namespace ulmar
