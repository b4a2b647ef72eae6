/*
 * Lets Lua scripts work in place on lists of AI variables. Each binding gets its list from
 * argument 1 through ReadList, checks it and any index, and then moves values between the Lua
 * stack and the elements with ScriptElement. The number a binding returns is the count of results
 * it left on the stack. The package object publishes the bindings through kFunctions. Shuffling
 * sits outside the bindings in TableOperations, so that other callers can use it on a list they
 * already hold.
 */
#include "HighLevel/Scripting/Table/AIScriptAPI_Table.h"

#include <lua.h>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/ScriptElement.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

AIScriptAPI_Table AIScriptAPI_Table::oThePackage;

namespace {

using B = ScriptBinding;
using List = Array<AIVariable>;

// Asking for the table kind is what makes the cast valid. Callers must allow for null.
List* ReadList(lua_State* L) { return static_cast<List*>(B::ReadHandle(L, 1, Handle::kKindTable)); }

int PushElement(lua_State* L, List const* pList, unsigned int iIndex) {
  // A null list is treated like an index past the end, so callers can pass on what ReadList gave.
  // One value is pushed in either case.
  if (!pList || iIndex >= pList->GetCount()) B::PushNil(L);
  else ScriptElement::Push(L, pList->GetAt(iIndex));
  return 1;
}

int IsEmpty(lua_State* L) {
  List const* pList = ReadList(L);
  // A handle that names no table reads as an empty list.
  return B::PushBoolean(L, !pList || pList->IsEmpty());
}

int GetSize(lua_State* L) {
  List const* pList = ReadList(L);
  B::PushUnsigned(L, pList ? pList->GetCount() : 0u);
  return 1;
}

int GetAt(lua_State* L) { return PushElement(L, ReadList(L), B::ReadUnsigned(L, 2)); }

int GetFirst(lua_State* L) { return PushElement(L, ReadList(L), 0); }

// A last element that reads as nil gives no value at all, which scripts have always seen.
int GetLast(lua_State* L) {
  List const* pList = ReadList(L);
  // A missing or empty list does push nil, unlike the case below that returns no value.
  if (!pList || pList->IsEmpty()) return PushElement(L, nullptr, 0);
  AIVariable const& oLast = pList->GetLast();
  if (oLast.GetType() != AIVariable::kTypeNumber && oLast.GetType() != AIVariable::kTypeString &&
      oLast.GetType() != AIVariable::kTypeBoolean && oLast.GetType() != AIVariable::kTypeObject) {
    // Zero results is not the same as nil in Lua: a call placed last in an argument list then adds
    // no argument at all.
    return 0;
  }
  ScriptElement::Push(L, oLast);
  return 1;
}

int SetAt(lua_State* L) {
  List* pList = ReadList(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // An index equal to the count is refused here; only add and insertAt make the list longer.
  if (pList && iIndex < pList->GetCount()) ScriptElement::Read(L, 3, pList->GetAt(iIndex));
  return 0;
}

// Every payload is freed; the capacity stays.
int Empty(lua_State* L) {
  if (List* pList = ReadList(L)) pList->RemoveAll(false);
  return 0;
}

int Add(lua_State* L) {
  List* pList = ReadList(L);
  if (!pList) return 0;
  // The slot is made first and the value is read straight into it. When the list cannot grow, the
  // value is left unread.
  unsigned int const iIndex = pList->AddEmpty(1, true);
  if (iIndex != List::kInvalidIndex) ScriptElement::Read(L, 2, pList->GetAt(iIndex));
  return 0;
}

void RemoveAt(List* pList, unsigned int iIndex) {
  // This test serves both removeAt and removeFirst: in an empty list index 0 is not below the
  // count 0, so nothing happens.
  if (pList && iIndex < pList->GetCount()) pList->RemoveAt(iIndex);
}

int RemoveAt(lua_State* L) {
  RemoveAt(ReadList(L), B::ReadUnsigned(L, 2));
  return 0;
}

int RemoveLast(lua_State* L) {
  List* pList = ReadList(L);
  // The emptiness test keeps the count minus 1 from wrapping to 4294967295.
  if (pList && !pList->IsEmpty()) RemoveAt(pList, pList->GetCount() - 1);
  return 0;
}

int RemoveFirst(lua_State* L) {
  RemoveAt(ReadList(L), 0);
  return 0;
}

// An index equal to the count appends.
int InsertAt(lua_State* L) {
  List* pList = ReadList(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // The slot must exist before the value is read into it, so a failed insertion changes no
  // element. With three elements index 3 is accepted and index 4 is ignored.
  if (pList && iIndex <= pList->GetCount() && pList->InsertEmptyAt(iIndex)) {
    ScriptElement::Read(L, 3, pList->GetAt(iIndex));
  }
  return 0;
}

// The types must agree before values are compared, so the number 1 matches neither the text "1"
// nor true. Numbers are compared exactly, without a tolerance.
bool Matches(lua_State* L, AIVariable const& oElement, int iType, Object const* pObject) {
  switch (iType) {
    case B::kArgumentBoolean:
      return oElement.GetType() == AIVariable::kTypeBoolean && oElement.GetBooleanValue() == B::ReadBoolean(L, 2);
    case B::kArgumentNumber:
      return oElement.GetType() == AIVariable::kTypeNumber && oElement.GetNumberValue() == B::ReadNumber(L, 2);
    case B::kArgumentString: {
      if (oElement.GetType() != AIVariable::kTypeString) return false;
      String const& sElement = oElement.GetStringValue();
      // The argument is already a string here, so lua_tostring does not convert the value in its
      // stack slot, as it would a number.
      return sElement == String(lua_tostring(L, 2));
    }
    case B::kArgumentNil:
    // Objects match by identity. Nil comes here with a null object, so it finds object elements
    // that hold none.
    case B::kArgumentHandle: return oElement.GetType() == AIVariable::kTypeObject && oElement.GetObjectValue() == pObject;
    default: return false;
  }
}

int Contains(lua_State* L) {
  List const* pList = ReadList(L);
  // A missing argument differs from an explicit nil: the first gives false at once, the second
  // searches for the null object.
  if (!pList || !B::HasArgument(L, 2)) return B::PushBoolean(L, false);
  int const iType = B::GetArgumentType_Lua(L, 2);
  // A handle that is not an object's counts as the null object, as nil does.
  Object const* pObject = static_cast<Object*>(B::ReadHandle(L, 2, Handle::kKindObject));
  bool bFound = false;
  for (unsigned int i = 0; i < pList->GetCount(); ++i) bFound = Matches(L, pList->GetAt(i), iType, pObject) || bFound;
  return B::PushBoolean(L, bFound);
}

int Shuffle(lua_State* L) {
  if (List* pList = ReadList(L)) TableOperations::Shuffle(*pList);
  return 0;
}

int Reverse(lua_State* L) {
  List* pList = ReadList(L);
  if (!pList) return 0;
  unsigned int const n = pList->GetCount();
  // Each exchange settles two positions, so only half the list is walked. With five elements 0 and
  // 4 change places, then 1 and 3, and 2 stays. Walking the whole list would undo the work.
  for (unsigned int i = 0; i < n / 2; ++i) pList->Swap(i, n - 1 - i);
  return 0;
}

int Swap(lua_State* L) {
  List* pList = ReadList(L);
  unsigned int const i = B::ReadUnsigned(L, 2), j = B::ReadUnsigned(L, 3);
  // Both indexes are tested before either element is touched, so one bad index leaves the list
  // unchanged.
  if (pList && i < pList->GetCount() && j < pList->GetCount()) pList->Swap(i, j);
  return 0;
}

int Reserve(lua_State* L) {
  List* pList = ReadList(L);
  return B::PushBoolean(L, pList && pList->Reserve(B::ReadUnsigned(L, 2)));
}

// A native function is promised room for only a few results: the stack grows for the rest, and a
// range longer than the stack can ever hold is cut where it stops growing.
int GetRangeAt(lua_State* L) {
  List const* pList = ReadList(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  unsigned int const iCount = B::ReadUnsigned(L, 3);
  // These cases return no values at all, not nil.
  if (!pList || iCount == 0 || iIndex >= pList->GetCount()) return 0;
  // With ten elements, index 7 and count 5 give 12, which is cut to 10 and yields three values.
  // Index 7 and count 4294967295 wrap to 6, which is below 7 and so also becomes 10.
  unsigned int iEnd = iIndex + iCount;
  // A count that wraps the sum past 2^32 (a count of -1 from a later index) still means "up to the
  // end", as it does from index 0, rather than nothing.
  if (iEnd >= pList->GetCount() || iEnd < iIndex) iEnd = pList->GetCount();
  int iPushed = 0;
  for (unsigned int i = iIndex; i < iEnd && lua_checkstack(L, 1); ++i, ++iPushed) {
    ScriptElement::Push(L, pList->GetAt(i));
  }
  // The loop may stop early, so the count returned is of the values really pushed and not of those
  // asked for.
  return iPushed;
}

// The list never grows: values past its end are ignored.
int SetRangeAt(lua_State* L) {
  List* pList = ReadList(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // Values start at argument 3. With fewer arguments this is zero or negative and must be refused
  // before the cast below, which would turn -1 into 4294967295.
  int const iValues = lua_gettop(L) - 2;
  if (!pList || iIndex >= pList->GetCount() || iValues <= 0) return 0;
  unsigned int const iRoom = pList->GetCount() - iIndex;
  // With ten elements, index 8 and five values there is room for two: arguments 3 and 4 go to
  // elements 8 and 9 and the rest are ignored.
  unsigned int const iSet = static_cast<unsigned int>(iValues) < iRoom ? static_cast<unsigned int>(iValues) : iRoom;
  for (unsigned int j = 0; j < iSet; ++j) ScriptElement::Read(L, static_cast<int>(j) + 3, pList->GetAt(iIndex + j));
  return 0;
}

// A record's place here is its index for GetFunctionAt. RemoveAt has two overloads, and the type
// of the record's function pointer picks the one that takes a lua_State.
ScriptAPIFunction const kFunctions[] = {
    {"isEmpty", &IsEmpty, "bYes", "hTable", "", 0},
    {"getSize", &GetSize, "nSize", "hTable", "", 0},
    {"getAt", &GetAt, "vElement", "hTable, nIndex", "", 0},
    {"getLast", &GetLast, "vElement", "hTable", "", 0},
    {"getFirst", &GetFirst, "vElement", "hTable", "", 0},
    {"setAt", &SetAt, "", "hTable, nIndex, vValue", "", 0},
    {"empty", &Empty, "", "hTable", "", 0},
    {"add", &Add, "", "hTable, vValue", "", 0},
    {"removeAt", &RemoveAt, "", "hTable, nIndex", "", 0},
    {"removeLast", &RemoveLast, "", "hTable", "", 0},
    {"removeFirst", &RemoveFirst, "", "hTable", "", 0},
    {"insertAt", &InsertAt, "", "hTable, nIndex, vValue", "", 0},
    {"contains", &Contains, "bYes", "hTable, vValue", "", 0},
    {"shuffle", &Shuffle, "", "hTable", "", 0},
    {"reverse", &Reverse, "", "hTable", "", 0},
    {"swap", &Swap, "", "hTable, nIndex0, nIndex1", "", 0},
    {"reserve", &Reserve, "bOK", "hTable, nCount", "", 0},
    {"getRangeAt", &GetRangeAt, "...", "hTable, nIndex, nCount", "", 0},
    {"setRangeAt", &SetRangeAt, "", "hTable, nIndex, ...", "", 0},
};
// The build stops when a record is added or removed without changing this number.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 19);

}  // namespace

namespace TableOperations {

void Shuffle(Array<AIVariable>& oList) {
  Array<AIVariable>* pList = &oList;
  if (pList->IsEmpty()) return;
  unsigned int const n = pList->GetCount();
  // The limit sits just below n so that the product, cut to a whole number, stays at n - 1 or less
  // for short lists.
  float const m = static_cast<float>(static_cast<double>(n) - 0.000001);
  for (unsigned int i = 0; i < n; ++i) {
    // Dividing by 2^31 brings the draw into the range 0 to 1. With ten elements a draw of
    // 1073741824 gives 0.5, a product just under 5, and so position 4.
    float const r = static_cast<float>(static_cast<unsigned int>(Math::NextRandom()) * (1.0 / 2147483648.0));
    float const fProduct = m * r;
    unsigned int j = static_cast<unsigned int>(fProduct);
    // For a few dozen elements and more m rounds to n itself, and a draw that rounds to 1 would
    // reach past the end.
    if (j >= n) j = n - 1;
    // The partner is drawn from the whole list, not only from what follows i, so an element can
    // move several times or be exchanged with itself.
    pList->Swap(i, j);
  }
}

}  // namespace TableOperations

unsigned int AIScriptAPI_Table::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index must be below GetFunctionCount. The record is static, so the pointer stays good for
// the whole run.
ScriptAPIFunction const* AIScriptAPI_Table::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
