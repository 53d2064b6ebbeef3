#pragma once
// The operators that work on values alone: arithmetic, comparisons, logic, mathematical
// functions, conversions and text tests. An operand of an unsuitable type, or no value,
// gives no value; float results beyond the range of doubles and division by zero raise the
// platform's float errors.
#include <cstdint>

#include "script/condition/operator.h"

namespace ulmar {

// Binary operators.
class TPlusOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TPlusOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TMinusOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TMinusOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
// Krat -- times (a * b)
class TKratOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TKratOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
// Deleno -- divided by (a / b, a float)
class TDelenoOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TDelenoOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TModOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TModOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TDivOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TDivOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TAndOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TAndOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TOrOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TOrOperator, TTwoPtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};

// Prefix operators and functions.
class TNotOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNotOperator, TOnePtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TUnMinusOperator : public TOnePtrOperator {
  ULMAR_CLASS(TUnMinusOperator, TOnePtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TUnPlusOperator : public TOnePtrOperator {
  ULMAR_CLASS(TUnPlusOperator, TOnePtrOperator)
  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;
};
class TAbsValOperator : public TOnePtrOperator {
  ULMAR_CLASS(TAbsValOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TRoundOperator : public TOnePtrOperator {
  ULMAR_CLASS(TRoundOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TTruncOperator : public TOnePtrOperator {
  ULMAR_CLASS(TTruncOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TCosOperator : public TOnePtrOperator {
  ULMAR_CLASS(TCosOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TSinOperator : public TOnePtrOperator {
  ULMAR_CLASS(TSinOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TArcTanOperator : public TOnePtrOperator {
  ULMAR_CLASS(TArcTanOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TExpOperator : public TOnePtrOperator {
  ULMAR_CLASS(TExpOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TFracOperator : public TOnePtrOperator {
  ULMAR_CLASS(TFracOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TLnOperator : public TOnePtrOperator {
  ULMAR_CLASS(TLnOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TSqrOperator : public TOnePtrOperator {
  ULMAR_CLASS(TSqrOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TSqrtOperator : public TOnePtrOperator {
  ULMAR_CLASS(TSqrtOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TOddOperator : public TOnePtrOperator {
  ULMAR_CLASS(TOddOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
// Na... -- "to ...": conversion of the operand to a Boolean
class TNaBooleanOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaBooleanOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TNaCharOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaCharOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TNaByteOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaByteOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TNaFloatOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaFloatOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TNaStringOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaStringOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TNaIntegerOperator : public TOnePtrOperator {
  ULMAR_CLASS(TNaIntegerOperator, TOnePtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

// The six comparisons share the operand rules; each answers its own test.
class TCompareOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TCompareOperator, TTwoPtrOperator)

  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void GetTypeInfo() override;

protected:
  // False in `ok` when the operand types are not comparable by this operator.
  virtual bool Compare(TTypeElement& a, TTypeElement& b, bool& ok);
  // The same for plain values; false in `ok` also where the element way is needed.
  virtual bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok);
};

// Rovno -- equal (=)
class TRovnoOperator : public TCompareOperator {
  ULMAR_CLASS(TRovnoOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};
// Ruzne -- different (<>)
class TRuzneOperator : public TCompareOperator {
  ULMAR_CLASS(TRuzneOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};
// Mensi -- less (<)
class TMensiOperator : public TCompareOperator {
  ULMAR_CLASS(TMensiOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};
// Vetsi -- greater (>)
class TVetsiOperator : public TCompareOperator {
  ULMAR_CLASS(TVetsiOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};
// MensiRovno -- less or equal (<=)
class TMensiRovnoOperator : public TCompareOperator {
  ULMAR_CLASS(TMensiRovnoOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};
// VetsiRovno -- greater or equal (>=)
class TVetsiRovnoOperator : public TCompareOperator {
  ULMAR_CLASS(TVetsiRovnoOperator, TCompareOperator)

protected:
  bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;
  bool ComparePlain(const TPlainValue& a, const TPlainValue& b, bool& ok) override;
};

// CONTAINSTEXT (mode 0), STARTSTEXT (1) and ENDSTEXT (2), ignoring case.
class TSubstrOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TSubstrOperator, TTwoPtrOperator)

  int32_t Mode = 0;

  void DoIt() override;
  void GetTypeInfo() override;
};

}  // namespace ulmar
