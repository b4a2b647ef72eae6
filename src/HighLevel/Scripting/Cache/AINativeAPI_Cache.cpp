// The native callbacks of the `cache` and `debug` packages.

#include "HighLevel/Scripting/Cache/AINativeAPI_Cache.h"

#include <cstdint>
#include <cstring>

#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Cache/AIScriptAPI_Cache.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace NativeCache {

namespace {

using VoxX::AIVariable;

// Fetched anew on each call, so these callbacks keep no state of their own between calls.
Kernel* TheKernel() { return Kernel::GetInstance(); }

// Copies the argument into a String of its own, which lives until the end of the statement that
// passes it on.
String Text(NativeArguments const& oArguments, unsigned int i) { return String(oArguments.GetString(i)); }

}  // namespace

// The return value of a callback is the number of results it wrote: 0 here, so pResults stays
// unnamed and untouched.
int AddFile(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  TheKernel()->AddCacheFile(Text(oArguments, 0), Text(oArguments, 1), String(), false);
  return 0;
}

int AddStreamFile(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The last flag is the whole difference from AddFile: true asks the kernel for a streamed file.
  TheKernel()->AddCacheFile(Text(oArguments, 0), Text(oArguments, 1), String(), true);
  return 0;
}

int GetFileStatus(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(TheKernel()->GetCacheFileStatus(Text(oArguments, 0)));
  return 1;
}

int PauseFileReceiving(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  TheKernel()->PauseCacheFileReceive(Text(oArguments, 0));
  return 0;
}

int ResumeFileReceiving(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  TheKernel()->ResumeCacheFileReceive(Text(oArguments, 0));
  return 0;
}

// A file received whole stays.
int CancelFileReceiving(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  TheKernel()->CancelCacheFileReceive(Text(oArguments, 0));
  return 0;
}

int SendFile(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The second text is where the file is sent; the answer is the kernel's own, passed on as it is.
  pResults[0].SetBooleanValue(TheKernel()->SendCacheFile(Text(oArguments, 0), Text(oArguments, 1)));
  return 1;
}

int GetFileSendStatus(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(TheKernel()->GetCacheFileSendStatus(Text(oArguments, 0)));
  return 1;
}

int RemoveFile(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  TheKernel()->DeleteCacheFile(Text(oArguments, 0));
  return 0;
}

int GetFileProperty(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  float fValue = 0.0f;
  // The number is cast without a range check. The script constants give the values in use: 1 for
  // width, 2 for height, 6 for size.
  auto const eProperty = static_cast<Kernel::FileProperty>(oArguments.GetUInt32(1));
  // Nil sets a property the kernel could not give apart from one whose value is really 0.
  if (TheKernel()->GetCacheFileProperty(Text(oArguments, 0), eProperty, fValue)) pResults[0].SetNumberValue(fValue);
  else pResults[0].SetNil();
  return 1;
}

int GetFileContentAsString(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  String const sContent = CacheOperations::GetFileContentAsString(Text(oArguments, 0));
  // The pointer is good only while sContent lives, which is until this function returns. Empty
  // content is passed as a literal "", so nothing depends on what an empty String returns as its
  // buffer.
  SetNativeResultString(pResults[0], sContent.IsEmpty() ? "" : sContent.GetBuffer());
  return 1;
}

// A file being received can grow after the plug-in asked for its size: the plug-in that gives its
// buffer's size gets nothing rather than a write past the buffer's end.
int CopyFileContentToBuffer(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The failure answer is stored first, so each early return below already reports it; only a
  // finished copy turns it into true.
  pResults[0].SetBooleanValue(false);
  if (!oArguments[0].IsString() || !oArguments[1].IsHandle()) return 1;
  // The handle's word is taken as a raw address and not looked up as an engine object. The plug-in
  // must keep that memory writable for the whole call.
  auto* pBuffer = reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(oArguments[1].oValue.iWord));
  // An absent or nil size means no bound, and the plug-in then vouches for the room itself. A size
  // of 0 is a real bound and refuses every file that has content.
  bool const bBounded = oArguments.GetCount() >= 3 && !oArguments[2].IsNil();
  unsigned int const iBufferSize = bBounded ? oArguments.GetUInt32(2) : 0;
  File oFile;
  if (!pBuffer || !CacheOperations::OpenCacheFile(oFile, Text(oArguments, 0), true)) return 1;
  unsigned int const iSize = oFile.GetLength();
  // With a size of 1024 a file of 1000 bytes is copied; with 512 nothing is, not even a part. An
  // empty file answers false, bounded or not.
  if (iSize != 0 && (!bBounded || iSize <= iBufferSize)) {
    // Exactly iSize bytes are written: no terminating zero is added, and the rest of a larger
    // buffer keeps what it held.
    std::memcpy(pBuffer, oFile.GetStream().GetDataAt(0), iSize);
    pResults[0].SetBooleanValue(true);
  }
  // Reached after a copy and after a refusal by size alike, so an opened file does not stay open.
  oFile.Close();
  return 1;
}

int Empty(int, AIVariable const*, AIVariable*) {
  TheKernel()->ClearCache();
  return 0;
}

}  // namespace NativeCache

namespace NativeDebug {

// The arguments are not even read.
int DrawLine(int, VoxX::AIVariable const*, VoxX::AIVariable*) { return 0; }

// The allocator's count, unsigned and 64-bit: a count past 2 GiB stays positive, one past 4 GiB whole.
int GetTotalMemoryUsed(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  // A float holds whole numbers exactly only up to 16,777,216, so larger counts are rounded:
  // 16,777,217 bytes read as 16,777,216.
  pResults[0].SetNumberValue(static_cast<float>(Memory::GetAllocSize()));
  return 1;
}

}  // namespace NativeDebug

}  // namespace Veldra::EngineCore
