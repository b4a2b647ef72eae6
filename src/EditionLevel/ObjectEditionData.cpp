#include "EditionLevel/ObjectEditionData.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

namespace {

// Longer names are refused: no object name needs more.
constexpr unsigned int kMaxNameLength = 1024;

}  // namespace

bool ObjectEditionData::Load(File& oFile) {
  unsigned char iVersion = 0;
  oFile >> iVersion >> iFlags;
  if (iVersion >= 2) oFile.GetSecureString(sName, kMaxNameLength);
  return true;
}

bool ObjectEditionData::Save(File& oFile) const {
  oFile << kVersion << iFlags << sName;
  return true;
}

bool ObjectEditionData::Copy(ObjectEditionData const& oOther) {
  *this = oOther;
  return true;
}

}  // namespace Veldra::EngineCore
