#pragma once
// Scalars and exchanges of the plane-mathematics module. Arguments and results typed
// Real48 are rounded to the 6-byte format, as the routines have always kept them.
#include <cstdint>

#include "platform/streams/real48.h"

namespace ulmar {

void AlokSize(int32_t n);  // kept for the interface; does nothing

uint16_t MinWord(uint16_t a, uint16_t b);
uint16_t MaxWord(uint16_t a, uint16_t b);
int32_t MinLong(int32_t a, int32_t b);
int32_t MaxLong(int32_t a, int32_t b);
Real48 MinReal(Real48 a, Real48 b);
Real48 MaxReal(Real48 a, Real48 b);

// Round half to even after clamping to +-16300 (not +-32767) and +-2000000000.
int32_t MyRoundI(Real48 v);
int32_t MyRoundL(Real48 v);

Real48 CutRealE20(Real48 v);
// 1e20 (whatever the sign) where the 6-byte cosine falls below 1e-20.
Real48 Tan(Real48 v);
// The decimal order of v: 100 for 123.4, 0.01 for 0.05, 0 below 1e-12.
Real48 DecTrunc(Real48 v);

void Swap(double& a, double& b);
void Order(double& a, double& b);
void SwapInt(int32_t& a, int32_t& b);
void SwapLInt(int32_t& a, int32_t& b);
void OrderInt(int32_t& a, int32_t& b);
void OrderLInt(int32_t& a, int32_t& b);
// The analytic module's ordering of two doubles: afterwards a <= b.
void SwapInc(double& a, double& b);

bool ShodneHodnoty(Real48 a, Real48 b, Real48 tol);

}  // namespace ulmar
