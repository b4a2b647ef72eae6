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
  unsigned int iValue = 0;
};

struct Kernel::ServerInfos {
  String sName;
  unsigned int iValue = 0;
  Array<unsigned int> aValues;
  Array<SessionInfos> aSessions;
};

struct Kernel::NetworkInfos {
  NetworkInfos() = default;
  NetworkInfos(NetworkInfos const&) = delete;
  NetworkInfos& operator=(NetworkInfos const&) = delete;

  IntegerHashTable<ServerInfos> oServers;  // by server ID
  unsigned int iNetworkStatus = 0;         // 0 disconnected, 1 connecting or connected
  unsigned int iCurrentServerID = 0;
  unsigned int iCurrentServerStatus = 0;
  float fCurrentServerPing = 0.0f;
  float fCurrentServerAveragePing = 0.0f;
  unsigned int iCurrentSessionID = 0;
  unsigned int iCurrentSessionStatus = 0;
  String sEnvironmentURL;
  unsigned short iEnvironmentMethod = 0;  // used as a byte
};

}  // namespace Veldra::EngineCore
