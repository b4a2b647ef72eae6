// The native callbacks of the `light` package. A handle that names no light object changes nothing
// and reads nil, false or black.

#include "HighLevel/Scripting/Light/AINativeAPI_Light.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Light/AIScriptAPI_Light_Operations.h"

namespace Veldra::EngineCore::NativeLight {

namespace {

using Value = VoxX::AIVariable;

// Argument 0 is the object's handle. Null comes back for no object and for an object that is not a
// light.
ObjectLightAttributes* LightOf(NativeArguments const& a) {
  return LightOperations::GetLight(static_cast<Object*>(a.GetHandle(0, Handle::kKindObject)));
}

// For callbacks that need nothing past the handle; the others build NativeArguments once and use
// the overload above.
ObjectLightAttributes* LightOf(int iArgumentCount, Value const* pArguments) {
  return LightOf(NativeArguments(iArgumentCount, pArguments));
}

}  // namespace

int GetType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ObjectLightAttributes const* p = LightOf(iArgumentCount, pArguments);
  // Nil marks the absence of a light, so it cannot be mistaken for a kind number. The slot is set
  // on both paths because one result is reported.
  if (p) pResults[0].SetNumberValue(static_cast<float>(p->GetType()));
  else pResults[0].SetNil();
  return 1;
}

int IsDynamic(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ObjectLightAttributes const* p = LightOf(iArgumentCount, pArguments);
  // The pointer is tested first, so a null light gives false without being dereferenced.
  return PutBoolean(pResults, p && p->IsDynamic());
}

int IsActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  ObjectLightAttributes const* p = LightOf(iArgumentCount, pArguments);
  return PutBoolean(pResults, p && p->IsActive());
}

int SetActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (ObjectLightAttributes* p = LightOf(a)) p->SetActive(a.GetBoolean(1));
  return 0;
}

int SetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Arguments 1 to 3 are red, green and blue; the operation adds full opacity.
  if (ObjectLightAttributes* p = LightOf(a)) LightOperations::SetColor(*p, a.GetFloat(1), a.GetFloat(2), a.GetFloat(3));
  return 0;
}

int GetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  float aComponents[3];
  // A null light needs no test here: the operation accepts it and fills in black, so all three
  // results are set.
  LightOperations::GetColor(LightOf(iArgumentCount, pArguments), aComponents);
  for (int i = 0; i < 3; ++i) pResults[i].SetNumberValue(aComponents[i]);
  return 3;
}

}  // namespace Veldra::EngineCore::NativeLight
