#pragma once

// Pictures from files: the one loader behind every picture path of the host.
//
// Every place that turns a file name into a picture (an element's picture, the
// window's picture, the script's LoadPicture) calls loadPictureFile. The format
// of a file is told by its first bytes, never by its name, so a ".bmp" that is
// really a PNG loads and a renamed text file does not. Behind the loader sits one
// reader per format, listed in one table in picturefile.cpp: adding a format is
// adding a row there.
//
// Bitmaps, icons, cursors, GIF, JPEG and PNG are read by Qt's image readers;
// Windows metafiles (with or without the placeable header) and enhanced
// metafiles by our own renderers, which draw them at their own size.
//
// A file that cannot be read, holds no picture of a known format, is damaged,
// or declares a picture larger than the limits of picturelimits.h gives nothing.
// Nothing is never an error to report: the caller keeps what it had.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string_view>

class QIODevice;

namespace pictures {

// What kind of picture a file held. The values are those of an OLE picture's
// Type, so a picture object can hand them to scripts as they are.
enum class PictureKind {
    Bitmap = 1, // BMP, GIF, JPEG, PNG
    Metafile = 2, // Windows metafile, with or without the placeable header
    Icon = 3, // icons and cursors
    EnhancedMetafile = 4,
};

// A picture read from a file: its image at the picture's own size (metafiles
// rendered at 96 dots per inch, on a transparent background) and its kind.
struct Picture {
    QImage image;
    PictureKind kind = PictureKind::Bitmap;
};

// Reads the picture in the file fileName. Returns nothing when the file cannot be
// read or is no picture. The empty name names no file and gives nothing too; a
// caller for whom the empty name means "clear the picture" tests for it first.
std::optional<Picture> loadPictureFile(const QString &fileName);
std::optional<Picture> loadPictureFile(std::u16string_view fileName);

// The same for a picture already in memory or on another device (read from its
// current position).
std::optional<Picture> readPicture(const QByteArray &bytes);
std::optional<Picture> readPicture(QIODevice &device);

} // namespace pictures
