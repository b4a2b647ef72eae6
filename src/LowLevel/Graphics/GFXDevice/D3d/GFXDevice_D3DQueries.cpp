// Occlusion queries under Direct3D 9: query objects of the current render target's device, handed
// out as numbers of the back end's object table.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Direct3D9.h"

namespace Veldra::EngineCore {

namespace D3D9 = Platform::D3D9;

// On failure oHandle keeps its former value. Queries go into no list of the device, so
// DestroyHardwareObjects_D3D does not reach them: the caller must pass the number to
// DestroyOcclusionQuery_D3D.
bool GFXDevice::CreateOcclusionQuery_D3D(unsigned int& oHandle) {
  if (!oCaps.Has(Caps::kOcclusionQueries)) return false;
  GFXDeviceContext* pContext = GetRenderTarget() ? GetRenderTarget()->GetDeviceContext() : nullptr;
  D3D9::Device* pDevice = pContext ? pContext->GetD3DDevice() : nullptr;
  D3D9::Query* pQuery = nullptr;
  if (!pDevice || pDevice->CreateQuery(D3D9::kQueryOcclusion, &pQuery) < 0 || !pQuery) return false;
  unsigned int iHandle = D3DObjectRegistry::Add(D3DObjectRegistry::kKindQuery, pQuery);
  if (!iHandle) {
    pQuery->Release();
    return false;
  }
  oHandle = iHandle;
  return true;
}

void GFXDevice::DestroyOcclusionQuery_D3D(unsigned int iHandle) {
  if (D3DObjectRegistry::FindQuery(iHandle)) D3DObjectRegistry::Release(iHandle);
}

bool GFXDevice::BeginOcclusionQuery_D3D(unsigned int iHandle) {
  D3D9::Query* pQuery = D3DObjectRegistry::FindQuery(iHandle);
  return pQuery && pQuery->Issue(D3D9::kIssueBegin) >= 0;
}

// The count becomes available some time after this call, once the GPU has worked through the draws
// issued since the begin.
void GFXDevice::EndOcclusionQuery_D3D(unsigned int iHandle) {
  if (D3D9::Query* pQuery = D3DObjectRegistry::FindQuery(iHandle)) pQuery->Issue(D3D9::kIssueEnd);
}

bool GFXDevice::CheckOcclusionQuery_D3D(unsigned int iHandle, unsigned int& oVisibleSamples) {
  D3D9::Query* pQuery = D3DObjectRegistry::FindQuery(iHandle);
  unsigned int iCount = 0;
  // While the GPU is still counting, GetData answers with a code that is not negative, so the test
  // is for kOK exactly. The flush flag sends waiting commands on their way; without it a caller
  // polling in a loop might wait for ever. Until the count is ready, oVisibleSamples stays as it
  // was.
  if (!pQuery || pQuery->GetData(&iCount, sizeof(iCount), D3D9::kGetDataFlush) != D3D9::kOK) return false;
  oVisibleSamples = iCount;
  return true;
}

}  // namespace Veldra::EngineCore
