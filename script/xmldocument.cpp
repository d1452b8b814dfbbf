// The XML document: load and loadXML parse with libxml2 (never from the
// network, never an external DTD or entity), parseError tells why a parse
// failed, save writes the document as UTF-8. Parsing is synchronous whatever
// async says: load has finished when it returns, readyState is always 4.
// With preserveWhiteSpace False (the default) the texts of blanks alone
// between elements are dropped as the document is read.

#include "xmldocument.h"
#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "xmlnode.h"

#include "platform/atomicfile.h"
#include "platform/regularfile.h"
#include "script/files/pathnames.h"

#include <libxml/parser.h>

#include <mutex>

namespace vbs {

namespace {

// The parse error of the last load (errorCode 0 when it went well).
struct ParseFailure {
    int32_t code = 0;
    std::u16string reason, sourceText, url;
    int32_t line = 0, column = 0, position = 0;
};

class ParseErrorObject : public SimpleObject {
public:
    explicit ParseErrorObject(ParseFailure failure) : m_failure(std::move(failure)) {}
    std::u16string typeName() const override { return u"IXMLDOMParseError"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        if (!args.empty())
            return vm.raise(err::WrongArgCount);
        switch (id) {
        case DefaultMember:
        case 1: result = Variant::longValue(m_failure.code); return true;
        case 2: result = Variant::string(m_failure.reason); return true;
        case 3: result = Variant::longValue(m_failure.line); return true;
        case 4: result = Variant::longValue(m_failure.column); return true;
        case 5: result = Variant::string(m_failure.sourceText); return true;
        case 6: result = Variant::string(m_failure.url); return true;
        case 7: result = Variant::longValue(m_failure.position); return true;
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"errorcode", u"reason",  u"line",   u"linepos",
                                                          u"srctext",   u"url",     u"filepos"};
        return names;
    }

private:
    ParseFailure m_failure;
};

XmlTreeRef emptyTree()
{
    static std::once_flag started;
    std::call_once(started, [] { xmlInitParser(); });
    return std::make_shared<XmlTree>(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
}

// The source's declaration as the xml property shows it: version and
// standalone, not the encoding of bytes the text no longer is.
std::string declarationOf(std::string_view source, xmlDocPtr doc)
{
    size_t start = 0;
    if (source.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    if (source.substr(start, 5) != "<?xml")
        return "";
    std::string text = "<?xml version=\"" + std::string(doc->version ? reinterpret_cast<const char *>(doc->version) : "1.0") + "\"";
    if (doc->standalone == 1)
        text += " standalone=\"yes\"";
    else if (doc->standalone == 0)
        text += " standalone=\"no\"";
    return text + "?>";
}

std::u16string lineOfSource(std::string_view source, int line)
{
    size_t start = 0;
    for (int i = 1; i < line && start != std::string_view::npos; ++i) {
        start = source.find('\n', start);
        if (start != std::string_view::npos)
            ++start;
    }
    if (start == std::string_view::npos || start > source.size())
        return u"";
    const size_t end = source.find('\n', start);
    std::string text(source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return toU16(text);
}

class XmlDocument : public XmlNode {
public:
    XmlDocument() : XmlDocument(emptyTree()) {}
    explicit XmlDocument(XmlTreeRef tree) : XmlNode(tree, reinterpret_cast<xmlNodePtr>(tree->doc())) {}

protected:
    bool invokeDocument(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
        bool *flag = id == XmlAsync ? &m_async
                     : id == XmlPreserveWhiteSpace ? &m_preserveWhiteSpace
                     : id == XmlValidateOnParse ? &m_validateOnParse
                     : id == XmlResolveExternals ? &m_resolveExternals
                                                 : nullptr;
        if (flag) {
            if (!assigning) {
                result = Variant::boolean(*flag);
                return true;
            }
            return args.size() == 1 && toBool(vm, args[0], *flag);
        }
        if (assigning)
            return vm.raise(err::IllegalAssignment);
        std::u16string text, other;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // A script made up at random must not reach the machine's files.
        if (id == XmlLoad || id == XmlSave)
            return vm.raise(err::CantCreateObject);
#endif
        switch (id) {
        case XmlLoad: {
            if (args.size() != 1 || !textArg(vm, args, 0, text))
                return args.size() == 1 ? false : vm.raise(err::WrongArgCount);
            result = Variant::boolean(load(text));
            return true;
        }
        case XmlLoadXML:
            if (args.size() != 1 || !textArg(vm, args, 0, text))
                return args.size() == 1 ? false : vm.raise(err::WrongArgCount);
            result = Variant::boolean(parse(toXml(text), "", "UTF-8"));
            return true;
        case XmlSave: return args.size() == 1 && textArg(vm, args, 0, text) ? save(vm, text) : args.size() == 1 ? false : vm.raise(err::WrongArgCount);
        case XmlParseError: result = Variant::object(new ParseErrorObject(m_failure)); return true;
        case XmlDocumentElement: {
            xmlNodePtr root = xmlDocGetRootElement(tree()->doc());
            result = root ? wrap(tree(), root) : Variant::nothing();
            return true;
        }
        case XmlCreateElement:
        case XmlCreateTextNode:
        case XmlCreateAttribute:
        case XmlCreateComment:
        case XmlCreateCDATASection:
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            return textArg(vm, args, 0, text) && create(vm, id, text, u"", result);
        case XmlCreateProcessingInstruction:
            if (args.size() != 2)
                return vm.raise(err::WrongArgCount);
            return textArg(vm, args, 0, text) && textArg(vm, args, 1, other) && create(vm, id, text, other, result);
        case XmlCreateDocumentFragment:
            return create(vm, id, u"", u"", result);
        case XmlSetProperty:
            if (args.size() != 2)
                return vm.raise(err::WrongArgCount);
            if (!textArg(vm, args, 0, text) || !toText(vm, args[1], other))
                return false;
            if (foldName(text) == u"selectionnamespaces")
                tree()->selectionNamespaces = toXml(other);
            return true; // SelectionLanguage and the rest: XPath 1.0 is all there is
        case XmlGetProperty:
            if (args.size() != 1 || !textArg(vm, args, 0, text))
                return args.size() == 1 ? false : vm.raise(err::WrongArgCount);
            if (foldName(text) == u"selectionlanguage")
                result = Variant::string(u"XPath");
            else if (foldName(text) == u"selectionnamespaces")
                result = Variant::string(toU16(tree()->selectionNamespaces));
            else
                return vm.raise(int32_t(0x80004005), u"Property name is invalid.");
            return true;
        case XmlReadyState: result = Variant::longValue(4); return true;
        case XmlUrl: result = Variant::string(m_url); return true;
        default: return vm.raise(err::NoSuchMember);
        }
    }

private:
    static bool textArg(Interpreter &vm, std::span<Variant> args, size_t i, std::u16string &out)
    {
        return (hasArg(args, i) || vm.raise(err::ArgumentNotOptional)) && toText(vm, args[i], out);
    }

    bool load(const std::u16string &location)
    {
        std::u16string path = location;
        if (foldName(path.substr(0, 7)) == u"file://")
            path = path.substr(7);
        m_url = location;
        const std::u16string scheme = foldName(path.substr(0, path.find(u':') + 1));
        if (scheme == u"http:" || scheme == u"https:" || scheme == u"ftp:")
            return fail(u"Loading from the network is not supported.", location);
        std::string bytes;
        const platform::ReadResult read = platform::readFileBytes(nativePath(portablePath(path)), bytes);
        if (!read)
            return fail(u"The system cannot locate the object specified: " + toU16(read.reason()) + u".", location);
        return parse(bytes, toXml(location), nullptr);
    }

    bool fail(std::u16string reason, const std::u16string &url)
    {
        m_failure = ParseFailure{int32_t(0x800C0005), reason + u"\r\n", u"", url, 0, 0, 0};
        replace(emptyTree());
        return false;
    }

    bool parse(const std::string &source, const std::string &url, const char *encoding)
    {
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        if (!context)
            return fail(u"Out of memory", toU16(url));
        int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NODICT;
        if (!m_preserveWhiteSpace)
            options |= XML_PARSE_NOBLANKS;
        xmlDocPtr doc = xmlCtxtReadMemory(context, source.data(), int(source.size()), url.empty() ? nullptr : url.c_str(),
                                          encoding, options);
        if (!doc || !xmlDocGetRootElement(doc)) {
            ParseFailure failure;
            const xmlError *error = xmlCtxtGetLastError(context);
            std::string message = error && error->message ? error->message : "The document has no top-level element.";
            while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                message.pop_back();
            failure.code = int32_t(0xC00CE000u | (error ? uint32_t(error->code) & 0x3FF : 0x225u));
            failure.reason = toU16(message) + u"\r\n";
            failure.line = error ? error->line : 0;
            failure.column = error ? error->int2 : 0;
            failure.sourceText = lineOfSource(source, failure.line);
            failure.url = toU16(url);
            failure.position = int32_t(context->input ? context->input->consumed + (context->input->cur - context->input->base) : 0);
            xmlFreeDoc(doc);
            xmlFreeParserCtxt(context);
            m_failure = failure;
            replace(emptyTree());
            return false;
        }
        xmlFreeParserCtxt(context);
        XmlTreeRef fresh = std::make_shared<XmlTree>(doc);
        fresh->declaration = declarationOf(source, doc);
        fresh->selectionNamespaces = tree()->selectionNamespaces;
        m_failure = ParseFailure();
        replace(fresh);
        return true;
    }

    void replace(XmlTreeRef fresh)
    {
        if (tree())
            fresh->selectionNamespaces = tree()->selectionNamespaces;
        rebind(fresh, reinterpret_cast<xmlNodePtr>(fresh->doc()));
    }

    bool save(Interpreter &vm, const std::u16string &path)
    {
        std::u16string text = xmlOf(*tree(), node());
        std::string bytes = toXml(text);
        if (!tree()->declaration.empty()) {
            // The bytes are UTF-8, and the declaration says so.
            const size_t end = bytes.find("?>");
            bytes.insert(end, " encoding=\"UTF-8\"");
        }
        const std::string native = nativePath(portablePath(path));
        if (native.empty())
            return vm.raise(int32_t(0x80070003), u"The system cannot find the path specified.");
        if (const platform::WriteResult written = platform::writeFileAtomically(native, bytes); !written)
            return vm.raise(int32_t(0x80070005), toU16(written.error));
        return true;
    }

    bool create(Interpreter &vm, int id, const std::u16string &name, const std::u16string &data, Variant &result)
    {
        xmlDocPtr doc = tree()->doc();
        const std::string utf8 = toXml(name);
        const auto *text = reinterpret_cast<const xmlChar *>(utf8.c_str());
        const bool named = id == XmlCreateElement || id == XmlCreateAttribute || id == XmlCreateProcessingInstruction;
        if (named && xmlValidateQName(text, 0) != 0)
            return vm.raise(int32_t(0x80004005), name.empty() ? u"An element or attribute name may not be empty."
                                                               : u"This name may not contain the character in '" + name + u"'.");
        xmlNodePtr node = nullptr;
        switch (id) {
        case XmlCreateElement: node = xmlNewDocNode(doc, nullptr, text, nullptr); break;
        case XmlCreateTextNode: node = xmlNewDocTextLen(doc, text, int(utf8.size())); break;
        case XmlCreateAttribute: node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(doc, text, nullptr)); break;
        case XmlCreateComment: node = xmlNewDocComment(doc, text); break;
        case XmlCreateCDATASection: node = xmlNewCDataBlock(doc, text, int(utf8.size())); break;
        case XmlCreateProcessingInstruction: {
            const std::string content = toXml(data);
            node = xmlNewDocPI(doc, text, reinterpret_cast<const xmlChar *>(content.c_str()));
            break;
        }
        case XmlCreateDocumentFragment: node = xmlNewDocFragment(doc); break;
        default: break;
        }
        if (!node)
            return vm.raise(err::OutOfMemory);
        tree()->keep(node);
        result = wrap(tree(), node);
        return true;
    }

    bool m_async = true;
    bool m_preserveWhiteSpace = false;
    bool m_validateOnParse = true;
    bool m_resolveExternals = false;
    ParseFailure m_failure;
    std::u16string m_url;
};

} // namespace

Object *newXmlDocument()
{
    return new XmlDocument;
}

XmlNode *newXmlDocumentOver(XmlTreeRef tree)
{
    return new XmlDocument(std::move(tree));
}

} // namespace vbs
