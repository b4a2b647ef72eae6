#pragma once
// The factory of scene objects: every Object is made here, from a pool of 4096 objects made ready
// when the kernel starts, then from the heap once the pool is in use. The last Release of an object
// gives it back here. The kernel owns the one factory.

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Pool.h"

namespace Veldra::EngineCore {

class ObjectModel;

class ObjectFactory {
public:
  static constexpr unsigned int kPoolSize = 4096;

  // Makes the pool; writes "Object Factory created\n" to the debugger output.
  ObjectFactory();
  // Destroys the pool with every pooled object; writes "Object Factory destroyed\n".
  ~ObjectFactory();
  ObjectFactory(ObjectFactory const&) = delete;
  ObjectFactory& operator=(ObjectFactory const&) = delete;

  // A new object with one reference and the attributes of the type bits; an ID other than 0 numbers
  // it and its sub-objects. Null when the pool is in use and the heap fails.
  Object* CreateObject(unsigned int iType, unsigned int iID);
  // A copy of the source (null for a null source).
  Object* CreateObject(Object const* pSource, unsigned int iID);
  // A dummy object holding a copy of the model's default object, when the model has one.
  Object* CreateObject(ObjectModel* pModel, unsigned int iID);

  // The objects in use, as debug messages (category 1).
  void DumpContent() const;
  // Pooled objects in use; heap objects are not counted.
  unsigned int GetObjectCount() const { return oPool.GetCount(); }

protected:
  friend class Object;

  // Gives the object its ID and its sub-objects, depth first, the following ones; answers the first
  // ID not used.
  unsigned int RecursivelyAssignID(Object* pObject, unsigned int iID);
  // Disposes of an object whose last reference went: a pooled slot is made ready again, a heap
  // object freed. True.
  bool RemoveObject(Object* pObject);

private:
  Pool<Object> oPool;
};

}  // namespace Veldra::EngineCore
