#pragma once

// The formats Qt's image readers read for us: BMP, ICO, CUR, GIF, JPEG, PNG.

#include "picturefile.h"

namespace pictures {

// Reads an image of the Qt format named by format ("bmp", "ico", "cur", "gif",
// "jpeg", "png") from device. An icon or cursor file holds several images; the
// one chosen is the one nearest the desktop's standard icon size (32 x 32).
std::optional<Picture> readWithQt(QIODevice &device, const char *format, PictureKind kind);

} // namespace pictures
