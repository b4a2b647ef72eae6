#pragma once
// The shape attribute of an object, as far as the game runtime uses one today: the mesh instance
// the object draws. A stand-in until the shape attribute is built whole: it has no curves, no box
// and no record of its own (its Load reads nothing and answers false, its Save writes nothing and
// answers false, so an object record keeps an empty shape section).

#include "HighLevel/Object/ObjectAttributes.h"

namespace Veldra::EngineCore {

class GFXMesh;
class GFXMeshInstance;

class ObjectShapeAttributes : public ObjectAttributes {
public:
  ObjectShapeAttributes() : pMeshInstance(nullptr) {}
  // Deletes the mesh instance.
  ~ObjectShapeAttributes() override;

  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // The source's mesh instance (a copy sharing its mesh, materials and buffers), or none.
  bool Copy(Object const* pSource) override;

  // Makes the mesh instance when there is none and gives it the mesh; false when memory runs out.
  bool CreateMeshInstance(GFXMesh* pMesh);
  void DestroyMeshInstance();
  GFXMeshInstance* GetMeshInstance() const { return pMeshInstance; }
  bool HasCurves() const { return false; }

protected:
  bool ComputeBoundingBox(Box& /*oBox*/) const override { return false; }

private:
  GFXMeshInstance* pMeshInstance;  // owned
};

}  // namespace Veldra::EngineCore
