#include "LowLevel/Web/WEBBrowser.h"

namespace Veldra::EngineCore {

WEBBrowser::WEBBrowser() : bInitialized(false) {}

WEBBrowser::~WEBBrowser() = default;

void WEBBrowser::Shutdown() { bInitialized = false; }

}  // namespace Veldra::EngineCore
