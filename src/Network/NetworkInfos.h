#pragma once
// What the client knows of the servers it may use: the session servers with their sessions, the
// HTTP hosts with their cookies, and the environment, authenticate and data servers, with the
// network status and the current server and session. The network manager owns the one table; the
// network-environment document fills it and the HTTP client keeps each host's cookie in it.
//
// Main thread only.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

struct SessionInfos {
  EngineCore::String sName;
  unsigned int iUserCount = 0;
};

struct ServerInfos {
  // The entry's key: the CRC-32 of the server name (session servers), of the host name (HTTP hosts)
  // or of the URL (environment, authenticate and data servers).
  unsigned int iID = 0;
  // The host name, or the URL of an environment, authenticate or data server.
  EngineCore::String sHost;
  int iPort = -1;
  // An HTTP host's cookie; the session text the environment document gave the other servers. A
  // secret either way: it is sent, never logged.
  EngineCore::String sExtra;
  EngineCore::String sName;
  EngineCore::IntegerHashTable<SessionInfos> oSessions;  // by the CRC-32 of the session name
  float fPingDelay = 0.0f;
  float fAveragePingDelay = 0.0f;
};

class NetworkInfos {
public:
  enum Status : int { kStatusNone = 0, kStatusPending = 1, kStatusAuthenticated = 2, kStatusSearchFinished = 3 };
  enum State : int { kStateNone = 0, kStatePending = 1, kStateConnected = 2 };

  // The entry of the environment, authenticate or data server; null when its id is 0. An id without
  // an entry yet gets an empty one.
  ServerInfos* GetEnvironnmentServer() { return GetOrAddHTTPServer(iEnvironmentServerID); }
  ServerInfos* GetAuthenticateServer() { return GetOrAddHTTPServer(iAuthenticateServerID); }
  ServerInfos* GetDataServer() { return GetOrAddHTTPServer(iDataServerID); }
  // The host's entry (found or made), its host and cookie set. Null when no entry can be had.
  ServerInfos* AddHTTPServer(EngineCore::String const& sHost, EngineCore::String const& sCookie);
  ServerInfos* GetHTTPServer(EngineCore::String const& sHost);
  ServerInfos* GetHTTPServer(unsigned int iID) { return oHTTPServers.Get(iID); }
  // The entry of that id in the table, made empty when absent; null for the id 0 or no memory.
  static ServerInfos* GetOrAdd(EngineCore::IntegerHashTable<ServerInfos>& oTable, unsigned int iID);

  EngineCore::IntegerHashTable<ServerInfos> oServers;      // session servers by id
  EngineCore::IntegerHashTable<ServerInfos> oHTTPServers;  // HTTP hosts and the three servers by id
  unsigned int iEnvironmentServerID = 0;
  unsigned int iAuthenticateServerID = 0;
  unsigned int iDataServerID = 0;
  int iStatus = kStatusNone;
  unsigned int iCurrentServerID = 0;
  int iCurrentServerState = kStateNone;
  unsigned int iCurrentSessionID = 0;
  int iCurrentSessionState = kStateNone;

private:
  ServerInfos* GetOrAddHTTPServer(unsigned int iID) { return GetOrAdd(oHTTPServers, iID); }
};

}  // namespace Veldra::ClientCore
