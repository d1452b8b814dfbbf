#include "filelinebreaks.h"

#include <QHash>
#include <QStringView>

#include <algorithm>

namespace editor {

namespace {

const QLatin1StringView kCrLf("\r\n");

// The lines of `text`, split at CR LF.
std::vector<QStringView> crLfLines(const QString &text)
{
    std::vector<QStringView> lines;
    const QStringView all(text);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = all.indexOf(kCrLf, from);
        if (at < 0)
            break;
        lines.push_back(all.sliced(from, at - from));
        from = at + 2;
    }
    lines.push_back(all.sliced(from));
    return lines;
}

QLatin1StringView spelling(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return QLatin1StringView("\n");
    case LineBreak::Cr:
        return QLatin1StringView("\r");
    case LineBreak::CrLf:
        break;
    }
    return kCrLf;
}

} // namespace

std::vector<LineBreak> lineBreaksIn(const QString &text)
{
    std::vector<LineBreak> breaks;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            breaks.push_back(LineBreak::Lf);
        } else if (c == u'\r') {
            const bool pair = i + 1 < n && text.at(i + 1) == u'\n';
            breaks.push_back(pair ? LineBreak::CrLf : LineBreak::Cr);
            i += pair ? 1 : 0;
        }
    }
    return breaks;
}

FileLineBreaks::FileLineBreaks(const QString &fileText, const QString &shown)
    : m_breaks(lineBreaksIn(fileText))
{
    if (!m_breaks.empty())
        m_convention = m_breaks.front();
    const std::vector<QStringView> lines = crLfLines(shown);
    // The editor changes no line break, only their spelling; should the counts
    // ever differ, the convention alone is safer than breaks put on the wrong lines.
    if (lines.size() != m_breaks.size() + 1) {
        m_breaks.clear();
        return;
    }
    m_lineKeys.reserve(lines.size());
    for (QStringView line : lines)
        m_lineKeys.push_back(qHash(line));
}

QString FileLineBreaks::applyTo(const QString &text) const
{
    if (m_lineKeys.empty() && m_convention == LineBreak::CrLf)
        return text;
    const std::vector<QStringView> lines = crLfLines(text);
    const std::size_t now = lines.size();
    const std::size_t then = m_lineKeys.size();

    // The unchanged lines at the start and at the end.
    const std::size_t most = std::min(now, then);
    std::size_t head = 0;
    while (head < most && qHash(lines[head]) == m_lineKeys[head])
        ++head;
    std::size_t tail = 0;
    while (tail < most - head && qHash(lines[now - 1 - tail]) == m_lineKeys[then - 1 - tail])
        ++tail;

    QString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < now; ++i) {
        out.append(lines[i]);
        if (i + 1 == now)
            break;
        // The break after an unchanged line at the start, or before one at the end.
        LineBreak lineBreak = m_convention;
        if (i < head && i + 1 < then)
            lineBreak = m_breaks[i];
        else if (i + 1 >= now - tail && i + then >= now)
            lineBreak = m_breaks[i + then - now];
        out.append(spelling(lineBreak));
    }
    return out;
}

} // namespace editor
