#pragma once
// The shape attribute of an object, as far as the game runtime uses one today: the mesh instance
// the object draws. Curves and the attribute record come with the scene subsystem, so a shape has
// no curves yet.

namespace Veldra::EngineCore {

class GFXMesh;
class GFXMeshInstance;

class ObjectShapeAttributes {
public:
  ObjectShapeAttributes() : pMeshInstance(nullptr) {}
  // Deletes the mesh instance.
  ~ObjectShapeAttributes();
  ObjectShapeAttributes(ObjectShapeAttributes const&) = delete;
  ObjectShapeAttributes& operator=(ObjectShapeAttributes const&) = delete;

  // Makes the mesh instance when there is none and gives it the mesh; false when memory runs out.
  bool CreateMeshInstance(GFXMesh* pMesh);
  void DestroyMeshInstance();
  GFXMeshInstance* GetMeshInstance() const { return pMeshInstance; }
  bool HasCurves() const { return false; }

  // The other attribute's mesh instance (a copy sharing its mesh, materials and buffers), or none.
  bool Copy(ObjectShapeAttributes const& oOther);

private:
  GFXMeshInstance* pMeshInstance;  // owned
};

}  // namespace Veldra::EngineCore
