// The material: its defaults and byte-kept fractions, the map roles (one kind each, one reference
// each, the texture each gives to bind), the modifiers, and the file in every version (older files
// built here by hand, the newest compared byte for byte with what the material saves).

#include "LowLevel/Graphics/GFXMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Builds material files byte by byte and compares them with what GFXMaterial loads and saves, and
// checks its setters, flag bits and reference counts directly. The small writers feed
// MaterialFile, which lays the fields out for a given version; LoadFile puts such bytes into a
// temporary work folder and loads them through the resource factory. Make registers maps by name,
// so that loading finds them, and keeps one reference to each in aHeld. The expected reference
// counts include that one, so a count of 1 means that no material holds the resource.
std::string U8(unsigned int v) { return std::string(1, char(v)); }
// Lowest byte first. The braces build the string from exactly four chars, so zero bytes stay in
// it, which a C string would cut off.
std::string U32(unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// Writes the float's bit pattern, copied with memcpy because reading a float through an integer
// pointer is undefined. 1.0f is 0x3F800000 and becomes 00 00 80 3F.
std::string F32(float f) {
  unsigned int v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}
// The length goes first and no terminator follows: "MAT" takes 4 + 3 = 7 bytes.
std::string Name(std::string const& s) { return U32(static_cast<unsigned int>(s.size())) + s; }
// Highest byte first, the reverse of U32: 0x01020304 is written as 01 02 03 04.
std::string RGBA(unsigned int rgba) { return U8(rgba >> 24) + U8(rgba >> 16) + U8(rgba >> 8) + U8(rgba); }

struct WaveFields {
  unsigned char iShape = 0;
  float fBase = 0, fAmplitude = 0, fPhase = 0, fFrequency = 0;
};
// Twenty bytes: the shape, three zero bytes that bring the floats to offset 4, then four floats.
std::string WaveRecord(WaveFields const& w) {
  return U8(w.iShape) + U8(0) + std::string(2, '\0') + F32(w.fBase) + F32(w.fAmplitude) + F32(w.fPhase) +
         F32(w.fFrequency);
}
struct ModifierFields {
  unsigned char iMappingType = 0, iWaveFlags = 0;
  WaveFields aWaves[5];  // offset U, offset V, scale U, scale V, fifth, as stored
};

// The fields of a material file, written by its version's rules.
struct MaterialFields {
  // The initial values match those a new material answers with, so a test sets only the fields it
  // is about.
  unsigned char iEffectType = 1;  // as stored
  float aParameters[4] = {1, 1, 1, 1};
  unsigned int iFlags = 0x20, iFlags2 = 0x1;
  unsigned int aColors[4] = {0x000000FF, 0x3F3F3FFF, 0x7F7F7FFF, 0x000000FF};
  float fShininess = 0.5f, fOpacity = 1.0f;  // versions below 12
  unsigned char iShininess = 128, iOpacity = 255, iPriority = 127, iDepthBias = 0, iAlphaRef = 0, iSurfaceID = 0;
  float fPreLighting = 1.0f;
  unsigned char iAddressing = 0, iFiltering = 1;
  // MaterialFile does not check these names against the flags. A test that sets a map bit must add
  // its name in the right place, or the reader would take the following bytes for a name.
  std::vector<std::string> aMapNames;  // in record order, those the flags call for
  std::vector<ModifierFields> aModifiers;
  unsigned int iFresnel = 0;
};

// Each condition names the versions that have the field, and the order of the lines is the order
// in the file. A field that the version lacks is left out silently even when m sets it, so one set
// of fields can serve several versions.
std::string MaterialFile(unsigned char v, MaterialFields const& m) {
  std::string s = Name("MAT") + U8(v);
  // Below version 6 four bytes stand where later files have a single byte. The value is a filler
  // that must not show up in the loaded material.
  s += v < 6 ? U32(0xDEADBEEF) : U8(m.iEffectType);
  if (v > 13) {
    for (float f : m.aParameters) s += F32(f);
  }
  s += U32(m.iFlags);
  if (v > 19) s += U32(m.iFlags2);
  for (unsigned int c : m.aColors) s += RGBA(c);
  // Eight bytes of floats before version 12, two bytes from then on.
  s += v < 12 ? F32(m.fShininess) + F32(m.fOpacity) : U8(m.iShininess) + U8(m.iOpacity);
  if (v > 10) s += U8(m.iPriority);
  if (v > 11) s += U8(m.iDepthBias);
  if (v > 14) s += U8(m.iAlphaRef);
  if (v > 16) s += U8(m.iSurfaceID);
  if (v > 15) s += F32(m.fPreLighting);
  if (v > 3) s += U8(m.iAddressing) + U8(m.iFiltering);
  for (std::string const& sName : m.aMapNames) s += Name(sName);
  // Version 6 already has the effect type byte but no modifiers yet; they come with version 7, the
  // mapping type with 9 and the wave flags with 10.
  if (v > 6) {
    for (ModifierFields const& oModifier : m.aModifiers) {
      if (v > 8) s += U8(oModifier.iMappingType);
      if (v > 9) s += U8(oModifier.iWaveFlags);
      for (WaveFields const& w : oModifier.aWaves) s += WaveRecord(w);
    }
  }
  // The fresnel colour is the last field, so it reads back right only if the lengths of the fields
  // before it were right too.
  if (v > 17) s += RGBA(m.iFresnel);
  return s;
}

// Compares floats exactly, since the values are only copied between file and wave and never
// computed. pWhat names the case in the failure message, as several cases share these lines.
void ExpectWave(Wave const& oWave, WaveFields const& w, char const* pWhat) {
  EXPECT_EQ(oWave.GetShapeType(), w.iShape) << pWhat;
  EXPECT_EQ(oWave.GetBase(), w.fBase) << pWhat;
  EXPECT_EQ(oWave.GetAmplitude(), w.fAmplitude) << pWhat;
  EXPECT_EQ(oWave.GetPhase(), w.fPhase) << pWhat;
  EXPECT_EQ(oWave.GetFrequency(), w.fFrequency) << pWhat;
}

class GFXMaterialTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    StartKernel(Kernel::kModePlayer);
  }
  // Also called by tests that need another mode, after they shut the first kernel down. The
  // factory pointer is fetched anew each time, because the old one belonged to the kernel that is
  // gone.
  void StartKernel(Kernel::Mode eMode) {
    ASSERT_TRUE(oKernel.Init(eMode));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    // Save writes material files to this folder and the factory reads them from it, so it has to
    // exist before the first save.
    oTemp.MakeFolder("work/Resources/Materials");
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    // Resources are given back before the base class's TearDown, while the kernel that made them
    // still runs.
    for (Resource* pResource : aHeld) pResource->Release();
    aHeld.clear();
    KernelTest::TearDown();
  }
  // A resource registered by name, so that a material's look-up finds it without a file.
  template <typename T>
  T* Make(Resource::Type eType, char const* pName) {
    // The reference that comes with creation goes into aHeld and is given back in TearDown. The
    // caller must not release the result unless it also takes it out of aHeld.
    Resource* pResource = pFactory->CreatePersistantResource(eType, pName);
    EXPECT_NE(pResource, nullptr) << pName;
    if (pResource) aHeld.push_back(pResource);
    // The cast is unchecked, so eType and T must name the same kind of resource.
    return static_cast<T*>(pResource);
  }
  GFXMaterial* NewMaterial(char const* pName) { return Make<GFXMaterial>(Resource::kTypeMaterial, pName); }
  // The material of that file, loaded through the factory under a name of its own.
  GFXMaterial* LoadFile(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/Materials/" + sName + ".mat", sBytes);
    auto* pMaterial = static_cast<GFXMaterial*>(pFactory->GetResource(Resource::kTypeMaterial, sName.c_str()));
    // A load that fails gives null and leaves nothing to release; callers assert on the result
    // before they use it.
    if (pMaterial) aHeld.push_back(pMaterial);
    return pMaterial;
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<Resource*> aHeld;
};

TEST_F(GFXMaterialTest, ANewMaterialHasTheDefaultsAndKeepsFractionsAsBytes) {
  GFXMaterial* pMaterial = NewMaterial("Defaults");
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_EQ(pMaterial->GetFlags(), 0x20u);
  EXPECT_EQ(pMaterial->GetFlags2(), 0x1u);
  EXPECT_EQ(pMaterial->GetTextureAddressingMode(), 0);
  EXPECT_EQ(pMaterial->GetTextureFilteringMode(), 1);
  EXPECT_EQ(pMaterial->GetTextureEffectType(), 1);
  EXPECT_EQ(pMaterial->GetPriority(), 127);
  EXPECT_EQ(pMaterial->GetShininessByte(), 128);
  EXPECT_EQ(pMaterial->GetOpacityByte(), 255);
  EXPECT_EQ(pMaterial->GetEmissive().GetValue(), 0x000000FFu);
  EXPECT_EQ(pMaterial->GetAmbient().GetValue(), 0x3F3F3FFFu);
  EXPECT_EQ(pMaterial->GetDiffuse().GetValue(), 0x7F7F7FFFu);
  EXPECT_EQ(pMaterial->GetSpecular().GetValue(), 0x000000FFu);
  EXPECT_EQ(pMaterial->GetFresnel().GetValue(), 0u);
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(pMaterial->GetTextureEffectParameter(i), 1.0f);
  EXPECT_EQ(pMaterial->GetPreLightingEmissionFactor(), 1.0f);
  EXPECT_TRUE(pMaterial->CanBeSaved());

  pMaterial->SetOpacity(0.5f);
  // 0.5 * 255 is 127.5 and the fraction is cut, so setting 0.5 gives 127, not the default of 128,
  // and reads back as about 0.498.
  EXPECT_EQ(pMaterial->GetOpacityByte(), 127);
  EXPECT_FLOAT_EQ(pMaterial->GetOpacity(), 127.0f / 255.0f);
  struct Case {
    float fValue;
    unsigned char iByte;
  };
  // Values outside 0 to 1 are clamped, and 0.25 * 255 = 63.75 is cut to 63. NaN passes through
  // ordinary comparisons, and converting it to an integer is undefined, so it needs an answer of
  // its own: 0.
  for (Case oCase : {Case{1.5f, 255}, Case{1.0f, 255}, Case{-0.2f, 0}, Case{0.25f, 63}, Case{NAN, 0}}) {
    pMaterial->SetShininess(oCase.fValue);
    EXPECT_EQ(pMaterial->GetShininessByte(), oCase.iByte) << oCase.fValue;
  }
  // The depth bias is kept as a whole number from 0 to 10: 12.7 is held at 10 and 3.9 is cut to 3.
  for (Case oCase : {Case{12.7f, 10}, Case{3.9f, 3}, Case{-1.0f, 0}, Case{NAN, 0}}) {
    pMaterial->SetDepthBias(oCase.fValue);
    EXPECT_EQ(pMaterial->GetDepthBias(), oCase.iByte) << oCase.fValue;
  }

  // The inverse exists only together with fresnel opacity: switching it on switches both on, and
  // switching fresnel opacity off takes the inverse with it.
  pMaterial->SetUseFresnelInvOpacity(true);
  EXPECT_TRUE(pMaterial->UseFresnelOpacity());
  EXPECT_TRUE(pMaterial->UseFresnelInvOpacity());
  pMaterial->SetUseFresnelInvOpacity(false);
  EXPECT_TRUE(pMaterial->UseFresnelOpacity()) << "switching the inverse off leaves fresnel opacity";
  pMaterial->SetUseFresnelInvOpacity(true);
  pMaterial->SetUseFresnelOpacity(false);
  EXPECT_FALSE(pMaterial->UseFresnelOpacity());
  EXPECT_FALSE(pMaterial->UseFresnelInvOpacity());

  pMaterial->SetPreLightingType(2);
  EXPECT_EQ(pMaterial->GetPreLightingType(), GFXMaterial::kPreLightingTypeLightmap);
  // The second type has to replace the first one's bits; left beside them they would give a
  // mixture of both.
  pMaterial->SetPreLightingType(3);
  EXPECT_EQ(pMaterial->GetPreLightingType(), GFXMaterial::kPreLightingTypeVertexColors);
  EXPECT_FALSE(pMaterial->HasBeenModified()) << "setters do not mark the material modified";
}

TEST_F(GFXMaterialTest, ItBlendsOnlyForOpacityAlphaTexturesAdditiveOrFresnel) {
  GFXMaterial* pMaterial = NewMaterial("Blend");
  auto* pOpaque = Make<GFXTexture>(Resource::kTypeTexture, "opaque");
  auto* pAlpha = Make<GFXTexture>(Resource::kTypeTexture, "alpha");
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  // The device is initialised before this texture gets its pixels. The opaque texture never gets
  // any, which is enough for it to answer that it has no alpha channel.
  pAlpha->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatR8G8B8A8, false);
  ASSERT_TRUE(pAlpha->HasAlphaChannel());
  ASSERT_FALSE(pOpaque->HasAlphaChannel()) << "empty";
  EXPECT_FALSE(pMaterial->UseColorOrAlphaBlending());
  pMaterial->SetBaseMap(pOpaque);
  EXPECT_FALSE(pMaterial->UseColorOrAlphaBlending());
  pMaterial->SetBaseMap(pAlpha);
  EXPECT_TRUE(pMaterial->UseColorOrAlphaBlending());
  pMaterial->SetBaseMapAlphaMode(GFXMaterial::kTextureAlphaModeTest);
  EXPECT_FALSE(pMaterial->UseColorOrAlphaBlending()) << "alpha tested, not blended";
  // 0.99 * 255 is 252.45 and becomes 252. Anything below 255 blends, even while the base map is
  // only alpha tested.
  pMaterial->SetOpacity(0.99f);
  EXPECT_TRUE(pMaterial->UseColorOrAlphaBlending());
  // Each cause is taken back before the next one is set, so that the answer comes from a single
  // cause.
  pMaterial->SetOpacity(1.0f);
  pMaterial->SetUseAdditiveBlending(true);
  EXPECT_TRUE(pMaterial->UseColorOrAlphaBlending());
  pMaterial->SetUseAdditiveBlending(false);
  pMaterial->SetUseFresnelOpacity(true);
  EXPECT_TRUE(pMaterial->UseColorOrAlphaBlending());
}

TEST_F(GFXMaterialTest, EachRoleHoldsOneKindWithOneReference) {
  // Made first and therefore at the front of aHeld, which the end of this test relies on.
  GFXMaterial* pMaterial = NewMaterial("Roles");
  auto* pTexture = Make<GFXTexture>(Resource::kTypeTexture, "t");
  auto* pClip = Make<GFXTextureClip>(Resource::kTypeTextureClip, "c");
  auto* pMovie = Make<MOVMovie>(Resource::kTypeMovie, "m");
  auto* pPixelMap = Make<GFXPixelMap>(Resource::kTypePixelMap, "p");
  auto* pRenderMap = Make<GFXRenderMap>(Resource::kTypeRenderMap, "r");

  EXPECT_FALSE(pMaterial->HasBaseMap());
  EXPECT_EQ(pMaterial->GetBaseMapType(), GFXMaterial::kMapTypeTexture) << "a role without map answers texture";
  EXPECT_EQ(pMaterial->GetBaseMap(0.0f), nullptr);

  pMaterial->SetBaseMap(pTexture);
  pMaterial->SetBaseMap(pTexture);
  // One reference is the test's, the other the material's. Setting the same map again must not
  // release the last reference to it on the way.
  EXPECT_EQ(pTexture->GetRefCount(), 2u) << "the same texture twice keeps one reference";
  EXPECT_EQ(pMaterial->GetBaseMap(0.0f), pTexture);
  EXPECT_EQ(pMaterial->GetFlags() & 0x1u, 0x1u);

  pMaterial->SetBaseMapClip(pClip);
  EXPECT_EQ(pTexture->GetRefCount(), 1u) << "the texture the clip replaced is released";
  EXPECT_EQ(pClip->GetRefCount(), 2u);
  // The mask covers the texture bit 0x1 and the clip bit 0x20000; only the clip's may remain, as a
  // role has one kind at a time.
  EXPECT_EQ(pMaterial->GetFlags() & 0x20001u, 0x20000u);
  EXPECT_EQ(pMaterial->GetBaseMapType(), GFXMaterial::kMapTypeTextureClip);
  EXPECT_EQ(pMaterial->GetBaseMapClip(), pClip);
  EXPECT_EQ(pMaterial->GetBaseRenderMap(), nullptr);
  // Setting a null texture empties the role whatever kind it held, here a clip.
  pMaterial->SetBaseMap(nullptr);
  EXPECT_EQ(pClip->GetRefCount(), 1u);
  EXPECT_FALSE(pMaterial->HasBaseMap());
  EXPECT_EQ(pMaterial->GetFlags() & 0x0A020001u, 0u);

  // Every effect kind, then a movie over it: only the movie's bit is left.
  pMaterial->SetEffectMap(pTexture);
  pMaterial->SetEffectMapClip(pClip);
  pMaterial->SetEffectRenderMap(pRenderMap);
  pMaterial->SetEffectPixelMap(pPixelMap);
  EXPECT_EQ(pMaterial->GetEffectMapType(), GFXMaterial::kMapTypePixelMap);
  pMaterial->SetEffectMapMovie(pMovie);
  EXPECT_EQ(pMaterial->GetFlags() & 0x4040002u, 0u);
  // 0x1 is set by default and 0x4 is the movie's bit. The pixel map's bit, 0x8, lies in the same
  // word and has been cleared.
  EXPECT_EQ(pMaterial->GetFlags2(), 0x1u | 0x4u);
  EXPECT_TRUE(pMaterial->HasEffectMapMovie());
  EXPECT_EQ(pMaterial->GetEffectMapMovie(), pMovie);
  EXPECT_EQ(pMaterial->GetEffectMapType(), GFXMaterial::kMapTypeMovie);
  for (Resource* pResource : std::vector<Resource*>{pTexture, pClip, pRenderMap, pPixelMap}) {
    EXPECT_EQ(pResource->GetRefCount(), 1u) << pResource->GetName().GetBuffer();
  }
  EXPECT_EQ(pMovie->GetRefCount(), 2u);

  pMaterial->SetBasePixelMap(pPixelMap);
  EXPECT_EQ(pMaterial->GetFlags2() & 0x2u, 0x2u);
  EXPECT_EQ(pMaterial->GetBaseMap(0.0f), pPixelMap->GetTexture());
  // The pixel map's bit is in the second flags and the render map's is not, so replacing one kind
  // by another has to clear bits in both words.
  pMaterial->SetBaseRenderMap(pRenderMap);
  EXPECT_EQ(pMaterial->GetFlags2() & 0x2u, 0u);
  EXPECT_EQ(pMaterial->GetBaseMapType(), GFXMaterial::kMapTypeRenderMap);
  EXPECT_EQ(pPixelMap->GetRefCount(), 1u);

  // Clips: the texture of the moment for base and effect, the first one for normal and specular.
  std::vector<GFXTexture*> aFrames;
  for (char const* pName : {"f0", "f1", "f2", "f3"}) {
    aFrames.push_back(Make<GFXTexture>(Resource::kTypeTexture, pName));
    pClip->AddTexture(aFrames.back());
  }
  pMaterial->SetBaseMapClip(pClip);
  // The time picks the frame: at 2.25 it is the second of the four. The normal map below is asked
  // without a time and gives the first.
  EXPECT_EQ(pMaterial->GetBaseMap(2.25f), aFrames[1]);
  pMaterial->SetNormalMapClip(pClip);
  pMaterial->SetSpecularMap(pTexture);
  EXPECT_EQ(pMaterial->GetNormalMap(), aFrames[0]);
  EXPECT_EQ(pMaterial->GetNormalMapType(), GFXMaterial::kMapTypeTextureClip);
  EXPECT_EQ(pMaterial->GetSpecularMap(), pTexture);
  EXPECT_EQ(pMaterial->GetSpecularMapType(), GFXMaterial::kMapTypeTexture);
  // The test, the base role and the normal role: a clip used in two roles is counted once for
  // each.
  EXPECT_EQ(pClip->GetRefCount(), 3u);

  // Going, the material gives back every reference it held.
  aHeld.erase(aHeld.begin());
  // The material has left aHeld just above, so that TearDown does not release it a second time.
  pMaterial->Release();
  EXPECT_EQ(pClip->GetRefCount(), 1u);
  EXPECT_EQ(pTexture->GetRefCount(), 1u);
  EXPECT_EQ(pMovie->GetRefCount(), 1u);
  EXPECT_EQ(pRenderMap->GetRefCount(), 1u);
}

TEST_F(GFXMaterialTest, ModifiersStartNeutralAndSetTheirBits) {
  GFXMaterial* pMaterial = NewMaterial("Modifiers");
  EXPECT_EQ(pMaterial->GetBaseMapModifier(), nullptr);
  ASSERT_TRUE(pMaterial->CreateBaseMapModifier());
  GFXMaterial::TextureMappingModifier* pModifier = pMaterial->GetBaseMapModifier();
  ASSERT_NE(pModifier, nullptr);
  EXPECT_TRUE(pMaterial->HasBaseMapModifier());
  EXPECT_FALSE(pMaterial->HasEffectMapModifier());
  EXPECT_EQ(pModifier->iMappingType, 0);
  EXPECT_EQ(pModifier->iWaveFlags, 0);
  // Scales start at 1 and offsets at 0, so a modifier that nobody has filled in leaves the texture
  // coordinates unchanged.
  EXPECT_EQ(pModifier->oScaleU.GetBase(), 1.0f);
  EXPECT_EQ(pModifier->oScaleV.GetBase(), 1.0f);
  EXPECT_EQ(pModifier->oOffsetU.GetBase(), 0.0f);
  pModifier->iMappingType = 5;
  // Creating a modifier that exists succeeds without making a new one; the 5 written above shows
  // that the contents survive.
  ASSERT_TRUE(pMaterial->CreateBaseMapModifier());
  EXPECT_EQ(pMaterial->GetBaseMapModifier()->iMappingType, 5) << "an existing modifier stays";
  pMaterial->DestroyBaseMapModifier();
  EXPECT_EQ(pMaterial->GetBaseMapModifier(), nullptr);
  // 0x100 stands for the base modifier and 0x200 for the effect modifier.
  EXPECT_EQ(pMaterial->GetFlags() & 0x300u, 0u);
  ASSERT_TRUE(pMaterial->CreateEffectMapModifier());
  EXPECT_EQ(pMaterial->GetFlags() & 0x300u, 0x200u);
}

// Every field set away from its default, every kind of record: the save is the newest layout byte for
// byte, and a fresh material loads it back whole.
TEST_F(GFXMaterialTest, TheNewestVersionKeepsEveryField) {
  // An editor: normal and specular maps are looked up whatever the device.
  oKernel.Shutdown();
  // The kernel is changed before any resource is made, so aHeld keeps nothing from the factory
  // that has gone.
  StartKernel(Kernel::kModeEditor);
  GFXMaterial* pMaterial = NewMaterial("Full");
  // The four maps are registered under the names that the file will store. Loading finds these
  // same objects, which is why pointers can be compared later.
  auto* pPixelMap = Make<GFXPixelMap>(Resource::kTypePixelMap, "Pix");
  auto* pMovie = Make<MOVMovie>(Resource::kTypeMovie, "Mov");
  auto* pClip = Make<GFXTextureClip>(Resource::kTypeTextureClip, "Clip");
  auto* pTexture = Make<GFXTexture>(Resource::kTypeTexture, "Specular");
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeBurst);
  for (unsigned char i = 0; i < 4; ++i) pMaterial->SetTextureEffectParameter(i, 0.5f + i);
  // Depth writing is on by default, so switching it off shows that a cleared bit is kept as well.
  pMaterial->SetUseDepthWrite(false);
  pMaterial->SetDoubleSided(true);
  pMaterial->SetUseFog(true);
  pMaterial->SetDynLightingShadowCaster(true);
  pMaterial->SetPreLightingType(2);
  pMaterial->SetUseOutline(true);
  pMaterial->SetBaseMapAlphaMode(GFXMaterial::kTextureAlphaModeMix);
  pMaterial->SetUseFresnelInvOpacity(true);
  pMaterial->SetUseZShellForTransparency(false);
  pMaterial->SetEmissive(GFXColor(0x01020304u));
  pMaterial->SetAmbient(GFXColor(0x05060708u));
  pMaterial->SetDiffuse(GFXColor(0x090A0B0Cu));
  pMaterial->SetSpecular(GFXColor(0x0D0E0F10u));
  pMaterial->SetFresnel(GFXColor(0x11121314u));
  pMaterial->SetShininess(0.2f);
  pMaterial->SetOpacity(0.6f);
  pMaterial->SetAlphaRef(0.3f);
  pMaterial->SetDepthBias(4.0f);
  pMaterial->SetPriority(9);
  pMaterial->SetSurfaceID(77);
  pMaterial->SetPreLightingEmissionFactor(2.5f);
  pMaterial->SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeMirroredWrap);
  pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeTrilinear);
  // Four roles with four different kinds, so each name in the file has to be looked up as its own
  // kind of resource.
  pMaterial->SetBasePixelMap(pPixelMap);
  pMaterial->SetEffectMapMovie(pMovie);
  pMaterial->SetNormalMapClip(pClip);
  pMaterial->SetSpecularMap(pTexture);
  pMaterial->SetSpecularMapUseBaseMapUVs(true);
  // The values are kept in plain fields first, and the same fields then fill the material, build
  // the expected file and check the loaded copy.
  ModifierFields aModifiers[2];
  aModifiers[0].iMappingType = 3;
  aModifiers[0].iWaveFlags = 0xF;
  aModifiers[1].iMappingType = 7;
  aModifiers[1].iWaveFlags = 0x5;
  for (unsigned int m = 0; m < 2; ++m) {
    for (unsigned int w = 0; w < 5; ++w) {
      // The shape differs from wave to wave and the amplitude between the two modifiers, so a
      // mix-up of waves or modifiers shows. Wave 0 of modifier 0 gets shape 1, base 0.25,
      // amplitude 2, phase 0 and frequency 3.
      aModifiers[m].aWaves[w] = {static_cast<unsigned char>(1 + w), 0.25f * (w + 1), 2.0f + m, 0.125f * w, 3.0f + w};
    }
  }
  ASSERT_TRUE(pMaterial->CreateBaseMapModifier());
  ASSERT_TRUE(pMaterial->CreateEffectMapModifier());
  GFXMaterial::TextureMappingModifier* apModifiers[2] = {pMaterial->GetBaseMapModifier(), pMaterial->GetEffectMapModifier()};
  for (unsigned int m = 0; m < 2; ++m) {
    apModifiers[m]->iMappingType = aModifiers[m].iMappingType;
    apModifiers[m]->iWaveFlags = aModifiers[m].iWaveFlags;
    // The pointers follow the order in which the file stores the waves, so that index w means the
    // same wave here and in aWaves.
    Wave* apWaves[5] = {&apModifiers[m]->oOffsetU, &apModifiers[m]->oOffsetV, &apModifiers[m]->oScaleU,
                        &apModifiers[m]->oScaleV, &apModifiers[m]->oFifth};
    for (unsigned int w = 0; w < 5; ++w) {
      WaveFields const& f = aModifiers[m].aWaves[w];
      apWaves[w]->SetShapeType(static_cast<Wave::ShapeType>(f.iShape));
      apWaves[w]->SetBase(f.fBase);
      apWaves[w]->SetAmplitude(f.fAmplitude);
      apWaves[w]->SetPhase(f.fPhase);
      apWaves[w]->SetFrequency(f.fFrequency);
    }
  }
  ASSERT_TRUE(pMaterial->Save());

  MaterialFields oExpected;
  oExpected.iEffectType = 7;
  for (unsigned int i = 0; i < 4; ++i) oExpected.aParameters[i] = 0.5f + i;
  // The default 0x20 is missing because depth writing was switched off; 0x300 stands for the two
  // modifiers.
  oExpected.iFlags = 0x80 | 0x400 | 0x2000 | 0x10000 | 0x400000 | 0x20000000 | 0xC0000000 | 0x100000 | 0x8 |
                     0x1000000 | 0x300;
  // 0x2 is the base pixel map and 0x4 the effect movie. The default 0x1 is gone, cleared by
  // SetUseZShellForTransparency(false).
  oExpected.iFlags2 = 0x2 | 0x4;
  unsigned int const aColors[4] = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
  std::memcpy(oExpected.aColors, aColors, sizeof(aColors));
  // Fractions times 255: 0.2 gives 51 and 0.6 gives 153, while 0.3 gives 76.5 for the alpha
  // reference below, cut to 76.
  oExpected.iShininess = 51;
  oExpected.iOpacity = 153;
  oExpected.iPriority = 9;
  oExpected.iDepthBias = 4;
  oExpected.iAlphaRef = 76;
  oExpected.iSurfaceID = 77;
  oExpected.fPreLighting = 2.5f;
  oExpected.iAddressing = 2;
  oExpected.iFiltering = 2;
  // Names follow the order of the roles: base, effect, normal, specular.
  oExpected.aMapNames = {"Pix", "Mov", "Clip", "Specular"};
  oExpected.aModifiers = {aModifiers[0], aModifiers[1]};
  oExpected.iFresnel = 0x11121314;
  std::string const sFile = MaterialFile(20, oExpected);
  EXPECT_EQ(oTemp.Read("work/Resources/Materials/Full.mat"), sFile);
  EXPECT_FALSE(pMaterial->HasBeenModified());

  // Loaded under another name, so this is a second material whose values come from the file alone.
  GFXMaterial* pLoaded = LoadFile("Copy", sFile);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetFlags(), pMaterial->GetFlags());
  EXPECT_EQ(pLoaded->GetFlags2(), pMaterial->GetFlags2());
  EXPECT_EQ(pLoaded->GetTextureEffectType(), GFXMaterial::kTextureEffectTypeBurst);
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(pLoaded->GetTextureEffectParameter(i), 0.5f + i);
  EXPECT_EQ(pLoaded->GetEmissive().GetValue(), 0x01020304u);
  EXPECT_EQ(pLoaded->GetAmbient().GetValue(), 0x05060708u);
  EXPECT_EQ(pLoaded->GetDiffuse().GetValue(), 0x090A0B0Cu);
  EXPECT_EQ(pLoaded->GetSpecular().GetValue(), 0x0D0E0F10u);
  EXPECT_EQ(pLoaded->GetFresnel().GetValue(), 0x11121314u);
  EXPECT_EQ(pLoaded->GetShininessByte(), 51);
  EXPECT_EQ(pLoaded->GetOpacityByte(), 153);
  EXPECT_EQ(pLoaded->GetAlphaRefByte(), 76);
  EXPECT_EQ(pLoaded->GetDepthBias(), 4.0f);
  EXPECT_EQ(pLoaded->GetPriority(), 9);
  EXPECT_EQ(pLoaded->GetSurfaceID(), 77);
  EXPECT_EQ(pLoaded->GetPreLightingEmissionFactor(), 2.5f);
  EXPECT_EQ(pLoaded->GetTextureAddressingMode(), 2);
  EXPECT_EQ(pLoaded->GetTextureFilteringMode(), 2);
  EXPECT_EQ(pLoaded->GetBaseMapAlphaMode(), GFXMaterial::kTextureAlphaModeMix);
  EXPECT_FALSE(pLoaded->UseZShellForTransparency());
  EXPECT_EQ(pLoaded->GetBasePixelMap(), pPixelMap);
  EXPECT_EQ(pLoaded->GetEffectMapMovie(), pMovie);
  EXPECT_EQ(pLoaded->GetNormalMapClip(), pClip);
  EXPECT_EQ(pLoaded->GetSpecularMap(), pTexture);
  EXPECT_EQ(pPixelMap->GetRefCount(), 3u) << "one reference each: the test's and two materials'";
  GFXMaterial::TextureMappingModifier* apLoaded[2] = {pLoaded->GetBaseMapModifier(), pLoaded->GetEffectMapModifier()};
  for (unsigned int m = 0; m < 2; ++m) {
    ASSERT_NE(apLoaded[m], nullptr);
    EXPECT_EQ(apLoaded[m]->iMappingType, aModifiers[m].iMappingType);
    EXPECT_EQ(apLoaded[m]->iWaveFlags, aModifiers[m].iWaveFlags);
    Wave const* apWaves[5] = {&apLoaded[m]->oOffsetU, &apLoaded[m]->oOffsetV, &apLoaded[m]->oScaleU,
                              &apLoaded[m]->oScaleV, &apLoaded[m]->oFifth};
    for (unsigned int w = 0; w < 5; ++w) ExpectWave(*apWaves[w], aModifiers[m].aWaves[w], "loaded wave");
  }
  // No warning means that each of the four names was found.
  EXPECT_TRUE(gWarnings.empty());
  ASSERT_TRUE(pLoaded->Reload());
  EXPECT_EQ(pLoaded->GetBasePixelMap(), pPixelMap);
  EXPECT_EQ(pPixelMap->GetRefCount(), 3u) << "a reload gives back what it held";
  // The test and the normal role of both materials. A reload that kept its old reference would
  // make it 4.
  EXPECT_EQ(pClip->GetRefCount(), 3u);

  // A file without maps leaves the material none of those it had.
  oTemp.Write("work/Resources/Materials/Full.mat", MaterialFile(20, MaterialFields()));
  // The default fields have no map or modifier bits, so loading over a full material has to empty
  // its roles and drop its modifiers.
  ASSERT_TRUE(pMaterial->Load());
  EXPECT_FALSE(pMaterial->HasBaseMap());
  EXPECT_FALSE(pMaterial->HasNormalMap());
  EXPECT_EQ(pMaterial->GetBaseMapModifier(), nullptr);
  // The test's reference and that of pLoaded, which this load does not touch.
  EXPECT_EQ(pPixelMap->GetRefCount(), 2u);
  EXPECT_EQ(pClip->GetRefCount(), 2u);
  Array<ResourceRef> aNone;
  EXPECT_FALSE(pMaterial->SearchReferencedResources(Resource::kTypeAny, aNone, false, true));

  // What a material refers to, for every kind and for one.
  Array<ResourceRef> aList;
  // The answer says whether anything was added to the list, so the same search a second time gives
  // false. Entries come in the order of the roles.
  EXPECT_TRUE(pLoaded->SearchReferencedResources(Resource::kTypeAny, aList, false, true));
  ASSERT_EQ(aList.GetCount(), 4u);
  EXPECT_TRUE(aList[0] == ResourceRef(Resource::kTypePixelMap, "Pix"));
  EXPECT_TRUE(aList[1] == ResourceRef(Resource::kTypeMovie, "Mov"));
  EXPECT_TRUE(aList[2] == ResourceRef(Resource::kTypeTextureClip, "Clip"));
  EXPECT_TRUE(aList[3] == ResourceRef(Resource::kTypeTexture, "Specular"));
  EXPECT_FALSE(pLoaded->SearchReferencedResources(Resource::kTypeAny, aList, false, true)) << "listed already";
  Array<ResourceRef> aModified;
  // The list is empty here, so this false cannot come from entries listed before; with the third
  // argument true none of the four maps is taken.
  EXPECT_FALSE(pLoaded->SearchReferencedResources(Resource::kTypeAny, aModified, true, true));
}

// Older files, made by hand by their version's rules.
TEST_F(GFXMaterialTest, OlderVersionsLoadByTheirOwnRules) {
  auto* pTexture = Make<GFXTexture>(Resource::kTypeTexture, "Base");
  ModifierFields oModifier;
  oModifier.iMappingType = 4;
  oModifier.iWaveFlags = 0x3;
  oModifier.aWaves[0] = {1, 0.5f, 0.25f, 0.0f, 2.0f};
  oModifier.aWaves[2] = {0, 3.0f, 0.0f, 0.0f, 0.0f};

  // oFields goes into the file; the members after it are what the loaded material must answer,
  // written out apart because an old version changes or lacks some of the values.
  struct Case {
    char const* pWhat;
    unsigned char iVersion;
    MaterialFields oFields;
    unsigned char iEffectType;
    float fParameter0;
    unsigned int iFlags;
    unsigned int iFlags2;
    unsigned char iShininess, iOpacity, iPriority;
    unsigned char iMappingType, iWaveFlags;  // of the base modifier, when the flags give one
  };
  MaterialFields oV5;
  oV5.iFlags = 0x1 | 0x100;  // a base texture; a modifier this version cannot store
  oV5.aMapNames = {"Base"};
  // MaterialFile leaves these out below version 7. The file then has the modifier's bit without
  // its data, and the loaded flags must not keep the bit.
  oV5.aModifiers = {oModifier};
  // 0.25 * 255 is cut to 63, and the opacity of 2.0 is clamped to 1 and becomes 255.
  oV5.fShininess = 0.25f;
  oV5.fOpacity = 2.0f;
  MaterialFields oV7 = oV5;
  // Version 7 stores the type one lower, so this 1 has to load as 2, while the 4 in versions 9 to
  // 11 loads as 4.
  oV7.iEffectType = 1;
  oV7.iFlags = 0x1 | 0x100;
  MaterialFields oV9 = oV7;
  oV9.iEffectType = 4;
  MaterialFields oV10 = oV9;
  MaterialFields oV11 = oV9;
  // Without any bit in the file, the 0x20 expected after loading can only have been added by the
  // load. The version 18 files lack it too, and there it stays off.
  oV11.iFlags = 0;
  oV11.aMapNames = {};
  oV11.aModifiers = {};
  oV11.iPriority = 3;
  MaterialFields oV18;
  oV18.iEffectType = 2;
  // Version 18 puts parameter 0 back to 1 for effect type 2 but keeps the 0.3 for type 5; version
  // 19 keeps it for type 2 as well.
  oV18.aParameters[0] = 0.3f;
  oV18.iFlags = 0x1;
  oV18.aMapNames = {"Base"};
  oV18.iShininess = 10;
  oV18.iOpacity = 20;
  oV18.iPriority = 30;
  oV18.iFresnel = 0x10203040;
  MaterialFields oV18Distortion = oV18;
  oV18Distortion.iEffectType = 5;
  MaterialFields oV19 = oV18;
  oV19.iFlags2 = 0xE;  // not in the file: second flags come with version 20

  Case const aCases[] = {
      {"version 5: a word in place of the effect type, no modifier", 5, oV5, 1, 1.0f, 0x1 | 0x20, 0x1, 63, 255, 127, 0, 0},
      {"version 7: the effect type one lower, modifier without mapping or waves", 7, oV7, 2, 1.0f, 0x1 | 0x20 | 0x100, 0x1,
       63, 255, 127, 0, 0},
      {"version 9: the mapping type, no wave flags", 9, oV9, 4, 1.0f, 0x1 | 0x20 | 0x100, 0x1, 63, 255, 127, 4, 0},
      {"version 10: mapping type and wave flags", 10, oV10, 4, 1.0f, 0x1 | 0x20 | 0x100, 0x1, 63, 255, 127, 4, 3},
      {"version 11: float shininess and opacity, depth writing forced", 11, oV11, 4, 1.0f, 0x20, 0x1, 63, 255, 3, 0, 0},
      {"version 18: parameter 0 reset", 18, oV18, 2, 1.0f, 0x1, 0x1, 10, 20, 30, 0, 0},
      {"version 18 distortion keeps parameter 0", 18, oV18Distortion, 5, 0.3f, 0x1, 0x1, 10, 20, 30, 0, 0},
      {"version 19: no second flags", 19, oV19, 2, 0.3f, 0x1, 0x1, 10, 20, 30, 0, 0},
  };
  for (unsigned int i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
    Case const& oCase = aCases[i];
    gWarnings.clear();
    // Each case gets a name of its own, V0, V1 and so on, and with it a separate file and
    // material.
    GFXMaterial* pMaterial = LoadFile("V" + std::to_string(i), MaterialFile(oCase.iVersion, oCase.oFields));
    ASSERT_NE(pMaterial, nullptr) << oCase.pWhat;
    EXPECT_TRUE(gWarnings.empty()) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetTextureEffectType(), oCase.iEffectType) << oCase.pWhat;
    EXPECT_FLOAT_EQ(pMaterial->GetTextureEffectParameter(0), oCase.fParameter0) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetFlags(), oCase.iFlags) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetFlags2(), oCase.iFlags2) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetShininessByte(), oCase.iShininess) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetOpacityByte(), oCase.iOpacity) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetPriority(), oCase.iPriority) << oCase.pWhat;
    EXPECT_EQ(pMaterial->GetBaseMap(0.0f), (oCase.iFlags & 1) ? pTexture : nullptr) << oCase.pWhat;
    // Files below version 18 have no fresnel colour, so the material keeps its default of 0.
    EXPECT_EQ(pMaterial->GetFresnel().GetValue(), oCase.iVersion > 17 ? 0x10203040u : 0u) << oCase.pWhat;
    GFXMaterial::TextureMappingModifier const* pModifier = pMaterial->GetBaseMapModifier();
    ASSERT_EQ(pModifier != nullptr, (oCase.iFlags & 0x100) != 0) << oCase.pWhat;
    // Without a modifier nothing is left to compare; the assertion above has made sure that it is
    // missing only when the expected flags say so.
    if (!pModifier) continue;
    EXPECT_EQ(pModifier->iMappingType, oCase.iMappingType) << oCase.pWhat;
    EXPECT_EQ(pModifier->iWaveFlags, oCase.iWaveFlags) << oCase.pWhat;
    ExpectWave(pModifier->oOffsetU, oModifier.aWaves[0], oCase.pWhat);
    ExpectWave(pModifier->oScaleU, oModifier.aWaves[2], oCase.pWhat);
    // The file has a base of 0 for this wave, while a new modifier starts it at 1, so this also
    // shows that loading overwrites the neutral start.
    ExpectWave(pModifier->oScaleV, oModifier.aWaves[3], oCase.pWhat);
  }

  // A version newer than the engine's is warned about and read with the newest layout.
  GFXMaterial* pMaterial = NewMaterial("Newer");
  // The version byte is at offset 7, after the four bytes of length and the three of "MAT". Only
  // that byte changes, from 20 to 21.
  oTemp.Write("work/Resources/Materials/Newer.mat", MaterialFile(20, oV18).replace(7, 1, U8(21)));
  gWarnings.clear();
  EXPECT_TRUE(pMaterial->Load());
  EXPECT_EQ(gWarnings, std::vector<std::string>{
                           "3:Trying to load resource file 'Newer' which has been saved in a more recent format"});
  EXPECT_EQ(pMaterial->GetShininessByte(), 10);
  EXPECT_EQ(pMaterial->GetPriority(), 30);
  EXPECT_EQ(pMaterial->GetBaseMap(0.0f), pTexture);
  // The colour is at the very end of the file, so reading it right shows that the whole newest
  // layout was followed.
  EXPECT_EQ(pMaterial->GetFresnel().GetValue(), 0x10203040u);
}

TEST_F(GFXMaterialTest, MissingMapsAreWarnedAndLeaveTheirRoleEmpty) {
  // Registered with the pack prefix, while the file says only "Here"; the name is found because
  // the pack is pushed during the load.
  auto* pTexture = Make<GFXTexture>(Resource::kTypeTexture, "Pack/Here");
  MaterialFields oFields;
  oFields.iFlags = 0x1 | 0x40000 | 0x4 | 0x200000 | 0x4000000;  // base texture, effect clip and render map...
  oFields.iFlags2 = 0x1 | 0x8;  // ... and pixel map, normal texture, specular clip
  // One name for each bit, in the order the reader takes them: base, then the effect role's clip,
  // render map and pixel map, then normal and specular.
  oFields.aMapNames = {"Here", "NoClip", "NoRender", "NoPixels", "NoNormal", "NoSpecular"};
  gWarnings.clear();
  oKernel.PushPackName("Pack/");
  GFXMaterial* pMaterial = LoadFile("Missing", MaterialFile(20, oFields));
  // Popped right after the load, so that the prefix does not reach later look-ups.
  oKernel.PopPackName();
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_EQ(pMaterial->GetBaseMap(0.0f), pTexture) << "looked up in the pack being loaded";
  EXPECT_FALSE(pMaterial->HasEffectMap());
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load texture clip : 'NoClip'"), 1);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load render map : 'NoRender'"), 1);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load pixel map : 'NoPixels'"), 1);
  // A player without fragment programs has no use for normal and specular maps: skipped silently.
  EXPECT_FALSE(pMaterial->HasNormalMap());
  EXPECT_FALSE(pMaterial->HasSpecularMap());
  for (std::string const& sWarning : gWarnings) EXPECT_EQ(sWarning.find("Normal"), std::string::npos) << sWarning;
  // The bits of maps that were not found are cleared, so the flags never promise a map that the
  // role lacks. Only the base texture's 0x1 is left here.
  EXPECT_EQ(pMaterial->GetFlags(), 0x1u);
  EXPECT_EQ(pMaterial->GetFlags2(), 0x1u);
}

TEST_F(GFXMaterialTest, AnEditorLooksUpNormalMapsAndReportsMissingOnes) {
  oKernel.Shutdown();
  // Run before any resource is made, since a new kernel brings its own factory.
  StartKernel(Kernel::kModeEditor);
  auto* pSpecular = Make<GFXTexture>(Resource::kTypeTexture, "Shine");
  MaterialFields oFields;
  // 0x4 calls for a normal texture and 0x8 for a specular one, with names in that order.
  oFields.iFlags = 0x4 | 0x8;
  oFields.aMapNames = {"Bumps", "Shine"};
  gWarnings.clear();
  GFXMaterial* pMaterial = LoadFile("Editor", MaterialFile(20, oFields));
  ASSERT_NE(pMaterial, nullptr);
  // The missing normal map is reported here, unlike in the player above, because an editor does
  // look it up. The specular map after it must still load, so one missing map does not stop the
  // rest.
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load texture : 'Bumps'"), 1);
  EXPECT_FALSE(pMaterial->HasNormalMap());
  EXPECT_EQ(pMaterial->GetSpecularMap(), pSpecular);
}

}  // namespace
}  // namespace Veldra::EngineCore
