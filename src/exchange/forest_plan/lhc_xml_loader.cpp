/*
 * Reads the plan tag by tag and builds the forest model and map layers as it goes. The reader
 * gathers a tag's attributes in one reused record, and ProcessRecord picks the handler by tag
 * name. Unit records move the forest model's current unit, while object records open a map object
 * through StartObject; the P, L and B records that follow give it rings, lines and vertices. The
 * handlers share this state, so the order of the file matters: a vertex goes to whatever was
 * opened last. UpdateLayers completes the layers after the last tag.
 */
#include "exchange/forest_plan/lhc_xml_loader.h"

#include <functional>

#include "domain/forest/forest_model.h"
#include "exchange/sister/fenra_elements.h"
#include "exchange/xml/xml_tools.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

// The system's XML reader handing each start tag's attributes over, building no tree. The
// attributes are gathered in one record whose texts keep their room from tag to tag: a plan
// has millions of attributes, and an element for each costs more than the reading.
class TLHC_XMLRecordReader : public TXMLLoader {
  ULMAR_CLASS(TLHC_XMLRecordReader, TXMLLoader)

  std::function<void(const TLHC_XMLRecord&)> OnRecord;

  // Runs once for each attribute, before ProcessElement closes the tag. Assigning into an existing
  // slot reuses its strings; the vector grows only when a tag has more attributes than there are
  // slots.
  void AddParam(TElement*, const std::string& name, const std::string& value) override {
    if (count_ == record_.Attributes.size()) record_.Attributes.emplace_back();
    record_.Attributes[count_].first = name;
    record_.Attributes[count_].second = value;
    ++count_;
  }
  void ProcessElement(TElement* element) override {
    // Cuts off what a longer tag left behind: after a tag of five attributes, one of two would
    // otherwise still show three old ones.
    record_.Attributes.resize(count_);
    // Reset before the early return, so that the next tag starts at slot 0 even when this one is
    // not handed on.
    count_ = 0;
    if (!element || !OnRecord) return;
    record_.Name = element->GetName();
    // The record is only lent for the call. The next tag overwrites it, so a handler copies what
    // it wants to keep.
    OnRecord(record_);
  }
  TElement* CreateOutput() override { return nullptr; }

private:
  TLHC_XMLRecord record_;
  size_t count_ = 0;  // the attributes of the tag being read
};

ULMAR_DEFINE_CLASS(TLHC_XMLRecordReader, "islhc")
ULMAR_DEFINE_CLASS(TLHC_XMLLoader, "islhc")

namespace {

// Whole numbers and decimals of the file, with either separator; false for anything else.
bool IntegerOf(const std::string& text, int32_t& value) {
  // Parsed in 64 bits so that 3000000000 is refused instead of wrapping. On failure value is left
  // untouched, which Load_KPO relies on for its default of 0.
  int64_t n = 0;
  if (!TryStrToInt(text, n) || n < INT32_MIN || n > INT32_MAX) return false;
  value = static_cast<int32_t>(n);
  return true;
}

// Plain ASCII letters only. An empty text is no letter, so a missing name is treated like a
// numbered one.
bool BeginsWithLetter(const std::string& s) {
  return !s.empty() && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

}  // namespace

// The length test spares most keys the costlier comparison without letter case. The reference
// points into the record or to the static empty text, and a missing attribute looks the same as an
// empty one.
const std::string& TLHC_XMLRecord::Value(const std::string& name) const {
  static const std::string none;
  for (const auto& [key, value] : Attributes)
    if (key.size() == name.size() && AnsiSameText(key, name)) return value;
  return none;
}

Tgis_ForestModel* TLHC_XMLLoader::GetLHCModel() const { return model_.Get(); }
void TLHC_XMLLoader::SetLHCModel(Tgis_ForestModel* model) { model_ = model; }

// Ends in a backslash so that a file name can be appended directly. An empty directory stays
// empty, as a lone backslash would mean the root of the drive.
std::string TLHC_XMLLoader::GetTempDirectory() const {
  if (temp_directory_.empty() || temp_directory_.back() == '\\') return temp_directory_;
  return temp_directory_ + "\\";
}

// ---- the run ----

void TLHC_XMLLoader::DoIt() {
  TTool::DoIt();
  if (FileName.empty() || FileName == "0") return;
  if (!FileExists(FileName)) {
    ShowMessage("Soubor " + DisplayPath(FileName) + " neexistuje");
    return;
  }
  size_ = FileSize(FileName);
  // Clears what an earlier run of the same loader may have left, so that its last object takes
  // none of this file's vertices.
  dilec_by_porost_ = false;
  StartObject(0);
  {
    ElementPtr<TLHC_XMLRecordReader> reader(New<TLHC_XMLRecordReader>());
    reader->FileName = FileName;
    reader->SetNoProgress(GetNoProgress());
    reader->OnRecord = [this](const TLHC_XMLRecord& record) { ProcessRecord(record); };
    reader->DoIt();
  }
  SetOutput(nullptr);
  // Waits for the last tag, because rectangles and label points need every ring and vertex in
  // place.
  UpdateLayers();
}

// Built once and searched by exact tag name. PSK, BZL, JP and OST can share a handler because each
// carries its name in an attribute called like the tag.
const std::map<std::string, TLHC_XMLLoader::Handler>& TLHC_XMLLoader::Handlers() {
  // Records whose content is not needed (KAT, ZAL, POS, HS, OU1, OU2, OLH, MZD, the
  // *_OBRAZ and ML, MP records) have no entry.
  static const std::map<std::string, Handler> handlers = {
      {"LHC", &TLHC_XMLLoader::Load_LHC}, {"ODD", &TLHC_XMLLoader::Load_ODD},
      {"DIL", &TLHC_XMLLoader::Load_DIL}, {"POR", &TLHC_XMLLoader::Load_POR},
      {"PSK", &TLHC_XMLLoader::Load_PSK}, {"BZL", &TLHC_XMLLoader::Load_PSK},
      {"JP", &TLHC_XMLLoader::Load_PSK},  {"OST", &TLHC_XMLLoader::Load_PSK},
      {"OP", &TLHC_XMLLoader::Load_OP},   {"ETZ", &TLHC_XMLLoader::Load_ETZ},
      {"DRV", &TLHC_XMLLoader::Load_DRV}, {"KBO", &TLHC_XMLLoader::Load_KBO},
      {"KLO", &TLHC_XMLLoader::Load_KLO}, {"KPO", &TLHC_XMLLoader::Load_KPO},
      {"KTO", &TLHC_XMLLoader::Load_KTO}, {"P", &TLHC_XMLLoader::Load_P},
      {"L", &TLHC_XMLLoader::Load_L},     {"B", &TLHC_XMLLoader::Load_B},
  };
  return handlers;
}

// Takes a record given as a string list through the same handlers as the reader's records. Null
// entries are left out.
void TLHC_XMLLoader::ProcessElement(TStringListElement* list) {
  if (!list) return;
  TLHC_XMLRecord record{list->GetName(), {}};
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (TStringElement* entry = list->GetSElems(i))
      record.Attributes.emplace_back(entry->GetName(), entry->Value);
  ProcessRecord(record);
}

// A tag without a handler changes no state: the object open before it still takes the P, L and B
// records that follow.
void TLHC_XMLLoader::ProcessRecord(const TLHC_XMLRecord& record) {
  const auto found = Handlers().find(record.Name);
  if (found != Handlers().end()) (this->*found->second)(record);
}

// Called by every record that opens a map object, before anything can fail. If no object is set
// afterwards, the L and B records that follow find null and are dropped.
void TLHC_XMLLoader::StartObject(int geometry_status) {
  // Nothing of the object before takes the vertices or rings of this one.
  geometry_status_ = geometry_status;
  area_status_ = 0;
  area_object_ = nullptr;
  line_object_ = nullptr;
  point_object_ = nullptr;
  text_object_ = nullptr;
  line_shape_ = nullptr;
  area_shape_ = nullptr;
  ring_ = nullptr;
}

// Only posts the text. The caller must clear the current unit itself and return.
void TLHC_XMLLoader::Skip(const TLHC_XMLRecord& r, const std::string& missing) {
  PostProtocolText("Záznam " + r.Name + " bez atributu " + missing + " se vynechává");
}

// ---- the forest units ----

void TLHC_XMLLoader::Load_LHC(const TLHC_XMLRecord& r) {
  Tgis_ForestModel* model = GetLHCModel();
  const std::string kod = r.Value("LHC_KOD");
  int32_t n = 0;
  if (!IntegerOf(kod, n)) {
    Skip(r, "LHC_KOD");
    // With no current plan, the records below it cannot attach to the plan read before.
    if (model) model->SetActualLHC(nullptr);
    return;
  }
  // Kept as text, so leading zeros survive: "012345" stays as it is here while the model gets the
  // number 12345. It is kept without a model, too.
  lhc_kod_ = kod;
  if (!model) return;
  model->CreateLHCCislo(n);
  // No record in the handler table supplies this level, so every plan gets number 1.
  model->CreateLSCislo(1);
}

void TLHC_XMLLoader::Load_ODD(const TLHC_XMLRecord& r) {
  Tgis_ForestModel* model = GetLHCModel();
  int32_t n = 0;
  if (!IntegerOf(r.Value("ODD"), n)) {
    Skip(r, "ODD");
    if (model) model->SetActualOddeleni(nullptr);
    return;
  }
  if (model) model->CreateOddeleniCislo(n);
  // Gives waiting messages a turn once per compartment, which is far rarer than once per record.
  ProcessPendingMessages();
}

// A sub-compartment named by a number is taken from each stand's letter instead.
void TLHC_XMLLoader::Load_DIL(const TLHC_XMLRecord& r) {
  // DIL="A" creates the sub-compartment at once. DIL="1" or none only sets the flag, and Load_POR
  // then makes it from the stand: POR="b" gives sub-compartment "B" with stand "b".
  const std::string dil = r.Value("DIL");
  dilec_by_porost_ = !BeginsWithLetter(dil);
  if (!dilec_by_porost_)
    if (Tgis_ForestModel* model = GetLHCModel()) model->CreateDilecName(dil);
}

void TLHC_XMLLoader::Load_POR(const TLHC_XMLRecord& r) {
  std::string name = r.Value("POR");
  if (name.empty()) name = "a";
  Tgis_ForestModel* model = GetLHCModel();
  if (!model) return;
  // The sub-compartment must become current first, so that the stand created next falls under it.
  if (dilec_by_porost_) model->CreateDilecName(AnsiUpperCase(name));
  model->CreatePorostName(name);
}

void TLHC_XMLLoader::Load_PSK(const TLHC_XMLRecord& r) {
  Tgis_ForestModel* model = GetLHCModel();
  // The tag's own name is the key, as in a BZL record with the attribute BZL="101".
  const std::string name = r.Value(r.Name);
  if (name.empty()) {
    Skip(r, r.Name);
    if (model) model->SetActualSkupina(nullptr);
    // Opens an area without an object, so that the skipped group's rings do not end up in the
    // group before it.
    StartObject(1);
    return;
  }
  if (model) model->CreateSkupinaName(name);
  LoadLast_PSK();
}

void TLHC_XMLLoader::Load_OP(const TLHC_XMLRecord& r) {
  // Works on a copy, as the record is lent and const. Tag and key attribute are both renamed
  // because Load_PSK looks the name up under the tag's name.
  TLHC_XMLRecord ost = r;
  ost.Name = "OST";
  for (auto& attribute : ost.Attributes)
    if (AnsiSameText(attribute.first, "OP")) {
      attribute.first = "OST";
      break;
    }
  Load_PSK(ost);
}

void TLHC_XMLLoader::LoadLast_PSK() {
  StartObject(1);
  Tgis_ForestModel* model = GetLHCModel();
  Tgis_PorostniSkupina* group = model ? model->GetActualSkupina() : nullptr;
  if (!GetLayers() || !group) return;
  // The stand group is itself the map object that takes the rings. It is set before the search
  // below, so a group met again still receives its new geometry.
  area_object_ = group;
  TRectEntity* det = Layer("ARE_DET", TAreaCollection::StaticClass());
  // A group met again is in the layer already.
  for (int i = 0; i < group->GetOwnersCount(); ++i)
    if (group->GetOwnerEntity(i) == det) return;
  det->AddElement(group);
}

namespace {

// The group's list of that name, made on first use.
TStringListElement* GroupList(Tgis_PorostniSkupina* group, const char* name) {
  auto* list = dynamic_cast<TStringListElement*>(group->FindElementName(name));
  if (!list) {
    list = New<TStringListElement>();
    list->SetName(name);
    group->AddElement(list);
  }
  return list;
}

}  // namespace

void TLHC_XMLLoader::Load_ETZ(const TLHC_XMLRecord& r) {
  Tgis_ForestModel* model = GetLHCModel();
  Tgis_PorostniSkupina* group = model ? model->GetActualSkupina() : nullptr;
  if (!group) return;
  // StoreysOf reads these pairs back as age and stocking. A missing value goes in as an empty text
  // and counts as 0 there.
  GroupList(group, "ETZ")->AddNameString(r.Value("VEK"), r.Value("ZAKM"));
}

void TLHC_XMLLoader::Load_DRV(const TLHC_XMLRecord& r) {
  Tgis_ForestModel* model = GetLHCModel();
  Tgis_PorostniSkupina* group = model ? model->GetActualSkupina() : nullptr;
  if (!group || r.Value("DR").empty()) return;
  GroupList(group, "DRV")->AddNameString(r.Value("DR"), r.Value("ZAST"));
}

// ---- map objects ----

TRectEntity* TLHC_XMLLoader::Layer(const std::string& name, const ClassInfo* cls) {
  // Layers must be set, which the callers check first. The class given must derive from
  // TRectEntity, since the cast of the new layer is unchecked.
  TEntity* layers = GetLayers();
  if (auto* found = dynamic_cast<TRectEntity*>(layers->FindElementName(name))) return found;
  auto* made = static_cast<TRectEntity*>(cls->Create());
  made->SetName(name);
  layers->AddElement(made);
  return made;
}

std::string TLHC_XMLLoader::LayerName(const TLHC_XMLRecord& r, const std::string& fallback) {
  if (IgnoreL_) return fallback;
  const std::string name = r.Value("L_");
  if (name.empty()) return fallback;
  // One such name in the whole file is enough to keep UpdateLayers from deriving the LIN_DET
  // lines.
  NewFormat = true;
  return name;
}

// The map goes from property name to attribute name. An empty attribute leaves the object's
// default, and a value the property refuses is reported while the object stays in its layer and
// the other properties are still set.
void TLHC_XMLLoader::AddMapObject(TGeometryElement* object, TRectEntity* layer,
                                  const TLHC_XMLRecord& r,
                                  const std::map<std::string, std::string>& properties) {
  layer->AddElement(object);
  for (const auto& [property, attribute] : properties) {
    const std::string value = r.Value(attribute);
    if (value.empty()) continue;
    try {
      object->SetPropertyStringByName(property, value);
    } catch (const Exception& e) {
      PostProtocolText(r.Name + " " + attribute + "=" + value + ": " + e.what());
    }
  }
}

void TLHC_XMLLoader::Load_KBO(const TLHC_XMLRecord& r) {
  StartObject(3);
  if (!GetLayers()) return;
  auto* point = New<TFenraPointElement>();
  point->SetGeometry(New<TPointElement>());
  AddMapObject(point, Layer(LayerName(r, "PNT_SLU"), TPointCollection::StaticClass()), r,
               {{"Druh", "BOD_DRUH"}, {"Barva", "BOD_BARVA"}, {"Znacka", "BOD_ZNACKA"}});
  // The angle belongs to the point's geometry and not to the map object, so it cannot go through
  // the property map above.
  const std::string angle = r.Value("BOD_UHELZN");
  if (!angle.empty()) {
    try {
      point->GetGeometry()->SetPropertyStringByName("Angle", angle);
    } catch (const Exception& e) {
      PostProtocolText("KBO BOD_UHELZN=" + angle + ": " + e.what());
    }
  }
  point_object_ = point;
}

void TLHC_XMLLoader::Load_KLO(const TLHC_XMLRecord& r) {
  StartObject(2);
  if (!GetLayers()) return;
  auto* line = New<TFenraLineElement>();
  AddMapObject(line, Layer(LayerName(r, "LIN_SLU"), TPolyLineCollection::StaticClass()), r,
               {{"Druh", "LIN_DRUH"}, {"Barva", "LIN_BARVA"}, {"Znacka", "LIN_ZNACKA"}});
  // The line has no shape yet; the L record that follows gives it one.
  line_object_ = line;
}

void TLHC_XMLLoader::Load_KPO(const TLHC_XMLRecord& r) {
  StartObject(1);
  if (!GetLayers()) return;
  int32_t druh = 0;
  IntegerOf(r.Value("PLO_DRUH"), druh);
  // PLO_DRUH 110 without an L_ gives ARE_DET, which turns into ARE_DETW below, the layer
  // UpdatePSKByWorkLevel reads and then frees. Any other number gives ARE_SRF.
  std::string name = LayerName(r, druh == 110 ? "ARE_DET" : "ARE_SRF");
  // The work-level areas stay apart from the stand groups' layer.
  if (AnsiSameText(name, "ARE_DET")) name = "ARE_DETW";
  auto* area = New<TFenraAreaElement>();
  AddMapObject(area, Layer(name, TAreaCollection::StaticClass()), r,
               {{"Druh", "PLO_DRUH"}, {"Barva", "PLO_BARVA"}, {"Znacka", "PLO_ZNACKA"}});
  area_object_ = area;
}

void TLHC_XMLLoader::Load_KTO(const TLHC_XMLRecord& r) {
  StartObject(4);
  if (!GetLayers()) return;
  auto* text = New<TFenraTextElement>();
  // Starting values for what the record does not carry; only Druh and Direction can be replaced by
  // its attributes.
  text->Barva = 13;
  text->Znacka = 0;
  text->TextAtrib = 10;
  text->CodePage = cpWindows;
  text->FenraFont = 8;
  text->Height = 5.0;
  text->WidthCoef = 1.0;
  text->Slope = 0;
  text->Distance = 2.0;
  text->TextMode = 2;
  text->SetGeometry(New<TTextElement>());
  AddMapObject(text, Layer(LayerName(r, "TXT_TXT"), TTextCollection::StaticClass()), r,
               {{"Druh", "TXT_STYL"}, {"Direction", "TXT_UHEL"}});
  text->SetText(r.Value("TEXT"));
  text_object_ = text;
}

// ---- geometry ----

void TLHC_XMLLoader::Load_P(const TLHC_XMLRecord&) { area_status_ = 0; }

// P sets area_status_ back to 0, so the first L after it opens an outer ring and each further one
// a hole: P, L, L, L gives one ring with two holes.
void TLHC_XMLLoader::Load_L(const TLHC_XMLRecord&) {
  // Cleared first, so that vertices after an L that opens nothing are dropped and do not lengthen
  // the previous line.
  line_shape_ = nullptr;
  if (geometry_status_ == 1) {
    TGeometryElement* object = area_object_.Get();
    if (!object) return;
    auto* polyline = New<TPolyLineElement>();
    auto* ring = New<TPolyLineAreaElement>();
    ring->AddPolyLine(polyline, true);
    TAreaElement* outer = area_shape_.Get();
    if (area_status_ == 0 || !outer) {
      object->AddGeometry(ring);
      area_shape_ = ring;
      area_status_ = 1;
    } else {
      outer->AddHole(ring);
      area_status_ = 2;
    }
    ring_ = ring;
    line_shape_ = polyline;
  } else if (geometry_status_ == 2) {
    TFenraLineElement* line = line_object_.Get();
    if (!line) return;
    auto* polyline = New<TPolyLineElement>();
    line->SetGeometry(polyline);
    line_shape_ = polyline;
  }
}

void TLHC_XMLLoader::Load_B(const TLHC_XMLRecord& r) {
  const std::string s = r.Value("S");
  const size_t dollar = s.find('$');
  double first = 0, second = 0;
  // S="1050000.5$600000.25" gives x = -600000.25 and y = -1050000.5. A vertex that cannot be read
  // is reported and left out, and the line goes on with the next one.
  if (dollar == std::string::npos || !TryStrToFloat(s.substr(0, dollar), first) ||
      !TryStrToFloat(s.substr(dollar + 1), second)) {
    PostProtocolText("Bod B S=\"" + s + "\" není dvojice souřadnic, vynechává se");
    return;
  }
  // The file gives Y$X of the national grid; the model's axes are the negated ones.
  const double x = -second, y = -first;
  TPolyLineElement* polyline = line_shape_.Get();
  switch (geometry_status_) {
    case 1:
      if (!polyline) return;
      polyline->AddXY(x, y);
      polyline->GetRect()->UpdateByXY(x, y);
      // The ring's rectangle grows with that of its line, vertex by vertex.
      if (TAreaElement* ring = ring_.Get()) ring->GetRect()->UpdateByXY(x, y);
      break;
    case 2:
      if (!polyline) return;
      polyline->AddXY(x, y);
      polyline->GetRect()->UpdateByXY(x, y);
      break;
    case 3:
      if (TFenraPointElement* point = point_object_.Get())
        if (TGeometry* shape = point->GetGeometry()) {
          // A point's position is the minimum corner of its geometry.
          shape->SetMinX(x);
          shape->SetMinY(y);
        }
      break;
    case 4:
      if (TFenraTextElement* text = text_object_.Get()) {
        T2DCoordinate* start = text->GetStartPoint();
        start->SetX(x);
        start->SetY(y);
        if (TGeometry* shape = text->GetGeometry()) shape->GetRect()->UpdateByXY(x, y);
      }
      break;
    default: break;
  }
}

void TLHC_XMLLoader::DescribeProperties(PropertyBuilder<TLHC_XMLLoader>& b) {
  using T = TLHC_XMLLoader;
  b.String("FileName", &T::FileName, &T::FileName);
  b.Element<Tgis_ForestModel>("LHCModel", &T::GetLHCModel, &T::SetLHCModel);
  b.Element<TEntity>("Layers", &T::GetLayers, &T::SetLayers);
  b.Boolean("IgnoreL_", &T::IgnoreL_, &T::IgnoreL_);
  b.Boolean("NewFormat", &T::NewFormat, &T::NewFormat);
  // Without a setter the size is read-only, and it is not stored because DoIt measures it from the
  // file.
  b.Int64("XMLSize", &T::GetXMLSize, nullptr).StoredNever();
  b.Element<TEntity>("AreaEntity", &T::GetAreaEntity, &T::SetAreaEntity);
  b.String("TempDirectory", &T::GetTempDirectory, &T::SetTempDirectory);
  b.Boolean("PerPartes", &T::PerPartes, &T::PerPartes);
}

}  // namespace ulmar
