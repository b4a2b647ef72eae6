/*
 * Registers a creator for cursor resources, makes and destroys them by reference count, and saves
 * one as an empty file.
 */
#include "HighLevel/Hud/HUDCursor.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void HUDCursor::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeCursor, [](Resource*& pResource) {
    HUDCursor* pCursor = nullptr;
    bool const bCreated = Create(pCursor);
    pResource = pCursor;
    return bCreated;
  });
}

bool HUDCursor::Create(HUDCursor*& pCursor) {
  if (NewObject(pCursor)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate HUDCursor");
  return false;
}

void HUDCursor::Release() {
  if (DropReference()) {
    HUDCursor* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool HUDCursor::Save() {
  // The resource's own save path checks the name; what it opens is closed at once, empty.
  File oFile;
  bool const bCanSave = CanBeSaved();
  // The flag is raised only around OpenForSave and put back to its earlier value whether or not
  // the file opened.
  SetFlag(kFlagCanBeSaved, true);
  bool const bOpened = OpenForSave(oFile, true);
  SetFlag(kFlagCanBeSaved, bCanSave);
  // Only a failed close gives false.
  return !bOpened || oFile.Close();
}

}  // namespace Veldra::EngineCore
