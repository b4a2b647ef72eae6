// Animation channels: one track per type, the mask that HasTrack reads following the tracks (also
// when one is removed), copies, and scaling of translations only.

#include "HighLevel/Animation/AnimChannel.h"

#include <gtest/gtest.h>

namespace Veldra::EngineCore {
namespace {

// Rotation is added first, yet translation must come out at index 0: tracks are ordered by type
// value (translation 1, rotation 2), not by order of insertion.
TEST(AnimChannelTest, OneTrackPerTypeInTypeOrder) {
  AnimChannel oChannel;
  EXPECT_FALSE(oChannel.HasTracks());
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeRotation));
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeTranslation));
  // A second track of the same type is refused, and the count below stays at 2.
  EXPECT_FALSE(oChannel.AddTrack(AnimTrack::kTypeTranslation));
  EXPECT_EQ(oChannel.GetTracksCount(), 2u);
  EXPECT_EQ(oChannel.GetTrackTypeAt(0), 1u);
  EXPECT_EQ(oChannel.GetTrack(AnimTrack::kTypeScale), nullptr);
  EXPECT_FALSE(oChannel.HasTrack(AnimTrack::kTypeScale));
  EXPECT_NE(oChannel.GetTrack(AnimTrack::kTypeRotation), nullptr);
  // Starts at 9, which is no valid index here, so reading 1 afterwards shows the call wrote it.
  unsigned int iIndex = 9;
  EXPECT_TRUE(oChannel.GetTrackIndex(AnimTrack::kTypeRotation, iIndex));
  EXPECT_EQ(iIndex, 1u);
}

TEST(AnimChannelTest, RemovingATrackClearsItsMaskBitSoHasTrackAndGetTrackAgree) {
  AnimChannel oChannel;
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeTranslation));
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeRotation));
  // Type 34 is a separate track, but 34 - 32 = 2 puts it on the same mask bit as rotation.
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeRotation + 32));  // shares the rotation's bit
  oChannel.RemoveTrack(AnimTrack::kTypeTranslation);
  EXPECT_FALSE(oChannel.HasTrack(AnimTrack::kTypeTranslation));
  EXPECT_EQ(oChannel.GetTrack(AnimTrack::kTypeTranslation), nullptr);
  oChannel.RemoveTrackAt(0);  // the rotation: type 34 still holds the bit
  // Removing one track may clear a bit only when no remaining track shares it; otherwise HasTrack
  // would deny a track that GetTrack still finds.
  EXPECT_TRUE(oChannel.HasTrack(AnimTrack::kTypeRotation + 32));
  EXPECT_NE(oChannel.GetTrack(AnimTrack::kTypeRotation + 32), nullptr);
  oChannel.RemoveTrack(AnimTrack::kTypeRotation + 32);
  EXPECT_EQ(oChannel.GetTrackMask(), 0u);
  EXPECT_FALSE(oChannel.HasTracks());
}

TEST(AnimChannelTest, CopiesAreDeepAndScaleTouchesTranslationsOnly) {
  AnimChannel oChannel;
  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeRotation));
  AnimCurve& oRotation = oChannel.GetTrack(AnimTrack::kTypeRotation)->GetCurve();
  oRotation.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oRotation.SetKey(0, Quaternion(0, 0, 0, 1)));
  // Having nothing to scale counts as success.
  EXPECT_TRUE(oChannel.Scale(0.5f)) << "no translation track";

  ASSERT_TRUE(oChannel.AddTrack(AnimTrack::kTypeTranslation));
  AnimCurve& oTranslation = oChannel.GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
  oTranslation.SetKeyType(AnimCurve::kKeyTypeVector3);
  ASSERT_TRUE(oTranslation.SetKey(0, Vector3(2, 4, 6)));
  // Copied before the scaling, so the source's x goes from 2 to 1 while the copy's must stay 2.
  AnimChannel const oCopy(oChannel);
  EXPECT_TRUE(oChannel.Scale(0.5f));
  Vector3 v;
  oChannel.GetTrack(AnimTrack::kTypeTranslation)->GetCurve().GetKeyValueAt(0, v);
  EXPECT_EQ(v.x, 1.0f);
  oCopy.GetTrack(AnimTrack::kTypeTranslation)->GetCurve().GetKeyValueAt(0, v);
  EXPECT_EQ(v.x, 2.0f) << "the copy keeps its own keys";
  // One key per track: a 4-byte frame plus three floats is 16 bytes, plus four floats is 20.
  EXPECT_EQ(oCopy.ComputeSystemMemoryUsed(), 16u + 20u);
  // The track still exists but its keys can't be read as vectors, so Scale fails, unlike the case
  // above with no translation track.
  oChannel.GetTrack(AnimTrack::kTypeTranslation)->GetCurve().SetKeyType(AnimCurve::kKeyTypeNone);
  EXPECT_FALSE(oChannel.Scale(2.0f)) << "a translation curve of no known type";
}

}  // namespace
}  // namespace Veldra::EngineCore
