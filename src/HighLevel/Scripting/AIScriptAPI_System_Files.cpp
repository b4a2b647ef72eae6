// The `system` bindings of the user's folders, the file and folder searches that fill a script list,
// and the host's services: opening a URL, installing, querying and launching packs. The host's
// services answer through the kernel, which logs its warning when the host has not registered one.

#include <lua.h>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AIScriptAPI_System_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/SystemUtils.h"

namespace Veldra::EngineCore::SystemBindings {

namespace {

using B = ScriptBinding;

// Scripts see '/' between folders whatever the system wrote.
int PushFolder(lua_State* L, bool bFound, String& sPath) {
  if (!bFound) sPath.Empty();
  sPath.Replace('\\', '/');
  B::PushText(L, sPath);
  return 1;
}

// Appends the names to the list of argument 1 (when it names one) and answers whether there were
// any: the list is never emptied first.
int AppendNames(lua_State* L, bool bFound, Array<String> const& aNames) {
  auto* pList = static_cast<Array<AIVariable>*>(B::ReadHandle(L, 1, Handle::kKindTable));
  if (bFound && pList) {
    for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
      unsigned int const iIndex = pList->Add(AIVariable());
      if (iIndex == Array<AIVariable>::kInvalidIndex) break;
      (*pList)[iIndex].SetStringValue(aNames[i]);
    }
  }
  B::PushBoolean(L, bFound);
  return 1;
}

}  // namespace

int OpenURL(lua_State* L) {
  Kernel::GetInstance()->OpenURL(String(B::ReadText(L, 1)), String(B::ReadText(L, 2)));
  return 0;
}

int GetHomeDirectory(lua_State* L) {
  String sPath;
  return PushFolder(L, SystemUtils::GetCurrentUserHomeDirectory(sPath), sPath);
}

int GetDocumentsDirectory(lua_State* L) {
  String sPath;
  return PushFolder(L, SystemUtils::GetCurrentUserDocumentsDirectory(sPath), sPath);
}

int GetPicturesDirectory(lua_State* L) {
  String sPath;
  return PushFolder(L, SystemUtils::GetCurrentUserPicturesDirectory(sPath), sPath);
}

// The folder may be a file URL with escapes; the names come in case-blind order.
int FindFiles(lua_State* L) {
  String sPattern = String(B::ReadText(L, 2)) + "/" + String(B::ReadText(L, 3));
  FileUtils::ConvertToValidFileName(sPattern);
  Array<String> aNames;
  bool const bFound = FileUtils::FindFiles(sPattern, aNames);
  return AppendNames(L, bFound, aNames);
}

int FindDirectories(lua_State* L) {
  String sFolder(B::ReadText(L, 2));
  FileUtils::ConvertToValidDirectoryName(sFolder);
  Array<String> aNames;
  bool const bFound = FileUtils::FindDirectories(sFolder, aNames);
  return AppendNames(L, bFound, aNames);
}

int Install(lua_State* L) {
  Kernel::GetInstance()->Install(String(B::ReadText(L, 1)));
  return 0;
}

int IsInstalled(lua_State* L) {
  B::PushBoolean(L, Kernel::GetInstance()->IsInstalled(String(B::ReadText(L, 1))));
  return 1;
}

int GetInstallationStatus(lua_State* L) {
  B::PushNumber(L, Kernel::GetInstance()->GetInstallationStatus(String(B::ReadText(L, 1))));
  return 1;
}

int Launch(lua_State* L) {
  B::PushBoolean(L, Kernel::GetInstance()->Launch(String(B::ReadText(L, 1)), String(B::ReadText(L, 2))));
  return 1;
}

}  // namespace Veldra::EngineCore::SystemBindings
