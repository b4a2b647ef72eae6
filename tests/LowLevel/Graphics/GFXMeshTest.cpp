// The mesh resource: its file at every version (volumes computed where older files lack them, joint
// names turned into keys, tangents from version 8), the round trip of a full mesh to the same bytes,
// damaged files refused without reading outside what they hold, the volumes, the subset list, the
// skeleton reference and the ray and box queries.

#include "LowLevel/Graphics/GFXMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MeshRecords.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::F32;
using Testing::Header;
using Testing::IndexRecord;
using Testing::PNTRecord;
using Testing::Str;
using Testing::TangentRecord;
using Testing::U32;

// The farthest vertex from the origin is (0, 3, 0), so a sphere centred on the origin has radius
// 3, and the box ends at (2, 3, 0). The volume checks below rest on these numbers; changing a
// vertex changes them.
std::vector<std::vector<float>> const kTriangle = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};

// A subset record: flags, primitive type 0, then what follows as given.
std::string Subset(unsigned int iFlags, std::string const& sRest) { return U32(iFlags) + U32(0) + sRest; }
// The same with the bounding box that version 9 records end with.
std::string Subset9(unsigned int iFlags, std::string const& sRest) { return Subset(iFlags, sRest) + std::string(24, '\0'); }

// A mesh file of that version: sphere (v > 2) and box (v > 8) of zeros, then the subsets.
std::string MeshFile(unsigned char iVersion, std::vector<std::string> const& aSubsets, unsigned int iFlags = 0,
                     std::string const& sTail = "") {
  // The parts ahead of the subset count have fixed sizes. At version 9 they take 8 bytes of
  // header, 4 of flags, 16 of sphere and 24 of box, 52 in all, which is where the damaged-file
  // test cuts to put in a count of its own.
  std::string s = Header("MSH", iVersion) + U32(iFlags);
  if (iVersion > 2) s += F32(0) + F32(0) + F32(0) + F32(0);
  if (iVersion > 8) s += std::string(24, '\0');
  s += U32(static_cast<unsigned int>(aSubsets.size()));
  for (std::string const& sSubset : aSubsets) s += sSubset;
  // The tail comes after the last subset; with file flag 0x1 it carries the skeleton's name.
  return s + sTail;
}

// Gives each test a kernel whose work path is a temporary folder, so meshes load from and save to
// real files there. Resources the test owns go into aHeld and are released when it ends, even
// after a failed assertion has cut the test short.
class GFXMeshTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/Meshes");
    oTemp.MakeFolder("work/Resources/Skeletons");
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    // One Release per entry, done before the base fixture's TearDown. A test that pushes a
    // resource must therefore not release that same reference itself.
    for (Resource* pResource : aHeld) pResource->Release();
    KernelTest::TearDown();
  }
  // The mesh the factory loads from those bytes; null when the load fails.
  GFXMesh* LoadMesh(std::string const& sName, std::string const& sBytes) {
    // The bytes have to be on disk before the factory is asked for the name. The loops over cases
    // number their names, so that every case has a file and a resource of its own.
    oTemp.Write("work/Resources/Meshes/" + sName + ".msh", sBytes);
    auto* pMesh = static_cast<GFXMesh*>(pFactory->GetResource(Resource::kTypeMesh, sName.c_str()));
    if (pMesh) aHeld.push_back(pMesh);
    return pMesh;
  }
  // Makes a mesh in memory with no file behind it. The name decides where Save writes: "Round"
  // becomes Round.msh in the Meshes folder.
  GFXMesh* NewMesh(char const* pName) {
    auto* pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, pName));
    aHeld.push_back(pMesh);
    return pMesh;
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<Resource*> aHeld;
};

// Returns a filled buffer with one reference that belongs to the caller, who releases it once a
// subset has taken the buffer.
GFXVertexBuffer* MakeVB(GFXVertexBuffer::VertexFormat eFormat, std::vector<std::vector<float>> const& aPositions) {
  GFXVertexBuffer* pVB = nullptr;
  EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, unsigned(aPositions.size()), pVB));
  EXPECT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aPositions.size(); ++i) {
    pVB->SetPosition(i, aPositions[i].data());
    pVB->SetNormal(i, 0.0f, 0.0f, 1.0f);
    // Texture coordinates follow x and y, which gives triangles in the XY plane a mapping with
    // area, as building a tangent space needs.
    pVB->SetTexCoord(i, 0, aPositions[i][0], aPositions[i][1]);
    if (pVB->HasSkinningInfos()) {
      pVB->SetSkinningWeight(i, 0, 255);
      // Each vertex puts its full weight on one matrix, alternating: vertices 0, 1, 2, 3 use
      // matrices 0, 1, 0, 1. A subset with these vertices needs two influencing joints.
      pVB->SetSkinningMatrixIndex(i, 0, static_cast<unsigned char>(i % 2));
    }
  }
  pVB->Unlock();
  return pVB;
}

// Indices are 2 bytes each, which the device memory sum in the round trip test counts on. As with
// MakeVB, the returned reference is the caller's.
GFXIndexBuffer* MakeIB(std::vector<unsigned int> const& aIndices) {
  GFXIndexBuffer* pIB = nullptr;
  EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, unsigned(aIndices.size()), pIB));
  EXPECT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aIndices.size(); ++i) pIB->SetIndex(i, aIndices[i]);
  pIB->Unlock();
  return pIB;
}

// Saves a mesh, reloads it into the same object and saves again. Comparing the two files catches a
// field that is lost or altered on the way, even one that has no check of its own here.
TEST_F(GFXMeshTest, AFullMeshSavedAndLoadedBackSavesTheSameBytes) {
  auto* pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreatePersistantResource(Resource::kTypeSkeleton, "Bones"));
  aHeld.push_back(pSkeleton);
  ASSERT_TRUE(pSkeleton->AddEmptyJoint("hip"));
  ASSERT_TRUE(pSkeleton->AddEmptyJoint("knee"));
  pSkeleton->SetJointParent(0, GFXSkeleton::kNoParent);
  ASSERT_TRUE(pSkeleton->Save());

  GFXMesh* pMesh = NewMesh("Round");
  GFXMeshSubset* pFirst = pMesh->CreateSubset();
  GFXVertexBuffer* pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNTS, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  GFXIndexBuffer* pIB = MakeIB({0, 1, 2, 0, 2, 3});
  GFXIndexBuffer* pLOD = MakeIB({0, 1, 2});
  pFirst->SetVB(pVB);
  pFirst->SetIB(pIB);
  pFirst->AddLOD(pLOD, 0.5f);
  ASSERT_TRUE(pFirst->AddInfluencingJoint(String("hip")));
  ASSERT_TRUE(pFirst->AddInfluencingJoint(String("knee")));
  // Comes after the vertices and indices are set, since tangents are derived from them, and before
  // Save, so that they are part of the compared bytes.
  ASSERT_TRUE(pFirst->BuildTangentSpace());
  for (RefCounter* p : std::vector<RefCounter*>{pVB, pIB, pLOD}) p->Release();
  GFXMeshSubset* pSecond = pMesh->CreateSubset();
  // The second subset has vertices only, so the round trip also covers a record without indices,
  // levels, joints or tangents.
  pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNT, kTriangle);
  pSecond->SetVB(pVB);
  pVB->Release();
  pMesh->SetSkeleton(pSkeleton);

  ASSERT_TRUE(pMesh->Save());
  std::string const sSaved = oTemp.Read("work/Resources/Meshes/Round.msh");
  // pFirst and pSecond are not used past the reload; the subsets are asked for again from the
  // mesh.
  ASSERT_TRUE(pMesh->Reload());
  ASSERT_EQ(pMesh->GetSubsetCount(), 2u);
  GFXMeshSubset* pLoaded = pMesh->GetSubsetAt(0);
  EXPECT_EQ(pLoaded->GetLODCount(), 1u);
  EXPECT_FLOAT_EQ(pLoaded->GetLODScreenSize(0), 0.5f);
  // Index buffer 0 is the full mesh and level n is buffer n + 1, so the first level, with its
  // three indices, is GetIB(1).
  EXPECT_EQ(pLoaded->GetIB(1)->GetIndexCount(), 3u);
  ASSERT_EQ(pLoaded->GetInfluencingJointsCount(), 2u);
  EXPECT_EQ(pLoaded->GetInfluencingJointAt(1), Crc32::Compute("knee"));
  unsigned char iKnee = 0;
  ASSERT_TRUE(pSkeleton->GetJointIndex(String("knee"), iKnee));
  EXPECT_EQ(pLoaded->GetInfluencingJointIndexAt(1), iKnee) << "resolved against the skeleton found by name";
  EXPECT_TRUE(pLoaded->HasTangentSpace());
  EXPECT_EQ(pMesh->GetSkeleton(), pSkeleton);
  EXPECT_FALSE(pMesh->GetSubsetAt(1)->HasIB());
  ASSERT_TRUE(pMesh->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/Meshes/Round.msh"), sSaved);
  // The first subset's vertices (4 of 40 bytes), tangents (4 of 16), indices and level (6 and 3 of 2);
  // the second's 3 vertices of 32 bytes.
  EXPECT_EQ(pMesh->ComputeDeviceMemoryUsed(), 4u * 40 + 4 * 16 + 6 * 2 + 3 * 2 + 3 * 32);
  EXPECT_EQ(pMesh->ComputeSystemMemoryUsed(), 32u);
}

TEST_F(GFXMeshTest, OlderFilesLoadByTheirVersionsRules) {
  // The subset flags used in these records: 0x01 an index buffer, 0x02 levels of detail, 0x04
  // influencing joints, 0x10 tangents. Which of them take effect depends on the file's version.
  std::string const sTriangle = PNTRecord(kTriangle);
  // Version 1: each subset record ends its buffers with a name of its own, read and let go.
  GFXMesh* pFirst = LoadMesh("V1", MeshFile(1, {Subset(0x01 | 0x04, sTriangle + IndexRecord({0, 1, 2}) + Str("Body")),
                                                Subset(0, sTriangle + Str("Head"))}));
  ASSERT_NE(pFirst, nullptr);
  ASSERT_EQ(pFirst->GetSubsetCount(), 2u);
  // Flag 0x04 is set, but at version 1 the name follows the indices directly. Obeying the flag
  // would take the name's first bytes for a joint count.
  EXPECT_FALSE(pFirst->GetSubsetAt(0)->HasInfluencingJoints());
  EXPECT_EQ(pFirst->GetSubsetAt(0)->GetIB(0)->GetIndexCount(), 3u);
  // The second record is only found in its place if the first one's name was read to its exact
  // end.
  EXPECT_EQ(pFirst->GetSubsetAt(1)->GetVB()->GetVertexCount(), 3u);

  // Version 2: no volumes stored; tangent and joint flags belong to later layouts and read nothing.
  GFXMesh* pOld = LoadMesh("V2", MeshFile(2, {Subset(0x01 | 0x04 | 0x10, sTriangle + IndexRecord({0, 1, 2}))}));
  ASSERT_NE(pOld, nullptr);
  EXPECT_FALSE(pOld->GetSubsetAt(0)->HasTangentSpace());
  EXPECT_FALSE(pOld->GetSubsetAt(0)->HasInfluencingJoints());
  // The radius is the distance from the origin to (0, 3, 0): the sphere stays centred on the
  // origin and is not fitted around the triangle.
  EXPECT_FLOAT_EQ(pOld->GetBoundingSphere().GetRadius(), 3.0f);
  EXPECT_TRUE(pOld->GetBoundingSphere().GetCenter() == Vector3(0.0f));
  EXPECT_TRUE(pOld->GetBoundingBox().GetMax() == Vector3(2.0f, 3.0f, 0.0f));

  // Version 5: still no tangents and no joints, whatever the flags say.
  GFXMesh* pFive = LoadMesh("V5", MeshFile(5, {Subset(0x10 | 0x04, sTriangle)}));
  ASSERT_NE(pFive, nullptr);
  EXPECT_FALSE(pFive->GetSubsetAt(0)->HasTangentSpace());

  // Version 6 lists joint names, whose CRC-32 become the keys; saving writes the keys (version 9).
  GFXMesh* pSix = LoadMesh("V6", MeshFile(6, {Subset(0x04, sTriangle + U32(2) + Str("hip") + Str(""))}));
  ASSERT_NE(pSix, nullptr);
  GFXMeshSubset* pSubset = pSix->GetSubsetAt(0);
  ASSERT_EQ(pSubset->GetInfluencingJointsCount(), 2u);
  EXPECT_EQ(pSubset->GetInfluencingJointAt(0), Crc32::Compute("hip"));
  EXPECT_EQ(pSubset->GetInfluencingJointAt(1), 0u) << "an empty name is the CRC-32 of no bytes";
  // 0xFF is the answer for a joint without an index; this mesh has no skeleton to look the key up
  // in.
  EXPECT_EQ(pSubset->GetInfluencingJointIndexAt(0), 0xFF);
  ASSERT_TRUE(pSix->Save());
  std::string const sSaved = oTemp.Read("work/Resources/Meshes/V6.msh");
  // The version is the last of the header's 8 bytes. Saving writes the current layout, whatever
  // version the mesh was loaded from.
  EXPECT_EQ(sSaved[7], char(9));
  EXPECT_NE(sSaved.find(U32(2) + U32(Crc32::Compute("hip")) + U32(0)), std::string::npos);

  // Version 7 stores keys.
  GFXMesh* pSeven = LoadMesh("V7", MeshFile(7, {Subset(0x04, sTriangle + U32(1) + U32(1234))}));
  ASSERT_NE(pSeven, nullptr);
  EXPECT_EQ(pSeven->GetSubsetAt(0)->GetInfluencingJointAt(0), 1234u);

  // Version 8 reads tangents and keeps no stored box: the volumes are computed again.
  std::string const sEight = Header("MSH", 8) + U32(0) + F32(5) + F32(5) + F32(5) + F32(99) + U32(1) +
                             Subset(0x10, sTriangle + TangentRecord(3));
  GFXMesh* pEight = LoadMesh("V8", sEight);
  ASSERT_NE(pEight, nullptr);
  EXPECT_TRUE(pEight->GetSubsetAt(0)->HasTangentSpace());
  // The file stores a sphere at (5, 5, 5) with radius 99. Getting 3 around the origin shows that
  // the stored sphere was replaced by one computed from the vertices.
  EXPECT_FLOAT_EQ(pEight->GetBoundingSphere().GetRadius(), 3.0f);
  EXPECT_TRUE(pEight->GetBoundingSphere().GetCenter() == Vector3(0.0f));

  // A tangent buffer of another vertex count is dropped; so is a level without indices.
  GFXMesh* pNine = LoadMesh("V9", MeshFile(9, {Subset9(0x01 | 0x02 | 0x10, sTriangle + IndexRecord({0, 1, 2}) +
                                                                             TangentRecord(2) + U32(2) + F32(0.5f) +
                                                                             IndexRecord({}) + F32(0.2f) + IndexRecord({0, 1, 2}))}));
  ASSERT_NE(pNine, nullptr);
  EXPECT_FALSE(pNine->GetSubsetAt(0)->HasTangentSpace());
  // The level at 0.5 has no indices and is dropped, so the one at 0.2 moves up to index 0. Reading
  // it correctly also shows that the rejected tangents and the empty level were read to their
  // ends.
  EXPECT_EQ(pNine->GetSubsetAt(0)->GetLODCount(), 1u);
  EXPECT_FLOAT_EQ(pNine->GetSubsetAt(0)->GetLODScreenSize(0), 0.2f);
}

TEST_F(GFXMeshTest, DamagedFilesAreRefusedWithoutReadingPastThem) {
  std::string const sTriangle = PNTRecord(kTriangle);
  struct Case {
    char const* pWhat;
    std::string sFile;
  };
  // All 256 keys are really in the record, so that case is refused for the number of joints and
  // not for missing bytes.
  std::string aJoints;
  for (unsigned int i = 0; i < 256; ++i) aJoints += U32(i);
  // The large counts are chosen to wrap in 32-bit arithmetic: 0x40000000 times 4 gives 0, as does
  // 0x20000000 times 8. The cut records are still followed by the box's 24 zero bytes, so some
  // bytes remain but too few: the vertex record keeps 30, which makes 54 with the box, while three
  // vertices of 32 bytes need 96.
  Case const aCases[] = {
      {"a level count past the bytes", MeshFile(9, {Subset9(0x02, sTriangle + U32(0x40000000))})},
      {"a level whose record is cut", MeshFile(9, {Subset9(0x02, sTriangle + U32(1) + F32(0.5f) + U32(0xFFFFFFFF) + char(1) + U32(50) + char(2))})},
      {"256 joints", MeshFile(9, {Subset9(0x04, sTriangle + U32(256) + aJoints)})},
      {"a joint count past the bytes", MeshFile(9, {Subset9(0x04, sTriangle + U32(0x7FFFFFFF))})},
      {"a subset count past the bytes", MeshFile(9, {}).substr(0, 52) + U32(0x20000000)},
      {"a vertex record that is cut", MeshFile(9, {Subset9(0, sTriangle.substr(0, 30))})},
      {"a tangent record that is cut", MeshFile(9, {Subset9(0x10, sTriangle + TangentRecord(3).substr(0, 20))})},
      {"an index record that is cut", MeshFile(9, {Subset9(0x01, sTriangle + IndexRecord({0, 1, 2}).substr(0, 12))})},
  };
  int iCase = 0;
  for (Case const& oCase : aCases) {
    EXPECT_EQ(LoadMesh("Bad" + std::to_string(iCase++), oCase.sFile), nullptr) << oCase.pWhat;
  }
  // A lower bound over all the cases together, because the warnings are not cleared between them.
  EXPECT_GE(CountOf(gWarnings, "3:Mesh subset record is damaged"), 3);
}

// A buffer record that fails costs that record: the mesh loads, and what follows the record (here the
// subset's box) is read from its own place.
TEST_F(GFXMeshTest, AFailedBufferRecordCostsOnlyThatRecord) {
  std::string const sTriangle = PNTRecord(kTriangle);
  // Six different values, none of them zero, so a reader that has lost its place in the record
  // cannot arrive at the right box by chance.
  std::string const sBox = F32(-1) + F32(-2) + F32(-3) + F32(4) + F32(5) + F32(6);
  auto Sized = [](unsigned char iSize) {  // a record of format 1 with three vertices of that size
    // The data is always 3 * iSize bytes, so the record is complete and its vertex size is the
    // only thing in question.
    return U32(0xFFFFFFFF) + char(1) + U32(3) + char(iSize) + char(1) + std::string(3u * iSize, '\0');
  };
  auto Level = [](float fScreenSize, std::vector<unsigned int> const& aIndices) {
    return F32(fScreenSize) + IndexRecord(aIndices);
  };
  // What is expected after loading: the vertex count and stride, the indices in buffer 0, the
  // levels kept and whether tangents remain. A null pWarning stands for a record that is accepted.
  struct Case {
    char const* pWhat;
    unsigned int iFlags;
    std::string sRecords;
    unsigned int iVertices, iVertexSize, iIndices, iLevels;
    bool bTangents;
    char const* pWarning;
  };
  // With three vertices the valid indices are 0 to 2, so 3 and 7 are out. Format 1 has 32-byte
  // vertices: 31 is too small, 33 is not a multiple of 4, and 36 is accepted with 4 spare bytes
  // each. When the vertex record fails, the indices go too, as no vertex is left for them to point
  // at.
  Case const aCases[] = {
      {"an index past the vertices", 0x01, sTriangle + IndexRecord({0, 1, 3}), 3, 32, 0, 0, false,
       "3:Mesh subset indices reach past its 3 vertices"},
      {"indices of 3 bytes", 0x01, sTriangle + U32(0xFFFFFFFF) + char(1) + U32(2) + char(3) + "abcdef", 3, 32, 0, 0,
       false, "3:Index buffer record has an index size of 3"},
      {"a level's index past the vertices", 0x03,
       sTriangle + IndexRecord({0, 1, 2}) + U32(2) + Level(0.5f, {0, 7, 1}) + Level(0.25f, {2, 1, 0}), 3, 32, 3, 1,
       false, "3:Mesh subset indices reach past its 3 vertices"},
      {"a vertex size below its format's", 0x01, Sized(31) + IndexRecord({0, 1, 2}), 0, 0, 0, 0, false,
       "3:Vertex buffer record has a vertex size of 31 for format 1"},
      {"a vertex size above its format's", 0x01, Sized(36) + IndexRecord({0, 1, 2}), 3, 36, 3, 0, false, nullptr},
      {"a vertex size that would leave the components unaligned", 0x01, Sized(33) + IndexRecord({0, 1, 2}), 0, 0, 0,
       0, false, "3:Vertex buffer record has a vertex size of 33 for format 1"},
      {"a tangent record of another format", 0x10, sTriangle + PNTRecord(kTriangle), 3, 32, 0, 0, false,
       "3:Mesh subset record is damaged"},
      {"tangents of the tangent layout", 0x10, sTriangle + TangentRecord(3), 3, 32, 0, 0, true, nullptr},
  };
  GFXMeshSubset* pWide = nullptr;
  int iCase = 0;
  for (Case const& oCase : aCases) {
    gWarnings.clear();
    std::string const sFile = MeshFile(9, {Subset(oCase.iFlags, oCase.sRecords + sBox)});
    GFXMesh* pMesh = LoadMesh("Cost" + std::to_string(iCase++), sFile);
    ASSERT_NE(pMesh, nullptr) << oCase.pWhat;
    ASSERT_EQ(pMesh->GetSubsetCount(), 1u) << oCase.pWhat;
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(0);
    // A failed vertex record leaves an empty buffer with no vertices and stride 0, not a null
    // pointer.
    ASSERT_NE(pSubset->GetVB(), nullptr) << oCase.pWhat;
    EXPECT_EQ(pSubset->GetVB()->GetVertexCount(), oCase.iVertices) << oCase.pWhat;
    EXPECT_EQ(pSubset->GetVB()->GetVertexSize(), oCase.iVertexSize) << oCase.pWhat;
    GFXIndexBuffer* pIB = pSubset->GetIB(0);
    EXPECT_EQ(pIB ? pIB->GetIndexCount() : 0u, oCase.iIndices) << oCase.pWhat;
    // The buffer exists whenever flag 0x01 was set, even if its record failed. Code that needs
    // indices has to look at the count, not only at the pointer.
    EXPECT_EQ(pIB != nullptr, (oCase.iFlags & 0x01) != 0) << oCase.pWhat;
    ASSERT_EQ(pSubset->GetLODCount(), oCase.iLevels) << oCase.pWhat;
    if (oCase.iLevels) EXPECT_EQ(pSubset->GetLODScreenSize(0), 0.25f) << oCase.pWhat;
    EXPECT_EQ(pSubset->HasTangentSpace(), oCase.bTangents) << oCase.pWhat;
    EXPECT_TRUE(pSubset->GetBoundingBox().GetMin().IsEqualTo(Vector3(-1, -2, -3), 1e-6f)) << oCase.pWhat;
    EXPECT_TRUE(pSubset->GetBoundingBox().GetMax().IsEqualTo(Vector3(4, 5, 6), 1e-6f)) << oCase.pWhat;
    EXPECT_EQ(CountOf(gWarnings, oCase.pWarning ? oCase.pWarning : "-"), oCase.pWarning ? 1 : 0) << oCase.pWhat;
    // Only the case with a stride of 36 gets here. The pointer stays valid after the loop because
    // aHeld keeps its mesh alive.
    if (oCase.iVertexSize > 32) pWide = pSubset;
  }

  // Vertices taken whole out of the wider buffer fit one of the format's own stride.
  ASSERT_NE(pWide, nullptr);
  // The vertices move to a new buffer, read in steps of 36 bytes and written in steps of 32. Using
  // one stride for both would garble them or run past an end.
  pWide->RemoveIB();
  EXPECT_EQ(pWide->GetIB(0), nullptr);
  ASSERT_EQ(pWide->GetVB()->GetVertexCount(), 3u);
  EXPECT_EQ(pWide->GetVB()->GetVertexSize(), 32);
}

TEST_F(GFXMeshTest, AMissingSkeletonLeavesTheMeshWithoutOne) {
  // File flag 0x1 announces a skeleton name in the tail. Failing to load it costs a warning and
  // the reference, not the mesh.
  GFXMesh* pMesh = LoadMesh("Skinned", MeshFile(9, {Subset9(0, PNTRecord(kTriangle))}, 0x1, Str("Nowhere")));
  ASSERT_NE(pMesh, nullptr);
  EXPECT_FALSE(pMesh->HasSkeleton());
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load skeleton"), 1);

  GFXMesh* pEmpty = LoadMesh("Empty", MeshFile(9, {}));
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Mesh 'Empty' has no subsets"), 1);
  EXPECT_TRUE(pEmpty->GetBoundingBox().IsZero());
  EXPECT_FLOAT_EQ(pEmpty->GetBoundingSphere().GetRadius(), 0.0f);
}

TEST_F(GFXMeshTest, VolumesAndSubsetList) {
  GFXMesh* pMesh = NewMesh("Volumes");
  pMesh->ComputeBoundingVolumes();
  EXPECT_EQ(CountOf(gWarnings, "0:Mesh 'Volumes' has no subsets"), 1);
  // With no vertex to grow it, the box keeps its starting values, minimum above maximum, and the
  // radius its floor of 0.01.
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMin() == Vector3(9999999.0f));
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMax() == Vector3(-9999999.0f));
  EXPECT_FLOAT_EQ(pMesh->GetBoundingSphere().GetRadius(), 0.01f);

  // Saved so, it loads back with zero volumes.
  GFXMesh* pEmpty = NewMesh("Empty");
  ASSERT_TRUE(pEmpty->Save());
  std::string const sEmpty = oTemp.Read("work/Resources/Meshes/Empty.msh");
  // The pattern runs from the radius through the whole minimum to the first number of the maximum,
  // which also pins down the order in which they are stored.
  EXPECT_NE(sEmpty.find(F32(0.01f) + F32(9999999.0f) + F32(9999999.0f) + F32(9999999.0f) + F32(-9999999.0f)),
            std::string::npos);
  ASSERT_TRUE(pEmpty->Reload());
  EXPECT_EQ(CountOf(gWarnings, "3:Mesh 'Empty' has no subsets"), 1);
  EXPECT_EQ(pEmpty->GetBoundingSphere().GetRadius(), 0.0f);
  EXPECT_TRUE(pEmpty->GetBoundingBox().GetMin() == Vector3(0.0f));
  EXPECT_TRUE(pEmpty->GetBoundingBox().GetMax() == Vector3(0.0f));

  GFXMeshSubset* aSubsets[3];
  for (GFXMeshSubset*& p : aSubsets) p = pMesh->CreateSubset();
  GFXVertexBuffer* pTiny = MakeVB(GFXVertexBuffer::kVertexFormatPNT, {{0.001f, 0, 0}, {0, 0.002f, 0}, {0, 0, 0}});
  // Only the middle subset gets vertices; the other two must be passed over when the volumes are
  // computed. The farthest vertex lies 0.002 from the origin, below the floor.
  aSubsets[1]->SetVB(pTiny);
  pTiny->Release();
  pMesh->ComputeBoundingVolumes();
  EXPECT_FLOAT_EQ(pMesh->GetBoundingSphere().GetRadius(), 0.01f) << "vertices within 0.01 of the origin";
  // Index 3 is one past the last subset, and the call changes nothing. Removing index 0 afterwards
  // moves the others down in their order.
  pMesh->DestroySubsetAt(3);
  EXPECT_EQ(pMesh->GetSubsetCount(), 3u);
  pMesh->DestroySubsetAt(0);
  ASSERT_EQ(pMesh->GetSubsetCount(), 2u);
  EXPECT_EQ(pMesh->GetSubsetAt(0), aSubsets[1]);
  EXPECT_EQ(pMesh->GetSubsetAt(1), aSubsets[2]);
  EXPECT_FALSE(pMesh->Save()) << "a subset without vertices writes no record";
  EXPECT_FALSE(oTemp.Exists("work/Resources/Meshes/Volumes.msh"));

  auto* pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
  aHeld.push_back(pSkeleton);
  pMesh->SetSkeleton(pSkeleton);
  pMesh->SetSkeleton(pSkeleton);
  // One reference is the test's and one the mesh's: setting the same skeleton twice must not count
  // it twice.
  EXPECT_EQ(pSkeleton->GetRefCount(), 2u);
  EXPECT_TRUE(pMesh->HasSkeleton());
  pMesh->SetSkeleton(nullptr);
  EXPECT_FALSE(pMesh->HasSkeleton());
  EXPECT_EQ(pSkeleton->GetRefCount(), 1u);
}

TEST_F(GFXMeshTest, OptimizingIndexesWeldsAndPrunesEverySubset) {
  GFXMesh* pMesh = NewMesh("Optimized");
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  // Two triangles sharing an edge, unindexed; every vertex weighs on matrix 0 or 1 of three joints.
  GFXVertexBuffer* pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNTS, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  // Replaces the alternating matrices from MakeVB with matrix 0 throughout. Vertices 0 and 3 share
  // a position but would otherwise differ in matrix and not weld, and joints 2 and 3 now influence
  // nothing.
  for (unsigned int i = 0; i < 6; ++i) pVB->SetSkinningMatrixIndex(i, 0, 0);
  pVB->Unlock();
  pSubset->SetVB(pVB);
  pVB->Release();
  for (unsigned int iKey : {1u, 2u, 3u}) pSubset->AddInfluencingJoint(iKey);
  EXPECT_TRUE(pMesh->Optimize());
  EXPECT_TRUE(pMesh->HasBeenModified());
  ASSERT_NE(pSubset->GetIB(), nullptr);
  EXPECT_EQ(pSubset->GetIB()->GetIndexCount(), 6u);
  // Of the six vertices, 3 repeats 0 and 4 repeats 2, which leaves four, while the two triangles
  // still take six indices.
  EXPECT_EQ(pSubset->GetVB()->GetVertexCount(), 4u);
  ASSERT_EQ(pSubset->GetInfluencingJointsCount(), 1u);
  EXPECT_EQ(pSubset->GetInfluencingJointAt(0), 1u);
}

TEST_F(GFXMeshTest, RayQueriesListFrontHitsOnly) {
  GFXMesh* pMesh = NewMesh("Rays");
  // Two triangles facing +Z (counter-clockwise seen from +Z) and a trailing vertex of no triangle.
  GFXVertexBuffer* pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNT,
                                {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 0}});
  pMesh->CreateSubset()->SetVB(pVB);
  pVB->Release();
  // The ray query tests the bounding sphere first, so the volumes have to be computed before it.
  pMesh->ComputeBoundingVolumes();

  Array<unsigned int> aSubsets;
  EXPECT_FALSE(pMesh->SearchIntersectingSubsets(Ray3(Vector3(0, 0, -5), Vector3(0, 0, 5)), aSubsets, nullptr, nullptr))
      << "from behind";
  EXPECT_EQ(aSubsets.GetCount(), 0u);
  ASSERT_TRUE(pMesh->SearchIntersectingSubsets(Ray3(Vector3(0, 0, 5), Vector3(0, 0, -5)), aSubsets, nullptr, nullptr));
  EXPECT_EQ(aSubsets.GetCount(), 1u) << "listed once without the optional lists";

  Array<float> aDistances;
  Array<unsigned int> aTriangles;
  // Emptied so that the count below comes from the next query alone.
  aSubsets.RemoveAll();
  ASSERT_TRUE(pMesh->SearchIntersectingSubsets(Ray3(Vector3(0, 0, 5), Vector3(0, 0, -5)), aSubsets, &aDistances, &aTriangles));
  // With the optional lists given there is one entry per triangle hit, and the same position in
  // all three lists describes the same hit.
  ASSERT_EQ(aSubsets.GetCount(), 2u);
  // Distances are squared: the ray starts at z = 5 and meets the triangles at z = 0 and z = -1, so
  // 5 * 5 = 25 and 6 * 6 = 36.
  EXPECT_FLOAT_EQ(aDistances[0], 25.0f);
  EXPECT_FLOAT_EQ(aDistances[1], 36.0f);
  EXPECT_EQ(aTriangles[1], 1u);
  EXPECT_FALSE(pMesh->SearchIntersectingSubsets(Ray3(Vector3(0, 0, 50), Vector3(0, 0, 40)), aSubsets, nullptr, nullptr))
      << "ends before the sphere";

  Array<Vector3> aCorners;
  // The box reaches from z = -0.5 to 0.5 and so touches only the first triangle. The trailing
  // vertex at the origin lies inside it too, but belongs to no triangle and adds no corner.
  ASSERT_TRUE(pMesh->SearchIntersectingTriangles(Box(Vector3(-0.1f, -0.1f, -0.5f), Vector3(0.1f, 0.1f, 0.5f)), aCorners));
  ASSERT_EQ(aCorners.GetCount(), 3u);
  EXPECT_TRUE(aCorners[2] == Vector3(0, 1, 0));
}

}  // namespace
}  // namespace Veldra::EngineCore
