// The engine's CRC-32 and MD5 against calling zlib and libcrypto directly, in the same run, over the
// same bytes: the engine's classes should cost what the libraries cost (a ratio of about 1), apart
// from the String that MD5 hands back.

#include <benchmark/benchmark.h>

#include <string>

#include <openssl/evp.h>
#include <zlib.h>

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Md5.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

std::string SampleText(std::size_t size) {
  std::string text(size, ' ');
  unsigned int x = 1;
  for (char& c : text) c = static_cast<char>('a' + ((x = x * 1103515245u + 12345u) >> 24) % 26);
  return text;
}

void BM_EngineCrc32(benchmark::State& state) {
  Crc32::Init();
  std::string text = SampleText(std::size_t(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Crc32::Compute(static_cast<unsigned int>(text.size()), text.data()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineCrc32)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_ZlibCrc32(benchmark::State& state) {
  std::string text = SampleText(std::size_t(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(crc32(0, reinterpret_cast<Bytef const*>(text.data()), static_cast<uInt>(text.size())));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_EngineMd5(benchmark::State& state) {
  String sText(SampleText(std::size_t(state.range(0))).c_str());
  for (auto _ : state) {
    String sDigest = Md5::Compute(sText);
    benchmark::DoNotOptimize(sDigest.GetBuffer());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineMd5)->Arg(64)->Arg(4096)->Arg(1 << 20);

// The direct call as a careful caller writes it: the algorithm fetched once, the digest written as
// hexadecimal text into a local array.
void BM_LibcryptoMd5(benchmark::State& state) {
  std::string text = SampleText(std::size_t(state.range(0)));
  EVP_MD* pAlgorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
  static char const aDigits[] = "0123456789abcdef";
  for (auto _ : state) {
    unsigned char aDigest[EVP_MAX_MD_SIZE];
    unsigned int iSize = 0;
    EVP_Digest(text.data(), text.size(), aDigest, &iSize, pAlgorithm, nullptr);
    char aText[33];
    for (unsigned int i = 0; i < 16; ++i) {
      aText[2 * i] = aDigits[aDigest[i] >> 4];
      aText[2 * i + 1] = aDigits[aDigest[i] & 15];
    }
    aText[32] = 0;
    benchmark::DoNotOptimize(aText);
  }
  EVP_MD_free(pAlgorithm);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LibcryptoMd5)->Arg(64)->Arg(4096)->Arg(1 << 20);

}  // namespace
