#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

GFXPolygonTrailInstance::GFXPolygonTrailInstance()
    : pPolygonTrail(nullptr), pParentTransform(nullptr), aAnchors{Vector3(0.0f), Vector3(0.0f)} {}

GFXPolygonTrailInstance::~GFXPolygonTrailInstance() { SetPolygonTrail(nullptr); }

void GFXPolygonTrailInstance::SetPolygonTrail(GFXPolygonTrail* pTrail) {
  if (pTrail == pPolygonTrail) return;
  if (pPolygonTrail) pPolygonTrail->Release();
  pPolygonTrail = pTrail;
  if (pTrail) pTrail->AddRef();
}

void GFXPolygonTrailInstance::RunOneFrame(float /*fElapsedSeconds*/) {}

void GFXPolygonTrailInstance::Reinit() {}

bool GFXPolygonTrailInstance::Load(File& oFile) {
  String sName;
  oFile >> sName >> aAnchors[0] >> aAnchors[1];
  GFXPolygonTrail* pTrail = nullptr;
  if (!sName.IsEmpty()) {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    pTrail = pFactory ? static_cast<GFXPolygonTrail*>(
                            pFactory->GetResource(Resource::kTypeTrail, Kernel::GetInstance()->GetPackName() + sName))
                      : nullptr;
    if (!pTrail) {
      Log::WarningF(kLogCategoryLoadSave, "Could not load polygon trail : '%s'", sName.GetBuffer());
      return false;
    }
  }
  SetPolygonTrail(pTrail);
  if (pTrail) pTrail->Release();  // the instance holds its own reference
  return true;
}

bool GFXPolygonTrailInstance::Save(File& oFile) {
  oFile << (pPolygonTrail ? pPolygonTrail->GetNameForSave() : String()) << aAnchors[0] << aAnchors[1];
  return true;
}

bool GFXPolygonTrailInstance::SearchReferencedResources(int iType, Array<ResourceRef>& aFound,
                                                        bool bOnlyModified) const {
  if (!pPolygonTrail) return false;
  if (iType != Resource::kTypeTrail && iType != Resource::kTypeAny) return false;
  if (bOnlyModified && !pPolygonTrail->HasBeenModified()) return false;
  ResourceRef const oRef(Resource::kTypeTrail, pPolygonTrail->GetName());
  return !aFound.Search(oRef) && aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

}  // namespace Veldra::EngineCore
