#include "LowLevel/Graphics/GFXParticleSystemInstance.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

GFXParticleSystemInstance::GFXParticleSystemInstance()
    : pParticleSystem(nullptr),
      pParentTransform(nullptr),
      oEmitterPosition(0.0f),
      oEmitterOrientation(0.0f, 0.0f, 0.0f, 1.0f),
      iParticleAliveCount(0),
      oParticleBoundingBox(Vector3(0.0f), Vector3(0.0f)) {}

GFXParticleSystemInstance::~GFXParticleSystemInstance() { SetParticleSystem(nullptr); }

void GFXParticleSystemInstance::SetParticleSystem(GFXParticleSystem* pSystem) {
  if (pSystem == pParticleSystem) return;
  if (pParticleSystem) pParticleSystem->Release();
  pParticleSystem = pSystem;
  if (pSystem) pSystem->AddRef();
}

bool GFXParticleSystemInstance::RunOneFrame(float /*fElapsedSeconds*/, Scene const* /*pScene*/) {
  return iParticleAliveCount > 0;
}

void GFXParticleSystemInstance::Reinit() { iParticleAliveCount = 0; }

bool GFXParticleSystemInstance::Load(File& oFile) {
  String sName;
  oFile >> sName >> oEmitterPosition >> oEmitterOrientation;
  GFXParticleSystem* pSystem = nullptr;
  if (!sName.IsEmpty()) {
    ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
    pSystem = pFactory ? static_cast<GFXParticleSystem*>(pFactory->GetResource(
                             Resource::kTypeParticleSystem, Kernel::GetInstance()->GetPackName() + sName))
                       : nullptr;
    if (!pSystem) {
      Log::WarningF(kLogCategoryLoadSave, "Could not load particle system : '%s'", sName.GetBuffer());
      return false;
    }
  }
  SetParticleSystem(pSystem);
  if (pSystem) pSystem->Release();  // the instance holds its own reference
  return true;
}

bool GFXParticleSystemInstance::Save(File& oFile) {
  oFile << (pParticleSystem ? pParticleSystem->GetNameForSave() : String()) << oEmitterPosition
        << oEmitterOrientation;
  return true;
}

bool GFXParticleSystemInstance::SearchReferencedResources(int iType, Array<ResourceRef>& aFound,
                                                          bool bOnlyModified) const {
  if (!pParticleSystem) return false;
  if (iType != Resource::kTypeParticleSystem && iType != Resource::kTypeAny) return false;
  if (bOnlyModified && !pParticleSystem->HasBeenModified()) return false;
  ResourceRef const oRef(Resource::kTypeParticleSystem, pParticleSystem->GetName());
  return !aFound.Search(oRef) && aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

}  // namespace Veldra::EngineCore
