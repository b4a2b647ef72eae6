#pragma once
// The group attribute of an object: its sub-objects, in order. Each sub-object is linked to the
// group as its parent, which holds one reference on it and places it relative to the group.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class Object;

class ObjectGroupAttributes {
public:
  explicit ObjectGroupAttributes(Object* pOwner) : pObject(pOwner) {}
  // Lets every sub-object go, keeping its place in the scene.
  ~ObjectGroupAttributes() { RemoveAllSubObjects(true); }
  ObjectGroupAttributes(ObjectGroupAttributes const&) = delete;
  ObjectGroupAttributes& operator=(ObjectGroupAttributes const&) = delete;

  // Appends the object and makes the group its parent (taken from any other group first); with
  // bKeepGlobal it keeps its place in the scene, else its transform is taken as relative to the
  // group. False for null, the group itself, an object already in it, or when memory runs out.
  bool AddSubObject(Object* pSubObject, bool bKeepGlobal = true);
  // Detaches the sub-object; with bKeepGlobal it keeps its place. False when it is not in the group.
  bool RemoveSubObject(Object* pSubObject, bool bKeepGlobal);
  // Detaches every sub-object, last first.
  void RemoveAllSubObjects(bool bKeepGlobal);
  // The sub-objects become copies of the source group's, made by the object factory, in order and
  // deep: each stands to this group as its original to the source's and is held by its parent link
  // alone. The copies get no ID here. False when a copy cannot be made or added (those made so far
  // stay).
  bool Copy(ObjectGroupAttributes const& oSource);
  unsigned int GetSubObjectCount() const { return aSubObjects.GetCount(); }
  // The index is not tested.
  Object* GetSubObjectAt(unsigned int iIndex) const { return aSubObjects[iIndex]; }
  Object* GetObjectA() const { return pObject; }

private:
  Object* pObject;  // the owner
  Array<Object*> aSubObjects;
};

}  // namespace Veldra::EngineCore
