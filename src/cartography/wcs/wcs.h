#pragma once
// World coordinate systems: the systems outside data come in, each converting to and from
// the internal coordinate system (x east, y north). None is registered with the class
// registry: code creates them, scripts and model files cannot.
#include <cstdint>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/element.h"
#include "model/text/text_helpers.h"

namespace ulmar {

class TCoordinate;

class TWCS : public TElement {
  ULMAR_CLASS(TWCS, TElement)

  virtual uint8_t GetID();
  virtual void SetID(uint8_t id);
  virtual std::string GetCoord1Name();
  virtual std::string GetCoord2Name();
  virtual std::string GetCoord3Name();
  // An empty name frees the held text.
  virtual void SetCoord1Name(const std::string& name);
  virtual void SetCoord2Name(const std::string& name);
  virtual void SetCoord3Name(const std::string& name);
  // Three coordinates of this system to the internal system, and back.
  virtual void GiveICS(double c1, double c2, double c3, double& x, double& y, double& z) = 0;
  virtual void GiveWCSFromICS(double x, double y, double z, double& c1, double& c2, double& c3) = 0;
  // Convert the coordinate in place through its own getters and setters; the same object.
  virtual TCoordinate* RecalculateToICS(TCoordinate* coord) = 0;
  virtual TCoordinate* RecalculateFromICS(TCoordinate* coord) = 0;

private:
  uint8_t id_ = 0;  // the system's own identifier, not the element ID
  TPString coord1_;
  TPString coord2_;
  TPString coord3_;
};

// A system with a geographic relation to WGS84.
class TGeographic_WCS : public TWCS {
  ULMAR_CLASS(TGeographic_WCS, TWCS)

  virtual void GiveWGS84(double c1, double c2, double c3, double& latitude, double& longitude,
                         double& height) = 0;
  virtual void GiveWCSFromWGS84(double latitude, double longitude, double height, double& c1,
                                double& c2, double& c3) = 0;
};

// S-JTSK, identifier 1: its Y and X point west and south, so the internal coordinates are
// the negatives of all three (x = -Y, y = -X, z = -height).
class TJTSK : public TGeographic_WCS {
  ULMAR_CLASS(TJTSK, TGeographic_WCS)

  uint8_t GetID() override { return 1; }
  // "Y", "X" and "Vyska", whatever the setters stored.
  std::string GetCoord1Name() override { return "Y"; }
  std::string GetCoord2Name() override { return "X"; }
  std::string GetCoord3Name() override { return "Vyska"; }
  void GiveICS(double c1, double c2, double c3, double& x, double& y, double& z) override;
  void GiveWCSFromICS(double x, double y, double z, double& c1, double& c2, double& c3) override;
  TCoordinate* RecalculateToICS(TCoordinate* coord) override;
  TCoordinate* RecalculateFromICS(TCoordinate* coord) override;
  // Empty: they leave the out-parameters as they are. WGS84 is reached through
  // geodesy/wgs84_jtsk.h.
  void GiveWGS84(double, double, double, double&, double&, double&) override {}
  void GiveWCSFromWGS84(double, double, double, double&, double&, double&) override {}
};

}  // namespace ulmar
