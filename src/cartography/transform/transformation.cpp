/*
 * Fits a plane map to pairs of identical points, applies it both ways and measures how well the
 * points agree. Setting a table or asking for a first transform runs the virtual Initialize, which
 * in the affine and collinear classes goes to FitKeys: the base gathers and centres the active
 * points, AddRows turns them into equations and the solver yields both keys. Transforms then pass
 * through Apply, which shifts by one centroid, calls the class's MapReduced and shifts by the
 * other. A key is valid only with the centroids of the same fit.
 */
#include "cartography/transform/transformation.h"

#include <cmath>
#include <limits>

#include "model/core/model_loading.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTransformation, "t_Transformation")
ULMAR_DEFINE_CLASS(TTransformation2D, "t_Transformation")
ULMAR_DEFINE_CLASS(TTransformation_Afinni2D, "t_Transformation")
ULMAR_DEFINE_CLASS(TTransformation_Kolinearni2D, "t_Transformation")

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

}  // namespace

void TTransformation::DescribeProperties(PropertyBuilder<TTransformation>& b) {
  b.Float<long double>("X", &TTransformation::X, &TTransformation::X);
  b.Float<long double>("Y", &TTransformation::Y, &TTransformation::Y);
  b.Float<long double>("Z", &TTransformation::Z, &TTransformation::Z);
  b.Float<long double>("Tr_X", &TTransformation::Tr_X, &TTransformation::Tr_X);
  b.Float<long double>("Tr_Y", &TTransformation::Tr_Y, &TTransformation::Tr_Y);
  b.Float<long double>("Tr_Z", &TTransformation::Tr_Z, &TTransformation::Tr_Z);
  b.String("TransformationName", &TTransformation::TransformationName,
           &TTransformation::TransformationName);
  b.String("TransformationTableName", &TTransformation::TransformationTableName,
           &TTransformation::TransformationTableName);
  b.Element<TTransformationTable>("TransformationTable", &TTransformation::GetTransformationTable,
                                  &TTransformation::SetTransformationTable);
  b.Boolean("Invert", &TTransformation::Invert, &TTransformation::Invert);
  b.Integer<uint8_t>("Dimense", &TTransformation::Dimense, &TTransformation::Dimense);
  // Has no getter; writing it runs the evaluation whatever the number written.
  b.Integer("EvalDiff", nullptr, [](TTransformation& t, int32_t) {
     t.EvaluateDifferences();
   }).Command();
}

// Clearing initialized_ is what retires the old key. With no table the next transform that needs a
// key runs Initialize and finds Error 1; while a model loads, the fit waits for such a transform.
// The count set here is of all elements, until Initialize puts that of the active points in its
// place.
void TTransformation::SetTransformationTable(TTransformationTable* table) {
  ReplaceHeld(table_, table);
  PocetIdentBodu = 0;
  initialized_ = false;
  if (!table) return;
  PocetIdentBodu = table->ElementsCount();
  // A model file sets the table before its points are read.
  if (!ModelLoading()) Initialize();
}

void TTransformation::Initialize() {
  // Raised before anything can fail, so that a failed attempt is not repeated on each transform.
  // Later changes to the points count after Initialize is called again or the table is set anew.
  initialized_ = true;
  Error = 0;
  TTransformationTable* table = table_.Get();
  if (!table) {
    Error = kErrorNoTable;
    NelzeVypocistKlic = true;
    return;
  }
  NelzeVypocistKlic = false;
  PocetIdentBodu = table->ActivePointsCount();
  points_.clear();
  for (int i = 0; i < table->ElementsCount(); ++i) {
    auto* point = dynamic_cast<TIDBod*>(table->Get(i));
    if (!point || !point->Active) continue;
    // The z fields are the source and the c fields the target, listed in the order in which
    // Reduced declares its members.
    points_.push_back({point->Vaha, point->zX, point->zY, Dimense == 3 ? point->zZ : 0, point->cX,
                       point->cY, point->cZ});
  }
  long double sums[6] = {0, 0, 0, 0, 0, 0};
  for (const Reduced& p : points_) {
    sums[0] += p.SourceX, sums[1] += p.SourceY, sums[2] += p.SourceZ;
    sums[3] += p.TargetX, sums[4] += p.TargetY, sums[5] += p.TargetZ;
  }
  // An empty list divides by 1, so the centroids become 0 instead of NaN.
  const long double n = points_.empty() ? 1 : static_cast<long double>(points_.size());
  for (int i = 0; i < 3; ++i) {
    sourceCentroid_[i] = sums[i] / n;
    targetCentroid_[i] = sums[3 + i] / n;
  }
  // Centring keeps large coordinates from dwarfing the column of ones in the fit, which would cost
  // digits. Source X values 1000, 1010 and 1020 become -10, 0 and 10.
  for (Reduced& p : points_) {
    p.SourceX -= sourceCentroid_[0], p.SourceY -= sourceCentroid_[1];
    p.SourceZ -= sourceCentroid_[2];
    p.TargetX -= targetCentroid_[0], p.TargetY -= targetCentroid_[1];
    p.TargetZ -= targetCentroid_[2];
  }
}

bool TTransformation::KeyReady() {
  if (!initialized_) Initialize();
  return !NelzeVypocistKlic;
}

void TTransformation::TransformXY(long double, long double, long double&, long double&) {}
void TTransformation::InvTransformXY(long double, long double, long double&, long double&) {}
void TTransformation::TransformXYZ(long double, long double, long double, long double&,
                                   long double&, long double&) {}
void TTransformation::InvTransformXYZ(long double, long double, long double, long double&,
                                      long double&, long double&) {}

// Inactive points get residuals too but stay out of the sums, so they can be compared with the fit
// without changing the mean errors. The forward map is used whatever Invert says.
void TTransformation::EvaluateDifferences() {
  TTransformationTable* table = table_.Get();
  if (!table) return;
  long double sums[3] = {0, 0, 0};
  int count = 0;
  for (int i = 0; i < table->ElementsCount(); ++i) {
    auto* point = dynamic_cast<TIDBod*>(table->Get(i));
    if (!point) continue;
    long double rx = 0, ry = 0, rz = 0;
    TransformXYZ(point->zX, point->zY, point->zZ, rx, ry, rz);
    point->OdchX = point->cX - rx;
    point->OdchY = point->cY - ry;
    if (Dimense == 3) point->OdchZ = point->cZ - rz;
    if (!point->Active) continue;
    sums[0] += point->OdchX * point->OdchX;
    sums[1] += point->OdchY * point->OdchY;
    sums[2] += point->OdchZ * point->OdchZ;
    ++count;
  }
  // Five active points in an affine fit give 10 - 6 = 4, so f is 2, and squared X residuals
  // summing to 0.08 give mX = 0.2. Three points give 0: the map passes through them and the
  // residuals say nothing about accuracy.
  const int redundancy = 2 * count - KeyLength();
  if (redundancy < 2) {
    table->mX = table->mY = table->mZ = table->mP = 0;
    return;
  }
  const long double f = redundancy / 2.0L;
  table->mX = std::sqrt(sums[0] / f);
  table->mY = std::sqrt(sums[1] / f);
  long double squares = table->mX * table->mX + table->mY * table->mY;
  if (Dimense == 3) {
    table->mZ = std::sqrt(sums[2] / f);
    squares += table->mZ * table->mZ;
  }
  table->mP = std::sqrt(squares);
}

// The plane branches serve every Dimense other than 3, the initial 0 included, and leave Tr_Z
// alone.
void TTransformation::DoIt() {
  inherited::DoIt();
  if (Dimense == 3) {
    if (Invert)
      InvTransformXYZ(X, Y, Z, Tr_X, Tr_Y, Tr_Z);
    else
      TransformXYZ(X, Y, Z, Tr_X, Tr_Y, Tr_Z);
  } else if (Invert) {
    InvTransformXY(X, Y, Tr_X, Tr_Y);
  } else {
    TransformXY(X, Y, Tr_X, Tr_Y);
  }
}

void TTransformation2D::Initialize() {
  Dimense = 2;
  inherited::Initialize();
}

// Goes on to the virtual TransformXY, which is how EvaluateDifferences reaches the affine or
// collinear map. rz is 0 even where rx and ry come back NaN.
void TTransformation2D::TransformXYZ(long double x, long double y, long double, long double& rx,
                                     long double& ry, long double& rz) {
  rz = 0;
  TransformXY(x, y, rx, ry);
}

void TTransformation2D::InvTransformXYZ(long double x, long double y, long double, long double& rx,
                                        long double& ry, long double& rz) {
  rz = 0;
  InvTransformXY(x, y, rx, ry);
}

void TTransformation2D::AddRows(long double, long double, long double, long double, long double,
                                std::vector<TLeastSquaresRow>&) const {}

bool TTransformation2D::MapReduced(const std::array<long double, 8>&, long double, long double,
                                   long double&, long double&) const {
  return false;
}

void TTransformation2D::Apply(bool inverse, long double x, long double y, long double& rx,
                              long double& ry) {
  if (!KeyReady()) {
    rx = ry = kNaN;
    return;
  }
  // With centroids (100, 200) and (10, 20) and a forward key that doubles both axes, (103, 204) is
  // reduced to (3, 4), mapped to (6, 8) and returned as (16, 28).
  const long double* from = inverse ? targetCentroid_ : sourceCentroid_;
  const long double* to = inverse ? sourceCentroid_ : targetCentroid_;
  long double px = 0, py = 0;
  if (!MapReduced(inverse ? inverseKey_ : key_, x - from[0], y - from[1], px, py)) {
    // The key stays usable for the next point, as NelzeVypocistKlic is not touched; Error keeps
    // this value until Initialize runs again.
    Error = kErrorAtInfinity;
    rx = ry = kNaN;
    return;
  }
  rx = px + to[0];
  ry = py + to[1];
}

// On failure key_ and inverseKey_ still hold the numbers of an earlier fit; NelzeVypocistKlic is
// what keeps Apply from using them.
void TTransformation2D::FitKeys(int required) {
  DostatecnyPocetDvojic = required;
  TTransformationTable* table = GetTransformationTable();
  // A missing table goes on to Initialize, which reports it as such rather than as too few points.
  if (table && table->ActivePointsCount() < required) {
    initialized_ = true;
    NelzeVypocistKlic = true;
    Error = kErrorTooFewPoints;
    return;
  }
  // Named with its class because a virtual call would land in the derived Initialize, which calls
  // FitKeys again without end.
  TTransformation2D::Initialize();
  if (Error != 0) return;
  const size_t unknowns = static_cast<size_t>(KeyLength());
  std::vector<TLeastSquaresRow> forward, inverse;
  for (const Reduced& p : points_) {
    AddRows(p.SourceX, p.SourceY, p.TargetX, p.TargetY, p.Weight, forward);
    AddRows(p.TargetX, p.TargetY, p.SourceX, p.SourceY, p.Weight, inverse);
  }
  std::vector<long double> key, inverseKey;
  if (!SolveWeightedLeastSquares(forward, unknowns, key) ||
      !SolveWeightedLeastSquares(inverse, unknowns, inverseKey)) {
    NelzeVypocistKlic = true;
    Error = kErrorNotSolvable;
    return;
  }
  // An affine key fills 6 of the 8 places; the zeros keep the other two from carrying old values.
  key_.fill(0);
  inverseKey_.fill(0);
  for (size_t i = 0; i < unknowns; ++i) key_[i] = key[i], inverseKey_[i] = inverseKey[i];
}

void TTransformation_Afinni2D::Initialize() { FitKeys(3); }

// One point gives two equations, so the 3 points required yield 6 rows for 6 unknowns. The column
// of ones is needed although the coordinates are centred: the centroids ignore the weights, so
// with unequal weights the fitted shift need not be 0.
void TTransformation_Afinni2D::AddRows(long double x, long double y, long double tx, long double ty,
                                       long double w, std::vector<TLeastSquaresRow>& rows) const {
  rows.push_back({{x, y, 1, 0, 0, 0}, tx, w});
  rows.push_back({{0, 0, 0, x, y, 1}, ty, w});
}

void TTransformation_Afinni2D::TransformXY(long double x, long double y, long double& rx,
                                           long double& ry) {
  Apply(false, x, y, rx, ry);
}

void TTransformation_Afinni2D::InvTransformXY(long double x, long double y, long double& rx,
                                              long double& ry) {
  Apply(true, x, y, rx, ry);
}

bool TTransformation_Afinni2D::MapReduced(const std::array<long double, 8>& k, long double d,
                                          long double e, long double& rx, long double& ry) const {
  rx = k[0] * d + k[1] * e + k[2];
  ry = k[3] * d + k[4] * e + k[5];
  return true;
}

void TTransformation_Kolinearni2D::Initialize() { FitKeys(4); }

// Multiplying tx = (k1 x + k2 y + k3) / q by q and moving the k7 and k8 terms to the left makes
// the equation linear. For (2, 1) mapped to tx = 3 the first row is 2, 1, 1, 0, 0, 0, -6, -3 with
// observation 3. What the fit minimises is thus the residual times q, not the distance itself.
void TTransformation_Kolinearni2D::AddRows(long double x, long double y, long double tx,
                                           long double ty, long double w,
                                           std::vector<TLeastSquaresRow>& rows) const {
  rows.push_back({{x, y, 1, 0, 0, 0, -x * tx, -y * tx}, tx, w});
  rows.push_back({{0, 0, 0, x, y, 1, -x * ty, -y * ty}, ty, w});
}

// (k1 d + k2 e + k3) / q and (k4 d + k5 e + k6) / q with q = k7 d + k8 e + 1; false on the
// vanishing line, where q is 0.
bool TTransformation_Kolinearni2D::MapReduced(const std::array<long double, 8>& k, long double d,
                                              long double e, long double& rx,
                                              long double& ry) const {
  const long double q = k[6] * d + k[7] * e + 1;
  if (q == 0) return false;
  rx = (k[0] * d + k[1] * e + k[2]) / q;
  ry = (k[3] * d + k[4] * e + k[5]) / q;
  // A q close to 0 can overflow the quotients; such a point counts as having no image.
  return std::isfinite(rx) && std::isfinite(ry);
}

void TTransformation_Kolinearni2D::TransformXY(long double x, long double y, long double& rx,
                                               long double& ry) {
  Apply(false, x, y, rx, ry);
}

void TTransformation_Kolinearni2D::InvTransformXY(long double x, long double y, long double& rx,
                                                  long double& ry) {
  Apply(true, x, y, rx, ry);
}

}  // namespace ulmar
