#pragma once
// What the `light` package reads and changes of a light object, once for both of its callers: the
// script bindings and the native plug-in callbacks.

namespace Veldra::EngineCore {

class Object;
class ObjectLightAttributes;

namespace LightOperations {

// The object's light; null for no object and one whose type is not a light.
ObjectLightAttributes* GetLight(Object const* pObject);
// Components in [0, 1], each stored as a byte; the opacity is always full.
void SetColor(ObjectLightAttributes& oLight, float fRed, float fGreen, float fBlue);
// Red, green and blue in [0, 1]; 0, 0, 0 without a light.
void GetColor(ObjectLightAttributes const* pLight, float (&aComponents)[3]);

}  // namespace LightOperations
}  // namespace Veldra::EngineCore
