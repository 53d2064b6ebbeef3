/*
 * Keeps a coordinate system's identifier and axis names, and converts S-JTSK to and from the
 * internal system by changing signs. Negation undoes itself, so both directions do the same
 * arithmetic, whether on three numbers or on a coordinate object changed in place.
 */
#include "cartography/wcs/wcs.h"

#include "geometry/elements/coordinates.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TWCS, "e_wcs")
ULMAR_DEFINE_CLASS(TGeographic_WCS, "e_wcs")
ULMAR_DEFINE_CLASS(TJTSK, "e_wcs")

uint8_t TWCS::GetID() { return id_; }
// TJTSK stores this value too, but its own GetID goes on answering 1.
void TWCS::SetID(uint8_t id) { id_ = id; }
std::string TWCS::GetCoord1Name() { return GetPString(coord1_); }
std::string TWCS::GetCoord2Name() { return GetPString(coord2_); }
std::string TWCS::GetCoord3Name() { return GetPString(coord3_); }
void TWCS::SetCoord1Name(const std::string& name) { SetPString(coord1_, name); }
void TWCS::SetCoord2Name(const std::string& name) { SetPString(coord2_, name); }
void TWCS::SetCoord3Name(const std::string& name) { SetPString(coord3_, name); }

void TJTSK::GiveICS(double c1, double c2, double c3, double& x, double& y, double& z) {
  x = -c1;
  y = -c2;
  z = -c3;
}

void TJTSK::GiveWCSFromICS(double x, double y, double z, double& c1, double& c2, double& c3) {
  c1 = -x;
  c2 = -y;
  c3 = -z;
}

// Each axis through the coordinate's own virtual accessors, so that a planar coordinate
// keeps its fixed Z.
TCoordinate* TJTSK::RecalculateToICS(TCoordinate* coord) {
  coord->SetX(-coord->GetX());
  coord->SetY(-coord->GetY());
  coord->SetZ(-coord->GetZ());
  return coord;
}

// Converting the same object twice restores it, so a caller has to keep track of which system it
// is in.
TCoordinate* TJTSK::RecalculateFromICS(TCoordinate* coord) { return RecalculateToICS(coord); }

}  // namespace ulmar
