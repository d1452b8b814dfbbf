// Fuzz target: the picture loader behind every picture a program loads, on any
// bytes: the format is told from the content, so one target reaches every
// reader (Qt's for bitmaps, icons, cursors, GIF, JPEG and PNG; our own for
// Windows and enhanced metafiles, which draw text and therefore need a Gui
// application, here on the offscreen platform).

#include "fuzzinput.h"
#include "host/pictures/picturefile.h"
#include "host/pictures/picturelimits.h"

#include <QGuiApplication>


extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Qt's readers warn about every damaged file; thousands a second only slow the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<pictures::Picture> picture = pictures::readPicture(bytes);
    if (picture && (picture->image.isNull() || !pictures::pictureSizeAllowed(picture->image.size())))
        fuzz::fail("a picture without an image, or beyond the size limits");
    return 0;
}
