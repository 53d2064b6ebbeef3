/*
 * Keeps sets of thematic maps whose layers draw data found elsewhere in the world. A reset runs
 * from a set through its maps to their layers, where each layer drops its old data child and takes
 * the one called LayerName again; ClearLinks walks the same tree and takes the linked data out.
 * ConnectMaps hangs the layers of another set into maps of the same name through connection
 * entities, and DisConnectMaps removes them. A layer keeps its drawing settings itself and writes
 * them to its interpret whenever either changes.
 */
#include "render/thematic/thematic_maps.h"

#include <vector>

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "model/world/world.h"
#include "platform/exception.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"
#include "render/interprets/interpret.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TThematicMapEntity, "ThematicMaps")
ULMAR_DEFINE_CLASS(TThematicMaps, "ThematicMaps")
ULMAR_DEFINE_CLASS(TThematicMap, "ThematicMaps")
ULMAR_DEFINE_CLASS(TThematicLayer, "ThematicMaps")
ULMAR_DEFINE_CLASS(TThematicConnection, "ThematicMaps")

namespace {

bool AllDigits(const std::string& text) {
  // Ten digits are enough for the largest handle, 2147483647, and no number of that length
  // overflows long long, so std::stoll cannot throw on it.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Children are freed from the last, so that freeing one does not move those still to visit.
template <class F>
void FromLast(TEntity* entity, F visit) {
  for (int i = entity->ElementsCount() - 1; i >= 0; --i)
    if (i < entity->ElementsCount()) visit(entity->Get(i));
}

}  // namespace

// Maps files come from outside: their paths are walked, never run as script lines.
TEntity* FindEntityByPath(const std::string& path) {
  const std::string text = BezVnejsichMezer(path);
  if (AllDigits(text)) {
    const long long number = std::stoll(text);
    // 3000000000 passes the digit test but does not fit 32 bits, and is refused before the cast.
    if (number > INT32_MAX) return nullptr;
    return dynamic_cast<TEntity*>(ElementByHandle(static_cast<THandle>(number)));
  }
  const size_t dot = text.find('.');
  // In "World.Maps.User" this is "World", compared without regard to case, and "Maps.User" is left
  // to be walked from there. Without a dot it is the whole text.
  const std::string first = BezVnejsichMezer(text.substr(0, dot));
  if (!World || !AnsiSameText(first, "WORLD")) return nullptr;
  if (dot == std::string::npos) return World;
  const std::string rest = text.substr(dot + 1);
  if (rest.find_first_of(":=") != std::string::npos) return nullptr;  // no assignment
  try {
    return dynamic_cast<TEntity*>(World->ExecuteCommandLineToElement(rest));
  } catch (const Exception&) {
    return nullptr;
  }
}

// ---- TThematicMapEntity ----

void TThematicMapEntity::SetReset(bool) {}
void TThematicMapEntity::ClearLinks() {}

void TThematicMapEntity::DescribeProperties(PropertyBuilder<TThematicMapEntity>& b) {
  using T = TThematicMapEntity;
  b.String("LayersPath", &T::LayersPath, &T::LayersPath);
  b.String("Comment", &T::Comment, &T::Comment);
  b.Boolean("Reset", nullptr, &T::SetReset).Command();
  b.Boolean("ClearIt", nullptr, &T::SetClearIt).Command();
}

// ---- TThematicMaps ----

TThematicMap* TThematicMaps::GetActualMap() {
  // The map is looked up by name on each call, so a changed MapName or a removed map takes effect
  // at once.
  return dynamic_cast<TThematicMap*>(FindElementName(MapName));
}

TThematicMap* TThematicMaps::GetLastMap() {
  const int count = ElementsCount();
  // The last child need not be a map: after ConnectMaps has appended its "_CONNECT" entity, the
  // answer is none until another map is added.
  return count ? dynamic_cast<TThematicMap*>(Get(count - 1)) : nullptr;
}

void TThematicMaps::SetNewMap(const std::string& name) {
  auto* map = New<TThematicMap>();
  map->SetName(name);
  // The path is copied once; changing the set's path later does not reach maps that already exist.
  map->LayersPath = LayersPath;
  AddElement(map);
}

void TThematicMaps::SetReset(bool value) {
  if (!value) return;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* map = dynamic_cast<TThematicMap*>(Get(i))) map->SetReset(true);
  ResetAndUpdate();
  auto* user = dynamic_cast<TThematicMaps*>(FindEntity(UserMapsPath));
  // If the path led back to this set, its own maps would be marked as the user's and ClearLinks
  // would remove them.
  if (!user || user == this) return;
  for (int i = 0; i < user->ElementsCount(); ++i) {
    auto* map = dynamic_cast<TThematicMap*>(user->Get(i));
    if (!map) continue;
    // ClearLinks tells the joined maps from the set's own by this mark.
    map->UserMap = true;
    map->SetReset(true);
    // Every save resets the set again: a user's map joins it once.
    if (IndexOf(map) < 0) AddAndUpdateRect(map);
  }
}

// The user's maps that a reset joined go as well: they belong to the user's set, and a
// saved set holding them would join them a second time after it is read back.
void TThematicMaps::ClearLinks() {
  FromLast(this, [this](TElement* child) {
    // The links are cleared first, because the map may no longer exist after FreeElement.
    if (auto* e = dynamic_cast<TThematicMapEntity*>(child)) e->ClearLinks();
    if (auto* map = dynamic_cast<TThematicMap*>(child); map && map->UserMap) FreeElement(map);
  });
}

namespace {

std::string LinkName(TThematicLayer* layer) {
  // Layer "Roads" gives "Roads_CONNECT" and its text twin "Roads_CONNECT_txt", so both can be
  // linked in one map side by side.
  return layer->GetName() + "_CONNECT" + (layer->AsText ? "_txt" : "");
}

TThematicConnection* NamedConnection(TEntity* in, const std::string& name) {
  return dynamic_cast<TThematicConnection*>(in->FindNamedChild<TThematicConnection>(name));
}

int SameLayerIndex(TThematicMap* map, TThematicLayer* layer) {
  for (int i = 0; i < map->ElementsCount(); ++i) {
    auto* own = dynamic_cast<TThematicLayer*>(map->Get(i));
    // A text layer and a drawn layer of one name count as different, in step with LinkName.
    if (own && AnsiSameText(own->GetName(), layer->GetName()) && own->AsText == layer->AsText)
      return i;
  }
  return -1;
}

// The connection of the own map that holds the layer, found among the layer's owners.
TThematicConnection* HoldingConnection(TThematicLayer* layer, TThematicMap* own) {
  // A layer can have several owners, its own map and connections in other maps; the right
  // connection is the one that this map owns.
  for (int i = 0; i < layer->GetOwnersCount(); ++i) {
    auto* c = dynamic_cast<TThematicConnection*>(layer->GetOwnerEntity(i));
    if (c && c->IsMyOwner(own)) return c;
  }
  return nullptr;
}

void ConnectMap(TThematicMap* own, TThematicMap* from) {
  // This is where the link of the next layer without a counterpart goes, so that linked layers
  // follow the order of the other map.
  int position = 0;
  for (int i = 0; i < from->ElementsCount(); ++i) {
    auto* layer = dynamic_cast<TThematicLayer*>(from->Get(i));
    if (!layer) continue;
    const std::string name = LinkName(layer);
    TThematicConnection* link = NamedConnection(own, name);
    if (!link) {
      link = New<TThematicConnection>();
      link->SetName(name);
      // Type 1 marks a connection that holds layers: its SetReset does nothing, and a map's
      // ClearLinks empties it but keeps it.
      link->ConnectionType = 1;
      const int same = SameLayerIndex(own, layer);
      if (same >= 0) {
        own->InsertElement(same, link);
        // The link now stands at same and the own layer at same + 1. With own layers A, B and
        // other layers A, X, the first link goes to 0 and position becomes 2, so the link of X
        // lands between A and B.
        position = same + 2;
      } else {
        if (position < own->ElementsCount())
          own->InsertElement(position, link);
        else
          own->AddElement(link);
        ++position;
      }
    }
    // Connecting the same sets again must not add the layer a second time.
    if (!layer->IsMyOwner(link)) link->AddElement(layer);
  }
}

}  // namespace

void TThematicMaps::ConnectMaps(TThematicMaps* other) {
  if (!other || other == this || other->ElementsCount() == 0) return;
  for (int i = 0; i < other->ElementsCount(); ++i) {
    auto* from = dynamic_cast<TThematicMap*>(other->Get(i));
    if (!from) continue;
    auto* own = FindNamedChild<TThematicMap>(from->GetName());
    if (!own) {
      SetNewMap(from->GetName());
      // SetNewMap appends, so the new map is the last child; nothing may be added between these
      // two calls.
      own = GetLastMap();
    }
    ConnectMap(own, from);
  }
  // This connection holds whole sets, while those made by ConnectMap hold single layers.
  TThematicConnection* connect = NamedConnection(this, "_CONNECT");
  if (!connect) {
    connect = New<TThematicConnection>();
    connect->SetName("_CONNECT");
    AddElement(connect);
  }
  if (!other->IsMyOwner(connect)) connect->AddElement(other);
}

// The set's own entry for the other set goes as well, so that "_CONNECT" names only sets
// whose layers are still linked.
void TThematicMaps::DisConnectMaps(TThematicMaps* other) {
  if (!other || other == this || other->ElementsCount() == 0) return;
  for (int i = 0; i < other->ElementsCount(); ++i) {
    auto* from = dynamic_cast<TThematicMap*>(other->Get(i));
    auto* own = from ? FindNamedChild<TThematicMap>(from->GetName()) : nullptr;
    if (!own) continue;
    for (int j = 0; j < from->ElementsCount(); ++j) {
      auto* layer = dynamic_cast<TThematicLayer*>(from->Get(j));
      if (!layer) continue;
      // Only the layer leaves the connection. The emptied connection keeps its place in the map,
      // and a later ConnectMaps finds it again by name.
      if (TThematicConnection* link = HoldingConnection(layer, own)) link->FreeElement(layer);
    }
  }
  if (TThematicConnection* connect = NamedConnection(this, "_CONNECT"))
    if (connect->IndexOf(other) >= 0) connect->FreeElement(other);
}

void TThematicMaps::DescribeProperties(PropertyBuilder<TThematicMaps>& b) {
  using T = TThematicMaps;
  b.String("MapName", &T::MapName, &T::MapName);
  b.Element<TThematicMap>("ActualMap", &T::GetActualMap, nullptr).StoredNever();
  b.Element<TThematicMap>("LastMap", &T::GetLastMap, nullptr).StoredNever();
  b.String("NewMap", nullptr, &T::SetNewMap).Command();
  b.String("UserMapsPath", &T::UserMapsPath, &T::UserMapsPath);
  b.String("Version", &T::Version, &T::Version);
  b.Element<TThematicMaps>("ConnectMaps", nullptr, &T::ConnectMaps).Command();
  b.Element<TThematicMaps>("DisConnectMaps", nullptr, &T::DisConnectMaps).Command();
}

// ---- TThematicMap ----

void TThematicMap::SetNewLayer(const std::string& name) {
  auto* layer = New<TThematicLayer>();
  layer->SetName(name);
  // LinkData looks for the data by LayerName, so the layer itself can be renamed without losing
  // its data.
  layer->LayerName = name;
  AddElement(layer);
}

TElement* TThematicMap::GetLastLayer() {
  const int count = ElementsCount();
  // The last child may be a connection as well as a layer, hence the general return type.
  return count ? Get(count - 1) : nullptr;
}

void TThematicMap::SetReset(bool) {
  // The flag is not looked at, so false resets too, unlike in TThematicMaps.
  layers_ = FindEntity(LayersPath);
  TEntity* layers = layers_.Get();
  if (!layers)
    PostProtocolText("ThematicMap " + GetName() + ": Layers entity " + LayersPath + " not found");
  // The layers are visited even when the entity was not found: LinkData then gets null and still
  // drops the old data, so none of it stays linked after a failed lookup.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* layer = dynamic_cast<TThematicLayer*>(Get(i))) layer->LinkData(layers);
  ResetAndUpdate();
}

void TThematicMap::ClearLinks() {
  FromLast(this, [this](TElement* child) {
    if (auto* layer = dynamic_cast<TThematicLayer*>(child)) {
      layer->ClearLinks();
    } else if (auto* link = dynamic_cast<TThematicConnection*>(child)) {
      // Connections of type 1 and above keep their place among the layers and lose only their
      // contents; the others are removed whole.
      if (link->ConnectionType >= 1)
        link->FreeAll();
      else
        FreeElement(link);
    }
  });
}

void TThematicMap::DescribeProperties(PropertyBuilder<TThematicMap>& b) {
  using T = TThematicMap;
  b.String("NewLayer", nullptr, &T::SetNewLayer).Command();
  b.Boolean("UserMap", &T::UserMap, &T::UserMap);
  b.Element<TElement>("LastLayer", &T::GetLastLayer, nullptr).StoredNever();
}

// ---- TThematicLayer ----

bool TThematicLayer::IsLines() const { return AnsiSameText(LayerType, "LIN"); }

TElement* TThematicLayer::DataLayer() {
  TInterpret* r = GetInterpret();
  // The children are the interpret and the linked data, so the first child that is not the
  // interpret is taken as the data.
  for (int i = 0; i < ElementsCount(); ++i)
    if (TElement* child = Get(i); child != r) return child;
  return nullptr;
}

void TThematicLayer::ClearLinks() {
  TInterpret* r = GetInterpret();
  FromLast(this, [this, r](TElement* child) {
    // The interpret is a child too but belongs to the layer's settings, so it must survive the
    // clearing.
    if (child != r) FreeElement(child);
  });
}

void TThematicLayer::LinkData(TEntity* layers) {
  // Clearing first keeps repeated resets from piling up data children. A LayerName that is not
  // found leaves the layer without data.
  ClearLinks();
  if (layers)
    if (TElement* data = layers->FindElementName(LayerName)) AddElement(data);
  ResetAndUpdate();
}

void TThematicLayer::SetInterpret(TInterpret* r) {
  TInterpretLayer::SetInterpret(r);
  // A new interpret knows nothing of the values kept in this layer, so they are written once the
  // base class has taken it.
  WriteSettings();
}

void TThematicLayer::SetAsText(bool flag) {
  TInterpretLayer::SetAsText(flag);
  // Switching the flag off leaves the present interpret in place; a drawing one has to be set
  // separately.
  if (!flag) return;
  SetInterpretName("TGeneralTextInterpret");
  // The settings come after the interpret is chosen, since they are written to whichever one is
  // present.
  WriteTextSettings();
}

void TThematicLayer::WriteSettings() {
  TInterpret* r = GetInterpret();
  if (!r) return;
  if (AsText) {
    WriteTextSettings();
    return;
  }
  // Only line layers pass these two on; the background setting below goes to each layer that is
  // not text.
  if (IsLines()) {
    r->SetPropertyBooleanByName("LinePoints", LinePoints);
    r->SetPropertyBooleanByName("SimpleLines", SimpleLines);
  }
  r->SetPropertyBooleanByName("FillBackGround", FillBackGround);
}

void TThematicLayer::WriteTextSettings() {
  TInterpret* r = GetInterpret();
  // Setters may call this at any time: without an interpret, or on a layer that is not text, the
  // value just stays in its field until a later write.
  if (!r || !AsText) return;
  SetPropStringByName(r, "ProcessClassName", GetLayClassName());
  SetPropStringByName(r, "PropText", PropertyName);
  SetPropStringByName(r, "PropX", "X");
  SetPropStringByName(r, "PropY", "Y");
  SetPropStringByName(r, "ValHeight", FloatToStr(TextSize));
  SetPropStringByName(r, "ValFont", "Arial");
  r->SetPropertyBooleanByName("AbsSize", true);
  r->SetPropertyBooleanByName("UseColor", true);
}

void TThematicLayer::SetSimpleLines(bool v) {
  SimpleLines = v;
  // The test matches the one in WriteSettings; on other layers the value is kept but not passed
  // on.
  if (TInterpret* r = GetInterpret(); r && !AsText && IsLines())
    r->SetPropertyBooleanByName("SimpleLines", v);
}

void TThematicLayer::SetLinePoints(bool v) {
  LinePoints = v;
  if (TInterpret* r = GetInterpret(); r && !AsText && IsLines())
    r->SetPropertyBooleanByName("LinePoints", v);
}

void TThematicLayer::SetFillBackGround(bool v) {
  FillBackGround = v;
  // There is no test for lines here, just as WriteSettings passes this value on for each layer
  // type but text.
  if (TInterpret* r = GetInterpret(); r && !AsText)
    r->SetPropertyBooleanByName("FillBackGround", v);
}

void TThematicLayer::SetPropertyName(const std::string& name) {
  PropertyName = name;
  WriteTextSettings();
}

void TThematicLayer::SetTextSize(double size) {
  TextSize = size;
  WriteTextSettings();
}

void TThematicLayer::DescribeProperties(PropertyBuilder<TThematicLayer>& b) {
  using T = TThematicLayer;
  b.String("LayerName", &T::LayerName, &T::LayerName);
  b.String("Comment", &T::Comment, &T::Comment);
  b.String("ItemsString", &T::ItemsString, &T::ItemsString);
  b.Boolean("SimpleLines", &T::SimpleLines, &T::SetSimpleLines);
  b.Boolean("LinePoints", &T::LinePoints, &T::SetLinePoints);
  b.Boolean("FillBackGround", &T::FillBackGround, &T::SetFillBackGround);
  b.String("PropertyName", &T::PropertyName, &T::SetPropertyName);
  b.Float("TextSize", &T::TextSize, &T::SetTextSize);
}

// ---- TThematicConnection ----

void TThematicConnection::SetReset(bool) {
  // A connection of type 1 holds layers, which are reset by their own map. The other types may
  // hold whole sets, and a reset is carried on into these.
  if (ConnectionType == 1) return;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* maps = dynamic_cast<TThematicMaps*>(Get(i))) maps->SetReset(true);
}

void TThematicConnection::DescribeProperties(PropertyBuilder<TThematicConnection>& b) {
  b.Integer("ConnectionType", &TThematicConnection::ConnectionType,
            &TThematicConnection::ConnectionType);
}

}  // namespace ulmar
