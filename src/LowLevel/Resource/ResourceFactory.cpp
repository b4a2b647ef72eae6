/*
 * Keeps the registry of resources by kind: a name table for persistent ones and a plain list for
 * temporary ones, neither of which adds a reference. GetResource answers from the registry, or has
 * LoadResource create the object through the kind's creator, load it and register it. An entry
 * leaves when the resource's destructor calls the removal methods. The pending list is different:
 * it owns a reference until FinishLoading succeeds. A kind's creator must be registered before a
 * resource of that kind can be made.
 */
#include "LowLevel/Resource/ResourceFactory.h"

#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

namespace {

struct KindInfo {
  char const* pDirectory;
  char const* aExtensions[6];  // null-terminated when shorter
  bool bCanHaveReferences;
};

// By kind number, 0 to 24.
constexpr KindInfo kKinds[Resource::kTypeCount] = {
    {"", {nullptr}, false},
    {"Textures/", {"tga", "jpg", "dds", "ddz", "pvr", "etc"}, false},
    {"Meshes/", {"msh"}, true},
    {"Materials/", {"mat"}, true},
    {"Fonts/", {"fnt"}, true},
    {"Scripts/", {"lua", "lub"}, false},
    {"", {nullptr}, true},
    {"", {nullptr}, true},
    {"AIModels/", {"aim"}, true},
    {"AnimClips/", {"ani"}, false},
    {"AnimBanks/", {"anb"}, true},
    {"Skeletons/", {"ske"}, false},
    {"Sounds/", {"snd"}, false},
    {"Musics/", {"mus"}, false},
    {"Particles/", {"par"}, true},
    {"Cursors/", {"cur"}, false},
    {"Movies/", {"ogg"}, false},
    {"TextureClips/", {"txc"}, true},
    {"SoundBanks/", {"snb"}, true},
    {"HUD/", {"hud"}, true},
    {"Trails/", {"tra"}, true},
    {"TextureCubes/", {"tcm"}, true},
    {"RenderMaps/", {"rmp"}, false},
    {"HeightMaps/", {"hmp"}, false},
    {"PixelMaps/", {"pmp"}, false},
};

// The order in which extensions are matched to kinds.
struct ExtensionKind {
  char const* pExtension;
  Resource::Type eType;
};
// Leads from extension to kind, while kKinds leads from kind to extension, so a new extension goes
// into both. Entries are three lower-case letters: other lengths are refused before the search,
// and file names are lower-cased first.
constexpr ExtensionKind kExtensionOrder[] = {
    {"tga", Resource::kTypeTexture},      {"jpg", Resource::kTypeTexture},     {"dds", Resource::kTypeTexture},
    {"ddz", Resource::kTypeTexture},      {"pvr", Resource::kTypeTexture},     {"etc", Resource::kTypeTexture},
    {"msh", Resource::kTypeMesh},         {"mat", Resource::kTypeMaterial},    {"fnt", Resource::kTypeFont},
    {"lua", Resource::kTypeScript},       {"lub", Resource::kTypeScript},      {"ske", Resource::kTypeSkeleton},
    {"aim", Resource::kTypeAIModel},      {"ani", Resource::kTypeAnimClip},    {"anb", Resource::kTypeAnimBank},
    {"snd", Resource::kTypeSound},        {"mus", Resource::kTypeMusic},       {"par", Resource::kTypeParticleSystem},
    {"cur", Resource::kTypeCursor},       {"ogg", Resource::kTypeMovie},       {"txc", Resource::kTypeTextureClip},
    {"snb", Resource::kTypeSoundBank},    {"hud", Resource::kTypeHUDTemplate}, {"tra", Resource::kTypeTrail},
    {"tcm", Resource::kTypeTextureCube},  {"rmp", Resource::kTypeRenderMap},   {"hmp", Resource::kTypeHeightMap},
    {"pmp", Resource::kTypePixelMap},
};

// Two names are equal byte for byte; every empty form equals every other.
bool SameName(String const& a, String const& b) { return a.IsEmpty() ? b.IsEmpty() : a == b; }

// Releases each resource of the snapshot that the list or table still holds: a release may destroy
// other registered resources on the way (a mesh its materials), which then left the registry and are
// not touched again.
template <typename IsRegistered>
void ReleaseStillRegistered(Array<Resource*> const& aSnapshot, IsRegistered isRegistered) {
  for (unsigned int i = 0; i < aSnapshot.GetCount(); ++i) {
    // The test must look at the pointer value alone: the object behind it may already be gone.
    if (isRegistered(aSnapshot[i])) aSnapshot[i]->Release();
  }
}

}  // namespace

ResourceFactory::ResourceFactory()
    : sRootDirectory(kDefaultRootDirectory),
      aExtensionCounts{},
      sUnknownDirectory("Unknown/"),
      sUnknownExtension("xxx"),
      aCreators{},
      pLoadedCallback(nullptr),
      pLoadedCallbackData(nullptr),
      pUnloadedCallback(nullptr),
      pUnloadedCallbackData(nullptr) {
  for (int iType = 0; iType < Resource::kTypeCount; ++iType) {
    KindInfo const& oKind = kKinds[iType];
    aDirectories[iType] = oKind.pDirectory;
    unsigned int iCount = 0;
    // The bound is needed besides the null test: textures fill all six slots and have no closing
    // null, while scripts stop at 2.
    while (iCount < 6 && oKind.aExtensions[iCount]) {
      aExtensions[iType][iCount] = oKind.aExtensions[iCount];
      ++iCount;
    }
    aExtensionCounts[iType] = iCount;
  }
  Platform::DebugOutput::Write("Resource Factory created\n");
}

// Sets nothing itself, so the assignment has to cover every member; a new member must be added
// there too.
ResourceFactory::ResourceFactory(ResourceFactory const& other) { *this = other; }

ResourceFactory& ResourceFactory::operator=(ResourceFactory const& other) {
  if (&other == this) return *this;
  for (int iType = 0; iType < Resource::kTypeCount; ++iType) {
    aTemporary[iType] = other.aTemporary[iType];
    aPersistent[iType] = other.aPersistent[iType];
    aDirectories[iType] = other.aDirectories[iType];
    aExtensionCounts[iType] = other.aExtensionCounts[iType];
    for (unsigned int i = 0; i < kMaxExtensions; ++i) aExtensions[iType][i] = other.aExtensions[iType][i];
    aCreators[iType] = other.aCreators[iType];
  }
  aPending = other.aPending;
  sRootDirectory = other.sRootDirectory;
  sUnknownDirectory = other.sUnknownDirectory;
  sUnknownExtension = other.sUnknownExtension;
  pLoadedCallback = other.pLoadedCallback;
  pLoadedCallbackData = other.pLoadedCallbackData;
  pUnloadedCallback = other.pUnloadedCallback;
  pUnloadedCallbackData = other.pUnloadedCallbackData;
  return *this;
}

// Releases no resource; ReleaseAllResources is the call that gives references up. The comparison
// below keeps a destroyed copy from clearing the kernel's pointer to another factory.
ResourceFactory::~ResourceFactory() {
  // Resources that outlive the factory must not reach it from their destructors.
  if (KernelSettings::GetResourceFactory() == this) KernelSettings::SetResourceFactory(nullptr);
  Platform::DebugOutput::Write("Resource Factory destroyed\n");
}

// Kinds --------------------------------------------------------------------------------------------

bool ResourceFactory::IsKnownType(int iType) { return iType >= 1 && iType <= 24; }

bool ResourceFactory::RegisterResourceCreator(Resource::Type eType, CreateFunction pCreate) {
  // 6 and 7 lie within the range IsKnownType accepts but name no kind. A null creator is accepted
  // and leaves its kind impossible to create.
  if (!IsKnownType(eType) || eType == 6 || eType == 7) return false;
  aCreators[eType] = pCreate;
  return true;
}

ResourceFactory::CreateFunction ResourceFactory::GetResourceCreator(Resource::Type eType) const {
  return IsTableIndex(eType) ? aCreators[eType] : nullptr;
}

// Creation and look-up -----------------------------------------------------------------------------

bool ResourceFactory::CheckFileName(String const& sName) {
  return !sName.IsEmpty() && FileUtils::IsContainedRelativePath(sName);
}

Resource* ResourceFactory::GetResource(Resource::Type eType, String const& sName) {
  if (!CheckFileName(sName)) {
    Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
    return nullptr;
  }
  if (Resource* pFound = SearchResource(eType, sName)) {
    // The caller owns one reference on either path: a found resource gets a new one here, a loaded
    // one brings the first from its creation.
    pFound->AddRef();
    return pFound;
  }
  Resource* pLoaded = LoadResource(eType, sName);
  if (!pLoaded) Log::WarningF(kLogCategoryLoadSave, "Cannot load Resource '%s'", sName.GetBuffer());
  return pLoaded;
}

// The pointer is lent: no reference is added, so a caller that keeps it must add one, as
// GetResource does.
Resource* ResourceFactory::SearchResource(Resource::Type eType, String const& sName) const {
  if (!IsTableIndex(eType)) return nullptr;
  if (Resource* const* ppFound = aPersistent[eType].Get(sName)) return *ppFound;
  // Only the asked kind's temporary list: a resource of another kind under the same name is not an
  // answer, since the caller takes it for one of the kind it asked for.
  Array<Resource*> const& aList = aTemporary[eType];
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    if (SameName(aList[i]->GetName(), sName)) return aList[i];
  }
  return nullptr;
}

// Expects a name that is not registered yet, which GetResource makes sure of; otherwise the whole
// load would run only for the table to refuse the second entry.
Resource* ResourceFactory::LoadResource(Resource::Type eType, String const& sName) {
  if (KernelSettings::WillShutdown()) {
    Log::Warning(kLogCategoryLoadSave, "Cancelled resource loading because engine will shutdown");
    return nullptr;
  }
  if (eType == Resource::kTypeUnknown) {
    Log::Warning(kLogCategoryLoadSave, "Could not load resource : unknown file extension");
    return nullptr;
  }
  if (!CheckFileName(sName)) {
    Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
    return nullptr;
  }
  Resource* pResource = CreateGenericResource(eType);
  if (!pResource) return nullptr;
  // Name and flag come before Load: the path is built from the name, and on failure the destructor
  // picks the registry by the flag.
  pResource->SetName(sName);
  pResource->SetFlag(Resource::kFlagPersistent, true);
  if (!pResource->Load()) {
    // Not registered yet: its destructor finds nothing of its own to take out.
    pResource->Release();
    return nullptr;
  }
  pResource->SetFlag(Resource::kFlagReady, true);
  // Registering only after a successful load keeps a half-loaded resource from being found by
  // others.
  if (!AddPersistantResource(pResource)) {
    // A load that registered its own name on the way (it cannot be this resource) keeps the table
    // consistent only if this one goes.
    pResource->Release();
    return nullptr;
  }
  // Comes last, so the callback can already find the resource, ready and registered. Failed loads
  // do not reach it.
  if (pLoadedCallback) pLoadedCallback(eType, sName, pLoadedCallbackData);
  return pResource;
}

Resource* ResourceFactory::CreatePersistantResource(Resource::Type eType, String const& sName) {
  return CreatePersistantResource(eType, sName, true);
}

Resource* ResourceFactory::CreatePersistantResource(Resource::Type eType, String const& sName, bool bRegister) {
  if (!CheckFileName(sName)) {
    Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
    return nullptr;
  }
  // Names are unique per kind: a second resource under a registered name would take the first one's
  // entry with it when it goes.
  if (bRegister && IsTableIndex(eType) && aPersistent[eType].Contains(sName)) {
    Log::WarningF(kLogCategoryLoadSave, "Resource '%s' already exists", sName.GetBuffer());
    return nullptr;
  }
  Resource* pResource = CreateGenericResource(eType);
  if (!pResource) return nullptr;
  pResource->SetName(sName);
  pResource->SetFlag(Resource::kFlagPersistent, true);
  // Without bRegister the resource is marked persistent but stands in no table; unless it is added
  // later, its destructor finds no entry and the unloaded callback stays silent.
  if (bRegister && !AddPersistantResource(pResource)) {
    pResource->Release();
    return nullptr;
  }
  return pResource;
}

Resource* ResourceFactory::CreateTemporaryResource(Resource::Type eType) {
  Resource* pResource = CreateGenericResource(eType);
  if (!pResource) return nullptr;
  // The shared name rules out the name table; the list takes many entries of the same name. The
  // persistent flag stays clear, which leads the destructor to that list.
  pResource->SetName(kTemporaryResourceName);
  AddTemporaryResource(pResource);
  return pResource;
}

Resource* ResourceFactory::CreateGenericResource(Resource::Type eType) {
  Resource* pResource = nullptr;
  CreateFunction pCreate = GetResourceCreator(eType);
  if (!pCreate || !pCreate(pResource) || !pResource) {
    Log::Warning(kLogCategoryNone, "Cannot allocate memory for a resource");
    return nullptr;
  }
  return pResource;
}

Resource* ResourceFactory::DuplicatePersistantResource(Resource::Type eType, String const& sSourceName,
                                                       String const& sTargetName) {
  if (SameName(sSourceName, sTargetName)) return nullptr;
  if (!CheckFileName(sSourceName) || !CheckFileName(sTargetName)) {
    Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
    return nullptr;
  }
  // An AI model is first asked to duplicate itself from the loaded source. When the source does
  // not load or declines, the plain file copy below is still tried.
  if (eType == Resource::kTypeAIModel) {
    if (Resource* pSource = GetResource(eType, sSourceName)) {
      bool bDuplicated = pSource->Duplicate(sTargetName);
      pSource->Release();
      if (bDuplicated) return GetResource(eType, sTargetName);
    }
  }
  // Works on disk, not on a loaded object, and only with the kind's first extension: a script "a"
  // is copied from "a.lua", never from "a.lub".
  if (!FileUtils::CopyFileA(BuildWorkPath(eType, sSourceName), BuildWorkPath(eType, sTargetName), false)) {
    return nullptr;
  }
  return GetResource(eType, sTargetName);
}

// Adds only the dot: with the default folders a script "main" becomes "<work
// path>Resources/Scripts/main.lua". The alternative work path is not looked at.
String ResourceFactory::BuildWorkPath(int iType, String const& sName) const {
  return KernelSettings::GetWorkPath() + sRootDirectory + GetDirectory(iType) + sName + "." + GetExtension(iType, 0);
}

// Registration -------------------------------------------------------------------------------------

bool ResourceFactory::AddPersistantResource(Resource* pResource) {
  int iType = pResource->GetType();
  if (!IsTableIndex(iType)) return false;
  // The name at this moment is the key, and removal looks the entry up by the resource's name
  // again, so a registered resource must not be renamed.
  return aPersistent[iType].Add(pResource->GetName(), pResource);
}

bool ResourceFactory::RemovePersistantResource(Resource* pResource) {
  int iType = pResource->GetType();
  if (!IsTableIndex(iType)) return false;
  StringHashTable<Resource*>& oTable = aPersistent[iType];
  unsigned int iIndex;
  // A resource that is not the registered one (a copy, or one whose registration was refused) leaves
  // the entry to its owner.
  if (!oTable.GetIndex(pResource->GetName(), iIndex) || *oTable.GetAt(iIndex) != pResource) return false;
  // The entry goes before the callback runs, so a callback that asks for this name does not get
  // the dying resource.
  oTable.RemoveAt(iIndex);
  // The resource's destructor leads here when the derived part is already gone, so only kind and
  // name are handed out.
  if (pUnloadedCallback) pUnloadedCallback(pResource->GetType(), pResource->GetName(), pUnloadedCallbackData);
  return true;
}

void ResourceFactory::AddTemporaryResource(Resource* pResource) {
  int iType = pResource->GetType();
  if (IsTableIndex(iType)) aTemporary[iType].Add(pResource);
}

bool ResourceFactory::RemoveTemporaryResource(Resource* pResource) {
  int iType = pResource->GetType();
  // Found by pointer, so temporary resources may change their names or share one.
  return IsTableIndex(iType) && aTemporary[iType].Remove(pResource);
}

void ResourceFactory::ReleaseAllResources() {
  for (int iType = 0; iType < Resource::kTypeCount; ++iType) {
    // Works on a copy, because destructors take their entries out of the live list during the
    // walk. Each resource loses one reference: a count of 1 destroys it, a count of 3 leaves it
    // alive with 2. Clearing the list then drops the survivors' entries.
    Array<Resource*> aSnapshot(aTemporary[iType]);
    ReleaseStillRegistered(aSnapshot, [&](Resource* p) { return aTemporary[iType].Contains(p); });
    aTemporary[iType].RemoveAll(true);

    StringHashTable<Resource*>& oTable = aPersistent[iType];
    aSnapshot = oTable.GetValues();
    ReleaseStillRegistered(aSnapshot, [&](Resource* p) { return oTable.GetValues().Contains(p); });
    oTable.RemoveAll(true);
  }
}

// Pending resources --------------------------------------------------------------------------------

void ResourceFactory::AddPendingResource(Resource* pResource) {
  if (!pResource || aPending.Contains(pResource)) return;
  // The list's own reference keeps the resource alive while its data is awaited; it is taken only
  // when the entry was really added, to match the one release on removal.
  if (aPending.Add(pResource) != Array<Resource*>::kInvalidIndex) pResource->AddRef();
}

void ResourceFactory::RemovePendingResource(Resource* pResource) {
  if (aPending.Remove(pResource)) pResource->Release();
}

unsigned int ResourceFactory::FlushPendingResources() {
  unsigned int i = 0;
  while (i < aPending.GetCount()) {
    Resource* pResource = aPending[i];
    if (!pResource->FinishLoading()) {
      // The index moves on only past a resource that stays; after a removal the same slot holds
      // one not yet asked. With A, B and C pending and only B done, C is asked at index 1 and 2 is
      // returned.
      ++i;
      continue;
    }
    aPending.RemoveAt(i);
    pResource->Release();
  }
  return aPending.GetCount();
}

void ResourceFactory::SetResourceLoadedCallback(ResourceCallback pCallback, void* pUserData) {
  pLoadedCallback = pCallback;
  pLoadedCallbackData = pUserData;
}

void ResourceFactory::SetResourceUnloadedCallback(ResourceCallback pCallback, void* pUserData) {
  pUnloadedCallback = pCallback;
  pUnloadedCallbackData = pUserData;
}

// Kinds, folders and names -------------------------------------------------------------------------

Resource::Type ResourceFactory::GetResourceTypeFromExtension(String const& sExtension) const {
  // Expects the extension without its dot and in lower case, such as "ogg" for a movie. A wrong
  // length is reported, an unlisted extension of three letters is not.
  if (sExtension.GetLength() != 3) {
    Log::WarningF(kLogCategoryLoadSave, "Invalid file extension ( '%s' )", sExtension.GetBuffer());
    return Resource::kTypeUnknown;
  }
  for (ExtensionKind const& oEntry : kExtensionOrder) {
    if (sExtension == oEntry.pExtension) return oEntry.eType;
  }
  return Resource::kTypeUnknown;
}

Resource::Type ResourceFactory::GetResourceTypeFromFileName(String const& sFileName) const {
  unsigned int iLength = sFileName.GetLength();
  // Five characters are the least: one of name, the dot and three of extension. "a.ogg" passes
  // with its dot at index 1; "a.jpeg" fails, as index 2 holds 'j'.
  if (iLength < 5 || sFileName[iLength - 4] != '.') {
    Log::WarningF(kLogCategoryLoadSave, "Invalid file name ( '%s' ) : format must be 'filename.ext'",
                  sFileName.GetBuffer());
    return Resource::kTypeUnknown;
  }
  String sExtension = sFileName.Right(3);
  return GetResourceTypeFromExtension(sExtension.ToLower());
}

bool ResourceFactory::CanResourceTypeHaveReferences(int iType) {
  if (iType < 0) return false;
  // Numbers past the table count as having references, so kTypeAny (2147483647) answers true
  // instead of reading beyond the 25 rows.
  return iType >= Resource::kTypeCount || kKinds[iType].bCanHaveReferences;
}

bool ResourceFactory::CanResourceTypeBeStreamed(int iType) { return iType == Resource::kTypeMovie; }

String const& ResourceFactory::GetExtension(int iType, unsigned int iIndex) const {
  // Kinds 6 and 7 pass without a warning and give the empty string; so does an index past a kind's
  // last extension, such as 2 for scripts.
  if (!IsKnownType(iType)) {
    Log::Warning(kLogCategoryNone, "Unknown resource type");
    return sUnknownExtension;
  }
  // The slots past a kind's count hold the empty string; no kind fills the last one.
  return aExtensions[iType][iIndex < kMaxExtensions ? iIndex : kMaxExtensions - 1];
}

unsigned int ResourceFactory::GetExtensionCount(int iType) const {
  return IsKnownType(iType) ? aExtensionCounts[iType] : 0;
}

String const& ResourceFactory::GetDirectory(int iType) const {
  if (!IsKnownType(iType)) {
    Log::Warning(kLogCategoryNone, "Unknown resource type");
    return sUnknownDirectory;
  }
  return aDirectories[iType];
}

void ResourceFactory::SetDirectory(int iType, String const& sDirectory) {
  if (!IsKnownType(iType)) {
    Log::Warning(kLogCategoryNone, "Unknown resource type");
    return;
  }
  // The text must end in "/", since paths are joined without adding one. Resource asks for the
  // folder each time it builds a path, so resources already loaded save to the new folder as well.
  aDirectories[iType] = sDirectory;
}

char const* ResourceFactory::GetDefaultDirectory(int iType) {
  return IsTableIndex(iType) ? kKinds[iType].pDirectory : "";
}

char const* ResourceFactory::GetDefaultExtension(int iType) {
  return IsTableIndex(iType) && kKinds[iType].aExtensions[0] ? kKinds[iType].aExtensions[0] : "";
}

void ResourceFactory::DumpContent() const {
  Log::Message(kLogCategoryDebug, "==========================");
  Log::Message(kLogCategoryDebug, "Dumping Resource Factory :");
  Log::Message(kLogCategoryDebug, "==========================");
  int iLine = 0;
  // The running number is three digits at least; the alternate-form flag means nothing for integers,
  // so it is left out of the format.
  auto DumpOne = [&](Resource const* pResource, char cKind) {
    String const& sName = pResource->GetName();
    Log::MessageF(kLogCategoryDebug, "    [%.3d] '%s' (type: %c, cat: %d, ref: %d)", iLine++,
                  sName.IsEmpty() ? "Unknown" : sName.GetBuffer(), cKind, int(pResource->GetType()),
                  int(pResource->GetRefCount()));
  };
  // Kind 0 is left out. The running number goes on across kinds, with temporaries ('T') before
  // persistent ones ('P') in each.
  for (int iType = 1; iType <= 24; ++iType) {
    for (unsigned int i = 0; i < aTemporary[iType].GetCount(); ++i) DumpOne(aTemporary[iType][i], 'T');
    StringHashTable<Resource*> const& oTable = aPersistent[iType];
    for (unsigned int i = 0; i < oTable.GetCount(); ++i) {
      if (Resource const* pResource = *oTable.GetAt(i)) DumpOne(pResource, 'P');
    }
  }
  Log::Message(kLogCategoryDebug, "==========================");
}

}  // namespace Veldra::EngineCore
