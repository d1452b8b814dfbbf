#pragma once

// Script access to host objects by tables, not switches.
//
// Every member a script can reach on the host window or on an element is one row:
// a folded (lower-case) name and one function that answers a get, an assignment
// or a call. A kind's table is the common rows plus its own, and a later row of
// the same name replaces an earlier one, so a kind can narrow a shared member.
// The row functions receive a Call, which carries the arguments and does the
// conversions every member needs in one place: text, numbers, 16-bit integers,
// Booleans, colours. A conversion that fails raises the script error and the row
// returns false; any other failure inside a host member is swallowed.
//
// A member read with arguments (`List(3)`) is a get with those arguments; an
// assignment carries the assigned value as the last argument (`List(3) = "x"`).

#include "script/object.h"
#include "script/support/errornumbers.h"

#include <QString>

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace vbs {
class Interpreter;
}

namespace host {

// Error raised when a script uses an element, an array or a font after the host
// window that owned it was unloaded.
constexpr int kObjectUnloaded = 364;

class Call {
public:
    Call(vbs::Interpreter &vm, vbs::CallKind kind, std::span<vbs::Variant> args, vbs::Variant &result)
        : vm(vm), kind(kind), m_args(args), m_result(result) {}

    vbs::Interpreter &vm;
    const vbs::CallKind kind;

    bool assigning() const { return kind == vbs::CallKind::Let || kind == vbs::CallKind::Set; }
    // Arguments, without the assigned value.
    size_t count() const { return assigning() ? m_args.size() - 1 : m_args.size(); }
    const vbs::Variant &arg(size_t i) const { return m_args[i].deref(); }
    bool given(size_t i) const { return i < count() && !arg(i).isMissing(); }
    const vbs::Variant &assigned() const { return m_args.back().deref(); }

    // Conversions of argument i (or of the assigned value); false after raising.
    bool text(size_t i, QString &out);
    bool number(size_t i, double &out);
    bool integer16(size_t i, int &out);
    bool longValue(size_t i, int32_t &out);
    bool boolean(size_t i, bool &out);
    bool assignedText(QString &out);
    bool assignedNumber(double &out);
    bool assignedInteger(int32_t &out);
    bool assignedBoolean(bool &out);
    // An OLE colour: any number that fits 32 bits, negative ones as their bit pattern.
    bool assignedColor(quint32 &out);

    // Results.
    bool give(const QString &text);
    bool give(double number);
    bool giveLong(int32_t number);
    bool giveInteger(int number);
    bool giveBoolean(bool value);
    bool giveObject(vbs::Object *object);
    bool done() { return true; }

    // Raises a script error.
    bool fail(int number, const QString &description = QString());
    // The usual refusals.
    bool readOnly();
    bool wrongArguments();
    // True when the call has exactly `n` arguments besides an assigned value;
    // raises "Wrong number of arguments" otherwise.
    bool expect(size_t n);

private:
    bool numberOf(const vbs::Variant &v, double &out);
    std::span<vbs::Variant> m_args;
    vbs::Variant &m_result;
};

// Rows for plain properties: the current value on a get, `set` with the
// converted assigned value on an assignment.
bool flagProperty(Call &call, bool current, const std::function<void(bool)> &set);
bool textProperty(Call &call, const QString &current, const std::function<void(const QString &)> &set);
bool longProperty(Call &call, int32_t current, const std::function<void(int32_t)> &set);
bool colorProperty(Call &call, quint32 current, const std::function<void(quint32)> &set);
// The host's own errors, those of the controls (beside VBScript's, err::).
namespace host_errors {
constexpr int NoSuchElement = 340;        // "Control array element 'N' doesn't exist"
constexpr int InvalidPropertyValue = 380; // "Invalid property value"
constexpr int ReadOnlyProperty = 383;     // "Property is read-only"
} // namespace host_errors

// The error a property gives for a value it cannot take.
bool invalidValue(Call &call);
// The error of a control array without element `index`.
bool noSuchElement(Call &call, int index);

// A property that is a plain value of the target: a get and, if given, a let.
template <class Target>
struct Member {
    std::u16string_view name; // folded
    bool (*run)(Target &, Call &);
};

template <class Target>
class MemberTable {
public:
    MemberTable(std::initializer_list<Member<Target>> rows, std::u16string_view defaultName = {})
    {
        add(rows);
        m_default = id(defaultName);
    }
    // Extends `base` with `rows`; rows named like a base row replace it.
    MemberTable(const MemberTable &base, std::initializer_list<Member<Target>> rows, std::u16string_view defaultName)
        : m_rows(base.m_rows), m_ids(base.m_ids)
    {
        add(rows);
        m_default = id(defaultName);
    }

    // 1-based id of a folded name, or vbs::UnknownMember.
    int id(std::u16string_view folded) const
    {
        auto found = m_ids.find(std::u16string(folded));
        return found == m_ids.end() ? vbs::UnknownMember : found->second;
    }
    // Runs member `id` (0: the default member) on `target`.
    bool run(Target &target, int id, Call &call) const
    {
        if (id == vbs::DefaultMember)
            id = m_default;
        if (id <= 0 || size_t(id) > m_rows.size())
            return call.fail(438);
        return m_rows[size_t(id) - 1].run(target, call);
    }

private:
    void add(std::initializer_list<Member<Target>> rows)
    {
        for (const Member<Target> &row : rows) {
            std::u16string name(row.name);
            auto found = m_ids.find(name);
            if (found != m_ids.end()) {
                m_rows[size_t(found->second) - 1] = row;
            } else {
                m_rows.push_back(row);
                m_ids.emplace(name, int(m_rows.size()));
            }
        }
    }

    std::vector<Member<Target>> m_rows;
    std::unordered_map<std::u16string, int> m_ids;
    int m_default = vbs::UnknownMember;
};

} // namespace host
