// ADODB.Stream: a buffer of bytes in memory that a script reads and writes as
// bytes (Type 1, adTypeBinary) or as text in a character set (Type 2,
// adTypeText, the default, with Charset "Unicode"), loads from a file and saves
// to one.
//
// The bytes are kept exactly: what LoadFromFile reads, SaveToFile writes back,
// and text goes through its character set only when it is read or written as
// text. As on Windows, text written at the start of an empty stream begins with
// the set's byte order mark (UTF-8's EF BB BF, UTF-16's FF FE), and reading text
// at the start skips that mark. Position and Size count bytes in both types;
// Type and Charset change only at position 0. Errors are ADO's (3001 for a bad
// argument, 3002 for a file that cannot be read, 3004 for one that cannot be
// written, 3219 for a call the stream's type forbids, 3704 and 3705 for the
// stream's being closed or open), with "ADODB.Stream" as their source.

#include "adodbstream.h"
#include "builtins.h"
#include "bytearray.h"
#include "charsets.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/regularfile.h"
#include "script/files/pathnames.h"

#include <sys/stat.h>

namespace vbs {

namespace {

enum Member {
    CharsetName = 1, Eos, LineSeparator, Mode, Position, Size, State, Type, Cancel, Close, CopyTo, Flush,
    LoadFromFile, Open, Read, ReadText, SaveToFile, SetEos, SkipLine, Write, WriteText
};

enum class StreamType { Binary = 1, Text = 2 };

constexpr int ReadAll = -1, ReadLine = -2;
constexpr int SaveCreateNotExist = 1, SaveCreateOverWrite = 2;
constexpr int SeparatorCrLf = -1, SeparatorLf = 10, SeparatorCr = 13;

enum AdoError { InvalidArgument = 3001, OpeningFile = 3002, WriteFile = 3004, IllegalOperation = 3219,
                ObjectClosed = 3704, ObjectOpen = 3705 };

std::u16string_view adoMessage(int error)
{
    switch (error) {
    case InvalidArgument:
        return u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case OpeningFile: return u"File could not be opened.";
    case WriteFile: return u"Write to file failed.";
    case IllegalOperation: return u"Operation is not allowed in this context.";
    case ObjectClosed: return u"Operation is not allowed when the object is closed.";
    case ObjectOpen: return u"Operation is not allowed when the object is open.";
    default: return {};
    }
}

bool adoError(Interpreter &vm, int error)
{
    return vm.raise(error, std::u16string(adoMessage(error)), u"ADODB.Stream");
}

bool optionalLong(Interpreter &vm, std::span<Variant> args, size_t i, int32_t fallback, int32_t &out)
{
    out = fallback;
    return !hasArg(args, i) || args[i].deref().isMissing() || toLong(vm, args[i], out);
}

// A file name as a script wrote it, as the system's bytes.
bool fileArg(Interpreter &vm, std::span<Variant> args, std::string &out)
{
    if (!hasArg(args, 0))
        return vm.raise(err::WrongArgCount);
    std::u16string name;
    if (!toText(vm, args[0], name))
        return false;
    if (name.empty())
        return adoError(vm, InvalidArgument);
    out = platform::encodeSystemText(portablePath(name));
    return true;
}

class AdodbStream : public SimpleObject {
public:
    std::u16string typeName() const override { return u"Stream"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"charset", u"eos", u"lineseparator", u"mode", u"position", u"size", u"state", u"type", u"cancel",
            u"close", u"copyto", u"flush", u"loadfromfile", u"open", u"read", u"readtext", u"savetofile",
            u"seteos", u"skipline", u"write", u"writetext"};
        return names;
    }

private:
    bool needOpen(Interpreter &vm) const { return m_open || adoError(vm, ObjectClosed); }
    bool needType(Interpreter &vm, StreamType type) const
    {
        return needOpen(vm) && (m_type == type || adoError(vm, IllegalOperation));
    }

    // Writes bytes at the position, over what is there, and moves past them.
    void putBytes(std::string_view bytes)
    {
        if (m_data.size() < m_position + bytes.size())
            m_data.resize(m_position + bytes.size());
        m_data.replace(m_position, bytes.size(), bytes);
        m_position += bytes.size();
    }
    void putText(std::u16string_view text)
    {
        std::string bytes;
        if (m_data.empty())
            bytes = byteOrderMark(m_charset);
        appendEncoded(text, m_charset, bytes);
        putBytes(bytes);
    }
    void skipByteOrderMark()
    {
        std::string_view mark = byteOrderMark(m_charset);
        if (m_position == 0 && !mark.empty() && std::string_view(m_data).substr(0, mark.size()) == mark)
            m_position = mark.size();
    }
    bool atSeparator(std::u16string &line) const;
    // Reads `count` characters (ReadAll: all; ReadLine: up to the separator,
    // which is passed over but not returned).
    std::u16string takeText(int32_t count);

    bool setProperty(Interpreter &vm, int id, const Variant &value);
    bool getProperty(Interpreter &vm, int id, Variant &result);
    bool read(Interpreter &vm, std::span<Variant> args, Variant &result);
    bool write(Interpreter &vm, std::span<Variant> args);
    bool copyTo(Interpreter &vm, std::span<Variant> args);
    bool loadFromFile(Interpreter &vm, std::span<Variant> args);
    bool saveToFile(Interpreter &vm, std::span<Variant> args);

    std::string m_data;
    size_t m_position = 0;
    bool m_open = false;
    StreamType m_type = StreamType::Text;
    Charset m_charset = Charset::Utf16LE;
    std::u16string m_charsetName = u"Unicode";
    int32_t m_separator = SeparatorCrLf;
    int32_t m_mode = 0;
};

// Whether `line` (the text read so far) now ends with the line separator; if
// so the separator is taken off it.
bool AdodbStream::atSeparator(std::u16string &line) const
{
    std::u16string_view end = m_separator == SeparatorLf ? u"\n" : m_separator == SeparatorCr ? u"\r" : u"\r\n";
    if (line.size() < end.size() || std::u16string_view(line).substr(line.size() - end.size()) != end)
        return false;
    line.resize(line.size() - end.size());
    return true;
}

std::u16string AdodbStream::takeText(int32_t count)
{
    skipByteOrderMark();
    std::u16string text;
    while ((count < 0 || text.size() < size_t(count)) && decodeNext(m_data, m_position, m_charset, text)) {
        if (count == ReadLine && atSeparator(text))
            break;
    }
    return text;
}

bool AdodbStream::getProperty(Interpreter &vm, int id, Variant &result)
{
    switch (id) {
    case CharsetName: result = Variant::string(m_charsetName); return true;
    case LineSeparator: result = Variant::longValue(m_separator); return true;
    case Mode: result = Variant::longValue(m_mode); return true;
    case State: result = Variant::longValue(m_open ? 1 : 0); return true;
    case Type: result = Variant::longValue(int32_t(m_type)); return true;
    default: break;
    }
    if (!needOpen(vm))
        return false;
    switch (id) {
    case Eos: result = Variant::boolean(m_position >= m_data.size()); return true;
    case Position: result = Variant::fromInt64(int64_t(m_position)); return true;
    case Size: result = Variant::fromInt64(int64_t(m_data.size())); return true;
    default: return vm.raise(err::NoSuchMember);
    }
}

bool AdodbStream::setProperty(Interpreter &vm, int id, const Variant &value)
{
    if (id == CharsetName) {
        std::u16string name;
        Charset set;
        if (!toText(vm, value, name))
            return false;
        if (m_position != 0 || !charsetNamed(name, set))
            return adoError(vm, InvalidArgument);
        m_charset = set;
        m_charsetName = name;
        return true;
    }
    int32_t n;
    if (!toLong(vm, value, n))
        return false;
    switch (id) {
    case LineSeparator:
        if (n != SeparatorCrLf && n != SeparatorLf && n != SeparatorCr)
            return adoError(vm, InvalidArgument);
        m_separator = n;
        return true;
    case Mode:
        if (m_open)
            return adoError(vm, ObjectOpen);
        m_mode = n;
        return true;
    case Type:
        if ((n != 1 && n != 2) || m_position != 0)
            return adoError(vm, InvalidArgument);
        m_type = StreamType(n);
        return true;
    case Position:
        if (!needOpen(vm))
            return false;
        if (n < 0)
            return adoError(vm, InvalidArgument);
        // A position past the end makes the stream longer, with zero bytes.
        if (size_t(n) > m_data.size())
            m_data.resize(size_t(n));
        m_position = size_t(n);
        return true;
    default:
        return vm.raise(err::IllegalAssignment);
    }
}

bool AdodbStream::read(Interpreter &vm, std::span<Variant> args, Variant &result)
{
    int32_t count;
    if (!optionalLong(vm, args, 0, ReadAll, count))
        return false;
    if (m_type == StreamType::Text ? count < ReadLine : count < ReadAll)
        return adoError(vm, InvalidArgument);
    if (m_type == StreamType::Text) {
        result = Variant::string(takeText(count));
        return true;
    }
    size_t left = m_data.size() - m_position;
    size_t n = count == ReadAll ? left : std::min(left, size_t(count));
    if (left == 0) {
        result = Variant::null(); // Read at the end gives Null, not an empty array
        return true;
    }
    result = makeByteArray(std::string_view(m_data).substr(m_position, n));
    m_position += n;
    return true;
}

bool AdodbStream::write(Interpreter &vm, std::span<Variant> args)
{
    if (!hasArg(args, 0))
        return vm.raise(err::WrongArgCount);
    if (m_type == StreamType::Binary) {
        if (!isByteArray(args[0]))
            return adoError(vm, InvalidArgument);
        putBytes(byteArrayBytes(args[0]));
        return true;
    }
    std::u16string text;
    int32_t option;
    if (!toText(vm, args[0], text) || !optionalLong(vm, args, 1, 0, option))
        return false;
    if (option != 0 && option != 1)
        return adoError(vm, InvalidArgument);
    if (option == 1)
        text += m_separator == SeparatorLf ? u"\n" : m_separator == SeparatorCr ? u"\r" : u"\r\n";
    putText(text);
    return true;
}

bool AdodbStream::copyTo(Interpreter &vm, std::span<Variant> args)
{
    if (!hasArg(args, 0))
        return vm.raise(err::WrongArgCount);
    const Variant &target = args[0].deref();
    auto *dest = target.isObject() ? dynamic_cast<AdodbStream *>(target.obj()) : nullptr;
    int32_t count;
    if (!dest || !optionalLong(vm, args, 1, ReadAll, count))
        return dest ? false : adoError(vm, InvalidArgument);
    if (count < ReadAll)
        return adoError(vm, InvalidArgument);
    if (!dest->needOpen(vm))
        return false;
    if (m_type == StreamType::Text && dest->m_type == StreamType::Text) {
        std::u16string text = takeText(count);
        dest->putText(text);
        return true;
    }
    // Between types, or between binary streams, the bytes go as they are.
    size_t left = m_data.size() - m_position;
    size_t n = count == ReadAll ? left : std::min(left, size_t(count));
    std::string bytes = m_data.substr(m_position, n);
    m_position += n;
    dest->putBytes(bytes);
    return true;
}

bool AdodbStream::loadFromFile(Interpreter &vm, std::span<Variant> args)
{
    std::string path, bytes;
    if (!fileArg(vm, args, path))
        return false;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    return adoError(vm, OpeningFile); // made-up scripts reach no files
#else
    if (!platform::readFileBytes(path, bytes))
        return adoError(vm, OpeningFile);
    m_data = std::move(bytes);
    m_position = 0;
    return true;
#endif
}

bool AdodbStream::saveToFile(Interpreter &vm, std::span<Variant> args)
{
    std::string path;
    int32_t option;
    if (!fileArg(vm, args, path) || !optionalLong(vm, args, 1, SaveCreateNotExist, option))
        return false;
    if (option != SaveCreateNotExist && option != SaveCreateOverWrite)
        return adoError(vm, InvalidArgument);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    return adoError(vm, WriteFile);
#else
    struct stat st;
    if (option == SaveCreateNotExist && ::lstat(path.c_str(), &st) == 0)
        return adoError(vm, WriteFile);
    if (!platform::writeFileAtomically(path, m_data))
        return adoError(vm, WriteFile);
    return true;
#endif
}

bool AdodbStream::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (kind == CallKind::Let || kind == CallKind::Set) {
        if (id < CharsetName || id > Type || args.empty())
            return vm.raise(err::IllegalAssignment);
        return setProperty(vm, id, args.back());
    }
    if (id >= CharsetName && id <= Type)
        return getProperty(vm, id, result);
    switch (id) {
    case Open:
        if (m_open)
            return adoError(vm, ObjectOpen);
        if (hasArg(args, 0) && !args[0].deref().isEmpty())
            return adoError(vm, InvalidArgument); // no providers: only a stream in memory
        m_open = true;
        m_data.clear();
        m_position = 0;
        return true;
    case Close:
        if (!needOpen(vm))
            return false;
        m_open = false;
        m_data.clear();
        m_position = 0;
        return true;
    case Cancel:
        return true;
    case Flush:
        return needOpen(vm);
    case Read:
        return needType(vm, StreamType::Binary) && read(vm, args, result);
    case ReadText:
        return needType(vm, StreamType::Text) && read(vm, args, result);
    case Write:
        return needType(vm, StreamType::Binary) && write(vm, args);
    case WriteText:
        return needType(vm, StreamType::Text) && write(vm, args);
    case SkipLine:
        if (!needType(vm, StreamType::Text))
            return false;
        takeText(ReadLine);
        return true;
    case SetEos:
        if (!needOpen(vm))
            return false;
        m_data.resize(m_position);
        return true;
    case CopyTo:
        return needOpen(vm) && copyTo(vm, args);
    case LoadFromFile:
        return needOpen(vm) && loadFromFile(vm, args);
    case SaveToFile:
        return needOpen(vm) && saveToFile(vm, args);
    default:
        return vm.raise(err::NoSuchMember);
    }
}

} // namespace

Object *newAdodbStream()
{
    return new AdodbStream;
}

} // namespace vbs
