// Fuzz target of what a QBIN peer sends, in both roles: the first byte chooses the role (bit 0: host)
// and where the bytes are cut in two; the pieces arrive one after the other in a connection's working
// buffer, are split into frames and routed, and the frame thread then processes the connection's
// system, message and stream input as it does every frame. A host gets them on a user's connection,
// a client on its connection to the server; a host also has user 7's connection, which its relays
// fill (nothing reads it, so what waits for it stays under the host's cap). The game runs (the game manager starts it afresh for each
// input) with users 6, 7 and 9 known, so that message records reach the message manager's checks and
// delivery, and voice frames of a known user reach that user's voice stream (the converter thread
// decodes it while the input is processed).
//
// The game and network managers are made once for the run, one pair per role; each input starts from
// what an input may change put back as new: the connections made afresh (no socket, cheap), the
// network table emptied, the local user and the game restarted, and the users it added removed at its
// end. So an input replayed alone takes the same path as in the run that found it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzKernel.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/MessageManager.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Support/GameFileBytes.h"

using namespace Veldra::ClientCore;

namespace {

Veldra::EngineCore::Game* gGame = nullptr;

void Quiet(int, char const*) {}

// One role's managers, tied to each other as the client ties them.
struct Peer {
  GameManager oGame;
  NetworkManager oNetwork;
  Peer() { oNetwork.Init(nullptr, &oGame); }
};

// Made after the kernel, so gone before it at the exit.
Peer& GetPeer(bool bHost) {
  static Peer aPeers[2];
  return aPeers[bHost ? 1 : 0];
}

// The role's managers as new ones would be: the connections, the network table and the local user,
// and the game started afresh. The connection that receives the input; null when none could be made.
QBINRequest* PreparePeer(Peer& oPeer, bool bHost) {
  QBINConnectionManager& oSessions = *oPeer.oNetwork.GetQBINConnectionManager();
  oSessions.Reset();
  *oPeer.oNetwork.GetNetworkInfo() = NetworkInfos();
  oPeer.oGame.SetLocalUserID(0);
  oPeer.oGame.InitGame(gGame, "");
  if (!bHost) {
    oPeer.oGame.SetLocalUserID(3);
    return oSessions.GetLocalBufferRequest();
  }
  oSessions.ActAsHostForTesting();
  if (QBINRequest* pRelayed = oSessions.AddConnection(-1)) pRelayed->SetGameUserOwner(7);
  return oSessions.AddConnection(-1);
}

// The users an input added leave the game quietly, as when the managers went away: no leave is sent.
void RemoveUsers(Peer& oPeer) {
  oPeer.oGame.Init(nullptr);
  while (oPeer.oGame.GetGameUserCount()) oPeer.oGame.RemoveGameUserAt(0);
  oPeer.oGame.Init(&oPeer.oNetwork);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Veldra::EngineCore::Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  Veldra::EngineCore::Log::SetWarningCallback(&Quiet);
  Veldra::EngineCore::Log::SetMessageCallback(&Quiet);
  std::string const sGame = Veldra::EngineCore::GameFiles::EmptyGame();
  Veldra::Fuzzing::WriteInput("Games/Peer.gam", reinterpret_cast<std::uint8_t const*>(sGame.data()), sGame.size());
  gGame = pKernel->GetGameFactory()->GetGame("Peer");
  if (!gGame) std::abort();
  // A host of this game takes users of any application: no input has to guess the id.
  gGame->SetNetworkID(GameManager::kPolymorphApplicationID);
  GetPeer(false);  // both roles' managers, before the first input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 21)) return 0;
  bool const bHost = data[0] & 1;
  std::size_t iCut = data[0] >> 1;
  ++data;
  --size;
  iCut = size ? (iCut * size) / 127 : 0;
  if (iCut > size) iCut = size;
  Veldra::EngineCore::Kernel::GetInstance()->SetCurrentGame(gGame);
  Veldra::EngineCore::MessageManager* pMessages = gGame->GetMessageManager();
  Peer& oPeer = GetPeer(bHost);
  QBINConnectionManager& oSessions = *oPeer.oNetwork.GetQBINConnectionManager();
  if (QBINRequest* pRequest = PreparePeer(oPeer, bHost)) {
    for (unsigned int iUser : {6u, 7u, 9u}) oPeer.oGame.AddNewGameUser(iUser, 0);
    Veldra::EngineCore::Buffer& oWorking = pRequest->GetWorkingBuffer();
    std::size_t aPieces[2][2] = {{0, iCut}, {iCut, size - iCut}};
    for (auto const& aPiece : aPieces) {
      if (aPiece[1]) oWorking.AddData(static_cast<unsigned int>(aPiece[1]), data + aPiece[0]);
      unsigned int const iConsumed = pRequest->SplitWorkingBuffer(oWorking, &pRequest->GetAIInput(),
                                                                  &pRequest->GetSystemInput(), &pRequest->GetStreamInput());
      if (iConsumed > oWorking.GetDataSize()) __builtin_trap();
      oWorking.RemoveLeft(iConsumed);
      oSessions.RunOneFrame();
      pMessages->FlushAIMessages();
    }
  }
  RemoveUsers(oPeer);
  pMessages->Reset();
  Veldra::EngineCore::Kernel::GetInstance()->SetCurrentGame(nullptr);
  return 0;
}
