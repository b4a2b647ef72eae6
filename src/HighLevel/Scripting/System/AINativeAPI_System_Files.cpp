// The native callbacks of the `system` package for the user's folders, the file and folder searches
// into a table, and the host's URL and pack services, which answer through the kernel: it logs its
// warning when the host has not registered one.

#include "HighLevel/Scripting/System/AINativeAPI_System.h"

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Operations.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore::NativeSystem {

namespace {

using Value = VoxX::AIVariable;
namespace Ops = SystemOperations;

int Folder(Value* pResults, Ops::Folder eFolder) {
  SetNativeResultString(pResults[0], Ops::GetFolder(eFolder).GetBuffer());
  return 1;
}

// Appends the names to the table of argument 0 (when it names one) and answers whether there were
// any.
int AppendNames(NativeArguments const& a, bool bFound, Array<String> const& aNames, Value* pResults) {
  if (bFound) Ops::AppendNames(static_cast<Array<AIVariable>*>(a.GetHandle(0, Handle::kKindTable)), aNames);
  pResults[0].SetBooleanValue(bFound);
  return 1;
}

String TextAt(NativeArguments const& a, unsigned int i) { return String(a.GetString(i)); }

}  // namespace

int OpenURL(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  Kernel::GetInstance()->OpenURL(TextAt(a, 0), TextAt(a, 1));
  return 0;
}

int GetHomeDirectory(int, Value const*, Value* pResults) { return Folder(pResults, Ops::Folder::kHome); }

int GetDocumentsDirectory(int, Value const*, Value* pResults) { return Folder(pResults, Ops::Folder::kDocuments); }

int GetPicturesDirectory(int, Value const*, Value* pResults) { return Folder(pResults, Ops::Folder::kPictures); }

int FindFiles(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  Array<String> aNames;
  bool const bFound = Ops::FindFiles(TextAt(a, 1).GetBuffer(), TextAt(a, 2).GetBuffer(), aNames);
  return AppendNames(a, bFound, aNames, pResults);
}

int FindDirectories(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  Array<String> aNames;
  bool const bFound = Ops::FindDirectories(TextAt(a, 1).GetBuffer(), aNames);
  return AppendNames(a, bFound, aNames, pResults);
}

int Install(int iArgumentCount, Value const* pArguments, Value*) {
  Kernel::GetInstance()->Install(TextAt(NativeArguments(iArgumentCount, pArguments), 0));
  return 0;
}

int IsInstalled(int iArgumentCount, Value const* pArguments, Value* pResults) {
  pResults[0].SetBooleanValue(Kernel::GetInstance()->IsInstalled(TextAt(NativeArguments(iArgumentCount, pArguments), 0)));
  return 1;
}

int GetInstallationStatus(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(Kernel::GetInstance()->GetInstallationStatus(TextAt(a, 0)));
  return 1;
}

int Launch(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  pResults[0].SetBooleanValue(Kernel::GetInstance()->Launch(TextAt(a, 0), TextAt(a, 1)));
  return 1;
}

}  // namespace Veldra::EngineCore::NativeSystem
