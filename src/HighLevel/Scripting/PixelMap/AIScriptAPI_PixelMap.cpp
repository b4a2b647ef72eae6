/*
 * Each callback here turns the Lua stack into typed arguments, makes one call on the pixel map or
 * on the shared operations, pushes its answers and returns how many it pushed. Argument 1 is the
 * map's handle, except in getResourceHandle, which makes that handle from a name. The two tables
 * near the end join the names scripts see to these callbacks and to mode numbers, and the package
 * object hands out their rows by index. No state is kept between calls: pen, fill, brushes and
 * lock belong to the map.
 */
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Graphics/GFXPixelMap.h"

namespace Veldra::EngineCore {

AIScriptAPI_PixelMap AIScriptAPI_PixelMap::oThePackage;

namespace {

using B = ScriptBinding;
namespace P = PixelMapOperations;

// The handle yields an untyped pointer, so the kind asked for must match the type of the cast. A
// null result means no such map, and callers test for it or pass it to an operation that does.
GFXPixelMap* ReadMap(lua_State* L) { return static_cast<GFXPixelMap*>(B::ReadHandle(L, 1, Handle::kKindPixelMap)); }

// The index is a Lua stack position, counted from 1, so with the handle first the coordinates
// start at 2. For example 65537 wraps to 1 and -5 gives 0.
unsigned short ReadCoordinate(lua_State* L, int i) { return P::CoordinateFromNumber(B::ReadNumber(L, i)); }
// Only the low 8 bits survive: 255 stays 255, while 300 becomes 44.
unsigned char ReadByte(lua_State* L, int i) { return P::ByteFromNumber(B::ReadNumber(L, i)); }
// Takes four stack positions in a row from i on, red first: setPixel passes 4 and so reads 4 to 7.
// The numbers 255, 128, 0, 255 pack to 0xFF8000FF.
GFXColor ReadColor(lua_State* L, int i) {
  return P::ColorFromNumbers(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2), B::ReadNumber(L, i + 3));
}

// A null pointer stands for "no such value" and becomes nil, so a script can tell a missing brush
// from one whose value is 0.
void PushOptionalCount(lua_State* L, unsigned short const* p) {
  if (p) B::PushUnsigned(L, *p);
  else B::PushNil(L);
}

int GetWidth(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  if (pMap) B::PushUnsigned(L, pMap->GetWidth());
  else B::PushNil(L);
  // Either branch has pushed exactly one value. Lua takes this many from the top of the stack, so
  // the count must match the pushes on every path.
  return 1;
}

int GetHeight(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  if (pMap) B::PushUnsigned(L, pMap->GetHeight());
  else B::PushNil(L);
  return 1;
}

int Lock(lua_State* L) {
  GFXPixelMap* pMap = ReadMap(L);
  // The test for null comes first, so a handle without a map answers false and nothing is locked.
  B::PushBoolean(L, pMap && pMap->Lock());
  return 1;
}

int Unlock(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->Unlock();
  return 0;
}

int SetPixel(lua_State* L) {
  // C++ leaves the order in which these arguments are evaluated open. That does no harm, since
  // each read names its own stack position and removes nothing.
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetPixel(ReadCoordinate(L, 2), ReadCoordinate(L, 3), ReadColor(L, 4));
  return 0;
}

int GetPixel(lua_State* L) {
  unsigned char aBytes[4];
  // The operation accepts a null map, so the handle needs no test here. When it answers false the
  // bytes are still unset and must not be pushed.
  if (!P::GetPixel(ReadMap(L), ReadCoordinate(L, 2), ReadCoordinate(L, 3), aBytes)) {
    // Four nils keep the number of results the same as on success, so a script's r, g, b, a all
    // become nil.
    for (int i = 0; i < 4; ++i) B::PushNil(L);
    return 4;
  }
  // The bytes lie in memory as R, G, B, A, and Lua returns values in the order they were pushed.
  for (unsigned char iByte : aBytes) B::PushUnsigned(L, iByte);
  return 4;
}

int CreateBrushFromTexture(lua_State* L) {
  GFXPixelMap* pMap = ReadMap(L);
  String const sBrush(B::ReadText(L, 2));
  String const sTexture(B::ReadText(L, 3));
  // The map goes in untested because the operation itself answers false for null, as it does for
  // an empty texture name.
  B::PushBoolean(L, P::CreateBrushFromTexture(pMap, sBrush, sTexture));
  return 1;
}

int CreateBrushFromRectangle(lua_State* L) {
  GFXPixelMap* pMap = ReadMap(L);
  String const sBrush(B::ReadText(L, 2));
  // Positions 3 to 6 are x1, y1, x2, y2. They are passed on in that order, neither sorted nor
  // clipped here.
  B::PushBoolean(L, pMap && pMap->CreateBrushFromRectangle(sBrush, ReadCoordinate(L, 3), ReadCoordinate(L, 4),
                                                           ReadCoordinate(L, 5), ReadCoordinate(L, 6)));
  return 1;
}

int DestroyBrush(lua_State* L) {
  // The temporary name lives until the end of the whole statement, thus through the call.
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->DestroyBrush(String(B::ReadText(L, 2)));
  return 0;
}

int GetBrushCount(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  B::PushUnsigned(L, pMap ? pMap->GetBrushCount() : 0u);
  return 1;
}

int GetBrushOrigin(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  String const sBrush(B::ReadText(L, 2));
  // Both lookups are made before either push. Each has its own null test, so without a map the
  // script still gets two results, both nil.
  unsigned short const* pX = pMap ? pMap->GetBrushOriginX(sBrush) : nullptr;
  unsigned short const* pY = pMap ? pMap->GetBrushOriginY(sBrush) : nullptr;
  PushOptionalCount(L, pX);
  PushOptionalCount(L, pY);
  return 2;
}

int SetBrushOrigin(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) {
    pMap->SetBrushOrigin(String(B::ReadText(L, 2)), ReadCoordinate(L, 3), ReadCoordinate(L, 4));
  }
  return 0;
}

int GetBrushWidth(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  // The number is read through the returned pointer inside this same statement, while the
  // temporary brush name still exists. The name is built only when there is a map.
  PushOptionalCount(L, pMap ? pMap->GetBrushWidth(String(B::ReadText(L, 2))) : nullptr);
  return 1;
}

int GetBrushHeight(lua_State* L) {
  GFXPixelMap const* pMap = ReadMap(L);
  PushOptionalCount(L, pMap ? pMap->GetBrushHeight(String(B::ReadText(L, 2))) : nullptr);
  return 1;
}

int SetPenColor(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetPenColor(ReadColor(L, 2));
  return 0;
}
int SetPenBrush(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetPenBrush(String(B::ReadText(L, 2)));
  return 0;
}
int SetPenMode(lua_State* L) {
  // The mode arrives as a Lua number, as in the constants below: kPenModeBrush is 2.0 and becomes
  // the byte 2. A value outside the listed modes is passed on unchanged after the cut to 8 bits.
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetPenMode(ReadByte(L, 2));
  return 0;
}
int SetFillColor(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetFillColor(ReadColor(L, 2));
  return 0;
}
int SetFillBrush(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetFillBrush(String(B::ReadText(L, 2)));
  return 0;
}
int SetFillMode(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetFillMode(ReadByte(L, 2));
  return 0;
}
int SetBlendMode(lua_State* L) {
  // Takes a kBlendMode constant, cut to a byte in the same way as the pen and fill modes.
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->SetBlendMode(ReadByte(L, 2));
  return 0;
}

// The map's own drawing tests the lock and the pen mode: unlocked, or a pen of another mode than
// solid or brush, draws nothing.
int DrawPoint(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) pMap->DrawPoint(ReadCoordinate(L, 2), ReadCoordinate(L, 3));
  return 0;
}
int DrawLine(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) {
    // The points go in as x1, y1, x2, y2 from positions 2 to 5. Each is already cut to 16 bits, so
    // a negative end lands on 0 and the line changes its slope rather than being clipped.
    pMap->DrawLine(ReadCoordinate(L, 2), ReadCoordinate(L, 3), ReadCoordinate(L, 4), ReadCoordinate(L, 5));
  }
  return 0;
}
int DrawRectangle(lua_State* L) {
  if (GFXPixelMap* pMap = ReadMap(L)) {
    // As with the line, a negative corner becomes 0: from -10 to 20 paints from 0 to 20.
    pMap->DrawRectangle(ReadCoordinate(L, 2), ReadCoordinate(L, 3), ReadCoordinate(L, 4), ReadCoordinate(L, 5));
  }
  return 0;
}

// The name reaches the cache through the kernel, which refuses paths that leave the cache.
int SaveToTexture(lua_State* L) {
  GFXPixelMap* pMap = ReadMap(L);
  // With no map the name is not even read, and the answer is false.
  B::PushBoolean(L, pMap && pMap->SaveToTexture(String(B::ReadText(L, 2)), 0, 0));
  return 1;
}

// The handle does not hold the map.
int GetResourceHandle(lua_State* L) {
  // The handle gets the same kind that ReadMap asks for, which is what lets a script pass it as
  // argument 1 to the other functions.
  B::PushHandle(L, Handle::kKindPixelMap, P::FindLoadedPixelMap(String(B::ReadText(L, 1))));
  return 1;
}

// Each row gives the script name, the callback, then the results and the arguments as text. The
// texts are not checked against the callback, so a change to its stack positions or return count
// must be made here by hand too.
constexpr ScriptAPIFunction kFunctions[] = {
    {"getWidth", &GetWidth, "nWidth", "hPixelMap", "", 0},
    {"getHeight", &GetHeight, "nHeight", "hPixelMap", "", 0},
    {"lock", &Lock, "bOK", "hPixelMap", "", 0},
    {"unlock", &Unlock, "", "hPixelMap", "", 0},
    {"setPixel", &SetPixel, "", "hPixelMap, x, y, r, g, b, a", "", 0},
    {"getPixel", &GetPixel, "r, g, b, a", "hPixelMap, x, y", "", 0},
    {"createBrushFromTexture", &CreateBrushFromTexture, "bOK", "hPixelMap, sBrush, sTexture", "", 0},
    {"createBrushFromRectangle", &CreateBrushFromRectangle, "bOK", "hPixelMap, sBrush, x1, y1, x2, y2", "", 0},
    {"destroyBrush", &DestroyBrush, "", "hPixelMap, sBrush", "", 0},
    {"getBrushCount", &GetBrushCount, "nCount", "hPixelMap", "", 0},
    {"getBrushOrigin", &GetBrushOrigin, "x, y", "hPixelMap, sBrush", "", 0},
    {"setBrushOrigin", &SetBrushOrigin, "", "hPixelMap, sBrush, x, y", "", 0},
    {"getBrushWidth", &GetBrushWidth, "nWidth", "hPixelMap, sBrush", "", 0},
    {"getBrushHeight", &GetBrushHeight, "nHeight", "hPixelMap, sBrush", "", 0},
    {"setPenColor", &SetPenColor, "", "hPixelMap, r, g, b, a", "", 0},
    {"setPenBrush", &SetPenBrush, "", "hPixelMap, sBrush", "", 0},
    {"setPenMode", &SetPenMode, "", "hPixelMap, kPenMode", "", 0},
    {"setFillColor", &SetFillColor, "", "hPixelMap, r, g, b, a", "", 0},
    {"setFillBrush", &SetFillBrush, "", "hPixelMap, sBrush", "", 0},
    {"setFillMode", &SetFillMode, "", "hPixelMap, kFillMode", "", 0},
    {"setBlendMode", &SetBlendMode, "", "hPixelMap, kBlendMode", "", 0},
    {"drawPoint", &DrawPoint, "", "hPixelMap, x, y", "", 0},
    {"drawLine", &DrawLine, "", "hPixelMap, x1, y1, x2, y2", "", 0},
    {"drawRectangle", &DrawRectangle, "", "hPixelMap, x1, y1, x2, y2", "", 0},
    {"saveToTexture", &SaveToTexture, "bOK", "hPixelMap, sName", "", 0},
    {"getResourceHandle", &GetResourceHandle, "hPixelMap", "sName", "", 0},
};

// Numbers are stored as the bits of a 32-bit float, not as integers: 0x3F800000 is 1.0 and
// 0x40000000 is 2.0. A plain 1u would be a tiny fraction, which ReadByte would cut to mode 0.
ScriptAPIConstant const kConstants[] = {
    {"kPenModeNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},       // 0
    {"kPenModeSolid", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},      // 1
    {"kPenModeBrush", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},      // 2
    {"kFillModeNone", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},      // 0
    {"kFillModeSolid", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},     // 1
    {"kFillModeBrush", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},     // 2
    {"kBlendModeDecal", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},    // 0
    {"kBlendModeReplace", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
};

}  // namespace

// Counted from the table itself, so a new row needs no other change.
unsigned int AIScriptAPI_PixelMap::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_PixelMap::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// The index must be below GetFunctionCount(); it is not tested here. The returned row is static
// and stays valid for the whole run.
ScriptAPIFunction const* AIScriptAPI_PixelMap::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_PixelMap::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
