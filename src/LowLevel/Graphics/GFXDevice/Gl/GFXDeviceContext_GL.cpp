// The OpenGL bodies of the device context: making it current, presenting, clearing and flushing, the
// state application, the stream and program binding, and the draw calls, all through the GL function
// table.
//
// The state application sends, in this order: the viewport; the projection, view and model matrices
// (every time); the dirty render states; the current, emissive, ambient and diffuse colours (every
// time: the diffuse material is sent as white and folded into each light's colour instead); the
// lights (every time lighting is on); the texture factor's stages; then each stage below the refresh
// count, whose texture parameters (wrap modes, filters, anisotropy, depth comparison) go on every
// visit because under OpenGL they belong to the texture object, which may have changed. Values
// outside the enumerations send nothing.

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// This is 1/255, so a byte of 255 becomes 1.0.
constexpr float kByte = 0.003921568859368563f;
// OpenGL promises at least eight fixed-function lights, so these names can be used without asking
// the driver.
constexpr unsigned int kMaxGLLights = 8;

// Colours are packed with red in the top byte and alpha in the lowest. 0xFF800000 gives red 1.0,
// green about 0.502, blue 0 and alpha 0.
void Channels(unsigned int iColor, float aOut[4]) {
  aOut[0] = static_cast<float>((iColor >> 24) & 0xFF) * kByte;
  aOut[1] = static_cast<float>((iColor >> 16) & 0xFF) * kByte;
  aOut[2] = static_cast<float>((iColor >> 8) & 0xFF) * kByte;
  aOut[3] = static_cast<float>(iColor & 0xFF) * kByte;
}

void Toggle(GLFunctionTable const& oGL, GLenum iCapability, bool bOn) {
  if (bOn) {
    oGL.glEnable(iCapability);
  } else {
    oGL.glDisable(iCapability);
  }
}

// 0xFFFFFFFF for a value outside the enumeration (0 is GL_ZERO).
GLenum BlendFactorOf(unsigned int iFactor) {
  static constexpr GLenum kFactors[] = {GL_ZERO,      GL_ONE,
                                        GL_SRC_COLOR, GL_DST_COLOR,
                                        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_COLOR};
  // The table is indexed by the factor's value, so its order must follow the enumeration: 4 gives
  // GL_SRC_ALPHA and 5 gives GL_ONE_MINUS_SRC_ALPHA.
  return iFactor < 7 ? kFactors[iFactor] : 0xFFFFFFFFu;
}

// 0 is not the name of an OpenGL comparison, so callers can use it to mean that nothing is to be
// sent.
GLenum ComparisonOf(unsigned int iComparison) {
  return iComparison == GFXDeviceContext::kCompareLessEqual ? GL_LEQUAL
         : iComparison == GFXDeviceContext::kCompareGreater ? GL_GREATER
                                                            : 0;
}

// Names the input of a texture combiner. GL_TEXTURE is the texture of the stage being set up,
// while the two numbered sources name a fixed unit whatever the stage.
GLenum SourceOf(unsigned int iSource) {
  switch (iSource) {
    case GFXDeviceContext::kSourceDiffuse: return GL_PRIMARY_COLOR_ARB;
    case GFXDeviceContext::kSourceCurrent: return GL_PREVIOUS_ARB;
    case GFXDeviceContext::kSourceTextureFactor: return GL_CONSTANT_ARB;
    case GFXDeviceContext::kSourceTexture: return GL_TEXTURE;
    case GFXDeviceContext::kSourceTexture0: return GL_TEXTURE0_ARB;
    case GFXDeviceContext::kSourceTexture1: return GL_TEXTURE1_ARB;
    default: return 0;
  }
}

// A mode the driver lacks falls back to one from core OpenGL: mirroring becomes plain repetition,
// and both edge and border clamping become GL_CLAMP.
GLenum AddressOf(unsigned int iAddress, Caps const& oCaps) {
  switch (iAddress) {
    case GFXDeviceContext::kAddressWrap: return GL_REPEAT;
    case GFXDeviceContext::kAddressMirror: return oCaps.Has(Caps::kMirroredRepeat) ? GL_MIRRORED_REPEAT_ARB : GL_REPEAT;
    case GFXDeviceContext::kAddressClamp: return oCaps.Has(Caps::kEdgeClamp) ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    case GFXDeviceContext::kAddressBorder: return oCaps.Has(Caps::kBorderClamp) ? GL_CLAMP_TO_BORDER_ARB : GL_CLAMP;
    default: return 0;
  }
}

// Without mipmap support the filters that use them fall back to GL_NEAREST or GL_LINEAR. A mipmap
// filter on a texture without a full chain of levels would make OpenGL treat the texture as
// incomplete and not apply it.
GLenum MinFilterOf(unsigned int iFilter, Caps const& oCaps) {
  bool bMipmaps = oCaps.Has(Caps::kMipmaps);
  switch (iFilter) {
    case GFXDeviceContext::kMinNearest: return GL_NEAREST;
    case GFXDeviceContext::kMinNearestMipNearest: return bMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case GFXDeviceContext::kMinNearestMipLinear: return bMipmaps ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR;
    case GFXDeviceContext::kMinLinear: return GL_LINEAR;
    case GFXDeviceContext::kMinLinearMipNearest: return bMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    case GFXDeviceContext::kMinLinearMipLinear: return bMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    default: return 0;
  }
}

GLenum MagFilterOf(unsigned int iFilter) {
  return iFilter == GFXDeviceContext::kMagNearest ? GL_NEAREST
         : iFilter == GFXDeviceContext::kMagLinear ? GL_LINEAR
                                                   : 0;
}

bool Dirty(unsigned int iMask, unsigned int iBit) { return (iMask >> iBit) & 1u; }

}  // namespace

// Leaves the old context, then binds the new one and brings it to the defaults. Passing null
// unbinds without binding another. Calling it again for the context that is already current
// returns at once and sends nothing.
bool GFXDeviceContext::MakeCurrent_GL(GFXDeviceContext* pContext) {
  if (pContext == pCurrent) return true;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // The context left behind keeps the API at its defaults, so that whoever makes it current again
  // starts from them.
  if (pCurrent) {
    // This has to come before wglMakeCurrent, because GL calls go to whichever context is bound to
    // the thread.
    pCurrent->Reset();
    pCurrent->ApplyState_GL();
    if (oGL.glFlush) oGL.glFlush();
  }
  pCurrent = pContext;
  if (!oGL.wglMakeCurrent) return false;
  if (!pContext) {
    oGL.wglMakeCurrent(nullptr, nullptr);
    return true;
  }
  if (!oGL.wglMakeCurrent(pContext->hSurface, pContext->hGLContext)) return false;
  // Reset and ApplyState_GL together bring the recorded state and the driver's state into step,
  // now that calls reach the new context.
  pContext->Reset();
  pContext->ApplyState_GL();
  return true;
}

bool GFXDeviceContext::Present_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (hSurface && oGL.SwapBuffers) oGL.SwapBuffers(hSurface);
  return true;
}

bool GFXDeviceContext::Clear_GL(bool bColor, bool bDepth, bool bStencil, unsigned int iColor) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oGL.glClear) return false;
  // An empty viewport is not sent, so the driver keeps the one it had.
  if (iViewportWidth && iViewportHeight) {
    oGL.glViewport(static_cast<GLint>(iViewportX), static_cast<GLint>(iViewportY), static_cast<GLsizei>(iViewportWidth),
                   static_cast<GLsizei>(iViewportHeight));
  }
  GLbitfield iMask = (bColor ? GL_COLOR_BUFFER_BIT : 0u) | (bDepth ? GL_DEPTH_BUFFER_BIT : 0u) |
                     (bStencil ? GL_STENCIL_BUFFER_BIT : 0u);
  // The write masks are opened only for the buffers cleared, and put back by the attribute stack.
  oGL.glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLboolean bColorWrite = bColor ? GL_TRUE : GL_FALSE;
  oGL.glColorMask(bColorWrite, bColorWrite, bColorWrite, bColorWrite);
  oGL.glDepthMask(bDepth ? GL_TRUE : GL_FALSE);
  float aColor[4];
  Channels(iColor, aColor);
  oGL.glClearColor(aColor[0], aColor[1], aColor[2], aColor[3]);
  // 1.0 is the far end of the depth range, so geometry nearer than that passes a less-or-equal
  // test after the clear.
  oGL.glClearDepth(1.0);
  oGL.glClear(iMask);
  // Because the stack restores the write masks behind the context's back, the recorded states for
  // colour and depth writing still match the driver, and no dirty bit has to be set.
  oGL.glPopAttrib();
  return true;
}

// glFinish returns when the GPU has done all the work so far; glFlush just makes sure that the
// work is on its way. The result is true even if the function is not in the table.
bool GFXDeviceContext::Flush_GL(bool bWait) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (bWait && oGL.glFinish) oGL.glFinish();
  else if (!bWait && oGL.glFlush) oGL.glFlush();
  return true;
}

// glGetError returns one recorded error and clears it, so the warning may concern any GL call
// since the last check, not just the latest one.
void GFXDeviceContext::CheckError_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  GLenum iError = oGL.glGetError ? oGL.glGetError() : GL_NO_ERROR;
  if (iError != GL_NO_ERROR) Log::WarningF(kLogCategoryRendering, "OpenGL error : %#.8x", iError);
}

// Brings the driver up to the recorded state and does nothing for a context without a device. The
// draw methods do not call it, so changed states reach a draw only if this has run first.
void GFXDeviceContext::ApplyState_GL() {
  if (!pDevice) return;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iViewportWidth && iViewportHeight) {
    oGL.glViewport(static_cast<GLint>(iViewportX), static_cast<GLint>(iViewportY), static_cast<GLsizei>(iViewportWidth),
                   static_cast<GLsizei>(iViewportHeight));
  }
  // The engine's matrices keep OpenGL's element order; the model matrix applies first.
  oGL.glMatrixMode(GL_PROJECTION);
  oGL.glLoadMatrixf(oProjection);
  oGL.glMatrixMode(GL_MODELVIEW);
  oGL.glLoadMatrixf(oView);
  // glMultMatrixf multiplies onto the matrix just loaded, so the view has to be loaded before the
  // model matrix is added to it.
  oGL.glMultMatrixf(oModel);

  ApplyRenderStates_GL();
  // The matrices must already be loaded here, because OpenGL transforms a light's position by the
  // modelview matrix current at the time of the call. That is also why a new model or view matrix
  // makes the lights go out again.
  ApplyColorsAndLights_GL();

  // A new constant colour reaches every stage.
  if (Dirty(iDirtyA, kRSTextureFactor)) {
    iDirtyA &= ~(1u << kRSTextureFactor);
    Caps const& oCaps = *pDevice->GetCaps();
    if (oCaps.Has(Caps::kTextureCombiners) && iFragmentProgram == 0) {
      iStageRefreshCount = oCaps.iTextureUnits < kMaxStages ? oCaps.iTextureUnits : kMaxStages;
    }
  }
  ApplyTextureStages_GL();
}

void GFXDeviceContext::ApplyRenderStates_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  unsigned int const* s = aRenderStates;
  // Each entry tests its dirty bits, sends and clears them.
  auto Take = [this](unsigned int iBit) {
    // Answers true once per change: the bit is cleared as it is read, so the caller has to send
    // the value now or it will not go until the state is set again.
    if (!Dirty(iDirtyA, iBit)) return false;
    iDirtyA &= ~(1u << iBit);
    return true;
  };
  if (Take(kRSBlending)) Toggle(oGL, GL_BLEND, s[kRSBlending] != 0);
  // The bit is taken into a variable first so that both bits are cleared. With the two calls
  // joined by ||, a hit on the first would leave the second dirty, and the pair would be sent
  // again next time.
  bool bSource = Take(kRSSourceBlend);
  if (Take(kRSDestBlend) || bSource) {
    GLenum iSource = BlendFactorOf(s[kRSSourceBlend]), iDest = BlendFactorOf(s[kRSDestBlend]);
    if (iSource != 0xFFFFFFFFu && iDest != 0xFFFFFFFFu) oGL.glBlendFunc(iSource, iDest);
  }
  if (Take(kRSAlphaTest)) Toggle(oGL, GL_ALPHA_TEST, s[kRSAlphaTest] != 0);
  // One GL call sets function and reference together, so a change to either sends both; the
  // variable serves the same purpose as bSource above.
  bool bAlphaFunc = Take(kRSAlphaFunc);
  if (Take(kRSAlphaRef) || bAlphaFunc) {
    if (GLenum iFunc = ComparisonOf(s[kRSAlphaFunc])) oGL.glAlphaFunc(iFunc, GetRenderStateF(kRSAlphaRef));
  }
  if (Take(kRSColorMaterial)) Toggle(oGL, GL_COLOR_MATERIAL, s[kRSColorMaterial] != 0);
  if (Take(kRSColorWrite)) {
    // One state switches all four channels together.
    GLboolean bWrite = s[kRSColorWrite] ? GL_TRUE : GL_FALSE;
    oGL.glColorMask(bWrite, bWrite, bWrite, bWrite);
  }
  if (Take(kRSCulling)) Toggle(oGL, GL_CULL_FACE, s[kRSCulling] != 0);
  if (Take(kRSCullFace)) {
    if (s[kRSCullFace] == kFaceFront) oGL.glCullFace(GL_FRONT);
    if (s[kRSCullFace] == kFaceBack) oGL.glCullFace(GL_BACK);
  }
  if (Take(kRSDepthTest)) Toggle(oGL, GL_DEPTH_TEST, s[kRSDepthTest] != 0);
  if (Take(kRSDepthFunc)) {
    if (GLenum iFunc = ComparisonOf(s[kRSDepthFunc])) oGL.glDepthFunc(iFunc);
  }
  if (Take(kRSDepthWrite)) oGL.glDepthMask(s[kRSDepthWrite] ? GL_TRUE : GL_FALSE);
  if (Take(kRSFog)) Toggle(oGL, GL_FOG, s[kRSFog] != 0);
  // The fog mode is left at OpenGL's default, exponential.
  if (Take(kRSFogDensity)) oGL.glFogf(GL_FOG_DENSITY, GetRenderStateF(kRSFogDensity));
  if (Take(kRSFogColor)) {
    float aColor[4];
    Channels(s[kRSFogColor], aColor);
    aColor[3] = 1.0f;
    oGL.glFogfv(GL_FOG_COLOR, aColor);
  }
  if (Take(kRSLighting)) Toggle(oGL, GL_LIGHTING, s[kRSLighting] != 0);
  if (Take(kRSNormalize)) Toggle(oGL, GL_NORMALIZE, s[kRSNormalize] != 0);
  if (Take(kRSDepthBiasEnable)) {
    bool bOn = s[kRSDepthBiasEnable] != 0;
    // OpenGL has a separate switch for each polygon mode. Setting all three keeps the bias working
    // whichever fill mode kRSFillMode selects.
    Toggle(oGL, GL_POLYGON_OFFSET_LINE, bOn);
    Toggle(oGL, GL_POLYGON_OFFSET_FILL, bOn);
    Toggle(oGL, GL_POLYGON_OFFSET_POINT, bOn);
  }
  // The one value serves both as the factor that scales with the polygon's slope and as the
  // constant offset.
  if (Take(kRSDepthBias)) oGL.glPolygonOffset(GetRenderStateF(kRSDepthBias), GetRenderStateF(kRSDepthBias));
  if (Take(kRSLineWidth)) oGL.glLineWidth(GetRenderStateF(kRSLineWidth));
  // Line smoothing lives in the second set of states, with its own values and dirty word, so Take,
  // which works on iDirtyA, cannot be used.
  if (Dirty(iDirtyB, kRSBLineSmooth)) {
    iDirtyB &= ~(1u << kRSBLineSmooth);
    Toggle(oGL, GL_LINE_SMOOTH, aRenderStatesB[kRSBLineSmooth] != 0);
  }
  if (Take(kRSShadeMode)) {
    if (s[kRSShadeMode] == kShadeFlat) oGL.glShadeModel(GL_FLAT);
    if (s[kRSShadeMode] == kShadeSmooth) oGL.glShadeModel(GL_SMOOTH);
  }
  if (Take(kRSFillMode)) {
    // A fill mode outside the three known ones gives 0, and the polygon mode stays as it was.
    GLenum iMode = s[kRSFillMode] == kFillPoint       ? GL_POINT
                   : s[kRSFillMode] == kFillSolid     ? GL_FILL
                   : s[kRSFillMode] == kFillWireframe ? GL_LINE
                                                      : 0;
    if (iMode) oGL.glPolygonMode(GL_FRONT_AND_BACK, iMode);
  }
}

void GFXDeviceContext::ApplyColorsAndLights_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  unsigned int const* s = aRenderStates;
  unsigned int iCurrent = s[kRSCurrentColor];
  // The casts keep the low byte of each shifted value, which picks out red, green, blue and alpha
  // in the order used by Channels.
  oGL.glColor4ub(static_cast<GLubyte>(iCurrent >> 24), static_cast<GLubyte>(iCurrent >> 16),
                 static_cast<GLubyte>(iCurrent >> 8), static_cast<GLubyte>(iCurrent));
  float aColor[4];
  // Emissive, specular and shininess go out when dirty, while the current, ambient and diffuse
  // colours go on every call. Dirty only looks at the bit; the bits of the whole group are cleared
  // together further down.
  if (Dirty(iDirtyA, kRSEmissive)) {
    Channels(s[kRSEmissive], aColor);
    oGL.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, aColor);
  }
  Channels(s[kRSAmbient], aColor);
  aColor[3] = 0.0f;
  oGL.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, aColor);
  float const aWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  oGL.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, aWhite);
  if (Dirty(iDirtyA, kRSSpecular)) {
    Channels(s[kRSSpecular], aColor);
    aColor[3] = 0.0f;
    oGL.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, aColor);
  }
  if (Dirty(iDirtyA, kRSShininess)) oGL.glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLint>(s[kRSShininess]));
  // The diffuse bit can be dropped without a value having been sent for it, because the light
  // setup below reads the state afresh whenever lighting is on.
  iDirtyA &= ~((1u << kRSCurrentColor) | (1u << kRSEmissive) | (1u << kRSAmbient) | (1u << kRSDiffuse) |
               (1u << kRSSpecular) | (1u << kRSShininess));

  // With lighting off the GL lights are left as they are, since OpenGL ignores them then.
  if (!s[kRSLighting]) return;
  oGL.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
  // The scene's ambient light is white, so the ambient term equals the material's ambient colour
  // set above. The lights add none of their own: theirs is set to black for fixed-function
  // drawing.
  float const aModelAmbient[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  oGL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, aModelAmbient);
  float aDiffuse[4];
  Channels(s[kRSDiffuse], aDiffuse);
  // With a vertex program bound, the ambient, specular and attenuation settings are skipped, as
  // OpenGL's own lighting formula does not run. The diffuse colour and the position are still set,
  // and both can be read by a program.
  bool bFixedFunction = iVertexProgram == 0;
  float const aNone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float const aSpecular[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  unsigned int iLight = 0;
  // One GL light per record: the directional ones first, then the point ones.
  auto SetLight = [&](unsigned int iColor, float const* pVector, bool bPoint, float fAttenuation) {
    // Lights past the eighth are dropped without a message. As the directional ones are set first,
    // point lights are the first to lose their place.
    if (iLight >= kMaxGLLights) return;
    GLenum iName = GL_LIGHT0 + iLight++;
    oGL.glEnable(iName);
    float aColor[4];
    Channels(iColor, aColor);
    // Material and light are multiplied here: a diffuse red of 0.5 under a light of 0.8 gives 0.4.
    // The alpha slot carries a point light's attenuation and is 0 for a directional one.
    float const aLightDiffuse[4] = {aDiffuse[0] * aColor[0], aDiffuse[1] * aColor[1], aDiffuse[2] * aColor[2],
                                    bPoint ? fAttenuation : 0.0f};
    oGL.glLightfv(iName, GL_DIFFUSE, aLightDiffuse);
    // The fourth component tells OpenGL how to read the vector: 1 makes it a position, 0 a
    // direction towards the light.
    float const aPosition[4] = {pVector[0], pVector[1], pVector[2], bPoint ? 1.0f : 0.0f};
    oGL.glLightfv(iName, GL_POSITION, aPosition);
    if (!bFixedFunction) return;
    oGL.glLightfv(iName, GL_AMBIENT, aNone);
    oGL.glLightfv(iName, GL_SPECULAR, aSpecular);
    oGL.glLightf(iName, GL_CONSTANT_ATTENUATION, 1.0f);
    // The same value is used for the linear and the quadratic term, so the light falls off as 1 /
    // (1 + a * d + a * d * d). With a = 0.5 at distance 2 that is 1 / (1 + 1 + 2) = 0.25.
    oGL.glLightf(iName, GL_LINEAR_ATTENUATION, bPoint ? fAttenuation : 0.0f);
    oGL.glLightf(iName, GL_QUADRATIC_ATTENUATION, bPoint ? fAttenuation : 0.0f);
  };
  for (unsigned int i = 0; i < aDirLights.GetCount(); ++i) {
    SetLight(aDirLights[i].iColor, aDirLights[i].aDirection, false, 0.0f);
  }
  for (unsigned int i = 0; i < aPntLights.GetCount(); ++i) {
    SetLight(aPntLights[i].iColor, aPntLights[i].aPosition, true, aPntLights[i].fAttenuation);
  }
  // Switches off what an earlier call may have left on. One directional and two point lights use 0
  // to 2, and 3 to 7 are disabled.
  for (; iLight < kMaxGLLights; ++iLight) oGL.glDisable(GL_LIGHT0 + iLight);
}

// Visits the stages below iStageRefreshCount and ends by setting that count to 0, so with nothing
// changed the next call skips the loop. A stage above the count keeps its dirty bits until the
// count is raised to take it in.
void GFXDeviceContext::ApplyTextureStages_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  Caps const& oCaps = *pDevice->GetCaps();
  bool bMultitexture = oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB;
  bool bCombiners = oCaps.Has(Caps::kTextureCombiners);
  float aFactor[4];
  Channels(aRenderStates[kRSTextureFactor], aFactor);
  for (unsigned int iStage = 0; iStage < iStageRefreshCount; ++iStage) {
    TextureStage& oStage = aStages[iStage];
    unsigned int const* s = oStage.aStates;
    auto Take = [&oStage](unsigned int iBit) {
      if (!Dirty(oStage.iDirty, iBit)) return false;
      oStage.iDirty &= ~(1u << iBit);
      return true;
    };
    // Stages that are not 2D use the rectangle target; bCube matters only when b2D is set.
    GLenum iTarget = oStage.b2D ? (oStage.bCube ? GL_TEXTURE_CUBE_MAP_ARB : GL_TEXTURE_2D) : GL_TEXTURE_RECTANGLE_ARB;
    if (bMultitexture) oGL.glActiveTextureARB(GL_TEXTURE0_ARB + iStage);
    oGL.glBindTexture(iTarget, oStage.iTexture);
    // When several targets are enabled on a unit, OpenGL picks one by a fixed ranking. The old
    // ones are therefore switched off before the wanted one is switched on, or a cube map left
    // enabled would hide a 2D texture.
    oGL.glDisable(GL_TEXTURE_2D);
    if (oCaps.Has(Caps::kRectangleTextures)) oGL.glDisable(GL_TEXTURE_RECTANGLE_ARB);
    if (oCaps.Has(Caps::kCubeTextures)) oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    // A stage without a texture stays disabled and keeps its dirty bits, so its settings go out on
    // a later visit that finds a texture.
    if (oStage.iTexture == 0) continue;
    oGL.glEnable(iTarget);

    if (Take(kTSTextureMatrix)) {
      // The matrix mode stays at GL_TEXTURE afterwards. ApplyState_GL selects the mode it needs
      // before it loads a matrix, and other code must do the same.
      oGL.glMatrixMode(GL_TEXTURE);
      if (s[kTSTextureMatrix]) {
        oGL.glLoadMatrixf(oStage.oTextureMatrix);
      } else {
        oGL.glLoadIdentity();
      }
    }

    // With a fragment program bound this part is skipped and its bits stay dirty, so the combiner
    // settings are sent on a visit after the program is gone.
    if (iFragmentProgram == 0 && bCombiners) {
      oGL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
      oGL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, aFactor);
      if (Take(kTSColorOp)) {
        GLenum iOp = 0;
        // The scale is sent with every known operation, so a stage that goes from kOpModulate2x
        // back to kOpModulate returns from 2 to 1.
        float fScale = 1.0f;
        switch (s[kTSColorOp]) {
          case kOpModulate: iOp = GL_MODULATE; break;
          case kOpModulate2x: iOp = GL_MODULATE, fScale = 2.0f; break;
          case kOpAdd: iOp = GL_ADD; break;
          case kOpInterpolate: iOp = GL_INTERPOLATE_ARB; break;
          case kOpSelectArg1: iOp = GL_REPLACE; break;
          case kOpBumpEnvMap: iOp = GL_BUMP_ENVMAP_ATI; break;
          default: break;
        }
        if (iOp) {
          oGL.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, static_cast<GLint>(iOp));
          oGL.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, fScale);
        }
        if (iOp == GL_BUMP_ENVMAP_ATI) {
          // The bump map perturbs the coordinates of the stage before it.
          oGL.glTexEnvi(GL_TEXTURE_ENV, GL_BUMP_TARGET_ATI, static_cast<GLint>(GL_TEXTURE0_ARB + iStage - 1));
          if (oGL.glTexBumpParameterfvATI) oGL.glTexBumpParameterfvATI(GL_BUMP_ROT_MATRIX_ATI, oStage.aBumpMatrix);
        }
      }
      static constexpr GLenum kColorSources[] = {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB};
      static constexpr GLenum kAlphaSources[] = {GL_SOURCE0_ALPHA_ARB, GL_SOURCE1_ALPHA_ARB, GL_SOURCE2_ALPHA_ARB};
      // Argument 0 goes into the third source, because OpenGL's interpolation takes its weight
      // from there: first * third + second * (1 - third). With arguments 1 and 2 at 1.0 and 0.0
      // and argument 0 at 0.25 the result is 0.25.
      static constexpr StageState kColorArgs[] = {kTSColorArg1, kTSColorArg2, kTSColorArg0};
      static constexpr StageState kAlphaArgs[] = {kTSAlphaArg1, kTSAlphaArg2, kTSAlphaArg0};
      for (unsigned int i = 0; i < 3; ++i) {
        if (!Take(kColorArgs[i])) continue;
        // An unknown source sends nothing, yet its bit is already cleared, so the unit keeps its
        // former source until the state is set again.
        if (GLenum iSource = SourceOf(s[kColorArgs[i]])) {
          oGL.glTexEnvi(GL_TEXTURE_ENV, kColorSources[i], static_cast<GLint>(iSource));
        }
      }
      if (Take(kTSAlphaOp)) {
        GLenum iOp = s[kTSAlphaOp] == kOpModulate      ? GL_MODULATE
                     : s[kTSAlphaOp] == kOpAdd         ? GL_ADD
                     : s[kTSAlphaOp] == kOpSelectArg1  ? GL_REPLACE
                                                       : 0;
        if (iOp) oGL.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, static_cast<GLint>(iOp));
      }
      for (unsigned int i = 0; i < 3; ++i) {
        if (!Take(kAlphaArgs[i])) continue;
        if (GLenum iSource = SourceOf(s[kAlphaArgs[i]])) {
          oGL.glTexEnvi(GL_TEXTURE_ENV, kAlphaSources[i], static_cast<GLint>(iSource));
        }
      }
    } else if (iFragmentProgram == 0) {
      // Without combiners the stage can just multiply the texture with the colour coming in,
      // whatever operation is recorded.
      oGL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    if (Take(kTSTexCoordGen)) {
      static constexpr GLenum kCoordinates[] = {GL_S, GL_T, GL_R, GL_Q};
      static constexpr GLenum kGenerations[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                                GL_TEXTURE_GEN_Q};
      switch (s[kTSTexCoordGen]) {
        case kTexGenNone:
          for (GLenum iGeneration : kGenerations) oGL.glDisable(iGeneration);
          break;
        case kTexGenSphereMap:
          // Sphere mapping produces two coordinates. The other two are switched off below in case
          // the stage used eye-linear generation before, which turns on all four.
          for (unsigned int i = 0; i < 2; ++i) {
            oGL.glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            oGL.glEnable(kGenerations[i]);
          }
          oGL.glDisable(GL_TEXTURE_GEN_R);
          oGL.glDisable(GL_TEXTURE_GEN_Q);
          break;
        case kTexGenObjectLinear:
          for (unsigned int i = 0; i < 2; ++i) {
            oGL.glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
            // Object planes are applied to the vertex before any transformation, so the texture
            // moves along with the model.
            oGL.glTexGenfv(kCoordinates[i], GL_OBJECT_PLANE, oStage.aTexGenPlanes[i]);
            oGL.glEnable(kGenerations[i]);
          }
          oGL.glDisable(GL_TEXTURE_GEN_R);
          oGL.glDisable(GL_TEXTURE_GEN_Q);
          break;
        case kTexGenEyeLinear:
          for (unsigned int i = 0; i < 4; ++i) {
            oGL.glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
            // OpenGL multiplies an eye plane by the inverse of the modelview matrix current at
            // this call, so the matrices must have been loaded first. The planes go out when the
            // bit is dirty and not on each new matrix.
            oGL.glTexGenfv(kCoordinates[i], GL_EYE_PLANE, oStage.aTexGenPlanes[i]);
            oGL.glEnable(kGenerations[i]);
          }
          break;
        default: break;
      }
    }

    // The texture object's own parameters, on every visit.
    if (GLenum iWrap = AddressOf(s[kTSAddressU], oCaps)) oGL.glTexParameteri(iTarget, GL_TEXTURE_WRAP_S, iWrap);
    if (GLenum iWrap = AddressOf(s[kTSAddressV], oCaps)) oGL.glTexParameteri(iTarget, GL_TEXTURE_WRAP_T, iWrap);
    if (GLenum iMin = MinFilterOf(s[kTSMinFilter], oCaps)) oGL.glTexParameteri(iTarget, GL_TEXTURE_MIN_FILTER, iMin);
    if (GLenum iMag = MagFilterOf(s[kTSMagFilter])) oGL.glTexParameteri(iTarget, GL_TEXTURE_MAG_FILTER, iMag);
    if (oCaps.Has(Caps::kAnisotropicFiltering)) {
      // The value is passed on as recorded; its upper limit is the driver's, and this code does
      // not check it.
      oGL.glTexParameteri(iTarget, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<GLint>(s[kTSMaxAnisotropy]));
    }
    if (oCaps.Has(Caps::kShadowComparison)) {
      if (s[kTSDepthCompare]) {
        oGL.glTexParameteri(iTarget, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
        oGL.glTexParameteri(iTarget, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
        // Intensity mode copies the comparison result into all four channels, so it can be used as
        // a colour and as an alpha.
        oGL.glTexParameteri(iTarget, GL_DEPTH_TEXTURE_MODE_ARB, GL_INTENSITY);
      } else {
        oGL.glTexParameteri(iTarget, GL_TEXTURE_COMPARE_MODE_ARB, GL_NONE);
      }
    }
    // These six values were read directly above and not through Take, so their bits are cleared
    // here. Later visits send them again regardless.
    oStage.iDirty &= ~((1u << kTSAddressU) | (1u << kTSAddressV) | (1u << kTSMinFilter) | (1u << kTSMagFilter) |
                       (1u << kTSMaxAnisotropy) | (1u << kTSDepthCompare));
    // The bias belongs to the texture unit and not to the texture object, so one sending per
    // change is enough. The state word holds the bits of a float, which memcpy takes over
    // unchanged.
    if (oCaps.Has(Caps::kMipmapBias) && Take(kTSMipmapBias)) {
      float fBias;
      std::memcpy(&fBias, &s[kTSMipmapBias], 4);
      oGL.glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, fBias);
    }
  }
  // Code that does not choose a unit itself expects to work on unit 0.
  if (bMultitexture) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  iStageRefreshCount = 0;
}

// Chooses the coordinate set for a stage. With set 2 in use, stage 0 takes set 2, stage 1 takes
// set 0, and stage 2 takes set 1 if there is one. Without it, stage 1 takes set 1 if there is one.
// The remaining stages share set 0, and kStreamCount means that the chosen set is not in use.
GFXDeviceContext::Stream GFXDeviceContext::TexCoordStreamOfStage(unsigned int iStage) const {
  Stream eStream = kStreamTexCoord0;
  // With light-map coordinates (set 2) the light map takes stage 0 and the base map moves to stage 1.
  if (IsStreamInUse(kStreamTexCoord2)) {
    if (iStage == 0) eStream = kStreamTexCoord2;
    if (iStage == 2 && IsStreamInUse(kStreamTexCoord1)) eStream = kStreamTexCoord1;
  } else if (iStage == 1 && IsStreamInUse(kStreamTexCoord1)) {
    eStream = kStreamTexCoord1;
  }
  return IsStreamInUse(eStream) ? eStream : kStreamCount;
}

// Counts from stage 0 up to the first one without a texture, so a gap hides what follows: textures
// on stages 0, 1 and 3 give 2.
unsigned int GFXDeviceContext::TexturedStageCount() const {
  unsigned int iUnits = pDevice ? pDevice->GetCaps()->iTextureUnits : 0;
  if (iUnits > kMaxStages) iUnits = kMaxStages;
  unsigned int iStage = 0;
  while (iStage < iUnits && aStages[iStage].iTexture != 0) ++iStage;
  return iStage;
}

// Points OpenGL at the arrays in use and enables them; DisableStreams_GL undoes this after the
// draw. A stream comes from a buffer object or from client memory, and the two kinds may be mixed
// within one draw.
void GFXDeviceContext::SetupStreams_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  bool bBufferObjects = oGL.glBindBufferARB != nullptr;
  bool bAttributes = oGL.glVertexAttribPointerARB && oGL.glEnableVertexAttribArrayARB;
  // Binds the slot's buffer (or none) and answers the address the array pointer takes.
  auto Address = [&](Stream eStream) -> void const* {
    if (aStreamBuffers[eStream]) {
      unsigned int const iHandle = aStreamBuffers[eStream];
      oGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, pDevice ? pDevice->GetCurrentBufferObject_GL(iHandle) : iHandle);
      // With a buffer bound, OpenGL reads the pointer as a byte offset into it, hence the integer
      // turned into an address.
      return reinterpret_cast<void const*>(static_cast<std::uintptr_t>(aStreamOffsets[eStream]));
    }
    // Without this, a buffer left bound by the previous stream would make OpenGL take the memory
    // address for an offset.
    if (bBufferObjects) oGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return static_cast<unsigned char const*>(apStreamData[eStream]) + aStreamOffsets[eStream];
  };
  auto Stride = [this](Stream eStream) { return static_cast<GLsizei>(aStreamStrides[eStream]); };

  if (bAttributes && IsStreamInUse(kStreamSkinWeights)) {
    // Address runs while the arguments are evaluated, so the right buffer is bound by the time the
    // call records it. The weights are normalised, which turns a byte of 255 into 1.0.
    oGL.glVertexAttribPointerARB(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, Stride(kStreamSkinWeights),
                                 Address(kStreamSkinWeights));
    oGL.glEnableVertexAttribArrayARB(1);
  }
  if (IsStreamInUse(kStreamNormal)) {
    oGL.glNormalPointer(GL_FLOAT, Stride(kStreamNormal), Address(kStreamNormal));
    oGL.glEnableClientState(GL_NORMAL_ARRAY);
  }
  if (bAttributes && IsStreamInUse(kStreamTangent)) {
    oGL.glVertexAttribPointerARB(6, 4, GL_FLOAT, GL_FALSE, Stride(kStreamTangent), Address(kStreamTangent));
    oGL.glEnableVertexAttribArrayARB(6);
  }
  if (pDevice && pDevice->GetCaps()->Has(GFXDevice::Caps::kMultitexture) && oGL.glClientActiveTextureARB) {
    for (unsigned int iStage = 0; iStage < TexturedStageCount(); ++iStage) {
      oGL.glClientActiveTextureARB(GL_TEXTURE0_ARB + iStage);
      Stream eStream = TexCoordStreamOfStage(iStage);
      // A textured stage without coordinates gets no array; DisableStreams_GL passes over it by
      // the same test.
      if (eStream == kStreamCount) continue;
      oGL.glTexCoordPointer(2, GL_FLOAT, Stride(eStream), Address(eStream));
      oGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  } else if (IsStreamInUse(kStreamTexCoord0)) {
    oGL.glTexCoordPointer(2, GL_FLOAT, Stride(kStreamTexCoord0), Address(kStreamTexCoord0));
    oGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (bAttributes && IsStreamInUse(kStreamSkinIndices)) {
    // Unlike the weights these are not normalised: a byte of 3 arrives as 3.0, which a program can
    // use as an index.
    oGL.glVertexAttribPointerARB(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, Stride(kStreamSkinIndices),
                                 Address(kStreamSkinIndices));
    oGL.glEnableVertexAttribArrayARB(5);
  }
  if (IsStreamInUse(kStreamColor)) {
    oGL.glColorPointer(4, GL_UNSIGNED_BYTE, Stride(kStreamColor), Address(kStreamColor));
    oGL.glEnableClientState(GL_COLOR_ARRAY);
  }
  if (IsStreamInUse(kStreamPosition)) {
    oGL.glVertexPointer(3, GL_FLOAT, Stride(kStreamPosition), Address(kStreamPosition));
    oGL.glEnableClientState(GL_VERTEX_ARRAY);
  }
}

// Works out afresh which arrays were enabled instead of remembering them. Streams, textures and
// capabilities must therefore not change between SetupStreams_GL and this call, or an array stays
// enabled for the next draw.
void GFXDeviceContext::DisableStreams_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  bool bAttributes = oGL.glDisableVertexAttribArrayARB != nullptr;
  if (bAttributes && IsStreamInUse(kStreamSkinWeights)) oGL.glDisableVertexAttribArrayARB(1);
  if (IsStreamInUse(kStreamNormal)) oGL.glDisableClientState(GL_NORMAL_ARRAY);
  if (bAttributes && IsStreamInUse(kStreamTangent)) oGL.glDisableVertexAttribArrayARB(6);
  if (pDevice && pDevice->GetCaps()->Has(GFXDevice::Caps::kMultitexture) && oGL.glClientActiveTextureARB) {
    for (unsigned int iStage = 0; iStage < TexturedStageCount(); ++iStage) {
      if (TexCoordStreamOfStage(iStage) == kStreamCount) continue;
      oGL.glClientActiveTextureARB(GL_TEXTURE0_ARB + iStage);
      oGL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  } else if (IsStreamInUse(kStreamTexCoord0)) {
    oGL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (bAttributes && IsStreamInUse(kStreamSkinIndices)) oGL.glDisableVertexAttribArrayARB(5);
  if (IsStreamInUse(kStreamColor)) oGL.glDisableClientState(GL_COLOR_ARRAY);
  if (IsStreamInUse(kStreamPosition)) oGL.glDisableClientState(GL_VERTEX_ARRAY);
  // Leaves no vertex buffer bound, so that array pointers set elsewhere are read as memory
  // addresses.
  if (oGL.glBindBufferARB) oGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

namespace {

// Makes iWanted the target's program (0: none, the target disabled) unless the context holds it
// already; a change leaves the new program's parameters unknown.
template <size_t N>
void BindProgramStage_GL(GLenum iTarget, unsigned int iWanted, unsigned int& iBound, unsigned long long (&aSent)[N]) {
  if (iWanted == iBound) return;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iWanted) {
    // Going from one program to another leaves the target enabled, so the switch is needed just
    // after none or an unknown state.
    if (iBound == 0 || iBound == GFXDeviceContext::kUnknownProgram) oGL.glEnable(iTarget);
    oGL.glBindProgramARB(iTarget, iWanted);
  } else {
    oGL.glBindProgramARB(iTarget, 0);
    oGL.glDisable(iTarget);
  }
  iBound = iWanted;
  for (unsigned long long& iWord : aSent) iWord = 0;
}

// Whether the bound program was last sent exactly the values of [iFirst, iEnd): then sending them
// again changes nothing but costs the driver a revalidation.
template <size_t N>
bool AlreadySent(int iFirst, int iEnd, float const (*aValues)[4], float const (*aSent)[4],
                 unsigned long long const (&aSentMask)[N]) {
  // Slots are tracked in 64-bit words: slot 70 is bit 6 of word 1. A slot not sent since the
  // program was bound fails the test whatever its value, and an empty range passes.
  for (int i = iFirst; i < iEnd; ++i) {
    if (!((aSentMask[i / 64] >> (i % 64)) & 1ull)) return false;
    if (std::memcmp(aValues[i], aSent[i], sizeof(aSent[i])) != 0) return false;
  }
  return true;
}

// To be called for slots that really went to the driver, because AlreadySent trusts this record
// and would hold back a value that was not sent.
template <size_t N>
void RecordSent(int iFirst, int iEnd, float const (*aValues)[4], float (*aSent)[4],
                unsigned long long (&aSentMask)[N]) {
  for (int i = iFirst; i < iEnd; ++i) {
    std::memcpy(aSent[i], aValues[i], sizeof(aSent[i]));
    aSentMask[i / 64] |= 1ull << (i % 64);
  }
}

}  // namespace

void GFXDeviceContext::EnablePrograms_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oGL.glBindProgramARB) return;
  // A new generation makes the record of bound programs worthless. The unknown value differs from
  // any wanted one, 0 included, so both targets are set again and the records of sent parameters
  // are cleared.
  if (iBoundGeneration != iProgramGeneration) {
    iBoundGeneration = iProgramGeneration;
    iBoundVertexProgram = kUnknownProgram;
    iBoundFragmentProgram = kUnknownProgram;
  }
  // Binding comes before the parameters, because local parameters are stored in the program bound
  // at the time.
  BindProgramStage_GL(GL_VERTEX_PROGRAM_ARB, iVertexProgram, iBoundVertexProgram, aVertexSentMask);
  BindProgramStage_GL(GL_FRAGMENT_PROGRAM_ARB, iFragmentProgram, iBoundFragmentProgram, aFragmentSentMask);
  // Parameters set while no vertex program is selected stay pending, range and mask included,
  // until a draw that has one.
  if (iVertexProgram && iVertexParameterFirst >= 0) {
    if (!AlreadySent(iVertexParameterFirst, iVertexParameterEnd, aVertexParameters, aVertexSent, aVertexSentMask)) {
      if (oGL.glProgramLocalParameters4fvEXT) {
        // One call sends the whole range, with no look at the mask: with slots 2 and 5 pending in
        // a range of 2 to 6, slots 3 and 4 go along. The slot-by-slot way below sends just the
        // marked ones.
        oGL.glProgramLocalParameters4fvEXT(GL_VERTEX_PROGRAM_ARB, static_cast<GLuint>(iVertexParameterFirst),
                                           iVertexParameterEnd - iVertexParameterFirst,
                                           aVertexParameters[iVertexParameterFirst]);
        RecordSent(iVertexParameterFirst, iVertexParameterEnd, aVertexParameters, aVertexSent, aVertexSentMask);
      } else if (oGL.glProgramLocalParameter4fvARB) {
        for (int i = iVertexParameterFirst; i < iVertexParameterEnd; ++i) {
          if ((aVertexParameterMask[i / 64] >> (i % 64)) & 1ull) {
            oGL.glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, static_cast<GLuint>(i), aVertexParameters[i]);
            RecordSent(i, i + 1, aVertexParameters, aVertexSent, aVertexSentMask);
          }
        }
      }
    }
    // A first slot of -1 means that nothing is pending. The values themselves stay in
    // aVertexParameters.
    iVertexParameterFirst = -1;
    iVertexParameterEnd = 0;
    std::memset(aVertexParameterMask, 0, sizeof(aVertexParameterMask));
  }
  if (iFragmentProgram && iFragmentParameterFirst >= 0) {
    if (!AlreadySent(iFragmentParameterFirst, iFragmentParameterEnd, aFragmentParameters, aFragmentSent,
                     aFragmentSentMask)) {
      if (oGL.glProgramLocalParameters4fvEXT) {
        oGL.glProgramLocalParameters4fvEXT(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(iFragmentParameterFirst),
                                           iFragmentParameterEnd - iFragmentParameterFirst,
                                           aFragmentParameters[iFragmentParameterFirst]);
        RecordSent(iFragmentParameterFirst, iFragmentParameterEnd, aFragmentParameters, aFragmentSent,
                   aFragmentSentMask);
      } else if (oGL.glProgramLocalParameter4fvARB) {
        for (int i = iFragmentParameterFirst; i < iFragmentParameterEnd; ++i) {
          // This pending mask has 32-bit words, unlike the vertex one and unlike
          // aFragmentSentMask. Slot 40 is bit 8 of word 1 here, but bit 40 of word 0 in the sent
          // mask.
          if ((aFragmentParameterMask[i / 32] >> (i % 32)) & 1u) {
            oGL.glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(i), aFragmentParameters[i]);
            RecordSent(i, i + 1, aFragmentParameters, aFragmentSent, aFragmentSentMask);
          }
        }
      }
    }
    iFragmentParameterFirst = -1;
    iFragmentParameterEnd = 0;
    std::memset(aFragmentParameterMask, 0, sizeof(aFragmentParameterMask));
  }
}

// Asks for program 0 on both targets. Their sent records are cleared if something was bound, so
// the next program gets its parameters anew.
void GFXDeviceContext::DisablePrograms_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oGL.glBindProgramARB) return;
  BindProgramStage_GL(GL_FRAGMENT_PROGRAM_ARB, 0, iBoundFragmentProgram, aFragmentSentMask);
  BindProgramStage_GL(GL_VERTEX_PROGRAM_ARB, 0, iBoundVertexProgram, aVertexSentMask);
}

bool GFXDeviceContext::DrawIndexed_GL(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize,
                                      unsigned int iBuffer, void const* pIndices, unsigned int iMinIndex,
                                      unsigned int iMaxIndex) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // Indices come from pIndices if it is given, otherwise from iBuffer. All of this is checked
  // before any GL call, so a refused draw leaves no array enabled.
  if ((iIndexSize != 2 && iIndexSize != 4) || !pDevice || (!pIndices && (!iBuffer || !oGL.glBindBufferARB))) {
    return false;
  }
  Caps const& oCaps = *pDevice->GetCaps();
  SetupStreams_GL();
  EnablePrograms_GL();
  GLenum iType = iIndexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // With an index buffer bound, the null pIndices passed to the draw means offset 0, the start of
  // the buffer.
  if (!pIndices) oGL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, pDevice->GetCurrentBufferObject_GL(iBuffer));
  // Ranged draws take 16-bit indices whose known range fits the driver's limits.
  bool bRanged = iIndexSize == 2 && oCaps.Has(Caps::kRangedDraws) && oGL.glDrawRangeElementsEXT &&
                 iCount <= oCaps.iMaxElementsIndices && iMaxIndex != 0xFFFFFFFFu && iMaxIndex >= iMinIndex &&
                 iMaxIndex - iMinIndex <= oCaps.iMaxElementsVertices;
  // A largest index of 0xFFFFFFFF marks an unknown range and takes the plain call. Testing that
  // the largest is not below the smallest also keeps the unsigned difference from wrapping round.
  if (bRanged) {
    oGL.glDrawRangeElementsEXT(iMode, iMinIndex, iMaxIndex, static_cast<GLsizei>(iCount), iType, pIndices);
  } else {
    oGL.glDrawElements(iMode, static_cast<GLsizei>(iCount), iType, pIndices);
  }
  // Unbound again because a later draw with indices in memory does not touch this binding, and
  // OpenGL would read its pointer as an offset into the buffer.
  if (!pIndices) oGL.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  // The programs stay bound for the next draw, which most often uses the same pair.
  DisableStreams_GL();
  return true;
}

// Draws iCount vertices in array order, starting at iFirst. The streams are set up and taken down
// around the draw as in DrawIndexed_GL, and here too the programs stay bound.
bool GFXDeviceContext::DrawPrimitive_GL(unsigned int iMode, unsigned int iFirst, unsigned int iCount) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  SetupStreams_GL();
  EnablePrograms_GL();
  oGL.glDrawArrays(iMode, static_cast<GLint>(iFirst), static_cast<GLsizei>(iCount));
  DisableStreams_GL();
  return true;
}

}  // namespace Veldra::EngineCore
