// Frames of 1,000 textured, lit meshes (the demo scene's saved box and sphere, alternately, in a grid
// over the view, under one directional light) drawn by Renderer::Draw, against a plain OpenGL loop
// over the same vertex and index buffers, texture, light and matrices in the same run: one draw call
// a mesh, the fixed function set once per frame (on the program branch the engine's program pair
// bound once). The renderer does more each frame: it lists, culls and sorts the objects, picks the
// lights and sets each object's material state. Both sides end each frame with glFinish, and both
// are timed by the wall clock, since llvmpipe draws on threads of its own. The counter
// "speed engine/baseline" is the loop's time over the engine's (the engine's frames per second over
// the loop's); the goal is at least 0.7 on both branches, fixed function and programs. The device
// needs a display: run it under xvfb-run where there is none.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DemoSceneBuilder.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;
namespace DemoScene = Veldra::Testing::DemoScene;

namespace {

constexpr unsigned int kColumns = 40;
constexpr unsigned int kRows = 25;
constexpr unsigned short kWidth = 320;
constexpr unsigned short kHeight = 240;

// What the loop draws for one mesh: the same buffers and global matrix the renderer uses.
struct PlainMesh {
  GFXVertexBuffer const* pVB;
  GFXIndexBuffer const* pIB;
  Matrix44 const* pModel;
};

struct Bench {
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  Object* pLight = nullptr;
  std::vector<Object*> aShapes;
  std::vector<PlainMesh> aMeshes;
  GFXMesh* apMeshes[2] = {};
  GFXMaterial* pMaterial = nullptr;
  std::string sFolder;
  bool bReady = false;
};

Object* MakeObject(Kernel* pKernel, unsigned int iType, unsigned int iID, Vector3 const& oAt) {
  Object* p = pKernel->GetObjectFactory()->CreateObject(iType, iID);
  if (!p) return nullptr;
  p->SetVisible(true);
  p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
  p->Update(true);
  return p;
}

Bench& TheBench() {
  static Bench oBench = [] {
    Bench o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    char const* pBase = getenv("TMPDIR");
    std::string sPattern = std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-bench-XXXXXX";
    if (!mkdtemp(sPattern.data())) return o;
    o.sFolder = sPattern;
    for (char const* pSub : {"/Resources/Meshes", "/Resources/Materials", "/Resources/Textures"}) {
      std::filesystem::create_directories(o.sFolder + pSub);
    }
    pKernel->SetWorkPath((o.sFolder + "/").c_str());
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false)) return o;
    ResourceFactory* pFactory = pKernel->GetResourceFactory();
    if (!DemoScene::WriteResources(pFactory, o.sFolder)) return o;
    o.apMeshes[0] = static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, DemoScene::kBoxMesh));
    o.apMeshes[1] = static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, DemoScene::kSphereMesh));
    o.pMaterial = static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, DemoScene::kPaintMaterial));
    if (!o.apMeshes[0] || !o.apMeshes[1] || !o.pMaterial) return o;
    o.pRenderer = pKernel->GetMainRenderer();
    o.pScene = pKernel->GetSceneFactory()->CreateTemporaryScene();
    if (!o.pRenderer || !o.pScene) return o;

    unsigned int iID = 1;
    o.pCamera = MakeObject(pKernel, Object::kTypeCamera, iID++, Vector3(0.0f));
    o.pLight = MakeObject(pKernel, Object::kTypeLight, iID++, Vector3(0.0f, 0.0f, 10.0f));
    if (!o.pCamera || !o.pLight) return o;
    ObjectLightAttributes* pLight = o.pLight->GetLightAttributes();
    pLight->SetType(GFXLight::kKindDirectional);
    pLight->SetColor(GFXColor(0xFFFFFFFFu));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    // Turned to shine down and away from the viewer, lighting the tops and fronts.
    o.pLight->GetTransform().SetRotation(Quaternion().SetAngles(0.6f, 0.3f, 0.0f), Transform::kSpaceParent);
    o.pLight->Update(true);
    o.pScene->RestoreObject(o.pCamera);
    o.pScene->RestoreObject(o.pLight);
    o.pScene->SetActiveCamera(o.pCamera);
    for (unsigned int r = 0; r < kRows; ++r) {
      for (unsigned int c = 0; c < kColumns; ++c) {
        Vector3 const oAt(-14.0f + 0.7f * c, -10.8f + 0.9f * r, -30.0f);
        Object* p = MakeObject(pKernel, Object::kTypeShape, iID++, oAt);
        GFXMesh* pMesh = o.apMeshes[(r + c) & 1];
        if (!p || !p->GetShapeAttributes()->CreateMeshInstance(pMesh)) return o;
        p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, o.pMaterial);
        p->GetTransform().SetScale(Vector3(0.5f));
        p->Update(true);
        o.pScene->RestoreObject(p);
        o.aShapes.push_back(p);
        GFXMeshSubset const* pSubset = pMesh->GetSubsetAt(0);
        o.aMeshes.push_back({pSubset->GetVB(), pSubset->HasIB() ? pSubset->GetIB() : nullptr,
                             &p->GetTransform().GetGlobalMatrix()});
      }
    }
    pKernel->SetMainRenderTarget(o.pDevice->GetDefaultRenderTarget());
    o.bReady = true;
    return o;
  }();
  return oBench;
}

// The program pair the engine's last draw bound, caught on its way to OpenGL.
unsigned int aBoundPrograms[2] = {};
PFNGLBINDPROGRAMARBPROC pRealBindProgram = nullptr;
void APIENTRY CatchBindProgram(GLenum iTarget, GLuint iProgram) {
  if (iProgram) aBoundPrograms[iTarget == GL_FRAGMENT_PROGRAM_ARB ? 1 : 0] = iProgram;
  pRealBindProgram(iTarget, iProgram);
}

bool EngineFrame(Bench& o) {
  bool const bDrawn = o.pRenderer->Draw(o.pScene, true);
  GLFunctionTable::oTheTable.glFinish();
  return bDrawn;
}

bool PlainFrame(Bench& o, bool bPrograms) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  ObjectCameraAttributes const* pCamera = o.pCamera->GetCameraAttributes();
  Matrix44 const& oView = pCamera->GetViewMatrix();
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_LEQUAL);
  gl.glDepthMask(GL_TRUE);
  gl.glEnable(GL_CULL_FACE);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixf(pCamera->GetProjMatrix());
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadMatrixf(oView);
  Vector3 const d = -o.pLight->GetTransform().GetZAxis(Transform::kSpaceGlobal);
  GLfloat const aToLight[4] = {-d.x, -d.y, -d.z, 0.0f};
  GLfloat const aWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  GLfloat const aBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  gl.glLightfv(GL_LIGHT0, GL_POSITION, aToLight);
  gl.glLightfv(GL_LIGHT0, GL_DIFFUSE, aWhite);
  gl.glEnable(GL_LIGHTING);
  gl.glEnable(GL_LIGHT0);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, aWhite);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, aBlack);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, aBlack);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, aBlack);
  if (gl.glActiveTextureARB) gl.glActiveTextureARB(GL_TEXTURE0_ARB);
  if (gl.glClientActiveTextureARB) gl.glClientActiveTextureARB(GL_TEXTURE0_ARB);
  gl.glEnable(GL_TEXTURE_2D);
  GFXTexture* pTexture = o.pMaterial->GetBaseMap(0.0f);
  gl.glBindTexture(GL_TEXTURE_2D, pTexture ? pTexture->GetDeviceTexture() : 0);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (bPrograms) {
    gl.glEnable(GL_VERTEX_PROGRAM_ARB);
    gl.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, aBoundPrograms[0]);
    gl.glEnable(GL_FRAGMENT_PROGRAM_ARB);
    gl.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, aBoundPrograms[1]);
  }
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_NORMAL_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  for (PlainMesh const& m : o.aMeshes) {
    gl.glLoadMatrixf(oView * *m.pModel);
    gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, m.pVB->GetDeviceBuffer());
    GLsizei const iStride = m.pVB->GetVertexSize();
    gl.glVertexPointer(3, GL_FLOAT, iStride, reinterpret_cast<void const*>(std::uintptr_t(m.pVB->GetPositionOffset())));
    gl.glNormalPointer(GL_FLOAT, iStride, reinterpret_cast<void const*>(std::uintptr_t(m.pVB->GetNormalOffset())));
    gl.glTexCoordPointer(2, GL_FLOAT, iStride, reinterpret_cast<void const*>(std::uintptr_t(m.pVB->GetTexCoordOffset(0))));
    if (m.pIB) {
      gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, m.pIB->GetDeviceBuffer());
      gl.glDrawElements(GL_TRIANGLES, GLsizei(m.pIB->GetUsableIndexCount()),
                        m.pIB->GetIndexSize() == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    } else {
      gl.glDrawArrays(GL_TRIANGLES, 0, GLsizei(m.pVB->GetUsableVertexCount()));
    }
  }
  gl.glFinish();
  return true;
}

// Puts OpenGL back as the engine's context cache believes it is, and marks the whole cache dirty.
void EndPlainFrame(bool bPrograms) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  if (bPrograms) {
    gl.glDisable(GL_VERTEX_PROGRAM_ARB);
    gl.glDisable(GL_FRAGMENT_PROGRAM_ARB);
  }
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Reset();
}

void BM_RendererFrameAgainstPlainGL(benchmark::State& state) {
  Bench& o = TheBench();
  if (!o.bReady) {
    state.SkipWithError("the scene could not be set up (is there a display?)");
    return;
  }
  bool const bPrograms = state.range(0) != 0;
  o.pDevice->EnableVertexPrograms(bPrograms);
  o.pDevice->EnableFragmentPrograms(bPrograms);
  if (bPrograms && !(o.pDevice->UseVertexPrograms() && o.pDevice->UseFragmentPrograms())) {
    state.SkipWithError("the device has no programs");
    return;
  }
  // One engine frame first: it makes the programs and catches the pair it binds.
  GLFunctionTable& gl = GLFunctionTable::oTheTable;
  pRealBindProgram = gl.glBindProgramARB;
  aBoundPrograms[0] = aBoundPrograms[1] = 0;
  if (pRealBindProgram) gl.glBindProgramARB = &CatchBindProgram;
  bool const bFirst = EngineFrame(o);
  if (pRealBindProgram) gl.glBindProgramARB = pRealBindProgram;
  if (!bFirst || (bPrograms && (!aBoundPrograms[0] || !aBoundPrograms[1]))) {
    state.SkipWithError("the engine's first frame failed");
    return;
  }
  Veldra::Bench::SideBySideFrames(
      state, [&] { return EngineFrame(o); }, [&] { return PlainFrame(o, bPrograms); }, [&] { EndPlainFrame(bPrograms); });
  state.counters["meshes"] = double(o.aMeshes.size());
  state.counters["records"] = double(o.pRenderer->GetOpaqueRenderInfos().GetCount());
}
BENCHMARK(BM_RendererFrameAgainstPlainGL)->ArgName("programs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
