// The texture clip: the texture shown at a time, its list of counted entries, its file (names looked
// up with the pack name in front, missing textures left out, the loop time from version 2, damaged
// counts refused, names saved without the editor's import marker) and the references it reports.

#include "LowLevel/Graphics/GFXTextureClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Gives the four bytes of v, lowest first, whatever the byte order of the machine: U32(3) is 03 00
// 00 00. The braces build the string from a list of characters, so zero bytes stay in it instead
// of ending it.
std::string U32(unsigned int v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
// A clip file of that version and those names, with its loop time from version 2.
std::string ClipFile(unsigned char iVersion, std::vector<std::string> const& aNames, unsigned int iCount) {
  // The layout is the tag's length, the tag, one version byte and the number of names. iCount is
  // passed apart from aNames so that a file can declare more names than it holds.
  std::string s = U32(3) + "TXC" + char(iVersion) + U32(iCount);
  for (std::string const& sName : aNames) s += U32(static_cast<unsigned int>(sName.size())) + sName;
  // The length 4 has to be given: the literal starts with zero bytes, and without it the string
  // would come out empty.
  if (iVersion > 1) s += std::string("\0\0\x20\x40", 4);  // 2.5
  return s;
}

// Runs a kernel in player mode over a temporary work folder, with five textures and one empty clip
// made in SetUp. The fixture holds one reference on each of them and gives it back in TearDown
// before the kernel goes down, so a test releases only what it obtains itself.
class GFXTextureClipTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/TextureClips");
    pFactory = oKernel.GetResourceFactory();
    // Textures registered by name: a clip's look-up finds them without loading them.
    for (char const* pName : {"a", "b", "c", "d", "Pack/e"}) {
      aTextures.push_back(static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, pName)));
      ASSERT_NE(aTextures.back(), nullptr);
    }
    pClip = static_cast<GFXTextureClip*>(pFactory->CreatePersistantResource(Resource::kTypeTextureClip, "Flip"));
    ASSERT_NE(pClip, nullptr);
  }
  void TearDown() override {
    // pClip is still null when an ASSERT in SetUp returned before the clip was made.
    if (pClip) pClip->Release();
    for (GFXTexture* pTexture : aTextures) pTexture->Release();
    KernelTest::TearDown();
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<GFXTexture*> aTextures;
  GFXTextureClip* pClip = nullptr;
};

TEST_F(GFXTextureClipTest, EachTextureShowsForItsShareOfEveryUnitOfTime) {
  EXPECT_EQ(pClip->GetTextureAtTime(0.5f), nullptr) << "an empty clip";
  for (unsigned int i = 0; i < 4; ++i) ASSERT_TRUE(pClip->AddTexture(aTextures[i]));
  struct Case {
    float fTime;
    unsigned int iIndex;
  };
  // With four textures the expected index is the fractional part of the time, times four, rounded
  // down: 7.3 leaves 0.3, then 1.2, so index 1. A negative time counts back from the end of the
  // loop: -0.25 becomes 0.75, so index 3.
  for (Case oCase : {Case{0.0f, 0}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 3}, Case{0.99999f, 3}, Case{1.0f, 0},
                     Case{2.0f, 0}, Case{-0.25f, 3}, Case{7.3f, 1}}) {
    EXPECT_EQ(pClip->GetTextureAtTime(oCase.fTime), aTextures[oCase.iIndex]) << oCase.fTime;
  }
  EXPECT_FLOAT_EQ(pClip->GetLoopTime(), 1.0f);
}

TEST_F(GFXTextureClipTest, EntriesHoldOneReferenceEach) {
  GFXTexture* pTwice = aTextures[0];
  // The counts below are compared with this one, so the check does not depend on how many
  // references the texture has at the start.
  unsigned int const iCount = pTwice->GetRefCount();
  EXPECT_FALSE(pClip->AddTexture(nullptr));
  EXPECT_EQ(pClip->GetTextureCount(), 0u);
  // Starts at a value no call here returns, so the 0 checked below must have been written by
  // AddTexture.
  unsigned int iIndex = 9;
  ASSERT_TRUE(pClip->AddTexture(pTwice, iIndex));
  EXPECT_EQ(iIndex, 0u);
  ASSERT_TRUE(pClip->AddTexture(aTextures[1], iIndex));
  ASSERT_TRUE(pClip->AddTexture(pTwice, iIndex));
  EXPECT_EQ(iIndex, 2u);
  ASSERT_TRUE(pClip->AddTexture(aTextures[2]));
  EXPECT_EQ(pTwice->GetRefCount(), iCount + 2);

  // Removing by pointer takes out both entries of the texture and their two references: a, b, a, c
  // becomes b, c, with the order kept.
  pClip->RemoveTexture(pTwice);
  EXPECT_EQ(pTwice->GetRefCount(), iCount);
  ASSERT_EQ(pClip->GetTextureCount(), 2u);
  EXPECT_EQ(pClip->GetTextureAt(0), aTextures[1]);
  EXPECT_EQ(pClip->GetTextureAt(1), aTextures[2]);
  EXPECT_EQ(pClip->GetTextureAt(2), nullptr);
  // Null and an index past the end change nothing: the RemoveTextureAt(0) that follows still takes
  // out b and leaves c first.
  pClip->RemoveTexture(nullptr);
  pClip->RemoveTextureAt(5);
  pClip->RemoveTextureAt(0);
  EXPECT_EQ(pClip->GetTextureAt(0), aTextures[2]);
  pClip->RemoveAllTextures();
  EXPECT_EQ(pClip->GetTextureCount(), 0u);
  // Only the fixture's own reference is left, so emptying the list gave back the entry's.
  EXPECT_EQ(aTextures[2]->GetRefCount(), 1u);
}

TEST_F(GFXTextureClipTest, TheFileListsTheTexturesAndTheLoopTime) {
  // The order c, a, c holds a duplicate, so the file must keep both the order and the repeated
  // entry.
  for (unsigned int i : {2u, 0u, 2u}) ASSERT_TRUE(pClip->AddTexture(aTextures[i]));
  pClip->SetLoopTime(2.5f);
  ASSERT_TRUE(pClip->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/TextureClips/Flip.txc"), ClipFile(2, {"c", "a", "c"}, 3));
  ASSERT_TRUE(pClip->Reload());
  // Still three: reloading replaces the entries instead of adding the file's to them.
  ASSERT_EQ(pClip->GetTextureCount(), 3u);
  EXPECT_EQ(pClip->GetTextureAt(0), aTextures[2]);
  EXPECT_EQ(pClip->GetTextureAt(1), aTextures[0]);
  EXPECT_FLOAT_EQ(pClip->GetLoopTime(), 2.5f);
  EXPECT_FALSE(pClip->HasBeenModified());

  // A null pWarning means that the row checks nothing about warnings. For a row that is not
  // loaded, iTextures and fLoopTime are not compared.
  struct Case {
    char const* pWhat;
    std::string sFile;
    bool bLoaded;
    unsigned int iTextures;
    float fLoopTime;
    char const* pWarning;
  };
  // In the row with 0x40000000 names, four bytes of length for each name would make exactly 4 GiB,
  // a size that wraps to 0 in 32 bits. The count must still be refused.
  Case const aCases[] = {
      {"version 1 keeps the loop time of 1", ClipFile(1, {"a", "b"}, 2), true, 2, 1.0f, nullptr},
      {"a missing texture is left out", ClipFile(2, {"a", "none", "b"}, 3), true, 2, 2.5f, "3:Could not load texture"},
      {"an empty name is left out", ClipFile(2, {"", "b"}, 2), true, 1, 2.5f, "3:Could not load texture"},
      {"more names than the file holds", ClipFile(2, {"a"}, 0x40000000u), false, 0, 1.0f,
       "3:Trying to load corrupted resource file 'Flip'"},
      {"a newer version loads", ClipFile(3, {"a"}, 1), true, 1, 2.5f,
       "3:Trying to load resource file 'Flip' which has been saved in a more recent format"},
  };
  // Each file under a name of its own: what the engine saved is read back from the file manager's cache.
  for (unsigned int i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
    Case const& oCase = aCases[i];
    std::string const sName = "Case" + std::to_string(i);
    oTemp.Write("work/Resources/TextureClips/" + sName + ".txc", oCase.sFile);
    gWarnings.clear();
    auto* pLoaded = static_cast<GFXTextureClip*>(pFactory->GetResource(Resource::kTypeTextureClip, sName.c_str()));
    EXPECT_EQ(pLoaded != nullptr, oCase.bLoaded) << oCase.pWhat;
    if (oCase.pWarning) {
      std::string sWarning = oCase.pWarning;
      // The table writes 'Flip' where the message names the resource. The 6 characters replaced
      // are that name with its two quotes, and the case's own name takes their place.
      if (sWarning.find("'Flip'") != std::string::npos) sWarning.replace(sWarning.find("'Flip'"), 6, "'" + sName + "'");
      EXPECT_EQ(CountOf(gWarnings, sWarning), 1) << oCase.pWhat;
    }
    if (!pLoaded) continue;
    EXPECT_EQ(pLoaded->GetTextureCount(), oCase.iTextures) << oCase.pWhat;
    EXPECT_FLOAT_EQ(pLoaded->GetLoopTime(), oCase.fLoopTime) << oCase.pWhat;
    pLoaded->Release();
  }

  // Names are looked up inside the pack being loaded.
  oTemp.Write("work/Resources/TextureClips/InPack.txc", ClipFile(2, {"e"}, 1));
  // With this prefix the entry "e" is looked up as "Pack/e", which is aTextures[4]. The clip
  // itself is still read from InPack.txc, without the prefix.
  oKernel.PushPackName("Pack/");
  auto* pInPack = static_cast<GFXTextureClip*>(pFactory->GetResource(Resource::kTypeTextureClip, "InPack"));
  // Popped before the ASSERT below, which leaves the test when it fails and would leave the pack
  // name pushed.
  oKernel.PopPackName();
  ASSERT_NE(pInPack, nullptr);
  EXPECT_EQ(pInPack->GetTextureAt(0), aTextures[4]);
  pInPack->Release();
}

TEST_F(GFXTextureClipTest, NamesAreSavedWithoutTheImportMarker) {
  auto* pImported = static_cast<GFXTexture*>(
      pFactory->CreatePersistantResource(Resource::kTypeTexture, String(Resource::kImportMarker) + "wall"));
  ASSERT_NE(pImported, nullptr);
  ASSERT_TRUE(pClip->AddTexture(pImported));
  // From here the clip's entry alone keeps the texture alive for the save.
  pImported->Release();
  ASSERT_TRUE(pClip->Save());
  // The length written is 4, that of "wall" without the marker. The last four bytes are 1.0 as a
  // float, the loop time of a clip that was not given another.
  EXPECT_EQ(oTemp.Read("work/Resources/TextureClips/Flip.txc"), U32(3) + "TXC" + char(2) + U32(1) + U32(4) + "wall" + U32(0x3F800000));
}

TEST_F(GFXTextureClipTest, ItReportsEachTextureOnceForTexturesAndEveryKind) {
  for (unsigned int i : {0u, 1u, 0u}) ASSERT_TRUE(pClip->AddTexture(aTextures[i]));
  Array<ResourceRef> aList;
  EXPECT_FALSE(pClip->SearchReferencedResources(Resource::kTypeMesh, aList, false, true));
  // The third argument limits the search to modified resources, so nothing is listed and aList is
  // still empty for the next call.
  EXPECT_FALSE(pClip->SearchReferencedResources(Resource::kTypeTexture, aList, true, true)) << "none is modified";
  EXPECT_TRUE(pClip->SearchReferencedResources(Resource::kTypeAny, aList, false, true));
  ASSERT_EQ(aList.GetCount(), 2u);
  EXPECT_TRUE(aList[0] == ResourceRef(Resource::kTypeTexture, "a"));
  EXPECT_TRUE(aList[1] == ResourceRef(Resource::kTypeTexture, "b"));
  // The result tells whether this call added something to the list, not whether the clip has
  // textures: a and b are already in aList, so it is false.
  EXPECT_FALSE(pClip->SearchReferencedResources(Resource::kTypeTexture, aList, false, true)) << "listed already";
}

}  // namespace
}  // namespace Veldra::EngineCore
