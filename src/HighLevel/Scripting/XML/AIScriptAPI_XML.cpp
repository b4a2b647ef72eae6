/*
 * Publishes the XML bindings to scripts as a fixed table, one row per function, that pairs the
 * script-side name with the C++ function and with texts for its results and arguments. The package
 * object answers for the table: GetFunctionCount gives its length and GetFunctionAt a pointer to a
 * row, so a caller can walk it from 0 to the count. Nothing here runs a binding or changes at run
 * time.
 */
#include "HighLevel/Scripting/XML/AIScriptAPI_XML.h"

#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML_Bindings.h"

namespace Veldra::EngineCore {

// The definition behind the header's static member. The class adds no data of its own, so the
// object only gives access to kFunctions.
AIScriptAPI_XML AIScriptAPI_XML::oThePackage;

namespace {

using namespace XMLBindings;

// Each row holds the script name, the binding, its result text and its argument text. The bindings
// read their Lua arguments by position themselves, so a change to a binding's arguments means a
// change to its row as well.
ScriptAPIFunction const kFunctions[] = {
    {"getRootElement", &GetRootElement, "hXMLElement", "hXML", "", 0},
    {"getElementName", &GetElementName, "sName", "hXMLElement", "", 0},
    {"setElementName", &SetElementName, "", "hXMLElement, sName", "", 0},
    {"getElementValue", &GetElementValue, "sValue", "hXMLElement", "", 0},
    {"setElementValue", &SetElementValue, "", "hXMLElement, sValue", "", 0},
    {"getElementChildCount", &GetElementChildCount, "nCount", "hXMLElement", "", 0},
    {"getElementChildAt", &GetElementChildAt, "hXMLElement", "hXMLElement, nChild", "", 0},
    {"getElementAttributeCount", &GetElementAttributeCount, "nCount", "hXMLElement", "", 0},
    {"getElementAttributeAt", &GetElementAttributeAt, "hXMLAttribute", "hXMLElement, nAttribute", "", 0},
    {"getElementAttributeWithName", &GetElementAttributeWithName, "hXMLAttribute", "hXMLElement, sName", "", 0},
    {"getElementParent", &GetElementParent, "hXMLElement", "hXMLElement", "", 0},
    {"getElementFirstChild", &GetElementFirstChild, "hXMLElement", "hXMLElement", "", 0},
    {"getElementNextSibling", &GetElementNextSibling, "hXMLElement", "hXMLElement", "", 0},
    {"getElementFirstChildWithName", &GetElementFirstChildWithName, "hXMLElement", "hXMLElement, sName", "", 0},
    {"getElementNextSiblingWithName", &GetElementNextSiblingWithName, "hXMLElement", "hXMLElement, sName", "", 0},
    {"appendElementChild", &AppendElementChild, "hXMLElement", "hXMLElement, sName, sValue", "", 0},
    {"insertElementChildAt", &InsertElementChildAt, "hXMLElement", "hXMLElement, nIndex, sName, sValue", "", 0},
    {"appendElementChildElement", &AppendElementChildElement, "hXMLElement", "hXMLElement, hChild", "", 0},
    {"insertElementChildElementAt", &InsertElementChildElementAt, "hXMLElement", "hXMLElement, hChild", "", 0},
    {"removeElementChildAt", &RemoveElementChildAt, "", "hXMLElement, nIndex", "", 0},
    {"removeElementChild", &RemoveElementChild, "", "hXMLElement, hChild", "", 0},
    {"appendElementAttribute", &AppendElementAttribute, "hXMLAttribute", "hXMLElement, sName, sValue", "", 0},
    {"removeElementAttributeAt", &RemoveElementAttributeAt, "", "hXMLElement, nIndex", "", 0},
    {"removeElementAttribute", &RemoveElementAttribute, "", "hXMLElement, hAttribute", "", 0},
    {"getAttributeName", &GetAttributeName, "sName", "hXMLAttribute", "", 0},
    {"setAttributeName", &SetAttributeName, "", "hXMLAttribute, sName", "", 0},
    {"getAttributeValue", &GetAttributeValue, "sValue", "hXMLAttribute", "", 0},
    {"setAttributeValue", &SetAttributeValue, "", "hXMLAttribute, sValue", "", 0},
    {"empty", &Empty, "", "hXML", "", 0},
    {"toString", &ToString, "sValue", "hXMLElement", "", 0},
    {"createFromString", &CreateFromString, "bOK", "hXML, sValue", "", 0},
    {"send", &Send, "bOK", "hXML, sURI", "", 0},
    {"receive", &Receive, "bOK", "hXML, sURI, sOptionalHeader", "", 0},
    {"getSendStatus", &GetSendStatus, "nStatus", "hXML", "", 0},
    {"getReceiveStatus", &GetReceiveStatus, "nStatus", "hXML", "", 0},
};

}  // namespace

// Counts the rows at compile time, so a new row needs no other edit. This works only while
// kFunctions is a true array visible here, not a pointer.
unsigned int AIScriptAPI_XML::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// No range check: iIndex must be below GetFunctionCount(). The pointer leads into the static
// table, so it stays valid for the whole run and the caller must not free it.
ScriptAPIFunction const* AIScriptAPI_XML::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
