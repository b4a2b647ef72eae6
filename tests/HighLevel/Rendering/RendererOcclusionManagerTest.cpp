// The occlusion manager on a hidden 64 by 64 window: its counting rules with the device's answers
// scripted (four zero answers cull, one visible answer shows again, a frame without occluders or
// with the option off drops the counts, an answer not ready defers the rest), a real frame in which
// a small box behind a wall disappears and comes back when the wall moves, and the order in which a
// view queues reflectors and shapes.

#include "HighLevel/Rendering/RendererOcclusionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/RecordingD3D9.h"

namespace Veldra::EngineCore {
namespace {

// The answers the device reads, in reading order: each is ready with its samples, or not ready.
struct Answer {
  bool bReady;
  unsigned int iSamples;
};
std::vector<Answer> gAnswers;
unsigned int gRead = 0;

void GLAPIENTRY ScriptedQueryObject(GLuint, GLenum eName, GLuint* pValue) {
  Answer const a = gRead < gAnswers.size() ? gAnswers[gRead] : Answer{true, 0};
  if (eName == GL_QUERY_RESULT_AVAILABLE_ARB) {
    *pValue = a.bReady ? 1 : 0;
    if (!a.bReady) ++gRead;
  } else {
    *pValue = a.iSamples;
    ++gRead;
  }
}

// A device that makes one query object and fails every later creation.
PFNGLGENQUERIESARBPROC gRealGenQueries = nullptr;
unsigned int gGenerated = 0;

void GLAPIENTRY OneQueryOnly(GLsizei n, GLuint* pNames) {
  if (gGenerated++ == 0) {
    gRealGenQueries(n, pNames);
    return;
  }
  for (GLsizei i = 0; i < n; ++i) pNames[i] = 0;
}

class RendererOcclusionManagerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kOcclusionQueries)) GTEST_SKIP() << "no occlusion queries";
    pRenderer = oKernel.GetMainRenderer();
    pManager = pRenderer->GetOcclusionManager();
    Math::SetRandomSeed(1234);
    pMaterial = GFXMaterial::CreateTemporary();
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it) (*it)->Release();
    for (GFXMesh* p : aMeshes) p->Release();
    if (pMaterial) pMaterial->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  Object* Make(unsigned int iType, Vector3 const& oAt) {
    Object* p = oKernel.GetObjectFactory()->CreateObject(iType, 0);
    aObjects.push_back(p);
    p->SetVisible(true);
    p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    p->Update(true);
    return p;
  }
  Object* Shape(Vector3 const& oAt, Vector3 const& oSize, GFXColor oColour) {
    Object* p = Make(Object::kTypeShape, oAt);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), oSize, Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    GFXMaterial* pPaint = GFXMaterial::CreateTemporary();
    pPaint->SetEmissive(oColour);
    pPaint->SetOpacity(1.0f);
    p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pPaint);
    pPaint->Release();
    p->Update(true);
    return p;
  }
  // A grey wall of the given breadth, half a unit thick, facing the camera from z: an occluder, so
  // its records sort first.
  Object* Wall(float fZ, float fBreadth) {
    Object* p = Shape(Vector3(0, 0, fZ), Vector3(fBreadth, fBreadth, 0.5f), GFXColor(0x808080FFu));
    p->GetShapeAttributes()->GetMeshInstance()->SetRenderOption(GFXMeshInstance::kRenderOptionSortPriority, true);
    return p;
  }
  // One main view's calls with the answers scripted: collect, an occluder (or none), the queries.
  void Frame(std::vector<Object*> const& aQueried, std::vector<Answer> const& aAnswers, bool bOccluder = true) {
    gAnswers = aAnswers;
    gRead = 0;
    GLFunctionTable& oGL = GLFunctionTable::oTheTable;
    auto const pReal = oGL.glGetQueryObjectuivARB;
    oGL.glGetQueryObjectuivARB = &ScriptedQueryObject;
    pManager->CollectResults();
    oGL.glGetQueryObjectuivARB = pReal;
    if (bOccluder) pManager->AddOccluder(nullptr);
    for (Object* p : aQueried) pManager->AddQuery(p);
    ASSERT_TRUE(pDevice->BeginScene(true));
    pManager->SubmitQueries();
    pDevice->EndScene();
  }
  static std::vector<Answer> Zeros(unsigned int n) { return std::vector<Answer>(n, Answer{true, 0}); }
  // Reads the last submission's answers alone.
  void Collect(std::vector<Answer> const& aAnswers) {
    gAnswers = aAnswers;
    gRead = 0;
    GLFunctionTable& oGL = GLFunctionTable::oTheTable;
    auto const pReal = oGL.glGetQueryObjectuivARB;
    oGL.glGetQueryObjectuivARB = &ScriptedQueryObject;
    pManager->CollectResults();
    oGL.glGetQueryObjectuivARB = pReal;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  RendererOcclusionManager* pManager = nullptr;
  GFXMaterial* pMaterial = nullptr;
  Scene* pScene = nullptr;
  std::vector<Object*> aObjects;
  std::vector<GFXMesh*> aMeshes;
};

TEST_F(RendererOcclusionManagerTest, FourZeroAnswersCullAndOneVisibleAnswerShows) {
  Object* pA = Make(0, Vector3(0, 0, -5));
  Object* pB = Make(0, Vector3(2, 0, -5));
  // Queued twice, queried once.
  Frame({pA, pB, pA}, {});
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 2u);
  for (unsigned int i = 1; i <= 3; ++i) {
    Frame({pA, pB}, Zeros(2));
    EXPECT_EQ(pManager->GetZeroSampleCount(pA), i);
    EXPECT_FALSE(pManager->IsOccluded(pA)) << i << " zero answers still draw";
  }
  Frame({pA, pB}, Zeros(2));
  EXPECT_TRUE(pManager->IsOccluded(pA));
  EXPECT_TRUE(pManager->IsOccluded(pB));
  EXPECT_EQ(pManager->GetQueryPoolSize(), 2u) << "queries are reused";

  // One visible answer for the object read first (answers are read in address order).
  Object* pFirst = std::min(pA, pB);
  Object* pSecond = std::max(pA, pB);
  Frame({pA, pB}, {{true, 40}, {true, 0}});
  EXPECT_FALSE(pManager->IsOccluded(pFirst));
  EXPECT_EQ(pManager->GetZeroSampleCount(pFirst), 0u);
  EXPECT_TRUE(pManager->IsOccluded(pSecond));

  // An object no longer queued loses its history at the next submission.
  Frame({pFirst}, Zeros(2));
  EXPECT_EQ(pManager->GetZeroSampleCount(pSecond), 0u);

  // Option off: nothing is occluded, and the next submission drops every count.
  for (int i = 0; i < 4; ++i) Frame({pFirst}, Zeros(1));
  EXPECT_TRUE(pManager->IsOccluded(pFirst));
  pManager->Enable(false);
  EXPECT_FALSE(pManager->IsOccluded(pFirst));
  Frame({pFirst}, Zeros(1));
  pManager->Enable(true);
  EXPECT_EQ(pManager->GetZeroSampleCount(pFirst), 0u);
  EXPECT_FALSE(pManager->IsOccluded(pFirst));
}

TEST_F(RendererOcclusionManagerTest, AFrameWithoutOccludersDropsTheCounts) {
  Object* pA = Make(0, Vector3(0, 0, -5));
  for (int i = 0; i < 5; ++i) Frame({pA}, Zeros(1));
  ASSERT_TRUE(pManager->IsOccluded(pA));
  Frame({pA}, Zeros(1), false);
  EXPECT_FALSE(pManager->HasOccluders());
  EXPECT_FALSE(pManager->IsOccluded(pA));
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 0u);
}

TEST_F(RendererOcclusionManagerTest, AnAnswerNotReadyDefersTheRest) {
  std::vector<Object*> aFive;
  for (int i = 0; i < 5; ++i) aFive.push_back(Make(0, Vector3(float(i), 0, -5)));
  std::vector<Object*> aByAddress = aFive;
  std::sort(aByAddress.begin(), aByAddress.end());
  Frame(aFive, {});
  ASSERT_EQ(pManager->GetSubmittedQueryCount(), 5u);

  // The second answer is not ready: the first is applied and nothing is queued or submitted.
  Frame(aFive, {{true, 0}, {false, 0}});
  EXPECT_TRUE(pManager->IsCollectPending());
  EXPECT_EQ(pManager->GetZeroSampleCount(aByAddress[0]), 1u);
  EXPECT_EQ(pManager->GetZeroSampleCount(aByAddress[1]), 0u);
  EXPECT_EQ(pManager->GetPendingObjectCount(), 0u);
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 5u);

  // The next collection resumes at the second answer.
  Frame(aFive, Zeros(4));
  EXPECT_FALSE(pManager->IsCollectPending());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pManager->GetZeroSampleCount(aByAddress[i]), 1u) << i;
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 5u);
}

// Direct3D 9 answers queries as OpenGL does: its queries are made, issued around the box and read,
// and the same counts cull and show the object.
TEST_F(RendererOcclusionManagerTest, UnderDirect3DTheAnswersCountAsUnderOpenGL) {
  pDevice->Shutdown();
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kOcclusionQueries));
  Object* pA = Make(0, Vector3(0, 0, -5));
  long const iMadeBefore = oD3D.CountOf("CreateQuery 9");  // the device's own probe
  auto const D3DFrame = [&](bool bReady, unsigned int iSamples) {
    oD3D.bQueryReady = bReady;
    oD3D.iQuerySamples = iSamples;
    pManager->CollectResults();
    pManager->AddOccluder(nullptr);
    pManager->AddQuery(pA);
    ASSERT_TRUE(pDevice->BeginScene(true));
    pManager->SubmitQueries();
    pDevice->EndScene();
  };
  D3DFrame(true, 0);
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 1u);
  EXPECT_EQ(oD3D.CountOf("CreateQuery 9") - iMadeBefore, 1);
  EXPECT_EQ(oD3D.CountOf("Issue 2"), 1) << "begun";
  EXPECT_EQ(oD3D.CountOf("Issue 1"), 1) << "ended";
  for (unsigned int i = 1; i <= 4; ++i) {
    D3DFrame(true, 0);
    EXPECT_EQ(pManager->GetZeroSampleCount(pA), i);
  }
  EXPECT_TRUE(pManager->IsOccluded(pA));
  EXPECT_EQ(oD3D.CountOf("CreateQuery 9") - iMadeBefore, 1) << "the query is reused";
  D3DFrame(false, 0);
  EXPECT_TRUE(pManager->IsCollectPending());
  D3DFrame(true, 25);
  EXPECT_FALSE(pManager->IsCollectPending());
  EXPECT_FALSE(pManager->IsOccluded(pA));

  // The recorder goes with this test: the pooled query goes first.
  for (unsigned int h = 1; D3DObjectRegistry::GetCount() > 0 && h < 0x10000; ++h) pDevice->DestroyOcclusionQuery(h);
  pDevice->Shutdown();
}

// A small red box behind a grey wall, both in front of the camera: a real frame's queries.
TEST_F(RendererOcclusionManagerTest, ABoxBehindAWallDisappearsAndComesBackWhenTheWallMoves) {
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  Object* pCamera = Make(Object::kTypeCamera, Vector3(0, 0, 0));
  Object* pWall = Wall(-5, 20);
  Object* pBox = Shape(Vector3(0, 0, -10), Vector3(1, 1, 1), GFXColor(0xFF0000FFu));
  for (Object* p : {pCamera, pWall, pBox}) ASSERT_TRUE(pScene->AddObject(p));
  pScene->SetActiveCamera(pCamera);
  auto const Listed = [&] {
    Array<Object*> const& a = RendererTestAccess::VisibleShapes(pRenderer);
    for (unsigned int i = 0; i < a.GetCount(); ++i) {
      if (a[i] == pBox) return true;
    }
    return false;
  };
  int iFrames = 0;
  for (; iFrames < 30 && !pManager->IsOccluded(pBox); ++iFrames) {
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    pDevice->Swap();
    EXPECT_TRUE(pManager->IsOccluded(pBox) || Listed());
  }
  ASSERT_TRUE(pManager->IsOccluded(pBox)) << "culled after four zero answers";
  EXPECT_GE(iFrames, 4);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_FALSE(Listed());

  // The wall moves aside: the next answer sees the box, which is drawn again.
  pWall->GetTransform().SetTranslation(Vector3(30, 0, -5), Transform::kSpaceParent);
  pWall->Update(true);
  for (int i = 0; i < 30 && pManager->IsOccluded(pBox); ++i) {
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    pDevice->Swap();
  }
  EXPECT_FALSE(pManager->IsOccluded(pBox));
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(Listed());

  // With the option off nothing is culled, even behind the wall.
  pWall->GetTransform().SetTranslation(Vector3(0, 0, -5), Transform::kSpaceParent);
  pWall->Update(true);
  pManager->Enable(false);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(Listed());
  EXPECT_FALSE(pManager->IsOccluded(pBox));
}

// With a single query to go round, a frame queries the first of its candidates in the shuffled order,
// which for given random draws follows the order they were queued in: a view queues the reflector
// before the shape, as a frame that queues them by hand in that order does.
TEST_F(RendererOcclusionManagerTest, AViewQueuesTheReflectorsBeforeTheShapes) {
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  Object* pCamera = Make(Object::kTypeCamera, Vector3(0, 0, 0));
  Object* pWall = Wall(-20, 20);
  Object* pReflector = Make(Object::kTypeReflector, Vector3(-2, 0, -6));
  Object* pShape = Shape(Vector3(2, 0, -6), Vector3(1, 1, 1), GFXColor(0xFF0000FFu));
  for (Object* p : {pCamera, pWall, pReflector, pShape}) ASSERT_TRUE(pScene->AddObject(p));
  pScene->SetActiveCamera(pCamera);
  ASSERT_TRUE(RendererOcclusionManager::HasArea(pReflector->GetBoundingBox()));

  GLFunctionTable& oGL = GLFunctionTable::oTheTable;
  gRealGenQueries = oGL.glGenQueriesARB;
  gGenerated = 0;
  oGL.glGenQueriesARB = &OneQueryOnly;
  // The object the frame queried, counting the zero answer it is given; the other one, not queried,
  // has lost its history.
  auto const Queried = [&](auto const& Queue) -> Object* {
    Math::SetRandomSeed(4321);
    Queue();
    EXPECT_EQ(pManager->GetSubmittedQueryCount(), 1u);
    Collect(Zeros(1));
    bool const bReflector = pManager->GetZeroSampleCount(pReflector) > 0;
    bool const bShape = pManager->GetZeroSampleCount(pShape) > 0;
    return bReflector == bShape ? nullptr : (bReflector ? pReflector : pShape);
  };
  auto const ByHand = [&](Object* pFirst, Object* pSecond) {
    pManager->AddOccluder(pWall);
    pManager->AddQuery(pFirst);
    pManager->AddQuery(pSecond);
    ASSERT_TRUE(pDevice->BeginScene(true));
    pManager->SubmitQueries();
    pDevice->EndScene();
  };
  Object* pReflectorFirst = Queried([&] { ByHand(pReflector, pShape); });
  Object* pShapeFirst = Queried([&] { ByHand(pShape, pReflector); });
  Object* pView = Queried([&] {
    ASSERT_TRUE(RendererTestAccess::SetupView(pRenderer, pScene, pCamera, true));
    ASSERT_TRUE(pDevice->BeginScene(true));
    pManager->SubmitQueries();
    pDevice->EndScene();
  });
  oGL.glGenQueriesARB = gRealGenQueries;
  ASSERT_NE(pReflectorFirst, nullptr);
  ASSERT_NE(pReflectorFirst, pShapeFirst) << "the order decides";
  EXPECT_EQ(pView, pReflectorFirst);
}

// The reflection manager draws a reflector whether or not the object is active, so a view queries
// an inactive one like any other.
TEST_F(RendererOcclusionManagerTest, AViewQueriesAnInactiveReflector) {
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  Object* pCamera = Make(Object::kTypeCamera, Vector3(0, 0, 0));
  Object* pWall = Wall(-20, 20);
  Object* pReflector = Make(Object::kTypeReflector, Vector3(-2, 0, -6));
  for (Object* p : {pCamera, pWall, pReflector}) ASSERT_TRUE(pScene->AddObject(p));
  pScene->SetActiveCamera(pCamera);
  pReflector->SetActive(false);
  ASSERT_TRUE(RendererTestAccess::SetupView(pRenderer, pScene, pCamera, true));
  ASSERT_TRUE(pDevice->BeginScene(true));
  pManager->SubmitQueries();
  pDevice->EndScene();
  EXPECT_EQ(pManager->GetSubmittedQueryCount(), 1u);
}

// An object that is not occludable, or whose box holds the camera, is never queued: a view in front
// of an occluder lists the first though its history says hidden, and its next submission drops the
// history of both.
TEST_F(RendererOcclusionManagerTest, ObjectsThatCannotBeHiddenAreNeverQueued) {
  struct Case {
    char const* pName;
    Vector3 oAt, oSize;
    bool bOccludable, bListed;
  } const aCases[] = {
      {"not occludable", Vector3(0, 0, -10), Vector3(1, 1, 1), false, true},
      {"its box holds the camera", Vector3(0, 0, -1), Vector3(4, 4, 4), true, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    if (pScene) pScene->Release();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    Object* pCamera = Make(Object::kTypeCamera, Vector3(0, 0, 0));
    Object* pWall = Wall(-20, 40);
    Object* pObject = Shape(c.oAt, c.oSize, GFXColor(0xFF0000FFu));
    pObject->SetOccludable(c.bOccludable);
    for (Object* p : {pCamera, pWall, pObject}) ASSERT_TRUE(pScene->AddObject(p));
    pScene->SetActiveCamera(pCamera);
    // A history of zero answers, scripted.
    for (int i = 0; i < 5; ++i) Frame({pObject}, Zeros(1));
    Collect(Zeros(1));
    ASSERT_GE(pManager->GetZeroSampleCount(pObject), 4u);

    ASSERT_TRUE(RendererTestAccess::SetupView(pRenderer, pScene, pCamera, true));
    EXPECT_TRUE(pManager->HasOccluders());
    EXPECT_EQ(pManager->GetPendingObjectCount(), 0u) << "not queued";
    Array<Object*> const& a = RendererTestAccess::VisibleShapes(pRenderer);
    bool bListed = false;
    for (unsigned int i = 0; i < a.GetCount(); ++i) bListed = bListed || a[i] == pObject;
    EXPECT_EQ(bListed, c.bListed);
    ASSERT_TRUE(pDevice->BeginScene(true));
    pManager->SubmitQueries();
    pDevice->EndScene();
    EXPECT_EQ(pManager->GetZeroSampleCount(pObject), 0u) << "its history is dropped";
  }
}

// A point's or a line's box (a curve's) passes no samples wherever it stands: such objects are not
// queried, and stay drawn in front of an occluder; a flat box facing the view is queried and seen.
TEST_F(RendererOcclusionManagerTest, AnObjectWhoseBoxHasNoAreaIsNeverCulled) {
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  Object* pCamera = Make(Object::kTypeCamera, Vector3(0, 0, 0));
  Object* pWall = Wall(-8, 20);
  for (Object* p : {pCamera, pWall}) ASSERT_TRUE(pScene->AddObject(p));
  pScene->SetActiveCamera(pCamera);
  struct {
    char const* pName;
    Vector3 oSize;
    bool bQueried;
  } const aCases[] = {
      {"a line", Vector3(2, 0, 0), false},
      {"a point", Vector3(0, 0, 0), false},
      {"a flat square facing the view", Vector3(2, 2, 0), true},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    Object* pThin = Shape(Vector3(0, 0, -4), oCase.oSize, GFXColor(0xFF0000FFu));
    ASSERT_TRUE(pScene->AddObject(pThin));
    EXPECT_EQ(RendererOcclusionManager::HasArea(pThin->GetBoundingBox()), oCase.bQueried);
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(pRenderer->Draw(pScene, true));
      pDevice->Swap();
    }
    EXPECT_FALSE(pManager->IsOccluded(pThin));
    Array<Object*> const& a = RendererTestAccess::VisibleShapes(pRenderer);
    bool bListed = false;
    for (unsigned int i = 0; i < a.GetCount(); ++i) bListed = bListed || a[i] == pThin;
    EXPECT_TRUE(bListed);
    pScene->RemoveObject(pThin, true);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
