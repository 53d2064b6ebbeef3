/*
 * Loads a dBASE table of object kinds and answers searches in it by code or name. SetDBFPath sorts
 * the rows into child collections named by one letter, and rows with another letter stay directly
 * in the catalogue. A find command searches one of these collections and copies its result to the
 * catalogue's own current kind, from which the name and code are then read. The current kind is a
 * weak reference; the kinds belong to the collection they were added to.
 */
#include "exchange/sister/kind_catalogue.h"

#include <memory>

#include "exchange/table/dbf_table.h"
#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/paths.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraDruh, "fenradruhy")
ULMAR_DEFINE_CLASS(TFenraDruhCollection, "fenradruhy")
ULMAR_DEFINE_CLASS(TFenraDruhy, "fenradruhy")

void TFenraDruh::DescribeProperties(PropertyBuilder<TFenraDruh>& b) {
  b.Integer("KOD", &TFenraDruh::KOD, &TFenraDruh::KOD);
  b.Integer("Barva", &TFenraDruh::Barva, &TFenraDruh::Barva);
  b.Integer("Znacka", &TFenraDruh::Znacka, &TFenraDruh::Znacka);
  b.Char("Typ", &TFenraDruh::Typ, &TFenraDruh::Typ);
  b.String("Trida", &TFenraDruh::Trida, &TFenraDruh::Trida);
  b.Integer("Zaloha", &TFenraDruh::Zaloha, &TFenraDruh::Zaloha);
}

// The current kind is cleared first, so a search without a match does not leave the previous
// result in place. Children that are not kinds are passed over, and of two kinds with the same
// code the earlier one wins.
void TFenraDruhCollection::SetFindDruhKod(int32_t code) {
  actual_ = nullptr;
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* d = dynamic_cast<TFenraDruh*>(Get(i)); d && d->KOD == code) {
      actual_ = d;
      return;
    }
}

void TFenraDruhCollection::SetFindDruhName(const std::string& name) {
  actual_ = dynamic_cast<TFenraDruh*>(FindNamedChild(TFenraDruh::StaticClass(), name));
}

std::string TFenraDruhCollection::GetActualDruhName() const {
  TFenraDruh* d = actual_.Get();
  return d ? d->GetName() : " ";
}

// 0 stands for no current kind, but a kind whose code field is missing or unreadable was loaded
// with 0 as well; GetActualDruh tells the two apart.
int32_t TFenraDruhCollection::GetActualDruhKod() const {
  TFenraDruh* d = actual_.Get();
  return d ? d->KOD : 0;
}

void TFenraDruhCollection::DescribeProperties(PropertyBuilder<TFenraDruhCollection>& b) {
  using C = TFenraDruhCollection;
  b.Element<TFenraDruh>("ActualDruh", &C::GetActualDruh, &C::SetActualDruh).StoredNever();
  // The find properties have no getter: setting one runs the search, and the result is read from
  // the ActualDruh properties, which are worked out at run time and not stored.
  b.Integer("FindDruhKod", nullptr, &C::SetFindDruhKod).Command();
  b.String("FindDruhName", nullptr, &C::SetFindDruhName).Command();
  b.String("ActualDruhName", &C::GetActualDruhName, nullptr).StoredNever();
  b.Integer("ActualDruhKod", &C::GetActualDruhKod, nullptr).StoredNever();
}

TFenraDruhCollection* TFenraDruhy::Kinds(char type) {
  return NamedChild<TFenraDruhCollection>(std::string(1, type));
}

namespace {

// The text of a field, empty when the table has no such field.
std::string Text(const DbfTable& t, const char* field) {
  const int i = t.FieldIndex(field);
  return i < 0 || t.IsNull(i) ? std::string() : t.AsString(i);
}

// A missing field, a null or a value that does not convert counts as 0, so one bad cell does not
// stop the whole load.
int32_t Number(const DbfTable& t, const char* field) {
  const int i = t.FieldIndex(field);
  if (i < 0 || t.IsNull(i)) return 0;
  try {
    return static_cast<int32_t>(t.AsInteger(i));
  } catch (const Exception&) {
    return 0;
  }
}

}  // namespace

void TFenraDruhy::SetDBFPath(const std::string& path) {
  // The path is taken over before any check, so after a failed load it names the new directory
  // while the kinds are still the old ones.
  dbfPath_ = path;
  const std::string file = AddBackSlash(path) + "znacky.dbf";
  const std::optional<std::string> host = ToHostPath(file);
  if (!FileExists(file) || !host) {
    ShowMessage("Soubor " + DisplayPath(file) + " asi neexistuje... nelze načíst druhy z Fenrau");
    return;
  }
  std::unique_ptr<DbfTable> table;
  try {
    // The table is opened before anything is freed, so one that cannot be read leaves the present
    // kinds untouched.
    table = DbfTable::Open(*host, true);
  } catch (const Exception& e) {
    ShowMessage(e.Message());
    return;
  }
  // The reference is dropped before the kinds are freed. The letter collections are children too
  // and go with them; Kinds creates one again when the first row with its letter arrives.
  SetActualDruh(nullptr);
  FreeAll();
  for (table->First(); !table->Eof(); table->Next()) {
    auto* d = New<TFenraDruh>();
    d->SetName(Text(*table, "NAZEV"));
    d->KOD = Number(*table, "KOD_OBJEKT");
    d->Barva = Number(*table, "DISP_BARVA");
    d->Znacka = Number(*table, "DISP_ZNAC");
    const std::string type = Text(*table, "TYP_OBJEKT");
    // The first character decides, and case counts: "LX" goes to the lines, while "l" stays with
    // the catalogue.
    d->Typ = type.empty() ? 0 : type[0];
    d->Trida = Text(*table, "TRIDA");
    d->Zaloha = Number(*table, "REZERVA");
    // A kind without a type letter, like any other letter, stays with the catalogue itself.
    if (d->Typ == 'B' || d->Typ == 'L' || d->Typ == 'P')
      Kinds(d->Typ)->AddElement(d);
    else
      AddElement(d);
  }
}

// The result is copied even when it is null, so a failed search also clears the catalogue's
// current kind. The collections keep their own: if code 12 was found in L and a later search in B
// fails, the catalogue has no current kind but L still holds 12.
void TFenraDruhy::SetFindLDruhKod(int32_t code) {
  Kinds('L')->SetFindDruhKod(code);
  SetActualDruh(Kinds('L')->GetActualDruh());
}

void TFenraDruhy::SetFindLDruhName(const std::string& name) {
  Kinds('L')->SetFindDruhName(name);
  SetActualDruh(Kinds('L')->GetActualDruh());
}

void TFenraDruhy::SetFindBDruhKod(int32_t code) {
  Kinds('B')->SetFindDruhKod(code);
  SetActualDruh(Kinds('B')->GetActualDruh());
}

void TFenraDruhy::SetFindBDruhName(const std::string& name) {
  Kinds('B')->SetFindDruhName(name);
  SetActualDruh(Kinds('B')->GetActualDruh());
}

void TFenraDruhy::DescribeProperties(PropertyBuilder<TFenraDruhy>& b) {
  using D = TFenraDruhy;
  b.String("DBFPath", &D::GetDBFPath, &D::SetDBFPath).StoredNever();
  // Reading one of these three properties goes through Kinds, so it creates an empty collection
  // when no row had that letter.
  b.Element<TFenraDruhCollection>(
       "L", [](D& d) { return d.Kinds('L'); }, nullptr)
      .StoredNever();
  b.Element<TFenraDruhCollection>(
       "P", [](D& d) { return d.Kinds('P'); }, nullptr)
      .StoredNever();
  b.Element<TFenraDruhCollection>(
       "B", [](D& d) { return d.Kinds('B'); }, nullptr)
      .StoredNever();
  b.Integer("FindLDruhKod", nullptr, &D::SetFindLDruhKod).Command();
  b.String("FindLDruhName", nullptr, &D::SetFindLDruhName).Command();
  b.Integer("FindBDruhKod", nullptr, &D::SetFindBDruhKod).Command();
  b.String("FindBDruhName", nullptr, &D::SetFindBDruhName).Command();
}

}  // namespace ulmar
