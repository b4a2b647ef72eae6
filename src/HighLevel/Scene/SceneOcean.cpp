/*
 * Animates an ocean as a grid of vertices that follows the camera. Create builds a whole Surface
 * (mesh, random wave spectrum, reflector and, with programs, a normal map) and only then swaps it
 * for the current one. Update advances the clock, snaps the origin to the camera, turns the
 * spectrum into heights and writes them into the vertex buffer, which the height and normal
 * queries later read back. The grid size, unit size and tiling belong to the surface and are set
 * along with it, while the other settings outlive it and are applied to each new one.
 */
#include "HighLevel/Scene/SceneOcean.h"

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/CRuntimeRandom.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/IFFTransform.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kHorizon = 50000.0f;
constexpr unsigned short kReflectionMapSide = 512;
constexpr unsigned int kMaxNameLength = 1024;

// The blend of the four vertices of an N x N grid (x-major) around (gx, gz), in cells from the grid's
// corner, each read through fAt(index): along z first, then along x.
template <typename Value, typename At>
Value BlendGridAt(float gx, float gz, unsigned int N, At fAt) {
  // The far edge's ceiling would be vertex N, one past the grid.
  auto const Index = [N](float g) { return unsigned(g) < N - 1 ? unsigned(g) : N - 1; };
  // At gx = 2.25 the rows are 2 and 3 with a weight of 0.25 on the second. On a whole coordinate
  // floor and ceiling agree and the weight is 0. The casts need coordinates that are not negative.
  unsigned int const x0 = Index(std::floor(gx)), x1 = Index(std::ceil(gx));
  unsigned int const z0 = Index(std::floor(gz)), z1 = Index(std::ceil(gz));
  float const fz = gz - std::floor(gz);
  float const fx = gx - std::floor(gx);
  auto const V = [&](unsigned int a, unsigned int b) -> Value { return fAt(a * N + b); };
  Value const v0 = V(x0, z0) + (V(x0, z1) - V(x0, z0)) * fz;
  Value const v1 = V(x1, z0) + (V(x1, z1) - V(x1, z0)) * fz;
  return v0 + (v1 - v0) * fx;
}

float UniformSample() { return float(CRuntimeRandom::Next()) / 32768.0f; }

// Marsaglia's polar method on the runtime's sequence.
float NormalSample() {
  float u, v, s;
  do {
    u = 2.0f * UniformSample() - 1.0f;
    v = 2.0f * UniformSample() - 1.0f;
    // A pair outside the unit circle is drawn again, and so is s = 0, for which the logarithm and
    // the division below have no finite value.
    s = u * u + v * v;
  } while (s >= 1.0f || s == 0.0f);
  return u * std::sqrt(-2.0f * std::log(s) / s);
}

// Wave energy for the wave vector k under the wind w. Very short vectors return 0, which also
// keeps the division by the fourth power of fK away from zero. The exponential suppresses waves
// long against L: with a wind of length 1, L is about 0.102, so fK = 10 gives about 0.38 while fK
// = 1 gives next to nothing. At the power of 2 that BuildSpectrum passes, waves with and against
// the wind weigh the same.
float Phillips(Vector2 const& k, Vector2 const& w, float fPower, float fAmplitude) {
  float const fK = std::sqrt(k.x * k.x + k.y * k.y);
  if (fK < 0.1f) return 0.0f;
  float const fW = std::sqrt(w.x * w.x + w.y * w.y);
  float const L = fW * fW / kGravity;
  float const fAlign = fW > 0.0f ? -(k.x * w.x + k.y * w.y) / (fK * fW) : 0.0f;
  return fAmplitude * std::exp(-1.0f / ((fK * L) * (fK * L))) / (fK * fK * fK * fK) * std::pow(fAlign, fPower);
}

// A grid coordinate pushed to the horizon on the outer ring.
float PushToHorizon(float c, float fHalf) {
  // For N = 4 the coordinates -1.5, -0.5, 0.5 and 1.5 become -50000, -0.5, 0.5 and 50000. These
  // are still cells: Stretch and the unit size come afterwards.
  if (c <= -fHalf) return -kHorizon;
  if (c >= fHalf) return kHorizon;
  return c;
}

// Beyond a quarter of the grid, cells are twice as wide.
float Stretch(float c, float q) {
  if (std::fabs(c) <= q) return c;
  float const s = c < 0.0f ? -1.0f : 1.0f;
  // Continues from q without a jump: with q = 4, c = 6 gives 4 + 2 * 2 = 8.
  return s * q + 2.0f * (c - s * q);
}

// One normal map channel: -1 to 1 as 1 to 255.
unsigned char NormalByte(float v) {
  float const b = v * 127.0f + 128.0f;
  // The negated comparison also catches a NaN, which must not reach the cast.
  if (!(b > 0.0f)) return 0;
  return b < 255.0f ? static_cast<unsigned char>(b) : 255;
}

// The caller owns the reference it gets, and BuildReflector releases it once the reflector's
// attributes have the map. Null when there is no factory or no map.
GFXRenderMap* CreateReflectionImage() {
  ResourceFactory* pResources = Kernel::GetInstance()->GetResourceFactory();
  auto* pMap = pResources ? static_cast<GFXRenderMap*>(pResources->CreateTemporaryResource(Resource::kTypeRenderMap))
                          : nullptr;
  if (!pMap) return nullptr;
  pMap->SetDesiredWidth(kReflectionMapSide);
  pMap->SetDesiredHeight(kReflectionMapSide);
  return pMap;
}

// The snapped origin's place in the wave grid, as a row offset in [0, N).
unsigned int GridOffset(float fOrigin, float fUnitSize, unsigned int N) {
  // Whole cells from the world's zero, wrapped into the grid: an origin of -3 with unit 1 and N =
  // 8 leaves -3, which becomes 5. A quotient that is not finite, as from a unit of zero, gives 0.
  double const t = std::trunc(double(fOrigin) / double(fUnitSize));
  if (!std::isfinite(t)) return 0;
  double r = std::fmod(t, double(N));
  if (r < 0.0) r += N;
  unsigned int const i = static_cast<unsigned int>(r);
  return i < N ? i : 0;
}

}  // namespace

SceneOcean::SceneOcean(Scene* pOwner) : pScene(pOwner), oWindDirection(1.0f, 1.0f) {
  // A diagonal of length 1, because Phillips squares the wind's length: (1, 1) would double L.
  float const f = 1.0f / std::sqrt(2.0f);
  oWindDirection = Vector2(f, f);
}

SceneOcean::~SceneOcean() { Destroy(false); }

void SceneOcean::SetFoamMap(GFXTexture* pMap) {
  // Setting the same map again must stop here, or the release below could drop its last reference
  // before it is added back.
  if (pMap == pFoamMap) return;
  if (pFoamMap) pFoamMap->Release();
  pFoamMap = pMap;
  if (pMap) pMap->AddRef();
}

// The colour is stored even without a reflector, for BuildReflector to apply to the next one; a
// reflector that exists gets it at once. The two underwater setters work the same way.
void SceneOcean::SetReflectionColor(GFXColor c) {
  oReflectionColor = c;
  if (ObjectReflectorAttributes* p = GetReflector() ? GetReflector()->GetReflectorAttributes() : nullptr) {
    p->SetReflectionClearColor(c);
  }
}

void SceneOcean::SetUnderwaterFogColor(GFXColor c) {
  oUnderwaterFogColor = c;
  if (ObjectReflectorAttributes* p = GetReflector() ? GetReflector()->GetReflectorAttributes() : nullptr) {
    p->SetRefractionClearColor(c);
    p->SetRefractionFogColor(c);
  }
}

void SceneOcean::SetUnderwaterFogDensity(float f) {
  fUnderwaterFogDensity = f;
  if (ObjectReflectorAttributes* p = GetReflector() ? GetReflector()->GetReflectorAttributes() : nullptr) {
    p->SetRefractionFogDensity(f);
  }
}

// Also runs on a partly built surface when Create gives up. The transforms are deleted here,
// before the spectrum arrays that they were given as their source.
SceneOcean::Surface::~Surface() {
  DeleteObject(pMeshInstance);
  if (pReflector) pReflector->Release();
  DeleteObject(pHeights);
  DestroyNormalMap();
}

// Leaves pNormalMap null, which Update takes as having no normal map to refresh.
void SceneOcean::Surface::DestroyNormalMap() {
  if (pNormalMap) {
    pNormalMap->Release();
    pNormalMap = nullptr;
  }
  DeleteObject(pSlopesX);
  DeleteObject(pSlopesZ);
  aSlopeSpectrumX.RemoveAll(true);
  aSlopeSpectrumZ.RemoveAll(true);
  aNormalTexels.RemoveAll(true);
}

void SceneOcean::Destroy(bool bKeepFoamMap) {
  DeleteObject(pSurface);
  if (!bKeepFoamMap) SetFoamMap(nullptr);
}

bool SceneOcean::UsesPrograms() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  return pDevice && pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms();
}

// Needs a power of two: 64 & 63 is 0, while 96 & 95 is 64 and is refused. A refused size of this
// kind removes the current ocean but keeps the foam map; the later failures leave the current
// ocean in place.
bool SceneOcean::Create(unsigned short iSize, float fUnit, float fTiling) {
  // A grid of one vertex has no cell (its texture coordinates would divide by zero).
  if (iSize < 2 || (iSize & (iSize - 1)) != 0) {
    Destroy(true);
    return false;
  }
  // A scene file asks for its grid in 16 bits: up to 32768 x 32768 vertices, tens of gigabytes.
  bool const bPrograms = UsesPrograms();
  if (!KernelSettings::IsDecodedSizeAllowed(ComputeSize(iSize, bPrograms), kLogCategoryRendering, "Ocean",
                                            pScene ? pScene->GetName().GetBuffer() : nullptr)) {
    return false;
  }
  // The mesh goes first: a grid too large for its buffers is refused before its spectrum takes
  // memory by the gigabyte.
  Surface* pNew = nullptr;
  bool const bMade = NewObject(pNew) && BuildMesh(*pNew, iSize, fUnit, bPrograms) &&
                     BuildSpectrum(*pNew, iSize, fTiling) && BuildReflector(*pNew, bPrograms);
  if (!bMade) {
    DeleteObject(pNew);
    Log::ErrorF(kLogCategoryRendering, "Could not create an ocean of %u x %u vertices: its buffers cannot be made",
                unsigned(iSize), unsigned(iSize));
    return false;
  }
  // Its result is not checked, as an ocean without a normal map is still a whole ocean.
  if (bPrograms) BuildNormalMap(*pNew, iSize);
  // From here nothing can fail. The grid size must change together with the surface, since Update
  // and the queries index the surface's arrays and vertices by it.
  DeleteObject(pSurface);
  pSurface = pNew;
  iGridSize = iSize;
  fUnitSize = fUnit;
  fWavesTiling = fTiling;
  return true;
}

// Counts in 64 bits, as the largest grids pass 32. For N = 256, n is 65536, so indices still take
// 2 bytes: 6 * 255 * 255 * 2 = 780300 bytes beside the vertices.
unsigned long long SceneOcean::ComputeSize(unsigned int N, bool bPrograms) {
  unsigned long long const n = static_cast<unsigned long long>(N) * N;
  unsigned int const iStride = GFXVertexBuffer::GetFormatStride(bPrograms ? GFXVertexBuffer::kVertexFormatPNT
                                                                          : GFXVertexBuffer::kVertexFormatPCT);
  unsigned long long const iMesh = n * iStride + 6ull * (N - 1) * (N - 1) * (n <= 65536 ? 2 : 4);
  // h0, h, omega, and the transform's real and imaginary planes.
  unsigned long long const iSpectrum = n * (2 * sizeof(Vector2) + sizeof(float) + 2 * sizeof(float));
  // The texture and its texels, two slope spectra and two transforms.
  unsigned long long const iNormalMap = bPrograms ? n * (4 + 4 + 2 * sizeof(Vector2) + 4 * sizeof(float)) : 0;
  return iMesh + iSpectrum + iNormalMap;
}

// Gives each wave vector a random complex amplitude and a fixed frequency. Update later derives
// the spectrum of any moment from these two, so they are computed once per surface.
bool SceneOcean::BuildSpectrum(Surface& oNew, unsigned int N, float fTiling) const {
  unsigned int const n = N * N;
  if (!NewObject(oNew.pHeights) || !oNew.pHeights->Initialize(int(N))) return false;
  if (oNew.aInitialSpectrum.AddEmpty(n, true) == Array<Vector2>::kInvalidIndex) return false;
  if (oNew.aSpectrum.AddEmpty(n, true) == Array<Vector2>::kInvalidIndex) return false;
  if (oNew.aFrequencies.AddEmpty(n, true) == Array<float>::kInvalidIndex) return false;
  float const fStep = Math::kTwoPi / fTiling;
  for (unsigned int i = 0; i < N; ++i) {
    for (unsigned int j = 0; j < N; ++j) {
      // The zero vector sits at N / 2: with N = 64, i runs from -32 to 31 steps.
      Vector2 const k((float(i) - float(N / 2)) * fStep, (float(j) - float(N / 2)) * fStep);
      float const s = std::sqrt(0.5f * Phillips(k, oWindDirection, 2.0f, 1.0f));
      float const g1 = NormalSample();
      float const g2 = NormalSample();
      unsigned int const e = i * N + j;
      oNew.aInitialSpectrum[e] = Vector2(g1 * s, g2 * s);
      oNew.aSpectrum[e] = Vector2(0.0f, 0.0f);
      // Deep-water waves: the angular frequency is the root of gravity times the wave number, so
      // short waves turn faster.
      oNew.aFrequencies[e] = std::sqrt(kGravity * std::sqrt(k.x * k.x + k.y * k.y));
    }
  }
  // Update rewrites aSpectrum in place and then calls Execute without passing it again, so the
  // array must keep its storage as long as the transform lives.
  return oNew.pHeights->SetSource(oNew.aSpectrum.GetData());
}

// Lays the vertices out x-major, a along x and b along z, at index a * N + b; Update and the
// queries count on this order. The buffer is dynamic because the heights are rewritten at each
// update, while the indices stay fixed.
bool SceneOcean::BuildMesh(Surface& oNew, unsigned int N, float fUnit, bool bNormals) {
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  GFXMesh* pMesh = pFactory ? static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh)) : nullptr;
  if (!pMesh) return false;
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  GFXVertexBuffer* pVB = nullptr;
  GFXIndexBuffer* pIB = nullptr;
  // Above 65,536 vertices an index takes 32 bits; past 4 Gi indices a buffer cannot count them.
  unsigned long long const iIndexCount = 6ull * (N - 1) * (N - 1);
  // The chain stops at the first failure, so a buffer is locked below only if both were made. N =
  // 32768 needs 6,442,057,734 indices and is refused here.
  bool bMade = pSubset && iIndexCount <= 0xFFFFFFFFull &&
               GFXVertexBuffer::Create(bNormals ? GFXVertexBuffer::kVertexFormatPNT : GFXVertexBuffer::kVertexFormatPCT,
                                       GFXVertexBuffer::kUsageDynamic, N * N, pVB) &&
               GFXIndexBuffer::Create(N * N <= 65536 ? 2 : 4, GFXIndexBuffer::kUsageStatic,
                                      static_cast<unsigned int>(iIndexCount), pIB);
  if (bMade && pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
    float const fHalf = float(N - 1) * 0.5f;
    float const q = float(N - 1) * 0.25f;
    for (unsigned int a = 0; a < N; ++a) {
      for (unsigned int b = 0; b < N; ++b) {
        unsigned int const i = a * N + b;
        float const cx = PushToHorizon(float(a) - fHalf, fHalf);
        float const cz = PushToHorizon(float(b) - fHalf, fHalf);
        pVB->SetPosition(i, Stretch(cx, q) * fUnit, 0.0f, Stretch(cz, q) * fUnit);
        // u follows z and v follows x, because UpdateNormalMap stores its texels x-major too: a
        // row of the texture is one x.
        pVB->SetTexCoord(i, 0, cz / float(N - 1), cx / float(N - 1));
        if (bNormals) {
          pVB->SetNormal(i, 0.0f, 1.0f, 0.0f);
        } else {
          pVB->SetColorRGBA(i, GFXColor(0xFFFFFFFFu));
        }
      }
    }
    pVB->Unlock();
  } else {
    bMade = false;
  }
  if (bMade && pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
    unsigned int k = 0;
    for (unsigned int a = 0; a + 1 < N; ++a) {
      for (unsigned int b = 0; b + 1 < N; ++b) {
        unsigned int const c00 = a * N + b, c01 = c00 + 1, c10 = c00 + N, c11 = c10 + 1;
        // Both triangles share the diagonal from c00 to c11 and wind the same way.
        for (unsigned int v : {c00, c01, c11, c11, c10, c00}) pIB->SetIndex(k++, v);
      }
    }
    pIB->Unlock();
  } else {
    bMade = false;
  }
  if (bMade) {
    pSubset->SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeTriangleList);
    pSubset->SetVB(pVB);
    pSubset->SetIB(pIB);
    pMesh->ComputeBoundingVolumes();
    bMade = NewObject(oNew.pMeshInstance);
    if (bMade) oNew.pMeshInstance->SetMesh(pMesh);
  }
  // The local references are given up on success and failure alike.
  if (pVB) pVB->Release();
  if (pIB) pIB->Release();
  pMesh->Release();
  return bMade;
}

// On failure the half-made reflector stays in oNew, whose destructor releases it.
bool SceneOcean::BuildReflector(Surface& oNew, bool bRefraction) const {
  ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
  oNew.pReflector = pFactory ? pFactory->CreateObject(Object::kTypeReflector, 0) : nullptr;
  ObjectReflectorAttributes* pAttributes = oNew.pReflector ? oNew.pReflector->GetReflectorAttributes() : nullptr;
  if (!pAttributes) return false;
  oNew.pReflector->GetTransform().SetTranslation(Vector3(0.0f), Transform::kSpaceParent);
  oNew.pReflector->GetTransform().SetScale(Vector3(100000.0f));
  // Placed at the waves' height at once rather than at the scene's origin: a paused scene draws its
  // ocean without updating it.
  PlaceReflector(oNew.pReflector, true);
  // The setters reach only the reflector of the current surface, and this one is not part of it
  // yet, so the stored settings are applied here.
  pAttributes->SetReflectionClearColor(oReflectionColor);
  pAttributes->SetRefractionClearColor(oUnderwaterFogColor);
  pAttributes->SetRefractionFogColor(oUnderwaterFogColor);
  pAttributes->SetRefractionFogDensity(fUnderwaterFogDensity);
  GFXRenderMap* pMap = CreateReflectionImage();
  if (!pMap) return false;
  pAttributes->SetReflectionRenderMap(pMap);
  pMap->Release();
  // The programs show what lies below the surface; the fixed function has only the water colour.
  if (!bRefraction) return true;
  pMap = CreateReflectionImage();
  if (!pMap) return false;
  pAttributes->SetRefractionRenderMap(pMap);
  pMap->Release();
  return true;
}

// Ends with either a complete set of texture, transforms, spectra and texels or none of them, so
// Update has only pNormalMap to test.
void SceneOcean::BuildNormalMap(Surface& oNew, unsigned int N) {
  unsigned int const n = N * N;
  oNew.pNormalMap = GFXTexture::CreateTemporary();
  bool bMade = oNew.pNormalMap &&
               oNew.pNormalMap->CreateColor32(static_cast<unsigned short>(N), static_cast<unsigned short>(N),
                                              GFXTexture::kUsageDynamic, GFXColor(0u), nullptr,
                                              GFXTexture::kFormatNone, false) &&
               NewObject(oNew.pSlopesX) && oNew.pSlopesX->Initialize(int(N)) && NewObject(oNew.pSlopesZ) &&
               oNew.pSlopesZ->Initialize(int(N)) &&
               oNew.aSlopeSpectrumX.AddEmpty(n, true) != Array<Vector2>::kInvalidIndex &&
               oNew.aSlopeSpectrumZ.AddEmpty(n, true) != Array<Vector2>::kInvalidIndex &&
               oNew.pSlopesX->SetSource(oNew.aSlopeSpectrumX.GetData()) &&
               oNew.pSlopesZ->SetSource(oNew.aSlopeSpectrumZ.GetData());
  // Each texel takes three bytes of slopes: a format of smaller texels cannot hold them.
  unsigned int const iTexel = bMade ? oNew.pNormalMap->GetTexelSize() : 0;
  // Computed in 64 bits before it is narrowed: 32768 x 32768 texels of 4 bytes are 4,294,967,296,
  // one more than 32 bits hold.
  unsigned long long const iBytes = static_cast<unsigned long long>(n) * iTexel;
  bMade = bMade && iTexel >= 3 && iBytes <= 0xFFFFFFFFull &&
          oNew.aNormalTexels.AddEmpty(static_cast<unsigned int>(iBytes), false) != Array<unsigned char>::kInvalidIndex;
  if (!bMade) {
    oNew.DestroyNormalMap();
    return;
  }
  // A fourth byte, where the format has one, stays opaque.
  for (unsigned int i = 0; i < oNew.aNormalTexels.GetCount(); ++i) oNew.aNormalTexels[i] = 0xFF;
}

// A quarter turn one way or the other makes the plane face the opposite side when the camera
// crosses the surface.
void SceneOcean::PlaceReflector(Object* pReflector, bool bCameraAbove) const {
  if (!pReflector) return;
  Transform& oTransform = pReflector->GetTransform();
  oTransform.SetTranslation(Vector3(oOrigin.x, oOrigin.y + fReflectorOffset, oOrigin.z), Transform::kSpaceParent);
  oTransform.SetRotation(Quaternion().SetAngles(bCameraAbove ? -Math::kHalfPi : Math::kHalfPi, 0.0f, 0.0f),
                         Transform::kSpaceParent);
  pReflector->Update(true);
}

// The order matters: the origin must be snapped before the reflector and the heights use it, the
// spectrum must be ready before the height and slope transforms run, and the heights must be in
// place before the normals are taken from them. The clock advances even without an active camera,
// but nothing else moves then.
void SceneOcean::Update(float fElapsedSeconds) {
  if (!HasOcean()) return;
  Surface& o = *pSurface;
  fTime += fWindSpeed * fElapsedSeconds;
  // The device changed its mind about programs: the vertices need the other format. The clock has
  // already moved, so the new ocean's first update takes no more time. The old grid cannot be drawn
  // the new way: when the new one cannot be made, the ocean goes rather than failing every frame.
  GFXVertexBuffer* pVB = o.pMeshInstance->GetMesh()->GetSubsetAt(0)->GetVB();
  bool const bPrograms = UsesPrograms();
  if (pVB && pVB->HasNormalInfos() != bPrograms) {
    // A successful Create deletes the surface that o and pVB refer to, and Destroy does so too, so
    // neither may be used after this; hence the nested update and the return.
    if (Create(iGridSize, fUnitSize, fWavesTiling)) {
      Update(0.0f);
    } else {
      Destroy(true);
    }
    return;
  }
  Object* pCamera = pScene ? pScene->GetActiveCamera() : nullptr;
  if (!pCamera) return;
  Vector3 const P = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  // Snaps toward zero to a whole cell: with a unit of 2, 10.7 becomes 10 and -10.7 becomes -10.
  // Moving by whole cells lets GridOffset shift the wave lookup by whole rows, so the waves stay
  // in place in the world while the grid follows the camera. The height y is a setting and is not
  // touched.
  oOrigin.x = P.x - std::fmod(P.x, fUnitSize);
  oOrigin.z = P.z - std::fmod(P.z, fUnitSize);
  PlaceReflector(o.pReflector, P.y >= oOrigin.y);

  unsigned int const N = iGridSize;
  for (unsigned int i = 0; i < N; ++i) {
    for (unsigned int j = 0; j < N; ++j) {
      unsigned int const e = i * N + j;
      // The element opposite e through the middle of the grid: with N = 4, (0, 1) pairs with (3,
      // 2).
      unsigned int const m = (N - 1 - i) * N + (N - 1 - j);
      float const t = Math::WrapBetweenMinusPiAndPi(o.aFrequencies[e] * fTime);
      float const s = Math::FastSin(t);
      // The cosine, as a sine a quarter turn ahead. It is wrapped again because the sum can pass
      // pi: t = 3 gives 4.57, which becomes -1.71.
      float const c = Math::FastSin(Math::WrapBetweenMinusPiAndPi(t + Math::kHalfPi));
      Vector2 const& h0 = o.aInitialSpectrum[e];
      Vector2 const& h0m = o.aInitialSpectrum[m];
      // h0 e^{it} + conj(h0m) e^{-it}
      o.aSpectrum[e] = Vector2(h0.x * c - h0.y * s + h0m.x * c - h0m.y * s, h0.x * s + h0.y * c - h0m.x * s - h0m.y * c);
    }
  }
  o.pHeights->Execute();
  o.pHeights->Normalize(0.0f);
  if (o.pNormalMap) UpdateNormalMap();

  // Without the lock the vertices keep their last heights, though the reflector and the normal map
  // have already moved on.
  if (!pVB || !pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return;
  unsigned int const ox = GridOffset(oOrigin.x, fUnitSize, N);
  unsigned int const oz = GridOffset(oOrigin.z, fUnitSize, N);
  // The camera in the mesh's own space, its height above the water included, so waves also flatten
  // as the camera rises.
  Vector3 const R = P - oOrigin;
  // Waves fade to nothing at 0.75 * N units, about where the stretched cells end and the horizon
  // ring begins. With N = 64 and a unit of 1 that is 48, so a vertex 24 away moves at half height.
  float const fReach = 1.0f / (fUnitSize * 1.5f * float(N) * 0.5f);
  for (unsigned int a = 0; a < N; ++a) {
    for (unsigned int b = 0; b < N; ++b) {
      float* v = pVB->GetPosition(a * N + b);
      float const fDist = (R - Vector3(v[0], 0.0f, v[2])).Length();
      float fAtt = 1.0f - fReach * fDist;
      if (!(fAtt > 0.0f)) fAtt = 0.0f;
      // The modulo wraps the shifted lookup around the wave grid.
      float const d = o.pHeights->GetValue(int((a + ox) % N), int((b + oz) % N));
      v[1] = (d - 0.5f) * fAtt * fWavesAmplitude;
    }
  }
  Vector3 const Z = pCamera->GetTransform().GetZAxis(Transform::kSpaceParent);
  // A second pass, since each normal needs the new heights of its four neighbours. The outer ring
  // lacks some of them and keeps the normal or colour BuildMesh gave it.
  for (unsigned int a = 1; a + 1 < N; ++a) {
    for (unsigned int b = 1; b + 1 < N; ++b) {
      unsigned int const c = a * N + b;
      Vector3 A = Vector3(pVB->GetPosition(c + N)) - Vector3(pVB->GetPosition(c - N));
      Vector3 B = Vector3(pVB->GetPosition(c + 1)) - Vector3(pVB->GetPosition(c - 1));
      A.Normalize();
      B.Normalize();
      // A runs along x and B along z, so B x A points up; the other order would point down.
      Vector3 n = B.CrossProduct(A);
      if (bPrograms) {
        // A and B are not square to each other on a slope: the product is shorter than a normal.
        n.Normalize();
        pVB->SetNormal(c, n.x, n.y, n.z);
        continue;
      }
      float const* v = pVB->GetPosition(c);
      // With a dot product of 0.5, a power of 2 and a bias of 0.1 this gives 0.25 + 0.1 = 0.35.
      float fFresnel = std::pow(1.0f - n.DotProduct(Z), fFresnelPower) + fFresnelBias;
      fFresnel = fFresnel < 0.0f ? 0.0f : (fFresnel > 1.0f ? 1.0f : fFresnel);
      // Opacity also grows with distance and is full from fFullReflectionDistance on. With 0.15
      // here and 0.35 from the Fresnel term the sum is 0.5, stored as 127. The clamps keep the sum
      // within what the cast to a byte can hold, and send a NaN to 1.
      float fFar = (R - Vector3(v[0], 0.0f, v[2])).Length() / fFullReflectionDistance;
      if (!(fFar < 1.0f)) fFar = 1.0f;
      float fAlpha = fFar + fFresnel;
      if (!(fAlpha < 1.0f)) fAlpha = 1.0f;
      if (!(fAlpha > 0.0f)) fAlpha = 0.0f;
      GFXColor oColour = oUnderwaterFogColor;
      oColour.Set(oColour.GetR(), oColour.GetG(), oColour.GetB(), static_cast<unsigned char>(fAlpha * 255.0f));
      pVB->SetColorRGBA(c, oColour);
    }
  }
  pVB->Unlock();
}

// Scales the spectrum Update has just filled by the wave number along each axis, runs one
// transform per axis and packs the results as normals. It must follow the spectrum loop and needs
// a surface with a normal map.
void SceneOcean::UpdateNormalMap() {
  Surface& o = *pSurface;
  unsigned int const N = iGridSize;
  float const fStep = Math::kTwoPi / float(N);
  for (unsigned int i = 0; i < N; ++i) {
    float const kx = fStep * (float(i) - float(N / 2));
    for (unsigned int j = 0; j < N; ++j) {
      float const kz = fStep * (float(j) - float(N / 2));
      unsigned int const e = i * N + j;
      Vector2 const& h = o.aSpectrum[e];
      o.aSlopeSpectrumX[e] = Vector2(kx * h.x, -kx * h.y);
      o.aSlopeSpectrumZ[e] = Vector2(kz * h.x, -kz * h.y);
    }
  }
  o.pSlopesX->Execute();
  o.pSlopesZ->Execute();
  float const* pX = o.pSlopesX->GetData();
  float const* pZ = o.pSlopesZ->GetData();
  unsigned int const iTexel = o.pNormalMap->GetTexelSize();
  unsigned char* p = o.aNormalTexels.GetData();
  for (unsigned int t = 0; t < N * N; ++t, p += iTexel) {
    // The z slope goes first because u follows z in BuildMesh. A flat spot is (0, 0, 1) and is
    // stored as 128, 128, 255.
    Vector3 v(pZ[t], pX[t], 1.0f);
    v.Normalize();
    p[0] = NormalByte(v.x);
    p[1] = NormalByte(v.y);
    p[2] = NormalByte(v.z);
  }
  o.pNormalMap->UpdateData(o.aNormalTexels.GetData(), 0, 0, 0, 0);
}

// Reads the height back from the vertex buffer, so it answers for the last update. Without an
// ocean, outside the grid around the origin or when the buffer cannot be locked, it gives the rest
// level.
float SceneOcean::GetHeightAtPoint(float x, float z) const {
  if (!HasOcean()) return oOrigin.y;
  Surface const& o = *pSurface;
  unsigned int const N = iGridSize;
  float const fHalf = float(N / 2) * fUnitSize;
  // Written as a negated test so that a NaN also counts as outside. The strict bounds keep gx and
  // gz from going below 0.
  if (!(x > oOrigin.x - fHalf && x < oOrigin.x + fHalf && z > oOrigin.z - fHalf && z < oOrigin.z + fHalf)) {
    return oOrigin.y;
  }
  GFXVertexBuffer* pVB = o.pMeshInstance->GetMesh()->GetSubsetAt(0)->GetVB();
  if (!pVB || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return oOrigin.y;
  float const gx = (x - oOrigin.x + fHalf) / fUnitSize;
  float const gz = (z - oOrigin.z + fHalf) / fUnitSize;
  float const h = BlendGridAt<float>(gx, gz, N, [pVB](unsigned int i) { return pVB->GetPosition(i)[1]; });
  pVB->Unlock();
  return oOrigin.y + h;
}

// Works like GetHeightAtPoint but needs the vertex format with normals, so under the fixed
// function it gives straight up. The blend is returned as it is, somewhat shorter than 1 where the
// vertex normals differ.
Vector3 SceneOcean::GetNormalAtPoint(float x, float z) const {
  Vector3 const oUp(0.0f, 1.0f, 0.0f);
  if (!HasOcean()) return oUp;
  Surface const& o = *pSurface;
  unsigned int const N = iGridSize;
  float const fHalf = float(N / 2) * fUnitSize;
  if (!(x > oOrigin.x - fHalf && x < oOrigin.x + fHalf && z > oOrigin.z - fHalf && z < oOrigin.z + fHalf)) return oUp;
  GFXVertexBuffer* pVB = o.pMeshInstance->GetMesh()->GetSubsetAt(0)->GetVB();
  if (!pVB || !pVB->HasNormalInfos() || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return oUp;
  float const gx = (x - oOrigin.x + fHalf) / fUnitSize;
  float const gz = (z - oOrigin.z + fHalf) / fUnitSize;
  Vector3 const n = BlendGridAt<Vector3>(gx, gz, N, [pVB](unsigned int i) { return Vector3(pVB->GetNormal(i)); });
  pVB->Unlock();
  return n;
}

// The order and types of the fields must match Load. The reflector offset goes last, as Load reads
// it only for scene versions above 32.
void SceneOcean::Save(File& oFile) const {
  oFile << static_cast<unsigned char>(HasOcean() ? 1 : 0);
  oFile << oOrigin << iGridSize << fUnitSize << fWavesAmplitude << fWavesTiling << fWindSpeed;
  oFile << oWindDirection.x << oWindDirection.y;
  oFile << oReflectionColor << oUnderwaterFogColor << fUnderwaterFogDensity;
  oFile << fReflectionNoiseScale << fRefractionNoiseScale << fFullReflectionDistance;
  oFile << fNormalMapTiling << fFoamMapTiling << fFresnelPower << fFresnelBias;
  oFile << (pFoamMap ? pFoamMap->GetNameForSave() : String());
  oFile << fReflectorOffset;
}

// Reads the settings straight into the members and creates the ocean last, so that the new surface
// is built from them. A file that ended early builds none.
void SceneOcean::Load(File& oFile, unsigned char iSceneVersion) {
  unsigned char iPresent = 0;
  unsigned short iSize = 0;
  String sFoamMap;
  oFile >> iPresent >> oOrigin >> iSize >> fUnitSize >> fWavesAmplitude >> fWavesTiling >> fWindSpeed;
  // The grid is the surface's: it changes only with a surface built to it, so that a grid refused
  // over an ocean never describes the one that stays.
  if (!HasOcean()) iGridSize = iSize;
  oFile >> oWindDirection.x >> oWindDirection.y;
  oFile >> oReflectionColor >> oUnderwaterFogColor >> fUnderwaterFogDensity;
  oFile >> fReflectionNoiseScale >> fRefractionNoiseScale >> fFullReflectionDistance;
  oFile >> fNormalMapTiling >> fFoamMapTiling >> fFresnelPower >> fFresnelBias;
  oFile.GetSecureString(sFoamMap, kMaxNameLength);
  if (iSceneVersion > 32) oFile >> fReflectorOffset;
  if (!sFoamMap.IsEmpty()) {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    Resource* pFound =
        pFactory ? pFactory->GetResource(Resource::kTypeTexture, Kernel::GetInstance()->GetPackName() + sFoamMap) : nullptr;
    if (pFound) {
      SetFoamMap(static_cast<GFXTexture*>(pFound));
      // SetFoamMap has taken its own reference, so the one from the lookup is given back.
      pFound->Release();
    } else {
      Log::Warning(kLogCategoryLoadSave, "Could not load ocean foam texture");
    }
  }
  if (iPresent && !oFile.HasReadPastEnd()) Create(iSize, fUnitSize, fWavesTiling);
}

// Uses the setters for the colours, the fog density and the foam map, so that an existing
// reflector follows and references stay counted. Only the origin's height is copied, as Update
// derives x and z from this scene's camera.
void SceneOcean::CopySettings(SceneOcean const& o) {
  fReflectorOffset = o.fReflectorOffset;
  fNormalMapTiling = o.fNormalMapTiling;
  SetFoamMap(o.pFoamMap);
  fFoamMapTiling = o.fFoamMapTiling;
  SetUnderwaterFogColor(o.oUnderwaterFogColor);
  SetUnderwaterFogDensity(o.fUnderwaterFogDensity);
  SetReflectionColor(o.oReflectionColor);
  fFullReflectionDistance = o.fFullReflectionDistance;
  fReflectionNoiseScale = o.fReflectionNoiseScale;
  fRefractionNoiseScale = o.fRefractionNoiseScale;
  fFresnelPower = o.fFresnelPower;
  fFresnelBias = o.fFresnelBias;
  oOrigin.y = o.oOrigin.y;
  fWavesAmplitude = o.fWavesAmplitude;
  fWindSpeed = o.fWindSpeed;
  // Comes last so that the new reflector starts with the copied settings. The spectrum is drawn
  // anew, not copied.
  if (o.HasOcean()) Create(o.iGridSize, o.fUnitSize, o.fWavesTiling);
}

}  // namespace Veldra::EngineCore
