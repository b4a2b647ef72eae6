/*
 * Binds the `cache` functions to Lua and describes them to the script engine. Each binding reads
 * its arguments from the Lua stack, makes one call and returns the number of results it pushed, 0
 * or 1. Transfers, removal and properties go straight to the kernel, while the content is read
 * here through the file layer, by operations the native callbacks also use. Two constant tables
 * list the functions and constants, and the package object hands out their rows by index.
 */
#include "HighLevel/Scripting/Cache/AIScriptAPI_Cache.h"

#include <lua.h>

#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"

namespace Veldra::EngineCore {

// The class adds no data members: what it serves lies in the constant tables further down.
AIScriptAPI_Cache AIScriptAPI_Cache::oThePackage;

namespace CacheOperations {

// Any name the file layer knows opens, whatever its extension; only one that would leave the
// cache's folders is refused, so that no script or plug-in reads the disk elsewhere through it. The
// refusal is as quiet as a missing file.
bool OpenCacheFile(File& oFile, String const& sName, bool bBinaryMode) {
  // The name is checked before the file layer sees it, so a refused name never causes a disk
  // access.
  if (!FileUtils::IsContainedRelativePath(sName)) return false;
  // On true the file is left open and closing it is up to the caller.
  return oFile.OpenForLoad(sName, bBinaryMode, " ", true);
}

// A file that does not open leaves sWord empty, and the trimming below then has nothing to do, so
// a failure and an empty file both give "".
String GetFileContentAsString(String const& sName) {
  String sWord;
  File oFile;
  if (OpenCacheFile(oFile, sName, false)) {
    oFile.GetSecureString(sWord, 0xFFFFFFFF);
    oFile.Close();
  }
  // The text read keeps the blank that ended it.
  unsigned int const iWord = sWord.GetLength();
  // The length is tested first because 0 - 1 would wrap around to a huge index. One blank at most
  // is removed: "hello " of length 6 becomes "hello", and a word ended by the end of the file
  // stays whole.
  if (iWord > 0 && sWord[iWord - 1] == ' ') sWord = sWord.Left(iWord - 1);
  return sWord;
}

}  // namespace CacheOperations

namespace {

using B = ScriptBinding;

// Every binding that works on a file takes its name as the first argument.
String Name(lua_State* L) { return String(B::ReadText(L, 1)); }

Kernel* TheKernel() { return Kernel::GetInstance(); }

// Returning 0 tells Lua that the call has no results, which matches the empty result column in the
// table below.
int AddFile(lua_State* L) {
  TheKernel()->AddCacheFile(Name(L), String(B::ReadText(L, 2)), String(), false);
  return 0;
}

int AddStreamFile(lua_State* L) {
  // Only the true at the end, for a streamed file, differs from AddFile.
  TheKernel()->AddCacheFile(Name(L), String(B::ReadText(L, 2)), String(), true);
  return 0;
}

int GetFileStatus(lua_State* L) {
  B::PushNumber(L, TheKernel()->GetCacheFileStatus(Name(L)));
  return 1;
}

int GetFileSendStatus(lua_State* L) {
  B::PushNumber(L, TheKernel()->GetCacheFileSendStatus(Name(L)));
  return 1;
}

int SendFile(lua_State* L) {
  B::PushBoolean(L, TheKernel()->SendCacheFile(Name(L), String(B::ReadText(L, 2))));
  return 1;
}

int PauseFileReceiving(lua_State* L) {
  TheKernel()->PauseCacheFileReceive(Name(L));
  return 0;
}

int ResumeFileReceiving(lua_State* L) {
  TheKernel()->ResumeCacheFileReceive(Name(L));
  return 0;
}

// A file received whole stays.
int CancelFileReceiving(lua_State* L) {
  TheKernel()->CancelCacheFileReceive(Name(L));
  return 0;
}

int RemoveFile(lua_State* L) {
  TheKernel()->DeleteCacheFile(Name(L));
  return 0;
}

int Empty(lua_State*) {
  TheKernel()->ClearCache();
  return 0;
}

int GetFileProperty(lua_State* L) {
  float fValue = 0.0f;
  // A script passes one of the package's constants, such as kPropertySize: the stored float 6 is
  // read back as the integer 6 and cast unchecked.
  auto const eProperty = static_cast<Kernel::FileProperty>(B::ReadInteger(L, 2));
  // A property the kernel cannot give is nil in the script, which keeps it apart from a value of
  // 0.
  if (TheKernel()->GetCacheFileProperty(Name(L), eProperty, fValue)) B::PushNumber(L, fValue);
  else B::PushNil(L);
  return 1;
}

int GetFileContentAsString(lua_State* L) {
  B::PushText(L, CacheOperations::GetFileContentAsString(Name(L)));
  return 1;
}

// A row holds the script's name for the function, its binding, and the results and arguments as
// text. The text must be kept in step with the binding by hand, since nothing here compares them.
ScriptAPIFunction const kFunctions[] = {
    {"addFile", &AddFile, "", "sFileName, sFileURI", "", 0},
    {"addStreamFile", &AddStreamFile, "", "sFileName, sFileURI", "", 0},
    {"getFileStatus", &GetFileStatus, "nStatus", "sFileName", "", 0},
    {"getFileSendStatus", &GetFileSendStatus, "nStatus", "sFileName", "", 0},
    {"sendFile", &SendFile, "bOK", "sFileName, sFileURI", "", 0},
    {"pauseFileReceiving", &PauseFileReceiving, "", "sFileName", "", 0},
    {"resumeFileReceiving", &ResumeFileReceiving, "", "sFileName", "", 0},
    {"cancelFileReceiving", &CancelFileReceiving, "", "sFileName", "", 0},
    {"removeFile", &RemoveFile, "", "sFileName", "", 0},
    {"empty", &Empty, "", "", "", 0},
    {"getFileProperty", &GetFileProperty, "nValue", "sFileName, kProperty", "", 0},
    {"getFileContentAsString", &GetFileContentAsString, "sContent", "sFileName", "", 0},
};

// Numbers, stored as the bits of their 32-bit floats.
ScriptAPIConstant const kConstants[] = {
    {"kPropertyWidth", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},   // 1
    {"kPropertyHeight", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kPropertySize", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},    // 6
};

}  // namespace

// Counted from the table itself, so a new row needs no other change; there are 12 now.
unsigned int AIScriptAPI_Cache::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

unsigned int AIScriptAPI_Cache::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: it must be below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Cache::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// Likewise valid only below GetConstantCount(), so 0 to 2 with the present table.
ScriptAPIConstant const* AIScriptAPI_Cache::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
