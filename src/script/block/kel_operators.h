#pragma once
// The expression operators of the block-structured language. An operator is a technology
// whose sub-tools are its operands; DoIt leaves a fresh typed value in Output, which its
// consumer takes over or lets the operator free (CleanData). The same tree tells the
// compiler which value types it may yield (GetTypeInfo ... ClearTypeInfo). Operand
// mismatches raise TLangError, which TRY does not catch; a zero divisor is a run-time error.
#include <memory>
#include <string>

#include "model/classes/class_definition.h"
#include "model/tools/technology.h"
#include "model/values/value_operations.h"
#include "script/block/lang_errors.h"

namespace ulmar {

class TKelOperator : public TTechnology {
  ULMAR_CLASS(TKelOperator, TTechnology)

  // Both act only between GetTypeInfo and ClearTypeInfo.
  virtual bool GetTypeItem(TType type) const;
  virtual void SetTypeItem(TType type, bool flag);
  virtual TTypeList* GetTypeList() const { return type_list_.get(); }
  virtual void SetTypeList(std::unique_ptr<TTypeList> list) { type_list_ = std::move(list); }
  // Frees the operands' values once this operator has built its own.
  virtual void ClearResults() {}
  // Frees the value in Output when nothing else owns it, and forgets it.
  virtual void CleanData();
  // A new set of the types this operator may yield; empty here.
  virtual void GetTypeInfo();
  virtual void ClearTypeInfo() { type_list_.reset(); }
  // Whether any type is possible at all.
  virtual bool TypeCheck();

  // The members of the set as a mask, 0 without a set.
  unsigned TypeMask() const;
  // The types an operator may yield, its set released again; 0 for none.
  static unsigned TypesOf(TKelOperator* op);

protected:
  void SetTypes(unsigned mask) { type_list_ = std::make_unique<TTypeList>(TypeListOf(mask)); }
  // The tool's own step of a run, and no value yet.
  void BeginEvaluation();

private:
  std::unique_ptr<TTypeList> type_list_;
};

class TKelPtrOperator : public TKelOperator {
  ULMAR_CLASS(TKelPtrOperator, TKelOperator)

  // The previous operand is freed; the new one becomes a sub-tool.
  virtual void SetFirstOperator(TKelOperator* op);
  virtual TKelOperator* GetFirstOperator() const { return first_.Get(); }
  virtual void SetFirstResult(TElement* value) { first_result_ = value; }
  virtual TElement* GetFirstResult() const { return first_result_; }
  // Runs the first operand and keeps its value; none without an operand.
  virtual void ReadFirstResult();
  void ClearResults() override;

  // Runs the body of an evaluation; the operands' values are released afterwards, also
  // when it raises. An operand may run this very operator again (a recursive call) before
  // it is done, so the values it holds are put back for the evaluation that was waiting.
  template <class Body>
  void Evaluate(Body body) {
    const Pending pending = PendingResults();
    BeginEvaluation();
    try {
      body();
    } catch (...) {
      ClearResults();
      RestoreResults(pending);
      throw;
    }
    ClearResults();
    RestoreResults(pending);
  }

  // The typed value of the first operand: error 12 for none, 3 for an element that is no
  // typed value.
  TTypeElement& FirstValue();

protected:
  // The operands' values of an evaluation under way.
  struct Pending {
    TElement* first = nullptr;
    TElement* second = nullptr;
  };
  virtual Pending PendingResults() const { return {first_result_, nullptr}; }
  virtual void RestoreResults(const Pending& pending) { first_result_ = pending.first; }
  // Takes the value an operand left in its Output, which then holds none: the operand
  // may run again before the value is used.
  static TElement* TakeOperandResult(TKelOperator* op);
  // Frees a value taken from an operand when nothing else owns it.
  static void ReleaseResult(TElement* value);

  // An operator of one operand whose computation gives none for an unfitting type.
  template <class Compute>
  void EvaluateUnary(Compute compute) {
    Evaluate([&] {
      ReadFirstResult();
      TTypeElement* value = compute(FirstValue());
      if (!value) throw TLangError(3);
      SetOutput(value);
    });
  }
  unsigned FirstTypes() const { return TypesOf(GetFirstOperator()); }

private:
  TWeakRef<TKelOperator> first_;
  TElement* first_result_ = nullptr;
};

class TKelTwoPtrOperator : public TKelPtrOperator {
  ULMAR_CLASS(TKelTwoPtrOperator, TKelPtrOperator)

  virtual void SetSecondOperator(TKelOperator* op);
  virtual TKelOperator* GetSecondOperator() const { return second_.Get(); }
  virtual void SetSecondResult(TElement* value) { second_result_ = value; }
  virtual TElement* GetSecondResult() const { return second_result_; }
  // Runs the second operand only when the first gave a value.
  virtual void ReadSecondResult();
  void ClearResults() override;

  TTypeElement& SecondValue();

protected:
  // Both operands read, then the computation; none from it is a type mismatch.
  template <class Compute>
  void EvaluateBinary(Compute compute) {
    Evaluate([&] {
      ReadFirstResult();
      ReadSecondResult();
      TTypeElement& a = FirstValue();
      TTypeElement* value = compute(a, SecondValue());
      if (!value) throw TLangError(3);
      SetOutput(value);
    });
  }
  Pending PendingResults() const override { return {GetFirstResult(), second_result_}; }
  void RestoreResults(const Pending& pending) override {
    TKelPtrOperator::RestoreResults(pending);
    second_result_ = pending.second;
  }
  template <class Rule>
  void BinaryTypes(Rule rule) {
    SetTypes(BinaryTypeMask(FirstTypes(), TypesOf(GetSecondOperator()), rule));
  }

private:
  TWeakRef<TKelOperator> second_;
  TElement* second_result_ = nullptr;
};

// A literal: each run yields a copy of the constant.
class TKelConst : public TKelOperator {
  ULMAR_CLASS(TKelConst, TKelOperator)

  TTypeElement* GetConst() const { return const_.Get(); }
  // Frees the previous constant and owns the new one.
  virtual void SetConst(TTypeElement* value);

  void DoIt() override;
  void GetTypeInfo() override;

private:
  TWeakRef<TTypeElement> const_;
};

class TKelUnMinus : public TKelPtrOperator {
  ULMAR_CLASS(TKelUnMinus, TKelPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelNot : public TKelPtrOperator {
  ULMAR_CLASS(TKelNot, TKelPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

class TKelPlus : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelPlus, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelMinus : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelMinus, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelKrat : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelKrat, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelDeleno : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelDeleno, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelMod : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelMod, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelDiv : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelDiv, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

// The six comparisons: operands of different types must both be numbers; the first
// operand's type decides how they compare.
class TKelCompare : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelCompare, TKelTwoPtrOperator)

  void DoIt() override;
  void GetTypeInfo() override;

protected:
  // Whether the comparison holds; error 3 for a pair it cannot compare.
  virtual bool Compare(const TTypeElement& a, const TTypeElement& b);
  // The ordering comparisons answer this for the order of the two values.
  virtual bool Holds(int order) const;
  // = for every comparable pair, truth values included.
  static bool Equal(const TTypeElement& a, const TTypeElement& b);
  // The types of = and <>: those of the ordering comparisons and two truth values.
  void EqualityTypes();
};

class TKelVetsi : public TKelCompare {
  ULMAR_CLASS(TKelVetsi, TKelCompare)

protected:
  bool Holds(int order) const override { return order > 0; }
};
class TKelMensi : public TKelCompare {
  ULMAR_CLASS(TKelMensi, TKelCompare)

protected:
  bool Holds(int order) const override { return order < 0; }
};
class TKelVetsiRovno : public TKelCompare {
  ULMAR_CLASS(TKelVetsiRovno, TKelCompare)

protected:
  bool Holds(int order) const override { return order >= 0; }
};
class TKelMensiRovno : public TKelCompare {
  ULMAR_CLASS(TKelMensiRovno, TKelCompare)

protected:
  bool Holds(int order) const override { return order <= 0; }
};
// = and <> compare truth values too; numbers are equal within 1E-13, and <> is exactly the
// negation of =.
class TKelRovno : public TKelCompare {
  ULMAR_CLASS(TKelRovno, TKelCompare)

  void GetTypeInfo() override;

protected:
  bool Compare(const TTypeElement& a, const TTypeElement& b) override;
};
class TKelRuzne : public TKelCompare {
  ULMAR_CLASS(TKelRuzne, TKelCompare)

  void GetTypeInfo() override;

protected:
  bool Compare(const TTypeElement& a, const TTypeElement& b) override;
};

// Short-cut logic: a first value that is no truth value gives no value and no error.
class TKelAnd : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelAnd, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};
class TKelOr : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelOr, TKelTwoPtrOperator)
  void DoIt() override;
  void GetTypeInfo() override;
};

// Whether a value of the source type may be stored into a target of the target type.
bool AssignmentCompatible(TType target, TType source);

}  // namespace ulmar
