#pragma once
// Selectors: tree walks that collect the elements for which a condition text is true into
// an output entity "Selected elements", without taking them over (the entity becomes one
// more owner of each). The condition is compiled once when the walk starts, by the condition
// language's creator (model/tools/condition_hooks.h). TReset walks a tree back to "no ID".
#include <cstdint>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/owner_entity.h"
#include "model/tools/recursor.h"

namespace ulmar {

class TSelector : public TRecursor {
  ULMAR_CLASS(TSelector, TRecursor)

  std::string Condition;

  // Created on first use, named "Condition Creator", and held among the tools.
  TTool* GetCondCreator();
  // The previous creator is freed.
  void SetCondCreator(TTool* creator);
  // The previous compiled condition is freed; the new one is held as a parameter.
  void SetCondition(TElement* condition);
  TElement* GetCompiledCondition() const { return condition_.Get(); }
  // The output entity, created on demand and set as Output; the caller owns it.
  TOwnerEntity* GetSelectedElements();

  // Compiles Condition; an empty one raises "Ocekavam indentifikator" at 1.
  void PrepareOutPut() override;
  bool QProcessBefore(TElement* element) override;  // true
  bool QProcessAfter(TElement* element) override;   // false

  static void DescribeProperties(PropertyBuilder<TSelector>& b);

protected:
  // The compiled condition on the element; false without one.
  bool ConditionHolds(TElement* element);
  void Keep(TElement* element);

private:
  TWeakRef<TTool> cond_creator_;
  TWeakRef<TElement> condition_;
  TWeakRef<TOwnerEntity> selected_;
};

// Every match whose class keeps owners.
class TAllSelector : public TSelector {
  ULMAR_CLASS(TAllSelector, TSelector)
  void Process(TElement* element) override;
};

// The topmost match of every branch: nothing below a kept element is looked at.
class TFirstSelector : public TSelector {
  ULMAR_CLASS(TFirstSelector, TSelector)

  bool QGoInside(TElement* element) override;
  void LeftInside(TElement* element) override;
  void Process(TElement* element) override;
  void PrepareOutPut() override;

protected:
  bool found_ = false;
};

// Only the first match of the whole walk.
class TAbsFirstSelector : public TSelector {
  ULMAR_CLASS(TAbsFirstSelector, TSelector)

  bool QGoInside(TElement* element) override;
  void Process(TElement* element) override;
  void PrepareOutPut() override;

protected:
  bool found_ = false;
};

// Matches down to the depth Maxlevel, or with OnlyLevel exactly at it.
class TLevelSelector : public TSelector {
  ULMAR_CLASS(TLevelSelector, TSelector)

  int32_t Maxlevel = 0;
  bool OnlyLevel = false;

  bool QGoInside(TElement* element) override;
  bool QProcessBefore(TElement* element) override;
  void Process(TElement* element) override;

  static void DescribeProperties(PropertyBuilder<TLevelSelector>& b);
};

// Puts the IDs of a tree back to "no ID" (-1); an element whose ID already was -1 is not
// entered again.
class TReset : public TRecursor {
  ULMAR_CLASS(TReset, TRecursor)

  bool QGoInside(TElement* element) override;
  bool QProcessBefore(TElement* element) override;  // true
  void Process(TElement* element) override;

private:
  int32_t id_before_ = -1;  // the ID of the element Process reset last
};

// The four selectors, in their registration order; TSelector and TReset are not registered.
void RegisterSelectorClasses();

}  // namespace ulmar
