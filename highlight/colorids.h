#pragma once

// The colour ids of a text, one per character, kept as a gap buffer: the ids
// sit in one array with an unused stretch (the gap) at the place of the last
// edit. Typing puts ids into the gap and Backspace gives them back to it, so a
// key costs the same in a 40 MB text as in a line; only an edit at another
// place moves the gap there, once, by the distance between the two places.
// A plain array would move every id behind the caret on every key.

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace highlight {

class ColorIds
{
public:
    size_t size() const { return m_ids.size() - gapLength(); }

    // `size` ids, all 0 (the default colour).
    void assign(size_t size);
    // Drops ids at the end or appends 0s there, to `size` ids.
    void resize(size_t size);

    quint16 at(size_t index) const
    {
        return m_ids[index < m_gapStart ? index : index + gapLength()];
    }
    // Ids [from, to) become `id`; the range is clipped to the size.
    void fill(size_t from, size_t to, quint16 id);
    // Removes `removed` ids at `at` and puts `added` copies of `id` there;
    // `at` and `removed` are clipped to the size.
    void replace(size_t at, size_t removed, size_t added, quint16 id);

private:
    size_t gapLength() const { return m_gapEnd - m_gapStart; }
    // Moves the gap to `index` and widens it to at least `length`.
    void openGap(size_t index, size_t length);

    std::vector<quint16> m_ids; // the ids with the gap [m_gapStart, m_gapEnd) among them
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
};

} // namespace highlight
