#pragma once
// A named, counted prototype of an object: its default object (ID 0) is copied into every object
// made from the model. Models are made and listed by the kernel's object model factory; a model
// leaves that list when its last reference goes. The model file comes with the scene subsystem.

#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class Object;
class ObjectModelFactory;

class ObjectModel : public RefCounter {
public:
  // Count 1, not ready, no name, no default object; made by the factory.
  ObjectModel() : bReady(false), pDefaultObject(nullptr) {}
  // Releases the default object.
  ~ObjectModel() override;
  ObjectModel(ObjectModel const&) = delete;
  ObjectModel& operator=(ObjectModel const&) = delete;

  // At zero the model leaves the kernel's factory and is destroyed.
  void Release() override;
  static ObjectModelFactory* GetFactory();

  String const& GetName() const { return sName; }
  void SetName(String const& sNewName) { sName = sNewName; }
  bool IsReady() const { return bReady; }
  // May be null.
  Object* GetDefaultObject() const { return pDefaultObject; }

protected:
  friend class ObjectModelFactory;

  // Makes the default object of the type when there is none (ID 0, linked to this model); true
  // when the model has one afterwards.
  bool CreateDefaultObject(unsigned int iType);
  void DestroyDefaultObject();

private:
  bool bReady;
  String sName;
  Object* pDefaultObject;  // one counted reference
};

}  // namespace Veldra::EngineCore
