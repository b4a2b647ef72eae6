#pragma once
// What every file of the `hud` native callbacks reads and writes the same way: a user's interface and
// its components, actions and timers from their handles (only handles of their own kind), and the
// plain one-value results.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::NativeHUD::Adapters {

using Value = VoxX::AIVariable;

inline HUDTree* UserTreeAt(NativeArguments const& a, unsigned int i) {
  return HUDOperations::GetLocalUserTree(static_cast<GamePlayer*>(a.GetHandle(i, Handle::kKindUser)));
}

inline HUDElement* ComponentAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindComponent(a.GetHandle(i, Handle::kKindHUDComponent), ppTree);
}

inline HUDElement* ComponentOf(int iArgumentCount, Value const* pArguments, HUDTree** ppTree = nullptr) {
  return ComponentAt(NativeArguments(iArgumentCount, pArguments), 0, ppTree);
}

inline HUDAction* ActionAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindAction(a.GetHandle(i, Handle::kKindHUDAction), ppTree);
}

inline HUDTimer* TimerAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindTimer(a.GetHandle(i, Handle::kKindHUDTimer), ppTree);
}

inline int ResourceName(Value* pResults, Resource const* pResource) {
  SetNativeResultString(pResults[0], pResource ? pResource->GetName().GetBuffer() : "");
  return 1;
}

inline GFXColor ColorAt(NativeArguments const& a, unsigned int i) {
  GFXColor oColor;
  oColor.Set(a.GetUInt8(i), a.GetUInt8(i + 1), a.GetUInt8(i + 2), a.GetUInt8(i + 3));
  return oColor;
}

// A component's property of each plain kind: bytes, colours as four bytes, flags, and fractions read
// back in percent; a handle that names no component changes nothing and reads 0.
template <void (HUDElement::*Set)(unsigned char)>
int SetByte(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) (p->*Set)(a.GetUInt8(1));
  return 0;
}

template <unsigned char (HUDElement::*Get)() const>
int GetByte(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? static_cast<float>((p->*Get)()) : 0.0f);
}

// Two byte properties set together, from arguments 1 and 2.
template <void (HUDElement::*SetFirst)(unsigned char), void (HUDElement::*SetSecond)(unsigned char)>
int SetBytePair(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) {
    (p->*SetFirst)(a.GetUInt8(1));
    (p->*SetSecond)(a.GetUInt8(2));
  }
  return 0;
}

template <void (HUDElement::*Set)(GFXColor)>
int SetColor(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) (p->*Set)(ColorAt(a, 1));
  return 0;
}

template <GFXColor (HUDElement::*Get)() const>
int GetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  GFXColor const oColor = p ? (p->*Get)() : GFXColor(0u);
  unsigned char const aBytes[] = {oColor.GetR(), oColor.GetG(), oColor.GetB(), oColor.GetA()};
  for (int i = 0; i < 4; ++i) pResults[i].SetNumberValue(aBytes[i]);
  return 4;
}

template <void (HUDElement::*Set)(bool)>
int SetFlag(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) (p->*Set)(a.GetBoolean(1));
  return 0;
}

template <bool (HUDElement::*Is)() const>
int IsFlag(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutBoolean(pResults, p && (p->*Is)());
}

template <void (HUDElement::*Set)(float)>
int SetPercent(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) (p->*Set)(HUDOperations::PercentToFraction(a.GetFloat(1)));
  return 0;
}

template <float (HUDElement::*Get)() const>
int GetPercent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? (p->*Get)() * 100.0f : 0.0f);
}

// The font of texts and lists alike. A name that finds no font keeps the one there was and answers
// false; an empty one removes it.
inline int SetFont(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = ComponentAt(a, 0);
  return PutBoolean(pResults, p && HUDOperations::SetNamedResource<GFXFont>(Resource::kTypeFont, a.GetString(1),
                                                                         [p](GFXFont* pFont) { p->SetFont(pFont); }));
}

inline int GetFontName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return ResourceName(pResults, p ? p->GetFont() : nullptr);
}

}  // namespace Veldra::EngineCore::NativeHUD::Adapters
