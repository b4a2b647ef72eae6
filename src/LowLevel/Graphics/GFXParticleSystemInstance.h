#pragma once
// One running particle emitter of an object's effects: it points to a shared GFXParticleSystem that
// holds every setting, owns its particles, emits them at the system's rate, moves them with speed,
// gravity and friction, lets them collide with colliders and the terrain, walks them through the
// system's four colours and sizes, keeps a scene-space box around them for culling and, when asked,
// a metaball surface around them (GFXParticleSystemInstance_Isosurface.cpp).
//
// The particle block holds two lists: the visible one, which the renderer draws, and the working one,
// which a simulation step changes. A step runs at once on the main thread (synchronous systems and
// those that collide with colliders) or on the particle updater thread, whose result the main thread
// takes over on a later frame. The hand-over is the flags word, an atomic: the main thread sets
// "update requested" (release) after filling the working list and does not touch it again until it
// sees "update finished" (acquire), which the step sets (release) when its writes are done.
//
// Emitter types above 4, which no tool writes, emit as points. Particles of a system that keeps them
// in the object's space are collided in scene space and brought back.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXRenderable.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class GFXParticleSystem;
struct GFXParticleSceneCalls;
class GFXVertexBuffer;
class Scene;
class Transform;
struct GFXParticleSystemInstanceTestAccess;

// One particle, as the simulation keeps it and the device draws it.
struct GFXParticle {
  float fAge;              // grows by 8 x dt / life time factor a step; dies past iLife
  Vector3 oPosition;       // scene space, or the parent transform's space for object-space systems
  float fSize;             // half the drawn quad's edge
  GFXColor oColor;
  Vector3 oVelocity;       // units per second, in the position's space
  unsigned char iLife;     // the age at which it dies
  signed char iGravity;    // 1/32 unit per second squared, positive pulling toward -Y
  unsigned char iScale;    // size multiplier in 1/255
  unsigned char iReserved;
  unsigned short iAngle;   // 1/65535 of a turn
  signed char iRotationSpeed;
  unsigned char iReserved2;
};

class GFXParticleSystemInstance : public GFXRenderable {
public:
  enum Flag : unsigned int {
    kFlagPaused = 0x02,
    kFlagReinitRequested = 0x04,
    kFlagUpdateRequested = 0x08,
    kFlagUpdateFinished = 0x10,
  };
  struct IsosurfaceGridPoint {
    float fValue;
    Vector3 oPosition;
    Vector3 oNormal;
  };
  // One cube of the grid: its eight corners' points, in the corner order of the marching-cubes table.
  struct IsosurfaceGridCell {
    Vector3 const* apPosition[8];
    float const* apValue[8];
    Vector3 const* apNormal[8];
  };
  // The isosurface's grid: 32 points a side, at its level the surface passes.
  static constexpr unsigned int kGridSize = 32;
  static constexpr float kIsosurfaceLevel = 0.9f;
  static constexpr unsigned int kIsosurfaceVertexCapacity = 32768;

  // No system, no particles; orientation neutral, every factor 1.
  GFXParticleSystemInstance();
  // Waits for a step in flight, then frees the particles and the surface and releases the system.
  ~GFXParticleSystemInstance() override;
  GFXParticleSystemInstance(GFXParticleSystemInstance const&) = delete;
  GFXParticleSystemInstance& operator=(GFXParticleSystemInstance const&) = delete;

  // Holds one reference. A new system without auto start is stopped; the lists are remade by the
  // next frame.
  void SetParticleSystem(GFXParticleSystem* pSystem);
  GFXParticleSystem* GetParticleSystem() const { return pParticleSystem; }
  GFXParticle const* GetParticleList() const { return pVisibleList; }
  unsigned short GetParticleCount() const { return iListCapacity; }
  unsigned short GetParticleAliveCount() const { return iVisibleCount; }
  // The surface of the last finished step, or null when the system asks for none.
  GFXVertexBuffer* GetParticleIsosurfaceVB() const { return pIsosurfaceVB; }
  // Scene space; an estimate from 16 sampled particles.
  Box const& GetBoundingBox() const { return oBoundingBox; }
  Box const& GetParticleBoundingBox() const { return oBoundingBox; }

  void SetEmitterParentTransform(Transform const* pTransform) { pParentTransform = pTransform; }
  Transform const* GetEmitterParentTransform() const { return pParentTransform; }
  // In the parent transform's space.
  void SetEmitterPosition(Vector3 const& v) { oEmitterPosition = v; }
  Vector3 const& GetEmitterPosition() const { return oEmitterPosition; }
  void SetEmitterOrientation(Quaternion const& q) { oEmitterOrientation = q; }
  Quaternion const& GetEmitterOrientation() const { return oEmitterOrientation; }
  // Clamped to 0..1 (NaN gives 0).
  void SetEmitterGenerationRate(float f) { fGenerationRate = !(f > 0.0f) ? 0.0f : (f >= 1.0f ? 1.0f : f); }
  float GetEmitterGenerationRate() const { return fGenerationRate; }
  // Not below 0.
  void SetEmitterScaleFactor(float f) { fScaleFactor = f > 0.0f ? f : 0.0f; }
  float GetEmitterScaleFactor() const { return fScaleFactor; }
  // Not below 0.0001.
  void SetEmitterLifeTimeFactor(float f) { fLifeTimeFactor = f > 0.0001f ? f : 0.0001f; }
  float GetEmitterLifeTimeFactor() const { return fLifeTimeFactor; }
  // Not below 0; kept times 8.
  void SetEmitterInitialSpeedFactor(float f) { fInitialSpeed = f > 0.0f ? f * 8.0f : 0.0f; }
  float GetEmitterInitialSpeedFactor() const { return fInitialSpeed * 0.125f; }

  bool IsPaused() const { return HasFlag(kFlagPaused); }
  bool IsUpdateRequested() const { return HasFlag(kFlagUpdateRequested); }
  bool IsUpdateFinished() const { return HasFlag(kFlagUpdateFinished); }

  // One object frame; true when particles are visible afterwards.
  bool RunOneFrame(float fElapsedSeconds, Scene const* pScene);
  // Restarts: empty, then the initially alive share at once unless paused.
  void Reinit();
  void Play() { ClearFlags(kFlagPaused); }
  // No more births; the living particles go on until they die.
  void Pause() { SetFlags(kFlagPaused); }
  // Empty at once; the next frame restarts without emitting until Play.
  void Stop();

  // One record: a section with version 1, the system's name, the position and the orientation. Load
  // reads the whole record and answers false, with a warning, when the named system cannot be had
  // (or the name is empty); Save writes nothing and answers false without a system.
  bool Load(File& oFile);
  bool Save(File& oFile);
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified) const;

  // The updater thread's entry: one step, then "update finished".
  void UpdateParticlesFromUpdater(float dt, Scene const* pScene) { UpdateParticles(dt, pScene); }

  // How steps reach into a scene; set once, before the first scene is made, and never unset.
  static void SetSceneCalls(GFXParticleSceneCalls const* pCalls) { pSceneCalls = pCalls; }

private:
  friend struct GFXParticleSystemInstanceTestAccess;

  bool HasFlag(unsigned int f) const { return (iFlags.load(std::memory_order_acquire) & f) != 0; }
  void SetFlags(unsigned int f) { iFlags.fetch_or(f, std::memory_order_acq_rel); }
  void ClearFlags(unsigned int f) { iFlags.fetch_and(~f, std::memory_order_acq_rel); }
  bool IsStepInFlight() const {
    unsigned int const f = iFlags.load(std::memory_order_acquire);
    return (f & kFlagUpdateRequested) && !(f & kFlagUpdateFinished);
  }
  // Waits, in 1 ms sleeps, for a step on the updater to finish.
  void WaitForStep();

  bool CreateParticleList();
  void DestroyParticleList();
  void CreateOneParticle();
  void CreateSomeParticles(float dt);
  void UpdateParticles(float dt, Scene const* pScene);
  // Takes a finished step's list over as the visible one.
  void TakeStepResult(float dt);
  void UpdateBoundingBox(float fBlend);
  // Brings the particles a step has not yet read over into the working list.
  void BringStepSourceOver();
  // A particle below the ground at height h (scene space) with the ground's normal: moved up onto it
  // and bounced, or false when it is to be destroyed. Object-space particles are brought to scene
  // space, corrected there and brought back.
  bool CollideWithGround(GFXParticle& oParticle, bool bObjectSpace, float h, Vector3 const& n) const;

  // Isosurface (GFXParticleSystemInstance_Isosurface.cpp).
  bool CreateIsosurface();
  void DestroyIsosurface();
  // Makes the grid storage when the system asks for a surface and none was made: the flag may have
  // been switched on after the lists. False when it cannot be had (no surface this step).
  bool EnsureIsosurfaceStorage();
  void UpdateIsosurface();
  void UpdateIsosurfaceVB();
  // Bit i set when corner i is inside the surface (its value at least the level).
  static int IsosurfaceIndexCube(IsosurfaceGridCell const& oCell, float fLevel);
  // Appends the triangles of one cell for its cube index.
  void IsosurfaceCalculateIntersection(IsosurfaceGridCell const& oCell, int iCubeIndex, float fLevel);

  std::atomic<unsigned int> iFlags;
  GFXParticleSystem* pParticleSystem;  // counted
  GFXParticle* pVisibleList;           // one half of the block (the lower one is the block); owned
  unsigned short iListCapacity;
  unsigned short iVisibleCount;
  float fEmissionTime;
  float fEmissionDelay;
  Vector3 oEmitterPosition;
  Quaternion oEmitterOrientation;
  float fGenerationRate;
  float fScaleFactor;
  float fLifeTimeFactor;
  float fInitialSpeed;                 // 8 x the initial speed factor
  Transform const* pParentTransform;   // not owned

  static GFXParticleSceneCalls const* pSceneCalls;
  Box oBoundingBox;
  GFXParticle* pWorkingList;           // the other half; the two trade places as a step is taken
  unsigned short iWorkingCount;
  // A step starts from the visible particles without copying them first: the leading records of
  // the working list below this count are still to be read from the visible list, which nobody
  // writes while the step is in flight. The step reads each one once, as it reaches it.
  unsigned short iStepSourceCount;
  float fUpdateTime;
  GFXVertexBuffer* pIsosurfaceVB;      // counted
  Array<Vector3> aIsosurfaceVertices;  // position, then normal, per vertex
  Array<IsosurfaceGridPoint> aIsosurfaceGrid;
};

}  // namespace Veldra::EngineCore
