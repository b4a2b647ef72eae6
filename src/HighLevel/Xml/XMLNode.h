#pragma once
// A node of the engine's XML tree: an element, a processing instruction, a comment, a CDATA section, a
// document-type declaration or the document itself. A node owns its attributes and its children,
// each made and freed with NewObject and DeleteObject. While a document is parsed they come from its
// XMLNodePool, elsewhere from the heap; either way they are counted as engine allocations.
//
// Invariants:
// - Ownership is a tree. A detached node (made by CreateNode, or taken out by DetachChild) has no
//   parent and belongs to its caller until it is appended somewhere.
// - A node whose value is not empty never receives children: the operations that would add one
//   refuse and change nothing.
// - A node's position is its index among its parent's children at the moment it was appended or
//   inserted. Later edits of the list do not renumber it, and NextSiblingElement follows the
//   recorded positions.
// - A tree is at most kMaxDepth nodes deep. The parser refuses a deeper text, and the operations that
//   add a node or a branch refuse (nothing changed, a warning logged) what would pass the bound, so
//   the indented text of a tree, whose every line carries its depth in tabs, stays within a fixed
//   multiple of the tree's size.
// - No operation recurses over the depth of the tree: destroying, copying, counting, searching and
//   writing walk it with explicit stacks or parent links.

#include "LowLevel/Core/Array.h"
#include "HighLevel/Xml/XMLNodePool.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class DisplayOptions;
class ParseInfo;
class XMLAttr;
class XMLDoc;
class XMLParser;

class XMLNode {
public:
  enum NodeType : unsigned int {
    kNodeTypeElement = 1,
    kNodeTypeProcessingInstruction = 2,
    kNodeTypeComment = 3,
    kNodeTypeCDATA = 4,
    kNodeTypeDocType = 5,
    kNodeTypeDocument = 6,
  };

  // The most nodes on a path from the top of a tree down to a leaf, a document node not counted. No
  // document of real use comes near it; libxml2 holds its documents to the same depth by default.
  static constexpr unsigned int kMaxDepth = 256;

  XMLNode() : iInfo(kNodeTypeElement << 24), pParent(nullptr) {}
  explicit XMLNode(char const* name);
  // Frees every attribute and every child with its branch.
  ~XMLNode();
  XMLNode(XMLNode const&) = delete;
  XMLNode& operator=(XMLNode const&) = delete;

  // --- Own fields ---
  String const& GetName() const { return sName; }
  String const& GetValue() const { return sValue; }
  unsigned int GetType() const { return (iInfo >> 24) & 0x7F; }
  unsigned int GetPosition() const { return iInfo & 0xFFFFFF; }
  void SetName(char const* name) { sName = name; }
  void SetName(String const& name) { sName = name; }
  // Only the low 7 bits are kept; a type other than 2 to 6 is written as an element.
  void SetType(unsigned int type) { iInfo = (iInfo & 0xFFFFFF) | ((type & 0x7F) << 24); }
  // Only the low 24 bits are kept.
  void SetPosition(unsigned int position) { iInfo = (iInfo & 0x7F000000) | (position & 0xFFFFFF); }
  // The text as it is given.
  void SetValue(char const* value) { sValue = value; }
  // Empties the value when the text holds nothing but spaces, tabs, carriage returns and line feeds.
  void SetValue(String const& value);
  void RemoveValue() { sValue.Empty(); }

  // --- Navigation ---
  XMLNode* Parent() const { return pParent; }
  // The nodes from the top of this node's tree down to this one, both counted, unless the top is a
  // document node: 1 for a root element or a detached node, 0 for a document.
  unsigned int GetDepth() const;
  bool HasChildren() const { return !aChildren.IsEmpty(); }
  bool HasValue() const { return sValue.GetStoredLength() > 1; }
  unsigned int GetChildCount() const { return aChildren.GetCount(); }
  // Children whose name equals `name` (a null or empty name counts children with an empty name).
  unsigned int GetChildCount(char const* name) const;
  // All descendants: children, their children, and so on.
  unsigned int GetSubChildCount() const;
  // None for an index at or past the count.
  XMLNode* GetChild(unsigned int index) const { return index < aChildren.GetCount() ? aChildren[index] : nullptr; }
  XMLNode* operator[](unsigned int index) const { return GetChild(index); }
  // The first child whose name equals `name`; a null or empty name finds a child with an empty name.
  XMLNode* GetChild(char const* name) const;
  XMLNode* FirstChild() const { return GetChild(0u); }
  XMLNode* LastChild() const { return aChildren.IsEmpty() ? nullptr : aChildren.GetLast(); }
  // GetChild of the name, or the first child (of any type) when the name is null.
  XMLNode* FirstChildElement(char const* name) const { return name ? GetChild(name) : FirstChild(); }
  // Among the parent's children after this node's recorded position, the first whose name equals
  // `name` (any, for a null name); none without a parent.
  XMLNode* NextSiblingElement(char const* name) const;
  Array<XMLNode*>& GetChilds() { return aChildren; }
  Array<XMLNode*> const& GetChilds() const { return aChildren; }
  // A new list of the children whose name equals `name`, in order.
  Array<XMLNode*> GetChilds(char const* name) const;
  // The first descendant in document order (a child before its own children, its children before
  // its later siblings) whose name equals `name`, or none.
  XMLNode* Find(char const* name) const;
  // The index of `node` among the children, or -1.
  int Find(XMLNode const* node) const;
  // The named child's value ("" when it has none), or none when there is no such child.
  char const* GetChildValue(char const* name) const;
  // The named child's GetText, or an empty String when there is no such child.
  String GetChildText(char const* name, DisplayOptions const* pOptions) const;
  XMLAttr* GetChildAttr(char const* childName, char const* attrName) const;
  // The attribute's value ("" for an empty one), or none when the child or the attribute is missing.
  char const* GetChildAttrValue(char const* childName, char const* attrName) const;
  // The text content: an element's children's texts (each written with the default options), or
  // its value when it has no children (escaped when the options ask for it); a CDATA section's value
  // as stored; a document's children's texts with these options; nothing for the other types.
  String GetText(DisplayOptions const* pOptions) const;
  // The node and its branch as XML text; without options compact and unescaped.
  String GetXML(DisplayOptions const* pOptions) const;
  // Always none: the document's own RootElement is the one that searches.
  XMLNode* RootElement() const { return nullptr; }

  // --- Attributes ---
  unsigned int GetAttrCount() const { return aAttributes.GetCount(); }
  XMLAttr* GetAttr(unsigned int index) const {
    return index < aAttributes.GetCount() ? aAttributes[index] : nullptr;
  }
  // The first attribute whose name equals `name`; a null or empty name finds one with an empty name.
  XMLAttr* GetAttr(char const* name) const;
  Array<XMLAttr*> const& GetAttrs() const { return aAttributes; }
  // A new list of every attribute with that name.
  Array<XMLAttr*> GetAttrs(char const* name) const;
  // With a null name the node's value; otherwise the named attribute's value ("" when empty), or
  // none when there is no such attribute.
  char const* Attribute(char const* name) const;
  // The same, with the text's number in `value` (0 when there is no text).
  char const* Attribute(char const* name, int* value) const;
  char const* Attribute(char const* name, float* value) const;
  // A new detached attribute; null texts give empty fields. None when memory runs out.
  static XMLAttr* CreateAttr(char const* name, char const* value);
  // Appends a new attribute, also when one of that name exists; none when memory runs out.
  XMLAttr* AppendAttr(char const* name, char const* value);
  // Appends the attribute and takes it over; none (the caller keeps it) for none or when the list
  // cannot grow.
  XMLAttr* AppendAttr(XMLAttr* attr);
  // Sets the first attribute of that name, or appends one.
  XMLAttr* SetAttribute(char const* name, char const* text);
  XMLAttr* SetAttribute(char const* name, int value);
  XMLAttr* SetAttribute(char const* name, float value);
  // Removes and frees the attribute; false when it is not one of this node's.
  bool RemoveAttr(XMLAttr* attr);
  // Removes and frees the attribute at the index; false (nothing changed) for an index out of range.
  bool RemoveAttrAt(unsigned int index);
  // Removes the attribute without freeing it and hands it back; none when it is not one of this
  // node's.
  XMLAttr* DetachAttr(XMLAttr* attr);

  // --- Children ---
  // Every operation below that adds a node or a branch answers none, nothing changed and a warning
  // logged, when the tree would pass kMaxDepth; a node given by pointer then stays the caller's.
  // A new detached element with the name and, when given, the value. None when memory runs out.
  static XMLNode* CreateNode(char const* name, char const* value);
  // Creates and appends an element; none when this node has a value.
  XMLNode* AppendChild(char const* name, char const* value = nullptr);
  // Appends the node and takes it over: its parent becomes this node and its position the child
  // count. Refused (the argument handed back, nothing changed) when this node has a value or the node
  // is none; none when the list cannot grow (the caller keeps the node). The pointer forms take a
  // detached node that is neither this node nor one of its ancestors.
  XMLNode* AppendChild(XMLNode* node);
  XMLNode* InsertEndChild(XMLNode* node) { return AppendChild(node); }
  // Appends a deep copy and answers it; the argument itself when this node has a value; none when
  // memory runs out.
  XMLNode* AppendChild(XMLNode const& node);
  XMLNode* InsertEndChild(XMLNode const& node) { return AppendChild(node); }
  // Insert the node before / after the reference child, at that index and with that index as its
  // position; append it when there is no reference child. None (nothing changed) when this node has
  // a value, the node is none, or the reference is not a child of this node.
  XMLNode* InsertBeforeChild(XMLNode* child, XMLNode* node);
  XMLNode* InsertAfterChild(XMLNode* child, XMLNode* node);
  // The same with a deep copy of the node.
  XMLNode* InsertBeforeChild(XMLNode* child, XMLNode const& node);
  XMLNode* InsertAfterChild(XMLNode* child, XMLNode const& node);
  // The node takes the old child's place (its parent this node, its position that index) and the old
  // child is freed with its branch; without an old child, AppendChild. None (nothing changed) when the
  // node is none or the old child is not a child of this node.
  XMLNode* ReplaceChild(XMLNode* oldChild, XMLNode* node);
  XMLNode* ReplaceChild(XMLNode* oldChild, XMLNode const& node);
  // Removes and frees the child with its branch; false when it is not a child.
  bool RemoveChild(XMLNode* node);
  // Removes and frees the child at the index; false (nothing changed) for an index out of range.
  bool RemoveChildAt(unsigned int index);
  // Takes the child out without freeing it and hands it back, detached; none when it is not a child.
  XMLNode* DetachChild(XMLNode* node);

  // Loads this node from the text at `text`: an element with its branch, or, where the text holds
  // them first, a run of comments, CDATA sections and declarations (which are added to this node's
  // parent) and processing instructions (added to the document). Answers the position after what it
  // loaded, or none on failure. `pSettings` none uses the document's own settings.
  char const* Load(char const* text, XMLDoc* pDoc, ParseInfo* pSettings);

protected:
  friend class XMLParser;

  // Frees every attribute and child; the name and the value stay.
  void Close();
  // The same for a document that lets its pool go next: the branch's blocks that lie in the pool
  // are abandoned to it (XMLNodePool::Abandon) instead of each being freed, the rest are freed, and
  // every node and attribute ends its lifetime either way.
  void CloseAbandoning(XMLNodePool& pool);
  // Empties this node, then takes the other's parent link, name, type and copies of its attributes,
  // and its value unless that is nothing but whitespace.
  bool CopyNode(XMLNode const& other);
  // Empties this node, then makes it a deep copy of the other's branch. False when memory ran out
  // (this node is then left empty).
  bool CopyBranch(XMLNode const& other);
  // Appends a deep copy of the node without the value test; none when memory runs out.
  XMLNode* AppendChildBranch(XMLNode const& node);

private:
  // Whether a branch of that height (its nodes on the longest path down, its own included) may hang
  // below this node within kMaxDepth; a refusal is logged.
  bool AcceptsBranchOf(unsigned int height) const;
  bool AcceptsBranch(XMLNode const& branch) const;
  // Puts the node into the list at `index` with its parent and position set; false when the list
  // cannot grow.
  bool AttachChild(XMLNode* node, unsigned int index);
  // A detached deep copy of `node`, or none when memory runs out.
  static XMLNode* NewBranchCopy(XMLNode const& node);
  // Frees every attribute; frees every child and its branch without recursion.
  void FreeAttributes();
  void FreeChildren();
  // Lets a node whose children are gone go for CloseAbandoning.
  static void AbandonNode(XMLNode* node, XMLNodePool& pool);

  String sName;
  unsigned int iInfo;  // position in bits 0 to 23, type in bits 24 to 30
  XMLNode* pParent;
  Array<XMLAttr*> aAttributes;
  Array<XMLNode*> aChildren;
  String sValue;
};

// Nodes are made and freed through the document pools (or the heap outside a parse).
template <>
class ObjectBlock<XMLNode> {
public:
  // Inline: a parse makes them by the hundred thousand.
  static void* Allocate() { return XMLNodePool::AllocateCounted(sizeof(XMLNode)); }
  static void Free(void* object) { XMLNodePool::FreeCounted(object, sizeof(XMLNode)); }
};

}  // namespace Veldra::EngineCore
