// fuzz_seeds OUTDIR SOURCE...: writes the starting inputs of the fuzz targets
// whose inputs are not source text: OUTDIR/payload (compiled programs made of a
// small fake stub and each SOURCE), OUTDIR/rtf (each SOURCE coloured as the
// editor colours it) and OUTDIR/picture (a small picture in every format the
// loader reads, the metafiles from the tests' writers). The text targets start
// from the sources themselves.

#include "container/container.h"
#include "highlight/highlightengine.h"
#include "host/pictures/tests/metafilewriter.h"
#include "host/pictures/tests/samplemetafiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

// Sources longer than this are cut: the fuzzer mutates small inputs best.
constexpr qint64 kMaxSourceBytes = 2048;

bool writeSeed(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage sampleImage()
{
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 2, 8, 6, Qt::red);
    painter.setPen(Qt::blue);
    painter.drawLine(0, 11, 15, 0);
    return image;
}

// The image in one of Qt's writable formats, or nothing when its plugin is missing.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// A 1 x 1 GIF with a two-colour table (Qt reads GIF but does not write it).
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0,
                                          0xff, 0xff, 0xff, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44,
                                          1, 0, 0x3b};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

void writePictureSeeds(const QString &folder)
{
    writeSeed(folder, QStringLiteral("placeable.wmf"), picturetest::samplePlaceableWmf());
    writeSeed(folder, QStringLiteral("sample.emf"), picturetest::sampleEmf());
    writeSeed(folder, QStringLiteral("bare.wmf"),
              picturetest::WmfWriter().windowExt(40, 30).rectangle(2, 2, 20, 20).ellipse(10, 5, 38, 28).file());
    writeSeed(folder, QStringLiteral("tiny.gif"), tinyGif());
    const QImage image = sampleImage();
    for (const char *format : {"png", "bmp", "jpg", "ico"}) {
        const QByteArray bytes = encoded(image, format);
        if (!bytes.isEmpty())
            writeSeed(folder, QStringLiteral("sample.") + QLatin1String(format), bytes);
    }
    // A cursor is an icon file whose header says type 2.
    QByteArray cursor = encoded(image, "ico");
    if (cursor.size() > 4) {
        cursor[2] = 2;
        writeSeed(folder, QStringLiteral("sample.cur"), cursor);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR SOURCE...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    writePictureSeeds(out + QStringLiteral("/picture"));

    highlight::HighlightEngine colours;
    colours.setLanguage(1);
    colours.setKeywordColor(0x808000);
    colours.setDelimiterColor(0x8000);
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray source = file.read(kMaxSourceBytes);
        const QString name = QFileInfo(file).fileName();
        const std::string program = container::buildContainer("\x7f" "ELF stub image", source.toStdString());
        writeSeed(out + QStringLiteral("/payload"), name, QByteArray::fromStdString(program));
        writeSeed(out + QStringLiteral("/rtf"), name, colours.HighlightBlock(QString::fromUtf8(source)).toUtf8());
    }
    return 0;
}
