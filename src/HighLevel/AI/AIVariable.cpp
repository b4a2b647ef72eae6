/*
 * Stores, copies, frees and serialises a value whose payload depends on its type byte. Setters
 * begin with SetType, which frees a payload of another type and makes an empty one, and then fill
 * it, so a setter of the same type works on the existing payload. Copying runs through the same
 * setters, and assignment builds a full copy before swapping it in. Tables hold further values, so
 * copying, invalidating, saving and loading recurse through them.
 */
#include "HighLevel/AI/AIVariable.h"

#include <cstring>
#include <new>

#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/StringManager.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kRuntimeObjectBit = 0x80000000u;
// The smallest element record in a file: its section's size and its type byte.
constexpr unsigned int kSmallestElementRecord = 5;

}  // namespace

AIVariable::AIVariable() : iType(kTypeNil), iReserved(0), oCustomFlags(0), oValue{0}, oPayload{} {}

// Starts as nil so that the SetType in CopyPayload finds nothing to free. The flags are copied
// here because CopyPayload handles just the type and value.
AIVariable::AIVariable(AIVariable const& other)
    : iType(kTypeNil), iReserved(other.iReserved), oCustomFlags(other.oCustomFlags), oValue{0}, oPayload{} {
  CopyPayload(other);
}

AIVariable& AIVariable::operator=(AIVariable const& other) {
  if (&other == this) return *this;
  // The copy is complete before this value's payload goes, whatever the source shares with it.
  AIVariable oCopy(other);
  // Swapping raw bytes moves payload ownership between the two values without running a
  // constructor or destructor. The old payload ends up in oCopy, whose destructor frees it on
  // return; for t = t[0] that is the table holding the source, which is no longer needed by then.
  alignas(AIVariable) unsigned char aBytes[sizeof(AIVariable)];
  std::memcpy(aBytes, static_cast<void*>(this), sizeof(AIVariable));
  std::memcpy(static_cast<void*>(this), static_cast<void*>(&oCopy), sizeof(AIVariable));
  std::memcpy(static_cast<void*>(&oCopy), aBytes, sizeof(AIVariable));
  return *this;
}

void AIVariable::CopyPayload(AIVariable const& other) {
  SetType(other.GetType());
  switch (other.iType) {
    case kTypeNumber:
    case kTypeBoolean: oValue = other.oValue; break;
    case kTypeString: SetStringValue(other.GetStringValue()); break;
    case kTypeTable: SetTableValue(other.oPayload.pTable); break;
    // Looks the object up and derives its IDs afresh instead of copying the two words, so an
    // object that cannot be found is copied as the null object, with both IDs 0.
    case kTypeObject: SetObjectValue(other.GetObjectValue()); break;
    case kTypeHashTable: SetHashTableValue(other.oPayload.pHashTable); break;
    case kTypeXML: SetXMLValue(other.oPayload.pXML); break;
    default: break;
  }
}

// Types ----------------------------------------------------------------------------------------------

void AIVariable::SetType(Type eNewType) {
  if (iType == eNewType) return;
  FreePayload();
  // FreePayload leaves the freed pointer in place, so clearing both unions keeps the new type from
  // reading it as its own payload.
  oValue.iWord = 0;
  oPayload = {};
  iType = eNewType;
  switch (eNewType) {
    case kTypeTable: NewObject(oPayload.pTable); break;
    case kTypeHashTable: NewObject(oPayload.pHashTable); break;
    case kTypeXML:
      if (NewObject(oPayload.pXML)) oPayload.pXML->GetDocument().AppendChild("xml");
      break;
    default: break;
  }
}

void AIVariable::FreePayload() {
  switch (iType) {
    case kTypeString:
      if (oPayload.oString.iLength && oPayload.oString.pBuffer) {
        StringManager::GetInstance()->ReleaseBuffer(oPayload.oString.iLength, oPayload.oString.pBuffer);
      }
      break;
    case kTypeTable:
      if (oPayload.pTable) {
        ItemLifetime::End(oPayload.pTable);
        oPayload.pTable->RemoveAll(true);
        DeleteObject(oPayload.pTable);
      }
      break;
    case kTypeHashTable:
      if (oPayload.pHashTable) {
        ItemLifetime::End(oPayload.pHashTable);
        oPayload.pHashTable->RemoveAll(true);
        DeleteObject(oPayload.pHashTable);
      }
      break;
    case kTypeXML:
      if (oPayload.pXML) {
        oPayload.pXML->Empty();
        DeleteObject(oPayload.pXML);
      }
      break;
    default: break;
  }
}

// Values ---------------------------------------------------------------------------------------------

void AIVariable::Set(bool bValue) {
  SetType(kTypeBoolean);
  oValue.iWord = bValue ? 1 : 0;
}

void AIVariable::Set(float fValue) {
  SetType(kTypeNumber);
  oValue.fNumber = fValue;
}

void AIVariable::SetStringValue(String const& sValue) {
  SetType(kTypeString);
  // The length counts the terminator, so "abc" gives 4, and 0 stands for an empty string. An equal
  // length reuses the buffer; a different one replaces it, and when GetBuffer returns null the
  // length stays 0 and the value reads as empty.
  unsigned int iLength = sValue.IsEmpty() ? 0 : sValue.GetStoredLength();
  StringWords& oString = oPayload.oString;
  if (iLength != oString.iLength) {
    if (oString.iLength && oString.pBuffer) StringManager::GetInstance()->ReleaseBuffer(oString.iLength, oString.pBuffer);
    oString.iLength = 0;
    oString.pBuffer = nullptr;
    if (iLength) {
      oString.pBuffer = StringManager::GetInstance()->GetBuffer(iLength);
      if (oString.pBuffer) oString.iLength = iLength;
    }
  }
  // The source may be this value's own string: same buffer, same length.
  if (oString.iLength) std::memmove(oString.pBuffer, sValue.GetBuffer(), oString.iLength);
}

String const& AIVariable::GetStringValue() const {
  static_assert(sizeof(StringWords) == sizeof(String), "the string payload keeps the layout of String");
  static StringWords const oEmpty = {0, nullptr};
  // The payload is viewed in place, not copied, so the returned reference must not outlive this
  // value's string payload. Other types share the static empty pair.
  StringWords const& oWords = iType == kTypeString ? oPayload.oString : oEmpty;
  return *reinterpret_cast<String const*>(&oWords);
}

void AIVariable::SetObjectValue(Object* pObject) {
  SetType(kTypeObject);
  // SetType keeps the payload when the value was already an object, so the IDs are cleared by
  // hand; the early return for a null object then leaves a null reference.
  oValue.iWord = 0;
  oPayload.iObjectID = 0;
  KernelSettings::ObjectAccess const& oAccess = KernelSettings::GetObjectAccess();
  if (!pObject || !oAccess.pGetObjectID) return;
  unsigned int iSceneID = 0;
  if (!oAccess.pGetObjectSceneID || !oAccess.pGetObjectSceneID(pObject, iSceneID)) iSceneID = 0;
  oValue.iWord = iSceneID;
  oPayload.iObjectID = oAccess.pGetObjectID(pObject);
}

Object* AIVariable::GetObjectValue() const {
  KernelSettings::ObjectAccess const& oAccess = KernelSettings::GetObjectAccess();
  if (oPayload.iObjectID == 0 || !oAccess.pFindObject) return nullptr;
  return oAccess.pFindObject(oPayload.iObjectID, oValue.iWord);
}

void AIVariable::SetTableValue(Array<AIVariable> const* pSource) {
  SetType(kTypeTable);
  Array<AIVariable>* pTable = oPayload.pTable;
  // Without the identity check, RemoveAll would empty the source before Append could read it.
  if (!pTable || pSource == pTable) return;
  pTable->RemoveAll(false);
  if (pSource) pTable->Append(*pSource);
}

void AIVariable::SetHashTableValue(StringHashTable<AIVariable> const* pSource) {
  SetType(kTypeHashTable);
  StringHashTable<AIVariable>* pHashTable = oPayload.pHashTable;
  if (!pHashTable) return;
  if (pSource) {
    pHashTable->Copy(*pSource);
  } else {
    pHashTable->RemoveAll(true);
  }
}

void AIVariable::SetXMLValue(XMLObject const* pSource) {
  SetType(kTypeXML);
  if (oPayload.pXML) oPayload.pXML->CopyFrom(pSource);
}

void AIVariable::InvalidateObjectReferences(Object const* pObject) {
  if (!pObject) return;
  switch (iType) {
    case kTypeTable:
      if (Array<AIVariable>* pTable = oPayload.pTable) {
        for (unsigned int i = 0; i < pTable->GetCount(); ++i) (*pTable)[i].InvalidateObjectReferences(pObject);
      }
      break;
    case kTypeHashTable:
      if (StringHashTable<AIVariable>* pHashTable = oPayload.pHashTable) {
        for (unsigned int i = 0; i < pHashTable->GetCount(); ++i) pHashTable->GetAt(i)->InvalidateObjectReferences(pObject);
      }
      break;
    case kTypeObject: {
      KernelSettings::ObjectAccess const& oAccess = KernelSettings::GetObjectAccess();
      if (!oAccess.pGetObjectID) break;
      unsigned int iObjectID = oAccess.pGetObjectID(pObject);
      if (oPayload.iObjectID != iObjectID) break;
      unsigned int iSceneID = 0;
      // An ID without bit 31 has to match together with its scene: a reference to object 5 in
      // scene 2 survives the invalidation of object 5 in scene 3, while ID 0x80000005 is cleared
      // whatever its scene. If the scene cannot be obtained, a reference without that bit stays.
      bool bSceneMatches = oAccess.pGetObjectSceneID && oAccess.pGetObjectSceneID(pObject, iSceneID) &&
                           iSceneID == oValue.iWord;
      if ((iObjectID & kRuntimeObjectBit) || bSceneMatches) {
        oValue.iWord = 0;
        oPayload.iObjectID = 0;
      }
      break;
    }
    default: break;
  }
}

// File record ----------------------------------------------------------------------------------------

bool AIVariable::Save(File& oFile) const {
  oFile << iType;
  switch (iType) {
    case kTypeNumber: oFile << oValue.fNumber; break;
    case kTypeString: oFile << GetStringValue(); break;
    case kTypeBoolean: oFile << static_cast<unsigned char>(GetBooleanValue() ? 1 : 0); break;
    case kTypeTable: {
      Array<AIVariable> const* pTable = oPayload.pTable;
      unsigned int iCount = pTable ? pTable->GetCount() : 0;
      oFile << iCount;
      for (unsigned int i = 0; i < iCount; ++i) {
        // The section's byte count lets Load step over an element it does not read. A table of the
        // number 1 and a true boolean takes 20 bytes: type 1, count 4, then sections of 4 + 5 and
        // 4 + 2.
        oFile.BeginWriteSection();
        (*pTable)[i].Save(oFile);
        oFile.EndWriteSection();
      }
      break;
    }
    case kTypeXML: {
      String sText;
      if (oPayload.pXML) oPayload.pXML->DumpToStoredText(sText);
      oFile << sText;
      break;
    }
    default: break;
  }
  return true;
}

bool AIVariable::Load(File& oFile) { return Load(oFile, 0); }

bool AIVariable::Load(File& oFile, unsigned int iDepth) {
  unsigned char iStoredType = kTypeNil;
  oFile >> iStoredType;
  // A type byte that names no type is damage: the value reads as nil.
  SetType(iStoredType <= kTypeXML ? static_cast<Type>(iStoredType) : kTypeNil);
  switch (iType) {
    case kTypeNumber: {
      float fValue = 0.0f;
      oFile >> fValue;
      oValue.fNumber = fValue;
      break;
    }
    case kTypeBoolean: {
      unsigned char iValue = 0;
      oFile >> iValue;
      oValue.iWord = iValue ? 1 : 0;
      break;
    }
    case kTypeString: {
      String sValue;
      oFile.GetSecureString(sValue, 0xFFFFFFFFu);
      SetStringValue(sValue);
      break;
    }
    case kTypeTable: {
      unsigned int iCount = 0;
      oFile >> iCount;
      // The count comes from the file: no more elements than its remaining bytes can hold.
      unsigned int iFits = oFile.GetBytesLeftInFile() / kSmallestElementRecord;
      // Clamping before Reserve keeps a bad count from asking for a huge allocation: with 23 bytes
      // left, 23 / 5 allows 4 elements, even if the file says a million.
      if (iCount > iFits) iCount = iFits;
      Array<AIVariable>* pTable = oPayload.pTable;
      if (pTable) pTable->Reserve(iCount);
      // The bytes left are tested again on each pass because elements may be larger than the
      // minimum, so the clamped count can still be too high.
      for (unsigned int i = 0; i < iCount && oFile.GetBytesLeftInFile() >= kSmallestElementRecord; ++i) {
        oFile.BeginReadSection();
        // The section is opened and closed even when the element is not loaded, so reading resumes
        // at the next one. The public Load starts at depth 0, so elements are read down to depth
        // 128, and a table at that depth gains none.
        if (pTable && iDepth < kMaxLoadedTableDepth) {
          unsigned int iIndex = pTable->AddEmpty(1, true);
          if (iIndex != Array<AIVariable>::kInvalidIndex) (*pTable)[iIndex].Load(oFile, iDepth + 1);
        }
        oFile.EndReadSection();
      }
      break;
    }
    case kTypeXML: {
      String sText;
      oFile.GetSecureString(sText, 0xFFFFFFFFu);
      if (!sText.IsEmpty() && oPayload.pXML) oPayload.pXML->CreateFromStoredText(sText.GetBuffer());
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace Veldra::EngineCore
