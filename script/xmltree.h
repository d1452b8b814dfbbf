#pragma once

// The libxml2 tree under the XML DOM objects, and what keeps it sound while
// scripts hold pieces of it.
//
// A script may keep any node it has seen, inserted or not, for as long as it
// likes, so no node is ever freed while a script could still reach it: a
// node taken out of the tree (removeChild, replaceChild, a text replaced), or
// made and never inserted (createElement, cloneNode), is only unlinked and
// remembered. Every node object holds its XmlTree, and the last one to go
// frees the document and whatever was taken out of it. Nodes are linked by
// hand rather than with xmlAddChild, which merges neighbouring texts and frees
// the one it was given.
//
// Each node's _private points at its script object while it has one, so a node
// reached twice is the same object (`Is` holds, as with MSXML).

#include <libxml/tree.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace vbs {

class XmlTree {
public:
    explicit XmlTree(xmlDocPtr doc); // adopts
    ~XmlTree();
    XmlTree(const XmlTree &) = delete;
    XmlTree &operator=(const XmlTree &) = delete;

    xmlDocPtr doc() const { return m_doc; }

    // Freed with the tree if it is then in no tree.
    void keep(xmlNodePtr node) { m_loose.insert(node); }
    // Unlinks a node (an attribute too) and keeps it.
    void takeOut(xmlNodePtr node);
    // Links `node` under `parent` before `before` (at the end when null),
    // taking it out of where it was first.
    void link(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before);
    // Links an attribute onto an element, after its others.
    void linkAttribute(xmlNodePtr element, xmlAttrPtr attribute);
    // The node's children taken out and one text put in their place.
    void replaceChildrenWithText(xmlNodePtr node, std::u16string_view text);

    // The declaration the source began with ("" when it had none), kept for
    // the xml property and save, since libxml2 keeps no node for it.
    std::string declaration;
    // SelectionNamespaces: "xmlns:a='uri' ..." pairs, for XPath.
    std::string selectionNamespaces;

private:
    xmlDocPtr m_doc;
    std::set<xmlNodePtr> m_loose;
};

using XmlTreeRef = std::shared_ptr<XmlTree>;

// Text across: libxml2 speaks UTF-8.
std::u16string fromXml(const xmlChar *text);
std::string toXml(std::u16string_view text);

// Names as the DOM gives them: prefix:local for elements and attributes,
// "#text", "#comment", "#document"... for the rest.
std::u16string nodeNameOf(xmlNodePtr node);
// The DOM's node type number (1 element ... 9 document, 10 document type).
int domNodeType(xmlNodePtr node);
// The text of a node and everything under it.
std::u16string textOf(xmlNodePtr node);
// The node written out as XML; a document with its declaration and CR LF
// after each top-level node.
std::u16string xmlOf(const XmlTree &tree, xmlNodePtr node);

} // namespace vbs
