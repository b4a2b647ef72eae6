#pragma once
// The base of the ten attribute kinds that give an object its roles in a scene (camera, group,
// light, sfx, shape, sensor, occluder, collider, reflector, projector). An object owns at most one
// attribute of each kind, makes and destroys them itself, and forwards every change of its own
// state to them in type-bit order, camera first. Each kind stores its data in the object record,
// after the object's own fields and controllers, and reads exactly what it writes.
//
// The virtual operations keep a fixed order: native plug-ins see the table.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class Box;
class File;
class Object;
class ObjectModel;
class Resource;

class ObjectAttributes {
public:
  virtual ~ObjectAttributes() = default;
  // iVersion is the object record's version: each kind gates its fields on it.
  virtual bool Load(File& oFile, unsigned char iVersion) = 0;
  virtual bool Save(File& oFile) = 0;
  // Makes this attribute equal to the source object's attribute of the same kind, which the
  // source carries whenever the object asks.
  virtual bool Copy(Object const* pSource);
  // Appends what is not listed yet; true when anything was appended. iType is a resource type or
  // Resource::kTypeAny.
  virtual bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                         bool bSkipModelObjects) const;
  virtual bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aFound) const;

  Object* GetObject() const { return pObject; }

protected:
  friend class Object;

  ObjectAttributes() : pObject(nullptr) {}
  // Copies the owner link only: attributes are copied through Copy.
  ObjectAttributes(ObjectAttributes const&) = default;
  ObjectAttributes& operator=(ObjectAttributes const&) = default;

  // Appends the resource's reference when it is of the asked type (or any type is asked), not
  // listed yet and, with bOnlyModified, modified; true when it was appended. Null lists nothing.
  static bool ListResource(Resource const* pResource, int iType, Array<ResourceRef>& aFound, bool bOnlyModified);

  virtual void OnObjectModelChanged() {}
  // Sent once the object has recomputed its transform and bounding box.
  virtual void OnObjectParentChanged() {}
  // The old scene is still set.
  virtual void OnObjectSceneWillChange() {}
  virtual void OnObjectSceneChanged() {}
  // The object's global transform, or that of one of its children, changed during its update.
  virtual void OnObjectUpdate() {}
  virtual void OnObjectReinit() {}
  virtual void OnObjectRunOneFrame(float /*fElapsedSeconds*/) {}
  // The attribute was attached to an object.
  virtual void OnObjectChanged() {}
  // The attribute's box in scene coordinates; false when it has no extent.
  virtual bool ComputeBoundingBox(Box& oBox) const = 0;

private:
  void SetObject(Object* pOwner) {
    pObject = pOwner;
    OnObjectChanged();
  }

  Object* pObject;  // the owner; not owned
};

}  // namespace Veldra::EngineCore
