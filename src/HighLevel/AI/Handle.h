#pragma once
// A temporary handle: how a script or a native plug-in refers to an engine item for the length of
// one call into an AI instance. The AI stack keeps them in a table; scripts hold the 1-based number
// of an entry as a light user value, plug-ins as a value of type 0x80. A binding checks the kind
// before it takes the value as that kind's item.

namespace Veldra::EngineCore {

class Handle {
public:
  // The kinds of item a handle can name (the flags value). 0, 1 and 17 and above name none.
  enum Kind : unsigned int {
    kKindObject = 2,
    kKindUser = 3,  // GamePlayer
    kKindScene = 4,
    kKindHUDComponent = 5,
    kKindHUDAction = 6,
    kKindHUDTimer = 7,
    kKindTable = 8,  // the Array of AIVariable of a table variable
    kKindServer = 9,
    kKindSession = 10,
    kKindHashTable = 11,  // the StringHashTable of AIVariable of a hash-table variable
    kKindXMLObject = 12,
    kKindXMLElement = 13,
    kKindXMLAttribute = 14,
    kKindPixelMap = 15,
    kKindMesh = 16,
  };

  Handle() : iFlags(0), pValue(nullptr) {}
  Handle(unsigned int iKind, void* pItem) : iFlags(iKind), pValue(pItem) {}
  Handle(Handle const& other) = default;
  Handle& operator=(Handle const& other) = default;
  ~Handle() {
    iFlags = 0;
    pValue = nullptr;
  }

  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iNewFlags) { iFlags = iNewFlags; }
  void* GetValue() const { return pValue; }
  void SetValue(void* pNewValue) { pValue = pNewValue; }

private:
  unsigned int iFlags;  // the kind
  void* pValue;         // the item; not owned
};

}  // namespace Veldra::EngineCore
