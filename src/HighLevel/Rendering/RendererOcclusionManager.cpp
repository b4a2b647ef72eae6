/*
 * Finds objects hidden behind others by drawing their bounding boxes inside the device's occlusion
 * queries and counting how often in a row each box yields no samples. Objects and a sign that
 * occluders exist are gathered first, SubmitQueries then draws the boxes, and a later
 * CollectResults turns the answers into the counts that IsOccluded compares with its limit. When
 * an answer is not ready, a pending flag stops gathering and submitting until the rest has been
 * read, so a query is not reused while its result is outstanding. Query handles stay in a pool and
 * are handed out by position in each round.
 */
#include "HighLevel/Rendering/RendererOcclusionManager.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Only these drivers answer queries.
bool AnswersQueries(GFXDevice const* pDevice) {
  return pDevice &&
         (pDevice->GetDriver() == GFXDevice::kDriverOpenGL || pDevice->GetDriver() == GFXDevice::kDriverDirect3D9);
}

}  // namespace

// Prepares the one box that DrawObjectBox stretches over each object. Without a resource factory
// neither the mesh nor the material is made.
RendererOcclusionManager::RendererOcclusionManager() {
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  if (!pFactory) return;
  pBoxMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  if (GFXMeshSubset* pSubset = pBoxMesh ? pBoxMesh->CreateSubset() : nullptr) {
    GFXMeshGenerator::GetInstance()->GenerateBox(pSubset, Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f));
  }
  pBoxMaterial = GFXMaterial::CreateTemporary();
  if (pBoxMaterial) {
    // The boxes are tests, not scenery: writing depth would let one hide the next, or what is
    // drawn afterwards.
    pBoxMaterial->SetUseDepthWrite(false);
    // With the camera inside a box just its back faces are in view, and they have to count as
    // samples.
    pBoxMaterial->SetDoubleSided(true);
  }
}

RendererOcclusionManager::~RendererOcclusionManager() {
  // Queries can be given back just through a device that is still initialised. Submitted handles
  // all come from the pool, so destroying the pool covers them.
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  if (pDevice && pDevice->IsInitialized()) {
    for (unsigned int i = 0; i < aQueryPool.GetCount(); ++i) pDevice->DestroyOcclusionQuery(aQueryPool[i]);
  }
  if (pBoxMesh) pBoxMesh->Release();
  if (pBoxMaterial) pBoxMaterial->Release();
}

// Which object occludes does not matter, just that one does: without any, SubmitQueries has
// nothing to test against.
void RendererOcclusionManager::AddOccluder(Object* /*pObject*/) {
  if (!bCollectPending) bHasOccluders = true;
}

// The pointer is kept until SubmitQueries reads the object's box, so the object has to live that
// long. Calls made while answers are outstanding are dropped.
void RendererOcclusionManager::AddQuery(Object* pObject) {
  if (!bCollectPending) aPendingObjects.Add(pObject);
}

// Each side above the limit adds one, so a flat wall with two long sides passes while a thin rod
// with one does not.
bool RendererOcclusionManager::HasArea(Box const& oBox) {
  Vector3 const oSize = oBox.GetMax() - oBox.GetMin();
  unsigned int iSides = 0;
  for (float f : {oSize.x, oSize.y, oSize.z}) iSides += f > kMinQueryExtent;
  return iSides >= 2;
}

// An object without a recorded zero answer has a count of 0, so new objects start from there.
bool RendererOcclusionManager::IsOccluded(Object const* pObject) const {
  if (!bEnabled) return false;
  return GetZeroSampleCount(pObject) >= kZeroAnswersToCull;
}

unsigned int RendererOcclusionManager::GetZeroSampleCount(Object const* pObject) const {
  unsigned int iIndex = 0;
  return oZeroSampleCounts.GetIndex(pObject, iIndex) ? *oZeroSampleCounts.GetAt(iIndex) : 0;
}

// Reads the answers in the order they were submitted and can stop midway. If 4 of 10 are ready,
// iNextResult stays at 4 and the next call goes on from there, so no answer is counted twice.
void RendererOcclusionManager::CollectResults() {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  if (pDevice && pDevice->GetCaps()->Has(GFXDevice::Caps::kOcclusionQueries)) {
    for (unsigned int i = iNextResult; i < oSubmittedQueries.GetCount(); ++i) {
      unsigned int iSamples = 0;
      if (!AnswersQueries(pDevice) || !pDevice->CheckOcclusionQuery(*oSubmittedQueries.GetAt(i), iSamples)) {
        iNextResult = i;
        bCollectPending = true;
        return;
      }
      Object const* pObject = static_cast<Object const*>(oSubmittedQueries.GetKeyAt(i));
      if (!pObject) continue;
      // One visible sample erases the history, which is why the count means zero answers in
      // succession.
      if (iSamples != 0) {
        oZeroSampleCounts.Remove(pObject);
      } else if (unsigned int* pCount = oZeroSampleCounts.Get(pObject)) {
        ++*pCount;
      } else {
        oZeroSampleCounts.Add(pObject, 1u);
      }
    }
  }
  // Reached after the last answer, and also without a usable device, so the pending state cannot
  // outlast it. Occluders have to be announced anew for the next round.
  oSubmittedQueries.RemoveAll(false);
  iNextResult = 0;
  bHasOccluders = false;
  bCollectPending = false;
}

void RendererOcclusionManager::SubmitQueries() {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  if (!pDevice || !pDevice->GetCaps()->Has(GFXDevice::Caps::kOcclusionQueries)) {
    aPendingObjects.RemoveAll(false);
    return;
  }
  if (bCollectPending) return;
  // Dropping the counts makes the objects visible again; stale ones would keep them hidden with no
  // query to correct them.
  if (!bEnabled || !bHasOccluders) {
    oZeroSampleCounts.RemoveAll(false);
    aPendingObjects.RemoveAll(false);
    return;
  }
  unsigned int const n = aPendingObjects.GetCount();
  if (n == 0) {
    oZeroSampleCounts.RemoveAll(false);
    return;
  }
  // Shuffles the objects so that, when the device runs out of queries below, it is not the same
  // ones that go without each time.
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int j = static_cast<unsigned int>(Math::Rand(static_cast<float>(n) - 0.000001f));
    // For larger counts the small subtraction is lost in float rounding: 100 - 0.000001 is still
    // 100. This bound then keeps the index inside the array.
    if (j >= n) j = n - 1;
    if (i != j) {
      Object* pSwap = aPendingObjects[i];
      aPendingObjects[i] = aPendingObjects[j];
      aPendingObjects[j] = pSwap;
    }
  }

  // Clears what earlier drawing may have left on the device, since the boxes need none of it.
  pDevice->EnableFog(false);
  pDevice->EnableProjectors(false);
  pDevice->RemoveAllSkinMatrices();
  pDevice->RemoveAllLights();
  pDevice->SetColorSource(nullptr);
  pDevice->SetTangentSource(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetMaterial(pBoxMaterial);
  pDevice->ResetMaterialOverrides();
  // Plain boxes need no programs where the fixed pipeline is there to draw them.
  bool const bPrograms = !pDevice->GetCaps()->Has(GFXDevice::Caps::kFixedFunction);
  bool const bVertexPrograms = pDevice->UseVertexPrograms();
  bool const bFragmentPrograms = pDevice->UseFragmentPrograms();
  pDevice->EnableVertexPrograms(bPrograms);
  pDevice->EnableFragmentPrograms(bPrograms);

  for (unsigned int i = 0; i < n; ++i) {
    Object* pObject = aPendingObjects[i];
    // An object queued twice gets one query; a second would count its answer twice.
    if (oSubmittedQueries.Contains(pObject)) continue;
    // The handles before k belong to this round's earlier objects, so k is the next free one. If
    // beginning the query fails, k does not move and the next object tries the same handle.
    unsigned int const k = oSubmittedQueries.GetCount();
    unsigned int iHandle = 0;
    if (k < aQueryPool.GetCount()) {
      iHandle = aQueryPool[k];
    } else {
      if (!AnswersQueries(pDevice) || !pDevice->CreateOcclusionQuery(iHandle)) break;
      if (aQueryPool.Add(iHandle) == Array<unsigned int>::kInvalidIndex) {
        // A handle the pool could not store would be lost, so it is given back at once.
        pDevice->DestroyOcclusionQuery(iHandle);
        break;
      }
    }
    if (!pDevice->BeginOcclusionQuery(iHandle)) continue;
    DrawObjectBox(pObject);
    oSubmittedQueries.Add(pObject, iHandle);
    pDevice->EndOcclusionQuery(iHandle);
  }

  // Puts back the program settings saved before the boxes.
  pDevice->EnableVertexPrograms(bVertexPrograms);
  pDevice->EnableFragmentPrograms(bFragmentPrograms);
  pDevice->SetMaterial(nullptr);

  // Objects not queried this frame lose their history.
  for (unsigned int i = oZeroSampleCounts.GetCount(); i-- > 0;) {
    // Running backwards keeps a removal from shifting entries not yet visited.
    if (!oSubmittedQueries.Contains(oZeroSampleCounts.GetKeyAt(i))) oZeroSampleCounts.RemoveAt(i);
  }
  aPendingObjects.RemoveAll(false);
}

// Draws the shared box at the object's centre, scaled to its size and unrotated, inside the query
// SubmitQueries has begun. SubmitQueries has also checked the renderer and its device.
void RendererOcclusionManager::DrawObjectBox(Object const* pObject) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  GFXMeshSubset* pSubset = pBoxMesh && pBoxMesh->GetSubsetCount() ? pBoxMesh->GetSubsetAt(0) : nullptr;
  if (!pSubset) return;
  Box const& oBox = pObject->GetBoundingBox();
  Matrix44 oModel;
  oModel.CreateTransfo(oBox.GetCenter(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
  Vector3 const oSize = oBox.GetSize();
  oModel.Scale(oSize.x, oSize.y, oSize.z);
  Matrix44 oInverse;
  oInverse.SetInverse(oModel);
  pDevice->SetModelMatrix(oModel, &oInverse);
  pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
  pDevice->SetVertexSource(pSubset->GetVB());
  pDevice->SetIndexSource(pSubset->GetIB());
  pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f);
}

}  // namespace Veldra::EngineCore
