// Typing cost in the code editor control as the text grows, against plain
// QPlainTextEdits holding the same text in the same run: one set up alike
// (lines not wrapped, as in the control, so that a line growing moves the
// horizontal scroll bar in both) and one as Qt makes it. Keys are typed in the
// middle of the text and at its end, each timed on its own from the key event
// to the repaint that shows it.
//
// Usage: highlight_typing_bench [megabytes ...]   (13 and 39 by default; runs
// on the offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "codehighlight.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

using highlight::CodeHighlight;

namespace {

// About `megabytes` of VBScript in the mix of a real program.
QString makeSource(double megabytes)
{
    static const char *const lines[] = {
        "Sub Handler(ByVal x, y)\r\n",
        "\tIf value >= 10 And name <> \"\" Then total = total + Len(name) * 2\r\n",
        "\t\tMsgBox \"Value \" & value, vbExclamation ' tell them\r\n",
        "End Sub\r\n",
    };
    const qsizetype wanted = qsizetype(megabytes * 1e6);
    QString text;
    text.reserve(wanted + 100);
    for (int i = 0; text.size() < wanted; ++i)
        text += QLatin1String(lines[i % 4]);
    return text;
}

struct KeyTimes {
    double median = 0;
    double worst = 0;
};

// Types a short statement and a line break, again and again, into `target`
// (the caret already placed) and times each key up to its repaint.
KeyTimes typeInto(QWidget *target)
{
    static const QString keys = QStringLiteral("total = total + 1\r");
    std::vector<double> us;
    for (int round = 0; round < 12; ++round) {
        for (QChar c : keys) {
            const int key = c == u'\r' ? Qt::Key_Return : c == u' ' ? Qt::Key_Space : int(c.toUpper().unicode());
            QElapsedTimer clock;
            clock.start();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &release);
            QCoreApplication::processEvents();
            us.push_back(double(clock.nsecsElapsed()) / 1e3);
        }
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us.back()};
}

void placeCaret(QPlainTextEdit *edit, double fraction)
{
    QTextDocument *doc = edit->document();
    const QTextBlock block = doc->findBlockByNumber(int(fraction * (doc->blockCount() - 1)));
    QTextCursor caret(block);
    caret.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(caret);
    edit->ensureCursorVisible();
    QCoreApplication::processEvents();
}

void measure(double megabytes)
{
    const QString source = makeSource(megabytes);
    QPlainTextEdit plain;
    plain.resize(800, 600);
    plain.setPlainText(source);
    plain.show();
    QPlainTextEdit alike;
    alike.setLineWrapMode(QPlainTextEdit::NoWrap);
    alike.resize(800, 600);
    alike.setPlainText(source);
    alike.show();

    CodeHighlight control;
    control.setLanguage(1);
    control.setKeywordColor(0x808000);
    control.setOperatorColor(0xFF8080);
    control.setDelimiterColor(0x8000);
    control.setFunctionColor(0xFF);
    control.setHighlightCode(1);
    control.resize(800, 600);
    control.setText(source);
    control.show();
    QCoreApplication::processEvents();

    for (const auto &[where, fraction] : {std::pair{"middle", 0.5}, std::pair{"end", 1.0}}) {
        placeCaret(&plain, fraction);
        placeCaret(&alike, fraction);
        placeCaret(control.rich(), fraction);
        const KeyTimes plainKeys = typeInto(&plain);
        const KeyTimes alikeKeys = typeInto(&alike);
        const KeyTimes controlKeys = typeInto(control.rich());
        std::printf("%5.1f MB, %-6s: CodeHighlight %6.1f us per key (worst %6.1f ms); QPlainTextEdit alike %6.1f us "
                    "(worst %6.1f ms): %.2fx; as made %6.1f us (worst %6.1f ms): %.2fx\n",
                    double(source.size()) / 1e6, where, controlKeys.median, controlKeys.worst / 1e3, alikeKeys.median,
                    alikeKeys.worst / 1e3, controlKeys.median / alikeKeys.median, plainKeys.median,
                    plainKeys.worst / 1e3, controlKeys.median / plainKeys.median);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(0.01, atof(argv[i])));
    if (sizes.empty())
        sizes = {13, 39};
    for (double megabytes : sizes)
        measure(megabytes);
    return 0;
}
