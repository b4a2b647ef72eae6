#pragma once
// Live web pages for the HUD's web-view elements: up to 64 instances, each a hidden, silent browser of
// the system (Platform::WebBrowserControl) with an engine texture its page is drawn into whenever the
// owner asks for it. Where the system has no browser (no library, no display), creating an instance
// answers false, and every call on an instance then answers false or null.
//
// An instance is named by its slot number (0 to 63). A slot is free, or holds the browser, the
// texture (the slot's reference) and a texel buffer of the texture's size, all three made or dropped
// together. Main thread only.

#include "LowLevel/Core/String.h"

namespace Veldra::Platform {
class WebBrowserControl;
}

namespace Veldra::EngineCore {

class GFXTexture;

class WEBBrowser {
public:
  static constexpr unsigned short kInstanceCount = 64;

  // Not initialised, every slot free.
  WEBBrowser();
  // Frees what Shutdown would.
  ~WEBBrowser();
  WEBBrowser(WEBBrowser const&) = delete;
  WEBBrowser& operator=(WEBBrowser const&) = delete;

  bool IsInitialized() const { return bInitialized; }
  // Frees every slot; not initialised afterwards.
  void Shutdown();
  // The kernel's frame: lets the browsers load and draw while instances are open.
  void Update();

  // Takes the lowest free slot for a browser of that size in pixels and a blank texture of the same
  // size in the graphics device's default texture format. False, every slot as it was, when no slot
  // is free, no browser opens, or the texture or its buffer cannot be made.
  bool CreateInstance(unsigned short& iIndex, unsigned short iWidth, unsigned short iHeight);
  // Nothing for an index above 63 or a free slot.
  void DestroyInstance(unsigned short iIndex);
  // Starts loading the page and answers whether the browser took it; does not wait for it. False for
  // an index above 63 or a free slot.
  bool OpenURL(unsigned short iIndex, String const& sURL);
  bool GoBack(unsigned short iIndex);
  bool GoForward(unsigned short iIndex);
  bool GoHome(unsigned short iIndex);
  bool Refresh(unsigned short iIndex);
  // Draws the current page into the instance's texture (its first row holds the page's bottom row)
  // and answers the texture; a page that cannot be drawn leaves the last image. Null for an index
  // above 63 or a free slot.
  GFXTexture* GetTexture(unsigned short iIndex);

protected:
  // Marks the browser ready, freeing nothing: slots in use stay. Always true here (nothing to start).
  bool Init();

private:
  struct Instance {
    Platform::WebBrowserControl* pControl;  // null while the slot is free
    GFXTexture* pTexture;
    unsigned char* pTexels;  // width x height x texel size bytes, the texture's first row first
  };

  Platform::WebBrowserControl* GetControl(unsigned short iIndex) const;
  void FreeSlot(Instance& oSlot);
  // Room for the page of width x height pixels of 3 bytes; false when it cannot be had.
  bool ReservePage(unsigned int iBytes);

  bool bInitialized;
  Instance aInstances[kInstanceCount];
  // What the browsers draw into, shared by the slots and grown to the largest page drawn.
  unsigned char* pPage;
  unsigned int iPageSize;  // bytes
};

}  // namespace Veldra::EngineCore
