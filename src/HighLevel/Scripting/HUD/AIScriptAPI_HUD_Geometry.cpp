// The `hud` bindings that place a component: origin, position, size, rotation, z-order, the render
// map a top-level component is drawn into, the layout and mouse flags, and the screen-space corners a
// script reads or lines one component up with. Scripts speak percent of the container (0 to 100 from
// the left and bottom edges) and degrees; the component keeps its container's -1 to 1 and radians.

#include <lua.h>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

// The screen-space point of a local point of the component, in percent; nil, nil without one.
int PushScreenSpacePoint(lua_State* L, Vector2 const& vLocal) {
  HUDTree* pTree = nullptr;
  HUDElement* p = ReadComponent(L, 1, &pTree);
  if (!p) return B::PushNils(L, 2);
  Vector2 const v = HUDOperations::GetComponentScreenSpacePoint(p, pTree, vLocal);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  return 2;
}

// The other component is found the same way as the first; the element itself refuses one of another
// interface.
template <void (HUDElement::*Match)(HUDElement const*)>
int MatchScreenSpace(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  HUDElement* pOther = p ? ReadComponent(L, 2) : nullptr;
  if (pOther) (p->*Match)(pOther);
  return 0;
}

}  // namespace

int SetComponentOrigin(lua_State* L) { return SetByte<&HUDElement::SetOrigin>(L); }
int GetComponentOrigin(lua_State* L) { return GetByte<&HUDElement::GetOrigin>(L); }

int SetComponentPosition(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    p->SetPosition(Vector2(PercentToViewport(B::ReadNumber(L, 2)), PercentToViewport(B::ReadNumber(L, 3))));
  }
  return 0;
}

int GetComponentPosition(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  Vector2 const v = p ? p->GetPosition() : Vector2(0.0f, 0.0f);
  B::PushNumber(L, ViewportToPercent(v.x));
  B::PushNumber(L, ViewportToPercent(v.y));
  return 2;
}

int SetComponentSize(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) {
    p->SetSize(Vector2(B::ReadNumber(L, 2) * 0.02f, B::ReadNumber(L, 3) * 0.02f));
  }
  return 0;
}

int GetComponentSize(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  Vector2 const v = p ? p->GetSize() : Vector2(0.0f, 0.0f);
  B::PushNumber(L, v.x * 50.0f);
  B::PushNumber(L, v.y * 50.0f);
  return 2;
}

int SetComponentRotation(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetRotation(B::ReadNumber(L, 2) * B::kDegreesToRadians);
  return 0;
}

int GetComponentRotation(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  B::PushNumber(L, p ? p->GetRotation() * B::kRadiansToDegrees : 0.0f);
  return 1;
}

int SetComponentZOrder(lua_State* L) { return SetByte<&HUDElement::SetZOrder>(L); }

int GetComponentZOrder(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  if (!p) return B::PushNils(L, 1);
  B::PushUnsigned(L, p->GetZOrder());
  return 1;
}

int SetComponentOffscreenOutput(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* p = ReadComponent(L, 1, &pTree);
  if (!p) {
    B::PushBoolean(L, false);
    return 1;
  }
  ConstString const sName = B::ReadText(L, 2);
  String const sResolved =
      !sName.IsEmpty() ? B::BuildRunningModelResourceName(String(sName.GetBuffer())) : String();
  B::PushBoolean(L, HUDOperations::SetComponentOffscreenOutput(p, pTree, sResolved));
  return 1;
}

int SetComponentAspectInvariant(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetAspectInvariant(B::ReadBoolean(L, 2));
  return 0;
}

int SetComponentIgnoredByMouse(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetIgnoredByMouse(B::ReadBoolean(L, 2));
  return 0;
}

int SetComponentAdjustedToNearestPixels(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->SetAdjustedToNearestPixels(B::ReadBoolean(L, 2));
  return 0;
}

int GetComponentScreenSpaceCenter(lua_State* L) { return PushScreenSpacePoint(L, Vector2(0.0f, 0.0f)); }
int GetComponentScreenSpaceBottomLeftCorner(lua_State* L) { return PushScreenSpacePoint(L, Vector2(-1.0f, -1.0f)); }
int GetComponentScreenSpaceTopLeftCorner(lua_State* L) { return PushScreenSpacePoint(L, Vector2(-1.0f, 1.0f)); }
int GetComponentScreenSpaceBottomRightCorner(lua_State* L) { return PushScreenSpacePoint(L, Vector2(1.0f, -1.0f)); }
int GetComponentScreenSpaceTopRightCorner(lua_State* L) { return PushScreenSpacePoint(L, Vector2(1.0f, 1.0f)); }

int MatchComponentScreenSpaceCenter(lua_State* L) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceCenter>(L);
}
int MatchComponentScreenSpaceBottomLeftCorner(lua_State* L) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceBottomLeftCorner>(L);
}
int MatchComponentScreenSpaceTopLeftCorner(lua_State* L) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceTopLeftCorner>(L);
}
int MatchComponentScreenSpaceBottomRightCorner(lua_State* L) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceBottomRightCorner>(L);
}
int MatchComponentScreenSpaceTopRightCorner(lua_State* L) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceTopRightCorner>(L);
}

// Units other than percent were never offered: old scripts that still choose one keep working.
int SetComponentPositionUnits(lua_State*) { return 0; }
int SetComponentSizeUnits(lua_State*) { return 0; }

}  // namespace Veldra::EngineCore::HUDBindings
