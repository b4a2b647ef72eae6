/*
 * Keeps the state of one player in a game: the objects and cameras it holds, its sound source and
 * diffusion list, its HUD tree, its AI controller and its named environment variables. The
 * controller and HUD tree are made with the player and go with it. Object slots change through
 * setters that pass the old and new object to RefCounter::SetHeld, and the destructor empties them
 * through the same setters. Camera choice reaches the screen only when SetupCamera hands the
 * active camera to the scene.
 */
#include "HighLevel/Game/GamePlayer.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

GamePlayer::GamePlayer()
    : iFlags(0),
      iID(kNoID),
      iCurrentSceneID(0),
      pGame(nullptr),
      pAIController(nullptr),
      pMainObject(nullptr),
      pMainCamera(nullptr),
      pActiveCamera(nullptr),
      pHUDTree(nullptr),
      sEnvironmentName(kDefaultEnvironmentName),
      pSoundSourceObject(nullptr),
      fReserved(1.0f),
      fSoundSourceReferenceDistance(1.0f),
      fSoundSourceRolloffFactor(1.0f) {
  // A failed allocation leaves the player without a controller, which is why
  // InvalidateObjectReferences tests for null.
  if (NewObject(pAIController)) pAIController->pPlayer = this;
  CreateHUDTree();
}

GamePlayer::~GamePlayer() {
  ItemLifetime::End(this);
  DestroyHUDTree();
  iID = kNoID;
  pGame = nullptr;
  // Passing null to the setters gives up the held objects, so the slots must not simply be
  // overwritten here.
  SetActiveCamera(nullptr);
  SetMainCamera(nullptr);
  SetMainObject(nullptr);
  SetSoundSourceObject(nullptr);
  EmptySoundDiffusionList();
  DeleteObject(pAIController);
  aSoundDiffusionList.RemoveAll(true);
  oEnvironment.RemoveAll(true);
}

void GamePlayer::Release() {
  if (DropReference()) {
    // A local copy is passed because this cannot be assigned to. Nothing may touch the player
    // after the delete.
    GamePlayer* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GamePlayer::SetMainObject(Object* pObject) {
  if (pObject == pMainObject) return;
  RefCounter::SetHeld(pMainObject, pObject);
  if (pObject) pObject->SetFlags(Object::kFlagTemporary);
}

void GamePlayer::SetMainCamera(Object* pCamera) {
  if (pCamera == pMainCamera) return;
  // An object that is not a camera counts as null, so passing one clears the current main camera
  // instead of keeping it.
  if (pCamera && !(pCamera->GetType() & Object::kTypeCamera)) pCamera = nullptr;
  RefCounter::SetHeld(pMainCamera, pCamera);
  if (pCamera) pCamera->SetFlags(Object::kFlagTemporary);
}

void GamePlayer::SetActiveCamera(Object* pCamera) {
  if (pCamera == pActiveCamera) return;
  if (pCamera && !(pCamera->GetType() & Object::kTypeCamera)) pCamera = nullptr;
  RefCounter::SetHeld(pActiveCamera, pCamera);
  // Unlike the main camera, which is flagged temporary, the active camera is switched on; the one
  // it replaces is not switched off here.
  if (pCamera) pCamera->SetActive(true);
}

void GamePlayer::SetSoundSourceObject(Object* pObject) { RefCounter::SetHeld(pSoundSourceObject, pObject); }

void GamePlayer::SetSoundSourceReferenceDistance(float fDistance) {
  // Negative distances become zero: -2.0 is stored as 0.0, 3.5 as it is.
  fSoundSourceReferenceDistance = fDistance < 0.0f ? 0.0f : fDistance;
}

void GamePlayer::SetSoundSourceRolloffFactor(float fFactor) {
  fSoundSourceRolloffFactor = fFactor < 0.0f ? 0.0f : fFactor;
}

bool GamePlayer::AddUserToSoundDiffusionList(unsigned int iUserID) {
  // A user already listed counts as success, but the modified flag stays as it was since the list
  // did not change.
  if (aSoundDiffusionList.Contains(iUserID)) return true;
  if (aSoundDiffusionList.Add(iUserID) == Array<unsigned int>::kInvalidIndex) return false;
  SetSoundDiffusionListModified(true);
  return true;
}

void GamePlayer::RemoveUserFromSoundDiffusionList(unsigned int iUserID) {
  if (aSoundDiffusionList.Remove(iUserID)) SetSoundDiffusionListModified(true);
}

void GamePlayer::EmptySoundDiffusionList() {
  if (aSoundDiffusionList.IsEmpty()) return;
  aSoundDiffusionList.RemoveAll(true);
  SetSoundDiffusionListModified(true);
}

// Moves the recorded sound to the end of oOut. iFlag and iFrequency are written only when there is
// recorded data, and true means that bytes were appended.
bool GamePlayer::FlushSoundDiffusionCaptureStream(Buffer& oOut, unsigned char& iFlag, unsigned short& iFrequency) {
  SNDDevice* pDevice = Kernel::GetInstance()->GetSoundDevice();
  if (!pDevice || !pDevice->IsRecordingForStream()) return false;
  pDevice->LockRecordingBuffer();
  bool bAppended = false;
  Buffer const& oRecording = pDevice->GetRecordingBuffer();
  if (oRecording.GetDataSize() != 0) {
    iFlag = 1;
    // The frequency must fit 16 bits: 44100 does, as the limit is 65535.
    iFrequency = static_cast<unsigned short>(pDevice->GetAudioCaptureFrequency());
    bAppended = oOut.AddData(oRecording.GetDataSize(), oRecording.GetDataAt(0));
  }
  // Cleared under the same lock as the copy, and also when the append failed, so a recording is
  // never handed out twice.
  pDevice->ClearRecordingBuffer();
  pDevice->UnlockRecordingBuffer();
  return bAppended;
}

void GamePlayer::SetupCamera() {
  if (!IsLocal() || !pGame) return;
  Scene* pScene = pGame->GetCurrentPlayerScene();
  // The camera is applied only while the game's current player scene is the one this player is in;
  // otherwise that scene keeps its own.
  if (!pScene || pScene->GetID() != iCurrentSceneID) return;
  if (Object* pCamera = GetActiveCamera()) pScene->SetActiveCamera(pCamera);
}

// Passes the object on to the player's controller and to that of the main camera. The player's own
// object slots are left unchanged.
void GamePlayer::InvalidateObjectReferences(Object const* pObject) {
  if (pAIController) pAIController->InvalidateObjectReferences(pObject);
  if (pMainCamera && pMainCamera->HasAIController() && pMainCamera->GetAIController()) {
    pMainCamera->GetAIController()->InvalidateObjectReferences(pObject);
  }
}

bool GamePlayer::CreateHUDTree() {
  // An existing tree is kept, so repeated calls are harmless and return true.
  if (!pHUDTree && NewObject(pHUDTree)) pHUDTree->SetUser(this);
  return pHUDTree != nullptr;
}

void GamePlayer::DestroyHUDTree() {
  if (!pHUDTree) return;
  HUDTree* pTree = pHUDTree;
  // The member is cleared first, so code reached from the calls below finds no tree on this
  // player.
  pHUDTree = nullptr;
  // The renderer may hold the tree a while longer: its items name no user from now on.
  pTree->SetUser(nullptr);
  pTree->Release();
}

String const* GamePlayer::GetEnvironmentVariableNameAt(unsigned int iIndex) const {
  return iIndex < oEnvironment.GetCount() ? oEnvironment.GetKeyAt(iIndex) : nullptr;
}

AIVariable* GamePlayer::GetEnvironmentVariableAt(unsigned int iIndex) {
  return iIndex < oEnvironment.GetCount() ? oEnvironment.GetAt(iIndex) : nullptr;
}

AIVariable const* GamePlayer::GetEnvironmentVariableAt(unsigned int iIndex) const {
  return iIndex < oEnvironment.GetCount() ? oEnvironment.GetAt(iIndex) : nullptr;
}

AIVariable* GamePlayer::AddEnvironmentVariable(String const& sName) {
  // An existing variable is returned with its value untouched, whereas SetEnvironmentVariableA
  // overwrites it.
  if (AIVariable* pVariable = oEnvironment.Get(sName)) return pVariable;
  if (!oEnvironment.AddEmpty(sName)) return nullptr;
  return oEnvironment.Get(sName);
}

AIVariable* GamePlayer::SetEnvironmentVariableA(String const& sName, AIVariable const& oValue) {
  if (AIVariable* pVariable = oEnvironment.Get(sName)) {
    *pVariable = oValue;
    return pVariable;
  }
  if (!oEnvironment.Add(sName, oValue)) return nullptr;
  return oEnvironment.Get(sName);
}

void GamePlayer::RemoveEnvironmentVariableAt(unsigned int iIndex) {
  if (iIndex < oEnvironment.GetCount()) oEnvironment.RemoveAt(iIndex);
}

unsigned short GamePlayer::GetEnvironmentVariableStatus(String const& sName) const {
  AIVariable const* pVariable = oEnvironment.Get(sName);
  // The status lives in the variable's custom flags; an unknown name gives kVariableStatusAbsent.
  return pVariable ? pVariable->GetCustomFlags().GetBits() : static_cast<unsigned short>(kVariableStatusAbsent);
}

void GamePlayer::SetEnvironmentVariableStatus(String const& sName, unsigned short iStatus) {
  // An unknown name is ignored and no variable is created for it.
  if (AIVariable* pVariable = oEnvironment.Get(sName)) pVariable->SetCustomFlags(BitField16(iStatus));
}

}  // namespace Veldra::EngineCore
