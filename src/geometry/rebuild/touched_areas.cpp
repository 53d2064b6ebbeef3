/*
 * Tests each area of a layer against the line network, then gathers the lines for rebuilding the
 * areas that fail and judges the faces built from them. ReadRing turns a chained area into
 * vertices and line indexes, and IsFace applies it to the outline and the holes, for Sort as well
 * as for Check. Sort comes first, then NearLines, then Check, which reads the taken_ marks that
 * NearLines sizes and sets. A Grow verdict queues a region in regions_ for the next NearLines
 * call.
 */
#include "geometry/rebuild/touched_areas.h"

#include <algorithm>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar {

namespace {

// Even-odd: the points tested lie well off the ring.
bool Inside(const std::vector<double>& xy, double x, double y) {
  bool in = false;
  const size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // An edge with its ends on different sides of the height y flips the answer when it passes to
    // the right of the point. For the square 0..4 and the point (1, 2) only the edge at x = 4
    // does, so one flip gives true. The first condition also keeps yj - yi from being zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

bool Near(const std::vector<double>& xy, double x, double y, double tol) {
  const size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if (SegmentDistance2(x, y, xy[2 * j], xy[2 * j + 1], xy[2 * i], xy[2 * i + 1]) <= tol * tol)
      return true;
  return false;
}

NetBox Grown(NetBox b, double by) {
  b.x1 -= by;
  b.y1 -= by;
  b.x2 += by;
  b.y2 += by;
  return b;
}

// Of a sorted set of lines.
uint64_t KeyOf(const std::vector<int>& lines) {
  // The indexes are folded in one after another, so the same lines in another order would give
  // another key.
  uint64_t h = 1469598103934665603ull;
  for (int i : lines) h = (h ^ static_cast<uint32_t>(i)) * 1099511628211ull;
  return h;
}

}  // namespace

bool TouchedAreas::ReadRing(TAreaElement* area, Ring& ring) const {
  auto* chain = dynamic_cast<TPolyLineAreaElement*>(area);
  // Only this exact class passes: a derived class is refused, and so is null, which a hole of
  // another type becomes in the caller's cast.
  if (!chain || chain->ClassType() != TPolyLineAreaElement::StaticClass()) return false;
  const int count = chain->ElementsCount();
  if (count == 0) return false;
  ring.xy.clear();
  ring.lines.clear();
  ring.box = ring.rect = NetBox{};
  std::vector<std::pair<double, double>>& nodes = nodes_;
  nodes.clear();
  double end_x = 0, end_y = 0;
  for (int t = 0; t < count; ++t) {
    const int i = net_.IndexOf(ElementAs<TPolyLineElement>(chain->Get(t)));
    if (i < 0) return false;
    const int n = net_.VertexCount(i);
    const bool forward = chain->GetOrigin(t);
    auto x = [&](int k) { return net_.X(i, forward ? k : n - 1 - k); };
    auto y = [&](int k) { return net_.Y(i, forward ? k : n - 1 - k); };
    if (t > 0 && (x(0) != end_x || y(0) != end_y)) return false;
    nodes.emplace_back(x(0), y(0));
    // A line's last vertex is left out because the next line, or the ring's start, brings it
    // again. A line (0,0), (4,0), (4,3) and one back from (4,3) to (0,0) give three vertices, six
    // numbers, the least the size test below accepts.
    for (int k = 0; k + 1 < n; ++k) {
      ring.xy.push_back(x(k));
      ring.xy.push_back(y(k));
      ring.box.Add(x(k), y(k));
    }
    end_x = x(n - 1);
    end_y = y(n - 1);
    ring.lines.push_back(i);
    ring.rect.Add(net_.Rect(i));
  }
  if (end_x != ring.xy[0] || end_y != ring.xy[1] || ring.xy.size() < 6) return false;
  // Lines meet only at their ends, so a ring that passes no node twice is simple.
  std::sort(nodes.begin(), nodes.end());
  return std::adjacent_find(nodes.begin(), nodes.end()) == nodes.end();
}

TouchedAreas::Face TouchedAreas::IsFace(TAreaElement* area, double x, double y, uint64_t& key,
                                        NetBox& box, const std::vector<char>* taken) const {
  // The buffers are kept from call to call: a layer asks once for each of its areas.
  Ring& outer = outer_;
  if (!ReadRing(area, outer)) return Face::No;
  box = outer.box;
  // A kept area must have the rectangle the new one would take.
  if (!taken && (area->GetMinX() != outer.rect.x1 || area->GetMinY() != outer.rect.y1 ||
                 area->GetMaxX() != outer.rect.x2 || area->GetMaxY() != outer.rect.y2))
    return Face::No;
  TRectEntity* h = area->GetHoles();
  const int hole_count = h ? h->ElementsCount() : 0;
  // The buffer only grows, so entries past hole_count may hold rings of an earlier area; the loops
  // therefore stop at hole_count.
  if (holes_.size() < static_cast<size_t>(hole_count)) holes_.resize(hole_count);
  for (int i = 0; i < hole_count; ++i)
    if (!ReadRing(dynamic_cast<TAreaElement*>(h->Get(i)), holes_[i])) return Face::No;
  auto in_face = [&](double px, double py) {
    if (!Inside(outer.xy, px, py)) return false;
    for (int i = 0; i < hole_count; ++i)
      if (Inside(holes_[i].xy, px, py)) return false;
    return true;
  };
  if (!in_face(x, y) || Near(outer.xy, x, y, tol_)) return Face::No;
  std::vector<int>& own = own_;
  own = outer.lines;
  std::sort(own.begin(), own.end());
  // The key is taken before the holes' lines join own, so it stands for the outline alone.
  key = KeyOf(own);
  for (int i = 0; i < hole_count; ++i) {
    if (Near(holes_[i].xy, x, y, tol_)) return Face::No;
    own.insert(own.end(), holes_[i].lines.begin(), holes_[i].lines.end());
  }
  std::sort(own.begin(), own.end());
  bool inner = false, grow = false;
  net_.ForEachNear(outer.box, tol_, [&](int j) {
    if (inner || std::binary_search(own.begin(), own.end(), j)) return;
    // A line not taken asks for growth as soon as it is near the box, even if it lies outside the
    // face.
    if (taken && !(*taken)[j]) {
      grow = true;
      return;
    }
    // Lines meet only at their ends: the middle of a first segment is off every other line.
    const double mx = (net_.X(j, 0) + net_.X(j, 1)) / 2, my = (net_.Y(j, 0) + net_.Y(j, 1)) / 2;
    inner = in_face(mx, my);
  });
  if (inner) return Face::No;
  if (grow) return Face::Grow;
  return Face::Yes;
}

bool TouchedAreas::Sort(TEntity* layer) {
  struct Entry {
    Touched t;
    bool face;
    uint64_t key;
  };
  // All keys are counted before any element is placed, since a later element may share the face of
  // an earlier one.
  std::vector<Entry> entries;
  entries.reserve(layer->ElementsCount());
  kept_keys_.reserve(layer->ElementsCount());
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    if (!element) return false;
    TGeometry* g = element->GetGeometry();
    if (!g) continue;
    auto* area = dynamic_cast<TAreaElement*>(g);
    if (!area || dynamic_cast<TMultiAreaElement*>(area)) return false;
    Entry e{{element, area, area->GetRefX(), area->GetRefY()}, false, 0};
    NetBox box;
    e.face = IsFace(area, e.t.x, e.t.y, e.key, box, nullptr) == Face::Yes;
    if (e.face) ++kept_keys_[e.key];
    entries.push_back(e);
  }
  // Two elements on one face compete for it: the whole rebuild's order decides.
  for (const Entry& e : entries)
    (e.face && kept_keys_[e.key] == 1 ? kept_ : touched_).push_back(e.t);
  return true;
}

TRectEntity* TouchedAreas::NearLines() {
  if (taken_.empty()) {
    taken_.assign(net_.Count(), 0);
    for (const Touched& t : touched_) {
      NetBox b;
      b.Add(t.x, t.y);
      TAreaElement* a = t.old_area;
      if (a->GetMinX() <= a->GetMaxX() && a->GetMinY() <= a->GetMaxY()) {
        b.Add(a->GetMinX(), a->GetMinY());
        b.Add(a->GetMaxX(), a->GetMaxY());
      }
      // An edit moves the borders too: half the area's size around it is taken at once.
      regions_.push_back(Grown(b, std::max(b.x2 - b.x1, b.y2 - b.y1) / 2));
    }
  }
  // applied_ marks how far the list has been worked through, so a later call handles only the
  // regions added since. Marks set earlier stay.
  for (; applied_ < regions_.size(); ++applied_)
    net_.ForEachNear(regions_[applied_], tol_, [&](int j) { taken_[j] = 1; });
  auto* lines = New<TRectEntity>();
  for (int j = 0; j < net_.Count(); ++j)
    if (taken_[j]) lines->AddElement(net_.Line(j));
  lines->ResetAndUpdate();
  return lines;
}

TouchedAreas::Verdict TouchedAreas::Check(TAreaElement* face, double x, double y) {
  if (!face) return Verdict::Whole;
  uint64_t key = 0;
  NetBox box;
  switch (IsFace(face, x, y, key, box, &taken_)) {
    case Face::No: return Verdict::Whole;
    case Face::Grow:
      // A box of 10 by 4 grows by 5 on each side to 20 by 14. The region covers the face's box, so
      // the line that caused this answer is taken by the next NearLines call.
      regions_.push_back(Grown(box, std::max(box.x2 - box.x1, box.y2 - box.y1) / 2));
      return Verdict::Grow;
    case Face::Yes: break;
  }
  // Keys held twice are of elements that compete, touched both.
  const auto kept = kept_keys_.find(key);
  // A key counted once belongs to a kept element that already holds this face; giving the face out
  // again would put two areas on it.
  return kept != kept_keys_.end() && kept->second == 1 ? Verdict::Whole : Verdict::Face;
}

}  // namespace ulmar
