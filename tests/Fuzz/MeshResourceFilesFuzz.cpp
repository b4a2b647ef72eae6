// Fuzz target of the mesh and skeleton files and of the mesh instance record that object files carry:
// the first byte picks the reader (0 mesh, 1 skeleton, 2 mesh instance record, by its value modulo 3);
// for a record the second byte is the owner's version. A mesh or skeleton is loaded through a resource
// factory as a game asks for one; a record is read from memory. What loads is saved, loaded again and
// saved to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

void CheckResource(Resource::Type eType, char const* pFile, std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput(pFile, data, size);
  Resource* pResource = gFactory->GetResource(eType, String("Fuzz"));
  if (!pResource) return;
  if (pResource->Save()) {
    std::string const sSaved = Veldra::Fuzzing::ReadFile(pFile);
    if (!pResource->Reload() || !pResource->Save() || Veldra::Fuzzing::ReadFile(pFile) != sSaved) std::abort();
  }
  pResource->Release();
}

std::string Bytes(File const& oFile) {
  return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength());
}

void CheckRecord(unsigned char iVersion, std::uint8_t const* data, std::size_t size) {
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
  GFXMeshInstance oInstance;
  if (!oInstance.Load(oFile, iVersion)) std::abort();
  File oSaved;
  if (!oInstance.Save(oSaved)) std::abort();
  oSaved.Goto(0);
  GFXMeshInstance oAgain;
  File oResaved;
  if (!oAgain.Load(oSaved, 33) || !oAgain.Save(oResaved) || Bytes(oResaved) != Bytes(oSaved)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KernelSettings::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  static ResourceFactory oFactory;
  GFXMesh::RegisterResourceKind(oFactory);
  GFXSkeleton::RegisterResourceKind(oFactory);
  GFXMaterial::RegisterResourceKind(oFactory);
  KernelSettings::SetResourceFactory(&oFactory);
  gFactory = &oFactory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  switch (data[0] % 3) {
    case 0: CheckResource(Resource::kTypeMesh, "Resources/Meshes/Fuzz.msh", data + 1, size - 1); break;
    case 1: CheckResource(Resource::kTypeSkeleton, "Resources/Skeletons/Fuzz.ske", data + 1, size - 1); break;
    default: CheckRecord(data[1], data + 2, size - 2); break;
  }
  return 0;
}
