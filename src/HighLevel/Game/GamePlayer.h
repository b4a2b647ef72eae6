#pragma once
// One user of a running game: the local user or a remote one known through the network. A player
// carries the user's ID, the scene the user is in, the objects that stand for the user (main
// object, main camera, active camera, sound source), the user's AI controller and HUD tree, the
// user's environment (named values saved and restored as the user's save data) and the users that
// hear this user's captured voice.
//
// Made, numbered and destroyed by its game (Game::CreatePlayer); counted. The player owns its AI
// controller and its HUD tree and holds one reference of each object it points to. Main thread
// only, except that the voice diffusion takes the sound device's recording lock.

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class AIController;
class Buffer;
class Game;
class HUDTree;
class Object;

class GamePlayer : public RefCounter {
public:
  // The status of an environment variable, kept in its custom flags: the network marks each variable
  // it loads into a user's environment as synchronised.
  enum VariableStatus : unsigned short {
    kVariableStatusSynchronized = 0,
    kVariableStatusAbsent = 1,
  };
  static constexpr unsigned int kNoID = 0xFFFFFFFF;
  static constexpr char const kDefaultEnvironmentName[] = "Default";

  // Releases the HUD tree and the objects, empties the diffusion list and destroys the AI controller.
  ~GamePlayer() override;
  // The engine never copies a player: a copy would share the counted objects without holding them.
  GamePlayer(GamePlayer const&) = delete;
  GamePlayer& operator=(GamePlayer const&) = delete;

  void Release() override;

  unsigned int GetID() const { return iID; }
  Game* GetGame() const { return pGame; }
  bool IsLocal() const { return (iFlags & kFlagRemote) == 0; }
  void SetLocal(bool bLocal) { SetFlag(kFlagRemote, !bLocal); }
  // 0 while the user is in no scene.
  unsigned int GetCurrentSceneID() const { return iCurrentSceneID; }
  void SetCurrentSceneID(unsigned int iSceneID) { iCurrentSceneID = iSceneID; }
  // Null only when it could not be made.
  AIController* GetAIController() const { return pAIController; }
  HUDTree* GetHUDTree() const { return pHUDTree; }

  // Objects of the user. Each setter does nothing for the object already set; otherwise it gives
  // back the old object's reference and takes one of the new one.
  // The main object and main camera are marked temporary (flag 0x4).
  void SetMainObject(Object* pObject);
  Object* GetMainObject() const { return pMainObject; }
  // An object without the camera type is taken as null.
  void SetMainCamera(Object* pCamera);
  Object* GetMainCamera() const { return pMainCamera; }
  // As SetMainCamera, but the camera is made active (state bit 0x1) instead of temporary.
  void SetActiveCamera(Object* pCamera);
  // The active camera, or the main camera when there is none.
  Object* GetActiveCamera() const { return pActiveCamera ? pActiveCamera : pMainCamera; }
  // Any object; no type check, no mark.
  void SetSoundSourceObject(Object* pObject);
  Object* GetSoundSourceObject() const { return pSoundSourceObject; }
  // A value below 0 is stored as 0.
  void SetSoundSourceReferenceDistance(float fDistance);
  float GetSoundSourceReferenceDistance() const { return fSoundSourceReferenceDistance; }
  void SetSoundSourceRolloffFactor(float fFactor);
  float GetSoundSourceRolloffFactor() const { return fSoundSourceRolloffFactor; }

  // The users that receive this user's captured sound. Adding a listed user answers true and changes
  // nothing; every change marks the list modified.
  bool AddUserToSoundDiffusionList(unsigned int iUserID);
  void RemoveUserFromSoundDiffusionList(unsigned int iUserID);
  // Nothing for an empty list.
  void EmptySoundDiffusionList();
  bool IsUserInSoundDiffusionList(unsigned int iUserID) const { return aSoundDiffusionList.Contains(iUserID); }
  unsigned int GetSoundDiffusionListUserCount() const { return aSoundDiffusionList.GetCount(); }
  // kNoID past the count.
  unsigned int GetSoundDiffusionListUserIDAt(unsigned int iIndex) const {
    return iIndex < aSoundDiffusionList.GetCount() ? aSoundDiffusionList[iIndex] : kNoID;
  }
  bool HasSoundDiffusionListBeenModified() const { return (iFlags & kFlagDiffusionListModified) != 0; }
  void SetSoundDiffusionListModified(bool bModified) { SetFlag(kFlagDiffusionListModified, bModified); }
  // Hands the sound recorded for the diffusion to the network: appends it to oOut with iFlag 1 and
  // the capture frequency in iFrequency, and empties the recording. False when the sound device
  // records no stream, when nothing was recorded or when the bytes could not be appended.
  bool FlushSoundDiffusionCaptureStream(Buffer& oOut, unsigned char& iFlag, unsigned short& iFrequency);

  // A local user in its game's current scene makes its active camera (or main camera) that scene's
  // active camera; run by the rendering pass for the current user.
  void SetupCamera();
  // The object is going away: the user's AI (and the main camera's, when it has an AI controller)
  // forgets it. The player's own object pointers are not changed.
  void InvalidateObjectReferences(Object const* pObject);

  // Environment: named values kept sorted by name. Indices past the count answer null (or change
  // nothing).
  void SetEnvironmentName(String const& sName) { sEnvironmentName = sName; }
  String const& GetEnvironmentName() const { return sEnvironmentName; }
  void SetEnvironmentTitle(String const& sTitle) { sEnvironmentTitle = sTitle; }
  String const& GetEnvironmentTitle() const { return sEnvironmentTitle; }
  void SetEnvironmentDescription(String const& sDescription) { sEnvironmentDescription = sDescription; }
  String const& GetEnvironmentDescription() const { return sEnvironmentDescription; }
  unsigned int GetEnvironmentVariableCount() const { return oEnvironment.GetCount(); }
  String const* GetEnvironmentVariableNameAt(unsigned int iIndex) const;
  AIVariable* GetEnvironmentVariableAt(unsigned int iIndex);
  AIVariable const* GetEnvironmentVariableAt(unsigned int iIndex) const;
  AIVariable const* GetEnvironmentVariableA(String const& sName) const { return oEnvironment.Get(sName); }
  AIVariable* GetEnvironmentVariable(String const& sName) { return oEnvironment.Get(sName); }
  // The variable of that name, else a new nil one; null when it cannot be added.
  AIVariable* AddEnvironmentVariable(String const& sName);
  // The value is copied into the variable of that name, which is added when missing; the stored
  // variable, or null when it cannot be added.
  AIVariable* SetEnvironmentVariableA(String const& sName, AIVariable const& oValue);
  void RemoveEnvironmentVariable(String const& sName) { oEnvironment.Remove(sName); }
  void RemoveEnvironmentVariableAt(unsigned int iIndex);
  // The storage is kept.
  void RemoveAllEnvironmentVariables() { oEnvironment.RemoveAll(false); }
  // The variable's custom flags; kVariableStatusAbsent for a missing variable.
  unsigned short GetEnvironmentVariableStatus(String const& sName) const;
  // Nothing for a missing variable.
  void SetEnvironmentVariableStatus(String const& sName, unsigned short iStatus);
  StringHashTable<AIVariable> const& GetEnvironment() const { return oEnvironment; }
  StringHashTable<AIVariable>& GetEnvironment() { return oEnvironment; }

private:
  friend class Game;
  template <typename T, typename... Args>
  friend bool NewObject(T*& p, Args&&... args);

  enum Flag : unsigned int {
    kFlagRemote = 0x2,
    kFlagDiffusionListModified = 0x4,
  };

  // Local, no ID, no game, no objects, the environment "Default", the three sound floats 1; then the
  // AI controller (owned by this user) and the HUD tree.
  GamePlayer();
  void SetID(unsigned int iNewID) { iID = iNewID; }
  void SetGame(Game* pNewGame) { pGame = pNewGame; }
  void SetFlag(unsigned int iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  // Makes the HUD tree when there is none; whether the player has one.
  bool CreateHUDTree();
  void DestroyHUDTree();

  unsigned int iFlags;
  unsigned int iID;
  unsigned int iCurrentSceneID;
  Game* pGame;                  // the owning game; not counted
  AIController* pAIController;  // owned
  Object* pMainObject;          // counted
  Object* pMainCamera;          // counted; a camera or null
  Object* pActiveCamera;        // counted; a camera or null
  HUDTree* pHUDTree;            // owned through its count
  String sEnvironmentName;
  String sEnvironmentTitle;
  String sEnvironmentDescription;
  StringHashTable<AIVariable> oEnvironment;
  Object* pSoundSourceObject;  // counted
  float fReserved;             // 1; read by nothing yet
  float fSoundSourceReferenceDistance;
  float fSoundSourceRolloffFactor;
  Array<unsigned int> aSoundDiffusionList;  // user IDs
};

}  // namespace Veldra::EngineCore
