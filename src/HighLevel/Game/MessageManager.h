#pragma once
// The AI message queue of one game: events, state changes and variable changes addressed to the AI
// instances of objects and users. Script bindings, the HUD, sensors, the game, the host and the
// network push arguments and queue records here; each game frame moves the delayed records that came
// due into the queue, then delivers the queue.
//
// AI message record (little-endian, the command buffer's layout):
//   u16 size (bytes after this field), u8 type, target, model name (u32 count with terminator, then
//   the bytes), u8 argument count, tagged arguments; the first argument (tag 9) is the handler,
//   state or variable name, then come the handler's arguments or the one new value.
//   Target by type: below 16 an object (u32 scene ID, 0 when it has none, then u32 object ID); with
//   bit 0x10 a user (u32 user ID); 0x22 a scene (u32 scene ID); any other type the target's address.
//   Argument tags: 1 boolean (u8), 2 i8, 3 u8, 4 i16, 5 u16, 6 i32, 7 u32, 8 f32, 9 text (u32 count
//   with terminator, 0 for none, then the bytes), 10 the address of an Object.
// A delayed record is an f32 remaining delay (seconds) followed by a record; the delayed queue is
// kept sorted by that delay, equal delays in posting order, so the records that come due leave it
// as one leading run.
//
// Addresses are pointer-sized and mean something only inside this process: records that come from
// outside (SendAIMessageBuffer: the host, the network) may carry none, and every one of them is
// checked whole before any is queued.
//
// Main thread only. Handlers run by a delivery may send and post messages (sends join the pass
// being delivered, at most 512 of them) and may destroy objects (InvalidateObjectReferences).

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/CommandBuffer.h"

namespace Veldra::EngineCore {

class AIInstance;
class Object;

class MessageManager {
public:
  enum AIMessageType : unsigned char {
    kTypeObjectEvent = 0x01,
    kTypeObjectStateChange = 0x02,
    kTypeObjectVariableChange = 0x04,  // only from outside
    kTypeUserEvent = 0x11,
    kTypeUserStateChange = 0x12,
    kTypeUserVariableChange = 0x14,  // only from outside
    kTypeSceneEvent = 0x22,          // to the current user, when it is in the scene
  };
  enum ArgumentTag : unsigned char {
    kTagBoolean = 1,
    kTagInt8 = 2,
    kTagUInt8 = 3,
    kTagInt16 = 4,
    kTagUInt16 = 5,
    kTagInt32 = 6,
    kTagUInt32 = 7,
    kTagFloat = 8,
    kTagString = 9,
    kTagObject = 10,
  };

  static constexpr unsigned int kMaxArguments = 255;
  // A handler, state or variable name of at most 255 characters.
  static constexpr unsigned int kNameBufferSize = 256;
  static constexpr unsigned int kMaxRecordSize = 65535;  // bytes after the size field
  // Records queued during a delivery pass that the pass delivers; the rest wait for the next one.
  static constexpr unsigned int kMaxNewMessagesPerFlush = 512;

  // Lets a host take records before delivery: called with the queue, its read cursor at a record;
  // answering true means the host consumed the record and moved the cursor past it.
  using FlushCallback = bool (*)(CommandBuffer& oQueue, void* pUserData);

  // Empty queues with room for 512, 256 and 128 bytes; 255 nil argument slots; no callback.
  MessageManager();
  ~MessageManager() = default;
  MessageManager(MessageManager const& other);
  MessageManager& operator=(MessageManager const& other);

  // Empties both queues and the pushed arguments (keeping their room); the last delay becomes 0.
  void Reset();

  // One argument for the next message. Past 255 arguments: "Too many message arguments (max 255)"
  // (category 5) and nothing is added. A null text is pushed as no text.
  void PushMessageArgument(bool bValue);
  void PushMessageArgument(float fValue);
  void PushMessageArgument(char const* pText);
  void PushMessageArgument(Object* pObject);

  // Queues a record of the target (an Object for types below 16, a GamePlayer for types with bit
  // 0x10, a Scene for 0x22; null addresses nothing), the model's Lua name, the type and the pushed
  // arguments, which are used up either way. False, with a warning (category 5), for a record over
  // 65,535 bytes or one the queue has no room for.
  bool SendAIMessage(void* pTarget, char const* pModelName, unsigned char iType);
  // The same record, delivered once fDelay seconds of frames have passed (a delay of 0: the next
  // frame). A delay that is not a number counts as 0.
  bool PostAIMessage(void* pTarget, char const* pModelName, unsigned char iType, float fDelay);
  // Queues ready records from outside, all or none: each must be a known pointer-free target type,
  // carry a name argument of at most 255 characters, use tags 1 to 9 only and fill its size exactly.
  // An empty buffer adds nothing and answers true; a refused buffer is reported (category 5) and
  // answers false. The type argument is not used.
  bool SendAIMessageBuffer(unsigned char iType, CommandBuffer const& oBuffer);

  // Moves the delayed records that come due after fElapsedSeconds to the queue. True.
  bool UpdateAIPendingMessages(float fElapsedSeconds);
  // Delivers the queue to the receiving instances (see MessageManager.cpp). A call made while a
  // delivery runs (a handler pausing or stopping the game) leaves the rest to that delivery. True.
  bool FlushAIMessages();

  // Records addressed to the object (matched by its scene's ID and its own; an object without a
  // scene matches none) lose their target, and its address in object arguments becomes null, in
  // both queues from their read cursors on. Nothing for null.
  void InvalidateObjectReferences(Object const* pObject);

  // Null removes it.
  void SetAIMessageFlushCallback(FlushCallback pCallback, void* pUserData) {
    pFlushCallback = pCallback;
    pFlushCallbackData = pUserData;
  }

  unsigned int GetAIMessageBufferSize() const { return oMessageQueue.GetSize(); }
  unsigned int GetAIPendingMessageBufferSize() const { return oPendingQueue.GetSize(); }

private:
  // The enabled instance that receives a record, or null (MessageManager.cpp has the rules).
  AIInstance* GetPlayerAIInstance(unsigned int iUserID, char const* pModelName) const;
  AIInstance* GetObjectAIInstance(unsigned int iSceneID, unsigned int iObjectID, char const* pModelName) const;
  AIInstance* GetSceneAIInstance(unsigned int iSceneID, char const* pModelName) const;

  // Writes a record of the pushed arguments at iOffset of the buffer, which must hold the room
  // already; with bDelay the delay comes first.
  void WriteRecord(CommandBuffer& oTarget, unsigned int iOffset, void* pTarget, char const* pModelName,
                   unsigned char iType, bool bDelay, float fDelay) const;
  // The record's size after its size field; false (with a warning) when it exceeds the limit.
  bool ComputeRecordSize(char const* pModelName, unsigned char iType, unsigned int& iSize) const;
  void ClearArguments();
  // Room for one more argument of the given payload size; false, with the warning, past 255.
  bool BeginArgument(unsigned int iPayloadSize);

  // Delivery of the record whose fields start at the cursor (after the size field); the cursor is
  // at the record's end whatever happens.
  void DeliverRecord(unsigned int iRecordStart, unsigned int iRecordEnd);
  // Reads one tagged argument into the value (null: read and dropped). An unknown tag consumes
  // only itself and sets nothing.
  void ReadArgument(AIVariable* pValue);
  // Reads the name argument into the name buffer; false for a missing, non-text, empty or too long
  // name.
  bool ReadNameArgument();
  // Invalidation over one queue, from its read cursor.
  static void InvalidateObjectReferences(CommandBuffer& oQueue, bool bDelayed, Object const* pObject,
                                         bool bMatchTarget, unsigned int iSceneID, unsigned int iObjectID);

  CommandBuffer oMessageQueue;   // records waiting; the read cursor is the delivery position
  CommandBuffer oPendingQueue;   // delayed records, sorted by remaining delay
  CommandBuffer oArgumentBuffer;  // tagged arguments for the next message
  AIVariable aArgumentSlots[kMaxArguments];  // reused by every delivered event
  char aNameBuffer[kNameBufferSize];         // the name of the record being delivered
  float fLastDelay;              // the largest remaining delay appended; 0 at least
  unsigned char iArgumentCount;  // arguments in the argument buffer
  bool bFlushing;                // a delivery pass is under way
  FlushCallback pFlushCallback;
  void* pFlushCallbackData;
};

}  // namespace Veldra::EngineCore
