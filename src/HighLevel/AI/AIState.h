#pragma once
// A state of an AI model: the scripts (or a plug-in's native procedures) run when an instance enters
// the state, on each frame while it is in it, and when it leaves it, with one flag per procedure that
// marks it empty so that the engine does not call it. The empty flags are computed from the scripts
// before each save. The state's name is its key in the model's table.
//
// The record holds one reference on each of its scripts, and so does every copy (see AIFunction).

#include "HighLevel/AI/AINativeProcedure.h"

namespace Veldra::EngineCore {

class AIModel;
class Script;

class AIState {
public:
  enum Flags : unsigned char {
    kFlagOnEnterEmpty = 0x01,
    kFlagOnLoopEmpty = 0x02,
    kFlagOnLeaveEmpty = 0x04,
  };

  AIState();
  AIState(AIState const& other);
  AIState& operator=(AIState const& other);
  // Releases the enter, loop and leave scripts, in that order.
  ~AIState();

  Script* GetOnEnterScript() const { return pOnEnterScript; }
  Script* GetOnLoopScript() const { return pOnLoopScript; }
  Script* GetOnLeaveScript() const { return pOnLeaveScript; }
  AINativeProcedure GetOnEnterNativeProc() const { return pOnEnterNativeProcedure; }
  AINativeProcedure GetOnLoopNativeProc() const { return pOnLoopNativeProcedure; }
  AINativeProcedure GetOnLeaveNativeProc() const { return pOnLeaveNativeProcedure; }
  bool IsOnEnterScriptEmpty() const { return (iFlags & kFlagOnEnterEmpty) != 0; }
  bool IsOnLoopScriptEmpty() const { return (iFlags & kFlagOnLoopEmpty) != 0; }
  bool IsOnLeaveScriptEmpty() const { return (iFlags & kFlagOnLeaveEmpty) != 0; }

private:
  friend class AIModel;

  void SetOnEnterScript(Script* pScript);
  void SetOnLoopScript(Script* pScript);
  void SetOnLeaveScript(Script* pScript);
  void SetOnEnterNativeProc(AINativeProcedure pProcedure) { pOnEnterNativeProcedure = pProcedure; }
  void SetOnLoopNativeProc(AINativeProcedure pProcedure) { pOnLoopNativeProcedure = pProcedure; }
  void SetOnLeaveNativeProc(AINativeProcedure pProcedure) { pOnLeaveNativeProcedure = pProcedure; }
  void SetOnEnterScriptAsEmpty(bool bEmpty) { SetFlag(kFlagOnEnterEmpty, bEmpty); }
  void SetOnLoopScriptAsEmpty(bool bEmpty) { SetFlag(kFlagOnLoopEmpty, bEmpty); }
  void SetOnLeaveScriptAsEmpty(bool bEmpty) { SetFlag(kFlagOnLeaveEmpty, bEmpty); }
  // The whole flag byte, as a file stores it.
  void SetFlags(unsigned char iNewFlags) { iFlags = iNewFlags; }
  unsigned char GetFlags() const { return iFlags; }
  void SetFlag(unsigned char iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }

  Script* pOnEnterScript;  // one reference held on each; null when none
  Script* pOnLoopScript;
  Script* pOnLeaveScript;
  AINativeProcedure pOnEnterNativeProcedure;
  AINativeProcedure pOnLoopNativeProcedure;
  AINativeProcedure pOnLeaveNativeProcedure;
  unsigned char iFlags;
};

}  // namespace Veldra::EngineCore
