#pragma once

// The largest picture the loader makes. A file declaring more (a hostile or
// broken file, typically: 100000 x 100000 pixels) gives no picture at all rather
// than gigabytes of memory. The pixel budget matches Qt's own allocation limit
// for image readers (256 MB of 32-bit pixels), so the same pictures pass whatever
// reader reads them.

#include <QSize>

namespace pictures {

constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPicturePixels = qint64(8192) * 8192;

// Largest file the loader reads whole (metafiles are read into memory; Qt's
// readers stream the other formats and need no such limit).
constexpr qint64 kMaxMetafileBytes = qint64(64) * 1024 * 1024;

// True when an image of this size may be made: both sides positive and within
// the limits above.
constexpr bool pictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height <= kMaxPicturePixels;
}

inline bool pictureSizeAllowed(QSize size) { return pictureSizeAllowed(size.width(), size.height()); }

} // namespace pictures
