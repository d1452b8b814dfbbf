#pragma once

// Every picture the host loads goes through this one function: a file name to an
// image, or nothing when the file cannot be read or holds no picture.

#include <QImage>
#include <QString>

#include <optional>

namespace host {

std::optional<QImage> readPictureFile(const QString &fileName);

} // namespace host
