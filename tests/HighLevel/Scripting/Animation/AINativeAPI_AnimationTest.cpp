// The native callbacks of the `animation` package, called through the harness plug-in's table on an
// object of a running game whose bank the test makes in code: blend layers by their low 8 bits and
// none past the eighth, levels clamped, key-frame ranges that move the cursor, clips by the low 8 bits
// of their number, and one table of calls that the script bindings and the slots answer alike.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Animation/AnimFiles.h"
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// Calls the `animation` natives on objects of a running game and compares their answers with
// tables of expected text or with the script bindings. SetUp starts the game and makes two clips
// and a bank that holds them in slots 0 and 2. NewAnimated makes objects that play this bank. The
// tests then send rows of calls, where a later row often reads back what an earlier one wrote, so
// row order matters. What SetUp and the tests make stays in two lists until TearDown releases it.
class AINativeAPI_AnimationTest : public NativeRowsGame {
protected:
  // The base SetUp comes first, because Play and the kernel's factories are used right after it. A
  // fatal failure inside Play would only return from Play, so the wrapper is what stops SetUp.
  void SetUp() override {
    NativeRowsGame::SetUp();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    // The key-frame ranges are the numbers the tests expect later: clip 0 begins at 5, clip 2 runs
    // from 0 to 12.
    aHeld = {AnimTesting::MakeClip(pFactory, "Walk", 5, 40), AnimTesting::MakeClip(pFactory, "Jump", 0, 12)};
    pBank = static_cast<AnimBank*>(pFactory->CreatePersistantResource(Resource::kTypeAnimBank, String("Moves")));
    ASSERT_TRUE(aHeld[0] && aHeld[1] && pBank);
    ASSERT_TRUE(pBank->SetClip(0, static_cast<AnimClip*>(aHeld[0])));
    // Slot 1 stays empty on purpose: reading the name of clip 1 must give an empty text.
    ASSERT_TRUE(pBank->SetClip(2, static_cast<AnimClip*>(aHeld[1])));
    // The bank joins the list after the two clips, so one loop in TearDown releases the three of
    // them.
    aHeld.push_back(pBank);
  }
  // Objects go before resources, since their controllers were given the bank, and the base
  // TearDown runs last, after the test has given up what it made.
  void TearDown() override {
    for (Object* p : aMade) p->Release();
    aMade.clear();
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    NativeRowsGame::TearDown();
  }
  // An object playing the bank, clip 0 on layer 0.
  Object* NewAnimated() {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    // This is EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a value and
    // do not compile in a method that returns a pointer.
    EXPECT_TRUE(pObject && pObject->CreateAnimController());
    aMade.push_back(pObject);
    pObject->GetAnimController()->SetAnimBank(pBank);
    return pObject;
  }

  // Borrowed: the reference to release is the one in aHeld.
  AnimBank* pBank = nullptr;
  std::vector<Resource*> aHeld;
  // Objects to release in TearDown. A test that creates one without NewAnimated must add it here
  // itself.
  std::vector<Object*> aMade;
};

// The layer number is cut to its low 8 bits before it is compared with the eight layers. So 264
// becomes 8 and is ignored, while 257 becomes 1 and changes the speed of layer 1 from 3 to 2.
TEST_F(AINativeAPI_AnimationTest, LayersPastTheEighthChangeNothingAndReadAsNothing) {
  Object* pObject = NewAnimated();
  AnimController& oController = *pObject->GetAnimController();
  std::string const h = H(Handle::kKindObject, pObject);
  // Matching with layer 9 on either side must leave layer 1 at cursor 7, and matching layer 2 to
  // layer 1 then copies that 7. Reads past the last layer answer 0 or false. An empty report means
  // that the rows held.
  EXPECT_EQ(Rows("animation.setPlaybackSpeed | $o, 1, 3 | |\n"
                 "animation.setPlaybackCursor | $o, 1, 7 | |\n"
                 "animation.setPlaybackSpeed | $o, 8, 5 | |\n"
                 "animation.setPlaybackSpeed | $o, 264, 5 | |\n"
                 "animation.setPlaybackSpeed | $o, 257, 2 | |\n"
                 "animation.getPlaybackSpeed | $o, 1 | 2 |\n"
                 "animation.getPlaybackSpeed | $o, 257 | 2 |\n"
                 "animation.setPlaybackCursor | $o, 9, 4 | |\n"
                 "animation.matchPlaybackCursor | $o, 9, 1 | |\n"
                 "animation.matchPlaybackCursor | $o, 1, 9 | |\n"
                 "animation.getPlaybackCursor | $o, 1 | 7 |\n"
                 "animation.matchPlaybackCursor | $o, 2, 1 | |\n"
                 "animation.getPlaybackCursor | $o, 2 | 7 |\n"
                 "animation.getPlaybackSpeed | $o, 9 | 0 |\n"
                 "animation.getPlaybackCursor | $o, 9 | 0 |\n"
                 "animation.getCurrentClip | $o, 9 | 0 |\n"
                 "animation.getPlaybackLevel | $o, 8 | 0 |\n"
                 "animation.getPlaybackKeyFrameBegin | $o, 9 | 0 |\n"
                 "animation.getPlaybackKeyFrameEnd | $o, 9 | 0 |\n"
                 "animation.getPlaybackMode | $o, 9 | 0 |\n"
                 "animation.getSkeletonScale | $o, 9 | 0 |\n"
                 "animation.getPlaybackIgnoreNotAnimatedChannels | $o, 9 | false |\n"
                 "animation.getPlaybackIgnoreIfCursorOutOfRange | $o, 9 | false |\n",
                 {{"o", h}}),
            "");
  // Speed 5 was sent to layers 8 and 264 alone, so finding it on a real layer would show a stray
  // write. Layer 1 is left out because the rows above already read its speed as 2.
  for (unsigned char i = 0; i < AnimController::kPlaybackChannelCount; ++i) {
    if (i != 1) {
      // The cast prints the index as a number; an unsigned char would be printed as a character.
      EXPECT_NE(oController.GetPlaybackSpeed(i), 5.0f) << int(i);
    }
  }
}

TEST_F(AINativeAPI_AnimationTest, LevelsClampKeyFramesMoveTheCursorAndClipsAreReadByTheirLowByte) {
  Object* pObject = NewAnimated();
  // Levels are held between 0 and 1. On layer 3, clip 2 brings its own range 0 to 12; with the
  // cursor at 4, a begin of 6 lifts it to 6, and an end of 5 then pulls it down to 5. Mode 258 is
  // kept as 2, and clip numbers 256 and 258 read clips 0 and 2.
  std::string const sReport = Rows(
      "animation.setPlaybackLevel | $o, 0, 2.5 | |\n"
      "animation.getPlaybackLevel | $o, 0 | 1 |\n"
      "animation.setPlaybackLevel | $o, 1, -1 | |\n"
      "animation.getPlaybackLevel | $o, 1 | 0 |\n"
      "animation.setCurrentClip | $o, 3, 2 | |\n"
      "animation.getCurrentClip | $o, 3 | 2 |\n"
      "animation.getPlaybackKeyFrameBegin | $o, 3 | 0 |\n"
      "animation.getPlaybackKeyFrameEnd | $o, 3 | 12 |\n"
      "animation.setPlaybackCursor | $o, 3, 4 | |\n"
      "animation.setPlaybackKeyFrameBegin | $o, 3, 6 | |\n"
      "animation.getPlaybackCursor | $o, 3 | 6 |\n"
      "animation.setPlaybackKeyFrameEnd | $o, 3, 5 | |\n"
      "animation.getPlaybackCursor | $o, 3 | 5 |\n"
      "animation.setPlaybackMode | $o, 3, 258 | |\n"
      "animation.getPlaybackMode | $o, 3 | 2 |\n"
      "animation.getClipName | $o, 256 | \"Walk\" |\n"
      "animation.getClipName | $o, 2 | \"Jump\" |\n"
      "animation.getClipName | $o, 1 | \"\" |\n"
      "animation.getClipKeyFrameRangeMin | $o, 256 | 5 |\n"
      "animation.getClipKeyFrameRangeMax | $o, 258 | 12 |\n"
      "animation.setObjectChannel | $o, 7 | |\n",
      {{"o", H(Handle::kKindObject, pObject)}});
  EXPECT_EQ(sReport, "");
  // The channel was passed as the number 7; it is turned into the text "7" before it is hashed.
  EXPECT_EQ(pObject->GetAnimController()->GetObjectChannelID(), Crc32::Compute("7"));
}

TEST_F(AINativeAPI_AnimationTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  // The two sides get an object each, set up alike, so a write made by the script side cannot hide
  // a missing one on the native side.
  std::vector<TwinItem> aItems = {{Handle::kKindObject, NewAnimated(), NewAnimated()}};
  Object* pBare = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
  aMade.push_back(pBare);
  // The bare object has no controller and serves both sides; it covers the answers given when
  // there is nothing to read.
  aItems.push_back({Handle::kKindObject, pBare, pBare});
  NativeTesting::Value const o = Item(1), x = Item(2);
  auto N = [](float f) { return Number(f); };
  std::vector<TwinRow> aRows;
  // 0 and 7 are the first and last layer, 8 is the first one past them, and 257 shares its low
  // byte with 1. The table states no expected values, just that both sides must agree.
  for (float fLayer : {0.0f, 7.0f, 8.0f, 257.0f, -1.0f}) {
    NativeTesting::Value const l = N(fLayer);
    // Setters are followed by their getter, so a difference in what was stored shows up in an
    // answer. Cursor matching runs in both directions: from this layer into 6, then from 0 into
    // this layer.
    std::vector<TwinRow> const aLayerRows = {
        {"setCurrentClip", {o, l, N(2)}},         {"getCurrentClip", {o, l}},
        {"setPlaybackSpeed", {o, l, N(1.5f)}},    {"getPlaybackSpeed", {o, l}},
        {"setPlaybackLevel", {o, l, N(3)}},       {"getPlaybackLevel", {o, l}},
        {"setPlaybackKeyFrameBegin", {o, l, N(2)}}, {"getPlaybackKeyFrameBegin", {o, l}},
        {"setPlaybackKeyFrameEnd", {o, l, N(9)}}, {"getPlaybackKeyFrameEnd", {o, l}},
        {"setPlaybackMode", {o, l, N(4)}},        {"getPlaybackMode", {o, l}},
        {"setPlaybackCursor", {o, l, N(3.5f)}},   {"getPlaybackCursor", {o, l}},
        {"matchPlaybackCursor", {o, N(6), l}},    {"getPlaybackCursor", {o, N(6)}},
        {"matchPlaybackCursor", {o, l, N(0)}},    {"getPlaybackCursor", {o, l}},
        {"setSkeletonScale", {o, l, N(2)}},       {"getSkeletonScale", {o, l}},
        {"setPlaybackIgnoreNotAnimatedChannels", {o, l, Boolean(true)}},
        {"getPlaybackIgnoreNotAnimatedChannels", {o, l}},
        {"setPlaybackIgnoreIfCursorOutOfRange", {o, l, N(0)}},
        {"getPlaybackIgnoreIfCursorOutOfRange", {o, l}},
        {"getCurrentClip", {x, l}},               {"getPlaybackSpeed", {x, l}},
    };
    aRows.insert(aRows.end(), aLayerRows.begin(), aLayerRows.end());
  }
  // 256 and 258 name clips 0 and 2 by their low byte, -254 lies 256 below 2, and 1 is the empty
  // slot.
  for (float fClip : {0.0f, 1.0f, 2.0f, 256.0f, 258.0f, -254.0f}) {
    std::vector<TwinRow> const aClipRows = {{"getClipKeyFrameRangeMin", {o, N(fClip)}},
                                            {"getClipKeyFrameRangeMax", {o, N(fClip)}},
                                            {"getClipName", {o, N(fClip)}},
                                            {"getClipName", {x, N(fClip)}}};
    aRows.insert(aRows.end(), aClipRows.begin(), aClipRows.end());
  }
  aRows.push_back({"setObjectChannel", {o, Text("root")}});
  aRows.push_back({"setObjectChannel", {x, Text("root")}});
  // The calls are made outside a frame, so the game has to be made the current one by hand.
  oKernel.SetCurrentGame(pGame);
  EXPECT_EQ(TwinDifferences(AIScriptAPI_Animation::oThePackage, aItems, aRows), "");
  // The table compares answers, and setting the channel gives none, so the stored channel is
  // compared on the two controllers.
  auto* pScript = static_cast<Object*>(aItems[0].pScriptSide)->GetAnimController();
  auto* pNative = static_cast<Object*>(aItems[0].pNativeSide)->GetAnimController();
  EXPECT_EQ(pScript->GetObjectChannelID(), pNative->GetObjectChannelID());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
