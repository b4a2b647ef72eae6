// The `system` bindings of the user's folders, the file and folder searches that fill a script list,
// and the host's services: opening a URL, installing, querying and launching packs. The host's
// services answer through the kernel, which logs its warning when the host has not registered one.

#include <lua.h>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Bindings.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Operations.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore::SystemBindings {

namespace {

using B = ScriptBinding;
namespace Ops = SystemOperations;

int PushFolder(lua_State* L, Ops::Folder eFolder) {
  B::PushText(L, Ops::GetFolder(eFolder));
  return 1;
}

// Appends the names to the list of argument 1 (when it names one) and answers whether there were
// any.
int AppendNames(lua_State* L, bool bFound, Array<String> const& aNames) {
  if (bFound) Ops::AppendNames(static_cast<Array<AIVariable>*>(B::ReadHandle(L, 1, Handle::kKindTable)), aNames);
  B::PushBoolean(L, bFound);
  return 1;
}

}  // namespace

int OpenURL(lua_State* L) {
  Kernel::GetInstance()->OpenURL(String(B::ReadText(L, 1)), String(B::ReadText(L, 2)));
  return 0;
}

int GetHomeDirectory(lua_State* L) { return PushFolder(L, Ops::Folder::kHome); }

int GetDocumentsDirectory(lua_State* L) { return PushFolder(L, Ops::Folder::kDocuments); }

int GetPicturesDirectory(lua_State* L) { return PushFolder(L, Ops::Folder::kPictures); }

int FindFiles(lua_State* L) {
  Array<String> aNames;
  bool const bFound = Ops::FindFiles(String(B::ReadText(L, 2)).GetBuffer(), String(B::ReadText(L, 3)).GetBuffer(), aNames);
  return AppendNames(L, bFound, aNames);
}

int FindDirectories(lua_State* L) {
  Array<String> aNames;
  bool const bFound = Ops::FindDirectories(String(B::ReadText(L, 2)).GetBuffer(), aNames);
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
