#pragma once
// The plug-in value and the form of every function a plug-in and the engine call across the plug-in
// boundary. Plug-in ABI: its layout never changes.
//
// The value is 16 bytes on this platform: the type byte at offset 0, an 8-byte value at offset 8.
// A number is a 32-bit float, a text a pointer the value does not own, a boolean one byte, a handle
// an unsigned 32-bit number (1-based, 0 for none) with the upper word 0.

#include <cstddef>
#include <cstring>

// The SDK's read-only tables (VoxXConstants.h, VoxXEngineFunctions.h). With C++17 each is one
// object in the whole plug-in (an inline variable); the headers also compile as C++11 and C++14,
// where each translation unit that uses a table gets its own copy of it (internal linkage), which
// costs only space: compare entries by value, never by address across translation units.
#if __cplusplus >= 201703L
#define VOXX_TABLE inline constexpr
#else
#define VOXX_TABLE static constexpr
#endif

namespace VoxX {

struct AIVariable {
  enum Type : unsigned char {
    kTypeNil = 0x00,
    kTypeNumber = 0x01,
    kTypeString = 0x02,
    kTypeBoolean = 0x03,
    kTypeHandle = 0x80,
  };

  unsigned char iType;
  unsigned char aUnused[7];  // neither read nor written
  union {
    float fNumber;
    unsigned char bBoolean;
    char const* pString;    // not owned
    unsigned int iHandle;   // a temporary handle's number; 0 is none
    unsigned long long iWord;
  } oValue;

  static constexpr AIVariable Number(float fValue) { return AIVariable{kTypeNumber, {}, {fValue}}; }

  void SetNumberValue(int iValue) { SetNumberValue(static_cast<float>(iValue)); }
  // The float's bits with the upper word 0, written as one word: the compilers keep the two stores
  // of a cleared word and a float apart, and results are written by the million.
  void SetNumberValue(float fValue) {
    iType = kTypeNumber;
    unsigned int iBits;
    std::memcpy(&iBits, &fValue, sizeof iBits);
    oValue.iWord = iBits;
  }
  void SetType(unsigned char iNewType) { iType = iNewType; }
  void SetNil() {
    iType = kTypeNil;
    oValue.iWord = 0;
  }
  void SetBooleanValue(bool bValue) {
    iType = kTypeBoolean;
    oValue.iWord = bValue ? 1 : 0;
  }
  void SetStringValue(char const* pValue) {
    iType = kTypeString;
    oValue.pString = pValue;
  }
  void SetHandleValue(unsigned int iValue) {
    iType = kTypeHandle;
    oValue.iWord = iValue;
  }

  unsigned char GetType() const { return iType; }
  bool HasType(unsigned char iWanted) const { return iType == iWanted; }
  bool IsNil() const { return iType == kTypeNil; }
  bool IsNumber() const { return iType == kTypeNumber; }
  bool IsString() const { return iType == kTypeString; }
  bool IsBoolean() const { return iType == kTypeBoolean; }
  bool IsHandle() const { return iType == kTypeHandle; }
  // Every type but nil counts as true; a boolean as itself.
  bool GetBooleanValue() const { return iType == kTypeBoolean ? oValue.bBoolean != 0 : iType != kTypeNil; }
  unsigned int GetHandleValue() const { return iType == kTypeHandle ? oValue.iHandle : 0; }
};
static_assert(sizeof(AIVariable) == 16, "the plug-in value is part of the plug-in ABI");
static_assert(offsetof(AIVariable, iType) == 0, "the type byte leads the plug-in value");
static_assert(offsetof(AIVariable, oValue) == 8, "the plug-in value's value is at offset 8");

// A plug-in function or engine callback: reads iArgumentCount arguments, writes its results from
// index 0 and answers how many it wrote.
extern "C" {
typedef int (*AICallback)(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults);
}

}  // namespace VoxX
