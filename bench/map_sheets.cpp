// Names 1,000,000 random points over the Czech territory in the SMO series (all five
// levels, the sheet list as 20 x 16 SMO-50 sheets) and in the ZM series at 1:10 000, and
// prints points per second of each. No other product carries these series to compare with.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cartography/sheets/smo.h"
#include "cartography/zm/maps_zm.h"
#include "model/core/element_handles.h"

namespace {

using namespace ulmar;

constexpr int kPoints = 1000000;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
  ElementPtr<TSMO> root(New<TSMO>());
  for (int col = 17; col < 37; ++col)
    for (int row = 46; row < 62; ++row)
      root->Add_SMO_50_ByName(col, row, "S" + std::to_string(col), std::to_string(row));
  std::mt19937_64 rng(37);
  std::uniform_real_distribution<double> y(440000, 900000), x(940000, 1220000);
  std::vector<std::pair<double, double>> points(kPoints);
  for (auto& p : points) p = {-y(rng), -x(rng)};

  size_t chars = 0;
  auto start = std::chrono::steady_clock::now();
  for (const auto& [px, py] : points) {
    std::string n50, n25, n10, n5, n2;
    root->GetSMONamesByCoord(px, py, n50, n25, n10, n5, n2);
    chars += n50.size() + n25.size() + n10.size() + n5.size() + n2.size();
  }
  const double smo = Seconds(std::chrono::steady_clock::now() - start);

  ElementPtr<TMapsZM> zm(New<TMapsZM>());
  zm->SetScale(10000);
  start = std::chrono::steady_clock::now();
  for (const auto& [px, py] : points) chars += zm->GetNameByCoords(px, py).size();
  const double zmSeconds = Seconds(std::chrono::steady_clock::now() - start);

  std::printf("SMO (5 names): %.0f points/s\n", kPoints / smo);
  std::printf("ZM 1:10 000:   %.0f points/s\n", kPoints / zmSeconds);
  std::printf("(%zu name characters)\n", chars);
  return 0;
}
