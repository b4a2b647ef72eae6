#pragma once
// The `xml` script package: scripts read, build and change the XML documents of XML-typed variables
// through handles on documents, elements and attributes, write a node as text, parse a text into a
// document, and post a document to a URI or fetch one into it through the kernel's cache, under a
// cache name of the document's own ("temp/<address>.xml").
//
// A handle whose element or attribute is destroyed (removed, or its document emptied or parsed again)
// names nothing from then on: the bindings clear it from the call's handle table before the node
// goes, so a script can never reach freed memory or a node that took the old one's place.
//
// The only warnings are the two of a received document that does not parse (category 102).

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_XML : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_XML oThePackage;

  char const* GetName() const override { return "xml"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
