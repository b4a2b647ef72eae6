// Fuzz target of pixel-map brushes made from texture files: any bytes as a TGA, JPEG or DDS texture
// (the first byte picks which), made into a brush of a pixel map of a started kernel, its origin set
// from the input and then read back. A brush that is made has the size its file declares and one
// pixel for each of its points, and its origin stays inside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMaxInput = 1u << 20;

GFXPixelMap* gMap = nullptr;

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  // One map for the whole run, let go at its end.
  struct Map {
    ~Map() {
      if (pMap) pMap->Release();
    }
    Resource* pMap = nullptr;
  };
  static Map oMap;
  oMap.pMap = pKernel->GetResourceFactory()->CreatePersistantResource(Resource::kTypePixelMap, String("Canvas"));
  gMap = static_cast<GFXPixelMap*>(oMap.pMap);
  if (!gMap) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  // One name per kind, so that no file of another kind is found first under the same name.
  static char const* const kKinds[3][2] = {{"Stamp0", "tga"}, {"Stamp1", "jpg"}, {"Stamp2", "dds"}};
  char const* const* pKind = kKinds[data[0] % 3];
  Veldra::Fuzzing::WriteInput(std::string("Resources/Textures/") + pKind[0] + "." + pKind[1], data + 1, size - 1);
  String const sBrush("b");
  if (!gMap->CreateBrushFromTexture(sBrush, String(pKind[0]))) {
    if (gMap->GetBrush(sBrush)) std::abort();
    return 0;
  }
  GFXPixelMap::Brush const* pBrush = gMap->GetBrush(sBrush);
  if (!pBrush || pBrush->iWidth == 0 || pBrush->iHeight == 0 ||
      pBrush->aPixels.GetCount() != static_cast<unsigned int>(pBrush->iWidth) * pBrush->iHeight) {
    std::abort();
  }
  unsigned short const iX = static_cast<unsigned short>(size > 2 ? data[1] | (data[2] << 8) : 0);
  unsigned short const iY = static_cast<unsigned short>(size > 4 ? data[3] | (data[4] << 8) : 0);
  gMap->SetBrushOrigin(sBrush, iX, iY);
  if (*gMap->GetBrushOriginX(sBrush) >= pBrush->iWidth || *gMap->GetBrushOriginY(sBrush) >= pBrush->iHeight) std::abort();
  gMap->DestroyBrush(sBrush);
  return 0;
}
