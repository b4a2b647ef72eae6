/*
 * Checks how integers, floats and strings are laid out in byte buffers, and how message frames are
 * found in a received stream and written to an outgoing one. Small helpers turn strings into
 * buffers and back, so that a test can compare whole byte sequences, zeros included. Expected
 * frames are themselves built with the integer writers, whose byte order the first test pins
 * against literal bytes. Two pieces of state outlive a single call and have to be put back by the
 * test that changes them: the allocation failure setting and the magic number for written headers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/Memory.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using MB = QBINMessageBuilder;

std::string Bytes(Buffer const& o) { return std::string(reinterpret_cast<char const*>(o.GetDataAt(0)), o.GetDataSize()); }

// A frame with the given magic, kind, sender, target and payload.
std::string Frame(char const* pMagic, char iKind, unsigned int iSender, unsigned int iTarget, std::string const& s) {
  // The header takes 17 bytes: magic at 0, kind at 4, payload length at 5, sender at 9, target at
  // 13. The search tests rely on these offsets.
  Buffer o;
  o.AddData(4, pMagic);
  MB::Buffer_Write_uint8(&o, static_cast<unsigned char>(iKind));
  MB::Buffer_Write_uint32(&o, static_cast<unsigned int>(s.size()));
  MB::Buffer_Write_uint32(&o, iSender);
  MB::Buffer_Write_uint32(&o, iTarget);
  o.AddData(static_cast<unsigned int>(s.size()), s.data());
  return Bytes(o);
}

Buffer Of(std::string const& s) {
  Buffer o;
  o.AddData(static_cast<unsigned int>(s.size()), s.data());
  return o;
}

TEST(QBINMessageBuilderFramesTest, WritesAreLittleEndianAndStringsCarryTheirTerminator) {
  Buffer o;
  MB::Buffer_Write_string(&o, "");
  // The count includes the terminator, so an empty string is written as count 1 and one zero byte.
  // The explicit length 5 keeps the literal from ending at its first zero.
  EXPECT_EQ(Bytes(o), std::string("\x01\x00\x00\x00\x00", 5));
  o.Empty();
  MB::Buffer_Write_uint16(&o, 0x1234);
  MB::Buffer_Write_int32(&o, -2);
  float fValue = 1.5f;
  unsigned int iBits = 0;
  std::memcpy(&iBits, &fValue, 4);
  // The float writer takes the bit pattern, not the value: 1.5f is 0x3FC00000, stored as 00 00 C0
  // 3F.
  MB::Buffer_Write_float(&o, iBits);
  MB::Buffer_Write_string(&o, "ab");
  EXPECT_EQ(Bytes(o), std::string("\x34\x12\xFE\xFF\xFF\xFF\x00\x00\xC0\x3F\x03\x00\x00\x00" "ab\0", 17));
  EXPECT_EQ(MB::Buffer_Read_uint16(&o, 0), 0x1234);
  EXPECT_EQ(MB::Buffer_Read_int32(&o, 2), -2);
  EXPECT_EQ(MB::Buffer_Read_float(&o, 6), 1.5f);
  EXPECT_STREQ(MB::Buffer_Read_string(&o, 10), "ab");

  CommandBuffer oCommands;
  MB::CommandBuffer_Write_uint32(&oCommands, 7);
  MB::CommandBuffer_Write_string(&oCommands, "name");
  MB::CommandBuffer_Write_int8(&oCommands, -1);
  // Writing leaves the read cursor at 0, so the reads below start with the first value and must
  // follow the order of the writes.
  EXPECT_EQ(oCommands.GetReadCursorPosition(), 0u);
  EXPECT_EQ(MB::CommandBuffer_Read_uint32(&oCommands), 7u);
  EXPECT_STREQ(MB::CommandBuffer_Read_string(&oCommands), "name");
  EXPECT_EQ(MB::CommandBuffer_Read_int8(&oCommands), -1);
  EXPECT_EQ(oCommands.GetReadCursorPosition(), oCommands.GetSize());
}

// A buffer that cannot grow keeps its length; a string whose count still fit keeps the count alone.
TEST(QBINMessageBuilderFramesTest, WritesThatCannotGrowTheBufferLeaveItsLength) {
  Buffer o;
  ASSERT_TRUE(o.Reserve(4));
  MB::Buffer_Write_uint16(&o, 0x0102);
  EngineCore::Memory::FailAllocations(1);
  // Two of the four reserved bytes are used, so four more need an allocation, which is made to
  // fail.
  MB::Buffer_Write_uint32(&o, 7);
  EngineCore::Memory::FailAllocations(0);
  EXPECT_EQ(Bytes(o), std::string("\x02\x01", 2));

  Buffer oText;
  ASSERT_TRUE(oText.Reserve(4));
  CommandBuffer oCommands;
  ASSERT_TRUE(oCommands.Reserve(4));
  // Each string write fits its four-byte count into the reserved space and fails on the text,
  // hence two failures for two writes.
  EngineCore::Memory::FailAllocations(2);
  MB::Buffer_Write_string(&oText, "abc");
  MB::CommandBuffer_Write_string(&oCommands, "abc");
  EngineCore::Memory::FailAllocations(0);
  EXPECT_EQ(Bytes(oText), std::string("\x04\x00\x00\x00", 4));
  EXPECT_EQ(Bytes(oCommands), std::string("\x04\x00\x00\x00", 4));
}

TEST(QBINMessageBuilderFramesTest, ReadsOutOfRangeFallBackToTheStartAndStringsMustEndInside) {
  CommandBuffer o;
  MB::CommandBuffer_Write_uint32(&o, 0xAABBCCDD);
  MB::CommandBuffer_Write_uint8(&o, 9);
  o.SetReadCursorPosition(o.GetSize());
  EXPECT_EQ(MB::CommandBuffer_Read_uint32(&o), 0xAABBCCDDu);
  // The cursor still advances from where it stood, 5 + 4 = 9, although the value came from offset
  // 0 and the data ends at 5.
  EXPECT_EQ(o.GetReadCursorPosition(), 9u);
  // A value that starts inside but ends past the data is not read from past the end.
  EXPECT_EQ(MB::Buffer_Read_uint32(&o, 3), 0xAABBCCDDu);
  // With a single byte even the start cannot supply four, so the result is 0.
  Buffer oTiny = Of("\x05");
  EXPECT_EQ(MB::Buffer_Read_uint32(&oTiny, 0), 0u);

  // Counts that run past the data, or text without its terminator inside, read as "".
  for (std::string const& s : {std::string("\xFF\xFF\xFF\xFFxyz", 7), std::string("\x04\x00\x00\x00" "abcd", 8),
                               std::string("\x00\x00\x00\x00", 4), std::string("\x02\x00", 2)}) {
    Buffer oText = Of(s);
    EXPECT_STREQ(MB::Buffer_Read_string(&oText, 0), "");
    CommandBuffer oCursor;
    oCursor.AddData(oText.GetDataSize(), oText.GetDataAt(0));
    EXPECT_STREQ(MB::CommandBuffer_Read_string(&oCursor), "");
  }
}

TEST(QBINMessageBuilderFramesTest, TheEarliestMagicStartsAFrameAndPartialFramesWait) {
  std::string const sEditor = Frame("VMS3", 'S', 1, 256, "");
  std::string const sClient = Frame("VMN3", 'M', 2, 3, "abc");
  Buffer oBoth = Of("junk" + sEditor + sClient);
  unsigned int iStart = 0, iLength = 0;
  ASSERT_EQ(MB::FindFrame(oBoth, 0, iStart, iLength), MB::kFrameComplete);
  EXPECT_EQ(iStart, 4u);
  EXPECT_EQ(iLength, 0u);
  // The next search begins after the 17-byte header and its empty payload. The reported start
  // counts from the beginning of the buffer, not from the search offset: 4 + 17 = 21.
  ASSERT_EQ(MB::FindFrame(oBoth, iStart + 17, iStart, iLength), MB::kFrameComplete);
  EXPECT_EQ(iStart, 4u + 17u);
  EXPECT_EQ(iLength, 3u);

  // A frame of L = 0 is complete with its header; one short of its payload or header waits.
  Buffer oEmpty = Of(sEditor);
  EXPECT_EQ(MB::FindFrame(oEmpty, 0, iStart, iLength), MB::kFrameComplete);
  Buffer oShortPayload = Of(sClient.substr(0, sClient.size() - 1));
  EXPECT_EQ(MB::FindFrame(oShortPayload, 0, iStart, iLength), MB::kFramePartial);
  Buffer oShortHeader = Of(sClient.substr(0, 16));
  EXPECT_EQ(MB::FindFrame(oShortHeader, 0, iStart, iLength), MB::kFramePartial);
  Buffer oNone = Of("no magic here");
  EXPECT_EQ(MB::FindFrame(oNone, 0, iStart, iLength), MB::kFrameNotFound);
  // Near misses are passed over; a magic cut off at the end is none yet.
  Buffer oNearMisses = Of("VVMVMN4VMS" + sClient);
  ASSERT_EQ(MB::FindFrame(oNearMisses, 0, iStart, iLength), MB::kFrameComplete);
  EXPECT_EQ(iStart, 10u);
  // A magic is found up to the last offset that holds all four of its bytes, after junk of any length.
  struct Tail {
    std::string sBytes;
    MB::FrameSearch eFound;
  };
  for (Tail const& t : {Tail{"abcVMN", MB::kFrameNotFound}, Tail{"abcdVMN", MB::kFrameNotFound},
                        Tail{"abcVMN3", MB::kFramePartial}, Tail{"abcdVMS3", MB::kFramePartial},
                        Tail{std::string(40, 'V') + "VMN3", MB::kFramePartial}}) {
    Buffer oTail = Of(t.sBytes);
    EXPECT_EQ(MB::FindFrame(oTail, 0, iStart, iLength), t.eFound) << t.sBytes;
    // A partial frame also reports its start: in the seven bytes of "abcVMN3" the magic begins at
    // 7 - 4 = 3.
    if (t.eFound == MB::kFramePartial) EXPECT_EQ(iStart, t.sBytes.size() - 4) << t.sBytes;
  }

  // Payloads up to 1 MiB are taken; above it they are refused before anything waits for them.
  struct Length {
    unsigned int iPayload;
    MB::FrameSearch eHeaderOnly;
  };
  for (Length const& l : {Length{MB::kMaxFramePayload, MB::kFramePartial}, Length{MB::kMaxFramePayload + 1, MB::kFrameTooLong}}) {
    std::string sHeader = sClient.substr(0, 17);
    // Overwrites the length field behind magic and kind. The copy uses the machine's byte order,
    // so it matches the frame format on a little-endian host.
    std::memcpy(&sHeader[5], &l.iPayload, 4);
    Buffer oHeader = Of(sHeader);
    EXPECT_EQ(MB::FindFrame(oHeader, 0, iStart, iLength), l.eHeaderOnly) << l.iPayload;
  }
  Buffer oLargest = Of(Frame("VMN3", 'N', 2, 0, std::string(MB::kMaxFramePayload, 'x')));
  EXPECT_EQ(MB::FindFrame(oLargest, 0, iStart, iLength), MB::kFrameComplete);
  EXPECT_EQ(iLength, MB::kMaxFramePayload);
}

TEST(QBINMessageBuilderFramesTest, FrameHeadersUseTheProcessMagic) {
  Buffer o;
  MB::WriteFrameHeader(&o, MB::kFrameSystem, 0, 7, MB::kCommandServerPing);
  EXPECT_EQ(Bytes(o), Frame("VMN3", 'S', 7, 256, ""));
  MB::sMagicNumber = MB::kEditorMagic;
  o.Empty();
  MB::WriteFrameHeader(&o, MB::kFrameSystem, 0, 7, MB::kCommandServerPing);
  // The magic is shared by the whole process, so it is set back before later tests write headers.
  MB::sMagicNumber = MB::kClientMagic;
  EXPECT_EQ(Bytes(o), Frame("VMS3", 'S', 7, 256, ""));
}

}  // namespace
}  // namespace Veldra::ClientCore
