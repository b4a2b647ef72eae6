#pragma once
// One running game, as far as the kernel and the AI runtime run one today: its name, its state
// (stopped, running or paused), its frame and frame timer, what the rendering pass asks of it, its AI
// message queue, its AI stack (the script state of its AI models), its users, the scenes it refers
// to and its runtime objects. The game runtime gives it its files, scene loading and the rest of its
// frame; until then a game loads from no file and draws nothing, and its scenes and objects are
// handed to it ready made.
//
// Counted: the game factory's GetGame hands out references, the kernel holds one while the game is
// current, and the last Release destroys the game, which then leaves the factory's list.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class AIStack;
class GameFactory;
class GamePlayer;
class MessageManager;
class MOVMovie;
class Object;
class Scene;

class Game : public RefCounter {
public:
  // Option numbers.
  enum Option : unsigned int {
    kOptionRenderingEnabled = 25,  // 0: the rendering pass draws nothing for this game
  };
  static constexpr unsigned int kOptionCount = 32;

  // Stopped, count 1, every option 0 but kOptionRenderingEnabled 1; makes the message manager and
  // the AI stack (each null when it cannot be allocated) and loads the kernel's script API into the
  // stack. The AI values find their objects through the current game from then on.
  Game();
  // Destroys the users, leaves the kernel's game factory, then destroys the message manager and the
  // AI stack.
  ~Game() override;
  Game(Game const&) = delete;
  Game& operator=(Game const&) = delete;

  void Release() override;
  // Reads the game's file; a game has no content to read yet, so every game loads, empty.
  bool Load() { return true; }

  void SetName(String const& sNewName) { sName = sNewName; }
  String const& GetName() const { return sName; }
  static GameFactory* GetFactory();

  // Stopped or paused to running; true.
  bool Run();
  // Running to paused; nothing in any other state.
  void Pause();
  // Paused to running; a stopped game is run.
  void Resume();
  // To stopped, from any state.
  void Stop();
  bool IsRunning() const { return bRunning; }
  bool IsPaused() const { return bPaused; }

  // One frame, with the game current for it: the AI messages that came due and those queued, then,
  // while running, the current user's AI controller. Nothing while the kernel will shut down. The
  // answer is the controller's, true when it did not run.
  bool RunOneFrame();
  // Measures the time since the last call: the last frame time, added to the total.
  void UpdateFrameTimer();
  unsigned int GetCurrentFrame() const { return iCurrentFrame; }
  float GetLastFrameTime() const { return fLastFrameTime; }
  float GetTotalFrameTime() const { return fTotalFrameTime; }

  // Each null when it could not be made.
  MessageManager* GetMessageManager() const { return pMessageManager; }
  AIStack* GetAIStack() const { return pAIStack; }

  // Users: each owned by the game, found by ID. CreatePlayer answers null when the ID is used or the
  // user cannot be made.
  GamePlayer* CreatePlayer(unsigned int iUserID);
  void DestroyPlayer(unsigned int iUserID);
  void DestroyAllPlayers();
  GamePlayer* GetPlayer(unsigned int iUserID) const;
  unsigned int GetPlayerCount() const { return oPlayers.GetCount(); }
  // Only stores the ID: the current user is whichever user has it, or none.
  void SetCurrentPlayer(unsigned int iUserID) { iCurrentPlayerID = iUserID; }
  unsigned int GetCurrentPlayerID() const { return iCurrentPlayerID; }
  // The user whose AI, scene and HUD the frame runs; null when no user has the current ID.
  GamePlayer* GetCurrentPlayer() const { return GetPlayer(iCurrentPlayerID); }

  // Scenes the game refers to, by scene ID; not counted while scenes are handed in ready made.
  // False for null, an ID in use or no room.
  bool AddReferencedScene(Scene* pScene);
  void RemoveReferencedScene(unsigned int iSceneID) { oReferencedScenes.Remove(iSceneID); }
  Scene* GetReferencedScene(unsigned int iSceneID) const;
  // Objects made while the game runs, by object ID; not counted. False for null, an ID in use or no
  // room.
  bool AddRuntimeObject(Object* pObject);
  void RemoveRuntimeObject(unsigned int iObjectID) { oRuntimeObjects.Remove(iObjectID); }
  // With a scene ID: the object of that ID in the referenced scene of that ID, when it is loaded.
  // With scene ID 0: the runtime object of that ID. Null otherwise.
  Object* GetObjectA(unsigned int iObjectID, unsigned int iSceneID) const;

  // The user whose scene and HUD are drawn; none yet.
  Scene* GetCurrentPlayerScene() const { return nullptr; }
  bool IsOverlayMoviePlaying() const { return false; }
  MOVMovie* GetPlayingOverlayMovie() const { return nullptr; }
  // 0 for a number past the options.
  unsigned int GetOption(unsigned int iOption) const { return iOption < kOptionCount ? aOptions[iOption] : 0; }
  void SetOption(unsigned int iOption, unsigned int iValue) {
    if (iOption < kOptionCount) aOptions[iOption] = iValue;
  }

private:
  String sName;
  AIStack* pAIStack;  // owned
  bool bRunning;
  bool bPaused;
  Timer oFrameTimer;
  float fLastFrameTime;   // seconds
  float fTotalFrameTime;  // seconds
  unsigned int iCurrentFrame;
  unsigned int aOptions[kOptionCount];
  MessageManager* pMessageManager;  // owned
  unsigned int iCurrentPlayerID;    // kNoID of GamePlayer until set
  IntegerHashTable<GamePlayer*> oPlayers;          // owned, by user ID
  IntegerHashTable<Scene*> oReferencedScenes;      // by scene ID
  IntegerHashTable<Object*> oRuntimeObjects;       // by object ID
};

}  // namespace Veldra::EngineCore
