// Fuzz target of the XML parser: any bytes as a stream's data, parsed as a document is loaded from a
// file. A document that parses is written out and its text parsed again, so that the writer meets
// every tree the parser can make and the parser every text the writer can write. The two are not
// asked to agree: the format's tolerant rules (a backslash passes over the next character, names are
// written as they were read) let some trees come back otherwise. What is written must stay
// proportional to what was read.

#include <cstddef>
#include <cstdint>

#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) return 0;
  XMLObject oDocument;
  if (!oDocument.Load(oFile)) return 0;
  String sWritten;
  if (!oDocument.DumpToString(sWritten)) return 0;
  // Every line of the indented text carries its depth in tabs, and the depth is bounded: the text
  // stays within a fixed multiple of what was read. Past it the writer has gone quadratic.
  if (sWritten.GetLength() > 4ull * (XMLNode::kMaxDepth + 8) * (size + 1)) __builtin_trap();
  XMLObject oAgain;
  if (oAgain.CreateFromString(sWritten.GetBuffer())) {
    String sRewritten;
    oAgain.DumpToString(sRewritten);
  }
  return 0;
}
