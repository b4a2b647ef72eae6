#pragma once
// A scene object, as far as the AI runtime reaches it today: its ID, its scene, its flags and state
// bits, and its AI controller with the events the object forwards to it. The scene subsystem gives
// objects their attributes, transform, reference count and frame.

namespace Veldra::EngineCore {

class AIController;
class Scene;

class Object {
public:
  enum Flags : unsigned int {
    kFlagHasAIController = 0x40,
    kFlagAIRunsWhileInactive = 0x8000,  // messages reach its AI while the object is inactive
  };
  enum StateBits : unsigned int {
    kStateActive = 0x1,
    kStateDestroyed = 0x2,  // queued for destruction at the end of the frame
  };
  // IDs with this bit are runtime IDs, matched without a scene.
  static constexpr unsigned int kRuntimeIDBit = 0x80000000u;

  Object() : iID(0), iFlags(0), iState(0), pScene(nullptr), pAIController(nullptr) {}
  // Destroys the AI controller (and with it the instances).
  ~Object() { DestroyAIController(); }
  Object(Object const&) = delete;
  Object& operator=(Object const&) = delete;

  unsigned int GetID() const { return iID; }
  void SetID(unsigned int iNewID) { iID = iNewID; }
  bool IsRuntime() const { return (iID & kRuntimeIDBit) != 0; }
  // The scene sets itself when it takes the object.
  Scene* GetScene() const { return pScene; }
  void SetScene(Scene* pNewScene) { pScene = pNewScene; }

  unsigned int GetFlags() const { return iFlags; }
  void SetFlag(unsigned int iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  bool IsActive() const { return (iState & kStateActive) != 0; }
  bool IsDestroyed() const { return (iState & kStateDestroyed) != 0; }
  void SetState(unsigned int iBit, bool bSet) { iState = bSet ? (iState | iBit) : (iState & ~iBit); }

  // Makes the controller (owned), with this object as its object; false, flag cleared, when it
  // cannot be allocated. True at once when the object has one.
  bool CreateAIController();
  // Destroys the controller and clears the flag; nothing without one.
  void DestroyAIController();
  AIController* GetAIController() const { return pAIController; }

  // The object's activation and deactivation reach its AI; the state bit follows.
  void OnActivate();
  void OnDeactivate();
  // The AI step of the object's frame.
  void RunOneFrame(float fElapsedSeconds);

private:
  unsigned int iID;
  unsigned int iFlags;
  unsigned int iState;
  Scene* pScene;                 // not counted
  AIController* pAIController;   // owned
};

}  // namespace Veldra::EngineCore
