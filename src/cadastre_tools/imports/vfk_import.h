#pragma once
// The parcel model from a VFK exchange file of the land register: parcels with their
// attributes, title deeds and owners, boundary lines from the boundary-point sequences,
// areas built from those lines and each parcel-number label matched to its area. A test
// mode reads the geometry only.
//
// The whole file is read and checked before the model is touched: a quote left open, a
// row of a block that was never defined, a number that is none where one is needed, or a
// file that ends before its "&K" record stops the run with Error 1 and a protocol text
// naming the line. Identifiers are kept as their text (they exceed 32 bits); an owner whose
// identifier does not fit the owner number gets the next free number, its identifier in
// Comment. The code page is the one the "&HCODEPAGE" header names (ISO 8859-2 when none).
// Every row starts with empty columns. A boundary point with an empty connection
// parameter is an ordinary vertex, as the register writes them; territories are defined
// by "&B" as well as by "&H".
#include <cstdint>
#include <memory>
#include <string>

#include "cadastre_tools/imports/dkm_import.h"

namespace ulmar {

class TCreateParcelModelFromISKN : public TCreateParcelModelFromDKM {
  ULMAR_CLASS(TCreateParcelModelFromISKN, TCreateParcelModelFromDKM)

  bool NoPar = false;  // the file held no parcel row
  bool NoMaj = false;
  int32_t TXNopar = 0;  // parcel-number labels that carried no parcel part

  void BeforeDestruction() override;
  void ReadData() override;
  void ProcessLine(const std::string& record) override;
  void ProcessAfterRead() override;
  void ProcessTmpText(TtmpText* text, int32_t stem, int32_t subdivision,
                      TAreaElement* area) override;
  void PrepareData();
  void FinishData();

  Tgis_Majitele* GetMajitele() const { return majitele_.Get(); }
  void SetMajitele(Tgis_Majitele* m) { majitele_ = m; }
  bool GetTestFile() const { return false; }
  void SetTestFile(bool) {}

  static void DescribeProperties(PropertyBuilder<TCreateParcelModelFromISKN>& b);

private:
  struct State;
  void ReadFile(const std::string& file) override;
  // Ends the run: the text names the file and the line being read.
  void FailAtLine(const std::string& text);
  // The rows kept while reading, into the model.
  void BuildParcels();
  void BuildOwners();
  void BuildTerritories();
  void BuildLabels();

  TWeakRef<Tgis_Majitele> majitele_;
  TWeakRef<TEntity> owner_list_;  // the owners read, a child of the tool
  std::unique_ptr<State> state_;
};

}  // namespace ulmar
