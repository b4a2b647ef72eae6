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
  // Inline: a parse makes them by the hundred thousand.
  static void* Allocate() { return XMLNodePool::AllocateCounted(sizeof(XMLAttr)); }
  static void Free(void* object) { XMLNodePool::FreeCounted(object, sizeof(XMLAttr)); }
};

}  // namespace Veldra::EngineCore
