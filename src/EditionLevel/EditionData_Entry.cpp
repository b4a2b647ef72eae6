// EditionData::Entry: the typed value, its deep copies, and its form in the edition file.

#include <cstring>
#include <new>
#include <type_traits>

#include "EditionLevel/EditionData.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

namespace {

// What a getter answers for a type the entry does not hold.
String const kNoString;
// One shared empty array per element type, built on the first call, so that the array getters can
// return a reference that outlives the call.
template <typename T>
Array<T> const& NoArray() {
  static Array<T> const aNone;
  return aNone;
}

// The fewest bytes one element takes in the file: a string has at least its count.
template <typename T>
constexpr unsigned int kElementBytes = std::is_same_v<T, String> ? 4 : sizeof(T);

// Reads one number, or fails without moving the file position when too few bytes are left, such as
// 3 bytes for a 4-byte value.
template <typename T>
bool ReadScalar(File& oFile, T& value) {
  if (oFile.GetBytesLeft() < sizeof(T)) return false;
  oFile >> value;
  return true;
}

// The overload for strings, chosen over the template when the target is a String. It must stay
// declared above ReadArray, whose element reads would otherwise find only the template.
bool ReadScalar(File& oFile, String& sValue) {
  unsigned int iLength = 0;
  if (!ReadScalar(oFile, iLength) || iLength > oFile.GetBytesLeft()) return false;
  // The count was read only to check it; stepping back over its 4 bytes lets GetSecureString start
  // at the count again.
  oFile.Backward(4);
  oFile.GetSecureString(sValue, iLength);
  return true;
}

// The count is checked against what the section still holds before any room is taken.
template <typename T>
bool ReadArray(File& oFile, Array<T>& aValue) {
  // Elements are appended, so aValue must come in empty. LoadEntries meets this by loading into a
  // newly added entry, for which SetType builds a fresh array.
  unsigned int iCount = 0;
  // Dividing the bytes left avoids the overflow a multiplication could have: 0x40000001 four-byte
  // elements would wrap to 4 bytes and pass. With 36 bytes left, 9 such elements are accepted and
  // 10 refused.
  if (!ReadScalar(oFile, iCount) || iCount > oFile.GetBytesLeft() / kElementBytes<T>) return false;
  if (!aValue.Reserve(iCount)) return false;
  for (unsigned int i = 0; i < iCount; ++i) {
    T value{};
    // Still needed after the count check, because a string was counted there as its 4-byte length
    // alone and its characters may not fit.
    if (!ReadScalar(oFile, value)) return false;
    aValue.Add(value);
  }
  return true;
}

// The mirror of ReadArray: the element count, then the elements in order. Three 16-bit numbers
// take 4 + 6 = 10 bytes.
template <typename T>
void WriteArray(File& oFile, Array<T> const& aValue) {
  oFile << aValue.GetCount();
  for (unsigned int i = 0; i < aValue.GetCount(); ++i) oFile << aValue[i];
}

}  // namespace

// The type must be 0 before the assignment runs, because SetType destroys whatever member iType
// names and none has been built yet.
EditionData::Entry::Entry(Entry const& other) : iType(kEntryTypeNone) { *this = other; }

EditionData::Entry& EditionData::Entry::operator=(Entry const& other) {
  if (this == &other) return *this;
  // Makes the matching member live before the switch assigns to it. If both entries already have
  // the same type, the held container stays and the assignment replaces its contents.
  SetType(other.iType);
  switch (iType) {
    case kEntryTypeString: uValue.sString = other.uValue.sString; break;
    case kEntryTypeArrayOfString: uValue.aString = other.uValue.aString; break;
    case kEntryTypeArrayOfUInt8: uValue.aUInt8 = other.uValue.aUInt8; break;
    case kEntryTypeArrayOfUInt16: uValue.aUInt16 = other.uValue.aUInt16; break;
    case kEntryTypeArrayOfUInt32: uValue.aUInt32 = other.uValue.aUInt32; break;
    case kEntryTypeArrayOfInt8: uValue.aInt8 = other.uValue.aInt8; break;
    case kEntryTypeArrayOfInt16: uValue.aInt16 = other.uValue.aInt16; break;
    case kEntryTypeArrayOfInt32: uValue.aInt32 = other.uValue.aInt32; break;
    case kEntryTypeArrayOfFloat32: uValue.aFloat32 = other.uValue.aFloat32; break;
    // Scalars (and codes without a value): the number's bytes are the whole value.
    default: std::memcpy(&uValue.iUInt32, &other.uValue.iUInt32, sizeof(uValue.iUInt32)); break;
  }
  return *this;
}

// Changes the live union member in a fixed order: destroy the old one, zero the storage, then
// construct the new one. The destructor also uses this, with type 0, to release what the entry
// holds. A new type that owns memory needs a case in both switches here, and in the copy, save and
// load switches.
void EditionData::Entry::SetType(unsigned char iNewType) {
  // The same type keeps its current value, so callers that want a new one must assign it
  // afterwards, as the setters do.
  if (iNewType == iType) return;
  // Runs on the old iType, which is the only record of the member that is live. Numbers need no
  // destructor and fall to the default.
  switch (iType) {
    case kEntryTypeString: uValue.sString.~String(); break;
    case kEntryTypeArrayOfString: uValue.aString.~Array(); break;
    case kEntryTypeArrayOfUInt8: uValue.aUInt8.~Array(); break;
    case kEntryTypeArrayOfUInt16: uValue.aUInt16.~Array(); break;
    case kEntryTypeArrayOfUInt32: uValue.aUInt32.~Array(); break;
    case kEntryTypeArrayOfInt8: uValue.aInt8.~Array(); break;
    case kEntryTypeArrayOfInt16: uValue.aInt16.~Array(); break;
    case kEntryTypeArrayOfInt32: uValue.aInt32.~Array(); break;
    case kEntryTypeArrayOfFloat32: uValue.aFloat32.~Array(); break;
    default: break;
  }
  // Gives a number type its zero value. It has to come after the destructors, which still need the
  // old bytes, and before the construction below, which it would wipe out.
  std::memset(static_cast<void*>(&uValue), 0, sizeof(uValue));
  iType = iNewType;
  // Placement new starts the life of the string or array inside the union; assigning to the zeroed
  // bytes without it would be undefined behaviour.
  switch (iType) {
    case kEntryTypeString: ::new (&uValue.sString) String; break;
    case kEntryTypeArrayOfString: ::new (&uValue.aString) Array<String>; break;
    case kEntryTypeArrayOfUInt8: ::new (&uValue.aUInt8) Array<unsigned char>; break;
    case kEntryTypeArrayOfUInt16: ::new (&uValue.aUInt16) Array<unsigned short>; break;
    case kEntryTypeArrayOfUInt32: ::new (&uValue.aUInt32) Array<unsigned int>; break;
    case kEntryTypeArrayOfInt8: ::new (&uValue.aInt8) Array<signed char>; break;
    case kEntryTypeArrayOfInt16: ::new (&uValue.aInt16) Array<short>; break;
    case kEntryTypeArrayOfInt32: ::new (&uValue.aInt32) Array<int>; break;
    case kEntryTypeArrayOfFloat32: ::new (&uValue.aFloat32) Array<float>; break;
    default: break;
  }
}

// Each setter changes the type first and then assigns, so the entry takes the setter's type
// whatever it held before, and the assignment meets a live member.
void EditionData::Entry::SetValueAsString(String const& sValue) {
  SetType(kEntryTypeString);
  uValue.sString = sValue;
}
// On an entry holding the 32-bit number 0x12345678, the type change zeroes the storage before this
// one byte is stored, so nothing of the old number remains.
void EditionData::Entry::SetValueAsUInt8(unsigned char iValue) {
  SetType(kEntryTypeUInt8);
  uValue.iUInt8 = iValue;
}
void EditionData::Entry::SetValueAsUInt16(unsigned short iValue) {
  SetType(kEntryTypeUInt16);
  uValue.iUInt16 = iValue;
}
void EditionData::Entry::SetValueAsUInt32(unsigned int iValue) {
  SetType(kEntryTypeUInt32);
  uValue.iUInt32 = iValue;
}
void EditionData::Entry::SetValueAsInt8(signed char iValue) {
  SetType(kEntryTypeInt8);
  uValue.iInt8 = iValue;
}
void EditionData::Entry::SetValueAsInt16(short iValue) {
  SetType(kEntryTypeInt16);
  uValue.iInt16 = iValue;
}
void EditionData::Entry::SetValueAsInt32(int iValue) {
  SetType(kEntryTypeInt32);
  uValue.iInt32 = iValue;
}
void EditionData::Entry::SetValueAsFloat32(float fValue) {
  SetType(kEntryTypeFloat32);
  uValue.fFloat32 = fValue;
}
// The array setters depend on SetType in the same way: it leaves an empty array after a type
// change, or the present array when the type already matches, and the assignment then replaces the
// contents.
void EditionData::Entry::SetValueAsArrayOfString(Array<String> const& aValue) {
  SetType(kEntryTypeArrayOfString);
  uValue.aString = aValue;
}
void EditionData::Entry::SetValueAsArrayOfUInt8(Array<unsigned char> const& aValue) {
  SetType(kEntryTypeArrayOfUInt8);
  uValue.aUInt8 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfUInt16(Array<unsigned short> const& aValue) {
  SetType(kEntryTypeArrayOfUInt16);
  uValue.aUInt16 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfUInt32(Array<unsigned int> const& aValue) {
  SetType(kEntryTypeArrayOfUInt32);
  uValue.aUInt32 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfInt8(Array<signed char> const& aValue) {
  SetType(kEntryTypeArrayOfInt8);
  uValue.aInt8 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfInt16(Array<short> const& aValue) {
  SetType(kEntryTypeArrayOfInt16);
  uValue.aInt16 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfInt32(Array<int> const& aValue) {
  SetType(kEntryTypeArrayOfInt32);
  uValue.aInt32 = aValue;
}
void EditionData::Entry::SetValueAsArrayOfFloat32(Array<float> const& aValue) {
  SetType(kEntryTypeArrayOfFloat32);
  uValue.aFloat32 = aValue;
}

// Checking iType keeps an inactive union member from being read. Both branches are const String
// objects, so the returned reference names one of them and not a temporary copy. A reference to
// the held string is good only until the entry changes type or is destroyed.
String const& EditionData::Entry::GetValueAsString() const {
  return iType == kEntryTypeString ? uValue.sString : kNoString;
}
// No conversion between element types takes place: an entry holding an array of 8-bit numbers
// answers the shared empty array here.
Array<String> const& EditionData::Entry::GetValueAsArrayOfString() const {
  return iType == kEntryTypeArrayOfString ? uValue.aString : NoArray<String>();
}
Array<unsigned char> const& EditionData::Entry::GetValueAsArrayOfUInt8() const {
  return iType == kEntryTypeArrayOfUInt8 ? uValue.aUInt8 : NoArray<unsigned char>();
}
Array<unsigned short> const& EditionData::Entry::GetValueAsArrayOfUInt16() const {
  return iType == kEntryTypeArrayOfUInt16 ? uValue.aUInt16 : NoArray<unsigned short>();
}
Array<unsigned int> const& EditionData::Entry::GetValueAsArrayOfUInt32() const {
  return iType == kEntryTypeArrayOfUInt32 ? uValue.aUInt32 : NoArray<unsigned int>();
}
Array<signed char> const& EditionData::Entry::GetValueAsArrayOfInt8() const {
  return iType == kEntryTypeArrayOfInt8 ? uValue.aInt8 : NoArray<signed char>();
}
Array<short> const& EditionData::Entry::GetValueAsArrayOfInt16() const {
  return iType == kEntryTypeArrayOfInt16 ? uValue.aInt16 : NoArray<short>();
}
Array<int> const& EditionData::Entry::GetValueAsArrayOfInt32() const {
  return iType == kEntryTypeArrayOfInt32 ? uValue.aInt32 : NoArray<int>();
}
Array<float> const& EditionData::Entry::GetValueAsArrayOfFloat32() const {
  return iType == kEntryTypeArrayOfFloat32 ? uValue.aFloat32 : NoArray<float>();
}

// EditionData::Save writes the type byte before calling this, so only the value goes out. Type 0
// writes nothing, and its record ends at the type byte. The cases must match those of LoadValue,
// or a saved file could not be read back.
void EditionData::Entry::SaveValue(File& oFile) const {
  switch (iType) {
    case kEntryTypeString: oFile << uValue.sString; break;
    case kEntryTypeUInt8: oFile << uValue.iUInt8; break;
    case kEntryTypeUInt16: oFile << uValue.iUInt16; break;
    case kEntryTypeUInt32: oFile << uValue.iUInt32; break;
    case kEntryTypeInt8: oFile << uValue.iInt8; break;
    case kEntryTypeInt16: oFile << uValue.iInt16; break;
    case kEntryTypeInt32: oFile << uValue.iInt32; break;
    case kEntryTypeFloat32: oFile << uValue.fFloat32; break;
    case kEntryTypeArrayOfString: WriteArray(oFile, uValue.aString); break;
    case kEntryTypeArrayOfUInt8: WriteArray(oFile, uValue.aUInt8); break;
    case kEntryTypeArrayOfUInt16: WriteArray(oFile, uValue.aUInt16); break;
    case kEntryTypeArrayOfUInt32: WriteArray(oFile, uValue.aUInt32); break;
    case kEntryTypeArrayOfInt8: WriteArray(oFile, uValue.aInt8); break;
    case kEntryTypeArrayOfInt16: WriteArray(oFile, uValue.aInt16); break;
    case kEntryTypeArrayOfInt32: WriteArray(oFile, uValue.aInt32); break;
    case kEntryTypeArrayOfFloat32: WriteArray(oFile, uValue.aFloat32); break;
    default: break;
  }
}

bool EditionData::Entry::LoadValue(File& oFile, unsigned char iCode) {
  // The known codes form two runs, 1 to 8 and 16 to 23, so code 12 or 24 is unknown. The test
  // relies on the enumerators in each run staying consecutive.
  bool const bKnown = (iCode >= kEntryTypeString && iCode <= kEntryTypeFloat32) ||
                      (iCode >= kEntryTypeArrayOfString && iCode <= kEntryTypeArrayOfFloat32);
  // Builds the empty string or array that the matching case below reads into.
  SetType(bKnown ? iCode : static_cast<unsigned char>(kEntryTypeNone));
  // Starts as true so that an unknown code counts as success; LoadEntries then goes on to the next
  // record instead of refusing the file.
  bool bRead = true;
  switch (iType) {
    case kEntryTypeString: bRead = ReadScalar(oFile, uValue.sString); break;
    case kEntryTypeUInt8: bRead = ReadScalar(oFile, uValue.iUInt8); break;
    case kEntryTypeUInt16: bRead = ReadScalar(oFile, uValue.iUInt16); break;
    case kEntryTypeUInt32: bRead = ReadScalar(oFile, uValue.iUInt32); break;
    case kEntryTypeInt8: bRead = ReadScalar(oFile, uValue.iInt8); break;
    case kEntryTypeInt16: bRead = ReadScalar(oFile, uValue.iInt16); break;
    case kEntryTypeInt32: bRead = ReadScalar(oFile, uValue.iInt32); break;
    case kEntryTypeFloat32: bRead = ReadScalar(oFile, uValue.fFloat32); break;
    case kEntryTypeArrayOfString: bRead = ReadArray(oFile, uValue.aString); break;
    case kEntryTypeArrayOfUInt8: bRead = ReadArray(oFile, uValue.aUInt8); break;
    case kEntryTypeArrayOfUInt16: bRead = ReadArray(oFile, uValue.aUInt16); break;
    case kEntryTypeArrayOfUInt32: bRead = ReadArray(oFile, uValue.aUInt32); break;
    case kEntryTypeArrayOfInt8: bRead = ReadArray(oFile, uValue.aInt8); break;
    case kEntryTypeArrayOfInt16: bRead = ReadArray(oFile, uValue.aInt16); break;
    case kEntryTypeArrayOfInt32: bRead = ReadArray(oFile, uValue.aInt32); break;
    case kEntryTypeArrayOfFloat32: bRead = ReadArray(oFile, uValue.aFloat32); break;
    default: break;
  }
  // Releases a value that was only partly read, such as an array that failed at its third element,
  // so that no half-filled value stays behind.
  if (!bRead) SetType(kEntryTypeNone);
  return bRead;
}

}  // namespace Veldra::EngineCore
