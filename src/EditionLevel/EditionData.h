#pragma once
// The editor's typed notes kept beside a resource: a dictionary of named entries, each holding one
// number, string or array, stored in the ".edf" file next to the resource file and marked modified
// on every change until it is loaded or saved. Only made in editor mode.
//
// File form: the resource header with the tag "EDF" and version 1, u32 the entry count, then each
// entry as a section (u32 the bytes behind it): its name, u8 its type code, then its value (scalars
// as their bytes, a string as u32 count and characters, an array as u32 count and its elements).
// Entries are written in key order (shorter names first). On loading, a duplicate name keeps its
// first value and an unknown type code gives an entry of type 0; the section length skips both.
// A count or length that its section cannot hold makes the whole file refused.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore {

class File;

class EditionData {
public:
  enum EntryType : unsigned char {
    kEntryTypeNone = 0,
    kEntryTypeString = 1,
    kEntryTypeUInt8 = 2,
    kEntryTypeUInt16 = 3,
    kEntryTypeUInt32 = 4,
    kEntryTypeInt8 = 5,
    kEntryTypeInt16 = 6,
    kEntryTypeInt32 = 7,
    kEntryTypeFloat32 = 8,
    kEntryTypeArrayOfString = 16,
    kEntryTypeArrayOfUInt8 = 17,
    kEntryTypeArrayOfUInt16 = 18,
    kEntryTypeArrayOfUInt32 = 19,
    kEntryTypeArrayOfInt8 = 20,
    kEntryTypeArrayOfInt16 = 21,
    kEntryTypeArrayOfInt32 = 22,
    kEntryTypeArrayOfFloat32 = 23,
  };
  static constexpr unsigned char kVersion = 1;

  // One typed value. It owns its string or array: copies are deep, and only the containers' byte
  // moves relocate it. A getter asked for another type than the entry holds answers an empty or zero
  // value, never the bytes of the held one.
  class Entry {
  public:
    Entry() : iType(kEntryTypeNone) {}
    Entry(Entry const& other);
    Entry& operator=(Entry const& other);
    ~Entry() { SetType(kEntryTypeNone); }

    unsigned char GetType() const { return iType; }
    // A different code releases the held string or array and leaves a zero value of the new type.
    void SetType(unsigned char iNewType);

    void SetValueAsString(String const& sValue);
    void SetValueAsUInt8(unsigned char iValue);
    void SetValueAsUInt16(unsigned short iValue);
    void SetValueAsUInt32(unsigned int iValue);
    void SetValueAsInt8(signed char iValue);
    void SetValueAsInt16(short iValue);
    void SetValueAsInt32(int iValue);
    void SetValueAsFloat32(float fValue);
    // Arrays end with exactly the given elements.
    void SetValueAsArrayOfString(Array<String> const& aValue);
    void SetValueAsArrayOfUInt8(Array<unsigned char> const& aValue);
    void SetValueAsArrayOfUInt16(Array<unsigned short> const& aValue);
    void SetValueAsArrayOfUInt32(Array<unsigned int> const& aValue);
    void SetValueAsArrayOfInt8(Array<signed char> const& aValue);
    void SetValueAsArrayOfInt16(Array<short> const& aValue);
    void SetValueAsArrayOfInt32(Array<int> const& aValue);
    void SetValueAsArrayOfFloat32(Array<float> const& aValue);

    String const& GetValueAsString() const;
    unsigned char GetValueAsUInt8() const { return iType == kEntryTypeUInt8 ? uValue.iUInt8 : 0; }
    unsigned short GetValueAsUInt16() const { return iType == kEntryTypeUInt16 ? uValue.iUInt16 : 0; }
    unsigned int GetValueAsUInt32() const { return iType == kEntryTypeUInt32 ? uValue.iUInt32 : 0; }
    signed char GetValueAsInt8() const { return iType == kEntryTypeInt8 ? uValue.iInt8 : 0; }
    short GetValueAsInt16() const { return iType == kEntryTypeInt16 ? uValue.iInt16 : 0; }
    int GetValueAsInt32() const { return iType == kEntryTypeInt32 ? uValue.iInt32 : 0; }
    float GetValueAsFloat32() const { return iType == kEntryTypeFloat32 ? uValue.fFloat32 : 0.0f; }
    Array<String> const& GetValueAsArrayOfString() const;
    Array<unsigned char> const& GetValueAsArrayOfUInt8() const;
    Array<unsigned short> const& GetValueAsArrayOfUInt16() const;
    Array<unsigned int> const& GetValueAsArrayOfUInt32() const;
    Array<signed char> const& GetValueAsArrayOfInt8() const;
    Array<short> const& GetValueAsArrayOfInt16() const;
    Array<int> const& GetValueAsArrayOfInt32() const;
    Array<float> const& GetValueAsArrayOfFloat32() const;

    // The value as the file holds it (after the type byte). Load reads a value of the given type
    // code within the file's current section: false, the entry left at type 0, when it does not fit;
    // an unknown code gives type 0 and reads nothing.
    void SaveValue(File& oFile) const;
    bool LoadValue(File& oFile, unsigned char iCode);

  private:
    union Value {
      Value() : iUInt32(0) {}
      ~Value() {}
      unsigned char iUInt8;
      unsigned short iUInt16;
      unsigned int iUInt32;
      signed char iInt8;
      short iInt16;
      int iInt32;
      float fFloat32;
      String sString;
      Array<String> aString;
      Array<unsigned char> aUInt8;
      Array<unsigned short> aUInt16;
      Array<unsigned int> aUInt32;
      Array<signed char> aInt8;
      Array<short> aInt16;
      Array<int> aInt32;
      Array<float> aFloat32;
    };

    unsigned char iType;
    Value uValue;
  };

  EditionData() : iFlags(0) {}
  EditionData(EditionData const& other) = default;
  EditionData& operator=(EditionData const& other) = default;
  virtual ~EditionData() = default;

  bool HasBeenModified() const { return (iFlags & kFlagModified) != 0; }
  bool HasEntries() const { return !oEntries.IsEmpty(); }
  unsigned int GetEntryCount() const { return oEntries.GetCount(); }
  bool HasEntry(String const& sName) const { return oEntries.Contains(sName); }
  // Positions in key order; the index is the caller's to keep below the count.
  String const* GetEntryNameAt(unsigned int iIndex) const { return oEntries.GetKeyAt(iIndex); }
  unsigned char GetEntryTypeAt(unsigned int iIndex) const { return oEntries.GetAt(iIndex)->GetType(); }
  // 0 for a name not present.
  unsigned char GetEntryType(String const& sName) const;

  // False, nothing changed, when the name is present; otherwise a type-0 entry.
  bool AddEntry(String const& sName);
  // Modified even when the name was not present.
  void RemoveEntry(String const& sName);
  void RemoveAllEntries();

  // False, no entry made, for a name not present.
  bool SetEntryValueAsString(String const& sName, String const& sValue) { return SetEntryValue(sName, &Entry::SetValueAsString, sValue); }
  bool SetEntryValueAsUInt8(String const& sName, unsigned char iValue) { return SetEntryValue(sName, &Entry::SetValueAsUInt8, iValue); }
  bool SetEntryValueAsUInt16(String const& sName, unsigned short iValue) { return SetEntryValue(sName, &Entry::SetValueAsUInt16, iValue); }
  bool SetEntryValueAsUInt32(String const& sName, unsigned int iValue) { return SetEntryValue(sName, &Entry::SetValueAsUInt32, iValue); }
  bool SetEntryValueAsInt8(String const& sName, signed char iValue) { return SetEntryValue(sName, &Entry::SetValueAsInt8, iValue); }
  bool SetEntryValueAsInt16(String const& sName, short iValue) { return SetEntryValue(sName, &Entry::SetValueAsInt16, iValue); }
  bool SetEntryValueAsInt32(String const& sName, int iValue) { return SetEntryValue(sName, &Entry::SetValueAsInt32, iValue); }
  bool SetEntryValueAsFloat32(String const& sName, float fValue) { return SetEntryValue(sName, &Entry::SetValueAsFloat32, fValue); }
  bool SetEntryValueAsArrayOfString(String const& sName, Array<String> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfString, a); }
  bool SetEntryValueAsArrayOfUInt8(String const& sName, Array<unsigned char> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfUInt8, a); }
  bool SetEntryValueAsArrayOfUInt16(String const& sName, Array<unsigned short> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfUInt16, a); }
  bool SetEntryValueAsArrayOfUInt32(String const& sName, Array<unsigned int> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfUInt32, a); }
  bool SetEntryValueAsArrayOfInt8(String const& sName, Array<signed char> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfInt8, a); }
  bool SetEntryValueAsArrayOfInt16(String const& sName, Array<short> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfInt16, a); }
  bool SetEntryValueAsArrayOfInt32(String const& sName, Array<int> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfInt32, a); }
  bool SetEntryValueAsArrayOfFloat32(String const& sName, Array<float> const& a) { return SetEntryValue(sName, &Entry::SetValueAsArrayOfFloat32, a); }

  // False, the output untouched, for a name not present; an array output ends with exactly the
  // entry's elements.
  bool GetEntryValueAsString(String const& sName, String& sValue) const { return GetEntryValue(sName, &Entry::GetValueAsString, sValue); }
  bool GetEntryValueAsUInt8(String const& sName, unsigned char& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsUInt8, iValue); }
  bool GetEntryValueAsUInt16(String const& sName, unsigned short& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsUInt16, iValue); }
  bool GetEntryValueAsUInt32(String const& sName, unsigned int& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsUInt32, iValue); }
  bool GetEntryValueAsInt8(String const& sName, signed char& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsInt8, iValue); }
  bool GetEntryValueAsInt16(String const& sName, short& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsInt16, iValue); }
  bool GetEntryValueAsInt32(String const& sName, int& iValue) const { return GetEntryValue(sName, &Entry::GetValueAsInt32, iValue); }
  bool GetEntryValueAsFloat32(String const& sName, float& fValue) const { return GetEntryValue(sName, &Entry::GetValueAsFloat32, fValue); }
  bool GetEntryValueAsArrayOfString(String const& sName, Array<String>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfString, a); }
  bool GetEntryValueAsArrayOfUInt8(String const& sName, Array<unsigned char>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfUInt8, a); }
  bool GetEntryValueAsArrayOfUInt16(String const& sName, Array<unsigned short>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfUInt16, a); }
  bool GetEntryValueAsArrayOfUInt32(String const& sName, Array<unsigned int>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfUInt32, a); }
  bool GetEntryValueAsArrayOfInt8(String const& sName, Array<signed char>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfInt8, a); }
  bool GetEntryValueAsArrayOfInt16(String const& sName, Array<short>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfInt16, a); }
  bool GetEntryValueAsArrayOfInt32(String const& sName, Array<int>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfInt32, a); }
  bool GetEntryValueAsArrayOfFloat32(String const& sName, Array<float>& a) const { return GetEntryValue(sName, &Entry::GetValueAsArrayOfFloat32, a); }

  // Replaces the entries with the file's. False, the dictionary left empty, for an empty path
  // (warning, category 3), a file missing, empty or of another tag, and a file whose counts or
  // lengths do not fit in it. Modified is cleared on success.
  bool Load(String const& sPath);
  // Writes every entry after the header. False for an empty path (warning, category 3). Modified is
  // cleared.
  bool Save(String const& sPath);

protected:
  void SetModified(bool bModified) { iFlags = bModified ? (iFlags | kFlagModified) : (iFlags & ~kFlagModified); }

private:
  static constexpr unsigned int kFlagModified = 0x1;

  template <typename S, typename V>
  bool SetEntryValue(String const& sName, S pSetter, V const& value) {
    Entry* pEntry = oEntries.Get(sName);
    if (!pEntry) return false;
    (pEntry->*pSetter)(value);
    SetModified(true);
    return true;
  }
  template <typename G, typename V>
  bool GetEntryValue(String const& sName, G pGetter, V& value) const {
    Entry const* pEntry = oEntries.Get(sName);
    if (!pEntry) return false;
    value = (pEntry->*pGetter)();
    return true;
  }
  // The records behind the header; false at the first that does not fit.
  bool LoadEntries(File& oFile);

  unsigned int iFlags;
  StringHashTable<Entry> oEntries;
};

}  // namespace Veldra::EngineCore
