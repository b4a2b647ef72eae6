// The LAN search's echo request and reply check.

#include "Network/ICMPEcho.h"

#include <cstring>

namespace Veldra::ClientCore {

namespace {

constexpr std::uint8_t kProtocolICMP = 1;
constexpr std::uint8_t kTypeEchoReply = 0;
constexpr std::uint8_t kTypeEchoRequest = 8;
constexpr std::uint8_t kTimeToLive = 100;
// Type, code, checksum, identifier and sequence, send time.
constexpr unsigned int kICMPSize = 12;

void WriteBigEndian16(std::uint8_t* p, std::uint16_t i) {
  p[0] = static_cast<std::uint8_t>(i >> 8);
  p[1] = static_cast<std::uint8_t>(i);
}

}  // namespace

// Adds the data as big-endian 16-bit words, folds the carries above bit 15 back in and returns the
// complement. The bytes 45 00 01 give 0x4500 + 0x0100 = 0x4600, so 0xB9FF.
std::uint16_t ICMPEcho::Checksum(void const* pData, unsigned int iSize) {
  auto const* p = static_cast<std::uint8_t const*>(pData);
  std::uint32_t iSum = 0;
  for (unsigned int i = 0; i + 1 < iSize; i += 2) iSum += (std::uint32_t(p[i]) << 8) | p[i + 1];
  // An odd last byte counts as the high half of a word whose low half is zero.
  if (iSize & 1) iSum += std::uint32_t(p[iSize - 1]) << 8;
  while (iSum >> 16) iSum = (iSum & 0xFFFF) + (iSum >> 16);
  return static_cast<std::uint16_t>(~iSum);
}

// Both addresses are copied byte for byte, so they must already be in network order.
void ICMPEcho::BuildRequest(std::uint8_t (&aPacket)[kRequestSize], std::uint32_t iSource, std::uint32_t iDestination,
                            float fSendTime) {
  std::memset(aPacket, 0, sizeof(aPacket));
  aPacket[0] = 0x45;
  WriteBigEndian16(aPacket + 2, kRequestSize);
  WriteBigEndian16(aPacket + 4, 1);
  aPacket[8] = kTimeToLive;
  aPacket[9] = kProtocolICMP;
  std::memcpy(aPacket + 12, &iSource, 4);
  std::memcpy(aPacket + 16, &iDestination, 4);
  // Summed once the other header fields are set, while the checksum field is still zero from the
  // memset.
  WriteBigEndian16(aPacket + 10, Checksum(aPacket, kIPHeaderSize));
  std::uint8_t* pICMP = aPacket + kIPHeaderSize;
  pICMP[0] = kTypeEchoRequest;
  // Laid out low byte first on any machine, the order in which IsReplyTo puts it together again.
  std::uint8_t const aEcho[4] = {kEchoValue & 0xFF, (kEchoValue >> 8) & 0xFF, (kEchoValue >> 16) & 0xFF,
                                 (kEchoValue >> 24) & 0xFF};
  std::memcpy(pICMP + 4, aEcho, 4);
  std::memcpy(pICMP + 8, &fSendTime, 4);
  WriteBigEndian16(pICMP + 2, Checksum(pICMP, kICMPSize));
}

bool ICMPEcho::IsReplyTo(std::uint8_t const* pPacket, unsigned int iSize, std::uint32_t iDestination,
                         float fSendTime) {
  if (!pPacket || iSize < kIPHeaderSize) return false;
  // The low four bits count 4-byte words: 0x45 gives 5, so 20 bytes. A reply with IP options has
  // its ICMP part further on.
  unsigned int const iHeader = 4u * (pPacket[0] & 0x0F);
  // Keeps every read below inside the packet.
  if (iHeader < kIPHeaderSize || iHeader + kICMPSize > iSize) return false;
  if (pPacket[9] != kProtocolICMP || std::memcmp(pPacket + 12, &iDestination, 4) != 0) return false;
  std::uint8_t const* pICMP = pPacket + iHeader;
  std::uint32_t const iEcho = std::uint32_t(pICMP[4]) | (std::uint32_t(pICMP[5]) << 8) |
                              (std::uint32_t(pICMP[6]) << 16) | (std::uint32_t(pICMP[7]) << 24);
  // The send time is compared as raw bytes, so only the exact float that was sent matches.
  return pICMP[0] == kTypeEchoReply && iEcho == kEchoValue && std::memcmp(pICMP + 8, &fSendTime, 4) == 0;
}

}  // namespace Veldra::ClientCore
