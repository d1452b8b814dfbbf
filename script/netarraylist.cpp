// System.Collections.ArrayList (netarraylist.h).

#include "netarraylist.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

#include <algorithm>

namespace vbs {

namespace {
enum Member {
    Add = 1, AddRange, Insert, InsertRange, Remove, RemoveAt, RemoveRange, Clear, Contains, IndexOf,
    LastIndexOf, Sort, Reverse, ToArray, Count, Capacity, Item, TrimToSize, GetRange, Clone, ToString
};

const std::vector<std::u16string> memberNameList = {
    u"add", u"addrange", u"insert", u"insertrange", u"remove", u"removeat", u"removerange", u"clear",
    u"contains", u"indexof", u"lastindexof", u"sort", u"reverse", u"toarray", u"count", u"capacity",
    u"item", u"trimtosize", u"getrange", u"clone", u"tostring"};

constexpr std::u16string_view InsertOutOfRange = u"Index must be within the bounds of the List.";
constexpr std::u16string_view CountOutOfRange =
    u"Count must be positive and count must refer to a location within the string/array/collection.";
constexpr std::u16string_view SmallCapacity = u"capacity was less than the current size.";

bool outOfRange(Interpreter &vm, std::u16string_view message, std::u16string_view parameter)
{
    return raiseClr(vm, ClrException::ArgumentOutOfRange, message, parameter);
}
} // namespace

bool clrCollectionItems(Interpreter &vm, const Variant &in, std::vector<Variant> &out)
{
    const Variant &v = in.deref();
    if (v.isArray()) {
        out = v.arr()->items;
        return true;
    }
    if (v.isObject() && v.obj())
        return v.obj()->enumerate(vm, out);
    if (v.isEmpty() || (v.isObject() && !v.obj()))
        return raiseClr(vm, ClrException::ArgumentNull, u"Collection cannot be null.", u"c");
    return vm.raise(err::TypeMismatch);
}

bool clrSort(Interpreter &vm, std::vector<Variant> &items)
{
    // Two values .NET cannot order fail the whole sort. Every value that is
    // not null is ordered against the others, so one of them stands for all.
    const Variant *first = nullptr;
    for (const Variant &v : items) {
        if (clrTypeOf(v) == ClrType::Null)
            continue;
        int r;
        if (first && !clrCompare(*first, v, r))
            return raiseClr(vm, ClrException::InvalidOperation, clrmsg::CompareFailed);
        if (!first)
            first = &v;
    }
    std::stable_sort(items.begin(), items.end(), [](const Variant &a, const Variant &b) {
        int r = 0;
        clrCompare(a, b, r);
        return r < 0;
    });
    return true;
}

NetArrayList::NetArrayList(std::vector<Variant> items) : m_items(std::move(items)), m_capacity(m_items.size())
{
}

const std::vector<std::u16string> &NetArrayList::memberNames() const
{
    return memberNameList;
}

void NetArrayList::ensureCapacity(size_t needed)
{
    if (m_capacity >= needed)
        return;
    size_t grown = m_capacity == 0 ? 4 : m_capacity * 2;
    m_capacity = std::max(grown, needed);
}

bool NetArrayList::insertItems(Interpreter &vm, int32_t index, std::vector<Variant> items)
{
    if (index < 0 || size_t(index) > m_items.size())
        return outOfRange(vm, InsertOutOfRange, u"index");
    ensureCapacity(m_items.size() + items.size());
    m_items.insert(m_items.begin() + index, std::make_move_iterator(items.begin()),
                   std::make_move_iterator(items.end()));
    return true;
}

bool NetArrayList::checkRange(Interpreter &vm, int32_t index, int32_t count) const
{
    if (index < 0)
        return outOfRange(vm, clrmsg::NeedNonNegative, u"index");
    if (count < 0)
        return outOfRange(vm, clrmsg::NeedNonNegative, u"count");
    if (int64_t(m_items.size()) - index < count)
        return raiseClr(vm, ClrException::Argument, clrmsg::InvalidOffsetLength);
    return true;
}

bool NetArrayList::indexOf(Interpreter &vm, std::span<Variant> args, bool last, Variant &result) const
{
    if (args.empty() || args.size() > 3)
        return vm.raise(err::WrongArgCount);
    const int32_t size = int32_t(m_items.size());
    int32_t start = last ? size - 1 : 0;
    if (args.size() >= 2 && !clrIntArg(vm, args, 1, start))
        return false;
    int32_t count = last ? start + 1 : size - start;
    if (args.size() == 3 && !clrIntArg(vm, args, 2, count))
        return false;
    result = Variant::longValue(-1);
    if (last) {
        // LastIndexOf searches back from `start` over `count` items.
        if (size == 0)
            return true;
        if (start < 0 || start >= size)
            return outOfRange(vm, clrmsg::IndexOutOfRange, u"startIndex");
        if (count < 0 || start - count + 1 < 0)
            return outOfRange(vm, CountOutOfRange, u"count");
        for (int32_t i = start; i > start - count; --i) {
            if (clrEquals(m_items[size_t(i)], args[0])) {
                result = Variant::longValue(i);
                break;
            }
        }
        return true;
    }
    if (start < 0 || start > size)
        return outOfRange(vm, clrmsg::IndexOutOfRange, u"startIndex");
    if (count < 0 || start > size - count)
        return outOfRange(vm, CountOutOfRange, u"count");
    for (int32_t i = start; i < start + count; ++i) {
        if (clrEquals(m_items[size_t(i)], args[0])) {
            result = Variant::longValue(i);
            break;
        }
    }
    return true;
}

bool NetArrayList::sort(Interpreter &vm, std::span<Variant> args)
{
    // Sort(), Sort(comparer) and Sort(index, count, comparer): a script has
    // no IComparer to give, so only Nothing (the default comparer) is taken.
    size_t from = 0, to = m_items.size();
    if (args.size() == 3) {
        int32_t index, count;
        if (!clrIntArg(vm, args, 0, index) || !clrIntArg(vm, args, 1, count) || !checkRange(vm, index, count))
            return false;
        from = size_t(index);
        to = from + size_t(count);
    } else if (args.size() > 1) {
        return vm.raise(err::WrongArgCount);
    }
    if (!args.empty()) {
        const Variant &comparer = args.back().deref();
        if (!(comparer.isObject() && !comparer.obj()) && !comparer.isEmpty())
            return vm.raise(err::TypeMismatch);
    }
    std::vector<Variant> part(m_items.begin() + long(from), m_items.begin() + long(to));
    if (!clrSort(vm, part))
        return false;
    std::move(part.begin(), part.end(), m_items.begin() + long(from));
    return true;
}

bool NetArrayList::setCapacity(Interpreter &vm, const Variant &value)
{
    int32_t n;
    if (!toLong(vm, value, n))
        return false;
    if (n < 0 || size_t(n) < m_items.size())
        return outOfRange(vm, SmallCapacity, u"value");
    // .NET Framework gives an ArrayList set to no room its first four again.
    m_capacity = n == 0 ? 4 : size_t(n);
    return true;
}

bool NetArrayList::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (id == DefaultMember)
        id = Item;
    const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    if (assigning && id != Item && id != Capacity)
        return vm.raise(err::IllegalAssignment);
    int32_t index = 0, count = 0;
    switch (id) {
    case Add:
        if (!clrArgCount(vm, args, 1))
            return false;
        ensureCapacity(m_items.size() + 1);
        m_items.push_back(clrArg(args, 0));
        result = Variant::longValue(int32_t(m_items.size() - 1));
        return true;
    case AddRange:
    case InsertRange: {
        std::vector<Variant> items;
        size_t value = id == AddRange ? 0 : 1;
        if (!clrArgCount(vm, args, value + 1) || (id == InsertRange && !clrIntArg(vm, args, 0, index))
            || !clrCollectionItems(vm, args[value], items))
            return false;
        return insertItems(vm, id == AddRange ? int32_t(m_items.size()) : index, std::move(items));
    }
    case Insert:
        if (!clrArgCount(vm, args, 2) || !clrIntArg(vm, args, 0, index))
            return false;
        return insertItems(vm, index, {clrArg(args, 1)});
    case Remove: {
        if (!clrArgCount(vm, args, 1))
            return false;
        auto found = std::find_if(m_items.begin(), m_items.end(),
                                  [&](const Variant &v) { return clrEquals(v, args[0]); });
        if (found != m_items.end()) {
            Variant gone = std::move(*found); // released once the list is whole again
            m_items.erase(found);
        }
        return true;
    }
    case RemoveAt: {
        if (!clrArgCount(vm, args, 1) || !clrIntArg(vm, args, 0, index))
            return false;
        if (index < 0 || size_t(index) >= m_items.size())
            return outOfRange(vm, clrmsg::IndexOutOfRange, u"index");
        Variant gone = std::move(m_items[size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return true;
    }
    case RemoveRange:
    case GetRange:
    case Reverse: {
        if (id == Reverse && args.empty()) {
            std::reverse(m_items.begin(), m_items.end());
            return true;
        }
        if (!clrArgCount(vm, args, 2) || !clrIntArg(vm, args, 0, index) || !clrIntArg(vm, args, 1, count)
            || !checkRange(vm, index, count))
            return false;
        auto begin = m_items.begin() + index, end = begin + count;
        if (id == Reverse) {
            std::reverse(begin, end);
        } else if (id == GetRange) {
            result = Variant::object(new NetArrayList(std::vector<Variant>(begin, end)));
        } else {
            std::vector<Variant> gone(std::make_move_iterator(begin), std::make_move_iterator(end));
            m_items.erase(begin, end);
        }
        return true;
    }
    case Clear: {
        std::vector<Variant> gone;
        gone.swap(m_items);
        return true;
    }
    case Contains:
        if (!clrArgCount(vm, args, 1))
            return false;
        result = Variant::boolean(std::any_of(m_items.begin(), m_items.end(),
                                              [&](const Variant &v) { return clrEquals(v, args[0]); }));
        return true;
    case IndexOf:
    case LastIndexOf:
        return indexOf(vm, args, id == LastIndexOf, result);
    case Sort:
        return sort(vm, args);
    case ToArray:
        if (!clrArgCount(vm, args, 0))
            return false;
        result = Variant::list(m_items);
        return true;
    case Count:
        if (!clrArgCount(vm, args, 0))
            return false;
        result = Variant::longValue(int32_t(m_items.size()));
        return true;
    case Capacity:
        if (assigning)
            return clrArgCount(vm, args, 1) && setCapacity(vm, args[0]);
        result = Variant::longValue(int32_t(m_capacity));
        return true;
    case Item: {
        if (!clrArgCount(vm, args, assigning ? 2 : 1) || !clrIntArg(vm, args, 0, index))
            return false;
        if (index < 0 || size_t(index) >= m_items.size())
            return outOfRange(vm, clrmsg::IndexOutOfRange, u"index");
        if (assigning) {
            Variant old = std::move(m_items[size_t(index)]);
            m_items[size_t(index)] = clrArg(args, 1);
        } else {
            result = m_items[size_t(index)];
        }
        return true;
    }
    case TrimToSize:
        m_capacity = m_items.size();
        return true;
    case Clone:
        result = Variant::object(new NetArrayList(m_items));
        return true;
    case ToString:
        result = Variant::string(u"System.Collections.ArrayList");
        return true;
    default:
        return vm.raise(err::NoSuchMember);
    }
}

bool NetArrayList::enumerate(Interpreter &, std::vector<Variant> &items)
{
    items = m_items;
    return true;
}

} // namespace vbs
