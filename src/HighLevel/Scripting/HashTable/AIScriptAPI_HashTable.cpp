/*
 * Lets scripts read and change hash tables that map text keys to AIVariable values. Each binding
 * turns the handle in argument 1 into a map, takes a key or an index from argument 2 where it
 * needs one, and reads a new value from argument 3. Without a map, changes do nothing and reads
 * give a neutral answer such as nil, 0 or the empty text. The package hands the bindings out by
 * index from one constant table.
 */
#include "HighLevel/Scripting/HashTable/AIScriptAPI_HashTable.h"

#include <lua.h>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/ScriptElement.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore {

AIScriptAPI_HashTable AIScriptAPI_HashTable::oThePackage;

namespace {

using B = ScriptBinding;
using Map = StringHashTable<AIVariable>;

// The cast is sound only while handles of kKindHashTable refer to a Map with AIVariable values.
// Callers must test the result for null.
Map* ReadMap(lua_State* L) { return static_cast<Map*>(B::ReadHandle(L, 1, Handle::kKindHashTable)); }

// The key of argument 2 as the map keeps keys (an absent key is the empty text), up to its first
// zero byte.
String ReadKey(lua_State* L) {
  ConstString const sKey = B::ReadText(L, 2);
  return String(sKey.GetLength() ? sKey.GetBuffer() : "");
}

int PushValue(lua_State* L, AIVariable const* pValue) {
  if (pValue) ScriptElement::Push(L, *pValue);
  else B::PushNil(L);
  return 1;
}

int IsEmpty(lua_State* L) {
  Map const* pMap = ReadMap(L);
  return B::PushBoolean(L, !pMap || pMap->IsEmpty());
}

int GetSize(lua_State* L) {
  Map const* pMap = ReadMap(L);
  B::PushUnsigned(L, pMap ? pMap->GetCount() : 0u);
  return 1;
}

int Get(lua_State* L) {
  Map const* pMap = ReadMap(L);
  return PushValue(L, pMap ? pMap->Get(ReadKey(L)) : nullptr);
}

int GetAt(lua_State* L) {
  Map const* pMap = ReadMap(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // Indexes start at 0, so a table of 3 elements accepts 0 to 2. The bound is tested before GetAt
  // is called, and any other index gives nil.
  return PushValue(L, pMap && iIndex < pMap->GetCount() ? pMap->GetAt(iIndex) : nullptr);
}

int GetIndex(lua_State* L) {
  Map const* pMap = ReadMap(L);
  unsigned int iIndex = 0;
  // -1 means not found, and needs the signed push; found indexes are unsigned.
  if (!pMap || !pMap->GetIndex(ReadKey(L), iIndex)) B::PushInteger(L, -1);
  else B::PushUnsigned(L, iIndex);
  return 1;
}

int GetKeyAt(lua_State* L) {
  Map const* pMap = ReadMap(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  if (pMap && iIndex < pMap->GetCount()) B::PushText(L, *pMap->GetKeyAt(iIndex));
  else B::PushText(L, "");
  return 1;
}

// Replaces an existing key's value only.
int Set(lua_State* L) {
  Map* pMap = ReadMap(L);
  // Get returns a pointer to the stored value, so Read overwrites it in place.
  if (AIVariable* pValue = pMap ? pMap->Get(ReadKey(L)) : nullptr) ScriptElement::Read(L, 3, *pValue);
  return 0;
}

int Empty(lua_State* L) {
  if (Map* pMap = ReadMap(L)) pMap->RemoveAll();
  return 0;
}

// A key already there keeps its value. A handle that is not an object's leaves the new key empty.
int Add(lua_State* L) {
  Map* pMap = ReadMap(L);
  if (!pMap) return 0;
  String const sKey = ReadKey(L);
  // The key goes in first with an empty value, which is then found again and filled in place. When
  // AddEmpty refuses the key, returning here is what protects the value already stored.
  if (!pMap->AddEmpty(sKey)) return 0;
  if (AIVariable* pValue = pMap->Get(sKey)) ScriptElement::Read(L, 3, *pValue);
  return 0;
}

int Remove(lua_State* L) {
  if (Map* pMap = ReadMap(L)) pMap->Remove(ReadKey(L));
  return 0;
}

int Contains(lua_State* L) {
  Map const* pMap = ReadMap(L);
  return B::PushBoolean(L, pMap && pMap->Contains(ReadKey(L)));
}

ScriptAPIFunction const kFunctions[] = {
    {"isEmpty", &IsEmpty, "bYes", "hHashTable", "", 0},
    {"getSize", &GetSize, "nSize", "hHashTable", "", 0},
    {"get", &Get, "vElement", "hHashTable, sKey", "", 0},
    {"getAt", &GetAt, "vElement", "hHashTable, nIndex", "", 0},
    {"getIndex", &GetIndex, "nIndex", "hHashTable, sKey", "", 0},
    {"getKeyAt", &GetKeyAt, "sKey", "hHashTable, nIndex", "", 0},
    {"set", &Set, "", "hHashTable, sKey, vValue", "", 0},
    {"empty", &Empty, "", "hHashTable", "", 0},
    {"add", &Add, "", "hHashTable, sKey, vValue", "", 0},
    {"remove", &Remove, "", "hHashTable, sKey", "", 0},
    {"contains", &Contains, "bYes", "hHashTable, sKey", "", 0},
};
// A binding added to or removed from the table must change this number too.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 11);

}  // namespace

unsigned int AIScriptAPI_HashTable::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index isn't checked: it must be below GetFunctionCount, so 0 to 10.
ScriptAPIFunction const* AIScriptAPI_HashTable::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
