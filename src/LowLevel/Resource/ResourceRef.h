#pragma once
// The value that names a resource inside other records: its kind and its name. Files that record
// references store it as one type byte followed by the name in the stream's string form.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;

class ResourceRef {
public:
  ResourceRef() : iType(0) {}
  ResourceRef(unsigned char iResourceType, String const& sResourceName) : iType(iResourceType), sName(sResourceName) {}
  ResourceRef(ResourceRef const& other) = default;
  ResourceRef& operator=(ResourceRef const& other) = default;

  // Same type and the same name, byte for byte.
  bool operator==(ResourceRef const& other) const { return iType == other.iType && sName == other.sName; }
  bool operator!=(ResourceRef const& other) const { return !(*this == other); }

  unsigned char GetType() const { return iType; }
  String const& GetName() const { return sName; }

  void Save(File& oFile) const;
  // Reads what Save wrote; a damaged record gives what the stream's readers give.
  void Load(File& oFile);

private:
  unsigned char iType;  // a Resource::Type
  String sName;
};

}  // namespace Veldra::EngineCore
