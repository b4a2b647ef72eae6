// The `xml` bindings and operations of the element and attribute tree: names, values, children, siblings and
// attributes, read, added and removed through element and attribute handles.

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Bindings.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Operations.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"

namespace Veldra::EngineCore::XMLBindings {

namespace {

using B = ScriptBinding;

// The kind passed to ReadHandle and the type of the cast must agree in these three readers, since
// the compiler cannot check one against the other. The bindings test each result for null before
// they use it.
XMLObject* ReadDocument(lua_State* L, int i) { return static_cast<XMLObject*>(B::ReadHandle(L, i, Handle::kKindXMLObject)); }
XMLNode* ReadElement(lua_State* L, int i) { return static_cast<XMLNode*>(B::ReadHandle(L, i, Handle::kKindXMLElement)); }
XMLAttr* ReadAttribute(lua_State* L, int i) { return static_cast<XMLAttr*>(B::ReadHandle(L, i, Handle::kKindXMLAttribute)); }

// Returns 1 because Lua takes a binding's return value as its number of results. A null node is
// pushed too, so a script gets one result even when there is no element.
int PushElement(lua_State* L, XMLNode* pNode) {
  B::PushHandle(L, Handle::kKindXMLElement, pNode);
  return 1;
}

int PushAttribute(lua_State* L, XMLAttr* pAttribute) {
  B::PushHandle(L, Handle::kKindXMLAttribute, pAttribute);
  return 1;
}

// A name argument of the searches: a text, or a number as its text; null for any other value, which
// the searches take as "any name".
bool ReadOptionalName(lua_State* L, int i, String& sName) {
  int const iType = B::GetArgumentType_Lua(L, i);
  // On false sName is left untouched, so callers must go by the return value and not by an empty
  // sName: an empty text is still a name that was given.
  if (iType != B::kArgumentString && iType != B::kArgumentNumber) return false;
  sName = String(B::ReadText(L, i));
  return true;
}

}  // namespace

int GetRootElement(lua_State* L) {
  XMLObject* pDocument = ReadDocument(L, 1);
  return PushElement(L, pDocument ? pDocument->GetDocument().RootElement() : nullptr);
}

int GetElementName(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return B::PushText(L, pNode ? pNode->GetName() : String());
}

int SetElementName(lua_State* L) {
  // An edit that returns 0 results: with no element behind the handle nothing happens, and the
  // script is not told.
  if (XMLNode* pNode = ReadElement(L, 1)) pNode->SetName(String(B::ReadText(L, 2)));
  return 0;
}

int GetElementValue(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return B::PushText(L, pNode ? pNode->GetValue() : String());
}

int SetElementValue(lua_State* L) {
  // The temporary String lives until the end of the full statement, so its buffer stays valid
  // during SetValue. Storing that pointer for later use would leave it dangling.
  if (XMLNode* pNode = ReadElement(L, 1)) pNode->SetValue(String(B::ReadText(L, 2)).GetBuffer());
  return 0;
}

int GetElementChildCount(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  // A handle without an element also counts 0, so a script cannot tell it from an element without
  // children.
  return B::PushUnsigned(L, pNode ? pNode->GetChildCount() : 0u);
}

int GetElementChildAt(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  // Child 0 is the first. The index is handed on without a range check here.
  return PushElement(L, pNode ? pNode->GetChild(B::ReadUnsigned(L, 2)) : nullptr);
}

int GetElementAttributeCount(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return B::PushUnsigned(L, pNode ? pNode->GetAttrCount() : 0u);
}

int GetElementAttributeAt(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return PushAttribute(L, pNode ? pNode->GetAttr(B::ReadUnsigned(L, 2)) : nullptr);
}

int GetElementAttributeWithName(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  // This GetAttr takes a name where the one above takes an index; the argument's type picks
  // between them.
  return PushAttribute(L, pNode ? pNode->GetAttr(String(B::ReadText(L, 2)).GetBuffer()) : nullptr);
}

int GetElementParent(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return PushElement(L, pNode ? XMLOperations::GetParentElement(pNode) : nullptr);
}

int GetElementFirstChild(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return PushElement(L, pNode ? pNode->FirstChild() : nullptr);
}

int GetElementNextSibling(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  // A null name asks for the next sibling element whatever its name is.
  return PushElement(L, pNode ? pNode->NextSiblingElement(nullptr) : nullptr);
}

int GetElementFirstChildWithName(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  if (!pNode) return PushElement(L, nullptr);
  String sName;
  // Without a name the first child is taken directly. To visit the children called "item", a
  // script calls this once with "item", then getElementNextSiblingWithName with the same name on
  // each result until no element comes back.
  return PushElement(L, ReadOptionalName(L, 2, sName) ? pNode->GetChild(sName.GetBuffer()) : pNode->FirstChild());
}

int GetElementNextSiblingWithName(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  if (!pNode) return PushElement(L, nullptr);
  String sName;
  // sName must outlive the call, as only its buffer is passed; that is why it is declared outside
  // the expression.
  return PushElement(L, pNode->NextSiblingElement(ReadOptionalName(L, 2, sName) ? sName.GetBuffer() : nullptr));
}

int AppendElementChild(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  // Argument 2 is the name and argument 3 the value. The result is the handle of the new child,
  // not of the parent.
  return PushElement(L, pNode ? pNode->AppendChild(String(B::ReadText(L, 2)).GetBuffer(),
                                                   String(B::ReadText(L, 3)).GetBuffer())
                              : nullptr);
}

int InsertElementChildAt(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  if (!pNode) return PushElement(L, nullptr);
  // Name and value follow the index, so they are arguments 3 and 4, one place later than in
  // appendElementChild.
  String const sName(B::ReadText(L, 3)), sValue(B::ReadText(L, 4));
  return PushElement(L, XMLOperations::InsertNewChildAt(pNode, B::ReadUnsigned(L, 2), sName.GetBuffer(), sValue.GetBuffer()));
}

int AppendElementChildElement(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  XMLNode* pChild = ReadElement(L, 2);
  // The result names the new copy. The handle in argument 2 still names the original, and later
  // edits through one do not reach the other.
  return PushElement(L, pNode && pChild ? XMLOperations::AppendChildCopy(pNode, pChild) : nullptr);
}

// Reads the child from argument 3, after the index.
int InsertElementChildElementAt(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  XMLNode* pChild = ReadElement(L, 3);
  if (!pNode || !pChild) return PushElement(L, nullptr);
  return PushElement(L, XMLOperations::InsertChildCopyAt(pNode, B::ReadUnsigned(L, 2), pChild));
}

int RemoveElementChildAt(lua_State* L) {
  if (XMLNode* pNode = ReadElement(L, 1)) XMLOperations::RemoveChildAt(pNode, B::ReadUnsigned(L, 2));
  return 0;
}

int RemoveElementChild(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  XMLNode* pChild = ReadElement(L, 2);
  // Both handles must name an element; whether the second is really a child of the first is
  // checked in RemoveChild.
  if (pNode && pChild) XMLOperations::RemoveChild(pNode, pChild);
  return 0;
}

int AppendElementAttribute(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  return PushAttribute(L, pNode ? pNode->AppendAttr(String(B::ReadText(L, 2)).GetBuffer(),
                                                    String(B::ReadText(L, 3)).GetBuffer())
                                : nullptr);
}

int RemoveElementAttributeAt(lua_State* L) {
  if (XMLNode* pNode = ReadElement(L, 1)) XMLOperations::RemoveAttributeAt(pNode, B::ReadUnsigned(L, 2));
  return 0;
}

int RemoveElementAttribute(lua_State* L) {
  XMLNode* pNode = ReadElement(L, 1);
  XMLAttr* pAttribute = ReadAttribute(L, 2);
  if (pNode && pAttribute) XMLOperations::RemoveAttribute(pNode, pAttribute);
  return 0;
}

int GetAttributeName(lua_State* L) {
  XMLAttr* pAttribute = ReadAttribute(L, 1);
  return B::PushText(L, pAttribute ? pAttribute->GetName() : String());
}

int SetAttributeName(lua_State* L) {
  if (XMLAttr* pAttribute = ReadAttribute(L, 1)) pAttribute->SetName(String(B::ReadText(L, 2)));
  return 0;
}

int GetAttributeValue(lua_State* L) {
  XMLAttr* pAttribute = ReadAttribute(L, 1);
  return B::PushText(L, pAttribute ? pAttribute->GetValue() : String());
}

int SetAttributeValue(lua_State* L) {
  if (XMLAttr* pAttribute = ReadAttribute(L, 1)) pAttribute->SetValue(String(B::ReadText(L, 2)));
  return 0;
}

}  // namespace Veldra::EngineCore::XMLBindings

namespace Veldra::EngineCore::XMLOperations {

namespace {

// Index 0 before the first child, which must exist; index k after child k, which must exist.
XMLNode* InsertAt(XMLNode* pParent, unsigned int iIndex, XMLNode const& oNode) {
  // With children a, b, c: index 0 gives new, a, b, c; index 1 gives a, b, new, c; index 2 gives
  // a, b, c, new; index 3 is refused. A parent without children refuses every index, so its first
  // child has to be appended.
  unsigned int const iCount = pParent->GetChildCount();
  if (iIndex == 0) return iCount > 0 ? pParent->InsertBeforeChild(pParent->GetChild(0u), oNode) : nullptr;
  return iIndex < iCount ? pParent->InsertAfterChild(pParent->GetChild(iIndex), oNode) : nullptr;
}

// Whether the node is the other or above it: its copy would be made while it grows.
bool IsSelfOrAncestor(XMLNode const* pNode, XMLNode const* pOf) {
  // Starts at pOf itself and climbs until there is no parent. In a > b > c, putting a under c
  // visits c, b, a and finds a match; putting c under a never meets c on the way up and is
  // allowed.
  for (XMLNode const* pAt = pOf; pAt; pAt = pAt->Parent()) {
    if (pAt == pNode) return true;
  }
  return false;
}

}  // namespace

XMLNode* GetParentElement(XMLNode* pNode) {
  XMLNode* pParent = pNode->Parent();
  // Scripts that climb from parent to parent thus end at the root element with no element, instead
  // of getting a handle on the document.
  return pParent && pParent->GetType() == XMLNode::kNodeTypeElement ? pParent : nullptr;
}

XMLNode* InsertNewChildAt(XMLNode* pParent, unsigned int iIndex, char const* pName, char const* pValue) {
  // Only a local pattern, destroyed on return: the tree gets its own copy, and the pointer
  // returned is the one InsertAt gives for the node in the tree.
  XMLNode oNew(pName);
  oNew.SetValue(pValue);
  return InsertAt(pParent, iIndex, oNew);
}

XMLNode* InsertChildCopyAt(XMLNode* pParent, unsigned int iIndex, XMLNode* pChild) {
  // Must come before the insertion, as the copy would otherwise read a branch that is being
  // changed by it.
  if (IsSelfOrAncestor(pChild, pParent)) return nullptr;
  return InsertAt(pParent, iIndex, *pChild);
}

// Never the child given, which would read as success.
XMLNode* AppendChildCopy(XMLNode* pParent, XMLNode* pChild) {
  // The value test belongs to appending only; InsertAt needs an existing child instead.
  if (pParent->HasValue() || IsSelfOrAncestor(pChild, pParent)) return nullptr;
  // The cast selects the const reference form of AppendChild, the one that copies, so pChild stays
  // where it is under its own parent.
  return pParent->AppendChild(static_cast<XMLNode const&>(*pChild));
}

void RemoveChildAt(XMLNode* pParent, unsigned int iIndex) {
  XMLNode* pChild = pParent->GetChild(iIndex);
  // No child at that index: the call ends without a change.
  if (!pChild) return;
  pParent->RemoveChild(pChild);
}

void RemoveChild(XMLNode* pParent, XMLNode* pChild) {
  // Find answers a negative number for a node that is not a direct child, so a grandchild or an
  // element of another document is left alone.
  if (pParent->Find(pChild) < 0) return;
  pParent->RemoveChild(pChild);
}

void RemoveAttributeAt(XMLNode* pNode, unsigned int iIndex) {
  XMLAttr* pAttribute = pNode->GetAttr(iIndex);
  if (!pAttribute) return;
  pNode->RemoveAttr(pAttribute);
}

void RemoveAttribute(XMLNode* pNode, XMLAttr* pAttribute) {
  Array<XMLAttr*> const& aAttributes = pNode->GetAttrs();
  // Looks for the same attribute object, not for an equal name, so an attribute of another element
  // is never removed even if it is called the same.
  for (unsigned int i = 0; i < aAttributes.GetCount(); ++i) {
    if (aAttributes[i] != pAttribute) continue;
      pNode->RemoveAttr(pAttribute);
    // Leaves at once, because the removal changes the node's attributes and the walk must not go
    // on over them.
    return;
  }
}

}  // namespace Veldra::EngineCore::XMLOperations
