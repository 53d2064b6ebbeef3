#pragma once
// The integer and analytic geometry module whole: clipping, ring walks, quad-tree roots,
// quadrilaterals, and the rounding of area figures.
#include "geometry/plane/clipping.h"
#include "geometry/plane/quad_root.h"
#include "geometry/plane/quadrilateral.h"
#include "geometry/plane/ring_area.h"
#include "geometry/plane/ring_walks.h"
#include "geometry/plane/simple_round.h"
#include "geometry/plane/vertex_ring.h"
