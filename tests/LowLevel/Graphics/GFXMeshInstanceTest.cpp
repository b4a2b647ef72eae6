// The mesh instance: opacity and buffer lists, material overrides and their defaults, the record at
// the owner's versions (hand-made records of versions 1 to 33), its round trip, and the runtime
// buffers (interleaving, dynamic index buffers, the index buffer chosen by screen size).

#include "LowLevel/Graphics/GFXMeshInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MeshRecords.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::F32;
using Testing::Str;
using Testing::U32;

// Puts the body's length in front of it, as the record's sections have it. An empty list is
// Section(U32(0)), which is not an empty body but one that holds a count of zero.
std::string Section(std::string const& sBody) { return U32(static_cast<unsigned int>(sBody.size())) + sBody; }

// A colour buffer record of n vertices, each (r, 0, 0, 255).
std::string Colors(unsigned int n, unsigned char r = 255) {
  std::string s = U32(0xFFFFFFFF) + char(1) + U32(n) + char(4) + char(3);
  // The four bytes are given as a list of characters because two of them are zero; a string taken
  // from a C literal would end at the first zero.
  for (unsigned int i = 0; i < n; ++i) s += std::string{char(r), 0, 0, char(255)};
  return s;
}

// The caller gets the buffer with one reference of its own and must release it. The tests do so
// right after handing the buffer to a subset or an instance, which keeps its own reference.
GFXVertexBuffer* MakeBuffer(GFXVertexBuffer::VertexFormat eFormat, unsigned int n) {
  GFXVertexBuffer* p = nullptr;
  EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, n, p));
  return p;
}

// One subset of n vertices spread over rows of 20 at z = -10, drawn as n / 3 triangles in vertex order.
void FillGridMesh(GFXMesh* pMesh, unsigned int n) {
  GFXVertexBuffer* pVB = MakeBuffer(GFXVertexBuffer::kVertexFormatPNT, n);
  pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  // Vertex 45, for example, lies at (5, 2, -10). Neighbours differ in position, so the mesh has an
  // extent, which the culling tree behind a dynamic index buffer needs.
  for (unsigned int v = 0; v < n; ++v) pVB->SetPosition(v, float(v % 20), float(v / 20), -10.0f);
  pVB->Unlock();
  GFXIndexBuffer* pIB = nullptr;
  EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, n, pIB));
  pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
  // Index i names vertex i, so the highest index of a mesh of n vertices is n - 1. A later test
  // tells the buffers of a large mesh from those of a small one by this.
  for (unsigned int i = 0; i < n; ++i) pIB->SetIndex(i, i);
  pIB->Unlock();
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  pSubset->SetVB(pVB);
  pSubset->SetIB(pIB);
  pVB->Release();
  pIB->Release();
}

// Sees the whole of a grid mesh.
Frustum Everything() {
  // The identity view looks down negative z and the box reaches 100 to each side. A grid of 300
  // vertices spans x 0 to 19 and y 0 to 14 at depth 10, well between the near plane 0.1 and the
  // far plane 100, so no triangle is culled.
  Matrix44 oView, oProjection;
  oView.SetIdentity();
  oProjection.CreateOrtho(Vector2(-100.0f, -100.0f), Vector2(100.0f, 100.0f), 0.1f, 100.0f);
  return Frustum(oView, oProjection);
}

// Gives each test a kernel in player mode, a mesh "Shape" of two subsets with three vertices each,
// the materials Stone (entry 0) and Wood (entry 1), and an empty instance. The expected numbers
// rest on these sizes: a colour buffer of 3 vertices fits a subset, and entry 2 lies past the
// mesh.
class GFXMeshInstanceTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pFactory = oKernel.GetResourceFactory();
    // Registered by name: the record's look-ups find them without files.
    pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Shape"));
    for (unsigned int i = 0; i < 2; ++i) {
      GFXVertexBuffer* pVB = MakeBuffer(GFXVertexBuffer::kVertexFormatPNT, 3);
      // The subset takes its own reference, so the one from MakeBuffer is released at once. These
      // subsets start without index buffers; a test that needs one adds it.
      pMesh->CreateSubset()->SetVB(pVB);
      pVB->Release();
    }
    for (char const* pName : {"Stone", "Wood"}) {
      aMaterials.push_back(static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, pName)));
    }
    // Stone is pre-lit by vertex colours, Wood by a lightmap.
    aMaterials[0]->SetPreLightingReceiver(true);
    aMaterials[1]->SetPreLightingReceiver(true);
    aMaterials[1]->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    pInstance = new GFXMeshInstance();
  }
  void TearDown() override {
    // The instance goes first, since it may still hold references to the mesh and the materials.
    // The kernel whose factory made those goes last.
    delete pInstance;
    for (GFXMaterial* p : aMaterials) p->Release();
    pMesh->Release();
    KernelTest::TearDown();
  }
  // Reads a hand-made record into the fixture's instance as an owner of the given version would.
  // What an earlier call loaded is still there, so successive records use different values to show
  // that each was really read.
  void Load(unsigned char iVersion, std::string const& sRecord) {
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(sRecord.size()), sRecord.data());
    ASSERT_TRUE(pInstance->Load(oFile, iVersion));
    // A layout read by the wrong version's rules leaves bytes over or runs into the next field.
    // Comparing the offset with the record's size catches that even when the values looked at
    // happen to agree.
    EXPECT_EQ(oFile.GetOffset(), sRecord.size()) << "the whole record read at version " << int(iVersion);
  }

  ResourceFactory* pFactory = nullptr;
  GFXMesh* pMesh = nullptr;
  std::vector<GFXMaterial*> aMaterials;
  GFXMeshInstance* pInstance = nullptr;
};

TEST_F(GFXMeshInstanceTest, OpacityAndBufferLists) {
  float const fNaN = std::numeric_limits<float>::quiet_NaN();
  // The value is limited to 0 to 1, scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so
  // 127, and 0.25 gives 63.75 and so 63. NaN comes out as 0.
  for (auto [fIn, iByte] : {std::pair{0.5f, 127}, {-1.0f, 0}, {2.0f, 255}, {0.25f, 63}, {fNaN, 0}}) {
    pInstance->SetOpacity(fIn);
    EXPECT_EQ(pInstance->GetOpacityByte(), iByte) << fIn;
  }
  // Reading back goes through the stored byte, so 0.5 returns as 127 / 255, about 0.498.
  EXPECT_FLOAT_EQ((pInstance->SetOpacity(0.5f), pInstance->GetOpacity()), 127.0f / 255.0f);

  GFXVertexBuffer* pWrong = MakeBuffer(GFXVertexBuffer::kVertexFormatPNT, 3);
  GFXVertexBuffer* pColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 3);
  // A buffer of another format is refused without an error, leaving the list as it was.
  pInstance->SetColorVB(0, pWrong);
  EXPECT_FALSE(pInstance->HasColorVBs()) << "format 1 is no colour buffer";
  pInstance->SetColorVB(1, pColors);
  EXPECT_TRUE(pInstance->HasColorVB(1));
  EXPECT_FALSE(pInstance->HasColorVB(0));
  // Setting null empties the entry. A list with nothing but empty entries answers the same as no
  // list.
  pInstance->SetColorVB(1, nullptr);
  EXPECT_FALSE(pInstance->HasColorVBs());
  EXPECT_FALSE(pInstance->HasColorVB(1));
  // The one reference left is the test's own: the instance let go of the buffer when its entry was
  // emptied.
  EXPECT_EQ(pColors->GetRefCount(), 1u);
  pWrong->Release();
  pColors->Release();
}

TEST_F(GFXMeshInstanceTest, OverridesAnswerTheirDefaultsUntilSetAndLetTheirMapsGo) {
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenOpacity(3), 1.0f);
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenOpacityFactor(3), 0.0f);
  EXPECT_TRUE(pInstance->GetAdditionalBaseMapUVScale(3) == Vector2(1.0f, 1.0f));
  // Both values are limited to 0 to 1, so 1.5 becomes 1 and -2 becomes 0. Setting entry 1 also
  // brings entry 0 into being, which is why the checks below tell a new record, holding zeros,
  // from an index past the records, answering the defaults.
  pInstance->SetOverriddenOpacity(1, 1.5f, -2.0f);
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenOpacity(1), 1.0f);
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenOpacityFactor(1), 0.0f);
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenEffectIntensity(0), 0.0f) << "a new record holds zeros";
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenEffectIntensity(2), 1.0f) << "past the records";

  auto* pClip = static_cast<GFXTextureClip*>(pFactory->CreateTemporaryResource(Resource::kTypeTextureClip));
  ASSERT_NE(pClip, nullptr);
  GFXTexture* aTextures[2] = {GFXTexture::CreateTemporary(), GFXTexture::CreateTemporary()};
  for (GFXTexture* p : aTextures) pClip->AddTexture(p);
  pInstance->SetOverriddenBaseMap(1, pClip);
  EXPECT_EQ(pInstance->GetOverriddenBaseMapType(1), GFXMaterial::kMapTypeTextureClip);
  // The clip has two textures, and 0.75 falls to the second of them.
  EXPECT_EQ(pInstance->GetOverriddenBaseMapTexture(1, 0.75f), aTextures[1]);
  pInstance->SetOverriddenEffectMap(1, aTextures[0]);
  EXPECT_EQ(pInstance->GetOverriddenEffectMapTexture(1, 0.0f), aTextures[0]);
  EXPECT_EQ(pClip->GetRefCount(), 2u);
  // The cast gives the null the type of a clip. Setting it puts the map type back to none and
  // gives up the reference, so the clip's count falls from 2 to 1.
  pInstance->SetOverriddenBaseMap(1, static_cast<GFXTextureClip*>(nullptr));
  EXPECT_EQ(pInstance->GetOverriddenBaseMapType(1), GFXMaterial::kMapTypeNone);
  EXPECT_EQ(pInstance->GetOverriddenBaseMapTexture(1, 0.75f), nullptr);
  EXPECT_EQ(pClip->GetRefCount(), 1u);

  pInstance->ClearOverrides();
  // Clearing puts the values back to their defaults and lets go of the maps, but the records stay,
  // so the instance still answers that it has overrides.
  EXPECT_TRUE(pInstance->HasOverriddenMaterialParameters());
  EXPECT_EQ(pInstance->GetOverriddenEffectMapTexture(1, 0.0f), nullptr);
  EXPECT_FLOAT_EQ(pInstance->GetOverriddenOpacity(1), 1.0f);
  EXPECT_EQ(aTextures[0]->GetRefCount(), 2u) << "the clip's and the test's";
  pClip->Release();
  for (GFXTexture* p : aTextures) p->Release();
}

TEST_F(GFXMeshInstanceTest, RecordsLoadByTheOwnersVersion) {
  // In a list, a byte of 0xFF says that an entry follows and 0 that there is none. The three
  // entries are therefore Wood, an entry with an empty name and an absent one. Only the empty name
  // is warned about, which is why the warning is counted once per load.
  std::string const sMaterials = Section(U32(3) + char(0xFF) + Str("Wood") + char(0xFF) + Str("") + char(0));
  // Version 1: colours only, outside a section.
  Load(1, U32(1) + char(0xFF) + Colors(3));
  EXPECT_TRUE(pInstance->HasColorVB(0));
  EXPECT_EQ(pInstance->GetMesh(), nullptr);

  // Version 4: materials from here; the mesh section comes at 5.
  Load(4, U32(0x13) + sMaterials + Section(U32(0)));
  // Of 0x13 the bits 0x12 are kept and the lowest is dropped, as for every version here before 33.
  EXPECT_EQ(pInstance->GetRenderOptions(), 0x12u);
  EXPECT_EQ(pInstance->GetMaterial(0), aMaterials[1]);
  EXPECT_EQ(pInstance->GetMaterial(1), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Null material name, discarding it."), 1);

  // Version 10 stores the opacity as a float.
  Load(10, U32(0xFF) + F32(0.25f) + F32(9) + Section(Str("Shape")) + sMaterials + Section(U32(0)));
  EXPECT_EQ(pInstance->GetOpacityByte(), 63);
  EXPECT_EQ(pInstance->GetMesh(), pMesh);

  // Version 13 has both ignored bytes, 14 one of them, 20 none; every option past 0x12 is dropped.
  Load(13, U32(0xFF) + char(200) + char(1) + char(2) + Section(Str("Shape")) + sMaterials + Section(U32(0)));
  EXPECT_EQ(pInstance->GetOpacityByte(), 200);
  Load(14, U32(0xFF) + char(100) + char(1) + Section(Str("Shape")) + sMaterials + Section(U32(0)));
  EXPECT_EQ(pInstance->GetOpacityByte(), 100);
  Load(20, U32(0xFF) + char(50) + Section(Str("Shape")) + sMaterials + Section(U32(0)));
  EXPECT_EQ(pInstance->GetRenderOptions(), 0x12u);

  // Version 23 adds lightmaps; 33 keeps every option.
  std::string sLightMaps = U32(0xFFFFFFFF) + char(1) + U32(3) + char(8) + char(7) + std::string(24, '\0');
  Load(33, U32(0xFF) + char(255) + Section(Str("Shape")) + sMaterials + Section(U32(0)) +
               Section(U32(2) + char(0xFF) + sLightMaps + char(0xFF) + sLightMaps));
  EXPECT_EQ(pInstance->GetRenderOptions(), 0xFFu);
  // Both entries carry the same lightmap data. Entry 0 is Wood, which uses it; entry 1 has no
  // material, so what was read for it is let go again.
  EXPECT_NE(pInstance->GetLightMapVB(0), nullptr) << "Wood is lit by its lightmap";
  EXPECT_EQ(pInstance->GetLightMapVB(1), nullptr) << "no material uses it";

  // A material the factory cannot find leaves its entry empty.
  Load(33, U32(0) + char(255) + Section(Str("Shape")) + Section(U32(2) + char(0xFF) + Str("Nowhere") + char(0xFF) + Str("Wood")) +
               Section(U32(0)) + Section(U32(0)));
  // The entry that failed keeps its place, so Wood stays at index 1 and the materials still match
  // their subsets.
  EXPECT_EQ(pInstance->GetMaterial(0), nullptr);
  EXPECT_EQ(pInstance->GetMaterial(1), aMaterials[1]);
  EXPECT_EQ(CountOf(gWarnings, "3:Invalid material 'Nowhere', discarding it."), 1);
}

TEST_F(GFXMeshInstanceTest, MaterialsDecideWhatTheInstanceKeeps) {
  aMaterials[0]->SetDynLightingShadowCaster(true);
  aMaterials[1]->SetDynLightingShadowReceiver(true);
  pInstance->SetMaterial(0, aMaterials[0]);
  pInstance->SetMaterial(1, aMaterials[0]);
  // The instance counts the casters and receivers among its materials as they are set. Stone is
  // counted twice here, and replacing it below must take both counts back, or the instance would
  // go on casting.
  EXPECT_TRUE(pInstance->IsDynShadowCaster());
  EXPECT_FALSE(pInstance->IsDynShadowReceiver());
  pInstance->SetMaterial(0, aMaterials[1]);
  pInstance->SetMaterial(1, nullptr);
  EXPECT_FALSE(pInstance->IsDynShadowCaster()) << "both casters taken back";
  EXPECT_TRUE(pInstance->IsDynShadowReceiver());
  aMaterials[1]->SetDynLightingShadowReceiver(false);
  // A flag changed on a material after it was set does not reach the counts by itself; this counts
  // the materials again as they are now.
  pInstance->RebuildDynShadowProperties();
  EXPECT_FALSE(pInstance->IsDynShadowReceiver());

  // What each subset's material uses of its colours: both, the colours only, the alpha only, none.
  auto* pAlphaOnly = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Glass"));
  pAlphaOnly->SetTextureEffectType(GFXMaterial::kTextureEffectTypeVertexAlpha);
  auto* pBoth = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Leaf"));
  pBoth->SetPreLightingReceiver(true);
  pBoth->SetTextureEffectType(GFXMaterial::kTextureEffectTypeVertexAlpha);
  struct Case {
    GFXMaterial* pMaterial;
    bool bKept;
    unsigned int iColor;  // of the kept buffer
  };
  // The lowest byte of the colour is its alpha. Of 0x80402010, a material using the colours alone
  // keeps 0x804020 and gets the alpha 0xFF; one using the alpha alone keeps 0x10 and gets zero
  // colours. Wood takes its light from a lightmap, so it needs no colour buffer, and neither does
  // an entry without a material.
  for (Case oCase : {Case{pBoth, true, 0x80402010u}, Case{aMaterials[0], true, 0x804020FFu}, Case{pAlphaOnly, true, 0x00000010u},
                     Case{aMaterials[1], false, 0}, Case{nullptr, false, 0}}) {
    // A new instance for each case, so that no buffer or material of the case before can affect
    // the result.
    GFXMeshInstance oInstance;
    oInstance.SetMesh(pMesh);
    oInstance.SetMaterial(0, oCase.pMaterial);
    GFXVertexBuffer* pColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 3);
    pColors->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
    for (unsigned int v = 0; v < 3; ++v) pColors->SetColorRGBA(v, GFXColor(0x80402010u));
    pColors->Unlock();
    oInstance.SetColorVB(0, pColors);
    pColors->Release();
    oInstance.Optimize();
    ASSERT_EQ(oInstance.GetColorVB(0) != nullptr, oCase.bKept) << (oCase.pMaterial ? oCase.pMaterial->GetName().GetBuffer() : "none");
    if (!oCase.bKept) {
      EXPECT_FALSE(oInstance.HasColorVBs());
      continue;
    }
    GFXVertexBuffer* pKept = oInstance.GetColorVB(0);
    pKept->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
    // The last vertex is looked at, so a pass that treated just the first ones would show.
    EXPECT_EQ(pKept->GetColorRGBA(2).GetValue(), oCase.iColor) << oCase.pMaterial->GetName().GetBuffer();
    pKept->Unlock();
  }
  pAlphaOnly->Release();
  pBoth->Release();

  // A record older than 24 turns a material not lit dynamically into one pre-lit by the colours.
  aMaterials[1]->SetPreLightingReceiver(false);
  // The flag is cleared first, so that finding the material modified afterwards can come from the
  // load alone.
  aMaterials[1]->SetModified(false);
  Load(23, U32(0) + char(255) + Section(Str("Shape")) + Section(U32(1) + char(0xFF) + Str("Wood")) +
               Section(U32(1) + char(0xFF) + Colors(3)) + Section(U32(0)));
  EXPECT_TRUE(aMaterials[1]->IsPreLightingReceiver());
  EXPECT_EQ(aMaterials[1]->GetPreLightingType(), GFXMaterial::kPreLightingTypeVertexColors);
  EXPECT_TRUE(aMaterials[1]->HasBeenModified());
  // The colours stay because the material has been changed to use them; with Wood's former
  // settings they would have been let go.
  EXPECT_NE(pInstance->GetColorVB(0), nullptr);

  // A copy onto as many materials sets each one and counts it as it is now; onto another number it
  // takes the source's counts.
  aMaterials[0]->SetDynLightingShadowCaster(false);
  GFXMeshInstance oSource, oSameCount, oOtherCount;
  oSource.SetMaterial(0, aMaterials[0]);
  aMaterials[0]->SetDynLightingShadowCaster(true);  // after it was counted
  oSameCount.SetMaterial(0, aMaterials[1]);
  // Stone was no caster when oSource counted it but is one by now. This copy has one material, as
  // the source has, so it sets Stone anew and counts a caster; the copy below starts with no
  // materials and takes over the source's count of zero.
  ASSERT_TRUE(oSameCount.Copy(&oSource));
  EXPECT_TRUE(oSameCount.IsDynShadowCaster());
  ASSERT_TRUE(oOtherCount.Copy(&oSource));
  EXPECT_EQ(oOtherCount.GetMaterial(0), aMaterials[0]);
  EXPECT_FALSE(oOtherCount.IsDynShadowCaster());
}

TEST_F(GFXMeshInstanceTest, ColourBuffersAreFittedToTheMesh) {
  // Both entries use Stone, which is pre-lit by vertex colours. The buffers are thus wanted by
  // their materials, and what happens to them depends on their sizes alone.
  std::string const sStone = Section(U32(2) + char(0xFF) + Str("Stone") + char(0xFF) + Str("Stone"));
  // Three buffers for two subsets of 3 vertices: the first fits, the second is cut from 5 to 3
  // with the warning "fixed", and the third has no subset and is discarded.
  Load(23, U32(0) + char(255) + Section(Str("Shape")) + sStone +
               Section(U32(3) + char(0xFF) + Colors(3) + char(0xFF) + Colors(5) + char(0xFF) + Colors(3)) + Section(U32(0)));
  EXPECT_EQ(CountOf(gWarnings, "3:Invalid mesh instance vertex colors : discarded (Shape.msh)"), 1);
  EXPECT_EQ(CountOf(gWarnings, "3:Invalid mesh instance vertex colors : fixed (Shape.msh)"), 1);
  ASSERT_NE(pInstance->GetColorVB(1), nullptr);
  EXPECT_EQ(pInstance->GetColorVB(1)->GetVertexCount(), 3u);
  EXPECT_EQ(pInstance->GetColorVB(2), nullptr);

  // A buffer record of another format than colours is not taken as one.
  Load(23, U32(0) + char(255) + Section(Str("Shape")) + sStone +
               Section(U32(1) + char(0xFF) + Testing::PNTRecord({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})) + Section(U32(0)));
  EXPECT_EQ(pInstance->GetColorVB(0), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load mesh instance vertex colors (Shape.msh)"), 1);

  // A colour buffer that cannot be made is reported once by the buffer, then by the instance.
  {
    // The callback is a lambda that captures nothing, so what it writes to must be static. Being
    // static, the list outlives the test and is cleared first in case the test runs again.
    static std::vector<std::string> aErrors;
    aErrors.clear();
    Log::SetErrorCallback([](int iCategory, char const* pText) { aErrors.push_back(std::to_string(iCategory) + ":" + pText); });
    std::string const sRecord = U32(1) + char(0xFF) + Colors(3);
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(sRecord.size()), sRecord.data());
    GFXMeshInstance oStarved;
    // The record and the file are ready by now, so the one refused request falls inside the load.
    Memory::FailAllocations(1);
    // Missing colours do not fail the load: the entry is left empty and the problem is reported.
    // The warning names just ".msh" because this instance has no mesh.
    EXPECT_TRUE(oStarved.Load(oFile, 1));
    Memory::FailAllocations(0);
    Log::SetErrorCallback(nullptr);
    EXPECT_EQ(aErrors, std::vector<std::string>{"2:Not enougth memory to allocate vertex buffer"});
    EXPECT_EQ(CountOf(gWarnings, "3:Could not load mesh instance vertex colors (.msh)"), 1);
    EXPECT_EQ(oStarved.GetColorVB(0), nullptr);
  }

  // Unknown and empty mesh names keep the mesh the instance has.
  Load(23, U32(0) + char(255) + Section(Str("Nowhere")) + Section(U32(0)) + Section(U32(0)) + Section(U32(0)));
  Load(23, U32(0) + char(255) + Section(Str("")) + Section(U32(0)) + Section(U32(0)) + Section(U32(0)));
  EXPECT_EQ(pInstance->GetMesh(), pMesh);
  EXPECT_EQ(CountOf(gWarnings, "3:Trying to load a mesh instance with unknown mesh name"), 1);
  EXPECT_EQ(CountOf(gWarnings, "3:Trying to load a mesh instance with empty mesh name"), 1);
}

// Saving optimises the instance first: it lets go of what its materials do not use and of what lies
// past the mesh's subsets, and then holds what its record holds.
TEST_F(GFXMeshInstanceTest, SavingLetsGoOfWhatTheMaterialsDoNotUse) {
  auto* pAlphaOnly = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Glass"));
  pAlphaOnly->SetTextureEffectType(GFXMaterial::kTextureEffectTypeVertexAlpha);
  auto* pBoth = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Leaf"));
  pBoth->SetPreLightingReceiver(true);
  pBoth->SetTextureEffectType(GFXMaterial::kTextureEffectTypeVertexAlpha);
  auto* pCaster = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Shade"));
  pCaster->SetDynLightingShadowCaster(true);
  auto Bytes = [](File const& oFile) {
    // The size is passed along because records contain zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetStream().GetDataSize());
  };
  struct Case {
    GFXMaterial* pMaterial;
    bool bColors;
    unsigned int iColor;  // of the kept colour buffer
    bool bLightMap;
  };
  // The colour results are those of Optimize in the test above; the last column adds the lightmap,
  // which Wood alone among these materials keeps.
  Case const aCases[] = {{pBoth, true, 0x80402010u, false},
                         {aMaterials[0], true, 0x804020FFu, false},
                         {pAlphaOnly, true, 0x00000010u, false},
                         {aMaterials[1], false, 0, true},
                         {nullptr, false, 0, false}};
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pMaterial ? oCase.pMaterial->GetName().GetBuffer() : "none");
    GFXMeshInstance oInstance;
    oInstance.SetMesh(pMesh);
    oInstance.SetMaterial(0, oCase.pMaterial);
    // A material is accepted at any index and counted at once, whether or not the mesh has such a
    // subset. It is the instance's one caster, so the check before saving shows that there is a
    // count to take back.
    oInstance.SetMaterial(2, pCaster);  // past the mesh's two subsets
    for (unsigned int i : {0u, 2u}) {
      GFXVertexBuffer* pColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 3);
      pColors->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
      for (unsigned int v = 0; v < 3; ++v) pColors->SetColorRGBA(v, GFXColor(0x80402010u));
      pColors->Unlock();
      oInstance.SetColorVB(i, pColors);
      pColors->Release();
    }
    GFXVertexBuffer* pCoordinates = MakeBuffer(GFXVertexBuffer::kVertexFormatT, 3);
    oInstance.SetLightMapVB(0, pCoordinates);
    pCoordinates->Release();
    ASSERT_TRUE(oInstance.IsDynShadowCaster());

    File oSaved;
    // Saving changes the instance itself: the checks below look at oInstance, not at a loaded
    // copy. A caller that wants to keep unused buffers has to copy the instance before saving it.
    ASSERT_TRUE(oInstance.Save(oSaved));
    ASSERT_EQ(oInstance.GetColorVB(0) != nullptr, oCase.bColors);
    if (GFXVertexBuffer* pKept = oInstance.GetColorVB(0)) {
      pKept->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
      EXPECT_EQ(pKept->GetColorRGBA(2).GetValue(), oCase.iColor);
      pKept->Unlock();
    }
    EXPECT_EQ(oInstance.GetLightMapVB(0) != nullptr, oCase.bLightMap);
    EXPECT_EQ(oInstance.GetMaterial(2), nullptr);
    EXPECT_EQ(oInstance.GetColorVB(2), nullptr);
    EXPECT_FALSE(oInstance.IsDynShadowCaster()) << "the caster let go is no longer counted";
    File oAgain;
    ASSERT_TRUE(oInstance.Save(oAgain));
    EXPECT_EQ(Bytes(oSaved), Bytes(oAgain));
  }
  // The test's own reference is the last one, so no instance of the five cases kept one after
  // letting the material go.
  EXPECT_EQ(pCaster->GetRefCount(), 1u);
  pCaster->Release();
  pAlphaOnly->Release();
  pBoth->Release();
}

// A material list keeps every entry it was given up to the last index set, null ones included: a
// record read back, or an instance copied, saves the same list again.
TEST_F(GFXMeshInstanceTest, NullMaterialEntriesStayInTheList) {
  // Stone is followed by an absent entry. If trailing empty entries were dropped, the count would
  // be written as 1 and the bytes would differ.
  std::string const sRecord = U32(0) + char(255) + Section(Str("Shape")) +
                              Section(U32(2) + char(0xFF) + Str("Stone") + char(0)) + Section(U32(0)) +
                              Section(U32(0));
  Load(33, sRecord);
  // Takes the instance by non-const reference, since saving optimises it first.
  auto Saved = [](GFXMeshInstance& o) {
    File oFile;
    EXPECT_TRUE(o.Save(oFile));
    return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetStream().GetDataSize());
  };
  EXPECT_EQ(Saved(*pInstance), sRecord);
  GFXMeshInstance oCopy;
  ASSERT_TRUE(oCopy.Copy(pInstance));
  EXPECT_EQ(Saved(oCopy), sRecord);

  // Built through the setters without touching the options or the opacity. The match with the
  // record therefore also shows that a new instance starts with options 0 and opacity byte 255.
  GFXMeshInstance oBuilt;
  oBuilt.SetMesh(pMesh);
  oBuilt.SetMaterial(0, aMaterials[0]);
  oBuilt.SetMaterial(1, nullptr);
  EXPECT_EQ(Saved(oBuilt), sRecord);
}

TEST_F(GFXMeshInstanceTest, ARecordSavedLoadsBackTheSame) {
  pInstance->SetMesh(pMesh);
  pInstance->SetMaterial(0, aMaterials[0]);
  pInstance->SetMaterial(1, aMaterials[1]);
  pInstance->SetMaterial(4, aMaterials[1]);  // past the subsets: not saved
  pInstance->SetOpacity(0.5f);
  pInstance->SetRenderOption(GFXMeshInstance::kRenderOptionSortPriority, true);
  GFXVertexBuffer* pColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 3);
  pInstance->SetColorVB(0, pColors);
  pColors->Release();
  File oFile;
  ASSERT_TRUE(pInstance->Save(oFile));
  std::string const sSaved(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetStream().GetDataSize());

  GFXMeshInstance oLoaded;
  File oIn;
  oIn.GetStream().AddData(static_cast<unsigned int>(sSaved.size()), sSaved.data());
  // Save writes the layout of version 33, so its output must be loaded as that version; an older
  // number would expect other fields.
  ASSERT_TRUE(oLoaded.Load(oIn, 33));
  EXPECT_EQ(oLoaded.GetMesh(), pMesh);
  EXPECT_EQ(oLoaded.GetMaterial(0), aMaterials[0]);
  EXPECT_EQ(oLoaded.GetMaterial(1), aMaterials[1]);
  EXPECT_EQ(oLoaded.GetMaterial(4), nullptr);
  EXPECT_EQ(oLoaded.GetOpacityByte(), 127);
  EXPECT_TRUE(oLoaded.GetRenderOption(GFXMeshInstance::kRenderOptionSortPriority));
  ASSERT_NE(oLoaded.GetColorVB(0), nullptr);
  File oAgain;
  ASSERT_TRUE(oLoaded.Save(oAgain));
  // Comparing the whole record finds a difference in fields that the checks above do not ask for.
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(oAgain.GetStream().GetDataAt(0)), oAgain.GetStream().GetDataSize()), sSaved);

  // A temporary mesh has no name to save.
  auto* pTemporary = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  oLoaded.SetMesh(pTemporary);
  // The instance holds its own reference by now, so the mesh lives on until it is replaced.
  pTemporary->Release();
  File oNameless;
  ASSERT_TRUE(oLoaded.Save(oNameless));
  // Saving leaves the file's offset behind the record, so it goes back to the start before
  // loading.
  oNameless.Goto(0);
  GFXMeshInstance oThird;
  ASSERT_TRUE(oThird.Load(oNameless, 33));
  EXPECT_EQ(CountOf(gWarnings, "3:Trying to load a mesh instance with empty mesh name"), 1);

  // An empty colour buffer writes no record: it is saved as no entry, and what follows still reads.
  GFXMeshInstance oEmpty;
  GFXVertexBuffer* pNoColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 0);
  oEmpty.SetColorVB(0, pNoColors);
  // The same buffer is put in both entries, which makes two warnings when saving.
  oEmpty.SetColorVB(1, pNoColors);
  pNoColors->Release();
  oEmpty.SetOpacity(0.25f);
  File oEmptyRecord;
  ASSERT_TRUE(oEmpty.Save(oEmptyRecord));
  EXPECT_EQ(CountOf(gWarnings, "3:Could not save mesh instance vertex colors."), 2);
  oEmptyRecord.Goto(0);
  GFXMeshInstance oFourth;
  ASSERT_TRUE(oFourth.Load(oEmptyRecord, 33));
  // If an entry were marked as present with no buffer record behind it, the load would take the
  // following bytes for one and not stop at the end of the file.
  EXPECT_EQ(oEmptyRecord.GetOffset(), oEmptyRecord.GetLength());
  EXPECT_EQ(oFourth.GetColorVB(1), nullptr);
  EXPECT_EQ(oFourth.GetOpacityByte(), 63);

  GFXMeshInstance oCopy;
  // Copying from null answers false.
  EXPECT_FALSE(oCopy.Copy(nullptr));
  ASSERT_TRUE(oCopy.Copy(pInstance));
  EXPECT_EQ(oCopy.GetMaterial(1), aMaterials[1]);
  ASSERT_NE(oCopy.GetColorVB(0), nullptr);
  EXPECT_NE(oCopy.GetColorVB(0), pInstance->GetColorVB(0)) << "duplicated, not shared";
}

TEST_F(GFXMeshInstanceTest, RuntimeBuffers) {
  pInstance->SetMesh(pMesh);
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(0);
  GFXIndexBuffer* pMain = nullptr;
  ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 3, pMain));
  pMain->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
  for (unsigned int i = 0; i < 3; ++i) pMain->SetIndex(i, i);
  pMain->Unlock();
  pSubset->SetIB(pMain);
  pMain->Release();
  GFXIndexBuffer* aLevels[2] = {nullptr, nullptr};
  // The loop variable is a reference to the pointer, so that Create writes into the array.
  for (GFXIndexBuffer*& p : aLevels) ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 3, p));
  pSubset->AddLOD(aLevels[0], 0.5f);
  pSubset->AddLOD(aLevels[1], 0.25f);
  for (GFXIndexBuffer* p : aLevels) p->Release();
  // The level of detail with the lowest limit not below the screen size is taken. 0.3 is under 0.5
  // but not under 0.25, so it gets the first level; 0.6 is above both limits and gets the subset's
  // own buffer; 0.1 is under both and gets the second level.
  EXPECT_EQ(pInstance->ChooseIB(0, 0.3f), aLevels[0]);
  EXPECT_EQ(pInstance->ChooseIB(0, 0.6f), pMain);
  EXPECT_EQ(pInstance->ChooseIB(0, 0.1f), aLevels[1]);

  // The subset's vertices are all at the origin: no culling tree, no dynamic buffer.
  EXPECT_FALSE(pInstance->CreateRuntimeDynamicIB(0));
  GFXVertexBuffer* pVB = pSubset->GetVB();
  pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  // Together with vertex 0 at the origin this makes a triangle with an area, so the same call that
  // failed above can build its tree.
  pVB->SetPosition(1, 1.0f, 0.0f, 0.0f);
  pVB->SetPosition(2, 0.0f, 1.0f, 0.0f);
  pVB->Unlock();
  ASSERT_TRUE(pInstance->CreateRuntimeDynamicIB(0));
  EXPECT_TRUE(pInstance->HasRuntimeDynamicIBs());
  // Once there is a dynamic buffer, it goes before the levels of detail and the subset's own
  // buffer. It has no usable indices until it is updated for a view, so an instance drawn before
  // that would draw nothing.
  EXPECT_EQ(pInstance->ChooseIB(0, 1.0f), pInstance->GetRuntimeDynamicIB(0));
  EXPECT_EQ(pInstance->GetRuntimeDynamicIB(0)->GetUsableIndexCount(), 0u);
  GFXVertexBuffer* pBig = MakeBuffer(GFXVertexBuffer::kVertexFormatPNT, 65535);
  pMesh->GetSubsetAt(1)->SetVB(pBig);
  pBig->Release();
  EXPECT_FALSE(pInstance->CreateRuntimeDynamicIB(1)) << "65535 vertices";
  pInstance->DestroyRuntimeDynamicIBs();
  EXPECT_FALSE(pInstance->HasRuntimeDynamicIBs());

  // Without a device: no multitexturing, so a lightmap alone gives a coloured buffer of format 15.
  GFXVertexBuffer* pLightMap = MakeBuffer(GFXVertexBuffer::kVertexFormatT, 3);
  pInstance->SetLightMapVB(0, pLightMap);
  pInstance->SetLightMapTexture(nullptr);
  pLightMap->Release();
  GFXVertexBuffer* pInterleaved = pInstance->GetRuntimeInterleavedVB(0);
  ASSERT_NE(pInterleaved, pSubset->GetVB());
  EXPECT_EQ(pInterleaved->GetVertexFormat(), GFXVertexBuffer::kVertexFormatPNCT);
  pInterleaved->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  // There is no colour buffer yet, so the colour part is filled with zeros. The position checked
  // next was copied from the subset.
  EXPECT_EQ(pInterleaved->GetColorRGBA(0).GetValue(), 0u);
  EXPECT_FLOAT_EQ(pInterleaved->GetPosition(1)[0], 1.0f);
  pInterleaved->Unlock();
  // Subset 1 has neither colours nor a lightmap, so the answer is the mesh's own buffer and not a
  // copy. A caller must not write to the result as if it belonged to the instance.
  EXPECT_EQ(pInstance->GetRuntimeInterleavedVB(1), pMesh->GetSubsetAt(1)->GetVB()) << "needs none";

  GFXVertexBuffer* pRed = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 2);  // shorter than the subset
  pRed->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  pRed->SetColorRGBA(0, GFXColor(0xFF0000FFu));
  pRed->Unlock();
  pInstance->SetColorVB(0, pRed);
  pRed->Release();
  // The built buffer is kept from call to call. Clearing it makes the next call build one that
  // takes in the red colours.
  pInstance->ClearRuntimeInterleavedVB(0);
  pInterleaved = pInstance->GetRuntimeInterleavedVB(0);
  pInterleaved->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  // The bytes are read from memory directly because their order there is what is tested; here it
  // is red, green, blue, alpha.
  unsigned char const* pColor = pInterleaved->GetLockedData(0) + pInterleaved->GetColorOffset();
  EXPECT_EQ(std::vector<unsigned char>(pColor, pColor + 4), (std::vector<unsigned char>{255, 0, 0, 255}));
  pInterleaved->Unlock();

  // A mesh with a skeleton gives the instance skinning data, and no dynamic buffers.
  auto* pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
  pMesh->SetSkeleton(pSkeleton);
  pSkeleton->Release();
  // A new instance is used because the skinning data is made when the mesh is given, and the
  // fixture's instance got its mesh before the skeleton was there. The subset refused a dynamic
  // buffer below is the one that was given one above.
  GFXMeshInstance oSkinned;
  oSkinned.SetMesh(pMesh);
  EXPECT_TRUE(oSkinned.HasSkinningData());
  EXPECT_FALSE(oSkinned.HasMorphingData()) << "nothing makes morphing data, skeleton or not";
  EXPECT_EQ(oSkinned.GetMorphingData(), nullptr);
  EXPECT_FALSE(oSkinned.CreateRuntimeDynamicIB(0));
}

// The interleaved layout follows texture set 1 (T), skinning weights (W) and a lightmap buffer (L),
// T and L only with multitexturing; the lightmap coordinates go to the set after the mesh's own, and
// colours reach the buffer in the device's byte order.
TEST_F(GFXMeshInstanceTest, InterleavedBuffersTakeTheLayoutOfWhatTheSubsetAndTheDeviceHave) {
  using VB = GFXVertexBuffer;
  using Caps = GFXDevice::Caps;
  struct Case {
    VB::VertexFormat eSource;
    bool bLightMap, bMultitexture, bReversed, bBGRA;
    VB::VertexFormat eExpected;
    int iLightMapSet;  // -1: no lightmap coordinates
  };
  // In the second row the mesh has texture sets 0 and 1, so the lightmap becomes set 2 and the
  // format has three sets. With a plain PNT source just set 0 is taken, so the lightmap becomes
  // set 1. Reversed layouts change the format of one row and BGRA colours the byte order of two.
  Case const aCases[] = {
      {VB::kVertexFormatPNT2, false, true, false, false, VB::kVertexFormatPNCT2, -1},
      {VB::kVertexFormatPNT2, true, true, false, true, VB::kVertexFormatPNCT3, 2},
      {VB::kVertexFormatPNT2S, false, true, false, false, VB::kVertexFormatPNCT2S, -1},
      {VB::kVertexFormatPNT2S, true, true, false, false, VB::kVertexFormatPNCT3S, 2},
      {VB::kVertexFormatPNT, false, true, false, false, VB::kVertexFormatPNCT, -1},
      {VB::kVertexFormatPNT, false, true, true, false, VB::kVertexFormatTCNP, -1},
      {VB::kVertexFormatPNT, true, true, false, true, VB::kVertexFormatPNCT2, 1},
      {VB::kVertexFormatPNTS, false, true, false, false, VB::kVertexFormatPNCTS, -1},
      {VB::kVertexFormatPNTS, true, true, false, false, VB::kVertexFormatPNCT2S, 1},
      // Without multitexturing set 1 and the lightmap are left out.
      {VB::kVertexFormatPNT2, true, false, false, false, VB::kVertexFormatPNCT, -1},
      {VB::kVertexFormatPNT2S, true, false, false, false, VB::kVertexFormatPNCTS, -1},
  };
  // The capabilities are handed out as const, so the cast lets the test change those of the device
  // that instances ask when they build a buffer. Each row sets all three, so nothing is left from
  // the row before.
  Caps* pCaps = const_cast<Caps*>(oKernel.GetGraphicsDevice()->GetCaps());
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(testing::Message() << int(oCase.eSource) << (oCase.bLightMap ? " lightmap" : "")
                                    << (oCase.bMultitexture ? " multitexture" : "") << (oCase.bReversed ? " reversed" : "")
                                    << (oCase.bBGRA ? " BGRA" : ""));
    pCaps->Set(Caps::kMultitexture, oCase.bMultitexture);
    pCaps->Set(Caps::kReversedVertexLayouts, oCase.bReversed);
    pCaps->Set(Caps::kBGRAVertexColors, oCase.bBGRA);
    VB* pSource = MakeBuffer(oCase.eSource, 2);
    pSource->Lock(VB::kLockModeWrite, 0, 0);
    // Vertex 1 is filled and checked, not vertex 0: at vertex 0 every stride gives the same
    // address, and a wrong one would go unseen.
    pSource->SetPosition(1, 1, 2, 3);
    pSource->SetNormal(1, 0, 0, 1);
    pSource->SetTexCoord(1, 0, 0.25f, 0.5f);
    // Not every source format has a second texture set or skinning weights, so these are written
    // where the format holds them, and checked below under the same conditions.
    if (pSource->HasTexCoordInfos(1)) pSource->SetTexCoord(1, 1, 0.75f, 1.0f);
    if (pSource->HasSkinningInfos()) {
      pSource->SetSkinningWeight(1, 0, 200);
      pSource->SetSkinningMatrixIndex(1, 0, 7);
    }
    pSource->Unlock();
    pMesh->GetSubsetAt(0)->SetVB(pSource);
    // The subset keeps the buffer alive, so pSource can still be asked about its format further
    // down.
    pSource->Release();
    GFXMeshInstance oInstance;
    oInstance.SetMesh(pMesh);
    VB* pColors = MakeBuffer(VB::kVertexFormatColor, 2);
    pColors->Lock(VB::kLockModeWrite, 0, 0);
    pColors->SetColorRGBA(1, GFXColor(0x10203040u));
    pColors->Unlock();
    oInstance.SetColorVB(0, pColors);
    pColors->Release();
    if (oCase.bLightMap) {
      VB* pLightMap = MakeBuffer(VB::kVertexFormatT, 2);
      pLightMap->Lock(VB::kLockModeWrite, 0, 0);
      pLightMap->SetTexCoord(1, 0, 0.125f, 0.375f);
      pLightMap->Unlock();
      oInstance.SetLightMapVB(0, pLightMap);
      oInstance.SetLightMapTexture(nullptr);
      pLightMap->Release();
    }

    VB* pInterleaved = oInstance.GetRuntimeInterleavedVB(0);
    ASSERT_NE(pInterleaved, pMesh->GetSubsetAt(0)->GetVB());
    EXPECT_EQ(pInterleaved->GetVertexFormat(), oCase.eExpected);
    ASSERT_TRUE(pInterleaved->Lock(VB::kLockModeRead, 0, 0));
    EXPECT_TRUE(Vector3(pInterleaved->GetPosition(1)) == Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3(pInterleaved->GetNormal(1)) == Vector3(0, 0, 1));
    EXPECT_EQ(pInterleaved->GetTexCoord(1, 0)[1], 0.5f);
    if (oCase.bMultitexture && pSource->HasTexCoordInfos(1)) EXPECT_EQ(pInterleaved->GetTexCoord(1, 1)[0], 0.75f);
    if (pSource->HasSkinningInfos()) {
      EXPECT_EQ(pInterleaved->GetSkinningWeight(1, 0), 200);
      EXPECT_EQ(pInterleaved->GetSkinningMatrixIndex(1, 0), 7);
    }
    unsigned char const* pColor = pInterleaved->GetLockedData(1) + pInterleaved->GetColorOffset();
    GFXColor oStored(0x10203040u);
    std::vector<unsigned char> aRGBA = {oStored.GetR(), oStored.GetG(), oStored.GetB(), oStored.GetA()};
    std::vector<unsigned char> aExpected = aRGBA;
    // Red and blue change places while green and alpha stay: the components 10 20 30 40 are stored
    // as 30 20 10 40.
    if (oCase.bBGRA) aExpected = {aRGBA[2], aRGBA[1], aRGBA[0], aRGBA[3]};
    EXPECT_EQ(std::vector<unsigned char>(pColor, pColor + 4), aExpected);
    if (oCase.iLightMapSet >= 0) {
      EXPECT_EQ(pInterleaved->GetLightmapTexCoordIndex(), oCase.iLightMapSet);
      EXPECT_EQ(pInterleaved->GetTexCoord(1, static_cast<unsigned char>(oCase.iLightMapSet))[1], 0.375f);
    }
    pInterleaved->Unlock();
  }
}

// Buffers built for a mesh of 300 vertices must not be drawn with a mesh of 3, whichever way the
// instance is given the new mesh; culling turned on stays on for the new mesh.
TEST_F(GFXMeshInstanceTest, ANewMeshGetsRuntimeBuffersOfItsOwn) {
  GFXMesh* pBig = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  FillGridMesh(pBig, 300);
  // This mesh is registered by name because the record stores no more than the name, and loading
  // has to find the mesh by it. The big one is never saved, so a temporary mesh will do.
  GFXMesh* pSmall = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Pebble"));
  FillGridMesh(pSmall, 3);
  GFXMeshInstance oSmall;  // pre-lit by its 3 vertex colours
  oSmall.SetMesh(pSmall);
  oSmall.SetMaterial(0, aMaterials[0]);
  GFXVertexBuffer* pSmallColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 3);
  oSmall.SetColorVB(0, pSmallColors);
  pSmallColors->Release();
  File oRecord;
  ASSERT_TRUE(oSmall.Save(oRecord));

  // An assertion that fails inside one of these functions leaves that function alone, not the
  // test. The mesh is therefore checked again right after the call.
  std::vector<std::pair<char const*, std::function<void(GFXMeshInstance&)>>> const aWays = {
      {"SetMesh", [&](GFXMeshInstance& o) { o.SetMesh(pSmall); }},
      {"Copy", [&](GFXMeshInstance& o) { ASSERT_TRUE(o.Copy(&oSmall)); }},
      {"Load", [&](GFXMeshInstance& o) { oRecord.Goto(0); ASSERT_TRUE(o.Load(oRecord, 33)); }},
  };
  for (auto const& [pWay, Give] : aWays) {
    SCOPED_TRACE(pWay);
    GFXMeshInstance oInstance;
    oInstance.SetMesh(pBig);
    oInstance.SetMaterial(0, aMaterials[0]);
    GFXVertexBuffer* pColors = MakeBuffer(GFXVertexBuffer::kVertexFormatColor, 300);
    oInstance.SetColorVB(0, pColors);
    pColors->Release();
    // Both kinds of buffer are built and filled for the big mesh first. Without them there would
    // be nothing out of date for the new mesh to replace.
    ASSERT_EQ(oInstance.GetRuntimeInterleavedVB(0)->GetVertexCount(), 300u);
    ASSERT_TRUE(oInstance.CreateRuntimeDynamicIB(0));
    ASSERT_TRUE(oInstance.UpdateRuntimeDynamicIB(0, Everything(), nullptr));
    ASSERT_EQ(oInstance.GetRuntimeDynamicIB(0)->GetUsableIndexCount(), 300u);

    // The way by SetMesh leaves the instance's colour buffer of 300 vertices in place, so the new
    // interleaved buffer has to take its size from the mesh and not from the colours.
    Give(oInstance);
    ASSERT_EQ(oInstance.GetMesh(), pSmall);
    GFXVertexBuffer* pVB = oInstance.GetRuntimeInterleavedVB(0);
    ASSERT_NE(pVB, nullptr);
    EXPECT_EQ(pVB->GetVertexCount(), 3u);
    // Nothing has asked for a dynamic buffer since the mesh changed: the instance made this one
    // itself. It is filled for the view by the update that follows.
    ASSERT_TRUE(oInstance.HasRuntimeDynamicIB(0));
    EXPECT_TRUE(oInstance.UpdateRuntimeDynamicIB(0, Everything(), nullptr));
    GFXIndexBuffer* pIB = oInstance.ChooseIB(0, 1.0f);
    ASSERT_EQ(pIB, oInstance.GetRuntimeDynamicIB(0));
    EXPECT_EQ(pIB->GetIndexCount(), 3u);
    ASSERT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0));
    unsigned int iHighest = 0;
    // A buffer left from the big mesh could hold indices up to 299, which would read far past the
    // 3 vertices. The highest usable index must be 2 at most.
    for (unsigned int i = 0; i < pIB->GetUsableIndexCount(); ++i) iHighest = std::max(iHighest, pIB->GetIndex(i));
    pIB->Unlock();
    EXPECT_EQ(pIB->GetUsableIndexCount(), 3u);
    EXPECT_LT(iHighest, 3u);
  }
  pSmall->Release();
  pBig->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
