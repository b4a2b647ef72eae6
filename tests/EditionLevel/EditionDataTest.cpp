// The editor's typed notes beside a resource: the edition file's exact form, every value type kept
// through a save and a load, the reading rules for duplicates and unknown types, files whose counts
// do not fit refused whole, and entries that own their strings and arrays (copied deeply, released
// once: the allocator's counters and ASan watch).

#include "EditionLevel/EditionData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

// Little-endian fields in the stream's forms, for hand-made files.
struct Bytes {
  std::string s;
  Bytes& U8(unsigned char i) { s += char(i); return *this; }
  Bytes& U16(std::uint16_t i) { s += char(i & 0xFF); s += char(i >> 8); return *this; }
  Bytes& U32(std::uint32_t i) {
    for (int b = 0; b < 4; ++b) s += char((i >> (8 * b)) & 0xFF);
    return *this;
  }
  Bytes& Str(std::string const& t) { U32(std::uint32_t(t.size())); s += t; return *this; }
  Bytes& Raw(std::string const& t) { s += t; return *this; }
  Bytes& Section(Bytes const& o) { U32(std::uint32_t(o.s.size())); s += o.s; return *this; }
};

std::string const kHeader = Bytes().Str("EDF").U8(1).s;

// One entry record: its section, name, type code and value bytes.
Bytes Record(std::string const& sName, unsigned char iType, Bytes const& oValue = Bytes()) {
  return Bytes().Section(Bytes().Str(sName).U8(iType).Raw(oValue.s));
}

template <typename T>
Array<T> ArrayOf(std::initializer_list<T> aItems) {
  Array<T> a;
  for (T const& x : aItems) a.Add(x);
  return a;
}

}  // namespace

// Under AddressSanitizer an allocation above 16 MiB stops these tests: no count read from an edition
// file may take room for more than the file holds.
extern "C" char const* __asan_default_options() { return "max_allocation_size_mb=16"; }

namespace {

class EditionDataTest : public Testing::MemoryBaselineTest {
protected:
  String PathOf(std::string const& sName) const { return String(oTemp.Path(sName).c_str()); }

  Testing::TempFolder oTemp;
};

TEST_F(EditionDataTest, AnEmptyDictionaryIsTheHeaderAndACountOfNone) {
  EditionData oData;
  ASSERT_TRUE(oData.Save(PathOf("empty.edf")));
  EXPECT_EQ(oTemp.Read("empty.edf"), std::string("\x03\0\0\0EDF\x01\0\0\0\0", 12));
}

TEST_F(EditionDataTest, EntriesAreKeptAndWrittenShorterNamesFirstThenByTheirBytes) {
  EditionData oData;
  for (char const* pName : {"b0", "ab", "aa", "b"}) {
    ASSERT_TRUE(oData.AddEntry(pName));
    ASSERT_TRUE(oData.SetEntryValueAsUInt8(pName, 7));
  }
  std::string const aOrder[] = {"b", "aa", "ab", "b0"};
  Bytes oExpected;
  oExpected.Raw(kHeader).U32(4);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_EQ(oData.GetEntryNameAt(i)->GetBuffer(), aOrder[i]);
    oExpected.Raw(Record(aOrder[i], EditionData::kEntryTypeUInt8, Bytes().U8(7)).s);
  }
  ASSERT_TRUE(oData.Save(PathOf("order.edf")));
  EXPECT_EQ(oTemp.Read("order.edf"), oExpected.s);
}

// Each type alone in a file: the bytes written are the value's form, and what loads saves the same
// bytes again with the type and value it had.
TEST_F(EditionDataTest, EveryValueTypeSavesLoadsAndSavesAgainByteForByte) {
  struct Case {
    unsigned char iType;
    std::function<bool(EditionData&)> fSet;
    Bytes oValue;
  };
  Case const aCases[] = {
      {EditionData::kEntryTypeString, [](EditionData& d) { return d.SetEntryValueAsString("v", "hat"); }, Bytes().Str("hat")},
      {EditionData::kEntryTypeUInt8, [](EditionData& d) { return d.SetEntryValueAsUInt8("v", 200); }, Bytes().U8(200)},
      {EditionData::kEntryTypeUInt16, [](EditionData& d) { return d.SetEntryValueAsUInt16("v", 0xBEEF); }, Bytes().U16(0xBEEF)},
      {EditionData::kEntryTypeUInt32, [](EditionData& d) { return d.SetEntryValueAsUInt32("v", 0xDEADBEEF); }, Bytes().U32(0xDEADBEEF)},
      {EditionData::kEntryTypeInt8, [](EditionData& d) { return d.SetEntryValueAsInt8("v", -2); }, Bytes().U8(0xFE)},
      {EditionData::kEntryTypeInt16, [](EditionData& d) { return d.SetEntryValueAsInt16("v", -3); }, Bytes().U16(0xFFFD)},
      {EditionData::kEntryTypeInt32, [](EditionData& d) { return d.SetEntryValueAsInt32("v", -4); }, Bytes().U32(0xFFFFFFFC)},
      {EditionData::kEntryTypeFloat32, [](EditionData& d) { return d.SetEntryValueAsFloat32("v", 1.5f); }, Bytes().U32(0x3FC00000)},
      {EditionData::kEntryTypeArrayOfString,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfString("v", ArrayOf<String>({"a", "", "bc"})); },
       Bytes().U32(3).Str("a").Str("").Str("bc")},
      {EditionData::kEntryTypeArrayOfUInt8,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfUInt8("v", ArrayOf<unsigned char>({1, 255})); },
       Bytes().U32(2).U8(1).U8(255)},
      {EditionData::kEntryTypeArrayOfUInt16,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfUInt16("v", ArrayOf<unsigned short>({0x1234})); },
       Bytes().U32(1).U16(0x1234)},
      {EditionData::kEntryTypeArrayOfUInt32,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfUInt32("v", ArrayOf<unsigned int>({5, 6})); },
       Bytes().U32(2).U32(5).U32(6)},
      {EditionData::kEntryTypeArrayOfInt8,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfInt8("v", ArrayOf<signed char>({-1})); },
       Bytes().U32(1).U8(0xFF)},
      {EditionData::kEntryTypeArrayOfInt16,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfInt16("v", ArrayOf<short>({-1, 2})); },
       Bytes().U32(2).U16(0xFFFF).U16(2)},
      {EditionData::kEntryTypeArrayOfInt32,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfInt32("v", ArrayOf<int>({})); }, Bytes().U32(0)},
      {EditionData::kEntryTypeArrayOfFloat32,
       [](EditionData& d) { return d.SetEntryValueAsArrayOfFloat32("v", ArrayOf<float>({-2.0f})); },
       Bytes().U32(1).U32(0xC0000000)},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.iType));
    EditionData oData;
    EXPECT_FALSE(c.fSet(oData)) << "no entry is made by a setter";
    EXPECT_EQ(oData.GetEntryCount(), 0u);
    ASSERT_TRUE(oData.AddEntry("v"));
    ASSERT_TRUE(c.fSet(oData));
    EXPECT_EQ(oData.GetEntryType("v"), c.iType);
    ASSERT_TRUE(oData.Save(PathOf("one.edf")));
    std::string const sSaved = oTemp.Read("one.edf");
    EXPECT_EQ(sSaved, Bytes().Raw(kHeader).U32(1).Raw(Record("v", c.iType, c.oValue).s).s);

    EditionData oLoaded;
    ASSERT_TRUE(oLoaded.Load(PathOf("one.edf")));
    EXPECT_EQ(oLoaded.GetEntryType("v"), c.iType);
    ASSERT_TRUE(oLoaded.Save(PathOf("again.edf")));
    EXPECT_EQ(oTemp.Read("again.edf"), sSaved);
  }
}

TEST_F(EditionDataTest, TheFirstOfTwoRecordsOfANameWinsAndAnUnknownTypeGivesAnEmptyEntry) {
  Bytes oFile;
  oFile.Raw(kHeader).U32(4);
  oFile.Raw(Record("name", EditionData::kEntryTypeUInt32, Bytes().U32(1)).s);
  oFile.Raw(Record("name", EditionData::kEntryTypeString, Bytes().Str("second")).s);
  oFile.Raw(Record("odd", 9, Bytes().U32(0xFFFFFFFF).U32(0xFFFFFFFF)).s);
  oFile.Raw(Record("z", EditionData::kEntryTypeInt16, Bytes().U16(0xFFFF)).s);
  oTemp.Write("read.edf", oFile.s);

  EditionData oData;
  ASSERT_TRUE(oData.Load(PathOf("read.edf")));
  EXPECT_FALSE(oData.HasBeenModified());
  EXPECT_EQ(oData.GetEntryCount(), 3u);
  unsigned int iValue = 0;
  ASSERT_TRUE(oData.GetEntryValueAsUInt32("name", iValue));
  EXPECT_EQ(iValue, 1u);
  EXPECT_TRUE(oData.HasEntry("odd"));
  EXPECT_EQ(oData.GetEntryType("odd"), EditionData::kEntryTypeNone);
  short iShort = 0;
  ASSERT_TRUE(oData.GetEntryValueAsInt16("z", iShort));
  EXPECT_EQ(iShort, -1);
}

// A damaged file is refused whole: Load answers false, what the dictionary held is gone, and no
// count taken from the file makes room for more than the file holds.
TEST_F(EditionDataTest, ACountOrLengthThatItsSectionCannotHoldRefusesTheFile) {
  Bytes const oGood = Record("ok", EditionData::kEntryTypeUInt8, Bytes().U8(1));
  struct Case {
    char const* pWhat;
    std::string sBody;
  };
  Case const aCases[] = {
      {"entry count beyond the file", Bytes().U32(0x00800000).Raw(oGood.s).s},
      {"entry count one more than the records", Bytes().U32(2).Raw(oGood.s).s},
      {"no entry count", ""},
      {"record longer than the file", Bytes().U32(1).U32(0x7FFFFFFF).Str("ok").U8(2).U8(1).s},
      {"name longer than its record", Bytes().U32(1).Section(Bytes().U32(0xFFFFFFF0).U8(2)).s},
      {"no type byte", Bytes().U32(1).Section(Bytes().Str("ok")).s},
      {"string longer than its record",
       Bytes().U32(1).Section(Bytes().Str("s").U8(EditionData::kEntryTypeString).U32(64).Raw("abc")).Raw(std::string(80, 'x')).s},
      {"scalar cut by its record", Bytes().U32(1).Section(Bytes().Str("u").U8(EditionData::kEntryTypeUInt32).U16(1)).Raw("pad!").s},
      {"string array count beyond its record",
       Bytes().U32(1).Section(Bytes().Str("a").U8(EditionData::kEntryTypeArrayOfString).U32(0x00200000)).s},
      {"number array count beyond its record",
       Bytes().U32(1).Section(Bytes().Str("a").U8(EditionData::kEntryTypeArrayOfUInt32).U32(0x01000000).U32(7)).s},
      {"float array count beyond its record",
       Bytes().U32(1).Section(Bytes().Str("a").U8(EditionData::kEntryTypeArrayOfFloat32).U32(3).U32(0).U32(0)).U32(0).s},
      {"string element longer than its record",
       Bytes().U32(1).Section(Bytes().Str("a").U8(EditionData::kEntryTypeArrayOfString).U32(1).U32(1000)).s},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    oTemp.Write("bad.edf", kHeader + c.sBody);
    EditionData oData;
    ASSERT_TRUE(oData.AddEntry("kept"));
    EXPECT_FALSE(oData.Load(PathOf("bad.edf")));
    EXPECT_EQ(oData.GetEntryCount(), 0u);
  }
}

TEST_F(EditionDataTest, FilesThatCannotBeReadAreRefusedAndTheDictionaryLeftEmpty) {
  oTemp.Write("zero.edf", "");
  oTemp.Write("tag.edf", Bytes().Str("MSH").U8(1).U32(0).s);
  for (char const* pName : {"zero.edf", "tag.edf", "missing.edf"}) {
    SCOPED_TRACE(pName);
    EditionData oData;
    ASSERT_TRUE(oData.AddEntry("kept"));
    EXPECT_FALSE(oData.Load(PathOf(pName)));
    EXPECT_FALSE(oData.HasEntries());
  }
  // Without a name, each way says so (category 3).
  std::vector<std::pair<int, std::string>> aWarnings;
  static std::vector<std::pair<int, std::string>>* pWarnings = nullptr;
  pWarnings = &aWarnings;
  Log::SetWarningCallback([](int iCategory, char const* pText) { pWarnings->emplace_back(iCategory, pText); });
  EditionData oData;
  EXPECT_FALSE(oData.Load(String()));
  EXPECT_FALSE(oData.Save(String()));
  Log::SetWarningCallback(nullptr);
  EXPECT_EQ(aWarnings, (std::vector<std::pair<int, std::string>>{
                           {kLogCategoryLoadSave, "Trying to load a edition file with an empty name"},
                           {kLogCategoryLoadSave, "Trying to save an edition file with no file name"}}));
}

TEST_F(EditionDataTest, EveryChangeMarksTheDictionaryModifiedUntilItIsSaved) {
  EditionData oData;
  EXPECT_FALSE(oData.HasBeenModified());
  oData.RemoveAllEntries();
  EXPECT_FALSE(oData.HasBeenModified()) << "nothing was removed";
  EXPECT_TRUE(oData.AddEntry("a"));
  EXPECT_TRUE(oData.HasBeenModified());
  ASSERT_TRUE(oData.Save(PathOf("m.edf")));
  EXPECT_FALSE(oData.HasBeenModified());
  EXPECT_FALSE(oData.AddEntry("a"));
  EXPECT_FALSE(oData.SetEntryValueAsInt8("b", 1));
  EXPECT_FALSE(oData.HasBeenModified()) << "refused changes change nothing";
  oData.RemoveEntry("absent");
  EXPECT_TRUE(oData.HasBeenModified());
}

// Values change type in place: an array replaced by a string gives its storage back, an array set
// again holds exactly the new elements, and a getter asked for another type than the entry holds
// answers an empty value rather than reading the held one as that type.
TEST_F(EditionDataTest, AnEntryReleasesWhatItHeldWhenItsValueChangesType) {
  EditionData oData;
  ASSERT_TRUE(oData.AddEntry("e"));
  ASSERT_TRUE(oData.SetEntryValueAsArrayOfString("e", ArrayOf<String>({"one", "a string of twenty-four"})));
  ASSERT_TRUE(oData.SetEntryValueAsArrayOfString("e", ArrayOf<String>({"two"})));
  Array<String> aOut = ArrayOf<String>({"x", "y", "z"});
  ASSERT_TRUE(oData.GetEntryValueAsArrayOfString("e", aOut));
  ASSERT_EQ(aOut.GetCount(), 1u);
  EXPECT_EQ(aOut[0], "two");

  ASSERT_TRUE(oData.SetEntryValueAsString("e", "now a string"));
  EXPECT_EQ(oData.GetEntryType("e"), EditionData::kEntryTypeString);
  ASSERT_TRUE(oData.GetEntryValueAsArrayOfString("e", aOut));
  EXPECT_EQ(aOut.GetCount(), 0u);
  ASSERT_TRUE(oData.SetEntryValueAsArrayOfFloat32("e", ArrayOf<float>({1.0f})));
  String sOut("before");
  ASSERT_TRUE(oData.GetEntryValueAsString("e", sOut));
  EXPECT_TRUE(sOut.IsEmpty());
  oData.RemoveEntry("e");
  EXPECT_FALSE(oData.GetEntryValueAsString("e", sOut));
}

// Copies of dictionaries and entries own their strings and arrays: changing or destroying one leaves
// the other whole, and each is released once (a byte copy would free the same block twice).
TEST_F(EditionDataTest, CopiesOwnTheirStringsAndArrays) {
  EditionData oCopy;
  {
    EditionData oData;
    // Enough entries that the table moves them as it grows.
    for (int i = 0; i < 40; ++i) {
      String sName(i);
      ASSERT_TRUE(oData.AddEntry(sName));
      if (i % 2) ASSERT_TRUE(oData.SetEntryValueAsString(sName, "a string that needs the sixty-four byte pool"));
      else ASSERT_TRUE(oData.SetEntryValueAsArrayOfString(sName, ArrayOf<String>({"in an array"})));
    }
    EditionData oConstructed(oData);
    oCopy = oData;
    oCopy = oConstructed;
    ASSERT_TRUE(oData.SetEntryValueAsString("1", "changed"));
  }
  ASSERT_EQ(oCopy.GetEntryCount(), 40u);
  String sValue;
  ASSERT_TRUE(oCopy.GetEntryValueAsString("1", sValue));
  EXPECT_EQ(sValue, "a string that needs the sixty-four byte pool");
  Array<String> aValue;
  ASSERT_TRUE(oCopy.GetEntryValueAsArrayOfString("0", aValue));
  ASSERT_EQ(aValue.GetCount(), 1u);
  EXPECT_EQ(aValue[0], "in an array");

  EditionData::Entry oEntry;
  oEntry.SetValueAsArrayOfUInt16(ArrayOf<unsigned short>({1, 2}));
  EditionData::Entry oOther(oEntry);
  oEntry.SetValueAsUInt8(3);
  oOther = oOther;
  ASSERT_EQ(oOther.GetValueAsArrayOfUInt16().GetCount(), 2u);
  EXPECT_EQ(oOther.GetValueAsArrayOfUInt16()[1], 2);
}

}  // namespace
}  // namespace Veldra::EngineCore
