// The `xml` operations and bindings of whole documents: emptying, writing a node as text, parsing a
// text, and the exchange of a document through the kernel's cache under the document's own cache
// name.

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Bindings.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Operations.h"
#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore::XMLOperations {

namespace {

// The category of the loading messages, which a received document's parse warnings belong to.
constexpr int kLogCategoryLoading = 102;

// A document never stays without a root: an empty one gets an empty "xml" element.
void KeepARoot(XMLObject& oDocument) {
  XMLDoc& oDoc = oDocument.GetDocument();
  if (!oDoc.HasChildren() && !oDoc.HasValue()) oDoc.AppendChild("xml");
}

}  // namespace

void Empty(XMLObject& oDocument) {
  oDocument.Empty();
  oDocument.GetDocument().RemoveValue();
  KeepARoot(oDocument);
}

bool CreateFromString(XMLObject& oDocument, char const* pText) {
  if (!pText || pText[0] == '\0') return false;
  bool const bParsed = oDocument.CreateFromString(pText);
  KeepARoot(oDocument);
  return bParsed;
}

String ToString(XMLNode const& oNode) { return oNode.GetXML(&DisplayOptions::GetDefault()); }

// A name from the document's address would pass to a new document made at the same address, with
// the old one's file and status.
String GetCacheName(XMLObject const& oDocument) {
  char aName[32];
  Platform::CLocale::Format(aName, sizeof aName, "temp/%u.xml", oDocument.GetSerialNumber());
  return String(aName);
}

bool Send(XMLObject& oDocument, char const* pURI) {
  Buffer oText;
  oDocument.DumpToBuffer(oText);
  Kernel* pKernel = Kernel::GetInstance();
  String const sName = GetCacheName(oDocument);
  if (!pKernel->CreateCacheFile(sName, oText)) return false;
  return pKernel->SendCacheFile(sName, String(pURI));
}

bool Receive(XMLObject& oDocument, char const* pURI, char const* pHeader) {
  Kernel* pKernel = Kernel::GetInstance();
  String const sName = GetCacheName(oDocument);
  if (!pKernel->CreateCacheFile(sName, Buffer())) return false;
  pKernel->AddCacheFile(sName, String(pURI), String(pHeader), false);
  return true;
}

float GetSendStatus(XMLObject const& oDocument) { return Kernel::GetInstance()->GetCacheFileSendStatus(GetCacheName(oDocument)); }

float GetReceiveStatus(XMLObject& oDocument) {
  String const sName = GetCacheName(oDocument);
  float const fStatus = Kernel::GetInstance()->GetCacheFileStatus(sName);
  if (fStatus != 1.0f) return fStatus;
  XMLDoc& oDoc = oDocument.GetDocument();
  oDoc.ClearError();
  if (oDocument.CreateFromFile(sName.GetBuffer())) return fStatus;
  if (oDoc.Error()) Log::WarningF(kLogCategoryLoading, "Parse XML failed : %s", oDoc.ErrorDesc());
  else Log::Warning(kLogCategoryLoading, "Parse XML failed : unknown error");
  return -3.0f;
}

}  // namespace Veldra::EngineCore::XMLOperations

namespace Veldra::EngineCore::XMLBindings {

namespace {

using B = ScriptBinding;

XMLObject* ReadDocument(lua_State* L, int i) { return static_cast<XMLObject*>(B::ReadHandle(L, i, Handle::kKindXMLObject)); }

}  // namespace

int Empty(lua_State* L) {
  if (XMLObject* pDocument = ReadDocument(L, 1)) XMLOperations::Empty(*pDocument);
  return 0;
}

int ToString(lua_State* L) {
  auto* pNode = static_cast<XMLNode*>(B::ReadHandle(L, 1, Handle::kKindXMLElement));
  B::PushText(L, pNode ? XMLOperations::ToString(*pNode) : String());
  return 1;
}

int CreateFromString(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return B::PushBoolean(L, false);
  String const sText(B::ReadText(L, 2));
  return B::PushBoolean(L, XMLOperations::CreateFromString(*pDocument, sText.GetBuffer()));
}

int Send(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return B::PushBoolean(L, false);
  return B::PushBoolean(L, XMLOperations::Send(*pDocument, String(B::ReadText(L, 2)).GetBuffer()));
}

int Receive(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  if (!pDocument) return B::PushBoolean(L, false);
  String const sHeader = lua_gettop(L) >= 3 ? String(B::ReadText(L, 3)) : String();
  return B::PushBoolean(L, XMLOperations::Receive(*pDocument, String(B::ReadText(L, 2)).GetBuffer(), sHeader.GetBuffer()));
}

int GetSendStatus(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  return B::PushNumber(L, pDocument ? XMLOperations::GetSendStatus(*pDocument) : -1.0f);
}

int GetReceiveStatus(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  return B::PushNumber(L, pDocument ? XMLOperations::GetReceiveStatus(*pDocument) : -1.0f);
}

}  // namespace Veldra::EngineCore::XMLBindings
