#pragma once
// A device whose capabilities the test writes, to reach what each driver's answers would choose
// without that driver; and the effect drawers' fixture: such a device beside a started player kernel,
// drawing with the fixed function under identity view and model matrices.

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::Testing {

class ScriptedDevice : public EngineCore::GFXDevice {
public:
  Caps& Script() { return oCaps; }
};

class ScriptedDeviceTest : public EngineCore::KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(EngineCore::Kernel::kModePlayer));
    ASSERT_TRUE(EngineCore::NewObject(pScripted));
    pScripted->Script().Set(EngineCore::GFXDevice::Caps::kFixedFunction, true);
    EngineCore::Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pScripted->SetViewMatrix(oIdentity);
    pScripted->SetModelMatrix(oIdentity, &oIdentity);
  }
  void TearDown() override {
    EngineCore::DeleteObject(pScripted);
    KernelTest::TearDown();
  }
  // The vertices in the last effect draw's range of its buffer.
  unsigned int Drawn() const { return pScripted->GetEffectRangeEnd() - pScripted->GetEffectRangeFirst(); }

  ScriptedDevice* pScripted = nullptr;
};

}  // namespace Veldra::Testing
