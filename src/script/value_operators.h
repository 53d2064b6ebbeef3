#pragma once
// The operators that work on values alone: arithmetic, comparisons, logic, mathematical
// functions, conversions and text tests. An operand of an unsuitable type, or no value,
// gives no value; float results beyond the range of doubles and division by zero raise the
// platform's float errors.
#include <cstdint>

#include "script/operator.h"

namespace ulmar {

#define ULMAR_VALUE_OPERATOR(Class, Base) \
  class Class : public Base {             \
    ULMAR_CLASS(Class, Base)              \
    void DoIt() override;                 \
    void GetTypeInfo() override;          \
  };

// Binary operators.
ULMAR_VALUE_OPERATOR(TPlusOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TMinusOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TKratOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TDelenoOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TModOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TDivOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TAndOperator, TTwoPtrOperator)
ULMAR_VALUE_OPERATOR(TOrOperator, TTwoPtrOperator)

// Prefix operators and functions.
ULMAR_VALUE_OPERATOR(TNotOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TUnMinusOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TUnPlusOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TAbsValOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TRoundOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TTruncOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TCosOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TSinOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TArcTanOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TExpOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TFracOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TLnOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TSqrOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TSqrtOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TOddOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaBooleanOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaCharOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaByteOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaFloatOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaStringOperator, TOnePtrOperator)
ULMAR_VALUE_OPERATOR(TNaIntegerOperator, TOnePtrOperator)

#undef ULMAR_VALUE_OPERATOR

// The six comparisons share the operand rules; each answers its own test.
class TCompareOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TCompareOperator, TTwoPtrOperator)

  void DoIt() override;
  void GetTypeInfo() override;

protected:
  // False in `ok` when the operand types are not comparable by this operator.
  virtual bool Compare(TTypeElement& a, TTypeElement& b, bool& ok);
};

#define ULMAR_COMPARE_OPERATOR(Class)                                     \
  class Class : public TCompareOperator {                                 \
    ULMAR_CLASS(Class, TCompareOperator)                                  \
                                                                          \
  protected:                                                              \
    bool Compare(TTypeElement& a, TTypeElement& b, bool& ok) override;    \
  };

ULMAR_COMPARE_OPERATOR(TRovnoOperator)
ULMAR_COMPARE_OPERATOR(TRuzneOperator)
ULMAR_COMPARE_OPERATOR(TMensiOperator)
ULMAR_COMPARE_OPERATOR(TVetsiOperator)
ULMAR_COMPARE_OPERATOR(TMensiRovnoOperator)
ULMAR_COMPARE_OPERATOR(TVetsiRovnoOperator)

#undef ULMAR_COMPARE_OPERATOR

// CONTAINSTEXT (mode 0), STARTSTEXT (1) and ENDSTEXT (2), ignoring case.
class TSubstrOperator : public TTwoPtrOperator {
  ULMAR_CLASS(TSubstrOperator, TTwoPtrOperator)

  int32_t Mode = 0;

  void DoIt() override;
  void GetTypeInfo() override;
};

}  // namespace ulmar
