// The shadow manager's settings, the device's capabilities, the choice of method with its log lines,
// the depth maps of the cascade slots, the material casters are drawn with and the soft-shadow
// images.

#include "HighLevel/Rendering/RendererShadowManager.h"

#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// The largest side of one cascade's map; the single map of the other method is limited by the
// device's own texture size instead.
constexpr unsigned short kCSMMaxMapSize = 1024;

// Takes the pointer by reference and clears it, so a second release of the same slot does nothing.
void ReleaseTexture(GFXTexture*& pTexture) {
  if (pTexture) pTexture->Release();
  pTexture = nullptr;
}

}  // namespace

RendererShadowManager::RendererShadowManager() : oBiasMatrix(BiasMatrix()) {
  aClipIn.Reserve(32);
  aClipOut.Reserve(32);
  oCastersBox.Reset();
  oReceiversBox.Reset();
}

// The buffers and soft images reach the device through pRenderer, so the renderer must still be
// alive here or have been set to null.
RendererShadowManager::~RendererShadowManager() {
  DestroyShadowCasterMaterial();
  DestroyShadowBuffers();
  DestroySoftShadowTextures();
}

// Moves clip coordinates from -1..1 to the 0..1 of a texture lookup, by halving and then adding a
// half: -1 becomes 0, 0 becomes 0.5 and 1 stays 1. The translation sits in elements 12 to 14.
Matrix44 RendererShadowManager::BiasMatrix() {
  Matrix44 m;
  m.SetIdentity();
  m[0] = m[5] = m[10] = 0.5f;
  m[12] = m[13] = m[14] = 0.5f;
  return m;
}

// The caster material is made with the first renderer and kept through later changes of owner,
// null included.
void RendererShadowManager::SetRenderer(Renderer* pOwner) {
  if (pOwner == pRenderer) return;
  pRenderer = pOwner;
  if (pRenderer) CreateShadowCasterMaterial();
}

GFXDevice* RendererShadowManager::Device() const { return pRenderer ? pRenderer->GetDevice() : nullptr; }

// The result only tells whether there was an open device to ask. True can still come with all
// three features unsupported, so callers read the flags.
bool RendererShadowManager::CheckCapabilities() {
  GFXDevice* pDevice = Device();
  if (!pDevice || !pDevice->IsInitialized()) {
    bDepthSupported = bCascadedSupported = bSoftSupported = false;
    return false;
  }
  Caps const& c = *pDevice->GetCaps();
  bool const bFBO = c.Has(Caps::kFramebufferObjects);
  bool const bCompare = c.Has(Caps::kShadowComparison);
  bool const bPrograms = pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms();
  bool const bGL = pDevice->GetDriver() == GFXDevice::kDriverOpenGL;
  bDepthSupported = bFBO && bCompare;
  bCascadedSupported = c.iTextureUnits >= 4 && bFBO && bCompare && bPrograms && bGL;
  bSoftSupported = bFBO && c.Has(Caps::kRectangleTextures) && bCompare && bPrograms && bGL;
  return true;
}

// Compares what is in use with what is both requested and supported, and rebuilds only on a
// difference, so repeated calls with unchanged settings are cheap. The method is chosen before the
// map size, because the size limit depends on it.
bool RendererShadowManager::SetupBestShadowingMethod() {
  if (!CheckCapabilities()) return false;
  bool bRebuild = false;
  if (bCSMInUse && (!bCascadedSupported || !bCascadedRequested)) {
    Log::Message(kLogCategoryRendering, "Switching to TSM shadows");
    bCSMInUse = false;
    bTrapezoidInUse = true;
    // Zero forces the size to be worked out again below under the other method's limit. A request
    // of 2048 is cut to 1024 for cascades, but may be met in full by the single map.
    iMapSize = 0;
    bRebuild = true;
  } else if (!bCSMInUse && bCascadedSupported && bCascadedRequested) {
    Log::Message(kLogCategoryRendering, "Switching to CSM shadows");
    bCSMInUse = true;
    bTrapezoidInUse = false;
    iMapSize = 0;
    bRebuild = true;
  }
  // The single map of trapezoidal and point-light shadows is made at the first choice too, not only
  // once an option changes the map size or the cascade count: every source drawn needs it.
  if (!bCSMInUse && !apDepthTextures[0]) bRebuild = true;

  bool bSoftChanged = false;
  if (bSoftInUse && (!bSoftSupported || !bSoftRequested)) {
    Log::Message(kLogCategoryRendering, "Switching to hard shadows");
    bSoftInUse = false;
    bSoftChanged = true;
  } else if (!bSoftInUse && bSoftSupported && bSoftRequested) {
    Log::Message(kLogCategoryRendering, "Switching to soft shadows");
    bSoftInUse = true;
    bSoftChanged = true;
  }

  if (iMapSize != iMapSizeRequested) {
    GFXDevice* pDevice = Device();
    unsigned int const iLimit = bCSMInUse ? kCSMMaxMapSize : pDevice->GetCaps()->iMaxTextureSize;
    unsigned int const iSize = iMapSizeRequested >= iLimit ? iLimit : iMapSizeRequested;
    // A request above the limit never equals iMapSize, so this block is entered on every call;
    // comparing the clamped size is what prevents a rebuild each time.
    if (iSize != iMapSize) {
      iMapSize = static_cast<unsigned short>(iSize);
      bRebuild = true;
    }
  }
  bool bResult = true;
  if (iCascadeCountRequested != iCascadeCount) {
    iCascadeCount = iCascadeCountRequested;
    bRebuild = true;
  }
  if (bRebuild) {
    // All the slots are emptied first: going from four cascades to two would otherwise leave the
    // last two maps allocated.
    DestroyShadowBuffers();
    bResult = CreateShadowBuffers();
  }
  if (bResult && bSoftChanged) bResult = SetupSoftShadowTextures();
  return bResult;
}

// All or nothing for cascades: when one map fails, those already made are freed and the cascaded
// method is no longer marked as in use.
bool RendererShadowManager::CreateShadowBuffers() {
  if (!bCSMInUse) return CreateShadowBuffer(0, 0);
  for (unsigned char i = 0; i < iCascadeCount; ++i) {
    if (!CreateShadowBuffer(0, i)) {
      DestroyShadowBuffers();
      bCSMInUse = false;
      return false;
    }
  }
  return true;
}

bool RendererShadowManager::CreateShadowBuffer(unsigned char, unsigned char iCascade) {
  GFXDevice* pDevice = Device();
  // Wraps the index into the four slots, so 5 means slot 1. DestroyShadowBuffer does the same,
  // which keeps the two on the same slot.
  iCascade &= 3;
  if (!pDevice || !pDevice->GetCaps()->Has(Caps::kFramebufferObjects) ||
      !pDevice->GetCaps()->Has(Caps::kShadowComparison)) {
    return false;
  }
  DestroyShadowBuffer(0, iCascade);
  GFXTexture*& pTexture = apDepthTextures[iCascade];
  pTexture = GFXTexture::CreateTemporary();
  if (!pTexture) return false;
  bool bMade = pTexture->CreateFromMemory(GFXTexture::kFormatDepth16, GFXTexture::kUsageRenderTarget, iMapSize,
                                          iMapSize, nullptr, 0, false, 0xFF000000u);
  // The null first argument is the colour image: casters leave nothing but depth here. With a
  // driver other than OpenGL the call is not made and the slot counts as failed.
  if (bMade && pDevice->GetDriver() == GFXDevice::kDriverOpenGL &&
      pDevice->CreateRenderToTextureObject(nullptr, pTexture, aRenderToTexture[iCascade])) {
    Log::MessageF(kLogCategoryRendering, "Created Depth Shadow Texture : %dx%d", int(iMapSize), int(iMapSize));
    return true;
  }
  // A failed slot is left empty, and SetupBestShadowingMethod takes an empty slot 0 as a reason to
  // try again when the single map is in use.
  ReleaseTexture(pTexture);
  aRenderToTexture[iCascade] = 0;
  return false;
}

void RendererShadowManager::DestroyShadowBuffer(unsigned char, unsigned char iCascade) {
  iCascade &= 3;
  ReleaseTexture(apDepthTextures[iCascade]);
  GFXDevice* pDevice = Device();
  // The object can only be destroyed through an open device. The handle is zeroed in either case,
  // so that it is not used again.
  if (aRenderToTexture[iCascade] && pDevice && pDevice->IsInitialized()) {
    pDevice->DestroyRenderToTextureObject(aRenderToTexture[iCascade]);
  }
  aRenderToTexture[iCascade] = 0;
}

void RendererShadowManager::DestroyShadowBuffers() {
  for (unsigned char i = 0; i < 4; ++i) DestroyShadowBuffer(0, i);
}

// Rebuilds the maps with the method, size and cascade count already chosen, without looking at the
// requested settings.
bool RendererShadowManager::SetupShadowBuffers() {
  DestroyShadowBuffers();
  return CreateShadowBuffers();
}

bool RendererShadowManager::CreateShadowCasterMaterial() {
  if (pCasterMaterial) return true;
  pCasterMaterial = GFXMaterial::CreateTemporary();
  if (pCasterMaterial) {
    GFXColor const oBlack(0x000000FFu);
    pCasterMaterial->SetEmissive(oBlack);
    pCasterMaterial->SetAmbient(oBlack);
    pCasterMaterial->SetDiffuse(oBlack);
    pCasterMaterial->SetSpecular(oBlack);
    // Depth is all that a shadow map keeps of a caster, so the material must write it.
    pCasterMaterial->SetUseDepthWrite(true);
    pCasterMaterial->SetOpacity(1.0f);
  }
  return pCasterMaterial != nullptr;
}

void RendererShadowManager::DestroyShadowCasterMaterial() {
  if (pCasterMaterial) pCasterMaterial->Release();
  pCasterMaterial = nullptr;
}

// The three soft-shadow images at the size, with their two objects; false (nothing kept) when any fails.
static bool MakeSoftImages(GFXDevice* pDevice, unsigned short w, unsigned short h, GFXTexture*& pA, GFXTexture*& pB,
                           GFXTexture*& pDepth, unsigned int& iA, unsigned int& iB, bool bCheckTextures) {
  auto const eColor = static_cast<GFXTexture::Format>(pDevice->GetCaps()->iPreferred32BitFormat);
  pA = GFXTexture::CreateTemporary();
  pB = GFXTexture::CreateTemporary();
  pDepth = GFXTexture::CreateTemporary();
  bool bMade = pA && pB && pDepth;
  if (bMade) {
    bool const bA = pA->CreateFromMemory(eColor, GFXTexture::kUsageRenderTarget, w, h, nullptr, 1, false, 0);
    bool const bB = pB->CreateFromMemory(eColor, GFXTexture::kUsageRenderTarget, w, h, nullptr, 1, false, 0);
    bool const bD = pDepth->CreateFromMemory(GFXTexture::kFormatDepth24, GFXTexture::kUsageRenderBuffer, w, h,
                                             nullptr, 1, false, 0);
    // CreateSoftShadowTextures asks for this check. AdjustSoftShadowTextureSize does not, and its
    // result then rests on the three texture objects existing and on the two render objects below.
    if (bCheckTextures) bMade = bA && bB && bD;
  }
  // Both colour images share the one depth image, which is why all three have the same size. After
  // a failure, the callers free whatever was already made with DestroySoftShadowTextures.
  bMade = bMade && pDevice->CreateRenderToTextureObject(pA, pDepth, iA);
  bMade = bMade && pDevice->CreateRenderToTextureObject(pB, pDepth, iB);
  return bMade;
}

bool RendererShadowManager::CreateSoftShadowTextures() {
  GFXDevice* pDevice = Device();
  GFXRenderTarget* pTarget = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!bSoftInUse || !pTarget) return false;
  // Half the target on each side, a quarter of its pixels: 1920x1080 gives 960x540.
  unsigned short const w = static_cast<unsigned short>(pTarget->GetWidth() / 2);
  unsigned short const h = static_cast<unsigned short>(pTarget->GetHeight() / 2);
  Caps const& c = *pDevice->GetCaps();
  if (!c.Has(Caps::kFramebufferObjects) || !c.Has(Caps::kShadowComparison)) return true;
  DestroySoftShadowTextures();
  if (MakeSoftImages(pDevice, w, h, pSoftA, pSoftB, pSoftDepth, iSoftObjectA, iSoftObjectB, true)) {
    Log::MessageF(kLogCategoryRendering, "Created Soft Shadow Textures : %dx%d", int(w), int(h));
    return true;
  }
  DestroySoftShadowTextures();
  return false;
}

// Follows a change in the size of the default render target. It only resizes a complete set and
// returns false when an image is missing; creating the first set is left to
// SetupSoftShadowTextures.
bool RendererShadowManager::AdjustSoftShadowTextureSize() {
  GFXDevice* pDevice = Device();
  if (!pSoftA || !pSoftB || !pSoftDepth || !pDevice || !pDevice->GetDefaultRenderTarget()) return false;
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  unsigned short const w = static_cast<unsigned short>(pTarget->GetWidth() / 2);
  unsigned short const h = static_cast<unsigned short>(pTarget->GetHeight() / 2);
  // One image stands for all three, as they are made at one size. The halving drops odd pixels, so
  // a target growing from 1920 to 1921 wide keeps its images.
  if (pSoftA->GetWidth() == w && pSoftA->GetHeight() == h) return true;
  DestroySoftShadowTextures();
  if (MakeSoftImages(pDevice, w, h, pSoftA, pSoftB, pSoftDepth, iSoftObjectA, iSoftObjectB, false)) {
    Log::MessageF(kLogCategoryRendering, "Adjusted Soft Shadow Textures : %dx%d", int(w), int(h));
    return true;
  }
  DestroySoftShadowTextures();
  return false;
}

// The render objects go before the textures they were made from, and only while the device is
// open; the handles and pointers are cleared in any case, so a second call does nothing.
void RendererShadowManager::DestroySoftShadowTextures() {
  GFXDevice* pDevice = Device();
  bool const bOpen = pDevice && pDevice->IsInitialized();
  if (iSoftObjectA && bOpen) pDevice->DestroyRenderToTextureObject(iSoftObjectA);
  if (iSoftObjectB && bOpen) pDevice->DestroyRenderToTextureObject(iSoftObjectB);
  iSoftObjectA = iSoftObjectB = 0;
  ReleaseTexture(pSoftA);
  ReleaseTexture(pSoftB);
  ReleaseTexture(pSoftDepth);
}

// Brings the images in line with bSoftInUse: makes the set when any part is missing, frees what is
// left when soft shadows are off, and otherwise leaves a complete set alone.
bool RendererShadowManager::SetupSoftShadowTextures() {
  bool const bAnyMissing = !pSoftA || !pSoftB || !pSoftDepth;
  if (bSoftInUse && bAnyMissing) return CreateSoftShadowTextures();
  if (!bSoftInUse && (pSoftA || pSoftB || pSoftDepth)) DestroySoftShadowTextures();
  return true;
}

float RendererShadowManager::SplitFraction(unsigned int n, unsigned int i) {
  static constexpr float kTable[4][4] = {
      {1.0f, 0, 0, 0}, {0.25f, 1.0f, 0, 0}, {0.1f, 0.45f, 1.0f, 0}, {0.05f, 0.25f, 0.55f, 1.0f}};
  // Row n - 1 holds how far into the range each of n cascades ends, so SplitFraction(3, 1) is
  // 0.45. Each row rises to 1 at its last cascade; a count or index outside the table gives 0.
  return n >= 1 && n <= 4 && i < n ? kTable[n - 1][i] : 0.0f;
}

// Averages the table's fractions with an even division of the range. For four cascades from 1 to
// 101, the first takes 2.5 from the table and 12.5 from the even part and ends at 16; the others
// end at 38.5, 66 and 101. At most four distances are written, and none when n is 0.
void RendererShadowManager::ComputeSplitDistances(unsigned int n, float fNear, float fFar, float* pOut) {
  float const R = fFar - fNear;
  for (unsigned int i = 0; i < n && i < 4; ++i) {
    float const fMix = 0.5f * R * SplitFraction(n, i) + 0.5f * R * float(i + 1) / float(n);
    // Cascade i ends at least i + 1 units past the near distance, so the splits keep rising even
    // over a tiny range. With a range of 2 and four cascades, the first mix of 0.3 is raised to 1,
    // and the last split lands 4 past the near distance, beyond the far one.
    float const fMin = float(i + 1);
    pOut[i] = fNear + (fMix > fMin ? fMix : fMin);
  }
}

// Raises the lower limits before applying the upper ones, which ends with the top in 0.075..0.3,
// the base at most 0.51 and at least 0.01 between them. A top of 0.4 with a base of 0.2 first
// lifts the base to 0.41, then the top drops to 0.3.
void RendererShadowManager::ClampTrapezoidWidths(float& fTop, float& fBase) {
  if (fTop < 0.075f) fTop = 0.075f;
  if (fBase < fTop + 0.01f) fBase = fTop + 0.01f;
  if (fTop > 0.3f) fTop = 0.3f;
  if (fBase > 0.51f) fBase = 0.51f;
}

Quaternion RendererShadowManager::PointFaceOrientation(Quaternion const& oLight, unsigned int iFace) {
  constexpr float kHalfPi = 1.5707964f;
  // Each face turns the light's own axes, so that the six faces look along its -Z, -X, +Z, +X, +Y
  // and -Y whatever its rotation.
  static constexpr float kAngles[6][2] = {{0, 0}, {0, kHalfPi}, {0, 2 * kHalfPi}, {0, -kHalfPi}, {kHalfPi, 0},
                                          {-kHalfPi, 0}};
  // A face number of 6 or more falls back to face 0, the light's own direction, and so stays
  // inside the table.
  unsigned int const f = iFace < 6 ? iFace : 0;
  Quaternion oFace;
  oFace.SetAngles(kAngles[f][0], kAngles[f][1], 0.0f);
  // The face turns first, then the light.
  return oFace * oLight;
}

}  // namespace Veldra::EngineCore
