/*
 * Runs UserFolders::GetDataHome over a table of XDG_DATA_HOME and HOME values. An absolute data
 * home wins, with its trailing slashes dropped; an empty, relative or unset one falls back to
 * .local/share under an absolute HOME, and without that the call fails.
 */
#include "Platform/UserFolders.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/ScopedEnvironment.h"

using Veldra::Platform::UserFolders;
using Veldra::Testing::ScopedEnvironment;

namespace {

TEST(UserFoldersTest, DataHomeIsAnAbsoluteXdgDataHomeElseTheHomesLocalShare) {
  struct Case {
    char const* pDataHome;  // null: unset
    char const* pHome;      // null: unset
    char const* pExpected;  // null: none
  } const aCases[] = {
      {"/data/user//", "/home/ann", "/data/user"},
      {"relative/data", "/home/ann", "/home/ann/.local/share"},
      {"", "/home/ann/", "/home/ann/.local/share"},
      {"/", "/home/ann", "/"},
      {nullptr, "/", "/.local/share"},
      {nullptr, "/home/ann", "/home/ann/.local/share"},
      {nullptr, "home/ann", nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pDataHome ? c.pDataHome : "(unset)");
    ScopedEnvironment oEnvironment;
    if (c.pDataHome) oEnvironment.Set("XDG_DATA_HOME", c.pDataHome);
    else oEnvironment.Unset("XDG_DATA_HOME");
    if (c.pHome) oEnvironment.Set("HOME", c.pHome);
    else oEnvironment.Unset("HOME");
    // A failed call must empty the path too, so the stale text may not survive in the cases that
    // expect none.
    std::string sPath("stale");
    EXPECT_EQ(UserFolders::GetDataHome(sPath), c.pExpected != nullptr);
    EXPECT_EQ(sPath, c.pExpected ? c.pExpected : "");
  }
}

}  // namespace
