/*
 * Checks HTTPMessageBuilder from both ends: the text of requests it builds and the way it takes
 * received responses apart. A request is made in two steps, first a Prepare call that fills a
 * header String (and, for posts and uploads, a body Buffer), then a Build call that puts the
 * request line, Host and User-Agent in front. Responses go through SplitHTTPMessage, and single
 * header fields through ParseHTTPMessage. The helpers at the top convert between std::string and
 * the engine's Buffer and String by explicit length, so zero bytes survive the trip. The tests
 * share no state and compare exact bytes, so a change in header order or line ends shows up as a
 * failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPMessageBuilder.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using EngineCore::String;

// An empty buffer is answered without calling GetDataAt(0), as there is no first byte to point at.
// The length comes from the buffer, so a zero byte inside the data does not cut the result short.
std::string Bytes(Buffer const& oBuffer) {
  return oBuffer.GetDataSize() ? std::string(reinterpret_cast<char const*>(oBuffer.GetDataAt(0)), oBuffer.GetDataSize())
                               : std::string();
}

// Empty text gives a buffer to which nothing was ever added, which is how the tests express an
// empty body or an empty response.
Buffer FromText(std::string const& sText) {
  Buffer oBuffer;
  if (!sText.empty()) oBuffer.AddData(static_cast<unsigned int>(sText.size()), sText.data());
  return oBuffer;
}

// Runs both steps of a GET in the order they depend on each other: the prepared header is an input
// of the build. EXPECT_TRUE is used because gtest's ASSERT macros return without a value and so do
// not compile in a function returning a string.
std::string Get(char const* pURL, char const* pHost, char const* pCookie, bool bLineFeed) {
  String sHeader;
  HTTPMessageBuilder::PrepareHTTPHeader_Get(pURL, pCookie, bLineFeed, &sHeader);
  Buffer oOut;
  EXPECT_TRUE(HTTPMessageBuilder::BuildHTTPMessage_Get(pURL, pHost, sHeader, &oOut));
  return Bytes(oOut);
}

TEST(HTTPMessageBuilderTest, GetRequestsCarryThePathQueryAndCookie) {
  EXPECT_EQ(Get("http://h/a/b?x=1", "h", "", false),
            "GET /a/b?x=1 HTTP/1.0\r\nHost: h\r\nUser-Agent: Tavrel WebPlayer\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n\r\n");
  // The line-feed flag changes the prepared lines only; the request line, Host, User-Agent and the
  // closing empty line keep "\r\n".
  EXPECT_EQ(Get("https://secure.org/p", "secure.org", "id=42", true),
            "GET /p HTTP/1.0\r\nHost: secure.org\r\nUser-Agent: Tavrel WebPlayer\r\n"
            "Content-Type: application/x-www-form-urlencoded\nConnection: close\nCookie: id=42;\n\r\n");
  // Without a "/" after the host the whole URL is the target.
  EXPECT_EQ(Get("http://h", "h", "", false).substr(0, 21), "GET http://h HTTP/1.0");
  // A null output is answered with false rather than written through.
  EXPECT_FALSE(HTTPMessageBuilder::BuildHTTPMessage_Get("http://h/", "h", "", nullptr));
}

TEST(HTTPMessageBuilderTest, PostBodiesAreTypedByTheirContent) {
  struct Case {
    char const* pBody;
    char const* pType;
  };
  // The type is chosen from the body alone, as URL and cookie are the same in each case. An empty
  // body falls back to the form type and is still sent with "Content-Length: 0".
  for (Case const& c : {Case{"a=1&b=2", "application/x-www-form-urlencoded"},
                        Case{"<?xml version=\"1.0\"?><soap:Envelope/>", "text/xml; charset=utf-8"},
                        Case{"", "application/x-www-form-urlencoded"}}) {
    String sHeader;
    Buffer oBody;
    HTTPMessageBuilder::PrepareHTTPHeader_Post("http://h/f", "", FromText(c.pBody), false, &sHeader, &oBody);
    Buffer oOut;
    // ASSERT rather than EXPECT: if the build fails there is no output worth comparing, so the
    // test stops here.
    ASSERT_TRUE(HTTPMessageBuilder::BuildHTTPMessage_Post("http://h/f", "h", sHeader, oBody, &oOut));
    std::string sBody = c.pBody;
    // Content-Length counts the body bytes after the empty line; "a=1&b=2" gives 7.
    EXPECT_EQ(Bytes(oOut), "POST /f HTTP/1.0\r\nHost: h\r\nUser-Agent: Tavrel WebPlayer\r\nContent-Type: " +
                               std::string(c.pType) + "\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(sBody.size()) + "\r\n\r\n" + sBody);
  }
}

TEST(HTTPMessageBuilderTest, UploadsAreOneFileMultipartBodiesWithTheirLength) {
  for (bool bLineFeed : {false, true}) {
    std::string sEnd = bLineFeed ? "\n" : "\r\n";
    // The second data set holds a zero byte and a line end, and needs the explicit 5 because a
    // plain literal would stop at the zero. It shows that file data is copied as it is, even where
    // it looks like the multipart framing.
    for (std::string sData : {std::string(), std::string("ab\0\r\n", 5)}) {
      String sHeader;
      Buffer oBody;
      HTTPMessageBuilder::PrepareHTTPHeader_FilePost("http://h/up", "s=1", FromText(sData), "save.bin", bLineFeed,
                                                     &sHeader, &oBody);
      // With "\r\n" and no data the fixed text is 158 bytes and the seven line ends add 14, so the
      // length is 172; with "\n" it is 165. The five data bytes raise these to 177 and 170.
      std::string sExpected = "--MorvFile" + sEnd +
                              "Content-Disposition: form-data; name=\"QFile\"; filename=\"save.bin\"" + sEnd +
                              "Content-Type: application/octet-stream" + sEnd + "Content-Transfer-Encoding: binary" +
                              sEnd + sEnd + sData + sEnd + "--MorvFile--" + sEnd;
      EXPECT_EQ(Bytes(oBody), sExpected);
      // The announced length is that of the whole multipart body, boundaries and part headers
      // included, not of the file data alone.
      EXPECT_EQ(std::string(sHeader.GetBuffer()), "Content-Type: multipart/form-data; boundary=MorvFile" + sEnd +
                                                      "Connection: close" + sEnd + "Content-Length: " +
                                                      std::to_string(sExpected.size()) + sEnd + "Cookie: s=1;" + sEnd);
    }
  }
}

// Adds the text by length. Building the String from a C string would end it at the zero byte that
// one of the cases below is about.
String WithBytes(std::string const& sText) {
  String s;
  s.AddData(static_cast<unsigned int>(sText.size()), sText.data());
  return s;
}

// No byte of a URL, a cookie or a file name ends a line of the request or starts another: each byte
// at the edges of what is escaped, in the path, the query, the host, a cookie and a file name.
TEST(HTTPMessageBuilderTest, NoByteOfAURLCookieOrFileNameBreaksARequestLine) {
  // The bytes sit on both sides of each limit: space and 0x7F are escaped in a URL, while "!", "~"
  // and 0x80 pass. Tab and space are escaped in a URL yet do no harm in a header line, so the two
  // rules need separate columns.
  struct Case {
    std::string sByte;
    char const* pEscape;  // how the URL carries it; null: as it is
    bool bBreaksHeader;   // a cookie holding it is left out, a file name carries it escaped
  } const aCases[] = {
      {std::string(1, '\0'), "%00", true}, {"\t", "%09", false}, {"\n", "%0A", true}, {"\r", "%0D", true},
      {"\x1F", "%1F", true},              {" ", "%20", false},  {"!", nullptr, false},  {"~", nullptr, false},
      {"\x7F", "%7F", true},              {"\x80", nullptr, false},
  };
  for (Case const& c : aCases) {
    // Names the byte in each failure message of this round, in printable form, since most of these
    // bytes would not show.
    SCOPED_TRACE(testing::PrintToString(c.sByte));
    std::string const sCarried = c.pEscape ? c.pEscape : c.sByte;
    String const sURL = WithBytes("http://h/a" + c.sByte + "b?q=" + c.sByte);
    String sMade;
    ASSERT_TRUE(HTTPMessageBuilder::MakeRequestURL(sURL, sMade));
    EXPECT_EQ(std::string(sMade.GetBuffer(), sMade.GetLength()), "http://h/a" + sCarried + "b?q=" + sCarried);
    String sHeader;
    HTTPMessageBuilder::PrepareHTTPHeader_Get(sURL, WithBytes("s=1" + c.sByte), false, &sHeader);
    Buffer oOut;
    // Takes the raw URL, not sMade, so this shows that the build escapes by itself and does not
    // rely on the caller having used MakeRequestURL.
    ASSERT_TRUE(HTTPMessageBuilder::BuildHTTPMessage_Get(sURL, "h", sHeader, &oOut));
    std::string const sRequest = Bytes(oOut);
    // For "\n" the first line must read "GET /a%0Ab?q=%0A HTTP/1.0".
    EXPECT_EQ(sRequest.substr(0, sRequest.find("\r\n")), "GET /a" + sCarried + "b?q=" + sCarried + " HTTP/1.0");
    // A cookie with a breaking byte loses its whole line, not just the byte; one with a tab or a
    // space is still sent.
    EXPECT_EQ(sRequest.find("Cookie:") != std::string::npos, !c.bBreaksHeader);

    // A host cannot be escaped: a URL or a request whose host holds the byte is refused.
    bool const bHostKept = c.pEscape == nullptr;
    // Preset so that a refused call can be seen to leave its output alone.
    String sUnchanged("kept");
    EXPECT_EQ(HTTPMessageBuilder::MakeRequestURL(WithBytes("http://h" + c.sByte + "/a"), sUnchanged), bHostKept);
    Buffer oRefused;
    EXPECT_EQ(HTTPMessageBuilder::BuildHTTPMessage_Get("http://h/a", WithBytes("h" + c.sByte), "", &oRefused),
              bHostKept);
    if (!bHostKept) {
      EXPECT_EQ(std::string(sUnchanged.GetBuffer()), "kept");
    }

    Buffer oBody;
    HTTPMessageBuilder::PrepareHTTPHeader_FilePost("http://h/up", "", Buffer(), WithBytes("f" + c.sByte + ".bin"), false,
                                                   &sHeader, &oBody);
    // A file name follows the header rule, not the URL rule: a space stays a space although a URL
    // would carry "%20". Each case marked as breaking must have an escape, as a null pEscape
    // cannot be made into a string.
    std::string const sName = c.bBreaksHeader ? std::string(c.pEscape) : c.sByte;
    EXPECT_NE(Bytes(oBody).find("filename=\"f" + sName + ".bin\"\r\n"), std::string::npos) << Bytes(oBody);
  }
  // A double quote would end the file name early.
  Buffer oBody;
  String sHeader;
  HTTPMessageBuilder::PrepareHTTPHeader_FilePost("http://h/up", "", Buffer(), "a\"b", false, &sHeader, &oBody);
  EXPECT_NE(Bytes(oBody).find("filename=\"a%22b\"\r\n"), std::string::npos) << Bytes(oBody);
}

TEST(HTTPMessageBuilderTest, ResponsesSplitAtTheEmptyLineOnceItHasArrived) {
  struct Case {
    std::string sReceived;
    bool bSplit;
    std::string sHeader;
    std::string sBody;
  };
  // The cut is after the first empty line, which stays with the header; a later one belongs to the
  // body. Bare "\n" line ends count too. Without an empty line the header is still arriving, so
  // the answer is false.
  for (Case const& c : {Case{"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody\r\n\r\nmore", true, "HTTP/1.0 200 OK\r\nA: b\r\n\r\n",
                             "body\r\n\r\nmore"},
                        Case{"HTTP/1.0 200 OK\nA: b\n\nxy", true, "HTTP/1.0 200 OK\nA: b\n\n", "xy"},
                        Case{"HTTP/1.0 200 OK\r\n\r\n", true, "HTTP/1.0 200 OK\r\n\r\n", ""},
                        Case{"HTTP/1.0 200 OK\r\nA: b\r\n", false, "old", "kept"},
                        Case{"", false, "old", "kept"}}) {
    // Both outputs start filled: a failed split must keep these values, and a successful one must
    // replace them, even with an empty body.
    String sHeader("old");
    Buffer oBody = FromText("kept");
    EXPECT_EQ(HTTPMessageBuilder::SplitHTTPMessage(FromText(c.sReceived), &sHeader, &oBody), c.bSplit) << c.sReceived;
    EXPECT_EQ(std::string(sHeader.GetBuffer()), c.sHeader);
    EXPECT_EQ(Bytes(oBody), c.sBody);
  }
  // A header with a zero byte in it is kept up to the zero; the body is all after the empty line.
  String sHeader;
  Buffer oBody;
  // The count of 16 is ten characters, the zero, four line-end bytes and "z"; without it the text
  // would end at the zero.
  EXPECT_TRUE(HTTPMessageBuilder::SplitHTTPMessage(FromText(std::string("HTTP/1.0 2\0\r\n\r\nz", 16)), &sHeader, &oBody));
  EXPECT_EQ(std::string(sHeader.GetBuffer()), "HTTP/1.0 2");
  EXPECT_EQ(Bytes(oBody), "z");
}

constexpr HTTPMessageBuilder::HTTPField kStatus = HTTPMessageBuilder::kHTTPStatus;
constexpr HTTPMessageBuilder::HTTPField kCookie = HTTPMessageBuilder::kHTTPSetCookie;
constexpr HTTPMessageBuilder::HTTPField kLength = HTTPMessageBuilder::kHTTPContentLength;
constexpr HTTPMessageBuilder::HTTPField kModified = HTTPMessageBuilder::kHTTPLastModified;
constexpr HTTPMessageBuilder::HTTPField kTag = HTTPMessageBuilder::kHTTPETag;
constexpr HTTPMessageBuilder::HTTPField kChunked = HTTPMessageBuilder::kHTTPChunked;

// Out is deduced from the pointer, so one helper serves String, unsigned int and bool outputs,
// including pairs of field and type that do not match.
template <class Out>
bool Parse(String const& sHeader, HTTPMessageBuilder::HTTPField eField, Out* pOut) {
  return HTTPMessageBuilder::ParseHTTPMessage(sHeader, eField, pOut);
}

TEST(HTTPMessageBuilderTest, HeaderFieldsAreReadFromTheirFirstLine) {
  String const sHeader(
      "HTTP/1.0 206 Partial Content\r\nSet-Cookie: id=42; path=/\r\nSet-Cookie: other=1\r\n"
      "Content-Length:  1234 \r\nETag: \"abc\"\r\nLast-Modified: Mon, 1 Dec 2026\r\n"
      "Transfer-Encoding: chunked\r\n\r\n");
  String sValue;
  // The first of the two Set-Cookie lines wins, and its value ends at the ";", so the path
  // attribute is dropped.
  EXPECT_TRUE(Parse(sHeader, kCookie, &sValue));
  EXPECT_EQ(std::string(sValue.GetBuffer()), "id=42");
  // The quotes around the tag are removed.
  EXPECT_TRUE(Parse(sHeader, kTag, &sValue));
  EXPECT_EQ(std::string(sValue.GetBuffer()), "abc");
  EXPECT_TRUE(Parse(sHeader, kModified, &sValue));
  EXPECT_EQ(std::string(sValue.GetBuffer()), "Mon, 1 Dec 2026");
  unsigned int iLength = 0;
  // Spaces on either side of the number are skipped.
  EXPECT_TRUE(Parse(sHeader, kLength, &iLength));
  EXPECT_EQ(iLength, 1234u);
  bool bFlag = false;
  // The status is read as a yes or no, and 206 counts as yes just as 200 would be expected to.
  EXPECT_TRUE(Parse(sHeader, kStatus, &bFlag));
  EXPECT_TRUE(bFlag);
  // The chunked test looks for "transfer-coding", not the standard field's name.
  EXPECT_FALSE(Parse(sHeader, kChunked, &bFlag));
  EXPECT_TRUE(Parse("HTTP/1.0 200 OK\r\ntransfer-coding: chunked\r\n", kChunked, &bFlag));
  EXPECT_TRUE(bFlag);
}

TEST(HTTPMessageBuilderTest, MissingOrUnendedFieldsAndMismatchedOutputsAnswerFalse) {
  String sValue("untouched");
  unsigned int iLength = 7;
  bool bFlag = true;
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\n\r\n", kCookie, &sValue));
  // A name at the very start belongs to no header line.
  EXPECT_FALSE(Parse("Set-Cookie: a=1\r\n", kCookie, &sValue));
  // Without a line end the number may be cut off in the middle, with more digits still to come, so
  // it is not accepted.
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\nContent-Length: 12", kLength, &iLength));
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\nContent-Length 12\r\n", kLength, &iLength));
  EXPECT_FALSE(Parse("", kStatus, &bFlag));
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\n", kStatus, &sValue));
  // The header does hold a length, but the requested field is the status, which has no unsigned
  // int form; the number must not be written.
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n", kStatus, &iLength));
  // The cast gives the template a type to deduce, which a bare nullptr would not.
  EXPECT_FALSE(Parse("HTTP/1.0 200 OK\r\n", kStatus, static_cast<bool*>(nullptr)));
  // One check for all the failed calls above: none of them may have touched its output.
  EXPECT_EQ(std::string(sValue.GetBuffer()), "untouched");
  EXPECT_EQ(iLength, 7u);
  // The return value says that the field was read, the output what it says: a 404 is a successful
  // read of a negative status.
  EXPECT_TRUE(Parse("HTTP/1.0 404 Not Found\r\n\r\n", kStatus, &bFlag));
  EXPECT_FALSE(bFlag);
  // An ETag name counts from index 11 on: at 10 it is taken for part of the status line.
  EXPECT_FALSE(Parse("HTTP/1.0\r\nETag: x\r\n", kTag, &sValue));
  // The added space moves the name from index 8 + 2 = 10 to 11. A tag without quotes is taken as
  // it stands.
  EXPECT_TRUE(Parse("HTTP/1.0 \r\nETag: x\r\n", kTag, &sValue));
  EXPECT_EQ(std::string(sValue.GetBuffer()), "x");
  // A length past 32 bits saturates instead of wrapping to a small size.
  EXPECT_TRUE(Parse("HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n", kLength, &iLength));
  // Wrapping modulo 2^32 would have given 1215752191, a believable but wrong size.
  EXPECT_EQ(iLength, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace Veldra::ClientCore
