#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "Game/GameManager.h"
#include "Game/SavesBounds.h"
#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/KernelSettings.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Support/ScopedEnvironment.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::AIVariable;
using EngineCore::Buffer;
using EngineCore::GamePlayer;
using EngineCore::String;
using Testing::LogRecorder;
using Testing::LoopbackServer;

AIVariable Number(float f) {
  AIVariable o;
  o.Set(f);
  return o;
}
AIVariable Text(char const* p) {
  AIVariable o;
  o.Set(String(p));
  return o;
}
AIVariable Boolean(bool b) {
  AIVariable o;
  o.Set(b);
  return o;
}

std::string Bytes(Buffer const& o) {
  return std::string(reinterpret_cast<char const*>(o.GetDataAt(0)), o.GetDataSize());
}

// A ".zps" file: the format byte, the data's length and the data as one zlib stream.
std::string ZpsFile(unsigned char iFormat, std::string const& sData) {
  uLongf iPacked = compressBound(sData.size());
  std::string sPacked(iPacked, '\0');
  compress2(reinterpret_cast<Bytef*>(sPacked.data()), &iPacked, reinterpret_cast<Bytef const*>(sData.data()),
            sData.size(), 9);
  sPacked.resize(iPacked);
  std::uint32_t iLength = static_cast<std::uint32_t>(sData.size());
  return std::string(1, static_cast<char>(iFormat)) + std::string(reinterpret_cast<char const*>(&iLength), 4) + sPacked;
}

std::string Unpack(std::string const& sFile) {
  std::uint32_t iLength = 0;
  std::memcpy(&iLength, sFile.data() + 1, 4);
  std::string sData(iLength, '\0');
  uLongf iSize = iLength;
  uncompress(reinterpret_cast<Bytef*>(sData.data()), &iSize, reinterpret_cast<Bytef const*>(sFile.data() + 5),
             sFile.size() - 5);
  sData.resize(iSize);
  return sData;
}

class GameManagerEnvironmentTest : public EngineCore::AIRuntimeTesting::AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    ASSERT_TRUE(EngineCore::NewObject(pNetwork));
    ASSERT_TRUE(EngineCore::NewObject(pManager));
    pNetwork->Init(&oKernel, pManager);
    pNetwork->SetSocks(String(), 0);
    pNetwork->SetClientType(1);
    pManager->InitGame(pGame, "http://127.0.0.1/game.zpa");
    MakeCurrent();
    pPlayer = pGame->CreatePlayer(7, 0x80000000, 0x80000000);
    ASSERT_NE(pPlayer, nullptr);
  }
  void TearDown() override {
    EngineCore::DeleteObject(pManager);
    EngineCore::DeleteObject(pNetwork);
    AIRuntimeTest::TearDown();
  }
  std::string Xml(char const* pPattern = nullptr) {
    Buffer oOut;
    bool bBuilt = pPattern ? HTTPMessageBuilder::BuildGamePlayerEnvironmentVariableSave_XML(pPlayer, "save1", pPattern, &oOut)
                           : HTTPMessageBuilder::BuildGamePlayerEnvironmentSave_XML(pPlayer, "save1", &oOut);
    EXPECT_TRUE(bBuilt);
    return Bytes(oOut);
  }
  NetworkManager* pNetwork = nullptr;
  GameManager* pManager = nullptr;
  GamePlayer* pPlayer = nullptr;
};

TEST_F(GameManagerEnvironmentTest, TheWriterEmitsTheShortFormWithoutLineBreaks) {
  pPlayer->SetEnvironmentVariableA("score", Number(12));
  pPlayer->SetEnvironmentVariableA("done", Boolean(true));
  EXPECT_EQ(Xml(), "<VE i=\"7\" n=\"save1\"><V t=\"3\" n=\"done\" >true</V><V t=\"1\" n=\"score\" >12.000000</V></VE>");
  pPlayer->SetEnvironmentVariableA("score2", Number(1));
  pPlayer->SetEnvironmentVariableA("best", Number(2));
  EXPECT_EQ(Xml("score*"),
            "<VE i=\"7\" n=\"save1\"><V t=\"1\" n=\"score\" >12.000000</V><V t=\"1\" n=\"score2\" >1.000000</V></VE>");
  EXPECT_FALSE(HTTPMessageBuilder::BuildGamePlayerEnvironmentSave_XML(nullptr, "x", nullptr));
}

TEST_F(GameManagerEnvironmentTest, TablesAndMarkupCharactersRoundTrip) {
  AIVariable oTable;
  EngineCore::Array<AIVariable> aItems;
  aItems.Add(Number(1));
  aItems.Add(Number(2.5f));
  oTable.Set(&aItems);
  pPlayer->SetEnvironmentVariableA("list", oTable);
  pPlayer->SetEnvironmentVariableA("note", Text("a<b & \"c\" > d"));
  pPlayer->SetEnvironmentVariableA("nothing", AIVariable());
  pPlayer->SetEnvironmentVariableA("on", Boolean(true));
  std::string sXml = Xml();
  EXPECT_NE(sXml.find("<V t=\"4\" n=\"list\" ><V t=\"1\" >1.000000</V><V t=\"1\" >2.500000</V></V>"), std::string::npos);
  EXPECT_NE(sXml.find("<V t=\"0\" n=\"nothing\" ></V>"), std::string::npos);

  pPlayer->RemoveAllEnvironmentVariables();
  EngineCore::XMLObject oDocument;
  ASSERT_TRUE(oDocument.CreateFromString(sXml.c_str()));
  ASSERT_TRUE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
  EXPECT_EQ(std::string(pPlayer->GetEnvironmentName().GetBuffer()), "save1");
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 3u);  // the nil one is not restored
  AIVariable const* pList = pPlayer->GetEnvironmentVariableA("list");
  ASSERT_TRUE(pList && pList->GetTableValue());
  ASSERT_EQ(pList->GetTableValue()->GetCount(), 2u);
  EXPECT_EQ((*pList->GetTableValue())[1].GetNumberValue(), 2.5f);
  EXPECT_EQ(std::string(pPlayer->GetEnvironmentVariableA("note")->GetStringValue().GetBuffer()), "a<b & \"c\" > d");
  EXPECT_TRUE(pPlayer->GetEnvironmentVariableA("on")->GetBooleanValue());

  // The long names, "1" as true, an unknown type read as nothing, and an empty environment that
  // still exists afterwards. A restored variable counts as in step with the server again.
  pPlayer->SetEnvironmentVariableStatus("on", 4);
  ASSERT_TRUE(oDocument.CreateFromString(
      "<Environnement userId=\"7\" name=\"old\"><Var type=\"BOOLEAN\" name=\"flag\">1</Var>"
      "<Var type=\"NUMBER\" name=\"n\">3.5</Var><Var type=\"STRING\" name=\"s\">x</Var>"
      "<V t=\"9\" n=\"odd\">1</V><V t=\"3\" n=\"on\">false</V></Environnement>"));
  ASSERT_TRUE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
  EXPECT_TRUE(pPlayer->GetEnvironmentVariableA("flag")->GetBooleanValue());
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("n")->GetNumberValue(), 3.5f);
  EXPECT_STREQ(pPlayer->GetEnvironmentVariableA("s")->GetStringValue().GetBuffer(), "x");
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("odd"), nullptr);
  EXPECT_FALSE(pPlayer->GetEnvironmentVariableA("on")->GetBooleanValue());
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("on"), GamePlayer::kVariableStatusSynchronized);
  ASSERT_TRUE(oDocument.CreateFromString("<VE n=\"no user\"/>"));
  EXPECT_FALSE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
  pPlayer->RemoveAllEnvironmentVariables();
  ASSERT_TRUE(oDocument.CreateFromString("<VE i=\"7\" n=\"empty\"/>"));
  ASSERT_TRUE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
  EXPECT_NE(pPlayer->GetEnvironmentVariableA("__Dummy__"), nullptr);
  ASSERT_TRUE(oDocument.CreateFromString("<VE i=\"99\" n=\"x\"/>"));
  EXPECT_FALSE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
}

// Numbers are written in the "C" conventions; a host whose locale writes "1,5" must still read
// "1.5" back as it was, whether it came from a server or from an older save file.
TEST_F(GameManagerEnvironmentTest, NumbersReadBackWholeUnderACommaDecimalLocale) {
  std::string sSaved = std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  struct Restore {
    std::string sLocale;
    ~Restore() { std::setlocale(LC_ALL, sLocale.c_str()); }
  } oRestore{sSaved};
  AIVariable oTable;
  EngineCore::Array<AIVariable> aItems;
  aItems.Add(Number(2.25f));
  oTable.Set(&aItems);
  pPlayer->SetEnvironmentVariableA("half", Number(1.5f));
  pPlayer->SetEnvironmentVariableA("list", oTable);
  std::string sXml = Xml();
  EXPECT_NE(sXml.find(">1.500000<"), std::string::npos) << sXml;

  pPlayer->RemoveAllEnvironmentVariables();
  EngineCore::XMLObject oDocument;
  ASSERT_TRUE(oDocument.CreateFromString(sXml.c_str()));
  ASSERT_TRUE(HTTPMessageBuilder::GamePlayerEnvironmentLoad(oDocument.GetDocument().GetChild(0u), pGame));
  ASSERT_NE(pPlayer->GetEnvironmentVariableA("half"), nullptr);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("half")->GetNumberValue(), 1.5f);
  AIVariable const* pList = pPlayer->GetEnvironmentVariableA("list");
  ASSERT_TRUE(pList && pList->GetTableValue() && pList->GetTableValue()->GetCount() == 1u);
  EXPECT_EQ((*pList->GetTableValue())[0].GetNumberValue(), 2.25f);

  oTemp.MakeFolder("Saves");
  oTemp.Write("Saves/legacy.zps", ZpsFile(1, "<VE i=\"7\" n=\"legacy\"><V t=\"1\" n=\"lvl\">4.75</V></VE>"));
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "legacy"));
  ASSERT_NE(pPlayer->GetEnvironmentVariableA("lvl"), nullptr);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("lvl")->GetNumberValue(), 4.75f);
}

TEST_F(GameManagerEnvironmentTest, LocalSavesWriteTheBinaryTableAndLoadItBack) {
  pPlayer->SetEnvironmentVariableA("a", Number(1.5f));
  pPlayer->SetEnvironmentVariableA("b", Text("x"));
  pPlayer->SetEnvironmentVariableA("c", Boolean(true));
  LogRecorder oLog;
  ASSERT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_TRUE(oLog.Mentions("102:Wrote local player environment "));
  std::string sFile = oTemp.Read("Saves/slot.zps");
  ASSERT_GT(sFile.size(), 5u);
  EXPECT_EQ(sFile[0], 2);
  float fHalf = 1.5f;
  std::string sExpected = std::string("\x03\0\0\0", 4) + std::string("\x02\0\0\0a\0\x01", 7) +
                          std::string(reinterpret_cast<char const*>(&fHalf), 4) +
                          std::string("\x02\0\0\0b\0\x02\x02\0\0\0x\0", 13) + std::string("\x02\0\0\0c\0\x03\x01", 8);
  EXPECT_EQ(Unpack(sFile), sExpected);
  std::uint32_t iLength = 0;
  std::memcpy(&iLength, sFile.data() + 1, 4);
  EXPECT_EQ(iLength, sExpected.size());

  pPlayer->RemoveAllEnvironmentVariables();
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_TRUE(oLog.Mentions("102:Loaded local player environment "));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 3u);
  EXPECT_EQ(std::string(pPlayer->GetEnvironmentVariableA("b")->GetStringValue().GetBuffer()), "x");

  // Saving one variable keeps the others in the file; a pattern loads only what matches.
  pPlayer->SetEnvironmentVariableA("b", Text("y"));
  pPlayer->RemoveEnvironmentVariable("a");
  ASSERT_TRUE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "slot", "b"));
  pPlayer->RemoveAllEnvironmentVariables();
  pPlayer->SetEnvironmentVariableA("a2", Number(0));
  ASSERT_TRUE(pManager->GetGamePlayerEnvironmentVariable(pPlayer, "slot", "a*"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("a")->GetNumberValue(), 1.5f);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("a"), 0);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("a2"), 1);  // matched, but not in the file
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("b"), nullptr);
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_EQ(std::string(pPlayer->GetEnvironmentVariableA("b")->GetStringValue().GetBuffer()), "y");
}

TEST_F(GameManagerEnvironmentTest, LegacyXmlFilesEmptyTablesAndMissingFiles) {
  oTemp.MakeFolder("Saves");
  oTemp.Write("Saves/legacy.zps",
              ZpsFile(1, "<root><Environnement userId=\"7\" name=\"legacy\"><Var type=\"STRING\" name=\"who\">me</Var>"
                         "<Var type=\"NUMBER\" name=\"lvl\">4</Var></Environnement></root>"));
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "legacy"));
  EXPECT_EQ(std::string(pPlayer->GetEnvironmentVariableA("who")->GetStringValue().GetBuffer()), "me");
  EXPECT_EQ(pPlayer->GetEnvironmentVariableA("lvl")->GetNumberValue(), 4.0f);

  oTemp.Write("Saves/empty.zps", ZpsFile(2, std::string(4, '\0')));
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "empty"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 1u);
  EXPECT_NE(pPlayer->GetEnvironmentVariableA("__Dummy__"), nullptr);

  LogRecorder oLog;
  EXPECT_FALSE(pManager->GetGamePlayerEnvironment(pPlayer, "absent"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 0u);
  EXPECT_TRUE(oLog.Mentions("102:Failed to load local player environment "));
}

// Saves kept by an earlier layout are found where it kept them, the current saves folder first and
// the per-user folder's older layouts after it; of the pack-key copies in ".save", the one written
// last counts, and only for a player that is not embedded.
TEST_F(GameManagerEnvironmentTest, SavesOfEveryEarlierLayoutAreFoundInTheirOrder) {
  Veldra::Testing::ScopedEnvironment oEnvironment;
  oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
  pManager->SetLocalUserID(0xAB);
  std::string const sApplication = pManager->GetApplicationFolderName().GetBuffer();
  std::string const sPackKey = std::string("data/Morvast/.save/") + pManager->GetPackKeyFileName().GetBuffer() + "0/";
  auto Save = [&](std::string const& sPath, char const* pFrom) {
    std::string const sXml = std::string("<VE i=\"171\" n=\"slot\"><V t=\"2\" n=\"from\">") + pFrom + "</V></VE>";
    oTemp.Write(sPath, ZpsFile(1, sXml));
  };
  struct Place {
    char const* pFrom;
    std::string sPath;
  } const aPlaces[] = {
      {"current saves folder", "Saves/slot.zps"},
      {"work path", ".saves/" + sApplication + "/slot.zps"},
      {"per-user, by application", "data/Morvast/.saves/" + sApplication + "/slot.zps"},
      {"per-user, by pack key", sPackKey + "slot.zps"},
      {"per-user, by pack key and user", sPackKey + "ab/slot.zps"},
      {"newest of .save", "data/Morvast/.save/a-newer/slot.zps"},
  };
  for (Place const& o : aPlaces) Save(o.sPath, o.pFrom);
  // Written earlier, though found first by name: the newer copy counts.
  Save("data/Morvast/.save/b-older/slot.zps", "older of .save");
  auto const oNow = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(oTemp.Path("data/Morvast/.save/b-older/slot.zps"), oNow - std::chrono::hours(2));
  std::filesystem::last_write_time(oTemp.Path("data/Morvast/.save/a-newer/slot.zps"), oNow - std::chrono::hours(1));

  auto From = [&]() -> std::string {
    AIVariable const* pFrom = pPlayer->GetEnvironmentVariableA("from");
    return pFrom ? pFrom->GetStringValue().GetBuffer() : "nothing";
  };
  for (Place const& o : aPlaces) {
    SCOPED_TRACE(o.pFrom);
    ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
    EXPECT_EQ(From(), o.pFrom);
    std::filesystem::remove(oTemp.Path(o.sPath));
  }
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_EQ(From(), "older of .save");

  // The embedded client stops at the pack key's user folder, which its warning names.
  pNetwork->SetClientType(0);
  {
    LogRecorder oLog;
    EXPECT_FALSE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
    EXPECT_TRUE(oLog.Has("102:Failed to load local player environment " + oTemp.Path(sPackKey + "ab/slot.zps.")));
  }

  // Without a per-user folder the older layouts are not looked for at all.
  oEnvironment.Set("XDG_DATA_HOME", "relative");
  oEnvironment.Unset("HOME");
  pNetwork->SetClientType(1);
  LogRecorder oLog;
  EXPECT_FALSE(pManager->GetGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_TRUE(oLog.Has("102:Failed to load local player environment " + oTemp.Root() + "//.saves/" + sApplication +
                       "/slot.zps."));
}

TEST_F(GameManagerEnvironmentTest, UnsafeNamesLyingFilesAndUnreadableSavesAreRefused) {
  LogRecorder oLog;
  pPlayer->SetEnvironmentVariableA("a", Number(1));
  for (String const& sName : {String("../escape"), String("a/b"), String("a\\b"), String(".."), String()}) {
    EXPECT_FALSE(pManager->SendGamePlayerEnvironment(pPlayer, sName)) << sName.GetBuffer();
    EXPECT_FALSE(pManager->GetGamePlayerEnvironment(pPlayer, sName)) << sName.GetBuffer();
    EXPECT_FALSE(pManager->SaveGamePlayerFile(pPlayer, sName, Buffer())) << sName.GetBuffer();
  }
  EXPECT_FALSE(oTemp.Exists("escape.zps"));
  EXPECT_TRUE(oLog.Mentions("Refused player environment name"));

  // Sizes are checked before anything is allocated: a header claiming 4 GiB, and tables lying about
  // their counts, read as corrupted.
  oTemp.MakeFolder("Saves");
  std::string sHuge = ZpsFile(2, std::string(4, '\0'));
  sHuge[1] = sHuge[2] = sHuge[3] = sHuge[4] = '\xff';
  oTemp.Write("Saves/huge.zps", sHuge);
  oTemp.Write("Saves/lying.zps", ZpsFile(2, std::string("\xff\xff\xff\x0f\x02\0\0\0a\0\x01", 11)));
  oTemp.Write("Saves/cut.zps", ZpsFile(2, std::string("\x01\0\0\0\xff\0\0\0a", 9)));
  oTemp.Write("Saves/short.zps", "\x02\x01");
  for (char const* pName : {"huge", "lying", "cut", "short"}) {
    EXPECT_FALSE(pManager->GetGamePlayerEnvironment(pPlayer, pName)) << pName;
  }
  EXPECT_TRUE(oLog.Mentions("102:Corrupted local player environment "));

  // Saving a variable over a file that cannot be read would drop the file's other variables.
  oTemp.Write("Saves/broken.zps", "\x02garbage that is no zlib stream");
  pPlayer->SetEnvironmentVariableA("a", Number(5));
  EXPECT_FALSE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "broken", "a"));
  EXPECT_EQ(oTemp.Read("Saves/broken.zps"), "\x02garbage that is no zlib stream");
}

// A game's saves (its environments and its player files) take at most the bound on the disk: a save
// that reaches it exactly is written, one that would take one byte more is refused with a warning
// naming it, its size and the bound, writes nothing, and leaves the saves already there as they were.
// What the game's folder holds, as the saves' bounds count it.
SavesBounds::Usage Measured() {
  SavesBounds::Usage oUsage;
  SavesBounds::Measure(EngineCore::KernelSettings::GetWorkPath(), String(), String(), false, oUsage);
  return oUsage;
}

std::uint64_t WholeBlocks(std::uint64_t iBytes) {
  return (iBytes + SavesBounds::kBlockSize - 1) / SavesBounds::kBlockSize * SavesBounds::kBlockSize;
}

// Environments count against the game's saves, player files (screenshots) against a bound of their
// own; each save is refused one byte past its bound with the warning, writes nothing and leaves what
// is there.
TEST_F(GameManagerEnvironmentTest, SavesStopAtTheBoundAndKeepWhatIsThere) {
  std::string const sOld = ZpsFile(2, std::string(4, '\0'));
  std::string const sShot(1000, 's');
  oTemp.Write("Saves/old.zps", sOld);
  oTemp.Write("Saves/shot.jpg", sShot);
  pPlayer->SetEnvironmentVariableA("score", Number(12));
  pPlayer->SetEnvironmentVariableA("name", Text("a name long enough to take some room"));
  ASSERT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "probe"));
  unsigned int const iEnvironment = unsigned(oTemp.Read("Saves/probe.zps").size());
  std::filesystem::remove(oTemp.Path("Saves/probe.zps"));
  SavesBounds::Usage const oThere = Measured();
  Buffer oPicture;
  oPicture.AddData(300, std::string(300, 'p').data());
  SavesBounds& oBounds = pManager->GetSavesBounds();

  struct Case {
    char const* pWhat;
    char const* pFile;
    unsigned int iBytes;
    std::uint64_t* pBound;
    std::uint64_t iThere;
    std::function<bool()> oSave;
  };
  std::uint64_t iGameBound = 0, iShotBound = 0;
  Case const aCases[] = {
      {"environment", "Saves/slot.zps", iEnvironment, &iGameBound, oThere.iSaveBytes,
       [&] { return pManager->SendGamePlayerEnvironment(pPlayer, "slot"); }},
      {"variable", "Saves/slot.zps", iEnvironment, &iGameBound, oThere.iSaveBytes,
       [&] { return pManager->SendGamePlayerEnvironmentVariable(pPlayer, "slot", "*"); }},
      {"player file", "Saves/picture.bmp", 300, &iShotBound, oThere.iScreenshotBytes,
       [&] { return pManager->SaveGamePlayerFile(pPlayer, "picture.bmp", oPicture); }},
  };
  for (Case const& c : aCases) {
    for (unsigned int iPast : {0u, 1u}) {
      SCOPED_TRACE(std::string(c.pWhat) + (iPast ? ", one byte past" : ", at the bound"));
      iGameBound = iShotBound = 1u << 30;
      *c.pBound = c.iThere + WholeBlocks(c.iBytes) - iPast;
      oBounds.SetMaxGameBytes(iGameBound);
      oBounds.SetMaxScreenshotBytes(iShotBound);
      LogRecorder oLog;
      EXPECT_EQ(c.oSave(), iPast == 0);
      EXPECT_EQ(oTemp.Exists(c.pFile), iPast == 0);
      std::string const sPath = oTemp.Path(c.pFile);
      EXPECT_EQ(oLog.Mentions("(" + std::to_string(c.iBytes) + " bytes) : the game's " +
                              (c.pBound == &iGameBound ? "saves" : "screenshots") + " would take more than " +
                              std::to_string(*c.pBound) + " bytes"),
                iPast == 1);
      EXPECT_EQ(oLog.Mentions(sPath), true);
      EXPECT_TRUE(oTemp.Read("Saves/old.zps") == sOld);
      EXPECT_TRUE(oTemp.Read("Saves/shot.jpg") == sShot);
      std::filesystem::remove(sPath);
    }
  }

  // A save that replaces a file counts its new size in place of the old one: the same environment
  // fits again at the bound; one more variable takes another block and does not, and the file keeps
  // its bytes.
  oBounds.SetMaxScreenshotBytes(SavesBounds::kDefaultMaxScreenshotBytes);
  oBounds.SetMaxGameBytes(oThere.iSaveBytes + WholeBlocks(iEnvironment));
  ASSERT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "slot"));
  std::string const sSlot = oTemp.Read("Saves/slot.zps");
  EXPECT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "slot"));
  // Text zlib cannot shrink, a block's worth.
  std::string sNoise(9000, 'a');
  unsigned int iState = 1;
  for (char& c : sNoise) {
    iState = iState * 214013u + 2531011u;
    c = char('a' + (iState >> 16) % 26);
  }
  pPlayer->SetEnvironmentVariableA("more", Text(sNoise.c_str()));
  EXPECT_FALSE(pManager->SendGamePlayerEnvironment(pPlayer, "slot"));
  EXPECT_FALSE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "slot", "more"));
  EXPECT_TRUE(oTemp.Read("Saves/slot.zps") == sSlot);
}

// A game that takes screenshots up to their bound still saves its progress, and the other way round.
TEST_F(GameManagerEnvironmentTest, ScreenshotsNeverLockOutProgressSaves) {
  SavesBounds& oBounds = pManager->GetSavesBounds();
  oBounds.SetMaxGameBytes(Measured().iSaveBytes + 4 * SavesBounds::kBlockSize);
  oBounds.SetMaxScreenshotBytes(4 * SavesBounds::kBlockSize);
  Buffer oPicture;
  oPicture.AddData(SavesBounds::kBlockSize, std::string(SavesBounds::kBlockSize, 'p').data());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(pManager->SaveGamePlayerFile(pPlayer, ("shot" + std::to_string(i) + ".bmp").c_str(), oPicture));
  }
  EXPECT_FALSE(pManager->SaveGamePlayerFile(pPlayer, "shot4.bmp", oPicture));
  pPlayer->SetEnvironmentVariableA("level", Number(3));
  EXPECT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "progress"));
  EXPECT_TRUE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "progress", "level"));
  EXPECT_TRUE(pManager->SaveGamePlayerFile(pPlayer, "shot0.bmp", oPicture));
}

// A variable save that the bounds refuse, or that fails, stored nothing: its variables read as not
// stored, never as ready; a later save that succeeds makes them ready.
TEST_F(GameManagerEnvironmentTest, ARefusedVariableSaveDoesNotReadAsSaved) {
  pPlayer->SetEnvironmentVariableA("score", Number(12));
  pPlayer->SetEnvironmentVariableA("score2", Number(13));
  pPlayer->SetEnvironmentVariableA("other", Number(1));
  pPlayer->SetEnvironmentVariableStatus("other", 2);
  pManager->GetSavesBounds().SetMaxGameBytes(Measured().iSaveBytes);
  EXPECT_FALSE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "slot", "score*"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score"), 1);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score2"), 1);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("other"), 2);
  EXPECT_FALSE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "../slot", "score"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score"), 1);
  pManager->GetSavesBounds().SetMaxGameBytes(SavesBounds::kDefaultMaxGameBytes);
  EXPECT_TRUE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "slot", "score*"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score"), 0);
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score2"), 0);
}

// A save goes to a temporary file first: one a killed run left goes at the next save, while a player
// file may take any name a save may, one ending in ".part" too, and stays.
TEST_F(GameManagerEnvironmentTest, OnlyTheSaversOwnTemporariesGo) {
  std::string const sPartial = Buffer::kPartialSuffix;
  oTemp.Write("Saves/slot.zps" + sPartial, std::string(5000, 'h'));
  Buffer oData;
  oData.AddData(1, "x");
  EXPECT_TRUE(pManager->SaveGamePlayerFile(pPlayer, "picture.part", oData));
  EXPECT_FALSE(oTemp.Exists("Saves/slot.zps" + sPartial));
  pPlayer->SetEnvironmentVariableA("score", Number(12));
  EXPECT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "picture"));
  EXPECT_EQ(oTemp.Read("Saves/picture.part"), "x");
  EXPECT_FALSE(pManager->SaveGamePlayerFile(pPlayer, ("picture" + sPartial).c_str(), oData));
}

TEST_F(GameManagerEnvironmentTest, EnvironmentServersReceiveTheForms) {
  std::mutex oLock;
  std::vector<std::string> aBodies;
  LoopbackServer oServer([&](int iConnection) {
    std::string sHeader;
    while (sHeader.find("\r\n\r\n") == std::string::npos) {
      std::string sByte = LoopbackServer::ReadExactly(iConnection, 1);
      if (sByte.empty()) return;
      sHeader += sByte;
    }
    std::size_t iAt = sHeader.find("Content-Length: ");
    std::string sBody = LoopbackServer::ReadExactly(iConnection, std::stoul(sHeader.substr(iAt + 16)));
    {
      std::lock_guard<std::mutex> oHold(oLock);
      aBodies.push_back(sBody);
    }
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
  });
  std::string sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/env";
  oKernel.GetNetworkInfos()->sEnvironmentURL = sURL.c_str();
  pPlayer->SetEnvironmentVariableA("score", Number(12));
  pPlayer->SetEnvironmentVariableA("name", Text("a&b"));
  // The mirror sets the form method for a server named by the game.
  ASSERT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "save1"));
  pManager->SetEnvironnementMethod(GameManager::kEnvironnementMethodXML);
  ASSERT_TRUE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "save1", "score"));
  ASSERT_TRUE(pManager->GetGamePlayerEnvironmentVariable(pPlayer, "save1", "sc*"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("score"), 2);  // loading until the server answers
  ASSERT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "save1"));
  // A whole load asks the server alone: the player's variables go at once, the answer brings them.
  ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "save1"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableCount(), 0u);
  // The environment server is the data server too: a player file is uploaded there, not saved.
  Buffer oPicture;
  oPicture.AddData(6, "pixels");
  ASSERT_TRUE(pManager->SaveGamePlayerFile(pPlayer, "shot.bmp", oPicture));
  EXPECT_FALSE(oTemp.Exists("Saves/shot.bmp"));
  ASSERT_TRUE(Testing::RunFramesUntil([&] { pNetwork->RunOneFrame(); }, [&] {
    std::lock_guard<std::mutex> oHold(oLock);
    return aBodies.size() == 6;
  }));
  std::lock_guard<std::mutex> oHold(oLock);
  EXPECT_EQ(aBodies[0], "SAVE_ENVNAME=save1&SAVE_PLAYER=7&name=a%26b&score=12.000000");
  EXPECT_EQ(aBodies[1],
            "stm=%3CVE+i%3D%227%22+n%3D%22save1%22%3E%3CV+t%3D%221%22+n%3D%22score%22+%3E12.000000%3C%2FV%3E%3C%2FVE%3E");
  EXPECT_EQ(aBodies[2], "ENVNAME=save1&PLAYER=7&VAR=sc%2A");
  // The whole environment as XML: both variables under the environment's element.
  EXPECT_EQ(aBodies[3].rfind("stm=%3CVE+i%3D%227%22+n%3D%22save1%22%3E", 0), 0u) << aBodies[3];
  EXPECT_NE(aBodies[3].find("n%3D%22score%22"), std::string::npos) << aBodies[3];
  EXPECT_NE(aBodies[3].find("n%3D%22name%22"), std::string::npos) << aBodies[3];
  EXPECT_EQ(aBodies[4], "ENVNAME=save1&PLAYER=7");
  EXPECT_NE(aBodies[5].find("shot.bmp"), std::string::npos) << aBodies[5];
  EXPECT_NE(aBodies[5].find("pixels"), std::string::npos) << aBodies[5];
}

// An environment load's answer larger than a read of the socket takes reaches the player whole,
// whether it comes in one piece or in two.
TEST_F(GameManagerEnvironmentTest, ALargeEnvironmentAnswerReachesThePlayerInOnePieceOrSplit) {
  std::string const sValue(100000, 'v');
  std::string const sDocument = "<R><VE i=\"7\" n=\"save1\"><V t=\"2\" n=\"big\">" + sValue + "</V></VE></R>";
  std::atomic<std::size_t> iSplit{0};
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequest(iConnection);
    LoopbackServer::SendAnswer(iConnection, sDocument, iSplit);
  });
  std::string sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/env";
  oKernel.GetNetworkInfos()->sEnvironmentURL = sURL.c_str();
  for (std::size_t iPiece : {std::string::npos, std::size_t{50000}}) {
    SCOPED_TRACE(iPiece == std::string::npos ? "in one piece" : "split");
    iSplit = iPiece;
    ASSERT_TRUE(pManager->GetGamePlayerEnvironment(pPlayer, "save1"));
    ASSERT_TRUE(Testing::RunFramesUntil(
        [&] {
          pNetwork->RunOneFrame();
          pManager->RunOneFrame();
        },
        [&] { return pPlayer->GetEnvironmentVariable("big") != nullptr; }));
    EXPECT_EQ(std::string(pPlayer->GetEnvironmentVariable("big")->GetStringValue().GetBuffer()), sValue);
    ASSERT_TRUE(Testing::RunFramesUntil([&] { pNetwork->RunOneFrame(); }, [&] {
      return pNetwork->GetHTTPConnectionManager()->GetRequestInProgressCount() == 0;
    }));
  }
}

}  // namespace
}  // namespace Veldra::ClientCore
