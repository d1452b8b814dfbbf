#include "sourcefile.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor {

namespace {

// The descriptions of file failures that QOR programmers know from their
// script engine's run-time errors.
QString describeOpenFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("File not found");
    case EACCES:
    case EPERM:
        return QStringLiteral("Permission denied");
    default:
        return QStringLiteral("Path/File access error");
    }
}

// Reads the whole file, or says why not. An empty file fails as reading its
// first item would: there is nothing before the end of the file.
bool readSourceBytes(const QByteArray &path, std::string &bytes, QString &error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = describeOpenFailure(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        error = QStringLiteral("Path/File access error");
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            error = QStringLiteral("Device I/O error");
        } else if (got == 0) {
            break;
        } else {
            bytes.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    if (ok && bytes.empty()) {
        ok = false;
        error = QStringLiteral("Input past end of file");
    }
    return ok;
}

// Only the space character: tabs and line breaks at the ends are text.
QString withoutEndSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

LineBreaks lineBreaksOf(const QString &text)
{
    const qsizetype lf = text.indexOf(u'\n');
    if (lf < 0)
        return LineBreaks::CrLf;
    return (lf > 0 && text.at(lf - 1) == u'\r') ? LineBreaks::CrLf : LineBreaks::Lf;
}

LoadedSource readSourceFile(const QString &path)
{
    LoadedSource loaded;
    std::string bytes;
    if (path.isEmpty()) {
        loaded.error = QStringLiteral("File not found");
        return loaded;
    }
    if (!readSourceBytes(QFile::encodeName(path), bytes, loaded.error))
        return loaded;
    loaded.text = withoutEndSpaces(QString::fromStdU16String(platform::decodeSystemText(bytes)));
    loaded.lineBreaks = lineBreaksOf(loaded.text);
    loaded.ok = true;
    return loaded;
}

SaveOutcome writeSourceFile(const QString &path, const QString &text, LineBreaks lineBreaks)
{
    QString written = text;
    if (lineBreaks == LineBreaks::Lf)
        written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const std::string bytes = platform::encodeSystemText(written.toStdU16String());
    const platform::WriteResult result =
        platform::writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    if (!result)
        return {false, QString::fromStdString(result.error)};
    return {true, {}};
}

} // namespace editor
