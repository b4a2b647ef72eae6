// Drawing the terrain and its grass a frame, the engine against the plainest way to put the same
// geometry on screen with the same GL:
// - terrain: a 16 x 16-chunk terrain whose tree has chosen its active nodes for a camera over it;
//   the engine runs the renderer's terrain surface pass over them (materials, matrices, sources, the
//   device's draw); the baseline walks the same nodes' vertex and index data as client arrays, one
//   glDrawElements a node under its translation;
// - grass: 20,000 anchors; the engine's grass pass places the unit quad by each anchor's matrix and
//   draws the batches; the baseline computes the same corners in a loop into a client array and draws
//   them with one glDrawArrays.
// Both draw into the same hidden window and end with glFinish. The device needs a display: run it
// under xvfb-run where there is none. The counter "speed engine/baseline" (the baseline's time over
// the engine's) is the figure to watch: the goal is at least 0.8 for both. "engine ms" and "baseline
// ms" are each side's mean frame: on a loaded machine the driver's own waits and allocations swing
// them, and they tell which side moved.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXEntityAnchor.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kChunks = 16;
constexpr float kSide = 32.0f;
constexpr unsigned int kAnchors = 20000;

struct NodeCopy {
  Vector3 vAt;
  std::vector<float> aVertices;         // position, normal, texture coordinate: 8 floats a vertex
  std::vector<unsigned short> aIndices;
};

struct Stage {
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  std::vector<NodeCopy> aNodes;
  std::vector<GFXEntityAnchor> aAnchors;
  std::vector<float> aGrassCorners;  // x, y, z per corner, four corners a blade
  bool bReady = false;
};

bool MakeTerrain(Stage& o) {
  if (!o.pScene->CreateTerrain()) return false;
  Terrain& oTerrain = *o.pScene->GetTerrain();
  oTerrain.SetChunkSize(16);
  for (unsigned int r = 0; r < kChunks; ++r) {
    for (unsigned int c = 0; c < kChunks; ++c) {
      unsigned int i = 0;
      if (!oTerrain.AddChunk(i) || !oTerrain.GetChunkGeometryMapAt(i).SetSize(17)) return false;
      TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(i);
      for (unsigned char b = 0; b < 17; ++b) {
        for (unsigned char a = 0; a < 17; ++a) oMap.SetHeight(a, b, float((a * 7 + b * 3 + c + r) % 11) * 0.5f);
      }
      oMap.ComputeNormals(false);
      Vector3 const vMin(float(c) * kSide, 0.0f, float(r) * kSide), vMax(float(c + 1) * kSide, 5.0f, float(r + 1) * kSide);
      oTerrain.SetChunkBoundingBoxAt(i, Box(vMin, vMax));
      oTerrain.SetChunkPositionAt(i, (vMin + vMax) * 0.5f);
    }
  }
  return oTerrain.RebuildChunkTree();
}

// The active nodes' geometry as plain arrays, read back from the engine's buffers.
bool CopyActiveNodes(Stage& o) {
  TerrainChunkTree const& oTree = o.pScene->GetTerrain()->GetChunkTree();
  for (unsigned int e = 0; e < oTree.GetActiveNodeCount(); ++e) {
    Object* N = oTree.GetActiveNodeObjectAt(e);
    GFXMesh* pMesh = N && N->GetShapeAttributes() && N->GetShapeAttributes()->GetMeshInstance()
                         ? N->GetShapeAttributes()->GetMeshInstance()->GetMesh()
                         : nullptr;
    if (!pMesh || pMesh->GetSubsetCount() == 0) continue;
    GFXVertexBuffer* pVB = pMesh->GetSubsetAt(0)->GetVB();
    GFXIndexBuffer* pIB = pMesh->GetSubsetAt(0)->GetIB();
    if (pIB->GetIndexSize() != 2) return false;
    NodeCopy oCopy;
    oCopy.vAt = N->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return false;
    for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) {
      float const* p = pVB->GetPosition(v);
      float const* n = pVB->GetNormal(v);
      float const* t = pVB->GetTexCoord(v, 0);
      oCopy.aVertices.insert(oCopy.aVertices.end(), {p[0], p[1], p[2], n[0], n[1], n[2], t[0], t[1]});
    }
    pVB->Unlock();
    if (!pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return false;
    for (unsigned int i = 0; i < pIB->GetIndexCount(); ++i) oCopy.aIndices.push_back(static_cast<unsigned short>(pIB->GetIndex(i)));
    pIB->Unlock();
    o.aNodes.push_back(std::move(oCopy));
  }
  return !o.aNodes.empty();
}

Stage& TheStage() {
  static Stage oStage = [] {
    Stage o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice || !o.pDevice->Init(0, 0, 800, 500, false, false, 0, false, nullptr, false, false)) return o;
    pKernel->SetMainRenderTarget(o.pDevice->GetRenderTarget());
    o.pRenderer = pKernel->GetMainRenderer();
    o.pScene = pKernel->GetSceneFactory()->CreateTemporaryScene();
    if (!o.pRenderer || !o.pScene) return o;
    o.pCamera = pKernel->GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
    if (!o.pCamera) return o;
    o.pCamera->GetTransform().SetTranslation(Vector3(256.0f, 60.0f, 560.0f), Transform::kSpaceParent);
    o.pCamera->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(1, 0, 0), 0.35f), Transform::kSpaceParent);
    if (!o.pScene->AddObject(o.pCamera)) return o;
    o.pScene->SetActiveCamera(o.pCamera);
    if (!MakeTerrain(o)) return o;
    // One frame chooses the nodes and builds their meshes; the benchmark then draws those.
    if (!o.pRenderer->Draw(o.pScene, true) || !CopyActiveNodes(o)) return o;
    for (unsigned int i = 0; i < kAnchors; ++i) {
      GFXEntityAnchor a;
      float const s = 0.5f + float(i % 7) * 0.1f;
      a.oMatrix.Set(Vector3(s, 0, 0), Vector3(0, 2.0f * s, 0), Vector3(0, 0, s),
                    Vector3(float(i % 200) * 2.5f, 0.0f, float(i / 200) * 5.0f));
      a.oColor = GFXColor(0x40A040FFu);
      o.aAnchors.push_back(a);
    }
    o.aGrassCorners.resize(kAnchors * 12);
    o.bReady = true;
    return o;
  }();
  return oStage;
}

bool BeginFrame(Stage& o) {
  if (!o.pDevice->BeginScene(true)) return false;
  ObjectCameraAttributes* pAttributes = o.pCamera->GetCameraAttributes();
  pAttributes->ComputeMatrices(500.0f / 800.0f, 0);
  o.pDevice->SetViewMatrix(pAttributes->GetViewMatrix(), &pAttributes->GetViewInvMatrix());
  o.pDevice->SetProjMatrix(pAttributes->GetProjMatrix());
  return true;
}

void LoadCameraGL(Stage& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  ObjectCameraAttributes* pAttributes = o.pCamera->GetCameraAttributes();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixf(pAttributes->GetProjMatrix());
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadMatrixf(pAttributes->GetViewMatrix());
}

bool EngineTerrain(Stage& o) {
  // The renderer's view with only the terrain in it: its passes run over the nodes chosen.
  if (!o.pRenderer->Draw(o.pScene, true)) return false;
  GLFunctionTable::oTheTable.glFinish();
  return true;
}

bool PlainTerrain(Stage& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCameraGL(o);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_NORMAL_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  for (NodeCopy const& n : o.aNodes) {
    gl.glPushMatrix();
    Matrix44 oTranslation;
    oTranslation.SetIdentity();
    oTranslation.SetTranslation(n.vAt);
    gl.glMultMatrixf(oTranslation);
    gl.glVertexPointer(3, GL_FLOAT, 32, n.aVertices.data());
    gl.glNormalPointer(GL_FLOAT, 32, n.aVertices.data() + 3);
    gl.glTexCoordPointer(2, GL_FLOAT, 32, n.aVertices.data() + 6);
    gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n.aIndices.size()), GL_UNSIGNED_SHORT, n.aIndices.data());
    gl.glPopMatrix();
  }
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glFinish();
  return true;
}

bool EngineGrass(Stage& o) {
  if (!BeginFrame(o)) return false;
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  o.pDevice->SetModelMatrix(oIdentity, &oIdentity);
  bool const bDrawn = o.pDevice->DrawGrassBegin() &&
                      o.pDevice->DrawGrass(o.aAnchors.data(), kAnchors, nullptr, 0.1f, 0.0f, 1.0f, 1) &&
                      o.pDevice->DrawGrassEnd();
  o.pDevice->EndScene();
  GLFunctionTable::oTheTable.glFinish();
  return bDrawn;
}

bool PlainGrass(Stage& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadCameraGL(o);
  float* c = o.aGrassCorners.data();
  for (GFXEntityAnchor const& a : o.aAnchors) {
    for (Vector3 const& q : {Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(0.5f, 1, 0), Vector3(-0.5f, 1, 0)}) {
      Vector3 const p = a.oMatrix.TransformVector34(q);
      *c++ = p.x;
      *c++ = p.y;
      *c++ = p.z;
    }
  }
  gl.glEnable(GL_DEPTH_TEST);
  gl.glColor4f(0.25f, 0.625f, 0.25f, 1.0f);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glVertexPointer(3, GL_FLOAT, 0, o.aGrassCorners.data());
  gl.glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(kAnchors * 4));
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glFinish();
  return true;
}

using Clock = std::chrono::steady_clock;

void Compare(benchmark::State& state, bool (*pEngine)(Stage&), bool (*pBaseline)(Stage&), double fCount) {
  Stage& o = TheStage();
  if (!o.bReady) {
    state.SkipWithError("no device (is there a display?)");
    return;
  }
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool const bEngine = pEngine(o);
    Clock::time_point t1 = Clock::now();
    bool const bBaseline = pBaseline(o);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      state.SkipWithError("a frame was not drawn");
      break;
    }
  }
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
  state.counters["items"] = fCount;
  if (state.iterations() > 0) {
    double const fFrames = static_cast<double>(state.iterations());
    state.counters["engine ms"] = std::chrono::duration<double, std::milli>(oEngine).count() / fFrames;
    state.counters["baseline ms"] = std::chrono::duration<double, std::milli>(oBaseline).count() / fFrames;
  }
}

void BM_TerrainNodesEngineAgainstPlainGL(benchmark::State& state) {
  Compare(state, EngineTerrain, PlainTerrain, double(TheStage().aNodes.size()));
}
BENCHMARK(BM_TerrainNodesEngineAgainstPlainGL)->Unit(benchmark::kMicrosecond);

void BM_GrassEngineAgainstPlainGL(benchmark::State& state) { Compare(state, EngineGrass, PlainGrass, double(kAnchors)); }
BENCHMARK(BM_GrassEngineAgainstPlainGL)->Unit(benchmark::kMicrosecond);

}  // namespace
