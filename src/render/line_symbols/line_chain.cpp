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

bool Touches(const TDoubleCoord& a, const TDoubleCoord& b, const TDoubleRect& r) {
  return std::max(a.X, b.X) >= r.MinX && std::min(a.X, b.X) <= r.MaxX &&
         std::max(a.Y, b.Y) >= r.MinY && std::min(a.Y, b.Y) <= r.MaxY;
}

double ModelPerMm(TDevice* device) {
  TPageProjection* p = device ? device->Projection() : nullptr;
  return p ? p->GetVirtualScale() / 1000 : 0;
}

void SetPen(TDevice* device, TColor color, int32_t width) {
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
  for (TLinZnacka* link : links_) link->Free();
  links_.clear();
  TLinZnacka::BeforeDestruction();
}

void TRetezovaZnacka::PridejZnacku(TLinZnacka* link) {
  if (!link) return;
  if (!links_.empty()) links_.back()->Dalsi = link;
  link->Dalsi = nullptr;
  links_.push_back(link);
}

void TRetezovaZnacka::OtocDefinici(double angle) {
  for (TLinZnacka* link : links_) link->OtocDefinici(angle);
}

std::vector<TDoubleCoord> TRetezovaZnacka::VratRidiciLinii(TEntity* line, bool& made) {
  std::vector<TDoubleCoord> points = LinePoints(line);
  made = false;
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
  SetPen(device, color, ZakladniZnacka >= 1 && ZakladniZnacka <= 999 ? 1 : PenWidth(device));
  if (line.empty()) return;
  device->MoveTo(line[0].X, line[0].Y);
  for (size_t i = 1; i < line.size(); ++i) device->LineTo(line[i].X, line[i].Y);
}

void TRetezovaZnacka::NastavGeneralizace(TDevice* device, bool whole_line) {
  TPageProjection* p = device ? device->Projection() : nullptr;
  bool all = !links_.empty();
  for (TLinZnacka* link : links_) {
    link->Generalizovana = !whole_line && p && p->GetPageLengthHoriz1(link->Velikost) < 3;
    all = all && link->Generalizovana && p->GetPageLengthHoriz1(link->Vzdalenost) < 2;
  }
  Generalizovana = !whole_line && all;
}

void TRetezovaZnacka::ZobrazPodelLinie(TDevice* device, TColor color, TEntity* line, bool clip,
                                       const TDoubleRect& clip_rect) {
  bool made = false;
  const std::vector<TDoubleCoord> points = VratRidiciLinii(line, made);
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
    saved_next = first_->Dalsi;
    first_->Dalsi = nullptr;
  }
  const double whole = VratDelkuCeleZnacky();
  TLinZnacka* pending = nullptr;
  double rest = 0;
  double last_angle = 0;
  bool start_drawn = false;
  for (size_t i = 0; i + 1 < line.size() && whole > 0; ++i) {
    const TDoubleCoord a = line[i], b = line[i + 1];
    const double d = std::hypot(b.X - a.X, b.Y - a.Y);
    // A segment without length has no direction and moves the pattern by nothing.
    if (d == 0) continue;
    const double angle = std::atan2(b.Y - a.Y, b.X - a.X);
    last_angle = angle;
    const bool visible = !clip || Touches(a, b, clip_rect);
    const bool last = i + 2 == line.size();
    TDoubleCoord q = a;
    if (visible) {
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
      const double k = std::max(0.0, std::floor((d - rest) / whole));
      if (visible)
        for (double n = 0; n < k; ++n) ZobrazCelouZnacku(device, q, q);
      r = d - rest - k * whole;
    } else {
      link = pending;
    }
    // The walk stops in some link's stroke or gap; rounding may carry it past the end.
    TLinZnacka* split = nullptr;
    bool in_stroke = false;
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
    const bool draw_first = visible && (!last || split->Priznak(kKreslitZbytek));
    if (!in_stroke) {
      TLinZnacka* none = nullptr;
      split->PrekrojZnacku(split->Velikost + r, none, next_pending);
    } else if (split->Priznak(kLamatZnacku)) {
      TLinZnacka* part = nullptr;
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
      next_pending->NastavVzdalenost(split->Velikost - r + split->Vzdalenost);
      next_pending->VyrobDefinici();
    } else {
      next_pending = split->Kopie();
      next_pending->Dalsi = split->Dalsi;
    }
    if (pending) pending->Free();
    pending = next_pending;
    rest = VratDelkuZbytkuZnacky(pending);
  }
  if (pending) pending->Free();
  if (end_link && line.size() > 1) {
    end_link->OtocDefinici(last_angle);
    TDoubleCoord ignored;
    end_link->Zobraz(device, line.back(), ignored);
  }
  if (saved_next) first_->Dalsi = saved_next;
  first_ = links_.front();
}

}  // namespace ulmar
