#pragma once
// The element and property procedure tools that line scripts call by class name: creating,
// finding, moving and freeing elements, properties by name, and sums and means of a property
// over the children of an entity. None raises or shows anything: a tool whose Input is
// missing or of the wrong class does nothing, and failures show only as an empty Output or
// the default Result. Numbers are read from property text with StrToExtended and written
// back in the shortest float text.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TCreateElement : public TTool {
  ULMAR_CLASS(TCreateElement, TTool)

  std::string NameOfClass;
  std::string ElementName;

  // A new element of the class, named and added to the entity Input; it becomes Output.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TCreateElement>& b);

protected:
  // The new element named, or none for an unknown class.
  TElement* MakeElement() const;
};

// The same without a parent.
class TCreate : public TCreateElement {
  ULMAR_CLASS(TCreate, TCreateElement)

  void DoIt() override;
};

class TCreateTool : public TTool {
  ULMAR_CLASS(TCreateTool, TTool)

  std::string NameOfTool;
  std::string ElementName;

  // A new tool of the class, named and added to the technology Input with AddTool.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TCreateTool>& b);
};

class TFindOrCreateElement : public TCreateElement {
  ULMAR_CLASS(TFindOrCreateElement, TCreateElement)

  void DoIt() override;
};

class TDoIt : public TTool {
  ULMAR_CLASS(TDoIt, TTool)

  void DoIt() override;
};

// Frees Input whatever its other owners. An element that keeps no list of its owners while
// a container still holds it is not freed: the container would go on with a destroyed
// element. The world, a running script and what owns one are refused with an error, as the
// line script's FREE refuses them.
class TFree : public TTool {
  ULMAR_CLASS(TFree, TTool)

  void DoIt() override;
};

// Refuses the world and an entity that owns a running script.
class TFreeAll : public TTool {
  ULMAR_CLASS(TFreeAll, TTool)

  void DoIt() override;
};

class TAddElement : public TTool {
  ULMAR_CLASS(TAddElement, TTool)

  TElement* GetElementToAdd() const { return ElementToAdd.Get(); }
  void SetElementToAdd(TElement* element) { ElementToAdd = element; }

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TAddElement>& b);

private:
  TWeakRef<TElement> ElementToAdd;
};

class TFindOwnerByClass : public TTool {
  ULMAR_CLASS(TFindOwnerByClass, TTool)

  std::string OwnerClass;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFindOwnerByClass>& b);
};

class TFindOwnerByName : public TTool {
  ULMAR_CLASS(TFindOwnerByName, TTool)

  std::string OwnerName;

  void DoIt() override;  // the name compared exactly
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFindOwnerByName>& b);
};

class TFindElementByName : public TTool {
  ULMAR_CLASS(TFindElementByName, TTool)

  std::string ElementName;

  void DoIt() override;  // letter case ignored
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFindElementByName>& b);
};

class TFindElementByClass : public TTool {
  ULMAR_CLASS(TFindElementByClass, TTool)

  std::string ClassOfElement;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFindElementByClass>& b);
};

class TFindClassInOwnersWithOwner : public TTool {
  ULMAR_CLASS(TFindClassInOwnersWithOwner, TTool)

  std::string NameOfClass;
  bool aFirst = false;

  TEntity* GetOwner() const { return anOwner.Get(); }
  void SetOwner(TEntity* entity) { anOwner = entity; }

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFindClassInOwnersWithOwner>& b);

private:
  TWeakRef<TEntity> anOwner;
};

class TIsMyOwner : public TResultTool {
  ULMAR_CLASS(TIsMyOwner, TResultTool)

  TEntity* GetEntity() const { return anEntity.Get(); }
  void SetEntity(TEntity* entity) { anEntity = entity; }

  void DoIt() override;  // "true" or "false"
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TIsMyOwner>& b);

private:
  TWeakRef<TEntity> anEntity;
};

class TGetPropertyStringByName : public TResultTool {
  ULMAR_CLASS(TGetPropertyStringByName, TResultTool)

  std::string PropertyName;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TGetPropertyStringByName>& b);
};

class TSetPropertyStringByName : public TTool {
  ULMAR_CLASS(TSetPropertyStringByName, TTool)

  std::string PropertyName;
  std::string PropertyValue;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TSetPropertyStringByName>& b);
};

class TCreateElementCopy : public TTool {
  ULMAR_CLASS(TCreateElementCopy, TTool)

  void DoIt() override;
};

// Moves anElement within the child order of Input: "D" down and "U" up by aNumber places
// (at least to the last or the first place), "F" first, "L" last.
class TMoveElement : public TTool {
  ULMAR_CLASS(TMoveElement, TTool)

  std::string Where;
  int32_t aNumber = 0;

  TElement* GetElement() const { return anElement.Get(); }
  void SetElement(TElement* element) { anElement = element; }

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TMoveElement>& b);

private:
  TWeakRef<TElement> anElement;
};

class TInc : public TTool {
  ULMAR_CLASS(TInc, TTool)

  int32_t IncValue = 0;

  void DoIt() override;  // wraps around at the bounds of 32 bits
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TInc>& b);
};

class TSumProperty : public TResultTool {
  ULMAR_CLASS(TSumProperty, TResultTool)

  std::string PropertyToSum;
  int32_t Digit = 0;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TSumProperty>& b);
};

class TAverageProperty : public TResultTool {
  ULMAR_CLASS(TAverageProperty, TResultTool)

  std::string PropertyToAverage;
  int32_t Digit = 0;
  std::string PropertyToWeight;

  // Weights of 0 or below count as 1.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TAverageProperty>& b);
};

class TSumVectors : public TResultTool {
  ULMAR_CLASS(TSumVectors, TResultTool)

  std::string PropertyToAngle;
  std::string PropertyToValue;
  int32_t Digit = 0;

  // The direction of the sum in [0, 2pi); distances below 1e-20 add nothing.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TSumVectors>& b);
};

class TGetSimpleGeometryByXY : public TTool {
  ULMAR_CLASS(TGetSimpleGeometryByXY, TTool)

  double X = 0;
  double Y = 0;
  double Tolerance = 0;

  // The part of the geometry element Input's shape hit at (X, Y), or none.
  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TGetSimpleGeometryByXY>& b);
};

// Registers the tools above in their order.
void RegisterElementToolClasses();

}  // namespace ulmar
