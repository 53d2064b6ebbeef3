#pragma once
// Compiled conditions and expressions are trees of operators. An operator is a technology
// whose sub-tools are its operands; DoIt computes its value and leaves it as Output, a
// typed value element (or none for no value). Values of the operands are released as soon
// as their parent has used them; the root's value belongs to whoever ran the root until it
// calls CleanData. One parameter table, a child of every node, carries the element that the
// tree is evaluated on.
#include <array>
#include <cstdint>
#include <memory>

#include "model/classes/class_definition.h"
#include "model/tools/technology.h"
#include "model/values/plain_value.h"
#include "model/values/type_elements.h"
#include "model/values/value_operations.h"
#include "script/condition/short_list.h"

namespace ulmar {

class TOperator : public TTechnology {
  ULMAR_CLASS(TOperator, TTechnology)

  virtual void SetFirstOperator(TOperator* op) = 0;
  virtual TOperator* GetFirstOperator() const = 0;
  virtual void SetSecondOperator(TOperator* op) = 0;
  virtual TOperator* GetSecondOperator() const = 0;
  virtual void SetFirstResult(TElement* value) = 0;
  virtual TElement* GetFirstResult() const = 0;
  virtual void SetSecondResult(TElement* value) = 0;
  virtual TElement* GetSecondResult() const = 0;
  virtual void SetIndex(int32_t index) = 0;
  virtual int32_t GetIndex() const = 0;
  virtual void ClearResults() = 0;
  virtual void SetParamsTable(TShortList* table) = 0;
  virtual TShortList* GetParamsTable() = 0;
  virtual bool GetTypeItem(TType type) const = 0;
  virtual void SetTypeItem(TType type, bool flag) = 0;
  virtual TTypeList* GetTypeList() const = 0;
  virtual void SetTypeList(std::unique_ptr<TTypeList> list) = 0;
  virtual void SetParamItem(int index, TElement* element) = 0;
  virtual TElement* GetParamItem(int index) = 0;
  virtual void ReadFirstResult() = 0;
  virtual void ReadSecondResult() = 0;
  virtual void CleanData() = 0;
  virtual bool TypeCheck() = 0;
  virtual void GetTypeInfo() = 0;
  virtual void ClearTypeInfo() = 0;
  // The value computed without value elements, by the operators of integers, floats and
  // truth values; false where the tree needs the element way (DoIt) for it. Only operators
  // that read nothing but their operands answer, so a tree that answers false part way
  // has run nothing that DoIt would not run again in the same order.
  virtual bool PlainValue(TPlainValue&) { return false; }
};

class TNoPtrOperator : public TOperator {
  ULMAR_CLASS(TNoPtrOperator, TOperator)

  // Without operands: giving one raises EInvalidOp, reading one gives none.
  void SetFirstOperator(TOperator* op) override;
  TOperator* GetFirstOperator() const override { return nullptr; }
  void SetSecondOperator(TOperator* op) override;
  TOperator* GetSecondOperator() const override { return nullptr; }
  void SetFirstResult(TElement*) override {}
  TElement* GetFirstResult() const override { return nullptr; }
  void SetSecondResult(TElement*) override {}
  TElement* GetSecondResult() const override { return nullptr; }
  void ReadFirstResult() override {}
  void ReadSecondResult() override {}
  void ClearResults() override {}

  void SetIndex(int32_t index) override { Index = index; }
  int32_t GetIndex() const override { return Index; }
  void SetParamsTable(TShortList* table) override;
  TShortList* GetParamsTable() override;  // a new empty table when there is none
  bool GetTypeItem(TType type) const override;
  void SetTypeItem(TType type, bool flag) override;
  TTypeList* GetTypeList() const override { return type_list_.get(); }
  void SetTypeList(std::unique_ptr<TTypeList> list) override { type_list_ = std::move(list); }
  void SetParamItem(int index, TElement* element) override;
  TElement* GetParamItem(int index) override;
  // Frees the value when nothing owns it, and forgets it.
  void CleanData() override;
  bool TypeCheck() override;
  void ClearTypeInfo() override;

  // The element in the parameter slot of the index: the element under evaluation.
  TElement* GetParamElement() { return GetParamItem(Index); }

  int32_t Index = 0;

  // Replaces the value in Output; nothing is freed.
  void SetValue(TElement* value) { SetOutput(value); }

protected:
  // A new, all-false type list.
  TTypeList& NewTypeList();

private:
  std::unique_ptr<TTypeList> type_list_;
  TWeakRef<TShortList> params_;
};

class TOnePtrOperator : public TNoPtrOperator {
  ULMAR_CLASS(TOnePtrOperator, TNoPtrOperator)

  // The previous operand is freed; the new one becomes one of the operator's tools.
  void SetFirstOperator(TOperator* op) override;
  TOperator* GetFirstOperator() const override { return first_.Get(); }
  void SetFirstResult(TElement* value) override { first_result_ = value; }
  TElement* GetFirstResult() const override { return first_result_; }
  void ReadFirstResult() override;
  void ClearResults() override;
  void SetParamsTable(TShortList* table) override;

  // Runs the body with the operand values released afterwards, also when it raises.
  template <class Body>
  void Evaluate(Body body) {
    SetValue(nullptr);
    try {
      body();
    } catch (...) {
      ClearResults();
      throw;
    }
    ClearResults();
  }

private:
  TWeakRef<TOperator> first_;
  TElement* first_result_ = nullptr;
};

class TTwoPtrOperator : public TOnePtrOperator {
  ULMAR_CLASS(TTwoPtrOperator, TOnePtrOperator)

  void SetSecondOperator(TOperator* op) override;
  TOperator* GetSecondOperator() const override { return second_.Get(); }
  void SetSecondResult(TElement* value) override { second_result_ = value; }
  TElement* GetSecondResult() const override { return second_result_; }
  // Runs the second operand only when the first yielded a value.
  void ReadSecondResult() override;
  void ClearResults() override;
  void SetParamsTable(TShortList* table) override;

private:
  TWeakRef<TOperator> second_;
  TElement* second_result_ = nullptr;
};

// A literal, NIL or a caller's variable: its value is the constant element itself.
class TConstOperator : public TNoPtrOperator {
  ULMAR_CLASS(TConstOperator, TNoPtrOperator)

  TElement* GetConst() const { return constant_.Get(); }
  // The previous constant is let go as a child; the new one becomes a child.
  void SetConst(TElement* value);

  void DoIt() override;
  bool PlainValue(TPlainValue& value) override;
  void CleanData() override {}  // constants survive every evaluation
  void GetTypeInfo() override;

private:
  TWeakRef<TElement> constant_;
  bool typed_ = false;  // the constant is a typed value (an element keeps its class)
};

// A condition: true exactly when its operand yields a true _Boolean.
class TCondition : public TOnePtrOperator {
  ULMAR_CLASS(TCondition, TOnePtrOperator)

  virtual bool IsTrue();
  void DoIt() override;  // a new _Boolean of IsTrue
  void GetTypeInfo() override;
};

// The low 32 bits of a finite whole float value, as a signed integer.
int32_t LowBits32(double whole);

}  // namespace ulmar
