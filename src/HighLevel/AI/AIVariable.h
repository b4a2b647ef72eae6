#pragma once
// The engine's one tagged value: what AI model variables and their initial values, live instance
// variables, message arguments, user environment variables and the script state's values are.
// Strings, tables, hash tables and XML objects are owned by the value and copied deeply; an object
// is referred to by the IDs of its scene and of itself, never by pointer, so a reference to an
// object that has gone finds nothing.
//
// A value with every field zero is nil: the containers make their AIVariable slots that way. On this
// platform the payload pointers are pointer-sized, so a value takes 24 bytes; the file record below
// keeps its exact 32-bit layout and never holds a pointer.
//
// File record (little-endian, through the serialisation stream): u8 type, then by type: 1 f32; 2 u32
// character count and the characters (no terminator); 3 u8 0 or 1; 4 u32 element count, then each
// element as a section (u32 byte count, then the element's own record); 7 the XML text as a string.
// Nil, object and hash-table values store nothing after the type: objects and hash tables are not
// kept in files.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/BitField.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore {

class File;
class Object;
class XMLObject;

class AIVariable {
public:
  enum Type : unsigned char {
    kTypeNil = 0,
    kTypeNumber = 1,
    kTypeString = 2,
    kTypeBoolean = 3,
    kTypeTable = 4,
    kTypeObject = 5,
    kTypeHashTable = 6,
    kTypeXML = 7,
  };

  // A table nested this deep in a file loads empty, its elements skipped: the nesting is read by
  // recursion.
  static constexpr unsigned int kMaxLoadedTableDepth = 128;

  AIVariable();
  // Deep copy; an object value keeps its object only while the current game finds it.
  AIVariable(AIVariable const& other);
  // The same copy, made before the old payload goes, so a value may be assigned from itself or
  // from an element of its own table.
  AIVariable& operator=(AIVariable const& other);
  // Back to nil: the payload is freed.
  ~AIVariable() { SetType(kTypeNil); }

  // Changing the type frees the old payload and makes an empty one (empty table, hash table, XML
  // object with one "xml" element; the null object); the same type keeps the payload. When memory
  // runs out the type is set and the table, hash table or XML object is missing (the getters answer
  // null).
  void SetType(Type eNewType);
  void SetStringValue(String const& sValue);
  void Set(bool bValue);
  void Set(float fValue);
  void Set(String const& sValue) { SetStringValue(sValue); }
  void Set(char const* pValue) = delete;  // would otherwise silently take the boolean form
  void Set(Object* pObject) { SetObjectValue(pObject); }
  void Set(Array<AIVariable> const* pTable) { SetTableValue(pTable); }
  void Set(StringHashTable<AIVariable> const* pHashTable) { SetHashTableValue(pHashTable); }
  void Set(XMLObject const* pXML) { SetXMLValue(pXML); }
  // The IDs of the object's scene (0 without one) and of the object (0 for null).
  void SetObjectValue(Object* pObject);
  // Copies of the source's elements replace the held ones (the storage is kept); a null source
  // leaves the table empty.
  void SetTableValue(Array<AIVariable> const* pSource);
  void SetHashTableValue(StringHashTable<AIVariable> const* pSource);
  // A copy of the source's document; a null source leaves the document empty.
  void SetXMLValue(XMLObject const* pSource);

  Type GetType() const { return static_cast<Type>(iType); }
  float GetNumberValue() const { return oValue.fNumber; }
  bool GetBooleanValue() const { return (oValue.iWord & 0xFF) != 0; }
  // The string value's characters in a String's own layout (empty for other types).
  String const& GetStringValue() const;
  // Null for other types and when memory ran out.
  Array<AIVariable>* GetTableValue() const { return iType == kTypeTable ? oPayload.pTable : nullptr; }
  StringHashTable<AIVariable>* GetHashTableValue() const {
    return iType == kTypeHashTable ? oPayload.pHashTable : nullptr;
  }
  XMLObject* GetXMLValue() const { return iType == kTypeXML ? oPayload.pXML : nullptr; }
  // The current game's object of the stored IDs: null for the null object and when no game is
  // current. Meaningful for object values only; the type is not checked.
  Object* GetObjectValue() const;

  BitField16 GetCustomFlags() const { return oCustomFlags; }
  void SetCustomFlags(BitField16 oFlags) { oCustomFlags = oFlags; }
  // Bits 0 to 15; a larger number reads false and changes nothing.
  bool GetCustomFlag(unsigned char iBit) const { return iBit < 16 && oCustomFlags.Get(iBit); }
  void SetCustomFlag(unsigned char iBit, bool bSet) {
    if (iBit < 16) oCustomFlags.Set(iBit, bSet);
  }

  // Makes every reference to the object in this value (and in its tables, nested ones included)
  // the null object. A runtime object (ID with bit 31) is matched by its ID alone, any other by its
  // ID and its scene's. Nothing for null.
  void InvalidateObjectReferences(Object const* pObject);

  // Read or write the file record; both answer true. A loaded table keeps the elements it held and
  // appends the file's; a short or damaged record yields what the stream's readers yield, and no
  // more elements than the data can hold are read. An XML text that does not parse is kept with the
  // value and saved back as it was, until a document of the value's own replaces it.
  bool Load(File& oFile);
  bool Save(File& oFile) const;

private:
  // A String's two fields: count with terminator (0 when empty), then the characters from StringManager.
  struct StringWords {
    unsigned int iLength;
    char* pBuffer;
  };

  bool Load(File& oFile, unsigned int iDepth);
  void FreePayload();
  void CopyPayload(AIVariable const& other);

  unsigned char iType;
  unsigned char iReserved;  // zero when made, copied with the value; nothing else reads it
  BitField16 oCustomFlags;  // the owner's flags; a change of type leaves them
  union {
    unsigned int iWord;  // boolean in the low byte; the object's scene ID
    float fNumber;
  } oValue;
  union {
    StringWords oString;
    Array<AIVariable>* pTable;
    StringHashTable<AIVariable>* pHashTable;
    XMLObject* pXML;
    unsigned int iObjectID;
  } oPayload;
};

}  // namespace Veldra::EngineCore
