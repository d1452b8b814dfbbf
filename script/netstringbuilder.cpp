// System.Text.StringBuilder as scripts see it through COM: text built in place.
//
// Append, AppendLine, AppendFormat, Insert, Remove and Replace return the
// builder itself, so calls chain (`sb.Append("a").Append("b")`). COM names the
// overloads Append, Append_2, ... and AppendFormat, AppendFormat_2, ...; each
// name reaches one member, which reads its arguments as the overloads do: the
// text of a value; a value and a repeat count; a text, a start and a length.
// AppendFormat takes its arguments one by one or as one array.
// Capacity grows as .NET's chunks do: sixteen characters at first, then a chunk
// as large as the text so far (at most 8000) whenever the text outgrows it.

#include "netstringbuilder.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "netformat.h"
#include "netinterop.h"

namespace vbs {

namespace {

// Runs the script-visible text builder: invoke() takes a member number, routes it to a private
// helper, and the helper checks its arguments, then changes the one shared buffer. Helpers return
// false once an error is raised, and every argument check comes before the first change, so a
// refused call leaves the text as it was. Members that edit by method call leave the switch with
// break and answer with the builder, while those that read or assign a property return straight
// from their case. Code that lengthens the text also calls reserveFor(), which keeps the reported
// capacity in step.
enum Member {
    Append = 1, AppendLine, AppendFormat, Insert, Remove, Replace, ToString, Length, Capacity, Clear, Chars,
    EnsureCapacity, MaxCapacity
};

// Caps only the doubling step in reserveFor(); a single longer text still gets all the room it
// needs.
constexpr size_t MaxChunk = 8000;

class NetStringBuilder : public ClrObject {
public:
    std::u16string typeName() const override { return u"StringBuilder"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        // Listed in the order of the Member enum, whose numbers start at 1, so a new member has to
        // be added at the same place in both.
        static const std::vector<std::u16string> names = {
            u"append", u"appendline", u"appendformat", u"insert", u"remove", u"replace", u"tostring", u"length",
            u"capacity", u"clear", u"chars", u"ensurecapacity", u"maxcapacity"};
        return names;
    }

private:
    // Raises the reported capacity to hold length characters, by the larger of the shortfall and
    // the current capacity capped at MaxChunk. From 16, a length of 20 gives 16 + max(4, 16) = 32,
    // and a length of 100 gives 16 + max(84, 16) = 100. The step covers at least the shortfall, so
    // one pass is enough, even from a capacity of 0.
    void reserveFor(size_t length)
    {
        while (length > m_capacity)
            m_capacity += std::max(length - m_capacity, std::min(m_capacity, MaxChunk));
    }
    void append(std::u16string_view text)
    {
        reserveFor(m_text.size() + text.size());
        m_text += text;
    }
    bool appendValue(Interpreter &vm, std::span<Variant> args);
    bool appendFormat(Interpreter &vm, std::span<Variant> args);
    bool insert(Interpreter &vm, std::span<Variant> args);
    bool remove(Interpreter &vm, std::span<Variant> args);
    bool replace(Interpreter &vm, std::span<Variant> args);
    bool substring(Interpreter &vm, std::span<Variant> args, Variant &result) const;
    bool setLength(Interpreter &vm, const Variant &value);

    std::u16string m_text;
    // A number kept for scripts to read, separate from the storage m_text manages itself. It is at
    // least m_text.size() after each member call, and shortening the text doesn't lower it.
    size_t m_capacity = 16;
};

// Hands back raiseClr()'s result, so a failed check can raise and leave in one return statement.
bool outOfRange(Interpreter &vm, std::u16string_view message, std::u16string_view parameter)
{
    return raiseClr(vm, ClrException::ArgumentOutOfRange, message, parameter);
}

constexpr std::u16string_view IndexLength = u"Index and length must refer to a location within the string.";

// The argument count picks the overload: one appends the text whole, two repeat it, three append a
// slice of it. Each form reduces to one finished string, and append() runs only after all checks
// have passed.
bool NetStringBuilder::appendValue(Interpreter &vm, std::span<Variant> args)
{
    if (args.empty() || args.size() > 3)
        return vm.raise(err::WrongArgCount);
    std::u16string text = clrText(vm, clrArg(args, 0));
    if (args.size() == 2) {
        // Append(value, repeatCount)
        int32_t count;
        if (!clrIntArg(vm, args, 1, count))
            return false;
        if (count < 0)
            return outOfRange(vm, u"Count cannot be less than zero.", u"repeatCount");
        std::u16string repeated;
        for (int32_t n = 0; n < count; ++n)
            repeated += text;
        text = std::move(repeated);
    } else if (args.size() == 3) {
        // Append(value, startIndex, charCount)
        int32_t start, count;
        if (!clrIntArg(vm, args, 1, start) || !clrIntArg(vm, args, 2, count))
            return false;
        if (start < 0)
            return outOfRange(vm, u"StartIndex cannot be less than zero.", u"startIndex");
        if (count < 0)
            return outOfRange(vm, u"Count cannot be less than zero.", u"count");
        // The negative checks above must come first: as size_t, a start of -1 and a count of 2
        // would wrap round to 1 and pass. With both known to be non-negative, the sum can't
        // overflow.
        if (size_t(start) + size_t(count) > text.size())
            return outOfRange(vm, IndexLength, u"count");
        text = text.substr(size_t(start), size_t(count));
    }
    append(text);
    return true;
}

bool NetStringBuilder::appendFormat(Interpreter &vm, std::span<Variant> args)
{
    if (args.empty())
        return vm.raise(err::WrongArgCount);
    std::u16string format;
    if (!toText(vm, args[0], format))
        return false;
    std::vector<Variant> values;
    // An array is spread into separate values only when it is the sole argument after the format;
    // beside others it stays one value.
    if (args.size() == 2 && args[1].deref().isArray())
        values = args[1].deref().arr()->items;
    else
        for (size_t i = 1; i < args.size(); ++i)
            values.push_back(args[i].deref());
    // Formats into a separate string, so a format that fails halfway adds nothing to the builder.
    std::u16string text;
    if (!appendComposite(vm, format, values, text))
        return false;
    append(text);
    return true;
}

bool NetStringBuilder::insert(Interpreter &vm, std::span<Variant> args)
{
    int32_t index, count = 1;
    if (args.size() < 2 || args.size() > 3)
        return vm.raise(err::WrongArgCount);
    if (!clrIntArg(vm, args, 0, index))
        return false;
    if (args.size() == 3 && !clrIntArg(vm, args, 2, count))
        return false;
    // An index equal to the length is allowed and inserts at the end, unlike Chars, which needs an
    // existing character.
    if (index < 0 || size_t(index) > m_text.size())
        return outOfRange(vm, clrmsg::IndexOutOfRange, u"index");
    if (count < 0)
        return outOfRange(vm, clrmsg::NeedNonNegative, u"count");
    // The optional count repeats the text before it goes in: "ab" with count 3 at index 1 of "xy"
    // gives "xabababy". A count of 0 inserts nothing.
    std::u16string text = clrText(vm, clrArg(args, 1)), repeated;
    for (int32_t n = 0; n < count; ++n)
        repeated += text;
    reserveFor(m_text.size() + repeated.size());
    m_text.insert(size_t(index), repeated);
    return true;
}

bool NetStringBuilder::remove(Interpreter &vm, std::span<Variant> args)
{
    int32_t start, length;
    if (!clrArgCount(vm, args, 2) || !clrIntArg(vm, args, 0, start) || !clrIntArg(vm, args, 1, length))
        return false;
    if (length < 0)
        return outOfRange(vm, u"Length cannot be less than zero.", u"length");
    if (start < 0)
        return outOfRange(vm, u"StartIndex cannot be less than zero.", u"startIndex");
    // A start equal to the text's length passes when the length to remove is 0, and then nothing
    // is erased.
    if (size_t(start) + size_t(length) > m_text.size())
        return outOfRange(vm, IndexLength, u"length");
    m_text.erase(size_t(start), size_t(length));
    return true;
}

// Builds the result in a new string and swaps it in at the end. Text put in is not searched again,
// and a match must lie wholly inside the range. Replacing "aa" by "b" in "aaaa" with start 1 and
// count 3 keeps the first "a", turns the next two into "b" and copies the last, giving "aba".
bool NetStringBuilder::replace(Interpreter &vm, std::span<Variant> args)
{
    if (args.size() != 2 && args.size() != 4)
        return vm.raise(err::WrongArgCount);
    std::u16string from = clrText(vm, clrArg(args, 0)), to = clrText(vm, clrArg(args, 1));
    int32_t start = 0, count = int32_t(m_text.size());
    if (args.size() == 4 && (!clrIntArg(vm, args, 2, start) || !clrIntArg(vm, args, 3, count)))
        return false;
    if (start < 0 || size_t(start) > m_text.size())
        return outOfRange(vm, clrmsg::IndexOutOfRange, u"startIndex");
    if (count < 0 || size_t(start) + size_t(count) > m_text.size())
        return outOfRange(vm, IndexLength, u"count");
    // An empty search text would match at every position without moving i forward, so the loop
    // below would never end.
    if (from.empty())
        return raiseClr(vm, ClrException::Argument, u"String cannot be of zero length.", u"oldValue");
    // Replaces within [start, start + count) only, left to right.
    std::u16string out = m_text.substr(0, size_t(start));
    size_t i = size_t(start), end = size_t(start) + size_t(count);
    while (i < end) {
        if (i + from.size() <= end && m_text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += m_text[i++];
        }
    }
    // Copies what follows the range unchanged; end is at most the text's length here, so the
    // position is valid.
    out.append(m_text, end);
    m_text = std::move(out);
    reserveFor(m_text.size());
    return true;
}

// Serves ToString, which takes either no arguments for the whole text or exactly two for a slice.
bool NetStringBuilder::substring(Interpreter &vm, std::span<Variant> args, Variant &result) const
{
    if (args.empty()) {
        result = Variant::string(m_text);
        return true;
    }
    int32_t start, length;
    if (!clrArgCount(vm, args, 2) || !clrIntArg(vm, args, 0, start) || !clrIntArg(vm, args, 1, length))
        return false;
    if (start < 0)
        return outOfRange(vm, u"StartIndex cannot be less than zero.", u"startIndex");
    if (length < 0)
        return outOfRange(vm, u"Length cannot be less than zero.", u"length");
    if (size_t(start) + size_t(length) > m_text.size())
        return outOfRange(vm, IndexLength, u"chunkLength");
    result = Variant::string(std::u16string_view(m_text).substr(size_t(start), size_t(length)));
    return true;
}

// Sets Length by cutting the text at the end or extending it; capacity grows if needed but stays
// put on a cut.
bool NetStringBuilder::setLength(Interpreter &vm, const Variant &value)
{
    int32_t n;
    if (!toLong(vm, value, n))
        return false;
    if (n < 0)
        return outOfRange(vm, u"Length cannot be less than zero.", u"length");
    // A longer length pads with NUL characters, as .NET does.
    m_text.resize(size_t(n), u'\0');
    reserveFor(m_text.size());
    return true;
}

bool NetStringBuilder::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    // Comes before the assignment check, so that assigning through the default member is accepted
    // just as assigning to Chars is.
    if (id == DefaultMember)
        id = Chars;
    const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    if (assigning && id != Length && id != Capacity && id != Chars)
        return vm.raise(err::IllegalAssignment);
    bool done = true;
    switch (id) {
    case Append: done = appendValue(vm, args); break;
    case AppendLine:
        if (args.size() > 1)
            return vm.raise(err::WrongArgCount);
        // Without an argument only the line break is added.
        append(args.empty() ? std::u16string() : clrText(vm, clrArg(args, 0)));
        append(u"\r\n");
        break;
    case AppendFormat: done = appendFormat(vm, args); break;
    case Insert: done = insert(vm, args); break;
    case Remove: done = remove(vm, args); break;
    case Replace: done = replace(vm, args); break;
    // Empties the text but leaves the capacity as it had grown.
    case Clear: m_text.clear(); break;
    case ToString: return substring(vm, args, result);
    case Length:
        if (assigning)
            return clrArgCount(vm, args, 1) && setLength(vm, args[0]);
        result = Variant::longValue(int32_t(m_text.size()));
        return true;
    case Capacity:
    // Assigning Capacity sets it exactly, up or down, but not below the text's length.
    // EnsureCapacity only raises it: at 16, asking for 10 leaves 16 and asking for 40 gives 40,
    // with no doubling. Both answer with the resulting capacity.
    case EnsureCapacity: {
        if (id == Capacity && !assigning) {
            result = Variant::longValue(int32_t(m_capacity));
            return true;
        }
        int32_t n;
        if (!clrArgCount(vm, args, 1) || !clrIntArg(vm, args, 0, n))
            return false;
        if (n < 0)
            return outOfRange(vm, u"Capacity cannot be less than zero.", u"capacity");
        if (id == Capacity && size_t(n) < m_text.size())
            return outOfRange(vm, u"capacity was less than the current size.", u"value");
        if (id == Capacity || size_t(n) > m_capacity)
            m_capacity = size_t(n);
        result = Variant::longValue(int32_t(m_capacity));
        return true;
    }
    case Chars: {
        int32_t index;
        // An assignment carries the new character as a second argument, after the index.
        if (!clrArgCount(vm, args, assigning ? 2 : 1) || !clrIntArg(vm, args, 0, index))
            return false;
        if (index < 0 || size_t(index) >= m_text.size())
            return outOfRange(vm, clrmsg::IndexOutOfRange, u"index");
        if (assigning) {
            std::u16string c = clrText(vm, clrArg(args, 1));
            if (c.size() != 1)
                return vm.raise(err::TypeMismatch);
            m_text[size_t(index)] = c[0];
        } else {
            result = Variant::string(std::u16string_view(m_text).substr(size_t(index), 1));
        }
        return true;
    }
    case MaxCapacity:
        result = Variant::longValue(2147483647);
        return true;
    default:
        return vm.raise(err::NoSuchMember);
    }
    // Reached only by cases that break. The builder becomes the result, which is what lets calls
    // chain; after a failure the result is left alone.
    if (done)
        result = Variant::object(this);
    return done;
}

} // namespace

Object *newNetStringBuilder()
{
    return new NetStringBuilder;
}

} // namespace vbs
