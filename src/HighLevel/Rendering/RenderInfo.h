#pragma once
// The renderer's draw record: one mesh subset, particle emitter or trail of one object, with what the
// passes sort and batch it by. Records hold plain pointers: the objects, instances and materials stay
// owned by the scene and its resources and must live until the view that listed them is drawn.
//
// The sort orders compare key by key; pointers compare as unsigned addresses, which keeps the
// records of one material or one object together without giving the groups any meaningful order.
// The sorts are not stable: records equal in every key of their order come out in either order.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class GFXMaterial;
class GFXMeshInstance;
class GFXParticleSystemInstance;
class GFXPolygonTrailInstance;
class Object;

class RenderInfo {
public:
  enum Flag : unsigned char { kFlagBatchable = 0x02, kFlagHasColorVB = 0x04 };
  // Opaque records of occluders sort ahead of every material priority (0 to 255).
  static constexpr unsigned short kOccluderPriority = 256;
  static constexpr unsigned short kTrailPriority = 127;

  // Every field zero.
  RenderInfo() = default;
  // A mesh subset in the opaque or translucent list.
  RenderInfo(Object* pObject, GFXMeshInstance* pInstance, unsigned char iVertexFormat, unsigned int iSubsetIndex,
             GFXMaterial* pMaterial, unsigned short iPriority, float fSqrDistance, float fScreenSize,
             float fFadeFactor, bool bBatchable, bool bHasColorVB)
      : iFlags(static_cast<unsigned char>((bBatchable ? kFlagBatchable : 0) | (bHasColorVB ? kFlagHasColorVB : 0))),
        iVertexFormat(iVertexFormat),
        iPriority(iPriority),
        pObject(pObject),
        pMaterial(pMaterial),
        pInstance(pInstance),
        iSubsetIndex(iSubsetIndex),
        fSqrDistance(fSqrDistance),
        fScreenSize(fScreenSize),
        fFadeFactor(fFadeFactor) {}
  // A shadow receiver's subset: the other fields zero.
  RenderInfo(Object* pObject, GFXMeshInstance* pInstance, unsigned int iSubsetIndex, float fScreenSize)
      : pObject(pObject), pInstance(pInstance), iSubsetIndex(iSubsetIndex), fScreenSize(fScreenSize) {}
  // A live particle emitter or trail.
  RenderInfo(Object* pObject, GFXParticleSystemInstance* pEmitter, unsigned short iPriority, float fFadeFactor)
      : iPriority(iPriority), pObject(pObject), pInstance(pEmitter), fFadeFactor(fFadeFactor) {}
  RenderInfo(Object* pObject, GFXPolygonTrailInstance* pTrail, unsigned short iPriority, float fFadeFactor)
      : iPriority(iPriority), pObject(pObject), pInstance(pTrail), fFadeFactor(fFadeFactor) {}

  bool IsBatchable() const { return (iFlags & kFlagBatchable) != 0; }
  bool HasColorVB() const { return (iFlags & kFlagHasColorVB) != 0; }
  GFXMeshInstance* GetMeshInstance() const { return static_cast<GFXMeshInstance*>(pInstance); }
  GFXParticleSystemInstance* GetParticleEmitter() const { return static_cast<GFXParticleSystemInstance*>(pInstance); }
  GFXPolygonTrailInstance* GetPolygonTrail() const { return static_cast<GFXPolygonTrailInstance*>(pInstance); }

  // The orders, each a strict "comes before" of two records.
  // Priority descending, material, distance ascending (near first), object, subset.
  static bool MaterialFirst(RenderInfo const& a, RenderInfo const& b);
  // Priority descending, distance ascending, object, subset: opaque records on both back ends.
  static bool DistanceFirst(RenderInfo const& a, RenderInfo const& b);
  // Priority descending, distance descending (far first), object, subset: translucent records.
  static bool BackToFront(RenderInfo const& a, RenderInfo const& b);
  // Priority descending, object: particle and trail records.
  static bool SfxOrder(RenderInfo const& a, RenderInfo const& b);
  static void Sort(Array<RenderInfo>& aRecords, bool (*pComesBefore)(RenderInfo const&, RenderInfo const&));

  unsigned char iFlags = 0;
  unsigned char iVertexFormat = 0;  // of the vertex buffer the subset is drawn from
  unsigned short iPriority = 0;
  Object* pObject = nullptr;
  GFXMaterial* pMaterial = nullptr;
  void* pInstance = nullptr;  // a mesh instance, particle emitter or trail, by the list it is in
  unsigned int iSubsetIndex = 0;
  float fSqrDistance = 0.0f;  // from the camera to the centre of the object's bounding sphere
  float fScreenSize = 0.0f;
  float fFadeFactor = 0.0f;
};

}  // namespace Veldra::EngineCore
