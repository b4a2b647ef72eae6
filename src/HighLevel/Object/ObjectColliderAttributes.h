#pragma once
// Makes an object part of its scene's static collision world: while the object is in a scene, the
// scene's dynamics manager builds triangle meshes from the object's shape mesh and lists their keys
// here; the attribute moves them with the object and has them removed when the object leaves the
// scene or loses the attribute. Nothing of it is stored: the meshes are rebuilt from the shape each
// time, and its record is one empty section.

#include "HighLevel/Object/ObjectAttributes.h"

namespace Veldra::EngineCore {

class ObjectColliderAttributes : public ObjectAttributes {
public:
  ObjectColliderAttributes() = default;
  // Has the meshes removed while the object is still in its scene.
  ~ObjectColliderAttributes() override;
  // The keys name meshes of one object: a copy gets its own when it enters a scene.
  ObjectColliderAttributes(ObjectColliderAttributes const&) = delete;
  ObjectColliderAttributes& operator=(ObjectColliderAttributes const&) = delete;

  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  bool Copy(Object const* pSource) override;

  // Lists the key once. Called by the dynamics manager as it builds and removes meshes.
  void AddSceneStaticGeomID(unsigned int iID);
  void RemoveSceneStaticGeomID(unsigned int iID);
  unsigned int GetSceneStaticGeomIDCount() const { return aStaticGeomIDs.GetCount(); }
  // The index must be below the count.
  unsigned int GetSceneStaticGeomIDAt(unsigned int i) const { return aStaticGeomIDs[i]; }

  // The box is all zeros: the object's bounds do not ask the collider. True.
  bool ComputeBoundingBox(Box& oBox) const override;

protected:
  void OnObjectSceneWillChange() override;
  void OnObjectSceneChanged() override;
  void OnObjectUpdate() override;

private:
  Array<unsigned int> aStaticGeomIDs;  // unique, in the order they were added
};

}  // namespace Veldra::EngineCore
