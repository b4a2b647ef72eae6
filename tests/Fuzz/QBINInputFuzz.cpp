// Fuzz target of what a QBIN peer sends, in both roles: the first byte chooses the role (bit 0: host)
// and where the bytes are cut in two; the pieces arrive one after the other in a connection's working
// buffer, are split into frames and routed, and the frame thread then processes the connection's
// system, message and stream input as it does every frame. A host gets them on a user's connection,
// a client on its connection to the server. The game runs (the game manager starts it afresh for each
// input) with users 6, 7 and 9 known, so that message records reach the message manager's checks and
// delivery, and voice frames of a known user reach that user's voice stream (the converter thread
// decodes it while the input is processed).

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
  {
    GameManager oGame;
    NetworkManager oNetwork;
    oNetwork.Init(nullptr, &oGame);
    oGame.InitGame(gGame, "");
    QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();
    QBINRequest* pRequest = oSessions.GetLocalBufferRequest();
    if (bHost) {
      oSessions.ActAsHostForTesting();
      pRequest = oSessions.AddConnection(-1);
      if (!pRequest) return 0;
    } else {
      oGame.SetLocalUserID(3);
    }
    for (unsigned int iUser : {6u, 7u, 9u}) oGame.AddNewGameUser(iUser, 0);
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
  pMessages->Reset();
  Veldra::EngineCore::Kernel::GetInstance()->SetCurrentGame(nullptr);
  return 0;
}
