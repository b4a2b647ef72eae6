// The native callbacks of `group`, `hashtable` and `table` in a running game, called through the
// slots of a table the engine filled, with handles of the game's table: key order and conversions of
// hash tables, the edits and ranges of tables, the shared generator a shuffle advances, and the
// children of groups.

#include <gtest/gtest.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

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
  for (char const* pKey : {"bb", "a", "ab"}) Call(Slot("hashtable.add"), {h, Text(pKey), Number(1)});
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getKeyAt"), {h, Number(0)})), "a");
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getKeyAt"), {h, Number(1)})), "ab");
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getKeyAt"), {h, Number(2)})), "bb");
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getKeyAt"), {h, Number(99)})), "");
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getKeyAt"), {h, Number(-1)})), "");
  EXPECT_EQ(Call(Slot("hashtable.getIndex"), {h, Text("zz")})[0].oValue.fNumber, -1.0f);
  EXPECT_TRUE(Call(Slot("hashtable.getAt"), {h, Number(-1)})[0].IsNil());
  // Positions follow the key order; a boolean and a text come back as such.
  Call(Slot("hashtable.set"), {h, Text("ab"), Boolean(true)});
  Call(Slot("hashtable.set"), {h, Text("bb"), Text("two")});
  EXPECT_EQ(Call(Slot("hashtable.getIndex"), {h, Text("ab")})[0].oValue.fNumber, 1.0f);
  std::vector<VoxX::AIVariable> const aTrue = Call(Slot("hashtable.getAt"), {h, Number(1)});
  EXPECT_TRUE(aTrue[0].IsBoolean() && aTrue[0].oValue.bBoolean);
  EXPECT_EQ(TextOf(Call(Slot("hashtable.getAt"), {h, Number(2)})), "two");

  // A number key is its text; nil and "" are two keys.
  Call(Slot("hashtable.add"), {h, Text("1"), Text("one")});
  EXPECT_EQ(TextOf(Call(Slot("hashtable.get"), {h, Number(1)})), "one");
  Call(Slot("hashtable.add"), {h, Nil(), Number(10)});
  Call(Slot("hashtable.add"), {h, Text(""), Number(20)});
  EXPECT_EQ(Call(Slot("hashtable.get"), {h, Nil()})[0].oValue.fNumber, 10.0f);
  EXPECT_EQ(Call(Slot("hashtable.get"), {h, Text("")})[0].oValue.fNumber, 20.0f);
  EXPECT_EQ(Call(Slot("hashtable.getKeyAt"), {h, Number(0)})[0].oValue.pString, std::string(""));  // the null key first

  // add keeps a present key's value, set never adds a key.
  Call(Slot("hashtable.add"), {h, Text("a"), Number(2)});
  EXPECT_EQ(Call(Slot("hashtable.get"), {h, Text("a")})[0].oValue.fNumber, 1.0f);
  Call(Slot("hashtable.set"), {h, Text("new"), Number(3)});
  EXPECT_FALSE(Call(Slot("hashtable.contains"), {h, Text("new")})[0].oValue.bBoolean);

  // Handles: an object is stored; another kind, or a handle naming no entry, leaves the value.
  Object* pObject = AddRuntimeObject();
  int iHUD = 0;
  Call(Slot("hashtable.set"), {h, Text("a"), NewHandle(Handle::kKindObject, pObject)});
  EXPECT_EQ(Resolve(Call(Slot("hashtable.get"), {h, Text("a")})[0], Handle::kKindObject), pObject);
  Call(Slot("hashtable.set"), {h, Text("a"), NewHandle(Handle::kKindHUDComponent, &iHUD)});
  Call(Slot("hashtable.set"), {h, Text("a"), HandleValue(100000)});
  EXPECT_EQ(Resolve(Call(Slot("hashtable.get"), {h, Text("a")})[0], Handle::kKindObject), pObject);
  Call(Slot("hashtable.set"), {h, Text("a"), Nil()});
  EXPECT_TRUE(Call(Slot("hashtable.get"), {h, Text("a")})[0].IsNil());
  EXPECT_TRUE(Call(Slot("hashtable.contains"), {h, Text("a")})[0].oValue.bBoolean);

  Call(Slot("hashtable.remove"), {h, Text("bb")});
  EXPECT_EQ(Call(Slot("hashtable.getSize"), {h})[0].oValue.fNumber, 5.0f);
  Call(Slot("hashtable.empty"), {h});
  EXPECT_TRUE(Call(Slot("hashtable.isEmpty"), {h})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(Slot("hashtable.isEmpty"), {HandleValue(0)})[0].oValue.bBoolean);
}

TEST_F(AINativeCollectionsTest, TablesInsertAppendRangeAndShuffleAsTheirTwins) {
  Array<AIVariable> oList;
  VoxX::AIVariable const t = NewHandle(Handle::kKindTable, &oList);
  for (float f : {0.0f, 1.0f, 2.0f}) Call(Slot("table.add"), {t, Number(f)});
  Call(Slot("table.insertAt"), {t, Number(3), Number(3)});  // the count appends
  Call(Slot("table.insertAt"), {t, Number(9), Number(9)});  // past it nothing
  ASSERT_EQ(oList.GetCount(), 4u);
  EXPECT_EQ(oList.GetLast().GetNumberValue(), 3.0f);

  Call(Slot("table.reverse"), {t});
  Call(Slot("table.swap"), {t, Number(0), Number(3)});
  Call(Slot("table.swap"), {t, Number(0), Number(4)});  // past the end nothing
  EXPECT_EQ(Call(Slot("table.getAt"), {t, Number(1)})[0].oValue.fNumber, 2.0f);
  EXPECT_TRUE(Call(Slot("table.getAt"), {t, Number(-1)})[0].IsNil());
  Call(Slot("table.swap"), {t, Number(1), Number(2)});
  ASSERT_EQ(oList.GetCount(), 4u);
  for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(oList.GetAt(i).GetNumberValue(), static_cast<float>(i)) << i;

  std::vector<VoxX::AIVariable> const aRange = Call(Slot("table.getRangeAt"), {t, Number(2), Number(10)});
  ASSERT_EQ(aRange.size(), 2u);
  EXPECT_EQ(aRange[0].oValue.fNumber, 2.0f);
  EXPECT_EQ(aRange[1].oValue.fNumber, 3.0f);
  EXPECT_TRUE(Call(Slot("table.getRangeAt"), {t, Number(4), Number(1)}).empty());

  Call(Slot("table.removeAt"), {t, Number(3)});
  Call(Slot("table.removeLast"), {t});
  Call(Slot("table.removeFirst"), {t});
  Call(Slot("table.add"), {t, Number(2)});
  Call(Slot("table.add"), {t, Number(3)});
  Call(Slot("table.setRangeAt"), {t, Number(1), Text("a"), Text("b"), Text("c"), Text("d"), Text("e")});
  ASSERT_EQ(oList.GetCount(), 3u);
  EXPECT_EQ(oList.GetAt(0).GetNumberValue(), 1.0f);
  EXPECT_EQ(oList.GetAt(1).GetStringValue(), String("a"));
  EXPECT_EQ(oList.GetAt(2).GetStringValue(), String("b"));

  // nil is stored as "no object", which contains finds.
  EXPECT_FALSE(Call(Slot("table.contains"), {t, Nil()})[0].oValue.bBoolean);
  Call(Slot("table.setAt"), {t, Number(0), Nil()});
  EXPECT_TRUE(Call(Slot("table.contains"), {t, Nil()})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(Slot("table.contains"), {t, Text("b")})[0].oValue.bBoolean);
  EXPECT_TRUE(Call(Slot("table.getFirst"), {t})[0].IsNil());

  // A last element that is a table gives no result; a first one nil.
  Array<AIVariable> oInner;
  oList.GetAt(2).SetTableValue(&oInner);
  oList.GetAt(0).SetTableValue(&oInner);
  EXPECT_TRUE(Call(Slot("table.getLast"), {t}).empty());
  EXPECT_TRUE(Call(Slot("table.getFirst"), {t})[0].IsNil());

  // One element: left as it is, the shared generator one step further.
  Call(Slot("table.empty"), {t});
  EXPECT_TRUE(Call(Slot("table.isEmpty"), {t})[0].oValue.bBoolean);
  Call(Slot("table.add"), {t, Number(7)});
  EXPECT_EQ(Call(Slot("table.getSize"), {t})[0].oValue.fNumber, 1.0f);
  Math::SetRandomSeed(1);
  Call(Slot("table.shuffle"), {t});
  EXPECT_EQ(Math::NextRandom(), 282475249);
  EXPECT_EQ(oList.GetAt(0).GetNumberValue(), 7.0f);
  EXPECT_TRUE(Call(Slot("table.reserve"), {t, Number(0)})[0].oValue.bBoolean);
  EXPECT_FALSE(Call(Slot("table.reserve"), {HandleValue(0), Number(0)})[0].oValue.bBoolean);
}

// A results array holds 32 values: a longer range gives its first 32 and writes nothing past them.
TEST_F(AINativeCollectionsTest, ARangeWritesAtMostAResultsArrayFull) {
  Array<AIVariable> oList;
  VoxX::AIVariable const t = NewHandle(Handle::kKindTable, &oList);
  for (int i = 0; i < 40; ++i) Call(Slot("table.add"), {t, Number(static_cast<float>(i))});
  struct Range {
    float fIndex, fCount;
    int iWritten;
  };
  for (Range const& o : {Range{0, 40, 32}, Range{0, 32, 32}, Range{0, 33, 32}, Range{5, 100, 32}, Range{10, 31, 30},
                         Range{20, 40, 20}, Range{0, 4294967040.0f, 32}}) {
    VoxX::AIVariable aResults[VoxX::kMaxResultCount + 8];
    for (VoxX::AIVariable& oGuard : aResults) oGuard = Text("guard");
    VoxX::AIVariable const aArguments[] = {t, Number(o.fIndex), Number(o.fCount)};
    int const iWritten = Slot("table.getRangeAt")(3, aArguments, aResults);
    EXPECT_EQ(iWritten, o.iWritten) << o.fIndex << " " << o.fCount;
    for (int i = 0; i < iWritten && i < 40; ++i) EXPECT_EQ(aResults[i].oValue.fNumber, o.fIndex + static_cast<float>(i));
    for (unsigned int i = VoxX::kMaxResultCount; i < VoxX::kMaxResultCount + 8; ++i) {
      EXPECT_TRUE(aResults[i].IsString() && aResults[i].oValue.pString == std::string("guard")) << "result " << i << " written";
    }
  }
}

// contains matches an element of the wanted value's own type only; an object goes out as a handle of
// that object and comes in from an object handle only.
TEST_F(AINativeCollectionsTest, TableElementsMatchAndCrossByTheirType) {
  Object* pObject = AddRuntimeObject();
  Object* pOther = AddRuntimeObject();
  ASSERT_TRUE(pObject && pOther);
  int iHUD = 0;
  Array<AIVariable> oList;
  VoxX::AIVariable const t = NewHandle(Handle::kKindTable, &oList), o = NewHandle(Handle::kKindObject, pObject);
  Call(Slot("table.add"), {t, Number(7)});
  Call(Slot("table.add"), {t, Text("8")});
  Call(Slot("table.add"), {t, Boolean(false)});
  Call(Slot("table.add"), {t, o});
  Call(Slot("table.add"), {t, NewHandle(Handle::kKindHUDComponent, &iHUD)});  // stays an empty element
  ASSERT_EQ(oList.GetCount(), 5u);
  EXPECT_EQ(oList.GetAt(4).GetType(), AIVariable::kTypeNil);
  EXPECT_EQ(Resolve(Call(Slot("table.getAt"), {t, Number(3)})[0], Handle::kKindObject), pObject);
  struct Case {
    char const* pWhat;
    VoxX::AIVariable oWanted;
    bool bFound;
  };
  Case const aCases[] = {
      {"the number", Number(7), true},
      {"a number held as text", Number(8), false},
      {"zero, which no number element holds", Number(0), false},
      {"the text", Text("8"), true},
      {"a number's text", Text("7"), false},
      {"the boolean", Boolean(false), true},
      {"the other boolean", Boolean(true), false},
      {"the object", o, true},
      {"another object", NewHandle(Handle::kKindObject, pOther), false},
      // No element holds "no object" yet: neither nil nor a handle of nothing finds one.
      {"nil", Nil(), false},
      {"a handle of nothing", HandleValue(100000), false},
  };
  for (Case const& c : aCases) {
    std::vector<VoxX::AIVariable> const aResults = Call(Slot("table.contains"), {t, c.oWanted});
    ASSERT_EQ(aResults.size(), 1u) << c.pWhat;
    EXPECT_EQ(aResults[0].IsBoolean() && aResults[0].oValue.bBoolean, c.bFound) << c.pWhat;
  }
  // A handle that names no object looks for "no object", as nil does.
  Call(Slot("table.setAt"), {t, Number(4), Nil()});
  EXPECT_TRUE(Call(Slot("table.contains"), {t, HandleValue(100000)})[0].oValue.bBoolean);
}

TEST_F(AINativeCollectionsTest, OnlyAGroupHasChildren) {
  Object* pGroup = AddRuntimeObject();
  Object* pChild = AddRuntimeObject();
  Object* pPlain = AddRuntimeObject();
  ASSERT_TRUE(pGroup && pChild && pPlain);
  ASSERT_TRUE(pGroup->CreateGroupAttributes());
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild));
  VoxX::AIVariable const g = NewHandle(Handle::kKindObject, pGroup), p = NewHandle(Handle::kKindObject, pPlain);
  EXPECT_EQ(Call(Slot("group.getSubObjectCount"), {g})[0].oValue.fNumber, 1.0f);
  EXPECT_EQ(Resolve(Call(Slot("group.getSubObjectAt"), {g, Number(0)})[0], Handle::kKindObject), pChild);
  EXPECT_TRUE(Call(Slot("group.getSubObjectAt"), {g, Number(1)})[0].IsNil());
  EXPECT_EQ(Call(Slot("group.getSubObjectCount"), {p})[0].oValue.fNumber, 0.0f);
  EXPECT_TRUE(Call(Slot("group.getSubObjectAt"), {p, Number(0)})[0].IsNil());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
