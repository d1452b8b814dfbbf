#include "highlightengine.h"

#include <QHash>

#include <climits>

namespace highlight {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The words of the VBScript table set, in the order they are added.
struct SeedWord {
    const char *word;
    qint32 type;
};

constexpr SeedWord kVBScriptWords[] = {
    {"And", 1}, {"Case", 1}, {"Dim", 1}, {"Do", 1}, {"Else", 1}, {"ElseIf", 1},
    {"End", 1}, {"False", 1}, {"If", 1}, {"Loop", 1}, {"Next", 1}, {"Not", 1},
    {"Or", 1}, {"Private", 1}, {"Public", 1}, {"Select", 1}, {"Set", 1}, {"Sub", 1},
    {"Then", 1}, {"True", 1}, {"Nothing", 1}, {"To", 1},
    {"Input", 3}, {"MsgBox", 3}, {"CreateObject", 3}, {"Chr", 3}, {"ChrB", 3},
    {"ChrW", 3}, {"Date", 3}, {"Time", 3}, {"HEX", 3}, {"InStr", 3}, {"InStrB", 3},
    {"Left", 3}, {"Len", 3}, {"Mid", 3}, {"RGB", 3}, {"Right", 3}, {"Rnd", 3},
    {"vbCritical", 1}, {"vbExlamation", 1}, {"vbQuestion", 1}, {"vbYesNo", 1},
    {"vbOkOnly", 1}, {"vbBlack", 1}, {"vbWhite", 1}, {"vbBlue", 1}, {"vbCyan", 1},
    {"vbGreen", 1}, {"vbMagenta", 1}, {"vbRed", 1}, {"vbYellow", 1},
    {"Xor", 2}, {"=", 2}, {">", 2}, {"<", 2}, {"<=", 2}, {">=", 2}, {"=<", 2},
    {"=>", 2}, {"+", 2}, {"-", 2}, {"/", 2}, {"*", 2}, {"<>", 2}, {"&", 2},
    {"\"", 4},
};

constexpr QStringView kCf0 = u"\\cf0 ";
constexpr quint8 kSeparatorUnit = 1;
constexpr quint8 kStartUnit = 2;
constexpr quint8 kEndUnit = 4;
constexpr quint8 kLineEndUnit = 8; // CR or LF, where a string span ends

char16_t foldChar(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

} // namespace

// First-character indexes of the tables, and a hash of the word table.
// Tag lists hold table indexes in ascending order, so walking a list and
// stopping at the first match keeps table order. The word hash maps a word (or
// its case-folded form, when words compare without regard to case) to the
// first entry with that key, which is the entry a linear scan would find.
struct HighlightEngine::Index {
    // Per UTF-16 unit: may it begin a separator, a start text, an end text?
    // Units with none of these do nothing at all, whatever the state.
    std::vector<quint8> charClass = std::vector<quint8>(65536, 0);
    // By pair: is it a string (start and end the same text)? A string ends at
    // the end of its line, closed or not.
    std::vector<bool> isString;
    int firstEmptyStart = INT_MAX; // a pair with an empty start matches everywhere
    int firstEmptyEnd = INT_MAX;
    QHash<char16_t, std::vector<int>> startsByChar;
    QHash<char16_t, std::vector<int>> endsByChar;

    bool foldedKeys = false;           // built for CompareCase 1
    std::bitset<65536> wordFirstChars; // first characters of the keys
    qsizetype maxWordLength = 0;
    std::vector<QString> keys;         // by word index: the word, folded when foldedKeys
    std::vector<int> wordSlots;        // open addressing: word index or -1
    std::vector<size_t> slotHashes;
    size_t mask = 0;
    std::vector<QString> written;      // by word index: "\cfN ", the table's word, "\cf0 "
    std::vector<QString> prefixes;     // by word index: "\cfN "
};

// The output buffer. Appending goes through a raw pointer with one capacity
// check per piece, which matters at several million small pieces a second.
class HighlightEngine::Writer
{
public:
    explicit Writer(qsizetype expected)
    {
        m_buffer.resize(std::max<qsizetype>(expected, 256));
        m_begin = reinterpret_cast<char16_t *>(m_buffer.data());
        m_at = m_begin;
        m_end = m_begin + m_buffer.size();
    }

    void append(QStringView piece)
    {
        const qsizetype n = piece.size();
        if (m_end - m_at < n)
            grow(n);
        const char16_t *from = piece.utf16();
        for (qsizetype i = 0; i < n; ++i)
            m_at[i] = from[i];
        m_at += n;
    }
    void append(char16_t c)
    {
        if (m_at == m_end)
            grow(1);
        *m_at++ = c;
    }
    Writer &operator+=(QStringView piece)
    {
        append(piece);
        return *this;
    }
    Writer &operator+=(const QString &piece)
    {
        append(QStringView(piece));
        return *this;
    }
    Writer &operator+=(char16_t c)
    {
        append(c);
        return *this;
    }

    qsizetype size() const { return m_at - m_begin; }
    QString take()
    {
        m_buffer.resize(size());
        return std::move(m_buffer);
    }

private:
    void grow(qsizetype needed)
    {
        const qsizetype used = size();
        m_buffer.resize(std::max(m_buffer.size() * 2, used + needed));
        m_begin = reinterpret_cast<char16_t *>(m_buffer.data());
        m_at = m_begin + used;
        m_end = m_begin + m_buffer.size();
    }

    QString m_buffer;
    char16_t *m_begin = nullptr;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
};

HighlightEngine::HighlightEngine() = default;
HighlightEngine::~HighlightEngine() = default;

void HighlightEngine::invalidateIndex()
{
    m_index.reset();
}

const std::array<QString, 15> &HighlightEngine::separatorTable()
{
    static const std::array<QString, 15> table = {
        QStringLiteral(" "), kCrLf, QStringLiteral("\t"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
        QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("\\"), QStringLiteral("/"),
        QStringLiteral("{"), QStringLiteral("}"),
    };
    return table;
}

AddResult HighlightEngine::AddWord(const QString &word, qint32 wordType)
{
    if (wordType == kDelimiter)
        return AddCommentTag(word, word);
    if (m_words.size() >= size_t(kMaxWords))
        return AddResult::Overflow;
    m_words.push_back({word, wordType});
    invalidateIndex();
    return AddResult::Added;
}

AddResult HighlightEngine::AddCommentTag(const QString &start, const QString &end)
{
    if (m_tags.size() >= size_t(kMaxCommentTags))
        return AddResult::Overflow;
    m_tags.push_back({start, end});
    invalidateIndex();
    return AddResult::Added;
}

void HighlightEngine::clearTables()
{
    m_words.clear();
    m_tags.clear();
    invalidateIndex();
}

void HighlightEngine::LoadVBScriptTables()
{
    clearTables();
    for (const SeedWord &seed : kVBScriptWords)
        AddWord(QString::fromLatin1(seed.word), seed.type);
    m_compareCase = 1;
    AddCommentTag(QStringLiteral("'"), kCrLf);
    m_giveCorrectCase = true;
}

bool HighlightEngine::setLanguage(qint32 language)
{
    if (language == m_language)
        return false;
    switch (language) {
    case qint32(LanguageTables::None):
        clearTables();
        break;
    case qint32(LanguageTables::VBScript):
        LoadVBScriptTables();
        break;
    case qint32(LanguageTables::Markup):
        clearTables();
        AddCommentTag(QStringLiteral("<"), QStringLiteral(">"));
        break;
    default:
        break; // the host builds its own tables on top of those in force
    }
    m_language = language;
    return true;
}

QString HighlightEngine::BuildColorEntry(quint32 oleColor) const
{
    const quint32 rgb = platform::translateOleColor(oleColor, m_systemColors).value_or(0xFFFFFFFFu);
    return QStringLiteral("\\red%1\\green%2\\blue%3;")
        .arg(rgb & 0xFFu)
        .arg((rgb >> 8) & 0xFFu)
        .arg((rgb >> 16) & 0xFFu);
}

void HighlightEngine::setKeywordColor(quint32 oleColor)
{
    m_keywordColor = oleColor;
    m_keywordEntry = BuildColorEntry(oleColor);
}

void HighlightEngine::setOperatorColor(quint32 oleColor)
{
    m_operatorColor = oleColor;
    m_operatorEntry = BuildColorEntry(oleColor);
}

void HighlightEngine::setFunctionColor(quint32 oleColor)
{
    m_functionColor = oleColor;
    m_functionEntry = BuildColorEntry(oleColor);
}

void HighlightEngine::setDelimiterColor(quint32 oleColor)
{
    m_delimiterColor = oleColor;
    m_delimiterEntry = BuildColorEntry(oleColor);
}

const HighlightEngine::Index &HighlightEngine::index() const
{
    if (m_index && m_index->foldedKeys == (m_compareCase == 1))
        return *m_index;
    auto ix = std::make_unique<Index>();
    ix->isString.resize(m_tags.size());
    for (int t = 0; t < int(m_tags.size()); ++t) {
        const CommentTag &tag = m_tags[size_t(t)];
        if (tag.isString()) {
            ix->isString[size_t(t)] = true;
            ix->charClass[u'\r'] |= kLineEndUnit;
            ix->charClass[u'\n'] |= kLineEndUnit;
        }
        if (tag.start.isEmpty()) {
            ix->firstEmptyStart = std::min(ix->firstEmptyStart, t);
        } else {
            ix->charClass[tag.start.at(0).unicode()] |= kStartUnit;
            ix->startsByChar[tag.start.at(0).unicode()].push_back(t);
        }
        if (tag.end.isEmpty()) {
            ix->firstEmptyEnd = std::min(ix->firstEmptyEnd, t);
        } else {
            ix->charClass[tag.end.at(0).unicode()] |= kEndUnit;
            ix->endsByChar[tag.end.at(0).unicode()].push_back(t);
        }
    }
    for (const QString &separator : separatorTable())
        ix->charClass[separator.at(0).unicode()] |= kSeparatorUnit;
    ix->foldedKeys = m_compareCase == 1;
    const size_t wordCount = m_words.size();
    size_t capacity = 16;
    while (capacity < wordCount * 2)
        capacity *= 2;
    ix->mask = capacity - 1;
    ix->wordSlots.assign(capacity, -1);
    ix->slotHashes.assign(capacity, 0);
    ix->keys.resize(wordCount);
    ix->written.resize(wordCount);
    ix->prefixes.resize(wordCount);
    for (size_t w = 0; w < wordCount; ++w) {
        const WordEntry &entry = m_words[w];
        ix->prefixes[w] = QLatin1String("\\cf") + QString::number(entry.wordType) + QLatin1Char(' ');
        ix->written[w] = ix->prefixes[w] + entry.word + QLatin1String("\\cf0 ");
        if (entry.word.isEmpty())
            continue; // never equal to a word of at least one character
        ix->keys[w] = ix->foldedKeys ? entry.word.toCaseFolded() : entry.word;
        const QString &key = ix->keys[w];
        ix->wordFirstChars.set(key.at(0).unicode());
        ix->maxWordLength = std::max(ix->maxWordLength, key.size());
        const size_t hash = qHash(QStringView(key));
        size_t slot = hash & ix->mask;
        bool seen = false;
        while (ix->wordSlots[slot] >= 0) {
            if (ix->slotHashes[slot] == hash && ix->keys[size_t(ix->wordSlots[slot])] == key) {
                seen = true; // an earlier entry with the same key wins
                break;
            }
            slot = (slot + 1) & ix->mask;
        }
        if (!seen) {
            ix->wordSlots[slot] = int(w);
            ix->slotHashes[slot] = hash;
        }
    }
    m_index = std::move(ix);
    return *m_index;
}

// The first pair (table order) whose start (or end) text stands at `at`, or -1.
int HighlightEngine::findTag(QStringView text, qsizetype at, TagSide side) const
{
    const Index &ix = *m_index;
    const bool start = side == TagSide::Start;
    int best = start ? ix.firstEmptyStart : ix.firstEmptyEnd;
    const char16_t c = text[at].unicode();
    if (ix.charClass[c] & (start ? kStartUnit : kEndUnit)) {
        const QStringView rest = text.mid(at);
        for (int t : *(start ? ix.startsByChar : ix.endsByChar).constFind(c)) {
            if (t > best)
                break;
            const CommentTag &tag = m_tags[size_t(t)];
            if (rest.startsWith(start ? tag.start : tag.end)) {
                best = t;
                break;
            }
        }
    }
    return best == INT_MAX ? -1 : best;
}

int HighlightEngine::findWord(QStringView word) const
{
    const Index &ix = *m_index;
    if (word.size() > ix.maxWordLength)
        return -1;
    if (!ix.foldedKeys)
        return ix.wordFirstChars.test(word[0].unicode()) ? lookupKey(word) : -1;
    // Keys are at most maxWordLength long, so most words fit the buffer.
    // Characters outside the BMP fold as pairs, which the string does whole.
    char16_t buffer[64];
    const auto foldWhole = [&] {
        const QString folded = word.toString().toCaseFolded();
        return lookupKey(QStringView(folded));
    };
    if (word.size() > qsizetype(std::size(buffer)) || word[0].isSurrogate())
        return foldWhole();
    buffer[0] = foldChar(word[0].unicode());
    if (!ix.wordFirstChars.test(buffer[0]))
        return -1;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (word[i].isSurrogate())
            return foldWhole();
        buffer[i] = foldChar(word[i].unicode());
    }
    return lookupKey(QStringView(buffer, word.size()));
}

int HighlightEngine::lookupKey(QStringView key) const
{
    const Index &ix = *m_index;
    const size_t hash = qHash(key);
    size_t slot = hash & ix.mask;
    while (ix.wordSlots[slot] >= 0) {
        if (ix.slotHashes[slot] == hash && ix.keys[size_t(ix.wordSlots[slot])] == key)
            return ix.wordSlots[slot];
        slot = (slot + 1) & ix.mask;
    }
    return -1;
}

void HighlightEngine::appendColorWord(Writer &out, QStringView word) const
{
    const int w = findWord(word);
    if (w >= 0 && m_giveCorrectCase) {
        out += m_index->written[size_t(w)];
        return;
    }
    out += w >= 0 ? QStringView(m_index->prefixes[size_t(w)]) : kCf0;
    out += word;
    out += kCf0;
}

// The pending word text[from, to) (empty when to <= from) and the separator that
// ends it.
void HighlightEngine::appendEmitWord(Writer &out, QStringView text, qsizetype from, qsizetype to,
                                     QStringView separator) const
{
    if (to > from)
        appendColorWord(out, text.mid(from, to - from));
    if (separator.isEmpty())
        return;
    if (separator.size() == 1) {
        switch (separator[0].unicode()) {
        case u' ': out += u' '; return;
        case u'\t': out += QStringView(u"\\tab "); return;
        case u'\\': out += QStringView(u"\\cf2 \\\\\\cf0 "); return;
        case u'{': out += QStringView(u"\\cf2 \\{\\cf0 "); return;
        case u'}': out += QStringView(u"\\cf2 \\}\\cf0 "); return;
        default: break;
        }
    } else if (separator == u"\r\n") {
        out += QStringView(u"\\par \r\n");
        return;
    }
    out += QStringView(u"\\cf2 ");
    out += separator;
    out += kCf0;
}

void HighlightEngine::appendEmitSpan(Writer &out, QStringView spanText, QStringView endText)
{
    out += QStringView(u"\\cf4 ");
    const qsizetype n = spanText.size();
    qsizetype plainFrom = 0; // start of the run of characters copied as they are
    for (qsizetype i = 0; i < n; ++i) {
        QStringView escaped;
        qsizetype consumed = 1;
        switch (spanText[i].unicode()) {
        case u'\\': escaped = u"\\\\"; break;
        case u'{': escaped = u"\\{"; break;
        case u'}': escaped = u"\\}"; break;
        case u'\r':
            if (i + 1 < n && spanText[i + 1] == u'\n') {
                escaped = u"\\par ";
                consumed = 2;
            }
            break;
        default: break;
        }
        if (escaped.isEmpty())
            continue;
        out += spanText.mid(plainFrom, i - plainFrom);
        out += escaped;
        i += consumed - 1;
        plainFrom = i + 1;
    }
    out += spanText.mid(plainFrom);
    if (endText == u"\r\n")
        out += QStringView(u"\\par\r\n");
    else if (endText == u"\t")
        out += QStringView(u"\\tab ");
    else
        out += endText;
    out += kCf0;
}

namespace {

// The first separator of the table that stands at `at`, or an empty view.
QStringView separatorAt(const QChar *d, qsizetype at, qsizetype n)
{
    const auto &table = HighlightEngine::separatorTable();
    switch (d[at].unicode()) {
    case u' ': return table[0];
    case u'\r': return (at + 1 < n && d[at + 1] == u'\n') ? QStringView(table[1]) : QStringView();
    case u'\t': return table[2];
    case u'(': return table[3];
    case u')': return table[4];
    case u'=': return table[5];
    case u'+': return table[6];
    case u'-': return table[7];
    case u'*': return table[8];
    case u'>': return table[9];
    case u'<': return table[10];
    case u'\\': return table[11];
    case u'/': return table[12];
    case u'{': return table[13];
    case u'}': return table[14];
    default: return {};
    }
}

} // namespace

QString HighlightEngine::HighlightBlock(const QString &block) const
{
    if (m_language == qint32(LanguageTables::None))
        return block;

    const Index &ix = index();
    const QStringView text(block);
    const QChar *d = block.constData();
    const qsizetype n = block.size();
    const quint8 *charClass = ix.charClass.data();
    const bool emptyStartExists = ix.firstEmptyStart != INT_MAX;
    const bool emptyEndExists = ix.firstEmptyEnd != INT_MAX;
    const bool skipQuietUnits = !emptyStartExists && !emptyEndExists;

    // The colour table goes in front; if nothing follows it the result is "".
    Writer body(n * 4 + 128);
    body += QStringView(u"{{\\colortbl ;");
    body += m_keywordEntry;
    body += m_operatorEntry;
    body += m_functionEntry;
    body += m_delimiterEntry;
    body += u'}';
    const qsizetype headerSize = body.size();
    qsizetype wordStart = 0;
    qsizetype spanStart = 0;
    int open = -1;

    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        const quint8 unitClass = charClass[c];
        if (skipQuietUnits && unitClass == 0)
            continue;
        if (open >= 0 && (unitClass & kLineEndUnit) && (c == u'\r' || c == u'\n') && ix.isString[size_t(open)]) {
            // The line break is not part of the string: it is read as text
            // outside any span, as on a line whose string was closed.
            appendEmitSpan(body, text.mid(spanStart, i - spanStart), QStringView());
            open = -1;
            wordStart = i;
        }
        if (open < 0) {
            if (emptyStartExists || (unitClass & kStartUnit)) {
                const int t = findTag(text, i, TagSide::Start);
                if (t >= 0) {
                    appendEmitWord(body, text, wordStart, i, QStringView());
                    spanStart = i;
                    open = t;
                    continue;
                }
            }
            if (unitClass & kSeparatorUnit) {
                const QStringView separator = separatorAt(d, i, n);
                if (!separator.isEmpty()) {
                    appendEmitWord(body, text, wordStart, i, separator);
                    wordStart = i + separator.size();
                }
            }
        } else if (emptyEndExists || (unitClass & kEndUnit)) {
            const int t = findTag(text, i, TagSide::End);
            if (t == open) {
                const QString &end = m_tags[size_t(t)].end;
                appendEmitSpan(body, text.mid(spanStart, i - spanStart), end);
                open = -1;
                wordStart = i + end.size();
            }
        }
    }
    if (open >= 0)
        appendEmitSpan(body, text.mid(spanStart), QStringView());
    else if (wordStart < n)
        appendColorWord(body, text.mid(wordStart));

    if (body.size() == headerSize)
        return QString();
    body += u'}';
    return body.take();
}

} // namespace highlight
