#pragma once
// Segment lists of a new line and old lines, and the vertices of lines, for the joiner and
// joining tests.
#include <initializer_list>
#include <ostream>
#include <vector>

#include "geometry/joining/segment_lists.h"
#include "index/index_test_support.h"

namespace ulmar::test {

using Vertices = std::vector<TDoubleCoord>;

inline Vertices VerticesOf(TPolyLineElement* line) {
  Vertices out;
  for (int i = 0; line && i < line->GetCoordsCount(); ++i)
    out.push_back({line->GetX(i), line->GetY(i)});
  return out;
}

class JoiningTest : public IndexTest {
protected:
  // The new line's segments, then every segment of each old line in turn.
  ElementPtr<TLinesAbscEntity> ListFor(TPolyLineElement* fresh,
                                       std::initializer_list<TPolyLineElement*> old) {
    ElementPtr<TLinesAbscEntity> list(New<TLinesAbscEntity>());
    for (TPolyLineElement* line : {fresh}) Append(list.get(), line);
    for (TPolyLineElement* line : old) Append(list.get(), line);
    return list;
  }
  void Append(TLinesAbscEntity* list, TPolyLineElement* line) {
    for (int i = 0; i + 1 < line->GetCoordsCount(); ++i)
      list->AddElement(MakeLineAbscissa(line, i));
  }
  template <class T>
  void Run(T* joiner, TLinesAbscEntity* list) {
    ElementPtr<T> keep(joiner);
    joiner->SetInput(list);
    joiner->DoIt();
  }
};

}  // namespace ulmar::test

namespace ulmar {
inline bool operator==(const TDoubleCoord& a, const TDoubleCoord& b) {
  return a.X == b.X && a.Y == b.Y;
}
inline void PrintTo(const TDoubleCoord& c, std::ostream* os) {
  *os << "(" << c.X << ", " << c.Y << ")";
}
}  // namespace ulmar
