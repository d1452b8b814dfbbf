#pragma once

// A literal reading of the colouring algorithm (highlightengine.h): every
// position compared with every table text, a linear word scan. The engine, with
// its indexes and fast paths, must agree with it exactly; the engine's tests and
// its fuzz target hold it to that.

#include "highlightengine.h"

namespace highlight {

struct LiteralHighlighter {
    const HighlightEngine &e;

    static bool at(const QString &s, qsizetype i, const QString &t) { return s.mid(i, t.size()) == t; }

    QString colorWord(const QString &w) const
    {
        for (const auto &entry : e.wordTable()) {
            const bool eq = e.compareCase() == 1 ? w.compare(entry.word, Qt::CaseInsensitive) == 0 : w == entry.word;
            if (eq)
                return "\\cf" + QString::number(entry.wordType) + " " + (e.giveCorrectCase() ? entry.word : w) +
                       "\\cf0 ";
        }
        return "\\cf0 " + w + "\\cf0 ";
    }
    QString emitWord(const QString &w, const QString &sep) const
    {
        QString s;
        if (sep == "\r\n")
            s = "\\par \r\n";
        else if (sep == "\t")
            s = "\\tab ";
        else if (sep == "\\")
            s = "\\cf2 \\\\\\cf0 ";
        else if (sep == "{")
            s = "\\cf2 \\{\\cf0 ";
        else if (sep == "}")
            s = "\\cf2 \\}\\cf0 ";
        else if (sep == " " || sep.isEmpty())
            s = sep;
        else
            s = "\\cf2 " + sep + "\\cf0 ";
        return w.isEmpty() ? s : colorWord(w) + s;
    }
    static QString emitSpan(QString t, const QString &end)
    {
        t.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}").replace("\r\n", "\\par ");
        if (end == "\r\n")
            t += "\\par\r\n";
        else if (end == "\t")
            t += "\\tab ";
        else
            t += end;
        return "\\cf4 " + t + "\\cf0 ";
    }
    QString run(const QString &b) const
    {
        if (e.language() == 0)
            return b;
        const auto &tags = e.commentTagTable();
        const qsizetype n = b.size();
        qsizetype wordStart = 0, spanStart = 0;
        int open = -1;
        QString body;
        auto word = [&](qsizetype to) { return to > wordStart ? b.mid(wordStart, to - wordStart) : QString(); };
        for (qsizetype i = 0; i < n; ++i) {
            if (open < 0) {
                int found = -1;
                for (size_t t = 0; t < tags.size() && found < 0; ++t)
                    if (at(b, i, tags[t].start))
                        found = int(t);
                if (found >= 0) {
                    body += emitWord(word(i), QString());
                    spanStart = i;
                    open = found;
                    continue;
                }
                for (const QString &sep : HighlightEngine::separatorTable()) {
                    if (at(b, i, sep)) {
                        body += emitWord(word(i), sep);
                        wordStart = i + sep.size();
                        break;
                    }
                }
            } else if (tags[size_t(open)].isString() && (b[i] == u'\r' || b[i] == u'\n')) {
                // The line ends the string; its break is read again outside it.
                body += emitSpan(b.mid(spanStart, i - spanStart), QString());
                open = -1;
                wordStart = i;
                --i;
            } else {
                for (size_t t = 0; t < tags.size(); ++t) {
                    if (at(b, i, tags[t].end)) {
                        if (int(t) == open) {
                            body += emitSpan(b.mid(spanStart, i - spanStart), tags[t].end);
                            open = -1;
                            wordStart = i + tags[t].end.size();
                        }
                        break;
                    }
                }
            }
        }
        if (open >= 0)
            body += emitSpan(b.mid(spanStart), QString());
        else if (wordStart < n)
            body += colorWord(b.mid(wordStart));
        if (body.isEmpty())
            return QString();
        return "{{\\colortbl ;" + e.keywordEntry() + e.operatorEntry() + e.functionEntry() + e.delimiterEntry() +
               "}" + body + "}";
    }
};

} // namespace highlight
