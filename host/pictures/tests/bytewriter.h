#pragma once

// Little-endian byte writing for the test suites that build picture files by
// hand (icons, cursors, metafiles): formats Qt cannot write.

#include <QByteArray>
#include <QRgb>
#include <QtGlobal>

#include <initializer_list>

namespace picturetest {

class ByteWriter {
public:
    ByteWriter &u8(int value)
    {
        m_bytes.append(char(quint8(value)));
        return *this;
    }
    ByteWriter &u16(int value) { return u8(value).u8(value >> 8); }
    ByteWriter &u32(qint64 value) { return u16(int(value & 0xffff)).u16(int((value >> 16) & 0xffff)); }
    ByteWriter &i16s(std::initializer_list<int> values)
    {
        for (int value : values)
            u16(value);
        return *this;
    }
    ByteWriter &i32s(std::initializer_list<qint64> values)
    {
        for (qint64 value : values)
            u32(value);
        return *this;
    }
    ByteWriter &bytes(const QByteArray &more)
    {
        m_bytes.append(more);
        return *this;
    }
    // Writes a 32-bit value at an offset already written (a size known later).
    void patch32(qsizetype offset, qint64 value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[offset + i] = char(quint8(value >> (8 * i)));
    }
    void patch16(qsizetype offset, int value)
    {
        m_bytes[offset] = char(quint8(value));
        m_bytes[offset + 1] = char(quint8(value >> 8));
    }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The bits of a 32-bit bottom-up DIB (header and pixels, no file header) of one
// colour, as icons and metafiles embed them. heightFactor 2 gives the doubled
// height of an icon image, whose AND mask follows (all zero: fully shown).
inline QByteArray solidDib(int width, int height, QRgb color, int heightFactor = 1)
{
    ByteWriter dib;
    dib.u32(40).u32(width).u32(qint64(height) * heightFactor).u16(1).u16(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    for (int i = 0; i < width * height; ++i)
        dib.u8(qBlue(color)).u8(qGreen(color)).u8(qRed(color)).u8(qAlpha(color));
    if (heightFactor == 2) {
        const int maskRowBytes = ((width + 31) / 32) * 4;
        for (int i = 0; i < maskRowBytes * height; ++i)
            dib.u8(0);
    }
    return dib.data();
}

} // namespace picturetest
