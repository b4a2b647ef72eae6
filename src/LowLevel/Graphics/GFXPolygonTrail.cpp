/*
 * Creates, copies, loads and saves a trail's settings, and manages the one counted reference on
 * its texture. The factory reaches the type through the creator that RegisterResourceKind hands
 * it. SetTexture is where that reference is taken, for callers, copies and Load alike. Load and
 * Save stream the same fields in the same order, so a change to one needs the same change in the
 * other. Both clear the modified mark as their last step, so a failure on the way leaves it
 * uncleared.
 */
#include "LowLevel/Graphics/GFXPolygonTrail.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXPolygonTrail::RegisterResourceKind(ResourceFactory& oFactory) {
  // The creator needs a pointer of the exact type for Create, then hands it on as a Resource; on
  // failure that is null.
  oFactory.RegisterResourceCreator(kTypeTrail, [](Resource*& pResource) {
    GFXPolygonTrail* p = nullptr;
    bool const bMade = Create(p);
    pResource = p;
    return bMade;
  });
}

bool GFXPolygonTrail::Create(GFXPolygonTrail*& pTrail) {
  if (NewObject(pTrail)) return true;
  pTrail = nullptr;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate polygon trail");
  return false;
}

GFXPolygonTrail::GFXPolygonTrail()
    : Resource(kTypeTrail),
      iFlags(0),
      pTexture(nullptr),
      oStartColor(0x80808080u),
      oMiddleColor(0x80808040u),
      oEndColor(0x80808000u),
      fEndSpacing(0.0f),
      fGenerationStep(0.1f),
      iSegmentMaxCount(32),
      iMiddleTime(127),
      fLifeTime(1.0f) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXPolygonTrail::~GFXPolygonTrail() {
  if (pTexture) pTexture->Release();
}

// pTexture must be null before the assignment, because SetTexture releases whatever pointer it
// finds there.
GFXPolygonTrail::GFXPolygonTrail(GFXPolygonTrail const& other) : Resource(other), pTexture(nullptr) { *this = other; }

GFXPolygonTrail& GFXPolygonTrail::operator=(GFXPolygonTrail const& other) {
  if (this == &other) return *this;
  Resource::operator=(other);
  SetTexture(other.pTexture);
  iFlags = other.iFlags;
  oStartColor = other.oStartColor;
  oMiddleColor = other.oMiddleColor;
  oEndColor = other.oEndColor;
  fEndSpacing = other.fEndSpacing;
  fGenerationStep = other.fGenerationStep;
  iSegmentMaxCount = other.iSegmentMaxCount;
  iMiddleTime = other.iMiddleTime;
  fLifeTime = other.fLifeTime;
  // Comes last because SetTexture above has marked this trail modified; the copy ends with the
  // source's mark.
  SetModified(other.HasBeenModified());
  return *this;
}

void GFXPolygonTrail::Release() {
  if (DropReference()) {
    GFXPolygonTrail* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GFXPolygonTrail::SetSegmentMiddleTime(float f) {
  // Truncated to an integer first, then to its low byte, so that 1.0 gives 255 and a value past 1
  // wraps rather than being undefined.
  float const fScaled = f * 255.0f;
  // 0.5 gives 127, and 1.1 gives 280, whose low byte is 24. A NaN fails both comparisons and
  // becomes 0.
  int const iScaled = fScaled > -2147483648.0f && fScaled < 2147483648.0f ? static_cast<int>(fScaled) : 0;
  iMiddleTime = static_cast<unsigned char>(iScaled & 0xFF);
  SetModified(true);
}

void GFXPolygonTrail::SetTexture(GFXTexture* p) {
  // Setting the same texture again must not release it first: that could drop the last reference
  // before AddRef.
  if (p != pTexture) {
    if (pTexture) pTexture->Release();
    pTexture = p;
    if (p) p->AddRef();
  }
  SetModified(true);
}

bool GFXPolygonTrail::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool) {
  if (iType != kTypeTexture && iType != kTypeAny) return false;
  if (!pTexture || (bOnlyModified && !pTexture->HasBeenModified())) return false;
  ResourceRef const oRef(kTypeTexture, pTexture->GetName());
  if (aList.Search(oRef)) return false;
  return aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

bool GFXPolygonTrail::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  oFile >> iFlags >> iSegmentMaxCount >> fLifeTime >> iMiddleTime >> fGenerationStep >> oStartColor >> oMiddleColor >>
      oEndColor >> fEndSpacing;
  String sName;
  oFile >> sName;
  // An empty name leaves the present texture in place; Reload has released it beforehand, so there
  // the trail ends with none.
  if (!sName.IsEmpty()) {
    ResourceFactory* pFactory = GetFactory();
    Resource* pFound =
        pFactory ? pFactory->GetResource(kTypeTexture, Kernel::GetInstance()->GetPackName() + sName) : nullptr;
    if (pFound) {
      SetTexture(static_cast<GFXTexture*>(pFound));
      pFound->Release();  // the trail keeps the one reference SetTexture took
    } else {
      if (pTexture) pTexture->Release();
      pTexture = nullptr;
      Log::Warning(kLogCategoryLoadSave, "Could not load texture");
    }
  }
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXPolygonTrail::Reload() {
  if (pTexture) pTexture->Release();
  // Nulled at once, so that neither SetTexture nor the destructor releases it a second time.
  pTexture = nullptr;
  SetModified(true);
  return Load();
}

bool GFXPolygonTrail::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iFlags << iSegmentMaxCount << fLifeTime << iMiddleTime << fGenerationStep << oStartColor << oMiddleColor
        << oEndColor << fEndSpacing << (pTexture ? pTexture->GetNameForSave() : String());
  // Closing can fail too, and the trail then still counts as modified if it was.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
