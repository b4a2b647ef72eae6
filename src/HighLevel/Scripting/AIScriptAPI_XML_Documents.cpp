// The `xml` bindings of whole documents: emptying, writing a node as text, parsing a text, and the
// exchange of a document through the kernel's cache under the document's own cache name.

#include <lua.h>

#include <cstdio>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AIScriptAPI_XML_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::XMLBindings {

namespace {

using B = ScriptBinding;

// The category of the loading messages, which a received document's parse warnings belong to.
constexpr int kLogCategoryLoading = 102;

XMLObject* ReadDocument(lua_State* L, int i) { return static_cast<XMLObject*>(B::ReadHandle(L, i, Handle::kKindXMLObject)); }

// "temp/<address>.xml": one cache file per document, the same for its send, receive and status.
String CacheName(XMLObject const* pDocument) {
  char aName[64];
  std::snprintf(aName, sizeof aName, "temp/%p.xml", static_cast<void const*>(pDocument));
  return String(aName);
}

// A document never stays without a root: an empty one gets an empty "xml" element.
void KeepARoot(XMLObject& oDocument) {
  XMLDoc& oDoc = oDocument.GetDocument();
  if (!oDoc.HasChildren() && !oDoc.HasValue()) oDoc.AppendChild("xml");
}

int PushBoolean(lua_State* L, bool b) {
  B::PushBoolean(L, b);
  return 1;
}

int PushNumber(lua_State* L, float f) {
  B::PushNumber(L, f);
  return 1;
}

}  // namespace

int Empty(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return 0;
  ForgetBranch(&pDocument->GetDocument(), false);
  pDocument->Empty();
  pDocument->GetDocument().RemoveValue();
  KeepARoot(*pDocument);
  return 0;
}

int ToString(lua_State* L) {
  auto* pNode = static_cast<XMLNode*>(B::ReadHandle(L, 1, Handle::kKindXMLElement));
  B::PushText(L, pNode ? pNode->GetXML(&DisplayOptions::GetDefault()) : String());
  return 1;
}

// An empty text changes nothing; any other replaces the content, also when it does not parse.
int CreateFromString(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return PushBoolean(L, false);
  String const sText(B::ReadText(L, 2));
  if (sText.GetBuffer()[0] == '\0') return PushBoolean(L, false);
  ForgetBranch(&pDocument->GetDocument(), false);
  bool const bParsed = pDocument->CreateFromString(sText.GetBuffer());
  KeepARoot(*pDocument);
  return PushBoolean(L, bParsed);
}

int Send(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return PushBoolean(L, false);
  Buffer oText;
  pDocument->DumpToBuffer(oText);
  Kernel* pKernel = Kernel::GetInstance();
  String const sName = CacheName(pDocument);
  if (!pKernel->CreateCacheFile(sName, oText)) return PushBoolean(L, false);
  return PushBoolean(L, pKernel->SendCacheFile(sName, String(B::ReadText(L, 2))));
}

int Receive(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return PushBoolean(L, false);
  String const sHeader = lua_gettop(L) >= 3 ? String(B::ReadText(L, 3)) : String();
  Kernel* pKernel = Kernel::GetInstance();
  String const sName = CacheName(pDocument);
  if (!pKernel->CreateCacheFile(sName, Buffer())) return PushBoolean(L, false);
  pKernel->AddCacheFile(sName, String(B::ReadText(L, 2)), sHeader, false);
  return PushBoolean(L, true);
}

int GetSendStatus(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  return PushNumber(L, pDocument ? Kernel::GetInstance()->GetCacheFileSendStatus(CacheName(pDocument)) : -1.0f);
}

// A complete file is parsed into the document on every call that finds it complete.
int GetReceiveStatus(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return PushNumber(L, -1.0f);
  String const sName = CacheName(pDocument);
  float const fStatus = Kernel::GetInstance()->GetCacheFileStatus(sName);
  if (fStatus != 1.0f) return PushNumber(L, fStatus);
  ForgetBranch(&pDocument->GetDocument(), false);
  XMLDoc& oDoc = pDocument->GetDocument();
  oDoc.ClearError();
  if (pDocument->CreateFromFile(sName.GetBuffer())) return PushNumber(L, fStatus);
  if (oDoc.Error()) Log::WarningF(kLogCategoryLoading, "Parse XML failed : %s", oDoc.ErrorDesc());
  else Log::Warning(kLogCategoryLoading, "Parse XML failed : unknown error");
  return PushNumber(L, -3.0f);
}

}  // namespace Veldra::EngineCore::XMLBindings
