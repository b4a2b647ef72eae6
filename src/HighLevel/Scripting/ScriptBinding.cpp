#include "HighLevel/Scripting/ScriptBinding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The "C" locale, made once: decimal points are never a comma, whatever the host set.
locale_t CLocale() {
  static locale_t const oLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return oLocale;
}

}  // namespace

// Reading ------------------------------------------------------------------------------------------------

bool ScriptBinding::TextToNumber(char const* pText, float& fValue) {
  fValue = 0.0f;
  if (!pText) return false;
  // The C library's reader in the "C" locale, as the script state reads a numeric text: decimal and
  // hexadecimal forms, "inf" and "nan" included; only blanks may follow.
  char* pEnd = nullptr;
  double const dValue = strtod_l(pText, &pEnd, CLocale());
  if (pEnd == pText) return false;
  while (IsBlank(*pEnd)) ++pEnd;
  if (*pEnd != '\0') return false;
  fValue = static_cast<float>(dValue);
  return true;
}

void ScriptBinding::NumberToText(float fValue, char* pBuffer, unsigned int iSize) {
  // "%g" of the C library follows LC_NUMERIC; the engine never changes it from "C".
  std::snprintf(pBuffer, iSize, "%g", static_cast<double>(fValue));
}

float ScriptBinding::ReadNumberOther(lua_State* L, int i) {
  float fValue;
  return lua_type(L, i) == LUA_TSTRING && TextToNumber(lua_tostring(L, i), fValue) ? fValue : 0.0f;
}

int ScriptBinding::ReadInteger(lua_State* L, int i) { return Math::FloatToInt(ReadNumber(L, i)); }

unsigned int ScriptBinding::ReadUnsigned(lua_State* L, int i) {
  float const fValue = ReadNumber(L, i);
  // A float at or past 2^63 is a whole number whose low 32 bits are all zero.
  if (!(std::fabs(fValue) < 9.2e18f)) return 0;
  return static_cast<unsigned int>(static_cast<std::uint64_t>(static_cast<std::int64_t>(fValue)));
}

bool ScriptBinding::ReadBoolean(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }

ConstString ScriptBinding::ReadText(lua_State* L, int i) {
  int const iType = GetArgumentType_Lua(L, i);
  if (iType == kArgumentNumber) {
    char aText[32];
    NumberToText(static_cast<float>(lua_tonumber(L, i)), aText, sizeof aText);
    // Replaced in place, as the state's own conversion would, so the text lives as long as the call.
    int const iAbsolute = i > 0 ? i : lua_gettop(L) + i + 1;
    lua_pushstring(L, aText);
    lua_replace(L, iAbsolute);
    i = iAbsolute;
  } else if (iType != kArgumentString) {
    return ConstString(nullptr, 0);
  }
  std::size_t iLength = 0;
  char const* pText = lua_tolstring(L, i, &iLength);
  return ConstString(pText, static_cast<unsigned int>(iLength) + 1);
}

// Handles ------------------------------------------------------------------------------------------------

unsigned long long ScriptBinding::ReadHandleNumber(lua_State* L, int i) {
  if (GetArgumentType_Lua(L, i) != kArgumentHandle) return 0;
  return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i)));
}

bool ScriptBinding::ReadAnyHandle(lua_State* L, int i, unsigned int& iKind, void*& pItem) {
  iKind = 0;
  pItem = nullptr;
  unsigned long long const iNumber = ReadHandleNumber(L, i);
  // Compared at full width: a value past 32 bits never folds onto a small entry number.
  if (iNumber == 0 || iNumber > 0xFFFFFFFFull) return false;
  AIStack* pStack = GetAIStack();
  Handle const* pHandle = pStack ? pStack->GetTemporaryHandle(static_cast<unsigned int>(iNumber)) : nullptr;
  if (!pHandle) return false;
  iKind = pHandle->GetFlags();
  pItem = pHandle->GetValue();
  return true;
}

void* ScriptBinding::FindHandle(unsigned int iNumber, unsigned int iKind) {
  // The chain spelled out rather than through GetAIStack: every handle argument of every call comes here.
  Game const* pGame = Kernel::GetInstance()->GetCurrentGame();
  AIStack* pStack = pGame ? pGame->GetAIStack() : nullptr;
  Handle const* pHandle = pStack ? pStack->GetTemporaryHandle(iNumber) : nullptr;
  // An entry of another kind is never taken for this one.
  return pHandle && pHandle->GetFlags() == iKind ? pHandle->GetValue() : nullptr;
}

// Pushing ------------------------------------------------------------------------------------------------

int ScriptBinding::PushBoolean(lua_State* L, bool bValue) {
  lua_pushboolean(L, bValue ? 1 : 0);
  return 1;
}

void ScriptBinding::PushNil(lua_State* L) { lua_pushnil(L); }

int ScriptBinding::PushText(lua_State* L, String const& sText) {
  lua_pushlstring(L, sText.IsEmpty() ? "" : sText.GetBuffer(), sText.GetLength());
  return 1;
}

int ScriptBinding::PushText(lua_State* L, char const* pText) {
  lua_pushstring(L, pText ? pText : "");
  return 1;
}

void ScriptBinding::PushHandle(lua_State* L, unsigned int iKind, void* pItem) {
  AIStack* pStack = GetAIStack();
  if (!pItem || !pStack) {
    lua_pushnil(L);
    return;
  }
  unsigned int const iNumber = pStack->CreateTemporaryHandle(iKind, pItem);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iNumber)));
}

void ScriptBinding::PushVariable(lua_State* L, AIVariable const& oVariable) {
  switch (oVariable.GetType()) {
    case AIVariable::kTypeNumber: PushNumber(L, oVariable.GetNumberValue()); break;
    case AIVariable::kTypeString: PushText(L, oVariable.GetStringValue()); break;
    case AIVariable::kTypeBoolean: PushBoolean(L, oVariable.GetBooleanValue()); break;
    case AIVariable::kTypeTable: PushHandle(L, Handle::kKindTable, oVariable.GetTableValue()); break;
    case AIVariable::kTypeObject: PushHandle(L, Handle::kKindObject, oVariable.GetObjectValue()); break;
    case AIVariable::kTypeHashTable: PushHandle(L, Handle::kKindHashTable, oVariable.GetHashTableValue()); break;
    case AIVariable::kTypeXML: PushHandle(L, Handle::kKindXMLObject, oVariable.GetXMLValue()); break;
    default: lua_pushnil(L); break;
  }
}

// Colours ------------------------------------------------------------------------------------------------

unsigned char ScriptBinding::ColorComponentToByte(float fComponent) {
  float const fScaled = fComponent * 255.0f;
  if (!(fScaled > 0.0f)) return 0;  // negative, and not a number
  if (fScaled >= 255.0f) return 255;
  return static_cast<unsigned char>(fScaled);
}

unsigned int ScriptBinding::BuildColor(float r, float g, float b, float a) {
  return (static_cast<unsigned int>(ColorComponentToByte(r)) << 24) |
         (static_cast<unsigned int>(ColorComponentToByte(g)) << 16) |
         (static_cast<unsigned int>(ColorComponentToByte(b)) << 8) | ColorComponentToByte(a);
}

// The running game -----------------------------------------------------------------------------------------

Game* ScriptBinding::GetGame() { return Kernel::GetInstance()->GetCurrentGame(); }

AIStack* ScriptBinding::GetAIStack() {
  Game* pGame = GetGame();
  return pGame ? pGame->GetAIStack() : nullptr;
}

AIModel* ScriptBinding::GetRunningModel() {
  AIInstance* pInstance = AIInstance::GetRunningInstance();
  return pInstance ? pInstance->GetModel() : nullptr;
}

String ScriptBinding::BuildRunningModelResourceName(String const& sName) {
  AIModel* pModel = GetRunningModel();
  if (!pModel || pModel->GetLuaNamespaceCount() == 0) return sName;
  String sPath;
  for (unsigned int i = 0; i < pModel->GetLuaNamespaceCount(); ++i) {
    sPath += pModel->GetLuaNamespaceAt(i);
    sPath += "/";
  }
  sPath += sName;
  return sPath;
}

void ScriptBinding::Warn(char const* pPackage, char const* pFunction, char const* pText) {
  Log::WarningF(kLogCategoryScripting, "%s.%s : %s", pPackage, pFunction, pText);
}

}  // namespace Veldra::EngineCore
