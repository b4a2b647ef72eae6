#pragma once
// The visual effects an object carries: particle emitters and ribbon trails, each an owned instance
// of a counted resource whose parent transform is the object's. The only attribute that runs every
// frame.
//
// The record keeps one count byte per list, so at most 255 emitters and 255 trails are stored.

#include "HighLevel/Object/ObjectAttributes.h"

namespace Veldra::EngineCore {

class GFXParticleSystem;
class GFXParticleSystemInstance;
class GFXPolygonTrail;
class GFXPolygonTrailInstance;

class ObjectSfxAttributes : public ObjectAttributes {
public:
  ObjectSfxAttributes() = default;
  // Destroys every emitter, then every trail.
  ~ObjectSfxAttributes() override;
  // A copy would share the owned instances and destroy them twice: effects copy through Copy.
  ObjectSfxAttributes(ObjectSfxAttributes const&) = delete;
  ObjectSfxAttributes& operator=(ObjectSfxAttributes const&) = delete;

  // An instance that cannot be read is left out and reading goes on with the next; a count larger
  // than what is left of the record is refused with a warning and what can be read is kept.
  bool Load(File& oFile, unsigned char iVersion) override;
  // More than 255 of a kind: the first 255 are stored and a warning says how many were left out.
  bool Save(File& oFile) override;
  // New instances on the source's systems and trails at the same places; other settings and the
  // particles are not copied.
  bool Copy(Object const* pSource) override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;

  // Null, nothing appended, when memory runs out.
  GFXParticleSystemInstance* CreateParticleEmitter(GFXParticleSystem* pSystem);
  GFXPolygonTrailInstance* CreatePolygonTrail(GFXPolygonTrail* pTrail);
  // The index must be below the count; the later ones move down.
  void DestroyParticleEmitterAt(unsigned int iIndex);
  void DestroyPolygonTrailAt(unsigned int iIndex);
  void DestroyAllParticleEmitters();
  void DestroyAllPolygonTrails();
  unsigned int GetParticleEmitterCount() const { return aParticleEmitters.GetCount(); }
  GFXParticleSystemInstance* GetParticleEmitterAt(unsigned int i) { return aParticleEmitters[i]; }
  GFXParticleSystemInstance const* GetParticleEmitterAt(unsigned int i) const { return aParticleEmitters[i]; }
  unsigned int GetPolygonTrailCount() const { return aPolygonTrails.GetCount(); }
  GFXPolygonTrailInstance* GetPolygonTrailAt(unsigned int i) { return aPolygonTrails[i]; }
  GFXPolygonTrailInstance const* GetPolygonTrailAt(unsigned int i) const { return aPolygonTrails[i]; }

  // The emitters' places and live particles and the trails' anchors, in scene space; false, the
  // box untouched, without any emitter or trail. Public here: the renderer asks effects for it.
  bool ComputeBoundingBox(Box& oBox) const override;

protected:
  void OnObjectReinit() override;
  void OnObjectRunOneFrame(float fElapsedSeconds) override;

private:
  Array<GFXParticleSystemInstance*> aParticleEmitters;  // owned
  Array<GFXPolygonTrailInstance*> aPolygonTrails;       // owned
};

}  // namespace Veldra::EngineCore
