/*
 * Shows web pages as textures through a fixed table of slots. Creating an instance opens a browser
 * control and makes its texture and texel buffer; navigation calls look the control up and pass
 * the request on. GetTexture draws the page into a scratch buffer shared by the slots, turns it
 * upside down into the slot's texels and updates the texture. Destroying, shutting down and failed
 * creation all hand a slot's parts back through FreeSlot.
 */
#include "LowLevel/Web/WEBBrowser.h"

#include <cstdint>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Platform/WebBrowserControl.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kPageBytesPerPixel = 3;

}  // namespace

WEBBrowser::WEBBrowser() : bInitialized(false), pPage(nullptr), iPageSize(0) {
  // A null pControl is what marks a slot as free, so the pointers must be cleared before any
  // search or FreeSlot.
  for (Instance& oSlot : aInstances) oSlot = Instance{nullptr, nullptr, nullptr};
}

WEBBrowser::~WEBBrowser() {
  Shutdown();
  // Shutdown keeps the shared page buffer, so it is freed separately here.
  FreeArray(pPage);
}

bool WEBBrowser::Init() {
  bInitialized = true;
  return true;
}

// Not final: CreateInstance calls Init, which makes the object usable again.
void WEBBrowser::Shutdown() {
  if (!bInitialized) return;
  for (Instance& oSlot : aInstances) FreeSlot(oSlot);
  bInitialized = false;
}

void WEBBrowser::Update() {
  for (Instance const& oSlot : aInstances) {
    if (oSlot.pControl) {
      // Step is static and belongs to no single control, so it runs once per update however many
      // slots are open, and not at all when none is.
      Platform::WebBrowserControl::Step();
      return;
    }
  }
}

bool WEBBrowser::CreateInstance(unsigned short& iIndex, unsigned short iWidth, unsigned short iHeight) {
  if (!Init()) return false;
  unsigned short iFree = 0;
  while (iFree < kInstanceCount && aInstances[iFree].pControl) ++iFree;
  if (iFree == kInstanceCount) return false;

  Platform::WebBrowserControl* pControl = Platform::WebBrowserControl::Open(iWidth, iHeight);
  if (!pControl) return false;
  Instance& oSlot = aInstances[iFree];
  // Stored before the remaining steps, so that FreeSlot can quit the browser if one of them fails.
  oSlot.pControl = pControl;
  // Set even when creation fails later, so the caller must go by the returned value and not by the
  // index.
  iIndex = iFree;

  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  GFXDevice const* pDevice = pKernel->GetGraphicsDevice();
  if (pFactory && pDevice) {
    oSlot.pTexture = static_cast<GFXTexture*>(pFactory->CreateTemporaryResource(Resource::kTypeTexture));
  }
  bool bMade = false;
  if (oSlot.pTexture) {
    auto const eFormat = static_cast<GFXTexture::Format>(pDevice->GetCaps()->iPreferred32BitFormat);
    if (oSlot.pTexture->CreateFromMemory(eFormat, GFXTexture::kUsageDynamic, iWidth, iHeight, nullptr, 1, false, 0)) {
      // Computed in 64 bits because 65535 x 65535 texels of 4 bytes would overflow 32. A zero
      // width or height gives 0 bytes and fails the creation.
      std::uint64_t const iBytes = std::uint64_t(iWidth) * iHeight * oSlot.pTexture->GetTexelSize();
      bMade = iBytes > 0 && iBytes <= 0xFFFFFFFFu && AllocArray(static_cast<unsigned int>(iBytes), oSlot.pTexels);
    }
  }
  if (!bMade) FreeSlot(oSlot);
  return bMade;
}

void WEBBrowser::DestroyInstance(unsigned short iIndex) {
  if (iIndex < kInstanceCount) FreeSlot(aInstances[iIndex]);
}

// Copes with a slot that is free or only partly filled, as a failed CreateInstance leaves it.
// Clearing pControl makes the slot available again.
void WEBBrowser::FreeSlot(Instance& oSlot) {
  FreeArray(oSlot.pTexels);
  if (oSlot.pTexture) oSlot.pTexture->Release();
  oSlot.pTexture = nullptr;
  if (oSlot.pControl) oSlot.pControl->Quit();
  oSlot.pControl = nullptr;
}

// Null covers both an index out of range and a free slot, so the navigation calls need just one
// test.
Platform::WebBrowserControl* WEBBrowser::GetControl(unsigned short iIndex) const {
  return iIndex < kInstanceCount ? aInstances[iIndex].pControl : nullptr;
}

bool WEBBrowser::OpenURL(unsigned short iIndex, String const& sURL) {
  Platform::WebBrowserControl* pControl = GetControl(iIndex);
  return pControl && pControl->Navigate(sURL.GetBuffer());
}

bool WEBBrowser::GoBack(unsigned short iIndex) {
  Platform::WebBrowserControl* pControl = GetControl(iIndex);
  return pControl && pControl->GoBack();
}

bool WEBBrowser::GoForward(unsigned short iIndex) {
  Platform::WebBrowserControl* pControl = GetControl(iIndex);
  return pControl && pControl->GoForward();
}

bool WEBBrowser::GoHome(unsigned short iIndex) {
  Platform::WebBrowserControl* pControl = GetControl(iIndex);
  return pControl && pControl->GoHome();
}

bool WEBBrowser::Refresh(unsigned short iIndex) {
  Platform::WebBrowserControl* pControl = GetControl(iIndex);
  return pControl && pControl->Refresh();
}

bool WEBBrowser::ReservePage(unsigned int iBytes) {
  if (iBytes <= iPageSize) return true;
  // The old buffer goes before the new one is requested, so the two never exist together; its
  // content is lost, which is fine as each draw refills it. With the size set to 0, a failed
  // allocation is tried again next time.
  FreeArray(pPage);
  iPageSize = 0;
  if (!AllocArray(iBytes, pPage)) return false;
  iPageSize = iBytes;
  return true;
}

GFXTexture* WEBBrowser::GetTexture(unsigned short iIndex) {
  if (iIndex >= kInstanceCount) return nullptr;
  Instance& oSlot = aInstances[iIndex];
  // A free slot has a null texture, so this also returns null for it.
  if (!oSlot.pControl || !oSlot.pTexture || !oSlot.pTexels) return oSlot.pTexture;
  unsigned int const iWidth = oSlot.pTexture->GetWidth();
  unsigned int const iHeight = oSlot.pTexture->GetHeight();
  unsigned int const iTexelSize = oSlot.pTexture->GetTexelSize();
  // The texel buffer's size fitted 32 bits, so a page of 3 bytes a pixel does as well.
  if (iTexelSize < kPageBytesPerPixel || !ReservePage(iWidth * iHeight * kPageBytesPerPixel)) return oSlot.pTexture;
  // A failed draw returns before the texels are touched, so the texture keeps its last image.
  if (!oSlot.pControl->Draw(pPage)) return oSlot.pTexture;

  // The page comes top row first; textures keep their bottom row first. Bytes past the colour are an
  // opaque alpha (or padding) of 4-byte formats.
  for (unsigned int r = 0; r < iHeight; ++r) {
    // With a height of 4, texture row 0 reads page row 3 and row 3 reads page row 0.
    unsigned char const* pFrom = pPage + std::size_t(iHeight - 1 - r) * iWidth * kPageBytesPerPixel;
    unsigned char* pTo = oSlot.pTexels + std::size_t(r) * iWidth * iTexelSize;
    for (unsigned int c = 0; c < iWidth; ++c, pFrom += kPageBytesPerPixel, pTo += iTexelSize) {
      pTo[0] = pFrom[0];
      pTo[1] = pFrom[1];
      pTo[2] = pFrom[2];
      // Runs once for 4-byte texels, setting byte 3, and not at all for 3-byte ones.
      for (unsigned int b = kPageBytesPerPixel; b < iTexelSize; ++b) pTo[b] = 0xFF;
    }
  }
  // Only the plain formats can be updated; the others keep their blank image.
  oSlot.pTexture->UpdateData(oSlot.pTexels, 0, 0, static_cast<unsigned short>(iWidth),
                             static_cast<unsigned short>(iHeight));
  return oSlot.pTexture;
}

}  // namespace Veldra::EngineCore
