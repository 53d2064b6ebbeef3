/*
 * Draws a repeating pattern of links along a line and keeps it continuous over the vertices.
 * ZobrazPodelLinie takes the line or its parallel, then either draws it plain or hands it to Walk,
 * which goes segment by segment, lays whole patterns and cuts the link that meets a vertex. The
 * uncut remainder is carried into the next segment as the pending link. The length and drawing
 * helpers start from first_, which Walk sets, and they use the links as last turned, so turning
 * comes before drawing.
 */
#include "render/line_symbols/line_chain.h"

#include <algorithm>
#include <cmath>

#include "geometry/elements/coordinates.h"
#include "geometry/elements/rect_entity.h"
#include "geometry/shapes/poly_elements.h"
#include "render/colors/color_code.h"
#include "render/devices/device.h"
#include "render/parallel/parallel_line.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRetezovaZnacka, "line_symbols")

namespace {

// Compares bounding boxes only: a slanted segment may pass a corner of the rectangle and still
// count as touching, so InsidePart decides more exactly later.
bool Touches(const TDoubleCoord& a, const TDoubleCoord& b, const TDoubleRect& r) {
  return std::max(a.X, b.X) >= r.MinX && std::min(a.X, b.X) <= r.MaxX &&
         std::max(a.Y, b.Y) >= r.MinY && std::min(a.Y, b.Y) <= r.MaxY;
}

TDoubleRect Grown(const TDoubleRect& r, double by) {
  return {r.MinX - by, r.MinY - by, r.MaxX + by, r.MaxY + by};
}

// The part of the segment a-b inside the rectangle, as lengths along it from a (of d in
// all); false when it misses the rectangle.
bool InsidePart(const TDoubleCoord& a, const TDoubleCoord& b, double d, const TDoubleRect& r,
                double& from, double& to) {
  // The two ends are fractions of the segment that each edge narrows. From (0,0) to (10,0), with X
  // limits 2 and 6, u0 becomes 0.2 and u1 0.6, giving lengths 2 and 6.
  double u0 = 0, u1 = 1;
  auto edge = [&](double p, double q) {  // p u <= q
    // The segment runs parallel to this edge, so it lies wholly on one side and there is nothing
    // to divide by.
    if (p == 0) return q >= 0;
    const double u = q / p;
    if (p < 0)
      u0 = std::max(u0, u);
    else
      u1 = std::min(u1, u);
    return u0 <= u1;
  };
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  if (!edge(-dx, a.X - r.MinX) || !edge(dx, r.MaxX - a.X) || !edge(-dy, a.Y - r.MinY) ||
      !edge(dy, r.MaxY - a.Y))
    return false;
  from = u0 * d;
  to = u1 * d;
  return true;
}

double ModelPerMm(TDevice* device) {
  TPageProjection* p = device ? device->Projection() : nullptr;
  // At a virtual scale of 10000 one map millimetre is 10 model units, so a strength of 0.3 becomes
  // 3 units.
  return p ? p->GetVirtualScale() / 1000 : 0;
}

void SetPen(TDevice* device, TColor color, int32_t width) {
  // A pen the device already has is changed in place; a new one is handed over only when it has
  // none.
  if (TPen* pen = device->GetPen()) {
    pen->Color = color;
    pen->Width = width;
    pen->Style = psSolid;
    return;
  }
  TPen pen;
  pen.Color = color;
  pen.Width = width;
  device->SetPen(pen);
}

}  // namespace

std::vector<TDoubleCoord> LinePoints(TEntity* line) {
  std::vector<TDoubleCoord> points;
  if (auto* poly = ElementAs<TPolyElement>(line)) {
    const int n = poly->GetCoordsCount();
    for (int i = 0; i < n; ++i)
      if (TCoordinate* c = poly->GetCoordElement(i)) points.push_back({c->GetX(), c->GetY()});
    return points;
  }
  if (!line) return points;
  for (int i = 0; i < line->ElementsCount(); ++i)
    if (auto* c = ElementAs<TCoordinate>(line->Get(i))) points.push_back({c->GetX(), c->GetY()});
  return points;
}

void TRetezovaZnacka::BeforeDestruction() {
  // PridejZnacku took the links over, so they are freed here, before the base class is taken down.
  for (TLinZnacka* link : links_) link->Free();
  links_.clear();
  TLinZnacka::BeforeDestruction();
}

void TRetezovaZnacka::PridejZnacku(TLinZnacka* link) {
  if (!link) return;
  if (!links_.empty()) links_.back()->Dalsi = link;
  // Cleared because walks along Dalsi end at null; a link left over from another chain would lead
  // them on.
  link->Dalsi = nullptr;
  links_.push_back(link);
}

void TRetezovaZnacka::OtocDefinici(double angle) {
  for (TLinZnacka* link : links_) link->OtocDefinici(angle);
}

std::vector<TDoubleCoord> TRetezovaZnacka::VratRidiciLinii(TEntity* line, bool& made) {
  std::vector<TDoubleCoord> points = LinePoints(line);
  made = false;
  // Without a positive offset, or with fewer than two points, there is no parallel to make and the
  // line's own points are returned.
  if (Vzdalenost <= 0 || points.size() < 2) return points;
  ElementPtr<TPolyLineElement> input(New<TPolyLineElement>());
  for (const TDoubleCoord& p : points) input->AddXY(p.X, p.Y);
  ElementPtr<TParalel> parallel(New<TParalel>());
  parallel->Setup(Vzdalenost, Strana, 0);
  parallel->SetInput(input.get());
  parallel->DoIt();
  ElementPtr<TElement> out(parallel->GetOutput());
  made = true;
  return LinePoints(ElementAs<TEntity>(out.get()));
}

double TRetezovaZnacka::VratDelkuCeleZnacky() const {
  double length = 0;
  // Counts from first_, so the result is 0 before the first Walk, and during a Harmonika walk it
  // covers the second link alone.
  for (const TLinZnacka* link = first_; link; link = link->Dalsi)
    length += link->Velikost + link->Vzdalenost;
  return length;
}

double TRetezovaZnacka::VratDelkuZbytkuZnacky(const TLinZnacka* link) {
  double length = 0;
  for (; link; link = link->Dalsi) length += link->Velikost + link->Vzdalenost;
  return length;
}

void TRetezovaZnacka::ZobrazZbytekZnacky(TDevice* device, const TDoubleCoord& p, TLinZnacka* link,
                                         TDoubleCoord& q) {
  // Callers may pass one variable as both p and q: p is read here once, before q moves on.
  q = p;
  for (; link; link = link->Dalsi) {
    link->Zobraz(device, q, q);
    link->PreskocMezeru(q, q);
  }
}

void TRetezovaZnacka::ZobrazCelouZnacku(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q) {
  ZobrazZbytekZnacky(device, p, first_, q);
}

int32_t TRetezovaZnacka::PenWidth(TDevice* device) const {
  TPageProjection* p = device->Projection();
  return p ? p->GetPageLengthHoriz1(Sila * ModelPerMm(device)) : 1;
}

void TRetezovaZnacka::ZobrazZakladniZnacku(TDevice* device, TColor color,
                                           const std::vector<TDoubleCoord>& line) {
  // Codes 1 to 999 take a pen one wide; others, such as the initial -1, take the width made from
  // Sila.
  SetPen(device, color, ZakladniZnacka >= 1 && ZakladniZnacka <= 999 ? 1 : PenWidth(device));
  if (line.empty()) return;
  device->MoveTo(line[0].X, line[0].Y);
  for (size_t i = 1; i < line.size(); ++i) device->LineTo(line[i].X, line[i].Y);
}

void TRetezovaZnacka::NastavGeneralizace(TDevice* device, bool whole_line) {
  TPageProjection* p = device ? device->Projection() : nullptr;
  // The chain is generalized only if each link is under 3 pixels and each gap under 2. A chain
  // without links never is, and whole_line switches the simplification off. Without a projection
  // no link is marked, so p is not used in the second test.
  bool all = !links_.empty();
  for (TLinZnacka* link : links_) {
    link->Generalizovana = !whole_line && p && p->GetPageLengthHoriz1(link->Velikost) < 3;
    all = all && link->Generalizovana && p->GetPageLengthHoriz1(link->Vzdalenost) < 2;
  }
  Generalizovana = !whole_line && all;
}

double TRetezovaZnacka::Dosah(TDevice* device) const {
  double reach = 0;
  for (const TLinZnacka* link : links_) reach = std::max(reach, link->Dosah());
  TPageProjection* p = device ? device->Projection() : nullptr;
  const double pen = p ? p->GetModelLength(PenWidth(device)) : 0;
  // An offset of 5, a link reach of 2 and a pen 1 wide give 5 + 2 + 0.5 = 7.5.
  return std::abs(Vzdalenost) + reach + pen / 2;
}

TDoubleCoord TRetezovaZnacka::PatternStep() const {
  // Adds up the links' own shifts and gap vectors, so the links must already be turned to the
  // segment's angle.
  TDoubleCoord step{0, 0};
  for (const TLinZnacka* link = first_; link; link = link->Dalsi) {
    const TDoubleCoord s = link->Posun();
    step.X += s.X + link->VektorMezery.X;
    step.Y += s.Y + link->VektorMezery.Y;
  }
  return step;
}

void TRetezovaZnacka::ZobrazPodelLinie(TDevice* device, TColor color, TEntity* line, bool clip,
                                       const TDoubleRect& clip_rect) {
  bool made = false;
  const std::vector<TDoubleCoord> points = VratRidiciLinii(line, made);
  // The chain's own colour replaces the caller's unless ByTrueColor is set or the code is
  // negative.
  if (!ByTrueColor && Color >= 0) color = DejBarvicku(static_cast<int16_t>(Color));
  if (links_.empty() || Generalizovana) {
    ZobrazZakladniZnacku(device, color, points);
    return;
  }
  SetPen(device, color, PenWidth(device));
  Walk(device, points, clip, clip_rect);
}

void TRetezovaZnacka::Walk(TDevice* device, const std::vector<TDoubleCoord>& line, bool clip,
                           const TDoubleRect& clip_rect) {
  TLinZnacka* start_link = nullptr;
  TLinZnacka* end_link = nullptr;
  TLinZnacka* saved_next = nullptr;
  first_ = links_.front();
  if (Harmonika()) {
    // The first and the third link are laid once at the ends; the second alone repeats.
    if (links_.size() < 2) return;
    start_link = links_[0];
    first_ = links_[1];
    end_link = links_.size() > 2 ? links_[2] : nullptr;
    // Cutting the second link off makes it a pattern of one for all loops over Dalsi; the old link
    // is put back at the end of the walk.
    saved_next = first_->Dalsi;
    first_->Dalsi = nullptr;
  }
  const double whole = VratDelkuCeleZnacky();
  // What the chain draws reaches this far beyond the walked line (the offset is in the line).
  const TDoubleRect window = Grown(clip_rect, Dosah(device) - std::abs(Vzdalenost));
  TLinZnacka* pending = nullptr;
  double rest = 0;
  double last_angle = 0;
  bool start_drawn = false;
  // A pattern without length would never use up a segment, so whole must be positive for the
  // division and the inner loop below.
  for (size_t i = 0; i + 1 < line.size() && whole > 0; ++i) {
    const TDoubleCoord a = line[i], b = line[i + 1];
    const double d = std::hypot(b.X - a.X, b.Y - a.Y);
    // A segment without length has no direction and moves the pattern by nothing; one with
    // a NaN or infinite end cannot be walked.
    if (!(d > 0) || !std::isfinite(d)) continue;
    const double angle = std::atan2(b.Y - a.Y, b.X - a.X);
    last_angle = angle;
    const bool visible = !clip || Touches(a, b, window);
    const bool last = i + 2 == line.size();
    TDoubleCoord q = a;
    if (visible) {
      // Hidden segments skip the turning, since only lengths matter there; the pattern is still
      // measured so that it arrives in step at the next visible one.
      for (TLinZnacka* l = first_; l; l = l->Dalsi) l->OtocDefinici(angle);
      if (pending) pending->OtocDefinici(angle);
      if (start_link && !start_drawn) {
        start_link->OtocDefinici(angle);
        TDoubleCoord ignored;
        start_link->Zobraz(device, a, ignored);
        start_drawn = true;
      }
    }
    TLinZnacka* link = first_;
    double r = d;
    if (d >= rest) {
      if (pending) {
        if (visible) ZobrazZbytekZnacky(device, q, pending, q);
        pending->Free();
        pending = nullptr;
      }
      // With a pattern of 12, a segment of 31 and no rest, k is 2 and 7 units remain to be walked
      // link by link.
      const double k = std::max(0.0, std::floor((d - rest) / whole));
      if (visible) {
        // Only the patterns that meet the window, each from where the whole walk puts it,
        // so that one far vertex costs nothing and every window draws them alike.
        double from = 0, to = d;
        double j0 = 0, j1 = k;
        if (clip) {
          if (InsidePart(a, b, d, window, from, to)) {
            // One spare pattern is kept on each side. With a pattern of 12, no rest and the window
            // from 100 to 130, patterns 7 to 11 are drawn, covering 84 to 144.
            j0 = std::max(0.0, std::floor((from - rest) / whole) - 1);
            j1 = std::min(k, std::floor((to - rest) / whole) + 2);
          } else {
            j1 = 0;
          }
        }
        const TDoubleCoord step = PatternStep(), q0 = q;
        for (double j = j0; j < j1; ++j) {
          TDoubleCoord p{q0.X + step.X * j, q0.Y + step.Y * j};
          ZobrazCelouZnacku(device, p, p);
        }
        q = {q0.X + step.X * k, q0.Y + step.Y * k};
      }
      // Rounding of a far segment's length may leave it outside the pattern.
      r = std::clamp(d - rest - k * whole, 0.0, whole);
    } else {
      // The segment ends inside the carried remainder, so the walk goes on from there with the
      // whole segment length.
      link = pending;
    }
    // The walk stops in some link's stroke or gap; rounding may carry it past the end.
    TLinZnacka* split = nullptr;
    bool in_stroke = false;
    // For links of 6 with gap 2 and 1 with gap 3, a remainder of 7 draws the first link and stops
    // 1 unit into its gap, leaving 5 of the pattern for the next segment.
    for (;;) {
      if (r < link->Velikost) {
        in_stroke = true;
        split = link;
        break;
      }
      if (visible) link->Zobraz(device, q, q);
      r -= link->Velikost;
      if (r < link->Vzdalenost) {
        split = link;
        break;
      }
      if (visible) link->PreskocMezeru(q, q);
      r -= link->Vzdalenost;
      link = link->Dalsi ? link->Dalsi : first_;
    }
    TLinZnacka* next_pending = nullptr;
    // At the end of the line the cut link is drawn only if it carries kKreslitZbytek; at an inner
    // vertex its other flags decide.
    const bool draw_first = visible && (!last || split->Priznak(kKreslitZbytek));
    if (!in_stroke) {
      TLinZnacka* none = nullptr;
      split->PrekrojZnacku(split->Velikost + r, none, next_pending);
    } else if (split->Priznak(kLamatZnacku)) {
      TLinZnacka* part = nullptr;
      // The stroke is broken at the vertex: with size 6 and r 4, 4 units are drawn here and 2 go
      // on in the new direction.
      split->PrekrojZnacku(r, part, next_pending);
      if (draw_first) {
        part->OtocDefinici(angle);
        part->Zobraz(device, q, q);
      }
      part->Free();
    } else if (split->Priznak(kKreslitPosledni)) {
      if (draw_first) split->Zobraz(device, q, q);
      TLinZnacka* none = nullptr;
      split->PrekrojZnacku(split->Velikost, none, next_pending);
      // The link was laid whole past the vertex, so its overhang is added to the gap: size 6, r 4
      // and gap 2 leave 2 + 2 = 4, and the pattern keeps its length.
      next_pending->NastavVzdalenost(split->Velikost - r + split->Vzdalenost);
      next_pending->VyrobDefinici();
    } else {
      // The link does not fit and is not drawn here; a copy starts afresh on the next segment,
      // followed by the same links.
      next_pending = split->Kopie();
      next_pending->Dalsi = split->Dalsi;
    }
    // Freed only now, because the split link may be the old pending one and the new remainder is
    // made from it.
    if (pending) pending->Free();
    pending = next_pending;
    rest = VratDelkuZbytkuZnacky(pending);
  }
  if (pending) pending->Free();
  if (end_link && line.size() > 1) {
    // The closing link takes the direction of the last segment that had a length.
    end_link->OtocDefinici(last_angle);
    TDoubleCoord ignored;
    end_link->Zobraz(device, line.back(), ignored);
  }
  if (saved_next) first_->Dalsi = saved_next;
  first_ = links_.front();
}

}  // namespace ulmar
