// The native callbacks of the `hud` package for the properties every kind of component has. Units are
// the script twin's: positions and sizes in percent, angles in degrees, colours, opacities and modes
// as bytes (the low 8 bits of the truncated number). A component that is not found makes a setter do
// nothing and a getter answer its fallback; nothing here logs.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD_Adapters.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::NativeHUD {

namespace O = HUDOperations;

namespace {

using namespace Adapters;

// The factors are pi/180 and 180/pi rounded to float, so an angle that is set and read back may
// differ in its last digits: 90 degrees is handed over as about 1.5708 and comes back as about 90.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// Puts x in slot 0 and y in slot 1, so a caller needs room for two results. The returned 2 is the
// number of results, which the callbacks pass on as their own return value.
int Pair(Value* pResults, Vector2 const& v) {
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  return 2;
}

// The offset and scale fall back on the scale's neutral value, as do the addressing modes.
template <Vector2 const& (HUDElement::*Get)() const>
int GetUVPair(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // One branch is a reference and the other a temporary, so the conditional yields a copy. It
  // lives until Pair has returned, and Pair must not keep the reference beyond that.
  return Pair(pResults, p ? (p->*Get)() : Vector2(1.0f, 1.0f));
}

// The setter is a template argument, so each pair of coordinates gets its own instance and a
// setter with another signature does not compile. There is no results parameter because nothing is
// answered.
template <void (HUDElement::*Set)(Vector2 const&)>
int SetUVPair(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The two numbers go through as they are, with no percent conversion and no clamping here: 0.5
  // reaches the element as 0.5, and 3 as 3.
  if (HUDElement* p = ComponentAt(a, 0)) (p->*Set)(Vector2(a.GetFloat(1), a.GetFloat(2)));
  return 0;
}

// vLocal is a point in the component's own space, where the callers below put the centre at (0, 0)
// and the edges at -1 and 1. The lookup also fills pTree, because the conversion to screen space
// needs the interface as well as the element.
int ScreenSpacePoint(int iArgumentCount, Value const* pArguments, Value* pResults, Vector2 const& vLocal) {
  HUDTree* pTree = nullptr;
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments, &pTree);
  // Any pair of numbers could be a real screen point, so a missing component answers nil instead.
  // Both slots are written and 2 is still returned, which keeps the number of results the same on
  // either path.
  if (!p) {
    pResults[0].SetNil();
    pResults[1].SetNil();
    return 2;
  }
  return Pair(pResults, O::GetComponentScreenSpacePoint(p, pTree, vLocal));
}

// The other component is found the same way as the first; the element itself refuses one of another
// interface.
template <void (HUDElement::*Match)(HUDElement const*)>
int MatchScreenSpace(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = ComponentAt(a, 0);
  // The second lookup is made only if the first succeeded. A non-null pOther therefore also proves
  // that p is non-null, which is why the next line tests only pOther; separating the two lookups
  // would need a test of p there.
  HUDElement const* pOther = p ? ComponentAt(a, 1) : nullptr;
  if (pOther) (p->*Match)(pOther);
  return 0;
}

}  // namespace

// Kind, order and hierarchy --------------------------------------------------------------------------------

int GetComponentType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // Nil rather than a number, so a missing component cannot be mistaken for one of some type.
  if (!p) {
    pResults[0].SetNil();
    return 1;
  }
  return PutNumber(pResults, p->GetType());
}

// An equal order does not sort the tree again.
int SetComponentZOrder(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetZOrder>(iArgumentCount, pArguments);
}

int GetComponentZOrder(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // An order of 0 can be set, so 0 would be ambiguous as a fallback; nil marks the missing
  // component.
  if (!p) {
    pResults[0].SetNil();
    return 1;
  }
  return PutNumber(pResults, p->GetZOrder());
}

// Attaches only: a container that does not resolve leaves the component where it is.
int SetComponentContainer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = nullptr;
  HUDTree* pContainerTree = nullptr;
  HUDElement* p = ComponentAt(a, 0, &pTree);
  // Each lookup has its own tree pointer, so the second does not overwrite the first and the
  // operation receives the interface of both sides. Neither element is tested here: a null one is
  // passed on, and the operation's answer becomes the callback's.
  HUDElement* pContainer = ComponentAt(a, 1, &pContainerTree);
  return PutBoolean(pResults, O::SetComponentContainer(p, pTree, pContainer, pContainerTree));
}

int GetComponentContainer(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // A component that is not found and one without a parent both pass null here, so the plug-in
  // cannot tell the two cases apart from the result.
  SetNativeResultHandle(pResults[0], Handle::kKindHUDComponent, p ? p->GetParent() : nullptr);
  return 1;
}

int SetComponentOffscreenOutput(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = nullptr;
  HUDElement* p = ComponentAt(a, 0, &pTree);
  if (!p) return PutBoolean(pResults, false);
  char const* pName = a.GetString(1);
  String sResolved;
  // Only a name with at least one character is resolved. For a null or empty one sResolved stays
  // as it was constructed, so the operation is not handed a resource name built out of nothing.
  if (pName && *pName) BuildRunningModelResourceName(sResolved, pName);
  return PutBoolean(pResults, O::SetComponentOffscreenOutput(p, pTree, sResolved));
}

// Geometry ---------------------------------------------------------------------------------------------------

int SetComponentOrigin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetOrigin>(iArgumentCount, pArguments);
}

int GetComponentOrigin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetOrigin>(iArgumentCount, pArguments, pResults);
}

int SetComponentPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) {
    // Each axis is converted on its own, and GetComponentPosition applies ViewportToPercent to
    // each axis in turn. The two functions must remain inverses of each other, or a plug-in that
    // reads a position and writes it back would move the component.
    p->SetPosition(Vector2(O::PercentToViewport(a.GetFloat(1)), O::PercentToViewport(a.GetFloat(2))));
  }
  return 0;
}

int GetComponentPosition(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // The zero fallback is in viewport units and goes through the conversion like a real position. A
  // missing component therefore answers whatever ViewportToPercent makes of 0, not a percentage
  // chosen here.
  Vector2 const v = p ? p->GetPosition() : Vector2(0.0f, 0.0f);
  return Pair(pResults, Vector2(O::ViewportToPercent(v.x), O::ViewportToPercent(v.y)));
}

int SetComponentSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The element's size is 2 for 100 percent, hence the factor 2/100: 50 percent becomes 1 and 25
  // percent becomes 0.5. Nothing is clamped here, so 200 gives 4 and a negative size is passed on.
  if (HUDElement* p = ComponentAt(a, 0)) p->SetSize(Vector2(a.GetFloat(1) * 0.02f, a.GetFloat(2) * 0.02f));
  return 0;
}

int GetComponentSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  Vector2 const v = p ? p->GetSize() : Vector2(0.0f, 0.0f);
  // 50 is the inverse of the setter's 0.02, so a stored 0.5 answers 25. Change both factors
  // together.
  return Pair(pResults, Vector2(v.x * 50.0f, v.y * 50.0f));
}

int SetComponentRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The angle is not wrapped to one turn here: 450 degrees is passed on as about 7.854 radians,
  // not as the 1.5708 of 90 degrees.
  if (HUDElement* p = ComponentAt(a, 0)) p->SetRotation(a.GetFloat(1) * kDegreesToRadians);
  return 0;
}

int GetComponentRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  return PutNumber(pResults, p ? p->GetRotation() * kRadiansToDegrees : 0.0f);
}

// Opacity, visibility and activity --------------------------------------------------------------------------

// A component made transparent, hidden or deactivated gives up its interface's focus.
int SetComponentOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetOpacity>(iArgumentCount, pArguments);
}

int GetComponentOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetOpacity>(iArgumentCount, pArguments, pResults);
}

int SetComponentVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::SetVisible>(iArgumentCount, pArguments);
}

int SetComponentActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::SetActive>(iArgumentCount, pArguments);
}

int IsComponentVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return IsFlag<&HUDElement::IsVisible>(iArgumentCount, pArguments, pResults);
}

int IsComponentActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return IsFlag<&HUDElement::IsActive>(iArgumentCount, pArguments, pResults);
}

int SetComponentOpacityWaveModifier(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (HUDElement* p = ComponentAt(a, 0)) {
    // Argument 1 is cut to a byte, so 300 arrives as 44, while arguments 2 to 5 go through as
    // floats without scaling or a range check. The four floats have the same type, so swapping two
    // of them would still compile.
    p->SetOpacityWaveMod(a.GetUInt8(1), a.GetFloat(2), a.GetFloat(3), a.GetFloat(4), a.GetFloat(5));
  }
  return 0;
}

// Background image ------------------------------------------------------------------------------------------

// A name that finds no texture keeps the image there was; an empty one removes it.
int SetComponentBackgroundImage(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDElement* p = ComponentAt(a, 0);
  if (!p) return PutBoolean(pResults, false);
  char const* pName = a.GetString(1);
  // A null and an empty name are treated alike. The test comes before the factory is fetched, so
  // an image can be removed even when there is no factory.
  if (!pName || !*pName) {
    p->SetBackgroundImage(nullptr);
    return PutBoolean(pResults, true);
  }
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  if (!pFactory) return PutBoolean(pResults, false);
  String sName;
  // The texture is looked up under the resolved name, not under the text the plug-in passed;
  // SetComponentOffscreenOutput resolves its name with the same function.
  BuildRunningModelResourceName(sName, pName);
  Resource* pImage = pFactory->GetResource(Resource::kTypeTexture, sName);
  if (!pImage) return PutBoolean(pResults, false);
  // The cast has no check of its own and relies on the factory having been asked for kTypeTexture.
  // If the requested type changes, the cast must change with it.
  p->SetBackgroundImage(static_cast<GFXTexture*>(pImage));
  // Gives back the reference obtained from GetResource, on the one path that has an image. It must
  // come after the image is handed to the element: released earlier, a texture that nothing else
  // holds could be gone before it is stored.
  pImage->Release();
  return PutBoolean(pResults, true);
}

int GetComponentBackgroundImageName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // No component and no image both end up as a null pImage, and the answer is then an empty string
  // rather than nil.
  GFXTexture const* pImage = p ? p->GetBackgroundImage() : nullptr;
  SetNativeResultString(pResults[0], pImage ? pImage->GetName().GetBuffer() : "");
  return 1;
}

int SetComponentBackgroundImageUVOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetUVPair<&HUDElement::SetBackgroundImageOffset>(iArgumentCount, pArguments);
}

int GetComponentBackgroundImageUVOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetUVPair<&HUDElement::GetBackgroundImageOffset>(iArgumentCount, pArguments, pResults);
}

int SetComponentBackgroundImageUVScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetUVPair<&HUDElement::SetBackgroundImageScale>(iArgumentCount, pArguments);
}

int GetComponentBackgroundImageUVScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetUVPair<&HUDElement::GetBackgroundImageScale>(iArgumentCount, pArguments, pResults);
}

int SetComponentBackgroundImageAddressingMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The setters are given in the order U, V, which the getter below follows too. Exchanging them
  // would swap the axes without a compile error.
  return SetBytePair<&HUDElement::SetBackgroundImageWrapU, &HUDElement::SetBackgroundImageWrapV>(iArgumentCount, pArguments);
}

int GetComponentBackgroundImageAddressingMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // The modes are small integers, carried as floats only so that Pair can write them. A float
  // holds each value from 0 to 255 exactly, so nothing is lost on the way.
  return Pair(pResults, p ? Vector2(p->GetBackgroundImageWrapU(), p->GetBackgroundImageWrapV()) : Vector2(1.0f, 1.0f));
}

// Colours and modes ----------------------------------------------------------------------------------------

int SetComponentBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Channels are bytes, not fractions, and wrap instead of saturating: 256 becomes 0 and 0.5 is
  // truncated to 0. The foreground and border setters go through the same adapter.
  return SetColor<&HUDElement::SetBackgroundColor>(iArgumentCount, pArguments);
}

int GetComponentBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::GetBackgroundColor>(iArgumentCount, pArguments, pResults);
}

int SetComponentForegroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::SetForegroundColor>(iArgumentCount, pArguments);
}

int GetComponentForegroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::GetForegroundColor>(iArgumentCount, pArguments, pResults);
}

int SetComponentBorderColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetColor<&HUDElement::SetBorderColor>(iArgumentCount, pArguments);
}

int GetComponentBorderColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&HUDElement::GetBorderColor>(iArgumentCount, pArguments, pResults);
}

int SetComponentFillMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The number is cut to a byte before the element sees it, so 256 selects mode 0 and 257 mode 1.
  // No check against the known modes is made here; the same goes for the blend mode and the shape
  // type.
  return SetByte<&HUDElement::SetFillMode>(iArgumentCount, pArguments);
}

int GetComponentFillMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetFillMode>(iArgumentCount, pArguments, pResults);
}

int SetComponentBlendMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetBlendMode>(iArgumentCount, pArguments);
}

int GetComponentBlendMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetBlendMode>(iArgumentCount, pArguments, pResults);
}

int SetComponentShapeType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetByte<&HUDElement::SetShapeType>(iArgumentCount, pArguments);
}

int GetComponentShapeType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetByte<&HUDElement::GetShapeType>(iArgumentCount, pArguments, pResults);
}

// Plug-ins have always had the low byte read as signed: a negative radius is a square corner, not the
// largest one (300, low byte 44, still gives 44).
int SetComponentShapeRoundRectangleCornerRadius(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The cast turns bytes 128 to 255 into negative numbers: -1 is read as 255 and becomes -1 again,
  // but 200 also becomes -56. Only 0 to 127 arrive as written, and without the cast -1 would
  // arrive as 255.
  if (HUDElement* p = ComponentAt(a, 0)) O::SetComponentCornerRadius(p, static_cast<signed char>(a.GetUInt8(1)));
  return 0;
}

int GetComponentShapeRoundRectangleCornerRadius(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments);
  // The element keeps the radius as a factor, answered here times 100: 0.25 reads as 25. The
  // product is a float and is not rounded, so it may differ slightly from the whole number that
  // was set.
  return PutNumber(pResults, p ? p->GetShapeRoundRectangleFactor() * 100.0f : 0.0f);
}

// Drawing flags ---------------------------------------------------------------------------------------------

int SetComponentAspectInvariant(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::SetAspectInvariant>(iArgumentCount, pArguments);
}

int SetComponentIgnoredByMouse(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::SetIgnoredByMouse>(iArgumentCount, pArguments);
}

int SetComponentAdjustedToNearestPixels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetFlag<&HUDElement::SetAdjustedToNearestPixels>(iArgumentCount, pArguments);
}

// Event handlers and tag --------------------------------------------------------------------------------------

int AddComponentEventHandler(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  HUDTree* pTree = nullptr;
  HUDElement* p = ComponentAt(a, 0, &pTree);
  // Leaves before the action is looked up, so the operation below is called only with a component
  // that exists.
  if (!p) return 0;
  HUDTree* pActionTree = nullptr;
  // The action is argument 2, after the event in argument 1. It is looked up separately and fills
  // its own tree pointer, so the operation can be given both interfaces. The result is not tested
  // here: a null action is passed on.
  HUDAction* pAction = O::FindAction(a.GetHandle(2, Handle::kKindHUDAction), &pActionTree);
  // The event is read as 32 unsigned bits and then reinterpreted as signed, so 4294967295 is
  // passed on as -1. No check that it names a known event is made here.
  O::SetComponentEventHandler(p, pTree, static_cast<int>(a.GetUInt32(1)), pAction, pActionTree);
  return 0;
}

int GetComponentTag(int iArgumentCount, Value const* pArguments, Value* pResults) {
  HUDTree* pTree = nullptr;
  HUDElement const* p = ComponentOf(iArgumentCount, pArguments, &pTree);
  // pTree is read only when p is set, which relies on the lookup filling it for a component that
  // it finds. Calling through it without that test would use a null pointer.
  char const* pTag = p ? pTree->GetElementTag(p) : nullptr;
  // Nil covers both a component that is not found and one for which the tree has no tag.
  if (!pTag) {
    pResults[0].SetNil();
    return 1;
  }
  SetNativeResultString(pResults[0], pTag);
  return 1;
}

// Screen space ------------------------------------------------------------------------------------------------

int GetComponentScreenSpaceCenter(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The middle of the local space, halfway between the corners at -1 and 1 used by the four
  // callbacks that follow.
  return ScreenSpacePoint(iArgumentCount, pArguments, pResults, Vector2(0.0f, 0.0f));
}

int GetComponentScreenSpaceBottomLeftCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Local y points up, so the bottom edge is -1 and the top edge 1. A y-down convention here would
  // exchange the top and bottom corners.
  return ScreenSpacePoint(iArgumentCount, pArguments, pResults, Vector2(-1.0f, -1.0f));
}

int GetComponentScreenSpaceTopLeftCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return ScreenSpacePoint(iArgumentCount, pArguments, pResults, Vector2(-1.0f, 1.0f));
}

int GetComponentScreenSpaceBottomRightCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return ScreenSpacePoint(iArgumentCount, pArguments, pResults, Vector2(1.0f, -1.0f));
}

int GetComponentScreenSpaceTopRightCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return ScreenSpacePoint(iArgumentCount, pArguments, pResults, Vector2(1.0f, 1.0f));
}

int MatchComponentScreenSpaceCenter(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Argument 0 is the component that is matched and argument 1 the reference, which the element
  // receives as const. Exchanging the arguments would adjust the other component. No result is
  // returned, so the plug-in is not told whether anything was matched; this holds for the corner
  // versions too.
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceCenter>(iArgumentCount, pArguments);
}

int MatchComponentScreenSpaceBottomLeftCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceBottomLeftCorner>(iArgumentCount, pArguments);
}

int MatchComponentScreenSpaceTopLeftCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceTopLeftCorner>(iArgumentCount, pArguments);
}

int MatchComponentScreenSpaceBottomRightCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceBottomRightCorner>(iArgumentCount, pArguments);
}

int MatchComponentScreenSpaceTopRightCorner(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MatchScreenSpace<&HUDElement::MatchElementScreenSpaceTopRightCorner>(iArgumentCount, pArguments);
}

}  // namespace Veldra::EngineCore::NativeHUD
