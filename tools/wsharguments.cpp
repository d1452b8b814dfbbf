#include "wsharguments.h"

#include "script/convert.h"
#include "script/errors.h"
#include "script/interpreter.h"

namespace qorcs {

using namespace vbs;

bool parseNamedArgument(std::u16string_view argument, NamedArgument &out)
{
    if (argument.size() < 2 || argument.front() != u'/')
        return false;
    std::u16string_view name = argument.substr(1);
    Variant value = Variant::string(u"");
    const size_t colon = name.find(u':');
    if (colon != std::u16string_view::npos) {
        value = Variant::string(name.substr(colon + 1));
        name = name.substr(0, colon);
    } else if (name.back() == u'+' || name.back() == u'-') {
        value = Variant::boolean(name.back() == u'+');
        name.remove_suffix(1);
    }
    if (name.empty() || name.find(u'/') != std::u16string_view::npos)
        return false;
    out.name = std::u16string(name);
    out.value = std::move(value);
    return true;
}

CommandLine::CommandLine(std::vector<std::u16string> arguments) : all(std::move(arguments))
{
    for (const std::u16string &argument : all) {
        NamedArgument parsed;
        if (!parseNamedArgument(argument, parsed)) {
            unnamed.push_back(argument);
            continue;
        }
        const std::u16string key = foldName(parsed.name);
        bool replaced = false;
        for (NamedArgument &known : named) {
            if (foldName(known.name) == key) {
                known.value = parsed.value;
                replaced = true;
            }
        }
        if (!replaced)
            named.push_back(std::move(parsed));
    }
}

namespace {

bool readOnly(Interpreter &vm, CallKind kind)
{
    return (kind != CallKind::Let && kind != CallKind::Set) || vm.raise(err::IllegalAssignment);
}

// A list of texts by position: WScript.Arguments and WScript.Arguments.Unnamed.
class ArgumentList : public SimpleObject {
public:
    enum class View { All, Unnamed };
    ArgumentList(std::shared_ptr<const CommandLine> commandLine, View view)
        : m_commandLine(std::move(commandLine)), m_view(view)
    {
    }
    std::u16string typeName() const override { return u"Object"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (!readOnly(vm, kind))
            return false;
        const std::vector<std::u16string> &items = this->items();
        switch (id) {
        case DefaultMember: case 1: { // Item
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            int32_t i;
            if (!toLong(vm, args[0], i))
                return false;
            if (i < 0 || size_t(i) >= items.size())
                return vm.raise(err::Subscript);
            result = Variant::string(items[size_t(i)]);
            return true;
        }
        case 2: case 3: // Count, Length
            result = Variant::longValue(int32_t(items.size()));
            return true;
        case 4: case 5: // Named, Unnamed: only on WScript.Arguments itself
            if (m_view != View::All)
                return vm.raise(err::NoSuchMember);
            return collectionOrItem(vm, id == 4 ? makeNamed() : makeUnnamed(), args, result);
        default:
            return vm.raise(err::NoSuchMember);
        }
    }

    bool enumerate(Interpreter &, std::vector<Variant> &out) override
    {
        for (const std::u16string &item : items())
            out.push_back(Variant::string(item));
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"count", u"length", u"named", u"unnamed"};
        return names;
    }

private:
    const std::vector<std::u16string> &items() const
    {
        return m_view == View::All ? m_commandLine->all : m_commandLine->unnamed;
    }
    Variant makeNamed() const;
    Variant makeUnnamed() const { return Variant::object(new ArgumentList(m_commandLine, View::Unnamed)); }

    std::shared_ptr<const CommandLine> m_commandLine;
    View m_view;
};

// WScript.Arguments.Named: the switches by name.
class NamedArguments : public SimpleObject {
public:
    explicit NamedArguments(std::shared_ptr<const CommandLine> commandLine) : m_commandLine(std::move(commandLine)) {}
    std::u16string typeName() const override { return u"Object"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (!readOnly(vm, kind))
            return false;
        switch (id) {
        case DefaultMember: case 1: case 4: { // Item, Exists
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            std::u16string name;
            if (!toText(vm, args[0], name))
                return false;
            const NamedArgument *found = find(name);
            if (id == 4)
                result = Variant::boolean(found != nullptr);
            else if (found)
                result = found->value;
            else
                result.clear(); // a switch not given reads as Empty; Exists tells them apart
            return true;
        }
        case 2: case 3: // Count, Length
            result = Variant::longValue(int32_t(m_commandLine->named.size()));
            return true;
        default:
            return vm.raise(err::NoSuchMember);
        }
    }

    // For Each gives the names, as a dictionary gives its keys.
    bool enumerate(Interpreter &, std::vector<Variant> &out) override
    {
        for (const NamedArgument &named : m_commandLine->named)
            out.push_back(Variant::string(named.name));
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"count", u"length", u"exists"};
        return names;
    }

private:
    const NamedArgument *find(std::u16string_view name) const
    {
        const std::u16string key = foldName(name);
        for (const NamedArgument &named : m_commandLine->named) {
            if (foldName(named.name) == key)
                return &named;
        }
        return nullptr;
    }

    std::shared_ptr<const CommandLine> m_commandLine;
};

Variant ArgumentList::makeNamed() const
{
    return Variant::object(new NamedArguments(m_commandLine));
}

} // namespace

Variant makeArgumentsObject(std::shared_ptr<const CommandLine> commandLine)
{
    return Variant::object(new ArgumentList(std::move(commandLine), ArgumentList::View::All));
}

bool collectionOrItem(Interpreter &vm, Variant collection, std::span<Variant> args, Variant &result)
{
    if (args.empty()) {
        result = std::move(collection);
        return true;
    }
    return vm.invokeDefault(collection.obj(), CallKind::Get, args, result);
}

} // namespace qorcs
