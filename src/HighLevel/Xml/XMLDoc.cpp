#include "HighLevel/Xml/XMLDoc.h"

#include <cstring>

#include "HighLevel/Xml/XMLNodePool.h"
#include "HighLevel/Xml/XMLParser.h"

namespace Veldra::EngineCore {

XMLDoc::XMLDoc() : pNodePool(nullptr) { SetType(kNodeTypeDocument); }

XMLDoc::XMLDoc(char const* name) : XMLNode(name), pNodePool(nullptr) { SetType(kNodeTypeDocument); }

// The nodes go before the pool they came from; nodes detached from the document keep the pool alive
// until they are freed too.
XMLDoc::~XMLDoc() { Empty(); }

void XMLDoc::Empty() {
  if (!pNodePool) {
    Close();
    return;
  }
  // The tree's blocks of the pool are let go all together, which costs a fraction of freeing each.
  XMLNodePool* pool = pNodePool;
  pNodePool = nullptr;
  CloseAbandoning(*pool);
  pool->Release();
}

XMLNodePool* XMLDoc::GetNodePool() {
  if (!pNodePool) pNodePool = XMLNodePool::Create();
  return pNodePool;
}

char const* XMLDoc::Parse(char const* text, ParseInfo* pSettings) {
  if (!text) return nullptr;
  return XMLParser::ParseDocument(this, text, text + std::strlen(text), pSettings);
}

char const* XMLDoc::Parse(char const* text, unsigned int length, ParseInfo* pSettings) {
  if (!text) return nullptr;
  auto* zero = static_cast<char const*>(std::memchr(text, 0, length));
  return XMLParser::ParseDocument(this, text, zero ? zero : text + length, pSettings);
}

XMLNode* XMLDoc::RootElement() const {
  for (unsigned int i = 0; i < GetChildCount(); ++i) {
    XMLNode* child = GetChild(i);
    if (child->GetType() == kNodeTypeElement) return child;
  }
  return nullptr;
}

bool XMLDoc::Copy(XMLDoc const* other) {
  if (other == this) return true;
  Empty();
  if (!other) return true;
  XMLNodePool::Scope scope(GetNodePool());
  for (unsigned int i = 0; i < other->GetChildCount(); ++i) {
    if (!AppendChildBranch(*other->GetChild(i))) {
      Empty();
      return false;
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
