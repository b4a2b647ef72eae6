// The game file: what a game saves it loads again; files of older versions load with the defaults
// of the fields they lack; a file that is not a game file changes nothing.

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "EditionLevel/GameEditionData.h"
#include "HighLevel/Game/GameTesting.h"

namespace Veldra::EngineCore {
namespace {

using GameTesting::GameTest;

// Little-endian fields in the stream's forms, for hand-made files.
struct Bytes {
  std::string s;
  Bytes& U8(unsigned char i) { s += char(i); return *this; }
  Bytes& U32(std::uint32_t i) {
    for (int b = 0; b < 4; ++b) s += char((i >> (8 * b)) & 0xFF);
    return *this;
  }
  Bytes& Str(std::string const& t) { U32(std::uint32_t(t.size())); s += t; return *this; }
  // A section holding the given bytes.
  Bytes& Section(Bytes const& o) { U32(std::uint32_t(o.s.size())); s += o.s; return *this; }
};

std::string Header(unsigned char iVersion, char const* pTag = "GAM") {
  return Bytes().Str(pTag).U8(iVersion).s;
}

// One file of version v, as the writer of that version would have made it: the main AI models
// "Hero" and "Guide" (only "Hero" before the count appeared), the scene "Hall" with the external
// flag, a texture "Sky", the object model "Crate", the variable "lives" = 3, the option values 2 up
// to 16, the test-script command "wait 1", network ID 77, product "prod", parental level 4 and the
// native plug-in "Physics".
std::string OldGame(unsigned char v) {
  Bytes o;
  o.s = Header(v);
  if (v > 7) o.U32(2).Str("Hero").Str("Guide");
  else o.Str("Hero");
  if (v < 4) o.Str("obsolete");
  if (v > 2) o.Str("").Str("");
  o.U32(1).Str("Hall");
  if (v > 9) o.U32(Game::kSceneRefExternal);
  if (v > 4) o.U32(1).U8(Resource::kTypeTexture).Str("Sky");
  if (v > 6) o.U32(1).Str("Crate");
  if (v > 8) o.Section(Bytes().U32(1).Str("lives").U8(AIVariable::kTypeNumber).U32(0x40400000));
  if (v > 11) {
    Bytes oOptions;
    for (unsigned int i = 0; i < (v > 13 ? 15u : 13u); ++i) oOptions.U32(2 + i);
    o.Section(oOptions);
  }
  if (v > 5) o.Section(Bytes().U8(1).U8(1).Str("wait 1"));
  if (v > 10) o.U32(77);
  if (v > 12) o.Str("prod").U8(4);
  if (v > 14) o.Section(Bytes().U32(1).Str("Physics"));
  return o.s;
}

TEST_F(GameTest, AGameSavedInTheCurrentVersionLoadsBackWhatItHeld) {
  AIModel* pHero = MakeAIModel("Hero");
  AIModel* pGuide = MakeAIModel("Guide");
  ASSERT_TRUE(pGame->AddPlayerMainAIModel(pHero));
  ASSERT_TRUE(pGame->AddPlayerMainAIModel(pGuide));
  ReferenceScene("Hall", Game::kSceneRefExternal);
  ReferenceScene("Made", Game::kSceneRefRuntime);
  pGame->AddAdditionalResourceReference(Resource::kTypeTexture, "Sky");
  pGame->AddAdditionalObjectModelReference("Crate");
  AIVariable oValue;
  oValue.Set(3.0f);
  pGame->SetPlayerInitialEnvironmentVariable("lives", oValue);
  oValue.Set(String("Ann"));
  pGame->SetPlayerInitialEnvironmentVariable("name", oValue);
  pGame->SetOption(Game::kOptionTexturesAnisotropyLevel, 4, false);
  pGame->SetOption(Game::kOptionTexturesMipmapBias, 2, false);
  pGame->SetOption(Game::kOptionViewportRotation, 3, false);
  pGame->SetNetworkID(77);
  pGame->SetProductID("prod");
  pGame->SetParentalLevel(4);
  pGame->AddNativePluginReference("Physics");
  ASSERT_TRUE(pGame->Save());

  std::filesystem::copy_file(oTemp.Path("Games/Game.gam"), oTemp.Path("Games/Copy.gam"));
  Game* pCopy = oKernel.GetGameFactory()->GetGame("Copy");
  ASSERT_NE(pCopy, nullptr);
  ASSERT_EQ(pCopy->GetPlayerMainAIModelCount(), 2u);
  EXPECT_EQ(pCopy->GetPlayerMainAIModelAt(0), pHero);
  EXPECT_EQ(pCopy->GetPlayerMainAIModelAt(1), pGuide);
  // The runtime scene is not part of the definition.
  ASSERT_EQ(pCopy->GetReferencedScenesCount(), 1u);
  EXPECT_EQ(*pCopy->GetReferencedSceneNameAt(0), "Hall");
  EXPECT_EQ(pCopy->GetReferencedSceneFlagsAt(0), unsigned(Game::kSceneRefExternal));
  EXPECT_TRUE(pCopy->HasAdditionalResourceReference(Resource::kTypeTexture, "Sky"));
  EXPECT_TRUE(pCopy->HasAdditionalObjectModelReference("Crate"));
  ASSERT_EQ(pCopy->GetPlayerInitialEnvironmentVariableCount(), 2u);
  EXPECT_EQ(pCopy->GetPlayerInitialEnvironmentVariable("lives")->GetNumberValue(), 3.0f);
  EXPECT_EQ(pCopy->GetPlayerInitialEnvironmentVariable("name")->GetStringValue(), "Ann");
  EXPECT_EQ(pCopy->GetOption(Game::kOptionTexturesAnisotropyLevel), 4u);
  EXPECT_EQ(pCopy->GetOption(Game::kOptionTexturesMipmapBias), 2u);
  EXPECT_EQ(pCopy->GetOption(Game::kOptionViewportRotation), 3u);
  EXPECT_EQ(pCopy->GetNetworkID(), 77u);
  EXPECT_EQ(pCopy->GetProductID(), "prod");
  EXPECT_EQ(pCopy->GetParentalLevel(), 4);
  ASSERT_EQ(pCopy->GetNativePluginReferenceCount(), 1u);
  EXPECT_EQ(*pCopy->GetNativePluginReferenceNameAt(0), "Physics");
  EXPECT_EQ(Messages("3:Loading game 'Copy'"), 1);
  pCopy->Release();
  pHero->Release();
  pGuide->Release();
}

// An empty game, byte for byte: the empty environment is a section of size 4, the empty test script
// its version and count, an empty product ID its count alone.
TEST_F(GameTest, AnEmptyGameIsWrittenWithEveryFieldOfTheCurrentVersion) {
  ASSERT_TRUE(pGame->Save());
  Bytes oOptions;
  for (unsigned int iOption : {1, 4, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 23, 24}) {
    oOptions.U32(pGame->GetOption(iOption));
  }
  Bytes oExpected;
  oExpected.s = Header(15);
  oExpected.U32(0).Str("").Str("").U32(0).U32(0).U32(0);
  oExpected.Section(Bytes().U32(0)).Section(oOptions).Section(Bytes().U8(1).U8(0));
  oExpected.U32(0).Str("").U8(0).Section(Bytes().U32(0));
  EXPECT_EQ(oTemp.Read("Games/Game.gam"), oExpected.s);
}

TEST_F(GameTest, OlderGameFilesLoadWithTheDefaultsOfTheFieldsTheyLack) {
  AIModel* pHero = MakeAIModel("Hero");
  AIModel* pGuide = MakeAIModel("Guide");
  for (unsigned char v : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(int(v));
    std::string const sName = "V" + std::to_string(v);
    oTemp.Write("Games/" + sName + ".gam", OldGame(v));
    Game* pOld = oKernel.GetGameFactory()->GetGame(sName.c_str());
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->GetPlayerMainAIModelCount(), v > 7 ? 2u : 1u);
    EXPECT_EQ(pOld->GetPlayerMainAIModelAt(0), pHero);
    ASSERT_EQ(pOld->GetReferencedScenesCount(), 1u);
    EXPECT_EQ(pOld->GetReferencedSceneFlagsAt(0), v > 9 ? unsigned(Game::kSceneRefExternal) : 0u);
    EXPECT_EQ(pOld->GetAdditionalResourceReferenceCount(), v > 4 ? 1u : 0u);
    EXPECT_EQ(pOld->GetAdditionalObjectModelReferenceCount(), v > 6 ? 1u : 0u);
    EXPECT_EQ(pOld->GetPlayerInitialEnvironmentVariableCount(), v > 8 ? 1u : 0u);
    EXPECT_EQ(pOld->GetNetworkID(), v > 10 ? 77u : 0u);
    EXPECT_EQ(pOld->GetProductID(), v > 12 ? "prod" : "");
    EXPECT_EQ(pOld->GetParentalLevel(), v > 12 ? 4 : 0);
    EXPECT_EQ(pOld->GetNativePluginReferenceCount(), v > 14 ? 1u : 0u);
    ASSERT_TRUE(pOld->HasEditionData()) << "the player keeps the test script too";
    ASSERT_NE(pOld->GetEditionData(), nullptr);
    ASSERT_EQ(pOld->GetEditionData()->GetTestScriptCommandCount(), v > 5 ? 1u : 0u);
    if (v > 5) {
      EXPECT_EQ(pOld->GetEditionData()->GetTestScriptCommandAt(0), "wait 1");
    }
    pOld->Release();
  }
  pHero->Release();
  pGuide->Release();
}

// Loading makes the file's scenes the game's: a scene the game referenced before is given back.
TEST_F(GameTest, LoadingReplacesTheReferencedScenesAndGivesTheOldOnesBack) {
  Scene* pOld = ReferenceScene("Old");
  ASSERT_NE(pOld, nullptr);
  pOld->AddRef();
  ASSERT_EQ(pOld->GetRefCount(), 2u);
  ReferenceScene("Hall");
  pGame->SetName("V15");
  oTemp.Write("Games/V15.gam", OldGame(15));
  ASSERT_TRUE(pGame->Load());
  ASSERT_EQ(pGame->GetReferencedScenesCount(), 1u);
  EXPECT_EQ(*pGame->GetReferencedSceneNameAt(0), "Hall");
  EXPECT_EQ(pGame->GetReferencedSceneFlagsAt(0), unsigned(Game::kSceneRefExternal));
  EXPECT_EQ(pOld->GetRefCount(), 1u);
  pOld->Release();
}

// The file reaches the disk as it closes: a save that cannot be written answers false.
TEST_F(GameTest, ASaveThatCannotBeWrittenFails) {
  oTemp.MakeFolder("Games/Blocked.gam");
  pGame->SetName("Blocked");
  EXPECT_FALSE(pGame->Save());
  EXPECT_EQ(Warnings("3:Could not write file '" + oTemp.Root() + "/Games/Blocked.gam'"), 1);
}

// Options 23 and 24 came with version 14: a version 13 file leaves the game's values alone (the
// textures quality it sets chooses its own anisotropy level, though).
TEST_F(GameTest, AVersion13FileKeepsTheMipmapBiasOption) {
  pGame->SetOption(Game::kOptionTexturesAnisotropyLevel, 8, false);
  pGame->SetOption(Game::kOptionTexturesMipmapBias, 9, false);
  // Each load under its own name: the player keeps every file it read in its cache.
  pGame->SetName("V13");
  oTemp.Write("Games/V13.gam", OldGame(13));
  ASSERT_TRUE(pGame->Load());
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesQuality), 2u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionHardwareOcclusion), 14u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesMipmapBias), 9u);
  pGame->SetName("V14");
  oTemp.Write("Games/V14.gam", OldGame(14));
  ASSERT_TRUE(pGame->Load());
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesAnisotropyLevel), 15u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesMipmapBias), 16u);
}

TEST_F(GameTest, AFileThatIsNotAGameFileIsRefusedWithOneWarningAndChangesNothing) {
  pGame->SetNetworkID(5);
  pGame->AddAdditionalObjectModelReference("Kept");
  // Each case under its own name: the player keeps every file it read in its cache.
  int iCase = 0;
  std::string sWrongTag = OldGame(15);
  std::memcpy(&sWrongTag[4], "GAN", 3);
  char const* const pBadTag = "' with a bad magic number";
  struct Case {
    std::string sContent;
    char const* pWarningEnd;
  } const aCases[] = {
      {sWrongTag, pBadTag},
      {Header(15, "GA"), pBadTag},
      {Header(15, "GAME"), pBadTag},
      // The tag alone: the missing version byte must not read as a version.
      {Bytes().Str("GAM").s, "' without a version"},
  };
  for (Case const& c : aCases) {
    std::string const sName = "Bad" + std::to_string(++iCase);
    std::string const sPath = oTemp.Root() + "/Games/" + sName + ".gam";
    KernelTesting::gWarnings.clear();
    oTemp.Write("Games/" + sName + ".gam", c.sContent);
    pGame->SetName(sName.c_str());
    EXPECT_FALSE(pGame->Load()) << sName;
    EXPECT_EQ(KernelTesting::gWarnings,
              std::vector<std::string>{"3:Trying to load game file '" + sPath + c.pWarningEnd});
    EXPECT_EQ(pGame->GetNetworkID(), 5u);
    EXPECT_EQ(pGame->GetAdditionalObjectModelReferenceCount(), 1u);
    EXPECT_EQ(pGame->GetPlayerMainAIModelCount(), 0u);
  }
  std::string const sPath = oTemp.Root() + "/Games/Absent.gam";
  pGame->SetName("Absent");
  KernelTesting::gWarnings.clear();
  EXPECT_FALSE(pGame->Load());
  EXPECT_EQ(KernelTesting::gWarnings, std::vector<std::string>{"3:Cannot open " + sPath});
  // The factory lists no game it could not load.
  EXPECT_EQ(oKernel.GetGameFactory()->GetGame("Missing"), nullptr);
  EXPECT_EQ(oKernel.GetGameFactory()->GetGameCount(), 1u);
}

// A newer file is read as far as this reader knows it; counts that run past the data stop there.
TEST_F(GameTest, ANewerOrTruncatedFileLoadsWhatItHolds) {
  std::string sNewer = OldGame(15);
  sNewer[7] = 16;
  sNewer += "more";
  pGame->SetName("Newer");
  oTemp.Write("Games/Newer.gam", sNewer);
  KernelTesting::gWarnings.clear();
  AIModel* pHero = MakeAIModel("Hero");
  ASSERT_TRUE(pGame->Load());
  EXPECT_EQ(Warnings("3:Trying to load file '" + oTemp.Root() + "/Games/Newer.gam' which has been saved in a more recent "
                     "format..."),
            1);
  EXPECT_EQ(pGame->GetNetworkID(), 77u);
  EXPECT_EQ(pGame->GetNativePluginReferenceCount(), 1u);

  pGame->SetName("Short");
  oTemp.Write("Games/Short.gam", Bytes().Str("GAM").U8(15).U32(0xFFFFFFFF).Str("Hero").s);
  ASSERT_TRUE(pGame->Load());
  EXPECT_EQ(pGame->GetPlayerMainAIModelCount(), 1u);
  pHero->Release();
}

// A section shorter than its fields lends them none of the bytes after it: the options it lacks
// keep their values and the fields after it are read where they are.
TEST_F(GameTest, AShortOptionsSectionSetsOnlyTheOptionsItHolds) {
  pGame->SetOption(Game::kOptionHardwareOcclusion, 1, false);
  Bytes o;
  o.s = Header(15);
  o.U32(0).Str("").Str("").U32(0).U32(0).U32(0).Section(Bytes().U32(0));
  o.Section(Bytes().U32(2).U32(1));
  o.Section(Bytes()).U32(77).Str("prod").U8(4).Section(Bytes().U32(0));
  pGame->SetName("Short");
  oTemp.Write("Games/Short.gam", o.s);
  ASSERT_TRUE(pGame->Load());
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesQuality), 2u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionSwapInterval), 1u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionHardwareOcclusion), 1u);
  EXPECT_EQ(pGame->GetNetworkID(), 77u);
  EXPECT_EQ(pGame->GetProductID(), "prod");
}

// The test script goes into the game's section as it stands and comes back the same, in the player
// too; loading the file again gives the same commands, not twice as many.
TEST_F(GameTest, TheTestScriptIsKeptInTheGameFileAndReadInPlace) {
  GameEditionData* pScript = pGame->GetEditionData();
  ASSERT_NE(pScript, nullptr);
  ASSERT_TRUE(pScript->AddTestScriptCommand("camera.reset"));
  ASSERT_TRUE(pScript->AddTestScriptCommand("wait 2"));
  // Under a name of its own: the player keeps every file it read in its cache.
  pGame->SetName("Script");
  ASSERT_TRUE(pGame->Save());
  std::string const sSaved = oTemp.Read("Games/Script.gam");
  EXPECT_NE(sSaved.find(Bytes().Section(Bytes().U8(1).U8(2).Str("camera.reset").Str("wait 2")).s), std::string::npos);

  pScript->RemoveAllTestScriptCommands();
  for (int iLoad = 0; iLoad < 2; ++iLoad) {
    SCOPED_TRACE(iLoad);
    ASSERT_TRUE(pGame->Load());
    ASSERT_EQ(pScript->GetTestScriptCommandCount(), 2u);
    EXPECT_EQ(pScript->GetTestScriptCommandAt(0), "camera.reset");
    EXPECT_EQ(pScript->GetTestScriptCommandAt(1), "wait 2");
  }
  ASSERT_TRUE(pGame->Save());
  EXPECT_EQ(oTemp.Read("Games/Script.gam"), sSaved);
}

// A section that holds fewer commands than its count says gives those it holds; the fields behind
// it are read where they are, not from a command that was never there.
TEST_F(GameTest, ATestScriptShorterThanItsCountStopsAtItsSectionEnd) {
  Bytes o;
  o.s = Header(15);
  o.U32(0).Str("").Str("").U32(0).U32(0).U32(0).Section(Bytes().U32(0)).Section(Bytes());
  o.Section(Bytes().U8(1).U8(3).Str("only"));
  o.U32(77).Str("prod").U8(4).Section(Bytes().U32(1).Str("Physics"));
  pGame->SetName("Cut");
  oTemp.Write("Games/Cut.gam", o.s);
  ASSERT_TRUE(pGame->Load());
  ASSERT_EQ(pGame->GetEditionData()->GetTestScriptCommandCount(), 1u);
  EXPECT_EQ(pGame->GetEditionData()->GetTestScriptCommandAt(0), "only");
  EXPECT_EQ(pGame->GetNetworkID(), 77u);
  EXPECT_EQ(pGame->GetProductID(), "prod");
  EXPECT_EQ(pGame->GetParentalLevel(), 4);
  EXPECT_EQ(pGame->GetNativePluginReferenceCount(), 1u);
}

}  // namespace
}  // namespace Veldra::EngineCore
