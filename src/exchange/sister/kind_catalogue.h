#pragma once
// The sister product's catalogue of object kinds ("znacky.dbf"): each kind (druh) has a name,
// a code, a display colour and symbol, an object type letter and a class. Kinds are grouped
// by object type: lines (L), areas (P) and points (B).
//
// The register unit of the sister format also names a "TFenraDruh": a plain string list with
// nothing of its own. Only the catalogue's kind is registered under that name; such a list
// is a TStringListElement.
#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TFenraDruh : public TOwnerElement {
  ULMAR_CLASS(TFenraDruh, TOwnerElement)

  int32_t KOD = 0;     // the kind code
  int32_t Barva = 0;   // display colour
  int32_t Znacka = 0;  // display symbol
  char Typ = 0;        // object type letter
  std::string Trida;   // class
  int32_t Zaloha = 0;  // reserve value

  static void DescribeProperties(PropertyBuilder<TFenraDruh>& b);
};

class TFenraDruhCollection : public TOwnerEntity {
  ULMAR_CLASS(TFenraDruhCollection, TOwnerEntity)

  TFenraDruh* GetActualDruh() const { return actual_.Get(); }
  void SetActualDruh(TFenraDruh* d) { actual_ = d; }
  // The first kind of that code, or none.
  virtual void SetFindDruhKod(int32_t code);
  // The kind of that name, or none.
  virtual void SetFindDruhName(const std::string& name);
  std::string GetActualDruhName() const;  // " " without one
  int32_t GetActualDruhKod() const;

  static void DescribeProperties(PropertyBuilder<TFenraDruhCollection>& b);

private:
  TWeakRef<TFenraDruh> actual_;
};

class TFenraDruhy : public TFenraDruhCollection {
  ULMAR_CLASS(TFenraDruhy, TFenraDruhCollection)

  const std::string& GetDBFPath() const { return dbfPath_; }
  // Reads "znacky.dbf" of that directory, replacing every kind held so far; a missing file
  // is shown and keeps them.
  void SetDBFPath(const std::string& path);
  // The collection of a type letter, found or created.
  TFenraDruhCollection* Kinds(char type);
  void SetFindLDruhKod(int32_t code);
  void SetFindLDruhName(const std::string& name);
  void SetFindBDruhKod(int32_t code);
  void SetFindBDruhName(const std::string& name);
  // The catalogue's own finds do nothing: kinds are looked up by type.
  void SetFindDruhKod(int32_t) override {}
  void SetFindDruhName(const std::string&) override {}

  static void DescribeProperties(PropertyBuilder<TFenraDruhy>& b);

private:
  std::string dbfPath_;
};

}  // namespace ulmar
