#pragma once
// The AI instances of one object or one user, in the order they were added, at most one per model,
// as far as the game uses them today: adding and finding instances by model, the owner, and the
// searches of what the models refer to. Running the instances, their activation events and the
// controller record come with the AI instances themselves.
//
// The owner makes the controller and sets the one owner field that applies; the controller owns
// its instances. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AIInstance;
class AIModel;
class GamePlayer;
class Object;

class AIController {
public:
  // Empty, no owner.
  AIController() : pObject(nullptr), pPlayer(nullptr) {}
  // Destroys every instance.
  ~AIController();
  AIController(AIController const&) = delete;
  AIController& operator=(AIController const&) = delete;

  // A new instance of the model at the end, enabled, not initialised, in no state, owned as this
  // controller is. Null for a null model, a model already present, or when memory runs out.
  AIInstance* AddAIInstance(AIModel* pModel);
  // Nothing for an index past the count.
  void RemoveAIInstanceAt(unsigned int iIndex);
  void RemoveAIInstance(AIModel const* pModel);
  unsigned int GetAIInstanceCount() const { return aInstances.GetCount(); }
  // Null for an index past the count.
  AIInstance* GetAIInstanceAt(unsigned int iIndex) const {
    return iIndex < aInstances.GetCount() ? aInstances[iIndex] : nullptr;
  }
  // The instance of that model; null for null or an absent model.
  AIInstance* GetAIInstance(AIModel const* pModel) const;
  // The first instance whose model's Lua name is the name, byte for byte.
  AIInstance* GetAIInstance(String const& sModelLuaName) const;

  Object* GetObjectA() const { return pObject; }
  GamePlayer* GetPlayer() const { return pPlayer; }

  // Every instance initialises again on its next run. True.
  bool Reinit();
  // The owning object's activation; the instances run no code yet.
  void OnObjectActivate() {}
  void OnObjectDeactivate() {}
  // Each model (a reference of type 8 when asked for, unless listed or, with bOnlyModified,
  // unmodified) and what the model refers to. True when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const;
  // Every live variable of every instance forgets the object; nothing for null.
  void InvalidateObjectReferences(Object const* pObject);
  // Instances of the other's models replace this controller's, uninitialised. False for null.
  bool Copy(AIController const* pOther);

private:
  friend class GamePlayer;
  friend class Object;

  Array<AIInstance*, kMemoryCategoryAI> aInstances;  // owned
  Object* pObject;      // the owning object, or null
  GamePlayer* pPlayer;  // the owning user, or null
};

}  // namespace Veldra::EngineCore
