#pragma once
// Turns a checked Lua 5.0 chunk into a Lua 5.1 binary chunk with the same behaviour, for lua_load.
//
// Most instructions map one to one with their fields re-encoded and constant operands moved from
// the 5.0 threshold (250) to the 5.1 bit (256). Where the two machines differ the converter emits
// several instructions and relocates every jump: numeric loops keep 5.0's loop variable register,
// generic loops copy 5.1's results down to 5.0's registers, list stores that do not fall on 5.1's
// batches of 50 become keyed stores, and 5.0's vararg functions keep their `arg` table.
//
// Three 5.0 behaviours need a native helper, reached through extra upvalues that the converter
// appends to every function that (itself or through nested functions) needs them; the loader sets
// the main function's helper upvalues after loading:
// - kHelperForIn: TFORPREP's check for `for k, v in t`, which iterates a table with `next`;
// - kHelperForCheck: the per-step type check of a numeric loop whose variable the body may assign,
//   or whose registers a closure may assign;
// - kHelperListStore: a list whose open last item falls after a 5.0 batch that 5.1 cannot address.

#include "External/Lua50Function.h"

namespace Veldra::EngineCore {

class Lua50ChunkConverter {
public:
  enum Helper : unsigned char { kHelperForIn, kHelperForCheck, kHelperListStore, kHelperCount };

  // oMain must have passed Lua50ChunkChecker::Check; pChunk holds its texts. pChunkName is used as
  // the source name when the chunk stores none. aOut receives the 5.1 chunk; aMainHelpers the
  // helpers the main function's upvalues 1, 2 … stand for. False with the fault when a 5.1 limit
  // would be exceeded or memory fails.
  static bool Convert(Lua50Function const& oMain, unsigned char const* pChunk, char const* pChunkName,
                      Array<unsigned char, kMemoryCategoryAI>& aOut,
                      Array<unsigned char, kMemoryCategoryAI>& aMainHelpers, Lua50Fault& eFault);
};

}  // namespace Veldra::EngineCore
