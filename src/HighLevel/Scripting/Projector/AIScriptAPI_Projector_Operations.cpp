/*
 * Looks up an object's projector attributes and its map movie, and changes the projector's colour
 * and map. The two getters turn a missing object, a wrong type or a map of another kind into null,
 * and the setters return at once on null, so callers can chain them untested.
 */
#include "HighLevel/Scripting/Projector/AIScriptAPI_Projector_Operations.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ProjectorOperations {

using Projector = ObjectProjectorAttributes;

Projector* GetProjector(Object* pObject) {
  // The type bit is tested before the attributes are asked for.
  return pObject && pObject->IsKindOf(Object::kTypeProjector) ? pObject->GetProjectorAttributes() : nullptr;
}

MOVMovie* GetMapMovie(Projector* pProjector) {
  return pProjector && pProjector->GetMapType() == Projector::kMapMovie ? pProjector->GetMapAsMovie() : nullptr;
}

void SetColor(Projector* pProjector, float r, float g, float b) {
  if (!pProjector) return;
  // Starting from the current colour is what carries the opacity through.
  GFXColor c = pProjector->GetColor();
  c.SetRF(r);
  c.SetGF(g);
  c.SetBF(b);
  pProjector->SetColor(c);
}

void SetMap(Projector* pProjector, String const& sName, unsigned char iKind) {
  if (!pProjector) return;
  if (sName.IsEmpty()) {
    pProjector->SetMapAsUnknown();
    return;
  }
  int const iType = Projector::GetResourceTypeOfMap(iKind);
  if (iType == Resource::kTypeUnknown) return;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pFound = pFactory ? pFactory->GetResource(static_cast<Resource::Type>(iType),
                                                      ScriptBinding::BuildRunningModelResourceName(sName))
                              : nullptr;
  if (!pFound) return;
  pProjector->SetMapOfType(pFound, iKind);
  // Balances the reference the lookup returned; the early returns above hold none.
  pFound->Release();
}

}  // namespace Veldra::EngineCore::ProjectorOperations
