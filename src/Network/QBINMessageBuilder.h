#pragma once
// What the client reads and writes of the QBIN session protocol: the AI message records of the
// message manager (which user an event goes to, which hook it names) and their network forms, the
// system commands, the voice stream, and what the frame thread does with the frames a connection
// received. The HTTP requests and documents are HTTPMessageBuilder's.
//
// The record readers work on the message manager's layout (MessageManager.h). The frame layer
// (QBINMessageBuilder_Frames.cpp): every unit on the session wire is a 17-byte header (magic, kind,
// payload length, sender, target, little-endian) and its payload; the typed primitives build and read
// payloads. Reads never leave the data: a value that does not lie wholly inside it is read at offset
// 0 (0 when the data is shorter than the value), a string that does not end inside it reads as "".
// No pointer is written to or read from the wire, so the families have no pointer member.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class GameManager;
class NetworkManager;

class QBINMessageBuilder {
public:
  // The system commands, carried in a system frame's target field.
  enum ServerCommandCode : unsigned int {
    kCommandSessionJoin = 1,
    kCommandSessionLeave = 2,
    kCommandSessionGetList = 4,
    kCommandSceneJoin = 16,
    kCommandSceneLeave = 32,
    kCommandSoundDiffusionList = 64,
    kCommandServerPing = 256,
    kCommandServerPong = 512,
    kCommandConnectionRefused = 1024,
  };
  // Frame kinds: a message to one user, to a scene's users, to every user, an audio stream, a
  // system command.
  static constexpr unsigned char kFrameMessage = 'M';
  static constexpr unsigned char kFrameSceneBroadcast = 'B';
  static constexpr unsigned char kFrameBroadcast = 'C';
  static constexpr unsigned char kFrameStream = 'N';
  static constexpr unsigned char kFrameSystem = 'S';
  static constexpr unsigned int kFrameHeaderSize = 17;
  static constexpr unsigned int kFrameKindOffset = 4;
  static constexpr unsigned int kFrameLengthOffset = 5;
  static constexpr unsigned int kFrameSenderOffset = 9;
  static constexpr unsigned int kFrameTargetOffset = 13;
  // A peer announcing a longer payload is not a QBIN peer: its connection is dropped.
  static constexpr unsigned int kMaxFramePayload = 1u << 20;
  static constexpr char const kClientMagic[] = "VMN3";
  static constexpr char const kEditorMagic[] = "VMS3";

  // The magic this process writes: kClientMagic, or kEditorMagic in editor mode. Both are read.
  static char const* sMagicNumber;
  // Scratch of the builders, given back by the client when it unloads a game.
  static EngineCore::Buffer oProcessBuffer;
  static EngineCore::CommandBuffer oProcessCommandBuffer;

  enum FrameSearch : int {
    kFrameNotFound = 0,  // no magic from the start position on
    kFramePartial,       // a frame starts, but its bytes have not all arrived
    kFrameComplete,      // iStart and iLength describe a whole frame inside the data
    kFrameTooLong,       // the frame announces a payload above kMaxFramePayload
  };
  // Looks for the next frame from iFrom: the earliest of either magic starts it. iStart is the
  // frame's offset (the data size when no magic was found) and iLength its payload length.
  static FrameSearch FindFrame(EngineCore::Buffer const& oData, unsigned int iFrom, unsigned int& iStart,
                               unsigned int& iLength);
  // Appends a frame header with the process's magic.
  static void WriteFrameHeader(EngineCore::Buffer* pOut, unsigned char iKind, unsigned int iLength,
                               unsigned int iSender, unsigned int iTarget);

  // Appends the system frame of the command for the user (nothing for a command this process does not
  // build, or without what it needs: a session name, a current player). False only without the game
  // manager, its network manager or their connection manager.
  static bool BuildServerMessage_BIN(GameManager* pGame, unsigned int iUserID, ServerCommandCode eCode,
                                     EngineCore::Buffer* pOut);
  // The frame thread's processing of a connection's input (which it then removes). ProcessSystem
  // answers the user id a SessionGetList gave or named, else -1; ProcessStream the sender of the last
  // stream frame looked at, else -1. Received records go to the message manager's checked path one
  // by one: a refused record is dropped alone. ProcessStream plays a voice frame of a known user (a
  // host: only when its sender's diffusion list names the local user, after relaying it to the others
  // the list names); a frame whose data count does not fit it is stepped over.
  static int ProcessSystem(EngineCore::CommandBuffer* pInput, NetworkManager* pNetwork);
  static void ProcessAIMessages(EngineCore::CommandBuffer* pInput, NetworkManager* pNetwork);
  static int ProcessStream(EngineCore::Buffer* pInput, NetworkManager* pNetwork);

  // Reads at a byte position; nothing moves.
  static unsigned char Buffer_Read_uint8(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static signed char Buffer_Read_int8(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static unsigned short Buffer_Read_uint16(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static short Buffer_Read_int16(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static unsigned int Buffer_Read_uint32(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static int Buffer_Read_int32(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  static float Buffer_Read_float(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  // The characters of the counted string at the position.
  static char const* Buffer_Read_string(EngineCore::Buffer const* pBuffer, unsigned int iPosition);
  // Appends; a buffer that cannot grow keeps its length (a string's count may stay without its text).
  static void Buffer_Write_uint8(EngineCore::Buffer* pBuffer, unsigned char iValue);
  static void Buffer_Write_int8(EngineCore::Buffer* pBuffer, signed char iValue);
  static void Buffer_Write_uint16(EngineCore::Buffer* pBuffer, unsigned short iValue);
  static void Buffer_Write_int16(EngineCore::Buffer* pBuffer, short iValue);
  static void Buffer_Write_uint32(EngineCore::Buffer* pBuffer, unsigned int iValue);
  static void Buffer_Write_int32(EngineCore::Buffer* pBuffer, int iValue);
  // The four bytes of the value as they are (a float's bit pattern).
  static void Buffer_Write_float(EngineCore::Buffer* pBuffer, unsigned int iBits);
  // The count (length + 1), then the text with its terminating zero.
  static void Buffer_Write_string(EngineCore::Buffer* pBuffer, char const* pText);
  // Reads at the read cursor and moves it on by the value's width, read or not.
  static unsigned char CommandBuffer_Read_uint8(EngineCore::CommandBuffer* pBuffer);
  static signed char CommandBuffer_Read_int8(EngineCore::CommandBuffer* pBuffer);
  static unsigned short CommandBuffer_Read_uint16(EngineCore::CommandBuffer* pBuffer);
  static short CommandBuffer_Read_int16(EngineCore::CommandBuffer* pBuffer);
  static unsigned int CommandBuffer_Read_uint32(EngineCore::CommandBuffer* pBuffer);
  static int CommandBuffer_Read_int32(EngineCore::CommandBuffer* pBuffer);
  static float CommandBuffer_Read_float(EngineCore::CommandBuffer* pBuffer);
  // Moves the cursor past the count and the counted bytes.
  static char const* CommandBuffer_Read_string(EngineCore::CommandBuffer* pBuffer);
  // Append at the end of the data; the cursor stays.
  static void CommandBuffer_Write_uint8(EngineCore::CommandBuffer* pBuffer, unsigned char iValue);
  static void CommandBuffer_Write_int8(EngineCore::CommandBuffer* pBuffer, signed char iValue);
  static void CommandBuffer_Write_uint16(EngineCore::CommandBuffer* pBuffer, unsigned short iValue);
  static void CommandBuffer_Write_int16(EngineCore::CommandBuffer* pBuffer, short iValue);
  static void CommandBuffer_Write_uint32(EngineCore::CommandBuffer* pBuffer, unsigned int iValue);
  static void CommandBuffer_Write_int32(EngineCore::CommandBuffer* pBuffer, int iValue);
  static void CommandBuffer_Write_float(EngineCore::CommandBuffer* pBuffer, unsigned int iBits);
  static void CommandBuffer_Write_string(EngineCore::CommandBuffer* pBuffer, char const* pText);

  // The record kinds the client tells apart.
  static constexpr unsigned char kKindUserEvent = 17;
  static constexpr unsigned char kKindDistant = 34;

  // A user event (kind 17) for another user than iLocalUserID, or a kind-34 record: true, with the
  // target. The read position is kept. False for anything else and for a record cut short.
  static bool IsDistantAIMetaMessage(EngineCore::CommandBuffer* pBuffer, unsigned int iLocalUserID,
                                     unsigned int& iTarget);
  // For a user event: the AI model name followed by the handler name (the hook key), the count byte
  // and the position of the first argument after the handler; 0 for anything else or a record cut
  // short. The read position is kept.
  static unsigned int GetEventName(EngineCore::CommandBuffer* pBuffer, EngineCore::String& sKey,
                                   unsigned char& iCount);
  // The network form of the record at the read position, appended to pOut: an 'M' frame for a user
  // event, a 'B' frame for a scene's record (kind 34), whose payload is the whole record. A user event
  // is consumed (the position moves past it, true); a scene's record also stays for delivery in this
  // process (position kept, false). True for a null queue; false, nothing appended, for a record cut
  // short. Without pOut the record is only stepped over.
  static bool BuildAIMessage_BIN(EngineCore::CommandBuffer* pBuffer, unsigned int iFrom, unsigned int iTo,
                                 EngineCore::Buffer* pOut);
  // Replaces pOut by an 'N' frame of the data (which may be pOut itself): its byte count, the format
  // (frequency in the low 16 bits, channel count in the high 16 bits), then the bytes. True for null
  // data; false, pOut left empty, for data too large for one frame.
  static bool BuildAudioStream_BIN(EngineCore::Buffer* pData, unsigned int iFrom, unsigned int iTo,
                                   unsigned int iFormat, EngineCore::Buffer* pOut);
  // Appends the bytes of pFrom from its read position on; false for a null source.
  static bool GetBINCommand(EngineCore::CommandBuffer* pFrom, EngineCore::CommandBuffer* pTo);
};

}  // namespace Veldra::ClientCore
