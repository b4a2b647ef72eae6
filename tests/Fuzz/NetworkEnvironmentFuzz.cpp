// Fuzz target of the network-environment document reader: any bytes as the body of a complete
// response, read into a network manager's server table and a game manager's users, as an
// authenticate or environment-configuration answer is.

#include <cstddef>
#include <cstdint>

#include "Game/GameManager.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkManager.h"

using namespace Veldra::EngineCore;
using Veldra::ClientCore::GameManager;
using Veldra::ClientCore::HTTPMessageBuilder;
using Veldra::ClientCore::NetworkManager;

namespace {

// One pair for the whole run, as a client keeps one: making both anew for every input (the HTTP and
// QBIN clients with their buffers) cost most of the run's time. Each input starts them reset.
struct Managers {
  GameManager oGame;
  NetworkManager oNetwork;
  Managers() { oNetwork.Init(nullptr, &oGame); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  static Managers oManagers;
  // No user, server or request of the last input is left (the HTTP client stays ready to serve).
  oManagers.oGame.Reset(true);
  oManagers.oNetwork.GetNetworkInfo()->iStatus = 1;
  HTTPMessageBuilder::XMLCallback(data, static_cast<int>(size), static_cast<unsigned int>(size), true, String(),
                                  nullptr, &oManagers.oNetwork);
  return 0;
}
