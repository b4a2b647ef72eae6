// Fuzz target of the animation files and the animation controller record: the first byte picks the
// reader (0: a clip file, Resources/AnimClips/Fuzz.ani; 1: a bank file, Resources/AnimBanks/Fuzz.anb;
// 2: a controller record, read with the object version of the second byte). What loads is saved,
// loaded again and saved to the same bytes. A clip that loads is also played: its channels pose a
// skinned object (joints "root" and "arm", the names the seeds use) and move the object through its
// "root" channel at cursors inside, on and past its range. A started kernel in editor mode makes the
// objects; the clip "Walk" and the bank "Moves" (holding it) are registered for the records to name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;
Object* gActor = nullptr;  // a shape with a skinned mesh and an animation controller

std::string Bytes(File const& oFile) {
  return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength());
}

void Play(AnimClip* pClip) {
  auto* pBank = static_cast<AnimBank*>(gFactory->CreateTemporaryResource(Resource::kTypeAnimBank));
  if (!pBank || !pBank->SetClip(0, pClip)) std::abort();
  AnimController* pController = gActor->GetAnimController();
  pController->SetAnimBank(pBank);
  pController->SetObjectChannel(String("root"));
  pController->ChangePlaybackLevel(1, 0.5f);
  pController->ChangePlaybackIgnoreNotAnimatedChannels(1, false);
  pController->ChangeSkeletonScale(1, 2.0f);
  float const fMin = static_cast<float>(pClip->GetKeyFrameRangeMin());
  float const fMax = static_cast<float>(pClip->GetKeyFrameRangeMax());
  for (float fCursor : {fMin, (fMin + fMax) * 0.5f, fMax, fMax + 3.0f, -1.0f}) {
    pController->SetPlaybackCursor(0, fCursor);
    pController->SetPlaybackCursor(1, fCursor + 0.25f);
    pController->RunOneFrame(0.1f, nullptr, true);
  }
  pController->SetAnimBank(nullptr);
  pBank->Release();
}

void CheckClip(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/AnimClips/Fuzz.ani", data, size);
  auto* pClip = static_cast<AnimClip*>(gFactory->GetResource(Resource::kTypeAnimClip, String("Fuzz")));
  if (!pClip) return;
  Play(pClip);
  if (!pClip->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile("Resources/AnimClips/Fuzz.ani");
  if (!pClip->Reload() || !pClip->Save() || Veldra::Fuzzing::ReadFile("Resources/AnimClips/Fuzz.ani") != sSaved) std::abort();
  pClip->Release();
}

void CheckBank(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/AnimBanks/Fuzz.anb", data, size);
  Resource* pBank = gFactory->GetResource(Resource::kTypeAnimBank, String("Fuzz"));
  if (!pBank) return;
  if (!pBank->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile("Resources/AnimBanks/Fuzz.anb");
  if (!pBank->Reload() || !pBank->Save() || Veldra::Fuzzing::ReadFile("Resources/AnimBanks/Fuzz.anb") != sSaved) std::abort();
  pBank->Release();
}

void CheckController(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return;
  unsigned char const iVersion = data[0];
  File oFile;
  if (size > 1 && !oFile.GetStream().AddData(static_cast<unsigned int>(size - 1), data + 1)) std::abort();
  AnimController oController;
  if (!oController.Load(oFile, iVersion)) std::abort();
  File oSaved;
  oController.Save(oSaved);
  oSaved.Goto(0);
  AnimController oAgain;
  oAgain.Load(oSaved, 42);
  if (oSaved.HasReadPastEnd() || oSaved.GetOffset() != oSaved.GetLength()) std::abort();
  File oSavedAgain;
  oAgain.Save(oSavedAgain);
  if (Bytes(oSavedAgain) != Bytes(oSaved)) std::abort();
}

// What the run keeps: the named clip and bank, and the actor with its skinned mesh; let go at exit.
struct Kept {
  explicit Kept(Kernel& oKernel) {
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pWalk = static_cast<AnimClip*>(pFactory->CreatePersistantResource(Resource::kTypeAnimClip, String("Walk")));
    pMoves = static_cast<AnimBank*>(pFactory->CreatePersistantResource(Resource::kTypeAnimBank, String("Moves")));
    pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
    pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
    if (!pWalk || !pMoves || !pSkeleton || !pMesh || !pMoves->SetClip(0, pWalk)) return;
    if (!pSkeleton->AddEmptyJoint(String("root")) || !pSkeleton->AddEmptyJoint(String("arm"))) return;
    unsigned char iArm = 0;
    pSkeleton->GetJointIndex(String("arm"), iArm);
    pSkeleton->SetJointParent(iArm, String("root"));
    pMesh->SetSkeleton(pSkeleton);
    pActor = oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0);
    bMade = pActor && pActor->GetShapeAttributes()->CreateMeshInstance(pMesh) && pActor->CreateAnimController();
  }
  ~Kept() {
    if (pActor) pActor->Release();
    for (Resource* p : {static_cast<Resource*>(pMesh), static_cast<Resource*>(pSkeleton), static_cast<Resource*>(pMoves),
                        static_cast<Resource*>(pWalk)}) {
      if (p) p->Release();
    }
  }
  AnimClip* pWalk = nullptr;
  AnimBank* pMoves = nullptr;
  GFXSkeleton* pSkeleton = nullptr;
  GFXMesh* pMesh = nullptr;
  Object* pActor = nullptr;
  bool bMade = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  gFactory = pKernel->GetResourceFactory();
  static Kept const oKept(*pKernel);
  if (!oKept.bMade) std::abort();
  gActor = oKept.pActor;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0: CheckClip(data + 1, size - 1); break;
    case 1: CheckBank(data + 1, size - 1); break;
    default: CheckController(data + 1, size - 1); break;
  }
  return 0;
}
