// A cache entry's own checks: the header of a cached file read back field by field, a response's
// validators against the cached copy, and what deleting, closing and clearing leave behind.

#include "Cache/CacheEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Cache/CacheManager.h"
#include "Cache/CacheTestSupport.h"
#include "Network/NetworkTestSupport.h"

namespace Veldra::ClientCore::Testing {
namespace {

using Veldra::ClientCore::Testing::LogRecorder;

// The cached file of the header tests: the name "a", a date, an ETag and ten bytes of body. Its
// length bytes lie at 10 (name), 12 (Last-Modified), 18 (ETag) and 24 (Content-Length).
std::string Cached(int iDay = 42) { return HTTPCachedFile(iDay, "a", " Mon.", " \"e1\"", "0123456789"); }

std::string WithByte(std::string s, unsigned int iAt, unsigned char iByte) {
  s[iAt] = char(iByte);
  return s;
}

struct HeaderCase {
  char const* pWhat;
  std::string sFile;  // empty: no file at all
  char const* pFailure;
};

// Each spoiled field stops the check with its own message, before any length in it is trusted.
TEST_F(CacheTest, ACachedFilesHeaderIsReadFieldByField) {
  HeaderCase const aCases[] = {
      {"no file", "", "0:Load cache header failed to load file "},
      {"another magic", "ABCD" + Cached().substr(4), "0:Load cache header failed : check Magic Number End : ABCD"},
      {"header size 255", HTTPCachedFile(1, "a", "", "", "x", 255), "0:Load cache header failed : check DataOffset"},
      {"no 0x0A at its end", HTTPCachedFile(1, "a", "", "", "x", -1, 0x0B),
       "0:Load cache header failed : check DataOffset"},
      {"name past the header", WithByte(Cached(), 10, 200), "0:Load cache header failed : check FriendlyNameLength"},
      {"date past the header", WithByte(Cached(), 12, 200), "0:Load cache header failed : check LastModifiedLength"},
      {"ETag past the header", WithByte(Cached(), 18, 200), "0:Load cache header failed : check EtagLength"},
      {"length past the header", WithByte(Cached(), 24, 200), "0:Load cache header failed : check ContentLength"},
      {"body shorter than its length", Cached().substr(0, Cached().size() - 1),
       "0:Load cache header failed : check ContentLength"},
  };
  for (HeaderCase const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    std::filesystem::remove(oTemp.Path("cache/f"));
    if (!oCase.sFile.empty()) oTemp.Write("cache/f", oCase.sFile);
    CacheFileEntry oEntry;
    LogRecorder oLog;
    EXPECT_FALSE(oEntry.LoadCacheHTTPHeader(oTemp.Path("cache/f").c_str()));
    EXPECT_TRUE(oLog.Has(oCase.pFailure)) << (oLog.Lines().empty() ? "" : oLog.Lines().back());
  }

  // A sound header gives its strings, its size and the low 16 bits of its stamp.
  oTemp.Write("cache/f", Cached(0x70000 + 42));
  CacheFileEntry oEntry;
  LogRecorder oLog;
  ASSERT_TRUE(oEntry.LoadCacheHTTPHeader(oTemp.Path("cache/f").c_str()));
  EXPECT_EQ(std::string(oEntry.GetLastModified().GetBuffer()), " Mon.");
  EXPECT_EQ(std::string(oEntry.GetETag().GetBuffer()), " \"e1\"");
  EXPECT_EQ(std::string(oEntry.GetContentLength().GetBuffer()), " 10");
  EXPECT_EQ(oEntry.GetHeaderSize(), 15u + 1u + 5u + 5u + 3u);
  EXPECT_EQ(oEntry.GetDayStamp(), 42u);
  EXPECT_TRUE(oLog.Has("0:Load cache header from file : " + oTemp.Path("cache/f")));
  EXPECT_TRUE(oLog.Has("0:Load cache header LastModified :  5 -  Mon."));
  EXPECT_TRUE(oLog.Has("0:Load cache header Etag :  5 -  \"e1\""));
  EXPECT_TRUE(oLog.Has("0:Load cache header ContentLength :  3 -  10"));

  // Local and temporary entries have no header to check.
  CacheFileEntry oTemporary;
  oTemporary.SetFriendlyName("temp/x");
  EXPECT_TRUE(oTemporary.LoadCacheHTTPHeader(oTemp.Path("cache/none").c_str()));
}

struct ResponseCase {
  char const* pWhat;
  char const* pHeaders;
  bool bSame;
  char const* pFailure;  // the message of a refusal, or null
};

// A response's validators against those of the cached copy: every one present must match, and the
// copy must hold the body its length names; whatever came is kept for the next header.
TEST_F(CacheTest, AResponseIsCheckedAgainstTheCachedCopy) {
  ResponseCase const aCases[] = {
      {"all the same", "HTTP/1.1 200 OK\r\nLast-Modified: Mon.\r\nETag: \"e1\"\r\nContent-Length: 10\r\n", true,
       nullptr},
      {"the ETag's name in any case", "etag: \"e2\"\r\nContent-Length: 10\r\n", false,
       "0:CheckCacheHeader failed due to ETag field :  \"e1\" -  \"e2\""},
      {"no response headers", "", true, nullptr},
      {"another date", "Last-Modified: Tue.\r\nContent-Length: 10\r\n", false,
       "0:CheckCacheHeader failed due to LastModified field :  Mon. -  Tue."},
      {"another ETag", "ETag: \"e2\"\r\nContent-Length: 10\r\n", false,
       "0:CheckCacheHeader failed due to ETag field :  \"e1\" -  \"e2\""},
      {"no Content-Length", "Last-Modified: Mon.\r\n", false, nullptr},
      {"another length", "Content-Length: 11\r\n", false, nullptr},
      {"a partial answer needs no length", "HTTP/1.1 206 Partial Content\r\nETag: \"e1\"\r\n", true, nullptr},
  };
  for (ResponseCase const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    oTemp.Write("cache/f", Cached());
    CacheFileEntry oEntry;
    oEntry.SetPath(oTemp.Path("cache/f").c_str());
    ASSERT_TRUE(oEntry.LoadCacheHTTPHeader(oEntry.GetPath()));
    LogRecorder oLog;
    EXPECT_EQ(oEntry.CheckCacheHeader(oCase.pHeaders), oCase.bSame);
    EXPECT_TRUE(oEntry.HasFlag(CacheEntry::kFlagHeaderChecked));
    if (oCase.pFailure) {
      EXPECT_TRUE(oLog.Has(oCase.pFailure));
    }
  }

  // The same length over a body that changed on the disk.
  oTemp.Write("cache/f", Cached() + "!");
  CacheFileEntry oGrown;
  oGrown.SetPath(oTemp.Path("cache/f").c_str());
  oGrown.SetHeaderSize(29);
  oGrown.SetValidators("", "", " 10");
  LogRecorder oLog;
  EXPECT_FALSE(oGrown.CheckCacheHeader("Content-Length: 10\r\n"));
  EXPECT_TRUE(oLog.Has("0:CheckCacheHeader failed due to ContentLength field : 11 - 10"));

  // Nothing to compare with: never the cached copy.
  CacheFileEntry oBare;
  oBare.SetPath(oTemp.Path("cache/f").c_str());
  EXPECT_FALSE(oBare.CheckCacheHeader(""));
}

// Deleting a file (the script's cache.removeFile) drops its bytes and its file, and answers the
// transfer still running with a stop; a new request opens it again. An unknown name is refused.
TEST_F(CacheTest, ADeletedFileStopsItsTransferAndCanBeAskedForAgain) {
  pCache->SendFileRequest("song.ogg", "http://127.0.0.1/song.ogg", "", "", nullptr, nullptr, nullptr, false);
  CacheEntry* pEntry = Entry("song.ogg");
  ASSERT_NE(pEntry, nullptr);
  std::string const sPiece(1000, 's');
  EXPECT_EQ(CacheManager::ReceiveNamedFileCallback(sPiece.data(), 1000, 4000, false, "Content-Length: 4000\r\n",
                                                    pEntry, pCache),
            1003);
  Pump();
  ASSERT_TRUE(oTemp.Exists(CachedPath("song.ogg").substr(oTemp.Root().size() + 1)));

  EXPECT_TRUE(pCache->DeleteCacheEntry("song.ogg"));
  EXPECT_FALSE(oTemp.Exists(CachedPath("song.ogg").substr(oTemp.Root().size() + 1)));
  EXPECT_TRUE(pEntry->IsClosed());
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("song.ogg", false), -1.0f);
  EXPECT_EQ(CacheManager::ReceiveNamedFileCallback(sPiece.data(), 1000, 4000, false, "", pEntry, pCache), 0);
  EXPECT_TRUE(!pEntry->GetReadFileContent() || pEntry->GetReadFileContent()->GetDataSize() == 0);
  EXPECT_FALSE(pEntry->IsProcessed());
  EXPECT_FALSE(pCache->DeleteCacheEntry("other.ogg"));

  pCache->SendFileRequest("song.ogg", "http://127.0.0.1/song.ogg", "", "", nullptr, nullptr, nullptr, false);
  EXPECT_FALSE(Entry("song.ogg")->IsClosed());
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("song.ogg", false), 0.0f);
}

// With the cache emptied on quit, a change of game removes every file of the folder, valid or not;
// without it, the valid files stay.
TEST_F(CacheTest, ClearOnQuitEmptiesTheFolderWhenTheGameChanges) {
  for (bool bClear : {false, true}) {
    SCOPED_TRACE(bClear ? "cleared on quit" : "kept");
    oTemp.Write("cache/engine", "VEC2x");
    oTemp.Write("cache/fetched", HTTPCachedFile(pCache->GetToday(), "a", "", "", "x"));
    pCache->SetClearCacheOnQuit(bClear);
    pCache->SetGameKey("first");
    EXPECT_TRUE(oTemp.Exists("cache/engine"));
    pCache->SetGameKey("second");
    EXPECT_EQ(oTemp.Exists("cache/engine"), !bClear);
    EXPECT_EQ(oTemp.Exists("cache/fetched"), !bClear);
    pCache->SetClearCacheOnQuit(false);
    pCache->SetGameKey("");
  }
}

// A pack already cached is not fetched again; a plain file asked for again under its name is.
TEST_F(CacheTest, OnlyAPlainFileAskedForAgainIsFetchedAgain) {
  pCache->UseW3CValidation(false);
  for (char const* pName : {"http://127.0.0.1/extra.zpa", "notes.txt"}) {
    oTemp.Write("cache/" + std::string(SystemInfo::ComputeKeyFileName(pName).GetBuffer()),
                HTTPCachedFile(pCache->GetToday(), pName, "", "", "body"));
    ASSERT_FLOAT_EQ(pCache->GetCacheFileProgress(pName, false), 1.0f) << pName;
  }
  pCache->SendFileRequest("", "http://127.0.0.1/extra.zpa", "", "", nullptr, nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("http://127.0.0.1/extra.zpa", false), 1.0f);
  pCache->SendFileRequest("notes.txt", "http://127.0.0.1/notes.txt", "", "", nullptr, nullptr, nullptr, false);
  EXPECT_FLOAT_EQ(pCache->GetCacheFileProgress("notes.txt", false), 0.0f);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
