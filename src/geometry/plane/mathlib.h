#pragma once
// The plane-mathematics module whole, for callers that use many of its routines.
#include "geometry/plane/angles.h"
#include "geometry/plane/plane_records.h"
#include "geometry/plane/points.h"
#include "geometry/plane/rectangle_tests.h"
#include "geometry/plane/scalar_math.h"
#include "geometry/plane/segments.h"
#include "platform/streams/real48.h"
