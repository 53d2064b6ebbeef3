#pragma once
// Duplicates removed from a layer: line elements that share one line, elements held twice,
// parts of a multi-area inside another part, areas equal to another, and points or texts
// within a tolerance of another.
#include <string>
#include <unordered_set>
#include <vector>

#include "model/tools/tool.h"

namespace ulmar {

class TAreaElement;
class TGeometry;
class TGeometryElement;
class TRectEntityQTree;

class TFreeDuplicateGeometryLines : public TTool {
  ULMAR_CLASS(TFreeDuplicateGeometryLines, TTool)

  bool WithoutPrompt = false;
  int32_t Duplicates = 0;         // line elements freed by the last run
  int32_t MultipleOwnership = 0;  // extra occurrences taken out of the layer

  void DoIt() override;
  static std::string PositionalName(int n) { return n == 0 ? "WithoutPrompt" : ""; }

  static void DescribeProperties(PropertyBuilder<TFreeDuplicateGeometryLines>& b);
};

// What the areas and points tools share: the layer's tree, the agreeing properties and the
// entities of the classified elements, all children of the tool while it runs.
class TFreeDuplicateGeometry : public TTool {
  ULMAR_CLASS(TFreeDuplicateGeometry, TTool)

  bool WithoutPrompt = false;

  const std::string& GetParams() const { return Params; }
  void SetParams(const std::string& text) { Params = text; }
  // Whether the two elements have equal texts in every property that Params names.
  bool Agree(TElement* a, TElement* b);
  TEntity* GetErr() const { return err_.Get(); }
  TEntity* GetErrN() const { return err_n_.Get(); }

  static void DescribeProperties(PropertyBuilder<TFreeDuplicateGeometry>& b);

protected:
  // The entity named for Input missing or wrong, or nothing; shows the box.
  bool CheckLayer(TEntity*& layer);
  void Prepare(TEntity* layer);
  bool Classified(TElement* e) const;
  // The geometry elements of the tree near the rectangle, each once, without `self`.
  std::vector<TGeometryElement*> Near(TElement* self, double x1, double y1, double x2, double y2,
                                      double tolerance);
  void Classify(TElement* e, bool agree);
  // Frees the elements of "ERR", last to first, with the progress text and count; with
  // `confirm_without_params`, an empty Params asks first unless WithoutPrompt.
  void FreeDuplicates(const std::string& text, int32_t count, bool confirm_without_params);
  // "LEVEL QT", "ERR" and "ERR_N" go.
  void Finish();
  TRectEntityQTree* Tree() const { return tree_.Get(); }

  std::string Params;

private:
  std::vector<std::string> names_;
  TWeakRef<TRectEntityQTree> tree_;
  TWeakRef<TEntity> err_;
  TWeakRef<TEntity> err_n_;
  std::unordered_set<const TElement*> classified_;
};

class TFreeDuplicateGeometryAreas : public TFreeDuplicateGeometry {
  ULMAR_CLASS(TFreeDuplicateGeometryAreas, TFreeDuplicateGeometry)

  bool down = false;  // the second pass from the last element to the first
  int32_t Internal = 0;
  int32_t External = 0;

  void DoIt() override;
  static std::string PositionalName(int n);
  // Whether the two areas have one outline: the same vertices (within 1e-6, in any order and
  // direction) and the same area.
  static bool SameArea(TAreaElement* a, TAreaElement* b);

  static void DescribeProperties(PropertyBuilder<TFreeDuplicateGeometryAreas>& b);

private:
  // Whether every part of f that g's shape holds is one of g's outlines; false when some
  // part is not held.
  bool Duplicate(TGeometry* g, TGeometry* f, bool& some_hit);
};

class TFreeDuplicateGeometryPoints : public TFreeDuplicateGeometry {
  ULMAR_CLASS(TFreeDuplicateGeometryPoints, TFreeDuplicateGeometry)

  double Tolerance = 0;  // 0 means 1.0
  int32_t Solved = 0;    // "jde"
  int32_t Unsolved = 0;  // "nejde"

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TFreeDuplicateGeometryPoints>& b);
};

}  // namespace ulmar
