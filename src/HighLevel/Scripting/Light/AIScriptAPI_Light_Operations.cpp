/*
 * Finds an object's light attributes and converts colours between fractions and packed bytes for
 * the script and native callbacks.
 */
#include "HighLevel/Scripting/Light/AIScriptAPI_Light_Operations.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::LightOperations {

using B = ScriptBinding;

ObjectLightAttributes* GetLight(Object const* pObject) {
  // The type is a set of bits, so the light bit is tested with a mask.
  return pObject && (pObject->GetType() & Object::kTypeLight) ? pObject->GetLightAttributes() : nullptr;
}

void SetColor(ObjectLightAttributes& oLight, float fRed, float fGreen, float fBlue) {
  oLight.SetColor(GFXColor(B::BuildColor(fRed, fGreen, fBlue, 1.0f)));
}

void GetColor(ObjectLightAttributes const* pLight, float (&aComponents)[3]) {
  unsigned int const iColor = pLight ? pLight->GetColor().GetValue() : 0u;
  // Shifts of 24, 16 and 8 pick red, green and blue: 0xFF800000 yields bytes 255, 128 and 0.
  for (int i = 0; i < 3; ++i) aComponents[i] = B::ColorByteToComponent(static_cast<unsigned char>(iColor >> (24 - 8 * i)));
}

}  // namespace Veldra::EngineCore::LightOperations
