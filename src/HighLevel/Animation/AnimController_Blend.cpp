// The evaluation half of the controller's frame: each playback channel that takes part gives the
// value of its clip at its cursor, weighted by its level; the levels are normalised to sum to 1.
// Translations and scales blend as weighted sums, rotations by successive spherical interpolation,
// each key pulling the running result by its own share, so the order of the channels matters.
// Neither evaluation uses dt: values are taken at the cursors before the frame moves them.

#include <cmath>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"

namespace Veldra::EngineCore {

AnimController::JointTBlendKey AnimController::aTBlendKeyCache[kPlaybackChannelCount];
AnimController::JointRBlendKey AnimController::aRBlendKeyCache[kPlaybackChannelCount];
AnimController::JointSBlendKey AnimController::aSBlendKeyCache[kPlaybackChannelCount];
unsigned char AnimController::iTBlendKeyCacheSize = 0;
unsigned char AnimController::iRBlendKeyCacheSize = 0;
unsigned char AnimController::iSBlendKeyCacheSize = 0;

namespace {

// Joints unseen for longer than this are not posed.
constexpr float kMaxSecondsSinceDrawn = 1.0f;

template <typename Key>
void NormaliseLevels(unsigned char iCount, Key* pKeys) {
  float fSum = 0.0f;
  for (unsigned char i = 0; i < iCount; ++i) fSum += pKeys[i].fLevel;
  float const fInverse = 1.0f / fSum;
  for (unsigned char i = 0; i < iCount; ++i) pKeys[i].fLevel *= fInverse;
}

// The blends of keys by normalised levels, given apart from the keys: the joint loop keeps them
// where no fresh store has to be read back.
template <typename Key>
Vector3 SumVectors(unsigned char iCount, Key const* pKeys, Vector3 Key::*pValue, float const* pLevels) {
  Vector3 v = pKeys[0].*pValue * pLevels[0];
  for (unsigned char i = 1; i < iCount; ++i) v += pKeys[i].*pValue * pLevels[i];
  return v;
}

Quaternion ChainRotations(unsigned char iCount, AnimController::JointRBlendKey const* pKeys, float const* pLevels) {
  Quaternion q = pKeys[0].oRotation;
  for (unsigned char i = 1; i < iCount; ++i) {
    Quaternion const qFrom = q;
    q.Slerp(qFrom, pKeys[i].oRotation, pLevels[i]);
  }
  return q;
}

template <typename Key>
void LevelsOf(unsigned char iCount, Key const* pKeys, float* pLevels) {
  for (unsigned char i = 0; i < iCount; ++i) pLevels[i] = pKeys[i].fLevel;
}

}  // namespace

Vector3 AnimController::ComputeFinalTranslation(unsigned char iCount, JointTBlendKey* pKeys) {
  NormaliseLevels(iCount, pKeys);
  float aLevels[kPlaybackChannelCount] = {};
  LevelsOf(iCount, pKeys, aLevels);
  return SumVectors(iCount, pKeys, &JointTBlendKey::oTranslation, aLevels);
}

Vector3 AnimController::ComputeFinalScale(unsigned char iCount, JointSBlendKey* pKeys) {
  NormaliseLevels(iCount, pKeys);
  float aLevels[kPlaybackChannelCount] = {};
  LevelsOf(iCount, pKeys, aLevels);
  return SumVectors(iCount, pKeys, &JointSBlendKey::oScale, aLevels);
}

Quaternion AnimController::ComputeFinalRotation(unsigned char iCount, JointRBlendKey* pKeys) {
  NormaliseLevels(iCount, pKeys);
  float aLevels[kPlaybackChannelCount] = {};
  LevelsOf(iCount, pKeys, aLevels);
  return ChainRotations(iCount, pKeys, aLevels);
}

AnimClip const* AnimController::GetContributingClip(unsigned char iChannel) const {
  PlaybackChannel const& oChannel = aPlayback[iChannel];
  if ((oChannel.iFlags & kPlaybackFlagFinished) || !(oChannel.fLevel >= Math::kEpsilon)) return nullptr;
  AnimClip const* pClip = pBank->GetClip(oChannel.iClipID);
  return pClip && pClip->HasChannels() ? pClip : nullptr;
}

bool AnimController::RunOneFrame_Object(float /*fElapsedSeconds*/, bool /*bForce*/) {
  iTBlendKeyCacheSize = 0;
  iRBlendKeyCacheSize = 0;
  iSBlendKeyCacheSize = 0;
  for (unsigned char c = 0; c < kPlaybackChannelCount; ++c) {
    AnimClip const* pClip = GetContributingClip(c);
    AnimChannel const* pChannel = pClip ? pClip->GetChannel(iObjectChannelID) : nullptr;
    if (!pChannel || !pChannel->HasTracks()) continue;
    PlaybackChannel const& oPlayback = aPlayback[c];
    if (AnimTrack const* pTrack = pChannel->GetTrack(AnimTrack::kTypeTranslation)) {
      JointTBlendKey& oKey = aTBlendKeyCache[iTBlendKeyCacheSize];
      if (pTrack->GetCurve().Evaluate(oPlayback.fCursor, oKey.oTranslation)) {
        oKey.fLevel = oPlayback.fLevel;
        ++iTBlendKeyCacheSize;
      }
    }
    if (AnimTrack const* pTrack = pChannel->GetTrack(AnimTrack::kTypeRotation)) {
      JointRBlendKey& oKey = aRBlendKeyCache[iRBlendKeyCacheSize];
      if (pTrack->GetCurve().Evaluate(oPlayback.fCursor, oKey.oRotation)) {
        oKey.fLevel = oPlayback.fLevel;
        ++iRBlendKeyCacheSize;
      }
    }
    if (AnimTrack const* pTrack = pChannel->GetTrack(AnimTrack::kTypeScale)) {
      JointSBlendKey& oKey = aSBlendKeyCache[iSBlendKeyCacheSize];
      if (pTrack->GetCurve().Evaluate(oPlayback.fCursor, oKey.oScale)) {
        oKey.fLevel = oPlayback.fLevel;
        ++iSBlendKeyCacheSize;
      }
    }
  }
  Transform& oTransform = pObject->GetTransform();
  if (iTBlendKeyCacheSize) {
    oTransform.SetTranslation(ComputeFinalTranslation(iTBlendKeyCacheSize, aTBlendKeyCache), Transform::kSpaceParent);
  }
  if (iRBlendKeyCacheSize) {
    oTransform.SetRotation(ComputeFinalRotation(iRBlendKeyCacheSize, aRBlendKeyCache), Transform::kSpaceParent);
  }
  if (iSBlendKeyCacheSize) oTransform.SetScale(ComputeFinalScale(iSBlendKeyCacheSize, aSBlendKeyCache));
  return true;
}

bool AnimController::RunOneFrame_Joints(float /*fElapsedSeconds*/, bool bForce) {
  if (!(pObject->GetType() & Object::kTypeShape)) return false;
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  if (!pInstance) return false;
  if (!bForce && !(iFlags & kFlagUpdateJointsEvenIfNotVisible)) {
    Timer const* pTimer = Kernel::GetInstance()->GetMainTimer();
    float const fNow = pTimer ? pTimer->GetElapsed() : 0.0f;
    if (!(fNow - pInstance->GetLastRenderTime() <= kMaxSecondsSinceDrawn)) return false;
  }
  if (!pInstance->GetMesh() || !pInstance->HasSkinningData()) return false;
  GFXSkinningData* pSkinning = pInstance->GetSkinningData();
  GFXSkeleton const* pSkeleton = pSkinning ? pSkinning->GetSkeleton() : nullptr;
  if (!pSkeleton) return false;

  // The clips of the channels that take part, looked up once for every joint.
  AnimClip const* apClips[kPlaybackChannelCount];
  unsigned char aChannels[kPlaybackChannelCount];
  unsigned char iPlaying = 0;
  for (unsigned char c = 0; c < kPlaybackChannelCount; ++c) {
    if (AnimClip const* pClip = GetContributingClip(c)) {
      apClips[iPlaying] = pClip;
      aChannels[iPlaying++] = c;
    }
  }
  bool const bScales = !(iFlags & kFlagIgnoreScaleTracks);

  pSkinning->Lock(GFXSkinningData::kLockModeWrite);
  // The skinning data has one record per skeleton joint; a skeleton edited since keeps to the fewer.
  unsigned char const iJoints =
      pSkeleton->GetJointsCount() < pSkinning->GetJointsCount() ? pSkeleton->GetJointsCount() : pSkinning->GetJointsCount();
  unsigned int const iGuessCount = kPlaybackChannelCount * static_cast<unsigned int>(iJoints);
  if (aJointGuesses.GetCount() != iGuessCount) {
    aJointGuesses.RemoveAll(false);
    if (aJointGuesses.Reserve(iGuessCount)) {
      for (unsigned int i = 0; i < iGuessCount; ++i) aJointGuesses.Add(JointGuess{AnimCurve::kNoKey, AnimCurve::kNoKey});
    }
  }
  // Without room for the guesses every channel and curve is searched.
  JointGuess* pGuesses = aJointGuesses.GetCount() == iGuessCount ? aJointGuesses.GetData() : nullptr;
  // A joint's translation, rotation and scale keys come from the same playbacks, whose levels stay
  // put through the frame: the normalised levels are worked out once per set of playbacks taking
  // part (most often one set for every joint) and shared by the three blends.
  unsigned int iLevelsSet = 0;  // bit p: playback p took part; 0: no levels yet
  float aLevels[kPlaybackChannelCount] = {};
  for (unsigned char j = 0; j < iJoints; ++j) {
    unsigned char n = 0;  // keys of each kind so far
    unsigned int iSet = 0;
    unsigned int const iJointID = pSkeleton->GetJointAt(j);
    for (unsigned char p = 0; p < iPlaying; ++p) {
      PlaybackChannel const& oPlayback = aPlayback[aChannels[p]];
      JointGuess oNoGuess{AnimCurve::kNoKey, AnimCurve::kNoKey};
      JointGuess& oGuess = pGuesses ? pGuesses[aChannels[p] * static_cast<unsigned int>(iJoints) + j] : oNoGuess;
      AnimChannel const* pChannel = apClips[p]->GetChannel(iJointID, oGuess.iChannel);
      // Without a channel for the joint, the playback either leaves the joint alone or pulls it
      // towards its default pose by its share.
      if (!pChannel && (oPlayback.iFlags & kPlaybackFlagIgnoreNotAnimatedChannels)) continue;
      iSet |= 1u << p;
      float const fCursor = oPlayback.fCursor;
      unsigned int& iGuess = oGuess.iKey;

      JointTBlendKey& oT = aTBlendKeyCache[n];
      oT.fLevel = oPlayback.fLevel;
      AnimTrack const* pTrack = pChannel ? pChannel->GetTrack(AnimTrack::kTypeTranslation) : nullptr;
      if (pTrack && pTrack->GetCurve().Evaluate(fCursor, oT.oTranslation, iGuess)) {
        if (oPlayback.fSkeletonScale != 1.0f) oT.oTranslation *= oPlayback.fSkeletonScale;
      } else {
        oT.oTranslation = pSkeleton->GetJointRelativeTranslationAt(j);
      }

      JointRBlendKey& oR = aRBlendKeyCache[n];
      pTrack = pChannel ? pChannel->GetTrack(AnimTrack::kTypeRotation) : nullptr;
      if (!pTrack || !pTrack->GetCurve().Evaluate(fCursor, oR.oRotation, iGuess)) {
        oR.oRotation = pSkeleton->GetJointRelativeRotationAt(j);
      }

      if (bScales) {
        JointSBlendKey& oS = aSBlendKeyCache[n];
        pTrack = pChannel ? pChannel->GetTrack(AnimTrack::kTypeScale) : nullptr;
        if (!pTrack || !pTrack->GetCurve().Evaluate(fCursor, oS.oScale, iGuess)) {
          oS.oScale = pSkeleton->GetJointRelativeScaleAt(j);
        }
      }
      ++n;
    }
    iTBlendKeyCacheSize = n;
    iRBlendKeyCacheSize = n;
    iSBlendKeyCacheSize = bScales ? n : 0;
    if (!n) continue;
    if (iSet != iLevelsSet) {
      NormaliseLevels(n, aTBlendKeyCache);
      LevelsOf(n, aTBlendKeyCache, aLevels);
      iLevelsSet = iSet;
    }
    for (unsigned char k = 0; k < n; ++k) {
      aTBlendKeyCache[k].fLevel = aLevels[k];
      aRBlendKeyCache[k].fLevel = aLevels[k];
      if (bScales) aSBlendKeyCache[k].fLevel = aLevels[k];
    }
    pSkinning->SetJointRelativeTranslationAt(j, SumVectors(n, aTBlendKeyCache, &JointTBlendKey::oTranslation, aLevels));
    pSkinning->SetJointRelativeRotationAt(j, ChainRotations(n, aRBlendKeyCache, aLevels));
    pSkinning->SetJointRelativeScaleAt(
        j, bScales ? SumVectors(n, aSBlendKeyCache, &JointSBlendKey::oScale, aLevels) : pSkeleton->GetJointRelativeScaleAt(j));
  }
  pSkinning->Unlock();
  pObject->InvalidateBoundingBox();
  return true;
}

}  // namespace Veldra::EngineCore
