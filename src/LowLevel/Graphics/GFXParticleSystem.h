#pragma once
// The particle system resource (kind 14, "par"): what an emitter is (point, cone, disc, ring or
// sphere), how many particles it keeps and how fast they are born, how they move, and how their
// colour and size change over their life. Emitters placed on objects (GFXParticleSystemInstance) read
// it every frame; it holds no particle itself.
//
// Most settings are kept in one byte: fractions as byte / 255, signed fractions as byte / 127. The
// setters clamp and truncate; none of them marks the resource modified.
//
// File (version 7, little-endian, behind the resource header): flags (u32), emitter type (u8),
// from version 3 the three emitter parameters (f32), max count (u16), initially alive, generation
// rate, initial speed and its random part, life time and its random part (u8 each), gravity (s8),
// gravity random (u8), friction (s8), time 1, time 2 (u8), four colours (their 32-bit values, so the
// bytes run alpha, blue, green, red), four sizes (f32), the texture name (u32 count, then the bytes),
// from version 4 the scale (f32), from version 5 the reserved byte, rotation speed and its random
// part, from version 6 the priority, from version 7 the scale random part. A field the version lacks
// keeps its value.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture;
class ResourceFactory;

class GFXParticleSystem : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 7;

  enum EmitterType : unsigned char {
    kEmitterTypePoint = 0,
    kEmitterTypeCone = 1,    // around the emitter's -Z axis; parameter 0 the half-angle
    kEmitterTypeDisc = 2,    // in the XY plane; parameter 0 the angle from -Z, parameter 1 the radius
    kEmitterTypeRing = 3,    // the disc's edge
    kEmitterTypeSphere = 4,  // parameter 0 the radial speed factor, parameter 1 the radius
  };
  enum Flag : unsigned int {
    kFlagAdditiveBlending = 0x001,
    kFlagObjectTransform = 0x002,
    kFlagAutoStart = 0x004,
    kFlagTerrainCollisions = 0x008,
    kFlagFacingUp = 0x010,
    kFlagColliderCollisions = 0x020,
    kFlagDestroyOnCollision = 0x040,
    kFlagIsosurface = 0x080,
    kFlagSynchronousUpdate = 0x100,
  };

  static void RegisterResourceKind(ResourceFactory& oFactory);

  // The defaults: auto start, 128 particles, fractions at 128, yellow to red to grey to transparent.
  GFXParticleSystem();
  // Releases the texture.
  ~GFXParticleSystem() override;
  // Every field; the copy holds its own reference on the texture.
  GFXParticleSystem(GFXParticleSystem const& other);
  GFXParticleSystem& operator=(GFXParticleSystem const& other);

  void Release() override;
  // Its texture (kind 1) for kTypeTexture and kTypeAny; true when it was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // False, nothing changed, when the file cannot be opened or is not a particle system's. A texture
  // that cannot be had leaves none, with the warning "Could not load texture" (category 3).
  bool Load() override;
  // Releases the texture, then loads.
  bool Reload() override;
  // Writes version 7.
  bool Save() override;

  EmitterType GetEmitterType() const { return static_cast<EmitterType>(iEmitterType); }
  void SetEmitterType(EmitterType e) { iEmitterType = e; }
  // i is 0 to 2, kept in range by the caller.
  float GetEmitterParam(unsigned char i) const { return aEmitterParams[i]; }
  void SetEmitterParam(unsigned char i, float f) { aEmitterParams[i] = f; }
  unsigned char GetPriority() const { return iPriority; }
  void SetPriority(unsigned char i) { iPriority = i; }
  GFXTexture* GetParticleTexture() const { return pTexture; }
  // Holds one reference; null allowed.
  void SetParticleTexture(GFXTexture* p);
  unsigned short GetParticleMaxCount() const { return iMaxCount; }
  void SetParticleMaxCount(unsigned short i) { iMaxCount = i; }

  float GetParticleInitialyAlive() const { return Unsigned(iInitiallyAlive); }
  void SetParticleInitialyAlive(float f) { iInitiallyAlive = ToUnsigned(f); }
  float GetParticleGenerationRate() const { return Unsigned(iGenerationRate); }
  void SetParticleGenerationRate(float f) { iGenerationRate = ToUnsigned(f); }
  float GetParticleInitialSpeed() const { return Unsigned(iInitialSpeed); }
  void SetParticleInitialSpeed(float f) { iInitialSpeed = ToUnsigned(f); }
  float GetParticleInitialSpeedRandom() const { return Unsigned(iInitialSpeedRandom); }
  void SetParticleInitialSpeedRandom(float f) { iInitialSpeedRandom = ToUnsigned(f); }
  float GetParticleLifeTime() const { return Unsigned(iLifeTime); }
  void SetParticleLifeTime(float f) { iLifeTime = ToUnsigned(f); }
  float GetParticleLifeTimeRandom() const { return Unsigned(iLifeTimeRandom); }
  void SetParticleLifeTimeRandom(float f) { iLifeTimeRandom = ToUnsigned(f); }
  float GetParticleRotationSpeed() const { return Unsigned(iRotationSpeed); }
  void SetParticleRotationSpeed(float f) { iRotationSpeed = ToUnsigned(f); }
  float GetParticleRotationSpeedRandom() const { return Unsigned(iRotationSpeedRandom); }
  void SetParticleRotationSpeedRandom(float f) { iRotationSpeedRandom = ToUnsigned(f); }
  float GetParticleGravity() const { return Signed(iGravity); }
  void SetParticleGravity(float f) { iGravity = ToSigned(f); }
  float GetParticleGravityRandom() const { return Unsigned(iGravityRandom); }
  void SetParticleGravityRandom(float f) { iGravityRandom = ToUnsigned(f); }
  float GetParticleFriction() const { return Signed(iFriction); }
  void SetParticleFriction(float f) { iFriction = ToSigned(f); }
  float GetParticleScaleRandom() const { return Unsigned(iScaleRandom); }
  void SetParticleScaleRandom(float f) { iScaleRandom = ToUnsigned(f); }
  float GetParticleTime1() const { return Unsigned(iTime1); }
  void SetParticleTime1(float f) { iTime1 = ToUnsigned(f); }
  float GetParticleTime2() const { return Unsigned(iTime2); }
  void SetParticleTime2(float f) { iTime2 = ToUnsigned(f); }
  // Clamped to 1 to 32 (NaN gives 1).
  float GetParticleScale() const { return fScale; }
  void SetParticleScale(float f) { fScale = !(f > 1.0f) ? 1.0f : (f >= 32.0f ? 32.0f : f); }

  float GetParticleSize0() const { return aSizes[0]; }
  float GetParticleSize1() const { return aSizes[1]; }
  float GetParticleSize2() const { return aSizes[2]; }
  float GetParticleSize3() const { return aSizes[3]; }
  void SetParticleSize0(float f) { aSizes[0] = f; }
  void SetParticleSize1(float f) { aSizes[1] = f; }
  void SetParticleSize2(float f) { aSizes[2] = f; }
  void SetParticleSize3(float f) { aSizes[3] = f; }
  GFXColor GetParticleColor0() const { return aColors[0]; }
  GFXColor GetParticleColor1() const { return aColors[1]; }
  GFXColor GetParticleColor2() const { return aColors[2]; }
  GFXColor GetParticleColor3() const { return aColors[3]; }
  void SetParticleColor0(GFXColor c) { aColors[0] = c; }
  void SetParticleColor1(GFXColor c) { aColors[1] = c; }
  void SetParticleColor2(GFXColor c) { aColors[2] = c; }
  void SetParticleColor3(GFXColor c) { aColors[3] = c; }

  bool UseParticleAdditiveBlending() const { return Has(kFlagAdditiveBlending); }
  void SetParticleUseAdditiveBlending(bool b) { SetBit(kFlagAdditiveBlending, b); }
  bool UseSystemObjectTransform() const { return Has(kFlagObjectTransform); }
  void SetSystemUseObjectTransform(bool b) { SetBit(kFlagObjectTransform, b); }
  bool UseSystemAutoStart() const { return Has(kFlagAutoStart); }
  void SetSystemUseAutoStart(bool b) { SetBit(kFlagAutoStart, b); }
  bool UseCollisionsWithTerrain() const { return Has(kFlagTerrainCollisions); }
  void SetSystemUseCollisionsWithTerrain(bool b) { SetBit(kFlagTerrainCollisions, b); }
  bool UseFacingUpParticles() const { return Has(kFlagFacingUp); }
  void SetSystemUseFacingUpParticles(bool b) { SetBit(kFlagFacingUp, b); }
  bool UseCollisionsWithColliders() const { return Has(kFlagColliderCollisions); }
  void SetSystemUseCollisionsWithColliders(bool b) { SetBit(kFlagColliderCollisions, b); }
  bool DestroyParticleOnCollision() const { return Has(kFlagDestroyOnCollision); }
  void SetSystemDestroyParticleOnCollision(bool b) { SetBit(kFlagDestroyOnCollision, b); }
  bool GenerateIsosurface() const { return Has(kFlagIsosurface); }
  void SetSystemGenerateIsosurface(bool b) { SetBit(kFlagIsosurface, b); }
  bool UseSystemSynchronousUpdate() const { return Has(kFlagSynchronousUpdate); }
  void SetSystemUseSynchronousUpdate(bool b) { SetBit(kFlagSynchronousUpdate, b); }
  unsigned int GetFlags() const { return iFlags; }

  // The stored byte of a fraction: 0 for values not above 0 (NaN included), 255 from 1 on, else the
  // value * 255 truncated. Signed: -127 to 127 alike.
  static unsigned char ToUnsigned(float f) { return Math::FractionToByte(f); }
  static signed char ToSigned(float f);
  static float Unsigned(unsigned char i) { return static_cast<float>(i) * (1.0f / 255.0f); }
  static float Signed(signed char i) { return static_cast<float>(i) * (1.0f / 127.0f); }

private:
  static bool Create(GFXParticleSystem*& pSystem);
  bool Has(unsigned int iBit) const { return (iFlags & iBit) != 0; }
  void SetBit(unsigned int iBit, bool b) { iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit); }
  void ReadTexture(File& oFile);

  unsigned int iFlags;
  GFXTexture* pTexture;  // counted
  unsigned char iPriority;
  unsigned char iEmitterType;
  float aEmitterParams[3];
  signed char iFriction;
  unsigned char iInitiallyAlive;
  unsigned char iGenerationRate;
  unsigned short iMaxCount;
  unsigned char iInitialSpeed;
  unsigned char iLifeTime;
  signed char iGravity;
  unsigned char iRotationSpeed;
  unsigned char iReserved;  // loaded, copied and saved; read by nothing
  unsigned char iInitialSpeedRandom;
  unsigned char iLifeTimeRandom;
  unsigned char iGravityRandom;
  unsigned char iRotationSpeedRandom;
  unsigned char iTime1;
  unsigned char iTime2;
  GFXColor aColors[4];
  float aSizes[4];
  float fScale;
  unsigned char iScaleRandom;
};

}  // namespace Veldra::EngineCore
