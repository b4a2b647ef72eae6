#pragma once
// The kernel's record of the network state: the servers found (each with its sessions), the
// connection's status and the current server and session, and the player environment's address.
// The networking code fills it; the kernel's network forwarders set the status; the game and the
// script bindings read it. Made by Kernel::Init, destroyed by Kernel::Shutdown.

#include "Kernel/Kernel.h"
#include "LowLevel/Core/IntegerHashTable.h"

namespace Veldra::EngineCore {

struct Kernel::SessionInfos {
  String sName;
  unsigned int iUserCount = 0;
};

struct Kernel::ServerInfos {
  String sName;
  IntegerHashTable<SessionInfos> oSessions;  // by the CRC-32 of the session name
};

struct Kernel::NetworkInfos {
  NetworkInfos() = default;
  NetworkInfos(NetworkInfos const&) = delete;
  NetworkInfos& operator=(NetworkInfos const&) = delete;

  IntegerHashTable<ServerInfos> oServers;  // by the CRC-32 of the server name
  unsigned int iNetworkStatus = 0;         // 0 none, 1 pending, 2 authenticated, 3 search finished
  unsigned int iCurrentServerID = 0;
  unsigned int iCurrentServerStatus = 0;   // 0 none, 1 pending (a script's choice), 2 connected
  float fCurrentServerPing = 0.0f;         // seconds
  float fCurrentServerAveragePing = 0.0f;  // seconds
  unsigned int iCurrentSessionID = 0;
  unsigned int iCurrentSessionStatus = 0;  // as the server's
  String sEnvironmentURL;
  unsigned short iEnvironmentMethod = 0;  // used as a byte
};

}  // namespace Veldra::EngineCore
