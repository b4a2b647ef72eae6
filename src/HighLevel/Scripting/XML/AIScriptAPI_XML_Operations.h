#pragma once
// The `xml` package's operations, shared by its script bindings and its native callbacks: the edits
// of the element tree that take handles into account, and whole documents, their text and their
// exchange through the kernel's cache.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class XMLAttr;
class XMLNode;
class XMLObject;

namespace XMLOperations {

// The parent when it is an element: the root element's parent is the document, which no element
// handle names.
XMLNode* GetParentElement(XMLNode* pNode);
// A new element (name and value) placed as the index says: index 0 before the first child, which
// must exist; index k after child k, which must exist. Null when refused.
XMLNode* InsertNewChildAt(XMLNode* pParent, unsigned int iIndex, char const* pName, char const* pValue);
// A copy of the child's branch, placed as InsertNewChildAt places a new element. Null when refused,
// also when the child is the parent or one of its ancestors (a branch never goes under itself).
XMLNode* InsertChildCopyAt(XMLNode* pParent, unsigned int iIndex, XMLNode* pChild);
// A copy of the child's branch appended. Null when refused: a parent with a value takes no child,
// and a branch never goes under itself.
XMLNode* AppendChildCopy(XMLNode* pParent, XMLNode* pChild);
// Removals that first clear the handles of what goes; nothing for a node or attribute that is not
// the parent's.
void RemoveChildAt(XMLNode* pParent, unsigned int iIndex);
void RemoveChild(XMLNode* pParent, XMLNode* pChild);
void RemoveAttributeAt(XMLNode* pNode, unsigned int iIndex);
void RemoveAttribute(XMLNode* pNode, XMLAttr* pAttribute);

// Every element and attribute removed; the document keeps an empty "xml" root.
void Empty(XMLObject& oDocument);
// An empty text changes nothing and answers false; any other replaces the content, also when it does
// not parse. The parse result.
bool CreateFromString(XMLObject& oDocument, char const* pText);
// The node's XML with the engine's default display options.
String ToString(XMLNode const& oNode);
// The document's own cache file: "temp/<serial number>.xml", one per document for its lifetime.
String GetCacheName(XMLObject const& oDocument);
// Sends the document's text from its cache file to the address.
bool Send(XMLObject& oDocument, char const* pURI);
// Starts receiving the address into the document's cache file, with the optional request header.
bool Receive(XMLObject& oDocument, char const* pURI, char const* pHeader);
float GetSendStatus(XMLObject const& oDocument);
// The cache status; a complete file is parsed into the document on every call that finds it
// complete, and a failed parse logs its warning and answers -3.
float GetReceiveStatus(XMLObject& oDocument);

}  // namespace XMLOperations
}  // namespace Veldra::EngineCore
