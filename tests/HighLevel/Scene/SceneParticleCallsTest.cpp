// A particle step reaches its scene only through the calls the scene installs: the ground it lands on
// is the scene's terrain, and a step without a scene meets nothing. A scene that is cleared or
// changed waits for the steps still running against its ground.

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using SceneParticleCallsTest = SceneTesting::SceneTest;

// Particles born under the slope terrain (4 units high where they are) and still: a system that
// destroys them on collision loses every one of them in its scene, none of them without one, and
// none of them in a scene when it does not collide with the ground.
TEST_F(SceneParticleCallsTest, ParticlesBornUnderTheTerrainOfTheirSceneDieThere) {
  TerrainTesting::MakeSlopeTerrain(*pScene);
  auto* pSystem = static_cast<GFXParticleSystem*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeParticleSystem, "Buried"));
  ASSERT_NE(pSystem, nullptr);
  pSystem->SetSystemUseSynchronousUpdate(true);
  pSystem->SetSystemDestroyParticleOnCollision(true);
  pSystem->SetParticleMaxCount(20);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleInitialSpeed(0.0f);
  pSystem->SetParticleGravity(0.0f);
  pSystem->SetParticleLifeTime(10.0f);
  pSystem->SetParticleLifeTimeRandom(0.0f);

  struct Case {
    bool bTerrainCollisions;
    bool bInScene;
    int iAlive;
  } const aCases[] = {{true, true, 0}, {true, false, 20}, {false, true, 20}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(testing::Message() << "terrain collisions " << c.bTerrainCollisions << ", in scene " << c.bInScene);
    pSystem->SetSystemUseCollisionsWithTerrain(c.bTerrainCollisions);
    Math::SetRandomSeed(3);
    GFXParticleSystemInstance o;
    o.SetEmitterPosition(Vector3(8.0f, 1.0f, 16.0f));
    o.SetParticleSystem(pSystem);
    for (int i = 0; i < 2; ++i) o.RunOneFrame(0.01f, c.bInScene ? pScene : nullptr);
    EXPECT_EQ(o.GetParticleAliveCount(), c.iAlive);
  }
  pSystem->Release();
}

// A runtime object the game's table keeps alive outlives the clearing of its scene, and its emitter's
// step, queued on the updater thread, reads the scene's ground: clearing the scene (which destroys
// the terrain) and giving it a new ground must wait for that step. Many rounds, each clearing right
// after the frame that queued the steps.
TEST_F(SceneParticleCallsTest, ClearingTheSceneWaitsForTheStepsOnItsGround) {
  auto* pSystem = static_cast<GFXParticleSystem*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeParticleSystem, "Falling"));
  ASSERT_NE(pSystem, nullptr);
  pSystem->SetSystemUseSynchronousUpdate(false);
  pSystem->SetSystemUseCollisionsWithTerrain(true);
  pSystem->SetParticleMaxCount(400);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleLifeTime(10.0f);

  Object* pHeld = MakeObject(Object::kTypeSfx, Object::kRuntimeIDFlag | 1u);
  ASSERT_NE(pHeld, nullptr);
  for (int i = 0; i < 3; ++i) {
    GFXParticleSystemInstance* pEmitter = pHeld->GetSfxAttributes()->CreateParticleEmitter(pSystem);
    ASSERT_NE(pEmitter, nullptr);
    pEmitter->SetEmitterPosition(Vector3(8.0f + 16.0f * float(i), 20.0f, 16.0f));
  }
  for (int iRound = 0; iRound < 60; ++iRound) {
    TerrainTesting::MakeSlopeTerrain(*pScene);
    ASSERT_TRUE(pScene->AddObject(pHeld));
    for (int iFrame = 0; iFrame < 3; ++iFrame) pScene->RunOneFrame(0.02f);
    pScene->Clear();
    EXPECT_EQ(pHeld->GetScene(), nullptr);
  }
  pHeld->Release();
  pSystem->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
