// Hard shadows of one directional light in four cascades, drawn through the renderer's shadow
// manager, against a plain OpenGL loop doing the same drawing in the same run. The scene: 200 boxes
// standing in a 20 x 10 grid on a floor, seen from above at a slant in a 640 x 480 window; the boxes
// cast and receive, the floor receives. The engine's frame registers the casters, receivers and the
// light as a view's display lists do and draws the shadows: it lists the casters whose shadows can
// be seen, splits the view into cascades, fits a light to each, draws into each cascade's depth map
// the casters its light sees and lays the shadow term over the receivers. The loop draws the same
// vertex data into the same depth maps (through framebuffer objects of its own over them) with the
// same programs, light matrices and caster lists, then the same receivers with the same maps,
// texture matrices and programs; the programs' parameters stay as the engine's frame set them, the
// same values. Caster culling and the light matrices are the engine's added work. Both sides clear
// the window first, end with glFinish and are timed by the wall clock, since llvmpipe draws on
// threads of its own. The counter "speed engine/baseline" is the loop's time over the engine's;
// the goal is at least 0.7. The device needs a display: run it under xvfb-run where there is none.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kColumns = 20;
constexpr unsigned int kRows = 10;
constexpr unsigned short kWidth = 640;
constexpr unsigned short kHeight = 480;
constexpr float kFogDensity = 0.001f;  // the least the shadow pass draws its receivers under

// What the loop draws for one shape: the buffers and global matrix the manager uses.
struct PlainMesh {
  GFXVertexBuffer const* pVB;
  GFXIndexBuffer const* pIB;
  Matrix44 const* pModel;
};

struct Bench {
  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  RendererShadowManager* pShadows = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  Object* pLight = nullptr;
  std::vector<Object*> aCasters;
  std::vector<Object*> aReceivers;  // the casters, then the floor
  GFXMesh* apMeshes[3] = {};        // two boxes and the floor
  GFXMaterial* apMaterials[2] = {};
  // The loop's lists, from the engine's first frame: the casters each cascade's light sees, the
  // receivers, and the program pairs of the two passes.
  unsigned int iCascades = 0;
  std::vector<PlainMesh> aCascadeCasters[4];
  std::vector<PlainMesh> aPlainReceivers;
  GLuint aFramebuffers[4] = {};
  bool bReady = false;

  ~Bench() {
    if (pDevice && pDevice->IsInitialized()) {
      GLFunctionTable::oTheTable.glDeleteFramebuffersEXT(4, aFramebuffers);
    }
    if (pScene) pScene->Release();
    for (GFXMesh* p : apMeshes) {
      if (p) p->Release();
    }
    for (GFXMaterial* p : apMaterials) {
      if (p) p->Release();
    }
  }
};

// The program pairs the engine's passes bound, caught on their way to OpenGL: the first draw into a
// framebuffer object is a caster's, the first into the window a receiver's.
struct Caught {
  GLuint aBound[2] = {};
  GLuint iFramebuffer = 0;
  GLuint aCaster[2] = {};
  GLuint aReceiver[2] = {};
  bool bCaster = false, bReceiver = false;
} oCaught;
PFNGLBINDPROGRAMARBPROC pRealBindProgram = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC pRealBindFramebuffer = nullptr;
decltype(GLFunctionTable::glDrawElements) pRealDrawElements = nullptr;
PFNGLDRAWRANGEELEMENTSEXTPROC pRealDrawRangeElements = nullptr;

void APIENTRY CatchBindProgram(GLenum iTarget, GLuint iProgram) {
  oCaught.aBound[iTarget == GL_FRAGMENT_PROGRAM_ARB ? 1 : 0] = iProgram;
  pRealBindProgram(iTarget, iProgram);
}
void APIENTRY CatchBindFramebuffer(GLenum iTarget, GLuint iFramebuffer) {
  oCaught.iFramebuffer = iFramebuffer;
  pRealBindFramebuffer(iTarget, iFramebuffer);
}
void CatchDraw() {
  if (oCaught.iFramebuffer != 0 && !oCaught.bCaster) {
    oCaught.aCaster[0] = oCaught.aBound[0], oCaught.aCaster[1] = oCaught.aBound[1];
    oCaught.bCaster = true;
  } else if (oCaught.iFramebuffer == 0 && !oCaught.bReceiver) {
    oCaught.aReceiver[0] = oCaught.aBound[0], oCaught.aReceiver[1] = oCaught.aBound[1];
    oCaught.bReceiver = true;
  }
}
void APIENTRY CatchDrawElements(GLenum iMode, GLsizei iCount, GLenum iType, void const* pIndices) {
  CatchDraw();
  pRealDrawElements(iMode, iCount, iType, pIndices);
}
void APIENTRY CatchDrawRangeElements(GLenum iMode, GLuint iStart, GLuint iEnd, GLsizei iCount, GLenum iType,
                                     void const* pIndices) {
  CatchDraw();
  pRealDrawRangeElements(iMode, iStart, iEnd, iCount, iType, pIndices);
}

Object* MakeObject(Kernel* pKernel, unsigned int iType, unsigned int iID, Vector3 const& oAt) {
  Object* p = pKernel->GetObjectFactory()->CreateObject(iType, iID);
  if (!p) return nullptr;
  p->SetVisible(true);
  p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
  p->Update(true);
  return p;
}

GFXMesh* MakeBox(Kernel* pKernel, Vector3 const& oSize) {
  auto* p = static_cast<GFXMesh*>(pKernel->GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  if (!p) return nullptr;
  if (!GFXMeshGenerator::GetInstance()->GenerateBox(p->CreateSubset(), oSize, Vector3(0.0f))) {
    p->Release();
    return nullptr;
  }
  p->ComputeBoundingVolumes();
  return p;
}

GFXMaterial* MakeMaterial(bool bCaster) {
  GFXMaterial* p = GFXMaterial::CreateTemporary();
  if (!p) return nullptr;
  p->SetEmissive(GFXColor(0xFFFFFFFFu));
  p->SetOpacity(1.0f);
  p->SetDynLightingShadowCaster(bCaster);
  p->SetDynLightingShadowReceiver(true);
  return p;
}

Object* MakeShape(Bench& o, Kernel* pKernel, unsigned int iID, Vector3 const& oAt, GFXMesh* pMesh,
                  GFXMaterial* pMaterial) {
  Object* p = MakeObject(pKernel, Object::kTypeShape, iID, oAt);
  if (!p || !p->GetShapeAttributes()->CreateMeshInstance(pMesh)) return nullptr;
  GFXMeshInstance* pInstance = p->GetShapeAttributes()->GetMeshInstance();
  pInstance->SetMaterial(0, pMaterial);
  pInstance->RebuildDynShadowProperties();
  p->Update(true);
  o.pScene->RestoreObject(p);
  return p;
}

Bench& TheBench() {
  static Bench oBench = [] {
    Bench o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    if (!o.pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false)) return o;
    o.pRenderer = pKernel->GetMainRenderer();
    o.pScene = pKernel->GetSceneFactory()->CreateTemporaryScene();
    if (!o.pRenderer || !o.pScene) return o;
    o.pShadows = o.pRenderer->GetShadowManager();
    o.pShadows->EnableSoftShadows(false);
    SceneRenderSettings& r = o.pScene->GetRenderSettings();
    r.SetShadowAmbientColor(GFXColor(0x808080FFu));
    r.SetClipShadowScreenSize(0.0f);
    r.SetShadowClipDistance(1000.0f);
    r.SetShadowFadeDistance(900.0f);
    o.apMeshes[0] = MakeBox(pKernel, Vector3(1.0f, 2.0f, 1.0f));
    o.apMeshes[1] = MakeBox(pKernel, Vector3(1.5f, 1.0f, 1.5f));
    o.apMeshes[2] = MakeBox(pKernel, Vector3(60.0f, 0.2f, 60.0f));
    o.apMaterials[0] = MakeMaterial(true);
    o.apMaterials[1] = MakeMaterial(false);
    for (auto* p : o.apMeshes) {
      if (!p) return o;
    }
    if (!o.apMaterials[0] || !o.apMaterials[1]) return o;

    unsigned int iID = 1;
    // Above the grid's near edge, looking down it at a slant.
    o.pCamera = MakeObject(pKernel, Object::kTypeCamera, iID++, Vector3(0.0f, 14.0f, 14.0f));
    o.pLight = MakeObject(pKernel, Object::kTypeLight, iID++, Vector3(0.0f, 30.0f, 0.0f));
    if (!o.pCamera || !o.pLight) return o;
    o.pCamera->GetTransform().SetRotation(Quaternion().SetAngles(0.6f, 0.0f, 0.0f), Transform::kSpaceParent);
    o.pCamera->Update(true);
    ObjectLightAttributes* pLight = o.pLight->GetLightAttributes();
    pLight->SetType(GFXLight::kKindDirectional);
    pLight->SetColor(GFXColor(0xFFFFFFFFu));
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    pLight->ProjectDynamicShadows(true);
    // Down and to the side, so that each box throws a shadow on the floor beside it.
    o.pLight->GetTransform().SetRotation(Quaternion().SetAngles(-1.0f, 0.5f, 0.0f), Transform::kSpaceParent);
    o.pLight->Update(true);
    o.pScene->RestoreObject(o.pCamera);
    o.pScene->RestoreObject(o.pLight);
    o.pScene->SetActiveCamera(o.pCamera);
    for (unsigned int r = 0; r < kRows; ++r) {
      for (unsigned int c = 0; c < kColumns; ++c) {
        Vector3 const oAt(-19.0f + 2.0f * c, 1.0f, -2.0f - 3.0f * r);
        Object* p = MakeShape(o, pKernel, iID++, oAt, o.apMeshes[(r + c) & 1], o.apMaterials[0]);
        if (!p) return o;
        o.aCasters.push_back(p);
        o.aReceivers.push_back(p);
      }
    }
    Object* pFloor = MakeShape(o, pKernel, iID++, Vector3(0.0f, -0.1f, -20.0f), o.apMeshes[2], o.apMaterials[1]);
    if (!pFloor) return o;
    o.aReceivers.push_back(pFloor);
    pKernel->SetMainRenderTarget(o.pDevice->GetDefaultRenderTarget());
    // A whole frame once: the renderer takes the scene and the camera's frustum the manager culls with.
    o.bReady = o.pRenderer->Draw(o.pScene, true);
    return o;
  }();
  return oBench;
}

void ClearWindow() {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.glDepthMask(GL_TRUE);
  gl.glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The display lists' registrations, then the manager's shadows under the camera.
bool EngineFrame(Bench& o) {
  ClearWindow();
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Reset();
  RendererShadowManager* S = o.pShadows;
  S->Reset();
  for (Object* p : o.aCasters) S->AddShadowCaster(p);
  for (Object* p : o.aReceivers) S->AddShadowReceiver(p);
  S->AddShadowLight(o.pLight);
  ObjectCameraAttributes const* pCamera = o.pCamera->GetCameraAttributes();
  o.pDevice->SetViewMatrix(pCamera->GetViewMatrix(), &pCamera->GetViewInvMatrix());
  o.pDevice->SetProjMatrix(pCamera->GetProjMatrix());
  bool const bDrawn = S->Draw(o.pCamera);
  GLFunctionTable::oTheTable.glFinish();
  return bDrawn;
}

void BindStreams(PlainMesh const& m) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, m.pVB->GetDeviceBuffer());
  GLsizei const iStride = m.pVB->GetVertexSize();
  gl.glVertexPointer(3, GL_FLOAT, iStride, reinterpret_cast<void const*>(std::uintptr_t(m.pVB->GetPositionOffset())));
  gl.glNormalPointer(GL_FLOAT, iStride, reinterpret_cast<void const*>(std::uintptr_t(m.pVB->GetNormalOffset())));
  gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, m.pIB->GetDeviceBuffer());
}

void DrawMesh(PlainMesh const& m) {
  GLFunctionTable::oTheTable.glDrawElements(GL_TRIANGLES, GLsizei(m.pIB->GetUsableIndexCount()),
                                            m.pIB->GetIndexSize() == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                            nullptr);
}

void BindPrograms(GLuint const (&aPair)[2]) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  GLenum const aTargets[2] = {GL_VERTEX_PROGRAM_ARB, GL_FRAGMENT_PROGRAM_ARB};
  for (unsigned int i = 0; i < 2; ++i) {
    if (aPair[i]) {
      gl.glEnable(aTargets[i]);
      gl.glBindProgramARB(aTargets[i], aPair[i]);
    } else {
      gl.glDisable(aTargets[i]);
    }
  }
}

bool PlainFrame(Bench& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  ClearWindow();
  RendererShadowManager::ShadowSource const& s = o.pShadows->GetSource(0);
  unsigned short const iSize = o.pShadows->GetShadowMapSize();
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_NORMAL_ARRAY);
  gl.glEnable(GL_CULL_FACE);
  gl.glCullFace(GL_BACK);
  gl.glDisable(GL_BLEND);
  gl.glDisable(GL_FOG);
  gl.glDisable(GL_LIGHTING);

  // The casters into each cascade's depth map.
  gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_LEQUAL);
  gl.glEnable(GL_POLYGON_OFFSET_FILL);
  gl.glPolygonOffset(2.0f, 2.0f);
  BindPrograms(oCaught.aCaster);
  for (unsigned int c = 0; c < o.iCascades; ++c) {
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, o.aFramebuffers[c]);
    gl.glViewport(0, 0, iSize, iSize);
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixf(s.aProjMatrices[c]);
    gl.glMatrixMode(GL_MODELVIEW);
    for (PlainMesh const& m : o.aCascadeCasters[c]) {
      gl.glLoadMatrixf(s.aViewMatrices[c] * *m.pModel);
      BindStreams(m);
      DrawMesh(m);
    }
  }
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // The receivers, the shadow term multiplying the window.
  ObjectCameraAttributes const* pCamera = o.pCamera->GetCameraAttributes();
  Matrix44 const& oView = pCamera->GetViewMatrix();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixf(pCamera->GetProjMatrix());
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glDepthMask(GL_FALSE);
  gl.glPolygonOffset(-1.0f, -1.0f);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  gl.glEnable(GL_FOG);
  gl.glFogf(GL_FOG_DENSITY, kFogDensity);
  gl.glShadeModel(GL_FLAT);
  static constexpr float kPlanes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static constexpr GLenum kCoordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
  static constexpr GLenum kGenerations[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                             GL_TEXTURE_GEN_Q};
  for (unsigned int c = 0; c < o.iCascades; ++c) {
    gl.glActiveTextureARB(GL_TEXTURE0_ARB + c);
    gl.glBindTexture(GL_TEXTURE_2D, o.pShadows->GetShadowDepthTexture(c)->GetDeviceTexture());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    for (unsigned int k = 0; k < 4; ++k) {
      gl.glTexGeni(kCoordinates[k], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
      gl.glEnable(kGenerations[k]);
    }
  }
  BindPrograms(oCaught.aReceiver);
  for (PlainMesh const& m : o.aPlainReceivers) {
    gl.glLoadMatrixf(oView * *m.pModel);
    for (unsigned int c = 0; c < o.iCascades; ++c) {
      gl.glActiveTextureARB(GL_TEXTURE0_ARB + c);
      for (unsigned int k = 0; k < 4; ++k) gl.glTexGenfv(kCoordinates[k], GL_EYE_PLANE, kPlanes[k]);
      gl.glMatrixMode(GL_TEXTURE);
      gl.glLoadMatrixf(s.aTextureMatrices[c] * *m.pModel);
      gl.glMatrixMode(GL_MODELVIEW);
    }
    BindStreams(m);
    DrawMesh(m);
  }
  gl.glFinish();
  return true;
}

// Puts OpenGL back as the engine's context cache believes it is, and marks the whole cache dirty.
void EndPlainFrame(Bench const& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  static constexpr GLenum kGenerations[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                             GL_TEXTURE_GEN_Q};
  for (unsigned int c = o.iCascades; c-- > 0;) {
    gl.glActiveTextureARB(GL_TEXTURE0_ARB + c);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glMatrixMode(GL_TEXTURE);
    gl.glLoadIdentity();
    for (GLenum e : kGenerations) gl.glDisable(e);
  }
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  gl.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  gl.glDisable(GL_VERTEX_PROGRAM_ARB);
  gl.glDisable(GL_FRAGMENT_PROGRAM_ARB);
  gl.glDisable(GL_POLYGON_OFFSET_FILL);
  gl.glDisable(GL_BLEND);
  gl.glDisable(GL_FOG);
  gl.glShadeModel(GL_SMOOTH);
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Reset();
}

PlainMesh PlainOf(Object* p) {
  GFXMeshSubset const* pSubset = p->GetShapeAttributes()->GetMeshInstance()->GetMesh()->GetSubsetAt(0);
  return {pSubset->GetVB(), pSubset->GetIB(0), &p->GetTransform().GetGlobalMatrix()};
}

// The loop's lists and framebuffers from the engine's frame just drawn; false when it drew no
// cascades.
bool TakeEngineFrame(Bench& o) {
  RendererShadowManager const* S = o.pShadows;
  if (!S->IsCSMInUse() || S->GetSourcesInUse() != 1) return false;
  RendererShadowManager::ShadowSource const& s = S->GetSource(0);
  o.iCascades = s.iMapCount;
  if (o.iCascades == 0) return false;
  for (unsigned int c = 0; c < o.iCascades; ++c) {
    o.aCascadeCasters[c].clear();
    Frustum const& f = s.aLightFrusta[c];
    for (unsigned int i = 0; i < s.aCasters.GetCount(); ++i) {
      Object* p = s.aCasters[i];
      if (f.IntersectFast(p->GetBoundingSphere()) && f.IntersectFast(p->GetBoundingBox())) {
        o.aCascadeCasters[c].push_back(PlainOf(p));
      }
    }
  }
  o.aPlainReceivers.clear();
  for (unsigned int i = 0; i < s.aReceiverKeys.GetCount(); ++i) {
    o.aPlainReceivers.push_back(PlainOf(o.aReceivers[s.aReceiverKeys[i] >> 16]));
  }
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glGenFramebuffersEXT(4, o.aFramebuffers);
  bool bComplete = true;
  for (unsigned int c = 0; c < o.iCascades; ++c) {
    GFXTexture const* pMap = S->GetShadowDepthTexture(c);
    if (!pMap) return false;
    gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, o.aFramebuffers[c]);
    gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, pMap->GetDeviceTexture(),
                                 0);
    gl.glDrawBuffer(GL_NONE);
    gl.glReadBuffer(GL_NONE);
    bComplete = bComplete && gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  }
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return bComplete;
}

// The window as 0xRRGGBB pixels.
std::vector<unsigned int> WindowPixels() {
  std::vector<unsigned char> a(size_t(kWidth) * kHeight * 4);
  GLFunctionTable::oTheTable.glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
  std::vector<unsigned int> aOut(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < aOut.size(); ++i) {
    aOut[i] = (unsigned(a[4 * i]) << 16) | (unsigned(a[4 * i + 1]) << 8) | a[4 * i + 2];
  }
  return aOut;
}

bool IsDark(unsigned int iPixel) { return ((iPixel >> 8) & 0xFF) < 0x90; }

void BM_ShadowsAgainstPlainGL(benchmark::State& state) {
  Bench& o = TheBench();
  if (!o.bReady) {
    state.SkipWithError("the scene could not be set up (is there a display?)");
    return;
  }
  // One engine frame first: it makes the maps and programs and catches the pairs it binds.
  GLFunctionTable& gl = GLFunctionTable::oTheTable;
  pRealBindProgram = gl.glBindProgramARB;
  pRealBindFramebuffer = gl.glBindFramebufferEXT;
  pRealDrawElements = gl.glDrawElements;
  pRealDrawRangeElements = gl.glDrawRangeElementsEXT;
  oCaught = Caught();
  gl.glBindProgramARB = &CatchBindProgram;
  gl.glBindFramebufferEXT = &CatchBindFramebuffer;
  gl.glDrawElements = &CatchDrawElements;
  if (pRealDrawRangeElements) gl.glDrawRangeElementsEXT = &CatchDrawRangeElements;
  bool const bFirst = EngineFrame(o);
  gl.glBindProgramARB = pRealBindProgram;
  gl.glBindFramebufferEXT = pRealBindFramebuffer;
  gl.glDrawElements = pRealDrawElements;
  gl.glDrawRangeElementsEXT = pRealDrawRangeElements;
  if (!bFirst || !oCaught.bCaster || !oCaught.bReceiver || !TakeEngineFrame(o)) {
    state.SkipWithError("the engine's first frame drew no cascades");
    return;
  }
  // Both sides leave the same picture, with shadows in it.
  EngineFrame(o);
  std::vector<unsigned int> const aEngine = WindowPixels();
  PlainFrame(o);
  std::vector<unsigned int> const aBaseline = WindowPixels();
  EndPlainFrame(o);
  size_t iDark = 0, iDiffering = 0;
  for (size_t i = 0; i < aEngine.size(); ++i) {
    iDark += IsDark(aEngine[i]) ? 1 : 0;
    iDiffering += IsDark(aEngine[i]) != IsDark(aBaseline[i]) ? 1 : 0;
  }
  if (iDark < aEngine.size() / 50 || iDiffering > aEngine.size() / 200) {
    state.SkipWithError("the loop's shadows are not the engine's, or there are none");
    return;
  }
  Veldra::Bench::SideBySideFrames(
      state, [&] { return EngineFrame(o); }, [&] { return PlainFrame(o); }, [&] { EndPlainFrame(o); });
  state.counters["casters"] = double(o.aCasters.size());
  state.counters["cascades"] = double(o.iCascades);
  size_t iDrawn = 0;
  for (auto const& a : o.aCascadeCasters) iDrawn += a.size();
  state.counters["caster draws"] = double(iDrawn);
  state.counters["receivers"] = double(o.aPlainReceivers.size());
  state.counters["shadowed %"] = 100.0 * double(iDark) / double(aEngine.size());
}
BENCHMARK(BM_ShadowsAgainstPlainGL)->Unit(benchmark::kMillisecond);

}  // namespace
