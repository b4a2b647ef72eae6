#include <gtest/gtest.h>

#include <ode/ode.h>

#include <cstdint>
#include <cstring>

#include "External/Ode/ODELibrary.h"
#include "LowLevel/Core/Memory.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

class ODELibraryTest : public Testing::MemoryBaselineTest {};

bool Aligned16(void const* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15u) == 0; }

TEST_F(ODELibraryTest, HooksHandOutCountedAlignedBlocks) {
  EXPECT_EQ(ODEAllocHook(0), nullptr);

  Testing::CounterDelta delta;
  auto* block = static_cast<unsigned char*>(ODEAllocHook(24));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(Aligned16(block));
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 28);  // the length word is charged too
  std::memset(block, 0xAB, 24);

  // The old length is read from the block: a wrong one from the caller neither over-reads nor
  // miscounts the release.
  auto* grown = static_cast<unsigned char*>(ODEReallocHook(block, 4096, 100));
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(Aligned16(grown));
  EXPECT_EQ(grown[23], 0xAB);
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 104);

  Memory::FailAllocations(1);
  EXPECT_EQ(ODEReallocHook(grown, 100, 200), nullptr);
  Memory::FailAllocations(0);
  EXPECT_EQ(grown[0], 0xAB);  // the old block stays, still counted
  EXPECT_EQ(delta.Size(), 104);

  EXPECT_EQ(ODEReallocHook(grown, 100, 0), nullptr);
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);

  void* fresh = ODEReallocHook(nullptr, 0, 8);
  ASSERT_NE(fresh, nullptr);
  ODEFreeHook(fresh, 99999);
  ODEFreeHook(nullptr, 0);
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);

  Memory::FailAllocations(1);
  EXPECT_EQ(ODEAllocHook(16), nullptr);
  Memory::FailAllocations(0);
}

TEST_F(ODELibraryTest, WorldWithBodiesLeavesTheCountersWhereTheyStarted) {
  unsigned int startCount = Memory::GetAllocCount();
  // Init installs the hooks before the library's first block: a block it took from the C heap and
  // later released through the engine's free hook would be misread.
  dSetAllocHandler(nullptr);
  dSetReallocHandler(nullptr);
  dSetFreeHandler(nullptr);
  ASSERT_TRUE(ODELibrary::Init());
  EXPECT_EQ(dGetAllocHandler(), &ODEAllocHook);
  EXPECT_EQ(dGetReallocHandler(), &ODEReallocHook);
  EXPECT_EQ(dGetFreeHandler(), &ODEFreeHook);
  // Each dynamics manager installs the hooks again; that must change nothing.
  ODELibrary::InstallAllocHooks();

  dWorldID world = dWorldCreate();
  dSpaceID space = dHashSpaceCreate(nullptr);
  dJointGroupID contacts = dJointGroupCreate(0);
  dWorldSetGravity(world, 0, 0, -9.81);
  dGeomID ground = dCreatePlane(space, 0, 0, 1, 0);
  dBodyID bodies[8];
  for (int i = 0; i < 8; ++i) {
    bodies[i] = dBodyCreate(world);
    dMass mass;
    dMassSetSphere(&mass, 1.0, 0.5);
    dBodySetMass(bodies[i], &mass);
    dBodySetPosition(bodies[i], i * 0.3, 0, 1 + i);
    dGeomID geom = i % 2 ? dCreateSphere(space, 0.5) : dCreateBox(space, 1, 1, 1);
    dGeomSetBody(geom, bodies[i]);
  }
  EXPECT_GT(Memory::GetAllocCount(), startCount) << "the library's blocks come through the hooks";

  struct Step {
    dWorldID world;
    dJointGroupID group;
  } step{world, contacts};
  auto nearCallback = [](void* data, dGeomID a, dGeomID b) {
    auto* s = static_cast<Step*>(data);
    dContact contact[4];
    std::memset(contact, 0, sizeof contact);
    int n = dCollide(a, b, 4, &contact[0].geom, sizeof(dContact));
    for (int i = 0; i < n; ++i) {
      contact[i].surface.mode = 0;
      contact[i].surface.mu = 1.0;
      dJointID j = dJointCreateContact(s->world, s->group, &contact[i]);
      dJointAttach(j, dGeomGetBody(a), dGeomGetBody(b));
    }
  };
  for (int frame = 0; frame < 120; ++frame) {
    dSpaceCollide(space, &step, nearCallback);
    dWorldQuickStep(world, 1.0 / 60.0);
    dJointGroupEmpty(contacts);
  }
  // Double-precision positions read back as the engine's floats.
  float z = static_cast<float>(dBodyGetPosition(bodies[0])[2]);
  EXPECT_LT(z, 1.0f);
  EXPECT_GT(z, 0.0f);

  dJointGroupDestroy(contacts);
  dSpaceDestroy(space);  // destroys the geoms it holds, the ground included
  (void)ground;
  dWorldDestroy(world);  // and the bodies
  ODELibrary::Close();
}

}  // namespace
}  // namespace Veldra::EngineCore
