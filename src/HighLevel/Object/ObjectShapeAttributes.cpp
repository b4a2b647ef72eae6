#include "HighLevel/Object/ObjectShapeAttributes.h"

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

ObjectShapeAttributes::~ObjectShapeAttributes() { DestroyMeshInstance(); }

bool ObjectShapeAttributes::Load(File& /*oFile*/, unsigned char /*iVersion*/) { return false; }

bool ObjectShapeAttributes::Save(File& /*oFile*/) { return false; }

bool ObjectShapeAttributes::CreateMeshInstance(GFXMesh* pMesh) {
  if (!pMeshInstance && !NewObject(pMeshInstance)) return false;
  pMeshInstance->SetMesh(pMesh);
  return true;
}

void ObjectShapeAttributes::DestroyMeshInstance() { DeleteObject(pMeshInstance); }

bool ObjectShapeAttributes::Copy(Object const* pSource) {
  ObjectShapeAttributes const* pOther = pSource ? pSource->GetShapeAttributes() : nullptr;
  if (!pOther || pOther == this) return true;
  if (!pOther->pMeshInstance) {
    DestroyMeshInstance();
    return true;
  }
  if (!pMeshInstance && !NewObject(pMeshInstance)) return false;
  return pMeshInstance->Copy(pOther->pMeshInstance);
}

}  // namespace Veldra::EngineCore
