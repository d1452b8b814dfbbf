#pragma once

// Reading and writing QOR source files, by the editor's rules.
//
// A source file is bytes in the system code page (codepage.h), decoded
// losslessly, so that opening and saving a file gives back its bytes. Loading
// refuses a file that is missing or empty (nothing is created), and drops the
// space characters at both ends of the text; tabs and line breaks there stay.
//
// Line breaks are kept per line (filelinebreaks.h).
//
// A few characters have a meaning of their own to the text widget and could
// not come back from it: the paragraph separator U+2029 and the frame marks
// U+FDD0 and U+FDD1 would turn into line breaks. Open holds their bytes
// instead, as it holds bytes that are no text, so that they are saved as they
// were (and shown as unreadable characters).

#include "filelinebreaks.h"

#include <QString>

namespace editor {

struct LoadedSource {
    bool ok = false;
    QString text;       // the trimmed text, line breaks as in the file
    QString error;      // the failure's description when !ok
};

struct SaveOutcome {
    bool ok = false;
    QString error; // the failure's description when !ok
    explicit operator bool() const { return ok; }
};

// Loads the source at `path`.
LoadedSource readSourceFile(const QString &path);

// Replaces the file at `path` (atomically) by `text`, whose lines end in CR LF,
// written with the line breaks of the file it came from.
SaveOutcome writeSourceFile(const QString &path, const QString &text, const FileLineBreaks &lineBreaks);

} // namespace editor
