// The `application` bindings of the current user's environment (named values kept per user and
// game), the game's frame-time controls and the game options.

#include <lua.h>

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AIScriptAPI_Application_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::ApplicationBindings {

namespace {

using B = ScriptBinding;

// Null means either no game or a game without a current player. The bindings below test this one
// pointer and then do nothing or push a fallback.
GamePlayer* CurrentUser() {
  Game* pGame = B::GetGame();
  return pGame ? pGame->GetCurrentPlayer() : nullptr;
}

// The status of a variable that does not exist, or of every variable without a game.
constexpr unsigned int kStatusNone = 1;

// The option whose value is the bits of a float, and the one that holds a signed integer.
constexpr unsigned int kFloatOption = Game::kOptionTexturesMipmapBias;
// SetOption and GetOption must treat these two options alike, or a value set by a script would not
// read back as the same number.
constexpr unsigned int kSignedOption = Game::kOptionNetworkStreams;

}  // namespace

// Environment -----------------------------------------------------------------------------------------

int GetEnvironmentVariableCount(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  // Without a user the count is 0, so a script that loops over the variables simply does nothing.
  B::PushUnsigned(L, pUser ? pUser->GetEnvironmentVariableCount() : 0);
  return 1;
}

int GetEnvironmentVariableNameAt(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  // The name may be null even with a user; both cases end as an empty text below.
  String const* pName = pUser ? pUser->GetEnvironmentVariableNameAt(B::ReadUnsigned(L, 1)) : nullptr;
  B::PushText(L, pName ? *pName : String());
  return 1;
}

// A number, text or boolean; any other value stores nothing (the variable, once added, stays).
int SetEnvironmentVariable(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  if (!pUser) return 0;
  AIVariable* pVariable = pUser->AddEnvironmentVariable(String(B::ReadText(L, 1)));
  if (!pVariable) return 0;
  // The case follows the type of the argument and not a conversion, so the text "5" is stored as
  // text and the number 5 as a number.
  switch (B::GetArgumentType(L, 2)) {
    case B::kArgumentBoolean: pVariable->Set(B::ReadBoolean(L, 2)); break;
    case B::kArgumentNumber: pVariable->Set(B::ReadNumber(L, 2)); break;
    case B::kArgumentString: pVariable->SetStringValue(B::ReadText(L, 2)); break;
    default: B::Warn("application", "setCurrentUserEnvironmentVariable", "invalid variable type."); break;
  }
  return 0;
}

int GetEnvironmentVariable(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  AIVariable const* pVariable = pUser ? pUser->GetEnvironmentVariable(String(B::ReadText(L, 1))) : nullptr;
  // A missing variable is treated as one of type nil, so the test below covers both and
  // dereferences the pointer only when it is set.
  AIVariable::Type const eType = pVariable ? pVariable->GetType() : AIVariable::kTypeNil;
  if (eType == AIVariable::kTypeNumber || eType == AIVariable::kTypeString || eType == AIVariable::kTypeBoolean) {
    B::PushVariable(L, *pVariable);
  } else {
    B::PushNil(L);
  }
  return 1;
}

// A name with a "*" is a pattern: every variable it matches goes.
int UnsetEnvironmentVariable(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  if (!pUser) return 0;
  String const sName(B::ReadText(L, 1));
  // Without a "*" the name is taken literally and at most one lookup by name is made; the scan
  // below is only for patterns.
  if (!sName.Contains('*')) {
    pUser->RemoveEnvironmentVariable(sName);
    return 0;
  }
  // Goes from the last variable to the first, so a removal does not disturb the indexes still to
  // be visited: with 3 variables i is 2, 1, 0. The test comes before the decrement, so a count of
  // 0 never enters the loop with a wrapped index.
  for (unsigned int i = pUser->GetEnvironmentVariableCount(); i-- > 0;) {
    String const* pName = pUser->GetEnvironmentVariableNameAt(i);
    if (pName && pName->Match(sName.GetBuffer(), 0, true)) pUser->RemoveEnvironmentVariableAt(i);
  }
  return 0;
}

// Reads no argument and pushes no result, hence the unnamed state.
int ClearEnvironment(lua_State*) {
  if (GamePlayer* pUser = CurrentUser()) pUser->RemoveAllEnvironmentVariables();
  return 0;
}

int SaveEnvironment(lua_State* L) {
  Game* pGame = B::GetGame();
  // False covers both a missing game and a save that reports failure.
  B::PushBoolean(L, pGame && pGame->SaveCurrentPlayerEnvironment());
  return 1;
}

// Argument 1 names the environment to load; it is read only when there is a game.
int LoadEnvironment(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushBoolean(L, pGame && pGame->LoadCurrentPlayerEnvironment(String(B::ReadText(L, 1))));
  return 1;
}

// Acts on the user object itself, while saving and loading go through the game. The title and
// description setters below work the same way.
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

// Without a user the answer is status 1, not 0, so it reads as a variable that does not exist.
int GetEnvironmentVariableStatus(lua_State* L) {
  GamePlayer* pUser = CurrentUser();
  B::PushUnsigned(L, pUser ? pUser->GetEnvironmentVariableStatus(String(B::ReadText(L, 1))) : kStatusNone);
  return 1;
}

// Pushes nothing, unlike SaveEnvironment, which answers with a boolean. The single-variable load
// below is silent too.
int SaveEnvironmentVariable(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SaveCurrentPlayerEnvironmentVariable(String(B::ReadText(L, 1)));
  return 0;
}

int LoadEnvironmentVariable(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->LoadCurrentPlayerEnvironmentVariable(String(B::ReadText(L, 1)));
  return 0;
}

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
  // The time getters answer 0 without a game, so a script that divides by the result must allow
  // for that.
  B::PushNumber(L, pGame ? pGame->GetLastFrameTime() : 0.0f);
  return 1;
}

int GetAverageFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  B::PushNumber(L, pGame ? pGame->GetAverageFrameTime() : 0.0f);
  return 1;
}

// The limit goes to the game as given; it is not compared here with the maximum set by the next
// binding.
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

// The total becomes argument 1 and not necessarily zero: calling it with 10 leaves the total at
// 10.
int ResetTotalFrameTime(lua_State* L) {
  if (Game* pGame = B::GetGame()) pGame->SetTotalFrameTime(B::ReadNumber(L, 1));
  return 0;
}

int ResetAverageFrameTime(lua_State* L) {
  Game* pGame = B::GetGame();
  if (!pGame) return 0;
  int iCount = B::ReadInteger(L, 1);
  // Keeps the number of samples between 3 and 64: 1 gives 3, 10 stays 10, 200 gives 64. The clamp
  // is done on the signed value, so -1 gives 3; cast to unsigned first, it would be huge and give
  // 64.
  iCount = iCount < 3 ? 3 : (iCount > 64 ? 64 : iCount);
  pGame->ResetAverageFrameTimeSampleQueue(static_cast<unsigned int>(iCount));
  return 0;
}

// The fallback is 1 and not 0, so scripts that multiply by the factor keep their values when there
// is no game.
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
  Game* pGame = B::GetGame();
  if (!pGame) return 0;
  unsigned int const iOption = B::ReadUnsigned(L, 1);
  unsigned int iValue;
  // Options travel as 32-bit words. A float is stored by its bits and not by its value, so 0.5
  // becomes 0x3F000000; a cast would give 0.
  if (iOption == kFloatOption) {
    float const fValue = B::ReadNumber(L, 2);
    std::memcpy(&iValue, &fValue, sizeof iValue);
  } else if (iOption == kSignedOption) {
    // A negative number keeps its bits: -1 travels as 0xFFFFFFFF and GetOption turns it back into
    // -1.
    iValue = static_cast<unsigned int>(B::ReadInteger(L, 2));
  } else {
    iValue = B::ReadUnsigned(L, 2);
  }
  pGame->SetOption(iOption, iValue, true);
  return 0;
}

int GetOption(lua_State* L) {
  Game* pGame = B::GetGame();
  // The option is read even without a game, because it decides which kind of number is pushed; the
  // word is then 0, which is also the bits of 0.0f.
  unsigned int const iOption = B::ReadUnsigned(L, 1);
  unsigned int const iValue = pGame ? pGame->GetOption(iOption) : 0;
  if (iOption == kFloatOption) {
    float fValue;
    std::memcpy(&fValue, &iValue, sizeof fValue);
    B::PushNumber(L, fValue);
  } else if (iOption == kSignedOption) {
    B::PushInteger(L, static_cast<int>(iValue));
  } else {
    B::PushUnsigned(L, iValue);
  }
  return 1;
}

}  // namespace Veldra::EngineCore::ApplicationBindings
