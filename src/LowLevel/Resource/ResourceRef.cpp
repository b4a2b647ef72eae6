/*
 * Save and Load must keep the same order, type before name.
 */
#include "LowLevel/Resource/ResourceRef.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

void ResourceRef::Save(File& oFile) const { oFile << iType << sName; }

void ResourceRef::Load(File& oFile) { oFile >> iType >> sName; }

}  // namespace Veldra::EngineCore
