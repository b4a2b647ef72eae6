#pragma once
// Walks a scene's objects of one kind: through the fast-access set of an attribute kind or a
// controller (in address order), or through the objects table (in ascending ID order) for any other
// filter. A small value, copied freely; it reads the walked table's count at each step, so objects
// added behind it are met in the same walk. Removing objects while walking is outside its contract.

#include "LowLevel/Core/PointerHashTable.h"

namespace Veldra::EngineCore {

class Object;
class Scene;

class SceneObjectIterator {
public:
  // Every object (filter 0x7FFFFFFF), from the table.
  explicit SceneObjectIterator(Scene const* pScene);

  // The first object that matches: 0x7FFFFFFF every object, 0 dummy objects only, other filters
  // objects whose type shares a bit. Exactly one attribute bit walks that kind's set.
  Object* GetFirstObject(unsigned int iTypeFilter);
  // The objects with that controller that match the filter.
  Object* GetFirstObjectWithAIController(unsigned int iTypeFilter);
  Object* GetFirstObjectWithAnimController(unsigned int iTypeFilter);
  Object* GetFirstObjectWithDYNController(unsigned int iTypeFilter);
  Object* GetFirstObjectWithNAVController(unsigned int iTypeFilter);
  Object* GetFirstObjectWithSoundController(unsigned int iTypeFilter);
  // Null at the end.
  Object* GetNextObject();

private:
  Object* StartSet(unsigned int iSet, unsigned int iTypeFilter);
  bool Matches(Object const* pObject) const;

  Scene const* pScene;
  unsigned int iIndex;
  unsigned int iFilter;
  PointerHashTable<Object*> const* pSet;  // null: the objects table
};

}  // namespace Veldra::EngineCore
