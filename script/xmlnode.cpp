// The XML DOM's nodes, their lists (childNodes, selectNodes,
// getElementsByTagName: a list of the nodes as they were when asked for) and
// an element's attributes (a named node map over the element, as it is).

#include "xmlnode.h"
#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <array>
#include <vector>

namespace vbs {

namespace {

// Like the other helpers here, it hands back what vm.raise returns, which callers pass on as their
// own failure result, so one return statement both raises the error and ends the call. The cast is
// needed because the constant is above the int32_t range.
bool raiseDom(Interpreter &vm, std::u16string description)
{
    return vm.raise(int32_t(0x80004005), std::move(description));
}

// True for a read or a method call; Let and Set raise IllegalAssignment. Callers run it before
// they look at the member id, so an assignment fails this way even for an id they do not know.
bool readOnly(Interpreter &vm, CallKind kind)
{
    return !(kind == CallKind::Let || kind == CallKind::Set) || vm.raise(err::IllegalAssignment);
}

// Both bounds are inclusive: 1, 2 accepts one or two arguments, and 0, 0 accepts none. It has to
// run before any args[i] is read, since a span does not check its index.
bool argCount(Interpreter &vm, std::span<Variant> args, size_t least, size_t most)
{
    return (args.size() >= least && args.size() <= most) || vm.raise(err::WrongArgCount);
}

// An omitted argument raises ArgumentNotOptional before the conversion is tried. The hasArg test
// stands first so that args[i] is read only when there is something there.
bool textArg(Interpreter &vm, std::span<Variant> args, size_t i, std::u16string &out)
{
    return (hasArg(args, i) || vm.raise(err::ArgumentNotOptional)) && toText(vm, args[i], out);
}

// XmlNode::wrap dereferences its node, so a pointer that may be null goes through here and comes
// out as Nothing. Casting a null xmlAttrPtr to xmlNodePtr keeps it null, so a failed
// attributeNamed lookup can be passed in directly.
Variant wrapOrNothing(const XmlTreeRef &tree, xmlNodePtr node)
{
    return node ? XmlNode::wrap(tree, node) : Variant::nothing();
}

// Tells whether node->children really is a list of child nodes. In libxml an entity reference's
// children pointer leads to the entity's declaration and a DTD's to its declarations, so the
// pointer must not be followed for every type. Attributes count because libxml keeps their value
// as text children; a caller that wants to exclude them tests for that itself.
bool holdsChildren(xmlNodePtr node)
{
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE || node->type == XML_DOCUMENT_FRAG_NODE
           || node->type == XML_ATTRIBUTE_NODE;
}

// Node types whose nodeValue is text rather than Null. Attributes are in both this set and
// holdsChildren, so where the two are treated differently the order of the tests matters.
bool holdsValue(xmlNodePtr node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE || node->type == XML_COMMENT_NODE
           || node->type == XML_PI_NODE || node->type == XML_ATTRIBUTE_NODE;
}

// Takes the number that domNodeType gives, not libxml's own type value, and uses it as an index
// into the table. Type 1 gives "element" and 9 gives "document"; 0 and anything outside 0 to 12
// give an empty string.
const char16_t *typeString(int type)
{
    static const char16_t *const names[] = {u"",        u"element",  u"attribute",     u"text",
                                            u"cdatasection", u"entityreference", u"entity",
                                            u"processinginstruction", u"comment", u"document",
                                            u"documenttype", u"documentfragment", u"notation"};
    return type >= 0 && type <= 12 ? names[type] : u"";
}

// ---- lists ----

class XmlNodeList : public SimpleObject {
public:
    // The vector is taken over whole, so later inserts and removals in the tree change neither the
    // length nor the order of this list.
    XmlNodeList(XmlTreeRef tree, std::vector<xmlNodePtr> nodes) : m_tree(std::move(tree)), m_nodes(std::move(nodes)) {}
    std::u16string typeName() const override { return u"IXMLDOMNodeList"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (!readOnly(vm, kind))
            return false;
        switch (id) {
        case DefaultMember:
        case 1: { // item(i): Nothing past the end, as MSXML answers
            int32_t index = 0;
            if (!argCount(vm, args, 1, 1) || !toLong(vm, args[0], index))
                return false;
            // The sign is tested before the cast to size_t. With three nodes, index 2 gives the
            // last one, and 3 or -1 gives Nothing without an error.
            result = index >= 0 && size_t(index) < m_nodes.size() ? XmlNode::wrap(m_tree, m_nodes[size_t(index)])
                                                                   : Variant::nothing();
            return true;
        }
        case 2: result = Variant::longValue(int32_t(m_nodes.size())); return true; // length
        case 3: // nextNode
            // The cursor moves only when a node is handed out. Once at the end it stays there, and
            // each further call gives Nothing until reset.
            result = m_next < m_nodes.size() ? XmlNode::wrap(m_tree, m_nodes[m_next++]) : Variant::nothing();
            return true;
        case 4: m_next = 0; return true; // reset
        default: return vm.raise(err::NoSuchMember);
        }
    }
    // Works from the whole vector and leaves m_next alone, so an enumeration neither disturbs nor
    // depends on a nextNode walk over the same list.
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        for (xmlNodePtr node : m_nodes)
            items.push_back(XmlNode::wrap(m_tree, node));
        return true;
    }

protected:
    // A name's place in this list, counted from 1, is its case label in invoke: "item" is 1 and
    // "reset" is 4. A new name goes at the end, or the labels must be renumbered with it.
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"length", u"nextnode", u"reset"};
        return names;
    }

private:
    // The nodes below are bare pointers into this tree, so the list holds a reference to the tree
    // as long as it lives.
    XmlTreeRef m_tree;
    std::vector<xmlNodePtr> m_nodes;
    size_t m_next = 0;
};

// The argument must be an element, because properties is a field only elements use. The casts rely
// on libxml giving xmlAttr and xmlNode the same leading fields, type, name, children and parent
// among them.
std::vector<xmlNodePtr> attributesOf(xmlNodePtr element)
{
    std::vector<xmlNodePtr> list;
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        list.push_back(reinterpret_cast<xmlNodePtr>(a));
    return list;
}

// Compares with the name that nodeName reports for the attribute, exactly and with case, so "ID"
// does not find "id". Returns null when there is no match; the element must be a real element, as
// for attributesOf.
xmlAttrPtr attributeNamed(xmlNodePtr element, std::u16string_view name)
{
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        if (nodeNameOf(reinterpret_cast<xmlNodePtr>(a)) == name)
            return a;
    }
    return nullptr;
}

// Made only for elements, by the attributes property. It stores no attributes: each call reads
// them afresh, so a change made through the element or another map shows at once.
class XmlAttributeMap : public SimpleObject {
public:
    XmlAttributeMap(XmlTreeRef tree, xmlNodePtr element) : m_tree(std::move(tree)), m_element(element) {}
    std::u16string typeName() const override { return u"IXMLDOMNamedNodeMap"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (!readOnly(vm, kind))
            return false;
        // Built anew for each call, so positions follow the current attributes. After removing the
        // first of two, item(0) gives what was item(1).
        const std::vector<xmlNodePtr> list = attributesOf(m_element);
        std::u16string name;
        switch (id) {
        case DefaultMember:
        case 1: { // item(i)
            int32_t index = 0;
            if (!argCount(vm, args, 1, 1) || !toLong(vm, args[0], index))
                return false;
            result = index >= 0 && size_t(index) < list.size() ? XmlNode::wrap(m_tree, list[size_t(index)])
                                                                : Variant::nothing();
            return true;
        }
        case 2: result = Variant::longValue(int32_t(list.size())); return true; // length
        case 3: // getNamedItem
            if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, name))
                return false;
            result = wrapOrNothing(m_tree, reinterpret_cast<xmlNodePtr>(attributeNamed(m_element, name)));
            return true;
        case 4: { // removeNamedItem
            if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, name))
                return false;
            // A missing name is no error: nothing is taken out and the result is Nothing. The
            // removed attribute is wrapped after takeOut, so the script can still read it or set
            // it on an element again.
            xmlNodePtr attribute = reinterpret_cast<xmlNodePtr>(attributeNamed(m_element, name));
            if (attribute)
                m_tree->takeOut(attribute);
            result = wrapOrNothing(m_tree, attribute);
            return true;
        }
        case 5: { // setNamedItem(attribute)
            if (!argCount(vm, args, 1, 1))
                return false;
            XmlNode *attribute = XmlNode::nodeArg(vm, args[0]);
            if (!attribute)
                return false;
            // The work is left to the element's own setAttributeNode, so both routes apply the
            // same checks and give the same result. The Variant has to stay in scope for the call,
            // as it may hold the only reference to a wrapper created just here.
            Variant element = XmlNode::wrap(m_tree, m_element);
            std::array<Variant, 1> pass = {args[0]};
            return static_cast<XmlNode *>(element.obj())->invoke(vm, XmlSetAttributeNode, CallKind::Method, pass, result);
        }
        case 6: // nextNode
            result = m_next < list.size() ? XmlNode::wrap(m_tree, list[m_next++]) : Variant::nothing();
            return true;
        case 7: m_next = 0; return true; // reset
        default: return vm.raise(err::NoSuchMember);
        }
    }
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        for (xmlNodePtr node : attributesOf(m_element))
            items.push_back(XmlNode::wrap(m_tree, node));
        return true;
    }

protected:
    // Numbered as in XmlNodeList, by place from 1, but the ids differ between the two classes:
    // nextnode is 3 there and 6 here.
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item",          u"length",   u"getnameditem",
                                                          u"removenameditem", u"setnameditem", u"nextnode",
                                                          u"reset"};
        return names;
    }

private:
    XmlTreeRef m_tree;
    // A bare pointer into m_tree, not a reference to the element's wrapper, which may come and go
    // while the map lives.
    xmlNodePtr m_element;
    size_t m_next = 0;
};

// Walks depth first and adds a node before its descendants, which gives document order. The
// starting node itself is never added. An element that does not match is still searched, so b is
// found in <a><c><b/></c></a>. The recursion goes as deep as the elements are nested.
void collectByTagName(xmlNodePtr node, std::u16string_view name, std::vector<xmlNodePtr> &out)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (name == u"*" || nodeNameOf(child) == name)
            out.push_back(child);
        collectByTagName(child, name, out);
    }
}

// Climbs the parent links from node, counting node itself. insert uses it to refuse a move that
// would make a node its own descendant.
bool isAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node)
{
    for (; node; node = node->parent) {
        if (node == candidate)
            return true;
    }
    return false;
}

// SelectionNamespaces ("xmlns:a='uri' xmlns:b="uri"") registered for XPath.
void registerNamespaces(xmlXPathContextPtr context, const std::string &declarations)
{
    size_t i = 0;
    // For xmlns:a='uri' the match is at 0 and the equals sign at 7, so the prefix is the 1
    // character from 6. The quote is at 8 and its partner at 12, so the uri is the 3 characters
    // from 9, and the search goes on from 13. The closing quote must be the same character as the
    // opening one, so the other kind may stand inside the uri.
    while ((i = declarations.find("xmlns:", i)) != std::string::npos) {
        const size_t eq = declarations.find('=', i);
        if (eq == std::string::npos || eq + 1 >= declarations.size())
            return;
        const char quote = declarations[eq + 1];
        const size_t end = declarations.find(quote, eq + 2);
        if (end == std::string::npos)
            return;
        const std::string prefix = declarations.substr(i + 6, eq - i - 6);
        const std::string uri = declarations.substr(eq + 2, end - eq - 2);
        xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar *>(prefix.c_str()),
                           reinterpret_cast<const xmlChar *>(uri.c_str()));
        i = end + 1;
    }
}

} // namespace

// ---- nodes ----

XmlNode::XmlNode(XmlTreeRef tree, xmlNodePtr node) : m_tree(std::move(tree)), m_node(node)
{
    m_node->_private = this;
}

// The back pointer is cleared only if it is still this object's, since rebind may have given the
// node to another wrapper. The body runs before m_tree is destroyed, so the tree is still held
// when the node is touched.
XmlNode::~XmlNode()
{
    if (m_node && m_node->_private == this)
        m_node->_private = nullptr;
}

// Moves this object to another node, so that script variables holding it see the new one. The old
// node is released first, while m_tree still holds its tree. Any wrapper the new node had is
// displaced from _private, and its destructor then leaves the field alone.
void XmlNode::rebind(XmlTreeRef tree, xmlNodePtr node)
{
    if (m_node && m_node->_private == this)
        m_node->_private = nullptr;
    m_tree = std::move(tree);
    m_node = node;
    m_node->_private = this;
}

// The one way from a libxml node to a script object; node must not be null. An existing wrapper is
// reused. The static_cast is right only while _private is set from an XmlNode pointer, as the
// constructor and rebind do.
Variant XmlNode::wrap(const XmlTreeRef &tree, xmlNodePtr node)
{
    if (node->_private)
        return Variant::object(static_cast<XmlNode *>(node->_private));
    if (node->type == XML_DOCUMENT_NODE) // its DOMDocument has gone; a node still leads to it
        return Variant::object(newXmlDocumentOver(tree));
    return Variant::object(new XmlNode(tree, node));
}

// Gives null with the error already raised, so callers just return false. Nothing raises
// ObjectVariableNotSet, while a plain value or an object of another class raises TypeMismatch. The
// pointer is borrowed from the argument.
XmlNode *XmlNode::nodeArg(Interpreter &vm, const Variant &arg)
{
    const Variant &v = arg.deref();
    if (!v.isObject() || !v.obj()) {
        vm.raise(v.isObject() ? err::ObjectVariableNotSet : err::TypeMismatch);
        return nullptr;
    }
    auto *node = dynamic_cast<XmlNode *>(v.obj());
    if (!node)
        vm.raise(err::TypeMismatch);
    return node;
}

std::u16string XmlNode::typeName() const
{
    switch (m_node->type) {
    case XML_ELEMENT_NODE: return u"IXMLDOMElement";
    case XML_ATTRIBUTE_NODE: return u"IXMLDOMAttribute";
    case XML_TEXT_NODE: return u"IXMLDOMText";
    case XML_CDATA_SECTION_NODE: return u"IXMLDOMCDATASection";
    case XML_COMMENT_NODE: return u"IXMLDOMComment";
    case XML_PI_NODE: return u"IXMLDOMProcessingInstruction";
    case XML_DOCUMENT_NODE: return u"DOMDocument";
    case XML_DOCUMENT_FRAG_NODE: return u"IXMLDOMDocumentFragment";
    case XML_DTD_NODE: return u"IXMLDOMDocumentType";
    // Kinds without a name of their own above, such as entity references, get the general node
    // interface.
    default: return u"IXMLDOMNode";
    }
}

// The order must match the member ids used as case labels in invokeNode. The document's names come
// last, because invoke sends each id from XmlLoad up to invokeDocument.
const std::vector<std::u16string> &XmlNode::memberNames() const
{
    static const std::vector<std::u16string> names = {
        u"nodename", u"nodetype", u"nodetypestring", u"nodevalue", u"text", u"xml", u"childnodes", u"firstchild",
        u"lastchild", u"previoussibling", u"nextsibling", u"parentnode", u"attributes", u"ownerdocument",
        u"haschildnodes", u"appendchild", u"removechild", u"insertbefore", u"replacechild", u"clonenode",
        u"selectnodes", u"selectsinglenode", u"getelementsbytagname", u"getattribute", u"setattribute",
        u"removeattribute", u"getattributenode", u"setattributenode", u"removeattributenode", u"tagname", u"name",
        u"value", u"basename", u"prefix", u"namespaceuri", u"data", u"length", u"target", u"specified",
        // the document's
        u"load", u"loadxml", u"save", u"parseerror", u"async", u"documentelement", u"createelement",
        u"createtextnode", u"createattribute", u"createcomment", u"createcdatasection",
        u"createprocessinginstruction", u"createdocumentfragment", u"preservewhitespace", u"validateonparse",
        u"resolveexternals", u"setproperty", u"getproperty", u"readystate", u"url"};
    return names;
}

// Reached from invoke for ids from XmlLoad up. The names are known to every node, but this
// implementation has no such members and refuses them all.
bool XmlNode::invokeDocument(Interpreter &vm, int, CallKind, std::span<Variant>, Variant &)
{
    return vm.raise(err::NoSuchMember);
}

bool XmlNode::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (id >= XmlLoad)
        return invokeDocument(vm, id, kind, args, result);
    if (id == DefaultMember)
        return vm.raise(err::NoSuchMember);
    // node.childNodes(2), node.attributes(0): the list's own item, as COM
    // hands arguments a property does not take to the default member of what
    // it gives.
    if ((id == XmlChildNodes || id == XmlAttributes) && kind != CallKind::Let && kind != CallKind::Set
        && !args.empty()) {
        Variant list;
        if (!invokeNode(vm, id, CallKind::Get, {}, list))
            return false;
        // For a node that is no element, attributes is Null, so attributes(0) has no list to ask
        // and the argument itself is the error.
        if (!list.isObject() || !list.obj())
            return vm.raise(err::WrongArgCount);
        // For childNodes(2) this asks the new list for its item 2, the third child. The local
        // variant keeps the list alive until the item has been fetched.
        return vm.invokeDefault(list.obj(), CallKind::Get, args, result);
    }
    return invokeNode(vm, id, kind, args, result);
}

// Works in three stages: first the text properties, which alone may be assigned, then the members
// for nodes of any type, then those for elements only. An id that no stage handles ends as
// NoSuchMember.
bool XmlNode::invokeNode(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    xmlNodePtr node = m_node;
    const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    const bool isElement = node->type == XML_ELEMENT_NODE;
    std::u16string text;

    // The properties that may be assigned.
    if (id == XmlText || id == XmlNodeValue || id == XmlValue || id == XmlData) {
        if (!assigning) {
            if (!argCount(vm, args, 0, 0))
                return false;
            // text can be read on any node. On an element nodeValue gives Null, but value and data
            // are refused as members it does not have.
            if (id != XmlText && !holdsValue(node)) {
                if (id != XmlNodeValue)
                    return vm.raise(err::NoSuchMember);
                result = Variant::null(); // an element's or a document's
                return true;
            }
            result = Variant::string(textOf(node));
            return true;
        }
        // Set means an object assignment, which is refused before the value is converted. For the
        // other failures the helper has already raised its error, so only false is returned.
        if (kind == CallKind::Set || !argCount(vm, args, 1, 1) || !toText(vm, args[0], text))
            return kind == CallKind::Set ? vm.raise(err::IllegalAssignment) : false;
        if (node->type == XML_DOCUMENT_NODE)
            return raiseDom(vm, u"This operation cannot be performed on DOMDocument.");
        // Attributes satisfy both tests and must take this branch. For elements and attributes
        // libxml's content setter reads entity references in its input, whereas for the text-like
        // nodes below it stores the characters as they are.
        if (holdsChildren(node))
            m_tree->replaceChildrenWithText(node, text);
        else if (holdsValue(node))
        {
            const std::string utf8 = toXml(text);
            // The length is in bytes of UTF-8, not in characters of the script string: an é is one
            // unit in text but two bytes here.
            xmlNodeSetContentLen(node, reinterpret_cast<const xmlChar *>(utf8.c_str()), int(utf8.size()));
        }
        else
            return raiseDom(vm, u"This operation cannot be performed with a node of type " + nodeNameOf(node) + u".");
        return true;
    }
    // Everything from here on is a method or a read-only property, so one test covers all the
    // cases below.
    if (!readOnly(vm, kind))
        return false;

    switch (id) {
    case XmlNodeName:
    case XmlTagName:
    case XmlName:
    case XmlTarget:
        result = Variant::string(nodeNameOf(node));
        return true;
    case XmlNodeType: result = Variant::longValue(domNodeType(node)); return true;
    case XmlNodeTypeString: result = Variant::string(typeString(domNodeType(node))); return true;
    case XmlXml: result = Variant::string(xmlOf(*m_tree, node)); return true;
    case XmlChildNodes: {
        std::vector<xmlNodePtr> children;
        // A node that cannot have children still gives a list, an empty one, so scripts can loop
        // over childNodes without testing the type.
        if (holdsChildren(node)) {
            for (xmlNodePtr child = node->children; child; child = child->next)
                children.push_back(child);
        }
        result = Variant::object(new XmlNodeList(m_tree, std::move(children)));
        return true;
    }
    case XmlFirstChild: result = wrapOrNothing(m_tree, holdsChildren(node) ? node->children : nullptr); return true;
    case XmlLastChild: result = wrapOrNothing(m_tree, holdsChildren(node) ? node->last : nullptr); return true;
    case XmlPreviousSibling:
        // libxml chains attributes through prev and next and points their parent at the element.
        // In the DOM an attribute has no siblings and no parent, so this and the next two
        // properties answer Nothing for it.
        result = wrapOrNothing(m_tree, node->type == XML_ATTRIBUTE_NODE ? nullptr : node->prev);
        return true;
    case XmlNextSibling:
        result = wrapOrNothing(m_tree, node->type == XML_ATTRIBUTE_NODE ? nullptr : node->next);
        return true;
    case XmlParentNode:
        result = wrapOrNothing(m_tree, node->type == XML_ATTRIBUTE_NODE ? nullptr : node->parent);
        return true;
    case XmlAttributes:
        result = isElement ? Variant::object(new XmlAttributeMap(m_tree, node)) : Variant::null();
        return true;
    case XmlOwnerDocument:
        result = node->type == XML_DOCUMENT_NODE ? Variant::null()
                                                : wrap(m_tree, reinterpret_cast<xmlNodePtr>(m_tree->doc()));
        return true;
    case XmlHasChildNodes: result = Variant::boolean(holdsChildren(node) && node->children); return true;
    case XmlAppendChild: {
        if (!argCount(vm, args, 1, 1))
            return false;
        XmlNode *child = nodeArg(vm, args[0]);
        return child && insert(vm, child, nullptr, result);
    }
    case XmlInsertBefore: {
        if (!argCount(vm, args, 1, 2))
            return false;
        XmlNode *child = nodeArg(vm, args[0]);
        if (!child)
            return false;
        xmlNodePtr before = nullptr;
        // An omitted reference, Nothing or a value that is no object leaves before null, and the
        // child is then added at the end.
        const Variant &reference = hasArg(args, 1) ? args[1].deref() : Variant();
        if (reference.isObject() && reference.obj()) {
            XmlNode *ref = nodeArg(vm, reference);
            if (!ref)
                return false;
            if (ref->m_node->parent != node)
                return raiseDom(vm, u"The parameter node is not a child of this node.");
            before = ref->m_node;
        }
        return insert(vm, child, before, result);
    }
    case XmlRemoveChild:
    case XmlReplaceChild: {
        const bool replacing = id == XmlReplaceChild;
        if (!argCount(vm, args, replacing ? 2 : 1, replacing ? 2 : 1))
            return false;
        // replaceChild takes the new node first and the old one second; removeChild takes only the
        // old one.
        XmlNode *old = nodeArg(vm, args[replacing ? 1 : 0]);
        if (!old)
            return false;
        // An attribute's parent is its element as well, so the parent test alone would let one be
        // removed as if it were a child.
        if (old->m_node->parent != node || old->m_node->type == XML_ATTRIBUTE_NODE)
            return raiseDom(vm, u"The node to be removed is not a child of this node.");
        if (replacing) {
            XmlNode *fresh = nodeArg(vm, args[0]);
            if (!fresh)
                return false;
            // Without this, insert would put the node back in its own place and takeOut below
            // would then remove it.
            if (fresh == old) { // replaced by itself: it stays
                result = Variant::object(old);
                return true;
            }
            Variant ignored;
            // The old node marks the place, so the new one goes in before it and the old one comes
            // out afterwards. If insert raises, the old node stays where it is.
            if (!insert(vm, fresh, old->m_node, ignored))
                return false;
        }
        m_tree->takeOut(old->m_node);
        result = Variant::object(old);
        return true;
    }
    case XmlCloneNode: {
        bool deep = false;
        if (!argCount(vm, args, 1, 1) || !toBool(vm, args[0], deep))
            return false;
        if (node->type == XML_DOCUMENT_NODE)
            return raiseDom(vm, u"Cloning a whole document is not supported.");
        // An attribute needs xmlCopyProp. For other nodes 1 copies the whole subtree, while 2
        // copies the node with its attributes and namespaces but without its children.
        xmlNodePtr copy = node->type == XML_ATTRIBUTE_NODE
                              ? reinterpret_cast<xmlNodePtr>(xmlCopyProp(nullptr, reinterpret_cast<xmlAttrPtr>(node)))
                              : xmlDocCopyNode(node, m_tree->doc(), deep ? 1 : 2);
        if (!copy)
            return vm.raise(err::OutOfMemory);
        // setAttributeNode compares this field with the tree's document, so the copy must carry it
        // to be accepted there. The copy has no parent yet, and keep makes it known to the tree,
        // as nothing else links to it.
        copy->doc = m_tree->doc();
        m_tree->keep(copy);
        result = wrap(m_tree, copy);
        return true;
    }
    case XmlSelectNodes:
    case XmlSelectSingleNode:
        return select(vm, args, id == XmlSelectSingleNode, result);
    case XmlGetElementsByTagName: {
        if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, text))
            return false;
        std::vector<xmlNodePtr> found;
        collectByTagName(node, text, found);
        result = Variant::object(new XmlNodeList(m_tree, std::move(found)));
        return true;
    }
    case XmlBaseName: result = Variant::string(node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE ? fromXml(node->name) : u""); return true;
    case XmlPrefix:
        // The type is tested before ns is read, because a document node has another struct layout
        // past the common leading fields and ns would be something else there.
        result = Variant::string((isElement || node->type == XML_ATTRIBUTE_NODE) && node->ns ? fromXml(node->ns->prefix) : u"");
        return true;
    case XmlNamespaceURI:
        result = Variant::string((isElement || node->type == XML_ATTRIBUTE_NODE) && node->ns ? fromXml(node->ns->href) : u"");
        return true;
    case XmlLength:
        // holdsValue includes attributes, but length belongs only to the text-like nodes, so they
        // are excluded separately. The count is of UTF-16 units, so a character outside the basic
        // plane counts as two.
        if (!holdsValue(node) || node->type == XML_ATTRIBUTE_NODE)
            return vm.raise(err::NoSuchMember);
        result = Variant::longValue(int32_t(textOf(node).size()));
        return true;
    case XmlSpecified:
        result = Variant::boolean(true);
        return true;
    default: break;
    }

    // An element's attributes.
    if (!isElement)
        return vm.raise(err::NoSuchMember);
    // Past the isElement test node->properties is valid, which attributeNamed relies on in the
    // cases below.
    switch (id) {
    case XmlGetAttribute: {
        if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, text))
            return false;
        xmlAttrPtr attribute = attributeNamed(node, text);
        // Null means there is no such attribute; one that is present but empty gives an empty
        // string, so a script can tell the two apart.
        result = attribute ? Variant::string(textOf(reinterpret_cast<xmlNodePtr>(attribute))) : Variant::null();
        return true;
    }
    case XmlGetAttributeNode: {
        if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, text))
            return false;
        result = wrapOrNothing(m_tree, reinterpret_cast<xmlNodePtr>(attributeNamed(node, text)));
        return true;
    }
    case XmlSetAttribute: {
        std::u16string value;
        if (!argCount(vm, args, 2, 2) || !textArg(vm, args, 0, text) || !toText(vm, args[1], value))
            return false;
        // An existing attribute keeps its node and only its text changes, so wrappers a script
        // already holds show the new value. The lookup is also what prevents duplicates, because
        // xmlNewProp adds an attribute without checking for one of the same name.
        if (xmlAttrPtr existing = attributeNamed(node, text)) {
            m_tree->replaceChildrenWithText(reinterpret_cast<xmlNodePtr>(existing), value);
            return true;
        }
        // xmlValidateQName gives 0 for a valid name, so an empty name or one with a space is
        // refused before anything is added.
        if (xmlValidateQName(reinterpret_cast<const xmlChar *>(toXml(text).c_str()), 0) != 0)
            return raiseDom(vm, u"This name may not contain the '" + text.substr(0, 1) + u"' character.");
        xmlNewProp(node, reinterpret_cast<const xmlChar *>(toXml(text).c_str()),
                   reinterpret_cast<const xmlChar *>(toXml(value).c_str()));
        return true;
    }
    case XmlRemoveAttribute:
    case XmlRemoveAttributeNode: {
        if (!argCount(vm, args, 1, 1))
            return false;
        xmlNodePtr attribute = nullptr;
        if (id == XmlRemoveAttribute) {
            if (!textArg(vm, args, 0, text))
                return false;
            attribute = reinterpret_cast<xmlNodePtr>(attributeNamed(node, text));
        } else {
            XmlNode *given = nodeArg(vm, args[0]);
            if (!given)
                return false;
            if (given->m_node->type != XML_ATTRIBUTE_NODE || given->m_node->parent != node)
                return raiseDom(vm, u"The node is not an attribute of this element.");
            attribute = given->m_node;
        }
        // Removing a name that is not there does nothing and raises no error. removeAttribute
        // returns Empty in either case, and only removeAttributeNode hands back the node.
        if (attribute)
            m_tree->takeOut(attribute);
        result = id == XmlRemoveAttributeNode ? wrapOrNothing(m_tree, attribute) : Variant();
        return true;
    }
    case XmlSetAttributeNode: {
        if (!argCount(vm, args, 1, 1))
            return false;
        XmlNode *given = nodeArg(vm, args[0]);
        if (!given)
            return false;
        xmlNodePtr attribute = given->m_node;
        if (attribute->type != XML_ATTRIBUTE_NODE || attribute->doc != m_tree->doc())
            return raiseDom(vm, u"The node is not an attribute of this document.");
        // A free attribute, or one already on this element, may go on; one on another element must
        // be removed from it first.
        if (attribute->parent && attribute->parent != node)
            return raiseDom(vm, u"The attribute is in use by another element.");
        xmlAttrPtr existing = attributeNamed(node, nodeNameOf(attribute));
        // The attribute is already in place. Going on would take it out as the one to be replaced
        // and return it as if it were a different node.
        if (reinterpret_cast<xmlNodePtr>(existing) == attribute) {
            result = Variant::nothing();
            return true;
        }
        // If the element has id="1" and another id attribute is given, the old one comes out
        // first, so the name never occurs twice, and is returned as the replaced node. With no old
        // one the result is Nothing.
        if (existing)
            m_tree->takeOut(reinterpret_cast<xmlNodePtr>(existing));
        m_tree->linkAttribute(node, reinterpret_cast<xmlAttrPtr>(attribute));
        result = wrapOrNothing(m_tree, reinterpret_cast<xmlNodePtr>(existing));
        return true;
    }
    default: return vm.raise(err::NoSuchMember);
    }
}

// Serves appendChild, insertBefore and replaceChild. A null before means at the end; otherwise the
// callers have checked that it has this node as its parent. A child that sits elsewhere in the
// same tree is moved, not copied, and the result is the child's own wrapper.
bool XmlNode::insert(Interpreter &vm, XmlNode *child, xmlNodePtr before, Variant &result)
{
    xmlNodePtr parent = m_node;
    xmlNodePtr node = child->m_node;
    // holdsChildren accepts attributes for the sake of their text, but nodes may not be inserted
    // into one.
    if (!holdsChildren(parent) || parent->type == XML_ATTRIBUTE_NODE)
        return raiseDom(vm, u"This operation cannot be performed with a node of type " + nodeNameOf(parent) + u".");
    if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE)
        return raiseDom(vm, u"Insert position or node type is not valid.");
    if (child->m_tree != m_tree)
        return raiseDom(vm, u"The node belongs to another document.");
    if (isAncestorOrSelf(node, parent))
        return raiseDom(vm, u"This operation cannot be performed with a node of type " + nodeNameOf(node)
                                + u": it would contain itself.");
    const bool isTopLevel = parent->type == XML_DOCUMENT_NODE;
    if (node->type == XML_DOCUMENT_FRAG_NODE) {
        // link moves each node out of the fragment, which is what makes the loop end. Since before
        // stays the same, order is kept: x and y put before b give x, y, b. The root is looked up
        // again on each pass, because an earlier pass may have linked one.
        while (xmlNodePtr first = node->children) {
            if (isTopLevel && first->type == XML_ELEMENT_NODE && xmlDocGetRootElement(m_tree->doc()))
                return raiseDom(vm, u"Only one top level element is allowed in an XML document.");
            m_tree->link(parent, first, before);
        }
    } else {
        if (isTopLevel && node->type == XML_ELEMENT_NODE) {
            xmlNodePtr root = xmlDocGetRootElement(m_tree->doc());
            // The root itself may be inserted again, which moves it among the document's comments
            // and processing instructions.
            if (root && root != node)
                return raiseDom(vm, u"Only one top level element is allowed in an XML document.");
        }
        if (isTopLevel && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE))
            return raiseDom(vm, u"Insert position or node type is not valid.");
        // A node cannot be its own reference once it is unlinked. With children a and b, inserting
        // a before a turns the reference into b, and a lands where it was.
        if (node == before)
            before = node->next;
        m_tree->link(parent, node, before);
    }
    result = Variant::object(child);
    return true;
}

// Serves selectNodes and selectSingleNode. Both evaluate the whole expression; single then takes
// the first node or Nothing, where the other gives a list that may be empty.
bool XmlNode::select(Interpreter &vm, std::span<Variant> args, bool single, Variant &result)
{
    std::u16string expression;
    if (!argCount(vm, args, 1, 1) || !textArg(vm, args, 0, expression))
        return false;
    xmlXPathContextPtr context = xmlXPathNewContext(m_tree->doc());
    if (!context)
        return vm.raise(err::OutOfMemory);
    // Relative expressions start from this node, while those beginning with a slash start from its
    // document.
    context->node = m_node;
    context->error = [](void *, xmlErrorPtr) {}; // the script hears of it as an error of its own
    registerNamespaces(context, m_tree->selectionNamespaces);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(toXml(expression).c_str()), context);
    xmlXPathFreeContext(context);
    // found is null when the expression cannot be evaluated, and of another type when it yields a
    // number, string or boolean, as count(x) does. Both raise the same error, and
    // xmlXPathFreeObject accepts null.
    if (!found || found->type != XPATH_NODESET) {
        xmlXPathFreeObject(found);
        return raiseDom(vm, u"Expression does not return a DOM node.\r\n\r\n" + expression);
    }
    std::vector<xmlNodePtr> nodes;
    // libxml may leave nodesetval null for an empty result, so an expression that matches nothing
    // is no error.
    if (found->nodesetval) {
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
            xmlNodePtr node = found->nodesetval->nodeTab[i];
            // Namespace results are xmlNs structs behind an xmlNodePtr and belong to the result
            // object, so wrapping one would read fields it does not have.
            if (node->type != XML_NAMESPACE_DECL) // not a node of the tree
                nodes.push_back(node);
        }
    }
    // Frees the result set but not the nodes, which belong to the tree, so the pointers collected
    // above remain valid.
    xmlXPathFreeObject(found);
    if (single)
        result = nodes.empty() ? Variant::nothing() : wrap(m_tree, nodes.front());
    else
        result = Variant::object(new XmlNodeList(m_tree, std::move(nodes)));
    return true;
}

} // namespace vbs
