#include "linebreaks.h"

namespace highlight {

QString withCrLfLineBreaks(const QString &text)
{
    // Most texts that arrive are already CR LF (the control's own Text):
    // those go back shared, without a copy.
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    qsizetype first = 0;
    for (; first < n; ++first) {
        if (d[first] == u'\n')
            break;
        if (d[first] == u'\r') {
            if (first + 1 < n && d[first + 1] == u'\n') {
                ++first;
                continue;
            }
            break;
        }
    }
    if (first == n)
        return text;

    QString out;
    out.reserve(n + n / 16 + 2);
    out.append(QStringView(text).left(first));
    for (qsizetype i = first; i < n; ++i) {
        const QChar c = d[i];
        if (c == u'\r') {
            if (i + 1 < n && d[i + 1] == u'\n')
                ++i;
            out.append(u"\r\n");
        } else if (c == u'\n') {
            out.append(u"\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace highlight
