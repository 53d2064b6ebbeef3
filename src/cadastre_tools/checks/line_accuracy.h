#pragma once
// The areas bounded by a line of a given accuracy code: an element of Areas joins the
// result "ATR_PUV <Presnost>" (a child of the tool and its Output) when a line of its
// geometry is carried by a sister-format line of the layer Lines with that code.
#include <cstdint>
#include <string>

#include "geometry/elements/rect_entity.h"
#include "model/tools/tool.h"

namespace ulmar {

class TFindAreasWithLinePresnost : public TTool {
  ULMAR_CLASS(TFindAreasWithLinePresnost, TTool)

  int32_t Presnost = 0;
  std::string Comment;

  // Nothing unless Areas and Lines are set.
  void DoIt() override;

  TEntity* GetAreas() const { return areas_.Get(); }
  void SetAreas(TEntity* e) { areas_ = e; }
  TEntity* GetLines() const { return lines_.Get(); }
  void SetLines(TEntity* e) { lines_ = e; }

  static void DescribeProperties(PropertyBuilder<TFindAreasWithLinePresnost>& b);

private:
  bool HasLineOfAccuracy(TElement* element);

  TWeakRef<TEntity> areas_;
  TWeakRef<TEntity> lines_;
  TWeakRef<TRectEntity> result_;
};

}  // namespace ulmar
