#pragma once
// What the `network`, `server` and `session` packages do, once for both of their callers: the script
// bindings and the native plug-in callbacks read their arguments their own way and then call these.
// Everything lives in the kernel's network record, which the host's network manager refreshes once a
// frame; these only leave requests in it (a key with the pending status 1) or hand them to the host
// operations the kernel holds, and read what the refresh wrote back.
//
// Servers and sessions are named by key, the CRC-32 of their name (0 for the empty name). A server
// or session handle holds such a key, not an address; a handle that names nothing reads as the key
// 0, which is never current, so every server and session query answers its default for it.
//
// Main thread only.

namespace Veldra::EngineCore {

class MessageManager;
class String;

namespace NetworkOperations {

// The key of a server or session name.
unsigned int KeyOf(char const* pName);

// network ---------------------------------------------------------------------------------------------
// Through the kernel's host operations, which warn "Networking system not available..." (category 0)
// when the host registered none. The password is handed on and never logged.
void Authenticate(String const& sURL, String const& sLogin, String const& sPassword);
void Disconnect();
// Clears the current server status first, host or no host.
void CreateServer(unsigned short iPort);
void SearchForServers(unsigned short iPort);
unsigned int GetStatus();
unsigned int GetServerCount();
// The name of the i-th known server in ascending key order; "" past the count.
char const* GetServerNameAt(unsigned int iIndex);
// Makes the server current and pending, listing it under the name when it is not known yet; the
// empty name (null too) makes no server current, also pending, so that the host leaves the old one.
void SetCurrentServer(char const* pName);
// 0 when there is none.
unsigned int GetCurrentServerKey();

// server: every query answers only for the current server, its default otherwise -----------------------
unsigned int GetServerStatus(unsigned int iServer);
char const* GetServerName(unsigned int iServer);
float GetCurrentPingDelay(unsigned int iServer);
float GetAveragePingDelay(unsigned int iServer);
unsigned int GetSessionCount(unsigned int iServer);
// The i-th session in ascending key order: "" and 0 past the count.
char const* GetSessionNameAt(unsigned int iServer, unsigned int iIndex);
unsigned int GetSessionUserCountAt(unsigned int iServer, unsigned int iIndex);
// Makes the session current and pending, listing it with no users when the server does not; the
// empty name makes none current. On a server that is not the current one: a warning (category 5),
// nothing changes.
void SetCurrentSession(unsigned int iServer, char const* pName);
// The current session's key on the current server; 0 for none.
unsigned int GetCurrentSessionKey(unsigned int iServer);
// Pushes one message's arguments (the event's name first) on the manager.
using PushEventArguments = void (*)(MessageManager* pManager, void* pContext);
// A user event through a server goes to the model of every user of the running game, which are the
// users of its session: the local user's is delivered here, and the game's messages send those of
// users on other machines over the session (a client's through its host). Each message takes a fresh
// set of arguments from fPush. Nothing for the key 0, whether or not that server is the current one.
void SendEvent(unsigned int iServer, char const* pModel, PushEventArguments fPush, void* pContext);

// session: answers only for the current session of the current server -------------------------------
unsigned int GetSessionStatus(unsigned int iSession);
char const* GetSessionName(unsigned int iSession);

}  // namespace NetworkOperations
}  // namespace Veldra::EngineCore
