#pragma once
// The fixture of the index and walker tests: a layer that owns the test's elements, boxes
// and lines built into it, and a main tool that records the progress it is sent.
#include <set>
#include <string>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "geometry/index/qtree.h"
#include "geometry/index/qtree_walker.h"
#include "geometry_test_support.h"
#include "model/core/world_hooks.h"
#include "model/tools/tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"

namespace ulmar::test {

// Records the progress reports that reach it as the main tool.
class TProgressLog : public TOwnerEntity {
  ULMAR_CLASS(TProgressLog, TOwnerEntity)

  std::vector<std::string> Seen;

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

class IndexTest : public GeometryTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A rectangle entity with the corners given, owned by the layer.
  TRectEntity* Box(double x1, double y1, double x2, double y2);
  // A polyline with the vertices given, owned by `into` (the layer when none).
  TPolyLineElement* Line(const std::vector<TDoubleCoord>& vertices, TEntity* into = nullptr);
  // A world whose main tool records the progress; its log.
  std::vector<std::string>& RecordProgress();

  ScopedApplication app;
  ElementPtr<TRectEntity> layer;

private:
  TProgressLog* log_ = nullptr;
};

// Every element a walk over the rectangle grown by tol returns, in order, repeats kept.
std::vector<TElement*> Walk(TQTree* tree, double x1, double y1, double x2, double y2,
                            double tol = 0);
// The same with the walker given.
std::vector<TElement*> Walk(TQTreeWalker& walker, TQTree* tree, double x1, double y1, double x2,
                            double y2, double tol = 0);
// The same without repeats.
std::set<TElement*> WalkSet(TQTree* tree, double x1, double y1, double x2, double y2,
                            double tol = 0);

}  // namespace ulmar::test
