#pragma once
// A scene, as far as the AI runtime reaches it today: its ID, the objects it holds, found by ID,
// and the IDs of the users in it. The scene subsystem gives scenes their names, files, managers and
// frame; until then a scene counts as loaded and holds its objects without references.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"

namespace Veldra::EngineCore {

class Object;

class Scene {
public:
  Scene() : iID(0) {}
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  // The CRC-32 of the scene's name.
  unsigned int GetID() const { return iID; }
  void SetID(unsigned int iNewID) { iID = iNewID; }
  bool IsLoaded() const { return true; }

  // The object keeps its ID; false when the ID is 0 or used already. The scene becomes the
  // object's scene.
  bool AddObject(Object* pObject);
  // False when the object is not in the scene; otherwise it leaves it and has no scene.
  bool RemoveObject(Object* pObject);
  Object* GetObjectWithID(unsigned int iObjectID) const;

  // The users in the scene, by user ID.
  bool AddUserID(unsigned int iUserID) { return oUserIDs.Add(iUserID, iUserID); }
  void RemoveUserID(unsigned int iUserID) { oUserIDs.Remove(iUserID); }
  bool HasUserID(unsigned int iUserID) const { return oUserIDs.Contains(iUserID); }

private:
  unsigned int iID;
  IntegerHashTable<Object*> oObjects;         // by object ID; not counted
  IntegerHashTable<unsigned int> oUserIDs;    // key and value the user ID
};

}  // namespace Veldra::EngineCore
