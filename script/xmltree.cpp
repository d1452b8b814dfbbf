#include "xmltree.h"
#include "value.h"

#include <vector>

namespace vbs {

XmlTree::XmlTree(xmlDocPtr doc) : m_doc(doc) {}

XmlTree::~XmlTree()
{
    // What is loose is freed before the document, whose dictionary its names
    // may come from; first all are looked at, then the roots among them freed.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr node : m_loose) {
        if (!node->parent)
            roots.push_back(node);
    }
    for (xmlNodePtr node : roots) {
        if (node->type == XML_ATTRIBUTE_NODE)
            xmlFreeProp(reinterpret_cast<xmlAttrPtr>(node));
        else
            xmlFreeNode(node);
    }
    xmlFreeDoc(m_doc);
}

void XmlTree::takeOut(xmlNodePtr node)
{
    xmlUnlinkNode(node);
    keep(node);
}

void XmlTree::link(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before)
{
    takeOut(node);
    node->parent = parent;
    if (before) {
        node->next = before;
        node->prev = before->prev;
        if (before->prev)
            before->prev->next = node;
        else
            parent->children = node;
        before->prev = node;
    } else {
        node->prev = parent->last;
        node->next = nullptr;
        if (parent->last)
            parent->last->next = node;
        else
            parent->children = node;
        parent->last = node;
    }
}

void XmlTree::linkAttribute(xmlNodePtr element, xmlAttrPtr attribute)
{
    takeOut(reinterpret_cast<xmlNodePtr>(attribute));
    attribute->parent = element;
    attribute->next = nullptr;
    attribute->prev = nullptr;
    if (!element->properties) {
        element->properties = attribute;
        return;
    }
    xmlAttrPtr last = element->properties;
    while (last->next)
        last = last->next;
    last->next = attribute;
    attribute->prev = last;
}

void XmlTree::replaceChildrenWithText(xmlNodePtr node, std::u16string_view text)
{
    while (node->children)
        takeOut(node->children);
    if (text.empty())
        return;
    const std::string utf8 = toXml(text);
    xmlNodePtr textNode = xmlNewDocTextLen(m_doc, reinterpret_cast<const xmlChar *>(utf8.data()), int(utf8.size()));
    keep(textNode);
    link(node, textNode, nullptr);
}

std::u16string fromXml(const xmlChar *text)
{
    return text ? toU16(reinterpret_cast<const char *>(text)) : std::u16string();
}

std::string toXml(std::u16string_view text)
{
    return toUtf8(text);
}

std::u16string nodeNameOf(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
        std::u16string name = fromXml(node->name);
        if (node->ns && node->ns->prefix)
            name = fromXml(node->ns->prefix) + u":" + name;
        return name;
    }
    case XML_TEXT_NODE: return u"#text";
    case XML_CDATA_SECTION_NODE: return u"#cdata-section";
    case XML_COMMENT_NODE: return u"#comment";
    case XML_DOCUMENT_NODE: return u"#document";
    case XML_DOCUMENT_FRAG_NODE: return u"#document-fragment";
    default: return fromXml(node->name);
    }
}

int domNodeType(xmlNodePtr node)
{
    switch (node->type) {
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE: return 10;
    case XML_HTML_DOCUMENT_NODE: return 9;
    default: return int(node->type) <= 12 ? int(node->type) : 0;
    }
}

std::u16string textOf(xmlNodePtr node)
{
    xmlChar *content = xmlNodeGetContent(node);
    std::u16string text = fromXml(content);
    xmlFree(content);
    return text;
}

namespace {

std::u16string dump(xmlDocPtr doc, xmlNodePtr node)
{
    if (node->type == XML_ATTRIBUTE_NODE) {
        std::u16string value = textOf(node), quoted;
        for (char16_t c : value) {
            switch (c) {
            case u'&': quoted += u"&amp;"; break;
            case u'<': quoted += u"&lt;"; break;
            case u'"': quoted += u"&quot;"; break;
            default: quoted += c;
            }
        }
        return nodeNameOf(node) + u"=\"" + quoted + u"\"";
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    std::u16string text = fromXml(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return text;
}

} // namespace

std::u16string xmlOf(const XmlTree &tree, xmlNodePtr node)
{
    if (node->type != XML_DOCUMENT_NODE)
        return dump(tree.doc(), node);
    std::u16string text;
    if (!tree.declaration.empty())
        text = toU16(tree.declaration) + u"\r\n";
    for (xmlNodePtr child = node->children; child; child = child->next)
        text += dump(tree.doc(), child) + u"\r\n";
    return text;
}

} // namespace vbs
