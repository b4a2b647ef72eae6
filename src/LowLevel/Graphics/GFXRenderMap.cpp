/*
 * Keeps an off-screen map's wanted size in a file and builds its device objects separately. Load
 * and Save deal with the size alone, while AdjustSizeToFrameBuffer turns it into a square colour
 * texture and, where the device allows, a depth buffer and a render-to-texture object. That object
 * is built from both textures, so it is destroyed before they are released. After a Reload the map
 * has no textures until it is fitted again.
 */
#include "LowLevel/Graphics/GFXRenderMap.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

GFXDevice* Device() { return Kernel::GetInstance()->GetGraphicsDevice(); }

// The side itself when it is 1 or a power of two, else the largest power of two below it (1 for 0).
unsigned int PowerOfTwoBelow(unsigned int iSide) {
  // For 1000 the loop below doubles up to 512 and stops, as 1024 is not below 1000. Exact powers
  // such as 1024 have already been returned.
  if (iSide == 0) return 1;
  if (Math::IsPowerOf2(iSide)) return iSide;
  unsigned int iPower = 1;
  while (iPower * 2 < iSide) iPower *= 2;
  return iPower;
}

}  // namespace

void GFXRenderMap::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeRenderMap, [](Resource*& pResource) {
    GFXRenderMap* pMap = nullptr;
    bool bCreated = Create(pMap);
    pResource = pMap;
    return bCreated;
  });
}

bool GFXRenderMap::Create(GFXRenderMap*& pMap) {
  if (NewObject(pMap)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate render map.");
  return false;
}

GFXRenderMap::GFXRenderMap()
    : Resource(kTypeRenderMap),
      iReserved(0),
      iDesiredWidth(256),
      iDesiredHeight(256),
      pColorTexture(GFXTexture::CreateTemporary()),
      pDepthTexture(nullptr),
      iRenderToTexture(0) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXRenderMap::~GFXRenderMap() { ReleaseDeviceObjects(); }

void GFXRenderMap::Release() {
  if (DropReference()) {
    GFXRenderMap* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GFXRenderMap::ReleaseDeviceObjects() {
  // The object goes first because it was made from the two textures. Its handle is cleared even
  // when the device is gone or not initialized, so it is not destroyed twice.
  if (iRenderToTexture) {
    GFXDevice* pDevice = Device();
    if (pDevice && pDevice->IsInitialized()) pDevice->DestroyRenderToTextureObject(iRenderToTexture);
    iRenderToTexture = 0;
  }
  if (pColorTexture) pColorTexture->Release();
  pColorTexture = nullptr;
  ReleaseDepthTexture();
}

void GFXRenderMap::ReleaseDepthTexture() {
  if (pDepthTexture) pDepthTexture->Release();
  pDepthTexture = nullptr;
}

bool GFXRenderMap::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned short iWidth = 0, iHeight = 0;
  oFile >> iReserved >> iWidth >> iHeight;
  if (!CloseLoadedFile(oFile)) return false;
  // The size goes through locals and is stored only once the file has closed without error, so a
  // failed load keeps the former wanted size.
  iDesiredWidth = iWidth;
  iDesiredHeight = iHeight;
  SetModified(false);
  return true;
}

bool GFXRenderMap::Reload() {
  // The device objects are let go before the file is read, so they are gone even when Load fails.
  ReleaseDeviceObjects();
  return Load();
}

bool GFXRenderMap::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iReserved << iDesiredWidth << iDesiredHeight;
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

bool GFXRenderMap::AdjustSizeToFrameBuffer(unsigned short iFrameBufferWidth, unsigned short iFrameBufferHeight) {
  // A frame buffer of 1280 x 720 gives 1024 and 512; with 2048 x 1024 wanted the side becomes 512.
  // The wanted size is not rounded here, so 300 x 300 wanted gives 300. AdjustSizeToDesiredSize
  // passes it as the frame buffer too, which brings 300 down to 256.
  unsigned int iWidth = PowerOfTwoBelow(iFrameBufferWidth), iHeight = PowerOfTwoBelow(iFrameBufferHeight);
  if (iDesiredWidth < iWidth) iWidth = iDesiredWidth;
  if (iDesiredHeight < iHeight) iHeight = iDesiredHeight;
  unsigned short const iSide = static_cast<unsigned short>(iWidth < iHeight ? iWidth : iHeight);
  if (pColorTexture && pColorTexture->GetWidth() == iSide && pColorTexture->GetHeight() == iSide) return true;
  // Renderers fit maps to their size wanted: a colour texture and a depth buffer of four bytes a texel
  // each, a gigabyte each for a few bytes of file. Past the bound the map keeps what it has.
  unsigned long long const iBytes = 8ull * iSide * iSide;
  // This check comes before anything is released, so a refusal leaves the map as it was. The
  // product needs 64 bits: a side of 32768 makes 8,589,934,592 bytes.
  if (!KernelSettings::IsDecodedSizeAllowed(iBytes, kLogCategoryLoadSave, "Render map", GetName().GetBuffer())) {
    return false;
  }

  GFXDevice* pDevice = Device();
  if (iRenderToTexture && pDevice && pDevice->IsInitialized()) pDevice->DestroyRenderToTextureObject(iRenderToTexture);
  iRenderToTexture = 0;
  if (pColorTexture) pColorTexture->Release();
  pColorTexture = GFXTexture::CreateTemporary();
  if (!pColorTexture) return false;
  unsigned int const iPreferred = pDevice ? pDevice->GetCaps()->iPreferred32BitFormat : 0;
  if (!pColorTexture->CreateFromMemory(static_cast<GFXTexture::Format>(iPreferred), GFXTexture::kUsageRenderTarget, iSide,
                                       iSide, nullptr, 0, false, 0)) {
    return false;
  }
  Log::MessageF(kLogCategoryRendering, "Resized RenderMap : %dx%d (desired : %dx%d)", int(iSide), int(iSide),
                int(iDesiredWidth), int(iDesiredHeight));
  // Without framebuffer objects the colour texture is the whole result, and that counts as
  // success.
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) return true;

  ReleaseDepthTexture();
  pDepthTexture = GFXTexture::CreateTemporary();
  if (pDepthTexture &&
      !pDepthTexture->CreateFromMemory(GFXTexture::kFormatDepth24, GFXTexture::kUsageRenderBuffer, iSide, iSide, nullptr,
                                       0, false, 0)) {
    // This also sets the pointer to null, so the next test covers both a texture that could not be
    // had and one that could not be filled.
    ReleaseDepthTexture();
  }
  if (!pDepthTexture) return true;
  if (pDevice->GetDriver() == GFXDevice::kDriverOpenGL &&
      pDevice->CreateRenderToTextureObject_GL(pColorTexture, pDepthTexture, iRenderToTexture)) {
    return true;
  }
  // A depth buffer serves only together with the render-to-texture object, so it is dropped when
  // the driver is not OpenGL or the object cannot be made. The map is still usable with its colour
  // texture.
  ReleaseDepthTexture();
  return true;
}

}  // namespace Veldra::EngineCore
