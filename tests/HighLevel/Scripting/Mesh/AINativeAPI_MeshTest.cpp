// The native callbacks of the `mesh` package, called through the harness plug-in's table on meshes of
// a running game: a runtime mesh built vertex by vertex through its locks, index values cut to the
// buffer's index size, levels of detail, normals computed flat and averaged, the accessors that find
// no lock or no element, the usage flag read as a number, and names of meshes that are not loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// Calls the native `mesh` callbacks as rows of text, each giving a function, its arguments, the
// expected results and sometimes a tolerance, and expects an empty report back. The fixture plays
// a small level, creates one empty temporary mesh and keeps its handle as text, which Run binds to
// $m in the rows. Each test then fills that mesh, through the rows themselves or through the
// graphics classes directly, and compares what the callbacks answer. Reads and writes of vertices
// and indices need a lock taken earlier in the rows, so the order of the rows matters.
class AINativeAPI_MeshTest : public NativeRowsGame {
protected:
  // The level has to be playing before the mesh is made, and the handle text can only be formed
  // from an existing mesh. A fatal failure in an earlier step returns at once and leaves pMesh
  // null.
  void SetUp() override {
    NativeRowsGame::SetUp();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_NE(pMesh, nullptr);
    sMesh = H(Handle::kKindMesh, pMesh);
  }
  void TearDown() override {
    // pMesh is null when SetUp stopped early. The fixture's reference is dropped before the base
    // class takes down the game the mesh was created in.
    if (pMesh) pMesh->Release();
    pMesh = nullptr;
    NativeRowsGame::TearDown();
  }
  std::string Run(std::string const& sRows) { return Rows(sRows, {{"m", sMesh}}); }

  // A static buffer of 2-byte indices holding the values.
  static GFXIndexBuffer* MakeIB(std::vector<unsigned int> const& aIndices) {
    // The caller owns the returned reference and must release it. The checks are EXPECT and not
    // ASSERT because a fatal assertion cannot be used in a function that returns a value.
    GFXIndexBuffer* pIB = nullptr;
    EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, unsigned(aIndices.size()), pIB));
    EXPECT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < aIndices.size(); ++i) pIB->SetIndex(i, aIndices[i]);
    pIB->Unlock();
    return pIB;
  }

  GFXMesh* pMesh = nullptr;
  std::string sMesh;
};

TEST_F(AINativeAPI_MeshTest, ARuntimeMeshIsBuiltVertexByVertexThroughItsLocks) {
  // The subset has no levels of detail yet because it has no index buffer. Vertices 0 to 2 and 3
  // to 5 form two triangles, with corners 0 and 3 in one place and 2 and 4 in another. Vertex 6 is
  // one past the end, so it reads as nils even under a lock. The last count shows that the calls
  // on subset -1 neither added nor removed anything.
  EXPECT_EQ(Run("mesh.getSubsetCount | $m | 0 |\n"
                "mesh.addSubset | $m | true |\n"
                "mesh.getSubsetCount | $m | 1 |\n"
                "mesh.createSubsetVertexBuffer | $m, 0, 6 | true |\n"
                "mesh.getSubsetVertexCount | $m, 0 | 6 |\n"
                "mesh.getSubsetLODCount | $m, 0 | 0 |\n"
                "mesh.lockSubsetVertexBuffer | $m, 0, 2 | true |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 0, 0, 0, 0 | |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 1, 1, 0, 0 | |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 2, 0, 1, 0 | |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 3, 0, 0, 0 | |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 4, 0, 1, 0 | |\n"
                "mesh.setSubsetVertexPosition | $m, 0, 5, 0, 0, -1 | |\n"
                "mesh.setSubsetVertexTexCoord | $m, 0, 2, 0, 0.25, 0.5 | |\n"
                "mesh.getSubsetVertexPosition | $m, 0, 5 | 0, 0, -1 |\n"
                "mesh.unlockSubsetVertexBuffer | $m, 0 | |\n"
                "# after the unlock, a new lock reads what was written\n"
                "mesh.lockSubsetVertexBuffer | $m, 0, 1 | true |\n"
                "mesh.getSubsetVertexPosition | $m, 0, 1 | 1, 0, 0 |\n"
                "mesh.getSubsetVertexTexCoord | $m, 0, 2, 0 | 0.25, 0.5 |\n"
                "mesh.getSubsetVertexPosition | $m, 0, 6 | nil, nil, nil |\n"
                "mesh.unlockSubsetVertexBuffer | $m, 0 | |\n"
                "# subset -1 is 4294967295: no subset\n"
                "mesh.getSubsetVertexCount | $m, -1 | 0 |\n"
                "mesh.lockSubsetVertexBuffer | $m, -1, 2 | false |\n"
                "mesh.createSubsetVertexBuffer | $m, -1, 3 | false |\n"
                "mesh.removeSubset | $m, -1 | |\n"
                "mesh.getSubsetCount | $m | 1 |\n"),
            "");
  GFXVertexBuffer const* pVB = pMesh->GetSubsetAt(0)->GetVB();
  ASSERT_NE(pVB, nullptr);
  EXPECT_EQ(pVB->GetVertexCount(), 6u);

  // Two faces folded along the edge from (0,0,0) to (0,1,0): 30 degrees keeps each face's normal, 360
  // averages the faces at the shared corners, and so does an angle that is not a number.
  std::string const sNormals = "mesh.lockSubsetVertexBuffer | $m, 0, 1 | true |\n"
                               "mesh.getSubsetVertexNormal | $m, 0, 0 | %0 | 0.0001\n"
                               "mesh.getSubsetVertexNormal | $m, 0, 1 | 0, 0, 1 | 0.0001\n"
                               "mesh.getSubsetVertexNormal | $m, 0, 5 | -1, 0, 0 | 0.0001\n"
                               "mesh.unlockSubsetVertexBuffer | $m, 0 | |\n";
  // Works on a copy, so the %0 mark is still there for the next pass. Only corner 0 varies:
  // vertices 1 and 5 each belong to a single face and keep that face's normal at every angle.
  auto Normals = [&](char const* pCorner) {
    std::string s = sNormals;
    return s.replace(s.find("%0"), 2, pCorner);
  };
  char const* const pFlat = "0, 0, 1";
  // The face normals are (0,0,1) and (-1,0,0), 90 degrees apart, so 30 keeps them separate and 360
  // joins them. Their sum (-1,0,1) has length 1.4142135, which gives 0.70710677 for each non-zero
  // part.
  char const* const pAveraged = "-0.70710677, 0, 0.70710677";
  // The second pass at 30 puts the flat normals back, so the averaged result at 360 cannot be left
  // over from the pass with nan.
  for (auto [pAngle, pCorner] : {std::pair{"30", pFlat}, std::pair{"nan", pAveraged}, std::pair{"30", pFlat}, std::pair{"360", pAveraged}}) {
    // The normals are computed while the buffer is unlocked; the rows added after that take their
    // own read lock.
    EXPECT_EQ(Run(std::string("mesh.computeSubsetVertexNormals | $m, 0, ") + pAngle + " | |\n" + Normals(pCorner)), "") << pAngle;
  }
  EXPECT_EQ(Run("mesh.computeSubsetVertexTangents | $m, 0 | |\nmesh.updateBoundingVolumes | $m | |\n"), "");

  // Index values through the lock of a 2-byte buffer, and its one extra level.
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(0);
  GFXIndexBuffer* pIB = MakeIB({0, 1, 2, 3, 4, 5});
  GFXIndexBuffer* pLOD = MakeIB({0, 1, 2});
  // The subset's own index buffer counts as level 0, so the level count goes from 0 to 1 here and
  // AddLOD below supplies level 1.
  pSubset->SetIB(pIB);
  // 70000 does not fit in 2 bytes and keeps its low 16 bits: 70000 - 65536 = 4464. Index 6 is one
  // past the six values and reads nil, and level 1 has no indices until it is added.
  EXPECT_EQ(Run("mesh.getSubsetLODCount | $m, 0 | 1 |\n"
                "mesh.getSubsetIndexCount | $m, 0, 0 | 6 |\n"
                "mesh.getSubsetIndexCount | $m, 0, 1 | 0 |\n"
                "mesh.lockSubsetIndexBuffer | $m, 0, 0, 3 | true |\n"
                "mesh.setSubsetIndexValue | $m, 0, 0, 1, 70000 | |\n"
                "mesh.getSubsetIndexValue | $m, 0, 0, 1 | 4464 |\n"
                "mesh.getSubsetIndexValue | $m, 0, 0, 6 | nil |\n"
                "mesh.unlockSubsetIndexBuffer | $m, 0, 0 | |\n"),
            "");
  pSubset->AddLOD(pLOD, 0.5f);
  EXPECT_EQ(Run("mesh.getSubsetLODCount | $m, 0 | 2 |\n"
                "mesh.getSubsetIndexCount | $m, 0, 1 | 3 |\n"
                "mesh.getSubsetIndexCount | $m, 0, 2 | 0 |\n"),
            "");
  // These drop the test's own references, held since MakeIB.
  pIB->Release();
  pLOD->Release();
}

// On an unlocked buffer, for a component the vertex format lacks or a texture set past its sets, the
// accessors write nothing and read nils.
TEST_F(AINativeAPI_MeshTest, AccessorsWithoutALockOrAComponentTouchNothing) {
  // The order of creation fixes the numbers used in the rows: pFull is subset 0 and pColoured is
  // subset 1.
  GFXMeshSubset* pFull = pMesh->CreateSubset();
  GFXMeshSubset* pColoured = pMesh->CreateSubset();
  ASSERT_TRUE(pFull && pColoured);
  for (auto [pSubset, eFormat] : {std::pair{pFull, GFXVertexBuffer::kVertexFormatPNT}, std::pair{pColoured, GFXVertexBuffer::kVertexFormatPC}}) {
    GFXVertexBuffer* pVB = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, 2, pVB));
    pSubset->SetVB(pVB);
    // The subset keeps the buffer alive after this release, as the rows below still lock and read
    // it.
    pVB->Release();
  }
  GFXIndexBuffer* pIB = MakeIB({7, 8});
  pFull->SetIB(pIB);
  pIB->Release();
  // Read under a lock after the rejected writes: a 5 that got through to vertex 1 would show up in
  // place of these zeros.
  std::string const sUntouched = "mesh.getSubsetVertexPosition | $m, 0, 1 | 0, 0, 0 |\n"
                                 "mesh.getSubsetVertexNormal | $m, 0, 1 | 0, 0, 0 |\n"
                                 "mesh.getSubsetVertexTexCoord | $m, 0, 1, 0 | 0, 0 |\n";
  // The first eight rows run with no lock held. Index 1 later reads 8, its value from MakeIB, so
  // the unlocked write of 5 was dropped. Texture set 3 gives nils, but set 256 gives the values of
  // set 0, as a set number cut to 8 bits would (256 - 256 = 0). Subset 1 still answers for its
  // position, so its nils come from the format and not from the lock.
  EXPECT_EQ(Run("mesh.setSubsetVertexPosition | $m, 0, 1, 5, 5, 5 | |\n"
                "mesh.getSubsetVertexPosition | $m, 0, 1 | nil, nil, nil |\n"
                "mesh.setSubsetVertexNormal | $m, 0, 1, 5, 5, 5 | |\n"
                "mesh.getSubsetVertexNormal | $m, 0, 1 | nil, nil, nil |\n"
                "mesh.setSubsetVertexTexCoord | $m, 0, 1, 0, 5, 5 | |\n"
                "mesh.getSubsetVertexTexCoord | $m, 0, 1, 0 | nil, nil |\n"
                "mesh.setSubsetIndexValue | $m, 0, 0, 1, 5 | |\n"
                "mesh.getSubsetIndexValue | $m, 0, 0, 1 | nil |\n"
                "# locked: texture set 3 is not in the format, and nothing else was written\n"
                "mesh.lockSubsetVertexBuffer | $m, 0, 3 | true |\n"
                "mesh.setSubsetVertexTexCoord | $m, 0, 1, 3, 5, 5 | |\n"
                "mesh.getSubsetVertexTexCoord | $m, 0, 1, 3 | nil, nil |\n"
                "mesh.getSubsetVertexTexCoord | $m, 0, 1, 256 | 0, 0 |\n" +
                sUntouched +
                "mesh.unlockSubsetVertexBuffer | $m, 0 | |\n"
                "mesh.lockSubsetIndexBuffer | $m, 0, 0, 1 | true |\n"
                "mesh.getSubsetIndexValue | $m, 0, 0, 1 | 8 |\n"
                "mesh.unlockSubsetIndexBuffer | $m, 0, 0 | |\n"
                "# a format of positions and colours: no normal, no texture set\n"
                "mesh.lockSubsetVertexBuffer | $m, 1, 3 | true |\n"
                "mesh.setSubsetVertexNormal | $m, 1, 0, 5, 5, 5 | |\n"
                "mesh.getSubsetVertexNormal | $m, 1, 0 | nil, nil, nil |\n"
                "mesh.setSubsetVertexTexCoord | $m, 1, 0, 0, 5, 5 | |\n"
                "mesh.getSubsetVertexTexCoord | $m, 1, 0, 0 | nil, nil |\n"
                "mesh.getSubsetVertexPosition | $m, 1, 0 | 0, 0, 0 |\n"
                "mesh.unlockSubsetVertexBuffer | $m, 1 | |\n"),
            "");
}

TEST_F(AINativeAPI_MeshTest, TheUsageFlagIsANumberAndOnlyLoadedMeshesAreFound) {
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  GFXIndexBuffer* pIB = MakeIB({0, 1, 2});
  pSubset->SetIB(pIB);
  pIB->Release();
  // The flag is first set with 1, so the later false shows that passing the boolean true really
  // switches it off: read as a number, a boolean counts as 0. Index buffers behave the same way,
  // and level 1, which does not exist, answers false.
  EXPECT_EQ(Run("mesh.createSubsetVertexBuffer | $m, 0, 3 | true |\n"
                "mesh.isSubsetVertexBufferDynamic | $m, 0 | false |\n"
                "mesh.setSubsetVertexBufferDynamic | $m, 0, 1 | |\n"
                "mesh.isSubsetVertexBufferDynamic | $m, 0 | true |\n"
                "mesh.setSubsetVertexBufferDynamic | $m, 0, true | |\n"
                "mesh.isSubsetVertexBufferDynamic | $m, 0 | false |\n"
                "mesh.setSubsetIndexBufferDynamic | $m, 0, 0, 1 | |\n"
                "mesh.isSubsetIndexBufferDynamic | $m, 0, 0 | true |\n"
                "mesh.setSubsetIndexBufferDynamic | $m, 0, 0, true | |\n"
                "mesh.isSubsetIndexBufferDynamic | $m, 0, 0 | false |\n"
                "mesh.isSubsetIndexBufferDynamic | $m, 0, 1 | false |\n"),
            "");

  // A mesh saved to its file and released: its name finds nothing until the mesh is loaded again.
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // The folder has to exist before Save writes Folded.msh into it.
  oTemp.MakeFolder("run/Resources/Meshes");
  auto* pSaved = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Folded"));
  ASSERT_NE(pSaved, nullptr);
  pSaved->SetModified(true);
  // The result is kept and checked only after Release, since a failing ASSERT here would leave the
  // test with the reference still held.
  bool const bSaved = pSaved->Save();
  pSaved->Release();
  ASSERT_TRUE(bSaved);
  ASSERT_TRUE(std::filesystem::exists(oTemp.Path("run/Resources/Meshes/Folded.msh")));
  // The file is on disk by now, so nil shows that the callback looks among loaded meshes only and
  // does not read the file.
  EXPECT_EQ(Rows("mesh.getResourceHandle | \"Folded\" | nil |\n", {}), "");
  EXPECT_EQ(pFactory->SearchResource(Resource::kTypeMesh, "Folded"), nullptr) << "the call loaded nothing";
  // GetResource, unlike the search above, loads the mesh from its file. The reference is held
  // until the rows have run, so the name has a loaded mesh to find; h* accepts whatever handle
  // comes back.
  Resource* pLoaded = pFactory->GetResource(Resource::kTypeMesh, "Folded");
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(Rows("mesh.getResourceHandle | \"Folded\" | h* |\n"
                 "mesh.getResourceHandle | \"\" | nil |\n",
                 {}),
            "");
  pLoaded->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
