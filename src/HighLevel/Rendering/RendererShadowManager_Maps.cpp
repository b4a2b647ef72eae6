// The light matrices of the shadow sources. Cascades split the camera's view depth over the
// receivers into up to four slices, each seen by an orthographic light fitted to the slice and the
// casters. A single map (a point light's face, or a directional light without cascades) is seen by a
// perspective eye; a directional light at a steep angle from the view direction is in addition warped
// by a trapezoid that spends the map's texels on the stretch of the view near the camera.
//
// A light's view is the inverse of a camera placed at its eye with its orientation.

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/RendererShadowManager.h"

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

Matrix44 LightView(Vector3 const& oEye, Quaternion const& oOrientation) {
  Matrix44 oWorld, oView;
  oWorld.CreateTransfo(oEye, oOrientation);
  oView.SetInverse(oWorld);
  return oView;
}

Vector3 ViewDirectionOf(Object const* pCamera) {
  Vector3 v = -pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal);
  v.Normalize();
  return v;
}

Vector3 BoxCorner(Box const& b, unsigned int k) {
  return Vector3((k & 1) ? b.GetMax().x : b.GetMin().x, (k & 2) ? b.GetMax().y : b.GetMin().y,
                 (k & 4) ? b.GetMax().z : b.GetMin().z);
}

// The eight corners of a frustum from its near and far planes and its side planes P0 to P3.
void FrustumCorners(Frustum const& f, Vector3* p) {
  static constexpr unsigned char kPairs[4][2] = {{2, 1}, {2, 0}, {3, 0}, {3, 1}};
  for (unsigned int k = 0; k < 4; ++k) {
    f.GetPlane(5).ComputeIntersectionPoint(f.GetPlane(kPairs[k][0]), f.GetPlane(kPairs[k][1]), p[k]);
    f.GetPlane(4).ComputeIntersectionPoint(f.GetPlane(kPairs[k][0]), f.GetPlane(kPairs[k][1]), p[4 + k]);
  }
}

// The intersection of the lines through (a, b) and (c, d) in x and y, slopes of vertical lines 1e10.
Vector3 LineIntersection(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& d) {
  float const m1 = b.x != a.x ? (b.y - a.y) / (b.x - a.x) : 1e10f;
  float const m2 = d.x != c.x ? (d.y - c.y) / (d.x - c.x) : 1e10f;
  float const q1 = a.y - m1 * a.x, q2 = c.y - m2 * c.x;
  float const x = m1 != m2 ? (q2 - q1) / (m1 - m2) : a.x;
  return Vector3(x, m1 * x + q1, 0.0f);
}

}  // namespace

// Cascades ---------------------------------------------------------------------------------------

bool RendererShadowManager::CSM_Prepare(unsigned char iSource) {
  if (!BuildShadowCasterList(iSource) || !ComputeShadowCastersBoundingBox(iSource)) return false;
  CSM_ComputeViewFrustumNearFar(iSource);
  CSM_ComputeSplitDistances(iSource);
  ShadowSource& s = aSources[iSource];
  s.iMapCount = 0;
  s.bTrapezoid = false;
  for (unsigned char c = 0; c < iCascadeCount; ++c) {
    if (!CSM_ComputeLightMatrices(iSource, c)) break;
    ++s.iMapCount;
  }
  return true;
}

bool RendererShadowManager::CSM_Draw(unsigned char iSource) {
  ShadowSource const& s = aSources[iSource];
  for (unsigned char c = 0; c < s.iMapCount; ++c) DrawShadowCasters(iSource, c);
  return DrawShadowReceivers(iSource);
}

void RendererShadowManager::CSM_ComputeViewFrustumNearFar(unsigned char iSource) {
  ShadowSource& s = aSources[iSource];
  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  float const fMin = pAttributes->GetClipMin(), fMax = pAttributes->GetClipMax();
  Frustum const& oFrustum = pAttributes->GetFrustum();
  if (bFixedResolution) {
    s.fCascadeNear = fMin;
    s.fCascadeFar = fMin + fClipDistance;
  } else {
    float fLow = 0.0f, fHigh = 0.0f;
    for (unsigned int k = 0; k < 8; ++k) {
      float const d = oFrustum.GetPlane(5).ComputePointDistance(BoxCorner(oReceiversBox, k));
      if (k == 0 || d < fLow) fLow = d;
      if (k == 0 || d > fHigh) fHigh = d;
    }
    s.fCascadeNear = fMin + (fLow > 0.0f ? fLow : 0.0f);
    float fReach = fHigh > 0.0f ? fHigh : 0.0f;
    if (fClipDistance < fReach) fReach = fClipDistance;
    if (fMax < fReach) fReach = fMax;
    s.fCascadeFar = fMin + fReach;
  }
  Vector3 const oView = ViewDirectionOf(pCamera);
  Vector3 const oEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  s.oCascadeFrustum = oFrustum;
  s.oCascadeFrustum.GetPlane(5).Set(oView, oEye + oView * s.fCascadeNear);
  s.oCascadeFrustum.GetPlane(4).Set(-oView, oEye + oView * s.fCascadeFar);
}

void RendererShadowManager::CSM_ComputeSplitDistances(unsigned char iSource) {
  ShadowSource& s = aSources[iSource];
  if (iCascadeCount == 0) return;
  ComputeSplitDistances(iCascadeCount, s.fCascadeNear, s.fCascadeFar, s.aSplitDistances);
}

void RendererShadowManager::CSM_ComputeViewFrustum(unsigned char iSource, unsigned char c) {
  ShadowSource& s = aSources[iSource];
  Vector3 const oView = ViewDirectionOf(pCamera);
  Vector3 const oEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  float const fNear = c == 0 ? s.fCascadeNear : s.aSplitDistances[c - 1];
  s.aSliceFrusta[c] = pCamera->GetCameraAttributes()->GetFrustum();
  s.aSliceFrusta[c].GetPlane(5).Set(oView, oEye + oView * fNear);
  s.aSliceFrusta[c].GetPlane(4).Set(-oView, oEye + oView * s.aSplitDistances[c]);
}

void RendererShadowManager::CSM_ComputeViewFrustumPoints(unsigned char iSource, unsigned char c) {
  ShadowSource& s = aSources[iSource];
  FrustumCorners(s.aSliceFrusta[c], s.aSliceCorners[c]);
}

bool RendererShadowManager::CSM_ComputeLightMatrices(unsigned char iSource, unsigned char c) {
  CSM_ComputeViewFrustum(iSource, c);
  CSM_ComputeViewFrustumPoints(iSource, c);
  ComputeViewFrustumBoundingBox(iSource, c);
  ShadowSource& s = aSources[iSource];
  if (s.iKind != kSourceDirectional) return false;
  Box const& oSlice = s.aSliceBoxes[c];
  float const r = oSlice.GetDiagonalLength() * 0.5f;
  Vector3 oEye = oSlice.GetCenter() - s.oDirection * (32.0f * r);
  float const w0 = (s.aSliceCorners[c][0] - s.aSliceCorners[c][6]).Length();
  float const w1 = (s.aSliceCorners[c][4] - s.aSliceCorners[c][6]).Length();
  float const w = w0 > w1 ? w0 : w1;
  Matrix44 oView = LightView(oEye, s.oOrientation);
  if (bFixedResolution && iMapSize > 0) {
    // Whole texels only, so that shadow edges do not crawl while the camera moves.
    float const fTexel = w / float(iMapSize);
    for (unsigned int k = 12; k < 15; ++k) {
      float const v = oView[k] / fTexel;
      float const fFloor = std::floor(v);
      oView[k] = fTexel * (fFloor + (v - fFloor > 0.5f ? 1.0f : 0.0f));
    }
  }
  s.aViewMatrices[c] = oView;
  Vector2 oMin, oMax;
  float fNear = 0.0f, fFar = 0.0f;
  Vector2 oSliceMin(1e30f, 1e30f), oSliceMax(-1e30f, -1e30f), oCasterMin(1e30f, 1e30f), oCasterMax(-1e30f, -1e30f);
  for (unsigned int k = 0; k < 8; ++k) {
    Vector3 const p = oView.TransformVector34(s.aSliceCorners[c][k]);
    Vector3 const q = oView.TransformVector34(BoxCorner(oCastersBox, k));
    oSliceMin.x = std::fmin(oSliceMin.x, p.x), oSliceMin.y = std::fmin(oSliceMin.y, p.y);
    oSliceMax.x = std::fmax(oSliceMax.x, p.x), oSliceMax.y = std::fmax(oSliceMax.y, p.y);
    oCasterMin.x = std::fmin(oCasterMin.x, q.x), oCasterMin.y = std::fmin(oCasterMin.y, q.y);
    oCasterMax.x = std::fmax(oCasterMax.x, q.x), oCasterMax.y = std::fmax(oCasterMax.y, q.y);
    float const dp = -p.z, dq = -q.z;
    if (k == 0 || dp > fFar) fFar = dp;
    if (k == 0 || dp < fNear) fNear = dp;
    if (dq < fNear) fNear = dq;
  }
  if (bFixedResolution) {
    oMin = Vector2(-w * 0.5f, -w * 0.5f);
    oMax = Vector2(w * 0.5f, w * 0.5f);
  } else {
    oMin = Vector2(std::fmax(oSliceMin.x, oCasterMin.x), std::fmax(oSliceMin.y, oCasterMin.y));
    oMax = Vector2(std::fmin(oSliceMax.x, oCasterMax.x), std::fmin(oSliceMax.y, oCasterMax.y));
  }
  float fRange = fFar - fNear;
  if (fRange < 1.0f) fRange = 1.0f;
  fNear -= 0.1f * fRange;
  fFar += 0.1f * fRange;
  s.aProjMatrices[c].CreateOrtho(oMin, oMax, fNear, fFar);
  s.aTextureMatrices[c] = oBiasMatrix * s.aProjMatrices[c] * s.aViewMatrices[c];
  s.aLightFrusta[c].Setup(s.aViewMatrices[c], s.aProjMatrices[c]);
  return true;
}

// Single maps --------------------------------------------------------------------------------------

bool RendererShadowManager::TSM_ComputeLightMatrices(unsigned char iSource) {
  ShadowSource& s = aSources[iSource];
  Vector3 v = -pCamera->GetTransform().GetZAxis(Transform::kSpaceParent);
  v.Normalize();
  float fDot = s.oDirection.DotProduct(v);
  fDot = fDot > 1.0f ? 1.0f : (fDot < -1.0f ? -1.0f : fDot);
  float const fAngle = std::fabs(std::acos(fDot)) * kRadiansToDegrees;
  bTrapezoidInUse = s.iKind == kSourceDirectional && IsTrapezoidAngle(fAngle);
  s.bTrapezoid = bTrapezoidInUse;
  if (bTrapezoidInUse) {
    TSM_ComputeViewFrustumPoints(iSource);
    ComputeViewFrustumBoundingBox(iSource, 0);
  }
  Vector3 oEye;
  float fHalfAngle, fNear, fFar;
  if (s.iKind == kSourcePointFace) {
    oEye = s.oPosition;
    fHalfAngle = 0.7853982f;
    fNear = 0.01f;
    fFar = s.fRange;
  } else if (s.iKind == kSourceDirectional) {
    Box const& b = bTrapezoidInUse ? s.aSliceBoxes[0] : oCastersBox;
    float const r = b.GetDiagonalLength() * 0.5f;
    float const e = 32.0f * r;
    oEye = b.GetCenter() - s.oDirection * e;
    fHalfAngle = e > 0.0f ? std::atan(1.1f * r / e) : 0.0f;
    if (bTrapezoidInUse) fHalfAngle *= 2.0f;
    fNear = e - 3.0f * r;
    fFar = e + 1.25f * r;
  } else {
    return false;
  }
  s.aViewMatrices[0] = LightView(oEye, s.oOrientation);
  s.aProjMatrices[0].CreatePersp(fHalfAngle, fHalfAngle, fNear, fFar);
  if (bTrapezoidInUse) {
    TSM_ComputeLightTrapezoidalMatrix(iSource);
    // The warp changes w but not z, which would push the depths of the warped region past the
    // map's range, where casters are clipped away: z is scaled by the smallest change of w over the
    // casters and the bounded view, so that their depths stay in range. Along each light ray the
    // change of w is constant, so depths keep their order.
    Matrix44& T = s.aTrapezoidMatrices[0];
    Matrix44 const M = s.aProjMatrices[0] * s.aViewMatrices[0];
    float k = 0.0f;
    bool bFirst = true;
    for (unsigned int i = 0; i < 16; ++i) {
      Vector3 const p = i < 8 ? BoxCorner(oCastersBox, i) : s.aSliceCorners[0][i - 8];
      Vector4 const v = M.TransformVector44(Vector4(p.x, p.y, p.z, 1.0f));
      Vector4 const w = T.TransformVector44(v);
      if (!(v.w > 0.0f) || !(w.w > 0.0f)) continue;
      float const r = w.w / v.w;
      if (bFirst || r < k) k = r;
      bFirst = false;
    }
    if (k > 0.0f) T.SetAt(2, 2, k);
    s.aProjMatrices[0] = T * s.aProjMatrices[0];
    if (bDebugDraw) DebugDrawLightFrustum(iSource, 0);
  }
  s.aTextureMatrices[0] = oBiasMatrix * s.aProjMatrices[0] * s.aViewMatrices[0];
  s.aLightFrusta[0].Setup(s.aViewMatrices[0], s.aProjMatrices[0]);
  s.aSplitDistances[0] = 3.402823466e+38f;
  return true;
}

void RendererShadowManager::TSM_ComputeViewFrustumPoints(unsigned char iSource) {
  ShadowSource& s = aSources[iSource];
  Frustum f = pCamera->GetCameraAttributes()->GetFrustum();
  Plane& oFar = f.GetPlane(4);
  float fSmallest = 0.0f;
  for (unsigned int k = 0; k < 8; ++k) {
    float const d = oFar.GetNormal().DotProduct(BoxCorner(oCastersBox, k));
    if (k == 0 || d < fSmallest) fSmallest = d;
  }
  oFar.Set(oFar.GetNormal(), -fSmallest);
  FrustumCorners(f, s.aSliceCorners[0]);
}

void RendererShadowManager::TSM_ComputeLightPostPerspectiveTrapezoidal(unsigned char iSource, Vector3& t0,
                                                                       Vector3& t1, Vector3& t2, Vector3& t3) {
  ShadowSource& s = aSources[iSource];
  Matrix44 const M = s.aProjMatrices[0] * s.aViewMatrices[0];
  Vector3 c[8], b[8];
  for (unsigned int k = 0; k < 8; ++k) {
    c[k] = M.TransformVector44(s.aSliceCorners[0][k]);
    c[k].z = 0.0f;
    b[k] = M.TransformVector44(BoxCorner(oCastersBox, k));
    b[k].z = 0.0f;
  }
  Vector3 const N = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  Vector3 const F = (c[4] + c[5] + c[6] + c[7]) * 0.25f;
  Vector3 u = F - N;
  u.Normalize();
  Vector3 const n(-u.y, u.x, 0.0f);
  // The top: at the nearest caster along the centre line, but never behind the near centre.
  float s0 = 0.0f;
  bool bBehind = false;
  for (unsigned int k = 0; k < 8; ++k) {
    float const d = (b[k] - N).DotProduct(u);
    if (d < 0.0f) bBehind = true;
    if (k == 0 || d < s0) s0 = d;
  }
  if (bBehind) s0 = 0.0f;
  Vector3 const Ntop = N + u * s0;
  // The base: beyond the farthest far corner along the centre line.
  float d0 = 0.0f;
  for (unsigned int k = 4; k < 8; ++k) {
    Vector3 const oProjected = Ntop + u * (c[k] - Ntop).DotProduct(u);
    float const d = (oProjected - F).Length();
    if (k == 4 || d > d0) d0 = d;
  }
  Vector3 const Fbase = F + u * d0;
  static constexpr unsigned char kPairs[4][2] = {{6, 3}, {7, 2}, {5, 0}, {4, 1}};
  for (auto const& p : kPairs) c[p[0]] = LineIntersection(c[p[0]], c[p[1]], Fbase, Fbase + n);
  for (auto const& p : kPairs) c[p[1]] = LineIntersection(c[p[1]], c[p[0]], Ntop, Ntop + n);
  float W1 = 0.0f, W2 = 0.0f;
  for (unsigned int k = 0; k < 4; ++k) {
    float const dTop = c[k].DistToLine(Ntop, Fbase), dBase = c[4 + k].DistToLine(Ntop, Fbase);
    if (dTop > W1) W1 = dTop;
    if (dBase > W2) W2 = dBase;
  }
  ClampTrapezoidWidths(W1, W2);
  t0 = Fbase + n * W2;
  t1 = Fbase - n * W2;
  t2 = Ntop - n * W1;
  t3 = Ntop + n * W1;
}

bool RendererShadowManager::TSM_ComputeLightTrapezoidalMatrix(unsigned char iSource) {
  Vector3 t0, t1, t2, t3;
  TSM_ComputeLightPostPerspectiveTrapezoidal(iSource, t0, t1, t2, t3);
  if (bDebugDraw) DebugDrawTrapezoid(t0, t1, t2, t3);
  // The legs' meeting point; parallel legs cannot make a trapezoid.
  float const dx1 = t1.x - t2.x, dy1 = t1.y - t2.y, dx2 = t0.x - t3.x, dy2 = t0.y - t3.y;
  float const fDet = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(fDet) < 0.000001f) Log::Warning(kLogCategoryDebug, "prout");
  // The projective map of the plane taking t0, t1, t2, t3 to (-1, -1), (1, -1), (1, 1), (-1, 1): the
  // square-to-quad map of the four points, inverted.
  float const x0 = t3.x, y0 = t3.y, x1 = t2.x, y1 = t2.y, x2 = t1.x, y2 = t1.y, x3 = t0.x, y3 = t0.y;
  // Unit square (0,0),(1,0),(1,1),(0,1) onto (x0,y0)..(x3,y3).
  float const sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  float a, b, c, d, e, f, g, h;
  if (std::fabs(sx) < 1e-12f && std::fabs(sy) < 1e-12f) {
    a = x1 - x0, b = x2 - x1, c = x0, d = y1 - y0, e = y2 - y1, f = y0, g = 0.0f, h = 0.0f;
  } else {
    float const dx1b = x1 - x2, dx2b = x3 - x2, dy1b = y1 - y2, dy2b = y3 - y2;
    float const fDen = dx1b * dy2b - dx2b * dy1b;
    g = fDen != 0.0f ? (sx * dy2b - dx2b * sy) / fDen : 0.0f;
    h = fDen != 0.0f ? (dx1b * sy - sx * dy1b) / fDen : 0.0f;
    a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
    d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
  }
  // Square to quad: [a b c; d e f; g h 1]; its adjugate takes the quad back to the unit square.
  float const A = e - f * h, B = c * h - b, C = b * f - c * e;
  float const D = f * g - d, E = a - c * g, F = c * d - a * f;
  float const G = d * h - e * g, H = b * g - a * h, I = a * e - b * d;
  // The unit square (u, v) to (2u - 1, 1 - 2v): t3 at the top left, t0 at the bottom left. The
  // adjugate is the inverse times the determinant, whose sign is taken out so that w stays positive.
  float const k = a * A + b * D + c * G < 0.0f ? -1.0f : 1.0f;
  float const m[3][3] = {{k * (2 * A - G), k * (2 * B - H), k * (2 * C - I)},
                         {k * (G - 2 * D), k * (H - 2 * E), k * (I - 2 * F)},
                         {k * G, k * H, k * I}};
  Matrix44& T = aSources[iSource].aTrapezoidMatrices[0];
  T.SetIdentity();
  T.SetAt(0, 0, m[0][0]), T.SetAt(0, 1, m[0][1]), T.SetAt(0, 3, m[0][2]);
  T.SetAt(1, 0, m[1][0]), T.SetAt(1, 1, m[1][1]), T.SetAt(1, 3, m[1][2]);
  T.SetAt(3, 0, m[2][0]), T.SetAt(3, 1, m[2][1]), T.SetAt(3, 3, m[2][2]);
  T.SetAt(2, 2, 1.0f);
  return true;
}

// Debug drawings -----------------------------------------------------------------------------------

void RendererShadowManager::DebugDrawLightFrustum(unsigned char iSource, unsigned char iMap) {
  RendererEditionManager* pEdition = pRenderer ? pRenderer->GetEditionManager() : nullptr;
  if (!pEdition) return;
  ShadowSource const& s = aSources[iSource];
  Matrix44 m = s.aProjMatrices[iMap] * s.aViewMatrices[iMap];
  if (!m.Invert()) return;
  Vector3 p[8];
  for (unsigned int k = 0; k < 8; ++k) {
    p[k] = m.TransformVector44(Vector3((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : 0.0f));
  }
  // Corners one bit apart share an edge.
  for (unsigned int k = 0; k < 8; ++k) {
    for (unsigned int iBit = 1; iBit < 8; iBit <<= 1) {
      if (!(k & iBit)) pEdition->QueryDraw3DLine(p[k], p[k | iBit], GFXColor(0xFFFFFFFFu));
    }
  }
}

void RendererShadowManager::DebugDrawShadowCastersBoundingBox() {
  RendererEditionManager* pEdition = pRenderer ? pRenderer->GetEditionManager() : nullptr;
  if (pEdition) pEdition->QueryDraw3DAABox(oCastersBox.GetMin(), oCastersBox.GetMax(), GFXColor(0xFFFFFF40u));
}

void RendererShadowManager::DebugDrawTrapezoid(Vector3 const& t0, Vector3 const& t1, Vector3 const& t2,
                                               Vector3 const& t3) {
  RendererEditionManager* pEdition = pRenderer ? pRenderer->GetEditionManager() : nullptr;
  if (!pEdition) return;
  GFXColor const oWhite(0xFFFFFFFFu);
  pEdition->QueryDraw3DLine(t0, t1, oWhite);
  pEdition->QueryDraw3DLine(t1, t2, oWhite);
  pEdition->QueryDraw3DLine(t2, t3, oWhite);
  pEdition->QueryDraw3DLine(t3, t0, oWhite);
  DebugDrawShadowCastersBoundingBox();
}

bool RendererShadowManager::TSM_Draw(unsigned char iSource) {
  if (!DrawShadowCasters(iSource, 0)) return false;
  return DrawShadowReceivers(iSource);
}

}  // namespace Veldra::EngineCore
