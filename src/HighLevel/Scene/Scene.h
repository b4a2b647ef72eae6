#pragma once
// A level, as far as the game runtime uses one today: its name and ID (the CRC-32 of the name), its
// objects by ID, its active camera, the IDs of the users in it, whether it is loaded, and its
// preloading. Scene files, sectors, physics, sound, rendering settings and the scene frame come with
// the scene subsystem: a scene loads when its file exists and reads nothing of it yet.
//
// Counted: the scene factory hands out references and lists the scene until its last reference
// goes. A scene holds one reference on each of its objects and on its active camera.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class Object;
class ObjectModel;
class SceneFactory;

class Scene : public RefCounter {
public:
  // Scene files are named after the scene with this extension, under the factory's root folder.
  static constexpr char const kFileExtension[] = "scn";

  // Count 1, not loaded, empty; made by the scene factory.
  explicit Scene(String const& sSceneName);
  // Clears the scene.
  ~Scene() override;
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  // At zero the scene leaves the kernel's factory and is destroyed.
  void Release() override;
  static SceneFactory* GetFactory();

  String const& GetName() const { return sName; }
  unsigned int GetID() const { return iID; }

  // True when the scene's file "<root folder><name>.scn" opens; nothing of it is read yet.
  bool Load();
  // Puts a loaded scene back to its state for a new run; nothing to put back yet.
  void Reinit() {}
  // Lets every object and the active camera go and marks the scene not loaded; the scene stays.
  void Clear();
  bool IsLoaded() const { return bLoaded; }

  // Objects --------------------------------------------------------------------------------------
  // Takes a reference and becomes the object's scene; with bNewID the object is numbered from the
  // scene's own counter, else it keeps its ID. A group's sub-objects are added too. False for null,
  // an ID of 0 or one already used, or an object in another scene.
  bool AddObject(Object* pObject, bool bNewID);
  // Gives the object's reference back; with bRecursive a group's sub-objects leave too, else they
  // are detached from the group and stay. False, with the warning "Trying to remove an object which
  // is not in the scene (ID:%x)" (category 1), when the object is not in the scene.
  bool RemoveObject(Object* pObject, bool bRecursive);
  Object* GetObjectWithID(unsigned int iObjectID) const;
  unsigned int GetObjectCount() const { return oObjects.GetCount(); }
  // Clears the active bit of every active object, telling its AI controller.
  void DeactivateAllObjects();
  // Holds one reference of the camera; the same camera changes nothing.
  void SetActiveCamera(Object* pCamera);
  Object* GetActiveCamera() const { return pActiveCamera; }

  // Users in the scene ------------------------------------------------------------------------
  bool AddUserID(unsigned int iUserID) { return oUserIDs.Add(iUserID, iUserID); }
  void RemoveUserID(unsigned int iUserID) { oUserIDs.Remove(iUserID); }
  void RemoveAllUserIDs() { oUserIDs.RemoveAll(true); }
  bool HasUserID(unsigned int iUserID) const { return oUserIDs.Contains(iUserID); }
  unsigned int GetUserCount() const { return oUserIDs.GetCount(); }
  // The index is not tested.
  unsigned int GetUserIDAt(unsigned int iIndex) const { return *oUserIDs.GetKeyAt(iIndex); }

  // One frame of the scene: physics, activation, objects, camera, sensors and music come with the
  // scene subsystem; nothing runs yet.
  void RunOneFrame(float) {}

  // Preloading: the scene's content is made ready ahead of its use, one step per call.
  bool StartPreloading();
  float StepPreloading();
  void StopPreloading();
  bool IsPreloading() const { return bPreloading; }
  // 0 to 1.
  float GetPreloadingStatus() const { return fPreloadingStatus; }

  // What the objects of the kinds in the mask refer to. True when anything was added.
  bool SearchReferencedResources(unsigned int iObjectTypes, int iType, Array<ResourceRef>& aList,
                                 bool bOnlyModified, bool bNested, bool bSkipModelObjects) const;
  bool SearchReferencedObjectModels(unsigned int iObjectTypes, Array<ObjectModel*>& aList, bool bFlag) const;

private:
  // Adds the object and its sub-objects, numbering them from the counter with bNewID.
  bool AddObjectRecursive(Object* pObject, bool bNewID);
  void RemoveObjectRecursive(Object* pObject);

  String sName;
  unsigned int iID;
  IntegerHashTable<Object*> oObjects;     // each holds one reference (through the object's scene link)
  IntegerHashTable<unsigned int> oUserIDs;  // by user ID
  Object* pActiveCamera;                  // counted
  unsigned int iNextObjectID;
  bool bLoaded;
  bool bPreloading;
  float fPreloadingStatus;
};

}  // namespace Veldra::EngineCore
