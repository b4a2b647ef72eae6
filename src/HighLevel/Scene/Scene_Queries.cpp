// Scene queries: how many objects of a kind there are, which ones a volume or a ray meets, the
// first mesh hit, names, the sphere around the scene, and the scene-wide refreshes of distance
// clipping and sectors. Every walk goes through the object iterator, with its type filter.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {

namespace {

// Calls fEach(object) for every object matching the filter; fEach answers whether to go on.
template <typename Each>
void ForEachMatching(Scene const* pScene, unsigned int iTypes, Each fEach) {
  SceneObjectIterator oIterator(pScene);
  // The type filter is handed over once, with the first object; the iterator applies it to the
  // ones that follow.
  for (Object* p = oIterator.GetFirstObject(iTypes); p; p = oIterator.GetNextObject()) {
    if (!fEach(p)) return;
  }
}

template <typename Test>
unsigned int CountMatching(Scene const* pScene, unsigned int iTypes, Test fTest) {
  // The callback answers true whatever the test says, because a count has to walk to the end.
  unsigned int n = 0;
  ForEachMatching(pScene, iTypes, [&](Object* p) {
    if (fTest(*p)) ++n;
    return true;
  });
  return n;
}

// Appends the matching objects that pass the test; true when one was.
template <typename Test>
bool AppendMatching(Scene const* pScene, unsigned int iTypes, Array<Object*>& aFound, Test fTest) {
  bool bFound = false;
  ForEachMatching(pScene, iTypes, [&](Object* p) {
    // The test runs first, so only a passing object is added, and one the array failed to take
    // does not count as found. What aFound already held stays in it: a caller reusing an array
    // empties it first.
    if (fTest(*p) && aFound.Add(p) != Array<Object*>::kInvalidIndex) bFound = true;
    return true;
  });
  return bFound;
}

// The object's edition name, lowered without bCaseSensitive; false for an object without one.
bool GetComparableName(Object const& oObject, bool bCaseSensitive, String& sName) {
  ObjectEditionData const* pData = oObject.GetEditionData();
  if (!pData || pData->GetName().IsEmpty()) return false;
  sName = pData->GetName();
  if (!bCaseSensitive) sName.ToLower();
  return true;
}

enum class NameTest { kBeginsWith, kContains };

// Shared by the two name searches. The wanted text is lowered once here and each object's name by
// GetComparableName under the same flag, so both sides are always compared in the same form. Empty
// text finds nothing, and objects without an edition name are passed over.
bool AppendNamed(Scene const* pScene, unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                 bool bCaseSensitive, NameTest eTest) {
  if (sText.IsEmpty()) return false;
  String sWanted = sText;
  if (!bCaseSensitive) sWanted.ToLower();
  return AppendMatching(pScene, iTypes, aFound, [&](Object const& o) {
    String sName;
    if (!GetComparableName(o, bCaseSensitive, sName)) return false;
    return eTest == NameTest::kBeginsWith ? sName.BeginsBy(sWanted) : sName.Contains(sWanted);
  });
}

}  // namespace

// Counts and lists -------------------------------------------------------------------------------------

bool Scene::ContainsObjectsOfType(unsigned int iTypes) const {
  // Stops at the first match, where a count would walk the whole scene.
  return SceneObjectIterator(this).GetFirstObject(iTypes) != nullptr;
}

unsigned int Scene::SearchObjectCount(unsigned int iTypes) const {
  return CountMatching(this, iTypes, [](Object const&) { return true; });
}

unsigned int Scene::SearchTemporaryObjectCount(unsigned int iTypes) const {
  return CountMatching(this, iTypes, [](Object const& o) { return o.IsTemporary(); });
}

unsigned int Scene::SearchInGroupObjectCount(unsigned int iTypes) const {
  return CountMatching(this, iTypes, [](Object const& o) { return o.HasParent(); });
}

unsigned int Scene::SearchSaveableObjectCount(unsigned int iTypes) const {
  // Sub-objects are left out as well as temporary objects, so a group counts once, whatever it
  // holds.
  return CountMatching(this, iTypes, [](Object const& o) { return !o.IsTemporary() && !o.HasParent(); });
}

bool Scene::SearchAllObjects(unsigned int iTypes, Array<Object*>& aFound) const {
  return AppendMatching(this, iTypes, aFound, [](Object const&) { return true; });
}

bool Scene::SearchAllObjectsInFrustum(unsigned int iTypes, Frustum const& oFrustum, Array<Object*>& aFound) const {
  // The result differs from that of the other searches: it is true as soon as one object matches
  // the type filter, even when none is in the frustum. A caller that wants to know whether
  // anything was in view looks at aFound.
  bool bMatched = false;
  AppendMatching(this, iTypes, aFound, [&](Object const& o) {
    bMatched = true;
    return o.IsInFrustum(oFrustum);
  });
  return bMatched;
}

bool Scene::SearchCollidingObjects(unsigned int iTypes, Object const& oOther, Array<Object*>& aFound) const {
  // The object itself is not excluded: if it is in the scene, matches the filter and has a radius
  // above zero, it is found among its own hits.
  return SearchCollidingObjects(iTypes, oOther.GetBoundingSphere(), aFound);
}

bool Scene::SearchCollidingObjects(unsigned int iTypes, Sphere const& oSphere, Array<Object*>& aFound) const {
  return AppendMatching(this, iTypes, aFound, [&](Object const& o) {
    Sphere const& oOwn = o.GetBoundingSphere();
    float const fReach = oOwn.GetRadius() + oSphere.GetRadius();
    // Comparing squares spares a square root. Radii 2 and 3 reach 5: centres 4 apart meet, since
    // 25 > 16, while centres exactly 5 apart only touch and are not taken.
    return fReach * fReach > (oOwn.GetCenter() - oSphere.GetCenter()).SqrLength();
  });
}

bool Scene::SearchCollidingObjects(unsigned int iTypes, Ray3 const& oRay, Array<Object*>& aFound) const {
  return AppendMatching(this, iTypes, aFound, [&](Object const& o) { return oRay.Intersect(o.GetBoundingSphere()); });
}

// Works in two stages: the bounding spheres pick the candidates, then each candidate's mesh is
// tested and the nearest hit kept. pHit is null after a miss, and pPoint and pNormal are then left
// as they were.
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
    // Objects without shape attributes have no mesh to test, so they can never be the hit even
    // when the ray crosses their sphere.
    if (!pShape || !pShape->SearchNearestIntersectingMeshSubset(oRay, iSubset, &fValue, nullptr)) continue;
    // fValue is weighed against a squared length, so it is a squared distance too. The comparison
    // is strict: of two equal hits the earlier candidate stays.
    if (fBest > fValue) {
      pHit = aCandidates[i];
      fBest = fValue;
    }
  }
  if (!pHit) return false;
  // The square root turns the squared distance back into a length along the ray, which needs a
  // direction of unit length.
  if (pPoint) *pPoint = oRay.GetOrigin() + oRay.GetDirection() * std::sqrt(fBest);
  if (pNormal) *pNormal = Vector3(0.0f, 1.0f, 0.0f);
  return true;
}

// Names ---------------------------------------------------------------------------------------------

Object* Scene::SearchObjectWithName(unsigned int iTypes, String const& sName, bool bCaseSensitive) const {
  String sWanted = sName;
  if (!bCaseSensitive) sWanted.ToLower();
  Object* pFound = nullptr;
  ForEachMatching(this, iTypes, [&](Object* p) {
    String sOwn;
    if (GetComparableName(*p, bCaseSensitive, sOwn) && sOwn == sWanted) pFound = p;
    // Going on only while nothing is found makes the first match in the iterator's order the
    // answer when several objects share a name.
    return pFound == nullptr;
  });
  return pFound;
}

bool Scene::SearchObjectsWitchNameBeginsWith(unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                                             bool bCaseSensitive) const {
  return AppendNamed(this, iTypes, sText, aFound, bCaseSensitive, NameTest::kBeginsWith);
}

bool Scene::SearchObjectsWitchNameContains(unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                                           bool bCaseSensitive) const {
  return AppendNamed(this, iTypes, sText, aFound, bCaseSensitive, NameTest::kContains);
}

// Cuts a trailing number off the base, then counts one past the largest number in use. With "Box"
// and "Box (7)" in the scene, "Box (3)" becomes "Box (8)"; if no name begins with "Box", plain
// "Box" is returned.
String Scene::GenerateValidObjectName(String const& sGivenBase) {
  if (sGivenBase.IsEmpty()) return String("New Object");
  std::string sBase(sGivenBase.GetBuffer(), sGivenBase.GetLength());
  if (sBase.size() > 2) {
    // From the second-to-last character back: "Box (3)" becomes "Box".
    for (std::size_t i = sBase.size() - 1; i-- > 0;) {
      // The last " (" is the one that counts, and what follows it is dropped unchecked: "Box
      // (old)" is cut to "Box" too.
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
    // The edition data needs no null check here: the name search returns only objects that have
    // it, with a name that is not empty.
    String const& sName = aNamed[i]->GetEditionData()->GetName();
    if (sName.GetLength() <= sBase.size()) continue;
    std::string const sTail(sName.GetBuffer() + sBase.size(), sName.GetLength() - sBase.size());
    // Only a tail of the form " (...)" is read, so "Boxer (4)" does not count for "Box": its tail
    // is "er (4)".
    if (sTail.size() < 3 || sTail.compare(0, 2, " (") != 0 || sTail.back() != ')') continue;
    // atoi stops at the closing bracket, and gives 0 for a tail without digits, which leaves the
    // largest number alone.
    int const iNumber = std::atoi(sTail.c_str() + 2);
    if (iNumber > iLargest) iLargest = iNumber;
  }
  String sName;
  sName.Format("%s (%d)", sBase.c_str(), iLargest + 1);
  return sName;
}

void Scene::RebuildObjectsNames() {
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    // All model names are set before any numbering, since the numbering below looks at the names
    // of the whole scene. An object without a model keeps its name as the base.
    if (pObject->GetEditionData() && pObject->GetModel()) pObject->GetEditionData()->SetName(pObject->GetModel()->GetName());
  }
  // Each object's own name is among those a generated name counts past, so every one is numbered.
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    ObjectEditionData* pData = (*oObjects.GetAt(i))->GetEditionData();
    // Two objects both named "Crate" become "Crate (1)" and then "Crate (2)": the second call
    // already sees the first one's new name.
    if (pData) pData->SetName(GenerateValidObjectName(pData->GetName()));
  }
}

// Scene-wide ----------------------------------------------------------------------------------------

Sphere Scene::ComputeBoundingSphere(unsigned int iTypes, bool bExcludeActiveCamera) {
  UpdateAllObjects();
  // Both walks use this one test, so the centre and the extent describe the same objects.
  auto const TakenIn = [&](Object const& o) { return !bExcludeActiveCamera || &o != pActiveCamera; };
  Vector3 oSum(0.0f);
  unsigned int n = 0;
  ForEachMatching(this, iTypes, [&](Object* p) {
    if (TakenIn(*p)) {
      oSum += p->GetBoundingSphere().GetCenter();
      ++n;
    }
    return true;
  });
  // Nothing taken in: returning here also avoids dividing by zero below.
  if (n == 0) return Sphere();
  // Starts as a point at the average of the centres, for instance x = 5 for centres at 0 and 10,
  // and is then extended by each object's sphere.
  Sphere oSphere(oSum / float(n), 0.0f);
  ForEachMatching(this, iTypes, [&](Object* p) {
    if (TakenIn(*p)) oSphere.Extend(p->GetBoundingSphere());
    return true;
  });
  return oSphere;
}

void Scene::ForceDistanceClippingHardUpdate() {
  if (!pActiveCamera) return;
  // The kinds that are drawn, and so fade.
  constexpr unsigned int kDrawnTypes = Object::kTypeGroup | Object::kTypeLight | Object::kTypeSfx | Object::kTypeShape |
                                       Object::kTypeReflector | Object::kTypeProjector;
  // Pins the mask's value: changing one of these type bits in Object stops the build here.
  static_assert(kDrawnTypes == 0x31E);
  Vector3 const oCameraPosition = GetCameraPosition();
  ForEachMatching(this, kDrawnTypes, [&](Object* p) {
    // A step far longer than any fade ends the fade at once.
    if (p->UseDistanceClipping()) p->UpdateDistanceClipping(ComputeDistanceToCamera(p, oCameraPosition), 1000.0f);
    return true;
  });
}

void Scene::ForceUpdateAllObjectsSectors() {
  if (!pSectorManager || pSectorManager->GetSectorsCount() == 0) return;
  // Walks the table directly, with no type filter, so sub-objects and undrawn kinds are updated
  // too.
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) pSectorManager->UpdateObject(*oObjects.GetAt(i));
}

}  // namespace Veldra::EngineCore
