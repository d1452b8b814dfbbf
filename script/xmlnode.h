#pragma once

// The XML DOM's node objects (xmlnode.cpp): every kind of node is one class
// that answers the members its kind has; the document (xmldocument.cpp) is a
// node too, with its own members besides.

#include "object.h"
#include "xmltree.h"

namespace vbs {

class XmlNode : public SimpleObject {
public:
    XmlNode(XmlTreeRef tree, xmlNodePtr node);
    ~XmlNode() override;
    std::u16string typeName() const override;
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

    xmlNodePtr node() const { return m_node; }
    const XmlTreeRef &tree() const { return m_tree; }

    // The script object of a node: the one it has, else a new one.
    static Variant wrap(const XmlTreeRef &tree, xmlNodePtr node);
    // The node a script passed, or null after raising.
    static XmlNode *nodeArg(Interpreter &vm, const Variant &arg);

protected:
    const std::vector<std::u16string> &memberNames() const override;
    // The document's own members (ids past the nodes'); false when not one.
    virtual bool invokeDocument(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result);
    // Points the object at another tree (the document after load and loadXML).
    void rebind(XmlTreeRef tree, xmlNodePtr node);

private:
    bool invokeNode(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result);
    bool insert(Interpreter &vm, XmlNode *child, xmlNodePtr before, Variant &result);
    bool select(Interpreter &vm, std::span<Variant> args, bool single, Variant &result);

    XmlTreeRef m_tree;
    xmlNodePtr m_node;
};

// A DOMDocument object over a tree whose first one has gone (xmldocument.cpp).
XmlNode *newXmlDocumentOver(XmlTreeRef tree);

// Member ids: the nodes' first, then the document's.
enum XmlMember {
    XmlNodeName = 1, XmlNodeType, XmlNodeTypeString, XmlNodeValue, XmlText, XmlXml, XmlChildNodes, XmlFirstChild,
    XmlLastChild, XmlPreviousSibling, XmlNextSibling, XmlParentNode, XmlAttributes, XmlOwnerDocument,
    XmlHasChildNodes, XmlAppendChild, XmlRemoveChild, XmlInsertBefore, XmlReplaceChild, XmlCloneNode,
    XmlSelectNodes, XmlSelectSingleNode, XmlGetElementsByTagName, XmlGetAttribute, XmlSetAttribute,
    XmlRemoveAttribute, XmlGetAttributeNode, XmlSetAttributeNode, XmlRemoveAttributeNode, XmlTagName, XmlName,
    XmlValue, XmlBaseName, XmlPrefix, XmlNamespaceURI, XmlData, XmlLength, XmlTarget, XmlSpecified,
    // The document's:
    XmlLoad, XmlLoadXML, XmlSave, XmlParseError, XmlAsync, XmlDocumentElement, XmlCreateElement,
    XmlCreateTextNode, XmlCreateAttribute, XmlCreateComment, XmlCreateCDATASection,
    XmlCreateProcessingInstruction, XmlCreateDocumentFragment, XmlPreserveWhiteSpace, XmlValidateOnParse,
    XmlResolveExternals, XmlSetProperty, XmlGetProperty, XmlReadyState, XmlUrl
};

} // namespace vbs
