#pragma once
// The scene node: its type bits (one per attribute it carries), behaviour flags and state bits, its
// ID and scene sector, its model, parent and scene, its transform, its bounding box and sphere, the
// settings by which the scene activates it and fades it with distance, up to ten attributes and up
// to five controllers. Every change of the object (model, parent, scene, update, re-initialisation)
// is forwarded to its attributes in type-bit order, camera first and projector last.
//
// Counted: the creator holds the first reference; a parent holds one on each child and a scene one
// on each of its objects. The last Release gives a pooled object's slot back to the object factory
// and frees any other. Objects are made by the object factory only. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AIController;
class AnimController;
class DYNController;
class File;
class Frustum;
class NAVController;
class ObjectAttributes;
class ObjectCameraAttributes;
class ObjectColliderAttributes;
class ObjectEditionData;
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
class SoundController;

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
  static constexpr unsigned int kAttributeKindCount = 10;
  enum Flag : unsigned int {
    kFlagVisible = 0x1,
    kFlagDistanceAutoActivation = 0x2,
    kFlagTemporary = 0x4,  // a user's main object or camera; not saved by its group
    kFlagDistanceClipping = 0x8,
    kFlagEditionSpecific = 0x10,
    kFlagHasParent = 0x20,
    kFlagHasAIController = 0x40,
    kFlagHasAnimController = 0x80,
    kFlagHasNAVController = 0x100,
    kFlagHasDYNController = 0x200,
    kFlagHasSoundController = 0x400,
    kFlagNotOccludable = 0x800,
    kFlagNotReflectable = 0x1000,
    kFlagNotRefractable = 0x2000,
    kFlagFrustumAutoActivation = 0x4000,
    kFlagAIRunsWhileInactive = 0x8000,  // messages reach its AI while the object is inactive
  };
  static constexpr unsigned int kControllerFlags = kFlagHasAIController | kFlagHasAnimController |
                                                   kFlagHasNAVController | kFlagHasDYNController |
                                                   kFlagHasSoundController;
  enum State : unsigned int {
    kStateActive = 0x1,
    kStateToBeDeleted = 0x2,  // a runtime object whose destruction waits for the end of the frame
    kStateBoundingBoxOutOfDate = 0x4,
  };
  // IDs with this bit belong to objects the game creates while it runs.
  static constexpr unsigned int kRuntimeIDFlag = 0x80000000;
  static constexpr unsigned int kNoSector = 0xFFFFFFFF;

  // The head of an object record.
  struct FileHeader {
    unsigned int iType = 0;
    unsigned char iVersion = 0;
    unsigned char iReserved = 0;
    unsigned short iReserved2 = 0;
  };
  // The version Save writes.
  static constexpr unsigned char kFileVersion = 42;
  // Group records nest; deeper ones are skipped with a warning, so that a damaged file cannot
  // exhaust the stack.
  static constexpr unsigned int kMaxRecordDepth = 64;

  // A dummy object (type 0), active, ID 0, count 1; in editor mode it has edition data.
  Object();
  // Forgets the model, destroys the attributes (the sub-objects are let go), the edition data and the
  // controllers.
  ~Object() override;
  Object(Object const&) = delete;
  Object& operator=(Object const&) = delete;

  void Release() override;
  static ObjectFactory* GetFactory();

  // Identity ------------------------------------------------------------------------------------
  unsigned int GetID() const { return iID; }
  void SetID(unsigned int iNewID) { iID = iNewID; }
  static bool IsRuntimeID(unsigned int iObjectID) { return (iObjectID & kRuntimeIDFlag) != 0; }
  bool IsRuntime() const { return IsRuntimeID(iID); }
  unsigned int GetType() const { return iType; }
  // True for kTypeAll; for 0 only when the type is 0; else when the type shares a bit with it.
  bool IsKindOf(unsigned int iKind) const;
  // False without a parent, else IsKindOf on the parent.
  bool IsParentKindOf(unsigned int iKind) const;
  unsigned int GetSector() const {
    RefreshBounds();
    return iSector;
  }
  // Kept by the scene's sector manager.
  void SetSector(unsigned int iNewSector) { iSector = iNewSector; }
  void* GetUserData() const { return pUserData; }
  void SetUserData(void* pData) { pUserData = pData; }
  ObjectEditionData* GetEditionData() const { return pEditionData; }
  // The name the edition data keeps; empty without edition data.
  char const* GetEditionName() const;

  // Flags ---------------------------------------------------------------------------------------
  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iBits) { iFlags |= iBits; }
  void UnsetFlags(unsigned int iBits) { iFlags &= ~iBits; }
  bool HasParent() const { return (iFlags & kFlagHasParent) != 0; }
  bool HasAIController() const { return (iFlags & kFlagHasAIController) != 0; }
  bool HasAnimController() const { return (iFlags & kFlagHasAnimController) != 0; }
  bool HasNAVController() const { return (iFlags & kFlagHasNAVController) != 0; }
  bool HasDYNController() const { return (iFlags & kFlagHasDYNController) != 0; }
  bool HasSoundController() const { return (iFlags & kFlagHasSoundController) != 0; }
  void SetVisible(bool b) { SetFlag(kFlagVisible, b); }
  // Also every ancestor visible.
  bool IsVisible() const;
  void SetDistanceAutoActivation(bool b) { SetFlag(kFlagDistanceAutoActivation, b); }
  bool UseDistanceAutoActivation() const { return (iFlags & kFlagDistanceAutoActivation) != 0; }
  void SetTemporary(bool b) { SetFlag(kFlagTemporary, b); }
  // Runtime objects are temporary too.
  bool IsTemporary() const { return (iFlags & kFlagTemporary) != 0 || IsRuntime(); }
  void SetUseDistanceClipping(bool b) { SetFlag(kFlagDistanceClipping, b); }
  bool UseDistanceClipping() const { return (iFlags & kFlagDistanceClipping) != 0; }
  void SetEditionSpecific(bool b) { SetFlag(kFlagEditionSpecific, b); }
  bool IsEditionSpecific() const { return (iFlags & kFlagEditionSpecific) != 0; }
  void SetOccludable(bool b) { SetFlag(kFlagNotOccludable, !b); }
  // Its own flag only: occlusion is not inherited.
  bool IsOccludable() const { return (iFlags & kFlagNotOccludable) == 0; }
  void SetReflectable(bool b) { SetFlag(kFlagNotReflectable, !b); }
  // False also when the parent is not reflectable.
  bool IsReflectable() const;
  void SetRefractable(bool b) { SetFlag(kFlagNotRefractable, !b); }
  bool IsRefractable() const;
  void SetFrustumAutoActivation(bool b) { SetFlag(kFlagFrustumAutoActivation, b); }
  bool UseFrustumAutoActivation() const { return (iFlags & kFlagFrustumAutoActivation) != 0; }
  void SetCanHandleCustomAIEventsWhenInactive(bool b) { SetFlag(kFlagAIRunsWhileInactive, b); }
  bool CanHandleCustomAIEventsWhenInactive() const { return (iFlags & kFlagAIRunsWhileInactive) != 0; }

  // State ---------------------------------------------------------------------------------------
  bool IsActive() const { return (iState & kStateActive) != 0; }
  void SetActive(bool bActive) { SetState(kStateActive, bActive); }
  bool IsToBeDeleted() const { return (iState & kStateToBeDeleted) != 0; }
  // Only a runtime object can be marked; false always clears the mark.
  void SetToBeDeleted(bool bToBeDeleted) { SetState(kStateToBeDeleted, bToBeDeleted && IsRuntime()); }
  void InvalidateBoundingBox() { iState |= kStateBoundingBoxOutOfDate; }
  // The transform needs no update and the box is current; with bRecursive every child too.
  bool IsUpToDate(bool bRecursive) const;
  // The model's ready flag; true without a model.
  bool IsReady() const;

  // Links ---------------------------------------------------------------------------------------
  Scene* GetScene() const { return pScene; }
  Object* GetParent() const { return pParent; }
  // True when this object is found walking up from the other (the other itself not included).
  bool IsAncestorOf(Object const* pOther) const;
  ObjectModel* GetModel() const { return pModel; }
  bool HasModel() const { return pModel != nullptr; }
  // Holds one reference of the model, except on the model's own default object; the attributes are
  // told. True.
  bool SetModel(ObjectModel* pNewModel);
  void DetachModel() { SetModel(nullptr); }
  // Makes a model of the object's type from this object. An object that has a model keeps it: the
  // warning "Trying to create a model for object '%s' that have already a model" (category 0) and
  // true. False when no model can be made.
  bool CreateModel();
  // Copies the model's default object's status flags, distances, attributes and controllers, then
  // updates. False without a model or default object.
  bool UpdateFromModel();
  Transform& GetTransform() { return oTransform; }
  Transform const& GetTransform() const { return oTransform; }

  // Placement -----------------------------------------------------------------------------------
  // Worked out on the first read after an update that changed the object: most updated objects are
  // never asked in between, and a group's box would otherwise be redone with every child's move.
  Box const& GetBoundingBox() const {
    RefreshBounds();
    return oBoundingBox;
  }
  Sphere const& GetBoundingSphere() const {
    RefreshBounds();
    return oBoundingSphere;
  }
  float SqrDistTo(Vector3 const& vPoint) const;
  float DistTo(Vector3 const& vPoint) const;
  float FastDistTo(Vector3 const& vPoint) const { return DistTo(vPoint); }
  bool IsInFrustum(Frustum const& oFrustum) const;

  // Distance settings -----------------------------------------------------------------------------
  float GetAutoActivationDistance() const { return fAutoActivationDistance; }
  void SetAutoActivationDistance(float f) { fAutoActivationDistance = f; }
  float GetDistanceClippingThresholdIn() const { return fClippingThresholdIn; }
  void SetDistanceClippingThresholdIn(float f) { fClippingThresholdIn = f; }
  float GetDistanceClippingThresholdOut() const { return fClippingThresholdOut; }
  void SetDistanceClippingThresholdOut(float f) { fClippingThresholdOut = f; }
  float GetDistanceClippingFadeTime() const { return fFadeTime; }
  void SetDistanceClippingFadeTime(float f) { fFadeTime = f; }
  float GetDistanceClippingFadeCursor() const { return fFadeCursor; }
  void SetDistanceClippingFadeCursor(float f) { fFadeCursor = f; }
  float GetDistanceClippingFadeOpacity() const { return fFadeOpacity; }
  // Moves the fade towards shown or hidden by the distance from the camera; nothing without the
  // distance-clipping flag.
  void UpdateDistanceClipping(float fDistance, float fElapsedSeconds);

  // Attributes ----------------------------------------------------------------------------------
  // One per type bit, made and destroyed in bit order. Creating answers true even when an attribute
  // could not be made (its bit then stays clear).
  bool CreateAttributes(unsigned int iTypes);
  void DestroyAttributes(unsigned int iTypes);
  bool CreateCameraAttributes() { return CreateAttributes(kTypeCamera); }
  bool CreateGroupAttributes() { return CreateAttributes(kTypeGroup); }
  bool CreateLightAttributes() { return CreateAttributes(kTypeLight); }
  bool CreateSfxAttributes() { return CreateAttributes(kTypeSfx); }
  bool CreateShapeAttributes() { return CreateAttributes(kTypeShape); }
  bool CreateSensorAttributes() { return CreateAttributes(kTypeSensor); }
  bool CreateOccluderAttributes() { return CreateAttributes(kTypeOccluder); }
  bool CreateColliderAttributes() { return CreateAttributes(kTypeCollider); }
  bool CreateReflectorAttributes() { return CreateAttributes(kTypeReflector); }
  bool CreateProjectorAttributes() { return CreateAttributes(kTypeProjector); }
  void DestroyCameraAttributes() { DestroyAttributes(kTypeCamera); }
  void DestroyGroupAttributes() { DestroyAttributes(kTypeGroup); }
  void DestroyLightAttributes() { DestroyAttributes(kTypeLight); }
  void DestroySfxAttributes() { DestroyAttributes(kTypeSfx); }
  void DestroyShapeAttributes() { DestroyAttributes(kTypeShape); }
  void DestroySensorAttributes() { DestroyAttributes(kTypeSensor); }
  void DestroyOccluderAttributes() { DestroyAttributes(kTypeOccluder); }
  void DestroyColliderAttributes() { DestroyAttributes(kTypeCollider); }
  void DestroyReflectorAttributes() { DestroyAttributes(kTypeReflector); }
  void DestroyProjectorAttributes() { DestroyAttributes(kTypeProjector); }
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
  // The attribute of the kind with that bit index (0 camera ... 9 projector), null when absent.
  ObjectAttributes* GetAttributesAt(unsigned int iBitIndex) const;
  // The group's sub-objects; 0 without a group attribute. The index is not tested.
  unsigned int GetChildCount() const;
  Object* GetChildAt(unsigned int iIndex) const;

  // Controllers ---------------------------------------------------------------------------------
  // Each makes the controller (owned) with this object as its object. An object that has one keeps
  // it and answers true: a second would lose the first. False, flag clear, when it cannot be made.
  bool CreateAIController();
  bool CreateAnimController();
  bool CreateNAVController();
  bool CreateDYNController();
  bool CreateSoundController();
  void DestroyAIController();
  void DestroyAnimController();
  void DestroyNAVController();
  void DestroyDYNController();
  void DestroySoundController();
  AIController* GetAIController() const { return pAIController; }
  AnimController* GetAnimController() const { return pAnimController; }
  NAVController* GetNAVController() const { return pNAVController; }
  DYNController* GetDYNController() const { return pDYNController; }
  SoundController* GetSoundController() const { return pSoundController; }

  // Copy, frame ---------------------------------------------------------------------------------
  // The source's state, distances, transform, box, status flags, controllers and attributes (a
  // group's sub-objects copied deep), and with bCopyModel its model; ID, parent, scene, count, user
  // data and sector stay. True.
  bool Copy(Object const* pSource, bool bCopyModel);
  // Brings the transforms of the object and its sub-objects up to date (all of them with bForce);
  // true when one changed. A change is told to the attributes and updates the bounding box.
  bool Update(bool bForce);
  // Update run from the top of the hierarchy.
  void UpdateTopLevelParent(bool bForce);
  // The frame of an active object: navigation, sound, animation, AI, then the sfx attribute.
  void RunOneFrame(float fElapsedSeconds, Object const* pCamera = nullptr);
  // Puts the controllers and attributes back for a new run.
  void Reinit();
  // The object's activation as the scene sends it: the AI controller is told.
  void OnActivate();
  void OnDeactivate();

  // What the model's default object (unless bSkipModelObjects), the controllers and the attributes
  // refer to. True when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified,
                                 bool bSkipModelObjects) const;
  // The object's model (unless it is the model's default object) and what its default object refers
  // to, then what the attributes refer to. True when anything was added.
  bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aList) const;

  // Record --------------------------------------------------------------------------------------
  // Reads a whole object record: the header's type replaces the attributes. False only when the
  // header cannot be read.
  bool Load(File& oFile);
  // Writes the record at kFileVersion. True.
  bool Save(File& oFile);

protected:
  friend struct ObjectAttributeKinds;
  friend class ObjectGroupAttributes;
  // The tests' access to the attribute slots, to watch the order of the notifications.
  friend class ObjectTestAccess;
  friend class ObjectModel;
  friend class Scene;

  // Reads the header, old kind numbers mapped to type bits. False when the data ends before it.
  static bool LoadHeader(File& oFile, FileHeader& oHeader);
  // Reads the body of a record of that version, one attribute section per kind the object carries.
  // True.
  bool Load(File& oFile, unsigned char iVersion);
  // The same, one attribute section per kind of the record's type: a kind the object could not
  // make is skipped by its section's size.
  bool Load(File& oFile, unsigned char iVersion, unsigned int iRecordTypes);
  // Drops the type bits whose attribute is missing. True.
  bool CheckIntegrity(bool bFix = true);

  // A parent holds one reference on its child; with bKeepGlobal the child keeps its place.
  void SetParent(Object* pNewParent, bool bKeepGlobal);
  // A scene holds one reference on its object.
  void SetScene(Scene* pNewScene);
  void OnParentChanged();
  void OnModelChanged();
  void OnSceneWillChange();
  void OnSceneChanged();
  void OnUpdate();
  // Rebuilds the box from the attributes' boxes and the sphere from the box.
  void UpdateBoundingBox();

  bool CopyStatusFlags(Object const* pSource);
  bool CopyControllers(Object const* pSource);
  bool CopyAttributes(Object const* pSource);

  // Replaces the edition data by a new record that accepts every move, turn and scale the editor's
  // tools make (none forces a uniform scale). True, also when the record could not be had (the
  // object then has none).
  bool CreateEditionData();
  void DestroyEditionData();

private:
  void SetState(unsigned int iBits, bool bSet) { iState = bSet ? (iState | iBits) : (iState & ~iBits); }
  void SetFlag(unsigned int iBits, bool bSet) { iFlags = bSet ? (iFlags | iBits) : (iFlags & ~iBits); }
  bool IsDefaultObjectOf(ObjectModel const* pOfModel) const;
  // Runs the bounding-box update an earlier Update left for the first reader. The box, sphere and
  // sector are the only fields it writes, and objects live on the heap, never const themselves.
  void RefreshBounds() const {
    if (bBoundsPending) const_cast<Object*>(this)->UpdateBoundingBox();
  }
  // Calls oCall with each attribute present, in type-bit order.
  template <class Call>
  void ForEachAttribute(Call oCall) const {
    // The type bit is set exactly when the attribute exists: most objects carry one kind or none.
    for (unsigned int i = 0; i < kAttributeKindCount; ++i) {
      if (!(iType & (1u << i))) continue;
      if (ObjectAttributes* pAttributes = GetAttributesAt(i)) oCall(pAttributes);
    }
  }
  // Record parts.
  void LoadControllers(File& oFile, unsigned char iVersion);
  void LoadAttributes(File& oFile, unsigned char iVersion, unsigned int iRecordTypes);

  unsigned int iType;
  unsigned int iFlags;
  unsigned int iState;
  unsigned int iID;
  unsigned int iSector;
  float fAutoActivationDistance;
  float fClippingThresholdIn;
  float fClippingThresholdOut;
  float fFadeTime;
  float fFadeCursor;
  float fFadeOpacity;
  ObjectModel* pModel;  // counted, except on the model's default object
  Object* pParent;      // not counted: the parent's link holds this object
  Scene* pScene;        // not counted
  Transform oTransform;
  Box oBoundingBox;
  Sphere oBoundingSphere;
  // An Update changed the object since the box was last worked out: the box, the sphere and the
  // sector wait for their first reader.
  bool bBoundsPending = false;
  // Owned, one per type bit; null when the bit is clear.
  ObjectCameraAttributes* pCameraAttributes = nullptr;
  ObjectGroupAttributes* pGroupAttributes = nullptr;
  ObjectLightAttributes* pLightAttributes = nullptr;
  ObjectSfxAttributes* pSfxAttributes = nullptr;
  ObjectShapeAttributes* pShapeAttributes = nullptr;
  ObjectSensorAttributes* pSensorAttributes = nullptr;
  ObjectOccluderAttributes* pOccluderAttributes = nullptr;
  ObjectColliderAttributes* pColliderAttributes = nullptr;
  ObjectReflectorAttributes* pReflectorAttributes = nullptr;
  ObjectProjectorAttributes* pProjectorAttributes = nullptr;
  // Owned; null when the flag bit is clear.
  AIController* pAIController = nullptr;
  AnimController* pAnimController = nullptr;
  NAVController* pNAVController = nullptr;
  DYNController* pDYNController = nullptr;
  SoundController* pSoundController = nullptr;
  void* pUserData = nullptr;                  // the host's; not owned
  ObjectEditionData* pEditionData = nullptr;  // owned; editor mode only
};

}  // namespace Veldra::EngineCore
