// The renderer's edition manager on a hidden window of the test display, in editor mode: the query
// queues drawn in order through the recording GL table and emptied with their storage kept, the
// prepare-draw callbacks' order, what value queries show, the queries of objects found again at
// drawing time, the helper, sound and camera gizmos, reflector and occluder outlines and object
// tags, the measure and brushes, the sectors, the selected objects' bounding boxes, the navigation
// nodes' colour passes and paths, roads, mask colours, tool handles and the info box; in player
// mode no manager and no crash of the shadow manager's debug drawing; and an editor frame against a
// golden Targa.
//
// Goldens change only on an explicit switch: VOX_WRITE_GOLDENS=1 writes the pictures the test draws
// into tests/EditionLevel/Rendering/Goldens/ instead of comparing (then look at them before committing).

#include "EditionLevel/Rendering/RendererEditionManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectOccluderAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainMaskMap.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GoldenPicture.h"
#include "Support/RecordingGL.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {

// Runs one pass of the manager alone, without a whole Draw. The reflector, occluder, tag, measure,
// brush, road and path passes queue queries, which the tests then read from the queues and clear.
// The camera, sector, navigation mesh, info box and tool passes issue GL calls at once, so the
// tests wrap them in BeginScene and EndScene and read the recorded calls instead.
class RendererEditionManagerTestAccess {
public:
  static unsigned int Capacity3D(RendererEditionManager const& m) { return m.a3DQueries.GetCapacity(); }
  static unsigned int Capacity2D(RendererEditionManager const& m) { return m.a2DQueries.GetCapacity(); }
  // Tests that call the camera or sector pass directly set the manager's scene first, since no
  // Draw has been given one. DrawTool below does it by itself.
  static void SetScene(RendererEditionManager& m, Scene* pScene) { m.pScene = pScene; }
  static void DrawCamera(RendererEditionManager& m, Object* pObject) { m.DrawCameraObject(pObject); }
  static bool DrawNavMesh(RendererEditionManager& m, Scene* pScene) { return m.DrawNavMesh(pScene); }
  static bool DrawInfoBox(RendererEditionManager& m, Scene* pScene) { return m.DrawInfoBox(pScene); }
  static void FillMaskColors(TerrainMaskMap const& oMask, unsigned int iSize, GFXVertexBuffer* pBuffer) {
    RendererEditionManager::FillMaskColors(oMask, iSize, pBuffer);
  }
  static bool DrawTerrainGizmos(RendererEditionManager& m, Scene* pScene) { return m.DrawTerrainGizmos(pScene); }
  static void DrawReflector(RendererEditionManager& m, Object* pObject) { m.DrawReflectorObject(pObject); }
  static void DrawOccluder(RendererEditionManager& m, Object* pObject) { m.DrawOccluderObject(pObject); }
  static bool DrawObjectTags(RendererEditionManager& m, Scene* pScene) { return m.DrawObjectTags(pScene); }
  static bool DrawMeasureDistance(RendererEditionManager& m, Scene* pScene) { return m.DrawMeasureDistance(pScene); }
  static bool DrawPaintTool(RendererEditionManager& m, Scene* pScene) { return m.DrawPaintTool(pScene); }
  static bool DrawSectors(RendererEditionManager& m, Scene* pScene) { return m.DrawSectors(pScene); }
  static bool DrawObjectNavPath(RendererEditionManager& m, Object* pObject, Scene* pScene) {
    return m.DrawObjectNavPath(pObject, pScene);
  }
  static bool DrawTool(RendererEditionManager& m, Scene* pScene) {
    m.pScene = pScene;
    return m.DrawTool(pScene);
  }
};

class RendererShadowManagerTestAccess {
public:
  static void SetDebugDraw(RendererShadowManager& m, bool b) { m.bDebugDraw = b; }
  // Of a source whose map 0 looks through the identity: the cube from (-1, -1, 0) to (1, 1, 1).
  static void DebugDrawLightFrustum(RendererShadowManager& m) {
    // A source is added just when there is none, so that index 0 exists even before a frame was
    // drawn. A second call, or one after the renderer made its own sources, uses what is already
    // there.
    if (m.aSources.IsEmpty()) {
      RendererShadowManager::ShadowSource oSource;
      oSource.aProjMatrices[0].SetIdentity();
      oSource.aViewMatrices[0].SetIdentity();
      m.aSources.Add(oSource);
    }
    m.DebugDrawLightFrustum(0, 0);
  }
};

namespace {

using Access = RendererEditionManagerTestAccess;
using Manager = RendererEditionManager;
// Side in pixels of the square window and of its golden picture. The editor frame's test also
// looks into fixed pixel areas, such as the corner up to 30, so another size needs those areas and
// the golden changed with it.
constexpr unsigned short kSide = 128;

// The primitive mode of every draw call made, in order (GL_LINES 1, GL_LINE_STRIP 3, GL_TRIANGLES 4...).
std::vector<int> DrawModes(Testing::RecordingGL const& oGL) {
  std::vector<int> aModes;
  for (std::string const& s : oGL.aDetailedCalls) {
    // The mode is the first argument of each of these calls, so the number after the parenthesis
    // is enough: "glDrawElements(4, ..." gives 4. The range call is matched without its
    // parenthesis, so a name with a suffix counts too. Points sent through glBegin are not counted
    // here; the navigation node test reads those calls itself.
    if (s.rfind("glDrawElements(", 0) == 0 || s.rfind("glDrawArrays(", 0) == 0 || s.rfind("glDrawRangeElements", 0) == 0) {
      aModes.push_back(std::atoi(s.c_str() + s.find('(') + 1));
    }
  }
  return aModes;
}

// Starts a kernel in the mode eMode names, opens the device, and makes a temporary scene with an
// active camera. Tests add objects through Add and Shape, set what is displayed through pEdition,
// then either draw whole frames or run single passes through Access. In player mode pManager and
// pEdition are null, which is why the editor tests begin by asserting pManager.
class RendererEditionManagerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(eMode));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    // The recording table compiles no program: the fixed function draws.
    pDevice->EnableVertexPrograms(false);
    pDevice->EnableFragmentPrograms(false);
    pRenderer = oKernel.GetMainRenderer();
    ASSERT_NE(pRenderer, nullptr);
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    // Opaque black: the editor frame's test takes every pixel that is not 0 in its grid area for a
    // grid line.
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
    pCamera = Add(Object::kTypeCamera, Vector3(0.0f, 6.0f, 12.0f));
    // 0.46 is about atan(6 / 12), the angle between the horizontal and the line from the camera at
    // height 6 and distance 12 to the origin. The tests place their objects around the origin and
    // count on it being in view.
    pCamera->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1, 0, 0), 0.46f), Transform::kSpaceParent);
    pCamera->Update(true);
    pScene->SetActiveCamera(pCamera);
    pManager = pRenderer->GetEditionManager();
    pEdition = pScene->GetEditionManager();
  }
  void TearDown() override {
    for (GFXMesh* p : aMeshes) p->Release();
    // GoogleTest runs TearDown even when an ASSERT ended SetUp early, so the scene and the device
    // may still be null. The order matters: the scene is released while the device is up, and the
    // device is shut down before the kernel that handed it out goes.
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, true);
  }
  // A horizontal square mesh of that size facing up, centred at the point.
  GFXMesh* Plane(float fSize) {
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    // The two axes are Z and X, and Z cross X is +Y, so the square faces up. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GeneratePlane(pMesh->CreateSubset(), Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f),
                                                                Vector3(1.0f, 0.0f, 0.0f), fSize, fSize, fSize));
    // The volumes are computed from the subset's vertices, so this has to follow the generation.
    pMesh->ComputeBoundingVolumes();
    return pMesh;
  }
  Object* Shape(Vector3 const& oAt, GFXMesh* pMesh) {
    Object* p = Add(Object::kTypeShape, oAt);
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    // Add updated the object before it had a mesh, so it is updated again now that there is one.
    p->Update(true);
    return p;
  }
  // Every pixel as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Pixels() {
    return Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
  }

  // SetUp reads this, so a derived fixture that wants another mode must set it in its constructor.
  Kernel::Mode eMode = Kernel::kModeEditor;
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  Manager* pManager = nullptr;
  SceneEditionManager* pEdition = nullptr;
  // Holds one reference to each mesh, given back in TearDown. A test that creates a mesh by itself
  // pushes it here rather than releasing it.
  std::vector<GFXMesh*> aMeshes;
};

TEST_F(RendererEditionManagerTest, QueriesAreDrawnInOrderThenBothQueuesEmptyKeepingTheirStorage) {
  ASSERT_NE(pManager, nullptr);
  ASSERT_NE(pEdition, nullptr);
  pEdition->SetDisplayFilter(0);  // only the queries draw
  GFXColor const oRed(0xFF000080u);
  pManager->QueryDraw3DLine(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), oRed);
  pManager->QueryDraw3DLine(Vector3(2.0f), Vector3(2.0f), oRed);  // ends coincide: nothing
  pManager->QueryDraw3DCircle(Vector3(0.0f), Vector3(0.0f, -1.0f, 0.0f), 1.0f, oRed);
  pManager->QueryDraw3DSphere(Vector3(0.0f), 1.0f, oRed);
  pManager->QueryDraw3DBox(Vector3(0.0f), Quaternion(0, 0, 0, 1), Vector3(1.0f), oRed);
  pManager->QueryDraw2DText("text", Vector2(0.0f, 0.0f), 0.1f, oRed);  // no font here: drawn as nothing
  pManager->QueryDraw2DRectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), oRed);
  ASSERT_EQ(pManager->GetQuery3DCount(), 5u);
  ASSERT_EQ(pManager->GetQuery2DCount(), 2u);
  EXPECT_EQ(pManager->GetQuery3DAt(2).aPoints[1].y, -1.0f) << "the normal is kept normalised";
  // Taken while the queues are full and compared after the draw: emptying must reset the counts
  // but keep the memory, so that frames with similar queries do not allocate again.
  unsigned int const i3D = Access::Capacity3D(*pManager), i2D = Access::Capacity2D(*pManager);

  ASSERT_TRUE(pDevice->BeginScene(true));
  // The recorder is made after BeginScene, so the modes read below come from the manager's drawing
  // and not from the start of the frame.
  Testing::RecordingGL oGL;
  EXPECT_TRUE(pManager->Draw(pScene, pCamera));
  pDevice->EndScene();
  std::vector<int> const aModes = DrawModes(oGL);
  GFXMesh* pSphere = pManager->GetInternalMesh(3);
  GFXMesh* pBox = pManager->GetInternalMesh(10);
  ASSERT_GE(aModes.size(), 4u);
  EXPECT_EQ(aModes[0], 1) << "the line (the empty one draws nothing)";
  EXPECT_EQ(aModes[1], 3) << "the circle's line strip";
  // A subset of primitive type 0 is a triangle list and must arrive as GL_TRIANGLES, 4. The same
  // goes for the box on the next line.
  EXPECT_EQ(aModes[2], int(pSphere->GetSubsetAt(0)->GetPrimitiveType() == 0 ? 4 : aModes[2]));
  EXPECT_EQ(aModes[3], int(pBox->GetSubsetAt(0)->GetPrimitiveType() == 0 ? 4 : aModes[3]));
  // Seven queries give five draws: the line whose ends coincide and the text without a font add
  // none. The rectangle comes last because the 2D queue is drawn after the 3D one.
  EXPECT_EQ(aModes.size(), 5u) << "then the rectangle";
  EXPECT_EQ(pManager->GetQuery3DCount(), 0u);
  EXPECT_EQ(pManager->GetQuery2DCount(), 0u);
  EXPECT_EQ(Access::Capacity3D(*pManager), i3D);
  EXPECT_EQ(Access::Capacity2D(*pManager), i2D);
  // The colour's alpha was 0x80, and the material is shared by the queries. An opacity left below
  // 1 would carry over to whatever uses the material next.
  EXPECT_FLOAT_EQ(pManager->GetInternalMaterial(19)->GetOpacity(), 1.0f) << "the query material's opacity comes back";
}

TEST_F(RendererEditionManagerTest, TheInternalMeshesAndMaterialsAreMade) {
  ASSERT_NE(pManager, nullptr);
  // Indexed by mesh number. A mesh added at the end without a value here would be expected to have
  // 0 subsets and fail. The meshes of two subsets are those drawn in two parts, which the tool
  // test counts as two draws each.
  unsigned int const aSubsets[Manager::kMeshCount] = {1, 1, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1};
  for (unsigned int i = 0; i < Manager::kMeshCount; ++i) {
    ASSERT_NE(pManager->GetInternalMesh(i), nullptr) << i;
    EXPECT_EQ(pManager->GetInternalMesh(i)->GetSubsetCount(), aSubsets[i]) << i;
  }
  // Colours are 0xRRGGBBAA. Materials 0 and 1 carry the same dark red, first as diffuse, which
  // needs light, then as emissive, which shows without any. 16 and 17 do the same with a grey, and
  // 18 is black in both. Specular stays black in each one listed.
  struct Case {
    unsigned int i, iEmissive, iDiffuse;
  } const aCases[] = {{0, 0x000000FFu, 0x800000FFu}, {1, 0x800000FFu, 0x000000FFu}, {6, 0x000000FFu, 0x808000FFu},
                      {11, 0x804000FFu, 0x000000FFu}, {16, 0x000000FFu, 0x404040FFu}, {17, 0x404040FFu, 0x000000FFu},
                      {18, 0x000000FFu, 0x000000FFu}};
  for (Case const& c : aCases) {
    GFXMaterial const* m = pManager->GetInternalMaterial(c.i);
    ASSERT_NE(m, nullptr) << c.i;
    EXPECT_EQ(m->GetEmissive().GetValue(), c.iEmissive) << c.i;
    EXPECT_EQ(m->GetDiffuse().GetValue(), c.iDiffuse) << c.i;
    EXPECT_EQ(m->GetSpecular().GetValue(), 0x000000FFu) << c.i;
  }
}

TEST_F(RendererEditionManagerTest, PrepareDrawCallbacksRunByDecreasingPriorityOnce) {
  ASSERT_NE(pManager, nullptr);
  // Static because the callback is registered as a plain function pointer, so the lambda can
  // capture nothing. It is cleared first because it outlives the test when tests are repeated in
  // one process.
  static std::vector<int> aRan;
  aRan.clear();
  auto const Callback = [](Manager*, void* pUser) { aRan.push_back(*static_cast<int*>(pUser)); };
  int a = 1, b = 2, c = 3;
  pManager->RegisterPrepareDrawCallback(Callback, &a, 5);
  pManager->RegisterPrepareDrawCallback(Callback, &b, 9);
  pManager->RegisterPrepareDrawCallback(Callback, &c, 5);
  // A registration is known by its function and user pointer together. This pair exists already,
  // so the new priority does not add a second entry and the callback runs once a frame.
  pManager->RegisterPrepareDrawCallback(Callback, &a, 7);  // already there: ignored
  ASSERT_EQ(pManager->GetPrepareDrawCallbackCount(), 3u);
  pEdition->SetDisplayFilter(0);
  EXPECT_TRUE(pManager->Draw(pScene, pCamera));
  // b has the highest priority, 9. a and c share 5 and run in the order they were registered,
  // which gives 2, 1, 3.
  EXPECT_EQ(aRan, (std::vector<int>{2, 1, 3}));

  pManager->UnregisterPrepareDrawCallback(Callback, &a);
  pManager->UnregisterPrepareDrawCallback(Callback, &a);  // nothing left to remove
  ASSERT_EQ(pManager->GetPrepareDrawCallbackCount(), 2u);
  EXPECT_EQ(pManager->GetPrepareDrawCallbackAt(0).pUser, &b);
  EXPECT_EQ(pManager->GetPrepareDrawCallbackAt(1).pUser, &c);
  // The user pointers lead to locals of this test while the manager lives on until TearDown, so
  // the remaining callbacks are taken out before the locals go.
  pManager->UnregisterPrepareDrawCallback(Callback, &b);
  pManager->UnregisterPrepareDrawCallback(Callback, &c);
}

TEST_F(RendererEditionManagerTest, TheUpVectorIsNeverAlongTheNormal) {
  struct Case {
    // World Y serves as the up vector until the normal comes close to it; then their cross product
    // would shrink towards zero and give no usable side axis. A nearly vertical 0.999 already gets
    // Z, exactly as 1 does. The sign follows the normal: pointing down gives -Z. Results are
    // compared exactly, so no rounding is allowed for.
    Vector3 oNormal, oUp;
  } const aCases[] = {{Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},
                      {Vector3(0.0f, 0.999f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},
                      {Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f)},
                      {Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
                      {Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f)}};
  for (Case const& c : aCases) EXPECT_TRUE(Manager::ComputeUpVector(c.oNormal) == c.oUp) << c.oNormal.y;
}

TEST_F(RendererEditionManagerTest, ValueQueriesShowTheirFormatsAndTextsAreCopied) {
  ASSERT_NE(pManager, nullptr);
  char aCaller[16] = "before";
  pManager->QueryDraw2DText(aCaller, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  // The caller's buffer changes between the query and the formatting. "before" must still come
  // out, which it would not if the query kept the pointer.
  std::strcpy(aCaller, "after");
  pManager->QueryDraw2DValueFloat(1.234f, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  pManager->QueryDraw2DValueU32(4294967295u, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  pManager->QueryDraw2DValueS32(-7, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  pManager->QueryDraw2DValueVector2(Vector2(1.0f, 2.0f), Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  pManager->QueryDraw2DValueVector3(Vector3(1.0f, -2.5f, 3.0f), Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  // The widest value a float gives with two decimals: a sign, 39 digits, a point and 2 decimals
  // are 43 characters. Three of them with two brackets and two commas make 133, below the 3 * 48 +
  // 8 = 152 checked further down.
  pManager->QueryDraw2DValueVector3(Vector3(-3.4e38f, -3.4e38f, -3.4e38f), Vector2(0.0f, 0.0f), 0.1f,
                                    GFXColor(0xFFFFFFFFu));
  std::string const aExpected[] = {"before", "1.23", "4294967295", "-7", "[1.00,2.00]", "[1.00,-2.50,3.00]"};
  ASSERT_EQ(pManager->GetQuery2DCount(), 7u);
  char aText[256];
  for (unsigned int i = 0; i < 6; ++i) {
    pManager->FormatQueryText(pManager->GetQuery2DAt(i), aText, sizeof(aText));
    EXPECT_EQ(std::string(aText), aExpected[i]) << i;
  }
  // The longest value still fits the buffer the drawing formats into.
  pManager->FormatQueryText(pManager->GetQuery2DAt(6), aText, sizeof(aText));
  EXPECT_LT(std::strlen(aText), 3u * 48u + 8u);

  // A long text is kept whole, and each text keeps its own while later ones are queued.
  std::string const sLong(300, 'x');
  pManager->QueryDraw2DText(sLong.c_str(), Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  // A null text is queued like any other and reads back as an empty string, so the count goes from
  // 7 to 9 and the caller needs no check of its own.
  pManager->QueryDraw2DText(nullptr, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
  ASSERT_EQ(pManager->GetQuery2DCount(), 9u);
  char aWhole[512];
  pManager->FormatQueryText(pManager->GetQuery2DAt(7), aWhole, sizeof(aWhole));
  EXPECT_EQ(std::string(aWhole), sLong);
  EXPECT_EQ(std::string(pManager->GetQueryText(pManager->GetQuery2DAt(0))), "before");
  EXPECT_EQ(std::string(pManager->GetQueryText(pManager->GetQuery2DAt(8))), "");
  EXPECT_EQ(std::string(pManager->GetQueryText(pManager->GetQuery2DAt(1))), "") << "a value query has no text";
  // Nothing is drawn in this test, so the queues have to be emptied by hand.
  pManager->ClearQueries();
}

TEST_F(RendererEditionManagerTest, AnObjectQueryFollowsTheObjectAndDrawsNothingOnceItIsGone) {
  ASSERT_NE(pManager, nullptr);
  pEdition->SetDisplayFilter(0);
  Object* pTarget = Add(Object::kTypeGroup, Vector3(1.0f, 0.0f, 0.0f));
  {
    pManager->QueryDraw3DLine(Vector3(0.0f), pTarget, GFXColor(0xFFFFFFFFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    pManager->Draw(pScene, pCamera);
    pDevice->EndScene();
    EXPECT_EQ(DrawModes(oGL), (std::vector<int>{1}));
  }
  {
    pManager->QueryDraw3DSphere(pTarget, 1.0f, GFXColor(0xFFFFFFFFu));
    pManager->QueryDraw3DLine(pTarget, Vector3(0.0f), GFXColor(0xFFFFFFFFu));
    // The object leaves the scene between the query and the drawing. A pointer kept in the query
    // could dangle at that moment, so the object has to be looked up again when the query is
    // drawn. The test does not touch pTarget after this either.
    pScene->RemoveObject(pTarget, true);
    ASSERT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    pManager->Draw(pScene, pCamera);
    pDevice->EndScene();
    EXPECT_TRUE(DrawModes(oGL).empty()) << "the queries of a removed object draw nothing";
  }
}

TEST_F(RendererEditionManagerTest, GizmoSizesAndSoundRings) {
  // The tangent of this field of view is 0.25, and the coefficient checked below is twice that,
  // 0.5. The camera is also moved to the origin, so the distance to a point is simply its length.
  pCamera->GetCameraAttributes()->SetFov(std::atan(0.25f));
  pCamera->GetTransform().SetTranslation(Vector3(0.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
  ASSERT_NEAR(pCamera->GetCameraAttributes()->GetCoef2dTo3d(), 0.5f, 1e-6f);
  // 7.5 is 1000 * 0.5 * 0.015, the distance times the coefficient times a fixed share of the
  // screen. At the camera's own position the distance is 0, and the size stops at 0.001 instead of
  // vanishing.
  EXPECT_NEAR(Manager::ComputeHelperSize(pCamera, Vector3(0.0f, 0.0f, -1000.0f)), 7.5f, 1e-3f);
  EXPECT_FLOAT_EQ(Manager::ComputeHelperSize(pCamera, Vector3(0.0f)), 0.001f);

  // With a reference distance and a rolloff of 1, ring i has the radius 1 + 1.25 i and the opacity
  // 1 / (1 + 1.25 i). Ring 3 gives 1 / 4.75 = 0.2105, written here as 0.21. The values are rounded
  // to two decimals, hence the tolerance of 0.005.
  float const aOpacities[8] = {1.0f, 0.44f, 0.29f, 0.21f, 0.17f, 0.14f, 0.12f, 0.10f};
  for (unsigned int i = 0; i < 8; ++i) {
    float r, fOpacity;
    Manager::ComputeSoundAttenuationRing(1.0f, 1.0f, i, r, fOpacity);
    EXPECT_NEAR(r, 1.0f + 1.25f * float(i), 1e-5f) << i;
    EXPECT_NEAR(fOpacity, aOpacities[i], 0.005f) << i;
  }
  float r, fOpacity;
  // A rolloff of 0 means the sound does not fade, so there is no distance to step by: ring 5 lies
  // on the reference distance of 2 like the first.
  Manager::ComputeSoundAttenuationRing(2.0f, 0.0f, 5, r, fOpacity);
  EXPECT_EQ(r, 2.0f) << "no rolloff: a step of 0";
  Manager::ComputeSoundAttenuationRing(0.0f, 1.0f, 0, r, fOpacity);
  EXPECT_EQ(fOpacity, 1.0f) << "a reference distance of 0 is not 0 / 0";
}

TEST_F(RendererEditionManagerTest, ASelectedCameraIsOpaqueAndAnUnselectedOneHalfSeenWithoutDepthWrites) {
  ASSERT_NE(pManager, nullptr);
  Object* pOther = Add(Object::kTypeCamera, Vector3(0.0f));
  Access::SetScene(*pManager, pScene);
  for (bool bSelected : {false, true}) {
    SCOPED_TRACE(bSelected ? "selected" : "not selected");
    if (bSelected) pEdition->ToggleObjectSelection(pOther);
    ASSERT_EQ(pOther->GetEditionData()->IsSelected(), bSelected);
    ASSERT_TRUE(pDevice->BeginScene(true));
    // Depth writes are on before the recording starts, so a glDepthMask(0) among the calls comes
    // from the camera's drawing. The calls are copied before EndScene for the same reason.
    pDevice->SetDepthBufferAcces(true, true);
    Testing::RecordingGL oGL;
    Access::DrawCamera(*pManager, pOther);
    std::vector<std::string> const aCalls = oGL.aDetailedCalls;
    EXPECT_FALSE(DrawModes(oGL).empty());
    pDevice->EndScene();
    bool bMaskOff = false;
    for (std::string const& s : aCalls) bMaskOff = bMaskOff || s == "glDepthMask(0)";
    EXPECT_EQ(bMaskOff, !bSelected);
    // Both materials are shared and changed for the half-seen camera. They must be opaque and
    // write depth again in either case, or the next gizmo drawn with them would inherit the
    // change.
    for (unsigned int i : {17u, 18u}) {
      EXPECT_FLOAT_EQ(pManager->GetInternalMaterial(i)->GetOpacity(), 1.0f);
      EXPECT_TRUE(pManager->GetInternalMaterial(i)->UseDepthWrite());
    }
  }
}

// Reflectors and occluders are outlined by queued lines, brighter when selected; a tag shows as a text
// at its object's place on screen while the object is in view.
TEST_F(RendererEditionManagerTest, ReflectorsAndOccludersAreOutlinedAndTagsNameTheirObjectsInView) {
  ASSERT_NE(pManager, nullptr);
  using Segment = std::pair<Vector3, Vector3>;
  // Turns the queue into pairs of end points, checking kind and colour on the way, and empties it
  // so that the next pass starts from nothing.
  auto const Lines = [&](unsigned int iColour) {
    std::vector<Segment> aLines;
    for (unsigned int i = 0; i < pManager->GetQuery3DCount(); ++i) {
      Manager::DrawQuery const& q = pManager->GetQuery3DAt(i);
      EXPECT_EQ(q.iKind, unsigned(Manager::kQueryLine));
      EXPECT_EQ(q.oColor.GetValue(), iColour);
      aLines.emplace_back(q.aPoints[0], q.aPoints[1]);
    }
    pManager->ClearQueries();
    return aLines;
  };
  auto const ExpectLines = [](std::vector<Segment> const& aGot, std::vector<Segment> const& aWanted) {
    ASSERT_EQ(aGot.size(), aWanted.size());
    for (size_t i = 0; i < aGot.size(); ++i) {
      EXPECT_TRUE(aGot[i].first.IsEqualTo(aWanted[i].first, 1e-4f)) << i;
      EXPECT_TRUE(aGot[i].second.IsEqualTo(aWanted[i].second, 1e-4f)) << i;
    }
  };

  // The reflector's corners (+-sx, +-sy, 0) go through its global matrix, which scales them again.
  Object* pReflector = Add(Object::kTypeReflector, Vector3(1.0f, 2.0f, 3.0f));
  pReflector->GetTransform().SetScale(Vector3(2.0f, 3.0f, 1.0f));
  pReflector->Update(true);
  // Worked through for scale (2, 3, 1) at (1, 2, 3): a corner (2, 3, 0) is scaled again to (4, 9,
  // 0) and moved to (5, 11, 3), and the opposite one goes from (-4, -9, 0) to (-3, -7, 3).
  std::vector<Vector3> const aCorners = {Vector3(-3.0f, -7.0f, 3.0f), Vector3(-3.0f, 11.0f, 3.0f), Vector3(5.0f, 11.0f, 3.0f),
                                         Vector3(5.0f, -7.0f, 3.0f)};
  std::vector<Segment> aOutline;
  // The modulo joins the last corner to the first, so four corners give four lines.
  for (unsigned int i = 0; i < 4; ++i) aOutline.emplace_back(aCorners[i], aCorners[(i + 1) % 4]);
  Object* pOccluder = Add(Object::kTypeOccluder, Vector3(0.0f, 0.0f, -5.0f));
  pOccluder->GetOccluderAttributes()->AddTriangle(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
  Vector3 const a(0.0f, 0.0f, -5.0f), b(1.0f, 0.0f, -5.0f), c(0.0f, 1.0f, -5.0f);
  std::vector<Segment> const aTriangle = {{a, b}, {b, c}, {c, a}};
  for (bool bSelected : {false, true}) {
    SCOPED_TRACE(bSelected ? "selected" : "not selected");
    if (bSelected) {
      pEdition->ToggleObjectSelection(pReflector);
      pEdition->ToggleObjectSelection(pOccluder);
    }
    Access::DrawReflector(*pManager, pReflector);
    // Selecting a reflector raises its alpha from 0x80 to 0xFF and keeps the colour. An occluder
    // keeps its full alpha and gets a brighter colour instead.
    ExpectLines(Lines(bSelected ? 0x2020FFFFu : 0x2020FF80u), aOutline);
    Access::DrawOccluder(*pManager, pOccluder);
    ExpectLines(Lines(bSelected ? 0xFF00FFFFu : 0x640064FFu), aTriangle);
  }

  Object* pSeen = Add(Object::kTypeGroup, Vector3(0.0f));
  // The camera stands at z = 12 and faces the origin, so an object at z = 40 is behind it. Its tag
  // must not be queued, although a projection alone could still give it a place on the screen.
  Object* pBehind = Add(Object::kTypeGroup, Vector3(0.0f, 6.0f, 40.0f));
  pEdition->SetDisplayFilter(0x7FF);
  ASSERT_TRUE(pScene->AddObjectTag("seen", pSeen->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("behind", pBehind->GetID()));
  // The tag pass is called directly and no frame was drawn before it, so the test computes the
  // camera's matrices itself.
  pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
  EXPECT_TRUE(Access::DrawObjectTags(*pManager, pScene));
  ASSERT_EQ(pManager->GetQuery2DCount(), 1u);
  Manager::DrawQuery const& q = pManager->GetQuery2DAt(0);
  EXPECT_EQ(std::string(pManager->GetQueryText(q)), "seen");
  EXPECT_FLOAT_EQ(q.fRadius, 0.025f);
  EXPECT_EQ(q.oColor.GetValue(), 0xFFFFFFFFu);
  Vector3 const oOnScreen =
      pCamera->GetCameraAttributes()->GetViewProjMatrix().TransformVector44(pSeen->GetBoundingBox().GetCenter());
  EXPECT_TRUE(q.aPoints2D[0].IsEqualTo(Vector2(oOnScreen.x, oOnScreen.y), 1e-5f));
  pManager->ClearQueries();
}

// The measure shows its line and length; the brush of mode 1 is a sphere and a circle, the brushes of
// modes 2 to 4 their closed circles of three vertices or more.
TEST_F(RendererEditionManagerTest, TheMeasureShowsItsLengthAndEachBrushItsShape) {
  ASSERT_NE(pManager, nullptr);
  pEdition->SetMeasureDistanceStart(Vector3(1.0f, 0.0f, 0.0f));
  // From (1, 0, 0) to (4, 4, 0) is a step of (3, 4, 0), whose length is 5, shown as "5.00".
  pEdition->SetMeasureDistanceEnd(Vector3(4.0f, 4.0f, 0.0f));
  EXPECT_FALSE(Access::DrawMeasureDistance(*pManager, pScene)) << "measure mode 0";
  pEdition->SetMeasureMode(static_cast<SceneEditionManager::MeasureMode>(1));
  EXPECT_TRUE(Access::DrawMeasureDistance(*pManager, pScene));
  ASSERT_EQ(pManager->GetQuery3DCount(), 1u);
  EXPECT_EQ(pManager->GetQuery3DAt(0).iKind, unsigned(Manager::kQueryLine));
  EXPECT_EQ(pManager->GetQuery3DAt(0).oColor.GetValue(), 0x808022FFu);
  EXPECT_TRUE(pManager->GetQuery3DAt(0).aPoints[1].IsEqualTo(Vector3(4.0f, 4.0f, 0.0f), 1e-6f));
  ASSERT_EQ(pManager->GetQuery2DCount(), 1u);
  char aText[64];
  pManager->FormatQueryText(pManager->GetQuery2DAt(0), aText, sizeof(aText));
  EXPECT_EQ(std::string(aText), "5.00");
  EXPECT_TRUE(pManager->GetQuery2DAt(0).aPoints2D[0].IsEqualTo(Vector2(0.0f, -0.75f), 1e-6f));
  EXPECT_FLOAT_EQ(pManager->GetQuery2DAt(0).fRadius, 0.05f);
  pManager->ClearQueries();

  pEdition->SetPaintBrushPosition(Vector3(2.0f, 0.0f, 0.0f));
  pEdition->SetPaintBrushSize(3.0f);
  pEdition->AddPaintBrushInnerCircleVertex(Vector3(0.0f));
  pEdition->AddPaintBrushInnerCircleVertex(Vector3(1.0f, 0.0f, 0.0f));
  for (Vector3 const& v : {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)}) {
    pEdition->AddPaintBrushOuterCircleVertex(v);
  }
  struct Case {
    unsigned int iMode;
    std::vector<std::pair<unsigned int, unsigned int>> aKindsAndColours;
  } const aCases[] = {
      {0, {}},
      {1, {{Manager::kQuerySphere, 0x80802244u}, {Manager::kQueryCircle, 0x808022FFu}}},
      {2, std::vector<std::pair<unsigned int, unsigned int>>(3, {Manager::kQueryLine, 0x808022FFu})},
      {4, std::vector<std::pair<unsigned int, unsigned int>>(3, {Manager::kQueryLine, 0x808022FFu})},
      {5, {}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.iMode);
    pEdition->SetPaintMode(static_cast<SceneEditionManager::PaintMode>(c.iMode));
    Access::DrawPaintTool(*pManager, pScene);
    std::vector<std::pair<unsigned int, unsigned int>> aGot;
    for (unsigned int i = 0; i < pManager->GetQuery3DCount(); ++i) {
      aGot.emplace_back(pManager->GetQuery3DAt(i).iKind, pManager->GetQuery3DAt(i).oColor.GetValue());
    }
    EXPECT_EQ(aGot, c.aKindsAndColours);
    if (c.iMode == 1) {
      EXPECT_FLOAT_EQ(pManager->GetQuery3DAt(0).fRadius, 3.0f);
      EXPECT_TRUE(pManager->GetQuery3DAt(1).aPoints[0].IsEqualTo(Vector3(2.0f, 0.0f, 0.0f), 1e-6f));
    }
    if (c.iMode == 2) {
      EXPECT_TRUE(pManager->GetQuery3DAt(2).aPoints[1].IsEqualTo(Vector3(0.0f), 1e-6f)) << "the outer circle closes";
    }
    pManager->ClearQueries();
  }
}

// With nothing selected every leaf sector shows as a box; with an object selected, only its sector.
TEST_F(RendererEditionManagerTest, SectorsShowAllLeavesOrTheSelectedObjectsOwn) {
  ASSERT_NE(pManager, nullptr);
  SceneSectorManager* pSectors = pScene->GetSectorManager();
  ASSERT_NE(pSectors, nullptr);
  // Two floors far apart on the diagonal make the scene split into more than one leaf, without
  // which showing every leaf and showing one sector could not be told apart.
  Object* pNear = Shape(Vector3(-30.0f, 0.0f, -30.0f), Plane(4.0f));
  Shape(Vector3(30.0f, 0.0f, 30.0f), Plane(4.0f));
  ASSERT_TRUE(pSectors->Sectorize());
  // The object was placed before the sectors existed, so it is updated again before its sector is
  // read.
  pNear->Update(true);
  unsigned int iLeaves = 0;
  for (unsigned int i = 0; i < pSectors->GetSectorsCount(); ++i) iLeaves += !pSectors->DoSectorHasChildren(i);
  ASSERT_GT(iLeaves, 1u);
  ASSERT_LT(pNear->GetSector(), pSectors->GetSectorsCount());
  pEdition->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  Access::SetScene(*pManager, pScene);
  // One sector box is one draw call, so the number of draws is the number of boxes. A pass that
  // answers false counts as 0.
  auto const Boxes = [&] {
    EXPECT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    bool const bDrawn = Access::DrawSectors(*pManager, pScene);
    pDevice->EndScene();
    return bDrawn ? DrawModes(oGL).size() : size_t(0);
  };
  EXPECT_EQ(Boxes(), 0u) << "without the sectors' display bit";
  pEdition->SetDisplayFilter(0x80000);
  EXPECT_EQ(Boxes(), iLeaves);
  pEdition->ToggleObjectSelection(pNear);
  EXPECT_EQ(Boxes(), 1u);
  // The pass changes this shared material to draw the boxes. Opacity, depth writes and culling
  // must be back as they were, or other green gizmos would be drawn wrongly afterwards.
  GFXMaterial const* pGreen = pManager->GetInternalMaterial(3);
  EXPECT_FLOAT_EQ(pGreen->GetOpacity(), 1.0f);
  EXPECT_TRUE(pGreen->UseDepthWrite());
  EXPECT_FALSE(pGreen->IsDoubleSided());
}

TEST_F(RendererEditionManagerTest, ABorderNodeSelectedIsDrawnOnceInRed) {
  ASSERT_NE(pManager, nullptr);
  Object* pFloor = Shape(Vector3(1.0f, 0.0f, 1.0f), Plane(3.0f));
  SceneNavigationManager* pGraph = pScene->GetNavigationManager();
  ASSERT_NE(pGraph, nullptr);
  ASSERT_TRUE(pGraph->Add(pFloor));
  ASSERT_GT(pGraph->GetNodeCount(), 4u);
  ASSERT_TRUE(pGraph->IsNodeOnBorderAt(0));
  // Node 0 is now both on the border and selected, so it qualifies for two passes. It has to
  // appear in the first of them and be left out of the border pass.
  pGraph->SetNodeSelectedAt(0, true);
  pEdition->SetDisplayFilter(0x1000);
  ASSERT_TRUE(pDevice->BeginScene(true));
  Testing::RecordingGL oGL;
  EXPECT_TRUE(Access::DrawNavMesh(*pManager, pScene));
  pDevice->EndScene();
  // The passes in order, each a glBegin: red selected (5), in use (7), disabled (3), inner (3), border (5).
  Vector3 const& p = pGraph->GetNodePositionAt(0);
  // The node is recognised by its exact glVertex3f call.
  std::string const sNode = Testing::RecordingGL::Call("glVertex3f", p.x, p.y, p.z);
  std::vector<std::string> aSizes;
  // Starts at -1 so that the first glBegin(0), mode GL_POINTS, becomes pass 0. Point sizes of 1
  // are left out of the list below, as they are the default being put back and not a pass's own
  // size.
  int iPass = -1, iNodePass = -1, iTimes = 0;
  for (std::string const& s : oGL.aDetailedCalls) {
    if (s.rfind("glPointSize(", 0) == 0 && s != "glPointSize(1)") aSizes.push_back(s);
    if (s == "glBegin(0)") ++iPass;
    if (s == sNode) {
      ++iTimes;
      iNodePass = iPass;
    }
  }
  EXPECT_EQ(iTimes, 1);
  EXPECT_EQ(iNodePass, 0) << "the first pass, red, size 5";
  ASSERT_FALSE(aSizes.empty());
  EXPECT_EQ(aSizes.front(), "glPointSize(5)");
}

// A navigating object's path shows as five joined purple lines from each of its nodes to the next.
TEST_F(RendererEditionManagerTest, ANavigatingObjectsPathIsFiveLinesAStep) {
  ASSERT_NE(pManager, nullptr);
  Object* pFloor = Shape(Vector3(1.0f, 0.0f, 1.0f), Plane(6.0f));
  SceneNavigationManager* pGraph = pScene->GetNavigationManager();
  ASSERT_TRUE(pGraph->Add(pFloor));
  Object* pWalker = Add(Object::kTypeGroup, Vector3(0.0f));
  ASSERT_TRUE(pWalker->CreateNAVController());
  NAVController* pNav = pWalker->GetNAVController();
  pNav->SetCurrentNode(0);
  // The target is the last node of the graph and the start is node 0. The search runs within the
  // single call that follows, and the path needs at least two nodes to have a line at all.
  ASSERT_TRUE(pNav->SetTargetNode(pGraph->GetNodeCount() - 1));
  pNav->RunOneFramePathFinding(1e-3f);
  unsigned int const n = pNav->GetCurrentPathNodeCount();
  ASSERT_GE(n, 2u);
  pManager->ClearQueries();
  EXPECT_TRUE(Access::DrawObjectNavPath(*pManager, pWalker, pScene));
  ASSERT_EQ(pManager->GetQuery3DCount(), 5u * (n - 1));
  for (unsigned int i = 0; i < pManager->GetQuery3DCount(); ++i) {
    Manager::DrawQuery const& q = pManager->GetQuery3DAt(i);
    EXPECT_EQ(q.oColor.GetValue(), 0xFF00FFFFu);
    if (i + 1 < pManager->GetQuery3DCount()) {
      EXPECT_TRUE(q.aPoints[1].IsEqualTo(pManager->GetQuery3DAt(i + 1).aPoints[0], 1e-5f)) << i;
    }
  }
  auto const NodeAt = [&](unsigned int k) { return pGraph->GetNodePositionAt(pNav->GetCurrentPathNodeAt(k)); };
  for (unsigned int k = 0; k + 1 < n; ++k) {
    EXPECT_TRUE(pManager->GetQuery3DAt(5 * k).aPoints[0].IsEqualTo(NodeAt(k), 1e-4f)) << k;
  }
  EXPECT_TRUE(pManager->GetQuery3DAt(5 * (n - 1) - 1).aPoints[1].IsEqualTo(NodeAt(n - 1), 1e-4f));
  pManager->ClearQueries();
}

TEST_F(RendererEditionManagerTest, TheInfoBoxDrawsForAnyTextButTheEmptyOne) {
  ASSERT_NE(pManager, nullptr);
  struct Case {
    char const* pText;
    bool bDrawn;
  } const aCases[] = {{"", false}, {"   ", true}, {"Info", true}};
  for (Case const& c : aCases) {
    pEdition->SetInfoBoxText(String(c.pText));
    ASSERT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    EXPECT_EQ(Access::DrawInfoBox(*pManager, pScene), c.bDrawn) << '"' << c.pText << '"';
    pDevice->EndScene();
    EXPECT_EQ(!DrawModes(oGL).empty(), c.bDrawn) << '"' << c.pText << '"';
  }
}

TEST_F(RendererEditionManagerTest, ASelectedObjectShowsItsBoundingBoxEdgesEachFrame) {
  ASSERT_NE(pManager, nullptr);
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  aMeshes.push_back(pMesh);
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f)));
  pMesh->ComputeBoundingVolumes();
  Object* pBox = Shape(Vector3(0.0f, 0.5f, 0.0f), pMesh);
  pEdition->ToggleObjectSelection(pBox);
  pEdition->SetDisplayFilter(0x8000);
  // The callbacks run after the selected objects' marks are queued and before the queues are drawn.
  static std::vector<unsigned int> aColours;
  aColours.clear();
  auto const Snapshot = [](Manager* m, void*) {
    for (unsigned int i = 0; i < m->GetQuery3DCount(); ++i) aColours.push_back(m->GetQuery3DAt(i).oColor.GetValue());
  };
  pManager->RegisterPrepareDrawCallback(Snapshot, nullptr, 0);
  // Two frames show that the edges are queued afresh and dropped each time: 12 + 12 = 24. Queues
  // that kept the first frame's edges would give the callback 12 and then 24, 36 in all.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(pRenderer->Draw(pScene, true));
  pManager->UnregisterPrepareDrawCallback(Snapshot, nullptr);
  ASSERT_EQ(aColours.size(), 24u) << "twelve edges a frame";
  for (unsigned int c : aColours) EXPECT_EQ(c, 0x008080FFu);
  EXPECT_EQ(pManager->GetQuery3DCount(), 0u);
}

TEST_F(RendererEditionManagerTest, ASelectedCapsuleBodyShowsItsCylinderAndEndSpheres) {
  ASSERT_NE(pManager, nullptr);
  Object* pObject = Add(Object::kTypeGroup, Vector3(1.0f, 2.0f, 3.0f));
  ASSERT_TRUE(pObject->CreateDYNController());
  pObject->GetDYNController()->CreateCapsuleBody(0.5f, 2.0f, 1);
  pEdition->ToggleObjectSelection(pObject);
  // With no display bit set the body's shapes are still queued, and nothing else is, so the three
  // queries found are exactly the capsule's.
  pEdition->SetDisplayFilter(0);
  static std::vector<Manager::DrawQuery> aQueries;
  aQueries.clear();
  auto const Snapshot = [](Manager* m, void*) {
    for (unsigned int i = 0; i < m->GetQuery3DCount(); ++i) aQueries.push_back(m->GetQuery3DAt(i));
  };
  pManager->RegisterPrepareDrawCallback(Snapshot, nullptr, 0);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  pManager->UnregisterPrepareDrawCallback(Snapshot, nullptr);
  ASSERT_EQ(aQueries.size(), 3u);
  EXPECT_EQ(aQueries[0].iKind, unsigned(Manager::kQueryCylinder));
  // The radius is 0.5 and the length 2 along Y, so the cylinder reaches 1 below and 1 above the
  // object's (1, 2, 3). The two end spheres have the cylinder's radius.
  EXPECT_TRUE(aQueries[0].aPoints[0].IsEqualTo(Vector3(1.0f, 1.0f, 3.0f), 1e-5f));
  EXPECT_TRUE(aQueries[0].aPoints[1].IsEqualTo(Vector3(1.0f, 3.0f, 3.0f), 1e-5f));
  EXPECT_FLOAT_EQ(aQueries[0].fRadius, 0.5f);
  for (unsigned int i : {1u, 2u}) {
    EXPECT_EQ(aQueries[i].iKind, unsigned(Manager::kQuerySphere));
    EXPECT_FLOAT_EQ(aQueries[i].fRadius, 0.5f);
  }
  // The colour tells whether the body is idle. The simulation's state is not fixed by this test,
  // so the expected colour is chosen from the controller.
  unsigned int const iColour = pObject->GetDYNController()->IsIdle() ? 0xFF404088u : 0x40FF4088u;
  for (Manager::DrawQuery const& q : aQueries) EXPECT_EQ(q.oColor.GetValue(), iColour);
}

TEST_F(RendererEditionManagerTest, ARoadOfOnePointShowsItsSphereAndOneOfTwoItsEightSamples) {
  ASSERT_NE(pManager, nullptr);
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  unsigned int iLayer = 0, iOne = 0, iTwo = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iOne));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iOne, Vector3(0.0f)));
  pEdition->SetTerrainRoadLayerSelected(iLayer, true);
  auto const Count = [&](unsigned int iKind, unsigned int iColour) {
    unsigned int n = 0;
    for (unsigned int i = 0; i < pManager->GetQuery3DCount(); ++i) {
      Manager::DrawQuery const& q = pManager->GetQuery3DAt(i);
      n += q.iKind == iKind && q.oColor.GetValue() == iColour;
    }
    return n;
  };
  EXPECT_TRUE(Access::DrawTerrainGizmos(*pManager, pScene));
  EXPECT_EQ(pManager->GetQuery3DCount(), 1u);
  EXPECT_EQ(Count(Manager::kQuerySphere, 0x8022807Fu), 1u) << "the control point only";
  pManager->ClearQueries();

  // A second curve is added beside the first, so the counts below cover both: one point and two
  // points give three control spheres, while the lines come from the curve of two points alone.
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iTwo));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iTwo, Vector3(0.0f)));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iTwo, Vector3(8.0f, 0.0f, 0.0f)));
  pEdition->SetTerrainRoadPointSelected(SceneEditionManager::EncodeTerrainRoadPoint(iLayer, iTwo, 1), true);
  EXPECT_TRUE(Access::DrawTerrainGizmos(*pManager, pScene));
  EXPECT_EQ(Count(Manager::kQueryLine, 0x8080807Fu), 8u) << "cross lines";
  // Each of the eight samples adds one cross line, one piece of the curve and two edge pieces,
  // hence 8, 8 and 16. Two control points need a single line for their polygon.
  EXPECT_EQ(Count(Manager::kQueryLine, 0x808022FFu), 16u) << "the edges";
  EXPECT_EQ(Count(Manager::kQueryLine, 0x802280FFu), 1u) << "the control polygon";
  EXPECT_EQ(Count(Manager::kQueryLine, 0x228080FFu), 8u) << "the curve";
  EXPECT_EQ(Count(Manager::kQuerySphere, 0x8022807Fu), 3u);
  // The selected point gets this sphere on top of its ordinary one, which is why the count above
  // is still 3.
  EXPECT_EQ(Count(Manager::kQuerySphere, 0x800000FFu), 1u) << "the selected point";
  // The cross lines run across the road, its inner width to each side.
  Manager::DrawQuery const* pCross = nullptr;
  for (unsigned int i = 0; i < pManager->GetQuery3DCount() && !pCross; ++i) {
    if (pManager->GetQuery3DAt(i).oColor.GetValue() == 0x8080807Fu) pCross = &pManager->GetQuery3DAt(i);
  }
  ASSERT_NE(pCross, nullptr);
  float const w = oTerrain.GetRoadLayerAt(iLayer).fInnerWidth;
  // The curve runs from the origin along +X, so across it is Z, and the first sample lies at the
  // origin. The width is read from the layer, so the test does not depend on its default.
  EXPECT_TRUE(pCross->aPoints[0].IsEqualTo(Vector3(0.0f, 0.0f, w), 1e-5f));
  EXPECT_TRUE(pCross->aPoints[1].IsEqualTo(Vector3(0.0f, 0.0f, -w), 1e-5f));
  pManager->ClearQueries();
}

TEST_F(RendererEditionManagerTest, AMaskOfAChunkOfSizeEightFillsItsVertexGridByFourByFourBlocks) {
  TerrainMaskMap oMask;
  ASSERT_TRUE(oMask.SetSize(32));
  for (unsigned int y = 0; y < 32; ++y) {
    for (unsigned int x = 0; x < 32; ++x) oMask.SetValue(x, y, static_cast<unsigned char>(x * 8 + y));
  }
  GFXVertexBuffer* pBuffer = nullptr;
  // A chunk of size 8 has 9 * 9 = 81 vertices, one more each way than it has cells.
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageDynamic, 81, pBuffer));
  auto const Colours = [&]() {
    std::vector<unsigned int> a;
    EXPECT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 81));
    for (unsigned int i = 0; i < 81; ++i) a.push_back(pBuffer->GetColorRGBA(i).GetValue());
    pBuffer->Unlock();
    return a;
  };
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 81));
  // A marker colour that the fill cannot produce, since it writes four equal bytes. Vertices still
  // holding it afterwards were not touched.
  for (unsigned int i = 0; i < 81; ++i) pBuffer->SetColorRGBA(i, GFXColor(0x12345678u));
  pBuffer->Unlock();

  Access::FillMaskColors(oMask, 8, pBuffer);
  std::vector<unsigned int> const a = Colours();
  for (unsigned int r = 0; r < 9; ++r) {
    for (unsigned int c = 0; c < 9; ++c) {
      unsigned int const iExpected =
          r < 8 && c < 8 ? ((c * 4 + 3) * 8 + (r * 4 + 3)) % 256 / 2 * 0x01010101u : 0x12345678u;
      EXPECT_EQ(a[r * 9 + c], iExpected) << r << "," << c;
    }
  }
  // Other chunk sizes write nothing.
  Access::FillMaskColors(TerrainMaskMap(), 12, pBuffer);
  EXPECT_EQ(Colours(), a);
  pBuffer->Release();
}

TEST_F(RendererEditionManagerTest, ToolHandlesByModeAndAxis) {
  ASSERT_NE(pManager, nullptr);
  struct Material {
    unsigned char iHandle, iSelected;
    bool bEnabled;
    // Handles 1, 2 and 3 take materials 0, 2 and 4 when idle. The selected one takes 6, and a
    // selection of 4 lights handles 1 and 3 together. A disabled handle takes the grey 16, and
    // this comes before the selection: {1, 1, false} is grey too.
    unsigned int iMaterial;
  } const aMaterials[] = {{1, 0, true, 0}, {2, 0, true, 2}, {3, 0, true, 4}, {2, 2, true, 6},
                          {1, 4, true, 6}, {3, 4, true, 6}, {1, 1, false, 16}, {3, 4, false, 16}};
  for (Material const& m : aMaterials) {
    EXPECT_EQ(Manager::ChooseHandleMaterial(m.iHandle, m.iSelected, m.bEnabled), m.iMaterial)
        << int(m.iHandle) << " " << int(m.iSelected) << " " << m.bEnabled;
  }

  Object* pTarget = Add(Object::kTypeGroup, Vector3(0.0f, 0.0f, 0.0f));
  pTarget->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(0, 1, 0), 0.7f), Transform::kSpaceParent);
  pTarget->Update(true);
  struct Case {
    char const* pName;
    SceneEditionManager::ToolMode eMode;
    SceneEditionManager::ToolOption eOption;
    // An arrow mesh has two subsets and so costs two draws: three arrows are 6, two are 4, and the
    // scale tool's centre box adds one for 7.
    size_t iDraws;
  } const aCases[] = {{"translation: three arrows of two parts", SceneEditionManager::kToolModeTranslation,
                       SceneEditionManager::kToolOptionNone, 6},
                      {"gravity: the X and Z arrows only", SceneEditionManager::kToolModeTranslation,
                       SceneEditionManager::kToolOptionWorldAxes, 4},
                      {"rotation", SceneEditionManager::kToolModeRotation, SceneEditionManager::kToolOptionNone, 6},
                      {"scale: and its centre box", SceneEditionManager::kToolModeScale, SceneEditionManager::kToolOptionNone, 7},
                      {"no tool", SceneEditionManager::kToolModeNone, SceneEditionManager::kToolOptionNone, 0}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    // The selection is a toggle, so it is cleared first; otherwise every second case would run
    // with nothing selected.
    pEdition->ClearObjectSelection(true);
    pEdition->ToggleObjectSelection(pTarget);
    pEdition->SetToolMode(c.eMode);
    pEdition->SetToolOption(c.eOption);
    ASSERT_TRUE(pDevice->BeginScene(true));
    Testing::RecordingGL oGL;
    Access::DrawTool(*pManager, pScene);
    std::vector<int> const aModes = DrawModes(oGL);
    pDevice->EndScene();
    EXPECT_EQ(aModes.size(), c.iDraws);
  }
  // The active camera as the target: no tool.
  pEdition->ClearObjectSelection(true);
  pEdition->ToggleObjectSelection(pCamera);
  pEdition->SetToolMode(SceneEditionManager::kToolModeTranslation);
  EXPECT_FALSE(Access::DrawTool(*pManager, pScene));
}

TEST_F(RendererEditionManagerTest, QueriesAreDroppedAtTheEndOfEveryFrame) {
  ASSERT_NE(pManager, nullptr);
  // No scene: the frame draws no editor pass, yet its queries do not pile up.
  for (unsigned int i = 0; i < 1000; ++i) {
    pManager->QueryDraw3DLine(Vector3(0.0f), Vector3(1.0f), GFXColor(0xFFFFFFFFu));
    pManager->QueryDraw2DValueU32(i, Vector2(0.0f, 0.0f), 0.1f, GFXColor(0xFFFFFFFFu));
    ASSERT_TRUE(pRenderer->Draw(nullptr, true));
    ASSERT_EQ(pManager->GetQuery3DCount(), 0u) << i;
    ASSERT_EQ(pManager->GetQuery2DCount(), 0u) << i;
  }
  // Both queues are emptied at the end of each frame even without a scene. If they were not, the
  // capacity would have grown towards 1000 by now.
  EXPECT_LE(Access::Capacity3D(*pManager), 4u) << "one query a frame needs no more room";

  // Display mode 3: the editor's pass is not drawn and answers false; the frame still empties.
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNoEditorOverlays);
  pManager->QueryDraw3DSphere(Vector3(0.0f), 1.0f, GFXColor(0xFFFFFFFFu));
  // The manager's Draw turns back in this mode and leaves its queue alone, so the sphere is still
  // there. It is the renderer's frame that empties the queues, whether or not the manager drew
  // them.
  EXPECT_FALSE(pManager->Draw(pScene, pCamera));
  EXPECT_EQ(pManager->GetQuery3DCount(), 1u);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_EQ(pManager->GetQuery3DCount(), 0u);
}

TEST_F(RendererEditionManagerTest, TheShadowDebugDrawingQueuesTheLightFrustum) {
  ASSERT_NE(pManager, nullptr);
  RendererShadowManager& oShadows = *pRenderer->GetShadowManager();
  RendererShadowManagerTestAccess::DebugDrawLightFrustum(oShadows);
  // The light's frustum is a cube here, drawn as its twelve edges.
  EXPECT_EQ(pManager->GetQuery3DCount(), 12u);
  pManager->ClearQueries();
}

// Compares with the golden, or writes it when asked.
void CompareWithGolden(std::vector<unsigned int> const& aPixels, char const* pName) {
  Testing::CompareWithGolden(aPixels, kSide, std::string(VOX_GOLDEN_FOLDER) + "/" + pName + ".tga");
}

TEST_F(RendererEditionManagerTest, AnEditorFrameShowsTheGridTheAxisTheToolAndTheNavigationNodes) {
  ASSERT_NE(pManager, nullptr);
  // The floor of the navigation graph lies to the left, under the grid; the selected box stands
  // right of the centre.
  Object* pFloor = Shape(Vector3(-4.0f, 0.0f, 2.0f), Plane(2.0f));
  SceneNavigationManager* pGraph = pScene->GetNavigationManager();
  ASSERT_TRUE(pGraph->Add(pFloor));
  // The graph keeps its nodes after the floor is gone, so the picture shows the nodes without the
  // floor's own surface around them.
  pScene->RemoveObject(pFloor, true);
  ASSERT_TRUE(pGraph->IsNodeOnBorderAt(0));
  pGraph->SetNodeSelectedAt(0, true);
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  aMeshes.push_back(pMesh);
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(0.5f), Vector3(0.0f)));
  pMesh->ComputeBoundingVolumes();
  Object* pBox = Shape(Vector3(2.0f, 0.5f, 0.0f), pMesh);
  // 0x1000 shows the navigation nodes, as in the test of the border node; the other two bits bring
  // in the grid and the axis.
  pEdition->SetDisplayFilter(0x20000 | 0x200000 | 0x1000);
  pEdition->ToggleObjectSelection(pBox);
  pEdition->SetToolMode(SceneEditionManager::kToolModeTranslation);
  // The tool keeps its size on screen from where the mouse ray starts: the camera.
  pEdition->SetMouseRay(Ray3(Vector3(0.0f, 6.0f, 12.0f), Vector3(2.0f, 0.5f, 0.0f)));

  for (int i = 0; i < 2; ++i) ASSERT_TRUE(pRenderer->Draw(pScene, true));
  std::vector<unsigned int> const aPixels = Pixels();
  ASSERT_EQ(aPixels.size(), size_t(kSide) * kSide);
  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  // The pixel (column, row from the bottom) a point projects to.
  auto const PixelOf = [&](Vector3 const& v) {
    Vector3 const p = pAttributes->GetViewProjMatrix().TransformVector44(v);
    // Maps -1..1 to 0..128 on both axes, so a point at the middle of the view lands on pixel (64,
    // 64). Rows count from the bottom, in the order Pixels returns them.
    return std::pair<int, int>(int((p.x + 1.0f) * 0.5f * kSide), int((p.y + 1.0f) * 0.5f * kSide));
  };
  // Pixels of the box (x0..x1, y0..y1 from the bottom left) where the test holds.
  auto const CountIn = [&](int x0, int y0, int x1, int y1, auto const& Test) {
    unsigned int n = 0;
    // Both ends are included and the area is cut to the picture, so a window around a point near
    // the border reads no pixel outside it.
    for (int y = std::max(0, y0); y <= std::min(int(kSide) - 1, y1); ++y) {
      for (int x = std::max(0, x0); x <= std::min(int(kSide) - 1, x1); ++x) n += Test(aPixels[size_t(y) * kSide + x]);
    }
    return n;
  };
  auto const R = [](unsigned int p) { return int(p >> 16); };
  auto const G = [](unsigned int p) { return int((p >> 8) & 0xFF); };
  auto const B = [](unsigned int p) { return int(p & 0xFF); };
  // A colour counts when its channel is above 80 and more than twice each of the others. A half
  // red of (128, 0, 0) passes, and a grey fails at any brightness.
  auto const Reddish = [&](unsigned int p) { return R(p) > 80 && R(p) > 2 * G(p) && R(p) > 2 * B(p); };
  auto const Greenish = [&](unsigned int p) { return G(p) > 80 && G(p) > 2 * R(p) && G(p) > 2 * B(p); };
  auto const Bluish = [&](unsigned int p) { return B(p) > 80 && B(p) > 2 * R(p) && B(p) > 2 * G(p); };

  EXPECT_GT(CountIn(0, 0, 30, 30, Reddish), 0u) << "the red X axis in the bottom-left corner";
  EXPECT_GT(CountIn(0, 0, 30, 30, Greenish), 0u) << "the green Y axis";
  EXPECT_GT(CountIn(0, 0, 30, 30, Bluish), 0u) << "the blue Z axis";

  auto const [iBoxX, iBoxY] = PixelOf(Vector3(2.0f, 0.5f, 0.0f));
  // Looks at 33 by 33 pixels around the box. A pixel counts when it is not nearly black and one
  // channel leads another by more than 20, which leaves out the grey lines of the grid.
  unsigned int const iArrows = CountIn(iBoxX - 16, iBoxY - 16, iBoxX + 16, iBoxY + 16, [&](unsigned int p) {
    return R(p) + G(p) + B(p) > 30 && (R(p) > G(p) + 20 || G(p) > R(p) + 20 || B(p) > R(p) + 20);
  });
  EXPECT_GT(iArrows, 20u) << "the tool's coloured arrows at the box";

  auto const [iNodeX, iNodeY] = PixelOf(pGraph->GetNodePositionAt(0));
  // The node is a point of size 5, which covers up to 25 pixels of this 7 by 7 window. More than 4
  // are asked for, so part of it may be hidden or fall off by rounding.
  EXPECT_GT(CountIn(iNodeX - 3, iNodeY - 3, iNodeX + 3, iNodeY + 3, [](unsigned int p) { return Testing::NearColour(p, 0xFF0000u, 8); }),
            4u)
      << "the selected border node, red";

  // The grid: the ground in the upper half of the view, away from the box, is crossed by lines.
  unsigned int const iGrid = CountIn(0, kSide / 2, kSide / 3, kSide - 20, [](unsigned int p) { return p != 0u; });
  EXPECT_GT(iGrid, 40u) << "grid lines";
  // Comes last, so a frame that differs has already told through the counts above which part is
  // missing.
  CompareWithGolden(aPixels, "EditorFrame");
}

class RendererEditionManagerPlayerTest : public RendererEditionManagerTest {
protected:
  // Set in the constructor because SetUp, which starts the kernel, runs after it.
  RendererEditionManagerPlayerTest() { eMode = Kernel::kModePlayer; }
};

TEST_F(RendererEditionManagerPlayerTest, PlayerModeHasNoManagerAndTheShadowDebugDrawingChecksForIt) {
  EXPECT_EQ(pRenderer->GetEditionManager(), nullptr);
  EXPECT_EQ(pScene->GetEditionManager(), nullptr);
  RendererShadowManager& oShadows = *pRenderer->GetShadowManager();
  RendererShadowManagerTestAccess::SetDebugDraw(oShadows, true);
  // Called directly first, then once more through a real frame: the debug drawing must notice that
  // there is no manager to queue its lines in.
  RendererShadowManagerTestAccess::DebugDrawLightFrustum(oShadows);
  Object* pSun = Add(Object::kTypeLight, Vector3(0.0f, 10.0f, 0.0f));
  pSun->GetLightAttributes()->SetType(GFXLight::kKindDirectional);
  // A directional light that is dynamic and active, with a floor to receive its shadow, gives the
  // shadow manager work in the frame below while debug drawing is on.
  pSun->GetLightAttributes()->SetDynamic(true);
  pSun->GetLightAttributes()->SetActive(true);
  Shape(Vector3(0.0f), Plane(4.0f));
  EXPECT_TRUE(pRenderer->Draw(pScene, true));
  RendererShadowManagerTestAccess::SetDebugDraw(oShadows, false);
}

}  // namespace
}  // namespace Veldra::EngineCore
