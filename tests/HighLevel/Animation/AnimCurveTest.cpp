// Animation curves: interpolation and holding at the ends, the key search, the key edits (SetKey on
// an empty curve appends one key), redundant keys, scaling and continuous rotations. The curve's
// record is read through clip files (AnimClipTest.cpp).

#include "HighLevel/Animation/AnimCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kNo = AnimCurve::kNoKey;

AnimCurve Vector3Curve(std::vector<std::pair<unsigned int, Vector3>> const& aKeys) {
  AnimCurve oCurve;
  oCurve.SetKeyType(AnimCurve::kKeyTypeVector3);
  for (auto const& k : aKeys) EXPECT_TRUE(oCurve.AddKey(k.first, k.second)) << k.first;
  return oCurve;
}

AnimCurve FloatCurve(std::vector<unsigned int> const& aFrames, std::vector<float> const& aValues) {
  AnimCurve oCurve;
  oCurve.SetKeyType(AnimCurve::kKeyTypeFloat);
  for (std::size_t i = 0; i < aFrames.size(); ++i) EXPECT_TRUE(oCurve.AddKey(aFrames[i], aValues[i])) << aFrames[i];
  return oCurve;
}

void ExpectNear(Vector3 const& a, Vector3 const& b, char const* pWhat) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << pWhat;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << pWhat;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << pWhat;
}

TEST(AnimCurveTest, KeySizesFollowTheType) {
  unsigned char const aSizes[] = {0, 16, 20, 8, 12, 20, 0, 0};
  for (unsigned char t = 0; t < 8; ++t) {
    AnimCurve oCurve;
    oCurve.SetKeyType(static_cast<AnimCurve::KeyType>(t));
    EXPECT_EQ(oCurve.GetKeySize(), aSizes[t]) << int(t);
    // Keys lie back to back, each value after its u32 frame.
    EXPECT_EQ(oCurve.GetKeyOffset(0), 0u) << int(t);
    EXPECT_EQ(oCurve.GetKeyOffset(3), 3u * aSizes[t]) << int(t);
    EXPECT_EQ(oCurve.GetKeyValueOffset(0), 4u) << int(t);
    EXPECT_EQ(oCurve.GetKeyValueOffset(3), 3u * aSizes[t] + 4u) << int(t);
  }
}

TEST(AnimCurveTest, AVector3CurveInterpolatesBetweenKeysAndHoldsAtTheEnds) {
  AnimCurve const oCurve = Vector3Curve({{0, Vector3(0, 0, 0)}, {10, Vector3(10, 20, 30)}});
  struct Case {
    float fFrame;
    Vector3 v;
  };
  for (Case const& c : {Case{2.5f, Vector3(2.5f, 5, 7.5f)}, Case{-3, Vector3(0, 0, 0)}, Case{0, Vector3(0, 0, 0)},
                        Case{10, Vector3(10, 20, 30)}, Case{99, Vector3(10, 20, 30)}}) {
    Vector3 v(-1.0f);
    ASSERT_TRUE(oCurve.Evaluate(c.fFrame, v)) << c.fFrame;
    ExpectNear(v, c.v, "");
  }
  // Other value types, and an empty curve, evaluate to nothing.
  Quaternion q;
  float f;
  EXPECT_FALSE(oCurve.Evaluate(1.0f, q));
  EXPECT_FALSE(oCurve.Evaluate(1.0f, f));
  Vector3 v;
  EXPECT_FALSE(AnimCurve().Evaluate(1.0f, v));
  AnimCurve oEmpty;
  oEmpty.SetKeyType(AnimCurve::kKeyTypeVector3);
  EXPECT_FALSE(oEmpty.Evaluate(1.0f, v));
  // One key: every frame gives it.
  AnimCurve const oOne = Vector3Curve({{0, Vector3(1, 2, 3)}});
  for (float fFrame : {-5.0f, 0.0f, 7.0f}) {
    ASSERT_TRUE(oOne.Evaluate(fFrame, v));
    ExpectNear(v, Vector3(1, 2, 3), "one key");
  }
}

TEST(AnimCurveTest, TheKeySearchGivesTheKeysAroundTheFrame) {
  AnimCurve const oCurve = FloatCurve({0, 10, 20}, {0, 1, 2});
  ASSERT_EQ(oCurve.GetKeysCount(), 3u);
  EXPECT_EQ(oCurve.GetKeyFrameAt(2), 20u);
  EXPECT_EQ(oCurve.GetKeyFrameAt(7), 0u) << "past the end reads key 0";
  struct Case {
    float fFrame;
    unsigned int lo, hi;
  };
  for (Case const& c : {Case{10, 1, 2}, Case{15, 1, 2}, Case{25, 2, kNo}, Case{20, 2, kNo}, Case{0, kNo, 0}, Case{-1, kNo, 0},
                        Case{3, 0, 1}}) {
    unsigned int lo = 0, hi = 0;
    EXPECT_TRUE(oCurve.FindKeyInterval(c.fFrame, lo, hi));
    EXPECT_EQ(lo, c.lo) << c.fFrame;
    EXPECT_EQ(hi, c.hi) << c.fFrame;
  }
  unsigned int lo = 0, hi = 0;
  EXPECT_FALSE(AnimCurve().FindKeyInterval(1.0f, lo, hi));
  EXPECT_EQ(lo, kNo);
  EXPECT_EQ(hi, kNo);
}

TEST(AnimCurveTest, AFrameOnTwoEqualKeysTakesTheSecond) {
  // AddKey compares the frame with the indices around it: 5 after 0, 5, 10 goes before index 2.
  AnimCurve const oCurve = FloatCurve({0, 5, 10, 5}, {0, 1, 3, 2});
  std::vector<unsigned int> aFrames;
  for (unsigned int i = 0; i < oCurve.GetKeysCount(); ++i) aFrames.push_back(oCurve.GetKeyFrameAt(i));
  ASSERT_EQ(aFrames, (std::vector<unsigned int>{0, 5, 5, 10}));
  unsigned int lo = 0, hi = 0;
  ASSERT_TRUE(oCurve.FindKeyInterval(5.0f, lo, hi));
  EXPECT_EQ(lo, 2u);
  float f = -1.0f;
  ASSERT_TRUE(oCurve.Evaluate(5.0f, f));
  EXPECT_FLOAT_EQ(f, 2.0f) << "the second key at frame 5";
  ASSERT_TRUE(oCurve.Evaluate(4.0f, f));
  EXPECT_FLOAT_EQ(f, 0.8f) << "between frame 0 and the first key at 5";
}

// Checks that a guess at the lo key, right or wrong, gives the bisection's answer at every frame
// asked, and becomes the lo key found.
void ExpectGuessesChangeNothing(AnimCurve const& oCurve, char const* pWhat) {
  float const aFrames[] = {-1.0f, 0.0f, 0.5f, 2.0f, 2.5f, 3.0f, 5.0f, 7.0f, 10.0f, 15.0f, 20.0f, 29.5f, 30.0f, 31.0f, NAN};
  for (float fFrame : aFrames) {
    unsigned int lo = 0, hi = 0;
    bool const bFound = oCurve.FindKeyInterval(fFrame, lo, hi);
    for (unsigned int iStart = 0; iStart <= oCurve.GetKeysCount() + 1; ++iStart) {
      for (unsigned int iGuess : {iStart, kNo}) {
        unsigned int iGuessed = iGuess, gLo = 0, gHi = 0;
        EXPECT_EQ(oCurve.FindKeyInterval(fFrame, gLo, gHi, iGuessed), bFound) << pWhat << " at " << fFrame;
        EXPECT_EQ(gLo, lo) << pWhat << " at " << fFrame << " guessing " << iGuess;
        EXPECT_EQ(gHi, hi) << pWhat << " at " << fFrame << " guessing " << iGuess;
        EXPECT_EQ(iGuessed, lo == kNo ? iGuess : lo) << pWhat << " at " << fFrame << " guessing " << iGuess;
      }
    }
  }
}

// The controller passes each curve the key it found the frame before: on ascending keys, keys that
// share a frame, a single key and keys after edits (removals, a new key type, emptying), a guess
// only ever saves the search.
TEST(AnimCurveTest, AGuessedKeyNeverChangesTheAnswer) {
  ExpectGuessesChangeNothing(FloatCurve({0, 10, 20, 30}, {0, 1, 2, 3}), "ascending");
  ExpectGuessesChangeNothing(FloatCurve({0, 5, 10, 5}, {0, 1, 3, 2}), "two keys at 5");
  ExpectGuessesChangeNothing(FloatCurve({7}, {1}), "one key");
  AnimCurve oOptimized = FloatCurve({0, 1, 2, 3, 4, 5}, {1, 1, 1, 2, 2, 2});
  ASSERT_TRUE(oOptimized.Optimize());
  ASSERT_EQ(oOptimized.GetKeysCount(), 4u);
  ExpectGuessesChangeNothing(oOptimized, "optimized to 0, 2, 3, 5");
  // Float keys read as 12-byte keys: other frames, whatever was searched before.
  AnimCurve oRetyped = FloatCurve({0, 10, 20, 30, 40, 50}, {0, 0, 0, 0, 0, 0});
  oRetyped.SetKeyType(AnimCurve::kKeyTypeVector2);
  ASSERT_EQ(oRetyped.GetKeysCount(), 4u);
  ExpectGuessesChangeNothing(oRetyped, "retyped");
  AnimCurve oEmptied = FloatCurve({0, 10}, {0, 1});
  oEmptied.Empty();
  unsigned int lo = 0, hi = 0, iGuess = 0;
  EXPECT_FALSE(oEmptied.FindKeyInterval(5.0f, lo, hi, iGuess)) << "emptied";
  // Values come out bit for bit the same with any guess, right, one key short (a cursor moving on)
  // or wrong, for translations and rotations, between keys of uneven spacing, on keys and at the ends.
  AnimCurve const oMove = Vector3Curve({{0, Vector3(0, 0, 0)}, {10, Vector3(10, 20, 30)}, {13, Vector3(-1, 0.3f, 7)},
                                        {20, Vector3(0, 0, 0)}});
  AnimCurve oTurn;
  oTurn.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oTurn.AddKey(0, Quaternion(0, 0, 0, 1)));
  ASSERT_TRUE(oTurn.AddKey(10, Quaternion(0.3f, -0.2f, 0.1f, 0.9f)));
  ASSERT_TRUE(oTurn.AddKey(13, Quaternion(-0.5f, 0.5f, 0.1f, -0.6f)));
  ASSERT_TRUE(oTurn.AddKey(20, Quaternion(0.1f, 0.7f, -0.7f, 0.1f)));
  for (float fFrame : {-2.0f, 0.0f, 0.3f, 9.99f, 10.0f, 11.7f, 13.0f, 16.25f, 19.9f, 20.0f, 25.0f}) {
    Vector3 v;
    Quaternion q;
    ASSERT_TRUE(oMove.Evaluate(fFrame, v));
    ASSERT_TRUE(oTurn.Evaluate(fFrame, q));
    for (unsigned int iStart : {0u, 1u, 2u, 3u, 4u, kNo}) {
      Vector3 w;
      Quaternion r;
      unsigned int iMoveGuess = iStart, iTurnGuess = iStart;
      ASSERT_TRUE(oMove.Evaluate(fFrame, w, iMoveGuess));
      ASSERT_TRUE(oTurn.Evaluate(fFrame, r, iTurnGuess));
      EXPECT_EQ(std::memcmp(&v, &w, sizeof v), 0) << fFrame << " guessing " << iStart;
      EXPECT_EQ(std::memcmp(&q, &r, sizeof q), 0) << fFrame << " guessing " << iStart;
    }
  }
}

TEST(AnimCurveTest, SetKeyOnAnEmptyCurveAppendsOneKey) {
  AnimCurve oCurve;
  oCurve.SetKeyType(AnimCurve::kKeyTypeFloat);
  ASSERT_TRUE(oCurve.SetKey(7, 2.5f));
  ASSERT_EQ(oCurve.GetKeysCount(), 1u) << "no unfilled keys before the frame's index";
  EXPECT_EQ(oCurve.GetKeyFrameAt(0), 7u);
  float f = 0.0f;
  oCurve.GetKeyValueAt(0, f);
  EXPECT_EQ(f, 2.5f);
  // Curves of one key per frame from 0: AddKey refuses frames that have a key, SetKey replaces them.
  AnimCurve oFrames;
  oFrames.SetKeyType(AnimCurve::kKeyTypeFloat);
  for (unsigned int i = 0; i < 3; ++i) ASSERT_TRUE(oFrames.SetKey(i, float(i)));
  EXPECT_FALSE(oFrames.AddKey(1, 9.0f));
  ASSERT_TRUE(oFrames.SetKey(1, 9.0f));
  ASSERT_EQ(oFrames.GetKeysCount(), 3u);
  oFrames.GetKeyValueAt(1, f);
  EXPECT_EQ(f, 9.0f);
  EXPECT_FALSE(oFrames.SetKey(1, Vector3(0.0f))) << "another type";
  // Rotations are stored normalised.
  AnimCurve oRotations;
  oRotations.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oRotations.SetKey(0, Quaternion(0, 0, 0, 2)));
  Quaternion q;
  oRotations.GetKeyValueAt(0, q);
  EXPECT_FLOAT_EQ(q.w, 1.0f);
}

TEST(AnimCurveTest, OptimizeKeepsTheEndsOfEachRunOfEqualValues) {
  AnimCurve oCurve = FloatCurve({0, 1, 2, 3, 4, 5}, {1, 1, 1, 2, 2, 2});
  ASSERT_TRUE(oCurve.Optimize());
  std::vector<unsigned int> aFrames;
  for (unsigned int i = 0; i < oCurve.GetKeysCount(); ++i) aFrames.push_back(oCurve.GetKeyFrameAt(i));
  EXPECT_EQ(aFrames, (std::vector<unsigned int>{0, 2, 3, 5}));
  // A constant curve shrinks to its two ends; -0 and +0 differ.
  AnimCurve oConstant = FloatCurve({0, 1, 2, 3}, {4, 4, 4, 4});
  oConstant.Optimize();
  EXPECT_EQ(oConstant.GetKeysCount(), 2u);
  AnimCurve oZeros = FloatCurve({0, 1, 2}, {0.0f, -0.0f, 0.0f});
  oZeros.Optimize();
  EXPECT_EQ(oZeros.GetKeysCount(), 3u);
}

TEST(AnimCurveTest, ScaleChangesEveryTypeButRotations) {
  AnimCurve oCurve = Vector3Curve({{0, Vector3(1, 2, 3)}});
  ASSERT_TRUE(oCurve.Scale(2.0f));
  Vector3 v;
  oCurve.GetKeyValueAt(0, v);
  ExpectNear(v, Vector3(2, 4, 6), "scaled");
  AnimCurve oRotations;
  oRotations.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oRotations.SetKey(0, Quaternion(0, 0, 0, 1)));
  EXPECT_FALSE(oRotations.Scale(2.0f));
  Quaternion q;
  oRotations.GetKeyValueAt(0, q);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_FALSE(AnimCurve().Scale(2.0f));
}

TEST(AnimCurveTest, RotationsAreMadeContinuousKeyAfterKey) {
  AnimCurve oCurve;
  oCurve.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  Quaternion q0, q1, q2;
  q0.SetAngles(-3.0f, 0.0f, 0.0f);
  q1.SetAngles(3.0f, 0.0f, 0.0f);
  q2.SetAngles(2.9f, 0.0f, 0.0f);
  ASSERT_TRUE(oCurve.SetKey(0, q0));
  ASSERT_TRUE(oCurve.SetKey(1, q1));
  ASSERT_TRUE(oCurve.SetKey(2, q2));
  ASSERT_TRUE(oCurve.MakeRotationsContinuous());
  Quaternion qExpected, qStored;
  qExpected.SetAngles(3.0f - Math::kTwoPi, 0.0f, 0.0f);
  oCurve.GetKeyValueAt(1, qStored);
  EXPECT_NEAR(qStored.x, qExpected.x, 1e-5f);
  EXPECT_NEAR(qStored.w, qExpected.w, 1e-5f);
  EXPECT_LT(qStored.w * q1.w + qStored.x * q1.x, 0.0f) << "the same turn, the other sign";
  // Fewer than three keys: unchanged.
  AnimCurve oTwo;
  oTwo.SetKeyType(AnimCurve::kKeyTypeQuaternion);
  ASSERT_TRUE(oTwo.SetKey(0, q0));
  ASSERT_TRUE(oTwo.SetKey(1, q1));
  ASSERT_TRUE(oTwo.MakeRotationsContinuous());
  oTwo.GetKeyValueAt(1, qStored);
  EXPECT_NEAR(qStored.x, q1.x, 1e-6f);
}

}  // namespace
}  // namespace Veldra::EngineCore
