// The bloom of a 1280 x 720 window target (exposure 1, threshold 0.5, kernel size 2.9: two extra
// blur iterations), a bloom-only frame drawn straight into the effect framebuffer by PrepareFSFX and
// the passes run by PerformFSFX, against a plain OpenGL loop doing the same passes in the same run:
// a framebuffer object over a colour image the frame is cleared into, the bright pass into a half
// image, the seven-tap blurs through quarter and sixteenth images, the two sums into the half image
// and the image laid over the window with the half image added, each pass one quad drawn with the
// same programs, parameters, textures and blending. The engine does more each frame: it resets and
// sets its context's state for every pass and checks which images are current. Both sides end with
// glFinish and are timed by the wall clock, since llvmpipe draws on threads of its own. The counter
// "speed engine/baseline" is the loop's time over the engine's; the goal is at least 0.9. The device
// needs a display: run it under xvfb-run where there is none.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned short kWidth = 1280;
constexpr unsigned short kHeight = 720;
constexpr float kExposure = 1.0f;
constexpr float kThreshold = 0.5f;
constexpr float kKernelSize = 2.9f;
constexpr float kColoring = 1.0f;

// One image of the loop: a colour texture with its framebuffer object.
struct Image {
  GLuint iTexture = 0;
  GLuint iFramebuffer = 0;
  GLsizei iWidth = 0, iHeight = 0;
};

struct Bench {
  GFXDevice* pDevice = nullptr;
  GFXRenderTarget* pTarget = nullptr;
  // The loop's own images, at the engine's sizes: the frame, half, two quarters, two sixteenths.
  Image oFrame, oHalf, oQuarterA, oQuarterB, oSixteenthA, oSixteenthB;
  GLuint aDepth[4] = {};  // renderbuffers: the frame's, half, quarter, sixteenth
  GLuint iQuad = 0;       // four corners, position and texture coordinate
  // The engine's programs, once its first frame made them.
  GLuint iQuadProgram = 0, iTapU = 0, iTapV = 0, iBright = 0, iBlur = 0, iSum = 0;
  // Images of these sizes are rectangle textures, addressed in texels, where the device has no
  // other sizes than powers of two; the engine's are.
  bool bRectangle = false;
  GLenum eTarget = GL_TEXTURE_2D;
  bool bReady = false;

  // The loop's objects go back while the device still has its context.
  ~Bench() {
    if (!pDevice || !pDevice->IsInitialized()) return;
    GLFunctionTable const& gl = GLFunctionTable::oTheTable;
    for (Image* p : {&oFrame, &oHalf, &oQuarterA, &oQuarterB, &oSixteenthA, &oSixteenthB}) {
      if (p->iFramebuffer) gl.glDeleteFramebuffersEXT(1, &p->iFramebuffer);
      if (p->iTexture) gl.glDeleteTextures(1, &p->iTexture);
    }
    gl.glDeleteRenderbuffersEXT(4, aDepth);
    if (iQuad) gl.glDeleteBuffersARB(1, &iQuad);
  }
};

bool MakeImage(Image& o, GLenum eTarget, GLsizei w, GLsizei h, GLuint iDepth) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  o.iWidth = w;
  o.iHeight = h;
  gl.glGenTextures(1, &o.iTexture);
  gl.glBindTexture(eTarget, o.iTexture);
  gl.glTexImage2D(eTarget, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.glTexParameteri(eTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(eTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(eTarget, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(eTarget, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glBindTexture(eTarget, 0);
  gl.glGenFramebuffersEXT(1, &o.iFramebuffer);
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, o.iFramebuffer);
  gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, eTarget, o.iTexture, 0);
  gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, iDepth);
  bool const bComplete = gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return bComplete;
}

bool MakeLoopObjects(Bench& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  GLsizei const aSizes[4][2] = {{kWidth, kHeight}, {kWidth / 2, kHeight / 2}, {kWidth / 4, kHeight / 4},
                                {kWidth / 16, kHeight / 16}};
  gl.glGenRenderbuffersEXT(4, o.aDepth);
  for (unsigned int i = 0; i < 4; ++i) {
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, o.aDepth[i]);
    gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, aSizes[i][0], aSizes[i][1]);
  }
  gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  bool bMade = MakeImage(o.oFrame, o.eTarget, aSizes[0][0], aSizes[0][1], o.aDepth[0]);
  bMade = MakeImage(o.oHalf, o.eTarget, aSizes[1][0], aSizes[1][1], o.aDepth[1]) && bMade;
  bMade = MakeImage(o.oQuarterA, o.eTarget, aSizes[2][0], aSizes[2][1], o.aDepth[2]) && bMade;
  bMade = MakeImage(o.oQuarterB, o.eTarget, aSizes[2][0], aSizes[2][1], o.aDepth[2]) && bMade;
  bMade = MakeImage(o.oSixteenthA, o.eTarget, aSizes[3][0], aSizes[3][1], o.aDepth[3]) && bMade;
  bMade = MakeImage(o.oSixteenthB, o.eTarget, aSizes[3][0], aSizes[3][1], o.aDepth[3]) && bMade;
  // The unit square over the viewport: x, y, z, u, v.
  static constexpr float kQuad[4][5] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}};
  gl.glGenBuffersARB(1, &o.iQuad);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, o.iQuad);
  gl.glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof(kQuad), kQuad, GL_STATIC_DRAW_ARB);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  return bMade;
}

Bench& TheBench() {
  static Bench oBench = [] {
    Bench o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    o.pDevice = pKernel->GetGraphicsDevice();
    // With the full-screen effects' images.
    if (!o.pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, true, nullptr, false, false)) return o;
    o.pTarget = o.pDevice->GetDefaultRenderTarget();
    if (!o.pTarget || !o.pTarget->IsFSFXSupported(GFXRenderTarget::kFSFXBloom)) return o;
    o.pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomExposure, kExposure);
    o.pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomThreshold, kThreshold);
    o.pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomKernelSize, kKernelSize);
    o.pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomColoring, kColoring);
    // No feedback from the last frame's bloom.
    o.pTarget->SetFSFXParameter(GFXRenderTarget::kFSFXBloomMotionBlur, 0.0f);
    o.pTarget->EnableFSFX(GFXRenderTarget::kFSFXBloom, true);
    o.pDevice->SetClearColor(GFXColor(0x907050FFu));
    o.bRectangle = !o.pDevice->GetCaps()->Has(GFXDevice::Caps::kNonPowerOfTwoTextures);
    o.eTarget = o.bRectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    o.bReady = MakeLoopObjects(o);
    return o;
  }();
  return oBench;
}

bool EngineFrame(Bench& o) {
  // A bloom-only frame is drawn straight into the effect framebuffer, which PrepareFSFX clears.
  o.pTarget->PrepareFSFX();
  bool const bDone = o.pTarget->PerformFSFX();
  GLFunctionTable::oTheTable.glFinish();
  return bDone;
}

enum class Blending { kNone, kAlpha, kAdd };

// One full-screen pass: the program pair, its parameters and textures, one quad.
struct Pass {
  Image const* pInto;  // null: the window
  GLuint iVertex, iFragment;
  float aVertex[2][4];
  float aFragment[2][4];
  GLuint iTexture0, iTexture1;
  Blending eBlending;
};

void DrawPass(Bench const& o, Pass const& p) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, p.pInto ? p.pInto->iFramebuffer : 0);
  gl.glViewport(0, 0, p.pInto ? p.pInto->iWidth : kWidth, p.pInto ? p.pInto->iHeight : kHeight);
  gl.glBindProgramARB(GL_VERTEX_PROGRAM_ARB, p.iVertex);
  gl.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, p.iFragment);
  for (unsigned int i = 0; i < 2; ++i) {
    gl.glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, i, p.aVertex[i]);
    gl.glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, i, p.aFragment[i]);
  }
  gl.glActiveTextureARB(GL_TEXTURE0_ARB);
  gl.glBindTexture(o.eTarget, p.iTexture0);
  if (p.iTexture1) {
    gl.glActiveTextureARB(GL_TEXTURE1_ARB);
    gl.glBindTexture(o.eTarget, p.iTexture1);
  }
  if (p.eBlending == Blending::kNone) {
    gl.glDisable(GL_BLEND);
  } else {
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, p.eBlending == Blending::kAdd ? GL_ONE : GL_ZERO);
  }
  gl.glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  if (p.iTexture1) {
    gl.glBindTexture(o.eTarget, 0);
    gl.glActiveTextureARB(GL_TEXTURE0_ARB);
  }
}

// The seven-tap blur of the image along one axis, with the engine's weights.
Pass Blur(Bench const& o, Image const& oInto, bool bU, Image const& oFrom, Blending eBlending, float fOpacity) {
  float const c = o.bRectangle ? 1.0f : 1.0f / float(bU ? oFrom.iWidth : oFrom.iHeight);
  float const sx = o.bRectangle ? float(oFrom.iWidth) : 1.0f, sy = o.bRectangle ? float(oFrom.iHeight) : 1.0f;
  return Pass{&oInto, bU ? o.iTapU : o.iTapV, o.iBlur, {{0.75f * c, 1.75f * c, 2.75f * c, 0.0f}, {sx, sy, 1.0f, 1.0f}},
              {{0.3f, 0.2f, 0.1f, 0.05f}, {fOpacity, fOpacity, fOpacity, fOpacity}}, oFrom.iTexture, 0, eBlending};
}

bool PlainFrame(Bench& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  // The frame, cleared into the colour image.
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, o.oFrame.iFramebuffer);
  gl.glViewport(0, 0, kWidth, kHeight);
  gl.glClearColor(0x90 / 255.0f, 0x70 / 255.0f, 0x50 / 255.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The passes' fixed state.
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDepthMask(GL_FALSE);
  gl.glDisable(GL_CULL_FACE);
  gl.glDisable(GL_ALPHA_TEST);
  gl.glDisable(GL_LIGHTING);
  gl.glDisable(GL_FOG);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glEnable(GL_VERTEX_PROGRAM_ARB);
  gl.glEnable(GL_FRAGMENT_PROGRAM_ARB);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, o.iQuad);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), nullptr);
  gl.glClientActiveTextureARB(GL_TEXTURE0_ARB);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), reinterpret_cast<void const*>(3 * sizeof(float)));

  float const e = kExposure;
  int const n = static_cast<int>(kKernelSize);
  float const sx = o.bRectangle ? float(kWidth) : 1.0f, sy = o.bRectangle ? float(kHeight) : 1.0f;
  DrawPass(o, Pass{&o.oHalf, o.iQuadProgram, o.iBright, {{0, 0, 0, 0}, {sx, sy, 1, 1}},
                {{kThreshold, kThreshold, kThreshold, 1.0f}, {0.299f, 0.587f, 0.114f, kColoring}}, o.oFrame.iTexture,
                0, Blending::kNone});
  DrawPass(o, Blur(o, o.oQuarterA, true, o.oHalf, Blending::kNone, 1.0f));
  DrawPass(o, Blur(o, o.oSixteenthA, false, o.oQuarterA, Blending::kNone, 1.0f));
  for (int r = 0; r < n; ++r) {
    if (r % 2 == 0) {
      DrawPass(o, Blur(o, o.oQuarterB, false, o.oQuarterA, Blending::kNone, 1.0f));
      DrawPass(o, Blur(o, o.oSixteenthB, true, o.oSixteenthA, Blending::kNone, 1.0f));
    } else {
      DrawPass(o, Blur(o, o.oQuarterA, true, o.oQuarterB, Blending::kNone, 1.0f));
      DrawPass(o, Blur(o, o.oSixteenthA, false, o.oSixteenthB, Blending::kNone, 1.0f));
    }
  }
  bool const bEven = n % 2 == 0;
  DrawPass(o, Blur(o, o.oHalf, !bEven, bEven ? o.oQuarterA : o.oQuarterB, Blending::kAlpha, e / 3.0f));
  DrawPass(o, Blur(o, o.oHalf, bEven, bEven ? o.oSixteenthA : o.oSixteenthB, Blending::kAdd, e * 0.5f));
  DrawPass(o, Pass{nullptr, o.iQuadProgram, o.iSum, {{0, 0, 0, 0}, {1, 1, 1, 1}},
                {{1, 1, 1, 1}, {float(kWidth), float(kHeight), float(kWidth / 2), float(kHeight / 2)}},
                o.oFrame.iTexture, o.oHalf.iTexture, Blending::kNone});
  gl.glFinish();
  return true;
}

// Puts OpenGL back as the engine's context cache believes it is, and marks the whole cache dirty.
void EndPlainFrame(Bench const& o) {
  GLFunctionTable const& gl = GLFunctionTable::oTheTable;
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  gl.glDisable(GL_VERTEX_PROGRAM_ARB);
  gl.glDisable(GL_FRAGMENT_PROGRAM_ARB);
  gl.glBindTexture(o.eTarget, 0);
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Reset();
}

// The window's pixel in the middle as 0xRRGGBB.
unsigned int CentrePixel() {
  unsigned char p[4] = {};
  GLFunctionTable::oTheTable.glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
}

bool SameColour(unsigned int a, unsigned int b) {
  for (int iShift : {0, 8, 16}) {
    int const d = int((a >> iShift) & 0xFF) - int((b >> iShift) & 0xFF);
    if (d < -3 || d > 3) return false;
  }
  return true;
}

void BM_BloomAgainstPlainGL(benchmark::State& state) {
  Bench& o = TheBench();
  if (!o.bReady) {
    state.SkipWithError("the target or the loop's images could not be set up (is there a display?)");
    return;
  }
  // One engine frame first: it makes the programs, which the loop then uses.
  if (!EngineFrame(o)) {
    state.SkipWithError("the engine's first frame failed");
    return;
  }
  GFXDevice const* d = o.pDevice;
  o.iQuadProgram = d->GetSpecialVertexProgramDeviceID(5);
  o.iTapU = d->GetSpecialVertexProgramDeviceID(1);
  o.iTapV = d->GetSpecialVertexProgramDeviceID(2);
  // The rectangle forms follow the 2D ones; the sum's second image adds 2.
  unsigned int const r = o.bRectangle ? 1 : 0;
  o.iBright = d->GetSpecialFragmentProgramDeviceID(14 + r);
  o.iBlur = d->GetSpecialFragmentProgramDeviceID(6 + r);
  o.iSum = d->GetSpecialFragmentProgramDeviceID(16 + 3 * r);
  if (!o.iQuadProgram || !o.iTapU || !o.iTapV || !o.iBright || !o.iBlur || !o.iSum) {
    state.SkipWithError("the engine's first frame made no bloom programs");
    return;
  }
  // Both sides leave the same picture.
  EngineFrame(o);
  unsigned int const iEngine = CentrePixel();
  PlainFrame(o);
  unsigned int const iBaseline = CentrePixel();
  EndPlainFrame(o);
  if (!SameColour(iEngine, iBaseline)) {
    state.SkipWithError("the loop's picture is not the engine's");
    return;
  }
  Veldra::Bench::SideBySideFrames(
      state, [&] { return EngineFrame(o); }, [&] { return PlainFrame(o); }, [&] { EndPlainFrame(o); });
}
BENCHMARK(BM_BloomAgainstPlainGL)->Unit(benchmark::kMillisecond);

}  // namespace
