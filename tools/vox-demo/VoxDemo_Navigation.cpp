// Walking over the scene's navigation graph:
//   navigation PRECISION MESH X Y Z             builds the scene's graph, nodes PRECISION apart, over a
//                                               shape of the mesh at the place (the ground's), which
//                                               the scene file then stores
//   marker TAG X Y Z                            an empty object at the place, tagged, that scripts can
//                                               name as a target
//   walker TAG MESH MATERIAL AIMODEL X Y Z      a shape with a navigation controller and the AI model,
//                                               whose script chooses where it walks

#include "VoxDemo.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

bool NavigationLine(Build& oBuild, Line const& oLine) {
  float a[4];
  if (oLine.Size() != 6 || !Numbers(oLine, 1, 1, a) || !Numbers(oLine, 3, 3, a + 1) || a[0] <= 0.0f) {
    return oBuild.Bad(oLine, "navigation PRECISION MESH X Y Z (a precision above 0)");
  }
  SceneNavigationManager* pGraph = oBuild.pScene->GetNavigationManager();
  auto* pMesh = static_cast<GFXMesh*>(oBuild.pFactory->GetResource(Resource::kTypeMesh, oLine[2].c_str()));
  Object* pGround = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0);
  bool bDone = pGraph && pMesh && pGround && pGround->GetShapeAttributes()->CreateMeshInstance(pMesh);
  if (bDone) {
    pGround->GetTransform().SetTranslation(Vector3(a[1], a[2], a[3]), Transform::kSpaceParent);
    pGround->Update(true);
    pGraph->SetPrecision(a[0]);
    bDone = pGraph->Add(pGround) && pGraph->GetNodeCount() > 0;
  }
  if (pGround) pGround->Release();
  if (pMesh) pMesh->Release();
  return bDone || oBuild.Bad(oLine, "no navigation graph over the mesh");
}

bool MarkerLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 5 || !Numbers(oLine, 2, 3, a)) return oBuild.Bad(oLine, "marker TAG X Y Z");
  Object* pMarker = oBuild.oKernel.GetObjectFactory()->CreateObject(Object::kTypeGroup, 0);
  if (pMarker) {
    pMarker->GetTransform().SetTranslation(Vector3(a[0], a[1], a[2]), Transform::kSpaceParent);
    pMarker->Update(true);
  }
  return oBuild.Add(pMarker, oLine[1]) || oBuild.Bad(oLine, "the marker is not placed");
}

bool WalkerLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 8 || !oBuild.oAIModels.count(oLine[4]) || !Numbers(oLine, 5, 3, a)) {
    return oBuild.Bad(oLine, "walker TAG MESH MATERIAL AIMODEL X Y Z");
  }
  Object* pObject = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(a[0], a[1], a[2]));
  if (!pObject) return false;
  bool bDone = pObject->CreateNAVController() && pObject->CreateAIController() &&
               pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[4]]);
  bDone = oBuild.Add(pObject, oLine[1]) && bDone;
  return bDone || oBuild.Bad(oLine, "the walker is not placed");
}

LineKinds::Registration const oKinds({
    {"navigation", Phase::kScene, &NavigationLine},
    {"marker", Phase::kScene, &MarkerLine},
    {"walker", Phase::kScene, &WalkerLine},
});

}  // namespace
}  // namespace VoxDemo
