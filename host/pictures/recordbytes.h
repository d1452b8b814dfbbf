#pragma once

// Bounds-checked little-endian reads over the bytes of one metafile record.
//
// Every read of a metafile goes through this view. A read past its end gives 0
// and marks the view short, so a record handler that forgets a length check
// draws nonsense at worst, never reads outside the file; handlers check has()
// before they read, and the readers reject a short record.

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

namespace pictures {

class RecordBytes {
public:
    RecordBytes() = default;
    explicit RecordBytes(QByteArrayView bytes) : m_bytes(bytes) { }

    qsizetype size() const { return m_bytes.size(); }
    // True when count bytes from offset lie inside the view.
    bool has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

    quint8 u8(qint64 offset) const { return has(offset, 1) ? quint8(m_bytes[offset]) : fail(); }
    quint16 u16(qint64 offset) const
    {
        return has(offset, 2) ? quint16(quint8(m_bytes[offset]) | (quint8(m_bytes[offset + 1]) << 8)) : fail();
    }
    qint16 i16(qint64 offset) const { return qint16(u16(offset)); }
    quint32 u32(qint64 offset) const
    {
        return has(offset, 4) ? quint32(u16(offset)) | (quint32(u16(offset + 2)) << 16) : fail();
    }
    qint32 i32(qint64 offset) const { return qint32(u32(offset)); }
    float f32(qint64 offset) const
    {
        const quint32 bits = u32(offset);
        float value;
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The count bytes at offset, or an empty view (and the mark) when they do
    // not lie inside.
    QByteArrayView slice(qint64 offset, qint64 count) const
    {
        if (!has(offset, count)) {
            fail();
            return {};
        }
        return m_bytes.sliced(offset, count);
    }
    QByteArrayView from(qint64 offset) const { return has(offset, 0) ? m_bytes.sliced(offset) : QByteArrayView(); }

    // True once a read fell outside the view.
    bool wasShort() const { return m_short; }

private:
    quint8 fail() const
    {
        m_short = true;
        return 0;
    }

    QByteArrayView m_bytes;
    mutable bool m_short = false;
};

} // namespace pictures
