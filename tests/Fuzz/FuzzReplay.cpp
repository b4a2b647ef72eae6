// Runs a fuzz target's input function over given inputs, without libFuzzer: the main build links it
// with each target so that ctest replays the seeds and every input a fuzzer once found a fault with
// under the sanitizers, long after the fault was mended.
//
//   <target>Replay FILE_OR_FOLDER...   exit code 0 when every input ran through.
//
// A target may have only written seeds or only kept inputs, so a path that does not exist is passed
// over; finding no input at all fails, since the replay would then show nothing.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> aInputs;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path oPath(argv[i]);
    if (!std::filesystem::exists(oPath)) {
      std::fprintf(stderr, "no input at %s\n", oPath.c_str());
      continue;
    }
    if (std::filesystem::is_directory(oPath)) {
      for (auto const& oEntry : std::filesystem::directory_iterator(oPath)) {
        if (oEntry.is_regular_file()) aInputs.push_back(oEntry.path());
      }
    } else {
      aInputs.push_back(oPath);
    }
  }
  if (aInputs.empty()) {
    std::fprintf(stderr, "no input to replay\n");
    return 1;
  }
  for (std::filesystem::path const& oInput : aInputs) {
    std::ifstream oFile(oInput, std::ios::binary);
    if (!oFile) {
      std::fprintf(stderr, "cannot read %s\n", oInput.c_str());
      return 1;
    }
    std::vector<std::uint8_t> aBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", oInput.c_str(), aBytes.size());
    LLVMFuzzerTestOneInput(aBytes.data(), aBytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed\n", aInputs.size());
  return 0;
}
