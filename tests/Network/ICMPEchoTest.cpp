#include "Network/ICMPEcho.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Veldra::ClientCore {
namespace {

std::uint32_t Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  std::uint8_t const aBytes[4] = {a, b, c, d};
  std::uint32_t i;
  std::memcpy(&i, aBytes, 4);
  return i;
}

TEST(ICMPEchoTest, ChecksumIsTheInternetChecksum) {
  struct Case {
    std::vector<std::uint8_t> aData;
    std::uint16_t iChecksum;
  };
  Case const aCases[] = {
      // The worked example of RFC 1071: sum ddf2, complemented.
      {{0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7}, 0x220d},
      // An odd last byte is the high byte of a word padded with zero.
      {{0x01}, 0xfeff},
      // Carries fold back into the sum: ffff + ffff = 1fffe -> fffe + 1.
      {{0xff, 0xff, 0xff, 0xff}, 0x0000},
      {{}, 0xffff},
  };
  for (Case const& c : aCases)
    EXPECT_EQ(ICMPEcho::Checksum(c.aData.data(), unsigned(c.aData.size())), c.iChecksum) << c.aData.size();
}

TEST(ICMPEchoTest, TheRequestCarriesItsHeaderTheEchoValueTheSendTimeAndBothChecksums) {
  std::uint8_t aPacket[ICMPEcho::kRequestSize];
  ICMPEcho::BuildRequest(aPacket, Address(127, 0, 0, 1), Address(127, 0, 0, 5), 0.0f);
  // Checksums worked by hand: header words 4500 0020 0001 0000 6401 7f00 0001 7f00 0005 sum to a729;
  // the ICMP words 0800 8006 to 8806.
  std::uint8_t const aExpected[ICMPEcho::kRequestSize] = {
      0x45, 0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x64, 0x01, 0x58, 0xd6, 127, 0, 0, 1,
      127,  0,    0,    5,    0x08, 0x00, 0x77, 0xf9, 0x80, 0x06, 0x00, 0x00, 0,   0, 0, 0};
  EXPECT_EQ(std::memcmp(aPacket, aExpected, sizeof(aPacket)), 0);

  float const fTime = 12.5f;
  ICMPEcho::BuildRequest(aPacket, Address(10, 1, 2, 3), Address(10, 1, 2, 200), fTime);
  EXPECT_EQ(std::memcmp(aPacket + 28, &fTime, 4), 0);
  // A receiver's check: each part sums to ffff with its checksum in.
  EXPECT_EQ(ICMPEcho::Checksum(aPacket, ICMPEcho::kIPHeaderSize), 0);
  EXPECT_EQ(ICMPEcho::Checksum(aPacket + ICMPEcho::kIPHeaderSize, 12), 0);
}

TEST(ICMPEchoTest, OnlyTheDestinationsReplyToThisRequestAnswers) {
  std::uint32_t const iOwn = Address(127, 0, 0, 1), iPeer = Address(127, 0, 0, 9);
  float const fTime = 3.25f;
  std::uint8_t aRequest[ICMPEcho::kRequestSize];
  ICMPEcho::BuildRequest(aRequest, iOwn, iPeer, fTime);
  // The peer's reply: addresses swapped, type 0, the rest echoed.
  std::vector<std::uint8_t> aReply(aRequest, aRequest + sizeof(aRequest));
  std::memcpy(&aReply[12], &iPeer, 4);
  std::memcpy(&aReply[16], &iOwn, 4);
  aReply[20] = 0;

  struct Case {
    char const* pName;
    std::vector<std::uint8_t> aPacket;
    bool bAnswer;
  };
  std::vector<Case> aCases;
  aCases.push_back({"the reply", aReply, true});
  std::vector<std::uint8_t> aLonger = aReply;  // a header with options: the ICMP part moves on
  aLonger[0] = 0x46;
  aLonger.insert(aLonger.begin() + 20, 4, 0);
  aCases.push_back({"a header with options", aLonger, true});
  aCases.push_back({"our own request going out", std::vector<std::uint8_t>(aRequest, aRequest + sizeof(aRequest)), false});
  auto Changed = [&](unsigned int iAt, std::uint8_t iValue) {
    std::vector<std::uint8_t> a = aReply;
    a[iAt] = iValue;
    return a;
  };
  aCases.push_back({"another identifier", Changed(24, 0x81), false});
  aCases.push_back({"another sequence", Changed(26, 1), false});
  aCases.push_back({"another send time", Changed(29, 0x55), false});
  aCases.push_back({"from another host", Changed(15, 10), false});
  aCases.push_back({"not ICMP", Changed(9, 6), false});
  aCases.push_back({"a header length past the packet", Changed(0, 0x4F), false});
  aCases.push_back({"a header length below 20", Changed(0, 0x44), false});
  aCases.push_back({"cut before the send time", std::vector<std::uint8_t>(aReply.begin(), aReply.end() - 1), false});
  aCases.push_back({"cut inside the IP header", std::vector<std::uint8_t>(aReply.begin(), aReply.begin() + 19), false});
  for (Case const& c : aCases)
    EXPECT_EQ(ICMPEcho::IsReplyTo(c.aPacket.data(), unsigned(c.aPacket.size()), iPeer, fTime), c.bAnswer) << c.pName;
}

}  // namespace
}  // namespace Veldra::ClientCore
