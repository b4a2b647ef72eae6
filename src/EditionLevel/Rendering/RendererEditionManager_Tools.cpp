// The manipulation tools, the ground grid and the 2D overlays (selection rectangle, measure readout,
// paint brush, info box and the orientation axis in the bottom-left corner).

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"

namespace Veldra::EngineCore {

namespace {

// Draws the editor's aids for a scene. DrawTool chooses a manipulation tool from the selection
// filter and the tool mode, takes the placement of the last selected target and hands it to a tool
// method; those methods share DrawToolHandles and differ in mesh, scale and usable axes. The grid
// and the 2D overlays call the device directly, with each successful Draw2DBegin closed by
// Draw2DEnd. The measure line and the paint brush are queued instead and appear when the queue is
// processed. Apart from DrawGrid, the drawing methods expect a renderer to be set.
Quaternion const kNoTurn(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

// Picks the target and the tool for the current selection. The return value is false when there is
// no target or the mode has no tool, and otherwise comes from the tool method.
bool RendererEditionManager::DrawTool(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  GFXDevice* pDevice = pRenderer->GetDevice();
  unsigned int const iFilter = pEdition->GetSelectionFilter();
  unsigned char const iAxis = pEdition->GetToolSelectedAxis();
  // Road points are not objects and have no rotation of their own, so they get the translation
  // tool alone, along the world axes and with all three axes enabled.
  if (iFilter == SceneEditionManager::kSelectionFilterTerrainRoadPoints) {
    if (!pDrawScene->GetTerrain() || pEdition->GetSelectedTerrainRoadPointCount() == 0) return false;
    pDevice->SetupViewport();
    pDevice->Clear(false, true, true);
    // Must run before GetToolScale is read, so that the handles use the scale for the current
    // view.
    pEdition->ComputeToolScale();
    if (pEdition->GetToolMode() != SceneEditionManager::kToolModeTranslation) return false;
    return DrawTranslationTool(pEdition->GetLastSelectedTerrainRoadPointPosition(), kNoTurn, pEdition->GetToolScale(),
                               iAxis, true, true, true);
  }
  if (iFilter >= 10) return false;
  unsigned int const iCount = pEdition->GetSelectedObjectCount();
  // With several objects selected, the tool sits on the one selected last.
  Object* pTarget = iCount ? pEdition->GetSelectedObjectAt(iCount - 1) : nullptr;
  // The camera being looked through gets no tool, as the handles would sit at the eye. Leaving
  // here also keeps the viewport and buffers untouched when there is nothing to draw.
  if (!pTarget || pTarget == pDrawScene->GetActiveCamera()) return false;
  pDevice->SetupViewport();
  pDevice->Clear(false, true, true);
  pEdition->ComputeToolScale();
  Transform const& t = pTarget->GetTransform();
  Vector3 const p = t.GetTranslation(Transform::kSpaceGlobal);
  Quaternion const q = t.GetRotation(Transform::kSpaceGlobal);
  float const s = pEdition->GetToolScale();
  // Axes are numbered from 1 for X to 3 for Z, the numbering that iAxis and ChooseHandleMaterial
  // also use.
  bool const bX = pEdition->IsAxisEnabled(1);
  bool const bY = pEdition->IsAxisEnabled(2);
  bool const bZ = pEdition->IsAxisEnabled(3);
  switch (pEdition->GetToolMode()) {
    case SceneEditionManager::kToolModeTranslation:
      // Tool option 1 swaps the translation tool for the gravity tool, which stays on the world
      // axes whatever the axis mode is.
      if (pEdition->GetToolOption() == 1) return DrawGravityTool(p, kNoTurn, s, iAxis, bX, bY, bZ);
      // Axis mode 0 keeps the handles on the world axes; other modes turn them with the object.
      // Rotation and scale handles below always follow the object.
      return DrawTranslationTool(p, pEdition->GetTranslationToolAxisMode() != 0 ? q : kNoTurn, s, iAxis, bX, bY, bZ);
    case SceneEditionManager::kToolModeRotation: return DrawRotationTool(p, q, s, iAxis, bX, bY, bZ);
    case SceneEditionManager::kToolModeScale: return DrawScaleTool(p, q, s, iAxis, bX, bY, bZ);
    default: return false;
  }
}

unsigned int RendererEditionManager::ChooseHandleMaterial(unsigned char iHandleAxis, unsigned char iSelectedAxis,
                                                         bool bEnabled) {
  // Tested first, so a disabled axis keeps material 16 even while it is selected.
  if (!bEnabled) return 16;
  // A selected axis of 4 stands for all of them: each enabled handle is then highlighted.
  if (iSelectedAxis == iHandleAxis || iSelectedAxis == 4) return 6;
  // Axes 1, 2 and 3 give materials 0, 2 and 4. The handle axis must be at least 1, or the
  // subtraction wraps.
  return 2u * (iHandleAxis - 1u);
}

// Draws one mesh up to three times, turned towards each axis. The mesh is taken to lie along its
// own Z axis, which is why the Z handle needs no turn and why callers put the length in the third
// scale component. Two draws per handle keep the part in material 17 apart from the part coloured
// for the axis.
void RendererEditionManager::DrawToolHandles(unsigned int iMesh, Vector3 const& p, Quaternion const& q,
                                             Vector3 const& oScale, unsigned char iAxis, bool const* aEnabled,
                                             bool bSkipY) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  // The light, skin, depth, fog and colour settings are all set afresh, so the handles do not
  // depend on what was drawn before them.
  SetupDefaultLight();
  pDevice->RemoveAllSkinMatrices();
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->EnableFog(false);
  pDevice->SetColorSource(nullptr);
  Quaternion aTurns[3];
  // 1.5707964 is a quarter turn in radians. Around the vertical axis it brings the mesh from the Z
  // line to the X line, and around the X axis below to the Y line.
  aTurns[0].SetAxisAngle(Vector3(0.0f, -1.0f, 0.0f), 1.5707964f);
  aTurns[1].SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), 1.5707964f);
  aTurns[2] = kNoTurn;
  for (unsigned int i = 0; i < 3; ++i) {
    // The loop index still counts Y, so the Z handle keeps its own turn, its axis number 3 and its
    // entry in aEnabled.
    if (bSkipY && i == 1) continue;
    Matrix44 m;
    // The handle's turn is combined with the tool's rotation, so the three handles stay at right
    // angles to each other when the tool follows an object.
    m.CreateTransfo(p, q * aTurns[i]);
    m.Scale(oScale);
    pDevice->SetMaterial(aMaterials[17]);
    DrawMesh(iMesh, m, 0, 1);
    pDevice->SetMaterial(aMaterials[ChooseHandleMaterial(static_cast<unsigned char>(i + 1), iAxis, aEnabled[i])]);
    DrawMesh(iMesh, m, 1, 1);
  }
}

bool RendererEditionManager::DrawTranslationTool(Vector3 const& p, Quaternion const& q, float s, unsigned char iAxis,
                                                 bool bX, bool bY, bool bZ) {
  bool const aEnabled[3] = {bX, bY, bZ};
  // Handles are a tenth as thick as they are long: a tool scale of 2 gives (0.2, 0.2, 2).
  DrawToolHandles(2, p, q, Vector3(0.1f * s, 0.1f * s, s), iAxis, aEnabled, false);
  return true;
}

bool RendererEditionManager::DrawRotationTool(Vector3 const& p, Quaternion const& q, float s, unsigned char iAxis,
                                              bool bX, bool bY, bool bZ) {
  bool const aEnabled[3] = {bX, bY, bZ};
  // The same scale on all axes keeps the mesh's proportions, unlike the stretched handles of the
  // other tools.
  DrawToolHandles(5, p, q, Vector3(s, s, s), iAxis, aEnabled, false);
  return true;
}

bool RendererEditionManager::DrawScaleTool(Vector3 const& p, Quaternion const& q, float s, unsigned char iAxis, bool bX,
                                           bool bY, bool bZ) {
  bool const aEnabled[3] = {bX, bY, bZ};
  DrawToolHandles(4, p, q, Vector3(0.1f * s, 0.1f * s, s), iAxis, aEnabled, false);
  Matrix44 m;
  m.CreateTransfo(p, q);
  // The block at the centre grows with the tool: at scale 2 its factor is 0.3. It uses material
  // 16, the one for disabled handles, and does not change with the selected axis.
  m.Scale(0.15f * s);
  pRenderer->GetDevice()->SetMaterial(aMaterials[16]);
  DrawMesh(10, m);
  return true;
}

// The flag for the Y axis has no name because it is ignored: the Y handle is skipped, so the false
// in the middle of aEnabled is never read.
bool RendererEditionManager::DrawGravityTool(Vector3 const& p, Quaternion const& q, float s, unsigned char iAxis,
                                             bool bX, bool, bool bZ) {
  bool const aEnabled[3] = {bX, false, bZ};
  DrawToolHandles(2, p, q, Vector3(0.1f * s, 0.1f * s, s), iAxis, aEnabled, true);
  return true;
}

bool RendererEditionManager::DrawGrid(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  // Unlike the other methods here, this one accepts a null scene and a missing renderer. Display
  // filter bit 0x20000 decides whether the grid is drawn at all; 0x40000 is passed on to the
  // device.
  if (!pEdition || !pDevice || !pEdition->TestDisplayFilter(0x20000)) return false;
  // The identity model matrix places the grid in world space.
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->SetMaterial(nullptr);
  pDevice->EnableFog(false);
  // Lights, skin matrices and the vertex, index and colour sources bound by earlier draws are
  // dropped, since the device's own grid call needs none of them from here.
  pDevice->RemoveAllLights();
  pDevice->RemoveAllSkinMatrices();
  pDevice->SetVertexSource(nullptr);
  pDevice->SetIndexSource(nullptr);
  pDevice->SetColorSource(nullptr);
  return pDevice->DrawGrid(pEdition->GetGridCellSize(), pEdition->GetGridCellCount(), pEdition->TestDisplayFilter(0x40000));
}

bool RendererEditionManager::DrawBottomLeftAxis(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  Object* pCamera = pDrawScene->GetActiveCamera();
  ObjectCameraAttributes const* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  GFXDevice* pDevice = pRenderer->GetDevice();
  // Draw2DBegin comes last in the test: once it has succeeded, Draw2DEnd is owed, so nothing after
  // it may leave early.
  if (!pEdition->TestDisplayFilter(0x200000) || !pAttributes || !pDevice->Draw2DBegin(false)) return false;
  Vector3 z = pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal);
  z.Normalize();
  // The origin is put 35 units in front of the camera, which looks along its negative Z axis. At a
  // fixed distance the axes keep their size wherever the camera goes and show just its
  // orientation.
  Vector3 const o = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal) - z * 35.0f;
  // Point 0 is the origin, 1 to 3 are the line ends and 4 to 6 the label positions, half a unit
  // further out.
  Vector3 const aPoints[7] = {o,
                              o + Vector3(1.0f, 0.0f, 0.0f),
                              o + Vector3(0.0f, 1.0f, 0.0f),
                              o + Vector3(0.0f, 0.0f, 1.0f),
                              o + Vector3(1.5f, 0.0f, 0.0f),
                              o + Vector3(0.0f, 1.5f, 0.0f),
                              o + Vector3(0.0f, 0.0f, 1.5f)};
  float const k = 1.5f * pAttributes->GetCoef2dTo3d();
  Vector2 a2D[7];
  for (unsigned int i = 0; i < 7; ++i) {
    Vector3 const v = pAttributes->GetViewProjMatrix().TransformVector44(aPoints[i]);
    float const f = i == 0 ? 1.0f : k;
    // The origin lies on the view axis and projects to about (0, 0), so it lands at (-0.9, -0.9),
    // the bottom-left corner. With k at 1.5, a point projected to x = 0.1 lands at 0.15 - 0.9 =
    // -0.75.
    a2D[i] = Vector2(v.x * f - 0.9f, v.y * f - 0.9f);
  }
  unsigned int const aColours[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
  char const* const aLabels[3] = {"X", "Y", "Z"};
  // The colours are laid out as red, green, blue, alpha, so X is red, Y green and Z blue, and the
  // labels match their lines.
  for (unsigned int i = 0; i < 3; ++i) pDevice->Draw2DLine(a2D[0], a2D[1 + i], GFXColor(aColours[i]), 0);
  Vector2 const d(0.025f, 0.025f);
  for (unsigned int i = 0; i < 3; ++i) {
    pDevice->Draw2DText(a2D[4 + i] - d, a2D[4 + i] + d, 0.0f, aLabels[i], false, false, nullptr, GFXColor(aColours[i]), 0,
                        1.0f, 0, 0, false, 0.0f, 0.05f, 0xFFFF, GFXColor(0xFFFFFFFFu), 0xFFFF, 0xFFFF, 0.0f, 0.0f, 0.0f,
                        0.0f, true, false, nullptr);
  }
  pDevice->Draw2DEnd();
  return true;
}

bool RendererEditionManager::DrawSelectionRectangle(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  GFXDevice* pDevice = pRenderer->GetDevice();
  if (pEdition->GetSelectionMode() != 1 || !pDevice->Draw2DBegin(false)) return false;
  Vector2 const& a = pEdition->GetRectangleSelectionStart();
  Vector2 const& b = pEdition->GetRectangleSelectionEnd();
  // The translucent fill goes first so that the opaque outline lies on top of it.
  pDevice->Draw2DRectangle(a, b, 0.0f, true, GFXColor(0x22222244u), 0, nullptr, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 1, 1, 1);
  pDevice->Draw2DRectangle(a, b, 0.0f, false, GFXColor(0xCCCCCCFFu), 0, nullptr, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 1, 1, 1);
  pDevice->Draw2DEnd();
  return true;
}

bool RendererEditionManager::DrawMeasureDistance(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  if (pEdition->GetMeasureMode() != 1) return false;
  Vector3 const& a = pEdition->GetMeasureDistanceStart();
  Vector3 const& b = pEdition->GetMeasureDistanceEnd();
  // Both the line and the number are queued, so nothing is visible until the queue is processed.
  QueryDraw3DLine(a, b, GFXColor(0x808022FFu));
  // The distance is shown with two decimals near the bottom of the view: from (0, 0, 0) to (3, 4,
  // 0) it reads 5.00.
  QueryDraw2DValueFloat(a.DistTo(b), Vector2(0.0f, -0.75f), 0.05f, GFXColor(0x808022FFu));
  return true;
}

bool RendererEditionManager::DrawPaintTool(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  GFXColor const oLine(0x808022FFu);
  switch (static_cast<unsigned int>(pEdition->GetPaintMode())) {
    case 1:
      // A translucent ball shows the reach of the brush, and the circle of the same radius shows
      // how it lies on the surface.
      QueryDraw3DSphere(pEdition->GetPaintBrushPosition(), pEdition->GetPaintBrushSize(), GFXColor(0x80802244u));
      QueryDraw3DCircle(pEdition->GetPaintBrushPosition(), pEdition->GetPaintBrushNormal(), pEdition->GetPaintBrushSize(),
                        oLine);
      return true;
    case 2:
    case 3:
    case 4: {
      unsigned int n = pEdition->GetPaintBrushInnerCircleVertexCount();
      // Fewer than three vertices make no loop, so nothing is queued for them. The modulo closes
      // the circle: with 4 vertices, i = 3 joins vertex 3 to vertex 0.
      for (unsigned int i = 0; n > 2 && i < n; ++i) {
        QueryDraw3DLine(pEdition->GetPaintBrushInnerCircleVertexAt(i), pEdition->GetPaintBrushInnerCircleVertexAt((i + 1) % n),
                        oLine);
      }
      n = pEdition->GetPaintBrushOuterCircleVertexCount();
      for (unsigned int i = 0; n > 2 && i < n; ++i) {
        QueryDraw3DLine(pEdition->GetPaintBrushOuterCircleVertexAt(i), pEdition->GetPaintBrushOuterCircleVertexAt((i + 1) % n),
                        oLine);
      }
      return true;
    }
    default: return false;
  }
}

bool RendererEditionManager::DrawInfoBox(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  GFXDevice* pDevice = pRenderer->GetDevice();
  String const& sText = pEdition->GetInfoBoxText();
  // An empty text is turned away before Draw2DBegin, so no 2D pass is opened for it.
  if (sText.IsEmpty() || !pDevice->Draw2DBegin(false)) return false;
  Vector2 const a(-0.75f, -0.8f);
  Vector2 const b(0.75f, -0.6f);
  pDevice->Draw2DRoundRectangle(a, b, 0.0f, true, GFXColor(0x00000080u), 0, nullptr, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 1, 1, 1,
                                0.05f);
  pDevice->Draw2DRoundRectangle(a, b, 0.0f, false, GFXColor(0xCCCCCCFFu), 0, nullptr, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 1, 1,
                                1, 0.05f);
  // The text box is 1.2 wide inside a frame 1.5 wide, which keeps the text clear of the rounded
  // ends. It is drawn last, over the fill and the outline.
  pDevice->Draw2DText(Vector2(-0.6f, -0.8f), Vector2(0.6f, -0.6f), 0.0f, sText.GetBuffer(), false, false, nullptr,
                      GFXColor(0xFFFFFFFFu), 0, 0.45f, 0, 0, false, 0.05f, 0.05f, 0xFFFF, GFXColor(0xFFFFFFFFu), 0xFFFF,
                      0xFFFF, 0.0f, 0.0f, 0.0f, 0.0f, true, false, nullptr);
  pDevice->Draw2DEnd();
  return true;
}

}  // namespace Veldra::EngineCore
