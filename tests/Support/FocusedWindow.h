#pragma once
// The device's window as the input tests use it: opened at that size as the kernel's main render
// target, with the input device reading it, shown and given the keyboard focus, so that the SDL
// events a test pushes reach the kernel's frames.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "Support/SDLEvents.h"

namespace Veldra::Testing {

// The window in pWindow (null when the device gave none); the keyboard handled too when asked, the
// mouse always. A failure names the step that did not take.
inline ::testing::AssertionResult ShowFocusedWindow(EngineCore::Kernel& oKernel, unsigned short iWidth,
                                                    unsigned short iHeight, bool bKeyboard, SDL_Window*& pWindow) {
  EngineCore::GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  pWindow = nullptr;
  if (!pDevice->Init(0, 0, iWidth, iHeight, false, true, 0, false, nullptr, false, false)) {
    return ::testing::AssertionFailure() << "the device's window did not open";
  }
  oKernel.SetMainRenderTarget(pDevice->GetDefaultRenderTarget());
  pWindow = static_cast<SDL_Window*>(pDevice->GetDefaultRenderTarget()->GetWindow());
  if (!pWindow) return ::testing::AssertionFailure() << "the device's render target has no window";
  EngineCore::INPDevice* pInput = oKernel.GetInputDevice();
  if (!pInput->Init()) return ::testing::AssertionFailure() << "the input device did not start";
  pInput->SetWindow(pWindow);
  if (bKeyboard && !pInput->EnableKeyboardHandling()) return ::testing::AssertionFailure() << "no keyboard handling";
  if (!pInput->EnableMouseHandling()) return ::testing::AssertionFailure() << "no mouse handling";
  SDL_ShowWindow(pWindow);
  if (!SDLEvents::TakeKeyboardFocus(pWindow)) return ::testing::AssertionFailure() << "the window never got the keyboard focus";
  return ::testing::AssertionSuccess();
}

}  // namespace Veldra::Testing
