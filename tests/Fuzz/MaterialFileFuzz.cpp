// Fuzz target of the material file: the bytes are the file, loaded through a resource factory as a
// game asks for one. A texture, a texture clip, a pixel map and a movie are registered by name so that
// records naming them find them (the seeds name them); other names are looked up and not found. What
// loads is saved, loaded again and saved to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;
constexpr char kFile[] = "Resources/Materials/Fuzz.mat";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KernelSettings::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  // The factory with the maps the seeds name, kept for the whole run; the maps go before it.
  struct Registered {
    Registered() {
      GFXMaterial::RegisterResourceKind(oFactory);
      GFXTexture::RegisterResourceKind(oFactory);
      GFXTextureClip::RegisterResourceKind(oFactory);
      GFXRenderMap::RegisterResourceKind(oFactory);
      GFXPixelMap::RegisterResourceKind(oFactory);
      MOVMovie::RegisterResourceKind(oFactory);
      apMaps[0] = oFactory.CreatePersistantResource(Resource::kTypeTexture, String("Wall"));
      apMaps[1] = oFactory.CreatePersistantResource(Resource::kTypeTextureClip, String("Flip"));
      apMaps[2] = oFactory.CreatePersistantResource(Resource::kTypePixelMap, String("Pix"));
      apMaps[3] = oFactory.CreatePersistantResource(Resource::kTypeMovie, String("Mov"));
    }
    ~Registered() {
      for (Resource* pMap : apMaps) {
        if (pMap) pMap->Release();
      }
    }
    ResourceFactory oFactory;
    Resource* apMaps[4] = {};
  };
  static Registered oRegistered;
  KernelSettings::SetResourceFactory(&oRegistered.oFactory);
  gFactory = &oRegistered.oFactory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput(kFile, data, size);
  Resource* pResource = gFactory->GetResource(Resource::kTypeMaterial, String("Fuzz"));
  if (!pResource) return 0;
  if (!pResource->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile(kFile);
  if (!pResource->Reload() || !pResource->Save() || Veldra::Fuzzing::ReadFile(kFile) != sSaved) std::abort();
  pResource->Release();
  return 0;
}
