// Fuzz target: HighlightBlock with random tables. The fuzzer's bytes choose the
// table set, words and comment tags of its own, the case rules and the colours
// (from the end of the input) and the block to colour (the rest). Besides
// crashes the target checks two things:
//  - the engine agrees exactly with the literal reading of its algorithm
//    (tests/literalhighlighter.h), so no index or fast path changes a result;
//  - reading the fragment back (the editor's way) gives the block's text, line
//    breaks aside, so colouring never changes what the user typed. The
//    algorithm promises this only for tables like the built-in ones, so the
//    check leaves out: texts holding RTF's own characters (a span's end text is
//    written as it stands); end texts in which a separator or a start text may
//    begin after their first character (every position is visited, those
//    inside an end text too, so a word or span starts there again and that
//    text comes out twice), which an empty start text always may; and
//    GiveCorrectCase, which changes a word's case on purpose.

#include "fuzzinput.h"
#include "highlight/rtffragment.h"
#include "highlight/tests/literalhighlighter.h"

#include <fuzzer/FuzzedDataProvider.h>


using highlight::HighlightEngine;

namespace {

QString randomText(FuzzedDataProvider &input)
{
    const std::string bytes = input.ConsumeRandomLengthString(12);
    return QString::fromStdU16String(platform::decodeText(bytes, platform::CodePage::Utf8));
}

bool holdsRtfCharacters(const QString &text)
{
    return text.contains(u'\\') || text.contains(u'{') || text.contains(u'}');
}

// True when something that the scan looks for may begin inside `end` after its
// first character: a separator or the start text of a span.
bool startsInside(const QString &end, const std::vector<highlight::CommentTag> &tags)
{
    for (qsizetype i = 1; i < end.size(); ++i) {
        for (const QString &separator : HighlightEngine::separatorTable())
            if (end[i] == separator[0])
                return true;
        for (const highlight::CommentTag &tag : tags)
            if (tag.start.isEmpty() || end[i] == tag.start[0])
                return true;
    }
    return false;
}

// The tables the round trip holds for (see above).
bool plainTables(const std::vector<highlight::CommentTag> &tags)
{
    for (const highlight::CommentTag &tag : tags)
        if (holdsRtfCharacters(tag.start) || holdsRtfCharacters(tag.end) || startsInside(tag.end, tags))
            return false;
    return true;
}

// Line breaks as the reader gives them: CR LF, CR and LF each as LF.
QString withLfBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    HighlightEngine engine;
    // Language 2 or 4 and up keep the tables in force, so entries added after
    // them extend the VBScript or markup set or an empty one.
    constexpr qint32 kLanguages[] = {0, 1, 3, 2, 4};
    engine.setLanguage(kLanguages[input.ConsumeIntegralInRange<int>(0, 4)]);
    engine.setCompareCase(input.ConsumeIntegralInRange<qint32>(-1, 2));
    engine.setGiveCorrectCase(input.ConsumeBool());
    engine.setKeywordColor(input.ConsumeIntegral<quint32>());
    engine.setDelimiterColor(input.ConsumeIntegral<quint32>());
    const int entries = input.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < entries; ++i) {
        if (input.ConsumeBool()) {
            const QString word = randomText(input);
            engine.AddWord(word, input.ConsumeIntegralInRange<qint32>(-1, 9));
        } else {
            const QString start = randomText(input);
            engine.AddCommentTag(start, randomText(input));
        }
    }
    const std::string blockBytes = input.ConsumeRemainingBytesAsString();
    const QString block = QString::fromStdU16String(platform::decodeText(blockBytes, platform::CodePage::Utf8));

    const QString fragment = engine.HighlightBlock(block);
    QString shown = QStringLiteral("tags:");
    for (const highlight::CommentTag &tag : engine.commentTagTable())
        shown += QStringLiteral(" [") + tag.start + QStringLiteral("|") + tag.end + QStringLiteral("]");
    shown += QStringLiteral("\nblock: ") + block + QStringLiteral("\nfragment: ") + fragment;
    if (fragment != highlight::LiteralHighlighter{engine}.run(block))
        fuzz::fail("the engine differs from the literal algorithm", shown.toStdU16String());
    if (engine.language() != 0 && plainTables(engine.commentTagTable()) && !engine.giveCorrectCase()) {
        const QString read = highlight::readRtfFragment(fragment).text;
        const QString expected = withLfBreaks(block);
        if (read != expected) {
            qsizetype at = 0;
            while (at < read.size() && at < expected.size() && read[at] == expected[at])
                ++at;
            shown += QStringLiteral("\nread: ") + read + QStringLiteral("\nfirst difference at ")
                + QString::number(at) + QStringLiteral(": ") + read.mid(at, 20) + QStringLiteral(" | ")
                + expected.mid(at, 20);
            fuzz::fail("the fragment reads back as other text", shown.toStdU16String());
        }
    }
    return 0;
}
