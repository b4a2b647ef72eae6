// The native callbacks of the `math` package. Every argument reads as a number (0 when it is none)
// and every result is a number; only a ray that misses answers nils.

#include "HighLevel/Scripting/Math/AINativeAPI_Math.h"

#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Operations.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::NativeMath {

namespace {

namespace Op = MathOperations;
using Args = NativeArguments;

// Both Put overloads return how many results they wrote, and the callbacks pass that count on as
// their own return value. The operation's return type, float or Vector3, picks the overload.
int Put(VoxX::AIVariable* pResults, float fValue) {
  pResults[0].SetNumberValue(fValue);
  return 1;
}

int Put(VoxX::AIVariable* pResults, Vector3 const& v) {
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

// A miss still counts as three results, so hit and miss fill the same slots. vHit is not read on a
// miss, when the operation has left it unset.
int PutHit(VoxX::AIVariable* pResults, bool bHit, Vector3 const& vHit) {
  if (bHit) return Put(pResults, vHit);
  for (int i = 0; i < 3; ++i) pResults[i].SetNil();
  return 3;
}

// Indices count from 0 here, while the script twin's count from 1: the second vector starts at 3
// here and at 4 there.
Vector3 ReadVector(Args const& a, unsigned int i) { return Vector3(a.GetFloat(i), a.GetFloat(i + 1), a.GetFloat(i + 2)); }

// Takes arguments 0 to 6 (origin, direction, length), so the shape to test always starts at
// argument 7.
Ray3 ReadRay(Args const& a) { return Ray3(ReadVector(a, 0), ReadVector(a, 3), a.GetFloat(6)); }

using Unary = float (*)(float);
using Binary = float (*)(float, float);
using Curve = float (*)(float, float, float, float, float);

// The type of the function passed selects among the three Call overloads, and with it how many
// arguments are read. An operation whose signature changes needs another overload or a body of its
// own.
int Call(int n, VoxX::AIVariable const* p, VoxX::AIVariable* r, Unary f) { return Put(r, f(Args(n, p).GetFloat(0))); }

int Call(int n, VoxX::AIVariable const* p, VoxX::AIVariable* r, Binary f) {
  Args const a(n, p);
  return Put(r, f(a.GetFloat(0), a.GetFloat(1)));
}

// Four curve values come first, the factor last.
int Call(int n, VoxX::AIVariable const* p, VoxX::AIVariable* r, Curve f) {
  Args const a(n, p);
  return Put(r, f(a.GetFloat(0), a.GetFloat(1), a.GetFloat(2), a.GetFloat(3), a.GetFloat(4)));
}

}  // namespace

#define VOX_ARGS int n, VoxX::AIVariable const* p, VoxX::AIVariable* r

// Written out because no Call overload takes three floats; the same holds for Interpolate.
int Clamp(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, Op::Clamp(a.GetFloat(0), a.GetFloat(1), a.GetFloat(2)));
}

int Interpolate(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, Op::Interpolate(a.GetFloat(0), a.GetFloat(1), a.GetFloat(2)));
}

// The Op:: prefix matters in these lines: a plain Sin would name the callback itself, not the
// operation.
int Sin(VOX_ARGS) { return Call(n, p, r, &Op::Sin); }
int Cos(VOX_ARGS) { return Call(n, p, r, &Op::Cos); }
int Tan(VOX_ARGS) { return Call(n, p, r, &Op::Tan); }
int ASin(VOX_ARGS) { return Call(n, p, r, &Op::ASin); }
int ACos(VOX_ARGS) { return Call(n, p, r, &Op::ACos); }
int ATan(VOX_ARGS) { return Call(n, p, r, &Op::ATan); }
int ATan2(VOX_ARGS) { return Call(n, p, r, &Op::ATan2); }
int Min(VOX_ARGS) { return Call(n, p, r, &Op::Min); }
int Max(VOX_ARGS) { return Call(n, p, r, &Op::Max); }
int Sqrt(VOX_ARGS) { return Call(n, p, r, &Op::Sqrt); }

// Returns 0 because nothing is written, hence the unnamed result parameter. The seed loses its
// fraction and is brought into the generator's cycle, so 0, 0.5 and 1 all start the same sequence.
int ResetRandomSeed(int n, VoxX::AIVariable const* p, VoxX::AIVariable*) {
  Op::ResetRandomSeed(Args(n, p).GetFloat(0));
  return 0;
}

int Random(VOX_ARGS) { return Call(n, p, r, &Op::Random); }
int GaussianRandom(VOX_ARGS) { return Call(n, p, r, &Op::GaussianRandom); }
int Pow(VOX_ARGS) { return Call(n, p, r, &Op::Pow); }
int Floor(VOX_ARGS) { return Call(n, p, r, &Op::Floor); }

// The count of decimals is read as an unsigned integer, so this does not fit the Binary overload.
// 3.14159 with 2 decimals becomes 314.159, is floored to 314 and divided back to 3.14.
int Trunc(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, Op::Trunc(a.GetFloat(0), a.GetUInt32(1)));
}

int RoundToNearestInteger(VOX_ARGS) { return Call(n, p, r, &Op::RoundToNearestInteger); }

// Plug-ins have always had 2 for 0, the power above it.
int RoundToNearestPowerOfTwo(VOX_ARGS) {
  // Zero is answered before the operation sees it, and the script twin answers 1, so the two
  // cannot share this line. The cast to float loses nothing, since powers of two in this range are
  // exact in a float.
  unsigned int const iValue = Args(n, p).GetUInt32(0);
  return Put(r, static_cast<float>(iValue == 0 ? 2u : Op::RoundToNearestPowerOfTwo(iValue)));
}

int Ceil(VOX_ARGS) { return Call(n, p, r, &Op::Ceil); }
int Abs(VOX_ARGS) { return Call(n, p, r, &Op::Abs); }
int Mod(VOX_ARGS) { return Call(n, p, r, &Op::Mod); }
int Log(VOX_ARGS) { return Call(n, p, r, &Op::Log); }
int Log10(VOX_ARGS) { return Call(n, p, r, &Op::Log10); }
// The curves come straight from Math, with no step in MathOperations between.
int EvaluateBSpline(VOX_ARGS) { return Call(n, p, r, &Math::EvaluateBSpline); }
int EvaluateBezier(VOX_ARGS) { return Call(n, p, r, &Math::EvaluateBezier); }
int EvaluateCatmullRom(VOX_ARGS) { return Call(n, p, r, &Math::EvaluateCatmullRom); }

int ComputeRayPlaneIntersection(VOX_ARGS) {
  Args const a(n, p);
  Vector3 vHit;
  // PutHit takes vHit by reference and reads it only once the intersection has returned, so the
  // order in which the arguments are evaluated does not matter.
  return PutHit(r, Op::IntersectRayPlane(ReadRay(a), ReadVector(a, 7), a.GetFloat(10), vHit), vHit);
}

int ComputeRaySphereIntersection(VOX_ARGS) {
  Args const a(n, p);
  Vector3 vHit;
  return PutHit(r, Op::IntersectRaySphere(ReadRay(a), ReadVector(a, 7), a.GetFloat(10), vHit), vHit);
}

// The box takes six numbers, minimum corner at 7 and maximum corner at 10, so this callback reads
// 13 arguments where the plane and the sphere read 11.
int ComputeRayAABoxIntersection(VOX_ARGS) {
  Args const a(n, p);
  Vector3 vHit;
  return PutHit(r, Op::IntersectRayAABox(ReadRay(a), ReadVector(a, 7), ReadVector(a, 10), vHit), vHit);
}

int VectorAdd(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0) + ReadVector(a, 3));
}

int VectorSubtract(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0) - ReadVector(a, 3));
}

int VectorDotProduct(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0).DotProduct(ReadVector(a, 3)));
}

int VectorCrossProduct(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0).CrossProduct(ReadVector(a, 3)));
}

int VectorNormalize(VOX_ARGS) { return Put(r, ReadVector(Args(n, p), 0).Normalize()); }
int VectorLength(VOX_ARGS) { return Put(r, ReadVector(Args(n, p), 0).Length()); }

int VectorScale(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0) * a.GetFloat(3));
}

// The factor is not limited, unlike in Interpolate: from (0, 0, 0) to (1, 0, 0), a factor of 2
// gives (2, 0, 0).
int VectorInterpolate(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, Op::VectorInterpolate(ReadVector(a, 0), ReadVector(a, 3), a.GetFloat(6)));
}

// The second vector is the normal and is passed on as given, without being normalised first.
int VectorReflect(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0).Reflect(ReadVector(a, 3)));
}

int VectorSetLength(VOX_ARGS) {
  Args const a(n, p);
  return Put(r, ReadVector(a, 0).SetLength(a.GetFloat(3)));
}

#undef VOX_ARGS

}  // namespace Veldra::EngineCore::NativeMath
