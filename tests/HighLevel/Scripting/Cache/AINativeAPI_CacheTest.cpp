// The native callbacks of the `cache` and `debug` packages: the host's cache as a test plays it, and
// the copy of a cached file into a plug-in's own memory, bounded when the plug-in gives its size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using NativeTesting::Describe;

// Calls the native slots of the cache and debug packages with hand-built argument values and
// checks their results, the bytes they write and the calls they pass on to the host. The free
// functions below play the host's cache: those that act on a file append a line to the shared
// gCalls, while the two status queries only answer a number chosen by path. Each test starts with
// Play, because the slots are called from the test body and need a current game. gCalls outlives a
// test, so it is cleared before its order is compared.
std::vector<std::string> gCalls;

// 1 stands for a complete file and 0.25 for one still arriving, which is what decides whether
// cancelling deletes it. The query is left out of gCalls, so lookups made on the way do not
// disturb the expected lists.
float Status(String const& sPath, void*) { return std::string(sPath.GetBuffer()) == "done.txt" ? 1.0f : 0.25f; }
bool Delete(String const& sPath, void*) {
  gCalls.push_back(std::string("delete ") + sPath.GetBuffer());
  return true;
}
void Clear(void*) { gCalls.push_back("clear"); }
// The prefix records which form of adding reached the host, so a stream request turned into a
// whole one shows up as "add". The header is not recorded.
void Add(String const& sPath, String const& sURI, String const&, bool bStream, void*) {
  gCalls.push_back(std::string(bStream ? "stream " : "add ") + sPath.GetBuffer() + " " + sURI.GetBuffer());
}
void Pause(String const& sPath, void*) { gCalls.push_back(std::string("pause ") + sPath.GetBuffer()); }
void Resume(String const& sPath, void*) { gCalls.push_back(std::string("resume ") + sPath.GetBuffer()); }
// Succeeds for one path only, so that both answers can be seen passing back through the slot.
bool Send(String const& sPath, String const& sURI, void*) {
  gCalls.push_back(std::string("send ") + sPath.GetBuffer() + " " + sURI.GetBuffer());
  return std::string(sPath.GetBuffer()) == "done.txt";
}
float SendStatus(String const& sPath, void*) { return std::string(sPath.GetBuffer()) == "done.txt" ? 0.5f : 0.0f; }

class AINativeAPI_CacheTest : public ScriptGameTest {
protected:
  // An ASSERT in a helper returns from the helper alone, so callers wrap Play in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Play() {
    ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeCallbacks.lua"}})));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    ASSERT_EQ(gDoneCount, 1) << Report();
    // Plug-ins call while the game runs its frame, when it is the kernel's current game.
    oKernel.SetCurrentGame(pGame);
  }
};

// The plug-in's buffer, passed as the value word of a handle-typed argument.
Value Address(void* pBuffer) {
  // The type stays a handle even for a null pointer, so a null address has to be refused by its
  // value and not by its type.
  Value o{};
  o.iType = Value::kTypeHandle;
  o.oValue.iWord = reinterpret_cast<std::uintptr_t>(pBuffer);
  return o;
}

TEST_F(AINativeAPI_CacheTest, CopyingAFileIntoAPluginsBufferStaysWithinWhatItWasGiven) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // The file layer finds the cache's files in the work folder.
  oTemp.Write("run/blob.bin", std::string("0123456789"));
  // The same ten bytes under three names show that the form of the extension does not matter to
  // the copy.
  oTemp.Write("run/blob", std::string("0123456789"));
  oTemp.Write("run/blob.data", std::string("0123456789"));
  oTemp.Write("run/empty.bin", std::string());
  // This file exists one folder above the cache's, so the two rows naming it must fail because of
  // where it lies, not because it cannot be found.
  oTemp.Write("secret.bin", std::string("password"));
  std::string const sSecret = oTemp.Path("secret.bin");
  struct Row {
    char const* pWhat;
    Values aArguments;  // the buffer's address is put second
    bool bOK;
    // Number of leading bytes that must equal the file's; the bytes after them must keep their
    // filler. 0 means the buffer is untouched.
    unsigned int iCopied;
  };
  std::vector<Row> const aRows = {
      {"the whole file", {Text("blob.bin")}, true, 10},
      {"a buffer as large as the file", {Text("blob.bin"), Number(10)}, true, 10},
      {"a buffer too small", {Text("blob.bin"), Number(4)}, false, 0},
      {"no size given but nil", {Text("blob.bin"), Nil()}, true, 10},
      {"a name without extension", {Text("blob")}, true, 10},
      {"a name with a long extension", {Text("blob.data")}, true, 10},
      {"an empty file", {Text("empty.bin")}, false, 0},
      {"a missing file", {Text("missing.bin")}, false, 0},
      {"a name outside the cache", {Text("../secret.bin")}, false, 0},
      {"a path outside the cache", {Text(sSecret.c_str())}, false, 0},
      {"a name given as a number", {Number(12)}, false, 0},
  };
  for (Row const& oRow : aRows) {
    unsigned char aBuffer[16];
    // 0xEE is neither a digit of the file nor zero, so both a byte too many and an added
    // terminator would be noticed.
    std::memset(aBuffer, 0xEE, sizeof aBuffer);
    Values aArguments = oRow.aArguments;
    // Every row has at least a name, so the second position exists. {"blob.bin", 4} becomes
    // {"blob.bin", address, 4}: ten bytes do not fit into four, and the copy is refused whole
    // instead of being cut short.
    aArguments.insert(aArguments.begin() + 1, Address(aBuffer));
    ExpectCases({{VoxX::kSlot_cache_copyFileContentToBuffer, aArguments, {Boolean(oRow.bOK)}}}, oRow.pWhat);
    // With a count of 0 this compares nothing, so for refused rows the loop below is the real
    // check.
    EXPECT_EQ(std::memcmp(aBuffer, "0123456789", oRow.iCopied), 0) << oRow.pWhat;
    // After a copy of 10 bytes, bytes 10 to 15 must still be filler; after a refusal, all 16.
    for (unsigned int i = oRow.iCopied; i < sizeof aBuffer; ++i) ASSERT_EQ(aBuffer[i], 0xEE) << oRow.pWhat << " byte " << i;
  }
  // A refused or missing name is as quiet as a file that does not open.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "Cache :"), 0) << Report();
  // The address must come as a handle-typed value: a number is no address.
  unsigned char aBuffer[16] = {};
  ExpectCases({{VoxX::kSlot_cache_copyFileContentToBuffer, {Text("blob.bin"), Number(1)}, {Boolean(false)}},
               {VoxX::kSlot_cache_copyFileContentToBuffer, {Text("blob.bin"), Address(nullptr)}, {Boolean(false)}}},
              "no address");
  EXPECT_EQ(aBuffer[0], 0);
}

TEST_F(AINativeAPI_CacheTest, CallsReachTheHostsCache) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // Two spaces, "first", a space, "second" and a newline make 15 bytes, the number expected from
  // getFileProperty below. Read as a string, the text gives only "first": leading blanks are
  // skipped and reading ends at the next one.
  oTemp.Write("run/words.txt", "  first second\n");
  oTemp.Write("run/README", "readme");
  gCalls.clear();
  oKernel.SetCacheGetFileStatusCallback(&Status, nullptr);
  oKernel.SetCacheDeleteFileCallback(&Delete, nullptr);
  oKernel.SetCacheClearCallback(&Clear, nullptr);
  oKernel.SetCacheAddFileCallback(&Add, nullptr);
  oKernel.SetCachePauseFileReceiveCallback(&Pause, nullptr);
  oKernel.SetCacheResumeFileReceiveCallback(&Resume, nullptr);
  oKernel.SetCacheSendFileCallback(&Send, nullptr);
  oKernel.SetCacheGetFileSendStatusCallback(&SendStatus, nullptr);
  // Only a movie is played while it arrives: the stream form of a text adds it whole.
  ResourceFactory* pResources = oKernel.GetResourceFactory();
  // A movie reaches the host under its full resource path, whereas done.txt is passed on by its
  // bare name.
  std::string const sMovie = std::string(pResources->GetRootDirectory().GetBuffer()) +
                             pResources->GetDirectory(Resource::kTypeMovie).GetBuffer() + "clip.ogg";
  ExpectCases({{VoxX::kSlot_cache_addFile, {Text("clip.ogg"), Text("http://127.0.0.1:9/clip")}, {}},
               {VoxX::kSlot_cache_addStreamFile, {Text("clip.ogg"), Text("http://127.0.0.1:9/clip")}, {}},
               {VoxX::kSlot_cache_addStreamFile, {Text("done.txt"), Text("http://127.0.0.1:9/done")}, {}},
               {VoxX::kSlot_cache_pauseFileReceiving, {Text("half.txt")}, {}},
               {VoxX::kSlot_cache_resumeFileReceiving, {Text("half.txt")}, {}},
               {VoxX::kSlot_cache_sendFile, {Text("done.txt"), Text("http://127.0.0.1:9/up")}, {Boolean(true)}},
               {VoxX::kSlot_cache_sendFile, {Text("half.txt"), Text("http://127.0.0.1:9/up")}, {Boolean(false)}},
               {VoxX::kSlot_cache_getFileSendStatus, {Text("done.txt")}, {Number(0.5f)}}},
              "transfers");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"add " + sMovie + " http://127.0.0.1:9/clip",
                                              "stream " + sMovie + " http://127.0.0.1:9/clip",
                                              "add done.txt http://127.0.0.1:9/done", "pause half.txt", "resume half.txt",
                                              "send done.txt http://127.0.0.1:9/up", "send half.txt http://127.0.0.1:9/up"}));
  gCalls.clear();
  // Status would answer 0.25 for "noext", so the -1 shows that a name without extension is
  // answered before the host is asked. Reading content is less strict: README is read although it
  // has no extension.
  ExpectCases({{VoxX::kSlot_cache_getFileStatus, {Text("done.txt")}, {Number(1)}},
               {VoxX::kSlot_cache_getFileStatus, {Text("noext")}, {Number(-1)}},
               {VoxX::kSlot_cache_cancelFileReceiving, {Text("done.txt")}, {}},
               {VoxX::kSlot_cache_cancelFileReceiving, {Text("half.txt")}, {}},
               {VoxX::kSlot_cache_removeFile, {Text("done.txt")}, {}},
               {VoxX::kSlot_cache_getFileContentAsString, {Text("words.txt")}, {Text("first")}},
               {VoxX::kSlot_cache_getFileContentAsString, {Text("../words.txt")}, {Text("")}},
               {VoxX::kSlot_cache_getFileContentAsString, {Text("README")}, {Text("readme")}},
               {VoxX::kSlot_cache_getFileProperty, {Text("words.txt"), Number(6)}, {Number(15)}},
               {VoxX::kSlot_cache_getFileProperty, {Text("words.txt"), Number(3)}, {Nil()}},
               {VoxX::kSlot_cache_empty, {}, {}}},
              "with the host's cache");
  // The complete file stays on cancelling; only its removal deletes it.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"delete half.txt", "delete done.txt", "clear"}));
}

TEST_F(AINativeAPI_CacheTest, DebugDrawsNothingAndCountsTheAllocatorsBytes) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Values aLine;
  for (int i = 0; i < 10; ++i) aLine.push_back(Number(static_cast<float>(i)));
  EXPECT_TRUE(Call(VoxX::kSlot_debug_drawLine, aLine).empty());
  // Called directly, so that nothing is allocated between the callback's count and this one.
  VoxX::AICallback pCount = oKernel.GetAINativeAPI()->GetCallback(VoxX::kSlot_debug_getTotalMemoryUsed);
  ASSERT_NE(pCount, nullptr);
  Value aUsed[1] = {};
  ASSERT_EQ(pCount(0, nullptr, aUsed), 1);
  // A float holds whole numbers exactly only up to 16777216, so a larger byte count is rounded.
  // Casting here rounds it in the same way, which allows an exact comparison.
  float const fCount = static_cast<float>(Memory::GetAllocSize());
  ASSERT_EQ(aUsed[0].iType, Value::kTypeNumber);
  // Keeps the equality below from passing with two zeros.
  EXPECT_GT(aUsed[0].oValue.fNumber, 0.0f);
  EXPECT_EQ(aUsed[0].oValue.fNumber, fCount);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
