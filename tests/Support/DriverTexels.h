#pragma once
// A texture's level 0 as the OpenGL driver holds it, for the tests that check what reached the
// driver: read with glGetTexImage, which the engine's function table does not load, as RGBA bytes,
// the texture's first row first.

#include <cstddef>
#include <vector>

#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/GLWindowSystem.h"

namespace Veldra::Testing {

// Empty when there is no texture or the driver has no glGetTexImage.
inline std::vector<unsigned char> DriverTexels(EngineCore::GFXTexture const* pTexture) {
  using EngineCore::GLFunctionTable;
  using GetTexImage = void (*)(GLenum, GLint, GLenum, GLenum, void*);
  auto pGetTexImage = reinterpret_cast<GetTexImage>(Platform::GLWindowSystem::GetProcAddress("glGetTexImage"));
  if (!pGetTexImage || !pTexture) return {};
  std::vector<unsigned char> aTexels(std::size_t(pTexture->GetWidth()) * pTexture->GetHeight() * 4);
  GLFunctionTable::oTheTable.glBindTexture(GL_TEXTURE_2D, pTexture->GetDeviceTexture());
  pGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels.data());
  GLFunctionTable::oTheTable.glBindTexture(GL_TEXTURE_2D, 0);
  return aTexels;
}

}  // namespace Veldra::Testing
