// The scene's lightmaps: textures made within the device's limit and handed to the mesh instance,
// the pixels only the editor keeps, the file section with damaged entries, and TGA export and import.

#include "HighLevel/Scene/SceneLightmapManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DecodedSizeBound.h"

using namespace Veldra::EngineCore;

namespace {

// Runs the lightmap manager of a real scene through adding, saving, loading, exporting and
// importing maps. The fixture builds the shapes that carry maps, fills pixel buffers with a known
// pattern and writes sections entry by entry, so that a test can state sizes that do not fit the
// map. Such a section goes to a temporary file and is read back through the manager, and the tests
// then look at the entries kept and at the warnings logged. The base fixture runs in the kernel's
// default mode, where the manager keeps no pixels. The derived one switches to editor mode, which
// the tests that read pixels back, export or import depend on.
class SceneLightmapManagerTest : public SceneTesting::SceneTest {
protected:
  SceneLightmapManager& Lightmaps() { return *pScene->GetLightmapManager(); }

  // A shape of the scene drawing a mesh of one subset, with lightmap coordinates when asked.
  Object* AddShape(bool bWithLightmapCoordinates) {
    Object* pShape = AddNew(Object::kTypeShape);
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    EXPECT_NE(pMesh, nullptr);
    pMesh->CreateSubset();
    EXPECT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
    // The mesh instance has been made from the mesh by now, so the reference that came with
    // creating it is given up here. The vertex buffer below is handled the same way after
    // SetLightMapVB.
    pMesh->Release();
    // Without this buffer the shape still accepts a lightmap, but saving drops the map. The saving
    // test uses both kinds of shape.
    if (bWithLightmapCoordinates) {
      GFXVertexBuffer* pCoordinates = nullptr;
      EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatT, GFXVertexBuffer::kUsageStatic, 4, pCoordinates));
      pShape->GetShapeAttributes()->GetMeshInstance()->SetLightMapVB(0, pCoordinates);
      pCoordinates->Release();
    }
    return pShape;
  }
  // Byte i is i * 7 + iSeed cut to 8 bits, three bytes per pixel with no row padding. Seed 9 gives
  // 9, 16, 23 and so on. As 7 is odd, the values repeat only after 256 bytes, so a shifted or
  // reordered copy of a small map does not compare equal, and two seeds give different maps.
  static std::vector<unsigned char> Pixels(unsigned int iWidth, unsigned int iHeight, unsigned char iSeed = 1) {
    std::vector<unsigned char> a(std::size_t(iWidth) * iHeight * 3);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<unsigned char>(i * 7 + iSeed);
    return a;
  }
  // A lightmap section of the entries, each: ID, format, width, height, data size, then the data
  // compressed (version 2).
  struct Entry {
    unsigned int iID;
    unsigned char iFormat;
    unsigned short iWidth, iHeight;
    unsigned int iDataSize;
  };
  // The stated data size is also the number of bytes compressed, so an entry of the wrong size is
  // still a well-formed block that the reader has to get past. An entry of size 0 has no block at
  // all. The string written after the section is what LoadSection uses to check where reading
  // ended.
  std::string Section(std::vector<Entry> const& aEntries) {
    File oOut;
    EXPECT_TRUE(oOut.OpenForSave(String(oTemp.Path("lightmaps.bin").c_str())));
    oOut.BeginWriteSection();
    oOut << SceneLightmapManager::kFileVersion << static_cast<unsigned int>(aEntries.size());
    for (Entry const& e : aEntries) {
      oOut << e.iID << e.iFormat << e.iWidth << e.iHeight << e.iDataSize;
      std::vector<unsigned char> aData(e.iDataSize, 0x5A);
      if (e.iDataSize) oOut.WriteCompressedBuffer(aData.data(), 1, e.iDataSize);
    }
    oOut.EndWriteSection();
    oOut << String("after");
    oOut.Close();
    return oTemp.Path("lightmaps.bin");
  }
  // Load is expected to return true even when entries are damaged, since those are skipped one by
  // one. ASSERT_TRUE leaves only this helper, so a file that fails to open marks the test as
  // failed but the caller's next lines still run.
  void LoadSection(std::string const& sPath) {
    File oIn;
    ASSERT_TRUE(oIn.OpenForLoad(String(sPath.c_str())));
    oIn.BeginReadSection();
    EXPECT_TRUE(Lightmaps().Load(oIn));
    oIn.EndReadSection();
    String sAfter;
    oIn >> sAfter;
    EXPECT_TRUE(sAfter == "after") << "the section reads to its end";
  }
};

class SceneLightmapManagerEditorTest : public SceneLightmapManagerTest {
protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the mode is already chosen when
  // the set-up code runs.
  SceneLightmapManagerEditorTest() { eMode = Kernel::kModeEditor; }
};

TEST_F(SceneLightmapManagerTest, AMapLargerThanTheDeviceTakesBecomesATextureOfItsLimit) {
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  // A device limited to 2048 texels a side.
  const_cast<GFXDevice::Caps*>(pDevice->GetCaps())->iMaxTextureSize = 2048;
  Object* pShape = AddShape(true);
  std::vector<unsigned char> const aPixels = Pixels(4096, 1024);
  ASSERT_TRUE(Lightmaps().AddLightmap(pShape->GetID(), SceneLightmapManager::kFormatRGB24, 4096, 1024, aPixels.data()));
  SceneLightmapManager::Lightmap const* pEntry = Lightmaps().GetLightmap(pShape->GetID());
  ASSERT_NE(pEntry, nullptr);
  ASSERT_NE(pEntry->pTexture, nullptr);
  // Each side is limited on its own: 4096 becomes 2048, while 1024 is already within the limit and
  // stays, so the texture does not keep the map's proportions.
  EXPECT_EQ(pEntry->pTexture->GetWidth(), 2048);
  EXPECT_EQ(pEntry->pTexture->GetHeight(), 1024);
  EXPECT_EQ(pEntry->iWidth, 4096) << "the entry keeps the map's own size";
  EXPECT_EQ(pShape->GetShapeAttributes()->GetMeshInstance()->GetLightMapTexture(), pEntry->pTexture);
  EXPECT_EQ(pEntry->pData, nullptr) << "the player keeps no pixels";
  // Export works from the kept pixels, so with none it fails rather than reading the texture back.
  EXPECT_FALSE(Lightmaps().ExportLightmapToFile(pShape->GetID(), String(oTemp.Path("out.tga").c_str())));
  // The scene's map owns a device texture, so the scene is emptied while the device is still
  // initialised.
  pScene->Clear();
  pDevice->Shutdown();
}

TEST_F(SceneLightmapManagerTest, OnlyShapesWithAMeshTakeALightmap) {
  Object* pCamera = AddNew(Object::kTypeCamera);
  Object* pBare = AddNew(Object::kTypeShape);
  std::vector<unsigned char> const aPixels = Pixels(2, 2);
  // Three ways to be refused: an object of another type, a shape that has no mesh instance, and an
  // ID that none of the two objects made here has.
  for (unsigned int iID : {pCamera->GetID(), pBare->GetID(), 99u}) {
    EXPECT_FALSE(Lightmaps().AddLightmap(iID, SceneLightmapManager::kFormatRGB24, 2, 2, aPixels.data())) << iID;
  }
  EXPECT_EQ(Lightmaps().GetLightmapCount(), 0u);
}

// An entry whose data size is not what its size and format give must not be read into a block
// smaller than the map: it is skipped and the entries after it load.
TEST_F(SceneLightmapManagerEditorTest, AnEntryWhoseDataSizeDoesNotMatchItsMapIsSkipped) {
  Object* pFirst = AddShape(true);
  Object* pSecond = AddShape(true);
  Object* pThird = AddShape(true);
  // A 4 x 4 map takes 4 * 4 * 3 = 48 bytes in format 0 and 4 * 4 * 2 = 32 in format 1. So 16 is
  // too short, 32 is right and 49 is one byte too long. The good entry sits between the bad ones,
  // which shows that skipping the first leaves the reader at the start of the next.
  LoadSection(Section({{pFirst->GetID(), 0, 4, 4, 16},
                       {pSecond->GetID(), 1, 4, 4, 32},
                       {pThird->GetID(), 0, 4, 4, 49}}));
  EXPECT_EQ(Lightmaps().GetLightmap(pFirst->GetID()), nullptr);
  EXPECT_EQ(Lightmaps().GetLightmap(pThird->GetID()), nullptr);
  ASSERT_NE(Lightmaps().GetLightmap(pSecond->GetID()), nullptr);
  // Index 31 is the last of the 32 bytes, so the whole block was decompressed into the entry.
  EXPECT_EQ(Lightmaps().GetLightmap(pSecond->GetID())->pData[31], 0x5A);
  EXPECT_EQ(Warnings("3:Skipping damaged lightmap of object 0x00000001"), 1);
}

TEST_F(SceneLightmapManagerEditorTest, SavingDropsMapsOfShapesWithoutCoordinatesAndKeepsThePixels) {
  Object* pKept = AddShape(true);
  Object* pLost = AddShape(false);
  std::vector<unsigned char> const aPixels = Pixels(3, 2);
  ASSERT_TRUE(Lightmaps().AddLightmap(pKept->GetID(), SceneLightmapManager::kFormatRGB24, 3, 2, aPixels.data()));
  ASSERT_TRUE(Lightmaps().AddLightmap(pLost->GetID(), SceneLightmapManager::kFormatRGB24, 3, 2, aPixels.data()));
  File oOut;
  ASSERT_TRUE(oOut.OpenForSave(String(oTemp.Path("saved.bin").c_str())));
  oOut.BeginWriteSection();
  EXPECT_TRUE(Lightmaps().Save(oOut));
  oOut.EndWriteSection();
  oOut.Close();
  // Save itself removes the entry from the manager; it is not merely left out of the file.
  EXPECT_EQ(Lightmaps().GetLightmapCount(), 1u);
  // Emptied first, so that whatever is found after Load can only have come from the file.
  Lightmaps().Clear();
  File oIn;
  ASSERT_TRUE(oIn.OpenForLoad(String(oTemp.Path("saved.bin").c_str())));
  oIn.BeginReadSection();
  Lightmaps().Load(oIn);
  ASSERT_EQ(Lightmaps().GetLightmapCount(), 1u);
  SceneLightmapManager::Lightmap const* pEntry = Lightmaps().GetLightmap(pKept->GetID());
  ASSERT_NE(pEntry, nullptr);
  // 3 x 2 pixels of three bytes are 18 bytes.
  EXPECT_EQ(std::vector<unsigned char>(pEntry->pData, pEntry->pData + 18), aPixels);
}

TEST_F(SceneLightmapManagerEditorTest, ImportTakesOnlyWholeTwentyFourBitTargasAndKeepsTheOldMapOtherwise) {
  Object* pShape = AddShape(true);
  unsigned int const iID = pShape->GetID();
  std::vector<unsigned char> const aOld = Pixels(2, 2, 9);
  ASSERT_TRUE(Lightmaps().AddLightmap(iID, SceneLightmapManager::kFormatRGB24, 2, 2, aOld.data()));
  ASSERT_TRUE(Lightmaps().ExportLightmapToFile(iID, String(oTemp.Path("old.tga").c_str())));

  std::vector<unsigned char> const aRGBA(4 * 4 * 4, 0x40);
  ASSERT_TRUE(ImageUtils::WriteTGA(String(oTemp.Path("rgba.tga").c_str()), 4, 4, 4, aRGBA.data(), false, false));
  // A Targa header is 18 bytes long, so 12 bytes end inside it. The truncated file below has 20
  // bytes: the whole header and only 2 bytes after it, where the 2 x 2 map needs 12 bytes of
  // pixels.
  std::string const sShort = oTemp.Read("old.tga").substr(0, 12);
  oTemp.Write("short.tga", sShort);
  std::string sTruncated = oTemp.Read("old.tga");
  sTruncated.resize(20);
  oTemp.Write("truncated.tga", sTruncated);
  for (char const* pName : {"rgba.tga", "short.tga", "truncated.tga", "missing.tga"}) {
    EXPECT_FALSE(Lightmaps().ImportLightmapFromFile(iID, String(oTemp.Path(pName).c_str()))) << pName;
    // The entry is looked up again on each pass, so the check sees what the manager holds after
    // the failed import and not a pointer taken before it.
    SceneLightmapManager::Lightmap const* pEntry = Lightmaps().GetLightmap(iID);
    ASSERT_NE(pEntry, nullptr) << pName;
    EXPECT_EQ(std::vector<unsigned char>(pEntry->pData, pEntry->pData + 12), aOld) << pName;
  }

  // The exported map comes back as it went.
  std::vector<unsigned char> const aNew = Pixels(2, 2, 50);
  // The map is first replaced by one of another seed, starting with 50 instead of 9. Without this
  // the comparison below would also pass if the import did nothing.
  ASSERT_TRUE(Lightmaps().AddLightmap(iID, SceneLightmapManager::kFormatRGB24, 2, 2, aNew.data()));
  ASSERT_TRUE(Lightmaps().ImportLightmapFromFile(iID, String(oTemp.Path("old.tga").c_str())));
  SceneLightmapManager::Lightmap const* pEntry = Lightmaps().GetLightmap(iID);
  EXPECT_EQ(std::vector<unsigned char>(pEntry->pData, pEntry->pData + 12), aOld);
}

// Maps are made as R, G, B pixels, three bytes each, up to the largest decoded size: from the scene
// file's section whatever the map's format, and imported from a Targa file. One byte past it, the
// map is skipped and the object keeps the one it had.
TEST_F(SceneLightmapManagerEditorTest, MapsPastTheLargestDecodedSizeAreNeitherLoadedNorImported) {
  Object* pRGB = AddShape(true);
  Object* p565 = AddShape(true);
  // The two maps differ in size, 2 x 2 against 4 x 4, so the width alone tells at the end which
  // one the object has.
  std::vector<unsigned char> const aOld = Pixels(2, 2, 9), aFile = Pixels(4, 4, 30);
  ASSERT_TRUE(ImageUtils::WriteTGA(String(oTemp.Path("new.tga").c_str()), 4, 4, 3, aFile.data(), true, false));
  // 48 is exactly the decoded size of a 4 x 4 map, 4 * 4 * 3, and 47 is one byte less.
  for (unsigned int iBound : {48u, 47u}) {
    SCOPED_TRACE(iBound);
    Veldra::Testing::ScopedDecodedSizeBound oBound(iBound);
    bool const bAllowed = iBound == 48u;
    // Maps and warnings left from the pass with 48 would otherwise be counted in the pass with 47.
    Lightmaps().Clear();
    KernelTesting::gWarnings.clear();
    // Both entries have the right data size for their format. The second stores only 32 bytes,
    // less than either bound, yet it is refused at 47 because its decoded size of 48 is what
    // counts.
    LoadSection(Section({{pRGB->GetID(), 0, 4, 4, 48}, {p565->GetID(), 1, 4, 4, 32}}));
    EXPECT_EQ(Lightmaps().GetLightmap(pRGB->GetID()) != nullptr, bAllowed);
    EXPECT_EQ(Lightmaps().GetLightmap(p565->GetID()) != nullptr, bAllowed);
    for (Object* pShape : {pRGB, p565}) {
      char aWarning[96];
      std::snprintf(aWarning, sizeof(aWarning),
                    "3:Image too large (48 bytes, more than the 47 allowed) : 'lightmap of object %#.8x'", pShape->GetID());
      EXPECT_EQ(Warnings(aWarning), bAllowed ? 0 : 1);
    }

    // At 12 bytes the old map fits under both bounds. In the first pass it also replaces the 4 x 4
    // map just loaded, so a width of 4 below must come from the import.
    ASSERT_TRUE(Lightmaps().AddLightmap(pRGB->GetID(), SceneLightmapManager::kFormatRGB24, 2, 2, aOld.data()));
    EXPECT_EQ(Lightmaps().ImportLightmapFromFile(pRGB->GetID(), String(oTemp.Path("new.tga").c_str())), bAllowed);
    SceneLightmapManager::Lightmap const* pEntry = Lightmaps().GetLightmap(pRGB->GetID());
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->iWidth, bAllowed ? 4 : 2);
  }
}

}  // namespace
