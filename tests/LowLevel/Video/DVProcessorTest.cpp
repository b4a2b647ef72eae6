// The motion-zone processor: nothing stored before Init, zones by name with the first of a name kept,
// the tracker bits (an added tracker starts cleared although AddZoneTracker answers false), trackers
// that are never ready and values that are never given, and the worker's start, stop and restart.

#include "LowLevel/Video/DVProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using DVProcessorTest = Testing::MemoryBaselineTest;

bool WaitUntilStopped(DVProcessor const& oProcessor) {
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (oProcessor.IsWorkerRunning()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(DVProcessorTest, BeforeInitNothingIsStoredButPauseIsTaken) {
  DVProcessor oProcessor;
  String const sZone("door");
  EXPECT_FALSE(oProcessor.AddZone(sZone, Vector2(0.0f, 0.0f), Vector2(0.5f, 0.5f)));
  EXPECT_FALSE(oProcessor.StartZoneTracker(sZone, 1));
  EXPECT_TRUE(oProcessor.Reset());
  EXPECT_TRUE(oProcessor.Shutdown());
  oProcessor.Pause(true);
  EXPECT_TRUE(oProcessor.IsPaused());
  EXPECT_FALSE(oProcessor.IsWorkerRunning());

  ASSERT_TRUE(oProcessor.Init());
  EXPECT_TRUE(oProcessor.IsWorkerRunning());
  // The zone asked for before Init does not exist: adding it now succeeds.
  EXPECT_TRUE(oProcessor.AddZone(sZone, Vector2(0.0f, 0.0f), Vector2(0.5f, 0.5f)));
}

TEST_F(DVProcessorTest, ZonesAndTheirTrackerBits) {
  DVProcessor oProcessor;
  ASSERT_TRUE(oProcessor.Init());
  String const sZone("door"), sMissing("window");
  ASSERT_TRUE(oProcessor.AddZone(sZone, Vector2(-1.0f, -1.0f), Vector2(0.0f, 0.0f)));

  // Added, although the answer is false; not started until asked.
  EXPECT_FALSE(oProcessor.AddZoneTracker(sZone, 3));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, 3));
  EXPECT_TRUE(oProcessor.StartZoneTracker(sZone, 3));
  EXPECT_TRUE(oProcessor.IsZoneTrackerStarted(sZone, 3));
  EXPECT_TRUE(oProcessor.PauseZoneTracker(sZone, 3));
  EXPECT_TRUE(oProcessor.IsZoneTrackerPaused(sZone, 3));
  EXPECT_TRUE(oProcessor.ResumeZoneTracker(sZone, 3));
  EXPECT_FALSE(oProcessor.IsZoneTrackerPaused(sZone, 3));
  // Adding it again changes nothing: it stays started.
  EXPECT_FALSE(oProcessor.AddZoneTracker(sZone, 3));
  EXPECT_TRUE(oProcessor.IsZoneTrackerStarted(sZone, 3));

  // A second zone of the name is refused and the first keeps its trackers.
  EXPECT_FALSE(oProcessor.AddZone(sZone, Vector2(0.2f, 0.2f), Vector2(0.4f, 0.4f)));
  EXPECT_TRUE(oProcessor.IsZoneTrackerStarted(sZone, 3));

  // Removing a tracker clears its bits; removing one never added leaves them (type 4 was started
  // without being added), and adding it then clears them: proof that it was not added before.
  EXPECT_TRUE(oProcessor.RemoveZoneTracker(sZone, 3));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, 3));
  EXPECT_TRUE(oProcessor.StartZoneTracker(sZone, 4));
  EXPECT_TRUE(oProcessor.RemoveZoneTracker(sZone, 4));
  EXPECT_TRUE(oProcessor.IsZoneTrackerStarted(sZone, 4));
  EXPECT_FALSE(oProcessor.AddZoneTracker(sZone, 4));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, 4));
  EXPECT_TRUE(oProcessor.StartZoneTracker(sZone, 4));
  EXPECT_TRUE(oProcessor.StopZoneTracker(sZone, 4));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, 4));

  // A missing zone: starting answers true all the same, the rest false.
  EXPECT_TRUE(oProcessor.StartZoneTracker(sMissing, 1));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sMissing, 1));
  EXPECT_FALSE(oProcessor.PauseZoneTracker(sMissing, 1));
  EXPECT_FALSE(oProcessor.RemoveZone(sMissing));

  // Types outside 1 to 5 name no tracker.
  for (unsigned char iType : {0, 6, 7, 8, 255}) {
    EXPECT_TRUE(oProcessor.StartZoneTracker(sZone, iType)) << int(iType);
    EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, iType)) << int(iType);
    EXPECT_FALSE(oProcessor.PauseZoneTracker(sZone, iType)) << int(iType);
  }

  EXPECT_TRUE(oProcessor.RemoveZone(sZone));
  EXPECT_FALSE(oProcessor.IsZoneTrackerStarted(sZone, 4));
}

TEST_F(DVProcessorTest, TrackersAreNeverReadyAndGiveNoValue) {
  DVProcessor oProcessor;
  ASSERT_TRUE(oProcessor.Init());
  String const sZone("hand");
  ASSERT_TRUE(oProcessor.AddZone(sZone, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)));
  for (unsigned char iType = 1; iType <= 5; ++iType) {
    oProcessor.AddZoneTracker(sZone, iType);
    oProcessor.StartZoneTracker(sZone, iType);
  }
  // Past one worker pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  float f = 9.0f;
  Vector2 v2(9.0f, 9.0f);
  Vector3 v3(9.0f, 9.0f, 9.0f);
  Vector4 v4(9.0f);
  for (unsigned char iType = 1; iType <= 5; ++iType) {
    EXPECT_FALSE(oProcessor.IsZoneTrackerReady(sZone, iType)) << int(iType);
    EXPECT_FALSE(oProcessor.GetZoneTrackerValue(sZone, iType, f)) << int(iType);
    EXPECT_FALSE(oProcessor.GetZoneTrackerValue(sZone, iType, v2)) << int(iType);
    EXPECT_FALSE(oProcessor.GetZoneTrackerValue(sZone, iType, v3)) << int(iType);
    EXPECT_FALSE(oProcessor.GetZoneTrackerValue(sZone, iType, v4)) << int(iType);
  }
  EXPECT_EQ(f, 9.0f);
  EXPECT_EQ(v2.x, 9.0f);
  EXPECT_EQ(v3.x, 9.0f);
  EXPECT_EQ(v4.x, 9.0f);
}

TEST_F(DVProcessorTest, ShutdownStopsTheWorkerAndInitStartsItAgain) {
  DVProcessor oProcessor;
  ASSERT_TRUE(oProcessor.Init());
  ASSERT_TRUE(oProcessor.AddZone(String("a"), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)));
  EXPECT_TRUE(oProcessor.Reset());
  EXPECT_TRUE(oProcessor.AddZone(String("a"), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f))) << "Reset removed it";

  EXPECT_TRUE(oProcessor.Shutdown());
  EXPECT_FALSE(oProcessor.IsInitialized());
  EXPECT_FALSE(oProcessor.RemoveZone(String("a")));
  // Started again at once, while the stopped worker may still be ending its pass.
  ASSERT_TRUE(oProcessor.Init());
  EXPECT_TRUE(oProcessor.IsWorkerRunning());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(oProcessor.IsWorkerRunning()) << "the new start was not lost";
  // The zones outlive a stop of the worker.
  EXPECT_TRUE(oProcessor.RemoveZone(String("a")));

  oProcessor.Shutdown();
  EXPECT_TRUE(WaitUntilStopped(oProcessor));
}

}  // namespace
}  // namespace Veldra::EngineCore
