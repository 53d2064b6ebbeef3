/*
 * Reads a VFK file into plain rows first and builds the parcel model from them afterwards, so rows
 * may refer to others that come later in the file. The inherited ReadData calls ReadFile and
 * ProcessLine, which fill State, and then ProcessAfterRead, which joins boundary points into
 * lines. FinishData follows and creates parcels, territories, owners and labels, linking them
 * through the identifier maps in State. ProcessTmpText later gives an area to the parcel part that
 * BuildLabels attached to the label. PrepareData has to run before any of this, since nearly every
 * step works on state_.
 */
#include "cadastre_tools/imports/vfk_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cadastre_tools/imports/vfk_records.h"
#include "exchange/models/model_by_script.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/code_page.h"
#include "model/text/text_helpers.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateParcelModelFromISKN, "t_parcelmodelfromiskn")

namespace {

// The coordinates are held with their sign already turned; code ends up as the accuracy of a line.
struct Point {
  double x = 0, y = 0;
  int32_t code = 0;
};

// The point is kept by identifier and looked up only in ProcessAfterRead, so a vertex row may
// precede the row of its point.
struct Vertex {
  int64_t seq = 0;
  std::string point;
};

// The boundaries of one kind (parcel boundaries, building outlines, other map lines) in the
// order of their first vertex row.
struct Boundaries {
  std::unordered_map<std::string, size_t> index;
  std::vector<std::pair<std::string, std::vector<Vertex>>> list;
  // The index proposed for a new id is the list's present size, which is where emplace_back then
  // puts it; a known id keeps its old index. The returned reference is good only until the next
  // Get, which may move the list.
  std::vector<Vertex>& Get(const std::string& id) {
    auto [at, added] = index.try_emplace(id, list.size());
    if (added) list.emplace_back(id, std::vector<Vertex>{});
    return list[at->second].second;
  }
};

// The stem is negative for parcels of numbering kind 1, so the sign is part of the parcel's
// number.
struct ParcelRow {
  std::string id, tel_id;
  int32_t katuze = 0, stem = 0, subdivision = 0, zdpaze = 0, drupoz = 0, dil = 0;
  double vymera = 0;
};

struct LabelRow {
  double x = 0, y = 0;
  std::string text, par_id;
};

struct OwnershipRow {
  std::string opsub_id, tel_id;
  int32_t podil_jmenovatel = 0, typrav = 0;
};

struct OwnerRow {
  std::string id, jmeno, prijmeni, adresa;
};

struct TerritoryRow {
  int32_t kod = 0;
  std::string nazev;
};

// One data row: its columns by the block's definition; a column the row lacks is empty.
class Row {
public:
  // Holds references to both arguments, so a Row must not outlive the split record or the block
  // definition.
  Row(const std::unordered_map<std::string, size_t>& columns, const std::vector<VfkField>& fields)
      : columns_(columns), fields_(fields) {}
  const std::string& operator[](const char* name) const {
    static const std::string empty;
    const auto at = columns_.find(name);
    // The first field is the record's name.
    if (at == columns_.end() || at->second + 1 >= fields_.size()) return empty;
    // Column indexes start at 0 after the record name. With "&BPAR;ID N30;KATUZE_KOD N6"
    // KATUZE_KOD has index 1 and its value is field 2 of the data row.
    return fields_[at->second + 1].text;
  }

private:
  const std::unordered_map<std::string, size_t>& columns_;
  const std::vector<VfkField>& fields_;
};

// The lenient reader: text that is empty, no number or beyond 32 bits gives 0 and does not stop
// the import, unlike the integer helper in ProcessLine.
int32_t IntOrZero(const std::string& text) {
  int64_t v = 0;
  if (!TryStrToInt(BezVnejsichMezer(text), v)) return 0;
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

}  // namespace

// Rows collected from both files of a run, plus the objects built from them. PrepareData replaces
// it as a whole, so nothing leaks from one run into the next.
struct TCreateParcelModelFromISKN::State {
  std::string file;
  int line = 0;
  bool windows1250 = false;
  bool ended = false;
  // Block name to column name to column index, as the definition records of the current file give
  // them.
  std::unordered_map<std::string, std::unordered_map<std::string, size_t>> blocks;
  std::unordered_map<std::string, Point> points;
  Boundaries hp, ob, dpm;
  std::vector<ParcelRow> parcels;
  std::vector<LabelRow> labels;
  std::vector<OwnershipRow> ownerships;
  std::unordered_map<std::string, int32_t> deeds;
  std::vector<OwnerRow> owners;
  std::unordered_set<std::string> forest_land;
  std::vector<TerritoryRow> territories;
  // What was built from them: per parcel row its part and deed identifier.
  struct BuiltPart {
    TWeakRef<Tgis_ParcelaCast> part;
    std::string tel_id;
  };
  std::vector<BuiltPart> parts;
  // Parcel identifier to index in parts. If an identifier occurs twice, the later part is the one
  // found, though both stay in parts.
  std::unordered_map<std::string, size_t> part_index;
  std::unordered_map<std::string, TWeakRef<Tgis_Majitel>> owner_by_id;

  // Relies on the code page header having been read already, because texts are converted as their
  // rows arrive.
  std::string Text(const std::string& s) const { return windows1250 ? s : _8859_2ToWin(s); }
  // Null for an unknown identifier and also for a part that has been destroyed since, as parts
  // holds weak references.
  Tgis_ParcelaCast* Part(const std::string& id) const {
    const auto at = part_index.find(id);
    return at == part_index.end() ? nullptr : parts[at->second].part.Get();
  }
};

void TCreateParcelModelFromISKN::BeforeDestruction() {
  state_.reset();
  TCreateParcelModelFromDKM::BeforeDestruction();
}

void TCreateParcelModelFromISKN::PrepareData() {
  state_ = std::make_unique<State>();
  TXNopar = 0;
  NoPar = false;
}

void TCreateParcelModelFromISKN::FailAtLine(const std::string& text) {
  Fail("Import VFK: soubor " + DisplayPath(state_->file) + ", řádek " +
       std::to_string(state_->line) + ": " + text + "; model se nemění, operace končí");
}

void TCreateParcelModelFromISKN::ReadData() {
  // Must come before the inherited ReadData, which calls ReadFile and ProcessLine on state_.
  PrepareData();
  TCreateParcelModelFromDKM::ReadData();
  if (Error >= 1) return;
  // By now the boundary lines exist, since the inherited ReadData has run ProcessAfterRead.
  FinishData();
}

void TCreateParcelModelFromISKN::ReadFile(const std::string& file) {
  const std::optional<std::string> host = ToHostPath(file);
  if (!host) {
    Fail("Soubor " + DisplayPath(file) + " neexistuje, operace končí");
    return;
  }
  const Bytes data = ReadWholeFile(*host);
  // A view into data, not a copy; data must stay alive as long as the reader.
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  State& state = *state_;
  state.file = file;
  state.ended = false;
  // Each file has to define its blocks anew, as its column order may differ. Points, boundaries
  // and rows are kept, so two files add up to one model.
  state.blocks.clear();
  SetMaxProgress(static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)));
  VfkRecordReader reader(text);
  std::string record;
  size_t reported = 0;
  // A failure inside ProcessLine shows only through Error, so it is tested before each further
  // record.
  while (Error < 1 && !state.ended && reader.Next(record, state.line)) {
    ProcessLine(record);
    if (reader.Position() - reported > 262144) {
      reported = reader.Position();
      SetProgress(static_cast<int32_t>(std::min<size_t>(reported, INT32_MAX)));
      Application().ProcessMessages();
    }
  }
  // Reaching the end without "&K" means a truncated file. The Error test keeps an earlier message
  // from being followed by this one.
  if (Error < 1 && !state.ended) FailAtLine("soubor končí bez závěrečného záznamu &K, je neúplný");
}

void TCreateParcelModelFromISKN::ProcessLine(const std::string& record) {
  State& state = *state_;
  // "&K" alone has two characters and would be dropped as too short, so the end mark is recognised
  // here as well as below.
  if (record.size() < 3 || record[0] != '&') {
    if (record.size() >= 1 && record[0] == '&' && record.rfind("&K", 0) == 0) state.ended = true;
    return;
  }
  std::vector<VfkField> fields;
  if (!SplitVfkRecord(record, fields)) {
    FailAtLine("neuzavřené uvozovky");
    return;
  }
  const std::string& name = fields[0].text;
  if (name.size() < 2) return;  // "&;...": a record of no kind
  const char kind = name[1];
  // "&DPAR" splits into kind 'D' and block "PAR".
  const std::string block = name.substr(2);
  if (kind == 'K') {
    state.ended = true;
    return;
  }
  if (kind == 'H' && block == "CODEPAGE") {
    if (fields.size() > 1) state.windows1250 = VfkCodePageIsWindows1250(fields[1].text);
    return;
  }
  if (kind == 'B' || (kind == 'H' && block == "KATUZE")) {
    if (!Test) SetProgressText(name);
    auto& columns = state.blocks[block];
    columns.clear();
    // A definition such as "ID N30" is cut at the blank to "ID". A repeated column name keeps its
    // first index, because try_emplace does not overwrite.
    for (size_t i = 1; i < fields.size(); ++i)
      columns.try_emplace(fields[i].text.substr(0, fields[i].text.find(' ')), i - 1);
    return;
  }
  if (kind != 'D') return;
  const auto defined = state.blocks.find(block);
  if (defined == state.blocks.end()) {
    FailAtLine("data bloku " + block + " bez definice bloku &B" + block);
    return;
  }
  const Row row(defined->second, fields);
  bool bad = false;
  auto number = [&](const char* column) {
    const std::string text = BezVnejsichMezer(row[column]);
    double v = 0;
    // An empty column counts as 0. After the first bad value the later calls return 0 without
    // parsing, so one row yields one message.
    if (text.empty() || bad) return 0.0;
    if (!TryStrToFloat(text, v)) {
      FailAtLine("ve sloupci " + std::string(column) + " bloku " + block + " není číslo (" + text +
                 ")");
      bad = true;
    }
    return v;
  };
  auto integer = [&](const char* column) {
    const double v = number(column);
    if (bad) return int32_t{0};
    // The value passes through a double, so "12.0" is accepted as 12 while "12.5" ends the run.
    if (v != static_cast<double>(static_cast<int64_t>(v)) || v < INT32_MIN || v > INT32_MAX) {
      FailAtLine("ve sloupci " + std::string(column) + " bloku " + block + " není celé číslo (" +
                 row[column] + ")");
      bad = true;
      return int32_t{0};
    }
    return static_cast<int32_t>(v);
  };
  // S-JTSK coordinates lie within a few hundred kilometres; one beyond 1e8 m is a damaged
  // number that the geometry could not index.
  auto coordinate = [&](const char* column) {
    const double v = number(column);
    if (!bad && std::fabs(v) > 1e8) {
      FailAtLine("souřadnice " + row[column] + " ve sloupci " + std::string(column) + " bloku " +
                 block + " je mimo rozsah");
      bad = true;
    }
    // Coordinates change sign, as in the DKM reader: 742000.5 becomes -742000.5.
    return -v;
  };
  if (block == "SOBR") {
    Point p;
    // The column named Y supplies x and the one named X supplies y; swapping them back would
    // mirror the map.
    p.x = coordinate("SOURADNICE_Y");
    p.y = coordinate("SOURADNICE_X");
    p.code = integer("KODCHB_KOD");
    // A bad row is not stored. A repeated identifier replaces the earlier point.
    if (!bad) state.points[row["ID"]] = p;
    return;
  }
  if (block == "SBP") {
    const std::string& connection = BezVnejsichMezer(row["PARAMETRY_SPOJENI"]);
    if (!connection.empty()) {
      int64_t c = 5;
      // Connection text that is no number is treated as 5 and so skipped. "3" and "16" are kept,
      // "15" is not.
      if (!TryStrToInt(connection, c)) c = 5;
      if (!(c <= 4 || c == 16)) return;
    }
    // A row belongs to one kind at most, tried in the order HP_ID, OB_ID, DPM_ID. The last two are
    // considered only when LIN_PARSLU is there to receive the lines.
    Boundaries* kind_of = nullptr;
    std::string id;
    if (!row["HP_ID"].empty()) {
      kind_of = &state.hp;
      id = row["HP_ID"];
    } else if (GetLIN_PARSLU() && !row["OB_ID"].empty()) {
      kind_of = &state.ob;
      id = row["OB_ID"];
    } else if (GetLIN_PARSLU() && !row["DPM_ID"].empty()) {
      kind_of = &state.dpm;
      id = row["DPM_ID"];
    }
    // Read before kind_of is tested, so a damaged sequence number stops the import even in a row
    // that would be ignored.
    const double seq = number("PORADOVE_CISLO_BODU");
    if (!kind_of || bad) return;
    kind_of->Get(id).push_back(Vertex{static_cast<int64_t>(seq), row["BP_ID"]});
    return;
  }
  // Test mode needs points and boundaries only; every block below is skipped.
  if (Test) return;
  if (block == "PAR") {
    ParcelRow p;
    p.id = row["ID"];
    p.katuze = integer("KATUZE_KOD");
    p.stem = integer("KMENOVE_CISLO_PAR");
    p.subdivision = integer("PODDELENI_CISLA_PAR");
    // The sign keeps two parcels apart that share a number but differ in numbering kind: 123 of
    // kind 1 becomes -123.
    if (integer("DRUH_CISLOVANI_PAR") == 1) p.stem = -p.stem;
    p.zdpaze = integer("ZDPAZE_KOD");
    p.drupoz = integer("DRUPOZ_KOD");
    p.vymera = number("VYMERA_PARCELY");
    p.dil = integer("DIL_PARCELY");
    p.tel_id = BezVnejsichMezer(row["TEL_ID"]);
    if (!bad) state.parcels.push_back(std::move(p));
  } else if (block == "OP") {
    // Of the map texts only those of type "PC" become parcel labels.
    if (row["OPAR_TYPE"] != "PC") return;
    LabelRow label;
    label.x = coordinate("SOURADNICE_Y");
    label.y = coordinate("SOURADNICE_X");
    label.text = row["TEXT"];
    label.par_id = BezVnejsichMezer(row["PAR_ID"]);
    if (!bad) state.labels.push_back(std::move(label));
  } else if (block == "VLA") {
    OwnershipRow v;
    v.opsub_id = BezVnejsichMezer(row["OPSUB_ID"]);
    v.tel_id = BezVnejsichMezer(row["TEL_ID"]);
    v.podil_jmenovatel = integer("PODIL_JMENOVATEL");
    // Read leniently: an unreadable code becomes 0 and merely takes no part in the choice between
    // rows in FinishData.
    v.typrav = IntOrZero(row["TYPRAV_KOD"]);
    if (!bad) state.ownerships.push_back(std::move(v));
  } else if (block == "TEL") {
    const int32_t cislo = integer("CISLO_TEL");
    if (!bad) state.deeds[BezVnejsichMezer(row["ID"])] = cislo;
  } else if (block == "OPSUB") {
    // Owners are kept only if there is a register to put them in; without one no parcel part gets
    // an owner.
    if (!GetMajitele()) return;
    OwnerRow o;
    o.id = BezVnejsichMezer(row["ID"]);
    o.jmeno = state.Text(row["JMENO"]);
    o.prijmeni = state.Text(row["PRIJMENI"]);
    // A filled NAZEV takes the place of the first name.
    if (!row["NAZEV"].empty()) o.jmeno = state.Text(row["NAZEV"]);
    // House number 12 with orientation number 3 gives "12/3"; an orientation number without a
    // house number is left out.
    std::string house = row["CISLO_DOMOVNI"];
    if (!house.empty() && !row["CISLO_ORIENTACNI"].empty()) house += "/" + row["CISLO_ORIENTACNI"];
    std::string address = row["NAZEV_ULICE"];
    for (const std::string& piece : {house, row["CAST_OBCE"], row["OBEC"], row["MESTSKA_CAST"]})
      if (!piece.empty()) address += " " + piece;
    o.adresa = state.Text(address);
    state.owners.push_back(std::move(o));
  } else if (block == "RZO") {
    // The test of bad is needed because a failed integer returns 0, and the row must not be used
    // after a failure.
    if (integer("ZPOCHR_KOD") == 26 && !bad)
      state.forest_land.insert(BezVnejsichMezer(row["PAR_ID"]));
  } else if (block == "KATUZE") {
    TerritoryRow t;
    t.kod = integer("KOD");
    t.nazev = state.Text(row["NAZEV"]);
    if (!bad) state.territories.push_back(std::move(t));
  }
}

void TCreateParcelModelFromISKN::ProcessAfterRead() {
  State& state = *state_;
  struct Kind {
    Boundaries* list;
    const char* name;
    TEntity* entity;
    int32_t group, colour, symbol;
  };
  const Kind kinds[] = {
      {&state.hp, "HP", nullptr, 0, 0, 0},
      {&state.dpm, "DPM", GetLIN_PARSLU(), Lin_DPMGroup, Lin_DPMColor, Lin_DPMSymbol},
      {&state.ob, "OB", GetLIN_PARSLU(), Lin_BudovaGroup, Lin_BudovaColor, Lin_BudovaSymbol},
  };
  for (const Kind& kind : kinds) {
    // Without an entity FinishLineElement would store these lines in LIN_PAR as parcel boundaries,
    // so the other kinds are skipped when LIN_PARSLU is absent.
    if (kind.list->list.empty() || (kind.list != &state.hp && !kind.entity)) continue;
    SetProgress(0);
    SetMaxProgress(static_cast<int32_t>(kind.list->list.size()) - 1);
    SetProgressText(std::string(kind.name) + " -> LIN");
    int n = 0;
    for (auto& [id, vertices] : kind.list->list) {
      if (++n % 100 == 0) {
        SetProgress(n);
        Application().ProcessMessages();
      }
      std::vector<std::pair<int64_t, const Point*>> points;
      points.reserve(vertices.size());
      // Vertices whose point was never read are left out, and the line runs straight between its
      // neighbours. The pointers stay valid because the point map no longer changes.
      for (const Vertex& v : vertices)
        if (const auto at = state.points.find(v.point); at != state.points.end())
          points.emplace_back(v.seq, &at->second);
      if (points.size() < 2) continue;
      // File order does not matter: sequence numbers 3, 1, 2 are drawn as 1, 2, 3. Being stable,
      // the sort leaves vertices with equal numbers in file order.
      std::stable_sort(points.begin(), points.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      StartLineElement();
      for (const auto& [seq, p] : points) {
        AppendVertex(p->x, p->y);
        // Each vertex overwrites the code, so the line takes that of its last one. It must be set
        // after StartLineElement, which resets it.
        L_T = p->code;
      }
      FinishLineElement(kind.entity, kind.group, kind.colour, kind.symbol);
    }
  }
}

void TCreateParcelModelFromISKN::BuildTerritories() {
  Tgis_ParcelModel* model = GetParcelModel();
  for (const TerritoryRow& t : state_->territories) {
    if (Tgis_Katastr* territory = model->CreateKatastrCislo(t.kod)) territory->SetNazev(t.nazev);
    // With several territories the last one read remains the current code.
    KU_KOD = t.kod;
  }
}

void TCreateParcelModelFromISKN::BuildParcels() {
  State& state = *state_;
  Tgis_ParcelModel* model = GetParcelModel();
  state.parts.reserve(state.parcels.size());
  for (const ParcelRow& p : state.parcels) {
    // These calls are not handed each other's results, so their order, from territory through
    // group and parcel to part, has to be kept.
    model->CreateKatastrCislo(p.katuze);
    model->CreateSkupinaParcelCislo(1);
    Tgis_Parcela* parcel = model->CreateParcelaCislo(p.stem, p.subdivision);
    if (!parcel) continue;
    if (p.drupoz > 0) parcel->SetKultura(p.drupoz);
    Tgis_ParcelaCast* part = model->CreateParCast();
    if (!part) continue;
    if (p.zdpaze == 4) {
      parcel->SetPK(true);
      part->SetPKCIS(ParcelNumberAbs(p.stem));
      part->SetPKPOD(p.subdivision);
    } else if (p.zdpaze == 6) {
      part->SetGP(true);
    }
    // Scaled by 10000: an area of 1250 is stored as 0.125, on the parcel and on its part alike.
    parcel->SetVymera(p.vymera / 10000.0);
    part->SetVymera(p.vymera / 10000.0);
    part->SetPK_Dil(p.dil);
    // The size before push_back is the index the new part will get, so the two lines must not
    // change places.
    state.part_index[p.id] = state.parts.size();
    state.parts.push_back({part, p.tel_id});
  }
}

void TCreateParcelModelFromISKN::BuildOwners() {
  State& state = *state_;
  Tgis_Majitele* register_ = GetMajitele();
  if (!register_ || state.owners.empty()) return;
  auto* list = New<TOwnerEntity>();
  list->SetName("OPSUBs");
  Hold(owner_list_, list);
  // An identifier beyond the owner number takes the next number free in the register.
  int64_t highest = 0;
  // Takes the highest number of the register and then of the file before assigning any, so that a
  // generated number cannot hit one that occurs further on.
  for (int i = 0; i < register_->ElementsCount(); ++i)
    if (auto* m = dynamic_cast<Tgis_Majitel*>(register_->Get(i)))
      highest = std::max<int64_t>(highest, m->Cislo);
  for (const OwnerRow& o : state.owners) {
    int64_t id = 0;
    if (TryStrToInt(o.id, id) && id > 0 && id <= INT32_MAX) highest = std::max(highest, id);
  }
  for (const OwnerRow& o : state.owners) {
    auto* owner = New<Tgis_Majitel>();
    int64_t id = 0;
    if (TryStrToInt(o.id, id) && id > 0 && id <= INT32_MAX) {
      owner->Cislo = static_cast<int32_t>(id);
    } else {
      // With a highest number of 700, identifier "9000000010" gets 701 and is kept in Comment.
      // Once the 32-bit range is used up the number is 0.
      owner->Cislo = highest < INT32_MAX ? static_cast<int32_t>(++highest) : 0;
      owner->Comment = o.id;
    }
    owner->Jmeno = o.jmeno;
    owner->Prijmeni = o.prijmeni;
    owner->Adresa = o.adresa;
    // Owners wait in this list; FinishData moves into the register's reach only those a parcel
    // part refers to.
    list->AddElement(owner);
    state.owner_by_id[o.id] = owner;
  }
}

void TCreateParcelModelFromISKN::BuildLabels() {
  State& state = *state_;
  for (const LabelRow& l : state.labels) {
    auto* text = New<TtmpText>();
    text->Text = l.text;
    text->FontName = l.par_id;
    // Minimum and maximum are equal, so the label's rectangle is the single point where the text
    // stands.
    text->SetMinX(l.x);
    text->SetMaxX(l.x);
    text->SetMinY(l.y);
    text->SetMaxY(l.y);
    // This link is what ProcessTmpText looks for, so the parcels must be built before the labels.
    if (Tgis_ParcelaCast* part = state.Part(l.par_id)) text->AddElement(part);
    GetTexts()->AddElement(text);
  }
}

void TCreateParcelModelFromISKN::FinishData() {
  if (Test) return;
  State& state = *state_;
  // Parcels come first: NoPar, the labels and the loops below all depend on the parts. Territories
  // are still created when there are no parcels.
  BuildParcels();
  BuildTerritories();
  NoPar = state.parts.empty();
  if (NoPar) return;
  BuildOwners();
  BuildLabels();
  for (const std::string& id : state.forest_land)
    if (Tgis_ParcelaCast* part = state.Part(id)) {
      part->SetPUPFL(true);
      part->SetPUPFLc(true);
    }
  std::unordered_map<std::string, std::vector<const OwnershipRow*>> by_deed;
  // Stores pointers into state.ownerships, which must not grow while by_deed is in use.
  for (const OwnershipRow& v : state.ownerships) by_deed[v.tel_id].push_back(&v);
  Tgis_Majitele* register_ = GetMajitele();
  for (const State::BuiltPart& built : state.parts) {
    Tgis_ParcelaCast* part = built.part.Get();
    if (!part) continue;
    const std::string& tel_id = built.tel_id;
    const auto deed = state.deeds.find(tel_id);
    if (deed == state.deeds.end()) continue;
    part->SetLVC(deed->second);
    part->SetLV(deed->second);
    const auto rows = by_deed.find(tel_id);
    if (rows == by_deed.end()) continue;
    // The first row of the deed decides, unless it has code 30 and a row with code 92 exists:
    // codes 30, 30, 92 pick the third, while 30, 30 stay with the first.
    const OwnershipRow* chosen = rows->second.front();
    if (chosen->typrav == 30)
      for (const OwnershipRow* later : rows->second)
        if (later->typrav == 92) {
          chosen = later;
          break;
        }
    part->SetSuperID(chosen->podil_jmenovatel);
    const auto owner = state.owner_by_id.find(chosen->opsub_id);
    if (owner == state.owner_by_id.end() || !owner->second.Get()) continue;
    Tgis_Majitel* m = owner->second.Get();
    part->SetMajitel(m);
    // One owner may hold many parts, so membership is tested to add it to the register once.
    if (register_ && !m->IsMyOwner(register_)) register_->AddElement(m);
  }
  if (GetLIN_PARSLU()) RecomputeRect(GetLIN_PARSLU());
}

void TCreateParcelModelFromISKN::ProcessTmpText(TtmpText* text, int32_t stem, int32_t subdivision,
                                                TAreaElement* area) {
  // The part was attached by BuildLabels; finding it makes parsing the label's number unnecessary,
  // so stem and subdivision go unused on this path.
  auto* part =
      dynamic_cast<Tgis_ParcelaCast*>(text->FindElementClass(Tgis_ParcelaCast::StaticClass()));
  if (!part) {
    // Labels with no known parcel are counted and left to the inherited handling by number.
    ++TXNopar;
    TCreateParcelModelFromDKM::ProcessTmpText(text, stem, subdivision, area);
    return;
  }
  part->AddGeometry(area);
  part->SetBarva(Are_ParcelaColor);
  part->SetZnacka(1);
  part->SetParZar(true);
  // A part can be reached by more than one label, so it joins ARE_PAR only if it is not there yet.
  if (!part->IsMyOwner(GetARE_PAR())) AddToModel(GetARE_PAR(), part);
}

void TCreateParcelModelFromISKN::DescribeProperties(
    PropertyBuilder<TCreateParcelModelFromISKN>& b) {
  using C = TCreateParcelModelFromISKN;
  b.Element<Tgis_Majitele>("Majitele", &C::GetMajitele, &C::SetMajitele);
  b.Boolean("NoPar", &C::NoPar, &C::NoPar);
  b.Boolean("NoMaj", &C::NoMaj, &C::NoMaj);
  // Both names are accepted on loading, but the setter ignores the value and the getter returns
  // false, so they have no effect and are not stored.
  b.Boolean("TestFile", &C::GetTestFile, &C::SetTestFile).StoredNever();
  b.Boolean("TestFile1", &C::GetTestFile, &C::SetTestFile).StoredNever();
  b.Integer("TXNopar", &C::TXNopar, &C::TXNopar);
}

}  // namespace ulmar
