#pragma once
// What makes an object a light source for the renderer: its kind (point or directional), colour,
// the switches saying whether it is dynamic, active, casts dynamic shadows and what it lights, and
// the two factors of its complex attenuation. A point light's reach is not stored: it follows the
// scales of the object and its ancestors.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXLight.h"

namespace Veldra::EngineCore {

class ObjectLightAttributes : public ObjectAttributes {
public:
  enum Flag : unsigned int {
    kFlagDynamic = 0x1,
    kFlagDynamicShadows = 0x2,
    kFlagActive = 0x4,
    kFlagParentOnly = 0x8,
    kFlagGroupOnly = 0x10,
    kFlagComplexAttenuation = 0x20,
    kFlagSkipsObjects = 0x40,
    kFlagSkipsTerrain = 0x80,
  };

  ObjectLightAttributes();
  ObjectLightAttributes(ObjectLightAttributes const&) = default;
  ObjectLightAttributes& operator=(ObjectLightAttributes const&) = default;

  bool Load(File& oFile, unsigned char iVersion) override;
  // A dynamic light drops its complex attenuation and a static one its dynamic shadows, in memory
  // too, before the flags are written.
  bool Save(File& oFile) override;
  // Colour, kind, flags and attenuation factors.
  bool Copy(Object const* pSource) override;

  GFXLight::Kind GetType() const { return static_cast<GFXLight::Kind>(iLightType); }
  void SetType(GFXLight::Kind eType) { iLightType = static_cast<unsigned int>(eType); }
  // A hook for a change of kind that nothing needs yet: it does nothing, and SetType does not call it.
  void OnTypeChanged() {}
  GFXColor GetColor() const { return oColor; }
  void SetColor(GFXColor oNewColor) { oColor = oNewColor; }
  unsigned int GetFlags() const { return iFlags; }

  void SetDynamic(bool b) { SetFlag(kFlagDynamic, b); }
  bool IsDynamic() const { return Has(kFlagDynamic); }
  void ProjectDynamicShadows(bool b) { SetFlag(kFlagDynamicShadows, b); }
  bool DoProjectDynamicShadows() const { return Has(kFlagDynamicShadows); }
  void SetActive(bool b) { SetFlag(kFlagActive, b); }
  bool IsActive() const { return Has(kFlagActive); }
  void AffectParentOnly() { iFlags = (iFlags | kFlagParentOnly) & ~kFlagGroupOnly; }
  bool DoAffectParentOnly() const { return Has(kFlagParentOnly); }
  void AffectGroupOnly() { iFlags = (iFlags | kFlagGroupOnly) & ~kFlagParentOnly; }
  bool DoAffectGroupOnly() const { return Has(kFlagGroupOnly); }
  void AffectAllObjects() { iFlags &= ~(kFlagParentOnly | kFlagGroupOnly); }
  bool DoAffectAllObjects() const { return !Has(kFlagParentOnly | kFlagGroupOnly); }
  void SetUseComplexAttenuation(bool b) { SetFlag(kFlagComplexAttenuation, b); }
  bool UseComplexAttenuation() const { return Has(kFlagComplexAttenuation); }
  void AffectObjects(bool b) { SetFlag(kFlagSkipsObjects, !b); }
  bool DoAffectObjects() const { return !Has(kFlagSkipsObjects); }
  void AffectTerrain(bool b) { SetFlag(kFlagSkipsTerrain, !b); }
  bool DoAffectTerrain() const { return !Has(kFlagSkipsTerrain); }

  float GetComplexLinearAttenuation() const { return fComplexLinearAttenuation; }
  void SetComplexLinearAttenuation(float f) { fComplexLinearAttenuation = f; }
  float GetComplexSquareAttenuation() const { return fComplexSquareAttenuation; }
  void SetComplexSquareAttenuation(float f) { fComplexSquareAttenuation = f; }

  // The base range times the mean own scale of the object and of each of its ancestors.
  float GetRange() const;
  // A point light's cube of half-side GetRange around the object's global place; nothing for the
  // other kinds. Public here: the renderer asks lights for their reach.
  bool ComputeBoundingBox(Box& oBox) const override;

private:
  bool Has(unsigned int iBits) const { return (iFlags & iBits) != 0; }
  void SetFlag(unsigned int iBit, bool b) { iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit); }

  unsigned int iLightType;  // a GFXLight::Kind
  float fBaseRange;
  unsigned int iFlags;
  GFXColor oColor;
  float fComplexLinearAttenuation;
  float fComplexSquareAttenuation;
};

}  // namespace Veldra::EngineCore
