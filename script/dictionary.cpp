#include "dictionary.h"
#include "casemap.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vbs {

namespace {
enum Member { Add = 1, Exists, Item, Items, Keys, Remove, RemoveAll, Count, Key, CompareMode, HashVal };
constexpr int ElementNotFound = 32811;

constexpr uint64_t GoldenGamma = 0x9e3779b97f4a7c15ull;

// A final avalanche, so that the low bits the table is indexed by depend on
// every input bit (keys like "k1".."k200000" differ only in a few of them).
uint64_t avalanche(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

uint64_t fourUnits(const char16_t *p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

uint64_t fourFoldedUnits(const char16_t *p)
{
    return uint64_t(lowerCaseOf(p[0])) | uint64_t(lowerCaseOf(p[1])) << 16
        | uint64_t(lowerCaseOf(p[2])) << 32 | uint64_t(lowerCaseOf(p[3])) << 48;
}

// Hashes four UTF-16 units at a time; under text compare every unit is
// lower-cased first, so that keys equal but for case hash alike. The length
// seeds the hash, so the last four units may overlap the ones before them.
template <uint64_t (*Load)(const char16_t *)>
uint64_t hashText(std::u16string_view s)
{
    const char16_t *p = s.data();
    const size_t n = s.size();
    uint64_t h = GoldenGamma ^ n;
    if (n < 4) {
        char16_t padded[4] = {};
        for (size_t k = 0; k < n; ++k)
            padded[k] = p[k];
        return avalanche((h ^ Load(padded)) * GoldenGamma);
    }
    for (size_t i = 0; i + 4 < n; i += 4) {
        h = (h ^ Load(p + i)) * GoldenGamma;
        h ^= h >> 29;
    }
    return avalanche((h ^ Load(p + n - 4)) * GoldenGamma);
}

bool sameText(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    const size_t n = a.size();
    if (n < 4)
        return std::equal(a.begin(), a.end(), b.begin());
    for (size_t i = 0; i + 4 < n; i += 4) {
        if (fourUnits(a.data() + i) != fourUnits(b.data() + i))
            return false;
    }
    return fourUnits(a.data() + n - 4) == fourUnits(b.data() + n - 4);
}

bool sameTextIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && lowerCaseOf(a[i]) != lowerCaseOf(b[i]))
            return false;
    }
    return true;
}
} // namespace

namespace {
const std::vector<std::u16string> memberNameList = {u"add", u"exists", u"item", u"items", u"keys", u"remove",
                                                    u"removeall", u"count", u"key", u"comparemode", u"hashval"};
} // namespace

const std::vector<std::u16string> &Dictionary::memberNames() const
{
    return memberNameList;
}

const void *Dictionary::memberTable() const
{
    return &memberNameList;
}

bool Dictionary::probeOf(Interpreter &vm, const Variant &in, Probe &p) const
{
    const Variant &key = in.deref();
    p.bits = 0;
    p.text = {};
    switch (key.tag()) {
    case Tag::String:
        p.kind = KeyKind::String;
        p.text = key.str();
        p.hash = textMode() ? hashText<fourFoldedUnits>(p.text) : hashText<fourUnits>(p.text);
        return true;
    case Tag::Object:
        p.kind = KeyKind::Object;
        p.bits = uint64_t(reinterpret_cast<uintptr_t>(key.obj()));
        break;
    case Tag::Empty: p.kind = KeyKind::Empty; break;
    case Tag::Null: p.kind = KeyKind::Null; break;
    case Tag::Array: return vm.raise(err::TypeMismatch);
    default: {
        // Numbers of any subtype are equal keys when their values are equal.
        double d;
        if (!toDouble(vm, key, d))
            return false;
        p.kind = KeyKind::Number;
        std::memcpy(&p.bits, &d, sizeof d);
        break;
    }
    }
    p.hash = avalanche(p.bits ^ uint64_t(p.kind) * GoldenGamma);
    return true;
}

bool Dictionary::matches(const Entry &e, const Probe &p) const
{
    if (e.kind != p.kind || e.hash != p.hash)
        return false;
    if (p.kind != KeyKind::String)
        return e.bits == p.bits;
    return textMode() ? sameTextIgnoringCase(e.key.str(), p.text) : sameText(e.key.str(), p.text);
}

long Dictionary::find(const Probe &p) const
{
    if (m_slots.empty())
        return -1;
    const uint32_t check = uint32_t(p.hash >> 32);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = size_t(p.hash) & mask;; i = (i + 1) & mask) {
        const Slot s = m_slots[i];
        if (s.index == 0)
            return -1;
        if (s.check == check && matches(m_entries[s.index - 1], p))
            return long(s.index - 1);
    }
}

void Dictionary::place(size_t entry)
{
    const uint64_t h = m_entries[entry].hash;
    const size_t mask = m_slots.size() - 1;
    size_t i = size_t(h) & mask;
    while (m_slots[i].index != 0)
        i = (i + 1) & mask;
    m_slots[i] = {uint32_t(entry + 1), uint32_t(h >> 32)};
}

long Dictionary::recentEntry(const Variant &in) const
{
    const Variant &key = in.deref();
    if (key.isString() && m_recentKey.isString() && key.strRep() == m_recentKey.strRep())
        return long(m_recentEntry);
    return -1;
}

void Dictionary::remember(const Variant &in, long entry)
{
    const Variant &key = in.deref();
    if (entry >= 0 && key.isString()) {
        m_recentKey = key;
        m_recentEntry = size_t(entry);
    }
}

void Dictionary::rebuild()
{
    forgetRecent();
    if (m_removed != 0) {
        std::erase_if(m_entries, [](const Entry &e) { return e.kind == KeyKind::Removed; });
        m_removed = 0;
    }
    size_t size = 16;
    while (size < m_entries.size() * 2 + 2)
        size *= 2;
    m_slots.assign(size, Slot{0, 0});
    for (size_t n = 0; n < m_entries.size(); ++n)
        place(n);
}

bool Dictionary::lookup(Interpreter &vm, const Variant &key, Probe &probe, long &entry)
{
    entry = recentEntry(key);
    if (entry >= 0)
        return true;
    if (!probeOf(vm, key, probe))
        return false;
    entry = find(probe);
    remember(key, entry);
    return true;
}

size_t Dictionary::insert(const Probe &p, const Variant &key, const Variant &item)
{
    m_entries.push_back({key.deref(), item.deref(), p.bits, p.hash, p.kind});
    if (m_slots.size() < m_entries.size() * 2 + 2)
        rebuild();
    else
        place(m_entries.size() - 1);
    return m_entries.size() - 1;
}

void Dictionary::removeAt(size_t entry)
{
    // The key and item are released only once the dictionary is consistent
    // again: releasing an object can run script code that uses this dictionary.
    Entry &e = m_entries[entry];
    Variant key = std::move(e.key), item = std::move(e.item);
    e.kind = KeyKind::Removed;
    ++m_removed;
    forgetRecent();
    if (m_removed * 2 > m_entries.size())
        rebuild();
}

bool Dictionary::hashVal(Interpreter &vm, const Variant &in, Variant &result) const
{
    // A sum over the key written as text: a kind letter, then its (folded)
    // text, its digits or its address.
    const Variant &key = in.deref();
    std::u16string text;
    switch (key.tag()) {
    case Tag::String:
        text = u"s";
        text += textMode() ? foldName(key.str()) : std::u16string(key.str());
        break;
    case Tag::Object: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "o%p", static_cast<void *>(key.obj()));
        text = toU16(buf);
        break;
    }
    case Tag::Empty: text = u"e"; break;
    case Tag::Null: text = u"n"; break;
    case Tag::Array: return vm.raise(err::TypeMismatch);
    default: {
        double d;
        if (!toDouble(vm, key, d))
            return false;
        char buf[40];
        std::snprintf(buf, sizeof buf, "d%.17g", d);
        text = toU16(buf);
        break;
    }
    }
    uint32_t h = 0;
    for (char16_t c : text)
        h = h * 31 + c;
    result = Variant::longValue(int32_t(h % 1201));
    return true;
}

bool Dictionary::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (id == DefaultMember)
        id = Item;
    bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    auto need = [&](size_t n) { return args.size() == n || vm.raise(err::WrongArgCount); };
    Probe probe;
    switch (id) {
    case Add: {
        if (!need(2) || !probeOf(vm, args[0], probe))
            return false;
        if (find(probe) >= 0)
            return vm.raise(err::KeyExists);
        insert(probe, args[0], args[1]);
        return true;
    }
    case Exists: {
        if (!need(1))
            return false;
        long i;
        if (!lookup(vm, args[0], probe, i))
            return false;
        result = Variant::boolean(i >= 0);
        return true;
    }
    case Item: {
        if (!need(assigning ? 2 : 1))
            return false;
        long i;
        if (!lookup(vm, args[0], probe, i))
            return false;
        if (i < 0) {
            // Reading a missing key adds it with an Empty item.
            insert(probe, args[0], assigning ? args[1] : Variant());
            if (!assigning)
                result = Variant();
            return true;
        }
        Entry &e = m_entries[size_t(i)];
        if (assigning) {
            Variant old = std::move(e.item);
            e.item = args[1].deref();
        } else {
            result = e.item;
        }
        return true;
    }
    case Items:
    case Keys: {
        std::vector<Variant> v;
        v.reserve(liveCount());
        for (auto &e : m_entries) {
            if (e.kind != KeyKind::Removed)
                v.push_back(id == Keys ? e.key : e.item);
        }
        result = Variant::list(std::move(v));
        return true;
    }
    case Remove: {
        if (!need(1) || !probeOf(vm, args[0], probe))
            return false;
        long i = find(probe);
        if (i < 0)
            return vm.raise(ElementNotFound);
        removeAt(size_t(i));
        return true;
    }
    case RemoveAll: {
        std::vector<Entry> old;
        old.swap(m_entries);
        m_slots.clear();
        forgetRecent();
        m_removed = 0;
        return true;
    }
    case Count:
        if (assigning)
            return vm.raise(err::IllegalAssignment);
        result = Variant::longValue(int32_t(liveCount()));
        return true;
    case Key: {
        if (!assigning)
            return vm.raise(err::IllegalAssignment);
        if (!need(2) || !probeOf(vm, args[0], probe))
            return false;
        long i = find(probe);
        if (i < 0)
            return vm.raise(ElementNotFound);
        Probe fresh;
        if (!probeOf(vm, args[1], fresh))
            return false;
        long existing = find(fresh);
        if (existing >= 0 && existing != i)
            return vm.raise(err::KeyExists);
        Entry &e = m_entries[size_t(i)];
        Variant old = std::move(e.key);
        e.key = args[1].deref();
        e.bits = fresh.bits;
        e.hash = fresh.hash;
        e.kind = fresh.kind;
        rebuild();
        return true;
    }
    case CompareMode: {
        if (!assigning) {
            result = Variant::longValue(m_compareMode);
            return true;
        }
        int32_t mode;
        if (!toLong(vm, args.back(), mode))
            return false;
        if (liveCount() != 0 || mode < 0)
            return vm.raise(err::InvalidCall);
        // Holes left by Remove carry hashes of the old mode.
        m_entries.clear();
        m_slots.clear();
        m_removed = 0;
        forgetRecent();
        m_compareMode = mode;
        return true;
    }
    case HashVal:
        return need(1) && hashVal(vm, args[0], result);
    default:
        return vm.raise(err::NoSuchMember);
    }
}

bool Dictionary::enumerate(Interpreter &, std::vector<Variant> &items)
{
    for (auto &e : m_entries) {
        if (e.kind != KeyKind::Removed)
            items.push_back(e.key);
    }
    return true;
}

} // namespace vbs
