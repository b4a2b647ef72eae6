// Reading every entry of a game pack of about 200 MiB against inflating the same zlib streams in
// memory, in the same run: the reader adds the file reads, the unscrambling and the CRC check to
// zlib's work, and the ratio of the two times should stay near 1.
//
// The pack is built once per run by the engine's builder, from generated text (about 2.2:1 under
// zlib), in a temporary folder that is removed at exit.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/String.h"
#include "Platform/FileSystem.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kEntrySize = 4u << 20;
constexpr unsigned int kEntryCount = 112;  // about 200 MiB once compressed

// Words of a fixed vocabulary in random order, the way text-like game data compresses.
void FillText(std::vector<unsigned char>& aBytes, unsigned int iSeed) {
  unsigned int x = iSeed * 2654435761u + 7;
  auto Next = [&x]() {
    x = x * 1103515245u + 12345u;
    return x >> 8;
  };
  static std::vector<std::string> const aVocabulary = [] {
    std::vector<std::string> aWords;
    unsigned int y = 12345;
    for (int i = 0; i < 4096; ++i) {
      y = y * 1103515245u + 12345u;
      std::string sWord(3 + (y >> 8) % 8, ' ');
      for (char& c : sWord) c = static_cast<char>('a' + ((y = y * 1103515245u + 12345u) >> 8) % 26);
      aWords.push_back(sWord);
    }
    return aWords;
  }();
  std::size_t i = 0;
  while (i < aBytes.size()) {
    std::string const& sWord = aVocabulary[Next() % aVocabulary.size()];
    for (std::size_t k = 0; k < sWord.size() && i < aBytes.size(); ++k) aBytes[i++] = static_cast<unsigned char>(sWord[k]);
    if (i < aBytes.size()) aBytes[i++] = ' ';
  }
}

struct PackOnDisk {
  std::string sFolder;
  std::string sPack;
  std::vector<std::string> aNames;
  std::vector<std::vector<unsigned char>> aStreams;  // each entry's zlib stream, unscrambled
  std::uint64_t iPlainBytes = 0;
  std::uint64_t iPackBytes = 0;

  PackOnDisk() {
    Crc32::Init();
    sFolder = Veldra::Platform::FileSystem::CreateUniqueDirectory(
        (Veldra::Platform::FileSystem::GetTemporaryFolder() + "/vox-packbench-").c_str());
    if (sFolder.empty()) return;
    {
      PakFile oBuilder;
      std::vector<unsigned char> aPlain(kEntrySize);
      for (unsigned int i = 0; i < kEntryCount; ++i) {
        FillText(aPlain, i);
        Buffer oData;
        oData.AddData(kEntrySize, aPlain.data());
        aNames.push_back("Data/entry" + std::to_string(i) + ".txt");
        oBuilder.AddFile(String(aNames.back().c_str()), oData, false);
        iPlainBytes += kEntrySize;
      }
      oBuilder.SetPakFileName(String("bench"));
      if (!oBuilder.BuildPakFile(String(), String(sFolder.c_str()), false, true)) return;
    }
    sPack = sFolder + "/bench.zpa";
    iPackBytes = std::filesystem::file_size(sPack);

    // The streams as the pack holds them, for zlib alone.
    std::ifstream oFile(sPack, std::ios::binary);
    std::vector<unsigned char> aPack((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    PakFile oReader;
    oReader.LoadPakFile(String(sPack.c_str()), nullptr, String(), 0, nullptr);
    std::uint32_t iFilesOffset = aPack[21] | aPack[22] << 8 | aPack[23] << 16 | std::uint32_t(aPack[24]) << 24;
    std::uint32_t iKey = oReader.GetKey();
    for (std::string const& sName : aNames) {
      PakFile::PakFileEntry const* pEntry =
          oReader.GetPakFileEntry(Crc32::Compute(static_cast<unsigned int>(sName.size()), sName.data()));
      auto itBegin = aPack.begin() + iFilesOffset + pEntry->iOffset;
      std::vector<unsigned char> aStream(itBegin, itBegin + pEntry->iLengthCompress);
      for (std::size_t i = 0; i < aStream.size(); ++i) aStream[i] ^= static_cast<unsigned char>(iKey >> (8 * (i % 4)));
      aStreams.push_back(std::move(aStream));
    }
  }
  ~PackOnDisk() {
    std::error_code oIgnored;
    if (!sFolder.empty()) std::filesystem::remove_all(sFolder, oIgnored);
  }
};

PackOnDisk& Pack() {
  static PackOnDisk oPack;
  return oPack;
}

void BM_PackReadEveryEntry(benchmark::State& state) {
  PackOnDisk& oPack = Pack();
  PakFile oReader;
  if (oPack.sPack.empty() || !oReader.LoadPakFile(String(oPack.sPack.c_str()), nullptr, String(), 0, nullptr)) {
    state.SkipWithError("no pack");
    return;
  }
  oReader.SetUsePakSystem(true);
  Buffer oTarget;
  for (auto _ : state) {
    for (std::string const& sName : oPack.aNames) {
      unsigned int iSize = 0;
      if (!oReader.OpenFile(String(sName.c_str()), oTarget, iSize, 0, 0)) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(oTarget.GetDataAt(0));
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(oPack.iPlainBytes));
  state.counters["pack_MiB"] = double(oPack.iPackBytes) / (1 << 20);
}
BENCHMARK(BM_PackReadEveryEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZlibInflateEveryEntry(benchmark::State& state) {
  PackOnDisk& oPack = Pack();
  if (oPack.aStreams.empty()) {
    state.SkipWithError("no pack");
    return;
  }
  std::vector<unsigned char> aTarget(kEntrySize + 1);
  for (auto _ : state) {
    for (std::vector<unsigned char> const& aStream : oPack.aStreams) {
      uLongf iLength = aTarget.size();
      if (uncompress(aTarget.data(), &iLength, aStream.data(), uLong(aStream.size())) != Z_OK) {
        state.SkipWithError("inflate failed");
      }
      benchmark::DoNotOptimize(aTarget.data());
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(oPack.iPlainBytes));
  state.counters["pack_MiB"] = double(oPack.iPackBytes) / (1 << 20);
}
BENCHMARK(BM_ZlibInflateEveryEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
