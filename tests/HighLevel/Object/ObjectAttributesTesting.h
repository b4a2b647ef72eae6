#pragma once
// The attribute tests' fixture: a started kernel whose object factory makes the objects, and the
// attribute records as bytes, read back through a File in memory.

#include <string>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "Support/MeshRecords.h"

namespace Veldra::EngineCore::ObjectTesting {

class ObjectAttributesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  }
  void TearDown() override {
    for (Object* p : aObjects) p->Release();
    aObjects.clear();
    KernelTest::TearDown();
  }
  // Released by the fixture.
  Object* MakeObject(unsigned int iTypes) {
    Object* p = oKernel.GetObjectFactory()->CreateObject(iTypes, 0u);
    EXPECT_NE(p, nullptr);
    aObjects.push_back(p);
    return p;
  }
  // The child joins the group keeping its transform as relative to it.
  static void Attach(Object* pGroup, Object* pChild) {
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild, false));
  }

  static File FileOf(std::string const& sBytes) {
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(sBytes.size()), sBytes.data());
    return oFile;
  }
  static std::string BytesOf(File const& oFile) {
    return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetStream().GetDataSize());
  }

  std::vector<Object*> aObjects;
};

}  // namespace Veldra::EngineCore::ObjectTesting
