/*
 * Judges a line by climbing from it to its owners: sister-format lines for one tool, parcel parts
 * for the other. The group test runs from THraniceSKPTestTool to LineKeepsGroup, which compares
 * the first two parts that PartsAlongLine finds.
 */
#include "cadastre_tools/checks/parcel_line_tests.h"

#include "exchange/sister/fenra_elements.h"
#include "geometry/borders/layer_borders.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPolyLineISFromPARTool, "parcellinetests")
ULMAR_DEFINE_CLASS(THraniceSKPTestTool, "parcellinetests")

void TPolyLineISFromPARTool::DoIt() {
  TTool::DoIt();
  Result = true;
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  // Result in the condition ends the loop at the first carrier found in LIN_PAR, so a later owner
  // cannot turn it back to true.
  for (int i = 0; line && Result && i < line->GetOwnersCount(); ++i) {
    auto* carrier = dynamic_cast<TFenraLineElement*>(line->GetOwnerEntity(i));
    Result = !(carrier && carrier->FindOwnerName("LIN_PAR"));
  }
}

std::vector<Tgis_ParcelaCast*> PartsAlongLine(TPolyElement* line) {
  std::vector<Tgis_ParcelaCast*> parts;
  for (TAreaElement* area : AreasOfLine(line)) {
    if (!dynamic_cast<TPolyLineAreaElement*>(area)) continue;
    if (auto* part = static_cast<Tgis_ParcelaCast*>(
            area->FindClassInOwners(Tgis_ParcelaCast::StaticClass())))
      parts.push_back(part);
  }
  return parts;
}

bool LineKeepsGroup(TPolyElement* line, bool useParZar) {
  Tgis_ParcelaCast* first = nullptr;
  Tgis_ParcelaCast* second = nullptr;
  for (Tgis_ParcelaCast* part : PartsAlongLine(line)) {
    // With useParZar a line between a part with the flag and one without it has only one part
    // left, and so counts as a border.
    if (useParZar && !part->ParZar) continue;
    if (!first) {
      first = part;
    } else {
      second = part;
      break;
    }
  }
  if (!first) return true;
  if (!second) return false;
  // A part without a territory gives -1, so two such parts agree here and their group numbers
  // decide.
  auto ku = [](Tgis_ParcelaCast* p) { return p->GetKatastr() ? p->GetKatastr()->GetCislo() : -1; };
  return ku(first) == ku(second) && first->GetSKUPAR_CIS() == second->GetSKUPAR_CIS();
}

void THraniceSKPTestTool::DoIt() {
  TTool::DoIt();
  Result = true;
  if (auto* line = dynamic_cast<TPolyLineElement*>(GetInput()))
    Result = LineKeepsGroup(line, UseParZar);
}

void THraniceSKPTestTool::DescribeProperties(PropertyBuilder<THraniceSKPTestTool>& b) {
  b.Boolean("UseParZar", &THraniceSKPTestTool::UseParZar, &THraniceSKPTestTool::UseParZar);
}

}  // namespace ulmar
