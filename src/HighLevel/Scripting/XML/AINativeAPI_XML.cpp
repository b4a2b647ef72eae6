// The native callbacks of the `xml` package. A handle that names no document, element or attribute
// gives nil, "", 0, false or -1 and edits nothing; a missing text argument is the empty text.

#include "HighLevel/Scripting/XML/AINativeAPI_XML.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Operations.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::NativeXML {

namespace {

namespace Op = XMLOperations;
using Args = NativeArguments;

// The kind asked for must match the type cast to, because static_cast checks nothing itself. The
// same holds for the two readers below, and callers must test the result for null.
XMLObject* ReadDocument(Args const& a, unsigned int i) { return static_cast<XMLObject*>(a.GetHandle(i, Handle::kKindXMLObject)); }
XMLNode* ReadElement(Args const& a, unsigned int i) { return static_cast<XMLNode*>(a.GetHandle(i, Handle::kKindXMLElement)); }
XMLAttr* ReadAttribute(Args const& a, unsigned int i) { return static_cast<XMLAttr*>(a.GetHandle(i, Handle::kKindXMLAttribute)); }
// Makes a String of the argument. Callers may take GetBuffer() from the result inside a call, as
// the temporary lasts until that statement ends.
String ReadText(Args const& a, unsigned int i) { return String(a.GetString(i)); }

// Answers 1 for a null node too: the nil is written to the results and counts as one.
int PutElement(VoxX::AIVariable* pResults, XMLNode* pNode) {
  SetNativeResultHandle(pResults[0], Handle::kKindXMLElement, pNode);
  return 1;
}

int PutAttribute(VoxX::AIVariable* pResults, XMLAttr* pAttribute) {
  SetNativeResultHandle(pResults[0], Handle::kKindXMLAttribute, pAttribute);
  return 1;
}

}  // namespace

// Short parameter lists for the callbacks below: n is the argument count and r the results. The
// types must stay those of the declarations in the header, or the definitions become different
// overloads.
#define VOX_ARGS int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable* r
// For callbacks that write no result; leaving the last parameter unnamed keeps it from being used
// by mistake.
#define VOX_SETTER_ARGS int n, VoxX::AIVariable const* pArguments, VoxX::AIVariable*

int GetRootElement(VOX_ARGS) {
  // The argument reader is needed only for this statement; the document pointer does not depend on
  // it afterwards.
  XMLObject* pDocument = ReadDocument(Args(n, pArguments), 0);
  // A null from RootElement takes the same way out as a missing document and becomes nil.
  return PutElement(r, pDocument ? pDocument->GetDocument().RootElement() : nullptr);
}

int GetElementName(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  return PutText(r, pNode ? pNode->GetName() : String());
}

int SetElementName(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  // Text is read only once the element is known. A missing second argument therefore sets an empty
  // name and does not leave the old one in place.
  if (XMLNode* pNode = ReadElement(a, 0)) pNode->SetName(ReadText(a, 1));
  return 0;
}

int GetElementValue(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  return PutText(r, pNode ? pNode->GetValue() : String());
}

int SetElementValue(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  // As with the name, leaving out the text clears the value.
  if (XMLNode* pNode = ReadElement(a, 0)) pNode->SetValue(ReadText(a, 1).GetBuffer());
  return 0;
}

int GetElementChildCount(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  // The count leaves as a float like any plug-in number, and whole numbers are exact in a float up
  // to 16777216.
  return PutNumber(r, static_cast<float>(pNode ? pNode->GetChildCount() : 0u));
}

int GetElementChildAt(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  // The index is passed on without a check against the child count; a null answer from GetChild
  // becomes nil.
  return PutElement(r, pNode ? pNode->GetChild(a.GetUInt32(1)) : nullptr);
}

int GetElementAttributeCount(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  return PutNumber(r, static_cast<float>(pNode ? pNode->GetAttrCount() : 0u));
}

int GetElementAttributeAt(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  return PutAttribute(r, pNode ? pNode->GetAttr(a.GetUInt32(1)) : nullptr);
}

int GetElementAttributeWithName(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  // Passing a text picks the lookup by name; GetElementAttributeAt passes a number to the same
  // method name and gets the lookup by index.
  return PutAttribute(r, pNode ? pNode->GetAttr(ReadText(a, 1).GetBuffer()) : nullptr);
}

int GetElementParent(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  return PutElement(r, pNode ? Op::GetParentElement(pNode) : nullptr);
}

int GetElementFirstChild(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  return PutElement(r, pNode ? pNode->FirstChild() : nullptr);
}

int GetElementNextSibling(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  // The null name makes this the same call that GetElementNextSiblingWithName makes when its name
  // is missing.
  return PutElement(r, pNode ? pNode->NextSiblingElement(nullptr) : nullptr);
}

// Without a text or number for the name, the first child of any name.
int GetElementFirstChildWithName(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  if (!pNode) return PutElement(r, nullptr);
  char const* pName = a.GetString(1);
  // Only a null name falls back to the first child. An empty text is not null and is looked up as
  // a name.
  return PutElement(r, pName ? pNode->GetChild(String(pName).GetBuffer()) : pNode->FirstChild());
}

int GetElementNextSiblingWithName(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  if (!pNode) return PutElement(r, nullptr);
  char const* pName = a.GetString(1);
  // Kept in a named variable so that the buffer outlives the conditional below. The test there is
  // on pName, since the String alone would not show that the name was missing.
  String const sName(pName);
  return PutElement(r, pNode->NextSiblingElement(pName ? sName.GetBuffer() : nullptr));
}

int AppendElementChild(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  // Missing texts do not stop the call: with the element alone, a child is still appended from two
  // empty texts.
  return PutElement(r, pNode ? pNode->AppendChild(ReadText(a, 1).GetBuffer(), ReadText(a, 2).GetBuffer()) : nullptr);
}

int InsertElementChildAt(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  if (!pNode) return PutElement(r, nullptr);
  // The index sits at argument 1, so the two texts come one place later than in
  // AppendElementChild.
  return PutElement(r, Op::InsertNewChildAt(pNode, a.GetUInt32(1), ReadText(a, 2).GetBuffer(), ReadText(a, 3).GetBuffer()));
}

int AppendElementChildElement(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  XMLNode* pChild = ReadElement(a, 1);
  // Both handles must resolve, otherwise nothing is appended and the result is nil. The handle
  // given back comes from the operation's answer and not from the child argument, so a plug-in
  // should go on with the returned one.
  return PutElement(r, pNode && pChild ? Op::AppendChildCopy(pNode, pChild) : nullptr);
}

// The child comes after the index.
int InsertElementChildElementAt(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  XMLNode* pChild = ReadElement(a, 2);
  // A call reads as parent, index, child: with (parent, 2, child) the 2 is taken from argument 1
  // and the child from argument 2.
  return PutElement(r, pNode && pChild ? Op::InsertChildCopyAt(pNode, a.GetUInt32(1), pChild) : nullptr);
}

int RemoveElementChildAt(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  // No result is written, so a plug-in that must know whether a child went has to compare
  // GetElementChildCount before and after.
  if (XMLNode* pNode = ReadElement(a, 0)) Op::RemoveChildAt(pNode, a.GetUInt32(1));
  return 0;
}

int RemoveElementChild(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  XMLNode* pChild = ReadElement(a, 1);
  // The parent is needed as well as the child; one handle that does not resolve leaves the tree as
  // it was.
  if (pNode && pChild) Op::RemoveChild(pNode, pChild);
  return 0;
}

int AppendElementAttribute(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  // Follows AppendElementChild: two texts, empty when missing, and a handle to what was appended
  // or nil.
  return PutAttribute(r, pNode ? pNode->AppendAttr(ReadText(a, 1).GetBuffer(), ReadText(a, 2).GetBuffer()) : nullptr);
}

int RemoveElementAttributeAt(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  // The index goes to the operation unchecked, as in RemoveElementChildAt.
  if (XMLNode* pNode = ReadElement(a, 0)) Op::RemoveAttributeAt(pNode, a.GetUInt32(1));
  return 0;
}

int RemoveElementAttribute(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  XMLNode* pNode = ReadElement(a, 0);
  // Read with the attribute kind, unlike the element before it; passing an element handle here
  // does not name an attribute, and nothing is removed.
  XMLAttr* pAttribute = ReadAttribute(a, 1);
  if (pNode && pAttribute) Op::RemoveAttribute(pNode, pAttribute);
  return 0;
}

int GetAttributeName(VOX_ARGS) {
  XMLAttr* pAttribute = ReadAttribute(Args(n, pArguments), 0);
  return PutText(r, pAttribute ? pAttribute->GetName() : String());
}

int SetAttributeName(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  // An attribute handle is enough for an edit; the element it belongs to is not asked for.
  if (XMLAttr* pAttribute = ReadAttribute(a, 0)) pAttribute->SetName(ReadText(a, 1));
  return 0;
}

int GetAttributeValue(VOX_ARGS) {
  XMLAttr* pAttribute = ReadAttribute(Args(n, pArguments), 0);
  // An empty text has two meanings here: the attribute's value is empty, or the handle names no
  // attribute.
  return PutText(r, pAttribute ? pAttribute->GetValue() : String());
}

int SetAttributeValue(VOX_SETTER_ARGS) {
  Args const a(n, pArguments);
  if (XMLAttr* pAttribute = ReadAttribute(a, 0)) pAttribute->SetValue(ReadText(a, 1));
  return 0;
}

int Empty(VOX_SETTER_ARGS) {
  // Takes the document handle, not the root element. It writes no result in either case, so a
  // plug-in cannot tell an emptied document from a handle that named none.
  if (XMLObject* pDocument = ReadDocument(Args(n, pArguments), 0)) Op::Empty(*pDocument);
  return 0;
}

int ToString(VOX_ARGS) {
  XMLNode* pNode = ReadElement(Args(n, pArguments), 0);
  // Works on an element, so the text of a whole document is asked for through the handle from
  // GetRootElement.
  return PutText(r, pNode ? Op::ToString(*pNode) : String());
}

int CreateFromString(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLObject* pDocument = ReadDocument(a, 0);
  // The text goes on as GetString gives it, without a String in between, so the operation may be
  // handed a null. The && keeps the document from being dereferenced when the handle names none.
  return PutBoolean(r, pDocument && Op::CreateFromString(*pDocument, a.GetString(1)));
}

int Send(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLObject* pDocument = ReadDocument(a, 0);
  // False also stands for a handle that names no document, in which case the operation is not
  // called.
  return PutBoolean(r, pDocument && Op::Send(*pDocument, ReadText(a, 1).GetBuffer()));
}

// The header only when the plug-in passed it.
int Receive(VOX_ARGS) {
  Args const a(n, pArguments);
  XMLObject* pDocument = ReadDocument(a, 0);
  // Three arguments are indexes 0 to 2, so the header exists from a count of 3 on. With two
  // arguments the operation gets an empty header, not a null one.
  String const sHeader = a.GetCount() >= 3 ? ReadText(a, 2) : String();
  return PutBoolean(r, pDocument && Op::Receive(*pDocument, ReadText(a, 1).GetBuffer(), sHeader.GetBuffer()));
}

int GetSendStatus(VOX_ARGS) {
  XMLObject* pDocument = ReadDocument(Args(n, pArguments), 0);
  // This -1 is for a handle without a document; for a real document the number is the operation's
  // own.
  return PutNumber(r, pDocument ? Op::GetSendStatus(*pDocument) : -1.0f);
}

int GetReceiveStatus(VOX_ARGS) {
  XMLObject* pDocument = ReadDocument(Args(n, pArguments), 0);
  // Sending and receiving have separate statuses, so an exchange in both directions needs both
  // callbacks.
  return PutNumber(r, pDocument ? Op::GetReceiveStatus(*pDocument) : -1.0f);
}

#undef VOX_ARGS
#undef VOX_SETTER_ARGS

}  // namespace Veldra::EngineCore::NativeXML
