#pragma once
// The native callbacks of the packages `group`, `hashtable` and `table`: the children of a group
// object, and the hash tables and tables of AI variables that scripts share, read and written with
// the script twins' operations.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeCollections {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GroupGetSubObjectCount);
VOX_NATIVE_CALLBACK(GroupGetSubObjectAt);

VOX_NATIVE_CALLBACK(HashTableIsEmpty);
VOX_NATIVE_CALLBACK(HashTableGetSize);
VOX_NATIVE_CALLBACK(HashTableGet);
VOX_NATIVE_CALLBACK(HashTableGetIndex);
VOX_NATIVE_CALLBACK(HashTableGetAt);
VOX_NATIVE_CALLBACK(HashTableGetKeyAt);
VOX_NATIVE_CALLBACK(HashTableSet);
VOX_NATIVE_CALLBACK(HashTableEmpty);
VOX_NATIVE_CALLBACK(HashTableAdd);
VOX_NATIVE_CALLBACK(HashTableRemove);
VOX_NATIVE_CALLBACK(HashTableContains);

VOX_NATIVE_CALLBACK(TableIsEmpty);
VOX_NATIVE_CALLBACK(TableGetSize);
VOX_NATIVE_CALLBACK(TableGetAt);
VOX_NATIVE_CALLBACK(TableGetLast);
VOX_NATIVE_CALLBACK(TableGetFirst);
VOX_NATIVE_CALLBACK(TableSetAt);
VOX_NATIVE_CALLBACK(TableEmpty);
VOX_NATIVE_CALLBACK(TableAdd);
VOX_NATIVE_CALLBACK(TableRemoveAt);
VOX_NATIVE_CALLBACK(TableRemoveLast);
VOX_NATIVE_CALLBACK(TableRemoveFirst);
VOX_NATIVE_CALLBACK(TableInsertAt);
VOX_NATIVE_CALLBACK(TableContains);
VOX_NATIVE_CALLBACK(TableShuffle);
VOX_NATIVE_CALLBACK(TableReverse);
VOX_NATIVE_CALLBACK(TableSwap);
VOX_NATIVE_CALLBACK(TableReserve);
VOX_NATIVE_CALLBACK(TableGetRangeAt);
VOX_NATIVE_CALLBACK(TableSetRangeAt);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeCollections
