// The document as loaders and scripts hold it: building from text and dumping.

#include "HighLevel/Xml/XMLObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using XMLObjectTest = Testing::MemoryBaselineTest;

TEST_F(XMLObjectTest, BuildsFromTextAndEmpties) {
  XMLObject xml;
  EXPECT_TRUE(xml.IsEmpty());
  EXPECT_FALSE(xml.CreateFromString(""));
  EXPECT_FALSE(xml.CreateFromString(nullptr));
  EXPECT_TRUE(xml.IsEmpty());
  EXPECT_FALSE(xml.GetDocument().Error());

  ASSERT_TRUE(xml.CreateFromString("<a><b/></a>"));
  EXPECT_FALSE(xml.IsEmpty());
  // An empty text leaves the document as it was; a new text replaces it.
  EXPECT_FALSE(xml.CreateFromString(""));
  EXPECT_EQ(xml.GetDocument().RootElement()->GetChildCount(), 1u);
  ASSERT_TRUE(xml.CreateFromString("<c/>"));
  EXPECT_EQ(xml.GetDocument().GetChildCount(), 1u);
  xml.Empty();
  EXPECT_TRUE(xml.IsEmpty());

  String out;
  ASSERT_TRUE(xml.DumpToString(out));
  EXPECT_STREQ(out.GetBuffer(), "\r\n");
}

TEST_F(XMLObjectTest, RefusesToDumpAfterAnErrorAndLeavesTheBufferAlone) {
  XMLObject xml;
  EXPECT_FALSE(xml.CreateFromString("<a></b>"));
  Buffer buffer;
  ASSERT_TRUE(buffer.AddData(2, "ab"));
  EXPECT_FALSE(xml.DumpToBuffer(buffer));
  EXPECT_EQ(buffer.GetDataSize(), 2u);

  xml.GetDocument().ClearError();
  ASSERT_TRUE(xml.CreateFromString("<a/>"));
  Memory::FailAllocations(1);
  EXPECT_FALSE(xml.DumpToBuffer(buffer));
  Memory::FailAllocations(0);
  EXPECT_EQ(buffer.GetDataSize(), 2u);
  EXPECT_TRUE(xml.DumpToBuffer(buffer));
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(buffer.GetDataAt(0)), buffer.GetDataSize()), "ab\r\n\r\n<a/>");
}

TEST_F(XMLObjectTest, AParseThatRunsOutOfMemoryFailsWithoutLeaks) {
  // Names and texts past 64 bytes take heap blocks, whose failures the parser must notice too.
  char const text[] =
      "<?p a='1'?><r k='v'><a>x &amp; y</a><!--c--><b><c n='1'/></b>"
      "<element_with_a_name_longer_than_the_largest_string_pool_block_of_sixty_four_bytes>"
      "and a text that is longer than sixty-four bytes as well, &lt;so&gt; it comes from the heap"
      "</element_with_a_name_longer_than_the_largest_string_pool_block_of_sixty_four_bytes></r>";
  XMLObject reference;
  ASSERT_TRUE(reference.CreateFromString(text));
  String expected;
  ASSERT_TRUE(reference.DumpToString(expected));
  for (unsigned int after = 0; after < 60; ++after) {
    SCOPED_TRACE(after);
    XMLObject xml;
    Memory::FailAllocations(1, after);
    bool ok = xml.CreateFromString(text);
    Memory::FailAllocations(0);
    String out;
    if (ok) {
      ASSERT_TRUE(xml.DumpToString(out));
      EXPECT_STREQ(out.GetBuffer(), expected.GetBuffer());
    } else {
      EXPECT_TRUE(xml.IsEmpty());
    }
  }
}

TEST_F(XMLObjectTest, FilesAndStreams) {
  Testing::TempFolder temp;
  ASSERT_TRUE(temp.IsValid());
  temp.Write("in.xml", "<?xml version=\"1.0\"?>\n<r a=\"1\"><b>x &amp; y</b></r>\n");
  temp.Write("empty.xml", "");
  std::string const written = "\r\n\r\n<?xml version=\"1.0\" ?>\r\n<r a=\"1\" >\r\n\t<b>x &amp; y</b>\r\n</r>";

  XMLObject xml;
  EXPECT_FALSE(xml.CreateFromFile(nullptr));
  EXPECT_FALSE(xml.CreateFromFile(temp.Path("missing.xml").c_str()));
  EXPECT_FALSE(xml.CreateFromFile(temp.Path("empty.xml").c_str()));
  ASSERT_TRUE(xml.CreateFromFile(temp.Path("in.xml").c_str()));
  EXPECT_EQ(xml.GetDocument().GetProgressMaxPosition(), xml.GetDocument().GetProgressPosition());

  ASSERT_TRUE(xml.DumpToFile(temp.Path("out.xml").c_str()));
  EXPECT_EQ(temp.Read("out.xml"), written);

  // A document in error writes nothing: the file keeps what it had.
  XMLObject broken;
  EXPECT_FALSE(broken.CreateFromString("<a></b>"));
  EXPECT_FALSE(broken.DumpToFile(temp.Path("out.xml").c_str()));
  EXPECT_EQ(temp.Read("out.xml"), written);

  // Streams: the data needs no terminator; a stream without data empties the document.
  {
    File stream;
    ASSERT_TRUE(stream.OpenForLoad(String(temp.Path("in.xml").c_str()), false));
    XMLObject loaded;
    ASSERT_TRUE(loaded.Load(stream));
    EXPECT_STREQ(loaded.GetDocument().RootElement()->GetChildValue("b"), "x & y");
  }
  {
    File stream;
    stream.OpenForSave(String(temp.Path("saved.xml").c_str()), false);
    EXPECT_TRUE(xml.Save(stream));
  }
  EXPECT_EQ(temp.Read("saved.xml"), written);
  File nothing;
  EXPECT_TRUE(xml.Load(nothing));
  EXPECT_TRUE(xml.IsEmpty());
}

// The progress callback takes no arguments: it reads the document it watches through this.
XMLDoc* pWatched = nullptr;
std::vector<unsigned int>* pSeen = nullptr;
void RecordProgress() { pSeen->push_back(pWatched->GetProgressPosition()); }

TEST_F(XMLObjectTest, AParseReportsItsProgressThroughTheDocument) {
  XMLObject xml;
  std::vector<unsigned int> seen;
  pWatched = &xml.GetDocument();
  pSeen = &seen;
  xml.GetDocument().SetProgressCallBack(RecordProgress);
  char const text[] = "<r>\n <a/>\n <b>x</b>\n</r>";
  ASSERT_TRUE(xml.CreateFromString(text));
  xml.GetDocument().SetProgressCallBack(nullptr);
  EXPECT_EQ(xml.GetDocument().GetProgressMaxPosition(), sizeof text - 1);
  // The maximum is set, then 0, then the offset of each node looked for (the root, a, b, and the end
  // tags where a further child was looked for), then the maximum again.
  std::vector<unsigned int> const expected = {0, 0, 0, 5, 11, 15, 20, sizeof text - 1};
  seen[0] = 0;  // the maximum was read before the position was reset
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace Veldra::EngineCore
