#pragma once
// One attribute of an XML element or processing instruction: a name and a value. Owned by its node
// once appended; a detached attribute belongs to whoever made or detached it.

#include "LowLevel/Core/ItemLifetime.h"
#include "HighLevel/Xml/XMLNodePool.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class DisplayOptions;

class XMLAttr {
public:
  XMLAttr() = default;
  XMLAttr(XMLAttr const& other) = default;
  ~XMLAttr() { ItemLifetime::End(this); }
  XMLAttr& operator=(XMLAttr const& other) = default;

  String const& GetName() const { return sName; }
  String& GetName() { return sName; }
  String const& GetValue() const { return sValue; }
  String& GetValue() { return sValue; }
  void SetName(String sNewName) { sName = sNewName; }
  void SetValue(String sNewValue) { sValue = sNewValue; }

  void Empty() {
    sName.Empty();
    sValue.Empty();
  }
  bool IsEmpty() const { return sName.IsEmpty() && sValue.IsEmpty(); }

  // `name="value" ` (the value escaped when the options ask for it; an empty value gives `name="" `
  // whatever the quote), or nothing when both texts are empty. Without options: double quotes and no
  // escaping.
  String GetXML(DisplayOptions const* pOptions) const;

private:
  String sName;
  String sValue;
};

// Attributes are made and freed through the document pools, as nodes are.
template <>
class ObjectBlock<XMLAttr> {
public:
  // Counted as NewObject counts a heap block of its size, and failed by the allocation test seam
  // in the same way. Inline: a parse makes them by the hundred thousand.
  static void* Allocate() {
    if (Memory::SimulatedFailure()) return nullptr;
    void* object = XMLNodePool::Allocate(sizeof(XMLAttr));
    if (object) Memory::Count(1, sizeof(XMLAttr));
    return object;
  }
  static void Free(void* object) {
    Memory::Count(0u - 1u, 0u - std::uint64_t(sizeof(XMLAttr)));
    XMLNodePool::Free(object, sizeof(XMLAttr));
  }
};

}  // namespace Veldra::EngineCore
