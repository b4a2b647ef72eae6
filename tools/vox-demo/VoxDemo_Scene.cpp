// The scene's settings and its camera: "background RRGGBB", "ambient RRGGBB", and
// "camera TAG X Y Z PITCH" (the scene's active camera, tagged).

#include "VoxDemo.h"

#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Core/Quaternion.h"

namespace VoxDemo {
namespace {

// Serves both keywords, which differ only in the setter called at the end. The scene is touched
// only once the colour has parsed.
bool ColourLine(Build& oBuild, Line const& oLine) {
  unsigned int iColour = 0;
  if (oLine.Size() != 2 || !Colour(oLine[1], iColour)) return oBuild.Bad(oLine, "background|ambient RRGGBB");
  // Moves RRGGBB up one byte and fills the low byte with full alpha: FF8000 becomes 0xFF8000FF.
  GFXColor const oColour((iColour << 8) | 0xFFu);
  if (oLine[0] == "background") oBuild.pScene->GetRenderSettings().SetBackgroundColor(oColour);
  else oBuild.pScene->GetRenderSettings().SetAmbientColor(oColour);
  return true;
}

bool CameraLine(Build& oBuild, Line const& oLine) {
  float a[4];
  // Word 1 is the tag; words 2 to 5 fill a with X, Y, Z and the pitch in degrees.
  if (oLine.Size() != 6 || !Numbers(oLine, 2, 4, a)) return oBuild.Bad(oLine, "camera TAG X Y Z PITCH");
  Object* pCamera = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  bool bDone = false;
  if (pCamera) {
    pCamera->SetVisible(true);
    pCamera->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
    pCamera->GetTransform().SetRotation(Quaternion().SetAngles(a[3] * kDegrees, 0.0f, 0.0f), Transform::kSpaceParent);
    pCamera->Update(true);
    // The tag refers to the camera by its ID, and is tried only if the scene took the object.
    bDone = oBuild.pScene->AddObject(pCamera) && oBuild.pScene->AddObjectTag(oLine[1].c_str(), pCamera->GetID());
    if (bDone) oBuild.pScene->SetActiveCamera(pCamera);
    // Drops this function's own reference, whether or not the camera was placed, so it must follow
    // the last use of pCamera.
    pCamera->Release();
  }
  return bDone || oBuild.Bad(oLine, "the camera is not placed");
}

LineKinds::Registration const oKinds({
    {"background", Phase::kScene, &ColourLine},
    {"ambient", Phase::kScene, &ColourLine},
    {"camera", Phase::kScene, &CameraLine},
});

}  // namespace
}  // namespace VoxDemo
