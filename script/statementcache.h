#pragma once

// Compiled statements by their text, for hosts that run the same few statements
// over and over: one per bound event, a timer every few milliseconds. Compiling
// each run anew would cost time and, since units were kept until Reset, memory
// without end. The cache holds at most Capacity statements and pushes out the
// one used least recently; what it pushes out goes back to the caller, which
// frees it once nothing can be running it.
//
// Only statements that declare nothing are cached: a statement with Dim, Const,
// Sub or Class changes the global scope, so running its compiled form again would
// not be the same as running its text again. Such a statement also changes how
// names bind, so it empties the cache (clear()).

#include "ast.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vbs {

class StatementCache {
public:
    static constexpr size_t Capacity = 256;

    // The compiled statement for `text` (now the most recently used), or null.
    Unit *find(std::u16string_view text)
    {
        auto it = m_index.find(text);
        if (it == m_index.end())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return it->second->unit.get();
    }

    // Keeps `unit` as the compiled form of its source text; returns the unit it
    // pushed out (or null).
    std::unique_ptr<Unit> insert(std::unique_ptr<Unit> unit)
    {
        std::unique_ptr<Unit> out;
        if (m_entries.size() >= Capacity) {
            m_index.erase(m_entries.back().unit->source);
            out = std::move(m_entries.back().unit);
            m_entries.pop_back();
        }
        m_entries.push_front(Entry{std::move(unit)});
        m_index.emplace(m_entries.front().unit->source, m_entries.begin());
        return out;
    }

    // Empties the cache, handing every unit to `spent`.
    void clear(std::vector<std::unique_ptr<Unit>> &spent)
    {
        for (Entry &e : m_entries)
            spent.push_back(std::move(e.unit));
        m_index.clear();
        m_entries.clear();
    }

    size_t size() const { return m_entries.size(); }

    // True when running `unit` again is the same as compiling its text again.
    static bool cacheable(const Unit &unit)
    {
        return unit.procedures.empty() && unit.classes.empty() && unit.declaredGlobals.empty()
            && !unit.optionExplicit;
    }

private:
    struct Entry {
        std::unique_ptr<Unit> unit; // its source is the key
    };
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::u16string_view, std::list<Entry>::iterator> m_index;
};

} // namespace vbs
