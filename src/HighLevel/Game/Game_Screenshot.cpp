// The capture half of a screenshot: the game's current user, the main render target and the device's
// viewport rotation; GameScreenshot encodes and saves what is captured.

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/GameScreenshot.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

namespace {

// Lives on the stack of TakeScreenshot, so the pointer to it in the output is valid only until
// GameScreenshot::Save returns.
struct ScreenshotContext {
  Game::PlayerFileSaveCallback pSave;
  void* pUserData;
  GamePlayer* pPlayer;
};

bool SaveUserFile(void* pContext, String const& sName, Buffer const& oData) {
  auto* pShot = static_cast<ScreenshotContext*>(pContext);
  return pShot->pSave(pShot->pPlayer, sName, oData, pShot->pUserData);
}

bool CreateCacheFile(void*, String const& sName, Buffer const& oData) {
  return Kernel::GetInstance()->CreateCacheFile(sName, oData);
}

}  // namespace

// Needs both a current user and a save callback, even when the picture goes to the cache. The
// picture is captured at the size of the render target; iWidth and iHeight are handed on to
// GameScreenshot::Save.
bool Game::TakeScreenshot(String const& sName, bool bToCache, unsigned short iWidth, unsigned short iHeight) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pPlayer || !pPlayerFileSaveCallback) return false;
  Kernel* pKernel = Kernel::GetInstance();
  GFXRenderTarget* pTarget = pKernel->GetMainRenderTarget();
  if (!pTarget) return false;
  unsigned int iSourceWidth = pTarget->GetWidth();
  unsigned int iSourceHeight = pTarget->GetHeight();
  // The copy and the save take 16-bit sizes, so a larger target would be cut by the casts below.
  // The limit also keeps the pixel count in 32 bits: 65535 x 65535 is 4294836225, just under the
  // maximum.
  if (iSourceWidth == 0 || iSourceHeight == 0 || iSourceWidth > 0xFFFF || iSourceHeight > 0xFFFF) return false;
  GFXPixelBuffer* pCapture = nullptr;
  if (!GFXPixelBuffer::Create(iSourceWidth * iSourceHeight, GFXPixelBuffer::kPixelFormatRGB, pCapture)) return false;
  bool bSaved = false;
  if (pTarget->CopyToPixelBuffer(pCapture, 0, 0, static_cast<unsigned short>(iSourceWidth),
                                 static_cast<unsigned short>(iSourceHeight))) {
    ScreenshotContext oContext{pPlayerFileSaveCallback, pPlayerFileSaveUserData, pPlayer};
    GameScreenshot::Output oOutput{&SaveUserFile, &CreateCacheFile, &oContext};
    GFXDevice* pDevice = pKernel->GetGraphicsDevice();
    int iRotation = pDevice ? pDevice->GetViewportRotation() : 0;
    bSaved = GameScreenshot::Save(pCapture, static_cast<std::uint16_t>(iSourceWidth),
                                  static_cast<std::uint16_t>(iSourceHeight), sName, bToCache, iWidth, iHeight,
                                  iRotation, oOutput);
  }
  // Reached whether or not the copy and the save succeeded, so the capture is released on both
  // paths.
  pCapture->Release();
  return bSaved;
}

}  // namespace Veldra::EngineCore
