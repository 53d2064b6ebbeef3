#pragma once
// A map space is one map sheet: a space of the space tree with a number, an abbreviation,
// a scale and the neighbour and detail operations that the sheet series fill in.
#include <cstdint>
#include <string>

#include "cartography/spaces/space_tree.h"
#include "cartography/zm/maps_zm.h"

namespace ulmar {

class TSMO;

class TMapSpace : public TSpaceTree {
  ULMAR_CLASS(TMapSpace, TSpaceTree)

  int32_t Cislo = 0;
  bool Selected = false;

  std::string GetZkratka() const { return zkratka_; }
  void SetZkratka(const std::string& a) { zkratka_ = a.substr(0, 4); }

  // Paper size in metres; 0 while the scale is 0.
  virtual double GetPageWidth();
  virtual double GetPageHeight();
  virtual double GetScale() { return 0; }
  virtual void SetScale(double) {}
  virtual TMapSpace* GetTopMapSpace() { return nullptr; }
  virtual TMapSpace* GetBottomMapSpace() { return nullptr; }
  virtual TMapSpace* GetLeftMapSpace() { return nullptr; }
  virtual TMapSpace* GetRightMapSpace() { return nullptr; }
  virtual std::string GetTopMSName() { return {}; }
  virtual std::string GetBottomMSName() { return {}; }
  virtual std::string GetLeftMSName() { return {}; }
  virtual std::string GetRightMSName() { return {}; }
  virtual std::string GetTopMSFullName() { return {}; }
  virtual std::string GetBottomMSFullName() { return {}; }
  virtual std::string GetLeftMSFullName() { return {}; }
  virtual std::string GetRightMSFullName() { return {}; }
  // The nearest SMO root among the sheet and its owners.
  virtual TSMO* GetSMO();
  // A copy (rectangle, name, abbreviation, number) with its detail made; the caller owns it.
  virtual TMapSpace* GetSelfCopyWithDetail();
  // The SMO-50's name, two spaces and the sheet's ColRowText; empty outside an SMO-50.
  virtual std::string GetFullName();
  virtual std::string GetColRowText() { return {}; }
  virtual void MakeDetail() {}

  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TMapSpace>& b);

protected:
  // A new sheet of the same class with the rectangle, name, abbreviation and number.
  TMapSpace* PlainCopy();

private:
  std::string zkratka_;
};

// A sheet of free size with a stored scale.
class TUserMapSpace : public TMapSpace {
  ULMAR_CLASS(TUserMapSpace, TMapSpace)

  double GetScale() override { return scale_; }
  void SetScale(double s) override { scale_ = s; }

  static void DescribeProperties(PropertyBuilder<TUserMapSpace>& b);

private:
  double scale_ = 0;
};

// A sheet whose scale and angle are those of its base-map sheet, the child "ZM".
class TZMSpace : public TMapSpace {
  ULMAR_CLASS(TZMSpace, TMapSpace)

  TMapsZM* GetZM();
  double GetScale() override;
  void SetScale(double s) override;  // rounded to an integer
  double GetAngle();
  double GetRAngle() { return -GetAngle(); }
  void SetZM(TMapsZM* source);

  static void DescribeProperties(PropertyBuilder<TZMSpace>& b);
};

}  // namespace ulmar
