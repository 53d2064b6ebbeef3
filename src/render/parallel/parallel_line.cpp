#include "render/parallel/parallel_line.h"

#include <cmath>
#include <vector>

#include "geometry/elements/coordinates.h"
#include "geometry/elements/rect_entity.h"
#include "geometry/plane/angles.h"
#include "geometry/plane/points.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TParalel, "paralel")

namespace {

// Consecutive points closer than this give no direction (ATan2M of the zero vector).
constexpr double kSamePoint = 1e-10;

std::vector<TDoubleCoord> DistinctPoints(TElement* input) {
  std::vector<TDoubleCoord> points;
  auto* entity = dynamic_cast<TEntity*>(input);
  if (!entity) return points;
  for (int i = 0; i < entity->ElementsCount(); ++i) {
    auto* c = dynamic_cast<TCoordinate*>(entity->Get(i));
    if (!c) continue;
    const TDoubleCoord p{c->GetX(), c->GetY()};
    if (!points.empty() && std::fabs(points.back().X - p.X) <= kSamePoint &&
        std::fabs(points.back().Y - p.Y) <= kSamePoint)
      continue;
    points.push_back(p);
  }
  return points;
}

}  // namespace

void TParalel::Setup(double distance, bool side, double corner) {
  D = distance;
  Side = side;
  P = corner;
}

void TParalel::Append(const TDoubleCoord& point) {
  Computed = point;
  auto* c = New<T2DCoordinate>();
  c->X = point.X;
  c->Y = point.Y;
  result_->AddElement(c);
}

void TParalel::AppendAt(double angle, double distance) {
  TDoubleCoord q;
  VratPosunutyBod(B, angle, distance, q);
  Append(q);
}

// The formulas turn the backward direction by +pi/2 for s = +1, which is the right of the
// line's direction; the flag means left, as the line symbols and their examples have it.
void TParalel::VypocitejKrajniBod(const TDoubleCoord& p, const TDoubleCoord& q, bool side) {
  const double s = side ? -1.0 : 1.0;
  TDoubleCoord r;
  VratPosunutyBod(p, ATan2M(p.X - q.X, p.Y - q.Y) + s * kPi / 2, D, r);
  Append(r);
}

bool TParalel::TupyUhel() const { return BodVpravoOdOrientPrimky(A, B, C) == Side; }

// The ends of both offset segments at B instead of a mitre point far out.
void TParalel::Bevel() {
  VypocitejKrajniBod(B, A, !Side);
  VypocitejKrajniBod(B, C, Side);
}

void TParalel::ZpracujABC() {
  const double s = S();
  const double a = ATan2M(A.X - B.X, A.Y - B.Y);
  const double u = Uhel2Usecek(A, B, C);
  if (!TupyUhel()) {
    if (u < 0.000001) {
      AppendAt(a + s * kPi / 2, D);
      return;
    }
    const double sine = std::sin(u / 2);
    if (1 / sine > kMitreLimit) return Bevel();
    AppendAt(a + s * u / 2, D / sine);
    return;
  }
  if (P <= 0) {
    if (u == 0) {
      AppendAt(a + s * kPi / 2, D);
      return;
    }
    const double u2 = kTwoPi - u;
    const double cosine = std::cos(kPi / 2 - u2 / 2);
    if (1 / std::fabs(cosine) > kMitreLimit) return Bevel();
    AppendAt(a + s * u2 / 2, D / cosine);
    return;
  }
  const double t = kPi - u;
  if (D * P / 100 > 2 * D * std::sin(t / 2)) {
    AppendAt(a + s * u / 2, D);
    return;
  }
  const double step = 2 * std::acos(1 - P / 100);
  const int n = static_cast<int>(t / step) + 2;  // t <= pi and step > 0.28: a small count
  for (int k = 1; k <= n; ++k) AppendAt(a + s * kPi / 2 + (k - 1) * s * t / (n - 1), D);
}

void TParalel::DoIt() {
  TTool::DoIt();
  if (P < 0) P = 0;
  if (P >= 99) P = 99;
  const std::vector<TDoubleCoord> points = DistinctPoints(GetInput());
  SetOutput(nullptr);
  if (points.size() < 2) return;
  result_ = New<TRectEntity>();
  LastIndex = static_cast<int32_t>(points.size()) - 1;
  A = points[0];
  B = points[1];
  VypocitejKrajniBod(A, B, Side);
  for (CornerIndex = 2; CornerIndex <= LastIndex; ++CornerIndex) {
    C = points[static_cast<size_t>(CornerIndex)];
    ZpracujABC();
    A = B;
    B = C;
  }
  VypocitejKrajniBod(B, A, !Side);
  result_->ResetAndUpdate();
  SetOutput(result_);
  result_ = nullptr;
}

}  // namespace ulmar
