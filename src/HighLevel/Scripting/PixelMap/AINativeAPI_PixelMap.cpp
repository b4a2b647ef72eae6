// The native callbacks of the `pixelmap` package, adapters over the operations the script bindings
// call, and the two that hand the pixel buffer across by its address.

#include "HighLevel/Scripting/PixelMap/AINativeAPI_PixelMap.h"

#include <cstdint>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap_Operations.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXPixelMap.h"

namespace Veldra::EngineCore::NativePixelMap {

namespace {

namespace P = PixelMapOperations;
using Value = VoxX::AIVariable;

// Wraps one callback's arguments and results for the length of that call. It holds only a pointer
// to the results, so it must not outlive the callback.
struct Call {
  // In pResults(pResults) the outer name is the member and the inner one the parameter.
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // The cast relies on having asked for the pixel map kind. The result can be null, so the
  // callbacks test it before they call a method on it.
  GFXPixelMap* Map() const { return static_cast<GFXPixelMap*>(a.GetHandle(0, Handle::kKindPixelMap)); }
  // A number as itself without a call: plug-ins paint pixel by pixel.
  float Float(unsigned int i) const {
    Value const& v = a[i];
    // Any other type of value goes through GetFloat.
    return v.iType == Value::kTypeNumber ? v.oValue.fNumber : a.GetFloat(i);
  }
  unsigned short Coordinate(unsigned int i) const { return P::CoordinateFromNumber(Float(i)); }
  unsigned char Byte(unsigned int i) const { return P::ByteFromNumber(Float(i)); }
  // Takes four arguments in a row, so a colour starting at 3 ends at 6.
  GFXColor Color(unsigned int i) const { return P::ColorFromNumbers(Float(i), Float(i + 1), Float(i + 2), Float(i + 3)); }
  String TextAt(unsigned int i) const { return String(a.GetString(i)); }

  // Writes result 0 and returns the number of results, so a callback can return this call
  // directly.
  int Boolean(bool b) const {
    pResults[0].SetBooleanValue(b);
    return 1;
  }
  // The field, or nil where there is none.
  int Optional(unsigned short const* p, unsigned int iResult = 0) const {
    // A float holds each 16-bit value exactly, up to 65535.
    if (p) pResults[iResult].SetNumberValue(static_cast<float>(*p));
    else pResults[iResult].SetNil();
    // Counts one result whatever slot was written. A callback that fills two slots has to return
    // its own count.
    return 1;
  }

  NativeArguments a;
  Value* pResults;
};

// Works only where the parameters bear exactly these three names, and it declares the local c that
// the bodies use.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

}  // namespace

int GetResourceHandle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Argument 0 is a name here, not a pixel map handle as in the other callbacks.
  SetNativeResultHandle(pResults[0], Handle::kKindPixelMap, P::FindLoadedPixelMap(c.TextAt(0)));
  return 1;
}

int GetWidth(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  // The 0 only fills the variable: without a map a null pointer is passed on, so the plug-in sees
  // nil and not a width of 0.
  unsigned short const iWidth = pMap ? pMap->GetWidth() : 0;
  return c.Optional(pMap ? &iWidth : nullptr);
}

int GetHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  unsigned short const iHeight = pMap ? pMap->GetHeight() : 0;
  return c.Optional(pMap ? &iHeight : nullptr);
}

int Lock(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap* pMap = c.Map();
  // False stands both for no map and for a lock that failed.
  return c.Boolean(pMap && pMap->Lock());
}

int Unlock(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->Unlock();
  return 0;
}

int SetPixel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The two coordinates stand at 1 and 2, the colour at 3 to 6.
  if (GFXPixelMap* pMap = c.Map()) pMap->SetPixel(c.Coordinate(1), c.Coordinate(2), c.Color(3));
  return 0;
}

int GetPixel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  unsigned char aBytes[4];
  // The bytes are left unset at first and are used only when the read reports success.
  bool const bRead = P::GetPixel(c.Map(), c.Coordinate(1), c.Coordinate(2), aBytes);
  for (int i = 0; i < 4; ++i) {
    // All four slots are written in either case, which is why the count below is fixed at 4.
    if (bRead) pResults[i].SetNumberValue(static_cast<float>(aBytes[i]));
    else pResults[i].SetNil();
  }
  return 4;
}

// The whole value word is the address: on this platform it does not fit the 32 bits a handle
// number uses.
int SetPixels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap* pMap = c.Map();
  // Only a value of handle type is taken as an address, so a number or nil leaves the map as it
  // is.
  if (!pMap || !c.a[1].IsHandle()) return 0;
  pMap->SetPixels(reinterpret_cast<unsigned int const*>(static_cast<std::uintptr_t>(c.a[1].oValue.iWord)));
  return 0;
}

int GetPixels(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap* pMap = c.Map();
  // No results at all here, where the size getters give one nil.
  if (!pMap) return 0;
  pResults[0].SetType(Value::kTypeHandle);
  // The address goes straight into the value word, the same form that SetPixels reads, so the
  // result of this call can be passed to that one.
  pResults[0].oValue.iWord = reinterpret_cast<std::uintptr_t>(pMap->GetPixels());
  return 1;
}

int CreateBrushFromTexture(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The map goes on untested, which leaves the null case to the operation.
  return c.Boolean(P::CreateBrushFromTexture(c.Map(), c.TextAt(1), c.TextAt(2)));
}

int CreateBrushFromRectangle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap* pMap = c.Map();
  // Without a map the && stops before the name and the four numbers are read.
  return c.Boolean(pMap && pMap->CreateBrushFromRectangle(c.TextAt(1), c.Coordinate(2), c.Coordinate(3), c.Coordinate(4),
                                                          c.Coordinate(5)));
}

int DestroyBrush(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->DestroyBrush(c.TextAt(1));
  return 0;
}

int GetBrushCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  // Answers 0 without a map, not nil as the size getters do.
  pResults[0].SetNumberValue(static_cast<float>(pMap ? pMap->GetBrushCount() : 0u));
  return 1;
}

int GetBrushOrigin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  // Built once, as both lookups below need the name.
  String const sBrush = c.TextAt(1);
  // Each half becomes nil on its own when its pointer is null. The counts returned by Optional are
  // dropped, since two slots are filled.
  c.Optional(pMap ? pMap->GetBrushOriginX(sBrush) : nullptr, 0);
  c.Optional(pMap ? pMap->GetBrushOriginY(sBrush) : nullptr, 1);
  return 2;
}

int SetBrushOrigin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetBrushOrigin(c.TextAt(1), c.Coordinate(2), c.Coordinate(3));
  return 0;
}

int GetBrushWidth(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  // Optional reads the value through the pointer at once, so the pointer is not kept past this
  // call.
  return c.Optional(pMap ? pMap->GetBrushWidth(c.TextAt(1)) : nullptr);
}

int GetBrushHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap const* pMap = c.Map();
  return c.Optional(pMap ? pMap->GetBrushHeight(c.TextAt(1)) : nullptr);
}

int SetPenColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // With no coordinates before it, the colour fills 1 to 4.
  if (GFXPixelMap* pMap = c.Map()) pMap->SetPenColor(c.Color(1));
  return 0;
}

int SetPenBrush(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetPenBrush(c.TextAt(1));
  return 0;
}

int SetPenMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The mode goes through the same number-to-byte conversion as the fill and blend modes.
  if (GFXPixelMap* pMap = c.Map()) pMap->SetPenMode(c.Byte(1));
  return 0;
}

int SetFillColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetFillColor(c.Color(1));
  return 0;
}

int SetFillBrush(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetFillBrush(c.TextAt(1));
  return 0;
}

int SetFillMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetFillMode(c.Byte(1));
  return 0;
}

int SetBlendMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->SetBlendMode(c.Byte(1));
  return 0;
}

int DrawPoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->DrawPoint(c.Coordinate(1), c.Coordinate(2));
  return 0;
}

int DrawLine(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The four coordinates are passed on in argument order, 1 to 4.
  if (GFXPixelMap* pMap = c.Map()) pMap->DrawLine(c.Coordinate(1), c.Coordinate(2), c.Coordinate(3), c.Coordinate(4));
  return 0;
}

int DrawRectangle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (GFXPixelMap* pMap = c.Map()) pMap->DrawRectangle(c.Coordinate(1), c.Coordinate(2), c.Coordinate(3), c.Coordinate(4));
  return 0;
}

// The name reaches the cache through the kernel, which refuses paths that leave the cache.
int SaveToTexture(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  GFXPixelMap* pMap = c.Map();
  // A missing map and a failed save both answer false.
  return c.Boolean(pMap && pMap->SaveToTexture(c.TextAt(1), 0, 0));
}

}  // namespace Veldra::EngineCore::NativePixelMap
