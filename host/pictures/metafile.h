#pragma once

// Windows metafiles and enhanced metafiles, rendered to an image at their own
// size by our own renderers (wmfreader.cpp, emfreader.cpp over gdicanvas.h).

#include "picturefile.h"

namespace pictures {

// A Windows metafile, with or without the placeable header. Its size is the
// placeable header's bounds at its units per inch, or, without that header, the
// extent of its window taken as pixels.
std::optional<Picture> readWindowsMetafile(QIODevice &device);

// An enhanced metafile, at the size of its frame (hundredths of a millimetre).
std::optional<Picture> readEnhancedMetafile(QIODevice &device);

// What both renderers share: the whole file, within the size limit, and the
// transparent image they draw on, when its size is allowed.
std::optional<QByteArray> readMetafileBytes(QIODevice &device);
std::optional<QImage> blankMetafileImage(qint64 width, qint64 height);

// Metafiles end with an end record; a stream of more records than this is not
// clip-art but a file trying to keep the renderer busy.
constexpr qint64 kMaxMetafileRecords = 2'000'000;

} // namespace pictures
