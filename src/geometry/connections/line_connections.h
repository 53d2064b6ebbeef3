#pragma once
// The nodes of a line layer with a given number of lines: free ends (one line), the points
// where two lines could be joined (two), or all nodes; and the geometry elements whose lines
// meet at such nodes.
#include <cstdint>

#include "geometry/topology/node_walkers.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFindBreakLineConnections : public TTool {
  ULMAR_CLASS(TFindBreakLineConnections, TTool)

  bool ByProjection = false;  // only the lines over the projection's model view
  int32_t ConnectionsNumber = 0;
  bool AllNodes = false;

  // Not owned; any element that publishes a model view (model_view.h).
  TElement* GetProjection() const { return Projection.Get(); }
  void SetProjection(TElement* projection) { Projection = projection; }

  // Output: the matching nodes, which it owns. A surviving node's branches name no node
  // that the run freed.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindBreakLineConnections>& b);

private:
  TWeakRef<TElement> Projection;
};

// Adds to Output the nodes of each leaf (last to first) that have the connections number of
// branches, every node for 0.
class TFindSingleNodesInQTree : public TProchazecListuQTreeGauge {
  ULMAR_CLASS(TFindSingleNodesInQTree, TProchazecListuQTreeGauge)

  void SetConnectionsNumber(int32_t n) { connections_ = n; }
  int32_t GetConnectionsNumber() const { return connections_; }

  void Process(TElement* e) override;

private:
  int32_t connections_ = 0;
};

// Output: a new entity of the geometry elements of LinesEntity whose lines meet at the
// input's nodes (each once).
class TFindLinesInNodesForEntity : public TTool {
  ULMAR_CLASS(TFindLinesInNodesForEntity, TTool)

  TEntity* GetLinesEntity() const { return LinesEntity.Get(); }
  void SetLinesEntity(TEntity* e) { LinesEntity = e; }

  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TFindLinesInNodesForEntity>& b);

private:
  TWeakRef<TEntity> LinesEntity;
};

}  // namespace ulmar
