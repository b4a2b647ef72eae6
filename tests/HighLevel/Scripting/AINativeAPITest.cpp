// The engine-function table: its identifiers, the kernel's table and a plug-in's table filled by
// registration, and which games register which table.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Crc32.h"
#include "Support/TempFolder.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::gMessages;

int StandIn(int, VoxX::AIVariable const*, VoxX::AIVariable*) { return 0; }
int OtherStandIn(int, VoxX::AIVariable const*, VoxX::AIVariable*) { return 1; }

constexpr unsigned int kEmptySlots[] = {85, 954, 1077, 1079, 1116, 1117};

bool IsEmptySlot(unsigned int iSlot) {
  for (unsigned int i : kEmptySlots) {
    if (i == iSlot) return true;
  }
  return false;
}

TEST(AINativeAPIIdentifierTest, TheFixedIdentifiersStandAndEveryOtherIsTheHashOfItsName) {
  struct Fixed {
    unsigned int iSlot, iIdentifier;
    char const* pName;
  };
  Fixed const aFixed[] = {
      {0, 0x0C0B94C3, "animation.setCurrentClip"},
      {1, 0x731527B4, "animation.getCurrentClip"},
      {25, 0x31C05106, "application.getName"},
      {79, 0xE029E253, "application.setFrameTimeFactor"},
      {80, 0xC522694D, "application.getFrameTimeFactor"},
      {86, 0xAC10CECA, "cache.addFile"},
      {99, 0xBEC04DF6, "camera.setFieldOfView"},
      {129, 0x393077CB, "debug.drawLine"},
      {954, 0x219E450E, "sfx.setParticleEmitterInitialSpeedFactorAt"},
      {1077, 0x3DED2143, "sound.getSpatializationRolloffFactor"},
      {1079, 0x69E3EBA5, "sound.getSpatializationReferenceDistance"},
      {1116, 0x0E543729, "system.getClipboardText"},
      {1117, 0x3C424530, "system.setClipboardText"},
  };
  ASSERT_EQ(VoxX::kEngineFunctionCount, 1221u);
  for (Fixed const& oFixed : aFixed) {
    EXPECT_EQ(VoxX::kEngineFunctionIdentifiers[oFixed.iSlot], oFixed.iIdentifier) << oFixed.pName;
    EXPECT_STREQ(VoxX::kEngineFunctionNames[oFixed.iSlot], oFixed.pName);
    EXPECT_EQ(VoxX::FindEngineFunctionSlot(oFixed.iIdentifier), static_cast<int>(oFixed.iSlot));
  }
  EXPECT_STREQ(VoxX::kEngineFunctionNames[85], "application.reservedSlot85");
  EXPECT_EQ(VoxX::kEngineFunctionIdentifiers[VoxX::kSlot_object_getTranslation], Crc32::Compute("object.getTranslation"));
  unsigned int iHashed = 0;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    iHashed += VoxX::kEngineFunctionIdentifiers[i] == Crc32::Compute(VoxX::kEngineFunctionNames[i]);
  }
  EXPECT_EQ(iHashed, 1221u - 13u);
}

// Each package's first and last slot and the number of its slots that receive a callback.
TEST(AINativeAPIIdentifierTest, PackagesHoldTheirSlotRanges) {
  struct Range {
    char const* pPackage;
    unsigned int iFirst, iLast, iRegistered;
  };
  Range const aRanges[] = {
      {"animation", 0, 24, 25},     {"application", 25, 84, 60}, {"cache", 86, 98, 13},      {"camera", 99, 128, 30},
      {"debug", 129, 130, 2},       {"dynamics", 131, 219, 89},  {"group", 220, 221, 2},     {"hashtable", 222, 232, 11},
      {"hud", 233, 538, 306},       {"input", 539, 546, 8},      {"light", 547, 552, 6},     {"log", 553, 555, 3},
      {"math", 556, 596, 41},       {"mesh", 597, 624, 28},      {"microphone", 625, 642, 18}, {"music", 643, 647, 5},
      {"navigation", 648, 670, 23}, {"network", 671, 679, 9},    {"object", 680, 746, 67},   {"pixelmap", 747, 774, 28},
      {"projector", 775, 788, 14},  {"scene", 789, 911, 123},    {"sensor", 912, 929, 18},   {"server", 930, 939, 10},
      {"session", 940, 941, 2},     {"sfx", 942, 968, 26},       {"shape", 969, 1062, 94},   {"sound", 1063, 1079, 15},
      {"string", 1080, 1100, 21},   {"system", 1101, 1143, 41},  {"table", 1144, 1162, 19},  {"user", 1163, 1173, 11},
      {"video", 1174, 1185, 12},    {"xml", 1186, 1220, 35},
  };
  unsigned int iTotal = 0;
  for (Range const& oRange : aRanges) {
    unsigned int iRegistered = 0;
    for (unsigned int i = oRange.iFirst; i <= oRange.iLast; ++i) {
      std::string const sName = VoxX::kEngineFunctionNames[i];
      EXPECT_EQ(sName.substr(0, sName.find('.')), oRange.pPackage) << "slot " << i;
      iRegistered += !IsEmptySlot(i);
    }
    EXPECT_EQ(iRegistered, oRange.iRegistered) << oRange.pPackage;
    iTotal += iRegistered;
  }
  EXPECT_EQ(iTotal, 1215u);
}

// Each identifier of the header finds its own slot, in the header's look-up and in the kernel's table.
TEST(AINativeAPIIdentifierTest, EveryIdentifierFindsItsOwnSlot) {
  AINativeAPI oTable;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    unsigned int const iIdentifier = VoxX::kEngineFunctionIdentifiers[i];
    EXPECT_EQ(VoxX::FindEngineFunctionSlot(iIdentifier), static_cast<int>(i)) << VoxX::kEngineFunctionNames[i];
    oTable.RegisterCallback(iIdentifier, &StandIn);
    EXPECT_EQ(oTable.GetCallback(i), &StandIn) << VoxX::kEngineFunctionNames[i];
    oTable.RegisterCallback(iIdentifier, nullptr);
  }
}

// The build's check of the data file, run on damaged copies of it: each names the line at fault.
TEST(AINativeAPIIdentifierTest, ADamagedDataFileFailsTheCheck) {
  std::ifstream oIn(VOX_NAPI_DATA_PATH);
  std::vector<std::string> aLines;
  for (std::string s; std::getline(oIn, s);) aLines.push_back(s);
  ASSERT_EQ(aLines.size(), 1222u);  // a heading and the 1,221 slots
  struct Damage {
    char const* pWhat;
    unsigned int iLine;  // 1-based, the heading is line 1
    std::string sText;
    char const* pMessage;
  };
  std::vector<Damage> const aDamages = {
      {"intact", 0, "", ""},
      {"repeated", 4, "2\tanimation.setPlaybackSpeed\t0x731527B4", ":4: identifier 0x731527B4 repeats that of slot 1"},
      {"wrong", 27, "25\tapplication.getName\t0x31C05107", ":27: application.getName has identifier 0x31C05107 where 0x31C05106 belongs"},
      {"not hashed", 1000, "", ""},  // filled below
      {"renamed", 3, "1\tanimation.getClip\t0x731527B4", ":3: the SDK header holds animation.getCurrentClip"},
  };
  Testing::TempFolder oTemp;
  for (Damage oDamage : aDamages) {
    std::vector<std::string> aCopy = aLines;
    if (std::string(oDamage.pWhat) == "not hashed") {
      std::istringstream oFields(aLines[999]);
      std::string sSlot, sName;
      std::getline(oFields, sSlot, '\t');
      std::getline(oFields, sName, '\t');
      oDamage.sText = sSlot + "\t" + sName + "\t0x12345678";
      oDamage.pMessage = ":1000: ";
    }
    if (oDamage.iLine) aCopy[oDamage.iLine - 1] = oDamage.sText;
    std::ofstream oOut(oTemp.Path("copy.tsv"), std::ios::trunc);
    for (std::string const& s : aCopy) oOut << s << "\n";
    oOut.close();
    std::string const sCommand = std::string(VOX_NAPI_CHECK_PATH) + " '" + oTemp.Path("copy.tsv") + "' 2> '" + oTemp.Path("out.txt") + "'";
    int iStatus = std::system(sCommand.c_str());
    std::string const sOutput = oTemp.Read("out.txt");
    if (oDamage.iLine == 0) {
      EXPECT_EQ(iStatus, 0) << sOutput;
    } else {
      EXPECT_NE(iStatus, 0) << oDamage.pWhat;
      EXPECT_NE(sOutput.find(oDamage.pMessage), std::string::npos) << oDamage.pWhat << ": " << sOutput;
    }
  }
}

TEST(AINativeAPITableTest, AnUnknownIdentifierChangesNothingAndARepeatedOneKeepsTheSecond) {
  AINativeAPI oTable;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) ASSERT_EQ(oTable.GetCallback(i), nullptr);
  oTable.RegisterCallback(0x12345678, &StandIn);  // names no function
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) ASSERT_EQ(oTable.GetCallback(i), nullptr);
  oTable.RegisterCallback(0x0C0B94C3, &StandIn);
  oTable.RegisterCallback(0x0C0B94C3, &OtherStandIn);
  EXPECT_EQ(oTable.GetCallback(0), &OtherStandIn);
  EXPECT_EQ(oTable.GetCallback(VoxX::kEngineFunctionCount), nullptr);
  // The base class's operation, as a plug-in's table is called by the engine.
  VoxX::AIEngineAPI& oBase = oTable;
  oBase.RegisterCallback(VoxX::kEngineFunctionIdentifiers[1220], &StandIn);
  EXPECT_EQ(oTable.GetCallback(1220), &StandIn);
}

// The recording table of a plug-in built with the SDK only, filled with a stand-in for every row
// not built yet: every slot but the six empty ones is filled, each once, and in the engine's order.
TEST(AINativeAPITableTest, RegistrationIntoAPluginsTableFillsAllButTheEmptySlotsInTheEnginesOrder) {
  void* pLibrary = dlopen(VOX_NATIVE_HARNESS_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(pLibrary, nullptr) << dlerror();
  auto Symbol = [&](char const* pName) { return dlsym(pLibrary, pName); };
  auto pTable = reinterpret_cast<VoxX::AIEngineAPI* (*)()>(Symbol("NativeHarnessTable"));
  auto pReset = reinterpret_cast<void (*)()>(Symbol("NativeHarnessReset"));
  auto pCount = reinterpret_cast<unsigned int (*)()>(Symbol("NativeHarnessRecordCount"));
  auto pIdentifier = reinterpret_cast<unsigned int (*)(unsigned int)>(Symbol("NativeHarnessRecordedIdentifier"));
  auto pSlot = reinterpret_cast<VoxX::AICallback (*)(unsigned int)>(Symbol("NativeHarnessSlot"));
  auto pSentinel = reinterpret_cast<VoxX::AICallback (*)()>(Symbol("NativeHarnessSentinel"));
  ASSERT_TRUE(pTable && pReset && pCount && pIdentifier && pSlot && pSentinel);
  pReset();

  EXPECT_EQ(RegisterEngineCallbacks(pTable(), &StandIn), 1215u);
  ASSERT_EQ(pCount(), 1215u);
  std::vector<unsigned int> aOrder;
  for (unsigned int i = 0; i < pCount(); ++i) aOrder.push_back(static_cast<unsigned int>(VoxX::FindEngineFunctionSlot(pIdentifier(i))));
  // A built callback fills its slot itself; the stand-in fills the rows not built yet.
  AINativeAPI oBuilt;
  RegisterEngineCallbacks(&oBuilt);
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    VoxX::AICallback const pExpected = IsEmptySlot(i) ? pSentinel() : oBuilt.GetCallback(i) ? oBuilt.GetCallback(i) : &StandIn;
    EXPECT_EQ(pSlot(i), pExpected) << "slot " << i;
  }
  // Ascending but in three places: 80 before 79, 1007 to 1010 before 1003 to 1006, 1086 after 1100.
  std::vector<unsigned int> aExpected;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (IsEmptySlot(i) || i == 79 || i == 1086 || (i >= 1003 && i <= 1006)) continue;
    aExpected.push_back(i);
    if (i == 80) aExpected.push_back(79);
    if (i == 1010) aExpected.insert(aExpected.end(), {1003, 1004, 1005, 1006});
    if (i == 1100) aExpected.push_back(1086);
  }
  EXPECT_EQ(aOrder, aExpected);

  // The plug-in's own table maps identifiers as the kernel's does.
  pTable()->RegisterCallback(0x12345678, &OtherStandIn);
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) ASSERT_NE(pSlot(i), &OtherStandIn) << "slot " << i;
  pTable()->RegisterCallback(VoxX::kEngineFunctionIdentifiers[VoxX::kSlot_xml_getReceiveStatus], &OtherStandIn);
  EXPECT_EQ(pSlot(VoxX::kSlot_xml_getReceiveStatus), &OtherStandIn);
  pReset();
  dlclose(pLibrary);
}

class AINativeAPIGameTest : public KernelTesting::KernelTest {
protected:
  // The count is that of the callbacks built so far.
  long RegisteredLines() const {
    long iLines = 0;
    for (std::string const& s : gMessages) {
      iLines += s.rfind("5:Registered ", 0) == 0 && s.find(" native API functions") != std::string::npos;
    }
    return iLines;
  }
  Game* NewGame() {
    Game* pGame = nullptr;
    EXPECT_TRUE(NewObject(pGame));
    return pGame;
  }
};

// Only the first game fills the kernel's table; Reinit fills a stack's table again only when another
// table was registered since.
TEST_F(AINativeAPIGameTest, TheFirstGameFillsTheKernelsTableAndReinitOnlyAnotherOne) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Game* pFirst = NewGame();
  Game* pSecond = NewGame();
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_EQ(RegisteredLines(), 1);
  EXPECT_EQ(pFirst->GetAIStack()->GetLoadedNativeAPI(), oKernel.GetAINativeAPI());
  EXPECT_EQ(pSecond->GetAIStack()->GetLoadedNativeAPI(), nullptr);

  ASSERT_TRUE(pFirst->GetAIStack()->Reinit());
  EXPECT_EQ(RegisteredLines(), 1);  // still the table registered last
  AINativeAPI oOther;
  EXPECT_TRUE(pSecond->GetAIStack()->LoadNativeAPI(&oOther));
  EXPECT_EQ(RegisteredLines(), 2);
  ASSERT_TRUE(pFirst->GetAIStack()->Reinit());
  EXPECT_EQ(RegisteredLines(), 3);  // the kernel's table again, after the other one
  ASSERT_TRUE(pSecond->GetAIStack()->Reinit());
  EXPECT_EQ(RegisteredLines(), 4);
  pSecond->Release();
  pFirst->Release();
}

// Every callback built: the first game registers 1,215 of them into the kernel's table, once, and
// leaves only the six empty slots without one.
// Disabled until the last packages' native callbacks take their rows.
TEST_F(AINativeAPIGameTest, DISABLED_TheFirstGameRegistersEveryCallbackOnce) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Game* pFirst = NewGame();
  Game* pSecond = NewGame();
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_EQ(RegisteredLines(), 1);
  EXPECT_EQ(KernelTesting::CountOf(gMessages, "5:Registered 1215 native API functions"), 1);
  AINativeAPI const* pTable = oKernel.GetAINativeAPI();
  ASSERT_NE(pTable, nullptr);
  std::string sEmpty;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (!pTable->GetCallback(i)) sEmpty += (sEmpty.empty() ? "" : " ") + std::to_string(i);
  }
  EXPECT_EQ(sEmpty, "85 954 1077 1079 1116 1117");
  pSecond->Release();
  pFirst->Release();
}

// A kernel shut down and started again has a new table, which its first game fills, wherever the
// allocator puts it: a table freed stops being the one registered last.
TEST_F(AINativeAPIGameTest, ATableMadeWhereAFreedOneWasIsFilledAgain) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  Game* pGame = NewGame();
  ASSERT_NE(pGame, nullptr);
  alignas(AINativeAPI) unsigned char aStorage[sizeof(AINativeAPI)];
  AINativeAPI* pTable = new (aStorage) AINativeAPI;
  EXPECT_TRUE(pGame->GetAIStack()->LoadNativeAPI(pTable));
  pTable->~AINativeAPI();
  pTable = new (aStorage) AINativeAPI;
  EXPECT_TRUE(pGame->GetAIStack()->LoadNativeAPI(pTable));
  pTable->~AINativeAPI();
  pGame->Release();

  oKernel.Shutdown();
  gMessages.clear();
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  pGame = NewGame();
  ASSERT_NE(pGame, nullptr);
  EXPECT_EQ(RegisteredLines(), 1);
  EXPECT_EQ(pGame->GetAIStack()->GetLoadedNativeAPI(), oKernel.GetAINativeAPI());
  pGame->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
