// The native callbacks of the `application` package for the current user's environment, the game's
// frame timer and its options.

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Application/AINativeAPI_Application.h"
#include "HighLevel/Scripting/Application/AIScriptAPI_Application_Operations.h"

namespace Veldra::EngineCore::NativeApplication {

namespace {

using VoxX::AIVariable;
using ApplicationOperations::CurrentGame;
using ApplicationOperations::CurrentUser;

// The status of a variable that does not exist, or of every variable without a user.
constexpr float kStatusNone = 1.0f;

// Returns 1 because a callback's return value is the number of results it wrote, so getters can
// end with this call. Callbacks that write nothing to pResults return 0.
int WriteText(AIVariable* pResults, String const& sText) {
  // The buffer is asked for only when the string has characters, so empty text reaches the plug-in
  // as "" whatever buffer an empty String holds.
  SetNativeResultString(pResults[0], sText.IsEmpty() ? "" : sText.GetBuffer());
  return 1;
}

int WriteNumber(AIVariable* pResults, float fValue) {
  pResults[0].SetNumberValue(fValue);
  return 1;
}

}  // namespace

// Environment -------------------------------------------------------------------------------------------

int GetCurrentUserEnvironmentVariableCount(int, AIVariable const*, AIVariable* pResults) {
  // No current user counts as zero variables, so a plug-in that loops over the names up to this
  // count makes no passes.
  GamePlayer* pUser = CurrentUser();
  return WriteNumber(pResults, pUser ? static_cast<float>(pUser->GetEnvironmentVariableCount()) : 0.0f);
}

// Empty text is the answer both when there is no user and when the user gives no name for the
// index, so a plug-in should bound its index by GetCurrentUserEnvironmentVariableCount and not by
// the first empty name.
int GetCurrentUserEnvironmentVariableNameAt(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  GamePlayer* pUser = CurrentUser();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  String const* pName = pUser ? pUser->GetEnvironmentVariableNameAt(oArguments.GetUInt32(0)) : nullptr;
  return WriteText(pResults, pName ? *pName : String());
}

int SetCurrentUserEnvironmentVariable(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  GamePlayer* pUser = CurrentUser();
  // Without a user the call ends before an argument is read, and the plug-in gets no result that
  // would tell it so.
  if (!pUser) return 0;
  NativeArguments const oArguments(iArgumentCount, pArguments);
  using Kind = ApplicationOperations::ValueKind;
  // kOther stays for an argument whose type is not one of the three below. The shared operation
  // answers it with a warning and sets no value.
  Kind eKind = Kind::kOther;
  // The type query counts arguments from one and the NativeArguments readers from zero: the 2 here
  // and the 1 in the calls below both mean the value, and the name is argument 0. Changing one
  // index to match the other would read the wrong argument.
  switch (GetArgumentType_Native(iArgumentCount, pArguments, 2)) {
    case 1: eKind = Kind::kBoolean; break;
    case 2: eKind = Kind::kNumber; break;
    case 3: eKind = Kind::kText; break;
    default: break;
  }
  // The value is passed in three forms and eKind picks the one that is stored. For the number 5,
  // eKind is kNumber, so fValue is used and the boolean is ignored. The text form is read only for
  // kText.
  ApplicationOperations::SetEnvironmentVariable(*pUser, String(oArguments.GetString(0)), eKind, oArguments.GetBoolean(1),
                                                oArguments.GetFloat(1), String(eKind == Kind::kText ? oArguments.GetString(1) : nullptr));
  return 0;
}

// Carries a stored value over to the plug-in's variable type by type, so a number, a boolean and a
// text each arrive as what they were set as.
int GetCurrentUserEnvironmentVariable(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  GamePlayer* pUser = CurrentUser();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // The name is written in full because plain AIVariable means the VoxX type in this file, while
  // the user's environment holds the engine's own AIVariable. The two are separate types, hence
  // the copy by type below.
  Veldra::EngineCore::AIVariable const* pVariable =
      pUser ? ApplicationOperations::GetEnvironmentValue(*pUser, String(oArguments.GetString(0))) : nullptr;
  // Null covers no user, a name that is not there, and a variable of a type GetEnvironmentValue
  // does not hand out. The plug-in sees nil for each of them.
  if (!pVariable) {
    pResults[0].SetNil();
  } else if (pVariable->GetType() == Veldra::EngineCore::AIVariable::kTypeNumber) {
    pResults[0].SetNumberValue(pVariable->GetNumberValue());
  } else if (pVariable->GetType() == Veldra::EngineCore::AIVariable::kTypeBoolean) {
    pResults[0].SetBooleanValue(pVariable->GetBooleanValue());
  } else {
    // Only text gets here, since GetEnvironmentValue returns numbers, strings and booleans alone.
    // If it came to return a further type, that type would need its own branch before this one.
    WriteText(pResults, pVariable->GetStringValue());
  }
  return 1;
}

// A name that contains '*' is a pattern and can remove several variables at once; the shared
// operation makes that choice.
int UnsetCurrentUserEnvironmentVariable(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (GamePlayer* pUser = CurrentUser()) ApplicationOperations::UnsetEnvironmentVariable(*pUser, String(oArguments.GetString(0)));
  return 0;
}

// Saving is a separate request: this callback only empties the user's variables and asks the game
// for nothing.
int ClearCurrentUserEnvironment(int, AIVariable const*, AIVariable*) {
  if (GamePlayer* pUser = CurrentUser()) pUser->RemoveAllEnvironmentVariables();
  return 0;
}

// A plug-in that calls between games gets false rather than a null game to dereference.
int SaveCurrentUserEnvironment(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  pResults[0].SetBooleanValue(pGame && pGame->SaveCurrentPlayerEnvironment());
  return 1;
}

// The && stops at a null game, so without one the name is not read and the answer is false.
int LoadCurrentUserEnvironment(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  pResults[0].SetBooleanValue(pGame && pGame->LoadCurrentPlayerEnvironment(String(oArguments.GetString(0))));
  return 1;
}

// The name, the title and the description are set on the player itself, so these three callbacks
// need a current user, while saving and loading go through the game.
int SetCurrentUserEnvironmentName(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentName(String(oArguments.GetString(0)));
  return 0;
}

int SetCurrentUserEnvironmentTitle(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentTitle(String(oArguments.GetString(0)));
  return 0;
}

int SetCurrentUserEnvironmentDescription(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (GamePlayer* pUser = CurrentUser()) pUser->SetEnvironmentDescription(String(oArguments.GetString(0)));
  return 0;
}

// Without a user the answer is 1, the same number scripts know as kStatusNone, so a plug-in can
// treat that case like a missing variable.
int GetCurrentUserEnvironmentVariableStatus(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  GamePlayer* pUser = CurrentUser();
  NativeArguments const oArguments(iArgumentCount, pArguments);
  return WriteNumber(pResults,
                     pUser ? static_cast<float>(pUser->GetEnvironmentVariableStatus(String(oArguments.GetString(0)))) : kStatusNone);
}

// Gives no result, with or without a game. GetCurrentUserEnvironmentVariableStatus is the callback
// that reports on a single variable.
int SaveCurrentUserEnvironmentVariable(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->SaveCurrentPlayerEnvironmentVariable(String(oArguments.GetString(0)));
  return 0;
}

int LoadCurrentUserEnvironmentVariable(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->LoadCurrentPlayerEnvironmentVariable(String(oArguments.GetString(0)));
  return 0;
}

// A plug-in that names the address also chooses the address's way of keeping environments.
int SetCurrentUserEnvironmentURL(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Game* pGame = CurrentGame();
  // Leaves before both settings below, so the address and the method are either both passed to the
  // game or both left alone.
  if (!pGame) return 0;
  pGame->SetCurrentPlayerEnvironmentURL(String(oArguments.GetString(0)));
  pGame->SetCurrentPlayerEnvironmentMethod(1);
  return 0;
}

// Empty text is returned when no game is running.
int GetCurrentUserEnvironmentURL(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteText(pResults, pGame ? pGame->GetCurrentPlayerEnvironmentURL() : String());
}

// Environments are kept in files the engine manages: the storage is always there.
int CheckCurrentUserEnvironmentLocalStorage(int, AIVariable const*, AIVariable* pResults) {
  pResults[0].SetBooleanValue(true);
  return 1;
}

// Frame time ------------------------------------------------------------------------------------------------

int GetLastFrameTime(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteNumber(pResults, pGame ? pGame->GetLastFrameTime() : 0.0f);
}

// The time getters answer 0 without a game, so a plug-in that divides by a frame time has to check
// for zero first.
int GetAverageFrameTime(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteNumber(pResults, pGame ? pGame->GetAverageFrameTime() : 0.0f);
}

// The limit goes to the game as given; this callback does not compare it with the maximum.
int SetMinFrameTime(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->SetMinFrameTime(oArguments.GetFloat(0));
  return 0;
}

int SetMaxFrameTime(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->SetMaxFrameTime(oArguments.GetFloat(0));
  return 0;
}

int GetTotalFrameTime(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteNumber(pResults, pGame ? pGame->GetTotalFrameTime() : 0.0f);
}

// The argument is the new total and not a flag: 0 starts the count afresh, and 12.5 makes 12.5 the
// starting total.
int ResetTotalFrameTime(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->SetTotalFrameTime(oArguments.GetFloat(0));
  return 0;
}

int ResetAverageFrameTime(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->ResetAverageFrameTimeSampleQueue(oArguments.GetUInt32(0));
  return 0;
}

int SetFrameTimeFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) pGame->SetFrameTimeFactor(oArguments.GetFloat(0));
  return 0;
}

// Falls back to 1 and not to 0 like the times above, so a plug-in that multiplies by the factor
// without a game leaves its value unchanged.
int GetFrameTimeFactor(int, AIVariable const*, AIVariable* pResults) {
  Game* pGame = CurrentGame();
  return WriteNumber(pResults, pGame ? pGame->GetFrameTimeFactor() : 1.0f);
}

// Options -------------------------------------------------------------------------------------------------------

int SetOption(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // The value is taken as a float for every option; the shared SetOption turns it into the 32-bit
  // form the game stores.
  NativeArguments const oArguments(iArgumentCount, pArguments);
  if (Game* pGame = CurrentGame()) ApplicationOperations::SetOption(*pGame, oArguments.GetUInt32(0), oArguments.GetFloat(1));
  return 0;
}

// Reads back through the shared GetOption, which undoes the conversion made on setting, so
// plug-ins and scripts see the same number for the same option.
int GetOption(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Game* pGame = CurrentGame();
  return WriteNumber(pResults, pGame ? ApplicationOperations::GetOption(*pGame, oArguments.GetUInt32(0)) : 0.0f);
}

}  // namespace Veldra::EngineCore::NativeApplication
