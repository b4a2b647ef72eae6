// Scene queries: objects a ray meets, the first mesh hit, names, and the objects' sectors.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {

bool Scene::SearchCollidingObjects(unsigned int iTypes, Ray3 const& oRay, Array<Object*>& aFound) const {
  bool bFound = false;
  SceneObjectIterator oIterator(this);
  for (Object* p = oIterator.GetFirstObject(iTypes); p; p = oIterator.GetNextObject()) {
    if (!oRay.Intersect(p->GetBoundingSphere())) continue;
    aFound.Add(p);
    bFound = true;
  }
  return bFound;
}

bool Scene::LaunchRay(unsigned int iTypes, Ray3 const& oRay, Object*& pHit, Vector3* pPoint, Vector3* pNormal) {
  pHit = nullptr;
  Array<Object*> aCandidates;
  if (!SearchCollidingObjects(iTypes, oRay, aCandidates)) return false;
  // Hits past the segment's end never win.
  float fBest = oRay.GetSqrLength();
  for (unsigned int i = 0; i < aCandidates.GetCount(); ++i) {
    ObjectShapeAttributes const* pShape = aCandidates[i]->GetShapeAttributes();
    unsigned int iSubset = 0;
    float fValue = 0.0f;
    if (!pShape || !pShape->SearchNearestIntersectingMeshSubset(oRay, iSubset, &fValue, nullptr)) continue;
    if (fBest > fValue) {
      pHit = aCandidates[i];
      fBest = fValue;
    }
  }
  if (!pHit) return false;
  if (pPoint) *pPoint = oRay.GetOrigin() + oRay.GetDirection() * std::sqrt(fBest);
  if (pNormal) *pNormal = Vector3(0.0f, 1.0f, 0.0f);
  return true;
}

bool Scene::SearchObjectsWitchNameBeginsWith(unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                                             bool bCaseSensitive) const {
  if (sText.IsEmpty()) return false;
  String sWanted = sText;
  if (!bCaseSensitive) sWanted.ToLower();
  bool bFound = false;
  SceneObjectIterator oIterator(this);
  for (Object* p = oIterator.GetFirstObject(iTypes); p; p = oIterator.GetNextObject()) {
    ObjectEditionData const* pData = p->GetEditionData();
    if (!pData || pData->GetName().IsEmpty()) continue;
    String sName = pData->GetName();
    if (!bCaseSensitive) sName.ToLower();
    if (!sName.BeginsBy(sWanted)) continue;
    aFound.Add(p);
    bFound = true;
  }
  return bFound;
}

String Scene::GenerateValidObjectName(String const& sGivenBase) {
  if (sGivenBase.IsEmpty()) return String("New Object");
  std::string sBase(sGivenBase.GetBuffer(), sGivenBase.GetLength());
  if (sBase.size() > 2) {
    // From the second-to-last character back: "Box (3)" becomes "Box".
    for (std::size_t i = sBase.size() - 1; i-- > 0;) {
      if (sBase[i] == ' ' && sBase[i + 1] == '(') {
        sBase.resize(i);
        break;
      }
    }
  }
  String const sCut(sBase.c_str());
  Array<Object*> aNamed;
  if (sBase.empty() || !SearchObjectsWitchNameBeginsWith(Object::kTypeAll, sCut, aNamed, true)) return sCut;
  int iLargest = 0;
  for (unsigned int i = 0; i < aNamed.GetCount(); ++i) {
    String const& sName = aNamed[i]->GetEditionData()->GetName();
    if (sName.GetLength() <= sBase.size()) continue;
    std::string const sTail(sName.GetBuffer() + sBase.size(), sName.GetLength() - sBase.size());
    if (sTail.size() < 3 || sTail.compare(0, 2, " (") != 0 || sTail.back() != ')') continue;
    int const iNumber = std::atoi(sTail.c_str() + 2);
    if (iNumber > iLargest) iLargest = iNumber;
  }
  String sName;
  sName.Format("%s (%d)", sBase.c_str(), iLargest + 1);
  return sName;
}

void Scene::ForceUpdateAllObjectsSectors() {
  if (!pSectorManager || pSectorManager->GetSectorCount() == 0) return;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) pSectorManager->UpdateObject(*oObjects.GetAt(i));
  // The terrain's node objects are not the scene's: the tree places them.
  if (pTerrain) pTerrain->GetChunkTree().UpdateNodesSectors();
}

}  // namespace Veldra::EngineCore
