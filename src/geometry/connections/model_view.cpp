/*
 * Reads a rectangle out of an element purely by property name, so the geometry code needs no
 * projection type; the rectangle is handed over only when all four values could be read.
 */
#include "geometry/connections/model_view.h"

#include <variant>

#include "model/core/element.h"
#include "model/core/property_text.h"

namespace ulmar {

namespace {

// The exact value of a float property; false without one.
bool ReadFloat(TElement* e, const char* name, double& value) {
  const PropInfo* p = GetPropRecord(e, GetPropIndex(e, name));
  if (!p || p->Kind != tkFloat || !p->HasGetter()) return false;
  const PropValue v = p->Get(*e);
  const auto* f = std::get_if<long double>(&v);
  if (!f) return false;
  value = static_cast<double>(*f);
  return true;
}

}  // namespace

bool GetProjectionModelView(TElement* projection, TDoubleRect& view) {
  if (!projection) return false;
  // Filled aside, so that a failure at the third property leaves the caller's rectangle as it was.
  TDoubleRect r;
  if (!ReadFloat(projection, "ModelMinX", r.MinX) || !ReadFloat(projection, "ModelMinY", r.MinY) ||
      !ReadFloat(projection, "ModelMaxX", r.MaxX) || !ReadFloat(projection, "ModelMaxY", r.MaxY))
    return false;
  view = r;
  return true;
}

}  // namespace ulmar
