// The native callbacks of `group`, `hashtable` and `table`. Values cross as scripts see them: a
// number, a text, a boolean, or an object, which goes out as a new object handle while the object
// exists and comes in from an object handle only; any other handle leaves the value as it was, and
// nil stores "no object".

#include "HighLevel/Scripting/AINativeAPI_Collections.h"

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Table/AIScriptAPI_Table.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore::NativeCollections {

namespace {

using Args = NativeArguments;
using List = Array<AIVariable>;
using Map = StringHashTable<AIVariable>;

// TableGetLast asks this to choose between a result and no result. The four kinds are the ones
// PutValue can send, so a kind added to one switch belongs in the other too.
bool IsPlainValue(AIVariable const& oValue) {
  switch (oValue.GetType()) {
    case AIVariable::kTypeNumber:
    case AIVariable::kTypeString:
    case AIVariable::kTypeBoolean:
    case AIVariable::kTypeObject: return true;
    default: return false;
  }
}

// Writes the slot on every path: a null pointer and a kind with no native form both become nil, so
// whatever the slot held before does not reach the plug-in as an answer.
void PutValue(VoxX::AIVariable& oResult, AIVariable const* pValue) {
  if (!pValue) {
    oResult.SetNil();
    return;
  }
  switch (pValue->GetType()) {
    case AIVariable::kTypeNumber: oResult.SetNumberValue(pValue->GetNumberValue()); break;
    case AIVariable::kTypeString: SetNativeResultString(oResult, pValue->GetStringValue().GetBuffer()); break;
    case AIVariable::kTypeBoolean: oResult.SetBooleanValue(pValue->GetBooleanValue()); break;
    case AIVariable::kTypeObject: SetNativeResultHandle(oResult, Handle::kKindObject, pValue->GetObjectValue()); break;
    default: oResult.SetNil(); break;
  }
}

// The form for callbacks with a single result. It returns 1 even when the value is missing,
// because the nil it wrote counts as a result; returning 0 would say that nothing was given.
int PutValue(VoxX::AIVariable* pResults, AIVariable const* pValue) {
  PutValue(pResults[0], pValue);
  return 1;
}

// Argument i into the value. A handle of anything but an object, or of nothing, leaves it alone.
void ReadValue(Args const& a, unsigned int i, AIVariable& oValue) {
  // The argument's type decides, not the kind the value had before, so a number can be replaced by
  // a text or an object.
  switch (a[i].GetType()) {
    case VoxX::AIVariable::kTypeBoolean: oValue.Set(a.GetBoolean(i)); break;
    case VoxX::AIVariable::kTypeNumber: oValue.Set(a.GetFloat(i)); break;
    case VoxX::AIVariable::kTypeString: oValue.SetStringValue(String(a.GetString(i))); break;
    case VoxX::AIVariable::kTypeHandle:
      if (auto* pObject = static_cast<Object*>(a.GetHandle(i, Handle::kKindObject))) oValue.SetObjectValue(pObject);
      break;
    // Nil overwrites the value, whereas a handle that leads to no object does not; passing nil is
    // therefore how a plug-in clears an element.
    default: oValue.SetObjectValue(nullptr); break;
  }
}

// Null unless argument 0 leads to an object that is a group. The kind is tested before the
// attributes are asked for, and the callers treat null as a group without children.
ObjectGroupAttributes* ReadGroup(Args const& a) {
  auto* pObject = static_cast<Object*>(a.GetHandle(0, Handle::kKindObject));
  return pObject && pObject->IsKindOf(Object::kTypeGroup) ? pObject->GetGroupAttributes() : nullptr;
}

// The handle kind asked for is what makes the cast right, so the constant and the pointer type
// must change together. Callers that read take null as an empty collection, and callers that write
// do nothing.
Map* ReadMap(Args const& a) { return static_cast<Map*>(a.GetHandle(0, Handle::kKindHashTable)); }
List* ReadList(Args const& a) { return static_cast<List*>(a.GetHandle(0, Handle::kKindTable)); }

// A hash-table key: a text as it is (the empty text a key of its own), a number as its "%g" text,
// anything else the null key, which sorts before the empty text.
ConstString ReadKey(Args const& a) {
  // The number 1 becomes the text "1", so both name the same entry. "%g" keeps six significant
  // digits: 1234567 and 1234568 both become "1.23457e+06" and share a key. Nil, booleans and
  // handles all meet in the one null key.
  VoxX::AIVariable const& oKey = a[1];
  if (oKey.IsString() || oKey.IsNumber()) return ConstString(a.GetString(1));
  return ConstString(nullptr);
}

}  // namespace

// The parameters of callbacks that give results. Those that give none write the list out and leave
// the results array unnamed, since they do not use it.
#define VOX_ARGS int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable* r

// --- group ----------------------------------------------------------------------------------------

int GroupGetSubObjectCount(VOX_ARGS) {
  ObjectGroupAttributes const* pGroup = ReadGroup(Args(n, pArguments));
  // Counts cross as floats, which hold whole numbers exactly up to 16777216.
  return PutNumber(r, static_cast<float>(pGroup ? pGroup->GetSubObjectCount() : 0u));
}

int GroupGetSubObjectAt(VOX_ARGS) {
  Args const a(n, pArguments);
  ObjectGroupAttributes const* pGroup = ReadGroup(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // Indices start at 0: with three children, 2 is the last and 3 sends a null object. The test has
  // to come before GetSubObjectAt, and one result is given either way.
  bool const bInside = pGroup && iIndex < pGroup->GetSubObjectCount();
  SetNativeResultHandle(r[0], Handle::kKindObject, bInside ? pGroup->GetSubObjectAt(iIndex) : nullptr);
  return 1;
}

// --- hashtable ------------------------------------------------------------------------------------

int HashTableIsEmpty(VOX_ARGS) {
  Map const* pMap = ReadMap(Args(n, pArguments));
  // A handle that leads to no hash table reads as an empty one.
  return PutBoolean(r, !pMap || pMap->IsEmpty());
}

int HashTableGetSize(VOX_ARGS) {
  Map const* pMap = ReadMap(Args(n, pArguments));
  return PutNumber(r, static_cast<float>(pMap ? pMap->GetCount() : 0u));
}

int HashTableGet(VOX_ARGS) {
  Args const a(n, pArguments);
  Map const* pMap = ReadMap(a);
  ConstString const sKey = ReadKey(a);
  // Nil does not prove that the key is missing, because a stored table or hash table is sent as
  // nil too. HashTableContains tells the two apart.
  return PutValue(r, pMap ? pMap->Get(sKey) : nullptr);
}

int HashTableGetIndex(VOX_ARGS) {
  Args const a(n, pArguments);
  Map const* pMap = ReadMap(a);
  ConstString const sKey = ReadKey(a);
  unsigned int iIndex = 0;
  // Zero is a real position, so a missing key needs -1. iIndex is read only after GetIndex has
  // reported success.
  return PutNumber(r, pMap && pMap->GetIndex(sKey, iIndex) ? static_cast<float>(iIndex) : -1.0f);
}

int HashTableGetAt(VOX_ARGS) {
  Args const a(n, pArguments);
  Map const* pMap = ReadMap(a);
  unsigned int const iIndex = a.GetUInt32(1);
  return PutValue(r, pMap && iIndex < pMap->GetCount() ? pMap->GetAt(iIndex) : nullptr);
}

// An index past the keys gives the empty text.
int HashTableGetKeyAt(VOX_ARGS) {
  Args const a(n, pArguments);
  Map const* pMap = ReadMap(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // The bound is tested first because the key pointer is dereferenced at once. The empty text can
  // also be a key, so a caller walking the keys should stop at HashTableGetSize and not at an
  // empty answer.
  SetNativeResultString(r[0], pMap && iIndex < pMap->GetCount() ? pMap->GetKeyAt(iIndex)->GetBuffer() : "");
  return 1;
}

// Replaces an existing key's value only.
int HashTableSet(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  Map* pMap = ReadMap(a);
  ConstString const sKey = ReadKey(a);
  // Get gives the stored value itself, which is written in place. A handle that leads to no object
  // keeps the old value.
  if (AIVariable* pValue = pMap ? pMap->Get(sKey) : nullptr) ReadValue(a, 2, *pValue);
  return 0;
}

int HashTableEmpty(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  if (Map* pMap = ReadMap(Args(n, pArguments))) pMap->RemoveAll(false);
  return 0;
}

// A key already there keeps its value.
int HashTableAdd(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  Map* pMap = ReadMap(a);
  ConstString const sKey = ReadKey(a);
  // The key goes in first with an empty value, which is then looked up and filled. Adding "hp"
  // with 5 and then "hp" with 9 leaves 5; HashTableSet is the call that changes it. If the value
  // is a handle that leads to no object, the key stays with its empty value.
  if (!pMap || !pMap->AddEmpty(sKey)) return 0;
  if (AIVariable* pValue = pMap->Get(sKey)) ReadValue(a, 2, *pValue);
  return 0;
}

int HashTableRemove(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  ConstString const sKey = ReadKey(a);
  if (Map* pMap = ReadMap(a)) pMap->Remove(sKey);
  return 0;
}

int HashTableContains(VOX_ARGS) {
  Args const a(n, pArguments);
  Map const* pMap = ReadMap(a);
  ConstString const sKey = ReadKey(a);
  // Looks among the keys, while TableContains looks among the values.
  return PutBoolean(r, pMap && pMap->Contains(sKey));
}

// --- table ----------------------------------------------------------------------------------------

int TableIsEmpty(VOX_ARGS) {
  List const* pList = ReadList(Args(n, pArguments));
  return PutBoolean(r, !pList || pList->IsEmpty());
}

int TableGetSize(VOX_ARGS) {
  List const* pList = ReadList(Args(n, pArguments));
  return PutNumber(r, static_cast<float>(pList ? pList->GetCount() : 0u));
}

int TableGetAt(VOX_ARGS) {
  Args const a(n, pArguments);
  List const* pList = ReadList(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // An element that is itself a table or a hash table comes out as nil, with one result, unlike in
  // TableGetLast.
  return PutValue(r, pList && iIndex < pList->GetCount() ? &pList->GetAt(iIndex) : nullptr);
}

// A last element that is a table, a hash table, an XML document or empty gives no result at all,
// which plug-ins have always seen.
int TableGetLast(VOX_ARGS) {
  List const* pList = ReadList(Args(n, pArguments));
  // No table and an empty table still give one result, nil. The test must also come first because
  // GetLast needs an element.
  if (!pList || pList->IsEmpty()) return PutValue(r, nullptr);
  if (!IsPlainValue(pList->GetLast())) return 0;
  return PutValue(r, &pList->GetLast());
}

int TableGetFirst(VOX_ARGS) {
  List const* pList = ReadList(Args(n, pArguments));
  return PutValue(r, pList && !pList->IsEmpty() ? &pList->GetAt(0) : nullptr);
}

int TableSetAt(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // An index equal to the count is ignored here, where TableInsertAt would append.
  if (pList && iIndex < pList->GetCount()) ReadValue(a, 2, pList->GetAt(iIndex));
  return 0;
}

// Every payload is freed; the capacity stays.
int TableEmpty(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  if (List* pList = ReadList(Args(n, pArguments))) pList->RemoveAll(false);
  return 0;
}

int TableAdd(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  if (!pList) return 0;
  unsigned int const iIndex = pList->AddEmpty(1, true);
  // The value is argument 1, as there is no index argument before it. The element already exists
  // by now, so a handle that leads to no object still makes the table one longer, with an empty
  // element at its end.
  if (iIndex != List::kInvalidIndex) ReadValue(a, 1, pList->GetAt(iIndex));
  return 0;
}

namespace {

// Holds the bound test for the three removing callbacks, which can therefore pass on a null table
// or an index they have not checked.
void RemoveAt(List* pList, unsigned int iIndex) {
  if (pList && iIndex < pList->GetCount()) pList->RemoveAt(iIndex);
}

}  // namespace

int TableRemoveAt(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  RemoveAt(ReadList(a), a.GetUInt32(1));
  return 0;
}

int TableRemoveLast(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  List* pList = ReadList(Args(n, pArguments));
  // On an empty table the unsigned count minus one would wrap round to 4294967295, hence the test
  // before the subtraction.
  if (pList && !pList->IsEmpty()) RemoveAt(pList, pList->GetCount() - 1);
  return 0;
}

int TableRemoveFirst(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  RemoveAt(ReadList(Args(n, pArguments)), 0);
  return 0;
}

// An index equal to the count appends.
int TableInsertAt(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // With three elements, 0 to 3 are accepted, 3 appends and 4 does nothing. The gap must have been
  // opened before the value is written, or the write would land on an element that was already
  // there.
  if (pList && iIndex <= pList->GetCount() && pList->InsertEmptyAt(iIndex)) ReadValue(a, 2, pList->GetAt(iIndex));
  return 0;
}

// A handle that is not an object's looks for "no object", as nil does.
int TableContains(VOX_ARGS) {
  Args const a(n, pArguments);
  List const* pList = ReadList(a);
  if (!pList) return PutBoolean(r, false);
  VoxX::AIVariable const& oWanted = a[1];
  Object const* pObject = static_cast<Object*>(a.GetHandle(1, Handle::kKindObject));
  // Built once, before the loop, and left without text when the wanted value is not one.
  String const sText(oWanted.IsString() ? a.GetString(1) : nullptr);
  for (unsigned int i = 0; i < pList->GetCount(); ++i) {
    AIVariable const& oElement = pList->GetAt(i);
    bool bMatch = false;
    // The kinds must agree before the values are compared, so the number 1 does not find the text
    // "1", though as hash-table keys they are the same. Numbers must be exactly equal.
    switch (oWanted.GetType()) {
      case VoxX::AIVariable::kTypeBoolean:
        bMatch = oElement.GetType() == AIVariable::kTypeBoolean && oElement.GetBooleanValue() == a.GetBoolean(1);
        break;
      case VoxX::AIVariable::kTypeNumber:
        bMatch = oElement.GetType() == AIVariable::kTypeNumber && oElement.GetNumberValue() == a.GetFloat(1);
        break;
      case VoxX::AIVariable::kTypeString:
        bMatch = oElement.GetType() == AIVariable::kTypeString && oElement.GetStringValue() == sText;
        break;
      default: bMatch = oElement.GetType() == AIVariable::kTypeObject && oElement.GetObjectValue() == pObject; break;
    }
    if (bMatch) return PutBoolean(r, true);
  }
  return PutBoolean(r, false);
}

int TableShuffle(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  if (List* pList = ReadList(Args(n, pArguments))) TableOperations::Shuffle(*pList);
  return 0;
}

int TableReverse(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  List* pList = ReadList(Args(n, pArguments));
  if (!pList) return 0;
  unsigned int const iCount = pList->GetCount();
  // Stops at the middle so that no pair is swapped back. With five elements it swaps 0 with 4 and
  // 1 with 3, and 2 stays; an empty table never enters the loop.
  for (unsigned int i = 0; i < iCount / 2; ++i) pList->Swap(i, iCount - 1 - i);
  return 0;
}

int TableSwap(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  unsigned int const i = a.GetUInt32(1), j = a.GetUInt32(2);
  // Both indices must lie inside the table; if either does not, neither element moves.
  if (pList && i < pList->GetCount() && j < pList->GetCount()) pList->Swap(i, j);
  return 0;
}

int TableReserve(VOX_ARGS) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  return PutBoolean(r, pList && pList->Reserve(a.GetUInt32(1)));
}

// The elements from nIndex on, cut at the table's end and at the room of a results array: at most
// the first 32 (VoxX::kMaxResultCount) of the range, whatever nCount asks for.
int TableGetRangeAt(VOX_ARGS) {
  Args const a(n, pArguments);
  List const* pList = ReadList(a);
  unsigned int const iIndex = a.GetUInt32(1), iCount = a.GetUInt32(2);
  // An empty range gives no results at all, not a nil. Refusing an index past the end also keeps
  // the subtraction below from wrapping.
  if (!pList || iCount == 0 || iIndex >= pList->GetCount()) return 0;
  unsigned int const iAvailable = pList->GetCount() - iIndex;
  // With 50 elements, index 10 and a count of 100, 40 are available and 32 are written, elements
  // 10 to 41. A plug-in reads the rest by asking again from 42.
  unsigned int const iWritten = FitNativeResultCount(iCount < iAvailable ? iCount : iAvailable);
  // An element with no native form still takes its slot, as nil, so result i stays element iIndex
  // + i.
  for (unsigned int i = 0; i < iWritten; ++i) PutValue(r[i], &pList->GetAt(iIndex + i));
  return static_cast<int>(iWritten);
}

// The table never grows: values past its end are ignored.
int TableSetRangeAt(int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  Args const a(n, pArguments);
  List* pList = ReadList(a);
  unsigned int const iIndex = a.GetUInt32(1);
  // The values begin at argument 2, after the table and the index, so the argument count must
  // exceed 2 before 2 is taken from it.
  if (!pList || a.GetCount() <= 2 || iIndex >= pList->GetCount()) return 0;
  unsigned int const iValues = a.GetCount() - 2, iRoom = pList->GetCount() - iIndex;
  // With five elements, index 3 and four values, the room is 2: arguments 2 and 3 go to elements 3
  // and 4, and the last two values are dropped.
  unsigned int const iSet = iValues < iRoom ? iValues : iRoom;
  for (unsigned int j = 0; j < iSet; ++j) ReadValue(a, j + 2, pList->GetAt(iIndex + j));
  return 0;
}

#undef VOX_ARGS

}  // namespace Veldra::EngineCore::NativeCollections
