// The player-environment XML: a user's named set of saved variables, as it is posted to environment
// servers, received from them and kept in ".zps" files of the first kind. Strings are written
// XML-escaped, so that text holding "<" or "&" reads back as it was written.

#include <cstdlib>
#include <cstring>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Xml/XMLNode.h"
#include "Network/HTTPMessageBuilder.h"
#include "Platform/CLocale.h"

namespace Veldra::ClientCore {

using EngineCore::AIVariable;
using EngineCore::Buffer;
using EngineCore::GamePlayer;
using EngineCore::String;
using EngineCore::XMLNode;

namespace {

void AddText(Buffer& oOut, char const* pText) {
  unsigned int iLength = static_cast<unsigned int>(std::strlen(pText));
  if (iLength) oOut.AddData(iLength, pText);
}

// Each source byte is looked at once, so the ampersands that the escapes bring in are not escaped
// again. The apostrophe may stay as it is because attributes are written in double quotes.
void AddEscaped(Buffer& oOut, String const& sText) {
  char const* p = sText.GetBuffer();
  for (unsigned int i = 0; i < sText.GetLength(); ++i) {
    switch (p[i]) {
      case '&': AddText(oOut, "&amp;"); break;
      case '<': AddText(oOut, "&lt;"); break;
      case '>': AddText(oOut, "&gt;"); break;
      case '"': AddText(oOut, "&quot;"); break;
      default: oOut.AddData(1, p + i); break;
    }
  }
}

bool IsElementNamed(XMLNode const* pNode, char const* pShort, char const* pLong) {
  return pNode && pNode->GetType() == XMLNode::kNodeTypeElement &&
         (pNode->GetName() == pShort || pNode->GetName() == pLong);
}

String AttributeOf(XMLNode const* pNode, char const* pShort, char const* pLong) {
  char const* pValue = pNode->Attribute(pShort);
  // An empty short attribute counts as missing and gives way to the long one; with neither, the
  // result is an empty string.
  if (!pValue || !*pValue) pValue = pNode->Attribute(pLong);
  return String(pValue ? pValue : "");
}

// A null pattern keeps every variable that has a name.
void AddVariables(GamePlayer const& oPlayer, String const* pPattern, Buffer& oOut) {
  for (unsigned int i = 0; i < oPlayer.GetEnvironmentVariableCount(); ++i) {
    String const* pName = oPlayer.GetEnvironmentVariableNameAt(i);
    if (!pName) continue;
    if (pPattern) {
      // Only a pattern holding "*" goes through Match; any other must equal the name, so "score"
      // does not pick "score1".
      bool bWildcard = pPattern->FindFirst("*") >= 0;
      if (bWildcard ? !pName->Match(pPattern->GetBuffer()) : *pName != *pPattern) continue;
    }
    HTTPMessageBuilder::AiVariableValueToXML(oPlayer.GetEnvironmentVariableAt(i), *pName, &oOut);
  }
}

bool BuildEnvironment(GamePlayer const* pPlayer, String const& sName, String const* pPattern, Buffer* pOut) {
  if (!pPlayer || !pOut) return false;
  // Appends to what the buffer already holds. The 100 bytes per variable are an estimate: 20
  // variables on top of 50 bytes reserve 2050, even if the pattern then leaves most of them out.
  pOut->Reserve(pOut->GetDataSize() + 100 * pPlayer->GetEnvironmentVariableCount());
  AddText(*pOut, "<VE i=\"");
  AddText(*pOut, String(pPlayer->GetID(), 10).GetBuffer());
  AddText(*pOut, "\" n=\"");
  AddEscaped(*pOut, sName);
  AddText(*pOut, "\">");
  AddVariables(*pPlayer, pPattern, *pOut);
  // When no variable is kept, the element is closed empty, which GamePlayerEnvironmentLoad answers
  // with its placeholder variable.
  AddText(*pOut, "</VE>");
  return true;
}

// Calls itself for table elements, with iDepth at 0 for the outermost variable. A null output or a
// node that is no variable gives an empty name and leaves the value alone.
String ReadVariable(AIVariable* pOut, XMLNode const* pElement, unsigned int iDepth) {
  if (!pOut || !IsElementNamed(pElement, "V", "Var")) return String();
  String sType = AttributeOf(pElement, "t", "type");
  String sText = pElement->GetValue();
  if (sType == "1" || sType == "NUMBER") {
    // Written with "%f" in the "C" conventions, so read the same way whatever locale the host has set.
    pOut->Set(static_cast<float>(Platform::CLocale::ParseDouble(sText.GetBuffer())));
  } else if (sType == "2" || sType == "STRING") {
    pOut->Set(sText);
  } else if (sType == "3" || sType == "BOOLEAN") {
    // The writer uses "true" and "false"; "1" is accepted besides, and any other text reads as
    // false.
    pOut->Set(sText == "true" || sText == "1");
  } else if (sType == "4" && iDepth < AIVariable::kMaxLoadedTableDepth) {
    EngineCore::Array<AIVariable> aTable;
    for (unsigned int i = 0; i < pElement->GetChildCount(); ++i) {
      AIVariable oElement;
      ReadVariable(&oElement, pElement->GetChild(i), iDepth + 1);
      // Every child takes a place, even one that could not be read and keeps its default value, so
      // positions in the table follow those of the children.
      aTable.Add(oElement);
    }
    pOut->Set(&aTable);
  }
  // The name is returned for an unknown type too, so a caller must look at the value's type to
  // tell whether something was read.
  return AttributeOf(pElement, "n", "name");
}

}  // namespace

bool HTTPMessageBuilder::BuildGamePlayerEnvironmentSave_XML(GamePlayer const* pPlayer, String const& sName, Buffer* pOut) {
  return BuildEnvironment(pPlayer, sName, nullptr, pOut);
}

bool HTTPMessageBuilder::BuildGamePlayerEnvironmentVariableSave_XML(GamePlayer const* pPlayer, String const& sName,
                                                                    String const& sPattern, Buffer* pOut) {
  return BuildEnvironment(pPlayer, sName, &sPattern, pOut);
}

void HTTPMessageBuilder::AiVariableValueToXML(AIVariable const* pValue, String const& sName, Buffer* pOut) {
  if (!pValue || !pOut) return;
  pOut->Reserve(pOut->GetDataSize() + 100);
  AddText(*pOut, "<V t=\"");
  // The type is saved as its enum number, and ReadVariable compares with these digits: renumbering
  // the enum would make saved environments unreadable.
  AddText(*pOut, String(static_cast<unsigned int>(pValue->GetType()), 10).GetBuffer());
  AddText(*pOut, "\" ");
  if (!sName.IsEmpty()) {
    AddText(*pOut, "n=\"");
    AddEscaped(*pOut, sName);
    AddText(*pOut, "\" ");
  }
  AddText(*pOut, ">");
  switch (pValue->GetType()) {
    case AIVariable::kTypeNumber: {
      String sNumber;
      // "%f" gives six decimals: 0.5 becomes 0.500000, and 0.0000001 is written as zero.
      sNumber.Format("%f", static_cast<double>(pValue->GetNumberValue()));
      AddText(*pOut, sNumber.GetBuffer());
      break;
    }
    case AIVariable::kTypeString:
      AddEscaped(*pOut, pValue->GetStringValue());
      break;
    case AIVariable::kTypeBoolean:
      AddText(*pOut, pValue->GetBooleanValue() ? "true" : "false");
      break;
    case AIVariable::kTypeTable:
      if (EngineCore::Array<AIVariable> const* pTable = pValue->GetTableValue()) {
        // Table elements get an empty name, so they carry no n attribute and are told apart by
        // their order alone.
        for (unsigned int i = 0; i < pTable->GetCount(); ++i) AiVariableValueToXML(&(*pTable)[i], String(), pOut);
      }
      break;
    default:
      break;
  }
  AddText(*pOut, "</V>");
}

String HTTPMessageBuilder::XMLToAiVariableValue(AIVariable* pOut, XMLNode const* pElement) {
  return ReadVariable(pOut, pElement, 0);
}

bool HTTPMessageBuilder::GamePlayerEnvironmentLoad(XMLNode const* pEnvironment, EngineCore::Game* pGame) {
  if (!pEnvironment || !pGame) return false;
  String sID = AttributeOf(pEnvironment, "i", "userId");
  if (sID.IsEmpty()) return false;
  unsigned long iRead = std::strtoul(sID.GetBuffer(), nullptr, 10);
  // An id beyond 32 bits is refused and not cut: where unsigned long has 64 bits, 4294967297 would
  // otherwise load into player 1.
  GamePlayer* pPlayer = iRead <= 0xFFFFFFFFul ? pGame->GetPlayer(static_cast<unsigned int>(iRead)) : nullptr;
  if (!pPlayer) return false;
  pPlayer->SetEnvironmentName(AttributeOf(pEnvironment, "n", "name"));
  if (!pEnvironment->HasChildren()) {
    pPlayer->SetEnvironmentVariableA("__Dummy__", AIVariable());
    return true;
  }
  // This loop only sets what the document holds; it removes no variable that the document lacks.
  for (unsigned int i = 0; i < pEnvironment->GetChildCount(); ++i) {
    AIVariable oValue;
    String sName = XMLToAiVariableValue(&oValue, pEnvironment->GetChild(i));
    // Nil here means that the child was no variable, had an unknown type or was nested too deep.
    if (oValue.GetType() == AIVariable::kTypeNil) continue;
    pPlayer->SetEnvironmentVariableA(sName, oValue);
    // The status is set by name, so it comes after the call that stores the variable under that
    // name.
    pPlayer->SetEnvironmentVariableStatus(sName, GamePlayer::kVariableStatusSynchronized);
  }
  return true;
}

}  // namespace Veldra::ClientCore
