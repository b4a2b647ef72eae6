// The `shape` package's curves: coloured 3D lines a shape carries besides its mesh, which scripts add
// and remove, edit point by point, colour and fade at both ends, and evaluate at a parameter.

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Graphics/GFXCurve.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;

ObjectShapeAttributes* ReadShape(lua_State* L) {
  Object* pObject = ReadShapeObject(L);
  return pObject ? pObject->GetShapeAttributes() : nullptr;
}

// The curve of argument 2; with bNeedsFlag, only once the shape has ever had curves.
GFXCurve* ReadCurve(lua_State* L, bool bNeedsFlag = false) {
  ObjectShapeAttributes* pShape = ReadShape(L);
  unsigned int const iCurve = B::ReadUnsigned(L, 2);
  if (!pShape || (bNeedsFlag && !pShape->HasCurves()) || iCurve >= pShape->GetCurveCount()) return nullptr;
  return pShape->GetCurveAt(iCurve);
}

// Points that move change the object's box at once.
void UpdateObject(lua_State* L) {
  if (Object* pObject = ReadShapeObject(L)) pObject->Update(true);
}

int PushZeros(lua_State* L, int iCount) {
  for (int i = 0; i < iCount; ++i) B::PushNumber(L, 0.0f);
  return iCount;
}

int PushRGB(lua_State* L, GFXCurve const* pCurve, bool bStart) {
  if (!pCurve) return PushZeros(L, 3);
  GFXColor const c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  B::PushNumber(L, B::ColorByteToComponent(c.GetR()));
  B::PushNumber(L, B::ColorByteToComponent(c.GetG()));
  B::PushNumber(L, B::ColorByteToComponent(c.GetB()));
  return 3;
}

// Red, green and blue change; the opacity byte stays.
void SetRGB(lua_State* L, bool bStart) {
  GFXCurve* pCurve = ReadCurve(L);
  if (!pCurve) return;
  GFXColor c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  c.SetRF(B::ReadNumber(L, 3));
  c.SetGF(B::ReadNumber(L, 4));
  c.SetBF(B::ReadNumber(L, 5));
  if (bStart) pCurve->SetStartColor(c);
  else pCurve->SetEndColor(c);
}

void SetOpacity(lua_State* L, bool bStart) {
  GFXCurve* pCurve = ReadCurve(L);
  if (!pCurve) return;
  GFXColor c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  c.SetAF(B::ReadNumber(L, 3));
  if (bStart) pCurve->SetStartColor(c);
  else pCurve->SetEndColor(c);
}

}  // namespace

// The only binding of the package that makes a shape of another object. The type is stored as its low
// 8 bits, unchecked.
int AddCurve(lua_State* L) {
  auto* pObject = static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject));
  if (!pObject || (!(pObject->GetType() & Object::kTypeShape) && !pObject->CreateAttributes(Object::kTypeShape)) ||
      !pObject->GetShapeAttributes()) {
    B::PushBoolean(L, false);
    return 1;
  }
  GFXCurve* pCurve = pObject->GetShapeAttributes()->AddCurve();
  if (pCurve) pCurve->SetType(static_cast<Curve3::Type>(B::ReadUnsigned(L, 2) & 0xFFu));
  B::PushBoolean(L, pCurve != nullptr);
  return 1;
}

int RemoveCurve(lua_State* L) {
  ObjectShapeAttributes* pShape = ReadShape(L);
  unsigned int const iCurve = B::ReadUnsigned(L, 2);
  if (pShape && pShape->HasCurves() && iCurve < pShape->GetCurveCount()) pShape->RemoveCurveAt(iCurve);
  return 0;
}

int GetCurveCount(lua_State* L) {
  ObjectShapeAttributes const* pShape = ReadShape(L);
  B::PushUnsigned(L, pShape ? pShape->GetCurveCount() : 0u);
  return 1;
}

int AddCurvePoint(lua_State* L) {
  GFXCurve* pCurve = ReadCurve(L);
  if (!pCurve) return 0;
  pCurve->AddPoint(Vector3(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5)));
  UpdateObject(L);
  return 0;
}

int RemoveCurvePoint(lua_State* L) {
  GFXCurve* pCurve = ReadCurve(L, true);
  if (!pCurve) return 0;
  unsigned int const iPoint = B::ReadUnsigned(L, 3);
  if (iPoint < pCurve->GetPointCount()) pCurve->RemovePointAt(iPoint);
  UpdateObject(L);
  return 0;
}

int GetCurvePointCount(lua_State* L) {
  GFXCurve const* pCurve = ReadCurve(L);
  B::PushUnsigned(L, pCurve ? pCurve->GetPointCount() : 0u);
  return 1;
}

int GetCurvePoint(lua_State* L) {
  GFXCurve const* pCurve = ReadCurve(L);
  unsigned int const iPoint = B::ReadUnsigned(L, 3);
  if (!pCurve || iPoint >= pCurve->GetPointCount()) return PushZeros(L, 3);
  Vector3 const& v = pCurve->GetPointAt(iPoint);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// The curve's box is left as it was.
int SetCurvePoint(lua_State* L) {
  GFXCurve* pCurve = ReadCurve(L);
  unsigned int const iPoint = B::ReadUnsigned(L, 3);
  if (!pCurve || iPoint >= pCurve->GetPointCount()) return 0;
  pCurve->GetPointAt(iPoint) = Vector3(B::ReadNumber(L, 4), B::ReadNumber(L, 5), B::ReadNumber(L, 6));
  UpdateObject(L);
  return 0;
}

int SetCurveStartColor(lua_State* L) {
  SetRGB(L, true);
  return 0;
}
int SetCurveEndColor(lua_State* L) {
  SetRGB(L, false);
  return 0;
}
int SetCurveStartOpacity(lua_State* L) {
  SetOpacity(L, true);
  return 0;
}
int SetCurveEndOpacity(lua_State* L) {
  SetOpacity(L, false);
  return 0;
}
int GetCurveStartColor(lua_State* L) { return PushRGB(L, ReadCurve(L), true); }
int GetCurveEndColor(lua_State* L) { return PushRGB(L, ReadCurve(L), false); }

// The position at the parameter (limited to 0..1) and the colour ramped between the ends in floats.
int EvaluateCurve(lua_State* L) {
  GFXCurve const* pCurve = ReadCurve(L, true);
  float t = B::ReadNumber(L, 3);
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
  if (!pCurve) return PushZeros(L, 7);
  Vector3 const v = pCurve->Evaluate(t);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  unsigned int const s = pCurve->GetStartColor().GetValue(), e = pCurve->GetEndColor().GetValue();
  for (int iShift = 24; iShift >= 0; iShift -= 8) {
    float const fStart = B::ColorByteToComponent(static_cast<unsigned char>(s >> iShift));
    float const fEnd = B::ColorByteToComponent(static_cast<unsigned char>(e >> iShift));
    B::PushNumber(L, fStart + t * (fEnd - fStart));
  }
  return 7;
}

}  // namespace Veldra::EngineCore::ShapeBindings
