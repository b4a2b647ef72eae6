#pragma once
// One AI model attached to an object or a user, as far as the AI stack and the game use it today:
// the instance holds one reference on its model and knows its owner (an object or a user), whether
// it is enabled and initialised, and its current state. Its variables and calls are not here yet.

namespace Veldra::EngineCore {

class AIController;
class AIModel;
class GamePlayer;
class Object;

class AIInstance {
public:
  // No model, no owner, enabled, not initialised, in no state.
  AIInstance() : pModel(nullptr), iFlags(kFlagEnabled), pObject(nullptr), pPlayer(nullptr), iCurrentState(-1) {}
  ~AIInstance() { SetModel(nullptr); }
  AIInstance(AIInstance const&) = delete;
  AIInstance& operator=(AIInstance const&) = delete;

  // Takes a reference on the new model and gives back the one on the old model.
  void SetModel(AIModel* pNewModel);
  AIModel* GetModel() const { return pModel; }
  Object* GetObjectA() const { return pObject; }
  GamePlayer* GetPlayer() const { return pPlayer; }

  bool IsEnabled() const { return (iFlags & kFlagEnabled) != 0; }
  void Enable(bool bEnable) { iFlags = bEnable ? (iFlags | kFlagEnabled) : (iFlags & ~kFlagEnabled); }
  bool IsInitialized() const { return (iFlags & kFlagInitialized) != 0; }
  // The instance initialises again on its next run. True.
  bool Reinit() {
    iFlags &= ~kFlagInitialized;
    return true;
  }
  // -1 in no state.
  int GetCurrentStateIndex() const { return iCurrentState; }

  // Makes every reference to the object in the live variables the null object; the instance has no
  // variables yet.
  void InvalidateObjectReferences(Object const* pObject) {}

private:
  friend class AIController;

  enum Flag : unsigned int { kFlagInitialized = 0x1, kFlagEnabled = 0x2 };

  AIModel* pModel;  // counted
  unsigned int iFlags;
  Object* pObject;      // the owning object, or null for a user's instance
  GamePlayer* pPlayer;  // the owning user, or null for an object's instance
  int iCurrentState;
};

}  // namespace Veldra::EngineCore
