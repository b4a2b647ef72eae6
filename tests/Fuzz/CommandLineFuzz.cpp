// Fuzz target of the player's command line: any bytes as a launcher's whole line, split into tokens
// and read into the settings, and the same bytes cut at their zero bytes as the program's arguments.
// The tokens never number more than the limit, and the parser's answer is one of its three.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndCommandLine.h"
#include "Engine/FrontEndSettings.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace FrontEnd = Veldra::ClientCore::FrontEnd;
using Veldra::ClientCore::FrontEndSettings;
using Veldra::EngineCore::Array;
using Veldra::EngineCore::String;

namespace {

void Parse(Array<String> const& aTokens) {
  if (aTokens.GetCount() > FrontEnd::kMaxTokens) std::abort();
  FrontEndSettings oSettings;
  String sProblem;
  FrontEnd::ParseResult const eResult = FrontEnd::ParseCommandLineOptions(aTokens, oSettings, &sProblem);
  if (eResult != FrontEnd::ParseResult::kRun && eResult != FrontEnd::ParseResult::kShowUsage &&
      eResult != FrontEnd::ParseResult::kBadOption) {
    std::abort();
  }
  for (unsigned int i = 0; i < aTokens.GetCount(); ++i) FrontEnd::DecimalInteger(aTokens[i].GetBuffer());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  std::string const sBytes(reinterpret_cast<char const*>(data), size);
  Array<String> aTokens;
  FrontEnd::TokenizeCommandLine(sBytes.c_str(), aTokens);
  Parse(aTokens);

  std::vector<std::string> aArguments{"VoxClient"};
  for (std::size_t iStart = 0; iStart <= size;) {
    std::size_t const iEnd = sBytes.find('\0', iStart);
    aArguments.push_back(sBytes.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart));
    if (iEnd == std::string::npos) break;
    iStart = iEnd + 1;
  }
  std::vector<char const*> aArgv;
  for (std::string const& s : aArguments) aArgv.push_back(s.c_str());
  aArgv.push_back(nullptr);
  Array<String> aArgumentTokens;
  FrontEnd::ArgumentsToTokens(static_cast<int>(aArguments.size()), aArgv.data(), aArgumentTokens);
  Parse(aArgumentTokens);
  return 0;
}
