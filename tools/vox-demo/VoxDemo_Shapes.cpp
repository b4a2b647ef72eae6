// What scripts change on shapes, meshes, pixel maps and lights, and a shape's coloured curve:
// "pixelmap NAME WIDTH HEIGHT", a pixel map of that size for scripts to paint; "panel TAG MESH MATERIAL
// X Y Z SCALE", a tagged shape of that uniform scale; "taglamp TAG RRGGBB X Y Z RANGE", a tagged point
// light; "painter TAG MESH MATERIAL AIMODEL X Y Z SCALE", a tagged shape that runs the AI model;
// "curve TAG RRGGBB RRGGBB X Y Z X Y Z...", a shape without mesh holding one straight-segment curve
// through the points, from the first colour to the second.

#include "VoxDemo.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

bool PixelMapLine(Build& oBuild, Line const& oLine) {
  float a[2];
  if (oLine.Size() != 4 || !Numbers(oLine, 2, 2, a) || a[0] < 1.0f || a[1] < 1.0f || a[0] > 1024.0f || a[1] > 1024.0f) {
    return oBuild.Bad(oLine, "pixelmap NAME WIDTH HEIGHT");
  }
  if (!oBuild.Folder("Resources/PixelMaps")) return false;
  auto* pMap = static_cast<GFXPixelMap*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypePixelMap, oLine[1].c_str()));
  bool const bDone = pMap && pMap->Resize(static_cast<unsigned short>(a[0]), static_cast<unsigned short>(a[1])) && pMap->Save();
  if (pMap) pMap->Release();
  return bDone || oBuild.Bad(oLine, "the pixel map is not written");
}

// A shape of the mesh and material at the place, scaled.
Object* MakeScaledShape(Build& oBuild, Line const& oLine, float const* a) {
  Object* pObject = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(a[0], a[1], a[2]));
  if (pObject) {
    pObject->GetTransform().SetScale(Vector3(a[3]));
    pObject->Update(true);
  }
  return pObject;
}

bool PanelLine(Build& oBuild, Line const& oLine) {
  float a[4];
  if (oLine.Size() != 8 || !Numbers(oLine, 4, 4, a)) return oBuild.Bad(oLine, "panel TAG MESH MATERIAL X Y Z SCALE");
  Object* pObject = MakeScaledShape(oBuild, oLine, a);
  return pObject ? oBuild.Add(pObject, oLine[1]) : false;
}

bool PainterLine(Build& oBuild, Line const& oLine) {
  float a[4];
  if (oLine.Size() != 9 || !oBuild.oAIModels.count(oLine[4]) || !Numbers(oLine, 5, 4, a)) {
    return oBuild.Bad(oLine, "painter TAG MESH MATERIAL AIMODEL X Y Z SCALE");
  }
  Object* pObject = MakeScaledShape(oBuild, oLine, a);
  if (!pObject) return false;
  bool const bDone = pObject->CreateAIController() && pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[4]]);
  return oBuild.Add(pObject, oLine[1]) && bDone;
}

bool TagLampLine(Build& oBuild, Line const& oLine) {
  float a[4];
  unsigned int iColour = 0;
  if (oLine.Size() != 7 || !Colour(oLine[2], iColour) || !Numbers(oLine, 3, 4, a)) {
    return oBuild.Bad(oLine, "taglamp TAG RRGGBB X Y Z RANGE");
  }
  Object* pObject = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeLight, 0);
  if (!pObject) return false;
  pObject->SetVisible(true);
  pObject->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
  // A point light reaches as far as its object's scale.
  pObject->GetTransform().SetScale(Vector3(a[3]));
  ObjectLightAttributes* pLight = pObject->GetLightAttributes();
  pLight->SetType(GFXLight::kKindPoint);
  pLight->SetColor(GFXColor((iColour << 8) | 0xFFu));
  pLight->SetDynamic(true);
  pLight->SetActive(true);
  pObject->Update(true);
  return oBuild.Add(pObject, oLine[1]);
}

bool CurveLine(Build& oBuild, Line const& oLine) {
  unsigned int iStart = 0, iEnd = 0;
  std::size_t const iPoints = oLine.Size() >= 4 ? (oLine.Size() - 4) / 3 : 0;
  std::vector<float> a(iPoints * 3);
  if (oLine.Size() < 10 || (oLine.Size() - 4) % 3 != 0 || !Colour(oLine[2], iStart) || !Colour(oLine[3], iEnd) ||
      !Numbers(oLine, 4, iPoints * 3, a.data())) {
    return oBuild.Bad(oLine, "curve TAG RRGGBB RRGGBB X Y Z X Y Z...");
  }
  Object* pObject = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0);
  GFXCurve* pCurve = pObject ? pObject->GetShapeAttributes()->AddCurve() : nullptr;
  bool bMade = pCurve != nullptr;
  if (bMade) {
    pObject->SetVisible(true);
    pCurve->SetType(Curve3::kCurveTypePolyLine);
    pCurve->SetStartColor(GFXColor((iStart << 8) | 0xFFu));
    pCurve->SetEndColor(GFXColor((iEnd << 8) | 0xFFu));
    for (std::size_t i = 0; i < iPoints && bMade; ++i) bMade = pCurve->AddPoint(Vector3(a[i * 3], a[i * 3 + 1], a[i * 3 + 2]));
    pObject->Update(true);
  }
  if (!bMade) {
    if (pObject) pObject->Release();
    return oBuild.Bad(oLine, "the curve is not made");
  }
  return oBuild.Add(pObject, oLine[1]);
}

LineKinds::Registration const oKinds({
    {"pixelmap", Phase::kResources, &PixelMapLine},
    {"panel", Phase::kScene, &PanelLine},
    {"painter", Phase::kScene, &PainterLine},
    {"taglamp", Phase::kScene, &TagLampLine},
    {"curve", Phase::kScene, &CurveLine},
});

}  // namespace
}  // namespace VoxDemo
