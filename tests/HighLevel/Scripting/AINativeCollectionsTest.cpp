// The native callbacks of `group`, `hashtable` and `table` in a running game, called directly with
// handles of the game's table: key order and conversions of hash tables, the edits and ranges of
// tables, the shared generator a shuffle advances, and the children of groups.

#include <gtest/gtest.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/AINativeAPI_Collections.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

namespace N = NativeCollections;
using namespace NativeTesting;

class AINativeCollectionsTest : public ScriptGameTest {
protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe::Handlers{}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Start());
    oKernel.SetCurrentGame(pGame);
  }
  VoxX::AIVariable NewHandle(unsigned int iKind, void* pItem) {
    return HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(iKind, pItem));
  }
  // The item a handle result names, when it is of that kind.
  void* Resolve(VoxX::AIVariable const& oResult, unsigned int iKind) {
    if (!oResult.IsHandle()) return nullptr;
    Handle const* pEntry = pGame->GetAIStack()->GetTemporaryHandle(oResult.GetHandleValue());
    return pEntry && pEntry->GetFlags() == iKind ? pEntry->GetValue() : nullptr;
  }
  static std::string TextOf(std::vector<VoxX::AIVariable> const& a) {
    return a.size() == 1 && a[0].IsString() && a[0].oValue.pString ? a[0].oValue.pString : "(not one text)";
  }
};

TEST_F(AINativeCollectionsTest, HashTableKeysSortShortFirstAndValuesCrossAsScriptsSeeThem) {
  StringHashTable<AIVariable> oMap;
  VoxX::AIVariable const h = NewHandle(Handle::kKindHashTable, &oMap);
  for (char const* pKey : {"bb", "a", "ab"}) Call(&N::HashTableAdd, {h, Text(pKey), Number(1)});
  EXPECT_EQ(TextOf(Call(&N::HashTableGetKeyAt, {h, Number(0)})), "a");
  EXPECT_EQ(TextOf(Call(&N::HashTableGetKeyAt, {h, Number(1)})), "ab");
  EXPECT_EQ(TextOf(Call(&N::HashTableGetKeyAt, {h, Number(2)})), "bb");
  EXPECT_EQ(TextOf(Call(&N::HashTableGetKeyAt, {h, Number(99)})), "");
  EXPECT_EQ(TextOf(Call(&N::HashTableGetKeyAt, {h, Number(-1)})), "");
  EXPECT_EQ(Call(&N::HashTableGetIndex, {h, Text("zz")})[0].oValue.fNumber, -1.0f);
  EXPECT_TRUE(Call(&N::HashTableGetAt, {h, Number(-1)})[0].IsNil());

  // A number key is its text; nil and "" are two keys.
  Call(&N::HashTableAdd, {h, Text("1"), Text("one")});
  EXPECT_EQ(TextOf(Call(&N::HashTableGet, {h, Number(1)})), "one");
  Call(&N::HashTableAdd, {h, Nil(), Number(10)});
  Call(&N::HashTableAdd, {h, Text(""), Number(20)});
  EXPECT_EQ(Call(&N::HashTableGet, {h, Nil()})[0].oValue.fNumber, 10.0f);
  EXPECT_EQ(Call(&N::HashTableGet, {h, Text("")})[0].oValue.fNumber, 20.0f);
  EXPECT_EQ(Call(&N::HashTableGetKeyAt, {h, Number(0)})[0].oValue.pString, std::string(""));  // the null key first

  // add keeps a present key's value, set never adds a key.
  Call(&N::HashTableAdd, {h, Text("a"), Number(2)});
  EXPECT_EQ(Call(&N::HashTableGet, {h, Text("a")})[0].oValue.fNumber, 1.0f);
  Call(&N::HashTableSet, {h, Text("new"), Number(3)});
  EXPECT_FALSE(Call(&N::HashTableContains, {h, Text("new")})[0].oValue.bBoolean);

  // Handles: an object is stored; another kind, or a handle naming no entry, leaves the value.
  Object* pObject = AddRuntimeObject();
  int iHUD = 0;
  Call(&N::HashTableSet, {h, Text("a"), NewHandle(Handle::kKindObject, pObject)});
  EXPECT_EQ(Resolve(Call(&N::HashTableGet, {h, Text("a")})[0], Handle::kKindObject), pObject);
  Call(&N::HashTableSet, {h, Text("a"), NewHandle(Handle::kKindHUDComponent, &iHUD)});
  Call(&N::HashTableSet, {h, Text("a"), HandleValue(100000)});
  EXPECT_EQ(Resolve(Call(&N::HashTableGet, {h, Text("a")})[0], Handle::kKindObject), pObject);
  Call(&N::HashTableSet, {h, Text("a"), Nil()});
  EXPECT_TRUE(Call(&N::HashTableGet, {h, Text("a")})[0].IsNil());
  EXPECT_TRUE(Call(&N::HashTableContains, {h, Text("a")})[0].oValue.bBoolean);

  Call(&N::HashTableRemove, {h, Text("bb")});
  EXPECT_EQ(Call(&N::HashTableGetSize, {h})[0].oValue.fNumber, 5.0f);
  Call(&N::HashTableEmpty, {h});
  EXPECT_TRUE(Call(&N::HashTableIsEmpty, {h})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(&N::HashTableIsEmpty, {HandleValue(0)})[0].oValue.bBoolean);
}

TEST_F(AINativeCollectionsTest, TablesInsertAppendRangeAndShuffleAsTheirTwins) {
  Array<AIVariable> oList;
  VoxX::AIVariable const t = NewHandle(Handle::kKindTable, &oList);
  for (float f : {0.0f, 1.0f, 2.0f}) Call(&N::TableAdd, {t, Number(f)});
  Call(&N::TableInsertAt, {t, Number(3), Number(3)});  // the count appends
  Call(&N::TableInsertAt, {t, Number(9), Number(9)});  // past it nothing
  ASSERT_EQ(oList.GetCount(), 4u);
  EXPECT_EQ(oList.GetLast().GetNumberValue(), 3.0f);

  std::vector<VoxX::AIVariable> const aRange = Call(&N::TableGetRangeAt, {t, Number(2), Number(10)});
  ASSERT_EQ(aRange.size(), 2u);
  EXPECT_EQ(aRange[0].oValue.fNumber, 2.0f);
  EXPECT_EQ(aRange[1].oValue.fNumber, 3.0f);
  EXPECT_TRUE(Call(&N::TableGetRangeAt, {t, Number(4), Number(1)}).empty());

  Call(&N::TableRemoveFirst, {t});
  Call(&N::TableSetRangeAt, {t, Number(1), Text("a"), Text("b"), Text("c"), Text("d"), Text("e")});
  ASSERT_EQ(oList.GetCount(), 3u);
  EXPECT_EQ(oList.GetAt(0).GetNumberValue(), 1.0f);
  EXPECT_EQ(oList.GetAt(1).GetStringValue(), String("a"));
  EXPECT_EQ(oList.GetAt(2).GetStringValue(), String("b"));

  // nil is stored as "no object", which contains finds.
  EXPECT_FALSE(Call(&N::TableContains, {t, Nil()})[0].oValue.bBoolean);
  Call(&N::TableSetAt, {t, Number(0), Nil()});
  EXPECT_TRUE(Call(&N::TableContains, {t, Nil()})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(&N::TableContains, {t, Text("b")})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(&N::TableGetFirst, {t})[0].IsNil());

  // A last element that is a table gives no result; a first one nil.
  Array<AIVariable> oInner;
  oList.GetAt(2).SetTableValue(&oInner);
  oList.GetAt(0).SetTableValue(&oInner);
  EXPECT_TRUE(Call(&N::TableGetLast, {t}).empty());
  EXPECT_TRUE(Call(&N::TableGetFirst, {t})[0].IsNil());

  // One element: left as it is, the shared generator one step further.
  Call(&N::TableEmpty, {t});
  Call(&N::TableAdd, {t, Number(7)});
  Math::SetRandomSeed(1);
  Call(&N::TableShuffle, {t});
  EXPECT_EQ(Math::NextRandom(), 282475249);
  EXPECT_EQ(oList.GetAt(0).GetNumberValue(), 7.0f);
  EXPECT_TRUE(Call(&N::TableReserve, {t, Number(0)})[0].oValue.bBoolean);
  EXPECT_FALSE(Call(&N::TableReserve, {HandleValue(0), Number(0)})[0].oValue.bBoolean);
}

TEST_F(AINativeCollectionsTest, OnlyAGroupHasChildren) {
  Object* pGroup = AddRuntimeObject();
  Object* pChild = AddRuntimeObject();
  Object* pPlain = AddRuntimeObject();
  ASSERT_TRUE(pGroup && pChild && pPlain);
  ASSERT_TRUE(pGroup->CreateGroupAttributes());
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild));
  VoxX::AIVariable const g = NewHandle(Handle::kKindObject, pGroup), p = NewHandle(Handle::kKindObject, pPlain);
  EXPECT_EQ(Call(&N::GroupGetSubObjectCount, {g})[0].oValue.fNumber, 1.0f);
  EXPECT_EQ(Resolve(Call(&N::GroupGetSubObjectAt, {g, Number(0)})[0], Handle::kKindObject), pChild);
  EXPECT_TRUE(Call(&N::GroupGetSubObjectAt, {g, Number(1)})[0].IsNil());
  EXPECT_EQ(Call(&N::GroupGetSubObjectCount, {p})[0].oValue.fNumber, 0.0f);
  EXPECT_TRUE(Call(&N::GroupGetSubObjectAt, {p, Number(0)})[0].IsNil());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
