// The client's table of known servers.

#include "Network/NetworkInfos.h"

#include "LowLevel/Core/Crc32.h"

namespace Veldra::ClientCore {

using EngineCore::String;

// The id 0 stands for no server, so it never gets an entry. An absent id is added empty and looked
// up again, because AddEmpty reports only success; the key is then stored in the entry too.
ServerInfos* NetworkInfos::GetOrAdd(EngineCore::IntegerHashTable<ServerInfos>& oTable, unsigned int iID) {
  if (iID == 0) return nullptr;
  if (ServerInfos* pEntry = oTable.Get(iID)) return pEntry;
  if (!oTable.AddEmpty(iID)) return nullptr;
  ServerInfos* pEntry = oTable.Get(iID);
  if (pEntry) pEntry->iID = iID;
  return pEntry;
}

// An entry already held for the host keeps its port, name, sessions and pings.
ServerInfos* NetworkInfos::AddHTTPServer(String const& sHost, String const& sCookie) {
  unsigned int iID = EngineCore::Crc32::Compute(sHost.GetBuffer());
  ServerInfos* pEntry = GetOrAdd(oHTTPServers, iID);
  if (!pEntry) return nullptr;
  pEntry->sHost = sHost;
  pEntry->sExtra = sCookie;
  return pEntry;
}

ServerInfos* NetworkInfos::GetHTTPServer(String const& sHost) {
  // A plain lookup: unlike AddHTTPServer, an unknown host adds nothing.
  return oHTTPServers.Get(EngineCore::Crc32::Compute(sHost.GetBuffer()));
}

}  // namespace Veldra::ClientCore
