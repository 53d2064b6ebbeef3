#pragma once
// Further elements of a forest map: user areas attached to stand groups, harvest areas
// (TEZ -- těžba, harvest), hatched areas (SRF) and forest-type units (LT -- lesní typ).
#include <cstdint>
#include <string>

#include "domain/forest/forest_units.h"

namespace ulmar {

// Held in its stand group's USER collection; what a stand group shows of its stand and the
// levels above comes through that stand group.
class Tgis_UserAreaElement : public Tgis_PorostniSkupina {
  ULMAR_CLASS(Tgis_UserAreaElement, Tgis_PorostniSkupina)

  int32_t UserID = 0;

  virtual Tgis_PorostniSkupina* Get_Skupina();
  // Out of its old group's collection and into g's, created when missing.
  virtual void Set_Skupina(Tgis_PorostniSkupina* g);
  virtual void SetUserID(int32_t id) { UserID = id; }

  Tgis_Porost* Get_Porost() override;
  std::string GetSkupina() override;  // the owning stand group's name
  void SetSkupina(const std::string&) override {}
  bool GetMultiElement() override { return false; }
  std::string GetName() const override;
  void SetName(const std::string&) override {}
  bool StoreName() const override { return false; }

  static void DescribeProperties(PropertyBuilder<Tgis_UserAreaElement>& b);

protected:
  virtual const ClassInfo* CollectionClass();
};

class TTEZPlocha : public Tgis_UserAreaElement {
  ULMAR_CLASS(TTEZPlocha, Tgis_UserAreaElement)

  int32_t Nalehavost = 0;  // urgency
  int32_t Zpusob = 0;      // method

  // "TEZ " Zpusob ":" Nalehavost.
  std::string GetName() const override;
  int32_t GetGroup() override { return 135; }

  static void DescribeProperties(PropertyBuilder<TTEZPlocha>& b);

protected:
  const ClassInfo* CollectionClass() override;
};

class TSRFPlocha : public Tgis_ForestUnit {
  ULMAR_CLASS(TSRFPlocha, Tgis_ForestUnit)
  int32_t GetGroup() override { return 144; }
};

class Tgis_LT : public Tgis_ForestUnit {
  ULMAR_CLASS(Tgis_LT, Tgis_ForestUnit)

  double Vymera = 0;
  int32_t LES_OBL = 0;  // natural forest region
  std::string SLT;
  std::string LT;
  std::string LO_CAST;
  int32_t Udrzba = 0;
  std::string Zmena;
  std::string TVL;

  // Of its geometry, in m2.
  double GetPlocha() override;
  double GetVymera() override { return Vymera; }
  void SetVymera(double v) override { Vymera = v; }

  static void DescribeProperties(PropertyBuilder<Tgis_LT>& b);
};

}  // namespace ulmar
