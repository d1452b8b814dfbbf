#pragma once

// The colouring engine: plain source text in, an RTF fragment with coloured
// pieces out.
//
// The engine is driven by three tables. `WordTable` gives the colour index of
// each known word, `CommentTagTable` the pairs of texts that open and close a
// span (a comment or a string), and `SeparatorTable` the fixed texts that end a
// word. A block is read one position at a time: outside a span, the first pair
// whose start text stands at the position opens a span, else the first
// separator there ends the pending word; inside a span, the span closes only
// where the first pair (in table order) whose end text stands there is the pair
// that opened it; a string span also ends where its line does (CommentTag).
// Every position is visited, including the second character of a two-character
// separator or tag, which is why "<=" arrives as two separators and a CR LF is
// followed by a visit of its LF.
//
// The output is exact to the character, since hosts store and compare the
// fragments: "\cfN " before each coloured piece, "\cf0 " after it, "\par "
// plus CR LF for line breaks, a colour table of four entries in front.
//
// Speed: instead of comparing every position with every table text, the
// tables are indexed by their first character once after each change (a
// bitmap says which characters can begin anything at all), and words are
// looked up through lists keyed by their first character. Both keep the table
// order, so the first match is still the one the scan would find.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "platform/olecolor.h"

namespace highlight {

struct WordEntry {
    QString word;
    qint32 wordType = 0;
};

struct CommentTag {
    QString start;
    QString end;
    // A string's pair opens and closes with the same text (AddWord with the
    // delimiter type makes one). VBScript strings never span lines, so a string
    // span also ends at the first CR or LF, closed or not: a quote left open
    // must not turn the following lines inside out.
    bool isString() const { return !start.isEmpty() && start == end; }
};

// The Language values with a table set of their own. Any other value keeps the
// tables in force, for hosts that build their own with AddWord/AddCommentTag.
enum class LanguageTables : qint32 { None = 0, VBScript = 1, Markup = 3 };

// Result of adding a table entry.
enum class AddResult { Added, Overflow };

class HighlightEngine
{
public:
    static constexpr int kMaxWords = 32767;
    static constexpr int kMaxCommentTags = 255;
    // WordType values with a colour entry of their own.
    static constexpr qint32 kKeyword = 1;
    static constexpr qint32 kOperator = 2;
    static constexpr qint32 kFunction = 3;
    static constexpr qint32 kDelimiter = 4;

    HighlightEngine();
    ~HighlightEngine();
    HighlightEngine(const HighlightEngine &) = delete;
    HighlightEngine &operator=(const HighlightEngine &) = delete;

    // The coloured fragment of `block`; `block` itself with Language 0; "" when
    // the block yields nothing.
    QString HighlightBlock(const QString &block) const;

    // Appends a word. WordType 4 (string delimiter) becomes a comment-tag pair
    // with the word as start and end. Overflow past kMaxWords entries (or
    // kMaxCommentTags pairs) leaves the tables unchanged.
    AddResult AddWord(const QString &word, qint32 wordType);
    AddResult AddCommentTag(const QString &start, const QString &end);

    // Sets the table set for a Language value. Returns false, and changes
    // nothing, when the value is the one in force.
    bool setLanguage(qint32 language);
    qint32 language() const { return m_language; }

    // The four colours (OLE colours). Each rebuilds its colour-table entry.
    void setKeywordColor(quint32 oleColor);
    void setOperatorColor(quint32 oleColor);
    void setFunctionColor(quint32 oleColor);
    void setDelimiterColor(quint32 oleColor);
    quint32 keywordColor() const { return m_keywordColor; }
    quint32 operatorColor() const { return m_operatorColor; }
    quint32 functionColor() const { return m_functionColor; }
    quint32 delimiterColor() const { return m_delimiterColor; }

    // 0 compares words exactly, 1 without regard to case. Other values compare
    // exactly, as 0 does.
    void setCompareCase(qint32 mode) { m_compareCase = mode; }
    qint32 compareCase() const { return m_compareCase; }
    // True writes a recognised word as the table has it, False as the block has it.
    void setGiveCorrectCase(bool on) { m_giveCorrectCase = on; }
    bool giveCorrectCase() const { return m_giveCorrectCase; }

    // How system colours (top bit set) are resolved; the default uses a fixed
    // classic theme. A widget host installs one that reads its palette.
    void setSystemColorLookup(platform::SystemColorLookup lookup) { m_systemColors = std::move(lookup); }

    // "\redR\greenG\blueB;" for an OLE colour; white when it cannot be translated.
    QString BuildColorEntry(quint32 oleColor) const;

    // The tables, for hosts and tests.
    const std::vector<WordEntry> &wordTable() const { return m_words; }
    const std::vector<CommentTag> &commentTagTable() const { return m_tags; }
    static const std::array<QString, 15> &separatorTable();
    QString keywordEntry() const { return m_keywordEntry; }
    QString operatorEntry() const { return m_operatorEntry; }
    QString functionEntry() const { return m_functionEntry; }
    QString delimiterEntry() const { return m_delimiterEntry; }

    void LoadVBScriptTables();
    void clearTables();

private:
    struct Index;

    const Index &index() const;
    void invalidateIndex();

    enum class TagSide { Start, End };
    int findTag(QStringView text, qsizetype at, TagSide side) const;
    int findWord(QStringView word) const; // index into WordTable, or -1
    int lookupKey(QStringView key) const;

    class Writer;
    void appendColorWord(Writer &out, QStringView word) const;
    void appendEmitWord(Writer &out, QStringView text, qsizetype from, qsizetype to, QStringView separator) const;
    static void appendEmitSpan(Writer &out, QStringView spanText, QStringView endText);

    std::vector<WordEntry> m_words;
    std::vector<CommentTag> m_tags;
    qint32 m_language = 0;
    qint32 m_compareCase = 0;
    bool m_giveCorrectCase = false;
    quint32 m_keywordColor = 0;
    quint32 m_operatorColor = 0;
    quint32 m_functionColor = 0;
    quint32 m_delimiterColor = 0;
    QString m_keywordEntry;
    QString m_operatorEntry;
    QString m_functionEntry;
    QString m_delimiterEntry;
    platform::SystemColorLookup m_systemColors;
    // Built on first use after a table change; shared by all const calls.
    mutable std::unique_ptr<Index> m_index;
};

} // namespace highlight
