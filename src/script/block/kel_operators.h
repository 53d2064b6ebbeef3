#pragma once
// The expression operators of the block-structured language. An operator is a technology
// whose sub-tools are its operands; DoIt leaves a fresh typed value in Output, which its
// consumer takes over or lets the operator free (CleanData); inside a run operators pass
// plain values (Eval). The same tree tells the
// compiler which value types it may yield (GetTypeInfo ... ClearTypeInfo). Operand
// mismatches raise TLangError, which TRY does not catch; a zero divisor is a run-time error.
#include <memory>
#include <string>

#include "model/classes/class_definition.h"
#include "model/tools/technology.h"
#include "model/values/value_operations.h"
#include "script/block/kel_value.h"
#include "script/block/lang_errors.h"

namespace ulmar {

class TKelOperator : public TTechnology {
  ULMAR_CLASS(TKelOperator, TTechnology)

  // Both act only between GetTypeInfo and ClearTypeInfo.
  virtual bool GetTypeItem(TType type) const;
  virtual void SetTypeItem(TType type, bool flag);
  virtual TTypeList* GetTypeList() const { return type_list_.get(); }
  virtual void SetTypeList(std::unique_ptr<TTypeList> list) { type_list_ = std::move(list); }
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

  // Output: a new element of the value that Eval gives, none without one.
  void DoIt() override;
  // The operator's value into `out` (none here). Each evaluation has its own values, so an
  // operand may run this very operator again (a recursive call) before it is done.
  virtual void Eval(TKelValue& out) { out.Clear(); }
  // The value where the operator holds it (a constant, a variable's slot) or else evaluated
  // into `temp`; valid until the next step of the run.
  virtual const TKelValue& Fetch(TKelValue& temp) {
    Eval(temp);
    return temp;
  }
  // The value as a condition: error 2 without a value, 10 for one that is no truth value.
  virtual bool Condition() {
    TKelValue value;
    Eval(value);
    if (!value.Has) throw TRunTimeError(2);
    if (value.Type != _Boolean) throw TRunTimeError(10);
    return value.Int != 0;
  }
  // A leaf (a constant or a variable in the value stack) fetches its value running nothing
  // else: no call, no change of any value.
  enum TLeaf : uint8_t { NoLeaf, ConstLeaf, VariableLeaf };
  virtual TLeaf Leaf() const { return NoLeaf; }
  // Resolves the children now: a parent that reads a leaf where it is held readies it once.
  void ReadyNow() { Ready(); }

protected:
  void SetTypes(unsigned mask) { type_list_ = std::make_unique<TTypeList>(TypeListOf(mask)); }
  // Resolves the children for this run: each class takes its own, then its parent's.
  virtual void Prepare() {}
  void Ready() { cache_.Ready(*this); }
  friend class TKelCache;

private:
  std::unique_ptr<TTypeList> type_list_;
  TKelCache cache_;
};

class TKelPtrOperator : public TKelOperator {
  ULMAR_CLASS(TKelPtrOperator, TKelOperator)

  // The previous operand is freed; the new one becomes a sub-tool.
  virtual void SetFirstOperator(TKelOperator* op);
  virtual TKelOperator* GetFirstOperator() const { return first_.Get(); }

protected:
  void Prepare() override { first_op_ = first_.Get(); }
  // The first operand's value; none without an operand.
  void ReadFirst(TKelValue& a) {
    if (first_op_) first_op_->Eval(a);
  }
  // A value of an operator's operand: error 12 for none, 3 for one that is no typed value.
  [[gnu::always_inline]] static void Need(const TKelValue& value) {
    if (!value.Has || value.Type == _Other) [[unlikely]]
      Refuse(value);
  }
  [[noreturn]] static void Refuse(const TKelValue& value);  // the error of Need
  unsigned FirstTypes() const { return TypesOf(GetFirstOperator()); }
  TKelOperator* first_op_ = nullptr;

private:
  TWeakRef<TKelOperator> first_;
};

class TKelTwoPtrOperator : public TKelPtrOperator {
  ULMAR_CLASS(TKelTwoPtrOperator, TKelPtrOperator)

  virtual void SetSecondOperator(TKelOperator* op);
  virtual TKelOperator* GetSecondOperator() const { return second_.Get(); }

protected:
  void Prepare() override;  // leaves are readied here
  // `body(a, b, owned)` on both operands' values: the second runs only when the first gave
  // one, and both must be typed values (errors 12 and 3). A leaf's value is read where it is
  // held; the first is held there only when the second is a leaf too. `owned` is the first
  // value when it was evaluated into a temporary that `body` may take over, else null.
  template <class Body>
  auto Binary(Body body);
  // AND and OR: a first value that is no truth value gives none.
  void Decide(TKelValue& out, bool deciding);
  template <class Rule>
  void BinaryTypes(Rule rule) {
    SetTypes(BinaryTypeMask(FirstTypes(), TypesOf(GetSecondOperator()), rule));
  }
  TKelOperator* second_op_ = nullptr;
  TLeaf first_leaf_ = NoLeaf, second_leaf_ = NoLeaf;
  bool variable_whole_ = false;  // a variable and a whole-number constant (`n - 1`, `i < 10`)

private:
  TWeakRef<TKelOperator> second_;
};

// A literal: each run yields a copy of the constant.
class TKelConst : public TKelOperator {
  ULMAR_CLASS(TKelConst, TKelOperator)

  TTypeElement* GetConst() const { return const_.Get(); }
  // Frees the previous constant and owns the new one.
  virtual void SetConst(TTypeElement* value);

  void Eval(TKelValue& out) override;
  const TKelValue& Fetch(TKelValue&) override {
    Ready();
    return value_;
  }
  const TKelValue& Held() const { return value_; }  // once ready
  TLeaf Leaf() const override { return ConstLeaf; }
  void GetTypeInfo() override;

protected:
  void Prepare() override { value_.FromElement(const_.Get()); }

private:
  TWeakRef<TTypeElement> const_;
  TKelValue value_;
};

class TKelUnMinus : public TKelPtrOperator {
  ULMAR_CLASS(TKelUnMinus, TKelPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelNot : public TKelPtrOperator {
  ULMAR_CLASS(TKelNot, TKelPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};

class TKelPlus : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelPlus, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelMinus : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelMinus, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelKrat : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelKrat, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelDeleno : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelDeleno, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelMod : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelMod, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelDiv : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelDiv, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};

// The six comparisons: operands of different types must both be numbers; the first
// operand's type decides how they compare.
class TKelCompare : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelCompare, TKelTwoPtrOperator)

  void Eval(TKelValue& out) override;
  bool Condition() override;  // always a truth value
  void GetTypeInfo() override;
  // Condition without a virtual lookup (kel_binary.h).
  [[gnu::always_inline]] inline bool Decide();

protected:
  // Whether the comparison holds; error 3 for a pair it cannot compare.
  virtual bool Compare(const TKelValue& a, const TKelValue& b);
  // The ordering comparisons answer this for the order of the two values.
  virtual bool Holds(int order) const;
  // = for every comparable pair, truth values included.
  static bool Equal(const TKelValue& a, const TKelValue& b);
  // The types of = and <>: those of the ordering comparisons and two truth values.
  void EqualityTypes();
  void Prepare() override;

private:
  // The comparison of two whole numbers, known for the six classes here.
  enum TWhole : uint8_t { NotKnown, Greater, Less, NotLess, NotGreater, Same, NotSame };
  TWhole whole_ = NotKnown;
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
  bool Compare(const TKelValue& a, const TKelValue& b) override;
};
class TKelRuzne : public TKelCompare {
  ULMAR_CLASS(TKelRuzne, TKelCompare)

  void GetTypeInfo() override;

protected:
  bool Compare(const TKelValue& a, const TKelValue& b) override;
};

// Short-cut logic: a first value that is no truth value gives no value and no error.
class TKelAnd : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelAnd, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};
class TKelOr : public TKelTwoPtrOperator {
  ULMAR_CLASS(TKelOr, TKelTwoPtrOperator)
  void Eval(TKelValue& out) override;
  void GetTypeInfo() override;
};

// Whether a value of the source type may be stored into a target of the target type.
inline bool AssignmentCompatible(TType target, TType source) {
  if (target == source || target == _Other) return true;
  switch (target) {
    case _Float: return source == _Byte || source == _Integer;
    case _String: return source == _Char;
    case _Integer: return source == _Byte;
    default: return false;
  }
}

}  // namespace ulmar
