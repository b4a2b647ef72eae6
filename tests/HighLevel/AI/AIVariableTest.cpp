/*
 * Tests the AI variable, a value that can be nil, a number, a string, a boolean, a table, an
 * object, a hash table or an XML document. Most tests either save a value to a temporary file and
 * compare its exact bytes, or load hand-written bytes and inspect the result. Object values are
 * looked up through kernel hooks, which the tests point at a list of fake objects; installing or
 * clearing the hooks, or editing the list, stands for a game starting, ending or losing an object.
 * The fixture compares allocator counters around each test, so a payload that is not freed fails
 * the test too.
 */
#include "HighLevel/AI/AIVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;

// Objects of a pretend game: the hooks read these records behind the engine's Object pointers.
struct FakeObject {
  unsigned int iID;
  bool bHasScene;
  unsigned int iSceneID;
};
// Read by the hooks at each lookup, so adding or removing a pointer here makes an object appear in
// or vanish from the game.
std::vector<FakeObject*> gObjects;

// The result is not a real Object and must not be dereferenced as one. It works because the ID and
// the scene are read through the hooks, which cast it back.
Object* AsObject(FakeObject& oFake) { return reinterpret_cast<Object*>(&oFake); }
FakeObject const* AsFake(Object const* pObject) { return reinterpret_cast<FakeObject const*>(pObject); }

// Three hooks in order: find an object by ID and scene, read an object's ID, and read its scene,
// answering false when it has none.
KernelSettings::ObjectAccess const kGameIsCurrent = {
    [](unsigned int iObjectID, unsigned int iSceneID) -> Object* {
      for (FakeObject* p : gObjects) {
        bool bIDMatches = p->iID == iObjectID;
        // An ID with the top bit set matches in whatever scene is asked for. Other IDs need the
        // same scene, with 0 standing for no scene: ID 9 is found under scene 0 only.
        bool bSceneMatches = (p->iID & 0x80000000u) || (p->bHasScene ? p->iSceneID : 0) == iSceneID;
        if (bIDMatches && bSceneMatches) return AsObject(*p);
      }
      return nullptr;
    },
    [](Object const* pObject) { return AsFake(pObject)->iID; },
    [](Object const* pObject, unsigned int& iSceneID) {
      iSceneID = AsFake(pObject)->iSceneID;
      return AsFake(pObject)->bHasScene;
    },
};

class AIVariableTest : public Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    gObjects = {&oHero, &oRuntime, &oLoner};
    MemoryBaselineTest::SetUp();
  }
  void TearDown() override {
    // The hooks are global and the list points at members of this fixture, so both are cleared
    // before the fixture goes; otherwise the next test would start with a current game.
    KernelSettings::SetObjectAccess({nullptr, nullptr, nullptr});
    gObjects.clear();
    MemoryBaselineTest::TearDown();
  }

  Bytes Saved(AIVariable const& oValue) {
    File oFile;
    oFile.OpenForSave(String(oTemp.Path("value.bin").c_str()));
    oValue.Save(oFile);
    // A reference into the file's own buffer, so the bytes are copied out before the file is
    // closed.
    Buffer const& oData = oFile.GetStream();
    Bytes aBytes(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
    oFile.Close();
    return aBytes;
  }

  // Loads the bytes into the value (which keeps what it holds when the types match).
  void LoadInto(AIVariable& oValue, Bytes const& aBytes) {
    oTemp.Write("in.bin", std::string(aBytes.begin(), aBytes.end()));
    File oFile;
    // A failed ASSERT returns from the enclosing function, which must therefore be void. It leaves
    // only this helper, not the test that called it.
    ASSERT_TRUE(oFile.OpenForLoad(String(oTemp.Path("in.bin").c_str())));
    // Success is expected even for the damaged records used further down: the loader limits what
    // it reads and does not report them as errors.
    EXPECT_TRUE(oValue.Load(oFile));
    oFile.Close();
  }

  static AIVariable Number(float f) {
    AIVariable v;
    v.Set(f);
    return v;
  }
  static AIVariable Text(char const* p) {
    AIVariable v;
    v.Set(String(p));
    return v;
  }

  // One object for each lookup rule: an ordinary one in a scene, a runtime one with the top ID bit
  // set, and one in no scene.
  FakeObject oHero{7, true, 0xABCD};
  FakeObject oRuntime{0x80000008u, true, 0x1111};
  FakeObject oLoner{9, false, 0};
  Testing::TempFolder oTemp;
};

TEST_F(AIVariableTest, EachTypeSavesToItsExactBytesAndLoadsBack) {
  AIVariable oTable;
  oTable.SetType(AIVariable::kTypeTable);
  for (float f : {1.0f, 2.0f, -0.5f}) oTable.GetTableValue()->Add(Number(f));
  AIVariable oTrue, oFalse, oEmptyText;
  oTrue.Set(true);
  oFalse.Set(false);
  oEmptyText.SetStringValue(String());

  struct Case {
    char const* pWhat;
    AIVariable const* pValue;
    Bytes aBytes;
  };
  AIVariable oNil, oNumber = Number(1.5f), oText = Text("abc");
  // Each record is a type byte and then its payload, with numbers in little-endian order: 1.5 is
  // 0x3FC00000, so it is stored as 00 00 C0 3F. A string has a four-byte count and its characters
  // with no terminator. A table has a four-byte element count, and each element is preceded by its
  // size in bytes: 5 for a number, one type byte and four for the float.
  Case const aCases[] = {
      {"nil", &oNil, {0}},
      {"number", &oNumber, {1, 0x00, 0x00, 0xC0, 0x3F}},
      {"string", &oText, {2, 3, 0, 0, 0, 'a', 'b', 'c'}},
      {"empty string", &oEmptyText, {2, 0, 0, 0, 0}},
      {"true", &oTrue, {3, 1}},
      {"false", &oFalse, {3, 0}},
      {"table of three numbers", &oTable,
       {4, 3, 0, 0, 0,
        5, 0, 0, 0, 1, 0x00, 0x00, 0x80, 0x3F,
        5, 0, 0, 0, 1, 0x00, 0x00, 0x00, 0x40,
        5, 0, 0, 0, 1, 0x00, 0x00, 0x00, 0xBF}},
  };
  for (Case const& c : aCases) {
    EXPECT_EQ(Saved(*c.pValue), c.aBytes) << c.pWhat;
    // A new value for each case, because loading into an existing table would append to it.
    AIVariable oRead;
    LoadInto(oRead, c.aBytes);
    EXPECT_EQ(oRead.GetType(), c.pValue->GetType()) << c.pWhat;
    EXPECT_EQ(Saved(oRead), c.aBytes) << c.pWhat;
  }
  EXPECT_EQ(oEmptyText.GetType(), AIVariable::kTypeString);
  EXPECT_EQ(oEmptyText.GetStringValue().GetStoredLength(), 0u);
}

TEST_F(AIVariableTest, ObjectsAndHashTablesAreNotKeptInFiles) {
  KernelSettings::SetObjectAccess(kGameIsCurrent);
  AIVariable oObject;
  oObject.Set(AsObject(oHero));
  ASSERT_EQ(oObject.GetObjectValue(), AsObject(oHero));
  AIVariable oHash;
  oHash.SetType(AIVariable::kTypeHashTable);
  oHash.GetHashTableValue()->Add("key", Number(1.0f));

  // Only the type byte is written. The reference and the hash entries are lost, so a load gives
  // the null object and an empty hash table of the right type.
  EXPECT_EQ(Saved(oObject), Bytes{5});
  EXPECT_EQ(Saved(oHash), Bytes{6});
  AIVariable oReadObject, oReadHash;
  LoadInto(oReadObject, Saved(oObject));
  LoadInto(oReadHash, Saved(oHash));
  EXPECT_EQ(oReadObject.GetType(), AIVariable::kTypeObject);
  EXPECT_EQ(oReadObject.GetObjectValue(), nullptr);
  EXPECT_EQ(oReadHash.GetType(), AIVariable::kTypeHashTable);
  ASSERT_NE(oReadHash.GetHashTableValue(), nullptr);
  EXPECT_TRUE(oReadHash.GetHashTableValue()->IsEmpty());

  // A value of the same type keeps its payload through the load.
  LoadInto(oHash, Bytes{6});
  EXPECT_EQ(oHash.GetHashTableValue()->GetCount(), 1u);
}

TEST_F(AIVariableTest, XMLValuesSaveTheirTextAndRebuildFromIt) {
  AIVariable oXML;
  oXML.SetType(AIVariable::kTypeXML);
  ASSERT_NE(oXML.GetXMLValue(), nullptr);
  XMLDoc& oDocument = oXML.GetXMLValue()->GetDocument();
  // A new XML value is not empty: it starts with one child named "xml". The load of an empty text
  // further down has to give the same.
  ASSERT_EQ(oDocument.GetChildCount(), 1u);
  EXPECT_STREQ(oDocument.GetChild(0u)->GetName().GetBuffer(), "xml");

  ASSERT_TRUE(oXML.GetXMLValue()->CreateFromString("<hero level=\"3\"><hat/></hero>"));
  String sText;
  ASSERT_TRUE(oXML.GetXMLValue()->DumpToString(sText));
  Bytes aBytes = Saved(oXML);
  // One type byte, four count bytes and the text, without a terminator.
  ASSERT_EQ(aBytes.size(), 5 + sText.GetLength());
  EXPECT_EQ(aBytes[0], 7);
  unsigned int iCount = aBytes[1] | (aBytes[2] << 8) | (aBytes[3] << 16) | (aBytes[4] << 24);
  EXPECT_EQ(iCount, sText.GetLength());
  EXPECT_EQ(std::string(aBytes.begin() + 5, aBytes.end()), sText.GetBuffer());

  AIVariable oRead;
  LoadInto(oRead, aBytes);
  ASSERT_NE(oRead.GetXMLValue(), nullptr);
  XMLNode* pRoot = oRead.GetXMLValue()->GetDocument().RootElement();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_STREQ(pRoot->GetName().GetBuffer(), "hero");
  EXPECT_STREQ(pRoot->Attribute("level"), "3");

  // An empty text leaves the value as a new XML value is.
  AIVariable oEmpty;
  LoadInto(oEmpty, Bytes{7, 0, 0, 0, 0});
  ASSERT_NE(oEmpty.GetXMLValue(), nullptr);
  EXPECT_STREQ(oEmpty.GetXMLValue()->GetDocument().GetChild(0u)->GetName().GetBuffer(), "xml");

  // Copies are deep; a null source empties the document.
  AIVariable oCopy(oRead);
  oRead.GetXMLValue()->Empty();
  EXPECT_NE(oCopy.GetXMLValue()->GetDocument().RootElement(), nullptr);
  // The cast selects the XML overload of Set, as a bare nullptr could also mean an object. The
  // value keeps its XML object and only the document is emptied.
  oCopy.Set(static_cast<XMLObject const*>(nullptr));
  EXPECT_TRUE(oCopy.GetXMLValue()->IsEmpty());
}

// A stored XML text that does not parse stays with the value, through loads and copies, and is
// saved back as it was until a document of the value's own replaces it.
TEST_F(AIVariableTest, AnXMLTextThatDoesNotParseIsKeptUntilADocumentReplacesIt) {
  // The hat element is never closed, so the parse fails. The text is 18 characters long, which
  // fits the single count byte filled in below.
  std::string const sBroken = "<hero><hat></hero>";
  Bytes aBroken = {7, static_cast<unsigned char>(sBroken.size()), 0, 0, 0};
  aBroken.insert(aBroken.end(), sBroken.begin(), sBroken.end());
  AIVariable oLoaded;
  LoadInto(oLoaded, aBroken);
  ASSERT_NE(oLoaded.GetXMLValue(), nullptr);
  // The document is empty although the same bytes are saved again, so the unparsed text is held
  // apart from the document.
  EXPECT_TRUE(oLoaded.GetXMLValue()->IsEmpty());
  EXPECT_EQ(Saved(oLoaded), aBroken);
  AIVariable oCopy(oLoaded), oAssigned;
  oAssigned = oLoaded;
  EXPECT_EQ(Saved(oCopy), aBroken);
  EXPECT_EQ(Saved(oAssigned), aBroken);
  AIVariable oTable;
  oTable.SetType(AIVariable::kTypeTable);
  oTable.GetTableValue()->Add(oLoaded);
  AIVariable oTableCopy(oTable);
  EXPECT_EQ(Saved((*oTableCopy.GetTableValue())[0]), aBroken);

  XMLObject oValid;
  ASSERT_TRUE(oValid.CreateFromString("<hero/>"));
  // Each way of replacing the document shares one signature so that the loop can run them all;
  // only the copied document uses the second argument.
  struct Case {
    char const* pWhat;
    void (*pReplace)(AIVariable&, XMLObject const&);
  } const aCases[] = {
      {"a text that parses", [](AIVariable& v, XMLObject const&) { v.GetXMLValue()->CreateFromString("<hero/>"); }},
      {"a copied document", [](AIVariable& v, XMLObject const& o) { v.SetXMLValue(&o); }},
      {"an emptied document", [](AIVariable& v, XMLObject const&) { v.GetXMLValue()->Empty(); }},
      {"a node added to the document",
       [](AIVariable& v, XMLObject const&) { v.GetXMLValue()->GetDocument().AppendChild("hero"); }},
  };
  for (Case const& c : aCases) {
    // Every case starts from a fresh copy that still carries the broken text. If a replacement
    // failed to drop that text, it would be saved in place of the new document's.
    AIVariable oValue(oLoaded);
    c.pReplace(oValue, oValid);
    String sExpected;
    ASSERT_TRUE(oValue.GetXMLValue()->DumpToString(sExpected)) << c.pWhat;
    Bytes aSaved = Saved(oValue);
    ASSERT_GE(aSaved.size(), 5u) << c.pWhat;
    EXPECT_EQ(std::string(aSaved.begin() + 5, aSaved.end()), sExpected.GetBuffer()) << c.pWhat;
  }
}

TEST_F(AIVariableTest, NestedTablesAndHashTablesCopyDeeply) {
  AIVariable oInner;
  oInner.SetType(AIVariable::kTypeTable);
  oInner.GetTableValue()->Add(Text("deep"));
  AIVariable oSource;
  oSource.SetType(AIVariable::kTypeTable);
  oSource.GetTableValue()->Add(Number(1.0f));
  oSource.GetTableValue()->Add(oInner);
  AIVariable oHash;
  oHash.SetType(AIVariable::kTypeHashTable);
  oHash.GetHashTableValue()->Add("nested", oSource);

  AIVariable oTarget;
  oTarget.SetType(AIVariable::kTypeTable);
  oTarget.GetTableValue()->Add(Text("old element, freed by the assignment"));
  // The hash copy and this assignment are both made before the sources change, so a table shared
  // at either depth would show the changed values below.
  oTarget = oSource;
  AIVariable oHashCopy(oHash);

  // Change the sources: the copies keep what they had.
  (*(*oSource.GetTableValue())[1].GetTableValue())[0].Set(String("changed"));
  (*oHash.GetHashTableValue()->Get("nested")->GetTableValue())[0].Set(2.0f);

  ASSERT_EQ(oTarget.GetTableValue()->GetCount(), 2u);
  AIVariable const& oCopiedInner = (*oTarget.GetTableValue())[1];
  ASSERT_NE(oCopiedInner.GetTableValue(), oInner.GetTableValue());
  EXPECT_STREQ((*oCopiedInner.GetTableValue())[0].GetStringValue().GetBuffer(), "deep");
  AIVariable const* pNested = oHashCopy.GetHashTableValue()->Get("nested");
  ASSERT_NE(pNested, nullptr);
  EXPECT_EQ((*pNested->GetTableValue())[0].GetNumberValue(), 1.0f);

  // Assigning a value from itself, or from an element of its own table, keeps a whole value.
  oTarget = oTarget;
  EXPECT_EQ(oTarget.GetTableValue()->GetCount(), 2u);
  // The right side lives inside the table that this assignment replaces, so its contents must be
  // taken before that table is freed. The result is the inner table with its one text.
  oTarget = (*oTarget.GetTableValue())[1];
  ASSERT_EQ(oTarget.GetType(), AIVariable::kTypeTable);
  EXPECT_STREQ((*oTarget.GetTableValue())[0].GetStringValue().GetBuffer(), "deep");
  // The value is handed its own table. Clearing before copying would leave 0 elements and
  // appending would leave 2; the count has to stay 1.
  oTarget.SetTableValue(oTarget.GetTableValue());
  EXPECT_EQ(oTarget.GetTableValue()->GetCount(), 1u);
}

TEST_F(AIVariableTest, ChangingTypeFreesThePayloadAndSettingTheSameTypeKeepsIt) {
  AIVariable oValue = Text("a string long enough to need the heap rather than the small pools");
  oValue.SetType(AIVariable::kTypeString);
  EXPECT_EQ(oValue.GetStringValue().GetLength(), 65u);
  oValue.SetType(AIVariable::kTypeTable);
  oValue.GetTableValue()->Add(Text("x"));
  oValue.SetType(AIVariable::kTypeTable);
  EXPECT_EQ(oValue.GetTableValue()->GetCount(), 1u);
  // Walks through all eight types, nil to XML, so each step has to free the payload of the type
  // before it. The step to nil afterwards frees the XML one.
  for (int iType = 0; iType <= 7; ++iType) oValue.SetType(static_cast<AIVariable::Type>(iType));
  oValue.SetType(AIVariable::kTypeNil);
  // Asking a nil value for a table gives null and asking it for a string gives an empty one, so
  // the getters can be called whatever the type.
  EXPECT_EQ(oValue.GetTableValue(), nullptr);
  EXPECT_TRUE(oValue.GetStringValue().IsEmpty());
  // The allocator counters of the fixture check that every payload went.
}

TEST_F(AIVariableTest, AMissingPayloadIsToleratedWhenMemoryRunsOut) {
  AIVariable oValue;
  // The table's allocation fails while this is set. The type changes all the same, leaving a table
  // value with a null payload, which is saved as a table of 0 elements.
  Memory::FailAllocations(1);
  oValue.SetType(AIVariable::kTypeTable);
  Memory::FailAllocations(0);
  EXPECT_EQ(oValue.GetType(), AIVariable::kTypeTable);
  EXPECT_EQ(oValue.GetTableValue(), nullptr);
  EXPECT_EQ(Saved(oValue), (Bytes{4, 0, 0, 0, 0}));
  AIVariable oSource;
  oSource.SetType(AIVariable::kTypeTable);
  oSource.GetTableValue()->Add(Number(1.0f));
  // The value still has no table to copy into, so the source's one element is not taken over, as
  // the empty copy below shows.
  oValue.SetTableValue(oSource.GetTableValue());
  // A copy makes a table of its own: an empty one, as the source has no elements to give.
  AIVariable oCopy(oValue);
  ASSERT_NE(oCopy.GetTableValue(), nullptr);
  EXPECT_TRUE(oCopy.GetTableValue()->IsEmpty());
}

TEST_F(AIVariableTest, ObjectValuesFollowTheCurrentGame) {
  AIVariable oValue;
  oValue.Set(AsObject(oHero));
  EXPECT_EQ(oValue.GetType(), AIVariable::kTypeObject);
  EXPECT_EQ(oValue.GetObjectValue(), nullptr) << "no game is current: nothing is found";

  KernelSettings::SetObjectAccess(kGameIsCurrent);
  oValue.Set(AsObject(oHero));
  AIVariable oLonerValue;
  oLonerValue.Set(AsObject(oLoner));
  EXPECT_EQ(oValue.GetObjectValue(), AsObject(oHero));
  EXPECT_EQ(oLonerValue.GetObjectValue(), AsObject(oLoner)) << "an object in no scene is found under scene 0";
  AIVariable oCopy(oValue);
  EXPECT_EQ(oCopy.GetObjectValue(), AsObject(oHero));

  // Copied while no game is current, or once the object is gone: the null object.
  KernelSettings::SetObjectAccess({nullptr, nullptr, nullptr});
  // Copying looks the object up at that moment. With no game to ask, the copy stores the null
  // object, and making the game current again does not bring the reference back.
  AIVariable oOrphan(oValue);
  KernelSettings::SetObjectAccess(kGameIsCurrent);
  EXPECT_EQ(oOrphan.GetType(), AIVariable::kTypeObject);
  EXPECT_EQ(oOrphan.GetObjectValue(), nullptr);
  gObjects.clear();
  AIVariable oGone;
  oGone = oValue;
  // The hero is put back before the check, so a null result means that the copy stored null, not
  // just that the lookup failed now.
  gObjects = {&oHero};
  EXPECT_EQ(oGone.GetObjectValue(), nullptr);

  oValue.Set(static_cast<Object*>(nullptr));
  EXPECT_EQ(oValue.GetObjectValue(), nullptr);
}

TEST_F(AIVariableTest, InvalidatingReferencesMatchesTheSceneUnlessTheObjectIsARuntimeOne) {
  KernelSettings::SetObjectAccess(kGameIsCurrent);
  AIVariable oHeroValue, oRuntimeValue;
  oHeroValue.Set(AsObject(oHero));
  oRuntimeValue.Set(AsObject(oRuntime));

  // The same IDs in another scene.
  FakeObject oHeroElsewhere{7, true, 0x5555};
  FakeObject oRuntimeElsewhere{0x80000008u, true, 0x5555};
  // Hero's ID 7 matches but scene 0x5555 is not 0xABCD, so the reference stays. The runtime ID has
  // the top bit set, so its scene is ignored and the reference is cleared, though the value
  // remains of the object type.
  oHeroValue.InvalidateObjectReferences(AsObject(oHeroElsewhere));
  oRuntimeValue.InvalidateObjectReferences(AsObject(oRuntimeElsewhere));
  EXPECT_EQ(oHeroValue.GetObjectValue(), AsObject(oHero));
  EXPECT_EQ(oRuntimeValue.GetObjectValue(), nullptr);
  EXPECT_EQ(oRuntimeValue.GetType(), AIVariable::kTypeObject);

  // Inside tables and hash tables, nested ones too.
  AIVariable oTable;
  oTable.SetType(AIVariable::kTypeTable);
  // Adding copies the value, and copying looks the object up, so the game has to be current here
  // or the nested reference would already be null.
  oTable.GetTableValue()->Add(oHeroValue);
  AIVariable oHash;
  oHash.SetType(AIVariable::kTypeHashTable);
  oHash.GetHashTableValue()->Add("list", oTable);
  oHash.GetHashTableValue()->Add("other", Number(3.0f));
  // Neither null nor an unrelated object may clear anything.
  oHash.InvalidateObjectReferences(nullptr);
  oHash.InvalidateObjectReferences(AsObject(oLoner));
  // Refers to the element inside the hash table, not to a copy, so the check after the next call
  // sees the reference cleared in place.
  AIVariable const& oInHash = (*oHash.GetHashTableValue()->Get("list")->GetTableValue())[0];
  EXPECT_EQ(oInHash.GetObjectValue(), AsObject(oHero));
  oHash.InvalidateObjectReferences(AsObject(oHero));
  EXPECT_EQ(oInHash.GetObjectValue(), nullptr);
  EXPECT_EQ(oHash.GetHashTableValue()->Get("other")->GetNumberValue(), 3.0f);
}

TEST_F(AIVariableTest, CustomFlagsAreSixteenBitsThatOutliveTypeChangesAndTravelWithCopies) {
  AIVariable oValue;
  oValue.SetCustomFlag(3, true);
  oValue.SetCustomFlag(15, true);
  // Valid indexes run from 0 to 15, so this call is ignored. Bits 3 (0x0008) and 15 (0x8000)
  // together give 0x8008.
  oValue.SetCustomFlag(16, true);
  EXPECT_FALSE(oValue.GetCustomFlag(16));
  EXPECT_EQ(oValue.GetCustomFlags().GetBits(), 0x8008);
  oValue.Set(String("text"));
  oValue.SetType(AIVariable::kTypeTable);
  EXPECT_EQ(oValue.GetCustomFlags().GetBits(), 0x8008);
  AIVariable oCopy(oValue);
  AIVariable oAssigned;
  oAssigned = oValue;
  EXPECT_EQ(oCopy.GetCustomFlags().GetBits(), 0x8008);
  EXPECT_EQ(oAssigned.GetCustomFlags().GetBits(), 0x8008);
  // Replaces the whole set rather than adding to it: bit 0 is now on and bit 3 is off.
  oValue.SetCustomFlags(BitField16(0x0001));
  EXPECT_TRUE(oValue.GetCustomFlag(0));
  EXPECT_FALSE(oValue.GetCustomFlag(3));
}

TEST_F(AIVariableTest, LoadedTablesAppendAndDamagedRecordsStayBounded) {
  // A table value keeps its elements and appends the file's.
  AIVariable oTable;
  oTable.SetType(AIVariable::kTypeTable);
  oTable.GetTableValue()->Add(Text("kept"));
  LoadInto(oTable, Bytes{4, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0x00, 0x00, 0x80, 0x3F});
  ASSERT_EQ(oTable.GetTableValue()->GetCount(), 2u);
  EXPECT_EQ((*oTable.GetTableValue())[1].GetNumberValue(), 1.0f);

  // A count far beyond the data reads only the elements that are there.
  AIVariable oHuge;
  // The count claims 4294967295 elements, but the data ends after one two-byte section holding a
  // true boolean. Loading must stop there and not make elements for the rest.
  LoadInto(oHuge, Bytes{4, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 1});
  ASSERT_EQ(oHuge.GetType(), AIVariable::kTypeTable);
  ASSERT_EQ(oHuge.GetTableValue()->GetCount(), 1u);
  EXPECT_TRUE((*oHuge.GetTableValue())[0].GetBooleanValue());

  // An element that reads less than its section leaves the cursor at the section's end.
  AIVariable oShort;
  // The first section is 4 bytes long but its boolean uses 2, so the two 9s must be skipped. If
  // the cursor stayed behind the boolean, they would be read as part of the next section's size.
  LoadInto(oShort, Bytes{4, 2, 0, 0, 0, 4, 0, 0, 0, 3, 1, 9, 9, 2, 0, 0, 0, 3, 0});
  ASSERT_EQ(oShort.GetTableValue()->GetCount(), 2u);
  EXPECT_TRUE((*oShort.GetTableValue())[0].GetBooleanValue());
  EXPECT_EQ((*oShort.GetTableValue())[1].GetType(), AIVariable::kTypeBoolean);
  EXPECT_FALSE((*oShort.GetTableValue())[1].GetBooleanValue());

  // A string count beyond the data reads as empty; any non-zero byte is true; unknown types are nil.
  AIVariable oText, oTrue, oUnknown;
  // The count says 50 and one character follows; the value becomes an empty string, not "a".
  LoadInto(oText, Bytes{2, 50, 0, 0, 0, 'a'});
  LoadInto(oTrue, Bytes{3, 7});
  LoadInto(oUnknown, Bytes{200, 1, 2, 3});
  EXPECT_EQ(oText.GetType(), AIVariable::kTypeString);
  EXPECT_TRUE(oText.GetStringValue().IsEmpty());
  EXPECT_TRUE(oTrue.GetBooleanValue());
  // The loaded byte 7 is not preserved: true is saved as 1.
  EXPECT_EQ(Saved(oTrue), (Bytes{3, 1}));
  EXPECT_EQ(oUnknown.GetType(), AIVariable::kTypeNil);
}

TEST_F(AIVariableTest, DeeplyNestedTablesInAFileStopAtTheDepthLimit) {
  // Tables nested 10,000 deep: each level a table of one element holding the next level.
  unsigned int const iLevels = 10000;
  Bytes aBytes;
  std::vector<size_t> aSizeAt;
  for (unsigned int i = 0; i < iLevels; ++i) {
    aBytes.insert(aBytes.end(), {4, 1, 0, 0, 0});
    aSizeAt.push_back(aBytes.size());
    // A placeholder for the section size, which depends on everything nested inside and is filled
    // in once all levels are written.
    aBytes.insert(aBytes.end(), {0, 0, 0, 0});
  }
  aBytes.push_back(0);
  for (size_t i = 0; i < aSizeAt.size(); ++i) {
    // The size covers all bytes after its own four. The data is 90001 bytes long, so the outermost
    // size, at offset 5, is 89992, and the innermost, at 89996, is 1: the final nil byte.
    unsigned int iSize = static_cast<unsigned int>(aBytes.size() - aSizeAt[i] - 4);
    for (int b = 0; b < 4; ++b) aBytes[aSizeAt[i] + b] = static_cast<unsigned char>(iSize >> (8 * b));
  }
  AIVariable oValue;
  LoadInto(oValue, aBytes);
  unsigned int iDepth = 0;
  AIVariable const* pLevel = &oValue;
  // Follows the single element of each table and stops at the first value that is not a table of
  // one, so the steps taken are the levels that were really loaded.
  while (pLevel->GetTableValue() && pLevel->GetTableValue()->GetCount() == 1) {
    pLevel = &(*pLevel->GetTableValue())[0];
    ++iDepth;
  }
  EXPECT_EQ(iDepth, AIVariable::kMaxLoadedTableDepth);
}

}  // namespace
}  // namespace Veldra::EngineCore
