#pragma once
// The resources that the object record seed names and the object record fuzz target offers, so that
// the fuzzer reaches past the names into the camera's, the shape's and the effects' records: a mesh
// of two quads, a material, a render map, a particle system and a trail, held while the value lives.

#include "Kernel/Kernel.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::Fuzzing {

struct ObjectRecordResources {
  explicit ObjectRecordResources(EngineCore::ResourceFactory& oFactory) {
    using EngineCore::Resource;
    // Records name resources relative to the current pack.
    EngineCore::String const sPack = EngineCore::Kernel::GetInstance()->GetPackName();
    pMesh = oFactory.CreatePersistantResource(Resource::kTypeMesh, sPack + "Quads");
    pMaterial = oFactory.CreatePersistantResource(Resource::kTypeMaterial, sPack + "Paint");
    pRenderMap = oFactory.CreatePersistantResource(Resource::kTypeRenderMap, sPack + "Mirror");
    pParticles = oFactory.CreatePersistantResource(Resource::kTypeParticleSystem, sPack + "Sparks");
    pTrail = oFactory.CreatePersistantResource(Resource::kTypeTrail, sPack + "Ribbon");
    auto* pQuads = static_cast<EngineCore::GFXMesh*>(pMesh);
    bMade = pMesh && pMaterial && pRenderMap && pParticles && pTrail &&
            EngineCore::GFXMeshGenerator::GetInstance()->GenerateQuad(pQuads) &&
            EngineCore::GFXMeshGenerator::GetInstance()->GenerateQuad(pQuads);
    if (bMade) pQuads->ComputeBoundingVolumes();
  }
  ~ObjectRecordResources() {
    for (EngineCore::Resource* p : {pTrail, pParticles, pRenderMap, pMaterial, pMesh}) {
      if (p) p->Release();
    }
  }
  ObjectRecordResources(ObjectRecordResources const&) = delete;
  ObjectRecordResources& operator=(ObjectRecordResources const&) = delete;

  EngineCore::Resource* pMesh = nullptr;
  EngineCore::Resource* pMaterial = nullptr;
  EngineCore::Resource* pRenderMap = nullptr;
  EngineCore::Resource* pParticles = nullptr;
  EngineCore::Resource* pTrail = nullptr;
  bool bMade = false;
};

}  // namespace Veldra::Fuzzing
