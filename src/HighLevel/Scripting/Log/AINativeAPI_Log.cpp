// The native callbacks of the `log` package. A lone text is logged whole; any other values are
// joined into the shared line, which cuts what does not fit.

#include "HighLevel/Scripting/Log/AINativeAPI_Log.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Log/AIScriptAPI_Log_Operations.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::NativeLog {

namespace {

using Value = VoxX::AIVariable;

// A handle that names no entry adds nothing: there is no item to show.
void AppendHandle(NativeArguments const& a, unsigned int i, LogOperations::Line& oLine) {
  Handle const* pEntry = a.GetHandleEntry(i);
  if (!pEntry) return;
  if (pEntry->GetFlags() == Handle::kKindObject && pEntry->GetValue()) {
    oLine.AppendObject(*static_cast<Object const*>(pEntry->GetValue()));
  } else {
    oLine.AppendItem(pEntry->GetValue());
  }
}

char const* Format(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  if (a.GetCount() == 1 && GetArgumentType_Native(iArgumentCount, pArguments, 1) == 3) return a.GetString(0);
  LogOperations::Line oLine;
  for (unsigned int i = 0; i < a.GetCount(); ++i) {
    switch (GetArgumentType_Native(iArgumentCount, pArguments, static_cast<int>(i) + 1)) {
      case 0: oLine.AppendNil(); break;
      case 1: oLine.AppendBoolean(a.GetBoolean(i)); break;
      case 2: oLine.AppendNumber(a.GetFloat(i)); break;
      case 3: oLine.AppendString(a[i].oValue.pString); break;
      case 4: AppendHandle(a, i, oLine); break;
      default: break;
    }
  }
  return oLine.GetText();
}

}  // namespace

int Message(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Log::Message(kLogCategoryScripting, Format(iArgumentCount, pArguments));
  return 0;
}

int Warning(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Log::Warning(kLogCategoryScripting, Format(iArgumentCount, pArguments));
  return 0;
}

int Error(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Log::Error(kLogCategoryScripting, Format(iArgumentCount, pArguments));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeLog
