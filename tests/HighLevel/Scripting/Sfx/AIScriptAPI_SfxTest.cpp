// The `sfx` package in a running game: Scripts/SfxPackage.lua counts, starts, pauses and stops the two
// emitters and the trail of a runtime object that the test gives effects, places and turns an
// emitter in each space, tunes its factors within their bounds, and finds nothing on a bare object,
// at an index equal to the count, or through a stale handle. The package's table of records is
// checked here.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_SfxTest = ScriptGameTest;

TEST(AIScriptAPI_SfxRecordsTest, ThirtyRecordsOverTwentyNineBindings) {
  AIScriptAPI_Sfx const& oPackage = AIScriptAPI_Sfx::oThePackage;
  EXPECT_STREQ(oPackage.GetName(), "sfx");
  ASSERT_EQ(oPackage.GetFunctionCount(), 30u);
  EXPECT_EQ(oPackage.GetConstantCount(), 0u);
  std::set<ScriptAPIFunction::Binding> oBindings;
  for (unsigned int i = 0; i < 30; ++i) {
    ScriptAPIFunction const* p = oPackage.GetFunctionAt(i);
    oBindings.insert(p->pFunction);
    EXPECT_STREQ(p->pDescription, "");
    EXPECT_EQ(p->iDeprecated, i >= 27 ? 1 : 0) << p->pName;
  }
  EXPECT_EQ(oBindings.size(), 29u);
  EXPECT_STREQ(oPackage.GetFunctionAt(0)->pName, "getParticleEmitterCount");
  EXPECT_STREQ(oPackage.GetFunctionAt(29)->pName, "playParticleEmitterAt");
  EXPECT_EQ(oPackage.GetFunctionAt(29)->pFunction, oPackage.GetFunctionAt(1)->pFunction);
}

TEST_F(AIScriptAPI_SfxTest, EmittersAndTrailsAnswerTheirScripts) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SfxPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pSystem = static_cast<GFXParticleSystem*>(pFactory->CreateTemporaryResource(Resource::kTypeParticleSystem));
  auto* pTrail = static_cast<GFXPolygonTrail*>(pFactory->CreateTemporaryResource(Resource::kTypeTrail));
  ASSERT_NE(pSystem, nullptr);
  ASSERT_NE(pTrail, nullptr);
  // Every particle is born at once and lives: the living count is the list's.
  pSystem->SetSystemUseSynchronousUpdate(true);
  pSystem->SetParticleMaxCount(10);
  pSystem->SetParticleInitialyAlive(1.0f);
  pSystem->SetParticleLifeTime(1.0f);
  pSystem->SetParticleLifeTimeRandom(0.0f);
  Object* pObject = AddRuntimeObject();
  AddRuntimeObject();
  ASSERT_TRUE(pObject->CreateSfxAttributes());
  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pObject->Update(true);
  ObjectSfxAttributes* pSfx = pObject->GetSfxAttributes();
  ASSERT_NE(pSfx->CreateParticleEmitter(pSystem), nullptr);
  ASSERT_NE(pSfx->CreateParticleEmitter(pSystem), nullptr);
  ASSERT_NE(pSfx->CreatePolygonTrail(pTrail), nullptr);
  pSfx->GetParticleEmitterAt(0)->RunOneFrame(0.0f, nullptr);
  pSfx->GetParticleEmitterAt(0)->RunOneFrame(0.01f, nullptr);
  ASSERT_EQ(pSfx->GetParticleEmitterAt(0)->GetParticleAliveCount(), 10);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  GFXParticleSystemInstance const* pFirst = pSfx->GetParticleEmitterAt(0);
  GFXParticleSystemInstance const* pSecond = pSfx->GetParticleEmitterAt(1);
  EXPECT_TRUE(pFirst->IsPaused());
  EXPECT_FALSE(pSecond->IsPaused());
  EXPECT_TRUE(pFirst->GetEmitterPosition() == Vector3(0.0f, 1.0f, 0.0f)) << "scene (10, 1, 0) in the object's space";
  EXPECT_TRUE(pSecond->GetEmitterPosition() == Vector3(7.0f, 8.0f, 9.0f)) << "any space but 0 and 1 is the object's";
  Quaternion oExpected;
  oExpected.SetAngles(0.0f, -1.5707964f, 0.0f);
  EXPECT_NEAR(pSecond->GetEmitterOrientation().y, oExpected.y, 1e-6f);
  EXPECT_NEAR(pSecond->GetEmitterOrientation().w, oExpected.w, 1e-6f);
  GFXPolygonTrailInstance const* pRibbon = pSfx->GetPolygonTrailAt(0);
  EXPECT_TRUE(pRibbon->GetAnchorPosition0() == Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(pRibbon->GetAnchorPosition1() == Vector3(-10.0f, 0.0f, 0.0f)) << "the scene's origin";
  EXPECT_TRUE(pRibbon->IsPaused());
  pTrail->Release();
  pSystem->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
