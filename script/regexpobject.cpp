// The RegExp object and its Match, Matches and SubMatches collections, over the
// pattern engine of script/regex.

#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/regex/regexpattern.h"
#include "script/support/numbertext.h"

#include <optional>

namespace vbs {

namespace {

// A read-only, indexed list: what Matches and SubMatches both are. Only the name
// that TypeName reports tells them apart.
class ItemListObject : public SimpleObject {
public:
    ItemListObject(const char16_t *typeName, std::vector<Variant> items) : m_typeName(typeName), m_items(std::move(items)) {}
    std::u16string typeName() const override { return m_typeName; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        if (id == DefaultMember || id == 1) {
            int32_t i;
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            if (!toLong(vm, args[0], i))
                return false;
            if (i < 0 || size_t(i) >= m_items.size())
                return vm.raise(err::InvalidCall);
            result = m_items[size_t(i)];
            return true;
        }
        if (id == 2) {
            result = Variant::longValue(int32_t(m_items.size()));
            return true;
        }
        return vm.raise(err::NoSuchMember);
    }
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        items = m_items;
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"count"};
        return names;
    }

private:
    const char16_t *m_typeName;
    std::vector<Variant> m_items;
};

class MatchObject : public SimpleObject {
public:
    explicit MatchObject(const RegexMatch &m, std::u16string_view subject)
        : m_value(subject.substr(m.index, m.length)), m_index(m.index), m_length(m.length)
    {
        for (const auto &g : m.groups)
            m_groups.push_back(g ? Variant::string(*g) : Variant());
    }
    std::u16string typeName() const override { return u"IMatch2"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        switch (id) {
        case DefaultMember: case 1: result = Variant::string(m_value); return true;
        case 2: result = Variant::longValue(int32_t(m_index)); return true;
        case 3: result = Variant::longValue(int32_t(m_length)); return true;
        case 4: {
            // `m.SubMatches(0)`: the index goes to the collection's default member.
            Variant sub = Variant::object(new ItemListObject(u"ISubMatches", m_groups));
            if (args.empty()) {
                result = std::move(sub);
                return true;
            }
            return vm.invokeDefault(sub.obj(), CallKind::Get, args, result);
        }
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"value", u"firstindex", u"length", u"submatches"};
        return names;
    }

private:
    std::u16string m_value;
    size_t m_index, m_length;
    std::vector<Variant> m_groups;
};

class RegExpObject : public SimpleObject {
public:
    std::u16string typeName() const override { return u"IRegExp2"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"pattern", u"ignorecase", u"global", u"multiline",
                                                          u"test", u"execute", u"replace"};
        return names;
    }

private:
    bool compiled(Interpreter &vm, const RegexPattern *&out);

    std::u16string m_pattern;
    bool m_ignoreCase = false;
    bool m_global = false;
    bool m_multiline = false;
    std::optional<RegexPattern> m_compiled;
};

bool RegExpObject::compiled(Interpreter &vm, const RegexPattern *&out)
{
    if (!m_compiled) {
        auto r = RegexPattern::compile(m_pattern, m_ignoreCase, m_multiline);
        if (auto *e = std::get_if<RegexError>(&r))
            return vm.raise(e->number, e->description);
        m_compiled.emplace(std::move(std::get<RegexPattern>(r)));
    }
    out = &*m_compiled;
    return true;
}

bool RegExpObject::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    if (id == DefaultMember)
        return vm.raise(err::NoSuchMember);
    if (id <= 4) {
        if (assigning) {
            if (id == 1) {
                if (!toText(vm, args.back(), m_pattern))
                    return false;
            } else {
                bool b;
                if (!toBool(vm, args.back(), b))
                    return false;
                (id == 2 ? m_ignoreCase : id == 3 ? m_global : m_multiline) = b;
            }
            m_compiled.reset();
            return true;
        }
        if (id == 1)
            result = Variant::string(m_pattern);
        else
            result = Variant::boolean(id == 2 ? m_ignoreCase : id == 3 ? m_global : m_multiline);
        return true;
    }
    if (assigning)
        return vm.raise(err::IllegalAssignment);
    const RegexPattern *re = nullptr;
    std::u16string subject;
    if (args.empty())
        return vm.raise(err::WrongArgCount);
    if (!toText(vm, args[0], subject))
        return false;
    if (!compiled(vm, re))
        return false;
    // A long match notices an interruption as a long loop does; the error is
    // then raised already.
    const RegexPattern::Watch keepGoing = [&vm] { return vm.tick(); };
    const auto failed = [&vm](int e) { return e == regex_errors::Stopped ? false : vm.raise(e); };
    if (id == 5) { // Test
        RegexMatch m;
        bool found = false;
        if (int e = re->trySearch(subject, 0, m, found, keepGoing))
            return failed(e);
        result = Variant::boolean(found);
        return true;
    }
    if (id == 6) { // Execute
        std::vector<RegexMatch> all;
        if (int e = re->tryMatches(subject, m_global, all, keepGoing))
            return failed(e);
        std::vector<Variant> items;
        for (const auto &m : all)
            items.push_back(Variant::object(new MatchObject(m, subject)));
        result = Variant::object(new ItemListObject(u"IMatchCollection2", std::move(items)));
        return true;
    }
    // Replace
    if (args.size() != 2)
        return vm.raise(err::WrongArgCount);
    // Windows reads a Boolean replacement as its number: True puts in "-1".
    std::u16string replacement, out;
    const Variant &with = args[1].deref();
    if (with.tag() == Tag::Boolean)
        replacement = with.asBool() ? u"-1" : u"0";
    else if (!toText(vm, with, replacement))
        return false;
    if (int e = re->tryReplace(subject, replacement, m_global, out, keepGoing))
        return failed(e);
    result = Variant::string(out);
    return true;
}

} // namespace

bool createRegExp(Interpreter &, Variant &out)
{
    out = Variant::object(new RegExpObject);
    return true;
}

} // namespace vbs
