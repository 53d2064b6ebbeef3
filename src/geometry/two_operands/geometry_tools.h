#pragma once
// Tools of two geometries: union, difference and intersection. Only the union of two areas
// bounded by shared lines is carried out: the lines they share go and the rest is built
// into an area again.
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

class TGeometry;

// Error: 0 done, 1 wrong operand classes, 2 an operand missing, 3 operands of different
// classes, 4 the areas share no boundary line, 6 not implemented.
class TGeometryTool : public TTool {
  ULMAR_CLASS(TGeometryTool, TTool)

  // Not owned.
  TGeometry* GetGeometry1() const { return Geometry1.Get(); }
  void SetGeometry1(TGeometry* g) { Geometry1 = g; }
  TGeometry* GetGeometry2() const { return Geometry2.Get(); }
  void SetGeometry2(TGeometry* g) { Geometry2 = g; }

  virtual bool CHeckParameters();
  // The result is held as a child; the old one is let go.
  void SetOutput(TElement* element) override;
  static std::string PositionalName(int n);  // 1 Geometry1, 2 Geometry2

  static void DescribeProperties(PropertyBuilder<TGeometryTool>& b);

private:
  TWeakRef<TGeometry> Geometry1;
  TWeakRef<TGeometry> Geometry2;
};

class TGeometryUnion : public TGeometryTool {
  ULMAR_CLASS(TGeometryUnion, TGeometryTool)

  bool CHeckParameters() override;
  void DoIt() override;

private:
  void UnitePolyLineAreas();
};

class TGeometryDifference : public TGeometryTool {
  ULMAR_CLASS(TGeometryDifference, TGeometryTool)

  bool CHeckParameters() override { return false; }
  void DoIt() override;
};

class TGeometryIntersection : public TGeometryTool {
  ULMAR_CLASS(TGeometryIntersection, TGeometryTool)

  bool CHeckParameters() override { return false; }
  void DoIt() override;
};

}  // namespace ulmar
