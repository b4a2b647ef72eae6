// 500 spheres dropped onto a static triangle-mesh floor and stepped 1,000 times (1/120 s each) through
// a scene's dynamics world, against the same bodies, floor, surface and solver driven by the physics
// library directly. The engine also hands forces over, damps and limits velocities and records and
// interpolates every object's pose at every step; the goal is at least 0.8 of the library's speed
// (a time ratio of 1.25 or less).

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <optional>
#include <vector>

#include "BenchGame.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

namespace Veldra::Bench {
namespace {

using namespace EngineCore;

constexpr unsigned int kBodyCount = 500;
constexpr unsigned int kStepCount = 1000;
constexpr float kStep = 1.0f / 120.0f;
constexpr float kRadius = 0.5f;
constexpr float kFloorHalf = 20.0f;

Vector3 StartOf(unsigned int i) {
  return Vector3(float(int(i % 25) - 12) * 1.2f, 1.0f + float(i / 250) * 1.5f, float(int((i / 25) % 10) - 5) * 1.2f);
}

// The library alone: the same world constants, surface and solver as a scene's world.
struct BareWorld {
  dWorldID pWorld = nullptr;
  dSpaceID pSpace = nullptr;
  dJointGroupID pContacts = nullptr;
  dTriMeshDataID pFloorData = nullptr;
  std::vector<dBodyID> aBodies;
  static constexpr float kVertices[12] = {-kFloorHalf, 0, -kFloorHalf, kFloorHalf,  0, -kFloorHalf,
                                          kFloorHalf,  0, kFloorHalf,  -kFloorHalf, 0, kFloorHalf};
  // Two triangles over the four corners, wound so that their normals point up, towards the falling
  // spheres.
  static constexpr unsigned int kIndices[6] = {0, 2, 1, 0, 3, 2};

  // Nothing here initialises ODE, so this must run after the kernel has started, as
  // DynamicsSetup::Build arranges.
  void Build() {
    pWorld = dWorldCreate();
    dWorldSetContactSurfaceLayer(pWorld, 0.001);
    dWorldSetGravity(pWorld, 0, -9.81, 0);
    dWorldSetQuickStepNumIterations(pWorld, 10);
    pSpace = dHashSpaceCreate(nullptr);
    pContacts = dJointGroupCreate(0);
    pFloorData = dGeomTriMeshDataCreate();
    // Strides are in bytes: 12 for a vertex of three floats and 12 for a triangle of three
    // indices. ODE keeps pointers to these arrays instead of copying them, so they must outlive
    // the mesh; being static, they do.
    dGeomTriMeshDataBuildSingle(pFloorData, kVertices, 12, 4, kIndices, 6, 12);
    // The floor is never given a body, which makes it static.
    dCreateTriMesh(pSpace, pFloorData, nullptr, nullptr, nullptr);
    dMass oMass;
    dMassSetSphereTotal(&oMass, 1.0, kRadius);
    for (unsigned int i = 0; i < kBodyCount; ++i) {
      dBodyID b = dBodyCreate(pWorld);
      dBodySetMass(b, &oMass);
      dGeomSetBody(dCreateSphere(pSpace, kRadius), b);
      aBodies.push_back(b);
    }
  }
  // The space goes before the mesh data, because destroying it destroys the floor geometry that
  // still refers to that data. The null checks cover a world that was never built.
  ~BareWorld() {
    if (pContacts) dJointGroupDestroy(pContacts);
    if (pSpace) dSpaceDestroy(pSpace);
    if (pFloorData) dGeomTriMeshDataDestroy(pFloorData);
    if (pWorld) dWorldDestroy(pWorld);
  }
  // Called by dSpaceCollide for pairs that may touch, with the BareWorld as pData. The floor's
  // body is null, which attaches a contact to the static world.
  static void Near(void* pData, dGeomID g1, dGeomID g2) {
    auto* pSelf = static_cast<BareWorld*>(pData);
    dBodyID b1 = dGeomGetBody(g1), b2 = dGeomGetBody(g2);
    if (b1 == b2) return;
    dContact aContacts[16];
    // The stride of a whole dContact lets dCollide write straight into the geom member of each
    // element. At most 16 contacts are kept, and n is 0 when the shapes do not really touch.
    int const n = dCollide(g1, g2, 16, &aContacts[0].geom, sizeof(dContact));
    for (int i = 0; i < n; ++i) {
      // The two approximation flags make mu a friction coefficient scaled by the normal force
      // rather than a fixed force limit. Without dContactMu2 in the mode, mu serves both
      // directions and mu2 is ignored.
      aContacts[i].surface.mode = dContactBounce | dContactSoftCFM | dContactApprox1_1 | dContactApprox1_2;
      aContacts[i].surface.mu = 1.0;
      aContacts[i].surface.mu2 = 0;
      aContacts[i].surface.bounce = 0;
      aContacts[i].surface.bounce_vel = 0;
      aContacts[i].surface.soft_cfm = 0.00001;
      dJointAttach(dJointCreateContact(pSelf->pWorld, pSelf->pContacts, &aContacts[i]), b1, b2);
    }
  }
  // Puts the bodies back at their starts, at rest and unrotated, before stepping, so a run does
  // not depend on where the previous one left them.
  void Run() {
    for (unsigned int i = 0; i < kBodyCount; ++i) {
      Vector3 const v = StartOf(i);
      dBodySetPosition(aBodies[i], v.x, v.y, v.z);
      dBodySetLinearVel(aBodies[i], 0, 0, 0);
      dBodySetAngularVel(aBodies[i], 0, 0, 0);
      dQuaternion q = {1, 0, 0, 0};
      dBodySetQuaternion(aBodies[i], q);
    }
    for (unsigned int s = 0; s < kStepCount; ++s) {
      // The order matters: collision fills the joint group, the step solves those contacts, and
      // emptying the group then keeps old contacts out of the next step.
      dSpaceCollide(pSpace, this, &Near);
      dWorldQuickStep(pWorld, kStep);
      dJointGroupEmpty(pContacts);
    }
  }
};

// Owns both worlds and the kernel they run on. The constructor stores the outcome of Build in
// pFailure, null meaning success, and the destructor copes with a setup that stopped halfway.
struct DynamicsSetup {
  BenchFolder oFolder;
  bool bKernel = false;
  Scene* pScene = nullptr;
  GFXMesh* pFloorMesh = nullptr;
  std::vector<Object*> aBodies;
  std::optional<BareWorld> oBare;
  char const* pFailure = nullptr;

  DynamicsSetup() { pFailure = Build(); }
  ~DynamicsSetup() {
    if (pScene) pScene->Release();
    if (pFloorMesh) pFloorMesh->Release();
    oBare.reset();  // before the library closes with the kernel
    if (bKernel) Kernel::GetInstance()->Shutdown();
  }

  // Builds the engine's floor from BareWorld's own corners and indices, so both sides collide with
  // the same triangles. Returns null on success, otherwise the reason as text.
  char const* BuildFloor(Kernel* pKernel) {
    pFloorMesh = static_cast<GFXMesh*>(pKernel->GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    if (!pFloorMesh) return "no mesh";
    GFXMeshSubset* pSubset = pFloorMesh->CreateSubset();
    GFXVertexBuffer* pVB = nullptr;
    GFXIndexBuffer* pIB = nullptr;
    if (!pSubset || !GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pVB) ||
        !GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 6, pIB)) {
      return "no floor buffers";
    }
    if (pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < 4; ++k) pVB->SetPosition(k, BareWorld::kVertices[k * 3], 0.0f, BareWorld::kVertices[k * 3 + 2]);
      pVB->Unlock();
    }
    if (pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < 6; ++k) pIB->SetIndex(k, BareWorld::kIndices[k]);
      pIB->Unlock();
    }
    pSubset->SetVB(pVB);
    pSubset->SetIB(pIB);
    pVB->Release();
    pIB->Release();
    Object* pFloor = pScene->CreateObject(Object::kTypeShape | Object::kTypeCollider);
    if (!pFloor || !pFloor->GetShapeAttributes()->CreateMeshInstance(pFloorMesh)) return "no floor";
    // The collider's mesh is built as the object enters the scene.
    pFloor->AddRef();
    // The reference taken above keeps the object alive while it is out of the scene; it is dropped
    // once the object has been added again.
    pScene->RemoveObject(pFloor, true);
    bool const bAdded = pScene->AddObject(pFloor);
    pFloor->Release();
    // The count of static geometries confirms that the collider really was made; otherwise the
    // spheres would fall with nothing beneath them.
    return bAdded && pScene->GetDynamicsManager()->GetObjectStaticGeomCount() == 1 ? nullptr : "no floor mesh";
  }

  char const* Build() {
    if (!oFolder.IsValid()) return "no work folder";
    Kernel* pKernel = Kernel::GetInstance();
    // The result is kept in bKernel so that the destructor shuts down only a kernel that did
    // start.
    if (!(bKernel = pKernel->Init(Kernel::kModePlayer))) return "the kernel did not start";
    pKernel->SetWorkPath(oFolder.WorkPath().c_str());
    pScene = pKernel->GetSceneFactory()->GetScene("Bench");
    if (!pScene) return "no scene";
    if (char const* p = BuildFloor(pKernel)) return p;
    for (unsigned int i = 0; i < kBodyCount; ++i) {
      Object* pObject = pScene->CreateObject(0u);
      if (!pObject || !pObject->CreateDYNController()) return "no body";
      DYNController* p = pObject->GetDYNController();
      // Radius and mass match the spheres in BareWorld::Build; change them on both sides or the
      // comparison no longer holds.
      p->CreateSphereBody(kRadius);
      p->SetMass(1.0f);
      p->EnableDynamics(true);
      p->EnableCollisions(true);
      aBodies.push_back(pObject);
    }
    oBare.emplace();
    oBare->Build();
    return nullptr;
  }

  // The counterpart of BareWorld::Run: the same starts, zero velocities, step count and step
  // length, set through the objects' transforms and controllers in global space.
  void RunEngine() {
    for (unsigned int i = 0; i < kBodyCount; ++i) {
      Object* pObject = aBodies[i];
      pObject->GetTransform().SetTranslation(StartOf(i), Transform::kSpaceGlobal);
      pObject->GetTransform().ResetRotation(Transform::kSpaceGlobal);
      pObject->GetDYNController()->SetLinearVelocity(Vector3(0.0f));
      pObject->GetDYNController()->SetAngularVelocity(Vector3(0.0f));
    }
    SceneDynamicsManager* pWorld = pScene->GetDynamicsManager();
    for (unsigned int s = 0; s < kStepCount; ++s) pWorld->RunOneFrame(kStep);
  }
};

void DynamicsWorld(benchmark::State& oState) {
  // Static, so the worlds are built once, outside the timing, and reused when the library calls
  // this function again with another iteration count.
  static DynamicsSetup oSetup;
  if (oSetup.pFailure) {
    oState.SkipWithError(oSetup.pFailure);
    return;
  }
  SideBySide(
      oState,
      [&] {
        oSetup.RunEngine();
        return true;
      },
      [&] {
        oSetup.oBare->Run();
        return true;
      });
  // An item is one step of the whole world, not one body.
  oState.SetItemsProcessed(oState.iterations() * kStepCount);
}

BENCHMARK(DynamicsWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Veldra::Bench
