/*
 * Creates, copies, loads and saves the settings of a particle system, together with one counted
 * texture. RegisterResourceKind gives the factory a creator for the kind; Load then fills the
 * object field by field in the order in which Save writes them, skipping what the file's version
 * lacks. Every change of texture after construction goes through SetParticleTexture, which keeps
 * the reference count right for copying, loading and destruction alike.
 */
#include "LowLevel/Graphics/GFXParticleSystem.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXParticleSystem::RegisterResourceKind(ResourceFactory& oFactory) {
  // Create sets p to null when it fails, so the factory gets a null resource along with false.
  oFactory.RegisterResourceCreator(kTypeParticleSystem, [](Resource*& pResource) {
    GFXParticleSystem* p = nullptr;
    bool const bMade = Create(p);
    pResource = p;
    return bMade;
  });
}

bool GFXParticleSystem::Create(GFXParticleSystem*& pSystem) {
  if (NewObject(pSystem)) return true;
  pSystem = nullptr;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate particle system");
  return false;
}

// The byte settings at 128 read back as 128 / 255, about 0.502, and the two times as 1/3 and 2/3
// (85 / 255 and 170 / 255). iMaxCount is a plain count, not a fraction.
GFXParticleSystem::GFXParticleSystem()
    : Resource(kTypeParticleSystem),
      iFlags(kFlagAutoStart),
      pTexture(nullptr),
      iPriority(127),
      iEmitterType(kEmitterTypePoint),
      aEmitterParams{0.0f, 0.0f, 0.0f},
      iFriction(0),
      iInitiallyAlive(128),
      iGenerationRate(128),
      iMaxCount(128),
      iInitialSpeed(128),
      iLifeTime(128),
      iGravity(0),
      iRotationSpeed(0),
      iReserved(0),
      iInitialSpeedRandom(128),
      iLifeTimeRandom(128),
      iGravityRandom(128),
      iRotationSpeedRandom(128),
      iTime1(85),
      iTime2(170),
      aColors{GFXColor(0xFFFF22FFu), GFXColor(0xFF2222FFu), GFXColor(0x222222FFu), GFXColor(0x00000000u)},
      aSizes{0.1f, 1.0f, 0.5f, 0.0f},
      fScale(1.0f),
      iScaleRandom(128) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXParticleSystem::~GFXParticleSystem() { SetParticleTexture(nullptr); }

// pTexture has to be null before the assignment, since SetParticleTexture compares with the old
// pointer and releases it.
GFXParticleSystem::GFXParticleSystem(GFXParticleSystem const& other) : Resource(other), pTexture(nullptr) {
  *this = other;
}

GFXParticleSystem& GFXParticleSystem::operator=(GFXParticleSystem const& other) {
  if (this == &other) return *this;
  Resource::operator=(other);
  iFlags = other.iFlags;
  SetParticleTexture(other.pTexture);
  iPriority = other.iPriority;
  iEmitterType = other.iEmitterType;
  for (int i = 0; i < 3; ++i) aEmitterParams[i] = other.aEmitterParams[i];
  iFriction = other.iFriction;
  iInitiallyAlive = other.iInitiallyAlive;
  iGenerationRate = other.iGenerationRate;
  iMaxCount = other.iMaxCount;
  iInitialSpeed = other.iInitialSpeed;
  iLifeTime = other.iLifeTime;
  iGravity = other.iGravity;
  iRotationSpeed = other.iRotationSpeed;
  iReserved = other.iReserved;
  iInitialSpeedRandom = other.iInitialSpeedRandom;
  iLifeTimeRandom = other.iLifeTimeRandom;
  iGravityRandom = other.iGravityRandom;
  iRotationSpeedRandom = other.iRotationSpeedRandom;
  iTime1 = other.iTime1;
  iTime2 = other.iTime2;
  for (int i = 0; i < 4; ++i) {
    aColors[i] = other.aColors[i];
    aSizes[i] = other.aSizes[i];
  }
  fScale = other.fScale;
  iScaleRandom = other.iScaleRandom;
  return *this;
}

void GFXParticleSystem::Release() {
  if (DropReference()) {
    GFXParticleSystem* pSelf = this;
    DeleteObject(pSelf);
  }
}

// The negated test also catches NaN, which gives -127. The cast truncates towards zero: 0.5 gives
// 63.5 and so 63, -0.5 gives -63, and -128 is never produced.
signed char GFXParticleSystem::ToSigned(float f) {
  if (!(f > -1.0f)) return -127;
  if (f >= 1.0f) return 127;
  return static_cast<signed char>(f * 127.0f);
}

void GFXParticleSystem::SetParticleTexture(GFXTexture* p) {
  // Setting the texture already held must do nothing: releasing it first could delete it before
  // the AddRef.
  if (p == pTexture) return;
  if (pTexture) pTexture->Release();
  pTexture = p;
  if (p) p->AddRef();
}

bool GFXParticleSystem::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool) {
  if (iType != kTypeTexture && iType != kTypeAny) return false;
  if (!pTexture || (bOnlyModified && !pTexture->HasBeenModified())) return false;
  ResourceRef const oRef(kTypeTexture, pTexture->GetName());
  if (aList.Search(oRef)) return false;
  return aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

void GFXParticleSystem::ReadTexture(File& oFile) {
  String sName;
  oFile >> sName;
  if (sName.IsEmpty()) return;
  ResourceFactory* pFactory = GetFactory();
  Resource* pFound =
      pFactory ? pFactory->GetResource(kTypeTexture, Kernel::GetInstance()->GetPackName() + sName) : nullptr;
  if (!pFound) {
    SetParticleTexture(nullptr);
    Log::Warning(kLogCategoryLoadSave, "Could not load texture");
    return;
  }
  SetParticleTexture(static_cast<GFXTexture*>(pFound));
  pFound->Release();  // the system keeps the one reference SetParticleTexture took
}

bool GFXParticleSystem::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  oFile >> iFlags >> iEmitterType;
  if (iVersion >= 3) {
    oFile >> aEmitterParams[0] >> aEmitterParams[1] >> aEmitterParams[2];
  } else {
    // Files before version 3 keep no parameters: each shape had fixed ones.
    switch (iEmitterType) {
      // The angles are pi / 8 (22.5 degrees) for the cone and -pi / 2 for the disc and the ring.
      // Parameters that a shape does not set here keep the values they had.
      case kEmitterTypeCone: aEmitterParams[0] = 0.39269909f; break;
      case kEmitterTypeDisc: aEmitterParams[0] = -1.5707964f; aEmitterParams[1] = 50.0f; break;
      case kEmitterTypeRing: aEmitterParams[0] = -1.5707964f; aEmitterParams[1] = 7.0f; break;
      case kEmitterTypeSphere: aEmitterParams[0] = -1.0f; aEmitterParams[1] = 10.0f; break;
      default: break;
    }
  }
  // The width read follows from each member's type (two bytes for iMaxCount, one for the others
  // here), so changing a type changes the file format.
  oFile >> iMaxCount >> iInitiallyAlive >> iGenerationRate >> iInitialSpeed >> iInitialSpeedRandom >> iLifeTime >>
      iLifeTimeRandom >> iGravity >> iGravityRandom >> iFriction >> iTime1 >> iTime2;
  for (GFXColor& c : aColors) oFile >> c;
  for (float& f : aSizes) oFile >> f;
  ReadTexture(oFile);
  // The later fields stand at the end in order of version: a version 5 file goes on to the scale,
  // the reserved byte and the rotation, and stops before the priority.
  if (iVersion >= 4) oFile >> fScale;
  if (iVersion >= 5) oFile >> iReserved >> iRotationSpeed >> iRotationSpeedRandom;
  if (iVersion >= 6) oFile >> iPriority;
  if (iVersion >= 7) oFile >> iScaleRandom;
  // Every system was started by itself before version 2.
  if (iVersion < 2) iFlags |= kFlagAutoStart;
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXParticleSystem::Reload() {
  // ReadTexture keeps the current texture when the stored name is empty, as Save writes it for a
  // system without one, so the old texture has to go first.
  SetParticleTexture(nullptr);
  return Load();
}

// There are no version tests here, as the newest layout is the one written. A new field goes at
// the end, with a higher kCurrentVersion and a matching test in Load.
bool GFXParticleSystem::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iFlags << iEmitterType << aEmitterParams[0] << aEmitterParams[1] << aEmitterParams[2] << iMaxCount
        << iInitiallyAlive << iGenerationRate << iInitialSpeed << iInitialSpeedRandom << iLifeTime << iLifeTimeRandom
        << iGravity << iGravityRandom << iFriction << iTime1 << iTime2;
  for (GFXColor const& c : aColors) oFile << c;
  for (float f : aSizes) oFile << f;
  oFile << (pTexture ? pTexture->GetNameForSave() : String()) << fScale << iReserved << iRotationSpeed
        << iRotationSpeedRandom << iPriority << iScaleRandom;
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
