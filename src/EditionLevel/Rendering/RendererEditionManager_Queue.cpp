// Drawing one queued query: 3D shapes through material 19 recoloured for the query, 2D rectangles
// and texts through the device's 2D pass.

#include <cstdio>

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"

namespace Veldra::EngineCore {

// Draws one stored query per call. ProcessDrawQuery prepares the device and material 19, which
// every query shares, then branches on the kind: shapes build a model matrix from the query's
// points and draw a mesh with it, while rectangles and texts go through a Draw2DBegin/Draw2DEnd
// pair. FormatQueryText turns a value into the text shown for it, and ComputeUpVector supplies the
// up direction that circles and cylinders need for their look-at matrix. The material is changed
// for the query, so its opacity is put back at the end.
Vector3 RendererEditionManager::ComputeUpVector(Vector3 const& d) {
  // A look-at needs an up vector that is not parallel to its direction. Near straight up or down,
  // within 0.01, the Z axis takes over: (0, 1, 0) gives (0, 0, 1). The comparison is with unit
  // vectors, so d is expected at length 1.
  if (d.IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 0.01f)) return Vector3(0.0f, 0.0f, 1.0f);
  if (d.IsEqualTo(Vector3(0.0f, -1.0f, 0.0f), 0.01f)) return Vector3(0.0f, 0.0f, -1.0f);
  return Vector3(0.0f, 1.0f, 0.0f);
}

void RendererEditionManager::FormatQueryText(DrawQuery const& q, char* pBuffer, unsigned int iSize) const {
  if (!pBuffer || iSize == 0) return;
  // Kinds without a text form leave this empty string in the buffer.
  pBuffer[0] = '\0';
  switch (q.iKind) {
    case kQueryText: std::snprintf(pBuffer, iSize, "%s", GetQueryText(q)); break;
    case kQueryValueFloat: std::snprintf(pBuffer, iSize, "%.2f", static_cast<double>(q.oValue.f)); break;
    // Shown unsigned: "%d" would print values from 2147483648 up as negative numbers.
    case kQueryValueU32: std::snprintf(pBuffer, iSize, "%u", q.oValue.u); break;
    case kQueryValueS32: std::snprintf(pBuffer, iSize, "%d", q.oValue.s); break;
    case kQueryValueVector2:
      std::snprintf(pBuffer, iSize, "[%.2f,%.2f]", static_cast<double>(q.oValue.v[0]), static_cast<double>(q.oValue.v[1]));
      break;
    case kQueryValueVector3:
      std::snprintf(pBuffer, iSize, "[%.2f,%.2f,%.2f]", static_cast<double>(q.oValue.v[0]),
                    static_cast<double>(q.oValue.v[1]), static_cast<double>(q.oValue.v[2]));
      break;
    default: break;
  }
}

void RendererEditionManager::ProcessDrawQuery(DrawQuery const& q) {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  GFXMaterial* pMaterial = aMaterials[19];
  // Leaves before any state is touched, so the reset at the end is not owed.
  if (!pDevice || !pMaterial) return;
  pDevice->RemoveAllSkinMatrices();
  pDevice->SetMaterial(pMaterial);
  SetDepthTestNoWrite();
  GFXColor const oBlack(0x000000FFu);
  // The colour goes in as emission and the three lit terms are black, so the shape shows the
  // query's colour flat, whatever lights are set.
  pMaterial->SetEmissive(q.oColor);
  pMaterial->SetAmbient(oBlack);
  pMaterial->SetDiffuse(oBlack);
  pMaterial->SetSpecular(oBlack);
  // The low byte of the colour is its alpha and the factor is 1/255: 0x80802244 has alpha 0x44,
  // which is 68, so the opacity is about 0.27.
  pMaterial->SetOpacity(static_cast<float>(q.oColor.GetValue() & 0xFFu) * 0.003921569f);
  Matrix44 oModel;
  oModel.SetIdentity();
  pDevice->SetModelMatrix(oModel, &oModel);

  switch (q.iKind) {
    case kQueryLine: {
      pDevice->SetDepthBufferAcces(false, false);
      Vector3 a, b;
      // Leaving by break rather than return matters here and below: the opacity reset after the
      // switch must still run.
      if (!ResolveQueryPoint(q, 0, a) || !ResolveQueryPoint(q, 1, b) || a == b) break;
      oModel.CreateTranslation(a);
      // The signed difference is the scale, so the mesh's origin lands on a and its point (1, 1,
      // 1) on b. From (1, 0, 0) to (3, 2, 0) the scale is (2, 2, 0).
      oModel.Scale(b - a);
      DrawMesh(7, oModel);
      break;
    }
    case kQueryCircle: {
      Vector3 c;
      if (!ResolveQueryPoint(q, 0, c)) break;
      // The second point of a circle is a direction, not a position: it is not resolved, just
      // added to the centre to give the look-at a target.
      oModel.CreateLookAt(c, c + q.aPoints[1], ComputeUpVector(q.aPoints[1]));
      oModel.Scale(q.fRadius);
      DrawMesh(6, oModel);
      break;
    }
    case kQuerySphere: {
      Vector3 c;
      if (!ResolveQueryPoint(q, 0, c)) break;
      oModel.CreateTranslation(c);
      oModel.Scale(q.fRadius);
      DrawMesh(3, oModel);
      break;
    }
    case kQueryCylinder: {
      Vector3 a, b;
      // Equal ends must be turned away here, as the length divides below.
      if (!ResolveQueryPoint(q, 0, a) || !ResolveQueryPoint(q, 1, b) || a == b) break;
      float const fLength = a.DistTo(b);
      Vector3 const d = (b - a) * (1.0f / fLength);
      oModel.CreateLookAt(a, b, ComputeUpVector(d));
      // The look-at aims the third axis along the cylinder, so the length scales that axis and the
      // radius the other two.
      oModel.Scale(q.fRadius, q.fRadius, fLength);
      DrawMesh(8, oModel);
      break;
    }
    case kQueryBox:
    case kQueryBoxCorners:
      oModel.CreateTransfo(q.aPoints[0], q.oRotation, q.aPoints[1]);
      DrawMesh(q.iKind == kQueryBox ? 10 : 11, oModel);
      break;
    case kQueryAABox:
    case kQueryAABoxCorners:
      // The midpoint and the extent fit a mesh of side 1 centred on its origin: corners (0, 0, 0)
      // and (2, 4, 6) give centre (1, 2, 3) and scale (2, 4, 6).
      oModel.CreateTranslation((q.aPoints[0] + q.aPoints[1]) * 0.5f);
      oModel.Scale(q.aPoints[1] - q.aPoints[0]);
      DrawMesh(q.iKind == kQueryAABox ? 10 : 11, oModel);
      break;
    case kQueryRectangle:
      if (pDevice->Draw2DBegin(false)) {
        pDevice->Draw2DRectangle(q.aPoints2D[0], q.aPoints2D[1], 0.0f, true, q.oColor, 0, nullptr, 0, 0, 0, 0, 0, 0,
                                 1.0f, 1.0f, 1, 1, 1);
        pDevice->Draw2DEnd();
      }
      break;
    case kQueryText:
    case kQueryValueFloat:
    case kQueryValueU32:
    case kQueryValueS32:
    case kQueryValueVector2:
    case kQueryValueVector3: {
      // Room for the longest value: three floats near the largest float, printed in full. A text is
      // shown whole from its own copy.
      char aText[3 * 48 + 8];
      char const* pShown = aText;
      if (q.iKind == kQueryText) pShown = GetQueryText(q);
      else FormatQueryText(q, aText, sizeof(aText));
      Vector2 const& p = q.aPoints2D[0];
      if (pDevice->Draw2DBegin(false)) {
        // For texts fRadius is half the height of the box around p: 0.05 at (0, -0.75) spans y
        // from -0.8 to -0.7.
        pDevice->Draw2DText(Vector2(p.x - 1.0f, p.y - q.fRadius), Vector2(p.x + 1.0f, p.y + q.fRadius), 0.0f, pShown,
                            false, false, nullptr, q.oColor, 0, 1.0f, 0, 0, false, 0.0f, 0.05f, 0xFFFF,
                            GFXColor(0xFFFFFFFFu), 0xFFFF, 0xFFFF, 0.0f, 0.0f, 0.0f, 0.0f, true, false, nullptr);
        pDevice->Draw2DEnd();
      }
      break;
    }
    default:  // faces are kept but not drawn
      break;
  }
  // Material 19 outlives the query, so a translucent colour must not leave its opacity behind.
  pMaterial->SetOpacity(1.0f);
}

}  // namespace Veldra::EngineCore
