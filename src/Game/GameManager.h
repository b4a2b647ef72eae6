#pragma once
// Ties the running game to the client: the environment document received from an environment URL,
// the application ID and the folder names derived from the game, the users of a multiplayer session
// (each remote one with a player in the game), the game's player-environment and scene-change
// handlers and the message manager's flush callback, and, once per client frame, the host's queued
// calls, the host's events and the captured voice of the current user.
//
// Host calls (GameManager_HostCalls.cpp): HUD actions of the current user asked by the host are
// queued and run in the manager's frame; events for the current user's AI models are written in the
// message manager's record format into one of two buffers, which take turns to be handed to the
// message manager, so every event arrives within two frames and in call order; hooks installed by
// the host are called with an event's arguments before the event is delivered.
//
// Main thread only; nothing is locked.

#include <cstdint>

#include "VoxX/VoxXSDK.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "HighLevel/AI/AIVariable.h"
#include "Game/GameUser.h"
#include "Game/SavesBounds.h"

namespace Veldra::EngineCore {
class Game;
class GamePlayer;
class HUDAction;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class NetworkManager;
struct ServerInfos;

class GameManager {
public:
  // How environments are posted to an environment server: an XML document or form fields.
  enum EnvironnementMethod : int { kEnvironnementMethodXML = 0, kEnvironnementMethodForm = 1 };

  // A host hook on an event of the current user: (argument count, arguments, user data).
  using EventHookCallback = void (*)(unsigned char iArgumentCount, void const* pArguments, void* pUserData);

  // The application ID that accepts a session of any application.
  static constexpr unsigned int kPolymorphApplicationID = 0x4E4EAF6A;
  // The application ID of a game without a network ID is its name's CRC-32 with these bits flipped.
  static constexpr unsigned int kApplicationIDKey = 0x203C;
  // Hook calls receive at most this many arguments.
  static constexpr unsigned int kMaxHookArguments = 64;
  static constexpr unsigned int kArgumentSlots = 255;
  static constexpr unsigned int kMaxHUDCallArguments = 4;

  GameManager();
  // Forgets the network manager's pointer back, detaches the game's callbacks, removes every user
  // and empties the host-call queues.
  ~GameManager();
  GameManager(GameManager const&) = delete;
  GameManager& operator=(GameManager const&) = delete;

  // Game and session (GameManager.cpp) ------------------------------------------------------------

  void Init(NetworkManager* pManager);
  // Attaches the game (null detaches it, emptying the host-call queues) and installs the handlers.
  void InitGame(EngineCore::Game* pGame, EngineCore::String const& sPackKey);
  // Removes every user, resets the network manager, the local user ID and the environment method,
  // and removes every pack from the file manager.
  void Reset(bool bKeepUsers);
  EngineCore::Game* GetGame() const { return pGame; }
  // Stores the game and computes the application ID: the game's network ID, else the CRC-32 of its
  // name exclusive-or 0x203C; 0 for null.
  void SetGame(EngineCore::Game* pNewGame);
  EnvironnementMethod GetEnvironnementMethod() const { return eEnvironnementMethod; }
  void SetEnvironnementMethod(EnvironnementMethod eMethod) { eEnvironnementMethod = eMethod; }
  unsigned int GetApplicationID() const { return iApplicationID; }
  // "%.8x" of the application ID, set by InitGame.
  EngineCore::String const& GetApplicationFolderName() const { return sApplicationFolderName; }
  EngineCore::String const& GetPackKeyFileName() const { return sPackKeyFileName; }
  EngineCore::String const& GetSavesFolder() const { return sSavesFolder; }
  EngineCore::String const& GetCurrentSavesFolder() const { return sCurrentSavesFolder; }
  bool IsPolymorphApplication() const;
  NetworkManager* GetNetworkManager() const { return pNetworkManager; }
  // The last environment configuration received, until RunOneFrame applies it.
  EngineCore::XMLObject& GetEnvironnementDocument() { return oEnvironnementDocument; }

  unsigned int GetLocalUserID() const { return iLocalUserID; }
  // Also counts new IDs from id + 5 and starts the saves folder afresh.
  void SetLocalUserID(unsigned int iID);
  unsigned int GetNewUserID() { return ++iLastUserID; }
  unsigned int GetGameUserCount() const { return oUsers.GetCount(); }
  GameUser* GetGameUserAt(unsigned int iIndex) const;
  GameUser* GetGameUser(unsigned int iID) const;
  // The local user's: the game's current scene ID; another's: its record's; 0 when unknown.
  unsigned int GetGameUserSceneID(unsigned int iID) const;
  GameUser* AddGameUser(unsigned int iID);
  void AddNewGameUser(unsigned int iID, unsigned int iSceneID);
  void RemoveGameUser(unsigned int iID);
  void RemoveGameUserAt(unsigned int iIndex);

  // Starts fetching the environment configuration from the URL or reads a "file:/" one at once.
  bool GetEnvironnementConfig(EngineCore::String const& sURL);
  // Why the configuration asked for last will never be applied ("<url>: ..."): it could not be read
  // or fetched, or it is no environment document. Empty while it may still come, once it came, and
  // before any was asked for.
  EngineCore::String const& GetEnvironnementConfigFailure() const { return sEnvironnementConfigFailure; }
  // With a game: applies the received environment, removes users that left, then runs the external
  // AI messages, the queued Lua commands and HUD calls, and the captured voice.
  void RunOneFrame();

  // Host calls (GameManager_HostCalls.cpp) --------------------------------------------------------

  // Queues a HUD action call with its arguments as one comma-separated text; false for an empty name.
  bool AddLuaCommand(EngineCore::String const& sActionName, short iArgumentCount, EngineCore::String const& sArguments);
  // Queues a HUD action call with up to four argument texts; false for a null or empty name.
  bool CallHUDAction(char const* pActionName, unsigned short iArgumentCount, char const** pArguments);
  // False when a hook of that model and handler is installed already.
  bool InstallCurrentUserEventHook(char const* pAIModel, char const* pHandler, EventHookCallback pCallback,
                                   void* pUserData);
  void RemoveCurrentUserEventHook(char const* pAIModel, char const* pHandler);
  // Queues an event for the current user's AI model (arguments: VoxX::AIVariable numbers, strings and
  // booleans). False, nothing queued, for a record that does not fit the message format (see
  // GameManager_HostCalls.cpp).
  bool AddAIMetaMessage(char const* pAIModel, char const* pHandler, unsigned char iArgumentCount,
                        void const* pArguments);
  // The message manager's flush callback: forwards events of remote users, calls hooks. True when
  // the record was consumed.
  bool SendAIMetaMessage(EngineCore::CommandBuffer* pBuffer);
  bool ProcessExternalAIMessage();
  bool ProcessLuaCommand();
  bool ProcessHUDCall();
  void ProcessAudioStream();
  unsigned int GetLuaCommandCount() const { return aLuaCommands.GetCount(); }
  unsigned int GetHUDCallCount() const { return aHUDCalls.GetCount(); }
  void EmptyHostCallQueues();

  // Player environments (GameManager_Environment.cpp): with an environment server known, posted to
  // it (its answer arrives as an environment document); else kept in "<name>.zps" files in the saves
  // folder. Names holding "/", "\", ".." or a zero byte are refused with a warning (false).
  //
  // A local save is held to the saves' bounds (SavesBounds.h): one that would pass a bound is refused
  // with a warning (category 102) naming the file, its size and the bound, and writes nothing. The
  // variables of a variable save that is refused or fails read as not stored (kStatusNone), never as
  // ready. The client engine sets the bounds from VoxClient.cfg.
  SavesBounds& GetSavesBounds() { return oSavesBounds; }
  SavesBounds const& GetSavesBounds() const { return oSavesBounds; }
  bool GetGamePlayerEnvironment(EngineCore::GamePlayer* pPlayer, EngineCore::String const& sName);
  bool SendGamePlayerEnvironment(EngineCore::GamePlayer* pPlayer, EngineCore::String const& sName);
  bool GetGamePlayerEnvironmentVariable(EngineCore::GamePlayer* pPlayer, EngineCore::String const& sName,
                                        EngineCore::String const& sVariable);
  bool SendGamePlayerEnvironmentVariable(EngineCore::GamePlayer* pPlayer, EngineCore::String const& sName,
                                         EngineCore::String const& sVariable);
  bool SaveGamePlayerFile(EngineCore::GamePlayer* pPlayer, EngineCore::String const& sFileName,
                          EngineCore::Buffer const& oData);
  // Reads the environment file of that name into the loaded environment: the first that reads whole
  // of the current saves folder, the work path's ".saves/<application>", then, under the per-user
  // folder (SystemInfo::GetWorkDirectory), ".saves/<application>", ".save/<pack key>0", that folder's
  // "<local user ID in hex>" and, but for the embedded client, the newest copy in any folder of
  // ".save". Writes a binary table as that file in the current saves folder. False, with a warning
  // (category 102), when it cannot be read or written.
  bool LoadPlayerEnvironmentFromFile(EngineCore::String const& sName);
  bool SavePreBuildPlayerEnvironmentToFile(EngineCore::String const& sName, EngineCore::Buffer const& oTable);
  EngineCore::StringHashTable<EngineCore::AIVariable> const& GetLoadedEnvironment() const { return oLoadedEnvironment; }
  // The ".zps" binary table of the variables, and its reader (false for a table cut short or lying
  // about its counts; XML reads only fail on a missing document).
  static void BuildEnvironmentTable(EngineCore::StringHashTable<EngineCore::AIVariable> const& oVariables,
                                    EngineCore::Buffer& oOut);
  static bool ReadEnvironmentTable(EngineCore::Buffer const& oData,
                                   EngineCore::StringHashTable<EngineCore::AIVariable>& oOut);
  static bool ReadEnvironmentXML(EngineCore::Buffer const& oData,
                                 EngineCore::StringHashTable<EngineCore::AIVariable>& oOut);
  // A whole ".zps" file: its header, its zlib stream (the stated size checked against the file's
  // before anything is allocated) and the table or XML inside. False for anything damaged.
  static bool ReadEnvironmentFile(EngineCore::Buffer const& oFile,
                                  EngineCore::StringHashTable<EngineCore::AIVariable>& oOut);

private:
  EngineCore::String GetSavesFolderForWriting();
  // The file of that name last written among the sub-folders of the folder; empty when none has it.
  static EngineCore::String FindNewestOlderSave(EngineCore::String const& sSaveFolder,
                                                EngineCore::String const& sFileName);
  // The local half of a variable save: the matching variables merged into the file's and written.
  bool SaveEnvironmentVariablesToFile(EngineCore::GamePlayer& oPlayer, EngineCore::String const& sName,
                                      EngineCore::String const& sVariable);
  // Whether iBytes written as sPath keep the saves within their bounds; warns when not.
  bool FitsSavesBounds(EngineCore::String const& sPath, unsigned int iBytes, char const* pWhat) const;
  // The environment (or data) server when the network environment names one with an address.
  ServerInfos* GetKnownServer(bool bData);
  void PostToEnvironmentServer(ServerInfos const& oServer, bool bWithAnswer);
  bool PostEnvironmentVariables(ServerInfos const& oServer, EngineCore::GamePlayer* pPlayer,
                                EngineCore::String const& sName, EngineCore::String const* pPattern);

  struct LuaCommand {
    EngineCore::String sActionName;
    short iArgumentCount = 0;
    EngineCore::String sArguments;
  };
  struct HUDCall {
    EngineCore::String sActionName;
    unsigned short iArgumentCount = 0;
    EngineCore::String aArguments[kMaxHUDCallArguments];
  };

  static void OnPlayerSceneChanged(EngineCore::GamePlayer* pPlayer, void* pUser);
  // The environment reader for a fetched configuration, which also says when the fetch failed or
  // brought no environment document (first argument: the network manager).
  static int OnEnvironnementConfig(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                                   EngineCore::String const& sHeader, void* pFirst, void* pSecond);
  // Reads the configuration's bytes; false, with the failure noted, when they hold no environment.
  bool ReadEnvironnementConfig(void const* pData, int iLength, EngineCore::String const& sURL);
  // Pushes a queued record's arguments into the action's call arguments and writes them into the
  // call's log text.
  using HUDArgumentWriter = void (*)(EngineCore::HUDAction* pAction, void const* pRecord, EngineCore::String& sText);
  // False when the named action is running: the record waits for the next frame.
  bool RunHUDAction(EngineCore::String const& sActionName, HUDArgumentWriter pWriter, void const* pRecord);
  void InstallGameCallbacks();
  void RemoveGameCallbacks();
  void DestroyUserAt(unsigned int iIndex);
  void SendSessionCommand(unsigned int iCode);
  bool IsSessionConnected() const;

  EngineCore::XMLObject oEnvironnementDocument;
  EngineCore::String sEnvironnementConfigURL;      // the configuration asked for last
  EngineCore::String sEnvironnementConfigFailure;  // see GetEnvironnementConfigFailure
  EngineCore::Buffer oQBINScratch;
  EngineCore::Buffer oAudioScratch;
  NetworkManager* pNetworkManager;
  EngineCore::Game* pGame;
  EngineCore::IntegerHashTable<GameUser*> oUsers;  // owned records
  unsigned int iLocalUserID;
  unsigned int iApplicationID;
  unsigned int iLastUserID;
  EnvironnementMethod eEnvironnementMethod;
  EngineCore::StringHashTable<EngineCore::AIVariable> oLoadedEnvironment;
  EngineCore::String sSavesFolder;
  EngineCore::String sCurrentSavesFolder;
  EngineCore::String sApplicationFolderName;
  EngineCore::String sPackKeyFileName;
  bool bSavesFolderCreated;
  SavesBounds oSavesBounds;
  EngineCore::Array<LuaCommand> aLuaCommands;  // oldest first
  EngineCore::Array<HUDCall> aHUDCalls;        // oldest first
  EngineCore::StringHashTable<EventHookCallback> oHookCallbacks;  // by model name + handler name
  EngineCore::StringHashTable<void*> oHookUserData;
  VoxX::AIVariable aArguments[kArgumentSlots];
  EngineCore::CommandBuffer oMetaScratch;
  EngineCore::CommandBuffer oExternalMessages[2];
  bool bExternalToggle;  // set: new events go to the second buffer
};

}  // namespace Veldra::ClientCore
