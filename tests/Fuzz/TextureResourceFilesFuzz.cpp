// Fuzz target of the texture clip, texture cube, render map and pixel map files: the first byte picks
// the kind (0 clip, 1 cube, 2 render map, 3 pixel map, by its value modulo 4), the other bytes are the
// file, loaded through a resource factory as a game asks for one (no device: a clip's textures and a
// pixel map's texture cannot be made). What loads is saved, loaded again and saved to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXTextureCube.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

struct Kind {
  Resource::Type eType;
  char const* pFile;
};
Kind const kKinds[4] = {{Resource::kTypeTextureClip, "Resources/TextureClips/Fuzz.txc"},
                        {Resource::kTypeTextureCube, "Resources/TextureCubes/Fuzz.tcm"},
                        {Resource::kTypeRenderMap, "Resources/RenderMaps/Fuzz.rmp"},
                        {Resource::kTypePixelMap, "Resources/PixelMaps/Fuzz.pmp"}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KernelSettings::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  static ResourceFactory oFactory;
  GFXTexture::RegisterResourceKind(oFactory);
  GFXTextureClip::RegisterResourceKind(oFactory);
  GFXTextureCube::RegisterResourceKind(oFactory);
  GFXRenderMap::RegisterResourceKind(oFactory);
  GFXPixelMap::RegisterResourceKind(oFactory);
  KernelSettings::SetResourceFactory(&oFactory);
  gFactory = &oFactory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  Kind const& oKind = kKinds[data[0] % 4];
  Veldra::Fuzzing::WriteInput(oKind.pFile, data + 1, size - 1);
  Resource* pResource = gFactory->GetResource(oKind.eType, String("Fuzz"));
  if (!pResource) return 0;
  if (!pResource->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile(oKind.pFile);
  if (!pResource->Reload() || !pResource->Save() || Veldra::Fuzzing::ReadFile(oKind.pFile) != sSaved) std::abort();
  pResource->Release();
  return 0;
}
