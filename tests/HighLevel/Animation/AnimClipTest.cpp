// Animation clip and bank files: a clip made in code saves and loads back the same; hand-made
// files of every version load with their IDs, names and 16-bit frames; a curve of unknown key type
// loads empty without dividing by its key size; damaged counts and repeated IDs are refused; banks
// order their clips by ID and skip entries whose clip is missing.

#include <gtest/gtest.h>

#include "HighLevel/Animation/AnimFiles.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::AnimTesting {
namespace {

using AnimClipTest = AnimFileTest;

TEST_F(AnimClipTest, AClipMadeInCodeSavesAndLoadsBackTheSame) {
  auto* pClip = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String("Walk")));
  ASSERT_NE(pClip, nullptr);
  aHeld.push_back(pClip);
  ASSERT_TRUE(pClip->AddChannel(String("hip")));
  ASSERT_TRUE(pClip->AddChannel(String("knee")));
  EXPECT_FALSE(pClip->AddChannel(String("knee")));
  AnimChannel* pHip = pClip->GetChannel(Crc32::Compute("hip"));
  ASSERT_NE(pHip, nullptr);
  ASSERT_TRUE(pHip->AddTrack(AnimTrack::kTypeTranslation));
  AnimCurve& oMove = pHip->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
  oMove.SetKeyType(AnimCurve::kKeyTypeVector3);
  ASSERT_TRUE(oMove.AddKey(5, Vector3(1, 2, 3)));
  ASSERT_TRUE(oMove.AddKey(40, Vector3(4, 5, 6)));
  AnimChannel* pKnee = pClip->GetChannel(Crc32::Compute("knee"));
  ASSERT_TRUE(pKnee->AddTrack(AnimTrack::kTypeRotation));
  AnimCurve& oTurn = pKnee->GetTrack(AnimTrack::kTypeRotation)->GetCurve();
  oTurn.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oTurn.AddKey(0, Quaternion(0, 0, 0, 1)));
  ASSERT_TRUE(oTurn.AddKey(12, Quaternion(0, 1, 0, 0)));
  ASSERT_TRUE(pClip->ComputeKeyFrameRange());
  EXPECT_EQ(pClip->GetKeyFrameRangeMin(), 0u);
  EXPECT_EQ(pClip->GetKeyFrameRangeMax(), 40u);
  EXPECT_TRUE(pClip->HasBeenModified());

  ASSERT_TRUE(pClip->Save());
  EXPECT_FALSE(pClip->HasBeenModified());
  std::string const sSaved = oTemp.Read("work/Resources/AnimClips/Walk.ani");
  ASSERT_TRUE(pClip->Reload());
  ASSERT_EQ(pClip->GetChannelCount(), 2u);
  EXPECT_EQ(pClip->GetChannel(Crc32::Compute("knee"))->GetName(), String("knee"));
  EXPECT_EQ(pClip->GetKeyFrameRangeMin(), 0u);
  EXPECT_EQ(pClip->GetKeyFrameRangeMax(), 40u);
  Vector3 v;
  ASSERT_TRUE(pClip->GetChannel(Crc32::Compute("hip"))->GetTrack(1)->GetCurve().Evaluate(40.0f, v));
  EXPECT_EQ(v.z, 6.0f);
  ASSERT_TRUE(pClip->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/AnimClips/Walk.ani"), sSaved);
  EXPECT_EQ(pClip->ComputeSystemMemoryUsed(), 32u + 2 * 16 + 2 * 20);

  ASSERT_TRUE(pClip->ChangeChannelNameAt(0, String("ankle")) || pClip->ChangeChannelNameAt(1, String("ankle")));
  EXPECT_TRUE(pClip->HasChannel(Crc32::Compute("ankle")));
  EXPECT_EQ(pClip->GetChannelCount(), 2u);
  EXPECT_FALSE(pClip->ChangeChannelNameAt(5, String("x")));
}

TEST_F(AnimClipTest, OlderVersionsKeepNamesOrIDsAndShortFrames) {
  std::string const sMove = Channel({{1, Curve(1, Vector3Keys({{3, {1, 1, 1}}}))}});
  AnimClip* pV1 = LoadClip("V1", ClipFile(1, {{0, "spine", sMove}}));
  ASSERT_NE(pV1, nullptr);
  ASSERT_TRUE(pV1->HasChannel(Crc32::Compute("spine")));
  EXPECT_EQ(pV1->GetChannelAt(0)->GetName(), String("spine"));

  // Version 2: IDs without names; 16-bit frames: a float key takes six bytes, so 12 bytes are two keys.
  std::string const sFloats = U16(2) + F32(1.5f) + U16(9) + F32(3.0f);
  AnimClip* pV2 = LoadClip("V2", ClipFile(2, {{77, "", Channel({{5, Curve(3, sFloats)}})}}));
  ASSERT_NE(pV2, nullptr);
  ASSERT_TRUE(pV2->HasChannel(77));
  EXPECT_TRUE(pV2->GetChannel(77)->GetName().IsEmpty());
  AnimCurve const& oFloats = pV2->GetChannel(77)->GetTrack(5)->GetCurve();
  ASSERT_EQ(oFloats.GetKeysCount(), 2u);
  EXPECT_EQ(oFloats.GetKeyFrameAt(1), 9u);
  float f = 0;
  ASSERT_TRUE(oFloats.Evaluate(9.0f, f));
  EXPECT_EQ(f, 3.0f);
  EXPECT_EQ(pV2->GetKeyFrameRangeMin(), 2u);
  EXPECT_EQ(pV2->GetKeyFrameRangeMax(), 9u);

  AnimClip* pV3 = LoadClip("V3", ClipFile(3, {{Crc32::Compute("arm"), "arm", Channel({{3, Curve(1, U16(4) + F32(1) + F32(2) + F32(3))}})}}));
  ASSERT_NE(pV3, nullptr);
  EXPECT_EQ(pV3->GetChannelAt(0)->GetName(), String("arm"));
  EXPECT_EQ(pV3->GetChannelAt(0)->GetTrack(3)->GetCurve().GetKeyFrameAt(0), 4u);
  // A track type met twice holds both key runs.
  AnimClip* pTwice = LoadClip("Twice", ClipFile(4, {{1, "a", Channel({{1, Curve(1, Vector3Keys({{0, {0, 0, 0}}}))},
                                                                      {1, Curve(1, Vector3Keys({{8, {1, 1, 1}}}))}})}}));
  ASSERT_NE(pTwice, nullptr);
  EXPECT_EQ(pTwice->GetChannel(1)->GetTrack(1)->GetCurve().GetKeysCount(), 2u);
  EXPECT_EQ(pTwice->GetKeyFrameRangeMax(), 8u);
  // A second record of another key type (a float key here) cannot join keys of another layout: it is
  // skipped, and what is saved loads and saves back the same.
  AnimClip* pMixed = LoadClip("Mixed", ClipFile(4, {{1, "a", Channel({{1, Curve(1, Vector3Keys({{0, {0, 0, 0}}}))},
                                                                      {1, Curve(3, U32(8) + F32(2.0f))}})}}));
  ASSERT_NE(pMixed, nullptr);
  EXPECT_EQ(pMixed->GetChannel(1)->GetTrack(1)->GetCurve().GetKeysCount(), 1u);
  ASSERT_TRUE(pMixed->Save());
  std::string const sSaved = oTemp.Read("work/Resources/AnimClips/Mixed.ani");
  ASSERT_TRUE(pMixed->Reload());
  ASSERT_TRUE(pMixed->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/AnimClips/Mixed.ani"), sSaved);
}

TEST_F(AnimClipTest, ACurveOfUnknownKeyTypeLoadsEmptyAndTheRestFollows) {
  for (unsigned char iVersion : {3, 4}) {
    std::string const sName = "Unknown" + std::to_string(iVersion);
    AnimClip* pClip = LoadClip(sName, ClipFile(iVersion, {{1, "a", Channel({{7, Curve(9, std::string(12, '\x01'))},
                                                                           {1, Curve(1, iVersion >= 4 ? Vector3Keys({{6, {1, 2, 3}}})
                                                                                                      : U16(6) + F32(1) + F32(2) + F32(3))}})}}));
    ASSERT_NE(pClip, nullptr) << int(iVersion);
    AnimChannel const* pChannel = pClip->GetChannel(1);
    ASSERT_NE(pChannel, nullptr);
    EXPECT_EQ(pChannel->GetTrack(7)->GetCurve().GetKeysCount(), 0u);
    ASSERT_EQ(pChannel->GetTrack(1)->GetCurve().GetKeysCount(), 1u) << int(iVersion);
    EXPECT_EQ(pChannel->GetTrack(1)->GetCurve().GetKeyFrameAt(0), 6u);
  }
}

// A file's keys out of order are searched as the file has them: a guess at the lo key (the
// controller's, from the frame before) gives the same keys as the bisection, whatever it guesses.
TEST_F(AnimClipTest, KeysOutOfOrderGiveTheSameKeysWithOrWithoutAGuess) {
  AnimClip* pClip = LoadClip("Shuffled", ClipFile(4, {{1, "a", Channel({{1, Curve(1, Vector3Keys({{10, {1, 0, 0}}, {0, {2, 0, 0}},
                                                                                               {30, {3, 0, 0}}, {20, {4, 0, 0}}}))}})}}));
  ASSERT_NE(pClip, nullptr);
  AnimCurve const& oCurve = pClip->GetChannel(1)->GetTrack(1)->GetCurve();
  ASSERT_EQ(oCurve.GetKeysCount(), 4u);
  for (float fFrame : {-1.0f, 0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f}) {
    unsigned int lo = 0, hi = 0;
    ASSERT_TRUE(oCurve.FindKeyInterval(fFrame, lo, hi));
    Vector3 v;
    ASSERT_TRUE(oCurve.Evaluate(fFrame, v));
    for (unsigned int iGuess : {0u, 1u, 2u, 3u, AnimCurve::kNoKey}) {
      unsigned int iGuessed = iGuess, gLo = 0, gHi = 0;
      ASSERT_TRUE(oCurve.FindKeyInterval(fFrame, gLo, gHi, iGuessed));
      EXPECT_EQ(gLo, lo) << fFrame << " guessing " << iGuess;
      EXPECT_EQ(gHi, hi) << fFrame << " guessing " << iGuess;
      Vector3 w;
      iGuessed = iGuess;
      ASSERT_TRUE(oCurve.Evaluate(fFrame, w, iGuessed));
      EXPECT_TRUE(w == v) << fFrame << " guessing " << iGuess;
    }
  }
}

TEST_F(AnimClipTest, DamagedCountsAndRepeatedIDsAreRefusedOrSkipped) {
  std::string const sEmpty = Channel({});
  // A repeated ID stops the load; the channels before it stay.
  AnimClip* pClip = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String("Twice")));
  ASSERT_NE(pClip, nullptr);
  aHeld.push_back(pClip);
  oTemp.Write("work/Resources/AnimClips/Twice.ani", ClipFile(4, {{4, "a", sEmpty}, {2, "b", sEmpty}, {4, "c", sEmpty}}));
  EXPECT_FALSE(pClip->Load());
  EXPECT_EQ(pClip->GetChannelCount(), 2u);
  // A channel count past the file is refused; a track count or byte count past its record is skipped.
  EXPECT_EQ(LoadClip("Many", Header("ANI", 4) + U32(0x10000000)), nullptr);
  AnimClip* pTracks = LoadClip("Tracks", ClipFile(4, {{1, "a", Channel({}, 0x40000000)}, {2, "b", sEmpty}}));
  ASSERT_NE(pTracks, nullptr);
  EXPECT_EQ(pTracks->GetChannelCount(), 2u);
  EXPECT_FALSE(pTracks->GetChannel(1)->HasTracks());
  AnimClip* pBytes = LoadClip("Bytes", ClipFile(4, {{1, "a", Channel({{1, Curve(1, Vector3Keys({{0, {0, 0, 0}}}), 0x7FFFFFF0)}})}}));
  ASSERT_NE(pBytes, nullptr);
  EXPECT_EQ(pBytes->GetChannel(1)->GetTrack(1)->GetCurve().GetKeysCount(), 0u);
  EXPECT_EQ(LoadClip("Other", Header("ANB", 4) + U32(0)), nullptr) << "another kind's tag";
}

using AnimBankTest = AnimFileTest;

TEST_F(AnimBankTest, BanksKeepTheirClipsByIDAndSkipMissingOnes) {
  ASSERT_NE(LoadMove("Run", "root", 0, 10, {1, 0, 0}), nullptr);
  ASSERT_NE(LoadMove("Jump", "root", 2, 30, {0, 1, 0}), nullptr);
  AnimBank* pV1 = LoadBank("Old", BankFile(1, {{0, "Run"}, {0, "Jump"}}));
  ASSERT_NE(pV1, nullptr);
  ASSERT_EQ(pV1->GetClipCount(), 2u);
  EXPECT_EQ(pV1->GetClip(1)->GetName(), String("Jump"));

  AnimBank* pBank = LoadBank("New", BankFile(2, {{7, "Run"}, {3, "Jump"}, {5, "Missing"}, {6, ""}}));
  ASSERT_NE(pBank, nullptr);
  ASSERT_EQ(pBank->GetClipCount(), 2u);
  EXPECT_EQ(pBank->GetClipIDAt(0), 3u);
  EXPECT_EQ(pBank->GetClipIDAt(1), 7u);
  AnimClip* pRun = pBank->GetClip(7);
  EXPECT_EQ(pBank->GetClipID(pRun), 7u);
  EXPECT_TRUE(pBank->HasClip(pRun));

  // An entry is not removed by its position: it stays with its reference, and the bank unmodified.
  unsigned int const iRefs = pRun->GetRefCount();
  pBank->RemoveClipEntryAt(1);
  ASSERT_EQ(pBank->GetClipCount(), 2u);
  EXPECT_EQ(pBank->GetClipAt(1), pRun);
  EXPECT_EQ(pRun->GetRefCount(), iRefs);
  EXPECT_FALSE(pBank->HasBeenModified());

  // SetClip: null on an absent ID changes nothing; on a present one it removes and releases.
  EXPECT_TRUE(pBank->SetClip(5, nullptr));
  EXPECT_EQ(pBank->GetClipCount(), 2u);
  EXPECT_TRUE(pBank->SetClip(7, nullptr));
  EXPECT_EQ(pRun->GetRefCount(), iRefs - 1);
  EXPECT_EQ(pBank->GetClipID(pRun), 0u);
  EXPECT_TRUE(pBank->HasBeenModified());

  Array<ResourceRef> aList;
  EXPECT_TRUE(pBank->SearchReferencedResources(Resource::kTypeAny, aList, false, false));
  EXPECT_FALSE(pBank->SearchReferencedResources(Resource::kTypeAnimClip, aList, false, false)) << "listed already";
  EXPECT_FALSE(pBank->SearchReferencedResources(Resource::kTypeTexture, aList, false, false));
  ASSERT_EQ(aList.GetCount(), 1u);
  EXPECT_EQ(aList[0].GetName(), String("Jump"));

  ASSERT_TRUE(pBank->SetClip(9, pRun));
  ASSERT_TRUE(pBank->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/AnimBanks/New.anb"), BankFile(2, {{3, "Jump"}, {9, "Run"}}));
  EXPECT_EQ(LoadBank("Long", Header("ANB", 2) + U32(0x20000000)), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::AnimTesting
