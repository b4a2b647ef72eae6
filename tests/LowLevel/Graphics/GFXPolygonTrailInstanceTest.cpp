// The trail: segments recorded at the trail's step (the remainder dropped), aged and dropped round
// the ring, the tip following the anchors, pause, stop and the record; and the drawable curve's
// copies.

#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {
namespace {

class GFXPolygonTrailInstanceTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pTrail = static_cast<GFXPolygonTrail*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTrail, "Ribbon"));
    ASSERT_NE(pTrail, nullptr);
    pTrail->SetUseAutoStart(true);
  }
  void TearDown() override {
    pTrail->Release();
    KernelTest::TearDown();
  }
  GFXPolygonTrail* pTrail = nullptr;
};

TEST_F(GFXPolygonTrailInstanceTest, SegmentsAreRecordedAtTheStepAndDroppedWithAge) {
  pTrail->SetSegmentGenerationStep(0.1f);
  pTrail->SetSegmentLifeTime(10.0f);
  GFXPolygonTrailInstance o;
  EXPECT_TRUE(o.GetAnchorPosition1() == Vector3(0.0f, 0.0f, -1.0f));
  o.SetPolygonTrail(pTrail);
  o.RunOneFrame(0.04f);  // makes the ring
  EXPECT_EQ(o.GetSegmentCount(), 32);
  // Frames of 0.04 s: 0.12 s passes the 0.1 s step, and the remainder is dropped.
  std::vector<unsigned short> aCounts;
  for (int i = 0; i < 9; ++i) {
    o.RunOneFrame(0.04f);
    aCounts.push_back(o.GetSegmentAliveCount());
  }
  EXPECT_EQ(aCounts, (std::vector<unsigned short>{0, 0, 1, 1, 1, 2, 2, 2, 3}));

  // The newest follows the anchors, in the parent's scene space; older ones stay.
  Transform oParent;
  oParent.SetTranslation(0.0f, 0.0f, 5.0f, Transform::kSpaceGlobal);
  o.SetParentTransform(&oParent);
  o.SetAnchorPosition0(Vector3(1.0f, 0.0f, 0.0f));
  o.RunOneFrame(0.01f);
  GFXPolygonTrailSegment const* p = o.GetSegmentList();
  unsigned int const iNewest = (o.GetSegmentAliveFirst() + o.GetSegmentAliveCount() - 1) % o.GetSegmentCount();
  EXPECT_TRUE(p[iNewest].oPoint0 == Vector3(1.0f, 0.0f, 5.0f));
  EXPECT_TRUE(p[o.GetSegmentAliveFirst()].oPoint0 == Vector3(0.0f));

  // Pause freezes the tip and records nothing; segments go on ageing.
  o.Pause();
  EXPECT_EQ(p[iNewest].iFrozen, 1);
  unsigned short const iAlive = o.GetSegmentAliveCount();
  o.SetAnchorPosition0(Vector3(9.0f));
  for (int i = 0; i < 10; ++i) o.RunOneFrame(0.04f);
  EXPECT_EQ(o.GetSegmentAliveCount(), iAlive);
  EXPECT_TRUE(p[iNewest].oPoint0 == Vector3(1.0f, 0.0f, 5.0f));
  // A segment is dropped once its age is above the life time, not at it.
  pTrail->SetSegmentLifeTime(p[o.GetSegmentAliveFirst()].fAge + 0.5f);
  o.RunOneFrame(0.5f);
  EXPECT_EQ(o.GetSegmentAliveCount(), iAlive) << "exactly the life time";
  o.RunOneFrame(0.001f);
  EXPECT_LT(o.GetSegmentAliveCount(), iAlive);

  // Stop empties at once; Play starts a new trail.
  o.Stop();
  EXPECT_EQ(o.GetSegmentAliveCount(), 0);
  o.RunOneFrame(0.2f);
  o.RunOneFrame(0.2f);
  EXPECT_EQ(o.GetSegmentAliveCount(), 0);
  o.Play();
  o.RunOneFrame(0.2f);
  EXPECT_EQ(o.GetSegmentAliveCount(), 1);
}

TEST_F(GFXPolygonTrailInstanceTest, AFullRingRecordsOverItsOldest) {
  pTrail->SetSegmentMaxCount(3);
  pTrail->SetSegmentGenerationStep(0.0f);
  pTrail->SetSegmentLifeTime(100.0f);
  GFXPolygonTrailInstance o;
  o.SetPolygonTrail(pTrail);
  o.RunOneFrame(1.0f);
  struct Step {
    unsigned short iAlive, iFirst;
  };
  for (Step s : {Step{1, 0}, Step{2, 0}, Step{3, 0}, Step{3, 1}, Step{3, 2}, Step{3, 0}}) {
    o.RunOneFrame(1.0f);
    EXPECT_EQ(o.GetSegmentAliveCount(), s.iAlive);
    EXPECT_EQ(o.GetSegmentAliveFirst(), s.iFirst);
  }
  // Every alive segment is aged each frame, the wrapped ones included: the oldest is 3 s old.
  GFXPolygonTrailSegment const* p = o.GetSegmentList();
  EXPECT_FLOAT_EQ(p[o.GetSegmentAliveFirst()].fAge, 3.0f);
  EXPECT_FLOAT_EQ(p[(o.GetSegmentAliveFirst() + 2) % 3].fAge, 1.0f);
}

TEST_F(GFXPolygonTrailInstanceTest, RecordsRoundTripAndATrailWithoutAutoStartIsStopped) {
  File oFile;
  GFXPolygonTrailInstance oNone;
  EXPECT_FALSE(oNone.Save(oFile));
  EXPECT_EQ(oFile.GetStream().GetDataSize(), 0u);
  GFXPolygonTrailInstance o;
  o.SetPolygonTrail(pTrail);
  o.SetAnchorPosition0(Vector3(1.0f, 2.0f, 3.0f));
  ASSERT_TRUE(o.Save(oFile));
  oFile.Goto(0);
  pTrail->SetUseAutoStart(false);
  GFXPolygonTrailInstance oBack;
  ASSERT_TRUE(oBack.Load(oFile));
  EXPECT_EQ(oBack.GetPolygonTrail(), pTrail);
  EXPECT_TRUE(oBack.GetAnchorPosition0() == Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(oBack.GetAnchorPosition1() == Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(oBack.IsPaused()) << "a trail that does not start by itself";
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());

  // A name the factory cannot find: the anchors are read all the same, the answer is false and the
  // owner drops the trail without a word from here.
  GFXPolygonTrail* pGone = static_cast<GFXPolygonTrail*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTrail, "Gone"));
  ASSERT_NE(pGone, nullptr);
  GFXPolygonTrailInstance oGone;
  oGone.SetPolygonTrail(pGone);
  oGone.SetAnchorPosition1(Vector3(4.0f, 5.0f, 6.0f));
  File oGoneFile;
  ASSERT_TRUE(oGone.Save(oGoneFile));
  oGone.SetPolygonTrail(nullptr);
  pGone->Release();
  oGoneFile << 0x12345678u;
  oGoneFile.Goto(0);
  KernelTesting::gWarnings.clear();
  EXPECT_EQ(oKernel.GetResourceFactory()->GetResource(Resource::kTypeTrail, "Gone"), nullptr);
  std::vector<std::string> const aFactorySays = KernelTesting::gWarnings;
  KernelTesting::gWarnings.clear();
  GFXPolygonTrailInstance oUnknown;
  EXPECT_FALSE(oUnknown.Load(oGoneFile));
  EXPECT_EQ(oUnknown.GetPolygonTrail(), nullptr);
  EXPECT_TRUE(oUnknown.GetAnchorPosition1() == Vector3(4.0f, 5.0f, 6.0f));
  unsigned int iAfter = 0;
  oGoneFile >> iAfter;
  EXPECT_EQ(iAfter, 0x12345678u);
  EXPECT_EQ(KernelTesting::gWarnings, aFactorySays);
}

// The trail instance reports its trail for its own type and for every type, once, and only when it
// was changed if only changed ones are asked for.
TEST_F(GFXPolygonTrailInstanceTest, TheTrailIsReportedByTypeOnceAndWhenChanged) {
  GFXPolygonTrailInstance oNone;
  Array<ResourceRef> aNone;
  EXPECT_FALSE(oNone.SearchReferencedResources(Resource::kTypeAny, aNone, false));
  GFXPolygonTrailInstance o;
  o.SetPolygonTrail(pTrail);
  struct Case {
    int iType;
    bool bModified, bOnlyModified, bFound;
  } const aCases[] = {{Resource::kTypeTrail, false, false, true},           {Resource::kTypeAny, false, false, true},
                      {Resource::kTypeParticleSystem, false, false, false}, {Resource::kTypeAny, false, true, false},
                      {Resource::kTypeAny, true, true, true}};
  for (Case const& c : aCases) {
    pTrail->SetModified(c.bModified);
    Array<ResourceRef> aFound;
    EXPECT_EQ(o.SearchReferencedResources(c.iType, aFound, c.bOnlyModified), c.bFound) << c.iType;
    ASSERT_EQ(aFound.GetCount(), c.bFound ? 1u : 0u) << c.iType;
    if (c.bFound) {
      EXPECT_TRUE(aFound[0] == ResourceRef(Resource::kTypeTrail, pTrail->GetName()));
      EXPECT_FALSE(o.SearchReferencedResources(c.iType, aFound, c.bOnlyModified)) << "already listed";
      EXPECT_EQ(aFound.GetCount(), 1u);
    }
  }
}

// A drawable remembers when it was last drawn on the kernel's main timer; a copy keeps that time
// and a new curve is opaque white at both ends.
TEST_F(GFXPolygonTrailInstanceTest, DrawablesTimeTheirLastDrawingOnTheMainTimer) {
  Timer* pTimer = oKernel.GetMainTimer();
  ASSERT_NE(pTimer, nullptr);
  pTimer->Reset();
  Platform::SystemThread::Sleep(20);
  pTimer->Update();
  float const fDrawn = pTimer->GetElapsed();
  ASSERT_GT(fDrawn, 0.0f);
  GFXCurve oCurve;
  EXPECT_EQ(oCurve.GetLastRenderingTime(), 0.0f);
  EXPECT_EQ(oCurve.GetStartColor().GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ(oCurve.GetEndColor().GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ(oCurve.GetLastRenderingTimeDelta(), fDrawn) << "never drawn: the whole time since 0";
  oCurve.UpdateRenderingTime();
  EXPECT_EQ(oCurve.GetLastRenderingTime(), fDrawn);
  Platform::SystemThread::Sleep(20);
  pTimer->Update();
  EXPECT_EQ(oCurve.GetLastRenderingTimeDelta(), pTimer->GetElapsed() - fDrawn);
  EXPECT_GT(oCurve.GetLastRenderingTimeDelta(), 0.0f);
  GFXCurve const oCopy(oCurve);
  EXPECT_EQ(oCopy.GetLastRenderingTime(), fDrawn);
}

// A copied curve holds its own points: changing or destroying one leaves the other whole.
TEST(GFXCurveTest, CopiesHoldTheirOwnPoints) {
  GFXCurve oCurve;
  EXPECT_EQ(oCurve.GetStartColor().GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ(oCurve.GetPointCount(), 0u);
  oCurve.SetType(Curve3::kCurveTypeBezier);
  oCurve.AddPoint(Vector3(1.0f));
  oCurve.AddPoint(Vector3(2.0f));
  oCurve.SetEndColor(GFXColor(0xFF0000FFu));
  Array<GFXCurve> aCurves;
  {
    GFXCurve oCopy(oCurve);
    oCopy.GetPointAt(0) = Vector3(7.0f);
    EXPECT_TRUE(oCurve.GetPointAt(0) == Vector3(1.0f));
    aCurves.Add(oCopy);
    aCurves.Add(oCurve);
  }
  Array<GFXCurve> aCopies(aCurves);
  aCurves.RemoveAll(true);
  ASSERT_EQ(aCopies.GetCount(), 2u);
  EXPECT_TRUE(aCopies[0].GetPointAt(0) == Vector3(7.0f));
  EXPECT_TRUE(aCopies[1].GetPointAt(1) == Vector3(2.0f));
  EXPECT_EQ(aCopies[1].GetType(), Curve3::kCurveTypeBezier);
  EXPECT_EQ(aCopies[1].GetEndColor().GetValue(), 0xFF0000FFu);
}

}  // namespace
}  // namespace Veldra::EngineCore
