#pragma once
// The AI instances of one object or one user, in the order they were added, at most one per model.
// The controller runs them each frame, forwards its object's activation and deactivation, finds them
// for message delivery by their model's Lua name, and keeps them, with each instance's variable
// overrides, in the owning object's record (a user's controller is not stored).
//
// Controller record (inside the object's record; little-endian, the stream's strings and sections):
// a section holding the version byte (3 when written), a one-byte instance count, then per instance
// the model's resource name and, from version 2 on, a section with the instance record
// (AIInstance.h). A reader skips each instance section whole, so an entry whose model cannot be
// found costs nothing but itself.
//
// The owner (Object, GamePlayer) makes and destroys its controller. Main thread only. Scripts run by
// the instances may add and remove instances of the same controller while it walks them; a removed
// instance whose call is under way is freed when that call returns (AIInstance.h).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AIInstance;
class AIModel;
class File;
class GamePlayer;
class Object;

class AIController {
public:
  static constexpr unsigned char kCurrentVersion = 3;
  // The record's count is one byte.
  static constexpr unsigned int kMaxSavedInstances = 255;

  AIController(AIController const&) = delete;
  AIController& operator=(AIController const&) = delete;

  // A new instance of the model at the end of the list: enabled, not initialised, in no state, with
  // the controller's object and player. Null for a null model, a model present already, or an
  // instance that cannot be allocated.
  AIInstance* AddAIInstance(AIModel* pModel);
  // Destroys the instance at that index (below the count; not checked) and closes the gap.
  void RemoveAIInstanceAt(unsigned int iIndex);
  // Destroys and removes the instance of that model, if any.
  void RemoveAIInstance(AIModel const* pModel);

  unsigned int GetAIInstanceCount() const { return aInstances.GetCount(); }
  // The index is not checked: the caller keeps it below the count.
  AIInstance* GetAIInstanceAt(unsigned int iIndex) const { return aInstances[iIndex]; }
  // Null for a null model or one without an instance here.
  AIInstance* GetAIInstance(AIModel const* pModel) const;
  // The first instance whose model's Lua name equals the name byte for byte (a model Pack/Hero is
  // found as Hero), or null.
  AIInstance* GetAIInstance(String const& sLuaName) const;
  AIInstance* GetAIInstance(char const* pLuaName) const;
  Object* GetObjectA() const { return pObject; }
  GamePlayer* GetPlayer() const { return pPlayer; }

  // One frame of every enabled instance, in list order; the count is read again at every step, so
  // instances added during the pass run in it. The elapsed time is not used. True.
  bool RunOneFrame(float fElapsedSeconds);
  // Every instance initialises again on its next run. True.
  bool Reinit();
  // Every instance, enabled or not: "onActivate", or its initialisation when it has none yet.
  void OnObjectActivate();
  // Every initialised instance, enabled or not: "onDeactivate".
  void OnObjectDeactivate();

  // For kind 8 (or every kind): each instance's model not listed yet (only modified ones when
  // asked), and each model's own references. True when anything was appended.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified);
  // Every live variable of every instance lets go of the object; overrides stay. Nothing for null.
  void InvalidateObjectReferences(Object const* pGoneObject);
  // Instances of the other's models, in its order, with copies of its overrides, replace these;
  // they start uninitialised. False for null.
  bool Copy(AIController const* pOther);

protected:
  friend class GamePlayer;
  friend class Object;
  template <typename T, typename... Args> friend bool NewObject(T*& p, Args&&... args);
  template <typename T> friend void DeleteObject(T*& p);

  // Empty, no owner: the owner sets the one owner field that applies.
  AIController() : pObject(nullptr), pPlayer(nullptr) {}
  // Destroys every instance.
  ~AIController();

  // The controller record; the owning object reads it into a new, empty controller. An entry whose
  // model cannot be had (empty name, no such model in the kernel's current pack, a model present
  // already) is skipped with its instance section; an instance record that stops at an undeclared
  // variable is cut there. Both true.
  bool Load(File& oFile);
  // Writes at most 255 instances (with a warning when there are more).
  bool Save(File& oFile) const;

private:
  void RemoveAllAIInstances();

  Array<AIInstance*, kMemoryCategoryAI> aInstances;  // owned
  Object* pObject;      // the owning object, or null
  GamePlayer* pPlayer;  // the owning user, or null
};

}  // namespace Veldra::EngineCore
