#pragma once
// The native callbacks of the `cache` and `debug` packages. The cache callbacks need only the
// kernel, whose cache operations keep every "filename.ext" name inside the host's cache; one of them,
// copyFileContentToBuffer, has no script twin and copies a cached file into the plug-in's memory.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeCache {

int AddFile(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int AddStreamFile(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFileStatus(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int PauseFileReceiving(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int ResumeFileReceiving(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int CancelFileReceiving(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SendFile(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFileSendStatus(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int RemoveFile(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFileProperty(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFileContentAsString(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// (sFileName, buffer address [, nBufferSize]) -> bOK. The address is the whole value word of a
// handle-typed argument. With the size, a larger file copies nothing and answers false.
int CopyFileContentToBuffer(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int Empty(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativeCache

namespace Veldra::EngineCore::NativeDebug {

int DrawLine(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetTotalMemoryUsed(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativeDebug
