// The game's native plug-ins: the linked-in ones of the process-wide table and the ones its file
// names, each in its own folder of the game's plug-in folder with its manifest, checked, loaded and
// registered in the game's AI stack.
//
// A plug-in's manifest is the same file whether it was extracted from a pack or copied into the folder,
// and PluginManifest reads it for both; here its XML names the plug-in, its library and its
// certificate. A library is loaded only when the certificate chains to a trust root and the signature
// covers it: a certificate alone says nothing about the library beside it. The library file is read
// once; its bytes are hashed once, checked, and loaded from memory, so that no file put in its place
// after the check is ever loaded.

#include <cstring>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AINativeStringPool.h"
#include "VoxX/VoxXSDK.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/PluginManifest.h"
#include "LowLevel/Core/Sha1.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

namespace {

// The platform and architecture a manifest names for the libraries this build can load.
char const kPlatform[] = "Linux";
char const kArchitecture[] = "x86_64";

XMLNode* FindChildWithType(XMLNode const* pParent, char const* pElement, char const* pType) {
  for (unsigned int i = 0; i < pParent->GetChildCount(); ++i) {
    XMLNode* pChild = pParent->GetChild(i);
    if (pChild->GetName() != pElement) continue;
    XMLAttr const* pAttr = pChild->GetAttr("type");
    if (pAttr && pAttr->GetValue() == pType) return pChild;
  }
  return nullptr;
}

// "P/" of the plug-in folder ".../P/".
String PluginFolderName(String const& sPluginFolder) {
  char const* pText = sPluginFolder.GetBuffer();
  unsigned int iLength = unsigned(std::strlen(pText));
  unsigned int iStart = iLength >= 1 ? iLength - 1 : 0;
  while (iStart > 0 && pText[iStart - 1] != '/') --iStart;
  String sName;
  sName.AddData(iLength - iStart, pText + iStart);
  return sName;
}

// True when the signature behind the manifest's XML is the certificate holder's over the manifest and
// every signed file, and the library is one of them. Signed files are looked for in the plug-in's
// folder: only the library is known by name there, so any other signed file fails the check. The
// library is hashed once, however often the manifest lists it.
bool IsLibrarySigned(String const& sCertificate, PluginManifest const& oManifest, String const& sPackName,
                     Buffer const& oLibrary) {
  if (oManifest.GetLayout() != PluginManifest::kSigned || oManifest.GetSignedFileCount() == 0) return false;
  unsigned int iLibraryCrc = Crc32::Compute(sPackName.GetLength(), sPackName.GetBuffer());
  for (unsigned int i = 0; i < oManifest.GetSignedFileCount(); ++i) {
    if (oManifest.GetSignedFileCrcAt(i) != iLibraryCrc) return false;
  }
  if (oLibrary.GetDataSize() == 0) return false;
  Buffer oDigests;
  oManifest.StartDigests(oDigests);
  String sLibraryDigest = Sha1::Compute(oLibrary.GetDataSize(), oLibrary.GetDataAt(0));
  for (unsigned int i = 0; i < oManifest.GetSignedFileCount(); ++i) {
    if (!oDigests.AddData(sLibraryDigest.GetLength(), sLibraryDigest.GetBuffer())) return false;
  }
  return oManifest.IsSignatureValid(sCertificate, oDigests);
}

// The library's bytes, read once: what is checked and loaded. Empty when it cannot be read, which
// fails the signature or the load.
void ReadLibrary(String const& sPath, Buffer& oLibrary) {
  if (!oLibrary.LoadFromFile(Platform::FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), 0, 0)) oLibrary.Empty();
}

// Hands the plug-in its contents folder and registers it in the stack, after the warning when it
// was built with a newer SDK. Every call into a plug-in may throw: a throw fails the registration
// and goes no further, and the stack keeps nothing of a failed one. Texts the plug-in is handed
// meanwhile stay whole until it returns, as in any other call into plug-in code.
bool PrepareAndRegister(AIStack* pStack, VoxX::Plugin* pPlugin, String const& sContents,
                        String const& sNewerSDKWarning) {
  if (!pStack || !pPlugin) return false;
  AIVariableStringPool::CallScope const oCall;
  try {
    if (pPlugin->GetSDKVersion() > VoxX::kSDKVersion) Log::Warning(kLogCategoryLoadSave, sNewerSDKWarning.GetBuffer());
    pPlugin->SetContentsDirectory(sContents.GetBuffer());
    return pStack->RegisterNativePlugin(pPlugin);
  } catch (...) {
    return false;
  }
}

}  // namespace

void Game::AddNativePluginReference(String const& sName) {
  if (!aNativePluginReferences.Contains(sName)) aNativePluginReferences.Add(sName);
}

void Game::RemoveNativePluginReference(String const& sName) {
  aNativePluginReferences.Remove(sName);
}

void Game::RemoveNativePluginReferenceAt(unsigned int iIndex) {
  if (iIndex < aNativePluginReferences.GetCount()) aNativePluginReferences.RemoveAt(iIndex, 1);
}

String const* Game::GetNativePluginReferenceNameAt(unsigned int iIndex) const {
  return iIndex < aNativePluginReferences.GetCount() ? &aNativePluginReferences[iIndex] : nullptr;
}

VoxX::Plugin* Game::GetRegisteredNativePlugin(String const& sName) const {
  PluginInfo const* pInfo = oRegisteredNativePlugins.Get(sName);
  return pInfo ? pInfo->pPlugin : nullptr;
}

bool Game::ForceAllNativePluginsToBeLoaded(bool bForce) {
  if (bForce == bNativePluginsForcedLoaded) return bNativePluginsForcedLoaded;
  if (bForce) {
    bNativePluginsForcedLoaded = RegisterAllNativePlugins();
  } else {
    bNativePluginsForcedLoaded = false;
    if (!bRunning && !bPaused) UnregisterAllNativePlugins();
  }
  return bNativePluginsForcedLoaded;
}

bool Game::RegisterAllNativePlugins() {
  bool bAll = true;
  for (unsigned int i = 0; i < VoxX::GetStaticallyLinkedNativePluginCount(); ++i) {
    bAll = RegisterStaticallyLinkedNativePluginAt(i) && bAll;
  }
  for (unsigned int i = 0; i < aNativePluginReferences.GetCount(); ++i) {
    // A copy: the plug-in's registration may run script that edits the list.
    String sName = aNativePluginReferences[i];
    bAll = RegisterNativePlugin(sName) && bAll;
  }
  return bAll;
}

bool Game::RegisterStaticallyLinkedNativePluginAt(unsigned int iIndex) {
  char const* pIdentifier = VoxX::GetStaticallyLinkedNativePluginIdentifierAt(iIndex);
  VoxX::Plugin* pPlugin = VoxX::GetStaticallyLinkedNativePluginAt(iIndex);
  if (!pIdentifier) {
    Log::WarningF(kLogCategoryLoadSave, "Failed to register statically linked native plugin %d : no identifier found.",
                  int(iIndex));
    pIdentifier = "";
  }
  if (!pPlugin) {
    Log::WarningF(kLogCategoryLoadSave, "Failed to register statically linked native plugin %d (%s) : no instance found.",
                  int(iIndex), pIdentifier);
    return false;
  }
  String sNewerSDK;
  sNewerSDK.Format("Statically linked native plugin file %d (%s) has been compiled with a more recent SDK version",
                   int(iIndex), pIdentifier);
  String sContents = sNativePluginsDirectory + pIdentifier + "/Contents";
  if (PrepareAndRegister(pAIStack, pPlugin, sContents, sNewerSDK)) {
    Log::MessageF(kLogCategoryLoadSave, "Registered statically linked native plugin %d (%s)", int(iIndex), pIdentifier);
    return true;
  }
  Log::WarningF(kLogCategoryLoadSave, "Could not register statically linked native plugin %d (%s)", int(iIndex),
                pIdentifier);
  return false;
}

bool Game::RegisterNativePlugin(String const& sName) {
  if (!oRegisteredNativePlugins.AddEmpty(sName)) return false;
  PluginInfo* pInfo = oRegisteredNativePlugins.Get(sName);
  // A name from a game file or a script never reaches outside the plug-in folder.
  if (!pInfo || !FileUtils::IsContainedRelativePath(sName) || sName.Contains('/')) {
    Log::WarningF(kLogCategoryLoadSave, "Could not open or parse native plugin manifest file : %s", sName.GetBuffer());
    oRegisteredNativePlugins.Remove(sName);
    return false;
  }
  String sFolder = sNativePluginsDirectory + sName + "/";
  String sManifest = sFolder + "Manifest.xml";
  String sContents = sFolder + "Contents";
  String sPluginName, sLibraryFile;
  Buffer oLibraryBytes;
  bool bRegistered = false;
  if (ParseAndValidateNativePluginManifest(sManifest, sPluginName, sLibraryFile, oLibraryBytes)) {
    String sLibrary = sContents + "/" + kPlatform + "/" + sLibraryFile;
    // The bytes that were checked are loaded, not the file at the path, which may have changed.
    auto pGetPlugin = pInfo->oLibrary.Open(sLibrary, oLibraryBytes)
                          ? reinterpret_cast<VoxX::GetPluginFunction>(pInfo->oLibrary.GetSymbol(String("GetPlugin")))
                          : nullptr;
    if (!pInfo->oLibrary.IsOpen()) {
      Log::WarningF(kLogCategoryLoadSave, "Could not open native plugin file : %s", sLibrary.GetBuffer());
    } else if (!pGetPlugin) {
      Log::WarningF(kLogCategoryLoadSave, "Could not find valid entry point in native plugin file : %s",
                    sLibrary.GetBuffer());
    } else {
      try {
        pInfo->pPlugin = pGetPlugin();
      } catch (...) {
        pInfo->pPlugin = nullptr;
      }
      pInfo->sName = sPluginName;
      String sNewerSDK = String("Native plugin file has been compiled with a more recent SDK version : ") + sLibrary;
      bRegistered = PrepareAndRegister(pAIStack, pInfo->pPlugin, sContents, sNewerSDK);
      if (bRegistered) Log::MessageF(kLogCategoryLoadSave, "Registered native plugin : %s", sPluginName.GetBuffer());
      else Log::WarningF(kLogCategoryLoadSave, "Could not register native plugin : %s", sPluginName.GetBuffer());
    }
  }
  if (bRegistered) return true;
  pInfo->oLibrary.Close();
  oRegisteredNativePlugins.Remove(sName);
  return false;
}

bool Game::ParseAndValidateNativePluginManifest(String const& sManifestPath, String& sPluginName,
                                                String& sLibraryFileName, Buffer& oLibrary) {
  char const* pPath = sManifestPath.GetBuffer();
  Buffer oManifest;
  XMLObject oXml;
  bool bRead = oManifest.LoadFromFile(Platform::FileSystem::ResolvePath(pPath).c_str(), 0, 0);
  PluginManifest const oReader(oManifest);
  // The XML is the text up to and with the end marker; a signed part may follow it.
  if (bRead) bRead = oXml.CreateFromString(oReader.GetXml().GetBuffer());
  if (!bRead) {
    Log::WarningF(kLogCategoryLoadSave, "Could not open or parse native plugin manifest file : %s", pPath);
    return false;
  }
  XMLNode* pRoot = oXml.GetDocument().GetChild("manifest");
  XMLNode* pPlugin = pRoot ? pRoot->GetChild("plugin") : nullptr;
  XMLAttr* pName = pPlugin ? pPlugin->GetAttr("name") : nullptr;
  XMLNode* pFiles = pPlugin ? pPlugin->GetChild("files") : nullptr;
  if (!pName || !pFiles) {
    Log::WarningF(kLogCategoryLoadSave, "Malformed native plugin manifest file : %s", pPath);
    return false;
  }
  XMLNode* pPlatform = FindChildWithType(pFiles, "platform", kPlatform);
  if (!pPlatform) {
    Log::WarningF(kLogCategoryLoadSave, "No native library file found for this platform in native plugin manifest file : %s",
                  pPath);
    return false;
  }
  XMLNode* pArch = FindChildWithType(pPlatform, "arch", kArchitecture);
  if (!pArch) {
    Log::WarningF(kLogCategoryLoadSave,
                  "No native library file found for this architecture in native plugin manifest file : %s", pPath);
    return false;
  }
  String sLibrary = pArch->GetText(nullptr);
  if (sLibrary.IsEmpty()) {
    Log::WarningF(kLogCategoryLoadSave,
                  "Empty library file name for this platform/architecture in native plugin manifest file : %s", pPath);
    return false;
  }
  // The library lies in the plug-in's own platform folder.
  if (!FileUtils::IsContainedRelativePath(sLibrary) || sLibrary.Contains('/') || sLibrary.Contains('\\')) {
    Log::WarningF(kLogCategoryLoadSave, "Malformed native plugin manifest file : %s", pPath);
    return false;
  }
  sLibraryFileName = sLibrary;
  sPluginName = pName->GetValue();
  String sPluginFolder = sManifestPath.TrimAfterLastSlash(false, true);
  String sLibraryPath = sPluginFolder + "Contents/" + kPlatform + "/" + sLibrary;
  oLibrary.Empty();

  bool bValid = false;
  XMLNode* pCertificate = pPlugin->GetChild("certificate");
  String sBody = pCertificate ? pCertificate->GetText(nullptr) : String();
  if (!pCertificate) {
    Log::WarningF(kLogCategoryLoadSave, "No certificate found in native plugin manifest file : %s", pPath);
  } else if (!sBody.IsEmpty()) {
    String sCertificate = PluginManifest::MakeCertificate(sBody);
    if (CodeSigning::ValidateCertificate(sCertificate)) {
      Log::MessageF(kLogCategoryLoadSave, "Valid certificate found in native plugin manifest file : %s", pPath);
      ReadLibrary(sLibraryPath, oLibrary);
      // The pack name of the library, as the signed part lists it: the folder below the plug-in folder.
      String sPackName = String("Plugins/") + PluginFolderName(sPluginFolder) + "Contents/" + kPlatform + "/" + sLibrary;
      bValid = IsLibrarySigned(sCertificate, oReader, sPackName, oLibrary);
      if (!bValid) {
        Log::WarningF(kLogCategoryLoadSave, "Invalid signature found in native plugin manifest file : %s", pPath);
      }
    } else {
      Log::WarningF(kLogCategoryLoadSave, "Invalid certificate found in native plugin manifest file : %s", pPath);
    }
  }
  if (bValid) return true;
  // Without a checked signature nothing says who made the library: only a host that allows unsigned
  // plug-ins gets it, and never in an embedded client.
  if (Kernel::GetInstance()->GetClientType() == Kernel::kClientTypeEmbedded) return false;
  if (!PakFile::AreUnsignedPluginsAllowed()) return false;
  if (oLibrary.GetDataSize() == 0) ReadLibrary(sLibraryPath, oLibrary);
  return true;
}

void Game::UnregisterAllNativePlugins() {
  if (bNativePluginsForcedLoaded) return;
  if (pAIStack) pAIStack->UnregisterAllNativePlugins();
  for (unsigned int i = 0; i < oRegisteredNativePlugins.GetCount(); ++i) {
    PluginInfo* pInfo = oRegisteredNativePlugins.GetAt(i);
    pInfo->oLibrary.Close();
    Log::MessageF(kLogCategoryLoadSave, "Unregistered native plugin file : %s", pInfo->sName.GetBuffer());
  }
  oRegisteredNativePlugins.RemoveAll(true);
}

}  // namespace Veldra::EngineCore
