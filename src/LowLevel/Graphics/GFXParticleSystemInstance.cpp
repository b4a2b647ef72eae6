/*
 * Runs one particle emitter through the births, movement and deaths of its particles. RunOneFrame
 * is the main thread's way in: it rebuilds lists that no longer fit the system, takes over a
 * finished step and starts the next one, inline or on the updater thread. The step,
 * UpdateParticles, reads the visible list, writes survivors and newborns to the working list and
 * raises the finished flag; TakeStepResult then swaps the two. Code that frees or refills the
 * lists or lets go of the system calls WaitForStep first. Load and Save carry the system's name
 * and the emitter's placement, not the particles.
 */
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"

#include <cstring>
#include <utility>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXParticleSceneCalls.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

// Shared by every instance. While it is null, steps run without terrain or collider collisions.
GFXParticleSceneCalls const* GFXParticleSystemInstance::pSceneCalls = nullptr;

namespace {

constexpr float kEpsilon = 0.000001f;
constexpr unsigned char kRecordVersion = 1;

int Trunc(float f) { return Math::FloatToInt(f); }

// GFXColor::FadeToColor, in line: the step runs it for every particle. t is in [0, 1] or NaN, which
// leaves the colour as it is, as there.
unsigned int FadeColor(unsigned int iFrom, unsigned int iTo, float t) {
  if (t > 0.999999f) return iTo;
  // Written as a negation so that NaN, which fails every comparison, also returns the start
  // colour.
  if (!(t >= 1e-6f)) return iFrom;
  // The blend is done in whole 1/255 steps per channel. With t = 0.5, k is 127, and a channel
  // going from 200 to 100 becomes 200 + (127 * -100) / 255 = 200 - 49 = 151, since the division
  // truncates toward zero. The result stays between both ends, so the byte cast loses nothing.
  int const k = static_cast<int>(t * 255.0f);
  unsigned int iResult = 0;
  for (int iShift = 0; iShift < 32; iShift += 8) {
    int const c = static_cast<int>((iFrom >> iShift) & 0xFFu);
    int const to = static_cast<int>((iTo >> iShift) & 0xFFu);
    iResult |= static_cast<unsigned int>(static_cast<unsigned char>(c + (k * (to - c)) / 255)) << iShift;
  }
  return iResult;
}

}  // namespace

// With no list yet, the first RunOneFrame that finds a system builds the lists and restarts. The
// initial speed of 8 stands for a speed factor of 1.
GFXParticleSystemInstance::GFXParticleSystemInstance()
    : iFlags(0),
      pParticleSystem(nullptr),
      pVisibleList(nullptr),
      iListCapacity(0),
      iVisibleCount(0),
      fEmissionTime(0.0f),
      fEmissionDelay(0.0f),
      oEmitterPosition(0.0f),
      oEmitterOrientation(0.0f, 0.0f, 0.0f, 1.0f),
      fGenerationRate(1.0f),
      fScaleFactor(1.0f),
      fLifeTimeFactor(1.0f),
      fInitialSpeed(8.0f),
      pParentTransform(nullptr),
      oBoundingBox(Vector3(0.0f), Vector3(0.0f)),
      pWorkingList(nullptr),
      iWorkingCount(0),
      iStepSourceCount(0),
      fUpdateTime(0.0f),
      pIsosurfaceVB(nullptr) {}

GFXParticleSystemInstance::~GFXParticleSystemInstance() {
  // Comes first because it waits for a step in flight, which still uses the system and the
  // isosurface storage.
  DestroyParticleList();
  DestroyIsosurface();
  if (pParticleSystem) pParticleSystem->Release();
}

void GFXParticleSystemInstance::WaitForStep() {
  while (IsStepInFlight()) {
    // A step queued on an updater that no longer runs will never be done: nothing else holds it.
    GFXParticleSystemUpdater const* pUpdater = Kernel::GetInstance()->GetParticleSystemUpdater();
    if (!pUpdater || !pUpdater->IsRunning()) {
      // Dropping the request ends the wait; the result of that step is given up and the visible
      // list stays as it was.
      ClearFlags(kFlagUpdateRequested | kFlagUpdateFinished);
      return;
    }
    Platform::SystemThread::Sleep(1);
  }
}

void GFXParticleSystemInstance::SetParticleSystem(GFXParticleSystem* pSystem) {
  // Besides saving work, this keeps the release below from dropping what may be the last reference
  // to the very system being set.
  if (pSystem == pParticleSystem) return;
  // A step in flight reads the system.
  WaitForStep();
  if (pParticleSystem) pParticleSystem->Release();
  pParticleSystem = pSystem;
  if (!pSystem) return;
  pSystem->AddRef();
  if (!pSystem->UseSystemAutoStart()) Stop();
}

void GFXParticleSystemInstance::Stop() {
  // Does not wait for a step in flight. The step works from iStepSourceCount and not from
  // iVisibleCount, so zeroing the latter cannot disturb it. The next frame's Reinit waits for the
  // step and discards its result.
  SetFlags(kFlagPaused | kFlagReinitRequested);
  iVisibleCount = 0;
}

bool GFXParticleSystemInstance::CreateParticleList() {
  unsigned short const n = pParticleSystem ? pParticleSystem->GetParticleMaxCount() : 0;
  GFXParticle* pBlock = nullptr;
  // One block serves both lists: a maximum of 100 allocates 200 records, 0 to 99 visible and 100
  // to 199 working. Existing lists must be destroyed before the call, as the pointers are
  // overwritten without being freed.
  if (n == 0 || !AllocArray(2u * n, pBlock) || !pBlock) {
    iListCapacity = 0;
    return false;
  }
  pVisibleList = pBlock;
  pWorkingList = pBlock + n;
  iListCapacity = n;
  return true;
}

void GFXParticleSystemInstance::DestroyParticleList() {
  WaitForStep();
  if (pVisibleList) {
    // After an odd number of swaps the working list is the lower half, and only the lower pointer
    // is the address that was allocated.
    GFXParticle* pBlock = pVisibleList < pWorkingList ? pVisibleList : pWorkingList;
    FreeArray(pBlock);
    pVisibleList = nullptr;
    pWorkingList = nullptr;
    iListCapacity = 0;
    iVisibleCount = 0;
    iWorkingCount = 0;
  }
  iStepSourceCount = 0;
  ClearFlags(kFlagUpdateRequested | kFlagUpdateFinished);
}

void GFXParticleSystemInstance::Reinit() {
  WaitForStep();
  ClearFlags(kFlagUpdateRequested | kFlagUpdateFinished);
  fEmissionTime = 0.0f;
  // An emitter that starts empty holds back its first birth by a random delay of up to one second,
  // so emitters started together do not fire in step. One with particles alive from the start has
  // no delay.
  fEmissionDelay = pParticleSystem && pParticleSystem->GetParticleInitialyAlive() > 0.0f ? 0.0f : Math::Rand(0.0f, 1.0f);
  fUpdateTime = 0.0f;
  iVisibleCount = 0;
  iWorkingCount = 0;
  iStepSourceCount = 0;
  if (pParticleSystem && pVisibleList && !IsPaused()) {
    unsigned int n = static_cast<unsigned int>(Trunc(pParticleSystem->GetParticleInitialyAlive() * iListCapacity));
    // CreateOneParticle does not check for room, so the count must be capped here. A share of 0.25
    // with a capacity of 200 makes 50 particles.
    if (n > iListCapacity) n = iListCapacity;
    for (unsigned int i = 0; i < n; ++i) CreateOneParticle();
    // Births go to the working list, but drawing and the next step read the visible one, so both
    // must hold the new particles.
    std::memcpy(static_cast<void*>(pVisibleList), pWorkingList, sizeof(GFXParticle) * iWorkingCount);
    iVisibleCount = iWorkingCount;
  }
  // A blend of 1 makes the box jump to the new particles instead of shrinking slowly from its old
  // extent.
  UpdateBoundingBox(1.0f);
  ClearFlags(kFlagReinitRequested);
}

bool GFXParticleSystemInstance::RunOneFrame(float dt, Scene const* pScene) {
  if (!pParticleSystem) {
    DestroyParticleList();
    DestroyIsosurface();
    return iVisibleCount != 0;
  }
  // Also catches a system whose maximum was changed after the lists were made. A new system with
  // the same maximum keeps the present lists.
  if (iListCapacity != pParticleSystem->GetParticleMaxCount() || !pVisibleList) {
    DestroyParticleList();
    DestroyIsosurface();
    if (CreateParticleList() && CreateIsosurface()) Reinit();
    return iVisibleCount != 0;
  }
  // Tested before a finished step is taken, so a result computed before Stop cannot bring its
  // particles back.
  if (HasFlag(kFlagReinitRequested)) {
    Reinit();
    return iVisibleCount != 0;
  }
  // Both flags are judged from a single load; the acquire makes the step's writes to the working
  // list visible before the swap.
  unsigned int const f = iFlags.load(std::memory_order_acquire);
  if ((f & kFlagUpdateRequested) && (f & kFlagUpdateFinished)) TakeStepResult(dt);
  // Time goes on adding up while a step is in flight, and the next step covers it all. At 0.016 s
  // a frame, if a step started in frame 1 is first seen finished in frame 4, the next one gets
  // 0.048 s.
  fUpdateTime += dt;
  // Still set here means the step has not finished: the working list is being written and the
  // visible one read, so neither may change.
  if (IsUpdateRequested()) return iVisibleCount != 0;
  if (IsPaused() && iVisibleCount == 0) {
    // Without this, the first step after Play would have to cover the whole pause.
    fUpdateTime = 0.0f;
    return false;
  }
  // The step reads the visible particles itself (iStepSourceCount): no copy of the whole list here.
  iWorkingCount = iVisibleCount;
  // Equal counts mean that every record is still to be read from the visible list. Newborns are
  // appended from iWorkingCount on and so never fall into that range.
  iStepSourceCount = iVisibleCount;
  bool const bHere = pParticleSystem->UseSystemSynchronousUpdate() || pParticleSystem->UseCollisionsWithColliders();
  GFXParticleSystemUpdater* pUpdater = bHere ? nullptr : Kernel::GetInstance()->GetParticleSystemUpdater();
  if (!bHere && pUpdater) {
    // Publishes the working list with the request.
    SetFlags(kFlagUpdateRequested);
    // The request is flagged before the push because the updater may start at once. If the push is
    // refused, the flag is taken back and fUpdateTime is kept, so the next frame tries again with
    // the longer time.
    if (pUpdater->PushParticleSystem(this, fUpdateTime, pScene)) {
      fUpdateTime = 0.0f;
    } else {
      ClearFlags(kFlagUpdateRequested);
    }
    return iVisibleCount != 0;
  }
  // Without an updater the step runs here, as a synchronous one does.
  SetFlags(kFlagUpdateRequested);
  UpdateParticles(fUpdateTime, pScene);
  fUpdateTime = 0.0f;
  TakeStepResult(dt);
  return iVisibleCount != 0;
}

// Main thread only, and only once the step has finished. The swap and the count come first because
// the bounding box is sampled from the visible list.
void GFXParticleSystemInstance::TakeStepResult(float dt) {
  // The step's list becomes the drawn one as it is; the next step starts from a copy of it anyway.
  std::swap(pVisibleList, pWorkingList);
  iVisibleCount = iWorkingCount;
  UpdateBoundingBox(dt);
  UpdateIsosurfaceVB();
  ClearFlags(kFlagUpdateRequested | kFlagUpdateFinished);
}

void GFXParticleSystemInstance::CreateSomeParticles(float dt) {
  float const fRate = pParticleSystem->GetParticleGenerationRate() * fGenerationRate;
  if (iWorkingCount < iListCapacity && fRate > kEpsilon) {
    // The rate is a share of the maximum count per second: 0.5 with a maximum of 200 gives 100
    // births a second, an interval of 0.01 s.
    float const fInterval = 1.0f / (fRate * static_cast<float>(pParticleSystem->GetParticleMaxCount()));
    // With no delay, an emission time of 0.025 and an interval of 0.01 give two births and leave
    // 0.005 for the next step, so the rate holds whatever the step length. The second test keeps
    // CreateOneParticle within the list.
    while (fEmissionTime - fEmissionDelay > fInterval && iWorkingCount < iListCapacity) {
      CreateOneParticle();
      fEmissionTime -= fInterval;
    }
  }
  // Added after the births, so a step's own time counts from the next one. It also grows while the
  // list is full, and births owed follow as slots become free.
  fEmissionTime += dt;
}

// Appends one particle to the working list; the caller must make sure there is a system, a list
// and a free slot. Position and direction are made around the emitter, turned by its orientation,
// then brought to scene space unless the system keeps its particles in object space.
void GFXParticleSystemInstance::CreateOneParticle() {
  GFXParticleSystem const* S = pParticleSystem;
  GFXParticle& P = pWorkingList[iWorkingCount];
  Vector3 const E = oEmitterPosition;
  float const p0 = S->GetEmitterParam(0);
  float const p1 = S->GetEmitterParam(1);
  Vector3 oPosition = E;
  Vector3 oDirection(0.0f);
  switch (S->GetEmitterType()) {
    case GFXParticleSystem::kEmitterTypeCone: {
      // a turns around the Z axis and c tilts away from -Z: c = 0 gives (0, 0, -1).
      float const a = Math::Rand(-Math::kPi, Math::kPi);
      float const c = Math::Rand(p0);
      oDirection = Vector3(Math::FastSin(a) * Math::FastSin(c), Math::FastCos(a) * Math::FastSin(c), -Math::FastCos(c));
      break;
    }
    case GFXParticleSystem::kEmitterTypeDisc:
    case GFXParticleSystem::kEmitterTypeRing: {
      float const a = Math::Rand(-Math::kPi, Math::kPi);
      // The disc draws a distance for each particle, while the ring places all of them at p1. The
      // direction leans outward from -Z by p0: 0 goes straight along -Z, a quarter turn straight
      // outward.
      float const d = S->GetEmitterType() == GFXParticleSystem::kEmitterTypeDisc ? Math::Rand(p1) : p1;
      oPosition = E + Vector3(d * Math::FastCos(a), d * Math::FastSin(a), 0.0f);
      oDirection = Vector3(Math::FastCos(a) * Math::FastSin(p0), Math::FastSin(a) * Math::FastSin(p0), -Math::FastCos(p0));
      break;
    }
    case GFXParticleSystem::kEmitterTypeSphere: {
      float const a1 = Math::Rand(-Math::kPi, Math::kPi);
      float const a2 = Math::Rand(-Math::kPi, Math::kPi);
      // The three factors form a unit vector, so the particle starts on the surface of a sphere of
      // radius p1, not inside it.
      oPosition = E + Vector3(Math::FastCos(a1) * Math::FastCos(a2), Math::FastSin(a1) * Math::FastCos(a2),
                              Math::FastSin(a2)) * p1;
      oDirection = oPosition * p0;
      break;
    }
    default:
      // The point emitter, and every type no tool writes: a record is never left as its slot held it.
      oDirection = Vector3(Math::Rand(-1.0f, 1.0f), Math::Rand(-1.0f, 1.0f), Math::Rand(-1.0f, 1.0f));
      break;
  }
  P.fAge = 0.0f;
  // Life is kept as the age limit in a byte, so the product must not exceed 255. A life time of
  // 0.1 without randomness gives 25; age grows by 8 a second at factor 1, so the particle lives
  // about 3.1 s.
  P.iLife = static_cast<unsigned char>(
      Trunc((1.0f - Math::Rand(0.0f, S->GetParticleLifeTimeRandom())) * S->GetParticleLifeTime() * 255.0f));
  // A gravity of 1 is stored as 127, which the step applies as 127 / 32, about 3.97 units per
  // second squared.
  P.iGravity = static_cast<signed char>(
      Trunc((1.0f - Math::Rand(0.0f, S->GetParticleGravityRandom())) * S->GetParticleGravity() * 127.0f));
  P.oVelocity = oDirection;
  // The length of the direction chosen above does not matter; only the speed set here counts. With
  // factor 1, fInitialSpeed is 8, so a system speed of 0.5 without randomness gives 4 units per
  // second.
  P.oVelocity.SetLength((1.0f - Math::Rand(0.0f, S->GetParticleInitialSpeedRandom())) * fInitialSpeed *
                        S->GetParticleInitialSpeed());
  P.iScale = static_cast<unsigned char>(Trunc((1.0f - Math::Rand(0.0f, S->GetParticleScaleRandom())) * 255.0f));
  // A starting value: the first step computes the size again from the particle's age and the scale
  // factors.
  P.fSize = S->GetParticleSize0() * static_cast<float>(P.iScale) / 255.0f;
  P.oColor = S->GetParticleColor0();
  P.iReserved = 0;
  P.iReserved2 = 0;
  if (S->GetParticleRotationSpeed() > kEpsilon) {
    P.iAngle = static_cast<unsigned short>(Trunc(Math::Rand(0.0f, 65535.0f)));
    float const s = Math::Rand(-1.0f, 1.0f);
    float const fSign = s > 0.0f ? 1.0f : (s < 0.0f ? -1.0f : 0.0f);
    P.iRotationSpeed = static_cast<signed char>(
        Trunc((1.0f - Math::Rand(0.0f, S->GetParticleRotationSpeedRandom())) * 127.0f * fSign));
  } else {
    P.iAngle = 0;
    P.iRotationSpeed = 0;
  }
  if (!oEmitterOrientation.IsNeutral()) {
    // The emitter position is taken off first so that the offset turns around the emitter and not
    // around the origin.
    oPosition = E + oEmitterOrientation.TransformVector(oPosition - E);
    P.oVelocity = oEmitterOrientation.TransformVector(P.oVelocity);
  }
  // Scene-space particles are placed once, at birth, and do not follow the parent afterwards.
  // Object-space ones stay local, and the step and the bounding box convert them when they need
  // scene space.
  if (pParentTransform && !S->UseSystemObjectTransform()) {
    pParentTransform->LocalToGlobal(oPosition, true, true, true, true);
    pParentTransform->LocalToGlobal(P.oVelocity, false, true, false, true);
  }
  P.oPosition = oPosition;
  ++iWorkingCount;
}

void GFXParticleSystemInstance::BringStepSourceOver() {
  if (iStepSourceCount == 0) return;
  std::memcpy(static_cast<void*>(pWorkingList), pVisibleList, sizeof(GFXParticle) * iStepSourceCount);
  iStepSourceCount = 0;
}

bool GFXParticleSystemInstance::CollideWithGround(GFXParticle& P, bool bObjectSpace, float h, Vector3 const& n) const {
  Vector3 oPosition = P.oPosition;
  Vector3 oVelocity = P.oVelocity;
  if (bObjectSpace) {
    pParentTransform->LocalToGlobal(oPosition, true, true, true, true);
    pParentTransform->LocalToGlobal(oVelocity, false, true, true, true);
  }
  // A particle on or above the ground returns before anything is written back, so it is spared a
  // round trip through the transform. The negated test also leaves it alone when a height is NaN.
  if (!(h > oPosition.y)) return true;
  if (pParticleSystem->DestroyParticleOnCollision()) return false;
  oPosition.y = h;
  oVelocity = (oVelocity + oVelocity.Reflect(n)) * 0.5f;
  if (bObjectSpace) {
    pParentTransform->GlobalToLocal(oPosition, true, true, true, true);
    pParentTransform->GlobalToLocal(oVelocity, false, true, true, true);
  }
  P.oPosition = oPosition;
  P.oVelocity = oVelocity;
  return true;
}

void GFXParticleSystemInstance::UpdateParticles(float dt, Scene const* pScene) {
  GFXParticleSystem const* S = pParticleSystem;
  if (!S || !pWorkingList) {
    // The finished list is swapped in whether or not the pass ran, so the working list must really
    // hold the records iWorkingCount claims.
    if (pWorkingList) BringStepSourceOver();
    // Needed even when nothing was done: without it the main thread would see the step as still in
    // flight.
    SetFlags(kFlagUpdateFinished);
    return;
  }
  // Births come before the pass, so newborns are aged and moved in this same step. While paused,
  // the emission time stands still too.
  if (!IsPaused()) CreateSomeParticles(dt);
  // The clamp, with age / life never above 1 in the pass, means friction can at most stop a
  // particle, never reverse it. Friction 0.5 with dt 0.05 gives 0.4, so a particle at half its
  // life loses a fifth of its velocity.
  float const f = Math::Clamp(S->GetParticleFriction() * dt * 16.0f, -1.0f, 1.0f);
  // Without a scene or scene calls both pTerrain and pDynamics stay null, so code that has tested
  // either may use C directly.
  GFXParticleSceneCalls const* const C = pScene ? pSceneCalls : nullptr;
  Terrain const* pTerrain = S->UseCollisionsWithTerrain() && C ? C->GetGround(pScene) : nullptr;
  SceneDynamicsManager* pDynamics = S->UseCollisionsWithColliders() && C ? C->GetColliders(pScene) : nullptr;
  bool const bObjectSpace = S->UseSystemObjectTransform() && pParentTransform;
  unsigned short const r = static_cast<unsigned short>(Trunc(S->GetParticleRotationSpeed() * 65535.0f));
  // A particle at the full rotation speed of 127 turns r units a second. System speed 0.5 gives r
  // = 32767; with dt 0.02 the step is about 5.16, and 127 times that is 655 units, about a
  // hundredth of a turn.
  float const fRotationStep = static_cast<float>(r) / 127.0f * dt;
  // Speeds are 128 at most: in this range the engine's conversion is the plain truncation, and the
  // pass need not call out for it.
  bool const bPlainRotation = fRotationStep >= 0.0f && fRotationStep < 1.0e7f;
  float const fSizeFactor = S->GetParticleScale() * fScaleFactor;
  // A life time factor of 2 halves the ageing and so doubles the life. It acts on living particles
  // too; the setter's lower bound keeps the divisor above zero.
  float const fAgeStep = dt * 8.0f / fLifeTimeFactor;
  float const fTime1 = S->GetParticleTime1();
  float const fTime2 = S->GetParticleTime2();
  GFXColor const aColors[4] = {S->GetParticleColor0(), S->GetParticleColor1(), S->GetParticleColor2(),
                               S->GetParticleColor3()};
  float const aSizes[4] = {S->GetParticleSize0(), S->GetParticleSize1(), S->GetParticleSize2(), S->GetParticleSize3()};
  bool const bDestroyOnCollision = S->DestroyParticleOnCollision();
  // Held for the whole pass and given back after the loop, so no return may be added in between.
  if (pDynamics) C->LockColliders(pDynamics);
  // The lists and counts stay in locals for the pass: the particles' byte fields could alias the
  // members, which would have them read back after every store.
  GFXParticle* const pWork = pWorkingList;
  GFXParticle const* const pSource = pVisibleList;
  unsigned int iLive = iWorkingCount;
  unsigned int iFromSource = iStepSourceCount;
  // The last particle takes the place of one that dies, read from where the step has it. True when
  // it moved into slot i: it is in the working list already.
  auto fRemove = [&](unsigned int i) {
    unsigned int const iLast = iLive - 1u;
    bool const bMoved = i < iLast;
    // With 5 particles all still in the source, the death of particle 1 copies pSource[4] into
    // slot 1 and leaves both counts at 4. With 3 from the source and 2 newborn, the last one is
    // past the source range and comes from pWork[4].
    if (bMoved) pWork[i] = iLast < iFromSource ? pSource[iLast] : pWork[iLast];
    --iLive;
    if (iFromSource > iLive) iFromSource = iLive;
    return bMoved;
  };
  unsigned int const aColorValues[4] = {aColors[0].GetValue(), aColors[1].GetValue(), aColors[2].GetValue(),
                                        aColors[3].GetValue()};
  // Set when a removal moved the last particle into slot i: it is in the working list already.
  bool bMovedIn = false;
  // i moves on only past a survivor. After a removal the same slot is handled again, as the
  // particle moved into it has not been stepped yet.
  for (unsigned int i = 0; i < iLive;) {
    GFXParticle& P = pWork[i];
    // Skipped for a particle just moved in, or the dead one would be read back from the source
    // over it.
    if (i < iFromSource && !bMovedIn) P = pSource[i];
    bMovedIn = false;
    float const fLife = static_cast<float>(P.iLife);
    P.fAge += fAgeStep;
    if (P.fAge > fLife) {
      bMovedIn = fRemove(i);
      continue;
    }
    if (pDynamics) {
      Vector3 d = P.oVelocity * dt;
      float const fLength = d.Length();
      if (fLength > kEpsilon) {
        Vector3 oOrigin = P.oPosition;
        Vector3 oVelocity = P.oVelocity;
        if (bObjectSpace) {
          pParentTransform->LocalToGlobal(oOrigin, true, true, true, true);
          pParentTransform->LocalToGlobal(d, false, true, true, true);
          pParentTransform->LocalToGlobal(oVelocity, false, true, true, true);
        }
        // Measured again because the transform may change the length; the ray needs a unit
        // direction and its reach in scene space.
        float const fGlobalLength = d.Length();
        Vector3 n(0.0f, 1.0f, 0.0f);
        if (fGlobalLength > kEpsilon &&
            C->LaunchRay(pDynamics, oOrigin, d * (1.0f / fGlobalLength), fGlobalLength, n)) {
          if (bDestroyOnCollision) {
            bMovedIn = fRemove(i);
            continue;
          }
          // The bounce is made in scene space, where the normal is, and brought back.
          oVelocity = (oVelocity + oVelocity.Reflect(n)) * 0.5f;
          if (bObjectSpace) pParentTransform->GlobalToLocal(oVelocity, false, true, true, true);
          // Only the velocity changes. The particle is not set at the point of impact but moves on
          // below from where it was, with the new velocity.
          P.oVelocity = oVelocity;
        }
      }
    }
    // The move uses the velocity before this step's gravity and friction, which show from the next
    // step on.
    P.oPosition += P.oVelocity * dt;
    // Acts along Y of the particle's own space, so for object-space systems it follows the
    // parent's axis. A gravity of 64 over 0.5 s takes 1 unit per second.
    if (P.iGravity != 0) P.oVelocity.y -= static_cast<float>(P.iGravity) * dt * 0.03125f;
    if (Math::Abs(f) > kEpsilon && fLife > 0.0f) P.oVelocity -= P.oVelocity * (P.fAge / fLife) * f;
    if (pTerrain) {
      Vector3 p = P.oPosition;
      if (bObjectSpace) pParentTransform->LocalToGlobal(p, true, true, true, true);
      float h = 0.0f;
      Vector3 n(0.0f, 1.0f, 0.0f);
      if (C->GetGroundHeightAndNormal(pTerrain, p.x, p.z, h, n) && !CollideWithGround(P, bObjectSpace, h, n)) {
        bMovedIn = fRemove(i);
        continue;
      }
    }
    // The two times are shares of the life. With 0.25, 0.75 and a life of 200 the bounds are 50
    // and 150: age 100 is halfway from colour 1 to colour 2, age 175 halfway from colour 2 to
    // colour 3.
    float const A1 = fTime1 * fLife;
    float const A2 = fTime2 * fLife;
    int iPhase;
    float t;
    // Each division is covered by its branch: age below A1 makes A1 positive, and age between the
    // two makes A2 - A1 positive. The last branch needs its own test, as A2 may reach the life
    // itself.
    if (P.fAge < A1) {
      iPhase = 0;
      t = P.fAge / A1;
    } else if (P.fAge < A2) {
      iPhase = 1;
      t = (P.fAge - A1) / (A2 - A1);
    } else {
      iPhase = 2;
      t = fLife > A2 ? (P.fAge - A2) / (fLife - A2) : 1.0f;
    }
    P.oColor.SetValue(FadeColor(aColorValues[iPhase], aColorValues[iPhase + 1], t));
    float const fSize = aSizes[iPhase] + (aSizes[iPhase + 1] - aSizes[iPhase]) * t;
    P.fSize = fSize * static_cast<float>(P.iScale) * fSizeFactor / 255.0f;
    if (r != 0) {
      float const fTurn = Math::Abs(static_cast<float>(P.iRotationSpeed)) * fRotationStep;
      // In the plain range the product is at most 128 * 1.0e7 = 1.28e9, which fits an int.
      int n = bPlainRotation ? static_cast<int>(fTurn) : Trunc(fTurn);
      // A turn that truncates to 0 would leave slow particles standing still at short steps, so it
      // is made one unit.
      if (n < 1) n = 1;
      if (P.iRotationSpeed > 0) {
        // Unsigned: a saturated turn would overflow the signed sum.
        unsigned int const iSum = static_cast<unsigned int>(P.iAngle) + static_cast<unsigned int>(n);
        P.iAngle = static_cast<unsigned short>(iSum % 65535u);
      } else {
        // Adding 65535 first keeps the value from going negative: angle 10 turned back by 30
        // becomes 65515.
        P.iAngle = static_cast<unsigned short>((P.iAngle + 65535 - (n % 65535)) % 65535);
      }
    }
    ++i;
  }
  iWorkingCount = static_cast<unsigned short>(iLive);
  // Every survivor is now in the working list, so nothing is left to read from the visible one.
  iStepSourceCount = 0;
  if (pDynamics) C->UnlockColliders(pDynamics);
  // Comes after the counts are stored back, because UpdateIsosurface takes no arguments and has
  // only the members to work from.
  if (S->GenerateIsosurface() && EnsureIsosurfaceStorage()) UpdateIsosurface();
  // Must stay the last action: once the flag is seen, the main thread may swap or free the lists.
  SetFlags(kFlagUpdateFinished);
}

void GFXParticleSystemInstance::UpdateBoundingBox(float fBlend) {
  Box oNew;
  if (iVisibleCount == 0) {
    // With no particles the box closes in on the emitter's position in scene space.
    Vector3 E = oEmitterPosition;
    if (pParentTransform) pParentTransform->LocalToGlobal(E, true, true, true, true);
    oNew = Box(E, E);
  } else {
    bool const bObjectSpace = pParentTransform && pParticleSystem && pParticleSystem->UseSystemObjectTransform();
    auto fGlobal = [&](unsigned int i) {
      Vector3 p = pVisibleList[i].oPosition;
      if (bObjectSpace) pParentTransform->LocalToGlobal(p, true, true, true, true);
      return p;
    };
    Vector3 const p0 = fGlobal(0);
    oNew = Box(p0, p0);
    for (int k = 0; k < 16; ++k) {
      unsigned int iIndex = 0;
      if (iVisibleCount == 2) {
        // With two particles, 0 and 1 are both covered, so the box is exact. From three on it is
        // an estimate from particle 0 and 16 random others, possibly repeated.
        iIndex = 1;
      } else if (iVisibleCount > 2) {
        iIndex = static_cast<unsigned short>(Trunc(Math::Rand(1.0f, static_cast<float>(iVisibleCount - 1))));
        if (iIndex >= iVisibleCount) iIndex = iVisibleCount - 1;
      }
      Vector3 const p = fGlobal(iIndex);
      oNew.AddPoint(p);
    }
  }
  // A box that grows is taken at once; one that shrinks follows by the blend, hiding the sampling noise.
  Vector3& oMin = oBoundingBox.GetMin();
  Vector3& oMax = oBoundingBox.GetMax();
  float* aMin[3] = {&oMin.x, &oMin.y, &oMin.z};
  float* aMax[3] = {&oMax.x, &oMax.y, &oMax.z};
  float const aNewMin[3] = {oNew.GetMin().x, oNew.GetMin().y, oNew.GetMin().z};
  float const aNewMax[3] = {oNew.GetMax().x, oNew.GetMax().y, oNew.GetMax().z};
  // With an old minimum of -10 and a blend of 0.016, a new minimum of -4 moves it only to -9.904,
  // while a new minimum of -12 is taken as it is.
  for (int a = 0; a < 3; ++a) {
    *aMin[a] = *aMin[a] < aNewMin[a] ? *aMin[a] + fBlend * (aNewMin[a] - *aMin[a]) : aNewMin[a];
    *aMax[a] = *aMax[a] > aNewMax[a] ? *aMax[a] + fBlend * (aNewMax[a] - *aMax[a]) : aNewMax[a];
  }
}

bool GFXParticleSystemInstance::Load(File& oFile) {
  oFile.BeginReadSection();
  unsigned char iVersion = 0;
  String sName;
  oFile >> iVersion;
  oFile >> sName;
  GFXParticleSystem* pFound = nullptr;
  if (!sName.IsEmpty()) {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    pFound = pFactory ? static_cast<GFXParticleSystem*>(pFactory->GetResource(
                            Resource::kTypeParticleSystem, Kernel::GetInstance()->GetPackName() + sName))
                      : nullptr;
    // When nothing is found, the instance keeps the system it had. When the same system is found,
    // SetParticleSystem returns early and the release still gives back the lookup's reference.
    if (pFound) {
      SetParticleSystem(pFound);
      pFound->Release();  // the instance holds its own reference
    }
  }
  // Read even when the system was not found, so the placement is restored either way.
  oFile >> oEmitterPosition >> oEmitterOrientation;
  oFile.EndReadSection();
  return pFound != nullptr;
}

bool GFXParticleSystemInstance::Save(File& oFile) {
  // A record without a system's name would only be dropped when read back.
  if (!pParticleSystem) return false;
  oFile.BeginWriteSection();
  // Load reads these fields in the same order, so a change here must be matched there.
  oFile << kRecordVersion << pParticleSystem->GetNameForSave() << oEmitterPosition << oEmitterOrientation;
  oFile.EndWriteSection();
  return true;
}

bool GFXParticleSystemInstance::SearchReferencedResources(int iType, Array<ResourceRef>& aFound,
                                                          bool bOnlyModified) const {
  if (!pParticleSystem) return false;
  bool bAdded = false;
  if ((iType == Resource::kTypeParticleSystem || iType == Resource::kTypeAny) &&
      (!bOnlyModified || pParticleSystem->HasBeenModified())) {
    ResourceRef const oRef(Resource::kTypeParticleSystem, pParticleSystem->GetName());
    // A system already in the list is not added again, and a failed Add does not count as added.
    if (!aFound.Search(oRef)) bAdded = aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
  }
  // The call stands to the left of the || so that it always runs; the other way round, adding the
  // system itself would skip the resources it refers to.
  return pParticleSystem->SearchReferencedResources(iType, aFound, bOnlyModified, false) || bAdded;
}

}  // namespace Veldra::EngineCore
