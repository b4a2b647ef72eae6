#pragma once
// The group attribute of an object: its sub-objects, in order. Each sub-object is linked to the
// group's owner as its parent, which holds one reference on it, places it relative to the owner and
// brings it into the owner's scene. The group's record holds the records of the sub-objects, so a
// whole hierarchy is saved and loaded through its top object.
//
// Record: u32 the count of sub-object sections that follow, then one section per sub-object holding
// its whole object record. Temporary and runtime sub-objects are not saved.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class ObjectGroupAttributes : public ObjectAttributes {
public:
  ObjectGroupAttributes() = default;
  // Lets every sub-object go, keeping its place in the scene.
  ~ObjectGroupAttributes() override { RemoveAllSubObjects(true); }

  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // The sub-objects become copies of the source group's, made by the object factory, in order and
  // deep, each held by its parent link alone. The copies get no ID here. False when a copy cannot be
  // made or added (those made so far stay).
  bool Copy(Object const* pSource) override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;
  bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aFound) const override;

  // Makes the owner the object's parent and appends it; with bKeepGlobal it keeps its place in the
  // scene, else its transform is taken as relative to the owner. True at once when the owner is its
  // parent already. False for null, for the owner itself or one of its ancestors (a loop), or when
  // memory runs out. An object with another parent is taken from that group first.
  bool AddSubObject(Object* pSubObject, bool bKeepGlobal = true);
  // Detaches the sub-object; with bKeepGlobal it keeps its place. The sub-object stays in its scene.
  // False when it is not in the group.
  bool RemoveSubObject(Object* pSubObject, bool bKeepGlobal);
  // Detaches every sub-object, last first.
  void RemoveAllSubObjects(bool bKeepGlobal);
  // Sets or clears the visible flag of each direct sub-object.
  void SetAllSubObjectsVisible(bool bVisible);
  unsigned int GetSubObjectCount() const { return aSubObjects.GetCount(); }
  // The index is not tested.
  Object* GetSubObjectAt(unsigned int iIndex) const { return aSubObjects[iIndex]; }

protected:
  bool ComputeBoundingBox(Box& oBox) const override;

private:
  Array<Object*> aSubObjects;  // held by their parent links
};

}  // namespace Veldra::EngineCore
