// Dynamic shadows and the bloom: "slab NAME WIDTH HEIGHT DEPTH", a box mesh of that size centred on
// its place; "shadowmaterial NAME TEXTURE cast|receive", a material like "material" whose shapes
// cast or receive the shadows of dynamic lights; "shadows", which makes the scene's directional
// lights cast them (only shapes of such materials take part); and "bloom EXPOSURE THRESHOLD
// KERNEL", the scene's glow around what is brighter than the threshold.

#include "VoxDemo.h"

#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DemoSceneBuilder.h"

namespace VoxDemo {
namespace {

namespace Demo = Veldra::Testing::DemoScene;

bool SlabLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 5 || !Numbers(oLine, 2, 3, a) || !(a[0] > 0.0f && a[1] > 0.0f && a[2] > 0.0f)) {
    return oBuild.Bad(oLine, "slab NAME WIDTH HEIGHT DEPTH");
  }
  Vector3 const oSize(a[0], a[1], a[2]);
  bool const bSaved = Demo::WriteMesh(oBuild.pFactory, oLine[1].c_str(), [&](GFXMeshGenerator* g, GFXMeshSubset* s) {
    return g->GenerateBox(s, oSize, Vector3(0.0f));
  });
  return bSaved || oBuild.Bad(oLine, "the mesh is not written");
}

bool ShadowMaterialLine(Build& oBuild, Line const& oLine) {
  bool const bCast = oLine.Size() == 4 && oLine[3] == "cast";
  if (oLine.Size() != 4 || (!bCast && oLine[3] != "receive")) {
    return oBuild.Bad(oLine, "shadowmaterial NAME TEXTURE cast|receive");
  }
  if (!Demo::WriteMaterial(oBuild.pFactory, oLine[1].c_str(), oLine[2].c_str())) {
    return oBuild.Bad(oLine, "the material is not written");
  }
  auto* pMaterial = static_cast<GFXMaterial*>(oBuild.pFactory->GetResource(Resource::kTypeMaterial, oLine[1].c_str()));
  bool bSaved = false;
  if (pMaterial) {
    pMaterial->SetDynLightingShadowCaster(bCast);
    pMaterial->SetDynLightingShadowReceiver(!bCast);
    bSaved = pMaterial->Save();
    pMaterial->Release();
  }
  return bSaved || oBuild.Bad(oLine, "the material is not written");
}

bool ShadowsLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 1) return oBuild.Bad(oLine, "shadows");
  unsigned int iLights = 0;
  for (unsigned int i = 0; i < oBuild.pScene->GetObjectCount(); ++i) {
    ObjectLightAttributes* pLight = oBuild.pScene->GetObjectAt(i)->GetLightAttributes();
    if (pLight && pLight->GetType() == GFXLight::kKindDirectional) {
      pLight->ProjectDynamicShadows(true);
      ++iLights;
    }
  }
  return iLights > 0 || oBuild.Bad(oLine, "the scene has no directional light (a \"sun\" line before it)");
}

bool BloomLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 4 || !Numbers(oLine, 1, 3, a)) return oBuild.Bad(oLine, "bloom EXPOSURE THRESHOLD KERNEL");
  SceneRenderSettings& r = oBuild.pScene->GetRenderSettings();
  r.SetBloomExposure(a[0]);
  r.SetBloomThreshold(a[1]);
  r.SetBloomKernelSize(a[2]);
  return true;
}

LineKinds::Registration const oKinds({
    {"slab", Phase::kResources, &SlabLine},
    {"shadowmaterial", Phase::kResources, &ShadowMaterialLine},
    {"shadows", Phase::kScene, &ShadowsLine},
    {"bloom", Phase::kScene, &BloomLine},
});

}  // namespace
}  // namespace VoxDemo
