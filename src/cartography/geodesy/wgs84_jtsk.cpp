#include "cartography/geodesy/wgs84_jtsk.h"

#include <algorithm>
#include <cmath>

namespace ulmar {

const TMapCoord NullCoord{};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180;

bool Finite(double a, double b, double c = 0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// WGS84 geodetic to geocentric.
constexpr double kWgsA = 6378137;
constexpr double kWgsBA = 0.9966471893352525;
constexpr double kWgsE2 = 1 - kWgsBA * kWgsBA;

// Helmert from WGS84 to Bessel, small-angle form.
constexpr double kScale = 0.999996457;
constexpr double kOmegaX = 2.423200589058494e-05;
constexpr double kOmegaY = 7.692829566373674e-06;
constexpr double kOmegaZ = 2.550653257685380e-05;
constexpr double kShiftX = -570.69;
constexpr double kShiftY = -85.69;
constexpr double kShiftZ = -462.84;

// Bessel 1841; a/b is a stored constant, not computed from b/a.
constexpr double kBesA = 6377397.15508;
constexpr double kBesBA = 0.9966572268184174;
constexpr double kBesE2 = 1 - kBesBA * kBesBA;
constexpr double kBesAB = 1.0033539847919968;

// Krovak.
constexpr double kE = 0.081696831215303;
constexpr double kAlpha = 1.000597498371542;
constexpr double kK = 1.006850018615380;
constexpr double kCosAxis = 0.907424504992097;  // cos and sin of alpha times 24 deg 50'
constexpr double kSinAxis = 0.420215144586493;
constexpr double kSinS0 = 0.863499969506341;
constexpr double kCosS0 = 0.504348889819882;
constexpr double kN = 0.97992470462083;
constexpr double kRho0 = 12310230.12797036;

// Distance of a corner that cannot be converted.
constexpr double kFarAway = 1e32;

// The forward conversion's bounds, where the inverse may look.
constexpr double kMinLat = 40, kMaxLat = 60, kMinLon = 5, kMaxLon = 25;

// How far the inverse may miss the wanted point, and how close refining aims to come.
constexpr double kTolerance = 0.001;
constexpr double kRefinedGoal = 1e-6;
constexpr int kNewtonSteps = 12;
// The difference step of the Jacobian, about a decimetre on the ground.
constexpr double kDerivativeStep = 1e-6;

// The grid point of (lat, lon) less the wanted point; false where there is none.
bool Miss(double lat, double lon, const TMapCoord& wanted, double& dy, double& dx) {
  TMapCoord c;
  if (!WGS84toJTSK(lat, lon, c)) return false;
  dy = c.Y - wanted.Y;
  dx = c.X - wanted.X;
  return Finite(dy, dx);
}

// Newton steps on the forward chain from an estimate, kept inside the bounds of the forward
// conversion: the search moves at most about 5.6 degrees from its start and ends some
// decimetres off even where it converges; the closed form up to some tenths of a millimetre
// near latitude 59, where the projection folds over. Whether the estimate then converts to within
// the tolerance of the wanted point.
bool Refine(const TMapCoord& wanted, double& lat, double& lon) {
  double dy = 0, dx = 0;
  if (!Miss(lat, lon, wanted, dy, dx)) return false;
  for (int step = 0; step < kNewtonSteps && std::hypot(dy, dx) > kRefinedGoal; ++step) {
    // Differences toward the inside of the bounds.
    const double hLat = lat + kDerivativeStep <= kMaxLat ? kDerivativeStep : -kDerivativeStep;
    const double hLon = lon + kDerivativeStep <= kMaxLon ? kDerivativeStep : -kDerivativeStep;
    double ay = 0, ax = 0, by = 0, bx = 0;
    if (!Miss(lat + hLat, lon, wanted, ay, ax) || !Miss(lat, lon + hLon, wanted, by, bx))
      return false;
    const double jyLat = (ay - dy) / hLat, jxLat = (ax - dx) / hLat;
    const double jyLon = (by - dy) / hLon, jxLon = (bx - dx) / hLon;
    const double det = jyLat * jxLon - jyLon * jxLat;
    if (!std::isfinite(det) || det == 0) return false;
    const double nextLat = std::clamp(lat - (jxLon * dy - jyLon * dx) / det, kMinLat, kMaxLat);
    const double nextLon = std::clamp(lon - (jyLat * dx - jxLat * dy) / det, kMinLon, kMaxLon);
    if (!Miss(nextLat, nextLon, wanted, dy, dx)) return false;
    lat = nextLat;
    lon = nextLon;
  }
  return std::hypot(dy, dx) <= kTolerance;
}

// The inverse of the small-angle Helmert matrix I + [a]x, a = -omega:
// (I - [a]x + a a^T) / (1 + |a|^2).
constexpr double kOmega2 = kOmegaX * kOmegaX + kOmegaY * kOmegaY + kOmegaZ * kOmegaZ;
constexpr double kInverse[3][3] = {
    {(1 + kOmegaX * kOmegaX) / (1 + kOmega2), (kOmegaX * kOmegaY - kOmegaZ) / (1 + kOmega2),
     (kOmegaX * kOmegaZ + kOmegaY) / (1 + kOmega2)},
    {(kOmegaY * kOmegaX + kOmegaZ) / (1 + kOmega2), (1 + kOmegaY * kOmegaY) / (1 + kOmega2),
     (kOmegaY * kOmegaZ - kOmegaX) / (1 + kOmega2)},
    {(kOmegaZ * kOmegaX - kOmegaY) / (1 + kOmega2), (kOmegaZ * kOmegaY + kOmegaX) / (1 + kOmega2),
     (1 + kOmegaZ * kOmegaZ) / (1 + kOmega2)}};

// The longitude of the projection's axis times alpha, in radians.
const double kAxis = std::atan2(kSinAxis, kCosAxis);
// The Bessel latitude from the sphere's comes by fixed-point passes that each shrink the
// error some 150 times: six reach the last bits over the area.
constexpr int kLatitudePasses = 6;

// The S-JTSK grid to Bessel geographic, in radians: Krovak's projection inverted.
void JTSKtoBessel(const TMapCoord& c, double& b, double& l) {
  const double rho = std::hypot(c.Y, c.X);
  const double d = std::atan2(c.Y, c.X) / kN;
  const double s = 2 * std::atan(std::exp(std::log(kRho0 / rho) / kN)) - kPi / 2;
  const double sinS = std::sin(s), cosS = std::cos(s);
  const double sinU = kSinS0 * sinS - kCosS0 * cosS * std::cos(d);
  const double cosU = std::sqrt(1 - sinU * sinU);
  const double dv = std::asin(cosS * std::sin(d) / cosU);
  l = (kAxis - dv) / kAlpha;
  // t2 * t1^e of the forward chain, solved for sin B.
  const double w = std::exp(std::log((1 + sinU) / (1 - sinU) / kK) / kAlpha);
  double sinB = (w - 1) / (w + 1);
  for (int pass = 0; pass < kLatitudePasses; ++pass) {
    const double t = w * std::exp(kE * std::log((1 + kE * sinB) / (1 - kE * sinB)));
    sinB = (t - 1) / (t + 1);
  }
  b = std::asin(sinB);
}

// Bessel geographic (radians) to WGS84 geographic (degrees) at the Bessel height h: the
// ellipsoid, the Helmert matrix inverted and the WGS84 ellipsoid in Bowring's one step;
// the WGS84 height too.
void BesseltoWGS84(double b, double l, double h, double& lat, double& lon, double& height) {
  const double sinB = std::sin(b), cosB = std::cos(b);
  const double n = kBesA / std::sqrt(1 - kBesE2 * sinB * sinB);
  const double x = ((n + h) * cosB * std::cos(l) - kShiftX) / kScale;
  const double y = ((n + h) * cosB * std::sin(l) - kShiftY) / kScale;
  const double z = (((1 - kBesE2) * n + h) * sinB - kShiftZ) / kScale;
  const double x2 = kInverse[0][0] * x + kInverse[0][1] * y + kInverse[0][2] * z;
  const double y2 = kInverse[1][0] * x + kInverse[1][1] * y + kInverse[1][2] * z;
  const double z2 = kInverse[2][0] * x + kInverse[2][1] * y + kInverse[2][2] * z;
  const double p = std::sqrt(x2 * x2 + y2 * y2);
  const double theta = std::atan(z2 / (kWgsBA * p));
  const double sinT = std::sin(theta), cosT = std::cos(theta);
  const double t = (z2 + kWgsE2 / kWgsBA * kWgsA * sinT * sinT * sinT) /
                   (p - kWgsE2 * kWgsA * cosT * cosT * cosT);
  lat = std::atan(t) / kRadians;
  lon = std::atan2(y2, x2) / kRadians;
  height = (p - kWgsA / std::sqrt((1 - kWgsE2) * t * t + 1)) * std::sqrt(t * t + 1);
}

// The closed-form estimate of the inverse, inside the forward conversion's bounds: the
// forward chain's steps inverted. The Bessel height of the wanted point is unknown; a first
// pass at height 0 tells the WGS84 height it gives, and a second at the Bessel height that
// brings that to 0 leaves a nanometre over the country.
bool Estimate(const TMapCoord& c, double& lat, double& lon) {
  double b = 0, l = 0, h = 0;
  JTSKtoBessel(c, b, l);
  BesseltoWGS84(b, l, 0, lat, lon, h);
  BesseltoWGS84(b, l, -h, lat, lon, h);
  return Finite(lat, lon) && lat >= kMinLat && lat <= kMaxLat && lon >= kMinLon && lon <= kMaxLon;
}

}  // namespace

bool WGS84toBessel(double& latitude, double& longitude, double& height) {
  const double b = latitude * kRadians;
  const double l = longitude * kRadians;
  const double h = height;
  const double sinB = std::sin(b);
  const double cosB = std::cos(b);
  const double n = kWgsA / std::sqrt(1 - kWgsE2 * sinB * sinB);
  const double x = (n + h) * cosB * std::cos(l);
  const double y = (n + h) * cosB * std::sin(l);
  const double z = ((1 - kWgsE2) * n + h) * sinB;

  const double x2 = kScale * (x + kOmegaZ * y - kOmegaY * z) + kShiftX;
  const double y2 = kScale * (y - kOmegaZ * x + kOmegaX * z) + kShiftY;
  const double z2 = kScale * (z + kOmegaY * x - kOmegaX * y) + kShiftZ;

  const double p = std::sqrt(x2 * x2 + y2 * y2);
  const double theta = std::atan(z2 * kBesAB / p);
  const double sinT = std::sin(theta);
  const double cosT = std::cos(theta);
  const double t = (z2 + kBesE2 * kBesAB * kBesA * sinT * sinT * sinT) /
                   (p - kBesE2 * kBesA * cosT * cosT * cosT);
  const double besB = std::atan(t);
  const double besH = (p - kBesA / std::sqrt((1 - kBesE2) * t * t + 1)) * std::sqrt(t * t + 1);
  const double besL = 2 * std::atan(y2 / (p + x2));
  if (!Finite(besB, besL, besH)) return false;
  latitude = besB / kRadians;
  longitude = besL / kRadians;
  height = besH;
  return true;
}

bool WGS84toBessel(double& latitude, double& longitude) {
  double height = 0;
  return WGS84toBessel(latitude, longitude, height);
}

bool BesseltoJTSK(double latitude, double longitude, TMapCoord& result) {
  const double b = latitude * kRadians;
  const double l = longitude * kRadians;
  const double s = std::sin(b);
  const double t1 = (1 - kE * s) / (1 + kE * s);
  const double t2 = (1 + s) * (1 + s) / (1 - s * s);
  const double g = kK * std::exp(kAlpha * std::log(t2 * std::exp(kE * std::log(t1))));
  const double sinU = (g - 1) / (g + 1);
  const double cosU = std::sqrt(1 - sinU * sinU);
  const double v = kAlpha * l;
  const double cosV = std::cos(v);
  const double sinV = std::sin(v);
  const double cosDV = kCosAxis * cosV + kSinAxis * sinV;
  const double sinDV = kSinAxis * cosV - kCosAxis * sinV;
  const double sinS = kSinS0 * sinU + kCosS0 * cosU * cosDV;
  const double cosS = std::sqrt(1 - sinS * sinS);
  const double sinD = sinDV * cosU / cosS;
  const double cosD = std::sqrt(1 - sinD * sinD);
  const double eps = kN * std::atan(sinD / cosD);
  const double rho = kRho0 * std::exp(-kN * std::log((1 + sinS) / cosS));
  const double y = rho * std::sin(eps);
  const double x = rho * std::cos(eps);
  if (!Finite(y, x)) return false;
  result.Y = y;
  result.X = x;
  return true;
}

bool WGS84toJTSK(double latitude, double longitude, TMapCoord& result) {
  if (!(latitude >= 40 && latitude <= 60 && longitude >= 5 && longitude <= 25)) {
    result = NullCoord;
    return false;
  }
  if (!WGS84toBessel(latitude, longitude)) return false;
  return BesseltoJTSK(latitude, longitude, result);
}

bool JTSKtoWGS84(const TMapCoord& coord, double& latitude, double& longitude, int& passes) {
  passes = 0;
  if (coord.Y == 0 && coord.X == 0) {
    latitude = 0;
    longitude = 0;
    return false;
  }
  // A fault in the wanted point would stop no corner from looking as good as another.
  if (!Finite(coord.Y, coord.X)) return false;
  static constexpr double kSigns[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  double lat = 49;
  double lon = 14;
  double step = 5;
  while (step >= 0.00001) {
    double distance[4];
    for (int i = 0; i < 4; ++i) {
      TMapCoord corner;
      if (!WGS84toJTSK(lat + kSigns[i][0] * step, lon + kSigns[i][1] * step, corner)) {
        distance[i] = kFarAway;
        continue;
      }
      const double dy = corner.Y - coord.Y;
      const double dx = corner.X - coord.X;
      const double d = std::sqrt(dy * dy + dx * dx);
      distance[i] = d < 0.0001 ? 0 : d;
    }
    const double nearest =
        std::fmin(std::fmin(distance[0], distance[1]), std::fmin(distance[2], distance[3]));
    for (int i = 0; i < 4; ++i) {
      if (distance[i] > nearest) continue;
      lat += kSigns[i][0] * step / 2;
      lon += kSigns[i][1] * step / 2;
    }
    step *= 0.55;
    ++passes;
  }
  const bool found = Refine(coord, lat, lon);
  latitude = lat;
  longitude = lon;
  return found;
}

bool JTSKtoWGS84(const TMapCoord& coord, double& latitude, double& longitude) {
  if (Finite(coord.Y, coord.X) && !(coord.Y == 0 && coord.X == 0)) {
    double lat = 0, lon = 0;
    if (Estimate(coord, lat, lon) && Refine(coord, lat, lon)) {
      latitude = lat;
      longitude = lon;
      return true;
    }
  }
  int passes = 0;
  return JTSKtoWGS84(coord, latitude, longitude, passes);
}

float Convergention(const TMapCoord& coord) {
  if (coord.X == 0) return 0;
  const double degrees = 8.257e-06 * coord.Y + 2.373 * coord.Y / coord.X;
  return static_cast<float>(degrees * kRadians);
}

}  // namespace ulmar
