/*
 * Gives the factory a resource kind whose file is a header and nothing more. Load checks that
 * header and Save writes it, and each clears the modified flag only after succeeding.
 */
#include "LowLevel/Graphics/GFXTextureCube.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXTextureCube::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeTextureCube, [](Resource*& pResource) {
    GFXTextureCube* pCube = nullptr;
    bool bCreated = Create(pCube);
    pResource = pCube;
    return bCreated;
  });
}

bool GFXTextureCube::Create(GFXTextureCube*& pCube) {
  if (NewObject(pCube)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate texture cube.");
  return false;
}

GFXTextureCube::GFXTextureCube() : Resource(kTypeTextureCube) { SetFlag(kFlagCanBeSaved, true); }

void GFXTextureCube::Release() {
  if (DropReference()) {
    GFXTextureCube* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXTextureCube::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  // Nothing follows the header, so the version read is not needed further and the result of
  // closing is not asked.
  oFile.Close();
  SetModified(false);
  return true;
}

bool GFXTextureCube::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  // Here the result of closing counts: a failure is reported and the cube stays modified.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
