#include "colorids.h"

#include <algorithm>
#include <cstring>

namespace highlight {

namespace {

// Room a new gap gets beyond what is asked for: enough for a long burst of
// typing, and a sixteenth of the text, so that growing is rare however the
// text grows, for little memory.
size_t spareFor(size_t size)
{
    return 1024 + size / 16;
}

} // namespace

void ColorIds::assign(size_t size)
{
    m_ids.assign(size + spareFor(size), 0);
    m_gapStart = size;
    m_gapEnd = m_ids.size();
}

void ColorIds::resize(size_t size)
{
    const size_t now = this->size();
    if (size < now)
        replace(size, now - size, 0, 0);
    else if (size > now)
        replace(now, 0, size - now, 0);
}

void ColorIds::fill(size_t from, size_t to, quint16 id)
{
    to = std::min(to, size());
    if (from >= to)
        return;
    // The part before the gap, then the part behind it.
    const size_t beforeEnd = std::min(to, m_gapStart);
    if (from < beforeEnd)
        std::fill(m_ids.begin() + ptrdiff_t(from), m_ids.begin() + ptrdiff_t(beforeEnd), id);
    const size_t afterFrom = std::max(from, m_gapStart);
    if (afterFrom < to)
        std::fill(m_ids.begin() + ptrdiff_t(afterFrom + gapLength()), m_ids.begin() + ptrdiff_t(to + gapLength()), id);
}

void ColorIds::replace(size_t at, size_t removed, size_t added, quint16 id)
{
    at = std::min(at, size());
    removed = std::min(removed, size() - at);
    openGap(at, added > removed ? added - removed : 0);
    // The removed ids lie just behind the gap: the gap swallows them.
    m_gapEnd += removed;
    std::fill(m_ids.begin() + ptrdiff_t(m_gapStart), m_ids.begin() + ptrdiff_t(m_gapStart + added), id);
    m_gapStart += added;
}

void ColorIds::openGap(size_t index, size_t length)
{
    quint16 *ids = m_ids.data();
    if (index < m_gapStart) {
        // Ids [index, gapStart) move behind the gap.
        const size_t moved = m_gapStart - index;
        std::memmove(ids + m_gapEnd - moved, ids + index, moved * sizeof(quint16));
        m_gapStart = index;
        m_gapEnd -= moved;
    } else if (index > m_gapStart) {
        // Ids behind the gap up to `index` move before it.
        const size_t moved = index - m_gapStart;
        std::memmove(ids + m_gapStart, ids + m_gapEnd, moved * sizeof(quint16));
        m_gapStart = index;
        m_gapEnd += moved;
    }
    if (gapLength() >= length)
        return;
    // A new array, the gap wider.
    const size_t size = this->size();
    const size_t behind = m_ids.size() - m_gapEnd;
    std::vector<quint16> wider(size + length + spareFor(size));
    std::copy(m_ids.begin(), m_ids.begin() + ptrdiff_t(m_gapStart), wider.begin());
    std::copy(m_ids.end() - ptrdiff_t(behind), m_ids.end(), wider.end() - ptrdiff_t(behind));
    m_ids.swap(wider);
    m_gapEnd = m_ids.size() - behind;
}

} // namespace highlight
