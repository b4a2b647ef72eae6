// The particle emitter: emission at the system's rate, the full list and its burst, pause and stop,
// emitter types, the record, the updater thread's ring, collisions of object-space particles, and
// the metaball surface (its place around one particle, empty cubes, storage made when first needed).

#include "LowLevel/Graphics/GFXParticleSystemInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Platform/SystemThread.h"
#include "Support/ThreadActivity.h"

namespace Veldra::EngineCore {

struct GFXParticleSystemInstanceTestAccess {
  static bool CollideWithGround(GFXParticleSystemInstance& o, GFXParticle& p, float h, Vector3 const& n) {
    return o.CollideWithGround(p, true, h, n);
  }
  // One particle in the working list and a box around it, as a step finds them.
  static void PlaceOneParticle(GFXParticleSystemInstance& o, Vector3 const& p, float fSize) {
    ASSERT_TRUE(o.pWorkingList);
    o.pWorkingList[0].oPosition = p;
    o.pWorkingList[0].fSize = fSize;
    o.pWorkingList[0].oColor = GFXColor(0xFFFFFFFFu);
    o.iWorkingCount = 1;
    // Off centre, so that no grid point falls on the particle (where it would add nothing).
    o.oBoundingBox = Box(p - Vector3(0.05f, 0.03f, 0.02f), p + Vector3(0.01f));
  }
  static void UpdateIsosurface(GFXParticleSystemInstance& o) {
    ASSERT_TRUE(o.EnsureIsosurfaceStorage());
    o.UpdateIsosurface();
  }
  static Array<Vector3> const& Vertices(GFXParticleSystemInstance const& o) { return o.aIsosurfaceVertices; }
  // The grid's first cell, as the step builds it.
  static GFXParticleSystemInstance::IsosurfaceGridCell FirstCell(GFXParticleSystemInstance const& o) {
    unsigned int const aCorners[8] = {0, 1024, 1056, 32, 1, 1025, 1057, 33};
    GFXParticleSystemInstance::IsosurfaceGridCell oCell;
    for (int c = 0; c < 8; ++c) {
      oCell.apPosition[c] = &o.aIsosurfaceGrid[aCorners[c]].oPosition;
      oCell.apValue[c] = &o.aIsosurfaceGrid[aCorners[c]].fValue;
      oCell.apNormal[c] = &o.aIsosurfaceGrid[aCorners[c]].oNormal;
    }
    return oCell;
  }
  static void Cube(GFXParticleSystemInstance& o, int iIndex) {
    o.IsosurfaceCalculateIntersection(FirstCell(o), iIndex, 0.9f);
  }
  static int IndexCube(GFXParticleSystemInstance::IsosurfaceGridCell const& oCell, float fLevel) {
    return GFXParticleSystemInstance::IsosurfaceIndexCube(oCell, fLevel);
  }
  static void Cut(GFXParticleSystemInstance& o, GFXParticleSystemInstance::IsosurfaceGridCell const& oCell,
                  int iIndex) {
    o.IsosurfaceCalculateIntersection(oCell, iIndex, 0.9f);
  }
  static GFXParticle const* Working(GFXParticleSystemInstance const& o) { return o.pWorkingList; }
  // The drawn particles at the places, and the box taken over from them by the blend.
  static Box BoxOf(GFXParticleSystemInstance& o, std::vector<Vector3> const& aPlaces, float fBlend) {
    for (size_t i = 0; i < aPlaces.size(); ++i) o.pVisibleList[i].oPosition = aPlaces[i];
    o.iVisibleCount = static_cast<unsigned short>(aPlaces.size());
    o.UpdateBoundingBox(fBlend);
    return o.oBoundingBox;
  }
};

namespace {

class GFXParticleSystemInstanceTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pSystem = static_cast<GFXParticleSystem*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeParticleSystem, "Sparks"));
    ASSERT_NE(pSystem, nullptr);
    // Steps at once, particles live long, and none exists before the first emission.
    pSystem->SetSystemUseSynchronousUpdate(true);
    pSystem->SetParticleLifeTime(1.0f);
    pSystem->SetParticleLifeTimeRandom(0.0f);
    pSystem->SetParticleInitialyAlive(1.0f / 255.0f);
    pSystem->SetParticleGenerationRate(1.0f);
    Math::SetRandomSeed(7);
  }
  void TearDown() override {
    pSystem->Release();
    KernelTest::TearDown();
  }
  // Frames of dt until the count is reached.
  static void Run(GFXParticleSystemInstance& o, int iFrames, float dt = 0.1f) {
    for (int i = 0; i < iFrames; ++i) o.RunOneFrame(dt, nullptr);
  }

  GFXParticleSystem* pSystem = nullptr;
};

TEST_F(GFXParticleSystemInstanceTest, EmissionFollowsTheRateUntilTheListIsFull) {
  pSystem->SetParticleMaxCount(0);
  GFXParticleSystemInstance oEmpty;
  oEmpty.SetParticleSystem(pSystem);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(oEmpty.RunOneFrame(0.1f, nullptr)) << "no room, nothing shown";
  EXPECT_EQ(oEmpty.GetParticleCount(), 0);

  // A rate of 1 emits the maximum count a second.
  pSystem->SetParticleMaxCount(1000);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1);  // makes the lists, with 1/255 of them born at once
  EXPECT_EQ(o.GetParticleAliveCount(), 3);
  Run(o, 6);  // the first step owes nothing yet: 0.5 s emitted
  EXPECT_NEAR(o.GetParticleAliveCount(), 503, 2);
  o.SetEmitterGenerationRate(0.5f);
  Run(o, 2);
  EXPECT_NEAR(o.GetParticleAliveCount(), 603, 2) << "half the rate for 0.2 s";

  // Full, the list stops emitting but the time keeps counting: when every particle dies, one step
  // brings the owed ones at once.
  pSystem->SetParticleMaxCount(10);
  o.SetEmitterGenerationRate(1.0f);
  Run(o, 1);
  Run(o, 20);
  EXPECT_EQ(o.GetParticleAliveCount(), 10);
  o.SetEmitterLifeTimeFactor(0.0f);
  EXPECT_FLOAT_EQ(o.GetEmitterLifeTimeFactor(), 0.0001f);
  Run(o, 1);
  EXPECT_EQ(o.GetParticleAliveCount(), 0) << "everything died at once";
  o.SetEmitterLifeTimeFactor(1.0f);
  Run(o, 1);
  EXPECT_EQ(o.GetParticleAliveCount(), 10) << "the owed particles in one burst";

  // Stop empties at once and the emitter stays empty until Play.
  o.Stop();
  EXPECT_EQ(o.GetParticleAliveCount(), 0);
  Run(o, 5);
  EXPECT_EQ(o.GetParticleAliveCount(), 0);
  o.Play();
  Run(o, 5);
  EXPECT_GT(o.GetParticleAliveCount(), 0);
  // Pause stops births; the living go on.
  o.Pause();
  unsigned short const iLiving = o.GetParticleAliveCount();
  Run(o, 3);
  EXPECT_EQ(o.GetParticleAliveCount(), iLiving);
}

TEST_F(GFXParticleSystemInstanceTest, ParticlesTurnByTheirSpeedEachTheirWayRound) {
  // Full speed both ways (no randomness), every particle born at once and none after.
  pSystem->SetParticleMaxCount(64);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleGenerationRate(0.0f);
  pSystem->SetParticleRotationSpeed(1.0f);
  pSystem->SetParticleRotationSpeedRandom(0.0f);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1);
  ASSERT_EQ(o.GetParticleAliveCount(), 64);
  // 127 x 65535 / 127 x 0.05 turns 3276 steps; a step too short to turn still turns by one.
  for (auto [dt, iTurn] : {std::pair{0.05f, 3276u}, std::pair{0.00001f, 1u}}) {
    std::vector<GFXParticle> const aBefore(o.GetParticleList(), o.GetParticleList() + o.GetParticleAliveCount());
    o.RunOneFrame(dt, nullptr);
    ASSERT_EQ(o.GetParticleAliveCount(), aBefore.size());
    bool bBothWays[2] = {false, false};
    for (std::size_t i = 0; i < aBefore.size(); ++i) {
      GFXParticle const& P = o.GetParticleList()[i];
      unsigned int const a = aBefore[i].iAngle;
      bool const bForward = P.iRotationSpeed > 0;
      bBothWays[bForward] = true;
      EXPECT_EQ(P.iAngle, bForward ? (a + iTurn) % 65535u : (a + 65535u - iTurn) % 65535u) << dt << " #" << i;
    }
    EXPECT_TRUE(bBothWays[0] && bBothWays[1]);
  }
}

TEST_F(GFXParticleSystemInstanceTest, FactorsAreClamped) {
  GFXParticleSystemInstance o;
  struct Case {
    float fIn, fRate, fScale, fLife, fSpeed;
  };
  for (Case c : {Case{3.0f, 1.0f, 3.0f, 3.0f, 3.0f}, Case{0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                 Case{-1.0f, 0.0f, 0.0f, 0.0001f, 0.0f}, Case{0.0f, 0.0f, 0.0f, 0.0001f, 0.0f}}) {
    o.SetEmitterGenerationRate(c.fIn);
    o.SetEmitterScaleFactor(c.fIn);
    o.SetEmitterLifeTimeFactor(c.fIn);
    o.SetEmitterInitialSpeedFactor(c.fIn);
    EXPECT_FLOAT_EQ(o.GetEmitterGenerationRate(), c.fRate) << c.fIn;
    EXPECT_FLOAT_EQ(o.GetEmitterScaleFactor(), c.fScale) << c.fIn;
    EXPECT_FLOAT_EQ(o.GetEmitterLifeTimeFactor(), c.fLife) << c.fIn;
    EXPECT_FLOAT_EQ(o.GetEmitterInitialSpeedFactor(), c.fSpeed) << c.fIn;
  }
}

// Types no tool writes emit as a point emitter: every particle starts at the emitter, with a speed.
TEST_F(GFXParticleSystemInstanceTest, UnknownEmitterTypesEmitAsPoints) {
  pSystem->SetParticleMaxCount(50);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleGravity(0.0f);
  for (unsigned char iType : {0, 5, 200}) {
    pSystem->SetEmitterType(static_cast<GFXParticleSystem::EmitterType>(iType));
    Math::SetRandomSeed(11);
    GFXParticleSystemInstance o;
    o.SetEmitterPosition(Vector3(1.0f, 2.0f, 3.0f));
    o.SetParticleSystem(pSystem);
    Run(o, 1, 0.0f);
    ASSERT_EQ(o.GetParticleAliveCount(), 50) << int(iType);
    for (unsigned int i = 0; i < 50; ++i) {
      GFXParticle const& p = o.GetParticleList()[i];
      EXPECT_TRUE(p.oPosition == Vector3(1.0f, 2.0f, 3.0f)) << int(iType);
      EXPECT_GT(p.oVelocity.Length(), 0.0f) << int(iType);
      EXPECT_EQ(p.fAge, 0.0f);
    }
  }
}

// Each emitter type places its particles and aims them as its shape says, about the emitter, and the
// emitter's orientation turns both about it. Particles start at the full initial speed (8 units a
// second at factor 1). The engine's fast sine gives the tolerances.
TEST_F(GFXParticleSystemInstanceTest, EmitterTypesPlaceAndAimTheirParticles) {
  pSystem->SetParticleMaxCount(64);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleInitialSpeed(1.0f);
  pSystem->SetParticleInitialSpeedRandom(0.0f);
  Vector3 const E(1.0f, 2.0f, 3.0f);
  Vector3 const oDown(0.0f, 0.0f, -1.0f);
  struct Case {
    char const* pWhat;
    GFXParticleSystem::EmitterType eType;
    float p0, p1;
    bool bTurned;  // half a turn about X: the emitter's -Z becomes +Z
  } const aCases[] = {
      {"cone of half-angle p0 about -Z", GFXParticleSystem::kEmitterTypeCone, 0.5f, 0.0f, false},
      {"a turned cone", GFXParticleSystem::kEmitterTypeCone, 0.5f, 0.0f, true},
      {"disc of radius p1, aimed p0 off -Z", GFXParticleSystem::kEmitterTypeDisc, 0.3f, 2.0f, false},
      {"ring of radius p1", GFXParticleSystem::kEmitterTypeRing, 0.3f, 2.0f, false},
      {"sphere of radius p1, sent inwards by a negative p0", GFXParticleSystem::kEmitterTypeSphere, -1.0f, 2.0f, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    pSystem->SetEmitterType(c.eType);
    pSystem->SetEmitterParam(0, c.p0);
    pSystem->SetEmitterParam(1, c.p1);
    GFXParticleSystemInstance o;
    o.SetEmitterPosition(E);
    if (c.bTurned) o.SetEmitterOrientation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    o.SetParticleSystem(pSystem);
    Run(o, 1, 0.0f);
    ASSERT_EQ(o.GetParticleAliveCount(), 64);
    for (unsigned int i = 0; i < 64; ++i) {
      GFXParticle const& P = o.GetParticleList()[i];
      Vector3 const d = P.oPosition - E;
      float const fXY = std::sqrt(d.x * d.x + d.y * d.y);
      EXPECT_NEAR(P.oVelocity.Length(), 8.0f, 1e-3f);
      Vector3 const oAim = P.oVelocity * 0.125f;
      switch (c.eType) {
        case GFXParticleSystem::kEmitterTypeCone:
          EXPECT_NEAR(d.Length(), 0.0f, 1e-5f);
          EXPECT_GE(oAim.DotProduct(c.bTurned ? -oDown : oDown), std::cos(c.p0) - 0.01f) << i;
          break;
        case GFXParticleSystem::kEmitterTypeDisc:
        case GFXParticleSystem::kEmitterTypeRing:
          EXPECT_NEAR(d.z, 0.0f, 1e-5f);
          if (c.eType == GFXParticleSystem::kEmitterTypeRing) {
            EXPECT_NEAR(fXY, c.p1, 0.02f) << i;
          } else {
            EXPECT_LE(fXY, c.p1 + 0.02f) << i;
          }
          EXPECT_NEAR(oAim.z, -std::cos(c.p0), 0.01f) << i;
          // Aimed outwards, along the particle's own direction from the emitter.
          if (fXY > 0.01f) EXPECT_GT(oAim.x * d.x + oAim.y * d.y, 0.0f) << i;
          break;
        default: {
          EXPECT_NEAR(d.Length(), c.p1, 0.02f) << i;
          // p0 times the particle's place, the emitter's offset included.
          Vector3 oPlace = P.oPosition;
          oPlace.Normalize();
          EXPECT_NEAR(oAim.DotProduct(oPlace), -1.0f, 1e-4f) << i;
          break;
        }
      }
    }
  }
}

// A step moves a particle by its speed before gravity pulls on it, and friction slows it by its age.
// The box of the drawn particles grows at once and shrinks by the blend; without particles it closes
// on the emitter in scene space.
TEST_F(GFXParticleSystemInstanceTest, ParticlesFallAndSlowAndTheBoxFollowsThem) {
  pSystem->SetParticleMaxCount(1);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleGenerationRate(0.0f);
  pSystem->SetParticleGravity(1.0f);
  pSystem->SetParticleGravityRandom(0.0f);
  pSystem->SetParticleInitialSpeed(0.0f);
  GFXParticleSystemInstance oFalling;
  oFalling.SetParticleSystem(pSystem);
  Run(oFalling, 1, 0.0f);
  ASSERT_EQ(oFalling.GetParticleAliveCount(), 1);
  Run(oFalling, 2, 0.1f);
  GFXParticle const& P = oFalling.GetParticleList()[0];
  float const fPull = 127.0f * 0.1f * 0.03125f;
  EXPECT_NEAR(P.oVelocity.y, -2.0f * fPull, 1e-5f);
  EXPECT_NEAR(P.oPosition.y, -fPull * 0.1f, 1e-6f) << "the first step moved it at no speed";

  pSystem->SetParticleGravity(0.0f);
  pSystem->SetParticleInitialSpeed(1.0f);
  pSystem->SetParticleInitialSpeedRandom(0.0f);
  pSystem->SetParticleFriction(0.5f);
  GFXParticleSystemInstance oSlowing;
  oSlowing.SetParticleSystem(pSystem);
  Run(oSlowing, 1, 0.0f);
  float const fSpeed = oSlowing.GetParticleList()[0].oVelocity.Length();
  ASSERT_NEAR(fSpeed, 8.0f, 1e-3f);
  Run(oSlowing, 1, 0.1f);
  // f = friction x dt x 16; the age after one step is 8 x dt of a life of 255.
  float const f = pSystem->GetParticleFriction() * 0.1f * 16.0f;
  EXPECT_NEAR(oSlowing.GetParticleList()[0].oVelocity.Length(), fSpeed * (1.0f - (0.8f / 255.0f) * f), 1e-4f);

  pSystem->SetParticleMaxCount(4);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1, 0.0f);
  using Access = GFXParticleSystemInstanceTestAccess;
  Box oBox = Access::BoxOf(o, {Vector3(-1.0f), Vector3(1.0f)}, 0.1f);
  EXPECT_TRUE(oBox.GetMin() == Vector3(-1.0f) && oBox.GetMax() == Vector3(1.0f)) << "grown at once";
  oBox = Access::BoxOf(o, {Vector3(0.0f), Vector3(0.5f)}, 0.1f);
  EXPECT_NEAR(oBox.GetMin().x, -0.9f, 1e-6f);
  EXPECT_NEAR(oBox.GetMax().y, 0.95f, 1e-6f);
  Transform oParent;
  oParent.SetTranslation(5.0f, 0.0f, 0.0f, Transform::kSpaceGlobal);
  o.SetEmitterParentTransform(&oParent);
  oBox = Access::BoxOf(o, {}, 0.1f);
  EXPECT_NEAR(oBox.GetMin().x, -0.9f + 0.1f * 5.9f, 1e-5f) << "a minimum that grows follows by the blend";
  EXPECT_NEAR(oBox.GetMax().x, 5.0f, 1e-6f) << "the emitter in scene space";
  EXPECT_NEAR(oBox.GetMax().y, 0.95f + 0.1f * (0.0f - 0.95f), 1e-6f);
}

TEST_F(GFXParticleSystemInstanceTest, RecordsRoundTripAndAnUnknownNameReadsTheRest) {
  File oFile;
  GFXParticleSystemInstance oNone;
  EXPECT_FALSE(oNone.Save(oFile)) << "no system, no record";
  EXPECT_EQ(oFile.GetStream().GetDataSize(), 0u);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  o.SetEmitterPosition(Vector3(1.0f, 2.0f, 3.0f));
  o.SetEmitterOrientation(Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
  ASSERT_TRUE(o.Save(oFile));
  GFXParticleSystem* pGone = static_cast<GFXParticleSystem*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeParticleSystem, "Gone"));
  GFXParticleSystemInstance oGone;
  oGone.SetParticleSystem(pGone);
  oGone.SetEmitterPosition(Vector3(4.0f, 5.0f, 6.0f));
  ASSERT_TRUE(oGone.Save(oFile));
  oGone.SetParticleSystem(nullptr);
  pGone->Release();  // the name no longer finds a system
  oFile << 0x12345678u;
  oFile.Goto(0);
  GFXParticleSystemInstance oBack;
  ASSERT_TRUE(oBack.Load(oFile));
  EXPECT_EQ(oBack.GetParticleSystem(), pSystem);
  EXPECT_TRUE(oBack.GetEmitterPosition() == Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(oBack.GetEmitterOrientation().y, 1.0f);
  // What the factory says of the missing file is all that is said: the owner drops the emitter.
  KernelTesting::gWarnings.clear();
  EXPECT_EQ(oKernel.GetResourceFactory()->GetResource(Resource::kTypeParticleSystem, "Gone"), nullptr);
  std::vector<std::string> const aFactorySays = KernelTesting::gWarnings;
  KernelTesting::gWarnings.clear();
  GFXParticleSystemInstance oUnknown;
  EXPECT_FALSE(oUnknown.Load(oFile));
  EXPECT_TRUE(oUnknown.GetEmitterPosition() == Vector3(4.0f, 5.0f, 6.0f)) << "the rest is read";
  EXPECT_EQ(KernelTesting::gWarnings, aFactorySays);
  unsigned int iAfter = 0;
  oFile >> iAfter;
  EXPECT_EQ(iAfter, 0x12345678u);
}

// The emitter reports its system for its own type and for every type, once, and only when it was
// changed if only changed ones are asked for.
TEST_F(GFXParticleSystemInstanceTest, TheSystemIsReportedByTypeOnceAndWhenChanged) {
  GFXParticleSystemInstance oNone;
  Array<ResourceRef> aNone;
  EXPECT_FALSE(oNone.SearchReferencedResources(Resource::kTypeAny, aNone, false));
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  struct Case {
    int iType;
    bool bModified, bOnlyModified, bFound;
  } const aCases[] = {{Resource::kTypeParticleSystem, false, false, true}, {Resource::kTypeAny, false, false, true},
                      {Resource::kTypeTrail, false, false, false},        {Resource::kTypeAny, false, true, false},
                      {Resource::kTypeAny, true, true, true}};
  for (Case const& c : aCases) {
    pSystem->SetModified(c.bModified);
    Array<ResourceRef> aFound;
    EXPECT_EQ(o.SearchReferencedResources(c.iType, aFound, c.bOnlyModified), c.bFound) << c.iType;
    ASSERT_EQ(aFound.GetCount(), c.bFound ? 1u : 0u) << c.iType;
    if (c.bFound) {
      EXPECT_TRUE(aFound[0] == ResourceRef(Resource::kTypeParticleSystem, pSystem->GetName()));
      EXPECT_FALSE(o.SearchReferencedResources(c.iType, aFound, c.bOnlyModified)) << "already listed";
      EXPECT_EQ(aFound.GetCount(), 1u);
    }
  }
}

// The ring takes 256 steps; a push past that is refused until the thread has done one.
class HeldUpdater : public GFXParticleSystemUpdater {
public:
  // The base's destructor rewrites the object's table pointer, which the thread read to call Run: the
  // thread is let go and seen past its hold first, so that its read comes before that write.
  ~HeldUpdater() override {
    bHold.store(false);
    while (IsRunning() && !bLetGo.load()) Platform::SystemThread::Sleep(1);
  }
  std::atomic<bool> bHold{true};

protected:
  unsigned int Run() override {
    while (bHold.load()) Platform::SystemThread::Sleep(1);
    bLetGo.store(true);
    return GFXParticleSystemUpdater::Run();
  }

private:
  std::atomic<bool> bLetGo{false};
};

TEST_F(GFXParticleSystemInstanceTest, TheUpdaterRingRefusesThe257thStep) {
  {
    GFXParticleSystemUpdater oIdle;
    oIdle.Flush();  // never started: at once
  }
  GFXParticleSystemInstance oIdleInstance;
  HeldUpdater oUpdater;
  for (unsigned int i = 0; i < 256; ++i) ASSERT_TRUE(oUpdater.PushParticleSystem(&oIdleInstance, 0.0f, nullptr)) << i;
  EXPECT_FALSE(oUpdater.PushParticleSystem(&oIdleInstance, 0.0f, nullptr));
  oUpdater.bHold.store(false);
  while (oUpdater.GetQueuedCount() == 256) Platform::SystemThread::Sleep(1);
  EXPECT_TRUE(oUpdater.PushParticleSystem(&oIdleInstance, 0.0f, nullptr));
  oUpdater.Flush();
  EXPECT_EQ(oUpdater.GetQueuedCount(), 0u);
}

// Between frames the updater sleeps: over a second without steps it hardly wakes (one that looks every
// millisecond wakes hundreds of times), and a step pushed then is done at once; a wake-up that went
// missing would leave it queued for good.
TEST_F(GFXParticleSystemInstanceTest, AnIdleUpdaterSleepsUntilAStepIsPushed) {
  pSystem->SetSystemUseSynchronousUpdate(false);
  pSystem->SetParticleMaxCount(100);
  GFXParticleSystemUpdater* pUpdater = Kernel::GetInstance()->GetParticleSystemUpdater();
  ASSERT_NE(pUpdater, nullptr);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 2);
  ASSERT_TRUE(pUpdater->IsRunning());
  for (int i = 0; i < 5000 && pUpdater->GetQueuedCount() != 0; ++i) Platform::SystemThread::Sleep(1);

  Testing::ThreadActivity const oIdle =
      Testing::WatchThreads("GFXParticleSystemUpdaterThread", std::chrono::seconds(1));
  ASSERT_EQ(oIdle.iThreads, 1u);
  EXPECT_LT(oIdle.iVoluntarySleeps, 20u);
  EXPECT_LT(oIdle.fCpuSeconds, 0.05);

  o.RunOneFrame(0.1f, nullptr);
  EXPECT_TRUE(o.IsUpdateRequested());
  for (int i = 0; i < 5000 && !o.IsUpdateFinished(); ++i) Platform::SystemThread::Sleep(1);
  EXPECT_TRUE(o.IsUpdateFinished());
}

// Flush lends the waiting thread to the queued steps: when it returns every emitter's step is done,
// and done once (each particle aged by one step), whichever thread ran it.
TEST_F(GFXParticleSystemInstanceTest, FlushReturnsWithEveryQueuedStepDoneOnce) {
  pSystem->SetSystemUseSynchronousUpdate(false);
  pSystem->SetParticleMaxCount(200);
  pSystem->SetParticleInitialyAlive(1.0f);
  GFXParticleSystemUpdater* pUpdater = Kernel::GetInstance()->GetParticleSystemUpdater();
  ASSERT_NE(pUpdater, nullptr);
  std::vector<std::unique_ptr<GFXParticleSystemInstance>> aEmitters;
  for (int i = 0; i < 24; ++i) {
    aEmitters.push_back(std::make_unique<GFXParticleSystemInstance>());
    aEmitters.back()->SetParticleSystem(pSystem);
    aEmitters.back()->RunOneFrame(0.0f, nullptr);  // the lists, every particle born at age 0
    ASSERT_EQ(aEmitters.back()->GetParticleAliveCount(), 200);
  }
  for (int iFrame = 0; iFrame < 3; ++iFrame) {
    for (auto& p : aEmitters) p->RunOneFrame(0.01f, nullptr);
    pUpdater->Flush();
    EXPECT_EQ(pUpdater->GetQueuedCount(), 0u);
    for (auto& p : aEmitters) EXPECT_TRUE(p->IsUpdateFinished());
  }
  for (auto& p : aEmitters) {
    p->RunOneFrame(0.0f, nullptr);  // takes the last step over
    ASSERT_EQ(p->GetParticleAliveCount(), 200);
    // Three steps of 0.01 s: 8 x 0.03 of age.
    for (int i = 0; i < 200; ++i) ASSERT_NEAR(p->GetParticleList()[i].fAge, 0.24f, 1e-4f) << i;
  }
}

// The head step goes to whichever side claims it first: with the thread held before its first look
// at the ring, Flush steps every emitter itself rather than wait on a step nobody runs.
TEST_F(GFXParticleSystemInstanceTest, FlushStepsTheHeadItselfWhenTheThreadHasNotTakenIt) {
  pSystem->SetParticleMaxCount(50);
  pSystem->SetParticleInitialyAlive(1.0f);
  HeldUpdater oUpdater;
  std::vector<std::unique_ptr<GFXParticleSystemInstance>> aEmitters;
  for (int i = 0; i < 3; ++i) {
    aEmitters.push_back(std::make_unique<GFXParticleSystemInstance>());
    aEmitters.back()->SetParticleSystem(pSystem);
    aEmitters.back()->RunOneFrame(0.0f, nullptr);  // the lists, every particle born at age 0
    ASSERT_TRUE(oUpdater.PushParticleSystem(aEmitters.back().get(), 0.01f, nullptr));
  }
  std::future<void> oFlushed = std::async(std::launch::async, [&] { oUpdater.Flush(); });
  bool const bFlushed = oFlushed.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Let go of the thread either way, so that a Flush still waiting for it ends with the test.
  oUpdater.bHold.store(false);
  oFlushed.wait();
  EXPECT_TRUE(bFlushed) << "Flush waited for the held thread";
  EXPECT_EQ(oUpdater.GetQueuedCount(), 0u);
  for (auto& p : aEmitters) {
    // One step of 0.01 s, each done once: 8 x 0.01 of age in the working list.
    GFXParticle const* pWorking = GFXParticleSystemInstanceTestAccess::Working(*p);
    for (int i = 0; i < 50; ++i) ASSERT_NEAR(pWorking[i].fAge, 0.08f, 1e-5f) << i;
  }
}

// Through their life particles walk the four colours: phase by phase as the colour fade gives them.
TEST_F(GFXParticleSystemInstanceTest, ParticlesFadeThroughTheFourColours) {
  pSystem->SetParticleMaxCount(64);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleGenerationRate(0.0f);
  pSystem->SetParticleLifeTime(1.0f);
  pSystem->SetParticleTime1(0.25f);
  pSystem->SetParticleTime2(0.75f);
  GFXColor const aColors[4] = {GFXColor(0xFF000080u), GFXColor(0x00FF00FFu), GFXColor(0x0000FF40u),
                               GFXColor(0x80808000u)};
  pSystem->SetParticleColor0(aColors[0]);
  pSystem->SetParticleColor1(aColors[1]);
  pSystem->SetParticleColor2(aColors[2]);
  pSystem->SetParticleColor3(aColors[3]);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1);
  ASSERT_EQ(o.GetParticleAliveCount(), 64);
  bool abPhases[3] = {false, false, false};
  // Steps of 2.5 s age the particles by 20 of their 255: every phase is met on the way.
  for (int iStep = 0; iStep < 12 && o.GetParticleAliveCount() > 0; ++iStep) {
    o.RunOneFrame(2.5f, nullptr);
    for (int i = 0; i < o.GetParticleAliveCount(); ++i) {
      GFXParticle const& P = o.GetParticleList()[i];
      float const fLife = float(P.iLife);
      float const A1 = pSystem->GetParticleTime1() * fLife, A2 = pSystem->GetParticleTime2() * fLife;
      int const k = P.fAge < A1 ? 0 : (P.fAge < A2 ? 1 : 2);
      float const t = k == 0 ? P.fAge / A1 : (k == 1 ? (P.fAge - A1) / (A2 - A1) : (P.fAge - A2) / (fLife - A2));
      GFXColor c = aColors[k];
      c.FadeToColor(aColors[k + 1], t);
      abPhases[k] = true;
      ASSERT_EQ(P.oColor.GetValue(), c.GetValue()) << "step " << iStep << " #" << i << " t " << t;
    }
  }
  EXPECT_TRUE(abPhases[0] && abPhases[1] && abPhases[2]);
}

TEST_F(GFXParticleSystemInstanceTest, StepsOnTheUpdaterShowOnALaterFrame) {
  pSystem->SetSystemUseSynchronousUpdate(false);
  pSystem->SetParticleMaxCount(100);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1);
  for (int i = 0; i < 200 && o.GetParticleAliveCount() < 50; ++i) {
    o.RunOneFrame(0.1f, nullptr);
    Platform::SystemThread::Sleep(2);
  }
  EXPECT_GE(o.GetParticleAliveCount(), 50);
}

// A particle that dies in a step gives its place to the last one, which is stepped there at once;
// every survivor is kept once, in that order, on the frame's thread and through the updater. The
// step before leaves the working list a step behind the visible one, so that a particle read from
// the wrong list shows.
TEST_F(GFXParticleSystemInstanceTest, ParticlesThatDieGiveTheirPlaceToTheLast) {
  for (bool bSynchronous : {true, false}) {
    pSystem->SetSystemUseSynchronousUpdate(bSynchronous);
    pSystem->SetParticleMaxCount(200);
    pSystem->SetParticleInitialyAlive(1.0f);
    pSystem->SetParticleLifeTimeRandom(1.0f);  // lives from 0 to 255 steps of age
    GFXParticleSystemInstance o;
    o.SetParticleSystem(pSystem);
    Run(o, 1);
    o.Pause();
    // A frame whose step is done (through the updater: taken over by the next frame).
    auto WaitForTheStep = [&] {
      if (bSynchronous) return;
      while (Kernel::GetInstance()->GetParticleSystemUpdater()->GetQueuedCount() != 0) Platform::SystemThread::Sleep(1);
    };
    float const dt = 10.0f;  // 80 of age: the shorter lives end
    o.RunOneFrame(0.01f, nullptr);
    WaitForTheStep();
    if (!bSynchronous) o.RunOneFrame(dt, nullptr);  // takes the first step over and hands this one over
    // Without gravity, friction or collisions a particle's velocity stays as it was born: its name.
    std::vector<GFXParticle> aExpected(o.GetParticleList(), o.GetParticleList() + o.GetParticleAliveCount());
    if (bSynchronous) o.RunOneFrame(dt, nullptr);
    WaitForTheStep();
    if (!bSynchronous) o.RunOneFrame(0.0f, nullptr);
    for (std::size_t i = 0; i < aExpected.size();) {
      if (aExpected[i].fAge + dt * 8.0f > float(aExpected[i].iLife)) {
        aExpected[i] = aExpected.back();
        aExpected.pop_back();
      } else {
        ++i;
      }
    }
    ASSERT_GT(aExpected.size(), 20u);
    ASSERT_LT(aExpected.size(), 190u);
    ASSERT_EQ(o.GetParticleAliveCount(), aExpected.size()) << bSynchronous;
    for (std::size_t i = 0; i < aExpected.size(); ++i) {
      GFXParticle const& p = o.GetParticleList()[i];
      EXPECT_EQ(p.oVelocity, aExpected[i].oVelocity) << bSynchronous << " at " << i;
      EXPECT_FLOAT_EQ(p.fAge, aExpected[i].fAge + dt * 8.0f) << bSynchronous << " at " << i;
    }
  }
}

// A system that keeps its particles in the object's space is collided in scene space: the ground's
// height is compared with, and written to, the particle's scene position.
TEST_F(GFXParticleSystemInstanceTest, ObjectSpaceParticlesCollideInSceneSpace) {
  Transform oParent;
  oParent.SetTranslation(0.0f, 10.0f, 0.0f, Transform::kSpaceGlobal);
  pSystem->SetSystemUseObjectTransform(true);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  o.SetEmitterParentTransform(&oParent);
  GFXParticle p{};
  p.oPosition = Vector3(0.0f, -5.0f, 0.0f);  // 5 in the scene
  p.oVelocity = Vector3(0.0f, -2.0f, 0.0f);
  EXPECT_TRUE(GFXParticleSystemInstanceTestAccess::CollideWithGround(o, p, 4.0f, Vector3(0.0f, 1.0f, 0.0f)));
  EXPECT_FLOAT_EQ(p.oPosition.y, -5.0f) << "above ground at 4";
  EXPECT_FLOAT_EQ(p.oVelocity.y, -2.0f);
  EXPECT_TRUE(GFXParticleSystemInstanceTestAccess::CollideWithGround(o, p, 6.0f, Vector3(0.0f, 1.0f, 0.0f)));
  EXPECT_FLOAT_EQ(p.oPosition.y, -4.0f) << "lifted onto the ground at 6, back in the object's space";
  EXPECT_NEAR(p.oVelocity.y, 0.0f, 1e-6f) << "the velocity along the normal is gone";
  pSystem->SetSystemDestroyParticleOnCollision(true);
  p.oPosition.y = -5.0f;
  EXPECT_FALSE(GFXParticleSystemInstanceTestAccess::CollideWithGround(o, p, 6.0f, Vector3(0.0f, 1.0f, 0.0f)));
}

TEST_F(GFXParticleSystemInstanceTest, OneParticleGivesASphereWhereItsFieldIsTheLevel) {
  pSystem->SetParticleMaxCount(4);
  pSystem->SetSystemGenerateIsosurface(true);
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 1);
  // The lists are made with the surface's buffer, before any step has drawn a surface.
  GFXVertexBuffer const* pVB = o.GetParticleIsosurfaceVB();
  ASSERT_NE(pVB, nullptr);
  EXPECT_EQ(pVB->GetVertexCount(), 32768u);
  float const s = 0.9f;  // a surface 1 unit away
  Vector3 const c(1.0f, 2.0f, 3.0f);
  GFXParticleSystemInstanceTestAccess::PlaceOneParticle(o, c, s);
  GFXParticleSystemInstanceTestAccess::UpdateIsosurface(o);
  Array<Vector3> const& a = GFXParticleSystemInstanceTestAccess::Vertices(o);
  ASSERT_GT(a.GetCount(), 100u);
  ASSERT_EQ(a.GetCount() % 6, 0u) << "whole triangles of position and normal";
  float const fRadius = std::sqrt(s / 0.9f);
  for (unsigned int i = 0; i < a.GetCount(); i += 2) {
    EXPECT_NEAR((a[i] - c).Length(), fRadius, 0.05f);
    EXPECT_NEAR(a[i + 1].Length(), 1.0f, 1e-4f);
    EXPECT_GT(a[i + 1].DotProduct(a[i] - c), 0.0f) << "normals point away from the particle";
  }
  // An empty cube and a full one cut nothing.
  unsigned int const iBefore = a.GetCount();
  GFXParticleSystemInstanceTestAccess::Cube(o, 0);
  GFXParticleSystemInstanceTestAccess::Cube(o, 255);
  EXPECT_EQ(a.GetCount(), iBefore);
}

TEST_F(GFXParticleSystemInstanceTest, ACellIsIndexedByItsInsideCornersAndCutWhereItsFieldIsTheLevel) {
  // The unit cube, corners in the table's order.
  Vector3 const aPositions[8] = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0),
                                 Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 1, 1), Vector3(0, 1, 1)};
  Vector3 const oNormal(0.0f, 0.0f, 2.0f);
  float afValues[8] = {};
  GFXParticleSystemInstance::IsosurfaceGridCell oCell;
  for (int c = 0; c < 8; ++c) {
    oCell.apPosition[c] = &aPositions[c];
    oCell.apValue[c] = &afValues[c];
    oCell.apNormal[c] = &oNormal;
  }
  struct Case {
    char const* pWhat;
    std::vector<float> aValues;
    int iIndex;
  };
  Case const aCases[] = {
      {"all outside", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"all inside", {1, 1, 1, 1, 1, 1, 1, 1}, 255},
      {"a corner at the level is inside", {0.9f, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"corner 6 alone", {0.89f, 0.89f, 0.89f, 0.89f, 0.89f, 0.89f, 0.95f, 0.89f}, 64},
      {"corners 1 and 7", {0, 2, 0, 0, 0, 0, 0, 2}, 2 | 128},
  };
  for (Case const& oCase : aCases) {
    for (int c = 0; c < 8; ++c) afValues[c] = oCase.aValues[c];
    EXPECT_EQ(GFXParticleSystemInstanceTestAccess::IndexCube(oCell, 0.9f), oCase.iIndex) << oCase.pWhat;
  }

  // Corner 0 at twice the level: edges 0, 8 and 3 are cut half way, in the table's order.
  for (int c = 0; c < 8; ++c) afValues[c] = c == 0 ? 1.8f : 0.0f;
  GFXParticleSystemInstance o;
  GFXParticleSystemInstanceTestAccess::Cut(o, oCell, GFXParticleSystemInstanceTestAccess::IndexCube(oCell, 0.9f));
  Array<Vector3> const& a = GFXParticleSystemInstanceTestAccess::Vertices(o);
  ASSERT_EQ(a.GetCount(), 6u);
  Vector3 const aExpected[3] = {Vector3(0.5f, 0, 0), Vector3(0, 0, 0.5f), Vector3(0, 0.5f, 0)};
  for (unsigned int v = 0; v < 3; ++v) {
    EXPECT_NEAR((a[2 * v] - aExpected[v]).Length(), 0.0f, 1e-6f) << v;
    EXPECT_NEAR((a[2 * v + 1] - Vector3(0.0f, 0.0f, 1.0f)).Length(), 0.0f, 1e-6f) << "normalised " << v;
  }
}

// A system whose surface is asked for after its lists were made gets the surface's storage when it
// first needs it.
TEST_F(GFXParticleSystemInstanceTest, ASurfaceSwitchedOnLaterGetsItsStorage) {
  pSystem->SetParticleMaxCount(20);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleInitialSpeed(0.0f);
  pSystem->SetParticleSize0(1.0f);
  pSystem->SetParticleSize1(1.0f);
  pSystem->SetParticleColor0(GFXColor(0xFFFFFFFFu));
  pSystem->SetParticleColor1(GFXColor(0xFFFFFFFFu));
  GFXParticleSystemInstance o;
  o.SetParticleSystem(pSystem);
  Run(o, 2, 0.01f);
  ASSERT_EQ(o.GetParticleAliveCount(), 20);
  pSystem->SetSystemGenerateIsosurface(true);
  Run(o, 2, 0.01f);
  ASSERT_NE(o.GetParticleIsosurfaceVB(), nullptr);
  EXPECT_GT(o.GetParticleIsosurfaceVB()->GetUsableVertexCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
