#pragma once
// A rebuild of an area layer that keeps what an edit of its lines did not touch. An element
// whose area is still a face of the lines (its lines all in the layer, no other line inside
// it, its reference point well inside) keeps it: the whole rebuild would give it the same
// face. The others take the faces built from the lines near them alone, once each such face
// is shown to be a face of the whole layer too. What cannot be shown leaves the decision to
// the whole rebuild.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/rebuild/line_network.h"

namespace ulmar {

class TAreaElement;
class TEntity;
class TGeometryElement;
class TRectEntity;

class TouchedAreas {
public:
  // tol: the distance within which lines and points count as meeting.
  TouchedAreas(const LineNetwork& net, double tol) : net_(net), tol_(tol) {}

  struct Touched {
    TGeometryElement* element;
    TAreaElement* old_area;
    double x, y;  // the old area's reference point
  };

  // Sorts the area elements of the layer into kept and touched, in the layer's order. False
  // for a layer the whole rebuild treats otherwise: an element that is no geometry element
  // or holds no area, or a multi-area.
  bool Sort(TEntity* layer);
  const std::vector<Touched>& GetTouched() const { return touched_; }
  // The elements that keep their areas (each gets its reference point set again, as the
  // whole rebuild sets it on the new area).
  const std::vector<Touched>& GetKept() const { return kept_; }

  // The lines near the touched areas, in a new entity the caller owns; each call after Grow
  // takes in more.
  TRectEntity* NearLines();

  enum class Verdict { Face, Grow, Whole };
  // Face: the area built from the near lines under the point is the whole layer's face there
  // and no kept element's. Grow: lines not taken lie near it (NearLines takes them next
  // time). Whole: no face can be vouched for.
  Verdict Check(TAreaElement* face, double x, double y);

private:
  struct Ring {
    std::vector<double> xy;  // the ring's vertices, each once
    std::vector<int> lines;  // indexes into the network
    NetBox box;
    NetBox rect;  // the lines' rectangles, which an area made of them takes
  };
  enum class Face { Yes, No, Grow };
  bool ReadRing(TAreaElement* area, Ring& ring) const;
  // Whether the area is the face of the lines around the point; with `taken`, lines near it
  // that are not taken answer Grow.
  // The face's box comes back in box, the set of its lines as key.
  Face IsFace(TAreaElement* area, double x, double y, uint64_t& key, NetBox& box,
              const std::vector<char>* taken) const;

  const LineNetwork& net_;
  double tol_;
  std::vector<Touched> touched_, kept_;
  std::unordered_map<uint64_t, int> kept_keys_;  // the kept areas' sets of lines
  std::vector<NetBox> regions_;                  // where lines are taken
  size_t applied_ = 0;                           // the regions taken so far
  std::vector<char> taken_;
  mutable Ring outer_;
  mutable std::vector<Ring> holes_;
  mutable std::vector<int> own_;
  mutable std::vector<std::pair<double, double>> nodes_;
};

}  // namespace ulmar
