// The scene file: a tag and a version byte, then size-prefixed sections in a fixed order (the
// resources the scene refers to, the render settings, the objects, the active camera, the tags and
// the managers' data). Every item added after the first versions has a version gate, so older files
// load with the values a cleared scene has.
//
// The file comes from packs and downloads: every section is read only within its size, counts
// never run past the data, and a damaged section is left at its end while the rest loads.

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneLightmapManager.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Turns the scene into a stream of sections and back. Both directions walk the same order, so a
// section added or moved on one side needs the same change on the other. The public load clears
// the scene, checks the header, reads the body, then runs what needs the complete scene: object
// updates, sectorizing and Reinit. A SectionReader's lifetime frames one section, so the next
// starts at the right place however much of it was read. Objects precede the camera and tags,
// which name them by ID, and saving uses shared tests so that counts, records, camera and tags
// agree.
constexpr unsigned int kNoCamera = 0xFFFFFFFFu;
// Longest string ReadString accepts; a longer one is skipped and read as empty.
constexpr unsigned int kMaxNameLength = 1024;
constexpr char const kImportMarker[] = "@@ImPOrT@@";
// sizeof counts the closing zero too: 11 - 1 leaves the 10 characters to compare and cut off.
constexpr unsigned int kImportMarkerLength = sizeof(kImportMarker) - 1;

// Reads one section: begun at construction, ended (the cursor put behind it) at destruction.
// Fields are taken only while the section holds them, so that a short section never lends the
// bytes of the next one; a field it lacks keeps its value.
class SectionReader {
public:
  // The size comes from the file, so the end is checked before use. At offset 100 with size 50 in
  // a file of 120 bytes, iWanted is 150 and the end becomes 120. A sum that wraps round falls
  // below the offset and also gives the file's length. If no section could be begun, the end is
  // the current offset, and no field is read.
  explicit SectionReader(File& oOfFile) : oFile(oOfFile) {
    bOpen = oFile.BeginReadSection();
    iSize = bOpen ? oFile.GetCurrentSectionSize() : 0;
    unsigned int const iWanted = oFile.GetOffset() + iSize;
    iEnd = bOpen && iWanted >= oFile.GetOffset() && iWanted <= oFile.GetLength() ? iWanted : oFile.GetLength();
    if (!bOpen) iEnd = oFile.GetOffset();
  }
  ~SectionReader() {
    // Only a section that was begun is ended. As this happens when the reader goes out of scope,
    // each reader needs a block of its own: two alive together would nest their sections instead
    // of following one another.
    if (bOpen) oFile.EndReadSection();
  }
  SectionReader(SectionReader const&) = delete;
  SectionReader& operator=(SectionReader const&) = delete;

  bool IsEmpty() const { return iSize == 0; }
  // The offset is compared with the end first, because the unsigned subtraction would wrap to a
  // huge number once the cursor is past the end.
  bool Has(unsigned int iBytes) const { return oFile.GetOffset() <= iEnd && iEnd - oFile.GetOffset() >= iBytes; }
  template <typename T>
  void Read(T& oValue) {
    // Suits types that take exactly sizeof(T) bytes in the stream; strings have a length in front
    // and go through ReadString.
    if (Has(sizeof(T))) oFile >> oValue;
  }
  void ReadFloats(float* pValues, unsigned int iCount) {
    for (unsigned int i = 0; i < iCount; ++i) Read(pValues[i]);
  }
  // Empty when the section does not hold the whole string.
  void ReadString(String& sValue) {
    sValue = String();
    if (!Has(4)) return;
    unsigned int iLength = 0;
    // The length is only peeked at, without moving the cursor, since GetSecureString reads it
    // again itself.
    std::memcpy(&iLength, oFile.GetStream().GetDataAt(oFile.GetOffset()), 4);
    if (iLength > kMaxNameLength || !Has(4 + iLength)) {
      // A refused string is stepped over so that the fields behind it still line up. A length of
      // 2000 with 2004 bytes left skips those 2004; with fewer left the cursor goes to the
      // section's end and the later fields keep their values.
      oFile.Forward(Has(4 + iLength) ? 4 + iLength : iEnd - oFile.GetOffset());
      return;
    }
    oFile.GetSecureString(sValue, kMaxNameLength);
  }

private:
  File& oFile;
  bool bOpen;
  unsigned int iSize;
  unsigned int iEnd;
};

// The name a resource is saved under: an imported resource's marker is not written.
String NameForSave(String const& sName) {
  // The length test comes first so that memcmp does not run past the end of a name shorter than
  // the marker.
  if (sName.GetLength() >= kImportMarkerLength &&
      std::memcmp(sName.GetBuffer(), kImportMarker, kImportMarkerLength) == 0) {
    return sName.Right(sName.GetLength() - kImportMarkerLength);
  }
  return sName;
}

// No texture gives an empty name, which LoadSettingsTexture takes as no texture, without a
// warning.
String TextureNameForSave(GFXTexture const* pTexture) {
  return pTexture ? NameForSave(pTexture->GetName()) : String();
}

}  // namespace

// Paths -----------------------------------------------------------------------------------------------

String Scene::BuildLoadPath() const {
  // The root directory goes between the pack folder and the rest of the name. If the folder takes
  // 5 characters of a 12-character name, the path is the work path, those 5, the root directory,
  // the last 7 and the extension.
  SceneFactory* pFactory = GetFactory();
  String const sFolder = ExtractPackName(false);
  return Kernel::GetInstance()->GetWorkPath() + sFolder +
         (pFactory ? pFactory->GetRootDirectory() : String(SceneFactory::kDefaultRootDirectory)) +
         sName.Right(sName.GetLength() - sFolder.GetLength()) + "." + kFileExtension;
}

// The whole name follows the root directory here, so for a name with a pack folder this is not the
// path BuildLoadPath gives; without one the two are equal.
String Scene::BuildSavePath() const {
  SceneFactory* pFactory = GetFactory();
  return Kernel::GetInstance()->GetWorkPath() +
         (pFactory ? pFactory->GetRootDirectory() : String(SceneFactory::kDefaultRootDirectory)) + sName + "." +
         kFileExtension;
}

// On true the file is open with the cursor on the body, and closing it is up to the caller. On
// false it is not left open.
bool Scene::OpenForLoadAndCheckHeader(File& oFile, unsigned char& iVersion) {
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a scene file an empty file name");
    return false;
  }
  // Scene names come from game files and scripts: a name that would leave the work path opens nothing.
  if (!FileUtils::IsContainedRelativePath(sName)) {
    Log::WarningF(kLogCategoryLoadSave, "Bad scene file name ( '%s' )", sName.GetBuffer());
    return false;
  }
  String const sPath = BuildLoadPath();
  if (!oFile.OpenForLoad(sPath, true)) return false;
  String sTag;
  oFile.GetSecureString(sTag, 3);
  if (!(sTag == kFileTag)) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load scene file '%s' with a bad magic number", sPath.GetBuffer());
    oFile.Close();
    return false;
  }
  iVersion = 0;
  oFile >> iVersion;
  // Without its version byte the file would be read as version 0, a body it does not hold.
  if (oFile.HasReadPastEnd()) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load scene file '%s' without a version", sPath.GetBuffer());
    oFile.Close();
    return false;
  }
  // A newer file is warned about, not refused: its body is read in the newest layout known here,
  // and bytes added at the end of a section are passed over when that section ends.
  if (iVersion > kFileVersion) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load file '%s' which has been saved in a more recent format...",
                  sPath.GetBuffer());
    iVersion = kFileVersion;
  }
  return true;
}

// Load ------------------------------------------------------------------------------------------------

bool Scene::Load() {
  if (IsLoaded()) {
    Log::Warning(kLogCategoryLoadSave, "Scene already loaded...");
    return true;
  }
  // Clearing comes before the file is opened, so a failed load leaves an empty scene. It also
  // supplies the values kept by fields that an old or short file lacks.
  Clear();
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion)) return false;
  Load(oFile, iVersion);
  oFile.Close();
  // Updates wait until the whole body is read, and start from the parentless objects only.
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!pObject->HasParent()) pObject->Update(true);
  }
  // Runs for a scene whose stored sectors were absent or gave only a flat root. A failure is
  // logged and the load goes on.
  if (pSectorManager && pSectorManager->IsRootSectorFlat()) {
    Log::MessageF(kLogCategoryLoadSave, "Sectorizing scene '%s'", sName.GetBuffer());
    if (!pSectorManager->Sectorize()) {
      Log::WarningF(kLogCategoryLoadSave, "Scene '%s' sectorization failed", sName.GetBuffer());
    }
  }
  // The terrain's nodes were made before the stored sectors were read.
  if (pTerrain) pTerrain->GetChunkTree().UpdateNodesSectors();
  Reinit();
  Log::MessageF(kLogCategoryLoadSave, "Scene '%s' loaded (%d objects, memory used: %d)", sName.GetBuffer(),
                int(CountLastingObjects()), int(Memory::GetAllocSize()));
  SetFlag(kFlagLoaded, true);
  // Old files are brought to the current format by the editor, which owns them; a player only
  // reads what it was given.
  if (iVersion < 7 && Kernel::GetInstance()->GetMode() == Kernel::kModeEditor) Save();
  SetModified(false);
  StopPreloading();
  if (SceneFactory* pFactory = GetFactory()) pFactory->OnSceneLoaded(this);
  return true;
}

// The flag has to go first, as Load returns at once for a loaded scene. If the file cannot be
// opened, the previous content is already gone and the flag stays off.
bool Scene::Reload() {
  SetFlag(kFlagLoaded, false);
  return Load();
}

// Reads the body behind the header. A manager's section is opened even when this scene has no such
// manager, because the cursor must still pass it. The result is true even for damaged data.
bool Scene::Load(File& oFile, unsigned char iVersion) {
  Kernel* pKernel = Kernel::GetInstance();
  // Resource names in the file are relative to the scene's pack: LoadSettingsTexture puts the
  // current pack name in front of them. The push needs its pop at the end, so an early return in
  // between would leave the wrong pack current.
  pKernel->PushPackName(ExtractPackName(false));
  // The list of referenced resources is passed over unread; LoadReferencedResources is what reads
  // it, and the items below fetch their own resources.
  if (iVersion > 23) {
    SectionReader oSkipped(oFile);
  }
  LoadSettings(oFile, iVersion);
  if (iVersion >= 7) {
    LoadObjects(oFile, iVersion);
  } else {
    LoadObjectsBefore7(oFile, iVersion);
  }
  // The camera ID stands outside any section, so its four bytes are checked by hand. The object
  // must be in the scene already, and an ID that belongs to something other than a camera leaves
  // no active camera.
  if (iVersion > 5 && oFile.GetOffset() + 4 <= oFile.GetLength()) {
    unsigned int iCameraID = kNoCamera;
    oFile >> iCameraID;
    SetActiveCamera(nullptr);
    Object* pCamera = iCameraID != kNoCamera ? GetObjectWithID(iCameraID) : nullptr;
    if (pCamera && (pCamera->GetType() & Object::kTypeCamera)) SetActiveCamera(pCamera);
  }
  if (iVersion > 11) LoadObjectTags(oFile);
  if (iVersion > 7) {
    SectionReader oSection(oFile);
    if (pNavigationManager) pNavigationManager->Load(oFile);
  }
  if (iVersion > 8) {
    SectionReader oSection(oFile);
    if (pSoundManager) pSoundManager->Load(oFile);
  }
  if (iVersion > 15) {
    SectionReader oSection(oFile);
    if (pLightmapManager) pLightmapManager->Load(oFile);
  }
  if (iVersion > 17) {
    // An empty section means the scene has no terrain.
    SectionReader oSection(oFile);
    if (!oSection.IsEmpty() && CreateTerrain()) pTerrain->Load(oFile);
    // Done after the terrain's data is read, so that the static geometry is built from the loaded
    // terrain and not from the fresh one.
    if (pTerrain && pDynamicsManager) pDynamicsManager->ODERebuildSceneStaticGeom();
  }
  if (iVersion > 21) {
    SectionReader oSection(oFile);
    if (pSectorManager) pSectorManager->Load(oFile, iVersion);
  }
  {
    // Edition data is only the editor's; the player skips it.
    SectionReader oSection(oFile);
    if (oSection.IsEmpty()) {
      Log::Message(kLogCategoryLoadSave, "No edition data found");
    } else if (pEditionManager) {
      pEditionManager->Load(oFile);
    }
  }
  // The objects' records say which were selected when the scene was saved.
  if (pEditionManager) pEditionManager->RebuildObjectSelectionFromScene();
  pKernel->PopPackName();
  return true;
}

// The result carries a reference that the caller must release. A missing texture is only a
// warning, and the caller then leaves the setting as it was.
GFXTexture* Scene::LoadSettingsTexture(String const& sTextureName, char const* pWarning) {
  if (sTextureName.IsEmpty()) return nullptr;
  ResourceFactory* pFactory = GetResourceFactory();
  Resource* pTexture =
      pFactory ? pFactory->GetResource(Resource::kTypeTexture, Kernel::GetInstance()->GetPackName() + sTextureName)
               : nullptr;
  if (!pTexture) Log::Warning(kLogCategoryLoadSave, pWarning);
  return static_cast<GFXTexture*>(pTexture);
}

// The order of the sections is the file's, not that of the version numbers: contrast, gated at 32,
// comes before bloom, gated at 13. Inside a section newer fields follow older ones, so each gate
// must stay in its place or later fields would read the wrong bytes.
void Scene::LoadSettings(File& oFile, unsigned char iVersion) {
  SceneRenderSettings& r = oRenderSettings;
  if (iVersion > 9) {
    SectionReader s(oFile);
    s.Read(r.fClipVisibility);
    s.Read(r.fFadeVisibility);
    if (iVersion >= 14) {
      s.Read(r.fClipShadow);
      s.Read(r.fFadeShadow);
    }
    if (iVersion >= 26) {
      s.Read(r.fClipPerPixelLighting);
      s.Read(r.fClipSpecularLighting);
      s.Read(r.fFadeSpecularLighting);
      s.Read(r.fClipNormalMapping);
    }
    if (iVersion >= 27) s.Read(r.fFadeNormalMapping);
    if (iVersion >= 28) {
      s.Read(r.fShadowFadeDistance);
      s.Read(r.fShadowClipDistance);
    }
  }
  {
    SectionReader s(oFile);
    if (!s.IsEmpty()) {
      s.Read(r.fFogDensity);
      s.Read(r.oFogColor);
      // One byte of switches and a four-byte level make 5. Without this test a short section would
      // leave iSwitches at 0 and turn both fogs off. A byte of 2 means height fog alone, 3 means
      // both.
      if (iVersion >= 21 && s.Has(5)) {
        unsigned char iSwitches = 0;
        s.Read(iSwitches);
        r.bDistanceFog = (iSwitches & 0x1) != 0;
        r.bHeightFog = (iSwitches & 0x2) != 0;
        s.Read(r.fHeightFogLevel);
      }
    }
  }
  if (iVersion > 16) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.ReadFloats(r.aLevels, 4);
  }
  if (iVersion > 16) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.ReadFloats(r.aSaturation, 4);
  }
  if (iVersion > 31) {
    SectionReader s(oFile);
    // Two more floats follow, written as 1 and not used.
    s.Read(r.fContrastMaster);
  }
  if (iVersion > 12) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) {
      s.Read(r.fBloomExposure);
      s.Read(r.fBloomThreshold);
      s.Read(r.fBloomKernelSize);
      if (iVersion >= 15) s.Read(r.fBloomColoring);
      if (iVersion >= 25) s.Read(r.fBloomMotionBlur);
    }
  }
  if (iVersion > 19) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.ReadFloats(r.aMonochrome, 4);
  }
  if (iVersion > 28) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.ReadFloats(r.aSSAO, 5);
  }
  if (iVersion > 28) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.ReadFloats(r.aDepthOutline, 5);
  }
  if (iVersion > 1) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) s.Read(r.oAmbientColor);
  }
  if (iVersion > 2) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) {
      s.Read(r.oBackgroundColor);
      if (iVersion >= 11) {
        String sTexture;
        s.ReadString(sTexture);
        if (GFXTexture* pTexture = LoadSettingsTexture(sTexture, "Could not load texture")) {
          r.SetBackgroundTexture(pTexture);
          // The settings hold their own reference by now; this drops the one LoadSettingsTexture
          // gave.
          pTexture->Release();
        }
      }
      if (iVersion >= 23) {
        s.Read(r.oBackgroundUVOffset.x);
        s.Read(r.oBackgroundUVOffset.y);
        s.Read(r.oBackgroundUVScale.x);
        s.Read(r.oBackgroundUVScale.y);
      }
    }
  }
  if (iVersion > 18) {
    SectionReader s(oFile);
    s.Read(r.oSkyBoxColor);
    for (unsigned int iFace = 0; iFace < SceneRenderSettings::kSkyBoxFaceCount; ++iFace) {
      String sTexture;
      // The name is read for each face, with or without a texture, so that the next face starts at
      // its own string.
      s.ReadString(sTexture);
      if (GFXTexture* pTexture = LoadSettingsTexture(sTexture, "Could not load skybox texture")) {
        r.SetSkyBoxTexture(iFace, pTexture);
        pTexture->Release();
      }
    }
  }
  if (iVersion > 30) LoadOceanSettings(oFile, iVersion);
  if (iVersion > 3) {
    SectionReader s(oFile);
    if (!s.IsEmpty()) {
      s.Read(r.oShadowAmbientColor);
      if (iVersion >= 34) s.Read(r.iShadowAttenuationMode);
    }
  }
}

bool Scene::LoadOceanSettings(File& oFile, unsigned char iVersion) {
  SectionReader s(oFile);
  // A section below the minimum size is passed over whole, and the ocean keeps its values.
  if (s.Has(SceneOcean::kMinSectionSize)) oOcean.Load(oFile, iVersion);
  return true;
}

// Works in two passes to preserve the saved IDs, which the camera and tags refer to. With stored
// IDs 5, 5 and 6, the first 5 and the 6 enter as they are, and the second 5 waits. Renumbering it
// at once could give it the 6 that a later record still needs.
void Scene::LoadObjects(File& oFile, unsigned char iVersion) {
  unsigned int iCount = 0;
  oFile >> iCount;
  Array<Object*> aSetAside;
  // Each object takes at least its section's size field: a count the data cannot hold ends with it.
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 4 <= oFile.GetLength(); ++i) {
    Object* pObject = LoadObjectRecord(oFile, iVersion);
    if (!pObject) continue;
    if (AddObject(pObject, false)) {
      // The scene has its own reference now. An object set aside keeps the creation reference
      // instead, until the second pass releases it; one that cannot be listed is let go here.
      pObject->Release();
    } else if (aSetAside.Add(pObject) == Array<Object*>::kInvalidIndex) {
      pObject->Release();
    }
  }
  // Must come between the passes: the new IDs below are drawn from this counter, which has to know
  // every ID taken so far.
  ComputeNextValidObjectID();
  for (unsigned int i = 0; i < aSetAside.GetCount(); ++i) {
    Object* pObject = aSetAside[i];
    if (AddObject(pObject, true)) {
      Log::WarningF(kLogCategoryLoadSave, "Changed ID of object '%s' to %#.8x", pObject->GetEditionName(),
                    pObject->GetID());
    }
    pObject->Release();
  }
}

// Here a refused object is renumbered on the spot, without waiting for the rest of its group. The
// counter is brought up to date after each group.
void Scene::LoadObjectsBefore7(File& oFile, unsigned char iVersion) {
  // Seven groups: group, dummy, camera, shape, light, sfx and sensor objects.
  for (unsigned int iGroup = 0; iGroup < 7 && oFile.GetOffset() + 4 <= oFile.GetLength(); ++iGroup) {
    unsigned int iCount = 0;
    oFile >> iCount;
    for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 4 <= oFile.GetLength(); ++i) {
      Object* pObject = LoadObjectRecord(oFile, iVersion);
      if (!pObject) continue;
      if (!AddObject(pObject, false)) {
        Log::WarningF(kLogCategoryLoadSave, "Changed ID of object '%s'", pObject->GetEditionName());
        AddObject(pObject, true);
      }
      pObject->Release();
    }
    ComputeNextValidObjectID();
  }
}

// The record's own header gives its type and version; a record whose header cannot be read leaves
// an empty dummy object, added all the same.
Object* Scene::LoadObjectRecord(File& oFile, unsigned char) {
  SectionReader oSection(oFile);
  ObjectFactory* pFactory = GetObjectFactory();
  // An empty record gives null, which both callers skip without ending their loop.
  if (oSection.IsEmpty() || !pFactory) return nullptr;
  // The object starts with type 0, as the type is known only once Load reads the record. The
  // caller gets the creation reference.
  Object* pObject = pFactory->CreateObject(0u, 0);
  if (pObject) pObject->Load(oFile);
  return pObject;
}

void Scene::LoadObjectTags(File& oFile) {
  SectionReader s(oFile);
  unsigned int iCount = 0;
  s.Read(iCount);
  // The smallest entry takes 8 bytes, a string's length field and an ID, so a false count ends
  // with the data. Both parts are read before the tag is tested, which keeps the entries in step
  // when a tag is empty.
  for (unsigned int i = 0; i < iCount && s.Has(8); ++i) {
    String sTag;
    unsigned int iObjectID = 0;
    s.ReadString(sTag);
    s.Read(iObjectID);
    if (!sTag.IsEmpty()) AddObjectTag(sTag, iObjectID);
  }
}

// Replaces the preload list with the one the file holds. An entry needs at least 5 bytes, one for
// the type and four for the name's length; entries without a name are dropped.
bool Scene::LoadReferencedResources(File& oFile) {
  SectionReader s(oFile);
  unsigned int iCount = 0;
  s.Read(iCount);
  aPreloadList.RemoveAll(true);
  for (unsigned int i = 0; i < iCount && s.Has(5); ++i) {
    unsigned char iType = 0;
    String sResourceName;
    s.Read(iType);
    s.ReadString(sResourceName);
    if (!sResourceName.IsEmpty()) aPreloadList.Add(ResourceRef(iType, sResourceName));
  }
  return true;
}

// Save ------------------------------------------------------------------------------------------------

unsigned int Scene::CountSaveableObjects() const {
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    if (IsSaveable(*oObjects.GetAt(i))) ++iCount;
  }
  return iCount;
}

bool Scene::Save() {
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to save a scene file an empty file name");
    return false;
  }
  if (!FileUtils::IsContainedRelativePath(sName)) {
    Log::WarningF(kLogCategoryLoadSave, "Bad scene file name ( '%s' )", sName.GetBuffer());
    return false;
  }
  // The name and integrity checks come before the file is opened, so a refused save leaves the
  // file already there untouched.
  if (!CheckIntegrity(true)) {
    Log::ErrorF(kLogCategoryLoadSave, "Integrity check failed on scene '%s'", sName.GetBuffer());
    return false;
  }
  File oFile;
  // A small first room: the stream doubles its block as the save grows, so a large scene copies
  // itself a few times while a small one does not map and clear tens of megabytes it never writes.
  if (!oFile.OpenForSave(BuildSavePath(), true, 65536)) return false;
  oFile << String(kFileTag) << kFileVersion;
  Save(oFile);
  // The modified flag is cleared only after the file has closed successfully; after a failure the
  // scene still counts as unsaved.
  if (!oFile.Close()) return false;
  SetModified(false);
  Log::MessageF(kLogCategoryLoadSave, "Saved scene '%s' ( %d objects )", sName.GetBuffer(), int(CountLastingObjects()));
  return true;
}

// Writes the current layout without version gates, in the order the inner Load reads. An absent
// manager or terrain still writes its empty section, otherwise the sections after it would be read
// as the wrong ones.
bool Scene::Save(File& oFile) {
  SaveReferencedResources(oFile);
  SaveSettings(oFile);
  SaveObjects(oFile);
  // A camera that is temporary, or sits under a temporary object, is not in the file, so the
  // no-camera value is written in place of an ID that would find nothing.
  oFile << (pActiveCamera && IsWrittenBySave(pActiveCamera) ? pActiveCamera->GetID() : kNoCamera);
  SaveObjectTags(oFile);
  oFile.BeginWriteSection();
  if (pNavigationManager) pNavigationManager->Save(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  if (pSoundManager) pSoundManager->Save(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  if (pLightmapManager) pLightmapManager->Save(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();  // terrain
  if (pTerrain) pTerrain->Save(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  if (pSectorManager) pSectorManager->Save(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();  // edition
  if (pEditionManager) pEditionManager->Save(oFile);
  oFile.EndWriteSection();
  return true;
}

// Written first so that the list can be read without going through the objects.
bool Scene::SaveReferencedResources(File& oFile) {
  Array<ResourceRef> aList;
  SearchReferencedResources(Object::kTypeAll, Resource::kTypeAny, aList, false, true, true);
  oFile.BeginWriteSection();
  oFile << aList.GetCount();
  for (unsigned int i = 0; i < aList.GetCount(); ++i) oFile << aList[i].GetType() << NameForSave(aList[i].GetName());
  oFile.EndWriteSection();
  return true;
}

void Scene::SaveSettings(File& oFile) {
  SceneRenderSettings const& r = oRenderSettings;
  oFile.BeginWriteSection();
  oFile << r.fClipVisibility << r.fFadeVisibility << r.fClipShadow << r.fFadeShadow << r.fClipPerPixelLighting
        << r.fClipSpecularLighting << r.fFadeSpecularLighting << r.fClipNormalMapping << r.fFadeNormalMapping
        << r.fShadowFadeDistance << r.fShadowClipDistance;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  // The two switches share one byte: distance fog alone gives 1, height fog alone 2, both 3.
  oFile << r.fFogDensity << r.oFogColor
        << static_cast<unsigned char>((r.bDistanceFog ? 0x1 : 0) | (r.bHeightFog ? 0x2 : 0)) << r.fHeightFogLevel;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  for (float f : r.aLevels) oFile << f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  for (float f : r.aSaturation) oFile << f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << r.fContrastMaster << 1.0f << 1.0f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << r.fBloomExposure << r.fBloomThreshold << r.fBloomKernelSize << r.fBloomColoring << r.fBloomMotionBlur;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  for (float f : r.aMonochrome) oFile << f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  for (float f : r.aSSAO) oFile << f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  for (float f : r.aDepthOutline) oFile << f;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << r.oAmbientColor;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << r.oBackgroundColor << TextureNameForSave(r.pBackgroundTexture) << r.oBackgroundUVOffset
        << r.oBackgroundUVScale;
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  oFile << r.oSkyBoxColor;
  // A face without a texture writes an empty name, as the loader tells the faces apart only by
  // their position.
  for (GFXTexture const* pTexture : r.aSkyBox) oFile << TextureNameForSave(pTexture);
  oFile.EndWriteSection();
  SaveOceanSettings(oFile);
  oFile.BeginWriteSection();
  oFile << r.oShadowAmbientColor << r.iShadowAttenuationMode;
  oFile.EndWriteSection();
}

bool Scene::SaveOceanSettings(File& oFile) {
  oFile.BeginWriteSection();
  oOcean.Save(oFile);
  oFile.EndWriteSection();
  return true;
}

// Sub-objects count too, so the number in the log can be higher than the number of records
// written.
unsigned int Scene::CountLastingObjects() const {
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    if (!(*oObjects.GetAt(i))->IsTemporary()) ++iCount;
  }
  return iCount;
}

// Sub-objects are written inside their group's record.
bool Scene::IsSaveable(Object const* pObject) {
  return !pObject->HasParent() && IsWrittenBySave(pObject);
}

// Climbs from the object to its topmost parent, and one temporary object on the way rules it out:
// a lasting camera inside a temporary group is not written, because the group's record is missing.
// Null gives false.
bool Scene::IsWrittenBySave(Object const* pObject) {
  for (; pObject; pObject = pObject->GetParent()) {
    if (pObject->IsTemporary()) return false;
    if (!pObject->HasParent()) return true;
  }
  return false;
}

void Scene::SaveObjects(File& oFile) {
  oFile << CountSaveableObjects();
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!IsSaveable(pObject)) continue;
    oFile.BeginWriteSection();
    pObject->Save(oFile);
    oFile.EndWriteSection();
  }
}

// The count stands in front of the entries, so the tags are gone through twice with the same test.
// That test accepts sub-objects, unlike IsSaveable, because they are in the file inside their
// group's record and can carry tags.
void Scene::SaveObjectTags(File& oFile) {
  oFile.BeginWriteSection();
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < oTags.GetCount(); ++i) {
    if (IsWrittenBySave(*oTags.GetAt(i))) ++iCount;
  }
  oFile << iCount;
  for (unsigned int i = 0; i < oTags.GetCount(); ++i) {
    Object const* pObject = *oTags.GetAt(i);
    if (IsWrittenBySave(pObject)) oFile << *oTags.GetKeyAt(i) << pObject->GetID();
  }
  oFile.EndWriteSection();
}

}  // namespace Veldra::EngineCore
