// The kernel as the engine's meeting point with its host: the callbacks the host installs and the
// forwarders built on them, the work paths, the pack-name stack, the last script error and the log
// categories. Every forwarder is safe without its callback.

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scripting/Script.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelDisplay.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Stores the functions a host installs and turns engine calls into calls of them, handing back the
// user-data pointer that was stored beside the function. Cache requests that name a file pass
// through CheckCacheFileName, and those that reach a callback first have the name turned into a
// path by GetCachePath, whose empty result stops the request. Pack installs share the add-file and
// file-status callbacks with the cache but skip that naming step. Network requests also write the
// status into pNetworkInfos before the host is called. A host must set its callbacks before the
// matching requests are made, as a request that finds none is dropped, not queued.
char const kCacheNotAvailable[] = "Cache system not available...";
char const kPackInstallNotAvailable[] = "Pack install system not available...";
char const kOpenURLNotAvailable[] = "OpenURL system not available...";
char const kNetworkingNotAvailable[] = "Networking system not available...";

// "filename.ext" that stays inside the cache: names come from scripts and plug-ins, and the host's
// cache places the file under the path it is given.
bool CheckCacheFileName(String const& sName) {
  // The length test comes first because the index is unsigned: a shorter name would wrap round in
  // iLength - 4. Five characters is the least that fits, as in "a.tga", where the dot is at index
  // 1. The extension has to be exactly three characters, so "photo.jpeg" is refused: its index 6
  // holds 'j', not the dot.
  unsigned int iLength = sName.GetLength();
  if (iLength >= 5 && sName[iLength - 4] == '.' && FileUtils::IsContainedRelativePath(sName)) return true;
  Log::WarningF(kLogCategoryDebug, "Cache : invalid file name ( '%s' ) : format must be 'filename.ext'",
                sName.GetBuffer());
  return false;
}

}  // namespace

// Client type, work paths and pack names ----------------------------------------------------------

void Kernel::SetClientType(ClientType eType) {
  eClientType = eType;
  // PakFile holds its own copy of the type, so a change has to come through here to reach both.
  PakFile::SetClientType(unsigned(eType));
}

// The path is kept twice, here and in KernelSettings, and both copies are read:
// IsScriptReadablePath asks KernelSettings, while GetCacheFileProperty uses sWorkPath. Setting
// just one would make the two disagree.
void Kernel::SetWorkPath(String const& sPath) {
  sWorkPath = sPath;
  KernelSettings::SetWorkPath(sWorkPath);
}

void Kernel::SetAlternativeWorkPath(String const& sPath) {
  sAlternativeWorkPath = sPath;
  KernelSettings::SetAlternativeWorkPath(sAlternativeWorkPath);
}

// The tests run in order and the first that decides wins. The work path is accepted before
// anything else, even with no game running or when it overlaps a player data folder. Past that
// point a current game is needed, the player data folders are refused, and what remains must be
// visible inside the pack's folder.
bool Kernel::IsScriptReadablePath(String const& sPath) const {
  if (FileUtils::IsInsideFolder(sPath, KernelSettings::GetWorkPath())) return true;
  if (!pCurrentGame) return false;
  // A pack named without a folder ("game.zpa", as the player names one it is given from the current
  // folder) lies in the current folder, though its game keeps "/" as the pack folder: taken as it
  // stands, that would give its scripts the whole disk.
  String const& sPackPath = pCurrentGame->GetPackPath();
  // FindLast gives a negative result when there is no slash, so "game.zpa" counts as bare and
  // "/games/game.zpa" does not. An empty pack path is not bare either and falls back to
  // GetPackDirectory.
  bool const bBareName = !sPackPath.IsEmpty() && sPackPath.FindLast("/") < 0;
  // A pack kept in a home folder has the player's settings and every game's saves below its folder,
  // and hidden folders such as a user's keys beside it: its game's data is what it may read there.
  for (unsigned int i = 0; i < aPlayerDataFolders.GetCount(); ++i) {
    // This refusal must stay ahead of the pack folder test below, which would otherwise accept a
    // data folder lying under the pack's folder.
    if (FileUtils::IsInsideFolder(sPath, aPlayerDataFolders[i])) return false;
  }
  return FileUtils::IsVisibleInsideFolder(sPath, bBareName ? String(".") : pCurrentGame->GetPackDirectory());
}

bool KernelDisplay::SwitchGameToWindowed() {
  GameFactory* pFactory = Kernel::GetInstance()->GetGameFactory();
  Game* pGame = pFactory ? pFactory->GetGameAt(0) : nullptr;
  if (!pGame) return false;
  // Changing the option can run host code that lets go of the game, so a reference is held across
  // the call and pGame stays valid until the Release.
  pGame->AddRef();
  pGame->SetOption(Game::kOptionFullscreen, 0, true);
  pGame->Release();
  return true;
}

// Pushes nest, and each needs its own PopPackName, which does not check for an empty stack. After
// pushing "a" and then "b", GetPackName gives "b"; one pop brings back "a", and a second brings
// back the default name.
void Kernel::PushPackName(String const& sName) { aPackNames.Add(sName); }

void Kernel::PopPackName() { aPackNames.RemoveLast(); }

// The result is a reference to the stored name, so a caller that needs it beyond the next push or
// pop must copy it.
String const& Kernel::GetPackName() const { return aPackNames.IsEmpty() ? sDefaultPackName : aPackNames.GetLast(); }

// Last script error --------------------------------------------------------------------------------

// The new reference is taken before the old one goes: the same script stored again keeps its count
// and cannot be freed on the way.
void Kernel::SetLastAIErrorScript(Script* pScript) {
  if (pScript) pScript->AddRef();
  if (pLastAIErrorScript) pLastAIErrorScript->Release();
  pLastAIErrorScript = pScript;
}

// Takes the new reference before dropping the old, for the same reason as the script above.
// Passing null just releases the model held. The script and the model are set separately, so a
// caller recording a new error has to update both.
void Kernel::SetLastAIErrorModel(AIModel* pModel) {
  if (pModel) pModel->AddRef();
  if (pLastAIErrorModel) pLastAIErrorModel->Release();
  pLastAIErrorModel = pModel;
}

// Log categories -----------------------------------------------------------------------------------

void Kernel::RegisterLogCategories() {
  // kLogCategoryNone gets no name here, although the forwarders below log their "not available"
  // warnings under it.
  Log::RegisterCategory(kLogCategoryDebug, "Debug");
  Log::RegisterCategory(kLogCategoryRendering, "Rendering");
  Log::RegisterCategory(kLogCategoryLoadSave, "Load/Save");
  Log::RegisterCategory(kLogCategoryImportExport, "Import/Export");
  Log::RegisterCategory(kLogCategoryScripting, "Scripting");
  Log::RegisterCategory(kLogCategoryGame, "Game");
  Log::RegisterCategory(kLogCategorySound, "Sound");
  Log::RegisterCategory(kLogCategoryHUD, "HUD");
  Log::RegisterCategory(kLogCategoryAnimation, "Animation");
  Log::RegisterCategory(kLogCategoryNetwork, "Network");
}

// Callback setters ---------------------------------------------------------------------------------

void Kernel::SetCacheAddFileCallback(CacheAddFileCallback pCallback, void* pUserData) {
  // Install uses this callback too, with an empty path, so a host has to handle both kinds of
  // request in one function. As in the setters that follow, the user data is kept as a bare
  // pointer: the host owns it and must keep it valid until the callback is replaced or cleared.
  pCacheAddFileCallback = pCallback;
  pCacheAddFileUserData = pUserData;
}

void Kernel::SetCacheGetFileStatusCallback(CacheGetFileStatusCallback pCallback, void* pUserData) {
  // Also answers IsInstalled and GetInstallationStatus, which pass a pack's URI where the cache
  // passes a file path.
  pCacheGetFileStatusCallback = pCallback;
  pCacheGetFileStatusUserData = pUserData;
}

void Kernel::SetCachePauseFileReceiveCallback(CachePauseFileReceiveCallback pCallback, void* pUserData) {
  pCachePauseFileReceiveCallback = pCallback;
  pCachePauseFileReceiveUserData = pUserData;
}

void Kernel::SetCacheResumeFileReceiveCallback(CacheResumeFileReceiveCallback pCallback, void* pUserData) {
  pCacheResumeFileReceiveCallback = pCallback;
  pCacheResumeFileReceiveUserData = pUserData;
}

void Kernel::SetCacheGetFileSendStatusCallback(CacheGetFileSendStatusCallback pCallback, void* pUserData) {
  pCacheGetFileSendStatusCallback = pCallback;
  pCacheGetFileSendStatusUserData = pUserData;
}

void Kernel::SetCacheCreateFileCallback(CacheCreateFileCallback pCallback, void* pUserData) {
  pCacheCreateFileCallback = pCallback;
  pCacheCreateFileUserData = pUserData;
}

void Kernel::SetCacheDeleteFileCallback(CacheDeleteFileCallback pCallback, void* pUserData) {
  pCacheDeleteFileCallback = pCallback;
  pCacheDeleteFileUserData = pUserData;
}

void Kernel::SetCacheSendFileCallback(CacheSendFileCallback pCallback, void* pUserData) {
  pCacheSendFileCallback = pCallback;
  pCacheSendFileUserData = pUserData;
}

void Kernel::SetCacheClearCallback(CacheClearCallback pCallback, void* pUserData) {
  pCacheClearCallback = pCallback;
  pCacheClearUserData = pUserData;
}

// Clears the user data along with each function, so no pointer to a departing host's object is
// left behind. Pack installs and their status stop working as well, since they run on two of these
// callbacks; the launch, URL and network callbacks stay in place.
void Kernel::ClearCacheCallbacks() {
  SetCacheAddFileCallback(nullptr, nullptr);
  SetCacheGetFileStatusCallback(nullptr, nullptr);
  SetCachePauseFileReceiveCallback(nullptr, nullptr);
  SetCacheResumeFileReceiveCallback(nullptr, nullptr);
  SetCacheGetFileSendStatusCallback(nullptr, nullptr);
  SetCacheCreateFileCallback(nullptr, nullptr);
  SetCacheDeleteFileCallback(nullptr, nullptr);
  SetCacheSendFileCallback(nullptr, nullptr);
  SetCacheClearCallback(nullptr, nullptr);
}

void Kernel::SetPackLaunchCallback(PackLaunchCallback pCallback, void* pUserData) {
  pPackLaunchCallback = pCallback;
  pPackLaunchUserData = pUserData;
}

void Kernel::SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData) {
  pOpenURLCallback = pCallback;
  pOpenURLUserData = pUserData;
}

void Kernel::SetNetworkCreateHostCallback(NetworkCreateHostCallback pCallback, void* pUserData) {
  pNetworkCreateHostCallback = pCallback;
  pNetworkCreateHostUserData = pUserData;
}

void Kernel::SetNetworkSearchLANServerCallback(NetworkSearchLANServerCallback pCallback, void* pUserData) {
  // The user data matters here more than elsewhere: NetworkSearchLANServer treats a null one as if
  // no callback were installed.
  pNetworkSearchLANServerCallback = pCallback;
  pNetworkSearchLANServerUserData = pUserData;
}

void Kernel::SetNetworkAuthenticateCallback(NetworkAuthenticateCallback pCallback, void* pUserData) {
  pNetworkAuthenticateCallback = pCallback;
  pNetworkAuthenticateUserData = pUserData;
}

void Kernel::SetNetworkDisconnectCallback(NetworkDisconnectCallback pCallback, void* pUserData) {
  pNetworkDisconnectCallback = pCallback;
  pNetworkDisconnectUserData = pUserData;
}

// This callback and the progress one below take no user data, so a host has to find its own state
// by other means.
void Kernel::SetRefreshEditorUICallback(RefreshEditorUICallback pCallback) { pRefreshEditorUICallback = pCallback; }

void Kernel::SetSetEditorProgressCallback(SetEditorProgressCallback pCallback) {
  pSetEditorProgressCallback = pCallback;
}

void Kernel::SetDebugAIStackCallback(DebugAIStackCallback pCallback, void* pUserData) {
  pDebugAIStackCallback = pCallback;
  pDebugAIStackUserData = pUserData;
}

// Cache forwarders ---------------------------------------------------------------------------------

String Kernel::GetLowerCaseExtension(String const& sName) {
  // Takes the last three characters without looking for a dot, so it relies on CheckCacheFileName
  // having accepted the name. "Wall.TGA" gives "tga", which lets callers compare against
  // lower-case literals.
  String sExtension = sName.Right(3);
  sExtension.ToLower();
  return sExtension;
}

// Scenes, models and resources keep the folders they are loaded from; packs and files of no known
// kind lie at the top of the cache.
String Kernel::GetCachePath(String const& sName) const {
  // An empty string is the mark of a refused name, and callers test for it before calling the
  // host. The warning has already been logged by then, so they add none.
  if (!CheckCacheFileName(sName)) return String();
  String sExtension = GetLowerCaseExtension(sName);
  if (sExtension == "zpa") return sName;
  // Without its factory a scene, and likewise a model below, gets the bare name, which places it
  // at the top of the cache.
  if (sExtension == "scn") return pSceneFactory ? pSceneFactory->GetRootDirectory() + sName : sName;
  if (sExtension == "mdo") return pObjectModelFactory ? pObjectModelFactory->GetRootDirectory() + sName : sName;
  if (pResourceFactory) {
    Resource::Type eType = pResourceFactory->GetResourceTypeFromExtension(sExtension);
    if (eType != Resource::kTypeUnknown) {
      // The parts are joined as they stand, so the root and the type's folder must each bring
      // their own trailing separator.
      return pResourceFactory->GetRootDirectory() + pResourceFactory->GetDirectory(eType) + sName;
    }
  }
  return sName;
}

// A missing callback is passed over silently, unlike in the pause, resume and status calls. It is
// tested before the name, so a bad name is not reported either in that case.
void Kernel::AddCacheFile(String const& sName, String const& sURI, String const& sHeader, bool bStream) {
  if (!pCacheAddFileCallback) return;
  String sPath = GetCachePath(sName);
  if (sPath.IsEmpty()) return;
  // Only movies are played while they arrive.
  bool bStreamMovie = bStream && pResourceFactory &&
                      pResourceFactory->GetResourceTypeFromExtension(GetLowerCaseExtension(sName)) ==
                          Resource::kTypeMovie;
  // The path is never empty here, which sets a cache file apart from a pack sent by Install
  // through the same callback.
  pCacheAddFileCallback(sPath, sURI, sHeader, bStreamMovie, pCacheAddFileUserData);
}

// The callback is tested before the name, so without one the warning is about the missing cache
// and the name is not examined.
void Kernel::PauseCacheFileReceive(String const& sName) {
  if (!pCachePauseFileReceiveCallback) {
    Log::Warning(kLogCategoryNone, kCacheNotAvailable);
    return;
  }
  String sPath = GetCachePath(sName);
  if (!sPath.IsEmpty()) pCachePauseFileReceiveCallback(sPath, pCachePauseFileReceiveUserData);
}

void Kernel::ResumeCacheFileReceive(String const& sName) {
  if (!pCacheResumeFileReceiveCallback) {
    Log::Warning(kLogCategoryNone, kCacheNotAvailable);
    return;
  }
  String sPath = GetCachePath(sName);
  if (!sPath.IsEmpty()) pCacheResumeFileReceiveCallback(sPath, pCacheResumeFileReceiveUserData);
}

// Returns -1 both when no callback is installed and when the name is refused; otherwise the host's
// value is passed on unchanged. CancelCacheFileReceive reads 1 or more as fully received.
float Kernel::GetCacheFileStatus(String const& sName) {
  if (!pCacheGetFileStatusCallback) {
    Log::Warning(kLogCategoryNone, kCacheNotAvailable);
    return -1.0f;
  }
  String sPath = GetCachePath(sName);
  return sPath.IsEmpty() ? -1.0f : pCacheGetFileStatusCallback(sPath, pCacheGetFileStatusUserData);
}

// The sending counterpart of GetCacheFileStatus, with the same -1 for a missing callback or a
// refused name.
float Kernel::GetCacheFileSendStatus(String const& sName) {
  if (!pCacheGetFileSendStatusCallback) {
    Log::Warning(kLogCategoryNone, kCacheNotAvailable);
    return -1.0f;
  }
  String sPath = GetCachePath(sName);
  return sPath.IsEmpty() ? -1.0f : pCacheGetFileSendStatusCallback(sPath, pCacheGetFileSendStatusUserData);
}

void Kernel::CancelCacheFileReceive(String const& sName) {
  // A file at 0.4 is deleted, while one at 1.0 is complete and kept. The -1 for an unknown status
  // is also below 1, so the delete is attempted then too; DeleteCacheFile checks the name again
  // and does nothing if it is refused.
  if (GetCacheFileStatus(sName) < 1.0f) DeleteCacheFile(sName);
}

// False can mean no callback, a refused name or a failure reported by the host, and the caller
// cannot tell which. The empty-path test stands first so that the host is not called for a refused
// name.
bool Kernel::CreateCacheFile(String const& sName, Buffer const& oData) {
  if (!pCacheCreateFileCallback) return false;
  String sPath = GetCachePath(sName);
  return !sPath.IsEmpty() && pCacheCreateFileCallback(sPath, oData, pCacheCreateFileUserData);
}

bool Kernel::DeleteCacheFile(String const& sName) {
  if (!pCacheDeleteFileCallback) return false;
  String sPath = GetCachePath(sName);
  return !sPath.IsEmpty() && pCacheDeleteFileCallback(sPath, pCacheDeleteFileUserData);
}

// True is the host's own answer to the request; progress is read separately through
// GetCacheFileSendStatus.
bool Kernel::SendCacheFile(String const& sName, String const& sURI) {
  if (!pCacheSendFileCallback) return false;
  String sPath = GetCachePath(sName);
  return !sPath.IsEmpty() && pCacheSendFileCallback(sPath, sURI, pCacheSendFileUserData);
}

void Kernel::ClearCache() {
  if (pCacheClearCallback) pCacheClearCallback(pCacheClearUserData);
}

bool Kernel::GetCacheFileProperty(String const& sName, FileProperty eProperty, float& fValue) {
  // Checked here because the image branch builds its path without GetCachePath, which would
  // otherwise do it.
  if (!CheckCacheFileName(sName)) return false;
  if (eProperty == kFilePropertyWidth || eProperty == kFilePropertyHeight) {
    String sExtension = GetLowerCaseExtension(sName);
    // Images are looked up in the texture folder whatever their extension. With no resource
    // factory the built-in default folders stand in, so the size of an image can still be read.
    String sFolder = pResourceFactory ? pResourceFactory->GetRootDirectory() +
                                            pResourceFactory->GetDirectory(Resource::kTypeTexture)
                                      : String(ResourceFactory::kDefaultRootDirectory) +
                                            ResourceFactory::GetDefaultDirectory(Resource::kTypeTexture);
    String sPath = sWorkPath + sFolder + sName;
    // The third value is there because the TGA, DDS and DDZ readers ask for it; it is not used.
    unsigned int iWidth = 0, iHeight = 0, iThird = 0;
    bool bRead = false;
    if (sExtension == "tga") bRead = ImageUtils::ReadHeaderInfosTGA(sPath, iWidth, iHeight, iThird);
    else if (sExtension == "jpg") bRead = ImageUtils::ReadHeaderInfosJPG(sPath, iWidth, iHeight);
    else if (sExtension == "dds") bRead = ImageUtils::ReadHeaderInfosDDS(sPath, iWidth, iHeight, iThird);
    else if (sExtension == "ddz") bRead = ImageUtils::ReadHeaderInfosDDZ(sPath, iWidth, iHeight, iThird);
    // Reached with false for an unreadable header and for an extension outside the four above.
    // fValue is left untouched, so callers must test the result before using it.
    if (!bRead) return false;
    fValue = float(eProperty == kFilePropertyWidth ? iWidth : iHeight);
    return true;
  }
  if (eProperty == kFilePropertySize) {
    File oFile;
    if (!oFile.OpenForLoad(GetCachePath(sName))) return false;
    // A float holds whole numbers exactly only up to 16,777,216, so a file of 16,777,217 bytes is
    // reported as one byte smaller.
    fValue = float(oFile.GetFileSize());
    oFile.Close();
    return true;
  }
  return false;
}

// Packs, URLs and the network ----------------------------------------------------------------------

void Kernel::Install(String const& sPackURI) {
  if (!pCacheAddFileCallback) {
    Log::Warning(kLogCategoryNone, kPackInstallNotAvailable);
    return;
  }
  // The empty path stands where a cache file's place would be, since a pack is known here only by
  // its URI. Streaming is off.
  pCacheAddFileCallback(String(), sPackURI, String(), false, pCacheAddFileUserData);
}

bool Kernel::IsInstalled(String const& sPackURI) {
  if (!pCacheGetFileStatusCallback) {
    Log::Warning(kLogCategoryNone, kPackInstallNotAvailable);
    return false;
  }
  // Only a finished install counts: a status of 0.99 still gives false.
  return pCacheGetFileStatusCallback(sPackURI, pCacheGetFileStatusUserData) >= 1.0f;
}

float Kernel::GetInstallationStatus(String const& sPackURI) {
  if (!pCacheGetFileStatusCallback) {
    Log::Warning(kLogCategoryNone, kPackInstallNotAvailable);
    // A missing callback reads as 0 here, not as the -1 of GetCacheFileStatus, so it looks the
    // same as an install that has not begun.
    return 0.0f;
  }
  return pCacheGetFileStatusCallback(sPackURI, pCacheGetFileStatusUserData);
}

// Does not ask IsInstalled first; the host gets both URIs as given and decides the result. False
// also covers a missing callback.
bool Kernel::Launch(String const& sPackURI, String const& sConfigURI) {
  if (!pPackLaunchCallback) {
    Log::Warning(kLogCategoryNone, kPackInstallNotAvailable);
    return false;
  }
  return pPackLaunchCallback(sPackURI, sConfigURI, pPackLaunchUserData);
}

void Kernel::OpenURL(String const& sURL, String const& sTarget) {
  if (!pOpenURLCallback) {
    Log::Warning(kLogCategoryNone, kOpenURLNotAvailable);
    return;
  }
  pOpenURLCallback(sURL, sTarget, pOpenURLUserData);
}

void Kernel::NetworkAuthenticate(String const& sURL, String const& sLogin, String const& sPassword) {
  if (!pNetworkAuthenticateCallback) {
    Log::Warning(kLogCategoryNone, kNetworkingNotAvailable);
    return;
  }
  // Set to pending before the call: a host that answers at once may store a newer status from
  // within the callback, and setting it afterwards would overwrite that. Without a record the
  // request still goes out.
  if (pNetworkInfos) pNetworkInfos->iNetworkStatus = 1;
  pNetworkAuthenticateCallback(sURL, sLogin, sPassword, pNetworkAuthenticateUserData);
}

void Kernel::NetworkDisconnect() {
  if (!pNetworkDisconnectCallback) {
    Log::Warning(kLogCategoryNone, kNetworkingNotAvailable);
    return;
  }
  // Only the status is reset; the servers found and the current server and session stay in the
  // record.
  if (pNetworkInfos) pNetworkInfos->iNetworkStatus = 0;
  pNetworkDisconnectCallback(pNetworkDisconnectUserData);
}

void Kernel::NetworkCreateHost(unsigned short iPort) {
  if (!pNetworkCreateHostCallback) {
    Log::Warning(kLogCategoryNone, kNetworkingNotAvailable);
    return;
  }
  // Hosting shares the pending status with authentication, so the record alone does not tell which
  // of the two is under way.
  if (pNetworkInfos) pNetworkInfos->iNetworkStatus = 1;
  pNetworkCreateHostCallback(iPort, pNetworkCreateHostUserData);
}

void Kernel::NetworkSearchLANServer(unsigned short iPort) {
  if (!pNetworkSearchLANServerCallback || !pNetworkSearchLANServerUserData) {
    Log::Warning(kLogCategoryNone, kNetworkingNotAvailable);
    return;
  }
  // Unlike authentication and hosting, a search leaves the network status as it was.
  pNetworkSearchLANServerCallback(iPort, pNetworkSearchLANServerUserData);
}

// Editor and debugger ------------------------------------------------------------------------------

void Kernel::RefreshEditorUI() {
  // The editor and debugger calls do nothing, and log nothing, when no callback is installed, so
  // engine code can make them without first testing for an editor.
  if (pRefreshEditorUICallback) pRefreshEditorUICallback();
}

void Kernel::SetEditorProgress(float fProgress) {
  if (pSetEditorProgressCallback) pSetEditorProgressCallback(fProgress);
}

void Kernel::DebugAIStack(String const& sText, AIInstance const* pInstance) {
  if (pDebugAIStackCallback) pDebugAIStackCallback(sText, pInstance, pDebugAIStackUserData);
}

}  // namespace Veldra::EngineCore
