// Fuzz target of what a QBIN peer sends, in both roles: the first byte chooses the role (bit 0: host)
// and where the bytes are cut in two; the pieces arrive one after the other in a connection's working
// buffer, are split into frames and routed, and the frame thread then processes the connection's
// system, message and stream input as it does every frame. A host gets them on a user's connection,
// a client on its connection to the server.

#include <cstddef>
#include <cstdint>

#include "Game/GameManager.h"
#include "LowLevel/Core/Buffer.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"

using namespace Veldra::ClientCore;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 21)) return 0;
  bool const bHost = data[0] & 1;
  std::size_t iCut = data[0] >> 1;
  ++data;
  --size;
  iCut = size ? (iCut * size) / 127 : 0;
  if (iCut > size) iCut = size;
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(nullptr, &oGame);
  QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();
  QBINRequest* pRequest = oSessions.GetLocalBufferRequest();
  if (bHost) {
    oSessions.ActAsHostForTesting();
    pRequest = oSessions.AddConnection(-1);
    if (!pRequest) return 0;
  } else {
    oGame.SetLocalUserID(3);
  }
  Veldra::EngineCore::Buffer& oWorking = pRequest->GetWorkingBuffer();
  std::size_t aPieces[2][2] = {{0, iCut}, {iCut, size - iCut}};
  for (auto const& aPiece : aPieces) {
    if (aPiece[1]) oWorking.AddData(static_cast<unsigned int>(aPiece[1]), data + aPiece[0]);
    unsigned int const iConsumed = pRequest->SplitWorkingBuffer(oWorking, &pRequest->GetAIInput(),
                                                                &pRequest->GetSystemInput(), &pRequest->GetStreamInput());
    if (iConsumed > oWorking.GetDataSize()) __builtin_trap();
    oWorking.RemoveLeft(iConsumed);
    oSessions.RunOneFrame();
  }
  return 0;
}
