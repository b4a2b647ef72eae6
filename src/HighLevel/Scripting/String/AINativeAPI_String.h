#pragma once
// The native callbacks of the `string` package: the script twins' operations on plug-in texts, and
// the engine's own printf-like formatter in place of the script side's.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeString {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(IsEmpty);
VOX_NATIVE_CALLBACK(GetLength);
VOX_NATIVE_CALLBACK(GetByte);
VOX_NATIVE_CALLBACK(Format);
VOX_NATIVE_CALLBACK(Replace);
VOX_NATIVE_CALLBACK(Contains);
VOX_NATIVE_CALLBACK(FindFirst);
VOX_NATIVE_CALLBACK(Explode);
VOX_NATIVE_CALLBACK(Lower);
VOX_NATIVE_CALLBACK(Upper);
VOX_NATIVE_CALLBACK(ToNumber);
VOX_NATIVE_CALLBACK(GetSubString);
VOX_NATIVE_CALLBACK(Crc32);
VOX_NATIVE_CALLBACK(Md5);
VOX_NATIVE_CALLBACK(Sha1);
VOX_NATIVE_CALLBACK(Reverse);
VOX_NATIVE_CALLBACK(Compare);
VOX_NATIVE_CALLBACK(EncodeHTML);
VOX_NATIVE_CALLBACK(DecodeHTML);
VOX_NATIVE_CALLBACK(EncodeURL);
VOX_NATIVE_CALLBACK(DecodeURL);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeString
