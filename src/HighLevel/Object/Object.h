#pragma once
// The scene node, as far as the game runtime uses it today: its type bits, behaviour flags and
// state bits, its ID, scene, parent, model and transform, the group attribute (its sub-objects), the
// shape attribute (its mesh instance) and the AI controller. The other attribute kinds are type bits
// without data until the scene subsystem gives them theirs; the animation, navigation, dynamics and
// sound controllers do not exist yet.
//
// Counted: the creator holds the first reference; a parent holds one on each child and a scene one
// on each of its objects. The last Release gives a pooled object's slot back to the object factory
// and frees any other. Objects are made by the object factory only. Main thread only.

#include "HighLevel/Object/Transform.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AIController;
class ObjectCameraAttributes;
class ObjectColliderAttributes;
class ObjectFactory;
class ObjectGroupAttributes;
class ObjectLightAttributes;
class ObjectModel;
class ObjectOccluderAttributes;
class ObjectProjectorAttributes;
class ObjectReflectorAttributes;
class ObjectSensorAttributes;
class ObjectSfxAttributes;
class ObjectShapeAttributes;
class Scene;

class Object : public RefCounter {
public:
  enum Type : unsigned int {
    kTypeCamera = 0x1,
    kTypeGroup = 0x2,
    kTypeLight = 0x4,
    kTypeSfx = 0x8,
    kTypeShape = 0x10,
    kTypeSensor = 0x20,
    kTypeOccluder = 0x40,
    kTypeCollider = 0x80,
    kTypeReflector = 0x100,
    kTypeProjector = 0x200,
    kTypeAll = 0x7FFFFFFF,
  };
  enum Flag : unsigned int {
    kFlagTemporary = 0x4,  // a user's main object or camera; not saved by its group
    kFlagHasParent = 0x20,
    kFlagHasAIController = 0x40,
    kFlagHasAnimController = 0x80,
    kFlagHasNAVController = 0x100,
    kFlagHasDYNController = 0x200,
    kFlagHasSoundController = 0x400,
    kFlagAIRunsWhileInactive = 0x8000,  // messages reach its AI while the object is inactive
  };
  enum State : unsigned int {
    kStateActive = 0x1,
    kStateToBeDeleted = 0x2,  // a runtime object whose destruction waits for the end of the frame
  };
  // IDs with this bit belong to objects the game creates while it runs.
  static constexpr unsigned int kRuntimeIDFlag = 0x80000000;

  // A dummy object (type 0), active, ID 0, count 1; for the object factory and its pool.
  Object();
  // Forgets the model, destroys the attributes (the sub-objects are let go) and the AI controller.
  ~Object() override;
  Object(Object const&) = delete;
  Object& operator=(Object const&) = delete;

  void Release() override;
  static ObjectFactory* GetFactory();

  unsigned int GetID() const { return iID; }
  void SetID(unsigned int iNewID) { iID = iNewID; }
  static bool IsRuntimeID(unsigned int iObjectID) { return (iObjectID & kRuntimeIDFlag) != 0; }
  bool IsRuntime() const { return IsRuntimeID(iID); }
  unsigned int GetType() const { return iType; }
  // True for kTypeAll; for 0 only when the type is 0; else when the type shares a bit with it.
  bool IsKindOf(unsigned int iKind) const;

  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iBits) { iFlags |= iBits; }
  void UnsetFlags(unsigned int iBits) { iFlags &= ~iBits; }
  bool HasParent() const { return (iFlags & kFlagHasParent) != 0; }
  bool HasAIController() const { return (iFlags & kFlagHasAIController) != 0; }
  bool CanHandleAIEventsWhenInactive() const { return (iFlags & kFlagAIRunsWhileInactive) != 0; }

  bool IsActive() const { return (iState & kStateActive) != 0; }
  void SetActive(bool bActive) { SetState(kStateActive, bActive); }
  bool IsToBeDeleted() const { return (iState & kStateToBeDeleted) != 0; }
  // Only a runtime object can be marked; false always clears the mark.
  void SetToBeDeleted(bool bToBeDeleted) { SetState(kStateToBeDeleted, bToBeDeleted && IsRuntime()); }

  Scene* GetScene() const { return pScene; }
  Object* GetParent() const { return pParent; }
  ObjectModel* GetModel() const { return pModel; }
  // Holds one reference of the model, except on the model's own default object. True.
  bool SetModel(ObjectModel* pNewModel);
  Transform& GetTransform() { return oTransform; }
  Transform const& GetTransform() const { return oTransform; }

  // Attributes: one per type bit. Creating answers true even when an attribute could not be made
  // (its bit then stays clear).
  bool CreateAttributes(unsigned int iTypes);
  void DestroyAttributes(unsigned int iTypes);
  // One getter per kind, null when the object does not carry it.
  ObjectCameraAttributes* GetCameraAttributes() const { return pCameraAttributes; }
  ObjectGroupAttributes* GetGroupAttributes() const { return pGroupAttributes; }
  ObjectLightAttributes* GetLightAttributes() const { return pLightAttributes; }
  ObjectSfxAttributes* GetSfxAttributes() const { return pSfxAttributes; }
  ObjectShapeAttributes* GetShapeAttributes() const { return pShapeAttributes; }
  ObjectSensorAttributes* GetSensorAttributes() const { return pSensorAttributes; }
  ObjectOccluderAttributes* GetOccluderAttributes() const { return pOccluderAttributes; }
  ObjectColliderAttributes* GetColliderAttributes() const { return pColliderAttributes; }
  ObjectReflectorAttributes* GetReflectorAttributes() const { return pReflectorAttributes; }
  ObjectProjectorAttributes* GetProjectorAttributes() const { return pProjectorAttributes; }
  // The group's sub-objects; 0 without a group attribute. The index is not tested.
  unsigned int GetChildCount() const;
  Object* GetChildAt(unsigned int iIndex) const;

  // Makes the controller (owned) with this object as its object; true at once when the object has
  // one (a second would lose the first and its instances). False, flag clear, when it cannot be made.
  bool CreateAIController();
  void DestroyAIController();
  AIController* GetAIController() const { return pAIController; }

  // The source's state, transform, behaviour flags, AI controller and attributes, a group's
  // sub-objects copied deep (and with bCopyModel its model); ID, parent, scene and count stay. True.
  bool Copy(Object const* pSource, bool bCopyModel);
  // Brings the transforms of the object and its sub-objects up to date (all of them with bForce);
  // true when one changed.
  bool Update(bool bForce);
  // The object's activation as the scene sends it: the AI controller is told.
  void OnActivate();
  void OnDeactivate();
  // The AI step of the object's frame.
  void RunOneFrame(float fElapsedSeconds);

  // What the object's AI controller refers to (and first, for an object made from a model, what
  // the model's default object refers to unless bSkipModelObjects). True when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified,
                                 bool bSkipModelObjects) const;
  // The object's model (unless it is the model's default object), then what the sub-objects
  // refer to. True when anything was added.
  bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aList) const;

protected:
  friend class ObjectGroupAttributes;
  friend class Scene;

  // A parent holds one reference on its child; with bKeepGlobal the child keeps its place.
  void SetParent(Object* pNewParent, bool bKeepGlobal);
  // A scene holds one reference on its object.
  void SetScene(Scene* pNewScene);

private:
  void SetState(unsigned int iBits, bool bSet) { iState = bSet ? (iState | iBits) : (iState & ~iBits); }
  bool IsDefaultObjectOf(ObjectModel const* pOfModel) const;

  unsigned int iType;
  unsigned int iFlags;
  unsigned int iState;
  unsigned int iID;
  ObjectModel* pModel;  // counted, except on the model's default object
  Object* pParent;      // not counted: the parent's link holds this object
  Scene* pScene;        // not counted
  Transform oTransform;
  // Owned, one per type bit; null when the bit is clear.
  ObjectCameraAttributes* pCameraAttributes = nullptr;
  ObjectGroupAttributes* pGroupAttributes;
  ObjectLightAttributes* pLightAttributes = nullptr;
  ObjectSfxAttributes* pSfxAttributes = nullptr;
  ObjectShapeAttributes* pShapeAttributes;
  ObjectSensorAttributes* pSensorAttributes = nullptr;
  ObjectOccluderAttributes* pOccluderAttributes = nullptr;
  ObjectColliderAttributes* pColliderAttributes = nullptr;
  ObjectReflectorAttributes* pReflectorAttributes = nullptr;
  ObjectProjectorAttributes* pProjectorAttributes = nullptr;
  AIController* pAIController;              // owned
};

}  // namespace Veldra::EngineCore
