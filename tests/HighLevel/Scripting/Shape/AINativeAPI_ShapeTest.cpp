// The native callbacks of the `shape` package, called through the harness plug-in's table on shapes
// of a running game: colours as plug-in floats turned into bytes, subset indexes at or past the
// subset count refused without growing anything, runtime meshes and counts, map overrides and
// texture transforms, movies found only through a subset's material, skeleton joints and curves.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MovieAccess.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// Adds builders for named resources, for meshes with chosen subsets and for shape objects. The
// tests start the game with Play before using them, and then check each callback twice: through
// rows of calls and on the native mesh instance, movie or skeleton behind it.
class AINativeAPI_ShapeTest : public NativeRowsGame {
protected:
  void TearDown() override {
    // The fixture's references are given back while the game is still up; the base class takes it
    // down afterwards.
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    NativeRowsGame::TearDown();
  }
  // Creates a resource under a name, which is how the rows refer to it later, for example "Red" or
  // "Clip". The cast is unchecked, so eType must be the type constant of T. A failure is reported
  // and null returned, which is why callers assert on the result before using it.
  template <typename T>
  T* Make(Resource::Type eType, char const* pName) {
    auto* p = static_cast<T*>(oKernel.GetResourceFactory()->CreatePersistantResource(eType, pName));
    EXPECT_NE(p, nullptr) << pName;
    // A null result is kept out of the list because TearDown calls Release on each entry without
    // checking it.
    if (p) aHeld.push_back(p);
    return p;
  }
  // A mesh of subsets drawn without indices, of that many vertices each.
  GFXMesh* MakeMesh(char const* pName, std::initializer_list<unsigned int> aVertices) {
    auto* pMesh = Make<GFXMesh>(Resource::kTypeMesh, pName);
    for (unsigned int iVertices : aVertices) {
      // Starts as null so that a buffer that could not be created is recognised below and its
      // subset skipped, after the failure has been recorded.
      GFXVertexBuffer* pVB = nullptr;
      EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertices, pVB));
      if (!pVB) continue;
      // The subset has the buffer before the test drops its own reference on the next line; the
      // mesh still reports its vertices afterwards.
      pMesh->CreateSubset()->SetVB(pVB);
      pVB->Release();
    }
    return pMesh;
  }
  // With a mesh the object gets an instance of it. With null it gets shape attributes and no mesh
  // instance, the state that the rows on $bare exercise.
  Object* AddShape(GFXMesh* pMesh) {
    Object* pObject = AddRuntimeObject();
    EXPECT_TRUE(pObject->CreateShapeAttributes());
    if (pMesh) EXPECT_TRUE(pObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
    return pObject;
  }
  // The object must already have shape attributes, since they are used without a check.
  static GFXMeshInstance* InstanceOf(Object* pObject) { return pObject->GetShapeAttributes()->GetMeshInstance(); }
  // Declaring H here hides the base class's version with two arguments, so that one has to be
  // called by its qualified name.
  std::string H(Object* pObject) { return NativeRowsGame::H(Handle::kKindObject, pObject); }

  // Holds one reference for each resource made by Make, until TearDown.
  std::vector<Resource*> aHeld;
};

// Watches the number of override records throughout, because setting an override extends the list
// up to its subset index: an index accepted by mistake would show up as growth. At the end the
// last valid index, 4, is used to show that the bound is not one too low, and that material names
// are compared with regard to case.
TEST_F(AINativeAPI_ShapeTest, ColoursAreFloatsTurnedIntoBytesAndSubsetsPastTheMeshAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // Five subsets make 0 to 4 the valid indexes, so 5 is the first one past the end.
  Object* pFive = AddShape(MakeMesh("Five", {3, 3, 3, 3, 3}));
  auto* pRed = Make<GFXMaterial>(Resource::kTypeMaterial, "Red");
  ASSERT_NE(pRed, nullptr);
  GFXMeshInstance* pInstance = InstanceOf(pFive);
  // A colour is clamped to 0 and 1, multiplied by 255 and cut to a whole byte: 0.5 gives 127.5,
  // kept as 127, and 127 / 255 reads back as 0.49803922. Likewise 0.25 gives 63 and reads back as
  // 0.24705882. Overriding subset 3 also creates records for the subsets before it, so subset 1
  // answers an opacity of 0 from its unset record, while subset 4 has no record and answers the
  // default of 1.
  EXPECT_EQ(Rows("shape.setMeshOpacity | $o, 0.5 | |\n"
                 "shape.getMeshOpacity | $o | 0.49803922 | 0.000001\n"
                 "shape.setMeshOpacity | $o, 1.7 | |\n"
                 "shape.getMeshOpacity | $o | 1 |\n"
                 "shape.setMeshOpacity | $o, -3 | |\n"
                 "shape.getMeshOpacity | $o | 0 |\n"
                 "shape.overrideMeshSubsetMaterialEmissive | $o, 0, 2, 0.5, -1, 0.25 | |\n"
                 "shape.getMeshSubsetMaterialEmissiveOverride | $o, 0 | 1, 0.49803922, 0, 0.24705882 | 0.000001\n"
                 "shape.overrideMeshSubsetMaterialAmbient | $o, 3, 1, 1, 1, 1 | |\n"
                 "shape.getMeshSubsetMaterialOpacityOverride | $o, 1 | 0, 0 |\n"
                 "shape.getMeshSubsetMaterialOpacityOverride | $o, 4 | 1, 0 |\n"
                 "shape.getMeshSubsetMaterialEffectIntensityOverride | $o, 4 | 1, 0 |\n"
                 "shape.getMeshSubsetMaterialOpacityThresholdOverride | $o, 4 | 0, 0 |\n",
                 {{"o", H(pFive)}}),
            "");
  // Records 0 to 3 exist because of the ambient override on subset 3. The getters called on subset
  // 4 have not added a fifth.
  EXPECT_EQ(pInstance->GetOverridesCount(), 4u);
  // Refused: -1 (about 2^32 records) and 5, by every kind of per-subset setter; nothing grows.
  std::string sRefused;
  // Builds the same seven rows for each bad index: five setters that must do nothing and two
  // getters that must answer an empty name and zeros. Taken as an unsigned number, -1 is a huge
  // index, while 5 tests the bound itself.
  for (char const* pIndex : {"-1", "5"}) {
    std::string const s = std::string("$o, ") + pIndex;
    sRefused += "shape.setMeshSubsetMaterial | " + s + ", \"Red\" | |\n" +
                "shape.overrideMeshSubsetMaterialDiffuse | " + s + ", 1, 1, 1, 1 | |\n" +
                "shape.overrideMeshSubsetMaterialOpacity | " + s + ", 0.5, 1 | |\n" +
                "shape.overrideMeshSubsetMaterialEffectMap0 | " + s + ", \"\", 1 | |\n" +
                "shape.setMeshSubsetMaterialEffectMap1AdditionalUVScale | " + s + ", 2, 2 | |\n" +
                "shape.getMeshSubsetMaterialName | " + s + " | \"\" |\n" +
                "shape.getMeshSubsetMaterialDiffuseOverride | " + s + " | 0, 0, 0, 0 |\n";
  }
  EXPECT_EQ(Rows(sRefused, {{"o", H(pFive)}}), "");
  // Unchanged after all the refused setters, compared with the count taken before them.
  EXPECT_EQ(pInstance->GetOverridesCount(), 4u);
  // The material setter keeps its data apart from the override records, so it is checked
  // separately.
  EXPECT_EQ(pInstance->GetMaterial(5), nullptr);
  // The last subset is still taken.
  EXPECT_EQ(Rows("shape.setMeshSubsetMaterial | $o, 4, \"Red\" | |\n"
                 "shape.getMeshSubsetMaterialName | $o, 4 | \"Red\" |\n"
                 "shape.compareMeshSubsetMaterial | $o, 4, \"Red\" | true |\n"
                 "shape.compareMeshSubsetMaterial | $o, 4, \"red\" | false |\n"
                 "shape.setMeshSubsetMaterial | $o, 4, \"\" | |\n"
                 "shape.getMeshSubsetMaterialName | $o, 4 | \"\" |\n",
                 {{"o", H(pFive)}}),
            "");
}

// Compares three states that are easily confused: an object that is no shape until a runtime mesh
// is made for it, a shape without a mesh, and a shape with one.
TEST_F(AINativeAPI_ShapeTest, RuntimeMeshesCountsAndShapesWithoutAMesh) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // Starts without shape attributes; createRuntimeMesh has to supply them.
  Object* pDummy = AddRuntimeObject();
  Object* pBare = AddShape(nullptr);
  Object* pPair = AddShape(MakeMesh("Pair", {4, 5}));
  // The runtime mesh begins with no subsets, and its opacity is 1 where the shape without a mesh
  // answers 0. Triangles are counted per subset: 4 and 5 vertices give one whole triangle each, so
  // 2 in all, while dividing the 9 vertices together would give 3. The pattern h* stands for a
  // handle whose value is not compared.
  EXPECT_EQ(Rows("shape.getMeshSubsetCount | $d | 0 |\n"
                 "shape.createRuntimeMesh | $d | true |\n"
                 "shape.getMeshSubsetCount | $d | 0 |\n"
                 "shape.getMeshName | $d | \"Temporary resource\" |\n"
                 "shape.getMeshOpacity | $d | 1 |\n"
                 "shape.getMesh | $bare | nil |\n"
                 "shape.getMeshName | $bare | \"\" |\n"
                 "shape.getMeshOpacity | $bare | 0 |\n"
                 "shape.enableMeshFrustumCulling | $bare, false | |\n"
                 "shape.getMeshTriangleCount | $pair | 2 |\n"
                 "shape.getMeshVertexCount | $pair | 9 |\n"
                 "shape.getMesh | $pair | h* |\n"
                 "shape.getMeshName | $pair | \"Pair\" |\n",
                 {{"d", H(pDummy)}, {"bare", H(pBare)}, {"pair", H(pPair)}}),
            "");
  // Creating the mesh also turned the object into a shape, which its type bit records.
  EXPECT_TRUE(pDummy->GetType() & Object::kTypeShape);
  // Fatal, because the next line reads through this pointer.
  ASSERT_NE(InstanceOf(pDummy), nullptr);
  EXPECT_NE(InstanceOf(pDummy)->GetMesh(), nullptr);
}

// Subset 0 is given an override movie first and a material later, so the movie calls are tried
// both when they must find nothing and when they must reach the clip. Subset 1 stays without a
// material throughout and serves as the contrast.
TEST_F(AINativeAPI_ShapeTest, MapOverridesTextureTransformsAndMovies) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // The texture is not kept in a variable because the rows find it by its name.
  ASSERT_NE(Make<GFXTexture>(Resource::kTypeTexture, "Stone"), nullptr);
  auto* pClip = Make<MOVMovie>(Resource::kTypeMovie, "Clip");
  // Created now but not put on a subset until the rows that expect no movie have run.
  auto* pPlain = Make<GFXMaterial>(Resource::kTypeMaterial, "Plain");
  ASSERT_TRUE(pClip && pPlain);
  Object* pPair = AddShape(MakeMesh("Pair", {3, 3}));
  GFXMeshInstance* pInstance = InstanceOf(pPair);
  // The number read back after the name is the kind of the map: 1 for the texture and 4 for the
  // movie. Kind 9 is not accepted and leaves the earlier override in place. The call without a
  // subset index reaches subset 1 as well. The rotation goes in as degrees and comes out as
  // radians, so 180 reads back as 3.14159. The plain normal map getter still answers an empty
  // name, because it does not report the override.
  EXPECT_EQ(Rows("shape.getMeshSubsetMaterialEffectMap1AdditionalUVScale | $o, 1 | 1, 1 |\n"
                 "shape.getMeshSubsetMaterialEffectMap0AdditionalUVOffset | $o, 1 | 0, 0 |\n"
                 // Without the kind a name is a texture's: the movie's name finds nothing.
                 "shape.overrideMeshSubsetMaterialEffectMap0 | $o, 0, \"Clip\" | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 0 | \"\", 0 |\n"
                 "shape.overrideMeshSubsetMaterialEffectMap0 | $o, 0, \"Stone\" | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 0 | \"Stone\", 1 |\n"
                 "shape.overrideMeshSubsetMaterialEffectMap0 | $o, 0, \"Clip\", 4 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 0 | \"Clip\", 4 |\n"
                 "shape.overrideMeshSubsetMaterialEffectMap0 | $o, 0, \"Stone\", 9 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 0 | \"Clip\", 4 |\n"
                 // The kind counts only as the last argument: past it the name is a texture's again.
                 "shape.overrideMeshSubsetMaterialEffectMap0 | $o, 1, \"Clip\", 4, 0 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 1 | \"\", 0 |\n"
                 "shape.overrideMeshMaterialEffectMap0 | $o, \"Clip\", 4 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0Override | $o, 1 | \"Clip\", 4 |\n"
                 "shape.overrideMeshMaterialEffectMap1 | $o, \"Stone\" | |\n"
                 "shape.getMeshSubsetMaterialEffectMap1Override | $o, 1 | \"Stone\" |\n"
                 "shape.overrideMeshSubsetMaterialEffectMap1 | $o, 1, \"\", 7 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap1Override | $o, 1 | \"\" |\n"
                 "shape.overrideMeshSubsetMaterialNormalMap | $o, 0, \"Stone\", 1 | |\n"
                 "shape.getMeshSubsetMaterialNormalMapOverride | $o, 0 | \"Stone\" |\n"
                 "shape.getMeshSubsetMaterialNormalMap | $o, 0 | \"\", 0 |\n"
                 "shape.setMeshSubsetMaterialEffectMap0AdditionalUVRotation | $o, 0, 0.5, 0.5, 180 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0AdditionalUVRotation | $o, 0 | 0.5, 0.5, 3.14159 | 0.00001\n"
                 // Subset 0 has an override movie but no material: no movie.
                 "shape.pauseMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n"
                 "shape.stopMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n"
                 "shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor | $o, 0, 1, 0, 1, 0.5 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0MoviePlaybackProgress | $o, 0 | -1 |\n",
                 {{"o", H(pPair)}}),
            "");
  // The pause and stop rows above have not reached the clip, although it is the override on subset
  // 0.
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_FALSE(pClip->IsStopped());
  // With a material the override movie is the one driven; a stop request outlives play.
  pInstance->SetMaterial(0, pPlain);
  // Stop comes before play on purpose, to show what play does not undo. The cursor answers 0 for
  // the movie that was found and -1 for subset 1, which has no material.
  EXPECT_EQ(Rows("shape.stopMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n"
                 "shape.playMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n"
                 "shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor | $o, 0 | 0 |\n"
                 "shape.getMeshSubsetMaterialEffectMap0MoviePlaybackCursor | $o, 1 | -1 |\n",
                 {{"o", H(pPair)}}),
            "");
  // Play has cleared the pause, while the stop is still recorded, as the next check shows.
  EXPECT_FALSE(pClip->IsPaused());
  EXPECT_TRUE(pClip->IsStopped());
  // A paused movie plays again; a tolerance of 0 keys the colour exactly, any below 0 drops the key.
  EXPECT_EQ(Rows("shape.pauseMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n", {{"o", H(pPair)}}), "");
  // Checked before play is called again, so that the later change back to running is known to come
  // from that call.
  EXPECT_TRUE(pClip->IsPaused());
  EXPECT_EQ(Rows("shape.playMeshSubsetMaterialEffectMap0Movie | $o, 0 | |\n"
                 "shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor | $o, 0, 1, 0.5, 0, 0 | |\n",
                 {{"o", H(pPair)}}),
            "");
  EXPECT_FALSE(pClip->IsPaused());
  // A tolerance of 0 still counts as a key, so the flag must be set and not merely the colour
  // stored.
  EXPECT_NE(MOVMovieTestAccess::Flags(*pClip) & MOVMovieTestAccess::kFlagColorKey, 0u);
  // From the top byte down, red 1 is FF, green 0.5 is 127 or 7F after the fraction is cut, and
  // blue 0 is 00. The lowest byte is 00 here too.
  EXPECT_EQ(MOVMovieTestAccess::ColorKey(*pClip), 0xFF7F0000u);
  EXPECT_EQ(Rows("shape.setMeshSubsetMaterialEffectMap0MovieTransparentColor | $o, 0, 1, 0.5, 0, -1 | |\n",
                 {{"o", H(pPair)}}),
            "");
  // The tolerance of -1 has cleared the flag, although the call carried the same colour as before.
  EXPECT_EQ(MOVMovieTestAccess::Flags(*pClip) & MOVMovieTestAccess::kFlagColorKey, 0u);
  // The normal-map override getter writes exactly one result.
  NativeTesting::Values const aResults =
      NativeTesting::Call(VoxX::kSlot_shape_getMeshSubsetMaterialNormalMapOverride,
                          {NativeTesting::HandleOf(Handle::kKindObject, pPair), NativeTesting::Number(0.0f)});
  // The getter for effect map 0 returns a name and a kind; this one must return the name without a
  // kind after it.
  EXPECT_EQ(aResults.size(), 1u);
}

// Joints are read and overridden by name in a chosen space: 0 is the scene, 1 the parent, and 2 or
// an unknown number such as 7 the object's own. The rows form one long sequence in which later
// results depend on the state left by earlier ones, so a row cannot be moved or dropped alone.
TEST_F(AINativeAPI_ShapeTest, SkeletonJointsAndCurves) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // The skeleton needs its joints and parents before it is given to the mesh and an instance is
  // made.
  auto* pBones = Make<GFXSkeleton>(Resource::kTypeSkeleton, "Bones");
  ASSERT_NE(pBones, nullptr);
  for (char const* pJoint : {"root", "arm", "hand"}) ASSERT_TRUE(pBones->AddEmptyJoint(pJoint));
  // Joint indexes fit in a byte, which is also why index 256 in the rows below comes round to
  // joint 0.
  unsigned char iRoot = 0, iArm = 0;
  // The index is looked up by name and not assumed from the order in which the joints were added.
  ASSERT_TRUE(pBones->GetJointIndex(String("root"), iRoot));
  ASSERT_TRUE(pBones->GetJointIndex(String("arm"), iArm));
  // A joint without a parent answers an empty parent name, which the rows expect for "root".
  pBones->SetJointParent(iRoot, GFXSkeleton::kNoParent);
  // This overload takes the parent's name, so "arm" is linked to "root" without passing its index.
  pBones->SetJointParent(iArm, String("root"));
  GFXMesh* pBody = MakeMesh("Body", {3});
  // Done before AddShape so that the instance is created from a mesh that already has its
  // skeleton.
  pBody->SetSkeleton(pBones);
  Object* pSkinned = AddShape(pBody);
  // Fatal, because without skinning data the joint rows would have nothing to work on.
  ASSERT_TRUE(InstanceOf(pSkinned)->HasSkinningData());
  // Used for the curves. Its first curve runs from (0, 0, 0) to (2, 0, 0), so halfway is (1, 0, 0)
  // with a colour of 0.5. Once the end is moved to 4 the middle is at 2; the start colour (1,
  // 0.498, 0) fades to half, and the opacity, going from 1 to 0, is 0.5. The tolerance of
  // 0.0039216 is one byte step, 1 / 255.
  Object* pDummy = AddRuntimeObject();
  // Used for the last rows. The parent is put at (0, 0, 5) and the object at (1, 0, 0) within it,
  // so the root joint is at (1, 0, 0) in parent space and (1, 0, 5) in the scene. Overriding it to
  // (1, 0, 2) in parent space must then read (1, 0, 7) in the scene.
  Object* pParent = AddRuntimeObject();
  // The names at 0 and 2 are read from the skeleton, so the rows hold whatever order it keeps its
  // joints in.
  std::string const sJoint0 = pBones->GetJointNameAt(0).GetBuffer(), sJoint2 = pBones->GetJointNameAt(2).GetBuffer();
  // With the object turned 30 degrees, a joint turn of 45 in its own space reads 75 in the scene,
  // and a scene turn of 90 reads 60 in its own space. At 90 degrees about Z the joint's X axis
  // points along Y and its Y axis along minus X. A blend factor of -1 puts the joint back at (0,
  // 0, 0) and does not keep the (0, 0, 4) set before. An unknown joint answers three nils.
  EXPECT_EQ(Rows("shape.getSkeletonName | $o | \"Bones\" |\n"
                 "shape.getSkeletonJointCount | $o | 3 |\n"
                 "shape.getSkeletonJointNameAt | $o, 256 | \"" + sJoint0 + "\" |\n"
                 "shape.getSkeletonJointNameAt | $o, 2.9 | \"" + sJoint2 + "\" |\n"
                 "shape.getSkeletonJointParentJointName | $o, \"arm\" | \"root\" |\n"
                 "shape.getSkeletonJointParentJointName | $o, \"root\" | \"\" |\n"
                 "shape.getSkeletonJointTranslation | $o, \"elbow\", 2 | nil, nil, nil |\n"
                 "shape.getSkeletonJointXAxis | $o, \"elbow\", 0 | nil, nil, nil |\n"
                 // A factor past 1 is 1; below 0 is 0 and leaves the joint where it was.
                 "shape.overrideSkeletonJointTranslation | $o, \"root\", 0, 0, 4, 2, 3 | |\n"
                 "shape.getSkeletonJointTranslation | $o, \"root\", 7 | 0, 0, 4 | 0.0001\n"
                 "shape.overrideSkeletonJointTranslation | $o, \"root\", 0, 0, 9, 2, -1 | |\n"
                 "shape.getSkeletonJointTranslation | $o, \"root\", 2 | 0, 0, 0 | 0.0001\n"
                 // Rotations about one axis add up: the object turned 30 degrees, the joint 45 more.
                 "object.setRotation | $o, 0, 0, 30, 0 | |\n"
                 "shape.overrideSkeletonJointRotation | $o, \"root\", 0, 0, 45, 2, 1 | |\n"
                 "shape.getSkeletonJointRotation | $o, \"root\", 2 | 0, 0, 45 | 0.001\n"
                 "shape.getSkeletonJointRotation | $o, \"root\", 0 | 0, 0, 75 | 0.001\n"
                 "shape.overrideSkeletonJointRotation | $o, \"root\", 0, 0, 90, 0, 1 | |\n"
                 "shape.getSkeletonJointRotation | $o, \"root\", 2 | 0, 0, 60 | 0.001\n"
                 "shape.getSkeletonJointXAxis | $o, \"root\", 0 | 0, 1, 0 | 0.0001\n"
                 "shape.getSkeletonJointYAxis | $o, \"root\", 0 | -1, 0, 0 | 0.0001\n"
                 // Curves: a dummy becomes a shape with one curve, white to black at mid-way.
                 "shape.addCurve | $d, 0 | true |\n"
                 "shape.getCurveCount | $d | 1 |\n"
                 "shape.addCurvePoint | $d, 0, 0, 0, 0 | |\n"
                 "shape.addCurvePoint | $d, 0, 2, 0, 0 | |\n"
                 "shape.setCurveEndColor | $d, 0, 0, 0, 0 | |\n"
                 "shape.evaluateCurve | $d, 0, 0.5 | 1, 0, 0, 0.5, 0.5, 0.5, 1 | 0.0039216\n"
                 "shape.setCurveStartColor | $d, 0, 2, 0.5, -1 | |\n"
                 "shape.getCurveStartColor | $d, 0 | 1, 0.49803922, 0 | 0.000001\n"
                 "shape.getCurvePointCount | $d, 0 | 2 |\n"
                 "shape.getCurvePointCount | $d, 5 | 0 |\n"
                 "shape.getCurvePoint | $d, 0, 2 | 0, 0, 0 |\n"
                 "shape.getCurvePoint | $d, 3, 0 | 0, 0, 0 |\n"
                 "shape.getCurvePoint | $d, 0, 1 | 2, 0, 0 |\n"
                 // A point past the last is not set; the end made transparent ramps the opacity.
                 "shape.setCurvePoint | $d, 0, 2, 9, 9, 9 | |\n"
                 "shape.setCurvePoint | $d, 0, 1, 4, 0, 0 | |\n"
                 "shape.setCurveEndOpacity | $d, 0, 0 | |\n"
                 "shape.evaluateCurve | $d, 0, 0.5 | 2, 0, 0, 0.5, 0.24901961, 0, 0.5 | 0.0039216\n"
                 "shape.removeCurvePoint | $d, 0, 0 | |\n"
                 "shape.getCurvePointCount | $d, 0 | 1 |\n"
                 "shape.getCurvePoint | $d, 0, 0 | 4, 0, 0 |\n"
                 "shape.removeCurve | $d, 0 | |\n"
                 "shape.evaluateCurve | $d, 0, 0.5 | 0, 0, 0, 0, 0, 0, 0 |\n"
                 // Under a parent, the parent's space and the scene's differ by the parent's place.
                 "object.setTranslation | $p, 0, 0, 5, 0 | |\n"
                 "object.setParent | $o, $p, false | |\n"
                 "object.setTranslation | $o, 1, 0, 0, 1 | |\n"
                 "shape.getSkeletonJointTranslation | $o, \"root\", 1 | 1, 0, 0 | 0.0001\n"
                 "shape.getSkeletonJointTranslation | $o, \"root\", 0 | 1, 0, 5 | 0.0001\n"
                 "shape.overrideSkeletonJointTranslation | $o, \"root\", 1, 0, 2, 1, 1 | |\n"
                 "shape.getSkeletonJointTranslation | $o, \"root\", 0 | 1, 0, 7 | 0.0001\n",
                 {{"o", H(pSkinned)}, {"d", H(pDummy)}, {"p", H(pParent)}}),
            "");
}

// A mesh without a skeleton has no joints to find: joint calls do nothing.
TEST_F(AINativeAPI_ShapeTest, AShapeWithoutASkeletonHasNoJoints) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // One subset of three vertices and no SetSkeleton call, so the shape is complete except for its
  // joints.
  Object* pPlain = AddShape(MakeMesh("Plain", {3}));
  // The missing skeleton shows differently by getter: a count of 0, an empty name, and three nils
  // for a rotation. The override in between names a joint that cannot be found and must not bring
  // one into being, which the last row confirms.
  EXPECT_EQ(Rows("shape.getSkeletonJointCount | $o | 0 |\n"
                 "shape.getSkeletonJointNameAt | $o, 0 | \"\" |\n"
                 "shape.overrideSkeletonJointRotation | $o, \"root\", 0, 90, 0, 0, 1 | |\n"
                 "shape.getSkeletonJointRotation | $o, \"root\", 0 | nil, nil, nil |\n",
                 {{"o", H(pPlain)}}),
            "");
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
