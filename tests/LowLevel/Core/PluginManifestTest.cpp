/*
 * Feeds hand-assembled manifest files to PluginManifest and checks how it splits them. A complete
 * file is the XML, a dash, a 32-bit count, that many 32-bit CRCs and at least one signature byte.
 * The first test moves the end of the data across each of these borders, and the second looks for
 * the certificate text inside the XML part. Small helpers build the bytes, so a table row reads
 * like the file it describes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/PluginManifest.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

// Writes the lowest byte first, so U32(7) is 07 00 00 00. The brace list keeps zero bytes, which a
// C string would end at.
std::string U32(std::uint32_t i) {
  return std::string{char(i & 0xFF), char(i >> 8 & 0xFF), char(i >> 16 & 0xFF), char(i >> 24 & 0xFF)};
}

// Passes the length explicitly, because the zero bytes from U32 must reach the buffer too.
Buffer Bytes(std::string const& s) {
  Buffer oBytes;
  oBytes.AddData(unsigned(s.size()), s.data());
  return oBytes;
}

std::string const kXml = "<manifest><plugin name=\"P\"/></manifest>";

}  // namespace

// Every offset and count comes from the file: each case sits on a boundary of what must lie inside it.
TEST(PluginManifestTest, TheSignedPartIsFoundOnlyWhenItLiesWhollyInsideTheFile) {
  struct Case {
    char const* pName;
    std::string sBytes;
    PluginManifest::Layout eLayout;
    unsigned int iSignedCount;
    std::string sXml;
  };
  // The overflow row matters most: 0x40000001 * 4 is 0x100000004, which 32 bits cut to 4. The nine
  // bytes of "signature" would then seem to hold one CRC and five signature bytes, so the size
  // check must not wrap.
  Case const aCases[] = {
      {"no end marker", "<manifest><plugin/>", PluginManifest::kNoEndMarker, 0, "<manifest><plugin/>"},
      {"the marker with nothing before it", "</manifest>-" + U32(0) + "sig", PluginManifest::kNoEndMarker, 0,
       "</manifest>"},
      {"the count one byte short", kXml + "-" + U32(0).substr(0, 3), PluginManifest::kNoEndMarker, 0, kXml},
      {"no byte left for the signature", kXml + "-" + U32(1) + U32(7), PluginManifest::kNoSignature, 0, kXml},
      {"a count whose CRCs overflow 32 bits", kXml + "-" + U32(0x40000001u) + "signature", PluginManifest::kNoSignature, 0,
       kXml},
      {"no signed file", kXml + "-" + U32(0) + "s", PluginManifest::kSigned, 0, kXml},
      {"two signed files", kXml + "-" + U32(2) + U32(7) + U32(9) + "sig", PluginManifest::kSigned, 2, kXml},
  };
  for (Case const& c : aCases) {
    // Names the row in failure messages, since all rows share the same assertions.
    SCOPED_TRACE(c.pName);
    Buffer const oBytes = Bytes(c.sBytes);
    PluginManifest const oManifest(oBytes);
    EXPECT_EQ(oManifest.GetLayout(), c.eLayout);
    EXPECT_EQ(oManifest.GetSignedFileCount(), c.iSignedCount);
    // Even when no complete trailer is found, the XML ends at its closing tag and leaves the dash
    // and the bytes after it out.
    EXPECT_EQ(std::string(oManifest.GetXml().GetBuffer()), c.sXml);
  }
  Buffer const oBytes = Bytes(kXml + "-" + U32(2) + U32(7) + U32(9) + "sig");
  PluginManifest const oManifest(oBytes);
  EXPECT_EQ(oManifest.GetSignedFileCrcAt(0), 7u);
  EXPECT_EQ(oManifest.GetSignedFileCrcAt(1), 9u);
  // An index equal to the count answers 0 instead of reading on into the signature bytes.
  EXPECT_EQ(oManifest.GetSignedFileCrcAt(2), 0u);
}

TEST(PluginManifestTest, TheCertificateBodyLiesBetweenItsTagsWithinTheXml) {
  struct Case {
    char const* pName;
    std::string sBytes;
    bool bFound;
    std::string sBody;
  };
  // A valid trailer without signed files, so each row differs only in its certificate tags.
  std::string const sTail = "-" + U32(0) + "sig";
  Case const aCases[] = {
      {"none", kXml + sTail, false, ""},
      {"no closing tag", "<manifest><certificate>AB</manifest>" + sTail, false, ""},
      {"the closing tag only behind the XML", "<manifest><certificate>AB</manifest>" + sTail + "</certificate>",
       false, ""},
      {"empty", "<manifest><certificate></certificate></manifest>" + sTail, true, ""},
      {"lines of text", "<manifest><certificate>\n  AB\n  CD\n</certificate></manifest>" + sTail, true,
       "\n  AB\n  CD\n"},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    Buffer const oBytes = Bytes(c.sBytes);
    String sBody("unchanged");
    EXPECT_EQ(PluginManifest(oBytes).FindCertificateBody(sBody), c.bFound);
    // The body is compared only when one was found. An empty body still counts as found, so
    // callers must go by the return value and not by the text.
    if (c.bFound) EXPECT_EQ(std::string(sBody.GetBuffer()), c.sBody);
  }
  // Line breaks, spaces, tabs and carriage returns are removed from the body, joining AB and CD
  // into one line between the PEM markers.
  EXPECT_STREQ(PluginManifest::MakeCertificate(String("\n  AB\r\n\tCD \n")).GetBuffer(),
               "-----BEGIN CERTIFICATE-----\nABCD\n-----END CERTIFICATE-----");
}
