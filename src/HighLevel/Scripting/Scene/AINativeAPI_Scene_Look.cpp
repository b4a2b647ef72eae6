// The native callbacks of the `scene` package's look: background, sky box, ambient and shadow
// ambient light, fog, the ocean, the full-screen colour effects and the screen-size and distance
// thresholds of lighting and shadows. hScene resolves only to a scene entry; without a scene the
// setters change nothing and the getters write their fallbacks (zeros, but 1 for the background's
// opacity, the largest float for the shadow distances and the up vector for the ocean's normal).
//
// Colours go through GFXColor both ways: a number times 255, truncated and held in 0..255, and a byte
// times 1/255. The settings with a range clamp through the setters their twins use.

#include <cfloat>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneOcean.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Scene/AINativeAPI_Scene.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"

namespace Veldra::EngineCore::NativeScene {

namespace {

namespace O = SceneOperations;
using Value = VoxX::AIVariable;
using Settings = SceneRenderSettings;

// Arguments and results for one look callback. Unlike the struct of the same name for the object
// and terrain callbacks, its writers take no index: they start at result 0 and return how many
// they wrote, so a callback returns their answer directly and calls exactly one of them.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  Scene* SceneAt(unsigned int i) const { return static_cast<Scene*>(a.GetHandle(i, Handle::kKindScene)); }
  // The settings are a part of the scene, reached by reference, so the pointer is null just when
  // the scene is, and is good only as long as the scene lives.
  Settings* SettingsAt(unsigned int i) const {
    Scene* pScene = SceneAt(i);
    return pScene ? &pScene->GetRenderSettings() : nullptr;
  }
  // Not null for any scene, even one in which no ocean was created. Callers that need a real ocean
  // must also ask HasOcean or GetReflector.
  SceneOcean* OceanAt(unsigned int i) const {
    Scene* pScene = SceneAt(i);
    return pScene ? &pScene->GetOcean() : nullptr;
  }
  String TextAt(unsigned int i) const { return String(a.GetString(i)); }
  // Arguments i to i + 2 as red, green and blue, with an opaque alpha.
  GFXColor OpaqueColorAt(unsigned int i) const {
    // The fixed alpha means that a colour set through here replaces whatever opacity was stored
    // with the old one.
    return GFXColor(a.GetFloat(i), a.GetFloat(i + 1), a.GetFloat(i + 2), 1.0f);
  }

  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }
  int Numbers(float f0, float f1, float f2) const {
    pResults[0].SetNumberValue(f0);
    pResults[1].SetNumberValue(f1);
    pResults[2].SetNumberValue(f2);
    return 3;
  }
  // Writes the last place itself and leaves the first three to the other overload, whose 3 plus 1
  // gives the count of 4.
  int Numbers(float f0, float f1, float f2, float f3) const {
    pResults[3].SetNumberValue(f3);
    return Numbers(f0, f1, f2) + 1;
  }
  // Three results; the alpha is dropped. Because colours are stored as bytes, a number may come
  // back slightly smaller: 0.5 becomes 127 and reads back as about 0.498.
  int Color(GFXColor o) const { return Numbers(o.GetRF(), o.GetGF(), o.GetBF()); }

  NativeArguments a;
  Value* pResults;
};

// Needs the parameter names iArgumentCount, pArguments and pResults in the function that uses it.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

// The forms the settings share: one member of the render settings or of the ocean each.

template <void (Settings::*Set)(GFXColor)>
int SetOpaqueColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The setter is a template argument, so every setting gets a function of its own with the plain
  // callback signature and no table or switch is needed. Without a scene the arguments aren't even
  // read.
  if (Settings* p = c.SettingsAt(0)) (p->*Set)(c.OpaqueColorAt(1));
  return 0;
}

template <GFXColor (Settings::*Get)() const>
int GetColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Settings const* p = c.SettingsAt(0);
  // A default colour stands in for the missing scene, so three numbers are written either way.
  return c.Color(p ? (p->*Get)() : GFXColor());
}

// Stored as given.
template <void (Settings::*Set)(float)>
int SetPlain(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // No range is applied on this path, so a negative or very large number reaches the setter as it
  // is. Settings with a range belong in SetClamped.
  if (Settings* p = c.SettingsAt(0)) (p->*Set)(c.a.GetFloat(1));
  return 0;
}

// The setter clamps, NaN to the lower bound.
template <void (Settings::*Set)(float)>
int SetClamped(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // ClampableSetting prepares the number before the member's setter sees it. Leaving it out would
  // make this the same as SetPlain.
  if (Settings* p = c.SettingsAt(0)) (p->*Set)(O::ClampableSetting(c.a.GetFloat(1)));
  return 0;
}

template <float (Settings::*Get)() const>
int GetSetting(int iArgumentCount, Value const* pArguments, Value* pResults, float fDefault) {
  // The extra fDefault parameter means this isn't a callback by itself; the named functions below
  // call it and choose what a missing scene reads as.
  CALL;
  Settings const* p = c.SettingsAt(0);
  return c.Number(p ? (p->*Get)() : fDefault);
}

// r, g, b, then the master, each through its clamping setter.
template <void (Settings::*Master)(float), void (Settings::*Red)(float), void (Settings::*Green)(float),
          void (Settings::*Blue)(float)>
int SetFour(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 1 to 3 are red, green and blue and argument 4 the master, while the template takes
  // the master first. The four setters have the same type, so a list in the wrong order still
  // compiles and quietly swaps channels.
  if (Settings* p = c.SettingsAt(0)) {
    (p->*Master)(O::ClampableSetting(c.a.GetFloat(4)));
    (p->*Red)(O::ClampableSetting(c.a.GetFloat(1)));
    (p->*Green)(O::ClampableSetting(c.a.GetFloat(2)));
    (p->*Blue)(O::ClampableSetting(c.a.GetFloat(3)));
  }
  return 0;
}

template <float (Settings::*Master)() const, float (Settings::*Red)() const, float (Settings::*Green)() const,
          float (Settings::*Blue)() const>
int GetFour(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Settings const* p = c.SettingsAt(0);
  if (!p) return c.Numbers(0.0f, 0.0f, 0.0f, 0.0f);
  // Answers in the order SetFour reads its arguments, so the four results can be passed back to
  // the matching setter unchanged. The template order again has the master first, the results have
  // it last.
  return c.Numbers((p->*Red)(), (p->*Green)(), (p->*Blue)(), (p->*Master)());
}

// Ocean settings are written whether or not the ocean exists.
template <void (SceneOcean::*Set)(float)>
int SetOcean(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The test is for the scene, not the ocean, so a value can be set before CreateOcean is called.
  if (SceneOcean* p = c.OceanAt(0)) (p->*Set)(c.a.GetFloat(1));
  return 0;
}

template <float (SceneOcean::*Get)() const>
int GetOcean(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // A scene without an ocean answers with the stored setting; 0 is written only when there is no
  // scene.
  return c.Number(p ? (p->*Get)() : 0.0f);
}

}  // namespace

// Background -----------------------------------------------------------------------------------------

int SetBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Goes through the shared operation instead of SetOpaqueColor, which would overwrite the alpha
  // where the background's opacity is kept.
  O::SetBackgroundColor(c.SceneAt(0), c.a.GetFloat(1), c.a.GetFloat(2), c.a.GetFloat(3));
  return 0;
}

int GetBackgroundColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&Settings::GetBackgroundColor>(iArgumentCount, pArguments, pResults);
}

int SetBackgroundOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::SetBackgroundOpacity(c.SceneAt(0), c.a.GetFloat(1));
  return 0;
}

int GetBackgroundOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Settings const* p = c.SettingsAt(0);
  // The opacity is the alpha of the background colour, the part GetBackgroundColor leaves out.
  // Opaque is the fallback here, though the colour itself falls back to zeros.
  return c.Number(p ? p->GetBackgroundColor().GetAF() : 1.0f);
}

int SetBackgroundTexture(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The texture is given by name; finding it and dealing with a name that finds nothing is left to
  // the operation, and the plug-in gets no result to tell it which happened.
  O::SetBackgroundTexture(c.SceneAt(0), c.TextAt(1));
  return 0;
}

int SetBackgroundTextureUVOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Both components are set together as one vector, so there is no way to change U and keep V
  // without passing V again.
  if (Settings* p = c.SettingsAt(0)) p->SetBackgroundTextureUVOffset(Vector2(c.a.GetFloat(1), c.a.GetFloat(2)));
  return 0;
}

int SetBackgroundTextureUVScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Settings* p = c.SettingsAt(0)) p->SetBackgroundTextureUVScale(Vector2(c.a.GetFloat(1), c.a.GetFloat(2)));
  return 0;
}

int SetBackgroundTextureAddressingMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Settings* p = c.SettingsAt(0)) {
    // U and V have separate modes, taken from arguments 1 and 2 and passed on without a range
    // check here.
    p->SetBackgroundTextureWrapU(c.a.GetUInt8(1));
    p->SetBackgroundTextureWrapV(c.a.GetUInt8(2));
  }
  return 0;
}

int SetBackgroundTextureFilteringMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Settings* p = c.SettingsAt(0)) p->SetBackgroundTextureFilteringMode(c.a.GetUInt8(1));
  return 0;
}

// Sky box, light and fog -------------------------------------------------------------------------------

int SetSkyBoxColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Uses the opaque form, so the sky box colour is stored with full alpha on every call.
  return SetOpaqueColor<&Settings::SetSkyBoxColor>(iArgumentCount, pArguments, pResults);
}

int GetSkyBoxColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&Settings::GetSkyBoxColor>(iArgumentCount, pArguments, pResults);
}

int SetSkyBoxFaceMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Argument 1 picks the face and argument 2 names the map; neither is checked at this level.
  O::SetSkyBoxFaceMap(c.SceneAt(0), c.a.GetUInt8(1), c.TextAt(2));
  return 0;
}

int SetAmbientColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOpaqueColor<&Settings::SetAmbientColor>(iArgumentCount, pArguments, pResults);
}

int GetAmbientColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&Settings::GetAmbientColor>(iArgumentCount, pArguments, pResults);
}

int SetShadowAmbientColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Kept in its own setting, apart from the ambient colour, so changing one leaves the other as it
  // was.
  return SetOpaqueColor<&Settings::SetShadowAmbientColor>(iArgumentCount, pArguments, pResults);
}

int GetShadowAmbientColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&Settings::GetShadowAmbientColor>(iArgumentCount, pArguments, pResults);
}

int SetFogDensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Not clamped: a negative density is passed on as given.
  return SetPlain<&Settings::SetFogDensity>(iArgumentCount, pArguments, pResults);
}

int GetFogDensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetFogDensity>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetFogColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOpaqueColor<&Settings::SetFogColor>(iArgumentCount, pArguments, pResults);
}

int GetFogColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetColor<&Settings::GetFogColor>(iArgumentCount, pArguments, pResults);
}

// The ocean ------------------------------------------------------------------------------------------

// The grid size reaches the scene as its low 16 bits.
int CreateOcean(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  // The scene test comes first, so a bad handle gives false without reading the sizes. As an
  // example of the grid size's cut to 16 bits, 65600 arrives as 64.
  pResults[0].SetBooleanValue(pScene && pScene->CreateOcean(c.a.GetUInt16(1), c.a.GetFloat(2), c.a.GetFloat(3)));
  return 1;
}

int DestroyOcean(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Writes no result, so a scene that had no ocean and one whose ocean was removed look alike to
  // the plug-in.
  if (Scene* pScene = c.SceneAt(0)) pScene->DestroyOcean(false);
  return 0;
}

int SetOceanWavesAmplitude(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetWavesAmplitude>(iArgumentCount, pArguments, pResults);
}

int GetOceanWavesAmplitude(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetWavesAmplitude>(iArgumentCount, pArguments, pResults);
}

int SetOceanWavesMeanHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetWavesMeanHeight>(iArgumentCount, pArguments, pResults);
}

int GetOceanWavesMeanHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetWavesMeanHeight>(iArgumentCount, pArguments, pResults);
}

int SetOceanWavesFrequency(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // What the package calls the frequency is the ocean's wind speed setting. The getter below reads
  // the same one, so the pair agrees; a change must be made to both.
  return SetOcean<&SceneOcean::SetWavesWindSpeed>(iArgumentCount, pArguments, pResults);
}

int GetOceanWavesFrequency(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetWavesWindSpeed>(iArgumentCount, pArguments, pResults);
}

// The ocean hands the density, and the colour below, to its reflector's refraction.
int SetOceanUnderwaterFogDensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetUnderwaterFogDensity>(iArgumentCount, pArguments, pResults);
}

int GetOceanUnderwaterFogDensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetUnderwaterFogDensity>(iArgumentCount, pArguments, pResults);
}

int SetOceanUnderwaterFogColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Written out by hand because the SetOcean form takes setters of a single float only. Like that
  // form it needs a scene but not an existing ocean.
  if (SceneOcean* p = c.OceanAt(0)) p->SetUnderwaterFogColor(c.OpaqueColorAt(1));
  return 0;
}

int GetOceanUnderwaterFogColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // The fallback applies without a scene; with one, the stored colour is read even if no ocean was
  // created.
  return c.Color(p ? p->GetUnderwaterFogColor() : GFXColor());
}

int SetOceanSurfaceColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The surface colour is read back from the reflector's reflection colour, so unlike the plain
  // ocean settings it is tied to the reflector.
  O::SetOceanSurfaceColor(c.SceneAt(0), c.a.GetFloat(1), c.a.GetFloat(2), c.a.GetFloat(3));
  return 0;
}

// Zeros without the ocean's reflector.
int GetOceanSurfaceColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  return c.Color(p && p->GetReflector() ? p->GetReflectionColor() : GFXColor());
}

int SetOceanSurfaceColorFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The factor and the surface colour share one stored colour: the factor is its alpha, as the
  // getter below shows. Code that writes either part must keep the other.
  O::SetOceanSurfaceColorFactor(c.SceneAt(0), c.a.GetFloat(1));
  return 0;
}

int GetOceanSurfaceColorFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // The reflector is tested before the colour is read. A 0 can thus mean a factor of 0 or no
  // reflector.
  return c.Number(p && p->GetReflector() ? p->GetReflectionColor().GetAF() : 0.0f);
}

// Only while the ocean exists, as the getter.
int SetOceanSurfaceColorMaxDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean* p = c.OceanAt(0);
  // The pointer alone isn't enough, since it is set for any scene; HasOcean is what makes this
  // setter do nothing before the ocean is created, unlike those built on SetOcean.
  if (p && p->HasOcean()) p->SetFullReflectionDistance(c.a.GetFloat(1));
  return 0;
}

int GetOceanSurfaceColorMaxDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // The same two tests as in the setter, so a distance can be read exactly when it can be set.
  return c.Number(p && p->HasOcean() ? p->GetFullReflectionDistance() : 0.0f);
}

int GetOceanHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // The two arguments are the point's horizontal position and are read only when there is an
  // ocean. Without one the answer is 0, which is also a possible height.
  return c.Number(p && p->HasOcean() ? p->GetHeightAtPoint(c.a.GetFloat(1), c.a.GetFloat(2)) : 0.0f);
}

int GetOceanNormal(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneOcean const* p = c.OceanAt(0);
  // The fallback is a unit vector, so a caller that aligns an object to the result gets an upright
  // one and not a zero vector.
  Vector3 const n =
      p && p->HasOcean() ? p->GetNormalAtPoint(c.a.GetFloat(1), c.a.GetFloat(2)) : Vector3(0.0f, 1.0f, 0.0f);
  return c.Numbers(n.x, n.y, n.z);
}

int SetOceanFoamMap(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Given by name like the background texture, and handled by the shared operation.
  O::SetOceanFoamMap(c.SceneAt(0), c.TextAt(1));
  return 0;
}

int SetOceanFoamMapTiling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Tiling is stored separately from the map, so it can be set before or after SetOceanFoamMap.
  return SetOcean<&SceneOcean::SetFoamMapTiling>(iArgumentCount, pArguments, pResults);
}

int GetOceanFoamMapTiling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetFoamMapTiling>(iArgumentCount, pArguments, pResults);
}

int SetOceanNormalMapTiling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetNormalMapTiling>(iArgumentCount, pArguments, pResults);
}

int GetOceanNormalMapTiling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetNormalMapTiling>(iArgumentCount, pArguments, pResults);
}

int SetOceanReflectionNoiseScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The reflection and refraction scales are two separate settings with their own setters; neither
  // call touches the other.
  return SetOcean<&SceneOcean::SetReflectionNoiseScale>(iArgumentCount, pArguments, pResults);
}

int GetOceanReflectionNoiseScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetReflectionNoiseScale>(iArgumentCount, pArguments, pResults);
}

int SetOceanRefractionNoiseScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetRefractionNoiseScale>(iArgumentCount, pArguments, pResults);
}

int GetOceanRefractionNoiseScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetRefractionNoiseScale>(iArgumentCount, pArguments, pResults);
}

int SetOceanFresnelPower(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Power and bias are passed on without a clamp at this level, so any range has to be kept by the
  // ocean itself or by the caller.
  return SetOcean<&SceneOcean::SetFresnelPower>(iArgumentCount, pArguments, pResults);
}

int GetOceanFresnelPower(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetFresnelPower>(iArgumentCount, pArguments, pResults);
}

int SetOceanFresnelBias(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOcean<&SceneOcean::SetFresnelBias>(iArgumentCount, pArguments, pResults);
}

int GetOceanFresnelBias(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetFresnelBias>(iArgumentCount, pArguments, pResults);
}

int SetOceanReflectorBias(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Named a bias in the package but held as the reflector's offset; the getter below reads that
  // same member.
  return SetOcean<&SceneOcean::SetReflectorOffset>(iArgumentCount, pArguments, pResults);
}

int GetOceanReflectorBias(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetOcean<&SceneOcean::GetReflectorOffset>(iArgumentCount, pArguments, pResults);
}

// Full-screen effects ----------------------------------------------------------------------------------

int SetColorLevels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Master first in the template list, although it is argument 4 of the call; the effects below
  // that have four numbers follow the same pattern.
  return SetFour<&Settings::SetLevelsMaster, &Settings::SetLevelsRed, &Settings::SetLevelsGreen,
                 &Settings::SetLevelsBlue>(iArgumentCount, pArguments, pResults);
}

int GetColorLevels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The list must mirror the setter's, or a value would come back in another channel than it was
  // set in.
  return GetFour<&Settings::GetLevelsMaster, &Settings::GetLevelsRed, &Settings::GetLevelsGreen,
                 &Settings::GetLevelsBlue>(iArgumentCount, pArguments, pResults);
}

int SetColorSaturation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // With arguments 0.2, 0.4, 0.6 and 1, red is given 0.2, green 0.4, blue 0.6 and the master 1.
  return SetFour<&Settings::SetSaturationMaster, &Settings::SetSaturationRed, &Settings::SetSaturationGreen,
                 &Settings::SetSaturationBlue>(iArgumentCount, pArguments, pResults);
}

int GetColorSaturation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFour<&Settings::GetSaturationMaster, &Settings::GetSaturationRed, &Settings::GetSaturationGreen,
                 &Settings::GetSaturationBlue>(iArgumentCount, pArguments, pResults);
}

int SetColorContrast(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Contrast takes a single number here and sets the master alone; channel settings, if wanted,
  // would need the four-number form that levels and saturation use.
  return SetClamped<&Settings::SetContrastMaster>(iArgumentCount, pArguments, pResults);
}

int GetColorContrast(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetContrastMaster>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetMonochromeFilter(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Four numbers as for the levels: the colour of the filter in arguments 1 to 3 and its master in
  // 4.
  return SetFour<&Settings::SetMonochromeMaster, &Settings::SetMonochromeRed, &Settings::SetMonochromeGreen,
                 &Settings::SetMonochromeBlue>(iArgumentCount, pArguments, pResults);
}

int GetMonochromeFilter(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFour<&Settings::GetMonochromeMaster, &Settings::GetMonochromeRed, &Settings::GetMonochromeGreen,
                 &Settings::GetMonochromeBlue>(iArgumentCount, pArguments, pResults);
}

int SetBloomIntensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The package's intensity is the exposure in the render settings. Being clamped, a number
  // outside the range reads back as the nearest bound and not as it was given.
  return SetClamped<&Settings::SetBloomExposure>(iArgumentCount, pArguments, pResults);
}

int GetBloomIntensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Here 0 means no scene as well as an intensity of 0.
  return GetSetting<&Settings::GetBloomExposure>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetBloomThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetClamped<&Settings::SetBloomThreshold>(iArgumentCount, pArguments, pResults);
}

int GetBloomThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetBloomThreshold>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetBloomColoring(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetClamped<&Settings::SetBloomColoring>(iArgumentCount, pArguments, pResults);
}

int GetBloomColoring(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetBloomColoring>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetBloomMotionBlurFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Clamped like the other bloom settings, so the getter may return another number than was
  // passed.
  return SetClamped<&Settings::SetBloomMotionBlur>(iArgumentCount, pArguments, pResults);
}

int GetBloomMotionBlurFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetBloomMotionBlur>(iArgumentCount, pArguments, pResults, 0.0f);
}

// Lighting and shadow thresholds, stored as given ------------------------------------------------------

int SetPerPixelLightingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The package's minimum screen size is the settings' clip size; the normal mapping and specular
  // pairs below use the same naming.
  return SetPlain<&Settings::SetClipPerPixelLightingScreenSize>(iArgumentCount, pArguments, pResults);
}

int GetPerPixelLightingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetClipPerPixelLightingScreenSize>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetNormalMappingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Normal mapping has two thresholds, this clip size and a fade size. They are stored
  // independently, and nothing here checks one against the other, so a caller who moves one should
  // look at both.
  return SetPlain<&Settings::SetClipNormalMappingScreenSize>(iArgumentCount, pArguments, pResults);
}

int GetNormalMappingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetClipNormalMappingScreenSize>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetNormalMappingFadeScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Sets the fade size and leaves the clip size alone.
  return SetPlain<&Settings::SetFadeNormalMappingScreenSize>(iArgumentCount, pArguments, pResults);
}

int GetNormalMappingFadeScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetFadeNormalMappingScreenSize>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetSpecularLightingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Specular lighting has its own clip and fade sizes, independent of those for normal mapping.
  return SetPlain<&Settings::SetClipSpecularLightingScreenSize>(iArgumentCount, pArguments, pResults);
}

int GetSpecularLightingMinScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetClipSpecularLightingScreenSize>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetSpecularLightingFadeScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPlain<&Settings::SetFadeSpecularLightingScreenSize>(iArgumentCount, pArguments, pResults);
}

int GetSpecularLightingFadeScreenSize(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetSetting<&Settings::GetFadeSpecularLightingScreenSize>(iArgumentCount, pArguments, pResults, 0.0f);
}

int SetDynamicShadowsFadeDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetPlain<&Settings::SetShadowFadeDistance>(iArgumentCount, pArguments, pResults);
}

int GetDynamicShadowsFadeDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The largest float reads as no limit, so a caller comparing distances with it treats shadows as
  // never fading; 0 would say the opposite.
  return GetSetting<&Settings::GetShadowFadeDistance>(iArgumentCount, pArguments, pResults, FLT_MAX);
}

int SetDynamicShadowsMaxDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The maximum distance is the settings' shadow clip distance. It isn't compared with the fade
  // distance, so the order of the two is up to the caller.
  return SetPlain<&Settings::SetShadowClipDistance>(iArgumentCount, pArguments, pResults);
}

int GetDynamicShadowsMaxDistance(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Falls back to the largest float for the same reason as the fade distance.
  return GetSetting<&Settings::GetShadowClipDistance>(iArgumentCount, pArguments, pResults, FLT_MAX);
}

}  // namespace Veldra::EngineCore::NativeScene
