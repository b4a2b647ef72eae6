// The trust roots a player reads from the PEM files of its "TrustedRoots" folders, and a host hands
// over as text: any bytes, as one text and as a file of the folder reader, add what parses and refuse
// the rest, and the roots are let go for the next input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"

using Veldra::EngineCore::CodeSigning;
using Veldra::EngineCore::String;

namespace {
void Quiet(int, char const*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Veldra::EngineCore::Log::SetWarningCallback(&Quiet);
  std::string const sText(reinterpret_cast<char const*>(data), size);
  CodeSigning::AddTrustRoot(String(sText.c_str()));
  Veldra::Fuzzing::WriteInput("roots/input.pem", data, size);
  CodeSigning::AddTrustRootsFromFolder(String((Veldra::Fuzzing::RunFolder() + "/roots").c_str()));
  CodeSigning::RemoveAllTrustRoots();
  return 0;
}
