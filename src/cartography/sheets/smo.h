#pragma once
// The derived state map (SMO) sheets over S-JTSK, 1:50 000 down to 1:2 000: the root holds
// the SMO-50 sheets of the sheet list, smaller sheets are made inside them on demand and
// named by column and row, counted from the north-east corner.
#include <cstdint>
#include <string>

#include "cartography/sheets/map_space.h"

namespace ulmar {

class TSMO_5;
class TSMO_10;
class TSMO_25;
class TSMO_50;
class TWCS;

class TSMO_2 : public TMapSpace {
  ULMAR_CLASS(TSMO_2, TMapSpace)

  int32_t Col = 0;
  int32_t Row = 0;

  double GetScale() override { return 2000; }
  virtual double SheetWidth() { return 1250; }
  virtual double SheetHeight() { return 1000; }
  std::string GetColRowText() override;

  // The neighbours: the sheet of this level one width or height away, through the root.
  TMapSpace* GetTopMapSpace() override;
  TMapSpace* GetBottomMapSpace() override;
  TMapSpace* GetLeftMapSpace() override;
  TMapSpace* GetRightMapSpace() override;
  std::string GetTopMSName() override;
  std::string GetBottomMSName() override;
  std::string GetLeftMSName() override;
  std::string GetRightMSName() override;
  std::string GetTopMSFullName() override;
  std::string GetBottomMSFullName() override;
  std::string GetLeftMSFullName() override;
  std::string GetRightMSFullName() override;
  TMapSpace* GetSelfCopyWithDetail() override;

  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

  static void DescribeProperties(PropertyBuilder<TSMO_2>& b);

protected:
  // The sheet, name and full name of this level at a point, through the root.
  virtual TMapSpace* SheetAt(TSMO* root, double x, double y);
  virtual std::string NameAt(TSMO* root, double x, double y);
  virtual std::string FullNameAt(TSMO* root, double x, double y);
  void ReadColRow(TReader& reader);
  void WriteColRow(TWriter& writer);
  // The map space's copy with Col and Row: the start of every copy with detail.
  TSMO_2* ColRowCopy();

private:
  template <class F>
  auto Beside(double dx, double dy, F f) -> decltype(f(nullptr, 0.0, 0.0));
};

class TSMO_5 : public TSMO_2 {
  ULMAR_CLASS(TSMO_5, TSMO_2)

  double GetScale() override { return 5000; }
  double SheetWidth() override { return 2500; }
  double SheetHeight() override { return 2000; }
  std::string GetColRowText() override;
  virtual TSMO_2* Create_SMO_2();
  TSMO_2* Add_SMO_2_ByCR(int32_t i, int32_t j);
  void MakeDetail() override;

  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;

protected:
  TMapSpace* SheetAt(TSMO* root, double x, double y) override;
  std::string NameAt(TSMO* root, double x, double y) override;
  std::string FullNameAt(TSMO* root, double x, double y) override;
};

class TSMO_10 : public TSMO_5 {
  ULMAR_CLASS(TSMO_10, TSMO_5)

  double GetScale() override { return 10000; }
  double SheetWidth() override { return 5000; }
  double SheetHeight() override { return 4000; }
  virtual TSMO_5* Create_SMO_5();
  TSMO_5* Add_SMO_5_ByCR(int32_t c, int32_t r);
  TSMO_5* Find_SMO_5_ByCR(int32_t c, int32_t r);
  void MakeDetail() override;

protected:
  TMapSpace* SheetAt(TSMO* root, double x, double y) override;
  std::string NameAt(TSMO* root, double x, double y) override;
  std::string FullNameAt(TSMO* root, double x, double y) override;
};

class TSMO_25 : public TSMO_5 {
  ULMAR_CLASS(TSMO_25, TSMO_5)

  double GetScale() override { return 25000; }
  double SheetWidth() override { return 12500; }
  double SheetHeight() override { return 10000; }
  std::string GetColRowText() override;
  // Links the existing SMO-5 sheets inside it as plain children.
  virtual void Make5Detail();
  void MakeDetail() override { Make5Detail(); }

protected:
  TMapSpace* SheetAt(TSMO* root, double x, double y) override;
  std::string NameAt(TSMO* root, double x, double y) override;
  std::string FullNameAt(TSMO* root, double x, double y) override;
};

class TSMO_50 : public TSMO_10 {
  ULMAR_CLASS(TSMO_50, TSMO_10)

  double GetScale() override { return 50000; }
  double SheetWidth() override { return 25000; }
  double SheetHeight() override { return 20000; }
  std::string GetColRowText() override { return {}; }
  std::string GetFullName() override { return GetName() + "  "; }

  virtual TSMO_10* Create_SMO_10();
  virtual TSMO_25* Create_SMO_25();
  virtual void Make10Detail();
  virtual void Make25Detail();
  void MakeDetail() override;
  // Copies (the caller owns them, named " ") with the 25 SMO-10 or the four SMO-25 sheets.
  virtual TMapSpace* GetSelfCopyWithDetail10();
  virtual TMapSpace* GetSelfCopyWithDetail25();

  TSMO_10* Add_SMO_10_ByCR(int32_t c, int32_t r);
  TSMO_10* Find_SMO_10_ByCR(int32_t c, int32_t r);
  TSMO_5* Add_SMO_5_ByCR(int32_t c, int32_t r);
  TSMO_25* Add_SMO_25_ByNo(int32_t n);
  TSMO_25* Add_SMO_25_ByCR(int32_t c, int32_t r);
  TSMO_25* Find_SMO_25(int32_t n);
  static int32_t Get25From5(int32_t c, int32_t r);

  static void DescribeProperties(PropertyBuilder<TSMO_50>& b);

protected:
  TMapSpace* SheetAt(TSMO* root, double x, double y) override;
  std::string NameAt(TSMO* root, double x, double y) override;
  std::string FullNameAt(TSMO* root, double x, double y) override;
};

// The root: the SMO-50 sheets of the sheet list.
class TSMO : public TSMO_50 {
  ULMAR_CLASS(TSMO, TSMO_50)

  void AfterConstruction() override;

  virtual TSMO_50* Create_SMO_50();
  virtual void Add_SMO_50(TSMO_50* sheet);
  // Sheet (col, row) of 25 x 20 km in S-JTSK.
  virtual TSMO_50* Add_SMO_50_ByName(int32_t col, int32_t row, const std::string& abbrev,
                                     const std::string& name);
  TSMO_5* Add_SMO_5_ByAbbrev(int32_t c, int32_t r, const std::string& abbrev);
  TSMO_50* Get_SMO_50_ByName(const std::string& name);  // letter case ignored
  TSMO_50* Get_SMO_50_ByAbbrev(const std::string& abbrev);

  TSMO_50* GetSMO_50(double x, double y);
  TSMO_25* GetSMO_25(double x, double y);
  TSMO_10* GetSMO_10(double x, double y);
  TSMO_5* GetSMO_5(double x, double y);
  TSMO_2* GetSMO_2(double x, double y);  // the SMO-2 at the point, when it was made

  std::string GetSMO_50Name(double x, double y);
  std::string GetSMO_25Name(double x, double y);
  std::string GetSMO_10Name(double x, double y);
  std::string GetSMO_5Name(double x, double y);
  std::string GetSMO_2Name(double x, double y);
  std::string GetSMO_50FullName(double x, double y);
  std::string GetSMO_25FullName(double x, double y);
  std::string GetSMO_10FullName(double x, double y);
  std::string GetSMO_5FullName(double x, double y);
  std::string GetSMO_2FullName(double x, double y);
  void GetSMONamesByCoord(double x, double y, std::string& n50, std::string& n25, std::string& n10,
                          std::string& n5, std::string& n2);

  // Reads a sheet list; sheets read before a bad record stay.
  void ReadSheetList(const std::string& path);
  void SetSMO50ByScript(const std::string& path) { ReadSheetList(path); }
  void SetAutoCreate50(bool on);
  void Create10DetailByEntity(TElement* e) { CreateDetailByEntity(e, false); }
  void Create5DetailByEntity(TElement* e) { CreateDetailByEntity(e, true); }

  static void DescribeProperties(PropertyBuilder<TSMO>& b);

private:
  // Column and row of the SMO-5 at the point in the SMO-50 (rounded, kept in 0..9).
  static void ColRowAt(TSMO_50* sheet, double x, double y, int32_t& c, int32_t& r);
  static int32_t Smo2NumberAt(TSMO_50* sheet, int32_t c, int32_t r, double x, double y);
  void CreateDetailByEntity(TElement* e, bool fives);

  TWeakRef<TWCS> wcs_;
};

}  // namespace ulmar
