#pragma once

// Reading and writing QOR source files, by the editor's rules.
//
// A source file is bytes in the system code page (codepage.h), decoded
// losslessly, so that opening and saving a file gives back its bytes. Loading
// refuses a file that is missing or empty (nothing is created), and drops the
// space characters at both ends of the text; tabs and line breaks there stay.
//
// Line breaks. The code editor holds its text with CR LF line breaks, whatever
// the file had. A file keeps its own convention: the editor remembers whether
// the loaded text broke its lines with LF alone or with CR LF (the first line
// break decides) and Save writes that convention back, so a file written on
// Linux and opened and saved shows no change in version control. Text that
// came from no file (the New skeleton) is written with CR LF, the format of
// QOR sources.

#include <QString>

namespace editor {

enum class LineBreaks { CrLf, Lf };

struct LoadedSource {
    bool ok = false;
    QString text;       // the trimmed text, line breaks as in the file
    LineBreaks lineBreaks = LineBreaks::CrLf;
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
// written with `lineBreaks`.
SaveOutcome writeSourceFile(const QString &path, const QString &text, LineBreaks lineBreaks);

// The convention of the first line break in `text`; CR LF when there is none.
LineBreaks lineBreaksOf(const QString &text);

} // namespace editor
