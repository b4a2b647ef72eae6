#pragma once
// Hand-made animation clip and bank files for the animation tests, and the fixture that loads them
// through a kernel's resource factory from a temporary work folder.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MeshRecords.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::AnimTesting {

using Testing::F32;
using Testing::Header;
using Testing::Str;
using Testing::U32;

inline std::string U16(unsigned short v) { return std::string{char(v), char(v >> 8)}; }

// A curve record: its section, the key type and the byte count of the keys that follow.
inline std::string Curve(unsigned char iType, std::string const& sKeys, unsigned int iByteCount = 0xFFFFFFFF) {
  std::string r = std::string(1, char(iType)) + U32(iByteCount == 0xFFFFFFFF ? unsigned(sKeys.size()) : iByteCount) + sKeys;
  return U32(unsigned(r.size())) + r;
}

// Version-4 keys of a Vector3 curve.
inline std::string Vector3Keys(std::vector<std::pair<unsigned int, std::vector<float>>> const& aKeys) {
  std::string s;
  for (auto const& k : aKeys) s += U32(k.first) + F32(k.second[0]) + F32(k.second[1]) + F32(k.second[2]);
  return s;
}

// A channel record: its section, the track count and each track's type and curve record.
inline std::string Channel(std::vector<std::pair<unsigned int, std::string>> const& aTracks,
                           unsigned int iCount = 0xFFFFFFFF) {
  std::string r = U32(iCount == 0xFFFFFFFF ? unsigned(aTracks.size()) : iCount);
  for (auto const& t : aTracks) r += U32(t.first) + t.second;
  return U32(unsigned(r.size())) + r;
}

struct ChannelEntry {
  unsigned int iID;
  std::string sName;
  std::string sRecord;
};

inline std::string ClipFile(unsigned char iVersion, std::vector<ChannelEntry> const& aChannels) {
  std::string s = Header("ANI", iVersion) + U32(unsigned(aChannels.size()));
  for (ChannelEntry const& c : aChannels) {
    if (iVersion >= 2) s += U32(c.iID);
    if (iVersion >= 3 || iVersion <= 1) s += Str(c.sName);
    s += c.sRecord;
  }
  return s;
}

inline std::string BankFile(unsigned char iVersion, std::vector<std::pair<unsigned int, std::string>> const& aEntries) {
  std::string s = Header("ANB", iVersion) + U32(unsigned(aEntries.size()));
  for (auto const& e : aEntries) {
    if (iVersion >= 2) s += U32(e.first);
    s += Str(e.second);
  }
  return s;
}

class AnimFileTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/AnimClips");
    oTemp.MakeFolder("work/Resources/AnimBanks");
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    KernelTest::TearDown();
  }
  AnimClip* LoadClip(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/AnimClips/" + sName + ".ani", sBytes);
    auto* p = static_cast<AnimClip*>(pFactory->GetResource(Resource::kTypeAnimClip, sName.c_str()));
    if (p) aHeld.push_back(p);
    return p;
  }
  AnimBank* LoadBank(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/AnimBanks/" + sName + ".anb", sBytes);
    auto* p = static_cast<AnimBank*>(pFactory->GetResource(Resource::kTypeAnimBank, sName.c_str()));
    if (p) aHeld.push_back(p);
    return p;
  }
  // A clip of one channel whose translation runs from (0,0,0) at iFirst to v at iLast.
  AnimClip* LoadMove(std::string const& sName, std::string const& sChannel, unsigned int iFirst, unsigned int iLast,
                     std::vector<float> v) {
    return LoadClip(sName, ClipFile(4, {{AnimClip::ComputeChannelID(String(sChannel.c_str())), sChannel,
                                         Channel({{1, Curve(1, Vector3Keys({{iFirst, {0, 0, 0}}, {iLast, v}}))}})}}));
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<Resource*> aHeld;
};

// A clip named sName whose one channel has keys at iFirst and iLast.
inline AnimClip* MakeClip(ResourceFactory* pFactory, char const* pName, unsigned int iFirst, unsigned int iLast) {
  auto* pClip = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String(pName)));
  if (!pClip || !pClip->AddChannel(String("root"))) return pClip;
  AnimChannel* pChannel = pClip->GetChannelAt(0);
  pChannel->AddTrack(AnimTrack::kTypeTranslation);
  AnimCurve& oCurve = pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
  oCurve.SetKeyType(AnimCurve::kKeyTypeVector3);
  oCurve.AddKey(iFirst, Vector3(0.0f));
  oCurve.AddKey(iLast, Vector3(1.0f));
  pClip->ComputeKeyFrameRange();
  return pClip;
}

}  // namespace Veldra::EngineCore::AnimTesting
