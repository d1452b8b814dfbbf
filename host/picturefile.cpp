/*
 * Runs pictures::loadPictureFile and moves just the image out of its result, passing on an empty
 * one.
 */
#include "picturefile.h"

#include "host/pictures/picturefile.h"

namespace host {

std::optional<QImage> readPictureFile(const QString &fileName)
{
    std::optional<pictures::Picture> picture = pictures::loadPictureFile(fileName);
    if (!picture)
        return std::nullopt;
    return std::move(picture->image);
}

} // namespace host
