// The animation controller's playback: a new controller's defaults, the bank's first clip giving
// channel 0 its range, clip changes, the five playback modes' cursor steps and finished bit, levels
// and ranges, the screen-size throttle, and the controller record of each object version.

#include "HighLevel/Animation/AnimController.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "HighLevel/Animation/AnimFiles.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore::AnimTesting {
namespace {

TEST(AnimControllerDefaultsTest, ANewControllerLoopsChannelZeroAtFullLevel) {
  AnimController oController;
  EXPECT_EQ(oController.GetAnimBank(), nullptr);
  EXPECT_EQ(oController.GetFlags(), 0u);
  EXPECT_EQ(oController.GetObjectChannelID(), 0u);
  EXPECT_EQ(oController.GetMinUpdateInterval(), 0.0f);
  EXPECT_EQ(oController.GetMaxUpdateInterval(), 0.1f);
  for (unsigned char c = 0; c < 8; ++c) {
    EXPECT_EQ(oController.GetPlaybackMode(c), AnimController::kPlaybackModeLoop);
    EXPECT_EQ(oController.GetCurrentClip(c), 0u);
    EXPECT_EQ(oController.GetPlaybackCursor(c), 1.0f);
    EXPECT_EQ(oController.GetPlaybackSpeed(c), 60.0f);
    // Channel 0 starts audible and the other seven start silent, so a clip put on channel 1 or
    // above shows nothing until its level is raised. The default range is 0 to 1 with the cursor
    // at 1, which means a new controller stands on the end of its range, not on its start.
    EXPECT_EQ(oController.GetPlaybackLevel(c), c == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(oController.GetPlaybackKeyFrameBegin(c), 0u);
    EXPECT_EQ(oController.GetPlaybackKeyFrameEnd(c), 1u);
    EXPECT_EQ(oController.GetSkeletonScale(c), 1.0f);
    EXPECT_TRUE(oController.IsPlaybackMovingForward(c));
    EXPECT_TRUE(oController.DoPlaybackIgnoreNotAnimatedChannels(c));
    EXPECT_TRUE(oController.DoPlaybackIgnoreIfCursorOutOfRange(c));
    EXPECT_FALSE(oController.IsPlaybackFinished(c));
  }
}

TEST(AnimControllerDefaultsTest, LevelsAreClampedAndRangesMoveTheCursor) {
  AnimController oController;
  struct Case {
    float fIn, fStored;
  };
  // Levels are held to 0..1. NAN must come out as 0: it fails ordinary comparisons, so a clamp
  // that merely tests for too small or too large would let it through into the blend weights.
  for (Case c : {Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}, Case{0.0f, 0.0f}}) {
    oController.ChangePlaybackLevel(2, c.fIn);
    EXPECT_EQ(oController.GetPlaybackLevel(2), c.fStored) << c.fIn;
  }
  // Channels run from 0 to 7, so 8 is the first index past the end.
  oController.ChangePlaybackLevel(8, 0.5f);  // ignored
  // The end is raised from its default of 1 first, so that 25 lies inside the range. Shrinking the
  // end to 20 then pulls the cursor from 25 to 20, widening it to 30 leaves a cursor at 5 alone,
  // and raising the begin to 8 pushes that 5 up to 8.
  oController.ChangePlaybackKeyFrameEnd(1, 100);
  oController.SetPlaybackCursor(1, 25.0f);
  oController.ChangePlaybackKeyFrameEnd(1, 20);
  EXPECT_EQ(oController.GetPlaybackCursor(1), 20.0f);
  oController.SetPlaybackCursor(1, 5.0f);
  oController.ChangePlaybackKeyFrameEnd(1, 30);
  EXPECT_EQ(oController.GetPlaybackCursor(1), 5.0f);
  oController.ChangePlaybackKeyFrameBegin(1, 8);
  EXPECT_EQ(oController.GetPlaybackCursor(1), 8.0f);
  oController.SetObjectChannel(String("root"));
  EXPECT_EQ(oController.GetObjectChannelID(), Crc32::Compute("root"));
  oController.SetObjectChannel(String(""));
  EXPECT_EQ(oController.GetObjectChannelID(), 0u);
}

TEST(AnimControllerDefaultsTest, TheThrottleIntervalFollowsTheScreenSize) {
  AnimController oController;
  oController.SetMinUpdateInterval(0.05f);
  oController.SetMaxUpdateInterval(0.5f);
  oController.SetMinUpdateIntervalScreenSize(0.2f);
  oController.SetMaxUpdateIntervalScreenSize(0.05f);
  // The larger the object on screen, the shorter its interval. 0.125 lies halfway between the
  // sizes 0.05 and 0.2, so the result is halfway between 0.5 and 0.05: 0.05 + 0.5 * 0.45 = 0.275.
  // Sizes beyond either bound hold that bound's interval, as the next two checks show for 0.3 and
  // 0.01.
  EXPECT_NEAR(oController.ComputeUpdateInterval(0.125f), 0.275f, 1e-6f);
  EXPECT_EQ(oController.ComputeUpdateInterval(0.3f), 0.05f);
  EXPECT_EQ(oController.ComputeUpdateInterval(0.01f), 0.5f);
}

// Gives each test a fresh object with its own controller. The controller is reached through the
// object and is not released here, so pController must not be used once pObject has been released.
class AnimControllerTest : public AnimFileTest {
protected:
  void SetUp() override {
    AnimFileTest::SetUp();
    pObject = Object::GetFactory()->CreateObject(0u, 0u);
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->CreateAnimController());
    pController = pObject->GetAnimController();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so pObject can still be null
    // here.
    if (pObject) pObject->Release();
    AnimFileTest::TearDown();
  }
  // A bank of one clip, so that frames run; the channels' clips are not in it.
  void GiveBank() {
    // A failed ASSERT returns from this helper alone, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without a bank, and
    // without one the cursors stand still.
    ASSERT_NE(LoadMove("Idle", "root", 0, 1, {0, 0, 0}), nullptr);
    AnimBank* pBank = LoadBank("Idle", BankFile(2, {{100, "Idle"}}));
    ASSERT_NE(pBank, nullptr);
    pController->SetAnimBank(pBank);
  }

  Object* pObject = nullptr;
  AnimController* pController = nullptr;
};

TEST_F(AnimControllerTest, TheBanksFirstClipGivesChannelZeroItsRange) {
  ASSERT_NE(LoadMove("Walk", "root", 10, 40, {1, 0, 0}), nullptr);
  ASSERT_NE(LoadMove("Run", "root", 3, 12, {1, 0, 0}), nullptr);
  // The entries are given as 7 then 3, but the bank's first clip is the one with the lowest ID.
  // Channel 0 therefore takes Run's range 3..12, not Walk's 10..40, even though its own clip ID 0
  // matches neither entry.
  AnimBank* pBank = LoadBank("Moves", BankFile(2, {{7, "Walk"}, {3, "Run"}}));
  ASSERT_NE(pBank, nullptr);
  pController->SetAnimBank(pBank);
  EXPECT_EQ(pController->GetCurrentClip(0), 0u) << "the clip ID stays";
  EXPECT_EQ(pController->GetPlaybackKeyFrameBegin(0), 3u) << "clip 3 comes first";
  EXPECT_EQ(pController->GetPlaybackKeyFrameEnd(0), 12u);
  EXPECT_EQ(pController->GetPlaybackCursor(0), 3.0f);

  pController->SetPlaybackCursor(1, 5.0f);
  pController->ChangeClip(1, 7);
  EXPECT_EQ(pController->GetPlaybackKeyFrameBegin(1), 10u);
  EXPECT_EQ(pController->GetPlaybackKeyFrameEnd(1), 40u);
  EXPECT_EQ(pController->GetPlaybackCursor(1), 10.0f);
  // Moves the cursor off the clip's first frame, so that a restart by the repeated ChangeClip
  // would show as 10 in place of 20.
  pController->SetPlaybackCursor(1, 20.0f);
  pController->ChangeClip(1, 7);
  EXPECT_EQ(pController->GetPlaybackCursor(1), 20.0f) << "the same clip changes nothing";
  // An ID the bank lacks is still stored, while range and cursor stay as they were. The playback
  // tests below rely on this to reset a channel between cases without losing its range.
  pController->ChangeClip(1, 99);
  EXPECT_EQ(pController->GetCurrentClip(1), 99u);
  EXPECT_EQ(pController->GetPlaybackKeyFrameEnd(1), 40u) << "a clip the bank lacks keeps the range";
  EXPECT_EQ(pController->GetPlaybackCursor(1), 20.0f);

  Array<ResourceRef> aList;
  EXPECT_TRUE(pController->SearchReferencedResources(Resource::kTypeAny, aList, false));
  EXPECT_EQ(aList.GetCount(), 3u) << "the bank and its two clips";
  pController->SetAnimBank(nullptr);
  EXPECT_FALSE(pController->SearchReferencedResources(Resource::kTypeAny, aList, false));
}


// A copy takes the bank, the object channel, the flags and the throttle; its playbacks stay its own.
TEST_F(AnimControllerTest, ACopyTakesTheSettingsButNotThePlaybacks) {
  EXPECT_FALSE(pController->Copy(nullptr));
  ASSERT_NE(LoadMove("Walk", "root", 10, 40, {1, 0, 0}), nullptr);
  AnimBank* pBank = LoadBank("Moves", BankFile(2, {{7, "Walk"}}));
  ASSERT_NE(pBank, nullptr);
  AnimController oSource;
  oSource.SetAnimBank(pBank);
  oSource.SetObjectChannel(String("root"));
  oSource.SetUpdateJointsEvenIfNotVisible(true);
  oSource.SetIgnoreScaleTracks(true);
  oSource.SetMinUpdateInterval(0.05f);
  oSource.SetMaxUpdateInterval(0.5f);
  oSource.SetMinUpdateIntervalScreenSize(0.2f);
  oSource.SetMaxUpdateIntervalScreenSize(0.05f);
  // Channel 3 gets values that differ from both the defaults and the target's own level of 0.25.
  // If Copy took the playbacks along, the target would show 0.75 and 12 at the end, not 0.25 and
  // 60.
  oSource.ChangePlaybackLevel(3, 0.75f);
  oSource.ChangePlaybackSpeed(3, 12.0f);

  pController->ChangePlaybackLevel(3, 0.25f);
  ASSERT_TRUE(pController->Copy(&oSource));
  EXPECT_EQ(pController->GetAnimBank(), pBank);
  EXPECT_EQ(pController->GetObjectChannelID(), Crc32::Compute("root"));
  EXPECT_TRUE(pController->GetUpdateJointsEvenIfNotVisible());
  EXPECT_TRUE(pController->GetIgnoreScaleTracks());
  EXPECT_EQ(pController->GetMinUpdateInterval(), 0.05f);
  EXPECT_EQ(pController->GetMaxUpdateInterval(), 0.5f);
  EXPECT_EQ(pController->GetMinUpdateIntervalScreenSize(), 0.2f);
  EXPECT_EQ(pController->GetMaxUpdateIntervalScreenSize(), 0.05f);
  EXPECT_EQ(pController->GetPlaybackKeyFrameBegin(0), 10u) << "the bank's first clip, through SetAnimBank";
  EXPECT_EQ(pController->GetPlaybackCursor(0), 10.0f);
  EXPECT_EQ(pController->GetPlaybackLevel(3), 0.25f) << "playbacks are not copied";
  EXPECT_EQ(pController->GetPlaybackSpeed(3), 60.0f);

  // The bank already held: channel 0 keeps where it stands.
  pController->SetPlaybackCursor(0, 25.0f);
  // The range is 10..40, so handling the bank as a new one would send the cursor from 25 back to
  // 10. Copying settings repeatedly must not restart a running animation.
  ASSERT_TRUE(pController->Copy(&oSource));
  EXPECT_EQ(pController->GetPlaybackCursor(0), 25.0f);
}
TEST_F(AnimControllerTest, EachModeStepsTheCursorAndOnceModesFinish) {
  ASSERT_NO_FATAL_FAILURE(GiveBank());
  struct Case {
    char const* pWhat;
    unsigned int iMode;
    float fStart;
    float fSpeed;
    bool bIgnoreOutOfRange;
    std::vector<float> aCursors;
    bool bFinished;
    bool bForward;
  };
  // Frames last 0.3 s, so speed 60 steps by 18 and speed 5 / 0.3 steps by 5. Once stops at the
  // bound: 0, 18, then 36 held to 30. Loops drop the overshoot: 29 + 5 = 34 restarts at 0, not at
  // 4, and 1 - 5 = -4 goes to 30. Mirrored reflects it: 28 + 5 = 33 comes back to 27, then runs on
  // to 22. A once playback reports finished only if it ignores a cursor out of range.
  Case const aCases[] = {
      {"once", 0, 0, 60, true, {18, 30, 30}, true, true},
      {"once, kept at the end", 0, 0, 60, false, {18, 30, 30}, false, true},
      {"once reversed", 1, 30, 60, true, {12, 0, 0}, true, true},
      {"loop", 2, 29, 5 / 0.3f, true, {0}, false, true},
      {"loop reversed", 3, 1, 5 / 0.3f, true, {30}, false, true},
      {"mirrored", 4, 28, 5 / 0.3f, true, {27, 22}, false, false},
  };
  unsigned int iClip = 1000;
  for (Case const& c : aCases) {
    pController->ChangePlaybackKeyFrameBegin(2, 0);
    pController->ChangePlaybackKeyFrameEnd(2, 30);
    pController->ChangePlaybackMode(2, c.iMode);
    pController->ChangePlaybackSpeed(2, c.fSpeed);
    pController->ChangePlaybackIgnoreIfCursorOutOfRange(2, c.bIgnoreOutOfRange);
    pController->SetPlaybackCursor(2, c.fStart);
    for (float fCursor : c.aCursors) {
      pController->RunOneFrame(0.3f, nullptr, false);
      EXPECT_NEAR(pController->GetPlaybackCursor(2), fCursor, 1e-4f) << c.pWhat;
    }
    EXPECT_EQ(pController->IsPlaybackFinished(2), c.bFinished) << c.pWhat;
    EXPECT_EQ(pController->IsPlaybackMovingForward(2), c.bForward) << c.pWhat;
    // Another clip starts unfinished, whatever the last one came to.
    pController->ChangeClip(2, ++iClip);
    EXPECT_FALSE(pController->IsPlaybackFinished(2)) << c.pWhat << ", then another clip";
  }
  // Without a bank nothing moves.
  pController->SetAnimBank(nullptr);
  pController->SetPlaybackCursor(2, 3.0f);
  pController->RunOneFrame(0.3f, nullptr, false);
  EXPECT_EQ(pController->GetPlaybackCursor(2), 3.0f);
}

// Steps longer than the range, negative speeds and empty ranges keep every cursor inside its range.
// Mirrored playback reflects as often as one step asks: unfolded, the cursor runs forward over twice
// the range, forward in the first half and backward in the second. Frames are 0.05 s, so a speed of
// 60 is a step of 3: over range 0..2 that runs 3, 6, 9... = 3, 2, 1, 0... past the start, cursors
// 1, 2, 1, 0.
TEST_F(AnimControllerTest, LongNegativeAndEmptyStepsKeepTheCursorInsideItsRange) {
  ASSERT_NO_FATAL_FAILURE(GiveBank());
  // kEither marks the cases whose direction is not checked: the once and loop modes, and mirrored
  // playback over an empty range.
  enum { kBackward, kForward, kEither };
  struct Case {
    char const* pWhat;
    unsigned int iMode;
    unsigned int iBegin;
    unsigned int iEnd;
    float fStart;
    float fSpeed;
    std::vector<float> aCursors;
    int iForward;  // after the last frame
  };
  // Speed -360 gives a step of -18. A loop wraps at whichever bound it crosses: forward from 29 it
  // goes to 11, then -7 becomes the end, 30. Landing exactly on the bound ahead also wraps, so 24,
  // 27, 30 reads as 0. Mirrored playback does rest on its end for a frame: 27, 30, 27. For the
  // range 10..13 the unfolded length is 6, so steps of 5 give offsets 5, 4, 3, 2, 1, which fold to
  // 11, 12, 13, 12, 11.
  Case const aCases[] = {
      {"mirrored, step 3 over 2", 4, 0, 2, 0, 60, {1, 2, 1, 0, 1}, kBackward},
      {"mirrored, step 3 over 2 from the middle", 4, 0, 2, 1, 60, {0, 1, 2, 1}, kForward},
      {"mirrored, step 5 over 10..13", 4, 10, 13, 10, 100, {11, 12, 13, 12, 11}, kForward},
      {"mirrored, step -3 over 2", 4, 0, 2, 0, -60, {1, 2, 1, 0, 1}, kForward},
      {"mirrored, empty range", 4, 5, 5, 5, 60, {5, 5, 5}, kEither},
      {"loop, step 3 over 2", 2, 0, 2, 1, 60, {0, 0}, kEither},
      {"loop, landing on the end", 2, 0, 30, 24, 60, {27, 0}, kEither},
      {"loop reversed, landing on the start", 3, 0, 30, 6, 60, {3, 30}, kEither},
      {"mirrored, landing on the end", 4, 0, 30, 27, 60, {30, 27}, kBackward},
      {"loop, step -18", 2, 0, 30, 29, -360, {11, 30, 12}, kEither},
      {"loop, empty range, step -3", 2, 5, 5, 5, -60, {5, 5}, kEither},
      {"loop reversed, step -18", 3, 0, 30, 1, -360, {19, 0, 18}, kEither},
      {"once, step -18", 0, 0, 30, 20, -360, {2, 0, 0}, kEither},
      {"once reversed, step -18", 1, 0, 30, 10, -360, {28, 30, 30}, kEither},
  };
  unsigned int iClip = 1000;
  for (Case const& c : aCases) {
    pController->ChangeClip(2, ++iClip);  // a clip the bank lacks: forward again, range kept
    pController->ChangePlaybackKeyFrameBegin(2, c.iBegin);
    pController->ChangePlaybackKeyFrameEnd(2, c.iEnd);
    pController->ChangePlaybackMode(2, c.iMode);
    pController->ChangePlaybackSpeed(2, c.fSpeed);
    // The cursor is set after the range because both range calls can move it. Going from 0..2 to
    // 10..13, the new begin even passes the old end for a moment.
    pController->SetPlaybackCursor(2, c.fStart);
    for (float fCursor : c.aCursors) {
      pController->RunOneFrame(0.05f, nullptr, false);
      EXPECT_NEAR(pController->GetPlaybackCursor(2), fCursor, 1e-4f) << c.pWhat;
    }
    if (c.iForward != kEither) {
      EXPECT_EQ(pController->IsPlaybackMovingForward(2), c.iForward == kForward) << c.pWhat;
    }
  }
}

TEST_F(AnimControllerTest, AThrottledObjectMovesItsCursorsEveryFrameAndItsPoseLess) {
  // The clip slides x from 0 to 60 over frames 0 to 60, so the object's x tells at which cursor
  // its pose was last evaluated. Once mode keeps the cursor from wrapping.
  ASSERT_NE(LoadMove("Slide", "root", 0, 60, {60, 0, 0}), nullptr);
  AnimBank* pBank = LoadBank("Slide", BankFile(2, {{0, "Slide"}}));
  ASSERT_NE(pBank, nullptr);
  pController->SetAnimBank(pBank);
  pController->SetObjectChannel(String("root"));
  pController->ChangePlaybackMode(0, AnimController::kPlaybackModeOnce);
  // A dummy object covers nothing of the screen: the longest interval, 0.5 s.
  pController->SetMaxUpdateInterval(0.5f);
  pController->SetMinUpdateIntervalScreenSize(0.2f);
  pController->SetMaxUpdateIntervalScreenSize(0.05f);
  Object* pCamera = Object::GetFactory()->CreateObject(Object::kTypeCamera, 0u);
  ASSERT_NE(pCamera, nullptr);
  std::vector<float> aX;
  for (int i = 0; i < 4; ++i) {
    // Each frame moves the cursor by 0.2 * 60 = 12, whether or not the pose is evaluated.
    pController->RunOneFrame(0.2f, pCamera, false);
    aX.push_back(pObject->GetTransform().GetTranslation(Transform::kSpaceParent).x);
  }
  // Evaluated at cursor 0 (first frame), then once 0.5 s have gone by: at cursor 36 in the 4th frame.
  EXPECT_EQ(aX, (std::vector<float>{0, 0, 0, 36}));
  // The pose is taken before the cursor steps: the fourth frame evaluates at 36 and then moves on
  // to 48. That is why the unthrottled frame below puts the object at 48 and not at 60.
  EXPECT_NEAR(pController->GetPlaybackCursor(0), 48.0f, 1e-4f);
  // Interval bounds within 1e-6 of each other, here both 0.5 s: no throttle.
  pController->SetMinUpdateInterval(0.5f);
  pController->RunOneFrame(0.2f, pCamera, false);
  EXPECT_NEAR(pObject->GetTransform().GetTranslation(Transform::kSpaceParent).x, 48.0f, 1e-4f);
  pCamera->Release();
}

// A controller record of that version: the bank's name, then the fields the version has.
std::vector<std::uint8_t> Record(unsigned char iVersion, std::string const& sBank, unsigned int iFlags) {
  std::string r = Str(sBank);
  if (iVersion > 29) r += Str("root");
  if (iVersion > 36) r += U32(iFlags) + F32(0.1f) + F32(0.7f) + F32(0.3f) + F32(0.05f);
  r = U32(unsigned(r.size())) + r + "next";
  return std::vector<std::uint8_t>(r.begin(), r.end());
}

TEST_F(AnimControllerTest, RecordsOfEachVersionLoadTheirFieldsAndTheOldFlags) {
  ASSERT_NE(LoadMove("Walk", "root", 10, 40, {1, 0, 0}), nullptr);
  ASSERT_NE(LoadBank("Moves", BankFile(2, {{0, "Walk"}})), nullptr);
  struct Case {
    unsigned char iVersion;
    unsigned int iStoredFlags;
    unsigned int iFlags;
    bool bChannel;
    float fMaxInterval;
  };
  // Versions up to 36 store no flags and load as 0x2, which ignores scale tracks. Later ones keep
  // the stored 0x1 and may add to it: version 38 gives 0x1 + 0x2 + 0x8 = 0xB, version 40 gives 0x1
  // + 0x2 = 0x3, and version 41 takes the value as stored. The object channel appears from version
  // 30 on.
  for (Case c : {Case{29, 1, 0x2, false, 0.1f}, Case{30, 1, 0x2, true, 0.1f}, Case{36, 1, 0x2, true, 0.1f}, Case{38, 1, 0xB, true, 0.7f},
                 Case{40, 1, 0x3, true, 0.7f}, Case{41, 1, 0x1, true, 0.7f}}) {
    AnimController oController;
    File oFile;
    std::vector<std::uint8_t> const a = Record(c.iVersion, "Moves", c.iStoredFlags);
    oFile.GetStream().AddData(unsigned(a.size()), a.data());
    oFile.Goto(0);
    EXPECT_TRUE(oController.Load(oFile, c.iVersion));
    EXPECT_EQ(oFile.GetOffset(), a.size() - 4) << int(c.iVersion);
    EXPECT_EQ(oController.GetFlags(), c.iFlags) << int(c.iVersion);
    EXPECT_EQ(oController.GetObjectChannelID(), c.bChannel ? Crc32::Compute("root") : 0u) << int(c.iVersion);
    EXPECT_EQ(oController.GetMaxUpdateInterval(), c.fMaxInterval) << int(c.iVersion);
    ASSERT_NE(oController.GetAnimBank(), nullptr);
    // Loading a bank gives channel 0 the first clip's range and start, just as SetAnimBank does.
    EXPECT_EQ(oController.GetPlaybackKeyFrameBegin(0), 10u);
    EXPECT_EQ(oController.GetPlaybackCursor(0), 10.0f);
  }
  // Saving writes every field; a missing bank leaves the controller without one.
  AnimController oController;
  File oIn;
  std::vector<std::uint8_t> const a = Record(42, "Moves", 0x1);
  oIn.GetStream().AddData(unsigned(a.size()), a.data());
  oIn.Goto(0);
  oController.Load(oIn, 42);
  File oOut;
  oController.Save(oOut);
  // The saved bytes must equal the version 42 input, size field included, up to but without the
  // four bytes of "next".
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(oOut.GetStream().GetDataAt(0)), oOut.GetLength()),
            std::string(a.begin(), a.end() - 4));
  // A record without room for its flags and throttle settings keeps the defaults, not the next bytes.
  AnimController oShort;
  File oShortFile;
  // The size field says 8, which the two names use up. The flags and floats after them lie outside
  // the record, so loading must stop at 4 + 8 = 12 and must not take 0xFFFFFFFF as flags.
  std::string const sShort = U32(8) + Str("") + Str("") + U32(0xFFFFFFFF) + F32(9.0f) + F32(9.0f);
  oShortFile.GetStream().AddData(unsigned(sShort.size()), sShort.data());
  oShortFile.Goto(0);
  EXPECT_TRUE(oShort.Load(oShortFile, 42));
  EXPECT_EQ(oShortFile.GetOffset(), 12u);
  EXPECT_EQ(oShort.GetFlags(), 0u);
  EXPECT_EQ(oShort.GetMaxUpdateInterval(), 0.1f);
  File oMissing;
  std::vector<std::uint8_t> const b = Record(42, "Nowhere", 0);
  oMissing.GetStream().AddData(unsigned(b.size()), b.data());
  oMissing.Goto(0);
  // oController still holds the bank "Moves" from the load above. A name that cannot be found does
  // not fail the load, but it does replace the held bank with none.
  EXPECT_TRUE(oController.Load(oMissing, 42));
  EXPECT_EQ(oController.GetAnimBank(), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::AnimTesting
