#pragma once
// An event handler of an AI model: its script (or a plug-in's native procedure) and its flags. The
// handler's name is its key in the model's table.
//
// Flags: protected is only read from files and answered; custom marks a handler of the game's own
// event, which the engine never raises through the instance itself; empty is computed from the
// script before each save, so that the engine skips handlers with nothing to run.
//
// The record holds one reference on its script, and so does every copy (see AIFunction).

#include "HighLevel/AI/AINativeProcedure.h"

namespace Veldra::EngineCore {

class AIModel;
class Script;

class AIHandler {
public:
  enum Flags : unsigned char {
    kFlagProtected = 0x01,
    kFlagCustom = 0x02,
    kFlagEmpty = 0x04,
  };

  AIHandler() : pScript(nullptr), pNativeProcedure(nullptr), iFlags(0) {}
  AIHandler(AIHandler const& other);
  AIHandler& operator=(AIHandler const& other);
  ~AIHandler();

  Script* GetScript() const { return pScript; }
  AINativeProcedure GetNativeProc() const { return pNativeProcedure; }
  bool IsProtected() const { return (iFlags & kFlagProtected) != 0; }
  bool IsCustom() const { return (iFlags & kFlagCustom) != 0; }
  bool IsEmpty() const { return (iFlags & kFlagEmpty) != 0; }

private:
  friend class AIModel;

  void SetScript(Script* pNewScript);
  void SetNativeProc(AINativeProcedure pProcedure) { pNativeProcedure = pProcedure; }
  void SetAsCustom(bool bCustom) { SetFlag(kFlagCustom, bCustom); }
  void SetAsEmpty(bool bEmpty) { SetFlag(kFlagEmpty, bEmpty); }
  // The whole flag byte, as a file stores it (the protected flag has no setter of its own).
  void SetFlags(unsigned char iNewFlags) { iFlags = iNewFlags; }
  unsigned char GetFlags() const { return iFlags; }
  void SetFlag(unsigned char iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }

  Script* pScript;  // one reference held; null when none
  AINativeProcedure pNativeProcedure;
  unsigned char iFlags;
};

}  // namespace Veldra::EngineCore
