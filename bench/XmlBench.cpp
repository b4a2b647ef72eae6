// The engine's XML parser and writer against pugixml, in the same run, over the same generated
// document of about 20 MiB: a catalogue of items with attributes, text with entities, nested lists
// and comments, indented with line breaks and tabs. Parsing builds the whole tree and frees it;
// writing produces indented, escaped text in memory. The ratio of the engine's time to pugixml's is
// the figure to watch; the side-by-side parse prints it.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/Heap.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kDocumentSize = 20u << 20;

std::string const& Document() {
  static std::string const text = [] {
    static char const* const kKinds[] = {"box", "crate", "bag", "tube"};
    static char const* const kTags[] = {"red", "small", "sale", "new", "heavy", "fragile"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- generated catalogue -->\n"
                      "<catalogue name=\"bench\" version=\"3\">\n";
    xml.reserve(kDocumentSize + 4096);
    char item[1024];
    for (unsigned int i = 1; xml.size() < kDocumentSize; ++i) {
      std::snprintf(item, sizeof item,
                    "\t<item id=\"%u\" kind=\"%s\" price=\"%u.%02u\">\n"
                    "\t\t<title>Item %u &amp; friends</title>\n"
                    "\t\t<description>A plain description of item %u, with a few more words &lt;here&gt;.</description>\n"
                    "\t\t<tags><tag>%s</tag><tag>%s</tag><tag>%s</tag></tags>\n"
                    "\t\t<!-- note %u -->\n"
                    "\t</item>\n",
                    i, kKinds[i % 4], i % 97, i % 100, i, i, kTags[i % 6], kTags[(i + 1) % 6], kTags[(i + 3) % 6], i);
      xml += item;
    }
    xml += "</catalogue>\n";
    return xml;
  }();
  return text;
}

// The heap keeps what a parse frees, as the engine's does once its graphics device runs, and up to
// a whole parse's working size: the C library would otherwise give the top of its heap back to the
// system at each free, and which side's next parse pays for faulting it in again would depend on
// where the other side's blocks happened to lie.
void KeepFreedMemory() {
  static bool const kept = Veldra::Platform::Heap::KeepFreedBlocks(32u << 20, 1u << 30);
  (void)kept;
}

// Each iteration parses into a new document and frees it again, as a loader does; one untimed parse
// first brings the heap to its working size for both libraries alike.
void BM_EngineParse(benchmark::State& state) {
  KeepFreedMemory();
  std::string const& text = Document();
  {
    XMLObject warm;
    warm.CreateFromString(text.c_str());
  }
  unsigned int blocks = 0;
  for (auto _ : state) {
    XMLObject xml;
    unsigned int before = Memory::GetAllocCount();
    if (!xml.CreateFromString(text.c_str())) state.SkipWithError("parse failed");
    blocks = Memory::GetAllocCount() - before;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  // Every node, attribute and text counts as a block of its own, also the nodes and attributes that
  // come from the document's pool rather than the heap.
  state.counters["heap_blocks"] = blocks;
}
BENCHMARK(BM_EngineParse)->Unit(benchmark::kMillisecond);

void BM_PugixmlParse(benchmark::State& state) {
  KeepFreedMemory();
  std::string const& text = Document();
  {
    pugi::xml_document warm;
    warm.load_string(text.c_str());
  }
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// The two parses side by side, each building the whole tree and freeing it: the ratio is the figure
// to watch.
void BM_ParseAgainstPugixml(benchmark::State& state) {
  KeepFreedMemory();
  std::string const& text = Document();
  // As in the cases above, an untimed parse of each first: run alone, the first engine parse
  // would otherwise pay for faulting in the memory both sides then share.
  {
    XMLObject warm;
    warm.CreateFromString(text.c_str());
    pugi::xml_document warmBaseline;
    warmBaseline.load_string(text.c_str());
  }
  Veldra::Bench::SideBySide(
      state,
      [&] {
        XMLObject xml;
        return xml.CreateFromString(text.c_str());
      },
      [&] {
        pugi::xml_document doc;
        return bool(doc.load_string(text.c_str()));
      });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseAgainstPugixml)->Unit(benchmark::kMillisecond);

// One element with a million empty children: a long child list must grow in linear time.
std::string const& FlatDocument() {
  static std::string const text = [] {
    std::string xml = "<r>";
    for (unsigned int i = 0; i < 1000000; ++i) xml += "<a/>";
    return xml + "</r>";
  }();
  return text;
}

void BM_EngineParseFlat(benchmark::State& state) {
  std::string const& text = FlatDocument();
  for (auto _ : state) {
    XMLObject xml;
    if (!xml.CreateFromString(text.c_str())) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EngineParseFlat)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseFlat(benchmark::State& state) {
  std::string const& text = FlatDocument();
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PugixmlParseFlat)->Unit(benchmark::kMillisecond);

void BM_EngineWrite(benchmark::State& state) {
  XMLObject xml;
  if (!xml.CreateFromString(Document().c_str())) state.SkipWithError("parse failed");
  std::size_t written = 0;
  for (auto _ : state) {
    Buffer out;
    if (!xml.DumpToBuffer(out)) state.SkipWithError("write failed");
    written = out.GetDataSize();
    benchmark::DoNotOptimize(out.GetDataAt(0));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(written));
}
BENCHMARK(BM_EngineWrite)->Unit(benchmark::kMillisecond);

class StringWriter : public pugi::xml_writer {
public:
  void write(void const* data, size_t size) override { oText.append(static_cast<char const*>(data), size); }
  std::string oText;
};

void BM_PugixmlWrite(benchmark::State& state) {
  pugi::xml_document doc;
  if (!doc.load_string(Document().c_str())) state.SkipWithError("parse failed");
  std::size_t written = 0;
  for (auto _ : state) {
    StringWriter out;
    doc.save(out, "\t", pugi::format_indent);
    written = out.oText.size();
    benchmark::DoNotOptimize(out.oText.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(written));
}
BENCHMARK(BM_PugixmlWrite)->Unit(benchmark::kMillisecond);

}  // namespace
