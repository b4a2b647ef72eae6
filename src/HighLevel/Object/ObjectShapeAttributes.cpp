#include "HighLevel/Object/ObjectShapeAttributes.h"

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

ObjectShapeAttributes::~ObjectShapeAttributes() { DestroyMeshInstance(); }

bool ObjectShapeAttributes::CreateMeshInstance(GFXMesh* pMesh) {
  if (!pMeshInstance && !NewObject(pMeshInstance)) return false;
  pMeshInstance->SetMesh(pMesh);
  return true;
}

void ObjectShapeAttributes::DestroyMeshInstance() { DeleteObject(pMeshInstance); }

bool ObjectShapeAttributes::Copy(ObjectShapeAttributes const& oOther) {
  if (&oOther == this) return true;
  if (!oOther.pMeshInstance) {
    DestroyMeshInstance();
    return true;
  }
  if (!pMeshInstance && !NewObject(pMeshInstance)) return false;
  return pMeshInstance->Copy(oOther.pMeshInstance);
}

}  // namespace Veldra::EngineCore
