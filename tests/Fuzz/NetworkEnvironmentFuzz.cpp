// Fuzz target of the network-environment document reader: any bytes as the body of a complete
// response, read into a network manager's server table and a game manager's users, as an
// authenticate or environment-configuration answer is.

#include <cstddef>
#include <cstdint>

#include "Game/GameManager.h"
#include "LowLevel/Core/String.h"
#include "Network/MessageBuilder.h"
#include "Network/NetworkManager.h"

using namespace Veldra::EngineCore;
using Veldra::ClientCore::GameManager;
using Veldra::ClientCore::MessageBuilder;
using Veldra::ClientCore::NetworkManager;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(nullptr, &oGame);
  oNetwork.GetNetworkInfo()->iStatus = 1;
  MessageBuilder::GetXMLCallback(data, static_cast<int>(size), static_cast<unsigned int>(size), true, String(),
                                 &oNetwork, nullptr);
  return 0;
}
