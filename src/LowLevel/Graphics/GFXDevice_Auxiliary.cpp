// The resources the device owns for drawing whatever the scene holds: the white dummy texture and
// the empty dummy material to fall back on, and the unit square of 2D drawing. They are temporary
// resources: no file, not found by name.

#include <cstring>

#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Position (three floats), then texture coordinates set 0 (two floats).
constexpr unsigned char kQuadVertexFormat = 20;
constexpr unsigned int kQuadTexCoordOffset = 12;

}  // namespace

// Opaque white, 8 by 8: what a draw samples where its map is missing. The texture stays stored even
// when the device would not take it.
bool GFXDevice::CreateDummyTexture() {
  ReleaseDummyTexture();
  pDummyTexture = GFXTexture::CreateTemporary();
  return pDummyTexture &&
         pDummyTexture->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatNone, false);
}

void GFXDevice::ReleaseDummyTexture() {
  if (pDummyTexture) pDummyTexture->Release();
  pDummyTexture = nullptr;
}

bool GFXDevice::CreateDummyMaterial() {
  ReleaseDummyMaterial();
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  Resource* pMaterial = pFactory ? pFactory->CreateTemporaryResource(Resource::kTypeMaterial) : nullptr;
  pDummyMaterial = static_cast<GFXMaterial*>(pMaterial);
  return pDummyMaterial != nullptr;
}

void GFXDevice::ReleaseDummyMaterial() {
  if (pDummyMaterial) pDummyMaterial->Release();
  pDummyMaterial = nullptr;
}

bool GFXDevice::Create2DQuadBuffer() {
  Destroy2DQuadBuffer();
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(kQuadVertexFormat), GFXVertexBuffer::kUsageStatic,
                               5, pBuffer)) {
    if (pBuffer) pBuffer->Release();
    return false;
  }
  p2DQuadBuffer = pBuffer;
  if (pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
    static constexpr float kCorners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (unsigned int i = 0; i < 5; ++i) {
      float const aPosition[3] = {kCorners[i][0], kCorners[i][1], 0.0f};
      unsigned char* pVertex = pBuffer->GetLockedData(i);
      std::memcpy(pVertex, aPosition, sizeof(aPosition));
      std::memcpy(pVertex + kQuadTexCoordOffset, kCorners[i], sizeof(kCorners[i]));
    }
    pBuffer->Unlock();
  }
  return true;
}

void GFXDevice::Destroy2DQuadBuffer() {
  if (p2DQuadBuffer) p2DQuadBuffer->Release();
  p2DQuadBuffer = nullptr;
}

}  // namespace Veldra::EngineCore
