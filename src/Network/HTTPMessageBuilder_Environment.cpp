// The network-environment document: the servers the client may use and its users, as the
// authenticate server, the environment configuration or a file gives them. Its text is never
// logged: it carries session texts that become cookies, and a file handed in as a configuration
// could be any file. The log gets a short account of what was read instead.

#include <cstdlib>
#include <initializer_list>

#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkManager.h"

namespace Veldra::ClientCore {

using EngineCore::String;
using EngineCore::XMLNode;

namespace {

constexpr int kLogCategoryHTTP = 102;
constexpr int kLogCategoryNetworkConfiguration = 115;

// A null node and a text, comment or declaration node answer false, so callers may hand in
// whatever GetChild gives them.
bool IsNamed(XMLNode const* pNode, std::initializer_list<char const*> aNames) {
  if (!pNode || pNode->GetType() != XMLNode::kNodeTypeElement) return false;
  for (char const* pName : aNames) {
    if (pNode->GetName() == pName) return true;
  }
  return false;
}

// The first of the attributes that gives a value that is not empty.
String AttributeOf(XMLNode const* pNode, std::initializer_list<char const*> aNames) {
  // The order of the names is their priority, and an empty value counts as absent: with u="" and
  // url="host" the answer is "host". The node itself must not be null.
  for (char const* pName : aNames) {
    char const* pValue = pNode->Attribute(pName);
    if (pValue && *pValue) return String(pValue);
  }
  return String();
}

// Only the first match counts: a second list of the same name under the same parent is ignored.
// The parent must not be null.
XMLNode* FirstChildNamed(XMLNode const* pParent, std::initializer_list<char const*> aNames) {
  for (unsigned int i = 0; i < pParent->GetChildCount(); ++i) {
    if (IsNamed(pParent->GetChild(i), aNames)) return pParent->GetChild(i);
  }
  return nullptr;
}

// The number of element children of the first child of the root with one of the names.
unsigned int CountEntries(XMLNode const* pRoot, std::initializer_list<char const*> aNames) {
  XMLNode const* pList = FirstChildNamed(pRoot, aNames);
  unsigned int iCount = 0;
  // The null test sits in the loop condition, so a missing list counts as 0. Elements of any name
  // are counted, which means the logged figure can be higher than the number of entries actually
  // read.
  for (unsigned int i = 0; pList && i < pList->GetChildCount(); ++i) {
    XMLNode const* pChild = pList->GetChild(i);
    if (pChild && pChild->GetType() == XMLNode::kNodeTypeElement) ++iCount;
  }
  return iCount;
}

// Walks the children in document order and lets the element name pick the kind of server; other
// names are passed over. Named servers are keyed by the CRC-32 of their name, while the
// environment, authenticate and data servers are keyed by the CRC-32 of their address.
void ReadServers(XMLNode const* pNetwork, NetworkManager& oManager, GameManager& oGame) {
  NetworkInfos& oInfos = *oManager.GetNetworkInfo();
  for (unsigned int i = 0; i < pNetwork->GetChildCount(); ++i) {
    XMLNode const* pChild = pNetwork->GetChild(i);
    // The attributes are read before the name is known, and AttributeOf dereferences its node, so
    // the element test has to come first here and for the session below.
    String sAddress = pChild && pChild->GetType() == XMLNode::kNodeTypeElement ? AttributeOf(pChild, {"u", "url"})
                                                                                 : String();
    String sSession = pChild && pChild->GetType() == XMLNode::kNodeTypeElement
                          ? AttributeOf(pChild, {"s", "session", "ids"})
                          : String();
    if (IsNamed(pChild, {"SS", "VoxServer", "S"})) {
      if (sAddress.IsEmpty()) continue;
      String sName = AttributeOf(pChild, {"n", "name"});
      // Two entries with the same name get the same key, so the later one overwrites the host,
      // port, name and session text of the earlier.
      unsigned int iID = EngineCore::Crc32::Compute(sName.GetBuffer());
      ServerInfos* pServer = NetworkInfos::GetOrAdd(oInfos.oServers, iID);
      if (!pServer) continue;
      // Host and port are separate outputs here, whereas the three other kinds of server below
      // keep their whole address in sHost.
      NetworkManager::BuildHostName(sAddress, pServer->sHost, pServer->iPort);
      pServer->sName = sName;
      pServer->sExtra = sSession;
      if (!sSession.IsEmpty()) {
        // Sessions are keyed by the CRC-32 of their own text. A known key has its record replaced
        // by a fresh one, which resets its other fields; sessions under other keys stay in the
        // table.
        unsigned int iSession = EngineCore::Crc32::Compute(sSession.GetBuffer());
        SessionInfos oSession;
        oSession.sName = sSession;
        if (SessionInfos* pSession = pServer->oSessions.Get(iSession)) {
          *pSession = oSession;
        } else {
          pServer->oSessions.Add(iSession, oSession);
        }
      }
    } else if (IsNamed(pChild, {"ES", "EnvServer", "I"})) {
      if (sAddress.IsEmpty()) {
        EngineCore::Log::Warning(kLogCategoryNetworkConfiguration,
                                 "Malformed network configuration (Environnement Server address missing).");
        continue;
      }
      String sMethod = AttributeOf(pChild, {"m", "method"});
      // Any method but POST, a missing one included, selects XML. This is set before the LOCAL
      // test, so it holds for a local environment too.
      oGame.SetEnvironnementMethod(sMethod.Compare("POST", false) == 0 ? GameManager::kEnvironnementMethodForm
                                                                       : GameManager::kEnvironnementMethodXML);
      // LOCAL is a keyword and not an address: the id becomes 0 and no server record is touched.
      if (sAddress.Compare("LOCAL", false) == 0) {
        oInfos.iEnvironmentServerID = 0;
        continue;
      }
      oInfos.iEnvironmentServerID = EngineCore::Crc32::Compute(sAddress.GetBuffer());
      // The environment server doubles as data server while none is set. In a document with ES and
      // then DS, the data id is first that of ES and then replaced by DS; with DS first, its id is
      // not 0 and stays.
      if (oInfos.iDataServerID == 0) oInfos.iDataServerID = oInfos.iEnvironmentServerID;
      if (ServerInfos* pServer = oInfos.GetEnvironnmentServer()) {
        pServer->sHost = sAddress;
        pServer->sExtra = sSession;
      }
      EngineCore::Kernel* pKernel = oManager.GetKernel();
      // The kernel keeps its own network infos, so the address is handed on to them as well.
      if (pKernel && pKernel->GetNetworkInfos()) pKernel->GetNetworkInfos()->sEnvironmentURL = sAddress;
    } else if (IsNamed(pChild, {"AS", "AuthServer"})) {
      if (sAddress.IsEmpty()) {
        EngineCore::Log::Warning(kLogCategoryNetworkConfiguration,
                                 "Malformed network configuration (Authenticate Server address missing).");
        continue;
      }
      oInfos.iAuthenticateServerID = EngineCore::Crc32::Compute(sAddress.GetBuffer());
      if (ServerInfos* pServer = oInfos.GetAuthenticateServer()) {
        pServer->sHost = sAddress;
        pServer->sExtra = sSession;
      }
    } else if (IsNamed(pChild, {"DS", "DataServer"})) {
      if (sAddress.IsEmpty()) {
        EngineCore::Log::Warning(kLogCategoryNetworkConfiguration,
                                 "Malformed network configuration (Data Server address missing).");
        continue;
      }
      // The id goes back to 0 here, which also undoes the fallback that an ES entry earlier in the
      // document may have put there.
      if (sAddress.Compare("LOCAL", false) == 0) {
        oInfos.iDataServerID = 0;
        continue;
      }
      oInfos.iDataServerID = EngineCore::Crc32::Compute(sAddress.GetBuffer());
      if (ServerInfos* pServer = oInfos.GetDataServer()) {
        pServer->sHost = sAddress;
        pServer->sExtra = sSession;
      }
    }
  }
}

// A local entry decides the status and who the local user is; an added entry only joins the game's
// users. The servers must have been read before, because the status test below looks at the server
// tables.
void ReadUsers(XMLNode const* pUsers, NetworkManager& oManager, GameManager& oGame) {
  NetworkInfos& oInfos = *oManager.GetNetworkInfo();
  for (unsigned int i = 0; i < pUsers->GetChildCount(); ++i) {
    XMLNode const* pChild = pUsers->GetChild(i);
    bool bLocal = IsNamed(pChild, {"L", "Local"});
    if (!bLocal && !IsNamed(pChild, {"A", "Add"})) continue;
    String sID = AttributeOf(pChild, {"idu", "userId"});
    // For the local user this refuses a pending authentication. With the status at none, the last
    // step of XMLCallback no longer finds it pending and cannot turn it into authenticated.
    if (sID.Compare("INVALID", false) == 0) {
      if (bLocal && oInfos.iStatus == NetworkInfos::kStatusPending) oInfos.iStatus = NetworkInfos::kStatusNone;
      continue;
    }
    if (sID.IsEmpty()) {
      EngineCore::Log::Warning(kLogCategoryNetworkConfiguration,
                               bLocal ? "Malformed network configuration (User id missing)."
                                      : "Malformed network configuration (additionnal User id missing).");
      continue;
    }
    unsigned long iRead = std::strtoul(sID.GetBuffer(), nullptr, 10);
    // An unsigned long may have 64 bits, so the value is clamped instead of cut: 4294967297
    // becomes 0xFFFFFFFF, where a plain cast would give user 1.
    unsigned int iID = iRead > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<unsigned int>(iRead);
    if (!bLocal) {
      oGame.AddNewGameUser(iID, 0);
      continue;
    }
    // The highest id stands for no user and is treated like INVALID, so a local id that was
    // clamped above ends here too.
    if (iID == 0xFFFFFFFFu) {
      if (oInfos.iStatus == NetworkInfos::kStatusPending) oInfos.iStatus = NetworkInfos::kStatusNone;
      continue;
    }
    // A pending status is confirmed by any usable local id. From none, it moves up only when at
    // least one server is known; without one the status stays, yet the user id is still set below.
    // Other statuses are left alone.
    if (oInfos.iStatus == NetworkInfos::kStatusPending ||
        (oInfos.iStatus == NetworkInfos::kStatusNone && (!oInfos.oServers.IsEmpty() || !oInfos.oHTTPServers.IsEmpty())))
      oInfos.iStatus = NetworkInfos::kStatusAuthenticated;
    // The id is printed as signed, so ids above 2147483647 appear negative in the log: 4294967294
    // shows as -2.
    EngineCore::Log::MessageF(kLogCategoryHTTP, "Local User : %i", static_cast<int>(iID));
    // The id is held in several places that have to agree: the game manager, the QBIN connection
    // manager and, when a game exists, its default player.
    oGame.SetLocalUserID(iID);
    oManager.GetQBINConnectionManager()->SetLocalUserID(iID);
    if (EngineCore::Game* pGame = oGame.GetGame()) pGame->SetDefaultPlayerID(iID);
    oGame.AddNewGameUser(iID, 0);
  }
}

}  // namespace

// Control runs from the checks through decoding and parsing to ReadServers, ReadUsers and a last
// look at the status. The total, the response header and the first pointer are not used.
int HTTPMessageBuilder::XMLCallback(void const* pData, int iLength, unsigned int, bool bComplete, String const&,
                                    void*, void* pSecond) {
  auto* pManager = static_cast<NetworkManager*>(pSecond);
  GameManager* pGameManager = pManager ? pManager->GetGameManager() : nullptr;
  // A length of -2 is how a failed request is reported. It must be caught before the length is
  // used as a size further down.
  if (!pManager || !pGameManager || iLength == -2) {
    NetworkInfos* pInfos = pManager ? pManager->GetNetworkInfo() : nullptr;
    if (pInfos && pInfos->iStatus == NetworkInfos::kStatusPending) pInfos->iStatus = NetworkInfos::kStatusNone;
    return HTTPConnectionManager::kAnswerError;
  }
  // Here this answer means "not yet", whatever its name says. A complete but empty response gets
  // it as well.
  if (!bComplete || iLength == 0) return HTTPConnectionManager::kAnswerOutOfMemory;
  if (!pData) return HTTPConnectionManager::kAnswerStop;
  String sText;
  // The bytes are copied by length, so they need no terminating zero, and the decoding works on
  // the copy.
  sText.AddData(static_cast<unsigned int>(iLength), static_cast<char const*>(pData));
  sText.URLDecode();
  EngineCore::Log::Message(kLogCategoryHTTP, "Network Environement");

  EngineCore::XMLObject& oDocument = pGameManager->GetEnvironnementDocument();
  // The document belongs to the game manager and outlives this call. Its former content is dropped
  // before parsing, so a text that fails to parse leaves it empty.
  oDocument.Empty();
  if (!oDocument.CreateFromString(sText.GetBuffer())) {
    EngineCore::XMLDoc& oDoc = oDocument.GetDocument();
    // The error text is read from the document before the next line empties it.
    EngineCore::Log::WarningF(kLogCategoryHTTP, "incomplete XML : %s", oDoc.ErrorDesc());
    oDocument.Empty();
    return iLength;
  }
  if (oDocument.IsEmpty()) return HTTPConnectionManager::kAnswerStop;
  XMLNode const* pRoot = nullptr;
  {
    // The root is the first element at the top level; an XML declaration or a comment before it is
    // skipped.
    for (unsigned int i = 0; i < oDocument.GetDocument().GetChildCount(); ++i) {
      XMLNode const* pNode = oDocument.GetDocument().GetChild(i);
      if (pNode && pNode->GetType() == XMLNode::kNodeTypeElement) {
        pRoot = pNode;
        break;
      }
    }
  }
  if (!pRoot) return HTTPConnectionManager::kAnswerStop;
  // The root's name comes from the document, so at most 32 characters of it are logged.
  EngineCore::Log::MessageF(kLogCategoryHTTP,
                            "Network Environement : <%.32s>, %d bytes, %u network and %u user entries",
                            pRoot->GetName().GetBuffer(), iLength, CountEntries(pRoot, {"N", "Network"}),
                            CountEntries(pRoot, {"U", "Users"}));
  NetworkInfos& oInfos = *pManager->GetNetworkInfo();
  // Servers go first because ReadUsers bases the status on the server tables.
  if (XMLNode const* pNetwork = FirstChildNamed(pRoot, {"N", "Network"})) ReadServers(pNetwork, *pManager, *pGameManager);
  XMLNode const* pUsers = FirstChildNamed(pRoot, {"U", "Users"});
  if (pUsers) ReadUsers(pUsers, *pManager, *pGameManager);
  // Reached with the status still pending, for instance when the document has no user list, the
  // parsed document itself counts as the confirmation.
  if (oInfos.iStatus == NetworkInfos::kStatusPending) oInfos.iStatus = NetworkInfos::kStatusAuthenticated;
  return HTTPConnectionManager::kAnswerStop;
}

bool HTTPMessageBuilder::RunXML(String const& sText, void* pNetworkManager) {
  // The text is passed as complete, so the "not yet" answer remains only for an empty text, which
  // therefore gives true.
  return XMLCallback(sText.GetBuffer(), static_cast<int>(sText.GetLength()), sText.GetLength(), true, String(),
                     nullptr, pNetworkManager) != 0;
}

}  // namespace Veldra::ClientCore
