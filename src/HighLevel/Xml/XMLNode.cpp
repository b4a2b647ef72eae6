// The tree itself: fields, navigation, attributes and the editing of child lists. Parsing is in
// XMLParser, writing in XMLWriter.

#include "HighLevel/Xml/XMLNode.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLNodePool.h"
#include "HighLevel/Xml/XMLParser.h"
#include "HighLevel/Xml/XMLWriter.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/StringManager.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

bool IsXmlWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The descendants of a node in document order, one at a time, with an explicit stack of the open
// levels: memory grows with the depth of the branch, never the call stack.
class BranchWalk {
public:
  explicit BranchWalk(XMLNode const* root) : bFailed(false) {
    if (root->HasChildren()) Push(root);
  }

  // The next descendant, or none at the end (also when the stack could not grow: see Failed).
  XMLNode* Next() {
    while (!aStack.IsEmpty()) {
      Frame& frame = aStack.GetLast();
      if (frame.iNext < frame.pNode->GetChildCount()) {
        XMLNode* child = frame.pNode->GetChild(frame.iNext++);
        if (child->HasChildren() && !Push(child)) return nullptr;
        return child;
      }
      aStack.RemoveLast();
    }
    return nullptr;
  }
  bool Failed() const { return bFailed; }

private:
  struct Frame {
    XMLNode const* pNode;
    unsigned int iNext;
  };

  bool Push(XMLNode const* node) {
    if (aStack.Add(Frame{node, 0}) != Array<Frame>::kInvalidIndex) return true;
    Log::Warning(kLogCategoryNone, "Not enough memory to walk an XML branch");
    bFailed = true;
    aStack.RemoveAll();
    return false;
  }

  Array<Frame> aStack;
  bool bFailed;
};

// A text of a node or attribute that goes without its destructor: abandoned when its buffer lies
// in the pool, else given back as the string would give it.
void AbandonText(String& text, XMLNodePool& pool) {
  unsigned int length = text.GetStoredLength();
  if (length == 0) return;
  char const* buffer = text.GetBuffer();
  // The string manager's pools hold buffers of up to 64 bytes, and a string never outgrows its
  // buffer: a longer text is a counted block without asking them.
  if ((length > 64 || !StringManager::GetInstance()->InSomePool(buffer)) && pool.HoldsBlock(buffer)) {
    pool.Abandon(CountedBlock::GetAccountedSize(buffer, 1));
    return;
  }
  text.Empty();
}

template <typename T>
void AbandonList(Array<T*>& list, XMLNodePool& pool) {
  T** items = list.GetData();
  if (items && pool.HoldsBlock(items)) {
    pool.Abandon(CountedBlock::GetAccountedSize(items, sizeof(T*)));
    return;
  }
  list.RemoveAll(true);
}

// The nodes on the longest path from the node down, its own included, counted no further than one
// past `limit`: that is enough to refuse the branch, and no branch need be walked beyond it.
unsigned int BranchHeight(XMLNode const& node, unsigned int limit) {
  if (!node.HasChildren()) return 1;
  if (limit < 2) return 2;
  struct Frame {
    XMLNode const* pNode;
    unsigned int iNext;
  };
  Array<Frame> stack;
  unsigned int height = 1;
  if (stack.Add(Frame{&node, 0}) == Array<Frame>::kInvalidIndex) return limit + 1;
  while (!stack.IsEmpty()) {
    Frame& frame = stack.GetLast();
    if (frame.iNext >= frame.pNode->GetChildCount()) {
      stack.RemoveLast();
      continue;
    }
    XMLNode const* child = frame.pNode->GetChild(frame.iNext++);
    unsigned int depth = stack.GetCount() + 1;
    if (depth > height) height = depth;
    if (height > limit) return height;
    // Without room to go down, the branch is refused as if it were too deep.
    if (child->HasChildren() && stack.Add(Frame{child, 0}) == Array<Frame>::kInvalidIndex) return limit + 1;
  }
  return height;
}

int ClampedInt(char const* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

XMLNode::XMLNode(char const* name) : sName(name), iInfo(kNodeTypeElement << 24), pParent(nullptr) {}

XMLNode::~XMLNode() {
  ItemLifetime::End(this);
  Close();
}

void XMLNode::SetValue(String const& value) {
  char const* text = value.GetBuffer();
  unsigned int count = value.GetLength();
  unsigned int i = 0;
  while (i < count && IsXmlWhitespace(text[i])) ++i;
  if (i == count) {
    sValue.Empty();
  } else {
    sValue = value;
  }
}

// --- Freeing and copying -----------------------------------------------------------------------

void XMLNode::Close() {
  FreeAttributes();
  FreeChildren();
}

void XMLNode::FreeAttributes() {
  for (unsigned int i = 0; i < aAttributes.GetCount(); ++i) DeleteObject(aAttributes[i]);
  aAttributes.RemoveAll(true);
}

void XMLNode::FreeChildren() {
  // Frees the branch from its last leaves up without recursion and without memory of its own: it
  // descends through last children, rewriting each entered node's parent link to the node it was
  // entered from, and climbs back by that link once the node's list is empty. Every node it frees
  // has no children left, so no destructor comes back here with work to do.
  XMLNode* holder = this;
  for (;;) {
    if (!holder->aChildren.IsEmpty()) {
      XMLNode* child = holder->aChildren.GetLast();
      if (child->aChildren.IsEmpty()) {
        holder->aChildren.RemoveLast();
        DeleteObject(child);
      } else {
        child->pParent = holder;
        holder = child;
      }
      continue;
    }
    if (holder == this) break;
    XMLNode* up = holder->pParent;
    up->aChildren.RemoveLast();
    DeleteObject(holder);
    holder = up;
  }
  aChildren.RemoveAll(true);
}

void XMLNode::CloseAbandoning(XMLNodePool& pool) {
  FreeAttributes();
  // The walk of FreeChildren, each child taken off its list as it is entered.
  XMLNode* holder = this;
  for (;;) {
    if (!holder->aChildren.IsEmpty()) {
      XMLNode* child = holder->aChildren.GetLast();
      holder->aChildren.RemoveLast();
      if (child->aChildren.IsEmpty()) {
        AbandonNode(child, pool);
      } else {
        child->pParent = holder;
        holder = child;
      }
      continue;
    }
    if (holder == this) break;
    XMLNode* up = holder->pParent;
    AbandonNode(holder, pool);
    holder = up;
  }
  aChildren.RemoveAll(true);
}

void XMLNode::AbandonNode(XMLNode* node, XMLNodePool& pool) {
  // A node from elsewhere (the heap, another document) is freed as ever; its list is empty.
  if (!pool.HoldsObject(node)) {
    DeleteObject(node);
    return;
  }
  // What a destructor would do, but the pool's blocks stay where they are.
  ItemLifetime::End(node);
  for (unsigned int i = 0; i < node->aAttributes.GetCount(); ++i) {
    XMLAttr* attr = node->aAttributes[i];
    if (!pool.HoldsObject(attr)) {
      DeleteObject(attr);
      continue;
    }
    ItemLifetime::End(attr);
    AbandonText(attr->GetName(), pool);
    AbandonText(attr->GetValue(), pool);
    pool.Abandon(sizeof(XMLAttr));
  }
  AbandonList(node->aAttributes, pool);
  AbandonList(node->aChildren, pool);
  AbandonText(node->sName, pool);
  AbandonText(node->sValue, pool);
  pool.Abandon(sizeof(XMLNode));
}

bool XMLNode::CopyNode(XMLNode const& other) {
  if (&other == this) return true;
  Close();
  pParent = other.pParent;
  sName = other.sName;
  SetType(other.GetType());
  SetValue(other.sValue);
  if (!aAttributes.Reserve(other.aAttributes.GetCount())) return false;
  for (unsigned int i = 0; i < other.aAttributes.GetCount(); ++i) {
    XMLAttr* attr = nullptr;
    if (!NewObject(attr, *other.aAttributes[i])) return false;
    aAttributes.Add(attr);  // the room is reserved
  }
  return true;
}

bool XMLNode::CopyBranch(XMLNode const& other) {
  if (&other == this) return true;
  if (!CopyNode(other)) {
    Close();
    return false;
  }
  // Each frame pairs a source node with its copy and the next source child to copy. A copy that
  // holds a value takes no children, like any node with a value.
  struct Frame {
    XMLNode const* pSource;
    XMLNode* pCopy;
    unsigned int iNext;
  };
  Array<Frame> stack;
  bool ok = stack.Add(Frame{&other, this, 0}) != Array<Frame>::kInvalidIndex;
  while (ok && !stack.IsEmpty()) {
    Frame& frame = stack.GetLast();
    if (frame.iNext >= frame.pSource->aChildren.GetCount() || frame.pCopy->HasValue()) {
      stack.RemoveLast();
      continue;
    }
    XMLNode const* source = frame.pSource->aChildren[frame.iNext++];
    XMLNode* copy = frame.pCopy;
    XMLNode* child = nullptr;
    if (!NewObject(child)) {
      ok = false;
      break;
    }
    if (!child->CopyNode(*source) || !copy->AttachChild(child, copy->aChildren.GetCount())) {
      DeleteObject(child);
      ok = false;
      break;
    }
    if (source->HasChildren()) ok = stack.Add(Frame{source, child, 0}) != Array<Frame>::kInvalidIndex;
  }
  if (!ok) {
    Log::Warning(kLogCategoryNone, "Not enough memory to copy an XML branch");
    Close();
  }
  return ok;
}

XMLNode* XMLNode::NewBranchCopy(XMLNode const& node) {
  XMLNode* copy = nullptr;
  if (!NewObject(copy)) return nullptr;
  if (!copy->CopyBranch(node)) DeleteObject(copy);
  return copy;
}

XMLNode* XMLNode::AppendChildBranch(XMLNode const& node) {
  XMLNode* copy = NewBranchCopy(node);
  if (copy && !AttachChild(copy, aChildren.GetCount())) DeleteObject(copy);
  return copy;
}

// --- Navigation ----------------------------------------------------------------------------------

unsigned int XMLNode::GetDepth() const {
  unsigned int depth = 0;
  XMLNode const* top = this;
  for (; top->pParent; top = top->pParent) ++depth;
  return top->GetType() == kNodeTypeDocument ? depth : depth + 1;
}

unsigned int XMLNode::GetChildCount(char const* name) const {
  unsigned int count = 0;
  for (unsigned int i = 0; i < aChildren.GetCount(); ++i) count += aChildren[i]->sName == name;
  return count;
}

unsigned int XMLNode::GetSubChildCount() const {
  BranchWalk walk(this);
  unsigned int count = 0;
  while (walk.Next()) ++count;
  return count;
}

XMLNode* XMLNode::GetChild(char const* name) const {
  for (unsigned int i = 0; i < aChildren.GetCount(); ++i) {
    if (aChildren[i]->sName == name) return aChildren[i];
  }
  return nullptr;
}

XMLNode* XMLNode::NextSiblingElement(char const* name) const {
  if (!pParent) return nullptr;
  Array<XMLNode*> const& siblings = pParent->aChildren;
  for (unsigned int i = GetPosition() + 1; i < siblings.GetCount(); ++i) {
    if (!name || siblings[i]->sName == name) return siblings[i];
  }
  return nullptr;
}

Array<XMLNode*> XMLNode::GetChilds(char const* name) const {
  Array<XMLNode*> found;
  for (unsigned int i = 0; i < aChildren.GetCount(); ++i) {
    if (aChildren[i]->sName == name) found.Add(aChildren[i]);
  }
  return found;
}

XMLNode* XMLNode::Find(char const* name) const {
  BranchWalk walk(this);
  while (XMLNode* node = walk.Next()) {
    if (node->sName == name) return node;
  }
  return nullptr;
}

int XMLNode::Find(XMLNode const* node) const {
  for (unsigned int i = 0; i < aChildren.GetCount(); ++i) {
    if (aChildren[i] == node) return static_cast<int>(i);
  }
  return -1;
}

char const* XMLNode::GetChildValue(char const* name) const {
  XMLNode* child = GetChild(name);
  return child ? child->sValue.GetBuffer() : nullptr;
}

String XMLNode::GetChildText(char const* name, DisplayOptions const* pOptions) const {
  XMLNode* child = GetChild(name);
  return child ? child->GetText(pOptions) : String();
}

XMLAttr* XMLNode::GetChildAttr(char const* childName, char const* attrName) const {
  XMLNode* child = GetChild(childName);
  return child ? child->GetAttr(attrName) : nullptr;
}

char const* XMLNode::GetChildAttrValue(char const* childName, char const* attrName) const {
  XMLAttr* attr = GetChildAttr(childName, attrName);
  return attr ? attr->GetValue().GetBuffer() : nullptr;
}

String XMLNode::GetText(DisplayOptions const* pOptions) const { return XMLWriter::GetText(*this, pOptions); }

String XMLNode::GetXML(DisplayOptions const* pOptions) const { return XMLWriter::GetXML(*this, pOptions); }

// --- Attributes ----------------------------------------------------------------------------------

XMLAttr* XMLNode::GetAttr(char const* name) const {
  for (unsigned int i = 0; i < aAttributes.GetCount(); ++i) {
    if (aAttributes[i]->GetName() == name) return aAttributes[i];
  }
  return nullptr;
}

Array<XMLAttr*> XMLNode::GetAttrs(char const* name) const {
  Array<XMLAttr*> found;
  for (unsigned int i = 0; i < aAttributes.GetCount(); ++i) {
    if (aAttributes[i]->GetName() == name) found.Add(aAttributes[i]);
  }
  return found;
}

char const* XMLNode::Attribute(char const* name) const {
  if (!name) return sValue.GetBuffer();
  XMLAttr* attr = GetAttr(name);
  return attr ? attr->GetValue().GetBuffer() : nullptr;
}

char const* XMLNode::Attribute(char const* name, int* value) const {
  char const* text = Attribute(name);
  if (value) *value = text ? ClampedInt(text) : 0;
  return text;
}

char const* XMLNode::Attribute(char const* name, float* value) const {
  char const* text = Attribute(name);
  if (value) *value = text ? static_cast<float>(Platform::CLocale::ParseDouble(text)) : 0.0f;
  return text;
}

XMLAttr* XMLNode::CreateAttr(char const* name, char const* value) {
  XMLAttr* attr = nullptr;
  if (!NewObject(attr)) return nullptr;
  attr->GetName() = name;
  attr->GetValue() = value;
  return attr;
}

XMLAttr* XMLNode::AppendAttr(char const* name, char const* value) {
  XMLAttr* attr = CreateAttr(name, value);
  if (attr && !AppendAttr(attr)) DeleteObject(attr);
  return attr;
}

XMLAttr* XMLNode::AppendAttr(XMLAttr* attr) {
  if (!attr || aAttributes.Add(attr) == Array<XMLAttr*>::kInvalidIndex) return nullptr;
  return attr;
}

XMLAttr* XMLNode::SetAttribute(char const* name, char const* text) {
  XMLAttr* attr = GetAttr(name);
  if (!attr) return AppendAttr(name, text);
  attr->GetValue() = text;
  return attr;
}

XMLAttr* XMLNode::SetAttribute(char const* name, int value) {
  String text;
  text.Format("%d", value);
  return SetAttribute(name, text.GetBuffer());
}

XMLAttr* XMLNode::SetAttribute(char const* name, float value) {
  String text;
  text.Format("%f", static_cast<double>(value));
  return SetAttribute(name, text.GetBuffer());
}

bool XMLNode::RemoveAttr(XMLAttr* attr) {
  unsigned int index;
  if (!attr || !aAttributes.Search(attr, index)) return false;
  return RemoveAttrAt(index);
}

bool XMLNode::RemoveAttrAt(unsigned int index) {
  if (index >= aAttributes.GetCount()) return false;
  XMLAttr* attr = aAttributes[index];
  aAttributes.RemoveAt(index);
  DeleteObject(attr);
  return true;
}

XMLAttr* XMLNode::DetachAttr(XMLAttr* attr) {
  unsigned int index;
  if (!attr || !aAttributes.Search(attr, index)) return nullptr;
  aAttributes.RemoveAt(index);
  return attr;
}

// --- Children ------------------------------------------------------------------------------------

bool XMLNode::AcceptsBranchOf(unsigned int height) const {
  unsigned int depth = GetDepth();
  if (depth <= kMaxDepth && height <= kMaxDepth - depth) return true;
  Log::WarningF(kLogCategoryNone, "XML node not added: the tree would be deeper than %u levels", kMaxDepth);
  return false;
}

bool XMLNode::AcceptsBranch(XMLNode const& branch) const {
  unsigned int depth = GetDepth();
  return AcceptsBranchOf(BranchHeight(branch, depth < kMaxDepth ? kMaxDepth - depth : 0));
}

bool XMLNode::AttachChild(XMLNode* node, unsigned int index) {
  // Past the array's doubling range its steps are fixed, which would make a long list, such as a
  // flat document read from outside, cost quadratic time: long lists double here instead.
  unsigned int count = aChildren.GetCount();
  if (count >= 1024 && count == aChildren.GetCapacity()) aChildren.Grow(count);
  if (!aChildren.InsertAt(index, node)) return false;
  node->pParent = this;
  node->SetPosition(index);
  return true;
}

XMLNode* XMLNode::CreateNode(char const* name, char const* value) {
  XMLNode* node = nullptr;
  if (!NewObject(node, name)) return nullptr;
  if (value) node->sValue = value;
  return node;
}

XMLNode* XMLNode::AppendChild(char const* name, char const* value) {
  if (HasValue() || !AcceptsBranchOf(1)) return nullptr;
  XMLNode* node = CreateNode(name, value);
  if (node && !AttachChild(node, aChildren.GetCount())) DeleteObject(node);
  return node;
}

XMLNode* XMLNode::AppendChild(XMLNode* node) {
  if (!node || HasValue()) return node;
  if (!AcceptsBranch(*node)) return nullptr;
  return AttachChild(node, aChildren.GetCount()) ? node : nullptr;
}

XMLNode* XMLNode::AppendChild(XMLNode const& node) {
  if (HasValue()) return const_cast<XMLNode*>(&node);
  if (!AcceptsBranch(node)) return nullptr;
  return AppendChildBranch(node);
}

XMLNode* XMLNode::InsertBeforeChild(XMLNode* child, XMLNode* node) {
  if (!node || HasValue() || !AcceptsBranch(*node)) return nullptr;
  unsigned int index = aChildren.GetCount();
  if (child) {
    int found = Find(child);
    if (found < 0) return nullptr;
    index = static_cast<unsigned int>(found);
  }
  return AttachChild(node, index) ? node : nullptr;
}

XMLNode* XMLNode::InsertAfterChild(XMLNode* child, XMLNode* node) {
  if (!node || HasValue() || !AcceptsBranch(*node)) return nullptr;
  unsigned int index = aChildren.GetCount();
  if (child) {
    int found = Find(child);
    if (found < 0) return nullptr;
    index = static_cast<unsigned int>(found) + 1;
  }
  return AttachChild(node, index) ? node : nullptr;
}

XMLNode* XMLNode::InsertBeforeChild(XMLNode* child, XMLNode const& node) {
  if (HasValue() || (child && Find(child) < 0) || !AcceptsBranch(node)) return nullptr;
  XMLNode* copy = NewBranchCopy(node);
  if (copy && !InsertBeforeChild(child, copy)) DeleteObject(copy);
  return copy;
}

XMLNode* XMLNode::InsertAfterChild(XMLNode* child, XMLNode const& node) {
  if (HasValue() || (child && Find(child) < 0) || !AcceptsBranch(node)) return nullptr;
  XMLNode* copy = NewBranchCopy(node);
  if (copy && !InsertAfterChild(child, copy)) DeleteObject(copy);
  return copy;
}

XMLNode* XMLNode::ReplaceChild(XMLNode* oldChild, XMLNode* node) {
  if (!node) return nullptr;
  if (!oldChild) return AppendChild(node);
  if (node == oldChild) return node;
  int found = Find(oldChild);
  if (found < 0 || !AcceptsBranch(*node)) return nullptr;
  auto index = static_cast<unsigned int>(found);
  aChildren[index] = node;
  node->pParent = this;
  node->SetPosition(index);
  DeleteObject(oldChild);
  return node;
}

XMLNode* XMLNode::ReplaceChild(XMLNode* oldChild, XMLNode const& node) {
  if (!oldChild) return AppendChild(node);
  if (Find(oldChild) < 0 || !AcceptsBranch(node)) return nullptr;
  // The copy is complete before the old child goes, so the node may lie inside the old child's branch.
  XMLNode* copy = NewBranchCopy(node);
  return copy ? ReplaceChild(oldChild, copy) : nullptr;
}

bool XMLNode::RemoveChild(XMLNode* node) {
  int found = node ? Find(node) : -1;
  if (found < 0) return false;
  return RemoveChildAt(static_cast<unsigned int>(found));
}

bool XMLNode::RemoveChildAt(unsigned int index) {
  if (index >= aChildren.GetCount()) return false;
  XMLNode* node = aChildren[index];
  aChildren.RemoveAt(index);
  DeleteObject(node);
  return true;
}

XMLNode* XMLNode::DetachChild(XMLNode* node) {
  int found = node ? Find(node) : -1;
  if (found < 0) return nullptr;
  aChildren.RemoveAt(static_cast<unsigned int>(found));
  node->pParent = nullptr;
  return node;
}

char const* XMLNode::Load(char const* text, XMLDoc* pDoc, ParseInfo* pSettings) {
  return XMLParser::LoadNode(this, text, pDoc, pSettings);
}

}  // namespace Veldra::EngineCore
