#pragma once
// Tools that reorder the children of their input entity in place by one or two published
// properties read by name.
#include <cstdint>
#include <string>
#include <vector>

#include "model/tools/ranked_sequence.h"
#include "model/tools/tool.h"

namespace ulmar {

class TSortElements : public TTool {
  ULMAR_CLASS(TSortElements, TTool)

  std::string PropertyName;   // compared first
  std::string PropertyName1;  // compared second (two integers only)
  bool Down = false;          // reverses the whole result, equal runs included

  // Negative when a sorts before b, 0 when equal, positive when after; here always after.
  virtual int CompareElements(TElement* a, TElement* b);
  // The positional parameter that stands for Down.
  virtual int DownPropertyNumber();

  // Sorts the input's children in place; nothing unless it is an entity with children.
  void DoIt() override;

  // Position 0 is PropertyName, position 1 is Down.
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TSortElements>& b);

protected:
  // The children's indexes in sorted order, from each child's key read once; false when
  // the class compares otherwise (a descendant with its own CompareElements), which then
  // sorts by CompareElements pair by pair.
  virtual bool OrderByKeys(const std::vector<TElement*>& children, std::vector<int>& order);

private:
  TRankedSequence work_;  // references only, emptied after every run
};

// Texts without regard to letter case, in the locale's order.
class TSortElementsByString : public TSortElements {
  ULMAR_CLASS(TSortElementsByString, TSortElements)
  int CompareElements(TElement* a, TElement* b) override;

protected:
  bool OrderByKeys(const std::vector<TElement*>& children, std::vector<int>& order) override;
};

class TSortElementsByInteger : public TSortElements {
  ULMAR_CLASS(TSortElementsByInteger, TSortElements)
  int CompareElements(TElement* a, TElement* b) override;

protected:
  bool OrderByKeys(const std::vector<TElement*>& children, std::vector<int>& order) override;
};

// PropertyName as integers, then PropertyName1 on equality.
class TSortElementsBy2Integers : public TSortElements {
  ULMAR_CLASS(TSortElementsBy2Integers, TSortElements)
  int CompareElements(TElement* a, TElement* b) override;
  int DownPropertyNumber() override;  // 2
  // Position 0 is PropertyName, 1 is PropertyName1, 2 is Down.
  static std::string PositionalName(int n);

protected:
  bool OrderByKeys(const std::vector<TElement*>& children, std::vector<int>& order) override;
};

// Texts read as floats with either decimal separator.
class TSortElementsByFloat : public TSortElements {
  ULMAR_CLASS(TSortElementsByFloat, TSortElements)
  int CompareElements(TElement* a, TElement* b) override;

protected:
  bool OrderByKeys(const std::vector<TElement*>& children, std::vector<int>& order) override;
};

}  // namespace ulmar
