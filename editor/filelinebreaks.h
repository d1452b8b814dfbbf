#pragma once

// The line breaks of a loaded file, kept so that Save writes them back.
//
// The code editor holds its text with CR LF line breaks, whatever the file
// had (the colouring engine ends comments at CR LF). A file that ended its
// lines with LF alone, CR alone, or a mix of them must still come back byte
// for byte when it is opened and saved unchanged, and an edit must not
// rewrite the breaks of the lines the user did not touch. So Open remembers
// each line break of the file and a fingerprint of each line as the editor
// showed it, and Save lines the current text up against them: the lines
// before the first changed line and after the last one keep the breaks they
// had; breaks in between are written in the file's convention, the kind of its
// first line break (CR LF when it had none). Text that came from no file (the
// New skeleton) is written with CR LF, the format of QOR sources.
//
// Only fingerprints are kept, not a second copy of the text: a 100 MB source
// costs 9 bytes per line here. Two different lines with the same fingerprint
// only mean that a break is kept where the convention would also do.

#include <QString>

#include <cstdint>
#include <vector>

namespace editor {

enum class LineBreak : std::uint8_t { CrLf, Lf, Cr };

class FileLineBreaks
{
public:
    // Text from no file: every line break is CR LF.
    FileLineBreaks() = default;

    // `fileText` as the file had it and `shown` as the editor shows it, the
    // same lines joined by CR LF (the editor may have changed a word's case).
    FileLineBreaks(const QString &fileText, const QString &shown);

    // `text`, whose lines are joined by CR LF, with the file's line breaks.
    QString applyTo(const QString &text) const;

    // The kind of the file's first line break; CR LF when it had none.
    LineBreak convention() const { return m_convention; }

private:
    std::vector<LineBreak> m_breaks;     // the break after each line but the last
    std::vector<std::size_t> m_lineKeys; // a fingerprint of each line as shown
    LineBreak m_convention = LineBreak::CrLf;
};

// The line breaks of `text` in order: CR LF, a lone LF and a lone CR each end
// a line, as the code editor counts them.
std::vector<LineBreak> lineBreaksIn(const QString &text);

} // namespace editor
