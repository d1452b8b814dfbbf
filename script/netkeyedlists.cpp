// System.Collections.SortedList and System.Collections.Hashtable as scripts see
// them through COM: keys to values, a key being any value but null (Empty).
//
// A SortedList keeps its keys in Comparer.Default's order, so its keys must be
// of one type that .NET can order (two that cannot be compared fail as a sort
// does), and it answers by position too (GetKey, GetByIndex, IndexOfKey). A
// Hashtable finds keys by Object.Equals; it walks its entries in the order they
// were added, where .NET walks them in the order of its buckets, which no script
// can rely on. For Each over either gives DictionaryEntry objects (Key, Value);
// Keys and Values give lists of their own.

#include "netkeyedlists.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "netarraylist.h"
#include "netinterop.h"

#include <list>
#include <unordered_map>

namespace vbs {

namespace {

// What For Each hands out for a pair. It has its own key and value, so assigning to them changes
// this entry and not the list or table it came from.
class DictionaryEntry : public SimpleObject {
public:
    DictionaryEntry(Variant key, Variant value) : m_key(std::move(key)), m_value(std::move(value)) {}
    std::u16string typeName() const override { return u"DictionaryEntry"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        // The ids follow the order of memberNames, counted from one.
        if (id != 1 && id != 2)
            return vm.raise(err::NoSuchMember);
        Variant &field = id == 1 ? m_key : m_value;
        if (kind == CallKind::Let || kind == CallKind::Set) {
            // The assigned value is the last argument.
            field = args.back().deref();
            return true;
        }
        if (!clrArgCount(vm, args, 0))
            return false;
        result = field;
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"key", u"value"};
        return names;
    }

private:
    Variant m_key, m_value;
};

struct Pair {
    Variant key;
    Variant value;
};

// Refuses Empty, a missing argument and Nothing, which all cross as null. Null is DBNull and may
// be a key.
bool checkKey(Interpreter &vm, const Variant &key)
{
    return clrTypeOf(key) != ClrType::Null || raiseClr(vm, ClrException::ArgumentNull, clrmsg::KeyNull, u"key");
}

// Names both keys because they need not look the same: a SortedList calls two strings duplicates
// when the linguistic order puts neither first, even if their characters differ.
bool duplicateKey(Interpreter &vm, const Variant &existing, const Variant &added)
{
    std::u16string message = u"Item has already been added. Key in dictionary: '" + clrText(vm, existing)
                             + u"'  Key being added: '" + clrText(vm, added) + u"'";
    return raiseClr(vm, ClrException::Argument, message);
}

// Builds all the entries at once, so a loop over them is not disturbed when its body adds or
// removes pairs.
std::vector<Variant> entriesOf(const std::vector<Pair> &pairs)
{
    std::vector<Variant> items;
    items.reserve(pairs.size());
    for (const Pair &p : pairs)
        items.push_back(Variant::object(new DictionaryEntry(p.key, p.value)));
    return items;
}

// Gathers the keys or the values, as `field` selects, into a new list. Both classes use it, which
// is why the container is a template parameter. Pairs added to or removed from the source later do
// not show in the result.
template <class Pairs>
Variant column(const Pairs &pairs, Variant Pair::*field)
{
    std::vector<Variant> items;
    for (const Pair &p : pairs)
        items.push_back(p.*field);
    return Variant::object(new NetArrayList(std::move(items)));
}

// ---- SortedList ----

enum SortedMember {
    // The numbers are the places of the names in memberNames, counted from one; the two lists must
    // change together.
    SAdd = 1, SItem, SRemove, SRemoveAt, SContainsKey, SContains, SContainsValue, SIndexOfKey, SIndexOfValue,
    SGetKey, SGetByIndex, SSetByIndex, SCount, SCapacity, SClear, SKeys, SValues, SGetKeyList, SGetValueList,
    STrimToSize, SClone
};

// Pairs in a vector kept sorted by key with no key twice. The lookups and insertions by key go
// through find, which depends on that order, so new pairs must go in exactly where find says.
class NetSortedList : public ClrObject {
public:
    std::u16string typeName() const override { return u"SortedList"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        items = entriesOf(m_pairs);
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"add", u"item", u"remove", u"removeat", u"containskey", u"contains", u"containsvalue", u"indexofkey",
            u"indexofvalue", u"getkey", u"getbyindex", u"setbyindex", u"count", u"capacity", u"clear", u"keys",
            u"values", u"getkeylist", u"getvaluelist", u"trimtosize", u"clone"};
        return names;
    }

private:
    // The key's position, or where it would go; false (raised) for a null key
    // or one that cannot be ordered against the keys held.
    bool find(Interpreter &vm, const Variant &key, size_t &at, bool &found) const
    {
        if (!checkKey(vm, key))
            return false;
        size_t lo = 0, hi = m_pairs.size();
        found = false;
        // Binary search: the keys before lo are below the wanted one, those from hi on are above
        // it. With 10, 20, 30 held and 25 wanted, 20 moves lo to 2, 30 moves hi to 2, and 25
        // belongs at 2.
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            int r;
            // Fails when the types differ or have no order. An empty list compares nothing, so it
            // accepts any first key but null, even an object, and the failure comes with the next
            // different key.
            if (!clrCompare(m_pairs[mid].key, key, r))
                return raiseClr(vm, ClrException::InvalidOperation, clrmsg::CompareFailed);
            if (r == 0) {
                at = mid;
                found = true;
                return true;
            }
            if (r < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        at = lo;
        return true;
    }

    bool position(Interpreter &vm, std::span<Variant> args, size_t &at) const
    {
        int32_t index;
        if (!clrIntArg(vm, args, 0, index))
            return false;
        // The sign is tested first, since a negative index turned into size_t would be a huge
        // number.
        if (index < 0 || size_t(index) >= m_pairs.size())
            return raiseClr(vm, ClrException::ArgumentOutOfRange, clrmsg::IndexOutOfRange, u"index");
        at = size_t(index);
        return true;
    }

    // To be called just before an insertion, while the size still tells whether the list is full.
    // After TrimToSize on five pairs the next new key makes the capacity ten.
    void grow()
    {
        // SortedList's room: sixteen at first, then twice as much.
        if (m_pairs.size() == m_capacity)
            m_capacity = m_capacity == 0 ? 16 : m_capacity * 2;
    }

    // Sorted by key, in the order clrCompare gives.
    std::vector<Pair> m_pairs;
    // The number scripts read as Capacity, counted apart from the vector's own storage. It never
    // falls below the number of pairs: grow raises it in time and the setter refuses less.
    size_t m_capacity = 0;
};

bool NetSortedList::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    // Using the object itself with a key, as in list(key), means Item. This must come before the
    // test on assignments, which allows Item.
    if (id == DefaultMember)
        id = SItem;
    const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    if (assigning && id != SItem && id != SCapacity)
        return vm.raise(err::IllegalAssignment);
    size_t at = 0;
    bool found = false;
    switch (id) {
    case SAdd:
        // find does three jobs here: it refuses a null key, raises for one that cannot be ordered,
        // and gives the place for the insertion.
        if (!clrArgCount(vm, args, 2) || !find(vm, args[0], at, found))
            return false;
        if (found)
            return duplicateKey(vm, m_pairs[at].key, args[0]);
        grow();
        // clrArg follows a by-reference slot to its value, so the list does not keep a reference
        // to the caller's variable.
        m_pairs.insert(m_pairs.begin() + long(at), Pair{clrArg(args, 0), clrArg(args, 1)});
        return true;
    case SItem:
        // An assignment brings the key and the new value, a read the key alone.
        if (!clrArgCount(vm, args, assigning ? 2 : 1) || !find(vm, args[0], at, found))
            return false;
        if (!assigning) {
            // Reading a key that is not there gives Empty and raises nothing.
            result = found ? m_pairs[at].value : Variant();
        } else if (found) {
            // The old value is held until the new one is in place, so anything its destruction
            // sets off finds the list complete.
            Variant old = std::move(m_pairs[at].value);
            m_pairs[at].value = clrArg(args, 1);
        } else {
            grow();
            m_pairs.insert(m_pairs.begin() + long(at), Pair{clrArg(args, 0), clrArg(args, 1)});
        }
        return true;
    case SRemove:
    case SRemoveAt: {
        if (!clrArgCount(vm, args, 1))
            return false;
        if (id == SRemove ? !find(vm, args[0], at, found) : !position(vm, args, at))
            return false;
        // Removing an absent key does nothing, whereas RemoveAt with a bad index has already
        // raised in position.
        if (id == SRemove && !found)
            return true;
        // The pair is destroyed when this case ends, after erase has closed the gap, so code run
        // by its destruction sees a consistent list.
        Pair gone = std::move(m_pairs[at]);
        m_pairs.erase(m_pairs.begin() + long(at));
        return true;
    }
    case SContainsKey:
    case SContains:
    case SIndexOfKey:
        // A key that cannot be ordered against those held raises here too; it does not simply
        // count as absent.
        if (!clrArgCount(vm, args, 1) || !find(vm, args[0], at, found))
            return false;
        result = id == SIndexOfKey ? Variant::longValue(found ? int32_t(at) : -1) : Variant::boolean(found);
        return true;
    case SContainsValue:
    case SIndexOfValue: {
        if (!clrArgCount(vm, args, 1))
            return false;
        int32_t index = -1;
        // Values are in no order, so they are searched one by one, and the loop ends at the first
        // match. Equality is clrEquals, so a Long 1 does not match an Integer 1.
        for (size_t i = 0; i < m_pairs.size() && index < 0; ++i) {
            if (clrEquals(m_pairs[i].value, args[0]))
                index = int32_t(i);
        }
        result = id == SIndexOfValue ? Variant::longValue(index) : Variant::boolean(index >= 0);
        return true;
    }
    case SGetKey:
    case SGetByIndex:
        if (!clrArgCount(vm, args, 1) || !position(vm, args, at))
            return false;
        result = id == SGetKey ? m_pairs[at].key : m_pairs[at].value;
        return true;
    case SSetByIndex: {
        if (!clrArgCount(vm, args, 2) || !position(vm, args, at))
            return false;
        // Held until the new value is stored, as in Item.
        Variant old = std::move(m_pairs[at].value);
        m_pairs[at].value = clrArg(args, 1);
        return true;
    }
    case SCount:
        result = Variant::longValue(int32_t(m_pairs.size()));
        return true;
    case SCapacity: {
        if (!assigning) {
            result = Variant::longValue(int32_t(m_capacity));
            return true;
        }
        int32_t n;
        if (!clrArgCount(vm, args, 1) || !toLong(vm, args[0], n))
            return false;
        // The capacity may shrink to the number of pairs but no further; zero is allowed for an
        // empty list, and grow then starts again at sixteen.
        if (n < 0 || size_t(n) < m_pairs.size())
            return raiseClr(vm, ClrException::ArgumentOutOfRange, u"capacity was less than the current size.",
                            u"value");
        m_capacity = size_t(n);
        return true;
    }
    case SClear: {
        // The list is already empty when the pairs are destroyed at the end of this case. The
        // capacity stays as it was.
        std::vector<Pair> gone;
        gone.swap(m_pairs);
        return true;
    }
    case SKeys:
    case SGetKeyList:
        result = column(m_pairs, &Pair::key);
        return true;
    case SValues:
    case SGetValueList:
        result = column(m_pairs, &Pair::value);
        return true;
    case STrimToSize:
        // On an empty list this gives zero.
        m_capacity = m_pairs.size();
        return true;
    case SClone: {
        // The copy gets a pair vector and capacity of its own, so adding to or removing from one
        // list leaves the other alone. The pairs are in order already and need no sorting.
        auto *copy = new NetSortedList;
        copy->m_pairs = m_pairs;
        copy->m_capacity = m_capacity;
        result = Variant::object(copy);
        return true;
    }
    default:
        return vm.raise(err::NoSuchMember);
    }
}

// ---- Hashtable ----

enum HashMember { HAdd = 1, HItem, HRemove, HContainsKey, HContains, HContainsValue, HCount, HClear, HKeys, HValues, HClone };

// Together with KeyEquals this makes the index follow .NET's equality; the two must agree, which
// clrHash sees to.
struct KeyHash {
    size_t operator()(const Variant &v) const { return clrHash(v); }
};
struct KeyEquals {
    bool operator()(const Variant &a, const Variant &b) const { return clrEquals(a, b); }
};

// Two structures that must change together: a list that holds the pairs in the order they were
// added, and an index from key to place in that list. Enumeration, Keys and Values walk the list,
// lookups by key use the index.
class NetHashtable : public ClrObject {
public:
    std::u16string typeName() const override { return u"Hashtable"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &, std::vector<Variant> &items) override
    {
        for (const Pair &p : m_pairs)
            items.push_back(Variant::object(new DictionaryEntry(p.key, p.value)));
        return true;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"add",   u"item",          u"remove", u"containskey",
                                                          u"contains", u"containsvalue", u"count", u"clear",
                                                          u"keys",  u"values",        u"clone"};
        return names;
    }

private:
    // The key must not be present yet. For a key the index already knows, emplace would change
    // nothing, and the new pair would sit in the list where no lookup reaches it.
    void add(const Variant &key, const Variant &value)
    {
        m_pairs.push_back(Pair{key.deref(), value.deref()});
        m_index.emplace(m_pairs.back().key, std::prev(m_pairs.end()));
    }

    // A std::list because its iterators stay valid while other pairs come and go; the index stores
    // them.
    std::list<Pair> m_pairs;
    // Holds its own copy of each key, so a lookup does not depend on the pair in the list.
    std::unordered_map<Variant, std::list<Pair>::iterator, KeyHash, KeyEquals> m_index;
};

bool NetHashtable::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (id == DefaultMember)
        id = HItem;
    const bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    if (assigning && id != HItem)
        return vm.raise(err::IllegalAssignment);
    switch (id) {
    case HAdd: {
        if (!clrArgCount(vm, args, 2) || !checkKey(vm, args[0]))
            return false;
        // Looked up by the value behind a by-reference slot, which is also the form add stores.
        auto found = m_index.find(args[0].deref());
        if (found != m_index.end())
            return duplicateKey(vm, found->first, args[0]);
        add(args[0], args[1]);
        return true;
    }
    case HItem: {
        if (!clrArgCount(vm, args, assigning ? 2 : 1) || !checkKey(vm, args[0]))
            return false;
        auto found = m_index.find(args[0].deref());
        if (!assigning) {
            result = found == m_index.end() ? Variant() : found->second->value;
        } else if (found != m_index.end()) {
            // An existing key keeps its place in the order and only its value changes. The old
            // value is held until the new one is stored.
            Variant old = std::move(found->second->value);
            found->second->value = clrArg(args, 1);
        } else {
            add(args[0], args[1]);
        }
        return true;
    }
    case HRemove: {
        if (!clrArgCount(vm, args, 1) || !checkKey(vm, args[0]))
            return false;
        auto found = m_index.find(args[0].deref());
        if (found != m_index.end()) {
            // The pair leaves the list first, then the index entry whose iterator pointed at it.
            // The index can still erase by its own copy of the key, and the pair itself is
            // destroyed last, when both structures agree again.
            Pair gone = std::move(*found->second);
            m_pairs.erase(found->second);
            m_index.erase(found);
        }
        return true;
    }
    case HContainsKey:
    case HContains:
        if (!clrArgCount(vm, args, 1) || !checkKey(vm, args[0]))
            return false;
        result = Variant::boolean(m_index.count(args[0].deref()) != 0);
        return true;
    case HContainsValue: {
        if (!clrArgCount(vm, args, 1))
            return false;
        bool found = false;
        // Goes through all the pairs, since the index knows only keys; clrEquals is not called
        // again once a match is found.
        for (const Pair &p : m_pairs)
            found = found || clrEquals(p.value, args[0]);
        result = Variant::boolean(found);
        return true;
    }
    case HCount:
        result = Variant::longValue(int32_t(m_pairs.size()));
        return true;
    case HClear: {
        // The index goes before the pairs its iterators point to. These are then swapped out and
        // destroyed when the table is already empty.
        m_index.clear();
        std::list<Pair> gone;
        gone.swap(m_pairs);
        return true;
    }
    case HKeys:
        result = column(m_pairs, &Pair::key);
        return true;
    case HValues:
        result = column(m_pairs, &Pair::value);
        return true;
    case HClone: {
        // Added pair by pair, which keeps the order and builds a fresh index. Copying m_index
        // would leave the clone with iterators into this table's list.
        auto *copy = new NetHashtable;
        for (const Pair &p : m_pairs)
            copy->add(p.key, p.value);
        result = Variant::object(copy);
        return true;
    }
    default:
        return vm.raise(err::NoSuchMember);
    }
}

} // namespace

Object *newNetSortedList()
{
    return new NetSortedList;
}

Object *newNetHashtable()
{
    return new NetHashtable;
}

} // namespace vbs
