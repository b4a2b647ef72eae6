#include "Platform/WebBrowserControl.h"

namespace Veldra::Platform {

namespace {

WebBrowserControl::Maker pTestMaker = nullptr;

}  // namespace

WebBrowserControl* WebBrowserControl::Open(unsigned short iWidth, unsigned short iHeight) {
  return pTestMaker ? pTestMaker(iWidth, iHeight) : nullptr;
}

void WebBrowserControl::SetMakerForTesting(Maker pMaker) { pTestMaker = pMaker; }

}  // namespace Veldra::Platform
