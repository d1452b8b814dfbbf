#include "sourcefile.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/regularfile.h"

#include <QFile>

#include <cerrno>

namespace editor {

namespace {

// Why a file could not be read, in the words QOR programmers know from their
// script engine's run-time errors.
QString describeReadFailure(const platform::ReadResult &read)
{
    switch (read.outcome) {
    case platform::ReadOutcome::Read:
        break;
    case platform::ReadOutcome::CannotOpen:
        if (read.error == ENOENT || read.error == ENOTDIR)
            return QStringLiteral("File not found");
        if (read.error == EACCES || read.error == EPERM)
            return QStringLiteral("Permission denied");
        return QStringLiteral("Path/File access error");
    case platform::ReadOutcome::Folder:
    case platform::ReadOutcome::NotRegular:
        return QStringLiteral("Path/File access error");
    case platform::ReadOutcome::CannotRead:
        return QStringLiteral("Device I/O error");
    case platform::ReadOutcome::TooLarge:
        return QStringLiteral("Out of memory");
    }
    return {};
}

// Reads the whole file, or says why not. An empty file fails as reading its
// first item would: there is nothing before the end of the file.
bool readSourceBytes(const QByteArray &path, std::string &bytes, QString &error)
{
    const platform::ReadResult read = platform::readFileBytes(path.toStdString(), bytes);
    if (!read) {
        error = describeReadFailure(read);
        return false;
    }
    if (bytes.empty()) {
        error = QStringLiteral("Input past end of file");
        return false;
    }
    return true;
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

// The bytes as text for the editor: decoded losslessly, with the characters
// the text widget takes for structure (sourcefile.h) held as their bytes, in
// the form the decoding gives bytes that are no text.
QString editableText(const std::string &bytes)
{
    std::u16string text = platform::decodeSystemText(bytes);
    constexpr std::u16string_view kStructural = u"\u2029\ufdd0\ufdd1";
    if (text.find_first_of(kStructural) != std::u16string::npos) {
        std::u16string held;
        held.reserve(text.size() + 16);
        for (const char16_t c : text) {
            if (kStructural.find(c) == std::u16string_view::npos) {
                held.push_back(c);
                continue;
            }
            for (const char byte : platform::encodeSystemText(std::u16string(1, c)))
                held.push_back(char16_t(platform::kByteEscapeBase + static_cast<unsigned char>(byte)));
        }
        text = std::move(held);
    }
    // Not QString::fromStdU16String, which drops a leading U+FEFF as a byte
    // order mark: a UTF-8 file may begin with one, and it must be saved again.
    return QStringView(text).toString();
}

} // namespace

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
    loaded.text = withoutEndSpaces(editableText(bytes));
    loaded.ok = true;
    return loaded;
}

SaveOutcome writeSourceFile(const QString &path, const QString &text, const FileLineBreaks &lineBreaks)
{
    const QString written = lineBreaks.applyTo(text);
    const std::string bytes = platform::encodeSystemText(std::u16string_view(QStringView(written).utf16(), size_t(written.size())));
    const platform::WriteResult result =
        platform::writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    if (!result)
        return {false, QString::fromStdString(result.error)};
    return {true, {}};
}

} // namespace editor
