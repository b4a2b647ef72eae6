// The network manager's stand-in: the root URL and URL completion work; the HTTP client sends
// nothing and no session connects until they land.

#include "Network/NetworkManager.h"

#include "Game/GameManager.h"

namespace Veldra::ClientCore {

using EngineCore::String;

NetworkManager::~NetworkManager() {
  if (pGameManager && pGameManager->GetNetworkManager() == this) pGameManager->Init(nullptr);
}

bool NetworkManager::Init(EngineCore::Kernel* pNewKernel, GameManager* pManager) {
  pKernel = pNewKernel;
  pGameManager = pManager;
  if (pGameManager && !pGameManager->GetNetworkManager()) pGameManager->Init(this);
  return true;
}

void NetworkManager::SetHTTPRootURLIfEmpty(String const& sURL) {
  if (!sHTTPRootURL.IsEmpty() || sURL.IsEmpty()) return;
  int iSlash = sURL.FindLast("/");
  sHTTPRootURL = iSlash < 0 ? String() : sURL.Left(unsigned(iSlash) + 1);
}

String NetworkManager::BuildValidUrl(String const& sURL, String const& sSuffix) const {
  bool bComplete = sURL.FindFirst("://") >= 0 || sURL.BeginsBy("file:") || sHTTPRootURL.IsEmpty();
  String sResult = bComplete ? sURL : sHTTPRootURL + sURL;
  sResult += sSuffix;
  return sResult;
}

}  // namespace Veldra::ClientCore
