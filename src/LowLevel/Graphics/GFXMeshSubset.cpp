#include "LowLevel/Graphics/GFXMeshSubset.h"

#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

GFXMeshSubset::~GFXMeshSubset() {
  SetIB(nullptr);
  SetVB(nullptr);
}

void GFXMeshSubset::SetVB(GFXVertexBuffer* pBuffer) { RefCounter::SetHeld(pVB, pBuffer); }

void GFXMeshSubset::SetIB(GFXIndexBuffer* pBuffer) {
  RefCounter::SetHeld(pIB, pBuffer);
  iFlags = pBuffer ? (iFlags | kFlagHasIB) : (iFlags & ~kFlagHasIB);
}

}  // namespace Veldra::EngineCore
