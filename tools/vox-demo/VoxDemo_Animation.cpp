// A skinned character and the clip it plays:
//   figure NAME                                 a skeleton and a skinned mesh of that name: a body with
//                                               a head on joint "body" and an arm hanging from the
//                                               shoulder on joint "arm"
//   clip NAME SKELETON JOINT FRAMES DEGREES     a clip turning the joint about Z from its rest pose by
//                                               the angle over the key frames
//   bank NAME CLIP...                           an animation bank of the clips, under IDs 0, 1...
//   character TAG MESH MATERIAL BANK AIMODEL X Y Z
//                                               an object of the mesh standing at the place, with an
//                                               animation controller on the bank and the AI model,
//                                               whose script starts the clip (playback state is not
//                                               stored)
// Every resource goes through the engine's savers.

#include "VoxDemo.h"

#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimChannel.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

// The figure's joints: the body's at its feet, the arm's at the shoulder. A mesh vertex names its
// joint by its place in the subset's joint list, which follows this order.
struct FigureJoint {
  char const* pName;
  char const* pParent;
  Vector3 oAt;  // relative to the parent
};
FigureJoint const kJoints[] = {{"body", nullptr, Vector3(0.0f)}, {"arm", "body", Vector3(0.4f, 0.9f, 0.0f)}};

// Boxes of the figure, from their lowest to their highest corner, and the joint moving each.
struct FigurePart {
  Vector3 oLow, oHigh;
  unsigned char iJoint;
};
FigurePart const kParts[] = {
    {Vector3(-0.25f, 0.0f, -0.15f), Vector3(0.25f, 1.0f, 0.15f), 0},   // body
    {Vector3(-0.15f, 1.0f, -0.15f), Vector3(0.15f, 1.3f, 0.15f), 0},   // head
    {Vector3(0.3f, 0.15f, -0.08f), Vector3(0.5f, 0.9f, 0.08f), 1},     // arm
};

struct Vertex {
  Vector3 oAt, oNormal;
  float u, v;
  unsigned char iJoint;
};

// Four corners a face, counter-clockwise seen from outside (u x v = n), two triangles.
void AddBox(FigurePart const& oPart, std::vector<Vertex>& aVertices, std::vector<unsigned int>& aIndices) {
  struct Face {
    Vector3 n, u, v;
  };
  Face const kFaces[6] = {
      {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)}, {Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}, {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
      {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},  {Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
  };
  Vector3 const c = (oPart.oLow + oPart.oHigh) * 0.5f;
  Vector3 const h = (oPart.oHigh - oPart.oLow) * 0.5f;
  for (Face const& f : kFaces) {
    unsigned int const iFirst = unsigned(aVertices.size());
    for (auto const& st : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
      Vector3 const d = f.n + f.u * st.first + f.v * st.second;
      aVertices.push_back({Vector3(c.x + d.x * h.x, c.y + d.y * h.y, c.z + d.z * h.z), f.n, (st.first + 1.0f) * 0.5f,
                           (st.second + 1.0f) * 0.5f, oPart.iJoint});
    }
    for (unsigned int i : {0u, 1u, 2u, 0u, 2u, 3u}) aIndices.push_back(iFirst + i);
  }
}

GFXSkeleton* WriteSkeleton(Build& oBuild, std::string const& sName) {
  auto* pSkeleton = static_cast<GFXSkeleton*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeSkeleton, sName.c_str()));
  if (!pSkeleton) return nullptr;
  bool bDone = true;
  for (FigureJoint const& oJoint : kJoints) bDone = bDone && pSkeleton->AddEmptyJoint(String(oJoint.pName));
  for (FigureJoint const& oJoint : kJoints) {
    unsigned char i = 0;
    bDone = bDone && pSkeleton->GetJointIndex(String(oJoint.pName), i);
    if (!bDone) break;
    pSkeleton->SetJointRelativeTranslationAt(i, oJoint.oAt);
    Vector3 oAbsolute = oJoint.oAt;
    if (oJoint.pParent) {
      pSkeleton->SetJointParent(i, String(oJoint.pParent));
      oAbsolute = oAbsolute + kJoints[0].oAt;
    }
    pSkeleton->SetJointAbsoluteTranslationAt(i, oAbsolute);
  }
  if (!bDone || !pSkeleton->Save()) {
    pSkeleton->Release();
    return nullptr;
  }
  return pSkeleton;
}

bool FillSubset(GFXMeshSubset* pSubset, GFXSkeleton const* pSkeleton) {
  std::vector<Vertex> aVertices;
  std::vector<unsigned int> aIndices;
  for (FigurePart const& oPart : kParts) AddBox(oPart, aVertices, aIndices);
  GFXVertexBuffer* pVB = nullptr;
  GFXIndexBuffer* pIB = nullptr;
  bool bDone = GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic,
                                       unsigned(aVertices.size()), pVB) &&
               pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  if (bDone) {
    for (unsigned int i = 0; i < aVertices.size(); ++i) {
      Vertex const& o = aVertices[i];
      pVB->SetPosition(i, o.oAt.x, o.oAt.y, o.oAt.z);
      pVB->SetNormal(i, o.oNormal.x, o.oNormal.y, o.oNormal.z);
      pVB->SetTexCoord(i, 0, o.u, o.v);
      for (unsigned char s = 0; s < 4; ++s) {
        pVB->SetSkinningWeight(i, s, s == 0 ? 255 : 0);
        pVB->SetSkinningMatrixIndex(i, s, s == 0 ? o.iJoint : 0);
      }
    }
    pVB->Unlock();
    pVB->CalculateSkinningMaxWeights();
  }
  bDone = bDone && GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, unsigned(aIndices.size()), pIB) &&
          pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
  if (bDone) {
    for (unsigned int i = 0; i < aIndices.size(); ++i) pIB->SetIndex(i, aIndices[i]);
    pIB->Unlock();
    pSubset->SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeTriangleList);
    pSubset->SetVB(pVB);
    pSubset->SetIB(pIB);
    for (FigureJoint const& oJoint : kJoints) bDone = bDone && pSubset->AddInfluencingJoint(String(oJoint.pName));
    pSubset->ComputeInfluencingJointsIndices(pSkeleton);
    bDone = bDone && pSubset->ComputeBoundingBox();
  }
  if (pVB) pVB->Release();
  if (pIB) pIB->Release();
  return bDone;
}

bool FigureLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 2) return oBuild.Bad(oLine, "figure NAME");
  if (!oBuild.Folder("Resources/Skeletons")) return false;
  GFXSkeleton* pSkeleton = WriteSkeleton(oBuild, oLine[1]);
  if (!pSkeleton) return oBuild.Bad(oLine, "the skeleton is not written");
  auto* pMesh = static_cast<GFXMesh*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeMesh, oLine[1].c_str()));
  bool bDone = pMesh != nullptr;
  if (pMesh) {
    pMesh->SetSkeleton(pSkeleton);
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    bDone = pSubset && FillSubset(pSubset, pSkeleton) && pMesh->Save();
    pMesh->Release();
  }
  pSkeleton->Release();
  return bDone || oBuild.Bad(oLine, "the figure's mesh is not written");
}

bool ClipLine(Build& oBuild, Line const& oLine) {
  float a[2];
  if (oLine.Size() != 6 || !Numbers(oLine, 4, 2, a) || a[0] < 2.0f) {
    return oBuild.Bad(oLine, "clip NAME SKELETON JOINT FRAMES DEGREES (at least 2 frames)");
  }
  if (!oBuild.Folder("Resources/AnimClips")) return false;
  auto* pSkeleton = static_cast<GFXSkeleton*>(oBuild.pFactory->GetResource(Resource::kTypeSkeleton, oLine[2].c_str()));
  unsigned char iJoint = 0;
  bool const bJoint = pSkeleton && pSkeleton->GetJointIndex(String(oLine[3].c_str()), iJoint);
  Vector3 const oRest = bJoint ? pSkeleton->GetJointRelativeTranslationAt(iJoint) : Vector3(0.0f);
  if (pSkeleton) pSkeleton->Release();
  if (!bJoint) return oBuild.Bad(oLine, "no such skeleton or joint");

  auto* pClip = static_cast<AnimClip*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeAnimClip, oLine[1].c_str()));
  if (!pClip) return oBuild.Bad(oLine, "the clip is refused");
  String const sJoint(oLine[3].c_str());
  bool bDone = pClip->AddChannel(sJoint);
  AnimChannel* pChannel = bDone ? pClip->GetChannel(AnimClip::ComputeChannelID(sJoint)) : nullptr;
  bDone = pChannel && pChannel->AddTrack(AnimTrack::kTypeTranslation) && pChannel->AddTrack(AnimTrack::kTypeRotation);
  if (bDone) {
    // The joint stays at its rest place and turns in three keys, so that no two keys are half a
    // turn apart (the blend takes the short arc).
    unsigned int const iEnd = unsigned(a[0]);
    AnimCurve& oMove = pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve();
    oMove.SetKeyType(AnimCurve::kKeyTypeVector3);
    bDone = oMove.AddKey(0, oRest) && oMove.AddKey(iEnd, oRest);
    AnimCurve& oTurn = pChannel->GetTrack(AnimTrack::kTypeRotation)->GetCurve();
    oTurn.SetKeyType(AnimCurve::kKeyTypeQuaternion);
    for (unsigned int iKey = 0; iKey <= 2 && bDone; ++iKey) {
      float const fAngle = a[1] * kDegrees * float(iKey) * 0.5f;
      bDone = oTurn.AddKey(iEnd * iKey / 2, Quaternion().SetAxisAngle(Vector3(0.0f, 0.0f, 1.0f), fAngle));
    }
  }
  bDone = bDone && pClip->ComputeKeyFrameRange() && pClip->Save();
  pClip->Release();
  return bDone || oBuild.Bad(oLine, "the clip is not written");
}

bool BankLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() < 3) return oBuild.Bad(oLine, "bank NAME CLIP...");
  if (!oBuild.Folder("Resources/AnimBanks")) return false;
  auto* pBank = static_cast<AnimBank*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeAnimBank, oLine[1].c_str()));
  if (!pBank) return oBuild.Bad(oLine, "the bank is refused");
  bool bDone = true;
  for (std::size_t i = 2; i < oLine.Size() && bDone; ++i) {
    auto* pClip = static_cast<AnimClip*>(oBuild.pFactory->GetResource(Resource::kTypeAnimClip, oLine[i].c_str()));
    bDone = pClip && pBank->SetClip(unsigned(i - 2), pClip);
    if (pClip) pClip->Release();
  }
  bDone = bDone && pBank->Save();
  pBank->Release();
  return bDone || oBuild.Bad(oLine, "the bank is not written (a clip missing?)");
}

bool CharacterLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 9 || !oBuild.oAIModels.count(oLine[5]) || !Numbers(oLine, 6, 3, a)) {
    return oBuild.Bad(oLine, "character TAG MESH MATERIAL BANK AIMODEL X Y Z");
  }
  Object* pObject = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(a[0], a[1], a[2]));
  if (!pObject) return false;
  auto* pBank = static_cast<AnimBank*>(oBuild.pFactory->GetResource(Resource::kTypeAnimBank, oLine[4].c_str()));
  bool bDone = pBank && pObject->CreateAnimController() && pObject->CreateAIController() &&
               pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[5]]);
  if (bDone) pObject->GetAnimController()->SetAnimBank(pBank);
  if (pBank) pBank->Release();
  bDone = oBuild.Add(pObject, oLine[1]) && bDone;
  return bDone || oBuild.Bad(oLine, "the character is not placed (no such bank?)");
}

LineKinds::Registration const oKinds({
    {"figure", Phase::kResources, &FigureLine},
    {"clip", Phase::kResources, &ClipLine},
    {"bank", Phase::kResources, &BankLine},
    {"character", Phase::kScene, &CharacterLine},
});

}  // namespace
}  // namespace VoxDemo
