// Fuzz target of the check of the native plug-ins a pack carries: any bytes as the manifest of the
// plug-in "Plugins/Fuzz/" of a pack that also holds the plug-in's library and a game, loaded as the
// client loads a pack, with unsigned plug-ins refused and the fuzz targets' own test root as the one
// trusted signer root. The manifest's certificate, its signed files and its signature are read and
// checked; a plug-in that passes is extracted, and then its library is the one the pack holds. The
// manifest reader the game's loader shares is also run on the bytes alone: all it finds lies in them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSigningKeys.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/PluginManifest.h"
#include "LowLevel/Core/String.h"
#include "Support/PackMaker.h"

using namespace Veldra::EngineCore;
namespace Pack = Veldra::Testing;

namespace {

constexpr std::size_t kMaxInput = 1u << 16;
char const kLibrary[] = "\x7f" "ELF the plug-in's library, as the pack carries it";

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  PakFile::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  PakFile::SetAllowUnsignedPlugins(false);
  CodeSigning::RemoveAllTrustRoots();
  CodeSigning::AddTrustRoot(String(Veldra::Fuzzing::kTestRootCertificate));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  {
    Buffer oBytes;
    if (size) oBytes.AddData(unsigned(size), data);
    PluginManifest const oReader(oBytes);
    // The end marker, the byte behind it, the count and the CRCs leave at least a byte of signature.
    std::size_t const iSigned = std::size_t(oReader.GetSignedFileCount()) * 4;
    if (oReader.GetXml().GetLength() > size) std::abort();
    if (oReader.GetLayout() == PluginManifest::kSigned && sizeof("</manifest>") + 4 + iSigned >= size) std::abort();
    unsigned int iCrcs = 0;
    for (unsigned int i = 0; i < oReader.GetSignedFileCount(); ++i) iCrcs ^= oReader.GetSignedFileCrcAt(i);
    String sBody;
    if (oReader.FindCertificateBody(sBody) && sBody.GetLength() >= size) std::abort();
    Buffer oDigests;
    oReader.StartDigests(oDigests);
    oDigests.AddUInt32(iCrcs);
    oReader.IsSignatureValid(PluginManifest::MakeCertificate(sBody), oDigests);
  }
  Pack::Bytes const oManifest(data, data + size);
  Pack::Bytes const oLibrary(kLibrary, kLibrary + sizeof(kLibrary) - 1);
  Pack::Bytes const oPack = Pack::MakePack({Pack::Stored("Games/Fuzz.gam", Pack::ToBytes("game")),
                                            Pack::Stored("Plugins/Fuzz/Manifest.xml", oManifest),
                                            Pack::Stored("Plugins/Fuzz/Contents/Linux/TestPlugin.so", oLibrary)});
  String const sPath(Veldra::Fuzzing::WriteInput("plugins.zpa", oPack.data(), oPack.size()).c_str());
  std::string const sExtracted = Veldra::Fuzzing::RunFolder() + "/extracted";
  {
    PakFile oPak;
    String sGame("Games/");
    String sPlugins(sExtracted.c_str());
    if (!oPak.LoadPakFile(sPath, &sGame, String("gam"), 0, &sPlugins)) std::abort();
  }
  std::string const sCopy = Veldra::Fuzzing::ReadFile("extracted/Plugins/Fuzz/Contents/Linux/TestPlugin.so");
  if (!sCopy.empty() && sCopy != std::string(kLibrary, sizeof(kLibrary) - 1)) std::abort();
  std::error_code oError;
  std::filesystem::remove_all(sExtracted, oError);
  return 0;
}
