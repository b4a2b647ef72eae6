#pragma once
// What the `shape` package does to a shape, once for both of its callers: the script bindings and the
// native plug-in callbacks read their arguments their own way and then call these, so that a plug-in
// and a script asking the same thing get the same answer. A null object or instance is allowed
// wherever the caller may have found none, and changes nothing.
//
// Names of materials and maps arrive as the running model sees them (its namespaces in front); an
// empty name means no name.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

class GFXCurve;
class GFXMaterial;
class GFXSkinningData;
class MOVMovie;
class Resource;

namespace ShapeOperations {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// The shape --------------------------------------------------------------------------------------

// Inline: a plug-in overriding a colour on a thousand objects a frame pays for these on every call.

// The object when it has shape attributes; null otherwise. An object holds its shape attributes
// only while its type has the shape bit (they are made before the bit is set and destroyed before it
// is cleared), so the attributes alone tell: the type word sits on another cache line.
inline Object* AsShape(Object* pObject) { return pObject && pObject->GetShapeAttributes() ? pObject : nullptr; }
inline ObjectShapeAttributes* GetShape(Object* pObject) { return AsShape(pObject) ? pObject->GetShapeAttributes() : nullptr; }
inline GFXMeshInstance* GetInstance(Object* pObject) {
  ObjectShapeAttributes* pShape = GetShape(pObject);
  return pShape ? pShape->GetMeshInstance() : nullptr;
}
// The subset count of the instance's mesh; 0 without a mesh.
inline unsigned int GetSubsetCount(GFXMeshInstance const* pInstance) {
  return pInstance && pInstance->GetMesh() ? pInstance->GetMesh()->GetSubsetCount() : 0u;
}
// Whether a per-subset setter may write the index: only below the subset count, since every write
// grows the instance's tables to the index and one from a negative number would ask for about 2^32
// records.
inline bool AcceptsSubsetIndex(GFXMeshInstance const* pInstance, unsigned int iIndex) { return iIndex < GetSubsetCount(pInstance); }
// The resource of that type under the name, with one reference for the caller; null for an empty
// name or none found.
Resource* GetNamedResource(int iType, String const& sName);
// 0 at or below 0 (and for NaN), 1 at or above 1.
inline float Clamp01(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

// The mesh -----------------------------------------------------------------------------------------

// Per subset, the index count of its base index buffer, else its vertex count, in whole triangles;
// the primitive type is not consulted.
unsigned int GetTriangleCount(GFXMeshInstance const* pInstance);
unsigned int GetVertexCount(GFXMeshInstance const* pInstance);
// The object becomes a shape when it is not one; an existing instance keeps its materials and
// overrides and takes a new empty mesh that nothing else uses.
bool CreateRuntimeMesh(Object* pObject);
// With either flag: scripts have always turned culling on with false too.
void EnableFrustumCulling(GFXMeshInstance* pInstance);

// Materials and overrides ------------------------------------------------------------------------

void SetSubsetMaterial(GFXMeshInstance* pInstance, unsigned int iSubset, String const& sName);
// Needs at least one subset; a name that finds nothing changes nothing.
void SetMeshMaterial(GFXMeshInstance* pInstance, String const& sName);
GFXMaterial const* GetSubsetMaterial(GFXMeshInstance const* pInstance, unsigned int iSubset);
// The text as it is, without the running model's namespaces; case counts.
bool CompareSubsetMaterial(GFXMeshInstance const* pInstance, unsigned int iSubset, char const* pName);

// Red, green, blue and the factor, each clamped to 0..1; the factor rides in the alpha byte. The
// colour's own conversion saturates each byte the same way, so no clamp runs before it.
inline GFXColor WeightedColor(float r, float g, float b, float fFactor) { return GFXColor(r, g, b, fFactor); }
using ColorSetter = void (GFXMeshInstance::*)(unsigned int, GFXColor);
using ColorGetter = GFXColor (GFXMeshInstance::*)(unsigned int) const;
using ScalarSetter = void (GFXMeshInstance::*)(unsigned int, float, float);
inline void OverrideSubsetColor(GFXMeshInstance* pInstance, unsigned int iSubset, ColorSetter pSet, GFXColor oColor) {
  if (AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, oColor);
}
void OverrideMeshColor(GFXMeshInstance* pInstance, ColorSetter pSet, GFXColor oColor);
void OverrideSubsetScalar(GFXMeshInstance* pInstance, unsigned int iSubset, ScalarSetter pSet, float fValue, float fFactor);

// Maps -------------------------------------------------------------------------------------------

// The kind a map override looks its name up as when the call gives none.
constexpr unsigned int kDefaultMapKind = 1;
// An empty name empties the slot whatever the kind; a kind outside 1 to 5, or a name that finds
// nothing, leaves it as it was.
void OverrideSubsetMap(GFXMeshInstance* pInstance, unsigned int iSubset, GFXMeshInstance::MapSlot eSlot, String const& sName,
                       unsigned int iKind);
// The map is looked up once and given to every subset; needs at least one subset.
void OverrideMeshMap(GFXMeshInstance* pInstance, GFXMeshInstance::MapSlot eSlot, String const& sName, unsigned int iKind);
struct Map {
  Resource const* pMap = nullptr;
  unsigned int iKind = 0;
};
// The map of the subset's own material in that slot and its kind; none and 0 without one.
Map GetMaterialMap(GFXMeshInstance const* pInstance, unsigned int iSubset, GFXMeshInstance::MapSlot eSlot);
// The overriding map of that slot and its kind; none and 0 without one.
Map GetOverrideMap(GFXMeshInstance const* pInstance, unsigned int iSubset, GFXMeshInstance::MapSlot eSlot);

using UVSetter = void (GFXMeshInstance::*)(unsigned int, Vector2 const&);
using UVRotationSetter = void (GFXMeshInstance::*)(unsigned int, Vector3 const&);
void SetUV(GFXMeshInstance* pInstance, unsigned int iSubset, UVSetter pSet, Vector2 const& v);
// The angle is given in degrees and kept in radians, the way it reads back.
void SetUVRotation(GFXMeshInstance* pInstance, unsigned int iSubset, UVRotationSetter pSet, float fCenterU, float fCenterV,
                   float fDegrees);

// The movie of the first colour map: the one overridden onto it, else the material's own; only for a
// subset that has a material.
MOVMovie* FindEffectMap0Movie(GFXMeshInstance const* pInstance, unsigned int iSubset);
// A negative tolerance (or NaN) switches the key off; otherwise the tolerance rides in the alpha byte.
void SetMovieTransparentColor(MOVMovie* pMovie, float r, float g, float b, float fTolerance);

// Skeleton ---------------------------------------------------------------------------------------

GFXSkinningData* GetSkinning(GFXMeshInstance const* pInstance);
char const* GetSkeletonName(GFXMeshInstance const* pInstance);
unsigned int GetJointCount(GFXMeshInstance const* pInstance);
// Only the low 8 bits of the index count: 256 names joint 0.
char const* GetJointNameAt(GFXMeshInstance const* pInstance, unsigned int iJoint);

// A joint of a skinned shape found by name; skinning data without a skeleton has no joints.
struct Joint {
  Object* pObject = nullptr;
  GFXSkinningData* pSkinning = nullptr;
  unsigned char iIndex = 0;
};
bool FindJoint(Object* pObject, char const* pName, Joint& oJoint);

// Spaces: 0 the scene's, 1 the parent's, anything else the object's own (no conversion).
// Each write takes the write lock, poses the skeleton again on unlock and makes the object's box stale.
void OverrideJointTranslation(Joint const& oJoint, Vector3 v, int iSpace, float fFactor);
// Euler degrees turned the package's way (negated).
void OverrideJointRotation(Joint const& oJoint, Vector3 const& vDegrees, int iSpace, float fFactor);
void SetJointRuntimeTranslation(Joint const& oJoint, Vector3 const& v);
void SetJointRuntimeRotation(Joint const& oJoint, Vector3 const& vDegrees);
void SetJointRuntimeScale(Joint const& oJoint, Vector3 const& v);
Vector3 GetJointTranslation(Joint const& oJoint, int iSpace);
Quaternion GetJointRotation(Joint const& oJoint, int iSpace);
// The rotation as the package's Euler degrees.
Vector3 GetJointAngles(Joint const& oJoint, int iSpace);
Vector3 GetJointAxis(Joint const& oJoint, int iSpace, Vector3 const& vUnit);
// "" for a root joint.
char const* GetJointParentName(Joint const& oJoint);
// The master's joint updates drive the object; both must be skinned shapes.
void AddCloneModifier(Object* pObject, Object* pMaster);

// Curves -----------------------------------------------------------------------------------------

// The only operation besides CreateRuntimeMesh that makes a shape of another object. The type is
// stored as its low 8 bits, unchecked.
bool AddCurve(Object* pObject, unsigned int iType);
// The curve at the index; with bNeedsFlag, only once the shape has ever had curves.
GFXCurve* GetCurve(Object* pObject, unsigned int iCurve, bool bNeedsFlag = false);
void RemoveCurve(Object* pObject, unsigned int iCurve);
unsigned int GetCurveCount(Object* pObject);
void AddCurvePoint(Object* pObject, unsigned int iCurve, Vector3 const& v);
void RemoveCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint);
// Zero when the curve or the point does not exist.
unsigned int GetCurvePointCount(Object* pObject, unsigned int iCurve);
Vector3 GetCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint);
// The curve's box is left as it was.
void SetCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint, Vector3 const& v);
// Red, green and blue change; the opacity byte stays.
void SetCurveColor(Object* pObject, unsigned int iCurve, bool bStart, float r, float g, float b);
void SetCurveOpacity(Object* pObject, unsigned int iCurve, bool bStart, float fOpacity);
// Red, green and blue of that end; zeros without the curve.
Vector3 GetCurveColor(Object* pObject, unsigned int iCurve, bool bStart);
// The position at the parameter (limited to 0..1) and the colour ramped between the ends in floats:
// x, y, z, r, g, b, a; seven zeros without the curve.
void EvaluateCurve(Object* pObject, unsigned int iCurve, float fFactor, float (&aOut)[7]);

}  // namespace ShapeOperations
}  // namespace Veldra::EngineCore
