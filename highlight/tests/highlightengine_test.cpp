// Reference outputs of the colouring engine, and a comparison against a
// literal, position-by-position reading of the algorithm on random blocks.

#include "highlightengine.h"
#include "literalhighlighter.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

using highlight::AddResult;
using highlight::HighlightEngine;

namespace {

// The editor window's colours give this colour table.
const QString kEditorHeader = QStringLiteral(
    R"({{\colortbl ;\red0\green128\blue128;\red128\green128\blue255;\red255\green0\blue0;\red0\green128\blue0;})");

void useEditorColors(HighlightEngine &engine)
{
    engine.setKeywordColor(0x808000);
    engine.setOperatorColor(0xFF8080);
    engine.setFunctionColor(0xFF);
    engine.setDelimiterColor(0x8000);
}

QString wrapped(const QString &body)
{
    return kEditorHeader + body + QLatin1Char('}');
}

struct GoldenCase {
    const char *name;
    const char *block;
    const char *body; // without colour table and closing brace
};

class HighlightVBScriptGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(HighlightVBScriptGolden, ProducesExactFragment)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    useEditorColors(engine);
    const GoldenCase &c = GetParam();
    EXPECT_EQ(engine.HighlightBlock(QString::fromUtf8(c.block)).toStdString(),
              wrapped(QString::fromUtf8(c.body)).toStdString());
}

const GoldenCase kGoldenCases[] = {
    {"KeywordTakesTableCase", "dim a", R"(\cf1 Dim\cf0  \cf0 a\cf0 )"},
    {"UpperCaseKeyword", "DIM", R"(\cf1 Dim\cf0 )"},
    {"OperatorSeparatorAndComment", "If x=1 Then 'ok",
     R"(\cf1 If\cf0  \cf0 x\cf0 \cf2 =\cf0 \cf0 1\cf0  \cf1 Then\cf0  \cf4 'ok\cf0 )"},
    {"TwoCharOperatorIsTwoSeparators", "p<=q", R"(\cf0 p\cf0 \cf2 <\cf0 \cf2 =\cf0 \cf0 q\cf0 )"},
    {"DottedWordAndAmpersand", "a.Left & b", R"(\cf0 a.Left\cf0  \cf2 &\cf0  \cf0 b\cf0 )"},
    {"AmpersandInsideWord", "A&B", R"(\cf0 A&B\cf0 )"},
    {"Parentheses", "(x)", R"(\cf2 (\cf0 \cf0 x\cf0 \cf2 )\cf0 )"},
    {"TabAndBackslash", "\tx\\y", R"(\tab \cf0 x\cf0 \cf2 \\\cf0 \cf0 y\cf0 )"},
    {"CommentClosedByLineBreak", "'c\r\nd", "\\cf4 'c\\par\r\n\\cf0 \\cf0 d\\cf0 "},
    {"TrailingLineBreakGivesNoEmptyWord", "Dim s\r\n", "\\cf1 Dim\\cf0  \\cf0 s\\cf0 \\par \r\n"},
    {"StringWithBraces", "MsgBox \"a{b}\"\r\nEnd",
     "\\cf3 MsgBox\\cf0  \\cf4 \"a\\{b\\}\"\\cf0 \\par \r\n\\cf1 End\\cf0 "},
    // A string never spans lines: one left open ends with its line, and the
    // lines after it are code again.
    {"UnclosedStringEndsWithItsLine", "x = \"ab\r\ndim cd",
     "\\cf0 x\\cf0  \\cf2 =\\cf0  \\cf4 \"ab\\cf0 \\par \r\n\\cf1 Dim\\cf0  \\cf0 cd\\cf0 "},
    {"QuoteOnTheNextLineOpensAString", "\"a\r\nb\" dim", "\\cf4 \"a\\cf0 \\par \r\n\\cf0 b\\cf0 \\cf4 \" dim\\cf0 "},
    {"LoneLineFeedEndsAString", "\"a\nb", "\\cf4 \"a\\cf0 \\cf0 \nb\\cf0 "},
    {"LoneCarriageReturnEndsAString", "\"a\r\"b\"", "\\cf4 \"a\\cf0 \\cf0 \r\\cf0 \\cf4 \"b\"\\cf0 "},
    {"CommentToBlockEndIsEscaped", "'a{b}\\", R"(\cf4 'a\{b\}\\\cf0 )"},
    {"QuoteInsideCommentIsText", "' say \"hi\"\r\nx", "\\cf4 ' say \"hi\"\\par\r\n\\cf0 \\cf0 x\\cf0 "},
    {"ApostropheInsideStringIsText", "\"it's\"", "\\cf4 \"it's\"\\cf0 "},
    {"StartTextCutsWord", "ab'c", R"(\cf0 ab\cf0 \cf4 'c\cf0 )"},
    {"BracesAndSlashSeparators", "{a}/", R"(\cf2 \{\cf0 \cf0 a\cf0 \cf2 \}\cf0 \cf2 /\cf0 )"},
    {"FunctionWord", "x = chrw(65)",
     R"(\cf0 x\cf0  \cf2 =\cf0  \cf3 ChrW\cf0 \cf2 (\cf0 \cf0 65\cf0 \cf2 )\cf0 )"},
    {"XorOnlyAsWholeWord", "a Xor b", R"(\cf0 a\cf0  \cf2 Xor\cf0  \cf0 b\cf0 )"},
    {"LoneLineFeedIsWordCharacter", "a\nb", "\\cf0 a\nb\\cf0 "},
    {"BlankLines", "\r\n\r\n", "\\par \r\n\\par \r\n"},
};

INSTANTIATE_TEST_SUITE_P(Examples, HighlightVBScriptGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HighlightEngine, EmptyBlockGivesEmptyResult)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    useEditorColors(engine);
    EXPECT_EQ(engine.HighlightBlock(QString()), QString());
}

TEST(HighlightEngine, LanguageZeroPassesTextThrough)
{
    HighlightEngine engine;
    const QString block = QStringLiteral("Dim a {\\rtf1 x}\r\n'c");
    EXPECT_EQ(engine.HighlightBlock(block), block);
    engine.setLanguage(1);
    engine.setLanguage(0);
    EXPECT_EQ(engine.HighlightBlock(block), block);
    EXPECT_TRUE(engine.wordTable().empty());
    EXPECT_TRUE(engine.commentTagTable().empty());
}

TEST(HighlightEngine, MarkupLanguageWithEmptyColorEntries)
{
    HighlightEngine engine;
    engine.setLanguage(3);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("<b>x</b>")),
              QStringLiteral(R"({{\colortbl ;}\cf4 <b>\cf0 \cf0 x\cf0 \cf4 </b>\cf0 })"));
    // A lone ">" outside a span is a separator.
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("a>b")),
              QStringLiteral(R"({{\colortbl ;}\cf0 a\cf0 \cf2 >\cf0 \cf0 b\cf0 })"));
}

TEST(HighlightEngine, VBScriptTablesInListOrder)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    const auto &words = engine.wordTable();
    ASSERT_EQ(words.size(), 66u);
    EXPECT_EQ(words.front().word, QStringLiteral("And"));
    EXPECT_EQ(words[22].word, QStringLiteral("Input"));
    EXPECT_EQ(words[22].wordType, 3);
    EXPECT_EQ(words[39].word, QStringLiteral("vbCritical"));
    EXPECT_EQ(words[52].word, QStringLiteral("Xor"));
    EXPECT_EQ(words.back().word, QStringLiteral("&"));
    EXPECT_EQ(words.back().wordType, 2);
    const auto &tags = engine.commentTagTable();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].start, QStringLiteral("\""));
    EXPECT_EQ(tags[0].end, QStringLiteral("\""));
    EXPECT_EQ(tags[1].start, QStringLiteral("'"));
    EXPECT_EQ(tags[1].end, QStringLiteral("\r\n"));
    EXPECT_EQ(engine.compareCase(), 1);
    EXPECT_TRUE(engine.giveCorrectCase());
}

TEST(HighlightEngine, LanguageSwitchesApplyTableSets)
{
    HighlightEngine engine;
    useEditorColors(engine);
    ASSERT_TRUE(engine.setLanguage(1));
    engine.AddWord(QStringLiteral("Foo"), 3);

    // The same value again changes nothing, not even the added word.
    EXPECT_FALSE(engine.setLanguage(1));
    EXPECT_EQ(engine.wordTable().size(), 67u);

    // 2 keeps the tables in force.
    ASSERT_TRUE(engine.setLanguage(2));
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("foo dim")), wrapped(R"(\cf3 Foo\cf0  \cf1 Dim\cf0 )"));

    // 3 leaves no word table, only "<" ">" spans and separators.
    ASSERT_TRUE(engine.setLanguage(3));
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("dim <a> 'x")),
              wrapped(R"(\cf0 dim\cf0  \cf4 <a>\cf0  \cf0 'x\cf0 )"));

    // Back to 1 reloads the VBScript tables (without the added word).
    ASSERT_TRUE(engine.setLanguage(1));
    EXPECT_EQ(engine.wordTable().size(), 66u);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("foo")), wrapped(R"(\cf0 foo\cf0 )"));
}

TEST(HighlightEngine, CaseSettingsSurviveLaterLanguages)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    engine.setLanguage(3);
    engine.setLanguage(5);
    EXPECT_EQ(engine.compareCase(), 1);
    EXPECT_TRUE(engine.giveCorrectCase());
    engine.AddWord(QStringLiteral("Node"), 1);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("NODE")), QStringLiteral(R"({{\colortbl ;}\cf1 Node\cf0 })"));
}

TEST(HighlightEngine, GiveCorrectCaseFalseKeepsBlockSpelling)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    engine.setGiveCorrectCase(false);
    useEditorColors(engine);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("dIM x")), wrapped(R"(\cf1 dIM\cf0  \cf0 x\cf0 )"));
}

TEST(HighlightEngine, CompareCaseZeroMatchesExactSpellingOnly)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    engine.setCompareCase(0);
    useEditorColors(engine);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("dim Dim")), wrapped(R"(\cf0 dim\cf0  \cf1 Dim\cf0 )"));
}

TEST(HighlightEngine, CompareCaseChangeTakesEffectAtNextColouring)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    const QString before = engine.HighlightBlock(QStringLiteral("dim"));
    engine.setCompareCase(0);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("dim")), QStringLiteral(R"({{\colortbl ;}\cf0 dim\cf0 })"));
    engine.setCompareCase(1);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("dim")), before);
}

TEST(HighlightEngine, CustomTablesFirstMatchWinsAndAnyWordType)
{
    HighlightEngine engine;
    engine.setLanguage(7);
    engine.AddWord(QStringLiteral("foo"), 9);
    engine.AddWord(QStringLiteral("foo"), 1);
    engine.AddWord(QStringLiteral("neg"), -1);
    engine.AddWord(QStringLiteral("zero"), 0);
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("foo neg zero Foo")),
              QStringLiteral(R"({{\colortbl ;}\cf9 foo\cf0  \cf-1 neg\cf0  \cf0 zero\cf0  \cf0 Foo\cf0 })"));
}

TEST(HighlightEngine, DelimiterWordBecomesCommentTagPair)
{
    HighlightEngine engine;
    engine.setLanguage(2);
    EXPECT_EQ(engine.AddWord(QStringLiteral("#"), 4), AddResult::Added);
    EXPECT_TRUE(engine.wordTable().empty());
    ASSERT_EQ(engine.commentTagTable().size(), 1u);
    EXPECT_EQ(engine.commentTagTable()[0].start, QStringLiteral("#"));
    EXPECT_EQ(engine.commentTagTable()[0].end, QStringLiteral("#"));
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("a#b#c")),
              QStringLiteral(R"({{\colortbl ;}\cf0 a\cf0 \cf4 #b#\cf0 \cf0 c\cf0 })"));
}

TEST(HighlightEngine, SpanOfLaterPairWithSharedEndRunsToBlockEnd)
{
    HighlightEngine engine;
    engine.setLanguage(1);
    engine.AddCommentTag(QStringLiteral("REM "), QStringLiteral("\r\n"));
    useEditorColors(engine);
    // The first pair whose end is CR LF is the apostrophe's, so the REM span never closes.
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("REM x\r\nDim y")), wrapped(R"(\cf4 REM x\par Dim y\cf0 )"));
}

TEST(HighlightEngine, EndTextOverlappingSeparatorWritesItTwice)
{
    HighlightEngine engine;
    engine.setLanguage(2);
    engine.AddCommentTag(QStringLiteral("<"), QStringLiteral("> "));
    // The span ends with "> "; the space is visited again as a separator after
    // an empty (negative-length) word.
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("<a> b")),
              QStringLiteral(R"({{\colortbl ;}\cf4 <a> \cf0  \cf0 b\cf0 })"));
}

TEST(HighlightEngine, EndTextsAreWrittenUnescaped)
{
    HighlightEngine engine;
    engine.setLanguage(2);
    engine.AddCommentTag(QStringLiteral("["), QStringLiteral("}"));
    engine.AddCommentTag(QStringLiteral("|"), QStringLiteral("\t"));
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("[a{}|b\tc")),
              QStringLiteral("{{\\colortbl ;}\\cf4 [a\\{}\\cf0 \\cf4 |b\\tab \\cf0 \\cf0 c\\cf0 }"));
}

TEST(HighlightEngine, EmptyStartTextOpensEverywhere)
{
    HighlightEngine engine;
    engine.setLanguage(2);
    engine.AddCommentTag(QString(), QStringLiteral("x"));
    EXPECT_EQ(engine.HighlightBlock(QStringLiteral("ab")), QStringLiteral(R"({{\colortbl ;}\cf4 ab\cf0 })"));
}

TEST(HighlightEngine, AddWordOverflowLeavesTableUnchanged)
{
    HighlightEngine engine;
    for (int i = 0; i < HighlightEngine::kMaxWords; ++i)
        ASSERT_EQ(engine.AddWord(QStringLiteral("w"), 1), AddResult::Added);
    EXPECT_EQ(engine.AddWord(QStringLiteral("last"), 1), AddResult::Overflow);
    EXPECT_EQ(engine.wordTable().size(), size_t(HighlightEngine::kMaxWords));

    for (int i = 0; i < HighlightEngine::kMaxCommentTags; ++i)
        ASSERT_EQ(engine.AddCommentTag(QStringLiteral("a"), QStringLiteral("b")), AddResult::Added);
    EXPECT_EQ(engine.AddCommentTag(QStringLiteral("c"), QStringLiteral("d")), AddResult::Overflow);
    EXPECT_EQ(engine.AddWord(QStringLiteral("\""), 4), AddResult::Overflow);
    EXPECT_EQ(engine.commentTagTable().size(), size_t(HighlightEngine::kMaxCommentTags));
}

struct ColorCase {
    quint32 ole;
    const char *entry;
};

class HighlightColorEntry : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HighlightColorEntry, TranslatesOleColor)
{
    HighlightEngine engine;
    EXPECT_EQ(engine.BuildColorEntry(GetParam().ole).toStdString(), std::string(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(Colors, HighlightColorEntry,
                         ::testing::Values(ColorCase{0x808000, R"(\red0\green128\blue128;)"},
                                           ColorCase{0x123456, R"(\red86\green52\blue18;)"},
                                           ColorCase{0x02010203, R"(\red3\green2\blue1;)"},
                                           ColorCase{0x80000008, R"(\red0\green0\blue0;)"},
                                           ColorCase{0x80000011, R"(\red109\green109\blue109;)"},
                                           // untranslatable: palette index, unassigned and
                                           // out-of-range system indexes, other top bytes
                                           ColorCase{0x01000004, R"(\red255\green255\blue255;)"},
                                           ColorCase{0x80000019, R"(\red255\green255\blue255;)"},
                                           ColorCase{0x80000100, R"(\red255\green255\blue255;)"},
                                           ColorCase{0x40FF0000, R"(\red255\green255\blue255;)"}),
                         [](const auto &info) { return "Ole" + QString::number(info.param.ole, 16).toStdString(); });

TEST(HighlightEngine, SystemColorsComeFromTheInstalledLookup)
{
    HighlightEngine engine;
    engine.setSystemColorLookup([](quint8 index) -> std::optional<quint32> {
        if (index == 5)
            return platform::oleRgb(1, 2, 3);
        return std::nullopt;
    });
    engine.setKeywordColor(0x80000005);
    EXPECT_EQ(engine.keywordEntry(), QStringLiteral(R"(\red1\green2\blue3;)"));
    EXPECT_EQ(engine.keywordColor(), 0x80000005u);
    engine.setKeywordColor(0x80000008);
    EXPECT_EQ(engine.keywordEntry(), QStringLiteral(R"(\red255\green255\blue255;)"));
}

QString randomBlock(QRandomGenerator &rng, const QStringList &pieces, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += pieces[rng.bounded(int(pieces.size()))];
    return s;
}

TEST(HighlightEngine, AgreesWithLiteralAlgorithmOnRandomBlocks)
{
    const QStringList pieces = {"dim", "DIM", "x", " ", "\r\n", "\r", "\n", "\t", "\"", "'", "<", ">", "=",
                                "{", "}", "\\", "(", ")", "&", "Xor", "msgbox", "REM ", "#", "-", "+", "*",
                                "/", "a.b", "9", "\u00e9t\u00c9", "<>", "<=", "End", "x\r\n",
                                QString::fromUtf8("\xf0\x90\x90\x80"), QString::fromUtf8("\xf0\x90\x90\xa8")};
    QRandomGenerator rng(12345);

    struct Setup {
        const char *name;
        void (*apply)(HighlightEngine &);
    };
    const Setup setups[] = {
        {"vbscript", [](HighlightEngine &e) { e.setLanguage(1); useEditorColors(e); }},
        {"vbscript-custom-words", [](HighlightEngine &e) {
             e.setLanguage(1);
             e.setLanguage(2);
             e.AddWord(QString::fromUtf8("\xf0\x90\x90\x80"), 3);
             e.AddWord("\u00c9T\u00c9", 7);
         }},
        {"vbscript-exact", [](HighlightEngine &e) { e.setLanguage(1); e.setCompareCase(0); e.setGiveCorrectCase(false); }},
        {"markup", [](HighlightEngine &e) { e.setLanguage(3); }},
        {"custom", [](HighlightEngine &e) {
             e.setLanguage(1);
             e.setLanguage(4);
             e.AddCommentTag("REM ", "\r\n");
             e.AddCommentTag("<", "> ");
             e.AddCommentTag("#", "\"");
             e.AddWord("x#", 4); // a string of its own, which a line end closes too
             e.AddWord("x", 7);
             e.AddWord("é", 3);
             e.AddWord(QString::fromUtf8("\xf0\x90\x90\x80"), 2); // a letter outside the BMP
             e.AddWord("", 1);
         }},
        {"empty-texts", [](HighlightEngine &e) {
             e.setLanguage(9);
             e.AddCommentTag("'", "");
             e.AddCommentTag("", "x");
         }},
    };
    for (const Setup &setup : setups) {
        HighlightEngine engine;
        setup.apply(engine);
        const highlight::LiteralHighlighter literal{engine};
        for (int round = 0; round < 400; ++round) {
            const QString block = randomBlock(rng, pieces, rng.bounded(1, 24));
            ASSERT_EQ(engine.HighlightBlock(block).toStdString(), literal.run(block).toStdString())
                << setup.name << " block: " << block.toStdString();
        }
    }
}

} // namespace
