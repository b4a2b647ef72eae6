#pragma once
// The native callbacks of the `pixelmap` package: a plug-in paints a pixel map as a script does,
// through the same operations, and two callbacks of its own hand the whole pixel buffer across the
// plug-in boundary. A handle that names no pixel map changes nothing; getters then write nils
// (counts 0, answers false).

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativePixelMap {

// Only a pixel map already loaded; the handle does not keep it alive.
int GetResourceHandle(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetWidth(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetHeight(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int Lock(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int Unlock(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetPixel(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetPixel(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// (hPixelMap, address): copies width x height x 4 bytes from the address, taken as the whole value
// word of a handle-typed argument, while the map is locked, and marks the whole map changed.
int SetPixels(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// (hPixelMap) -> address of the pixel buffer, as the whole value word of a handle-typed result; no
// result without a map. Writes through it mark nothing changed: the unlock uploads none of them.
int GetPixels(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int CreateBrushFromTexture(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int CreateBrushFromRectangle(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int DestroyBrush(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetBrushCount(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetBrushOrigin(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetBrushOrigin(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetBrushWidth(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetBrushHeight(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetPenColor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetPenBrush(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetPenMode(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetFillColor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetFillBrush(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetFillMode(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetBlendMode(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int DrawPoint(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int DrawLine(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int DrawRectangle(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SaveToTexture(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativePixelMap
