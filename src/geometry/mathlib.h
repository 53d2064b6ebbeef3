#pragma once
// The plane-mathematics module whole, for callers that use many of its routines.
#include "geometry/angles.h"
#include "geometry/plane_records.h"
#include "geometry/points.h"
#include "geometry/rectangle_tests.h"
#include "geometry/scalar_math.h"
#include "geometry/segments.h"
#include "platform/real48.h"
