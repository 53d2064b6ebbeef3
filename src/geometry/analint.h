#pragma once
// The integer and analytic geometry module whole: clipping, ring walks, quad-tree roots,
// quadrilaterals, and the rounding of area figures.
#include "geometry/clipping.h"
#include "geometry/quad_root.h"
#include "geometry/quadrilateral.h"
#include "geometry/ring_area.h"
#include "geometry/ring_walks.h"
#include "geometry/simple_round.h"
#include "geometry/vertex_ring.h"
