// Fuzz target of the `string` package on text that came from elsewhere (a server's answer, a peer's
// message): the input cut at its zero bytes into a text, a pattern, a replacement and a format, and
// every operation of the package run over them through its native callbacks, as a plug-in calls
// them. A text result is always a terminated text; a split of the text keeps every byte it read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scripting/String/AINativeAPI_String.h"
#include "HighLevel/Scripting/String/AIScriptAPI_String_Operations.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/ConstString.h"
#include "VoxX/VoxXSDK.h"

namespace Native = Veldra::EngineCore::NativeString;
namespace Op = Veldra::EngineCore::StringOperations;
using Veldra::EngineCore::AIVariable;
using Veldra::EngineCore::Array;
using Veldra::EngineCore::ConstString;

namespace {

using Callback = int (*)(int, VoxX::AIVariable const*, VoxX::AIVariable*);

VoxX::AIVariable Text(std::string const& s) {
  VoxX::AIVariable o{};
  o.SetStringValue(s.c_str());
  return o;
}

VoxX::AIVariable Number(float f) {
  VoxX::AIVariable o{};
  o.SetNumberValue(f);
  return o;
}

void Run(Callback pCall, std::vector<VoxX::AIVariable> const& aArguments) {
  VoxX::AIVariable aResults[4] = {};
  int const iResults = pCall(static_cast<int>(aArguments.size()), aArguments.data(), aResults);
  if (iResults < 0 || iResults > 4) std::abort();
  for (int i = 0; i < iResults; ++i) {
    if (aResults[i].IsString() && aResults[i].oValue.pString) (void)std::strlen(aResults[i].oValue.pString);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  std::string const sBytes(reinterpret_cast<char const*>(data), size);
  std::string aTexts[4];
  std::size_t iStart = 0;
  for (std::string& sText : aTexts) {
    if (iStart > size) break;
    std::size_t const iEnd = sBytes.find('\0', iStart);
    sText = sBytes.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
    iStart = iEnd == std::string::npos ? size + 1 : iEnd + 1;
  }
  std::string const& sText = aTexts[0];
  std::string const& sPattern = aTexts[1];
  float const fFirst = sPattern.empty() ? 0.0f : static_cast<float>(static_cast<signed char>(sPattern[0]));
  float const fSecond = sPattern.size() < 2 ? 3.0f : static_cast<float>(static_cast<signed char>(sPattern[1]));

  for (Callback pCall : {&Native::IsEmpty, &Native::GetLength, &Native::Lower, &Native::Upper, &Native::ToNumber,
                         &Native::Crc32, &Native::Md5, &Native::Sha1, &Native::Reverse, &Native::EncodeHTML,
                         &Native::DecodeHTML, &Native::EncodeURL, &Native::DecodeURL}) {
    Run(pCall, {Text(sText)});
  }
  Run(&Native::GetByte, {Text(sText), Number(fFirst)});
  Run(&Native::Contains, {Text(sText), Text(sPattern)});
  Run(&Native::FindFirst, {Text(sText), Text(sPattern), Number(fSecond)});
  Run(&Native::Compare, {Text(sText), Text(sPattern)});
  Run(&Native::Replace, {Text(sText), Text(sPattern), Text(aTexts[2])});
  Run(&Native::GetSubString, {Text(sText), Number(fFirst), Number(fSecond)});
  // The text as a format, with a number, a text and a flag to convert.
  VoxX::AIVariable oFlag{};
  oFlag.SetBooleanValue(true);
  Run(&Native::Format, {Text(aTexts[3].empty() ? sText : aTexts[3]), Number(fFirst), Text(sPattern), oFlag});

  Array<AIVariable> aPieces;
  ConstString const sWhole(sText.c_str()), sDelimiter(sPattern.c_str());
  if (Op::Explode(sWhole, &aPieces, sDelimiter)) {
    std::size_t iKept = 0;
    for (unsigned int i = 0; i < aPieces.GetCount(); ++i) {
      iKept += aPieces[i].GetStringValue().GetLength();
    }
    if (iKept > std::strlen(sText.c_str())) std::abort();
  }
  return 0;
}
