// A native plug-in as a game loads it: one script package "tp" with a function that doubles its
// number and a text constant. What the engine hands it is kept where a test can look.
//
// Built a second time with VOX_TEST_PLUGIN_THROWS: that plug-in has a second package, which throws
// when the engine asks for it, after the engine has taken the first one.

#include <cstring>
#include <stdexcept>

#include "VoxX/VoxXSDK.h"

namespace {

char gContents[512] = "";
float gLastArgument = 0.0f;
int gCallCount = 0;

int Twice(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  ++gCallCount;
  if (iArgumentCount < 1 || pArguments[0].iType != VoxX::AIVariable::kTypeNumber) return 0;
  gLastArgument = pArguments[0].oValue.fNumber;
  pResults[0] = {};
  pResults[0].iType = VoxX::AIVariable::kTypeNumber;
  pResults[0].oValue.fNumber = 2.0f * gLastArgument;
  return 1;
}

class Package : public VoxX::AIPackage {
public:
  char const* GetName() const override { return "tp"; }
  unsigned int GetFunctionCount() const override { return 1; }
  unsigned int GetConstantCount() const override { return 1; }
  VoxX::AIFunction const* GetFunctionAt(unsigned int iIndex) const override { return iIndex == 0 ? &oTwice : nullptr; }
  VoxX::AIConstant const* GetConstantAt(unsigned int iIndex) const override { return iIndex == 0 ? &oName : nullptr; }

private:
  VoxX::AIFunction oTwice{"twice", &Twice};
  VoxX::AIConstant oName{"kName", 2, {}};

public:
  Package() { oName.oValue.pText = "test plug-in"; }
};

class TestPlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion; }
  void SetContentsDirectory(char const* pPath) override {
    std::strncpy(gContents, pPath ? pPath : "", sizeof(gContents) - 1);
  }
  VoxX::AIEngineAPI* GetEngineAPI() override { return nullptr; }
#ifdef VOX_TEST_PLUGIN_THROWS
  unsigned int GetAIPackageCount() const override { return 2; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int iIndex) const override {
    if (iIndex == 1) throw std::runtime_error("the second package is broken");
    return iIndex == 0 ? &oPackage : nullptr;
  }
#else
  unsigned int GetAIPackageCount() const override { return 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int iIndex) const override { return iIndex == 0 ? &oPackage : nullptr; }
#endif

private:
  Package oPackage;
};

TestPlugin gPlugin;

}  // namespace

extern "C" __attribute__((visibility("default"))) VoxX::Plugin* GetPlugin() { return &gPlugin; }
extern "C" __attribute__((visibility("default"))) char const* TestPluginContentsDirectory() { return gContents; }
extern "C" __attribute__((visibility("default"))) float TestPluginLastArgument() { return gLastArgument; }
extern "C" __attribute__((visibility("default"))) int TestPluginCallCount() { return gCallCount; }
