#pragma once
// How the engine's native callbacks read their arguments and write their results. Every conversion
// follows the "C" conventions whatever the process locale, and every reader takes the argument
// count: a position past it reads as nil, so a plug-in that passes too few arguments gets fallbacks,
// not stray memory.
//
// Handles name entries of the current game's table of temporary handles, shared with the script
// side. A handle resolves only to an entry of the kind the callback expects that holds an item.

#include "HighLevel/AI/AIStack.h"
#include "LowLevel/Core/String.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {

// True and the number when strtod reads at least one character and only white space follows;
// false, leaving fValue alone, otherwise.
bool StringToFloatStrict(char const* pText, float& fValue);
// A number as itself, a text holding a number as that number; anything else 0.
float NativeVariableToFloat(VoxX::AIVariable const& oValue);
// A text as itself ("" for a null pointer), a number formatted into the string pool; anything else
// null, which callers take as no text.
char const* NativeVariableToString(VoxX::AIVariable const& oValue);
// The number formatted with "%g" into the string pool.
char const* FloatToPooledString(float fValue);
// 0 nil, 1 boolean, 2 number, 3 text, 4 handle, -1 any other type; a position (1-based) past the
// count is nil.
int GetArgumentType_Native(int iArgumentCount, VoxX::AIVariable const* pArguments, int iPosition);

// Numbers where integers are meant: NaN and infinities give 0, the rest is truncated toward zero
// and taken modulo 2^32, so -1 gives 4294967295. Inside the int range this is Math::FloatToInt
// seen as unsigned, so a native callback and its script twin agree. Byte and 16-bit fields take the
// low bits of the same value.
unsigned int NativeFloatToUInt32(float fValue);
inline unsigned char NativeFloatToUInt8(float fValue) { return static_cast<unsigned char>(NativeFloatToUInt32(fValue)); }
inline unsigned short NativeFloatToUInt16(float fValue) { return static_cast<unsigned short>(NativeFloatToUInt32(fValue)); }

// The arguments of one native callback, read by 0-based index.
class NativeArguments {
public:
  NativeArguments(int iCount, VoxX::AIVariable const* pArguments)
      : iCount(pArguments && iCount > 0 ? static_cast<unsigned int>(iCount) : 0), pArguments(pArguments) {}

  // Nil past the count.
  VoxX::AIVariable const& operator[](unsigned int i) const { return i < iCount ? pArguments[i] : kNil; }
  unsigned int GetCount() const { return iCount; }

  // A number and a whole number inside the unsigned range are read without a call: plug-ins pass
  // numbers nearly always, and the callbacks read several a call.
  float GetFloat(unsigned int i) const {
    VoxX::AIVariable const& v = (*this)[i];
    return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
  }
  unsigned int GetUInt32(unsigned int i) const {
    float const f = GetFloat(i);
    return f >= 0.0f && f < 4294967296.0f ? static_cast<unsigned int>(f) : NativeFloatToUInt32(f);
  }
  unsigned char GetUInt8(unsigned int i) const { return static_cast<unsigned char>(GetUInt32(i)); }
  unsigned short GetUInt16(unsigned int i) const { return static_cast<unsigned short>(GetUInt32(i)); }
  // Null when the argument is no text and no number.
  char const* GetString(unsigned int i) const { return NativeVariableToString((*this)[i]); }
  // A boolean as itself; nil false; every other value true (the number 0 and "" too).
  bool GetBoolean(unsigned int i) const { return (*this)[i].GetBooleanValue(); }
  // The item of the handle argument, or null when it is no handle, names no entry of the current
  // game's table, names an entry of another kind or an empty one. Inline: a plug-in writing a mesh
  // vertex by vertex or painting pixel by pixel pays for it on every call.
  void* GetHandle(unsigned int i, unsigned int iKind) const {
    AIStack const* pStack = AIStack::GetCurrentGameStack();
    return pStack ? pStack->GetTemporaryHandleItem((*this)[i].GetHandleValue(), iKind) : nullptr;
  }
  // The entry of the handle argument, of any kind; null when it names none.
  Handle const* GetHandleEntry(unsigned int i) const {
    AIStack* pStack = AIStack::GetCurrentGameStack();
    return pStack ? pStack->GetTemporaryHandle((*this)[i].GetHandleValue()) : nullptr;
  }

private:
  static VoxX::AIVariable const kNil;
  unsigned int iCount;
  VoxX::AIVariable const* pArguments;
};

// Results. A text is copied into the string pool: a missing text, and one the pool cannot keep (one
// larger than the pool outside a plug-in call, or with the heap exhausted), give "" (a text result
// never holds a null pointer). A handle is a new entry of the current game's table, 0xFFFFFFFF when
// the table cannot grow or no game runs, and nil for no item.
void SetNativeResultString(VoxX::AIVariable& oResult, char const* pText);
void SetNativeResultHandle(VoxX::AIVariable& oResult, unsigned int iKind, void* pItem);
// A number of results to write, cut to what every results array holds (VoxX::kMaxResultCount): a
// callback whose number of results varies writes its first ones only.
inline unsigned int FitNativeResultCount(unsigned int iCount) {
  return iCount < VoxX::kMaxResultCount ? iCount : VoxX::kMaxResultCount;
}
// One result of each plain kind, written into the first slot; 1.
inline int PutNumber(VoxX::AIVariable* pResults, float f) {
  pResults[0].SetNumberValue(f);
  return 1;
}
inline int PutBoolean(VoxX::AIVariable* pResults, bool b) {
  pResults[0].SetBooleanValue(b);
  return 1;
}
inline int PutText(VoxX::AIVariable* pResults, String const& s) {
  SetNativeResultString(pResults[0], s.GetBuffer());
  return 1;
}
inline int PutText(VoxX::AIVariable* pResults, char const* p) {
  SetNativeResultString(pResults[0], p);
  return 1;
}

// The name as seen from the running AI instance's model: its Lua namespaces, each followed by "/",
// then the name; the name alone without namespaces or without a running instance.
void BuildRunningModelResourceName(String& sOut, char const* pName);

}  // namespace Veldra::EngineCore
