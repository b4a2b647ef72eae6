// Posing 100 characters of 40 joints, each playing two clips blended at levels 0.3 and 0.7, through
// their animation controllers (evaluation, blending and the skinning data's pose), against a plain
// loop over the same key arrays in the same run: per joint, clip and track a bisection and a lerp or slerp
// of translation and rotation, the two blended, and the joints' absolute poses, their blending
// matrices and box derived from their parents as the skinning data derives them. The counter "time engine/baseline" is the
// engine's time over the loop's; the goal is at most 1.25 (the engine at least 0.8 times as fast).

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kCharacters = 100;
constexpr unsigned int kJoints = 40;
constexpr unsigned int kKeys = 30;
constexpr unsigned int kKeyStep = 4;  // frames between keys
constexpr float kLevels[2] = {0.3f, 0.7f};

// One clip's keys for the baseline: per joint kKeys frames, translations and rotations.
struct PlainClip {
  std::vector<unsigned int> aFrames;      // kKeys
  std::vector<std::vector<unsigned int>> aTranslationFrames, aRotationFrames;  // per joint, kKeys each
  std::vector<Vector3> aTranslations;     // kJoints x kKeys
  std::vector<Quaternion> aRotations;     // kJoints x kKeys
};

struct PlainJoint {
  Vector3 t;
  Quaternion r;
  Vector3 oAbsT;
  Quaternion oAbsR;
  Vector3 oBlendT;
  Quaternion oBlendR;
  Matrix44 m;
};

PlainClip MakeClip(std::mt19937& oRandom) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  PlainClip c;
  for (unsigned int k = 0; k < kKeys; ++k) c.aFrames.push_back(k * kKeyStep);
  for (unsigned int j = 0; j < kJoints * kKeys; ++j) {
    c.aTranslations.push_back(Vector3(u(oRandom), u(oRandom), u(oRandom)));
    Quaternion q(u(oRandom), u(oRandom), u(oRandom), u(oRandom) + 2.0f);
    c.aRotations.push_back(q.Normalize());
  }
  return c;
}

std::string JointName(unsigned int j) { return "joint" + std::to_string(j); }

// The same keys as an engine clip, channel per joint named after it.
AnimClip* MakeEngineClip(ResourceFactory* pFactory, char const* pName, PlainClip const& c) {
  auto* pClip = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String(pName)));
  if (!pClip) return nullptr;
  for (unsigned int j = 0; j < kJoints; ++j) {
    String const sName(JointName(j).c_str());
    if (!pClip->AddChannel(sName)) return pClip;
    AnimChannel* pChannel = pClip->GetChannel(AnimClip::ComputeChannelID(sName));
    pChannel->AddTrack(AnimTrack::kTypeTranslation);
    pChannel->AddTrack(AnimTrack::kTypeRotation);
    AnimCurve& oT = pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
    AnimCurve& oR = pChannel->GetTrack(AnimTrack::kTypeRotation)->GetCurve();
    oT.SetKeyType(AnimCurve::kKeyTypeVector3);
    oR.SetKeyType(AnimCurve::kKeyTypeQuaternion);
    for (unsigned int k = 0; k < kKeys; ++k) {
      oT.AddKey(c.aFrames[k], c.aTranslations[j * kKeys + k]);
      oR.AddKey(c.aFrames[k], c.aRotations[j * kKeys + k]);
    }
  }
  pClip->ComputeKeyFrameRange();
  return pClip;
}

// Key lo at or below the frame and hi above it; the ends held.
void Bisect(std::vector<unsigned int> const& aFrames, float f, unsigned int& lo, unsigned int& hi, float& s) {
  unsigned int const n = unsigned(aFrames.size());
  if (f >= float(aFrames[n - 1])) {
    lo = hi = n - 1;
    s = 0.0f;
    return;
  }
  if (f <= float(aFrames[0])) {
    lo = hi = 0;
    s = 0.0f;
    return;
  }
  lo = 0;
  hi = n;
  while (hi != lo + 1) {
    unsigned int const mid = (lo + hi) / 2;
    if (float(aFrames[mid]) <= f) lo = mid;
    else hi = mid;
  }
  s = (f - float(aFrames[lo])) / float(aFrames[hi] - aFrames[lo]);
}

void PoseBaseline(PlainClip const* apClips[2], float const aCursors[2], std::vector<int> const& aParents,
                  std::vector<PlainJoint>& aPose) {
  Vector3 const oBindT(0.0f);
  Quaternion const oBindR(0.0f, 0.0f, 0.0f, 1.0f);
  Box oBox(aPose[0].oAbsT, aPose[0].oAbsT);
  for (unsigned int j = 0; j < kJoints; ++j) {
    Vector3 t[2];
    Quaternion r[2];
    for (unsigned int c = 0; c < 2; ++c) {
      PlainClip const& oClip = *apClips[c];
      // Each track has its own keys, so each is searched by itself.
      unsigned int lo, hi;
      float s;
      Bisect(oClip.aTranslationFrames[j], aCursors[c], lo, hi, s);
      Vector3 const& a = oClip.aTranslations[j * kKeys + lo];
      Vector3 const& b = oClip.aTranslations[j * kKeys + hi];
      t[c] = a + (b - a) * s;
      Bisect(oClip.aRotationFrames[j], aCursors[c], lo, hi, s);
      r[c].Slerp(oClip.aRotations[j * kKeys + lo], oClip.aRotations[j * kKeys + hi], s);
    }
    PlainJoint& oJoint = aPose[j];
    oJoint.t = t[0] * kLevels[0] + t[1] * kLevels[1];
    oJoint.r.Slerp(r[0], r[1], kLevels[1]);
  }
  for (unsigned int j = 0; j < kJoints; ++j) {
    PlainJoint& oJoint = aPose[j];
    oJoint.oAbsT = oJoint.t;
    oJoint.oAbsR = oJoint.r;
    if (aParents[j] >= 0) {
      PlainJoint const& oParent = aPose[aParents[j]];
      oJoint.oAbsR = oParent.oAbsR * oJoint.r;
      Quaternion const& q = oParent.oAbsR;
      oJoint.oAbsT = Quaternion(q.x, q.y, q.z, -q.w).TransformVector(oJoint.t) + oParent.oAbsT;
    }
    // As the skinning data: relative to the bind pose (here the rest pose at the origin), with the
    // joints' bounding box.
    oJoint.oBlendT = oJoint.oAbsT - oBindT;
    oJoint.oBlendR = oJoint.oAbsR * Quaternion(oBindR.x, oBindR.y, oBindR.z, -oBindR.w);
    oJoint.m.CreateTransfo(oJoint.oBlendT, oJoint.oBlendR);
    oBox.AddPoint(oJoint.oAbsT);
  }
  benchmark::DoNotOptimize(oBox);
}

void BM_PoseCharactersAgainstPlainLoop(benchmark::State& oState) {
  Kernel* pKernel = Kernel::GetInstance();
  if (!pKernel->Init(Kernel::kModePlayer)) {
    oState.SkipWithError("the kernel did not start");
    return;
  }
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  std::mt19937 oRandom(11);
  PlainClip const aPlain[2] = {MakeClip(oRandom), MakeClip(oRandom)};
  // A chain of joints in name order, each the parent of the next (parents before children in the
  // skeleton's key order is not assumed by either side).
  auto* pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  AnimClip* apClips[2] = {MakeEngineClip(pFactory, "A", aPlain[0]), MakeEngineClip(pFactory, "B", aPlain[1])};
  auto* pBank = static_cast<AnimBank*>(pFactory->CreateTemporaryResource(Resource::kTypeAnimBank));
  if (!pSkeleton || !pMesh || !apClips[0] || !apClips[1] || !pBank || !pBank->SetClip(0, apClips[0]) ||
      !pBank->SetClip(1, apClips[1])) {
    oState.SkipWithError("the resources were not made");
    return;
  }
  for (unsigned int j = 0; j < kJoints; ++j) pSkeleton->AddEmptyJoint(String(JointName(j).c_str()));
  std::vector<int> aParents(kJoints, -1);  // by the skeleton's joint index
  for (unsigned int j = 1; j < kJoints; ++j) {
    unsigned char i = 0, p = 0;
    pSkeleton->GetJointIndex(String(JointName(j).c_str()), i);
    pSkeleton->GetJointIndex(String(JointName(j - 1).c_str()), p);
    pSkeleton->SetJointParent(i, String(JointName(j - 1).c_str()));
    aParents[i] = p;
  }
  pMesh->SetSkeleton(pSkeleton);

  std::vector<Object*> aCharacters;
  std::vector<float> aStarts;
  std::uniform_real_distribution<float> oStart(0.0f, float((kKeys - 1) * kKeyStep));
  for (unsigned int i = 0; i < kCharacters; ++i) {
    Object* pObject = pKernel->GetObjectFactory()->CreateObject(Object::kTypeShape, 0u);
    if (!pObject || !pObject->GetShapeAttributes()->CreateMeshInstance(pMesh) || !pObject->CreateAnimController()) {
      oState.SkipWithError("the characters were not made");
      return;
    }
    AnimController* pController = pObject->GetAnimController();
    pController->SetAnimBank(pBank);
    pController->SetUpdateJointsEvenIfNotVisible(true);
    pController->SetIgnoreScaleTracks(true);  // the clips have no scale tracks
    pController->ChangeClip(1, 1);
    pController->ChangePlaybackLevel(0, kLevels[0]);
    pController->ChangePlaybackLevel(1, kLevels[1]);
    float const fStart = oStart(oRandom);
    pController->SetPlaybackCursor(0, fStart);
    pController->SetPlaybackCursor(1, fStart);
    aStarts.push_back(fStart);
    aCharacters.push_back(pObject);
  }
  // The baseline's joints are indexed as the skeleton's; its clip keys by joint number j.
  std::vector<unsigned int> aJointNumber(kJoints);
  for (unsigned int j = 0; j < kJoints; ++j) {
    unsigned char i = 0;
    pSkeleton->GetJointIndex(String(JointName(j).c_str()), i);
    aJointNumber[i] = j;
  }
  PlainClip aByIndex[2];
  for (unsigned int c = 0; c < 2; ++c) {
    aByIndex[c].aFrames = aPlain[c].aFrames;
    for (unsigned int i = 0; i < kJoints; ++i) {
      for (unsigned int k = 0; k < kKeys; ++k) {
        aByIndex[c].aTranslations.push_back(aPlain[c].aTranslations[aJointNumber[i] * kKeys + k]);
        aByIndex[c].aRotations.push_back(aPlain[c].aRotations[aJointNumber[i] * kKeys + k]);
      }
    }
  }
  for (PlainClip& c : aByIndex) {
    c.aTranslationFrames.assign(kJoints, c.aFrames);
    c.aRotationFrames.assign(kJoints, c.aFrames);
  }
  PlainClip const* apPlain[2] = {&aByIndex[0], &aByIndex[1]};
  std::vector<std::vector<PlainJoint>> aPoses(kCharacters, std::vector<PlainJoint>(kJoints));
  std::vector<float> aCursors = aStarts;
  float const fFrameTime = 1.0f / 60.0f;
  float const fEnd = float((kKeys - 1) * kKeyStep);

  Veldra::Bench::SideBySide(
      oState,
      [&] {
        for (Object* pObject : aCharacters) pObject->GetAnimController()->RunOneFrame(fFrameTime, nullptr, false);
        return true;
      },
      [&] {
        for (unsigned int i = 0; i < kCharacters; ++i) {
          float const aAt[2] = {aCursors[i], aCursors[i]};
          PoseBaseline(apPlain, aAt, aParents, aPoses[i]);
          aCursors[i] += 60.0f * fFrameTime;
          if (aCursors[i] >= fEnd) aCursors[i] = 0.0f;
        }
        benchmark::DoNotOptimize(aPoses.data());
        return true;
      });

  for (Object* pObject : aCharacters) pObject->Release();
  pBank->Release();
  for (AnimClip* pClip : apClips) pClip->Release();
  pMesh->Release();
  pSkeleton->Release();
  pKernel->Shutdown();
}

BENCHMARK(BM_PoseCharactersAgainstPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace
