/*
 * Reads pixels, creates brushes and finds loaded maps for the package's callers, testing for null
 * and bad input before touching the map or the resource factory.
 */
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap_Operations.h"

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::PixelMapOperations {

bool GetPixel(GFXPixelMap const* pMap, unsigned short iX, unsigned short iY, unsigned char (&aOut)[4]) {
  if (!pMap || iX >= pMap->GetWidth() || iY >= pMap->GetHeight() || !pMap->GetPixels()) return false;
  // Pixels lie row by row: at width 64, position (3, 2) is pixel 2 * 64 + 3 = 131. The cast keeps
  // the product unsigned, as 65535 * 65535 would overflow an int.
  std::memcpy(aOut, pMap->GetPixels() + iX + static_cast<unsigned int>(iY) * pMap->GetWidth(), 4);
  return true;
}

bool CreateBrushFromTexture(GFXPixelMap* pMap, String const& sBrush, String const& sTexture) {
  return pMap && !sTexture.IsEmpty() && pMap->CreateBrushFromTexture(sBrush, sTexture);
}

GFXPixelMap* FindLoadedPixelMap(String const& sName) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  // A missing kernel or factory or an empty name ends in null without a search. Asking for this
  // type is what justifies the cast below.
  Resource* pFound = pFactory && !sName.IsEmpty() ? pFactory->SearchResource(Resource::kTypePixelMap, sName) : nullptr;
  return pFound ? static_cast<GFXPixelMap*>(pFound) : nullptr;
}

}  // namespace Veldra::EngineCore::PixelMapOperations
