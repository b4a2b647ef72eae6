// The material file: every version from the oldest loads (the fields a version lacks keep the
// material's values), and saving writes the newest layout (GFXMaterial.h gives it).

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Colours are stored as red, green, blue and alpha bytes.
void ReadColor(File& oFile, GFXColor& oColor) {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  oFile >> r >> g >> b >> a;
  oColor.Set(r, g, b, a);
}

void WriteColor(File& oFile, GFXColor oColor) { oFile << oColor.GetR() << oColor.GetG() << oColor.GetB() << oColor.GetA(); }

// What each map record looks up, and the warning when it is not found.
Resource::Type ResourceTypeOfKind(GFXMaterial::TextureMapType eKind) {
  switch (eKind) {
    case GFXMaterial::kMapTypeTextureClip:
      return Resource::kTypeTextureClip;
    case GFXMaterial::kMapTypeRenderMap:
      return Resource::kTypeRenderMap;
    case GFXMaterial::kMapTypeMovie:
      return Resource::kTypeMovie;
    case GFXMaterial::kMapTypePixelMap:
      return Resource::kTypePixelMap;
    default:
      return Resource::kTypeTexture;
  }
}

char const* NotFoundWarning(GFXMaterial::TextureMapType eKind) {
  switch (eKind) {
    case GFXMaterial::kMapTypeTextureClip:
      return "Could not load texture clip : '%s'";
    case GFXMaterial::kMapTypeRenderMap:
      return "Could not load render map : '%s'";
    case GFXMaterial::kMapTypeMovie:
      return "Could not load movie : '%s'";
    case GFXMaterial::kMapTypePixelMap:
      return "Could not load pixel map : '%s'";
    default:
      return "Could not load texture : '%s'";
  }
}

// Normal and specular maps serve per-pixel lighting only: a player on a device without fragment
// programs has no use for them and does not look them up.
bool SkipsPerPixelMaps() {
  Kernel const* pKernel = Kernel::GetInstance();
  if (pKernel->GetMode() != Kernel::kModePlayer) return false;
  GFXDevice const* pDevice = pKernel->GetGraphicsDevice();
  return !pDevice || !pDevice->GetCaps()->Has(GFXDevice::Caps::kFragmentPrograms);
}

// The map records in file order: role, kind.
struct MapRecord {
  unsigned char iRole;
  GFXMaterial::TextureMapType eKind;
};
constexpr MapRecord kMapRecords[] = {
    {0, GFXMaterial::kMapTypeTexture},     {0, GFXMaterial::kMapTypeTextureClip}, {0, GFXMaterial::kMapTypeRenderMap},
    {0, GFXMaterial::kMapTypePixelMap},    {0, GFXMaterial::kMapTypeMovie},       {1, GFXMaterial::kMapTypeTexture},
    {1, GFXMaterial::kMapTypeTextureClip}, {1, GFXMaterial::kMapTypeRenderMap},   {1, GFXMaterial::kMapTypePixelMap},
    {1, GFXMaterial::kMapTypeMovie},       {2, GFXMaterial::kMapTypeTexture},     {2, GFXMaterial::kMapTypeTextureClip},
    {3, GFXMaterial::kMapTypeTexture},     {3, GFXMaterial::kMapTypeTextureClip},
};

}  // namespace

void GFXMaterial::LoadMapRecord(File& oFile, Role eRole, TextureMapType eKind, unsigned int iFileFlags,
                                unsigned int iFileFlags2) {
  if (!RoleHasKind(iFileFlags, iFileFlags2, eRole, eKind)) return;
  String sName;
  oFile >> sName;
  if ((eRole == kRoleNormal || eRole == kRoleSpecular) && SkipsPerPixelMaps()) {
    SetMap(eRole, eKind, nullptr);
    return;
  }
  ResourceFactory* pFactory = GetFactory();
  Resource* pMap =
      pFactory ? pFactory->GetResource(ResourceTypeOfKind(eKind), Kernel::GetInstance()->GetPackName() + sName) : nullptr;
  SetMap(eRole, eKind, pMap);
  if (pMap) {
    pMap->Release();  // the role holds its own reference
  } else {
    Log::WarningF(kLogCategoryLoadSave, NotFoundWarning(eKind), sName.GetBuffer());
  }
}

void GFXMaterial::SaveMapRecord(File& oFile, Role eRole, TextureMapType eKind) const {
  if (Resource const* pMap = GetMapOfKind(eRole, eKind)) oFile << pMap->GetNameForSave();
}

void GFXMaterial::LoadModifierRecord(File& oFile, unsigned char iVersion, TextureMappingModifier& oModifier) {
  if (iVersion > 8) oFile >> oModifier.iMappingType;
  if (iVersion > 9) oFile >> oModifier.iWaveFlags;
  oFile >> oModifier.oOffsetU >> oModifier.oOffsetV >> oModifier.oScaleU >> oModifier.oScaleV >> oModifier.oFifth;
}

void GFXMaterial::SaveModifierRecord(File& oFile, TextureMappingModifier const& oModifier) {
  oFile << oModifier.iMappingType << oModifier.iWaveFlags << oModifier.oOffsetU << oModifier.oOffsetV
        << oModifier.oScaleU << oModifier.oScaleV << oModifier.oFifth;
}

bool GFXMaterial::Load() {
  File oFile;
  unsigned char iVersion = 0;
  // A newer file has been warned about by the header; it is read with the newest layout known here.
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  // The file says which maps the material has: none of those it had stays.
  for (unsigned int i = 0; i < kRoleCount; ++i) SetMap(static_cast<Role>(i), kMapTypeNone, nullptr);

  if (iVersion < 6) {
    unsigned int iIgnored = 0;
    oFile >> iIgnored;
    eTextureEffectType = kTextureEffectTypeBaseOnly;
  } else {
    unsigned char iType = 0;
    oFile >> iType;
    if (iVersion < 8) ++iType;
    eTextureEffectType = static_cast<TextureEffectType>(iType);
  }
  if (iVersion > 13) {
    for (float& fParameter : aTextureEffectParameters) oFile >> fParameter;
  }
  oFile >> iFlags;
  if (iVersion > 19) oFile >> iFlags2;
  ReadColor(oFile, oEmissive);
  ReadColor(oFile, oAmbient);
  ReadColor(oFile, oDiffuse);
  ReadColor(oFile, oSpecular);
  if (iVersion < 12) {
    float fShininess = 0.0f, fOpacity = 0.0f;
    oFile >> fShininess >> fOpacity;
    SetShininess(fShininess);
    SetOpacity(fOpacity);
  } else {
    oFile >> iShininess >> iOpacity;
  }
  if (iVersion > 10) oFile >> iPriority;
  if (iVersion > 11) oFile >> iDepthBias;
  if (iVersion > 14) oFile >> iAlphaRef;
  if (iVersion > 16) oFile >> iSurfaceID;
  if (iVersion > 15) oFile >> fPreLightingEmissionFactor;
  if (iVersion > 3) {
    unsigned char iAddressing = 0, iFiltering = 0;
    oFile >> iAddressing >> iFiltering;
    eTextureAddressingMode = static_cast<TextureAddressingMode>(iAddressing);
    eTextureFilteringMode = static_cast<TextureFilteringMode>(iFiltering);
  }

  // The records present are those of the file's flags, whatever the setters make of them.
  unsigned int const iFileFlags = iFlags, iFileFlags2 = iFlags2;
  for (MapRecord const& oRecord : kMapRecords) {
    LoadMapRecord(oFile, static_cast<Role>(oRecord.iRole), oRecord.eKind, iFileFlags, iFileFlags2);
  }

  if (iVersion > 6) {
    // The modifier bits say which records follow; a modifier the file does not have goes.
    struct {
      TextureMappingModifier*& pModifier;
      unsigned int iFlag;
    } const aModifiers[] = {{pBaseMapModifier, kFlagBaseMapModifier}, {pEffectMapModifier, kFlagEffectMapModifier}};
    for (auto const& oEntry : aModifiers) {
      bool const bInFile = (iFileFlags & oEntry.iFlag) != 0;
      iFlags &= ~oEntry.iFlag;
      if (!bInFile) {
        DestroyModifier(oEntry.pModifier, oEntry.iFlag);
        continue;
      }
      if (oEntry.pModifier) {
        *oEntry.pModifier = TextureMappingModifier();
        oEntry.pModifier->oScaleU.SetBase(1.0f);
        oEntry.pModifier->oScaleV.SetBase(1.0f);
      }
      if (CreateModifier(oEntry.pModifier, oEntry.iFlag)) LoadModifierRecord(oFile, iVersion, *oEntry.pModifier);
    }
  }
  // The modifier bits say whether a modifier exists: older files have none to give, and their bits
  // would otherwise announce records a later save does not write.
  SetFlagBits(kFlagBaseMapModifier, pBaseMapModifier != nullptr);
  SetFlagBits(kFlagEffectMapModifier, pEffectMapModifier != nullptr);

  if (iVersion > 17) ReadColor(oFile, oFresnel);

  if (iVersion < 19 && eTextureEffectType != kTextureEffectTypeDistortion) aTextureEffectParameters[0] = 1.0f;
  if (iVersion < 12) iFlags |= kFlagDepthWrite;
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXMaterial::Reload() {
  for (unsigned int i = 0; i < kRoleCount; ++i) SetMap(static_cast<Role>(i), kMapTypeNone, nullptr);
  DestroyBaseMapModifier();
  DestroyEffectMapModifier();
  return Load();
}

bool GFXMaterial::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << static_cast<unsigned char>(eTextureEffectType);
  for (float fParameter : aTextureEffectParameters) oFile << fParameter;
  oFile << iFlags << iFlags2;
  WriteColor(oFile, oEmissive);
  WriteColor(oFile, oAmbient);
  WriteColor(oFile, oDiffuse);
  WriteColor(oFile, oSpecular);
  oFile << iShininess << iOpacity << iPriority << iDepthBias << iAlphaRef << iSurfaceID << fPreLightingEmissionFactor;
  oFile << static_cast<unsigned char>(eTextureAddressingMode) << static_cast<unsigned char>(eTextureFilteringMode);
  for (MapRecord const& oRecord : kMapRecords) SaveMapRecord(oFile, static_cast<Role>(oRecord.iRole), oRecord.eKind);
  if (pBaseMapModifier) SaveModifierRecord(oFile, *pBaseMapModifier);
  if (pEffectMapModifier) SaveModifierRecord(oFile, *pEffectMapModifier);
  WriteColor(oFile, oFresnel);
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
