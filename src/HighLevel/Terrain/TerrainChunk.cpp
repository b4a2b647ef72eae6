/*
 * Gives a chunk its scene object and mesh, and moves the chunk's record between memory and file.
 * The object comes first: SetMesh does nothing without one, and Load can only place an object that
 * is already set. Load and Save walk the same fields in the same order, so a change to one needs
 * the matching change in the other.
 */
#include "HighLevel/Terrain/TerrainChunk.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

TerrainChunk::~TerrainChunk() {
  if (pObject) pObject->Release();
}

void TerrainChunk::SetObject(Object* pNewObject) {
  if (pObject) pObject->Release();
  pObject = pNewObject;
}

void TerrainChunk::SetMesh(GFXMesh* pMesh) {
  ObjectShapeAttributes* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
  if (!pShape || !pShape->CreateMeshInstance(pMesh)) return;
  ResourceFactory* pFactory = Kernel::GetInstance() ? Kernel::GetInstance()->GetResourceFactory() : nullptr;
  auto* pMaterial =
      pFactory ? static_cast<GFXMaterial*>(pFactory->CreateTemporaryResource(Resource::kTypeMaterial)) : nullptr;
  if (pMaterial) {
    pMaterial->SetDynLightingShadowCaster(true);
    pMaterial->SetDynLightingShadowReceiver(true);
  }
  // Runs once the mesh instance exists and before the early return, so the object is updated even
  // when no material could be made.
  pObject->Update(true);
  if (!pMaterial) return;
  pShape->GetMeshInstance()->SetMaterial(0, pMaterial);
  // Drops the reference held since CreateTemporaryResource, once the mesh instance has been given
  // the material.
  pMaterial->Release();
}

bool TerrainChunk::Load(File& oFile, unsigned char iVersion) {
  Vector3 vPosition;
  oFile >> iFlags >> vPosition;
  if (pObject) pObject->GetTransform().SetTranslation(vPosition, Transform::kSpaceGlobal);
  oFile >> oBox.GetMin() >> oBox.GetMax();
  iFlags &= ~kFlagsModified;
  oGeometryMap.Load(oFile);
  oFile >> sAlbedoMap >> sNormalMap;
  if (iVersion >= 18) oFile >> sLightMap;
  unsigned int iEntryCount = 0;
  oFile >> iEntryCount;
  // 12 position bytes, 9 basis bytes and 4 colour bytes make 25; records before version 30 hold a
  // fifth colour byte.
  unsigned int const iAnchorBytes = iVersion >= 30 ? 25 : 26;
  // An entry takes its key and its anchor count at least.
  if (iEntryCount > oFile.GetBytesLeft() / 8) iEntryCount = oFile.GetBytesLeft() / 8;
  for (unsigned int e = 0; e < iEntryCount; ++e) {
    unsigned int iKey = 0, iAnchorCount = 0;
    oFile >> iKey >> iAnchorCount;
    if (iAnchorCount > oFile.GetBytesLeft() / iAnchorBytes) iAnchorCount = oFile.GetBytesLeft() / iAnchorBytes;
    // A key met twice adds its anchors to the existing entry. If no entry can be made, its anchors
    // are stepped over so that the next key is read from the right place.
    if (!oVegetation.Contains(iKey) && !oVegetation.AddEmpty(iKey)) {
      oFile.Forward(iAnchorCount * iAnchorBytes);
      continue;
    }
    VegetationInfos* pInfos = oVegetation.Get(iKey);
    pInfos->aAnchors.Reserve(pInfos->aAnchors.GetCount() + iAnchorCount);
    for (unsigned int a = 0; a < iAnchorCount; ++a) {
      EntityAnchor oAnchor = {};
      oFile >> oAnchor.vPosition;
      for (signed char& b : oAnchor.aBasis) oFile >> b;
      if (iVersion >= 30) {
        for (unsigned char& c : oAnchor.aColour) oFile >> c;
      } else {
        unsigned char iSkipped = 0;
        // Old colour bytes 10, 20, 30, 40, 50 become 10, 30, 40, 50.
        oFile >> oAnchor.aColour[0] >> iSkipped >> oAnchor.aColour[1] >> oAnchor.aColour[2] >> oAnchor.aColour[3];
      }
      pInfos->aAnchors.Add(oAnchor);
    }
  }
  return true;
}

bool TerrainChunk::Save(File& oFile) {
  if (Kernel* pKernel = Kernel::GetInstance()) pKernel->RefreshEditorUI();
  Vector3 const vPosition = pObject ? pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal) : Vector3(0.0f);
  oFile << iFlags << vPosition << oBox.GetMin() << oBox.GetMax();
  oGeometryMap.Save(oFile);
  // Save takes no version and writes the light map name and four colour bytes per anchor, which
  // Load reads back only with version 30 or later.
  oFile << sAlbedoMap << sNormalMap << sLightMap << oVegetation.GetCount();
  for (unsigned int e = 0; e < oVegetation.GetCount(); ++e) {
    auto const& aAnchors = oVegetation.GetAt(e)->aAnchors;
    oFile << *oVegetation.GetKeyAt(e) << aAnchors.GetCount();
    for (unsigned int a = 0; a < aAnchors.GetCount(); ++a) {
      EntityAnchor const& oAnchor = aAnchors[a];
      oFile << oAnchor.vPosition;
      for (signed char b : oAnchor.aBasis) oFile << b;
      for (unsigned char c : oAnchor.aColour) oFile << c;
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
