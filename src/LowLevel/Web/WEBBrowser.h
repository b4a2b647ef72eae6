#pragma once
// The embedded web browser, as far as the kernel drives it today. This platform has no embeddable
// browser: the browser is never started, and shutting it down has nothing to free.

namespace Veldra::EngineCore {

class WEBBrowser {
public:
  // Not started.
  WEBBrowser();
  ~WEBBrowser();
  WEBBrowser(WEBBrowser const&) = delete;
  WEBBrowser& operator=(WEBBrowser const&) = delete;

  void Shutdown();
  bool IsInitialized() const { return bInitialized; }

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
