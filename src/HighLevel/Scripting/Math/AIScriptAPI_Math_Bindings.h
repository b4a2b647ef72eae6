#pragma once
// The bindings of the `math` package shared by its two files: scalar functions and random numbers
// (AIScriptAPI_Math.cpp, which holds the records) and curves, rays and vectors
// (AIScriptAPI_Math_Geometry.cpp).

struct lua_State;

namespace Veldra::EngineCore::MathBindings {

int EvaluateBSpline(lua_State* L);
int EvaluateBezier(lua_State* L);
int EvaluateCatmullRom(lua_State* L);
int ComputeRayPlaneIntersection(lua_State* L);
int ComputeRaySphereIntersection(lua_State* L);
int ComputeRayAABoxIntersection(lua_State* L);
int VectorAdd(lua_State* L);
int VectorSubtract(lua_State* L);
int VectorDotProduct(lua_State* L);
int VectorCrossProduct(lua_State* L);
int VectorNormalize(lua_State* L);
int VectorLength(lua_State* L);
int VectorScale(lua_State* L);
int VectorInterpolate(lua_State* L);
int VectorReflect(lua_State* L);
int VectorSetLength(lua_State* L);

}  // namespace Veldra::EngineCore::MathBindings
