#pragma once
// A scene's ocean: an animated water surface that follows the camera, an N x N grid mesh whose
// heights come from a wave spectrum animated in the frequency domain and turned into heights by a
// two-dimensional inverse FFT. The ocean owns a reflector object that renders the reflection of the
// scene in the water plane. The scene owns one SceneOcean (its settings exist without an ocean);
// the scene frame updates it once per frame and the renderer draws its mesh translated by the
// origin (Renderer_Ocean.cpp).
//
// The random numbers of the spectrum are the reproduced C runtime sequence (CRuntimeRandom), so that
// an ocean is the same on every machine and run. How the device draws the ocean decides its data:
// with vertex and fragment programs in use the vertices carry normals, the reflector also renders
// the refraction, and a normal map made from the spectrum's slopes adds the small waves the grid is
// too coarse for; without programs the vertices carry colours whose alpha mixes the reflection with
// the water colour. An update that finds the device's choice changed builds the ocean again.
//
// Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class File;
class GFXMeshInstance;
class IFFTransform;
class GFXTexture;
class Object;
class Scene;

class SceneOcean {
public:
  // The settings section's bytes up to its foam map name's length.
  static constexpr unsigned int kMinSectionSize = 83;

  explicit SceneOcean(Scene* pOwner);
  ~SceneOcean();
  SceneOcean(SceneOcean const&) = delete;
  SceneOcean& operator=(SceneOcean const&) = delete;

  // Builds an ocean in place of any (the foam map kept). A grid that is not a power of two of at
  // least 2 is refused and leaves no ocean. One that would take more than the largest decoded size
  // (KernelSettings; the grid comes from scene files and scripts) is refused before anything is
  // made, with "Ocean too large (...) : '<scene>'" (category 2); one whose buffers cannot be made
  // (memory, or a buffer beyond 4 GiB) is refused with an error (category 2). Both leave the ocean
  // there was as it was. Grids above 65,536 vertices take 32-bit indices.
  bool Create(unsigned short iGridSize, float fUnitSize, float fWavesTiling);
  // Frees the mesh, the spectrum and the reflector; the foam map too unless bKeepFoamMap.
  void Destroy(bool bKeepFoamMap);
  // Advances the waves and moves the grid under the camera; nothing without an ocean.
  void Update(float fElapsedSeconds);
  bool HasOcean() const { return pSurface != nullptr; }
  GFXMeshInstance* GetMeshInstance() const { return pSurface ? pSurface->pMeshInstance : nullptr; }
  Object* GetReflector() const { return pSurface ? pSurface->pReflector : nullptr; }
  // The surface height (mean height plus the wave) inside the grid, the mean height outside.
  float GetHeightAtPoint(float x, float z) const;
  // The vertex normal there; (0, 1, 0) outside, without an ocean or without normals.
  Vector3 GetNormalAtPoint(float x, float z) const;

  // The settings section of the scene file.
  void Save(File& oFile) const;
  void Load(File& oFile, unsigned char iSceneVersion);
  // The source's settings (not its ocean), the colours handed to this ocean's reflector.
  void CopySettings(SceneOcean const& oSource);

  Vector3 const& GetOrigin() const { return oOrigin; }
  float GetWavesMeanHeight() const { return oOrigin.y; }
  void SetWavesMeanHeight(float f) { oOrigin.y = f; }
  float GetWavesAmplitude() const { return fWavesAmplitude; }
  void SetWavesAmplitude(float f) { fWavesAmplitude = f; }
  float GetWavesTiling() const { return fWavesTiling; }
  float GetUnitSize() const { return fUnitSize; }
  unsigned short GetGridSize() const { return iGridSize; }
  float GetWavesWindSpeed() const { return fWindSpeed; }
  void SetWavesWindSpeed(float f) { fWindSpeed = f; }
  float GetReflectorOffset() const { return fReflectorOffset; }
  void SetReflectorOffset(float f) { fReflectorOffset = f; }
  GFXColor GetReflectionColor() const { return oReflectionColor; }
  // Also the reflector's reflection clear colour.
  void SetReflectionColor(GFXColor c);
  GFXColor GetUnderwaterFogColor() const { return oUnderwaterFogColor; }
  // Also the reflector's refraction clear and fog colours.
  void SetUnderwaterFogColor(GFXColor c);
  float GetUnderwaterFogDensity() const { return fUnderwaterFogDensity; }
  // Also the reflector's refraction fog density.
  void SetUnderwaterFogDensity(float f);
  float GetNormalMapTiling() const { return fNormalMapTiling; }
  void SetNormalMapTiling(float f) { fNormalMapTiling = f; }
  // Only while the device uses programs; null when its making failed.
  GFXTexture* GetNormalMap() const { return pSurface ? pSurface->pNormalMap : nullptr; }
  GFXTexture* GetFoamMap() const { return pFoamMap; }
  // One reference moves from the old map to the new; the same map changes nothing.
  void SetFoamMap(GFXTexture* pMap);
  float GetFoamMapTiling() const { return fFoamMapTiling; }
  void SetFoamMapTiling(float f) { fFoamMapTiling = f; }
  float GetFresnelPower() const { return fFresnelPower; }
  void SetFresnelPower(float f) { fFresnelPower = f; }
  float GetFresnelBias() const { return fFresnelBias; }
  void SetFresnelBias(float f) { fFresnelBias = f; }
  float GetReflectionNoiseScale() const { return fReflectionNoiseScale; }
  void SetReflectionNoiseScale(float f) { fReflectionNoiseScale = f; }
  float GetRefractionNoiseScale() const { return fRefractionNoiseScale; }
  void SetRefractionNoiseScale(float f) { fRefractionNoiseScale = f; }
  float GetFullReflectionDistance() const { return fFullReflectionDistance; }
  void SetFullReflectionDistance(float f) { fFullReflectionDistance = f; }
  float GetTime() const { return fTime; }

private:
  // What an ocean is made of. A new grid is built whole beside the old one, which it replaces only
  // once it stands.
  struct Surface {
    Surface() = default;
    ~Surface();
    Surface(Surface const&) = delete;
    Surface& operator=(Surface const&) = delete;

    GFXMeshInstance* pMeshInstance = nullptr;  // owned
    Object* pReflector = nullptr;              // counted
    IFFTransform* pHeights = nullptr;          // owned
    Array<Vector2> aInitialSpectrum;           // h0, index i N + j
    Array<Vector2> aSpectrum;                  // h
    Array<float> aFrequencies;                 // omega
    // The normal map and what makes it, only while programs draw the ocean.
    GFXTexture* pNormalMap = nullptr;    // counted
    IFFTransform* pSlopesX = nullptr;    // owned
    IFFTransform* pSlopesZ = nullptr;    // owned
    Array<Vector2> aSlopeSpectrumX;      // index i N + j
    Array<Vector2> aSlopeSpectrumZ;
    Array<unsigned char> aNormalTexels;  // N x N texels of the map's format, row by row

    void DestroyNormalMap();
  };

  // Whether the device draws through vertex and fragment programs.
  static bool UsesPrograms();
  // The bytes a grid of N takes once built, in 64 bits: the mesh, the spectrum with its transform
  // and, with programs, the normal map with its slopes (its texels counted at 4 bytes).
  static unsigned long long ComputeSize(unsigned int N, bool bPrograms);
  // The parts of a grid of N with the given settings, each false when it cannot be made.
  bool BuildSpectrum(Surface& oNew, unsigned int N, float fTiling) const;
  static bool BuildMesh(Surface& oNew, unsigned int N, float fUnit, bool bNormals);
  bool BuildReflector(Surface& oNew, bool bRefraction) const;
  // The normal map with its slope transforms; a failure leaves none of them.
  static void BuildNormalMap(Surface& oNew, unsigned int N);
  void PlaceReflector(Object* pReflector, bool bCameraAbove) const;
  // The slopes of the current spectrum into the normal map.
  void UpdateNormalMap();

  Scene* pScene;  // the owner
  Vector3 oOrigin = Vector3(0.0f);
  float fWavesAmplitude = 2.0f;
  float fWavesTiling = 4.0f;
  float fUnitSize = 1.0f;
  unsigned short iGridSize = 128;
  Vector2 oWindDirection;
  float fWindSpeed = 0.2f;
  float fReflectorOffset = 0.0f;
  GFXColor oReflectionColor{0xFFFFFF7Fu};
  GFXColor oUnderwaterFogColor{0x405060FFu};
  float fUnderwaterFogDensity = 0.05f;
  float fNormalMapTiling = 0.05f;
  GFXTexture* pFoamMap = nullptr;  // counted
  float fFoamMapTiling = 0.25f;
  float fFresnelPower = 8.0f;
  float fFresnelBias = 0.1f;
  float fReflectionNoiseScale = 0.1f;
  float fRefractionNoiseScale = 0.1f;
  float fFullReflectionDistance = 1000.0f;

  // Run-time state, empty without an ocean.
  Surface* pSurface = nullptr;  // owned
  float fTime = 0.0f;
};

}  // namespace Veldra::EngineCore
