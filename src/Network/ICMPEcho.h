#pragma once
// The echo request the LAN search pings with and the check of what comes back. The request is built
// whole, IPv4 header included (the socket carries our header); its identifier and sequence are the
// fixed value 1664 and its data the send time, so that the reply tells both whose it is and when it
// left. Both checksums are the Internet checksum.
//
// Pure functions of their arguments; any thread.

#include <cstdint>

namespace Veldra::ClientCore {

class ICMPEcho {
public:
  static constexpr unsigned int kRequestSize = 32;
  static constexpr unsigned int kIPHeaderSize = 20;
  // Identifier and sequence together, as a little-endian 32-bit value.
  static constexpr std::uint32_t kEchoValue = 1664;

  // The one's-complement sum of the big-endian 16-bit words (an odd last byte padded with zero), its
  // carries folded back, complemented; stored big-endian it makes the data's own sum 0xFFFF.
  static std::uint16_t Checksum(void const* pData, unsigned int iSize);
  // An echo request from source to destination (both network byte order) carrying the bits of the
  // send time.
  static void BuildRequest(std::uint8_t (&aPacket)[kRequestSize], std::uint32_t iSource, std::uint32_t iDestination,
                           float fSendTime);
  // Whether a received IPv4 packet is the reply to that request: sent by the destination, an echo
  // reply carrying our identifier and the same send time, with the header length inside the packet.
  // Anything else (our own request seen on the way out, others' pings, errors) is not.
  static bool IsReplyTo(std::uint8_t const* pPacket, unsigned int iSize, std::uint32_t iDestination, float fSendTime);
};

}  // namespace Veldra::ClientCore
