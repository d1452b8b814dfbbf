#pragma once

// Scripting.Dictionary: an insertion-ordered map from keys to items.
//
// Entries live in a vector in insertion order; an open-addressing table of
// (entry index, hash check) pairs finds them, kept at most half full so that
// probe runs stay short. A key is compared by what decides equality for the
// script, without building a normalised copy of it:
//  - a string by its text, or case-insensitively under text CompareMode;
//  - a number of any subtype by its value as a Double (1, 1.0 and CByte(1) are
//    one key), so its Double bits are kept beside the entry;
//  - an object by identity; Empty and Null each equal only themselves.
// The table also holds the upper half of each hash, so that a miss rarely
// touches the entries at all.
//
// Remove leaves a hole that lookups skip over; the vector is compacted (and the
// table rebuilt) once holes outnumber live entries, which keeps removing every
// key one by one linear instead of quadratic, and never reorders survivors.

#include "object.h"

#include <cstdint>


namespace vbs {

class Dictionary : public SimpleObject {
public:
    std::u16string typeName() const override { return u"Dictionary"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &vm, std::vector<Variant> &items) override;
    // Asked on every call: answered without the function-local static's guard.
    const void *memberTable() const override;

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    enum class KeyKind : uint8_t { Removed, Empty, Null, Number, Object, String };

    // A key as looked up: its kind, its Double bits or object address, its text
    // (strings only) and its hash. probeOf sets every field.
    struct Probe {
        KeyKind kind;
        uint64_t bits;
        std::u16string_view text;
        uint64_t hash;
    };

    struct Entry {
        Variant key;
        Variant item;
        uint64_t bits;
        uint64_t hash;
        KeyKind kind;
    };

    // Index + 1 of an entry (0: a free slot) and the upper 32 bits of its hash.
    struct Slot {
        uint32_t index;
        uint32_t check;
    };

    bool textMode() const { return m_compareMode != 0; }
    bool probeOf(Interpreter &vm, const Variant &key, Probe &out) const;
    // The entry of the key last found when `key` is that very string, else -1.
    long recentEntry(const Variant &key) const;
    void remember(const Variant &key, long entry);
    // The entry of a key (-1: none), through the recent-key shortcut; false:
    // the key is unusable (error raised). `probe` is set only when it was hashed.
    bool lookup(Interpreter &vm, const Variant &key, Probe &probe, long &entry);
    void forgetRecent() { m_recentKey.clear(); }
    bool matches(const Entry &e, const Probe &p) const;
    long find(const Probe &p) const;
    // Appends an entry for a key known to be absent; returns its index.
    size_t insert(const Probe &p, const Variant &key, const Variant &item);
    void place(size_t entry);
    void removeAt(size_t entry);
    // Drops the holes left by Remove and rebuilds the table.
    void rebuild();
    size_t liveCount() const { return m_entries.size() - m_removed; }
    bool hashVal(Interpreter &vm, const Variant &key, Variant &result) const;

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    size_t m_removed = 0;
    int m_compareMode = 0;
    // `If d.Exists(k) Then x = d(k)` finds k once: the string last found is
    // held here (so its block can neither be freed and reused nor change) with
    // its entry's index, until anything moves or removes entries.
    Variant m_recentKey;
    size_t m_recentEntry = 0;
};

} // namespace vbs
