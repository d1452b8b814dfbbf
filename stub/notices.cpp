#include "notices.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace stub {

bool asksForLicenses(int argc, char **argv)
{
    return argc == 2 && std::strcmp(argv[1], "--licenses") == 0;
}

namespace {

const char kFolder[] = ":/qor/notices/";

bool print(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s is missing from this program\n", qPrintable(resource.mid(int(std::strlen(kFolder)))));
        return false;
    }
    const QByteArray text = file.readAll();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputs("\n", stdout);
    return true;
}

} // namespace

int printLicenses()
{
    const QString folder = QString::fromLatin1(kFolder);
    bool complete = print(folder + QStringLiteral("LICENSE")) && print(folder + QStringLiteral("THIRD-PARTY-NOTICES"));
    // Then the licences the notices refer to, each under its file name.
    const QDir licenses(folder + QStringLiteral("licenses"));
    for (const QString &name : licenses.entryList(QDir::Files, QDir::Name)) {
        std::printf("==== licenses/%s ====\n\n", qPrintable(name));
        complete = print(licenses.filePath(name)) && complete;
    }
    return std::fflush(stdout) == 0 && complete ? 0 : 1;
}

} // namespace stub
