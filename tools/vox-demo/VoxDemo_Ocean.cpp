// Water, a mirror, a projector and an occluder:
//   ocean HEIGHT GRID UNIT AMPLITUDE RRGGBB BIAS   the scene's ocean: its mean height, grid size, grid
//                                                  spacing and wave height, the water's colour and the
//                                                  Fresnel bias (how much of the reflection shows
//                                                  even where the view looks straight down)
//   mirrormap NAME SIDE                            a render map of that side and a material of the same
//                                                  name showing it where the view sees it, upside
//                                                  down as a reflection image is read
//   mirror TAG MESH MIRRORMAP X Y Z W D            a floor mirror: a pane of the mesh and material at
//                                                  the place, and a reflector of W by D facing up just
//                                                  above its top face drawing the render map
//   projector TAG TEXTURE X Y Z FOV RRGGBB         a projector hanging at the place and looking
//                                                  straight down, adding the texture tinted by the
//                                                  colour to what lies under it (FOV in degrees)
//   occluder TAG MESH MATERIAL X Y Z               a shape drawn first as an occluder: the shapes
//                                                  behind it are culled once their hardware
//                                                  queries find them hidden

#include "VoxDemo.h"

#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

constexpr float kHalfPi = 1.57079633f;

bool OceanLine(Build& oBuild, Line const& oLine) {
  float a[4], fBias = 0.0f;
  unsigned int iWater = 0;
  if (oLine.Size() != 7 || !Numbers(oLine, 1, 4, a) || !Colour(oLine[5], iWater) || !Numbers(oLine, 6, 1, &fBias)) {
    return oBuild.Bad(oLine, "ocean HEIGHT GRID UNIT AMPLITUDE RRGGBB BIAS");
  }
  SceneOcean& o = oBuild.pScene->GetOcean();
  o.SetWavesMeanHeight(a[0]);
  o.SetWavesAmplitude(a[3]);
  o.SetUnderwaterFogColor(GFXColor((iWater << 8) | 0xFFu));
  o.SetFresnelBias(fBias);
  bool const bMade = a[1] >= 1.0f && a[1] <= 1024.0f && a[2] > 0.0f &&
                     oBuild.pScene->CreateOcean(static_cast<unsigned short>(a[1]), a[2], o.GetWavesTiling());
  return bMade || oBuild.Bad(oLine, "no ocean of that grid (a power of two to 1024) and spacing");
}

bool MirrorMapLine(Build& oBuild, Line const& oLine) {
  float fSide = 0.0f;
  if (oLine.Size() != 3 || !Numbers(oLine, 2, 1, &fSide) || fSide < 16.0f || fSide > 2048.0f) {
    return oBuild.Bad(oLine, "mirrormap NAME SIDE (16 to 2048)");
  }
  if (!oBuild.Folder("Resources/RenderMaps")) return false;
  auto* pMap = static_cast<GFXRenderMap*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeRenderMap, oLine[1].c_str()));
  auto* pMaterial = static_cast<GFXMaterial*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeMaterial, oLine[1].c_str()));
  bool bSaved = false;
  if (pMap && pMaterial) {
    pMap->SetDesiredWidth(static_cast<unsigned short>(fSide));
    pMap->SetDesiredHeight(static_cast<unsigned short>(fSide));
    pMaterial->SetBaseRenderMap(pMap);
    pMaterial->SetEmissive(GFXColor(0xFFFFFFFFu));
    pMaterial->SetOpacity(1.0f);
    // The image is taken where the view sees each point of the pane; a reflection image stands
    // upside down against the view, so its rows are read from the top.
    if (pMaterial->CreateBaseMapModifier()) {
      GFXMaterial::TextureMappingModifier* m = pMaterial->GetBaseMapModifier();
      m->iMappingType = 5;
      m->iWaveFlags = GFXMaterial::kWaveFlagScaleV | GFXMaterial::kWaveFlagOffsetV;
      m->oScaleV.SetBase(-1.0f);
      m->oOffsetV.SetBase(1.0f);
      bSaved = pMap->Save() && pMaterial->Save();
    }
  }
  if (pMaterial) pMaterial->Release();
  if (pMap) pMap->Release();
  return bSaved || oBuild.Bad(oLine, "the render map or its material is not written");
}

bool MirrorLine(Build& oBuild, Line const& oLine) {
  float a[5];
  if (oLine.Size() != 9 || !Numbers(oLine, 4, 5, a) || !(a[3] > 0.0f && a[4] > 0.0f)) {
    return oBuild.Bad(oLine, "mirror TAG MESH MIRRORMAP X Y Z W D");
  }
  Vector3 const oAt(a[0], a[1], a[2]);
  Object* pPane = oBuild.MakeShape(oLine, oLine[2], oLine[3], oAt);
  if (!pPane) return false;
  // The pane neither shows in its own image nor hides it.
  pPane->SetReflectable(false);
  pPane->SetOccludable(false);
  if (!oBuild.Add(pPane)) return oBuild.Bad(oLine, "the pane is not added");

  auto* pMap = static_cast<GFXRenderMap*>(oBuild.pFactory->GetResource(Resource::kTypeRenderMap, oLine[3].c_str()));
  Object* pMirror = pMap ? oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeReflector, 0) : nullptr;
  if (pMirror) {
    pMirror->SetVisible(true);
    Transform& t = pMirror->GetTransform();
    // The plane lies on the pane's top face: the box the pane's mesh has there.
    GFXMeshInstance* pInstance = pPane->GetShapeAttributes()->GetMeshInstance();
    float const fTop = pInstance && pInstance->GetMesh() ? pInstance->GetMesh()->GetBoundingBox().GetMax().y : 0.0f;
    t.SetTranslation(oAt + Vector3(0.0f, fTop + 0.001f, 0.0f), Transform::kSpaceParent);
    // Its normal, the object's -Z axis, turned up; its quad spans its scale.
    t.SetRotation(Quaternion().SetAngles(-kHalfPi, 0.0f, 0.0f), Transform::kSpaceParent);
    t.SetScale(Vector3(a[3] * 0.5f, a[4] * 0.5f, 1.0f));
    pMirror->Update(true);
    pMirror->GetReflectorAttributes()->SetReflectionRenderMap(pMap);
  }
  if (pMap) pMap->Release();
  return (pMirror && oBuild.Add(pMirror, oLine[1])) || oBuild.Bad(oLine, "no render map of that name, or the mirror is not added");
}

bool ProjectorLine(Build& oBuild, Line const& oLine) {
  float a[4];
  unsigned int iColour = 0;
  if (oLine.Size() != 8 || !Numbers(oLine, 3, 4, a) || !Colour(oLine[7], iColour) || !(a[3] > 0.0f && a[3] < 180.0f)) {
    return oBuild.Bad(oLine, "projector TAG TEXTURE X Y Z FOV RRGGBB");
  }
  auto* pTexture = static_cast<GFXTexture*>(oBuild.pFactory->GetResource(Resource::kTypeTexture, oLine[2].c_str()));
  Object* pProjector = pTexture ? oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeProjector, 0) : nullptr;
  if (pProjector) {
    pProjector->SetVisible(true);
    Transform& t = pProjector->GetTransform();
    t.SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
    // It looks along its -Z axis, turned down.
    t.SetRotation(Quaternion().SetAngles(kHalfPi, 0.0f, 0.0f), Transform::kSpaceParent);
    pProjector->Update(true);
    ObjectProjectorAttributes* p = pProjector->GetProjectorAttributes();
    p->SetPerspFov(a[3] * kDegrees);
    p->SetAspect(1.0f);
    p->SetClipMax(a[1] + 2.0f);
    p->SetColor(GFXColor((iColour << 8) | 0xFFu));
    p->SetBlendMode(2);
    p->SetMapAsTexture(pTexture);
    pProjector->Update(true);
  }
  if (pTexture) pTexture->Release();
  return (pProjector && oBuild.Add(pProjector, oLine[1])) || oBuild.Bad(oLine, "no texture of that name, or the projector is not added");
}

bool OccluderLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 7 || !Numbers(oLine, 4, 3, a)) return oBuild.Bad(oLine, "occluder TAG MESH MATERIAL X Y Z");
  Object* pWall = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(a[0], a[1], a[2]));
  if (!pWall) return false;
  pWall->GetShapeAttributes()->GetMeshInstance()->SetRenderOption(GFXMeshInstance::kRenderOptionSortPriority, true);
  return oBuild.Add(pWall, oLine[1]) || oBuild.Bad(oLine, "the occluder is not added");
}

LineKinds::Registration const oKinds({
    {"ocean", Phase::kScene, &OceanLine},
    {"mirrormap", Phase::kResources, &MirrorMapLine},
    {"mirror", Phase::kScene, &MirrorLine},
    {"projector", Phase::kScene, &ProjectorLine},
    {"occluder", Phase::kScene, &OccluderLine},
});

}  // namespace
}  // namespace VoxDemo
