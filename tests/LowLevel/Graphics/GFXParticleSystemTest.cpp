// The particle system and trail resources: their defaults and setter rules (fractions kept in bytes),
// their files (round trips, older particle files with their defaults, the texture looked up with the
// pack name, colours stored alpha first) and the references they report.

#include "LowLevel/Graphics/GFXParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Writes the lowest byte first whatever the host's byte order: 0x11223344 becomes 44 33 22 11. The
// braces make a string of exactly four characters, so zero bytes are kept as well.
std::string U32(unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(unsigned int v) { return std::string{char(v), char(v >> 8)}; }
std::string F32(float f) {
  unsigned int v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}
// The length comes first and no terminating zero follows, so an empty name is four zero bytes.
std::string Name(std::string const& s) { return U32(static_cast<unsigned int>(s.size())) + s; }

// A particle file of that version with the fields every version has; its flags without auto start.
std::string ParticleFile(unsigned char iVersion, unsigned char iEmitterType) {
  // Eight header bytes, four of flags and one of emitter type. The flags hold 0x10 but not 0x4,
  // the auto start bit, so a system that starts by itself got that from its version.
  std::string s = U32(3) + "PAR" + char(iVersion) + U32(0x10) + char(iEmitterType);
  if (iVersion >= 3) s += F32(0.5f) + F32(2.0f) + F32(3.0f);
  s += U16(300) + std::string{char(10), char(20), char(30), char(40), char(50), char(60), char(-5), char(70),
                              char(-9), char(80), char(90)};
  for (unsigned int c : {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u}) s += U32(c);
  for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) s += F32(f);
  // The texture's name lies between the fields every version has and those added later, so a name
  // read with the wrong length would shift the scale, the priority and the rest.
  s += Name("");
  if (iVersion >= 4) s += F32(7.0f);
  // The second of these, 2, is the rotation speed, read back as 2/255; the 4 and the 5 that follow
  // in versions 6 and 7 are the priority and the random scale.
  if (iVersion >= 5) s += std::string{char(1), char(2), char(3)};
  if (iVersion >= 6) s += char(4);
  if (iVersion >= 7) s += char(5);
  return s;
}

class GFXEffectResourceTest : public KernelTesting::KernelTest {
protected:
  // The folders are made here so that Save has somewhere to write. The texture lives for the whole
  // test, so a name in a file can lead back to this same object.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/Particles");
    oTemp.MakeFolder("work/Resources/Trails");
    pFactory = oKernel.GetResourceFactory();
    pTexture = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Spark"));
    ASSERT_NE(pTexture, nullptr);
  }
  void TearDown() override {
    pTexture->Release();
    KernelTest::TearDown();
  }
  // The cast is not checked, so T has to be the class that eType makes. The caller releases the
  // result.
  template <typename T>
  T* Make(Resource::Type eType, char const* pName) {
    return static_cast<T*>(pFactory->CreatePersistantResource(eType, pName));
  }
  std::string Read(std::string const& sFile) { return oTemp.Read("work/Resources/" + sFile); }
  void Write(std::string const& sFile, std::string const& sBytes) { oTemp.Write("work/Resources/" + sFile, sBytes); }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  GFXTexture* pTexture = nullptr;
};

TEST(GFXParticleSystemValuesTest, FractionsAreKeptInBytes) {
  GFXParticleSystem oSystem;
  EXPECT_EQ(oSystem.GetFlags(), 0x4u) << "auto start";
  EXPECT_EQ(oSystem.GetPriority(), 127);
  EXPECT_EQ(oSystem.GetParticleMaxCount(), 128);
  EXPECT_FLOAT_EQ(oSystem.GetParticleTime1(), 85.0f / 255.0f);
  EXPECT_EQ(oSystem.GetParticleColor0().GetValue(), 0xFFFF22FFu);
  EXPECT_EQ(oSystem.GetParticleColor3().GetValue(), 0u);
  struct Case {
    float fIn;
    float fLifeTime;  // unsigned fraction rule
    float fGravity;   // signed fraction rule
    float fScale;     // 1 to 32
  };
  // Traced for 0.5: 127.5 is cut to 127 and 63.5 to 63, while the scale is raised to 1. For -0.5
  // the signed value is cut toward zero, to -63 and not -64. NaN ends up at the low end of each
  // range, so it has to be caught before the conversion to an integer, which C++ leaves undefined
  // for it.
  for (Case c : {Case{1.5f, 1.0f, 1.0f, 1.5f}, Case{0.5f, 127.0f / 255.0f, 63.0f / 127.0f, 1.0f},
                 Case{-0.5f, 0.0f, -63.0f / 127.0f, 1.0f}, Case{40.0f, 1.0f, 1.0f, 32.0f},
                 Case{-3.0f, 0.0f, -1.0f, 1.0f}, Case{NAN, 0.0f, -1.0f, 1.0f}}) {
    oSystem.SetParticleLifeTime(c.fIn);
    oSystem.SetParticleGravity(c.fIn);
    oSystem.SetParticleScale(c.fIn);
    EXPECT_FLOAT_EQ(oSystem.GetParticleLifeTime(), c.fLifeTime) << c.fIn;
    EXPECT_FLOAT_EQ(oSystem.GetParticleGravity(), c.fGravity) << c.fIn;
    EXPECT_FLOAT_EQ(oSystem.GetParticleScale(), c.fScale) << c.fIn;
  }
  EXPECT_EQ(GFXParticleSystem::ToUnsigned(1.5f), 255);
  EXPECT_EQ(GFXParticleSystem::ToSigned(-0.5f), -63);
  EXPECT_FALSE(oSystem.HasBeenModified()) << "the system's setters leave it unmodified";
}

TEST_F(GFXEffectResourceTest, ParticleFilesRoundTripAndOlderVersionsKeepTheirDefaults) {
  GFXParticleSystem* pSystem = Make<GFXParticleSystem>(Resource::kTypeParticleSystem, "Fire");
  ASSERT_NE(pSystem, nullptr);
  // The values differ from a new system's, such as 2048 particles against 128 and priority 3
  // against 127, so a field lost in the file shows after the reload.
  pSystem->SetEmitterType(GFXParticleSystem::kEmitterTypeSphere);
  pSystem->SetEmitterParam(0, -2.0f);
  pSystem->SetEmitterParam(2, 9.0f);
  pSystem->SetParticleMaxCount(2048);
  pSystem->SetParticleGravity(-0.5f);
  pSystem->SetParticleColor1(GFXColor(0x12345678u));
  pSystem->SetParticleSize2(6.5f);
  pSystem->SetParticleScale(40.0f);
  pSystem->SetParticleRotationSpeed(0.25f);
  pSystem->SetPriority(3);
  pSystem->SetParticleScaleRandom(0.0f);
  pSystem->SetSystemGenerateIsosurface(true);
  pSystem->SetParticleTexture(pTexture);
  ASSERT_TRUE(pSystem->Save());
  std::string const sSaved = Read("Particles/Fire.par");
  EXPECT_EQ(sSaved.substr(4, 4), std::string("PAR\x07"));
  EXPECT_NE(sSaved.find(std::string("\x78\x56\x34\x12")), std::string::npos) << "colour bytes alpha first";

  // The copy points at the same texture object. It is a local, so it is destroyed when the test
  // body ends, before TearDown releases that texture.
  GFXParticleSystem oCopy(*pSystem);
  EXPECT_EQ(oCopy.GetParticleTexture(), pTexture);
  ASSERT_TRUE(pSystem->Reload());
  EXPECT_EQ(pSystem->GetEmitterType(), GFXParticleSystem::kEmitterTypeSphere);
  EXPECT_FLOAT_EQ(pSystem->GetEmitterParam(2), 9.0f);
  EXPECT_EQ(pSystem->GetParticleMaxCount(), 2048);
  EXPECT_FLOAT_EQ(pSystem->GetParticleGravity(), -63.0f / 127.0f);
  EXPECT_EQ(pSystem->GetParticleColor1().GetValue(), 0x12345678u);
  EXPECT_FLOAT_EQ(pSystem->GetParticleScale(), 32.0f);
  EXPECT_EQ(pSystem->GetPriority(), 3);
  EXPECT_TRUE(pSystem->GenerateIsosurface());
  EXPECT_EQ(pSystem->GetParticleTexture(), pTexture);
  ASSERT_TRUE(pSystem->Save());
  EXPECT_EQ(Read("Particles/Fire.par"), sSaved) << "a second save writes the same bytes";
  pSystem->Release();

  // Older versions: the fields they lack keep a new system's values; before 3 the shape's parameters
  // are fixed, before 2 every system starts by itself.
  struct Case {
    unsigned char iVersion, iType;
    float fParam0, fParam1;
    bool bAutoStart;
    float fScale;
    unsigned char iPriority;
  };
  // Before version 3 the parameters follow from the emitter type, which is why version 2 appears
  // with three types; from version 4 on the cases expect the file's 0.5 and 2. Scale 7 is in the
  // file from version 4 and priority 4 from version 6, so older files show 1 and 127.
  for (Case c : {Case{1, 1, 0.39269909f, 0.0f, true, 1.0f, 127}, Case{2, 2, -1.5707964f, 50.0f, false, 1.0f, 127},
                 Case{2, 3, -1.5707964f, 7.0f, false, 1.0f, 127}, Case{2, 4, -1.0f, 10.0f, false, 1.0f, 127},
                 Case{4, 1, 0.5f, 2.0f, false, 7.0f, 127}, Case{6, 0, 0.5f, 2.0f, false, 7.0f, 4},
                 Case{7, 0, 0.5f, 2.0f, false, 7.0f, 4}}) {
    // A name of its own each: the kernel keeps the bytes of every file it read.
    std::string const sName = "Old" + std::to_string(int(c.iVersion)) + std::to_string(int(c.iType));
    Write("Particles/" + sName + ".par", ParticleFile(c.iVersion, c.iType));
    auto* pOld = static_cast<GFXParticleSystem*>(pFactory->GetResource(Resource::kTypeParticleSystem, sName.c_str()));
    ASSERT_NE(pOld, nullptr) << int(c.iVersion);
    EXPECT_FLOAT_EQ(pOld->GetEmitterParam(0), c.fParam0) << int(c.iVersion);
    EXPECT_FLOAT_EQ(pOld->GetEmitterParam(1), c.fParam1) << int(c.iVersion);
    EXPECT_EQ(pOld->UseSystemAutoStart(), c.bAutoStart) << int(c.iVersion);
    EXPECT_FLOAT_EQ(pOld->GetParticleScale(), c.fScale) << int(c.iVersion);
    EXPECT_EQ(pOld->GetPriority(), c.iPriority) << int(c.iVersion);
    // These lie behind the optional parameters in the file, so they come out right only if the
    // reader took exactly the bytes that version has.
    EXPECT_EQ(pOld->GetParticleMaxCount(), 300);
    EXPECT_FLOAT_EQ(pOld->GetParticleFriction(), -9.0f / 127.0f);
    EXPECT_EQ(pOld->GetParticleColor2().GetValue(), 0x99AABBCCu);
    EXPECT_FLOAT_EQ(pOld->GetParticleScaleRandom(), c.iVersion >= 7 ? 5.0f / 255.0f : 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(pOld->GetParticleRotationSpeed(), c.iVersion >= 5 ? 2.0f / 255.0f : 0.0f);
    pOld->Release();
  }
}

TEST_F(GFXEffectResourceTest, AMissingTextureIsDroppedWithAWarning) {
  std::string s = ParticleFile(7, 0);
  std::string const sEmpty = Name("");
  // The offset, 70, adds up header, flags, type, parameters, count, byte fields, colours and
  // floats, and is where the empty name starts. Searched from the start, four zero bytes would
  // already be found at offset 9, in the flags and the type, and the name would land there.
  s.replace(s.find(sEmpty, 8 + 4 + 1 + 12 + 2 + 11 + 16 + 16), sEmpty.size(), Name("Nowhere"));
  Write("Particles/Lost.par", s);
  auto* pSystem = static_cast<GFXParticleSystem*>(pFactory->GetResource(Resource::kTypeParticleSystem, "Lost"));
  ASSERT_NE(pSystem, nullptr);
  EXPECT_EQ(pSystem->GetParticleTexture(), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load texture"), 1);
  EXPECT_EQ(pSystem->GetPriority(), 4) << "reading goes on past the name";

  Array<ResourceRef> aRefs;
  pSystem->SetParticleTexture(pTexture);
  // The result tells whether something was added: a system has no mesh to report, and the second
  // search for textures finds its one already in the list, so the count stays 1.
  EXPECT_FALSE(pSystem->SearchReferencedResources(Resource::kTypeMesh, aRefs, false, false));
  EXPECT_TRUE(pSystem->SearchReferencedResources(Resource::kTypeTexture, aRefs, false, false));
  EXPECT_FALSE(pSystem->SearchReferencedResources(Resource::kTypeTexture, aRefs, false, false)) << "already listed";
  EXPECT_EQ(aRefs.GetCount(), 1u);
  pSystem->Release();
}

TEST_F(GFXEffectResourceTest, TrailFilesRoundTripAndSettersMarkTheTrailModified) {
  GFXPolygonTrail* pTrail = Make<GFXPolygonTrail>(Resource::kTypeTrail, "Sword");
  ASSERT_NE(pTrail, nullptr);
  EXPECT_FALSE(pTrail->HasBeenModified());
  EXPECT_EQ(pTrail->GetSegmentMaxCount(), 32);
  EXPECT_EQ(pTrail->GetSegmentMiddleColor().GetValue(), 0x80808040u);
  // The trail's setters mark it as modified, unlike those of the particle system, and the mark
  // stands until Save or Reload clears it.
  pTrail->SetSegmentLifeTime(2.5f);
  EXPECT_TRUE(pTrail->HasBeenModified());
  pTrail->SetSegmentMiddleTime(0.5f);
  EXPECT_FLOAT_EQ(pTrail->GetSegmentMiddleTime(), 127.0f / 255.0f);
  pTrail->SetSegmentMaxCount(1500);
  pTrail->SetSegmentGenerationStep(0.04f);
  pTrail->SetSegmentEndColor(GFXColor(0x01020304u));
  pTrail->SetSegmentEndSpacing(0.25f);
  pTrail->SetUseTextureWrapping(true);
  pTrail->SetTexture(pTexture);
  ASSERT_TRUE(pTrail->Save());
  EXPECT_FALSE(pTrail->HasBeenModified());
  std::string const sSaved = Read("Trails/Sword.tra");
  // Header, flags, count, then the life time before the middle time and the generation step.
  EXPECT_EQ(sSaved.substr(4, 4), std::string("TRA\x01"));
  // Flags take bytes 8 to 11, the count 12 and 13, the life time 14 to 17 as a full float. Byte 18
  // is the middle time, 0.5 kept as 127.
  EXPECT_EQ(sSaved.substr(8, 4 + 2 + 4 + 1), U32(2) + U16(1500) + F32(2.5f) + char(127));
  // Counted from the end: the file closes with the texture's name, 4 + 5 bytes, so the colour and
  // the spacing start 17 bytes before the end.
  EXPECT_EQ(sSaved.substr(sSaved.size() - 8 - Name("Spark").size(), 8), U32(0x01020304u) + F32(0.25f))
      << "the end colour, then the end spacing";

  pTrail->SetTexture(pTexture);
  EXPECT_TRUE(pTrail->HasBeenModified()) << "the same texture still marks it";
  ASSERT_TRUE(pTrail->Reload());
  EXPECT_FALSE(pTrail->HasBeenModified());
  EXPECT_FLOAT_EQ(pTrail->GetSegmentLifeTime(), 2.5f);
  EXPECT_FLOAT_EQ(pTrail->GetSegmentGenerationStep(), 0.04f);
  EXPECT_FLOAT_EQ(pTrail->GetSegmentEndSpacing(), 0.25f);
  EXPECT_EQ(pTrail->GetSegmentMaxCount(), 1500);
  EXPECT_TRUE(pTrail->UseTextureWrapping());
  EXPECT_EQ(pTrail->GetTexture(), pTexture);
  ASSERT_TRUE(pTrail->Save());
  EXPECT_EQ(Read("Trails/Sword.tra"), sSaved);
  pTrail->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
