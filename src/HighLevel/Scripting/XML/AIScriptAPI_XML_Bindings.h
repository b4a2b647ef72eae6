#pragma once
// The bindings of the `xml` package, shared by the files that split it by concern: the element and
// attribute tree (AIScriptAPI_XML_Tree.cpp) and whole documents, their text and their exchange
// through the cache (AIScriptAPI_XML_Documents.cpp).

struct lua_State;

namespace Veldra::EngineCore {

namespace XMLBindings {

int GetRootElement(lua_State* L);
int GetElementName(lua_State* L);
int SetElementName(lua_State* L);
int GetElementValue(lua_State* L);
int SetElementValue(lua_State* L);
int GetElementChildCount(lua_State* L);
int GetElementChildAt(lua_State* L);
int GetElementAttributeCount(lua_State* L);
int GetElementAttributeAt(lua_State* L);
int GetElementAttributeWithName(lua_State* L);
int GetElementParent(lua_State* L);
int GetElementFirstChild(lua_State* L);
int GetElementNextSibling(lua_State* L);
int GetElementFirstChildWithName(lua_State* L);
int GetElementNextSiblingWithName(lua_State* L);
int AppendElementChild(lua_State* L);
int InsertElementChildAt(lua_State* L);
int AppendElementChildElement(lua_State* L);
int InsertElementChildElementAt(lua_State* L);
int RemoveElementChildAt(lua_State* L);
int RemoveElementChild(lua_State* L);
int AppendElementAttribute(lua_State* L);
int RemoveElementAttributeAt(lua_State* L);
int RemoveElementAttribute(lua_State* L);
int GetAttributeName(lua_State* L);
int SetAttributeName(lua_State* L);
int GetAttributeValue(lua_State* L);
int SetAttributeValue(lua_State* L);

int Empty(lua_State* L);
int ToString(lua_State* L);
int CreateFromString(lua_State* L);
int Send(lua_State* L);
int Receive(lua_State* L);
int GetSendStatus(lua_State* L);
int GetReceiveStatus(lua_State* L);

}  // namespace XMLBindings
}  // namespace Veldra::EngineCore
