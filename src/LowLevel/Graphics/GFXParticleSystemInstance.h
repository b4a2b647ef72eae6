#pragma once
// One particle emitter placed on an object: its particle system (counted), the object's transform
// as its parent, and the emitter's position and orientation relative to it. A stand-in until the
// particle systems issue gives emitters their simulation: no particle is ever born, so the live
// count stays 0 and a frame never answers that particles exist. Its record keeps the system's name,
// the position and the orientation.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class GFXParticleSystem;
class Scene;
class Transform;
struct GFXParticleSystemInstanceTestAccess;

class GFXParticleSystemInstance {
public:
  GFXParticleSystemInstance();
  // Releases the particle system.
  virtual ~GFXParticleSystemInstance();
  GFXParticleSystemInstance(GFXParticleSystemInstance const&) = delete;
  GFXParticleSystemInstance& operator=(GFXParticleSystemInstance const&) = delete;

  // Holds one reference.
  void SetParticleSystem(GFXParticleSystem* pSystem);
  GFXParticleSystem* GetParticleSystem() const { return pParticleSystem; }
  void SetEmitterParentTransform(Transform const* pTransform) { pParentTransform = pTransform; }
  Transform const* GetEmitterParentTransform() const { return pParentTransform; }
  void SetEmitterPosition(Vector3 const& v) { oEmitterPosition = v; }
  Vector3 const& GetEmitterPosition() const { return oEmitterPosition; }
  void SetEmitterOrientation(Quaternion const& q) { oEmitterOrientation = q; }
  Quaternion const& GetEmitterOrientation() const { return oEmitterOrientation; }
  unsigned short GetParticleAliveCount() const { return iParticleAliveCount; }
  // In scene space; meaningful only while particles live.
  Box const& GetParticleBoundingBox() const { return oParticleBoundingBox; }

  // Whether live particles exist after the frame.
  bool RunOneFrame(float fElapsedSeconds, Scene const* pScene);
  void Reinit();
  // False, with a warning, when the named particle system cannot be had; an empty name is an emitter
  // without a system.
  bool Load(File& oFile);
  bool Save(File& oFile);
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified) const;

private:
  // Tests give an emitter live particles, which the stand-in never makes.
  friend struct GFXParticleSystemInstanceTestAccess;

  GFXParticleSystem* pParticleSystem;  // counted
  Transform const* pParentTransform;   // not owned
  Vector3 oEmitterPosition;
  Quaternion oEmitterOrientation;
  unsigned short iParticleAliveCount;
  Box oParticleBoundingBox;
};

}  // namespace Veldra::EngineCore
