// An example native plug-in: one script package, "example", with a function and a constant.
//
//   example.sum ( n1, n2, ... )   the sum of its number arguments (others are skipped), and how many
//                                 it added: two results
//   example.kGreeting             a text
//
// A script calls it as any engine package: local n, k = example.sum ( 2, 3 ). Built against the SDK
// headers alone, as C++11, into the library the manifest names (Example.so); the engine finds it by
// its exported entry point "GetPlugin".

#include "VoxX/VoxXSDK.h"

namespace {

// Arguments and results live in the engine's arrays for the length of the call only: at most
// VoxX::kMaxArgumentCount arguments come in, and at most VoxX::kMaxResultCount results may be written.
int Sum(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  float fSum = 0.0f;
  int iAdded = 0;
  for (int i = 0; i < iArgumentCount; ++i) {
    if (!pArguments[i].IsNumber()) continue;
    fSum += pArguments[i].oValue.fNumber;
    ++iAdded;
  }
  pResults[0].SetNumberValue(fSum);
  pResults[1].SetNumberValue(iAdded);
  return 2;
}

class ExamplePackage : public VoxX::AIPackage {
public:
  ExamplePackage() {
    oSum.pName = "sum";
    oSum.pCallback = &Sum;
    oGreeting.pName = "kGreeting";
    oGreeting.iType = 2;  // a text
    oGreeting.oValue.pText = "Hello from the example plug-in";
  }
  char const* GetName() const override { return "example"; }
  unsigned int GetFunctionCount() const override { return 1; }
  unsigned int GetConstantCount() const override { return 1; }
  VoxX::AIFunction const* GetFunctionAt(unsigned int iIndex) const override { return iIndex == 0 ? &oSum : nullptr; }
  VoxX::AIConstant const* GetConstantAt(unsigned int iIndex) const override {
    return iIndex == 0 ? &oGreeting : nullptr;
  }

private:
  VoxX::AIFunction oSum;
  VoxX::AIConstant oGreeting;
};

class ExamplePlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion; }
  // The plug-in's "Contents" folder: files it ships beside its library. The text is the engine's,
  // valid during this call only.
  void SetContentsDirectory(char const*) override {}
  // No engine functions are called, so no table is asked for.
  VoxX::AIEngineAPI* GetEngineAPI() override { return nullptr; }
  unsigned int GetAIPackageCount() const override { return 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int iIndex) const override { return iIndex == 0 ? &oPackage : nullptr; }

private:
  ExamplePackage oPackage;
};

// The engine keeps the plug-in object until the game lets go of the library: it lives as long as
// the library does.
ExamplePlugin gPlugin;

}  // namespace

extern "C" __attribute__((visibility("default"))) VoxX::Plugin* GetPlugin() { return &gPlugin; }
