// The location manager with and without a host: nothing supported or known until a host says so,
// enabling as the host's callback answers it, and the values the host feeds kept unchanged.

#include "LowLevel/Location/LocationManager.h"

#include <gtest/gtest.h>

namespace Veldra::EngineCore {
namespace {

// A host's switch: records each request and answers as it is told.
struct HostSwitch {
  bool bAnswer = false;
  int iCalls = 0;
  bool bLastRequest = false;

  static bool Enable(bool bEnable, void* pUserData) {
    auto* pSelf = static_cast<HostSwitch*>(pUserData);
    ++pSelf->iCalls;
    pSelf->bLastRequest = bEnable;
    return pSelf->bAnswer;
  }
};

TEST(LocationManagerTest, WithoutAHostNothingIsSupportedOrKnown) {
  LocationManager oManager;
  EXPECT_FALSE(oManager.EnableLocation(true));
  EXPECT_FALSE(oManager.EnableHeading(true));
  EXPECT_FALSE(oManager.IsLocationEnabled());
  EXPECT_FALSE(oManager.IsLocationSupported());
  EXPECT_EQ(oManager.GetLastKnownLocation().x, 0.0f);
  EXPECT_EQ(oManager.GetLastKnownLocation().y, 0.0f);
  EXPECT_EQ(oManager.GetLastKnownLocation().z, 0.0f);
  EXPECT_EQ(oManager.GetLastKnownHeading(), -1.0f);
  EXPECT_EQ(oManager.GetLastKnownTrueHeading(), -1.0f);
}

TEST(LocationManagerTest, EnablingTakesTheHostCallbacksAnswer) {
  LocationManager oManager;
  HostSwitch oHost;
  oManager.ExternalSetEnableLocationCallback(&HostSwitch::Enable, &oHost);
  // Not supported yet: the host is not asked.
  EXPECT_FALSE(oManager.EnableLocation(true));
  EXPECT_EQ(oHost.iCalls, 0);

  oManager.ExternalSetLocationSupported(true);
  EXPECT_FALSE(oManager.EnableLocation(true));
  EXPECT_EQ(oHost.iCalls, 1);
  EXPECT_TRUE(oHost.bLastRequest);
  EXPECT_FALSE(oManager.IsLocationEnabled());

  oHost.bAnswer = true;
  EXPECT_TRUE(oManager.EnableLocation(true));
  EXPECT_TRUE(oManager.IsLocationEnabled());
  // The heading has its own switch, still unset.
  oManager.ExternalSetHeadingSupported(true);
  EXPECT_FALSE(oManager.EnableHeading(true));
  EXPECT_EQ(oHost.iCalls, 2);

  // Disabling is asked of the host too, and keeps the values.
  oManager.ExternalUpdateLocation(48.5f, 2.25f, 35.0f);
  oHost.bAnswer = false;
  EXPECT_FALSE(oManager.EnableLocation(false));
  EXPECT_FALSE(oHost.bLastRequest);
  EXPECT_EQ(oManager.GetLastKnownLocation().x, 48.5f);
  EXPECT_EQ(oManager.GetLastKnownLocation().y, 2.25f);
  EXPECT_EQ(oManager.GetLastKnownLocation().z, 35.0f);
}

TEST(LocationManagerTest, TheHeadingAsksItsOwnHost) {
  LocationManager oManager;
  HostSwitch oLocationHost;
  HostSwitch oHeadingHost;
  oHeadingHost.bAnswer = true;
  oManager.ExternalSetEnableLocationCallback(&HostSwitch::Enable, &oLocationHost);
  oManager.ExternalSetEnableHeadingCallback(&HostSwitch::Enable, &oHeadingHost);
  oManager.ExternalSetHeadingSupported(true);
  EXPECT_TRUE(oManager.EnableHeading(true));
  EXPECT_TRUE(oManager.IsHeadingEnabled());
  EXPECT_EQ(oHeadingHost.iCalls, 1);
  EXPECT_EQ(oLocationHost.iCalls, 0);
  EXPECT_FALSE(oManager.IsLocationEnabled());

  // Support withdrawn: the host is not asked and the flag stays as it was.
  oManager.ExternalSetHeadingSupported(false);
  EXPECT_TRUE(oManager.EnableHeading(false));
  EXPECT_EQ(oHeadingHost.iCalls, 1);
}

TEST(LocationManagerTest, TheFedHeadingsAreKeptApart) {
  LocationManager oManager;
  oManager.ExternalUpdateHeading(90.0f, 92.0f);
  EXPECT_EQ(oManager.GetLastKnownHeading(), 90.0f);
  EXPECT_EQ(oManager.GetLastKnownTrueHeading(), 92.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
