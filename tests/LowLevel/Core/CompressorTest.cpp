/*
 * Tests the UCL and zlib coders with hand-made, freshly encoded, cut and damaged streams. Almost
 * every call goes through Code, which places the source right before an inaccessible page and puts
 * guard bytes behind the target, so overreads crash and overwrites are noticed. The coders share
 * one calling form: the length goes in as the room of the target and comes back as the bytes
 * written. On failure the tests mostly look at what was written, which has to be the start of the
 * true data.
 */
#include "LowLevel/Core/Compressor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <ucl/ucl.h>
#include <unistd.h>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::Compressor;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::Memory;
using Bytes = std::vector<unsigned char>;

namespace {

// Text-like data with short and long repeats, far offsets (above 0xD00) and runs, so that streams use
// every kind of match.
Bytes SampleData(unsigned int size) {
  Bytes data(size);
  unsigned int x = 7;
  // A fixed start value and unsigned arithmetic, which wraps by definition, make the data the same
  // on every run. The top four bits of x, 0 to 15, choose what a byte becomes: from position 5000
  // on, 0 to 5 copies from far back, 6 to 11 from nearby, and 12 to 15 gives a fresh letter.
  for (unsigned int i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    if (i >= 5000 && (x >> 28) < 6) {
      // The distance is 4000 to 4099, so the earliest source index is 5000 - 4099 = 901 and stays
      // inside the data.
      data[i] = data[i - 4000 - (x >> 20) % 100];
    } else if (i >= 16 && (x >> 28) < 12) {
      // The distance is 1 to 16, which is why this branch waits for position 16. A distance of 1
      // repeats the previous byte and makes the runs.
      data[i] = data[i - 1 - (x >> 16) % 16];
    } else {
      data[i] = static_cast<unsigned char>('a' + (x >> 24) % 26);
    }
  }
  return data;
}

Bytes UclStream(Bytes const& data) {
  // Data that does not compress comes out larger than it went in, so the target gets an eighth
  // more plus a fixed reserve. The encoder reports the real length in size, and the vector is cut
  // to it.
  Bytes stream(data.size() + data.size() / 8 + 256);
  ucl_uint size = static_cast<ucl_uint>(stream.size());
  EXPECT_EQ(ucl_init(), UCL_E_OK);
  EXPECT_EQ(ucl_nrv2b_99_compress(data.data(), static_cast<ucl_uint>(data.size()), stream.data(), &size, nullptr,
                                  10, nullptr, nullptr),
            UCL_E_OK);
  stream.resize(size);
  return stream;
}

// A copy of the source that ends right at an inaccessible page, so that reading even one byte past it
// crashes the test (the decoding libraries are not built with the address sanitiser).
class GuardedCopy {
public:
  explicit GuardedCopy(Bytes const& source) {
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds the source up to whole pages and adds one for the barrier. With 4096-byte pages, 10
    // bytes map 8192 and the copy starts at 4086, ending right at the barrier at 4096. An empty
    // source maps the barrier page alone, so reading even its first byte crashes.
    iMapped = (source.size() + page - 1) / page * page + page;
    pMap = static_cast<unsigned char*>(mmap(nullptr, iMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    EXPECT_NE(pMap, MAP_FAILED);
    EXPECT_EQ(mprotect(pMap + iMapped - page, page, PROT_NONE), 0);
    pData = pMap + iMapped - page - source.size();
    // An empty vector may give a null pointer, which memcpy must not get even for a length of 0.
    if (!source.empty()) std::memcpy(pData, source.data(), source.size());
  }
  ~GuardedCopy() { munmap(pMap, iMapped); }
  unsigned char const* Data() const { return pData; }

private:
  size_t iMapped;
  unsigned char* pMap;
  unsigned char* pData;
};

// A target of `room` bytes followed by guard bytes that no decoder may touch.
struct Decoded {
  // For a coder that sets no length, iLength still holds the room it was given.
  bool bResult;
  unsigned int iLength;
  Bytes oBytes;
  bool bGuardIntact;
};

template <typename Decode>
Decoded Code(Decode decode, Bytes const& source, unsigned int room) {
  constexpr unsigned int kGuard = 64;
  GuardedCopy oSource(source);
  // The whole target starts as 0xA5, so an untouched byte is recognisable both in the guard and in
  // the room itself.
  Bytes target(room + kGuard, 0xA5);
  Decoded out;
  out.iLength = room;
  out.bResult = decode(oSource.Data(), static_cast<unsigned int>(source.size()), target.data(), out.iLength);
  out.bGuardIntact = true;
  for (unsigned int i = room; i < room + kGuard; ++i) out.bGuardIntact &= target[i] == 0xA5;
  // The reported length is capped at the room, so a wrong one cannot pull guard bytes into the
  // result or run past the target. The tests compare iLength itself separately.
  out.oBytes.assign(target.begin(), target.begin() + (out.iLength <= room ? out.iLength : room));
  return out;
}

bool IsPrefixOf(Bytes const& prefix, Bytes const& whole) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

// The literals "ab" and the end marker, as an NRV2B stream.
Bytes const kStreamAB = {0xC0, 0x61, 0x62, 0x00, 0x00, 0x00, 0x00, 0x01, 0x20, 0xFF};

struct Warning {
  int iCategory;
  std::string sText;
};
std::vector<Warning> gWarnings;
void RecordWarning(int category, char const* text) { gWarnings.push_back({category, text}); }

class CompressorTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
  }
  void TearDown() override {
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }
};

TEST_F(CompressorTest, UclHandMadeStreams) {
  // A failed decode still reports the bytes it produced, so written is checked for failures too.
  // The end marker needs no room, which is why two bytes suffice for "ab", while a byte left over
  // behind the marker makes an otherwise complete decode fail.
  struct Case {
    char const* name;
    Bytes source;
    unsigned int room;
    bool bResult;
    Bytes written;
  } const aCases[] = {
      {"literals then end marker", kStreamAB, 16, true, {'a', 'b'}},
      {"exact room", kStreamAB, 2, true, {'a', 'b'}},
      {"one spare byte after the end marker", [] { Bytes b = kStreamAB; b.push_back(0); return b; }(), 16, false,
       {'a', 'b'}},
      {"room for one literal only", kStreamAB, 1, false, {'a'}},
      {"first item is a match", {0x30, 0x00}, 16, false, {}},
      {"end marker cut off", Bytes(kStreamAB.begin(), kStreamAB.end() - 1), 16, false, {'a', 'b'}},
      {"literal bits but no literal byte", {0xFF}, 16, false, {}},
      {"empty source", {}, 16, false, {}},
  };
  for (auto const& c : aCases) {
    Decoded d = Code(Compressor::DecompressUCL, c.source, c.room);
    EXPECT_EQ(d.bResult, c.bResult) << c.name;
    EXPECT_EQ(d.iLength, c.written.size()) << c.name;
    EXPECT_EQ(d.oBytes, c.written) << c.name;
    EXPECT_TRUE(d.bGuardIntact) << c.name;
  }
}

TEST_F(CompressorTest, UclDecodesStreamsOfTheReferenceEncoder) {
  // The smallest size is a lone literal, 300 bytes allow only near matches, and 70000 go beyond
  // position 5000, where the far ones begin.
  for (unsigned int size : {1u, 300u, 70000u}) {
    Bytes data = SampleData(size);
    Decoded d = Code(Compressor::DecompressUCL, UclStream(data), size);
    EXPECT_TRUE(d.bResult) << size;
    EXPECT_EQ(d.oBytes, data) << size;
    EXPECT_TRUE(d.bGuardIntact);
  }
}

// Every cut of a stream fails; what was written is the start of the data, and nothing outside the
// target or the source is touched.
TEST_F(CompressorTest, UclTruncatedStreamsFailWithWhatWasWritten) {
  Bytes data = SampleData(6000);
  Bytes stream = UclStream(data);
  // Starts with an empty source and stops one byte short of the whole stream, the only length that
  // may succeed.
  for (size_t cut = 0; cut < stream.size(); ++cut) {
    Decoded d = Code(Compressor::DecompressUCL, Bytes(stream.begin(), stream.begin() + cut), 6000);
    ASSERT_FALSE(d.bResult) << "cut at " << cut;
    ASSERT_TRUE(IsPrefixOf(d.oBytes, data)) << "cut at " << cut;
    ASSERT_TRUE(d.bGuardIntact) << "cut at " << cut;
  }
}

TEST_F(CompressorTest, UclTargetTooSmallFailsWithoutWritingPastIt) {
  Bytes data = SampleData(6000);
  Bytes stream = UclStream(data);
  // 5999 is one byte short of the data, so everything fits but the last byte. With 0 nothing may
  // be written at all.
  for (unsigned int room : {0u, 1u, 17u, 4000u, 5999u}) {
    Decoded d = Code(Compressor::DecompressUCL, stream, room);
    EXPECT_FALSE(d.bResult) << room;
    EXPECT_LE(d.iLength, room);
    EXPECT_TRUE(IsPrefixOf(d.oBytes, data)) << room;
    EXPECT_TRUE(d.bGuardIntact) << room;
  }
}

TEST_F(CompressorTest, UclCorruptStreamsStayInsideTheirBuffers) {
  Bytes data = SampleData(2000);
  Bytes stream = UclStream(data);
  Bytes broken = stream;
  broken.back() ^= 0x01;  // the end marker becomes an offset far behind the start
  // The target has twice the room the data needs, so the failure must come from the bad offset and
  // not from a full target.
  Decoded d = Code(Compressor::DecompressUCL, broken, 4000);
  EXPECT_FALSE(d.bResult);
  EXPECT_TRUE(d.bGuardIntact);

  for (size_t i = 0; i < stream.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      broken = stream;
      broken[i] ^= static_cast<unsigned char>(1 << bit);
      // The result is deliberately not checked, because a flipped bit may still leave a
      // well-formed stream of other data. What must hold for every one is that the decoder stays
      // inside source and target.
      d = Code(Compressor::DecompressUCL, broken, 2000);
      ASSERT_LE(d.iLength, 2000u);
      ASSERT_TRUE(d.bGuardIntact) << "byte " << i << " bit " << bit;
    }
  }
}

TEST_F(CompressorTest, UclFailsWhenItsScratchCopyCannotBeHad) {
  // The decoder takes its scratch memory from Memory, so a failing heap stops it before it writes
  // anything and the length comes back as 0.
  Memory::FailAllocations(1);
  Decoded d = Code(Compressor::DecompressUCL, kStreamAB, 16);
  Memory::FailAllocations(0);
  EXPECT_FALSE(d.bResult);
  EXPECT_EQ(d.iLength, 0u);
}

TEST_F(CompressorTest, UclCompressionIsRefusedWithAWarning) {
  Bytes data = SampleData(100);
  Decoded d = Code(Compressor::CompressUCL, data, 200);
  EXPECT_FALSE(d.bResult);
  // A refusal leaves both the length and the target exactly as they were passed in, unlike a
  // failed decode, which sets the length to what it wrote.
  EXPECT_EQ(d.iLength, 200u);
  EXPECT_EQ(d.oBytes, Bytes(200, 0xA5));
  ASSERT_EQ(gWarnings.size(), 1u);
  EXPECT_EQ(gWarnings[0].iCategory, 0);
  EXPECT_EQ(gWarnings[0].sText, "UCL compression not supported anymore, use ZLIB instead...");
}

TEST_F(CompressorTest, ZlibRoundTrip) {
  for (unsigned int size : {0u, 1u, 70000u}) {
    Bytes data = SampleData(size);
    // The extra 64 bytes are for the smallest inputs: even empty data gives a stream with a header
    // and a checksum, which would not fit a target of size 0.
    Decoded packed = Code(Compressor::CompressZLIB, data, size + 64);
    ASSERT_TRUE(packed.bResult) << size;
    EXPECT_EQ(packed.oBytes[0], 0x78);  // a zlib header, not raw deflate
    Decoded unpacked = Code(Compressor::DecompressZLIB, packed.oBytes, size);
    EXPECT_TRUE(unpacked.bResult) << size;
    EXPECT_EQ(unpacked.oBytes, data);
    EXPECT_TRUE(unpacked.bGuardIntact);
  }
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(CompressorTest, ZlibFailsOnTooSmallTargetsAndBrokenStreams) {
  Bytes data = SampleData(6000);
  Decoded packed = Code(Compressor::CompressZLIB, data, 7000);
  ASSERT_TRUE(packed.bResult);
  Bytes const& stream = packed.oBytes;

  EXPECT_FALSE(Code(Compressor::CompressZLIB, data, 10).bResult);
  // One byte less than the data needs. The decoder may fill the target, but has to report failure
  // because the stream goes on.
  Decoded small = Code(Compressor::DecompressZLIB, stream, 5999);
  EXPECT_FALSE(small.bResult);
  EXPECT_TRUE(small.bGuardIntact);
  EXPECT_TRUE(IsPrefixOf(small.oBytes, data));

  for (size_t cut : {size_t(0), size_t(1), stream.size() / 2, stream.size() - 1}) {
    Decoded d = Code(Compressor::DecompressZLIB, Bytes(stream.begin(), stream.begin() + cut), 6000);
    EXPECT_FALSE(d.bResult) << "cut at " << cut;
    EXPECT_TRUE(d.bGuardIntact);
  }
  Bytes badChecksum = stream;
  // A zlib stream ends in a checksum of the unpacked data, so the data itself decodes correctly
  // here and only the final comparison fails.
  badChecksum.back() ^= 0x01;
  EXPECT_FALSE(Code(Compressor::DecompressZLIB, badChecksum, 6000).bResult);
  Bytes badHeader = stream;
  // The two header bytes, read as one big-endian number, must be a multiple of 31. Flipping the
  // lowest bit changes the number by 1, so the header is rejected before any data is decoded.
  badHeader[1] ^= 0x01;
  EXPECT_FALSE(Code(Compressor::DecompressZLIB, badHeader, 6000).bResult);
}

TEST_F(CompressorTest, ZlibPrefixFillsTheTargetFromAWholeStreamAtLeastThatLong) {
  Bytes data = SampleData(6000);
  Decoded packed = Code(Compressor::CompressZLIB, data, 7000);
  ASSERT_TRUE(packed.bResult);
  Bytes const& stream = packed.oBytes;
  Bytes badChecksum = stream;
  badChecksum.back() ^= 0x01;
  Bytes badHeader = stream;
  badHeader[1] ^= 0x01;
  // A true result promises two things: the target is full and the stream is whole. That is why a
  // stream without its last byte fails even for a target of 100, whose bytes were all available,
  // and why 6001 fails with an intact stream of 6000.
  struct Case {
    Bytes oStream;
    unsigned int iTarget;
    bool bResult;
  } const kCases[] = {
      {stream, 6000, true},          // ends right at the target's end
      {stream, 100, true},           // goes on past it: read to its end all the same
      {Bytes(stream.begin(), stream.end() - 1), 100, false},
      {stream, 6001, false},         // ends short of it
      {Bytes(stream.begin(), stream.end() - 1), 6000, false},
      {Bytes(stream.begin(), stream.begin() + stream.size() / 2), 6000, false},
      {badChecksum, 6000, false},    // its end is read, so its checksum is
      {badHeader, 100, false},
      {Bytes(), 100, false},
  };
  for (Case const& c : kCases) {
    Decoded d = Code(Compressor::DecompressZLIBPrefix, c.oStream, c.iTarget);
    EXPECT_EQ(d.bResult, c.bResult) << c.oStream.size() << " into " << c.iTarget;
    EXPECT_TRUE(d.bGuardIntact);
    // Holds for failures as well: whatever was written before the fault was found is still the
    // start of the data.
    EXPECT_TRUE(IsPrefixOf(d.oBytes, data));
    if (c.bResult) {
      EXPECT_EQ(d.iLength, c.iTarget);
    }
  }
}

}  // namespace
