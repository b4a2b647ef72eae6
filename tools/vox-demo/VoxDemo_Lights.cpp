// The scene's lights: "sun RRGGBB X Y Z TOWARD-X TOWARD-Y TOWARD-Z", a directional light whose light
// travels along the direction, and "lamp RRGGBB X Y Z RANGE", a point light.

#include "VoxDemo.h"

#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectLightAttributes.h"

namespace VoxDemo {
namespace {

// Turns the light so that it shines along the direction (lights shine along their -Z).
void Aim(Object* pLight, Vector3 const& oTravel) {
  Transform& oTransform = pLight->GetTransform();
  Vector3 const oFrom = oTransform.GetTranslation(Transform::kSpaceGlobal);
  oTransform.Target(oFrom + oTravel, Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceGlobal);
  pLight->Update(true);
  if ((-oTransform.GetZAxis(Transform::kSpaceGlobal)).DotProduct(oTravel) < 0.0f) {
    oTransform.Target(oFrom - oTravel, Vector3(0.0f, 1.0f, 0.0f), 1.0f, Transform::kSpaceGlobal);
    pLight->Update(true);
  }
}

Object* MakeLight(Build& oBuild, GFXLight::Kind eKind, unsigned int iColour, Vector3 const& oAt) {
  Object* pObject = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeLight, 0);
  if (!pObject) return nullptr;
  pObject->SetVisible(true);
  pObject->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
  ObjectLightAttributes* pLight = pObject->GetLightAttributes();
  pLight->SetType(eKind);
  pLight->SetColor(GFXColor((iColour << 8) | 0xFFu));
  pLight->SetDynamic(true);
  pLight->SetActive(true);
  pObject->Update(true);
  return pObject;
}

bool SunLine(Build& oBuild, Line const& oLine) {
  float a[6];
  unsigned int iColour = 0;
  if (oLine.Size() != 8 || !Colour(oLine[1], iColour) || !Numbers(oLine, 2, 6, a)) {
    return oBuild.Bad(oLine, "sun RRGGBB X Y Z TOWARD-X TOWARD-Y TOWARD-Z");
  }
  Object* pSun = MakeLight(oBuild, GFXLight::kKindDirectional, iColour, Vector3(a[0], a[1], a[2]));
  if (pSun) Aim(pSun, Vector3(a[3], a[4], a[5]).Normalize());
  return oBuild.Add(pSun);
}

bool LampLine(Build& oBuild, Line const& oLine) {
  float a[4];
  unsigned int iColour = 0;
  if (oLine.Size() != 6 || !Colour(oLine[1], iColour) || !Numbers(oLine, 2, 4, a)) {
    return oBuild.Bad(oLine, "lamp RRGGBB X Y Z RANGE");
  }
  Object* pLamp = MakeLight(oBuild, GFXLight::kKindPoint, iColour, Vector3(a[0], a[1], a[2]));
  if (pLamp) {
    // A point light reaches as far as its object's scale.
    pLamp->GetTransform().SetScale(Vector3(a[3]));
    pLamp->Update(true);
  }
  return oBuild.Add(pLamp);
}

LineKinds::Registration const oKinds({
    {"sun", Phase::kScene, &SunLine},
    {"lamp", Phase::kScene, &LampLine},
});

}  // namespace
}  // namespace VoxDemo
