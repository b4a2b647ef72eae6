/*
 * Stores a light's settings and derives its reach and box from the owner's transform. The flags
 * decide the record's layout, since the two attenuation factors are present only when their bit is
 * set, so Load and Save both settle the flags before touching the factors.
 */
#include "HighLevel/Object/ObjectLightAttributes.h"

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

ObjectLightAttributes::ObjectLightAttributes()
    : iLightType(0),
      fBaseRange(1.0f),
      iFlags(0),
      oColor(0xFFFFFFFFu),
      fComplexLinearAttenuation(1.0f),
      fComplexSquareAttenuation(0.3f) {}

bool ObjectLightAttributes::Load(File& oFile, unsigned char iVersion) {
  oFile >> iLightType >> oColor >> iFlags;
  // Older records knew neither complex attenuation nor inactive lights.
  if (iVersion < 24) iFlags &= ~kFlagComplexAttenuation;
  if (iVersion < 18) iFlags |= kFlagActive;
  if (UseComplexAttenuation()) oFile >> fComplexLinearAttenuation >> fComplexSquareAttenuation;
  return true;
}

bool ObjectLightAttributes::Save(File& oFile) {
  // Flags 0x25 (dynamic, active, complex attenuation) become 0x05 here, and no factors are written
  // after them.
  if (IsDynamic()) {
    iFlags &= ~kFlagComplexAttenuation;
  } else {
    iFlags &= ~kFlagDynamicShadows;
  }
  oFile << iLightType << oColor << iFlags;
  if (UseComplexAttenuation()) oFile << fComplexLinearAttenuation << fComplexSquareAttenuation;
  return true;
}

bool ObjectLightAttributes::Copy(Object const* pSource) {
  ObjectLightAttributes const* pOther = pSource ? pSource->GetLightAttributes() : nullptr;
  if (!pOther) return true;
  oColor = pOther->oColor;
  iLightType = pOther->iLightType;
  iFlags = pOther->iFlags;
  fComplexLinearAttenuation = pOther->fComplexLinearAttenuation;
  fComplexSquareAttenuation = pOther->fComplexSquareAttenuation;
  return true;
}

float ObjectLightAttributes::GetRange() const {
  float fRange = fBaseRange;
  // Starts at the owner itself. Scales (2,2,2) on the object and (1,2,3) on its parent both
  // average 2, so a base range of 1 gives 4.
  for (Object const* p = GetObject(); p; p = p->HasParent() ? p->GetParent() : nullptr) {
    Vector3 const& s = p->GetTransform().GetScale();
    fRange *= (s.x + s.y + s.z) / 3.0f;
  }
  return fRange;
}

bool ObjectLightAttributes::ComputeBoundingBox(Box& oBox) const {
  Object const* pObject = GetObject();
  if (GetType() != GFXLight::kKindPoint || !pObject) {
    oBox.Reset();
    return false;
  }
  Vector3 const c = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Vector3 const r(GetRange());
  // A range of 4 around (10,0,0) gives the box from (6,-4,-4) to (14,4,4).
  oBox = Box(c - r, c + r);
  return true;
}

}  // namespace Veldra::EngineCore
