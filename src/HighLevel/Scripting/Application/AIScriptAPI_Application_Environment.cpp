// The `application` bindings of the current user's environment (named values kept per user and
// game), the game's frame-time controls and the game options, and the operations of those that the
// native callbacks share.

#include <lua.h>

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Bindings.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// The option whose value is the bits of a float, and the one that holds a signed integer.
constexpr unsigned int kFloatOption = Game::kOptionTexturesMipmapBias;
// Kept apart because GetOption must read its stored bits as signed before turning them into a
// float.
constexpr unsigned int kSignedOption = Game::kOptionNetworkStreams;

}  // namespace

namespace ApplicationOperations {

// Shared by the Lua binding and the native callback. The caller settles the kind first and passes
// every form of the value; only the form that eKind names is used.
void SetEnvironmentVariable(GamePlayer& oUser, String const& sName, ValueKind eKind, bool bValue, float fValue,
                            String const& sText) {
  AIVariable* pVariable = oUser.AddEnvironmentVariable(sName);
  // When the user hands back no variable the call ends without a warning, and the caller is not
  // told.
  if (!pVariable) return;
  switch (eKind) {
    case ValueKind::kBoolean: pVariable->Set(bValue); break;
    case ValueKind::kNumber: pVariable->Set(fValue); break;
    case ValueKind::kText: pVariable->SetStringValue(sText); break;
    case ValueKind::kOther: ScriptBinding::Warn("application", "setCurrentUserEnvironmentVariable", "invalid variable type."); break;
  }
}

// Lets through numbers, strings and booleans only. A missing variable is treated as nil, so it
// fails the same test as a variable of another type, and callers have just one null case to
// handle.
AIVariable const* GetEnvironmentValue(GamePlayer& oUser, String const& sName) {
  AIVariable const* pVariable = oUser.GetEnvironmentVariable(sName);
  AIVariable::Type const eType = pVariable ? pVariable->GetType() : AIVariable::kTypeNil;
  bool const bKept = eType == AIVariable::kTypeNumber || eType == AIVariable::kTypeString || eType == AIVariable::kTypeBoolean;
  return bKept ? pVariable : nullptr;
}

// Walked from the end, so that removing a match moves no variable still to be looked at.
void UnsetEnvironmentVariable(GamePlayer& oUser, String const& sName) {
  // Only a '*' turns the name into a pattern. A name without one is removed directly, with no walk
  // over the variables.
  if (!sName.Contains('*')) {
    oUser.RemoveEnvironmentVariable(sName);
    return;
  }
  // The test compares before the decrement takes effect in the body: a count of 3 visits 2, 1 and
  // 0, and a count of 0 visits nothing, so the unsigned index never wraps to a huge value inside
  // the loop.
  for (unsigned int i = oUser.GetEnvironmentVariableCount(); i-- > 0;) {
    String const* pName = oUser.GetEnvironmentVariableNameAt(i);
    if (pName && pName->Match(sName.GetBuffer(), 0, true)) oUser.RemoveEnvironmentVariableAt(i);
  }
}

// The game stores each option as 32 bits. The float option keeps its bits as they are, so 0.5 is
// stored as 0x3F000000 and its fraction survives; the others are converted to a whole number. The
// copy by memcpy reinterprets the bits without breaking the aliasing rules.
void SetOption(Game& oGame, unsigned int iOption, float fValue) {
  unsigned int iValue;
  if (iOption == kFloatOption) std::memcpy(&iValue, &fValue, sizeof iValue);
  else iValue = NativeFloatToUInt32(fValue);
  oGame.SetOption(iOption, iValue, true);
}

// The reverse of SetOption, and it must treat the same option as a float: 0x3F000000 comes back as
// 0.5 there, but would read as 1056964608 if converted as a number.
float GetOption(Game const& oGame, unsigned int iOption) {
  unsigned int const iValue = oGame.GetOption(iOption);
  if (iOption == kFloatOption) {
    float fValue;
    std::memcpy(&fValue, &iValue, sizeof fValue);
    return fValue;
  }
  // With all 32 bits set this gives -1, where the unsigned conversion below would give 4294967296.
  if (iOption == kSignedOption) return static_cast<float>(static_cast<int>(iValue));
  return static_cast<float>(iValue);
}

}  // namespace ApplicationOperations

}  // namespace Veldra::EngineCore

namespace Veldra::EngineCore::ApplicationBindings {

namespace {

using B = ScriptBinding;
using ApplicationOperations::CurrentUser;

// The status of a variable that does not exist, or of every variable without a game.
constexpr unsigned int kStatusNone = 1;

}  // namespace

// Environment -----------------------------------------------------------------------------------------

int GetEnvironmentVariableCount(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  B::PushUnsigned(L, pUser ? pUser->GetEnvironmentVariableCount() : 0);
  return 1;
}

// Empty text stands both for no user and for an index without a name.
int GetEnvironmentVariableNameAt(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  String const* pName = pUser ? pUser->GetEnvironmentVariableNameAt(B::ReadUnsigned(L, 1)) : nullptr;
  B::PushText(L, pName ? *pName : String());
  return 1;
}

int SetEnvironmentVariable(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  if (!pUser) return 0;
  using Kind = ApplicationOperations::ValueKind;
  Kind eKind = Kind::kOther;
  // Lua positions start at one for the type query and the readers alike, so the value is 2
  // throughout. Types outside the three cases stay kOther, which ends in a warning and no stored
  // value.
  switch (B::GetArgumentType_Lua(L, 2)) {
    case B::kArgumentBoolean: eKind = Kind::kBoolean; break;
    case B::kArgumentNumber: eKind = Kind::kNumber; break;
    case B::kArgumentString: eKind = Kind::kText; break;
    default: break;
  }
  ApplicationOperations::SetEnvironmentVariable(*pUser, String(B::ReadText(L, 1)), eKind, B::ReadBoolean(L, 2),
                                                B::ReadNumber(L, 2), eKind == Kind::kText ? String(B::ReadText(L, 2)) : String());
  return 0;
}

// Pushes nil when there is no user or no usable value, so the script always receives exactly one
// result.
int GetEnvironmentVariable(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  AIVariable const* pVariable = pUser ? ApplicationOperations::GetEnvironmentValue(*pUser, String(B::ReadText(L, 1))) : nullptr;
  if (pVariable) B::PushVariable(L, *pVariable);
  else B::PushNil(L);
  return 1;
}

int UnsetEnvironmentVariable(lua_State* L) {
  if (GamePlayer* pUser = CurrentUser()) ApplicationOperations::UnsetEnvironmentVariable(*pUser, String(B::ReadText(L, 1)));
  return 0;
}

int ClearEnvironment(lua_State*) {
  if (GamePlayer* pUser = CurrentUser()) pUser->RemoveAllEnvironmentVariables();
  return 0;
}

int SaveEnvironment(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushBoolean(L, pGame && pGame->SaveCurrentPlayerEnvironment());
  return 1;
}

// The whole binding is the shared template: false without a game, otherwise the game's own answer
// for the name.
int LoadEnvironment(lua_State* L) { return PushGameAnswer<&Game::LoadCurrentPlayerEnvironment>(L); }

int SetEnvironmentName(lua_State* L) {
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentName(String(B::ReadText(L, 1)));
  return 0;
}

int SetEnvironmentTitle(lua_State* L) {
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentTitle(String(B::ReadText(L, 1)));
  return 0;
}

int SetEnvironmentDescription(lua_State* L) {
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentDescription(String(B::ReadText(L, 1)));
  return 0;
}

// Without a user the status is 1, which equals the script constant kStatusNone.
int GetEnvironmentVariableStatus(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  B::PushUnsigned(L, pUser ? pUser->GetEnvironmentVariableStatus(String(B::ReadText(L, 1))) : kStatusNone);
  return 1;
}

int SaveEnvironmentVariable(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SaveCurrentPlayerEnvironmentVariable(String(B::ReadText(L, 1)));
  return 0;
}

int LoadEnvironmentVariable(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->LoadCurrentPlayerEnvironmentVariable(String(B::ReadText(L, 1)));
  return 0;
}

// Sets the address alone; the native callback of the same purpose also sets the method.
int SetEnvironmentURL(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetCurrentPlayerEnvironmentURL(String(B::ReadText(L, 1)));
  return 0;
}

int GetEnvironmentURL(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushText(L, pGame ? pGame->GetCurrentPlayerEnvironmentURL() : String());
  return 1;
}

// Environments are kept in files the engine manages: the storage is always there.
int CheckLocalStorage(lua_State* L) {
  B::PushBoolean(L, true);
  return 1;
}

// Frame time --------------------------------------------------------------------------------------------------

int GetLastFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetLastFrameTime() : 0.0f);
  return 1;
}

int GetAverageFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetAverageFrameTime() : 0.0f);
  return 1;
}

int SetMinFrameTime(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetMinFrameTime(B::ReadNumber(L, 1));
  return 0;
}

int SetMaxFrameTime(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetMaxFrameTime(B::ReadNumber(L, 1));
  return 0;
}

int GetTotalFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetTotalFrameTime() : 0.0f);
  return 1;
}

// Passes the argument on as the new total, so a script may start the count from a value other than
// zero.
int ResetTotalFrameTime(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetTotalFrameTime(B::ReadNumber(L, 1));
  return 0;
}

int ResetAverageFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  if (!pGame) return 0;
  int iCount = B::ReadInteger(L, 1);
  // Keeps the sample count from 3 to 64: -5 becomes 3, 10 stays 10 and 100 becomes 64. The count
  // is read as signed and limited before the cast, since a negative number cast first would turn
  // into a huge unsigned one.
  iCount = iCount < 3 ? 3 : (iCount > 64 ? 64 : iCount);
  pGame->ResetAverageFrameTimeSampleQueue(static_cast<unsigned int>(iCount));
  return 0;
}

// 1 is the neutral factor, so a script that multiplies by it without a game changes nothing.
int GetFrameTimeFactor(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetFrameTimeFactor() : 1.0f);
  return 1;
}

int SetFrameTimeFactor(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetFrameTimeFactor(B::ReadNumber(L, 1));
  return 0;
}

// Options -------------------------------------------------------------------------------------------------------

int SetOption(lua_State* L) {
  if (Game* pGame = B::GetGame()) ApplicationOperations::SetOption(*pGame, B::ReadUnsigned(L, 1), B::ReadNumber(L, 2));
  return 0;
}

// Without a game the answer is 0, which is also a possible setting, so a script cannot tell the
// two apart from this result.
int GetOption(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? ApplicationOperations::GetOption(*pGame, B::ReadUnsigned(L, 1)) : 0.0f);
  return 1;
}

}  // namespace Veldra::EngineCore::ApplicationBindings
