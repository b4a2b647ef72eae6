// The `hud` bindings that paint a component: opacity and its wave, the three colours, fill, blend and
// shape, the round rectangle's corner radius, and the background image with its texture-coordinate
// offset, scale and addressing. Colours and modes are whole bytes here (0 to 255), kept as their low
// 8 bits without clamping.

#include <lua.h>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

int PushPair(lua_State* L, Vector2 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  return 2;
}

}  // namespace

int SetComponentOpacity(lua_State* L) { return SetByte<&HUDElement::SetOpacity>(L); }
int GetComponentOpacity(lua_State* L) { return GetByte<&HUDElement::GetOpacity>(L); }

int SetComponentOpacityWaveModifier(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    p->SetOpacityWaveMod(ReadByte(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5),
                         B::ReadNumber(L, 6));
  }
  return 0;
}

int SetComponentBackgroundColor(lua_State* L) { return SetColor<&HUDElement::SetBackgroundColor>(L); }
int GetComponentBackgroundColor(lua_State* L) { return GetColor<&HUDElement::GetBackgroundColor>(L); }
int SetComponentForegroundColor(lua_State* L) { return SetColor<&HUDElement::SetForegroundColor>(L); }
int GetComponentForegroundColor(lua_State* L) { return GetColor<&HUDElement::GetForegroundColor>(L); }
int SetComponentBorderColor(lua_State* L) { return SetColor<&HUDElement::SetBorderColor>(L); }
int GetComponentBorderColor(lua_State* L) { return GetColor<&HUDElement::GetBorderColor>(L); }

int SetComponentFillMode(lua_State* L) { return SetByte<&HUDElement::SetFillMode>(L); }
int GetComponentFillMode(lua_State* L) { return GetByte<&HUDElement::GetFillMode>(L); }
int SetComponentBlendMode(lua_State* L) { return SetByte<&HUDElement::SetBlendMode>(L); }
int GetComponentBlendMode(lua_State* L) { return GetByte<&HUDElement::GetBlendMode>(L); }
int SetComponentShapeType(lua_State* L) { return SetByte<&HUDElement::SetShapeType>(L); }
int GetComponentShapeType(lua_State* L) { return GetByte<&HUDElement::GetShapeType>(L); }

// The radius is a byte too: -1 is 255 and reads back as the largest corner, 50.
int SetComponentShapeRoundRectangleCornerRadius(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) HUDOperations::SetComponentCornerRadius(p, ReadByte(L, 2));
  return 0;
}

int GetComponentShapeRoundRectangleCornerRadius(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  B::PushNumber(L, p ? p->GetShapeRoundRectangleFactor() * 100.0f : 0.0f);
  return 1;
}

// A name that finds no texture keeps the image there was.
int SetComponentBackgroundImage(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  if (!p) {
    B::PushBoolean(L, false);
    return 1;
  }
  B::PushBoolean(L, SetNamedResource<GFXTexture>(L, 2, Resource::kTypeTexture,
                                                 [p](GFXTexture* pImage) { p->SetBackgroundImage(pImage); }));
  return 1;
}

int GetComponentBackgroundImageName(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushResourceName(L, p ? p->GetBackgroundImage() : nullptr);
}

int SetComponentBackgroundImageUVOffset(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetBackgroundImageOffset(Vector2(B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
  return 0;
}

// An invalid handle reads 1, 1 here (the scale's neutral value), as old scripts have always seen it.
int GetComponentBackgroundImageUVOffset(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushPair(L, p ? p->GetBackgroundImageOffset() : Vector2(1.0f, 1.0f));
}

int SetComponentBackgroundImageUVScale(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetBackgroundImageScale(Vector2(B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
  return 0;
}

int GetComponentBackgroundImageUVScale(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushPair(L, p ? p->GetBackgroundImageScale() : Vector2(1.0f, 1.0f));
}

int SetComponentBackgroundImageAddressingMode(lua_State* L) {
  return SetBytePair<&HUDElement::SetBackgroundImageWrapU, &HUDElement::SetBackgroundImageWrapV>(L);
}

int GetComponentBackgroundImageAddressingMode(lua_State* L) {
  return GetBytePair<&HUDElement::GetBackgroundImageWrapU, &HUDElement::GetBackgroundImageWrapV>(L);
}

}  // namespace Veldra::EngineCore::HUDBindings
