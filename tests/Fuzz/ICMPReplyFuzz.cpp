// Fuzz target of what the LAN search's ping reads from its raw socket: any bytes as a received IPv4
// packet, checked as the reply to an echo request, and their Internet checksum.
//
// Input: the destination the request went to (4 bytes, network byte order), the bits of its send time
// (4 bytes), then the packet.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Network/ICMPEcho.h"

using Veldra::ClientCore::ICMPEcho;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 8 || size > 65536) return 0;
  std::uint32_t iDestination = 0;
  float fSendTime = 0.0f;
  std::memcpy(&iDestination, data, 4);
  std::memcpy(&fSendTime, data + 4, 4);
  // A packet of exactly its size, so that a read past it is seen.
  std::vector<std::uint8_t> aPacket(data + 8, data + size);
  unsigned int const iSize = static_cast<unsigned int>(aPacket.size());
  bool const bReply = ICMPEcho::IsReplyTo(aPacket.empty() ? nullptr : aPacket.data(), iSize, iDestination, fSendTime);
  // A reply names the destination as its sender.
  if (bReply && std::memcmp(aPacket.data() + 12, &iDestination, 4) != 0) __builtin_trap();
  ICMPEcho::Checksum(aPacket.data(), iSize);
  return 0;
}
