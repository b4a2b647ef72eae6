// The object's attributes and controllers: made, destroyed and found one kind at a time.
#include "HighLevel/AI/AIController.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectColliderAttributes.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectOccluderAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

// One entry per type bit, in bit order.
struct ObjectAttributeKinds {
  // Binds one attribute class to the Object member that holds it, so that the table can handle
  // every kind through the same three function signatures.
  template <class T, T* Object::*pSlot>
  struct Kind {
    static ObjectAttributes* Create(Object& oObject) {
      T*& p = oObject.*pSlot;
      // A filled slot is returned as it is, so creating twice neither replaces nor leaks the first
      // attribute.
      if (!p && !NewObject(p)) return nullptr;
      return p;
    }
    // DestroyAttributes calls this for each kind asked for, present or not, so it relies on
    // DeleteObject accepting an empty slot.
    static void Destroy(Object& oObject) { DeleteObject(oObject.*pSlot); }
    static ObjectAttributes* Get(Object const& oObject) { return oObject.*pSlot; }
  };
  struct Entry {
    ObjectAttributes* (*pCreate)(Object&);
    void (*pDestroy)(Object&);
    ObjectAttributes* (*pGet)(Object const&);
  };
  template <class K>
  static constexpr Entry kOf{&K::Create, &K::Destroy, &K::Get};

  // An entry's index is its type bit: shape is at 4, so its bit is 0x10. The box order in
  // Object_Bounds.cpp and the sections of the object record use the same indices, so moving an
  // entry would change what saved types mean.
  static constexpr Entry kTable[Object::kAttributeKindCount] = {
      kOf<Kind<ObjectCameraAttributes, &Object::pCameraAttributes>>,                  // camera
      kOf<Kind<ObjectGroupAttributes, &Object::pGroupAttributes>>,                    // group
      kOf<Kind<ObjectLightAttributes, &Object::pLightAttributes>>,                    // light
      kOf<Kind<ObjectSfxAttributes, &Object::pSfxAttributes>>,                        // sfx
      kOf<Kind<ObjectShapeAttributes, &Object::pShapeAttributes>>,                    // shape
      kOf<Kind<ObjectSensorAttributes, &Object::pSensorAttributes>>,                  // sensor
      kOf<Kind<ObjectOccluderAttributes, &Object::pOccluderAttributes>>,              // occluder
      kOf<Kind<ObjectColliderAttributes, &Object::pColliderAttributes>>,              // collider
      kOf<Kind<ObjectReflectorAttributes, &Object::pReflectorAttributes>>,            // reflector
      kOf<Kind<ObjectProjectorAttributes, &Object::pProjectorAttributes>>,            // projector
  };
};

ObjectAttributes* Object::GetAttributesAt(unsigned int iBitIndex) const {
  // Indices past the table give null, which CheckIntegrity relies on when it tries all 32 bits.
  return iBitIndex < kAttributeKindCount ? ObjectAttributeKinds::kTable[iBitIndex].pGet(*this) : nullptr;
}

bool Object::CreateAttributes(unsigned int iTypes) {
  for (unsigned int i = 0; i < kAttributeKindCount; ++i) {
    unsigned int const iBit = 1u << i;
    // Kinds the object already has are passed over: asking for 0x18 on an object of type 0x10
    // makes only bit 3, the sfx.
    if (!(iTypes & iBit) || (iType & iBit)) continue;
    ObjectAttributes* pAttributes = ObjectAttributeKinds::kTable[i].pCreate(*this);
    // A kind that cannot be made keeps its bit clear and the others still follow. The result is
    // true even then, so iType tells what was made.
    if (!pAttributes) continue;
    // The link must be set before UpdateBoundingBox below: a shape without its object leaves its
    // box in local space.
    pAttributes->SetObject(this);
    iType |= iBit;
  }
  if (pScene) pScene->UpdateFastAccessCacheForObject(this);
  UpdateBoundingBox();
  return true;
}

void Object::DestroyAttributes(unsigned int iTypes) {
  for (unsigned int i = 0; i < kAttributeKindCount; ++i) {
    unsigned int const iBit = 1u << i;
    if (!(iTypes & iBit)) continue;
    ObjectAttributeKinds::kTable[i].pDestroy(*this);
    iType &= ~iBit;
  }
  // Bits above the ten kinds name no attribute.
  iType &= ~(iTypes & ~((1u << kAttributeKindCount) - 1));
  // Runs after iType is final, since UpdateBoundingBox picks the attributes to ask by its bits.
  if (pScene) pScene->UpdateFastAccessCacheForObject(this);
  UpdateBoundingBox();
}

// Repairs whatever the argument says. With type 0x810 and a shape in place, bit 11 has no
// attribute, so 0x800 is dropped and 0x10 remains. Save calls this first because a reader expects
// one section for each type bit.
bool Object::CheckIntegrity(bool /*bFix*/) {
  unsigned int iMissing = 0;
  for (unsigned int i = 0; i < 32; ++i) {
    unsigned int const iBit = 1u << i;
    if ((iType & iBit) && !GetAttributesAt(i)) iMissing |= iBit;
  }
  if (iMissing) DestroyAttributes(iMissing);
  return true;
}

unsigned int Object::GetChildCount() const { return pGroupAttributes ? pGroupAttributes->GetSubObjectCount() : 0; }

// The object must have group attributes; a loop bounded by GetChildCount keeps to this, as the
// count is 0 without them.
Object* Object::GetChildAt(unsigned int iIndex) const { return pGroupAttributes->GetSubObjectAt(iIndex); }

namespace {

// Makes the controller unless the object has one: a second would lose the first and what it holds.
template <class T>
bool CreateController(Object* pObject, T*& pController, unsigned int iFlag) {
  if (pController) return true;
  if (!NewObject(pController)) {
    // While loading, the flag comes from the record before the controller exists. Left set, it
    // would make a later save announce a section that is not written.
    pObject->UnsetFlags(iFlag);
    return false;
  }
  pObject->SetFlags(iFlag);
  // The scene keeps its objects with each controller in a set of its own.
  if (Scene* pScene = pObject->GetScene()) pScene->UpdateFastAccessCacheForObject(pObject);
  return true;
}

template <class T>
void DestroyController(Object* pObject, T*& pController, unsigned int iFlag) {
  // Also called without a controller, as Object::Load does for all five kinds. The scene is told
  // last, once pointer and flag both show the controller gone.
  DeleteObject(pController);
  pObject->UnsetFlags(iFlag);
  if (Scene* pScene = pObject->GetScene()) pScene->UpdateFastAccessCacheForObject(pObject);
}

}  // namespace

bool Object::CreateAIController() {
  // Success also covers a controller that was already there; its link is then simply set to the
  // same object again.
  if (!CreateController(this, pAIController, kFlagHasAIController)) return false;
  pAIController->pObject = this;
  return true;
}
bool Object::CreateAnimController() {
  if (!CreateController(this, pAnimController, kFlagHasAnimController)) return false;
  pAnimController->SetObject(this);
  return true;
}
bool Object::CreateNAVController() {
  if (!CreateController(this, pNAVController, kFlagHasNAVController)) return false;
  pNAVController->SetObject(this);
  return true;
}
bool Object::CreateDYNController() {
  if (!CreateController(this, pDYNController, kFlagHasDYNController)) return false;
  pDYNController->SetObject(this);
  return true;
}
bool Object::CreateSoundController() {
  if (!CreateController(this, pSoundController, kFlagHasSoundController)) return false;
  pSoundController->SetObject(this);
  return true;
}

void Object::DestroyAIController() { DestroyController(this, pAIController, kFlagHasAIController); }
void Object::DestroyAnimController() { DestroyController(this, pAnimController, kFlagHasAnimController); }
void Object::DestroyNAVController() {
  // Reinit has to run while the controller still exists; the check is for objects that have none.
  if (pNAVController) pNAVController->Reinit();
  DestroyController(this, pNAVController, kFlagHasNAVController);
}
void Object::DestroyDYNController() { DestroyController(this, pDYNController, kFlagHasDYNController); }
void Object::DestroySoundController() { DestroyController(this, pSoundController, kFlagHasSoundController); }

}  // namespace Veldra::EngineCore
