// The mesh file: reading and writing the header, the volumes, the subsets and the skeleton's name.

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Flags, primitive type and the shortest vertex buffer record.
constexpr unsigned int kMinSubsetRecordSize = 8 + 6;

}  // namespace

// Reads in the order Save writes, with a version test before each group of fields that older files
// lack.
bool GFXMesh::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  oFile >> iMeshFlags;
  if (iVersion > 2) {
    Vector3 oCenter;
    float fRadius = 0.0f;
    oFile >> oCenter >> fRadius;
    oBoundingSphere = Sphere(oCenter, fRadius);
  }
  if (iVersion > 8) {
    Vector3 oMin, oMax;
    oFile >> oMin >> oMax;
    oBoundingBox = Box(oMin, oMax);
  }
  unsigned int iCount = 0;
  oFile >> iCount;
  DestroyAllSubsets();
  // The count is checked before memory is reserved for it: with 140 bytes left, at most 140 / 14 =
  // 10 records can follow, so a count of 11 is refused as corrupt.
  if (iCount > oFile.GetBytesLeftInFile() / kMinSubsetRecordSize || !aSubsets.Reserve(iCount)) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    GFXMeshSubset* pSubset = CreateSubset();
    if (!pSubset || !pSubset->Load(oFile, iVersion)) {
      oFile.Close();
      return false;
    }
  }
  if (iMeshFlags & kFlagHasSkeleton) {
    String sName;
    // The name is there whenever the flag is set, and Save writes it empty when no skeleton is
    // held, so an empty one is passed over without a warning and the flag stays.
    oFile >> sName;
    if (!sName.IsEmpty()) {
      ResourceFactory* pFactory = GetFactory();
      Resource* pFound =
          pFactory ? pFactory->GetResource(kTypeSkeleton, Kernel::GetInstance()->GetPackName() + sName) : nullptr;
      if (pFound) {
        SetSkeleton(static_cast<GFXSkeleton*>(pFound));
        pFound->Release();
      } else {
        // With the flag cleared, a later Save writes no skeleton name.
        iMeshFlags &= ~kFlagHasSkeleton;
        Log::Warning(kLogCategoryLoadSave, "Could not load skeleton");
      }
    }
  }
  if (!CloseLoadedFile(oFile)) {
    DestroyAllSubsets();
    return false;
  }
  // Files before version 9 hold no box, so the volumes are computed here, once the subsets are in.
  if (iVersion < 9) ComputeBoundingVolumes();
  if (aSubsets.GetCount() == 0) {
    Log::WarningF(kLogCategoryLoadSave, "Mesh '%s' has no subsets", GetName().GetBuffer());
    oBoundingSphere = Sphere(Vector3(0.0f), 0.0f);
    oBoundingBox = Box(Vector3(0.0f), Vector3(0.0f));
  }
  SetModified(false);
  return true;
}

bool GFXMesh::Reload() {
  DestroyAllSubsets();
  // Load sets a skeleton only when the file names one that can be found, so the old one is let go
  // here or it could stay.
  SetSkeleton(nullptr);
  return Load();
}

bool GFXMesh::Save() {
  // An empty buffer writes no record: refused before the file is opened, so that the mesh's
  // previous file is not replaced by a cut one.
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    if (!aSubsets[i]->CanSave()) {
      Log::WarningF(kLogCategoryLoadSave, "Mesh '%s' has a subset with an empty buffer", GetName().GetBuffer());
      return false;
    }
  }
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iMeshFlags;
  // Brought up to date before they are written, since Load takes the stored volumes as they are
  // from version 9 on.
  ComputeBoundingVolumes();
  oFile << oBoundingSphere.GetCenter() << oBoundingSphere.GetRadius() << oBoundingBox.GetMin()
        << oBoundingBox.GetMax() << aSubsets.GetCount();
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    if (!aSubsets[i]->Save(oFile)) {
      oFile.Close();
      return false;
    }
  }
  // The flag alone decides whether a name follows, because Load tests the same flag; without a
  // skeleton an empty string keeps the two in step.
  if (iMeshFlags & kFlagHasSkeleton) oFile << (pSkeleton ? pSkeleton->GetNameForSave() : String());
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
