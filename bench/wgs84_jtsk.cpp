// WGS84 to S-JTSK for 1,000,000 random points over the Czech Republic with the system's
// routines and with the PROJ C API running the exact pipeline (position-vector Helmert,
// Bessel, Krovak) on the same points, and the inverse both ways. Counters: the times, the
// ratio ours/PROJ (below 1: ours is faster) and the largest distance between the results.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "cartography/geodesy/wgs84_jtsk.h"

namespace {

using namespace ulmar;

constexpr size_t kPoints = 1000000;

// Forward, the steps turn degrees into radians, then into geocentric coordinates on WGS84, shift
// them to the other datum, return to latitude and longitude on Bessel and project. The Helmert
// step is marked inv because its parameters lead towards WGS84. The projection gives east and
// north, both negative over this area.
const char kPipeline[] =
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
    "+step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=570.69 +y=85.69 +z=462.84 "
    "+rx=4.99821 +ry=1.58676 +rz=5.2611 +s=3.543 +convention=position_vector "
    "+step +inv +proj=cart +ellps=bessel +step +proj=krovak +lat_0=49.5 "
    "+lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel";

// Two parallel arrays in degrees: entry i of each belongs to the same point.
struct Points {
  std::vector<double> lat, lon;
};

// Made once from a fixed seed, so both benchmarks and every run use the same points. BM_Inverse
// takes the first tenth of them.
const Points& ThePoints() {
  static const Points points = [] {
    Points p;
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> lat(48.5, 51.1), lon(12, 19);
    for (size_t i = 0; i < kPoints; ++i) {
      p.lat.push_back(lat(rng));
      p.lon.push_back(lon(rng));
    }
    return p;
  }();
  return points;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Owns a PROJ context and the transformation made in it. The members are initialised in the order
// of their declaration, so ctx_ must stay before pj_, which is created from it; the destructor
// releases them the other way round.
class Proj {
public:
  Proj() : ctx_(proj_context_create()), pj_(proj_create(ctx_, kPipeline)) {
    // proj_create returns null when it cannot build the pipeline, and Transform must not run on
    // that.
    if (!pj_) throw std::runtime_error("PROJ cannot make the pipeline");
  }
  ~Proj() {
    proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  // x and y in place (longitude and latitude in degrees, or east and north in metres).
  void Transform(PJ_DIRECTION direction, std::vector<double>& x, std::vector<double>& y) {
    // Both arrays are read and overwritten with a stride of one double. The height and time are
    // passed as null with a count of 0, so PROJ takes them as zero for every point.
    proj_trans_generic(pj_, direction, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
                       y.size(), nullptr, 0, 0, nullptr, 0, 0);
  }

private:
  PJ_CONTEXT* ctx_;
  PJ* pj_;
  std::vector<double> heights_;
};

void BM_Forward(benchmark::State& state) {
  const Points& p = ThePoints();
  Proj proj;
  std::vector<TMapCoord> ours(kPoints);
  std::vector<double> east, north;
  double oursSeconds = 0, projSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < kPoints; ++i) WGS84toJTSK(p.lat[i], p.lon[i], ours[i]);
    // Makes the results count as used, so the compiler cannot drop the loop that is being timed.
    benchmark::DoNotOptimize(ours.data());
    const double a = Seconds(std::chrono::steady_clock::now() - start);
    // Transform overwrites its input, so each round works on fresh copies, made while neither
    // clock is running. Longitude goes in as x and latitude as y.
    east = p.lon;
    north = p.lat;
    start = std::chrono::steady_clock::now();
    proj.Transform(PJ_FWD, east, north);
    benchmark::DoNotOptimize(east.data());
    const double b = Seconds(std::chrono::steady_clock::now() - start);
    state.SetIterationTime(a);
    oursSeconds += a;
    projSeconds += b;
  }
  double worst = 0;
  // Our Y and X are positive to the west and south, while PROJ's are negative to the east and
  // north. A point with Y = 700,000 and X = 1,100,000 is (-700,000, -1,100,000) in PROJ, so the
  // signs are turned before the distance is taken.
  for (size_t i = 0; i < kPoints; ++i)
    worst = std::fmax(worst, std::hypot(-ours[i].Y - east[i], -ours[i].X - north[i]));
  const double n = double(state.iterations());
  state.counters["ours_ms"] = oursSeconds / n * 1000;
  state.counters["proj_ms"] = projSeconds / n * 1000;
  state.counters["ours/proj"] = oursSeconds / projSeconds;
  state.counters["max_diff_m"] = worst;
}

// A tenth of the points, as when the inverse was a search of 88 forward conversions a point.
void BM_Inverse(benchmark::State& state) {
  const Points& p = ThePoints();
  const size_t count = kPoints / 10;
  Proj proj;
  std::vector<double> east(p.lon.begin(), p.lon.begin() + count);
  std::vector<double> north(p.lat.begin(), p.lat.begin() + count);
  // PROJ's forward result, computed before any timing, is the common input of both inverses, so a
  // difference in our forward routine cannot enter this comparison.
  proj.Transform(PJ_FWD, east, north);
  std::vector<double> lat(count), lon(count), projLon, projLat;
  double oursSeconds = 0, projSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    // The signs are turned back here, from PROJ's east and north to our positive Y and X.
    for (size_t i = 0; i < count; ++i) JTSKtoWGS84(TMapCoord{-east[i], -north[i]}, lat[i], lon[i]);
    benchmark::DoNotOptimize(lat.data());
    const double a = Seconds(std::chrono::steady_clock::now() - start);
    // The projected points must survive for the next round, so PROJ gets copies. After the call
    // they hold longitude and latitude in degrees, since the inverted pipeline ends with the unit
    // conversion.
    projLon = east;
    projLat = north;
    start = std::chrono::steady_clock::now();
    proj.Transform(PJ_INV, projLon, projLat);
    benchmark::DoNotOptimize(projLon.data());
    const double b = Seconds(std::chrono::steady_clock::now() - start);
    state.SetIterationTime(a);
    oursSeconds += a;
    projSeconds += b;
  }
  double worst = 0;
  for (size_t i = 0; i < count; ++i) {
    // Differences in degrees become metres, at 111,320 to a degree of latitude, so 0.00000001
    // degree is about 1 mm. A degree of longitude shrinks with the cosine of the latitude, to
    // about 71,555 m at 50 degrees.
    const double dy = (lat[i] - projLat[i]) * 111320;
    const double dx = (lon[i] - projLon[i]) * 111320 * std::cos(lat[i] * M_PI / 180);
    worst = std::fmax(worst, std::hypot(dx, dy));
  }
  const double n = double(state.iterations());
  state.counters["points"] = double(count);
  state.counters["ours_ms"] = oursSeconds / n * 1000;
  state.counters["proj_ms"] = projSeconds / n * 1000;
  // The ratio divides the sums over all rounds, so it needs no division by n, unlike the two
  // times.
  state.counters["ours/proj"] = oursSeconds / projSeconds;
  state.counters["max_diff_m"] = worst;
}

// The iteration counts are fixed, and the reported time is our routine's alone, as passed to
// SetIterationTime.
BENCHMARK(BM_Forward)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Inverse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
