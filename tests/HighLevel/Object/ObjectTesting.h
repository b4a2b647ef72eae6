#pragma once
// What the object tests share: a running kernel in player mode (log recorded, every block given
// back), objects from its factory, and object records built byte by byte or read from bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::ObjectTesting {

// Little-endian bytes in the stream's encoding, with sections whose sizes are filled in on closing.
class Bytes {
public:
  Bytes& U8(unsigned int v) {
    a.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& U16(unsigned int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Bytes& U32(unsigned int v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& F32(float f) {
    unsigned int v;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  Bytes& Vec(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  Bytes& Str(std::string const& s) {
    U32(static_cast<unsigned int>(s.size()));
    a.insert(a.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Raw(std::vector<std::uint8_t> const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return *this;
  }
  Bytes& Open() {
    aOpen.push_back(a.size());
    return U32(0);
  }
  Bytes& Close() {
    std::size_t const iAt = aOpen.back();
    aOpen.pop_back();
    unsigned int const iSize = static_cast<unsigned int>(a.size() - iAt - 4);
    for (int i = 0; i < 4; ++i) a[iAt + i] = static_cast<std::uint8_t>(iSize >> (8 * i));
    return *this;
  }
  Bytes& EmptySection() { return U32(0); }
  // The head of an object record: type, version, two reserved fields.
  Bytes& Header(unsigned int iType, unsigned int iVersion) { return U32(iType).U8(iVersion).U8(0).U16(0); }

  std::vector<std::uint8_t> a;
  std::vector<std::size_t> aOpen;
};

// A stream over the bytes, cursor at 0.
inline void Fill(File& oFile, std::vector<std::uint8_t> const& a) {
  if (!a.empty()) oFile.GetStream().AddData(static_cast<unsigned int>(a.size()), a.data());
  oFile.Goto(0);
}

inline std::vector<std::uint8_t> Contents(File const& oFile) {
  std::uint8_t const* p = oFile.GetStream().GetDataAt(0);
  return std::vector<std::uint8_t>(p, p + oFile.GetLength());
}

class ObjectTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(eMode));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  }

  ObjectFactory& Factory() { return *oKernel.GetObjectFactory(); }
  ObjectModelFactory& Models() { return *oKernel.GetObjectModelFactory(); }
  // A new object of the type; the caller releases it.
  Object* Make(unsigned int iType = 0, unsigned int iID = 0) { return Factory().CreateObject(iType, iID); }
  // A new group holding the children (each then held by its parent link alone).
  Object* Group(std::vector<Object*> const& aChildren) {
    Object* pGroup = Make(Object::kTypeGroup);
    for (Object* pChild : aChildren) {
      EXPECT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild, false));
      pChild->Release();
    }
    return pGroup;
  }
  // The record an object saves.
  static std::vector<std::uint8_t> SaveRecord(Object* pObject) {
    File oFile;
    EXPECT_TRUE(pObject->Save(oFile));
    return Contents(oFile);
  }
  // A new object read from the record; null when the record is refused. The caller releases it.
  Object* LoadRecord(std::vector<std::uint8_t> const& a) {
    File oFile;
    Fill(oFile, a);
    Object* pObject = Make();
    if (pObject && !pObject->Load(oFile)) {
      pObject->Release();
      return nullptr;
    }
    iLastReadEnd = oFile.GetOffset();
    return pObject;
  }
  long Warnings(std::string const& sText) const { return KernelTesting::CountOf(KernelTesting::gWarnings, sText); }

  Kernel::Mode eMode = Kernel::kModePlayer;
  Testing::TempFolder oTemp;
  unsigned int iLastReadEnd = 0;  // where the last LoadRecord left the cursor
};

}  // namespace Veldra::EngineCore::ObjectTesting
