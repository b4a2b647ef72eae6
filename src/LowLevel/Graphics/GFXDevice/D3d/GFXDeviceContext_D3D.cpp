// The device context under Direct3D 9: making a context current, scenes, presenting, clearing, and
// the application of the cached state to the Direct3D device. Colours go to Direct3D as 0xAARRGGBB.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Direct3D9.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

namespace D3D9 = Platform::D3D9;
using Caps = GFXDevice::Caps;

// Carries the context's cached state over to a Direct3D 9 device and runs its scenes, clears and
// presents. ApplyState_D3D drives the work: viewport and transforms go out on each call, render
// states only when their dirty bit is set, then lights, texture factor and texture stages. Sending
// a state clears its dirty bit, so cache and device stay in step only if changes go through the
// cache. The small functions at the top translate cached values into Direct3D ones and give a
// fallback for values they do not list.
constexpr float kByteToFloat = 0.003921568859368563f;

// Cached colours are 0xRRGGBBAA, so the alpha byte moves from the bottom to the top: 0x11223380
// becomes 0x80112233.
unsigned int ToARGB(unsigned int iColor) { return (iColor << 24) | (iColor >> 8); }

// The colour's own alpha byte is ignored; the caller passes the alpha it wants. For example
// 0xFF800000 gives red 1.0, green about 0.502 and blue 0.
D3D9::ColorValue ToColorValue(unsigned int iColor, float fAlpha) {
  return {float((iColor >> 24) & 0xFF) * kByteToFloat, float((iColor >> 16) & 0xFF) * kByteToFloat,
          float((iColor >> 8) & 0xFF) * kByteToFloat, fAlpha};
}

float AlphaOf(unsigned int iColor) { return float(iColor & 0xFF) * kByteToFloat; }

// The cached factor is an index into this table, so the entries must keep the order of the
// context's blend values. An index of 7 or more answers kBlendOne instead of reading past the end.
unsigned int BlendOf(unsigned int iFactor) {
  static constexpr unsigned int kFactors[] = {D3D9::kBlendZero,     D3D9::kBlendOne,         D3D9::kBlendSrcColor,
                                              D3D9::kBlendDestColor, D3D9::kBlendSrcAlpha,    D3D9::kBlendInvSrcAlpha,
                                              D3D9::kBlendInvSrcColor};
  return iFactor < 7 ? kFactors[iFactor] : D3D9::kBlendOne;
}

unsigned int CompareOf(unsigned int iComparison) {
  return iComparison == GFXDeviceContext::kCompareGreater ? D3D9::kCmpGreater : D3D9::kCmpLessEqual;
}

// Direct3D takes float-valued states as a 32-bit word holding the float's bits, not its converted
// value: 1.0f must arrive as 0x3F800000, not as 1.
unsigned int FloatBits(float f) {
  unsigned int i;
  static_assert(sizeof(i) == sizeof(f), "float bits");
  __builtin_memcpy(&i, &f, sizeof(i));
  return i;
}

// Both texture sources become the stage's own texture, since Direct3D's texture argument means the
// one bound to the stage being set. Unlisted values fall back to the diffuse colour.
unsigned int SourceOf(unsigned int iSource) {
  switch (iSource) {
    case GFXDeviceContext::kSourceCurrent: return D3D9::kTACurrent;
    case GFXDeviceContext::kSourceTextureFactor: return D3D9::kTATFactor;
    case GFXDeviceContext::kSourceTexture:
    case GFXDeviceContext::kSourceTexture0: return D3D9::kTATexture;
    default: return D3D9::kTADiffuse;
  }
}

// A mode the card lacks is replaced by its nearest plain one: mirror becomes wrap and border
// becomes clamp.
unsigned int AddressOf(unsigned int iAddress, Caps const& oCaps) {
  switch (iAddress) {
    case GFXDeviceContext::kAddressMirror: return oCaps.Has(Caps::kMirroredRepeat) ? D3D9::kAddressMirror : D3D9::kAddressWrap;
    case GFXDeviceContext::kAddressClamp: return D3D9::kAddressClamp;
    case GFXDeviceContext::kAddressBorder: return oCaps.Has(Caps::kBorderClamp) ? D3D9::kAddressBorder : D3D9::kAddressClamp;
    default: return D3D9::kAddressWrap;
  }
}

}  // namespace

// The outgoing context is reset and applied while it is still current, and only then does pCurrent
// change and the new one get the same treatment. Passing null just retires the current context;
// passing the current one again does nothing, so its state is not reset.
bool GFXDeviceContext::MakeCurrent_D3D(GFXDeviceContext* pContext) {
  if (pContext == pCurrent) return true;
  if (pCurrent) {
    pCurrent->Reset();
    pCurrent->ApplyState();
  }
  pCurrent = pContext;
  if (!pContext) return true;
  pContext->Reset();
  pContext->ApplyState();
  return true;
}

// Clearing the pointer makes a second call harmless and turns the scene, present, clear and apply
// entry points into early returns.
void GFXDeviceContext::ReleaseD3DDevice() {
  if (pD3DDevice) pD3DDevice->Release();
  pD3DDevice = nullptr;
}

// Negative results are Direct3D failures. kSceneOpen is set only after success, and EndScene_D3D
// likewise leaves it set when ending fails, so the flag follows what the device accepted.
bool GFXDeviceContext::BeginScene_D3D() {
  if (!pD3DDevice || pD3DDevice->BeginScene() < 0) return false;
  iSceneFlags |= kSceneOpen;
  return true;
}

bool GFXDeviceContext::EndScene_D3D() {
  if (!pD3DDevice || pD3DDevice->EndScene() < 0) return false;
  iSceneFlags &= ~kSceneOpen;
  return true;
}

bool GFXDeviceContext::Present_D3D() {
  GFXRenderTarget* pTarget = pDevice ? pDevice->GetDefaultRenderTarget() : nullptr;
  if (!pD3DDevice || !pTarget) return false;
  Platform::Window::Rect oClient = {};
  // A minimised window has nothing to present into.
  if (!Platform::Window::GetRect(pTarget->GetWindow(), oClient) || oClient.iWidth <= 0 || oClient.iHeight <= 0) {
    // Reported as success, so a caller does not take a minimised window for a lost device.
    return true;
  }
  // Source and destination are the same rectangle, so the picture is shown without stretching: an
  // 800 by 600 client area gets the top left 800 by 600 pixels of the back buffer.
  D3D9::Rect oRect = {0, 0, oClient.iWidth, oClient.iHeight};
  return pD3DDevice->Present(&oRect, &oRect, nullptr, nullptr) >= 0;
}

bool GFXDeviceContext::Clear_D3D(bool bColor, bool bDepth, bool bStencil, unsigned int iColor) {
  if (!pD3DDevice) return false;
  // With no rectangles given, Direct3D clears just the current viewport, so the cached one must be
  // set before Clear. An empty cached viewport is skipped and the device keeps the one it has.
  if (iViewportWidth && iViewportHeight) {
    D3D9::Viewport oViewport = {iViewportX, iViewportY, iViewportWidth, iViewportHeight, 0.0f, 1.0f};
    pD3DDevice->SetViewport(&oViewport);
  }
  unsigned int iFlags = (bColor ? D3D9::kClearTarget : 0u) | (bDepth ? D3D9::kClearZBuffer : 0u) |
                        (bStencil ? D3D9::kClearStencil : 0u);
  return pD3DDevice->Clear(0, nullptr, iFlags, ToARGB(iColor), 1.0f, 0) >= 0;
}

// The order matters: ApplyLights_D3D comes after ApplyRenderStates_D3D because it can override the
// lighting switch that was just sent from the cache. Without a device it returns before any dirty
// bit is cleared, so pending changes are kept for a later call.
void GFXDeviceContext::ApplyState_D3D() {
  if (!pDevice || !pD3DDevice) return;
  if (iViewportWidth && iViewportHeight) {
    D3D9::Viewport oViewport = {iViewportX, iViewportY, iViewportWidth, iViewportHeight, 0.0f, 1.0f};
    pD3DDevice->SetViewport(&oViewport);
  }
  pD3DDevice->SetTransform(D3D9::kTSWorld, oModel);
  pD3DDevice->SetTransform(D3D9::kTSView, oView);
  pD3DDevice->SetTransform(D3D9::kTSProjection, oProjection);
  ApplyRenderStates_D3D();
  ApplyLights_D3D();
  if (iDirtyA & (1u << kRSTextureFactor)) {
    iDirtyA &= ~(1u << kRSTextureFactor);
    pD3DDevice->SetRenderState(D3D9::kRSTextureFactor, ToARGB(aRenderStates[kRSTextureFactor]));
  }
  ApplyTextureStages_D3D();
  // Reset only after ApplyTextureStages_D3D, which uses it as its loop bound. Until the count is
  // raised again, further calls visit no stage.
  iStageRefreshCount = 0;
}

void GFXDeviceContext::ApplyRenderStates_D3D() {
  // Tests and clears a dirty bit in one go, so a second call for the same state in this pass
  // answers false. A state that depends on two bits therefore has to keep the first answer in a
  // variable.
  auto Take = [&](unsigned int iState) {
    bool bDirty = (iDirtyA & (1u << iState)) != 0;
    iDirtyA &= ~(1u << iState);
    return bDirty;
  };
  D3D9::Device* d = pD3DDevice;
  if (Take(kRSBlending)) d->SetRenderState(D3D9::kRSAlphaBlendEnable, aRenderStates[kRSBlending]);
  if (Take(kRSSourceBlend)) d->SetRenderState(D3D9::kRSSrcBlend, BlendOf(aRenderStates[kRSSourceBlend]));
  if (Take(kRSDestBlend)) d->SetRenderState(D3D9::kRSDestBlend, BlendOf(aRenderStates[kRSDestBlend]));
  if (Take(kRSAlphaTest)) d->SetRenderState(D3D9::kRSAlphaTestEnable, aRenderStates[kRSAlphaTest]);
  if (Take(kRSAlphaFunc)) d->SetRenderState(D3D9::kRSAlphaFunc, CompareOf(aRenderStates[kRSAlphaFunc]));
  if (Take(kRSAlphaRef)) {
    // The reference is a float scaled to the byte range and clamped on both sides: 1.5 scales to
    // about 382 and is held at 255, while a negative value becomes 0 instead of a huge unsigned
    // number.
    int iRef = Math::FloatToInt(GetRenderStateF(kRSAlphaRef) * 255.0f);
    d->SetRenderState(D3D9::kRSAlphaRef, iRef > 0 ? (iRef < 255 ? static_cast<unsigned int>(iRef) : 255u) : 0u);
  }
  if (Take(kRSColorMaterial)) {
    bool bOn = aRenderStates[kRSColorMaterial] != 0;
    d->SetRenderState(D3D9::kRSColorVertex, bOn);
    // Vertex colours then replace the material's diffuse and ambient parts, while specular and
    // emissive still come from the material. White ambient light lets the vertex colour through
    // unscaled. Switching off needs only kRSColorVertex, because Direct3D ignores the source
    // settings without it.
    if (bOn) {
      d->SetRenderState(D3D9::kRSDiffuseMaterialSource, D3D9::kMaterialSourceColor1);
      d->SetRenderState(D3D9::kRSAmbientMaterialSource, D3D9::kMaterialSourceColor1);
      d->SetRenderState(D3D9::kRSSpecularMaterialSource, D3D9::kMaterialSourceMaterial);
      d->SetRenderState(D3D9::kRSEmissiveMaterialSource, D3D9::kMaterialSourceMaterial);
      d->SetRenderState(D3D9::kRSAmbient, 0xFFFFFFFFu);
    }
  }
  if (Take(kRSColorWrite)) d->SetRenderState(D3D9::kRSColorWriteEnable, aRenderStates[kRSColorWrite] ? 0xFu : 0u);
  bool bCulling = Take(kRSCulling);
  // The mode depends on both states, so a change to either resends it. Take stands on the left of
  // the || so that the cull face bit is cleared even when bCulling already decides the test.
  if (Take(kRSCullFace) || bCulling) {
    // Culling the front face removes counter-clockwise triangles, so these count as front faces
    // here. With culling off the chosen face has no effect.
    unsigned int iMode = !aRenderStates[kRSCulling]                     ? D3D9::kCullNone
                         : aRenderStates[kRSCullFace] == kFaceFront ? D3D9::kCullCCW
                                                                     : D3D9::kCullCW;
    d->SetRenderState(D3D9::kRSCullMode, iMode);
  }
  if (Take(kRSDepthTest)) d->SetRenderState(D3D9::kRSZEnable, aRenderStates[kRSDepthTest]);
  if (Take(kRSDepthFunc)) d->SetRenderState(D3D9::kRSZFunc, CompareOf(aRenderStates[kRSDepthFunc]));
  if (Take(kRSDepthWrite)) d->SetRenderState(D3D9::kRSZWriteEnable, aRenderStates[kRSDepthWrite]);
  if (Take(kRSFog)) d->SetRenderState(D3D9::kRSFogEnable, aRenderStates[kRSFog]);
  if (Take(kRSFogDensity)) {
    // The fog mode is sent only together with the density. The density goes out as the raw cached
    // word, which Direct3D reads as the bits of a float, so the cache has to hold it in that form.
    d->SetRenderState(D3D9::kRSFogTableMode, D3D9::kFogExp2);
    d->SetRenderState(D3D9::kRSFogDensity, aRenderStates[kRSFogDensity]);
  }
  if (Take(kRSFogColor)) d->SetRenderState(D3D9::kRSFogColor, ToARGB(aRenderStates[kRSFogColor]));
  if (Take(kRSLighting)) d->SetRenderState(D3D9::kRSLighting, aRenderStates[kRSLighting]);
  if (Take(kRSNormalize)) d->SetRenderState(D3D9::kRSNormalizeNormals, aRenderStates[kRSNormalize]);
  if (Take(kRSFillMode)) {
    unsigned int iFill = aRenderStates[kRSFillMode];
    d->SetRenderState(D3D9::kRSFillMode, iFill == kFillPoint       ? D3D9::kFillPoint
                                         : iFill == kFillWireframe ? D3D9::kFillWireframe
                                                                   : D3D9::kFillSolid);
  }
  bool bBiasEnable = Take(kRSDepthBiasEnable);
  if (Take(kRSDepthBias) || bBiasEnable) {
    // Switching the bias off sends 0, which is also the bit pattern of 0.0f; the cached bias is
    // kept and goes out again once it is enabled.
    d->SetRenderState(D3D9::kRSSlopeScaleDepthBias, aRenderStates[kRSDepthBiasEnable] ? aRenderStates[kRSDepthBias] : 0u);
  }
  // This state lives in the second dirty word, which Take does not cover, hence the test and clear
  // by hand.
  if (iDirtyB & (1u << kRSBLineSmooth)) {
    iDirtyB &= ~(1u << kRSBLineSmooth);
    d->SetRenderState(D3D9::kRSAntialiasedLineEnable, aRenderStatesB[kRSBLineSmooth]);
  }
  if (Take(kRSShadeMode)) {
    d->SetRenderState(D3D9::kRSShadeMode,
                      aRenderStates[kRSShadeMode] == kShadeFlat ? D3D9::kShadeFlat : D3D9::kShadeGouraud);
  }
}

// Runs in full on every apply, without dirty bits, and picks one of three set-ups: real lights, a
// flat current colour, or vertex colours with lighting off. Having lighting enabled but no light
// in either list counts as unlit.
void GFXDeviceContext::ApplyLights_D3D() {
  D3D9::Device* d = pD3DDevice;
  unsigned int iLights = aDirLights.GetCount() + aPntLights.GetCount();
  if (aRenderStates[kRSLighting] && iLights) {
    unsigned int iSpecular = aRenderStates[kRSSpecular];
    D3D9::Material oMaterial = {};
    // White here because the cached diffuse colour is multiplied into each light's colour by
    // Colour below; using it in both places would apply it twice.
    oMaterial.oDiffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    oMaterial.oAmbient = ToColorValue(aRenderStates[kRSAmbient], 0.0f);
    oMaterial.oSpecular = ToColorValue(iSpecular, 0.0f);
    oMaterial.oEmissive = ToColorValue(aRenderStates[kRSEmissive], AlphaOf(aRenderStates[kRSEmissive]));
    oMaterial.fPower = float(aRenderStates[kRSShininess]);
    d->SetMaterial(&oMaterial);
    // The mask drops the alpha byte, so a specular colour of 0x000000FF counts as black and turns
    // highlights off.
    d->SetRenderState(D3D9::kRSSpecularEnable, (iSpecular & 0xFFFFFF00u) != 0);
    d->SetRenderState(D3D9::kRSLocalViewer, 1);
    D3D9::ColorValue oDiffuse = ToColorValue(aRenderStates[kRSDiffuse], 0.0f);
    unsigned int iIndex = 0;
    auto Colour = [&](unsigned int iColor) {
      D3D9::ColorValue c = ToColorValue(iColor, 0.0f);
      // Channels multiply as fractions: 0x80 in both the light and the diffuse colour gives about
      // 0.502 * 0.502 = 0.252.
      return D3D9::ColorValue{c.r * oDiffuse.r, c.g * oDiffuse.g, c.b * oDiffuse.b, 0.0f};
    };
    // Both loops share iIndex and the limit of eight, with directional lights first. Given six
    // directional and four point lights, the point lights get slots 6 and 7 and the last two are
    // dropped.
    for (unsigned int i = 0; i < aDirLights.GetCount() && iIndex < 8; ++i, ++iIndex) {
      D3D9::Light oLight = {};
      oLight.iType = D3D9::kLightDirectional;
      oLight.oDiffuse = Colour(aDirLights[i].iColor);
      oLight.oSpecular = {1.0f, 1.0f, 1.0f, 0.0f};
      for (int k = 0; k < 3; ++k) oLight.aDirection[k] = aDirLights[i].aDirection[k];
      d->LightEnable(iIndex, true);
      d->SetLight(iIndex, &oLight);
    }
    for (unsigned int i = 0; i < aPntLights.GetCount() && iIndex < 8; ++i, ++iIndex) {
      D3D9::Light oLight = {};
      oLight.iType = D3D9::kLightPoint;
      oLight.oDiffuse = Colour(aPntLights[i].iColor);
      oLight.oSpecular = {1.0f, 1.0f, 1.0f, 0.0f};
      for (int k = 0; k < 3; ++k) oLight.aPosition[k] = aPntLights[i].aPosition[k];
      oLight.fRange = 10000.0f;
      // The same factor f serves the linear and the quadratic term and no constant term is set, so
      // brightness is 1 / (f * d + f * d * d). With f = 0.5 that is 1 at distance 1 and 1/6 at
      // distance 3.
      oLight.fAttenuation1 = aPntLights[i].fAttenuation;
      oLight.fAttenuation2 = aPntLights[i].fAttenuation;
      d->LightEnable(iIndex, true);
      d->SetLight(iIndex, &oLight);
    }
    // Turns off the slots left over, or lights from an earlier apply with a longer list would keep
    // shining.
    for (; iIndex < 8; ++iIndex) d->LightEnable(iIndex, false);
  } else if (!aRenderStates[kRSColorMaterial]) {
    // Unlit geometry takes the current colour, through a material that is all emissive.
    unsigned int iCurrent = aRenderStates[kRSCurrentColor];
    D3D9::Material oMaterial = {};
    oMaterial.oEmissive = ToColorValue(iCurrent, AlphaOf(iCurrent));
    // Direct3D takes a lit vertex's alpha from the diffuse part, so the current colour's alpha has
    // to be put here as well for blending to see it.
    oMaterial.oDiffuse.a = AlphaOf(iCurrent);
    // Lighting has to be on for the material to count. With every light off and the other colour
    // parts zero, the emissive colour is all that remains.
    d->SetRenderState(D3D9::kRSLighting, 1);
    d->SetMaterial(&oMaterial);
    for (unsigned int i = 0; i < 8; ++i) d->LightEnable(i, false);
  } else {
    d->SetRenderState(D3D9::kRSLighting, 0);
  }
}

// Chooses the vertex coordinate set a stage reads. With both extra streams in use, stage 0 reads
// set 2, stage 2 reads set 1 and stage 1 reads set 0. With only the second stream, stages 0 and 1
// read their own sets. With only the third, stage 0 reads set 1.
unsigned int GFXDeviceContext::TexCoordIndex_D3D(unsigned int iStage) const {
  bool b1 = IsStreamInUse(kStreamTexCoord1);
  bool b2 = IsStreamInUse(kStreamTexCoord2);
  if (iStage == 0 && b2) {
    // Equal offsets mean the third stream points at the same data as the first, so set 0 serves.
    if (aStreamOffsets[kStreamTexCoord2] == aStreamOffsets[kStreamTexCoord0]) return 0;
    return b1 ? 2 : 1;
  }
  if (iStage == 1 && b1 && !b2) return 1;
  if (iStage == 2 && b1 && b2) return 1;
  return 0;
}

// Visits the stages below iStageRefreshCount. Texture, matrix, coordinate and sampler settings are
// sent on every visit to a textured stage; only the combiner settings depend on the stage's dirty
// bits.
void GFXDeviceContext::ApplyTextureStages_D3D() {
  D3D9::Device* d = pD3DDevice;
  Caps const& oCaps = *pDevice->GetCaps();
  // While a fragment program is bound the combiner settings are held back with their dirty bits
  // intact, so they go out on the first visit after it is unbound.
  bool bCombiners = oCaps.Has(Caps::kTextureCombiners) && iFragmentProgram == 0;
  for (unsigned int iStage = 0; iStage < iStageRefreshCount && iStage < kMaxStages; ++iStage) {
    TextureStage& oStage = aStages[iStage];
    d->SetTexture(iStage, D3DObjectRegistry::FindTexture(oStage.iTexture));
    if (!oStage.iTexture) {
      // Direct3D stops its texture cascade at the first stage whose colour operation is disabled,
      // so an empty stage also cuts off the ones above it.
      d->SetTextureStageState(iStage, D3D9::kTSSColorOp, D3D9::kTOPDisable);
      d->SetTextureStageState(iStage, D3D9::kTSSAlphaOp, D3D9::kTOPDisable);
      // The operations go again as soon as a texture is bound here.
      oStage.iDirty |= (1u << kTSColorOp) | (1u << kTSAlphaOp);
      continue;
    }
    unsigned int iGeneration = 0, iFlags = 0;
    Matrix44 oGenerated;
    oGenerated.SetIdentity();
    switch (oStage.aStates[kTSTexCoordGen]) {
      case kTexGenSphereMap: {
        // Maps the camera-space normal from -1..1 to 0..1 by halving it and adding 0.5 from the
        // last row: a normal x of -1 gives u = 0, 0 gives 0.5 and 1 gives 1.
        static constexpr float kSphere[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1};
        for (int i = 0; i < 16; ++i) static_cast<float*>(oGenerated)[i] = kSphere[i];
        iGeneration = D3D9::kTCICameraSpaceNormal;
        iFlags = D3D9::kTTFFCount2;
        break;
      }
      case kTexGenObjectLinear:
      case kTexGenEyeLinear:
        for (int r = 0; r < 4; ++r) {
          for (int c = 0; c < 4; ++c) static_cast<float*>(oGenerated)[r * 4 + c] = oStage.aTexGenPlanes[r][c];
        }
        iGeneration = D3D9::kTCICameraSpacePosition;
        // Eye-linear coordinates are projective: Direct3D divides by the third one, so (2, 4, 2)
        // samples at (1, 2). Object-linear uses the first two as they are.
        iFlags = oStage.aStates[kTSTexCoordGen] == kTexGenEyeLinear ? D3D9::kTTFFCount3 | D3D9::kTTFFProjected
                                                                    : D3D9::kTTFFCount2;
        break;
      default: break;
    }
    Matrix44 oMatrix = oGenerated;
    if (oStage.aStates[kTSTextureMatrix]) {
      // Generated coordinates already have a matrix, so the stage's own is combined with it.
      // Otherwise it stands alone, and the transform must be switched on, as iFlags is still 0.
      if (iGeneration) {
        oMatrix = oStage.oTextureMatrix * oGenerated;
      } else {
        oMatrix = oStage.oTextureMatrix;
        iFlags = D3D9::kTTFFCount2;
      }
    }
    d->SetTransform(D3D9::kTSTexture0 + iStage, oMatrix);
    // The set number fills the low bits and the generation mode the high ones, so they share one
    // word: set 1 with camera-space normals is 0x00010001.
    d->SetTextureStageState(iStage, D3D9::kTSSTexCoordIndex, TexCoordIndex_D3D(iStage) | iGeneration);
    d->SetTextureStageState(iStage, D3D9::kTSSTextureTransformFlags, iFlags);
    if (bCombiners) {
      auto Take = [&](StageState eState) {
        bool bDirty = (oStage.iDirty & (1u << eState)) != 0;
        oStage.iDirty &= ~(1u << eState);
        return bDirty;
      };
      if (Take(kTSColorArg1)) d->SetTextureStageState(iStage, D3D9::kTSSColorArg1, SourceOf(oStage.aStates[kTSColorArg1]));
      if (Take(kTSColorArg2)) d->SetTextureStageState(iStage, D3D9::kTSSColorArg2, SourceOf(oStage.aStates[kTSColorArg2]));
      if (Take(kTSColorArg0)) {
        // Argument 0 is the blend factor of the interpolate operation, arg0 * arg1 + (1 - arg0) *
        // arg2. Replicating alpha makes the source's alpha weigh all three colour channels alike.
        d->SetTextureStageState(iStage, D3D9::kTSSColorArg0,
                                SourceOf(oStage.aStates[kTSColorArg0]) | D3D9::kTAAlphaReplicate);
      }
      if (Take(kTSColorOp)) {
        unsigned int iOp = D3D9::kTOPSelectArg1;
        switch (oStage.aStates[kTSColorOp]) {
          case kOpModulate: iOp = D3D9::kTOPModulate; break;
          case kOpModulate2x: iOp = D3D9::kTOPModulate2x; break;
          case kOpAdd: iOp = D3D9::kTOPAdd; break;
          case kOpInterpolate: iOp = D3D9::kTOPLerp; break;
          case kOpBumpEnvMap:
            for (unsigned int i = 0; i < 4; ++i) {
              // The matrix travels with the colour operation, so a changed matrix reaches the
              // device only when kTSColorOp is dirty too.
              d->SetTextureStageState(iStage, D3D9::kTSSBumpEnvMat00 + i, FloatBits(oStage.aBumpMatrix[i]));
            }
            iOp = D3D9::kTOPBumpEnvMap;
            break;
          default: break;
        }
        d->SetTextureStageState(iStage, D3D9::kTSSColorOp, iOp);
      }
      if (Take(kTSAlphaArg1)) d->SetTextureStageState(iStage, D3D9::kTSSAlphaArg1, SourceOf(oStage.aStates[kTSAlphaArg1]));
      if (Take(kTSAlphaArg2)) d->SetTextureStageState(iStage, D3D9::kTSSAlphaArg2, SourceOf(oStage.aStates[kTSAlphaArg2]));
      if (Take(kTSAlphaArg0)) d->SetTextureStageState(iStage, D3D9::kTSSAlphaArg0, SourceOf(oStage.aStates[kTSAlphaArg0]));
      if (Take(kTSAlphaOp)) {
        // Unlisted alpha operations modulate, whereas unlisted colour operations above pass
        // argument 1 through.
        unsigned int iOp = oStage.aStates[kTSAlphaOp] == kOpAdd           ? D3D9::kTOPAdd
                           : oStage.aStates[kTSAlphaOp] == kOpSelectArg1 ? D3D9::kTOPSelectArg1
                                                                         : D3D9::kTOPModulate;
        d->SetTextureStageState(iStage, D3D9::kTSSAlphaOp, iOp);
      }
    }
    d->SetSamplerState(iStage, D3D9::kSampAddressU, AddressOf(oStage.aStates[kTSAddressU], oCaps));
    d->SetSamplerState(iStage, D3D9::kSampAddressV, AddressOf(oStage.aStates[kTSAddressV], oCaps));
    unsigned int iMin = D3D9::kFilterPoint, iMip = D3D9::kFilterNone;
    switch (oStage.aStates[kTSMinFilter]) {
      case kMinNearestMipNearest: iMip = D3D9::kFilterPoint; break;
      case kMinNearestMipLinear: iMip = D3D9::kFilterLinear; break;
      case kMinLinear: iMin = D3D9::kFilterLinear; break;
      case kMinLinearMipNearest: iMin = D3D9::kFilterLinear, iMip = D3D9::kFilterPoint; break;
      case kMinLinearMipLinear: iMin = D3D9::kFilterLinear, iMip = D3D9::kFilterLinear; break;
      default: break;
    }
    if (!oCaps.Has(Caps::kMipmaps)) {
      // Without mipmaps the blend between levels is lost, so this mode filters within the single
      // level instead: point and linear become linear and none. The other modes keep their
      // minification filter.
      if (oStage.aStates[kTSMinFilter] == kMinNearestMipLinear) iMin = D3D9::kFilterLinear;
      iMip = D3D9::kFilterNone;
    }
    d->SetSamplerState(iStage, D3D9::kSampMinFilter, iMin);
    d->SetSamplerState(iStage, D3D9::kSampMipFilter, iMip);
    d->SetSamplerState(iStage, D3D9::kSampMagFilter,
                       oStage.aStates[kTSMagFilter] == kMagLinear ? D3D9::kFilterLinear : D3D9::kFilterPoint);
    if (oCaps.Has(Caps::kAnisotropicFiltering)) {
      d->SetSamplerState(iStage, D3D9::kSampMaxAnisotropy, oStage.aStates[kTSMaxAnisotropy]);
    }
  }
}

}  // namespace Veldra::EngineCore
