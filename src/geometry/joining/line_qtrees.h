#pragma once
// The quad trees of the joiners: one of whole polylines and one of their segments, and the
// line walks that fill them. Both trees ignore the division message a split line posts to
// its owners: the code that splits puts the pieces in itself.
#include <cstdint>

#include "geometry/index/qtree.h"
#include "geometry/joining/line_segments.h"
#include "geometry/walkers/object_walkers.h"

namespace ulmar {

class TQTreeTopLin : public TRectEntityQTree {
  ULMAR_CLASS(TQTreeTopLin, TRectEntityQTree)

  void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled) override;

protected:
  int32_t DefaultCountInCell() override { return 128; }
};

class TQTreeTopLinAbsc : public TQTree {
  ULMAR_CLASS(TQTreeTopLinAbsc, TQTree)

  // The segment's bounding box; other elements are left untouched.
  void GiveElementRectangle(TElement* e, double& x1, double& y1, double& x2, double& y2) override;
  // The segment's own test, touching counts.
  bool ElementIsOverRectangle(TElement* e, double x1, double y1, double x2, double y2) override;
  void on_tm_DivideGeometry(TUlmarMessage*& message, bool& handled) override;

protected:
  int32_t DefaultCountInCell() override { return 32; }
};

// The entity indexed is the first parameter, or Input without parameters; the new tree is
// added to it as a child. The square is set from Input's rectangle; Counter counts the
// lines.
class TCreateQTreeTopLin : public TProchazecLiniiGauge {
  ULMAR_CLASS(TCreateQTreeTopLin, TProchazecLiniiGauge)

  void DoIt() override;
  // Not into the tree being filled, which hangs below the entity walked.
  bool QGoInside(TElement* e) override;
  void Process(TElement* e) override;
  TQTreeTopLin* GetQTree() const { return tree_.Get(); }

  static void DescribeProperties(PropertyBuilder<TCreateQTreeTopLin>& b);

private:
  TWeakRef<TQTreeTopLin> tree_;
};

// One segment per vertex pair of every line below the entity. The tool owns the tree until
// ReleaseQTree hands it over (a new run frees one not taken).
class TCreateQTreeTopLinAbsc : public TProchazecLiniiGauge {
  ULMAR_CLASS(TCreateQTreeTopLinAbsc, TProchazecLiniiGauge)

  void DoIt() override;
  void Process(TElement* e) override;
  void BeforeDestruction() override;
  TQTreeTopLinAbsc* GetQTree() const { return tree_.get(); }
  TQTreeTopLinAbsc* ReleaseQTree() { return tree_.release(); }

  static void DescribeProperties(PropertyBuilder<TCreateQTreeTopLinAbsc>& b);

private:
  ElementPtr<TQTreeTopLinAbsc> tree_;
};

}  // namespace ulmar
