#include "codehighlight.h"

#include "linebreaks.h"
#include "platform/palettecolors.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"

#include <QFile>
#include <QResizeEvent>
#include <QTextCursor>

#include <cstdlib>

namespace highlight {

namespace {

// The character codes that begin an entry of the separator table.
bool isSeparatorKey(int keyAscii)
{
    for (const QString &separator : HighlightEngine::separatorTable()) {
        if (separator.at(0).unicode() == keyAscii)
            return true;
    }
    return false;
}

} // namespace

CodeHighlight::CodeHighlight(QWidget *parent) : QWidget(parent)
{
    m_engine.setSystemColorLookup(platform::applicationPaletteColors());
    m_rich = new RichTextSurface(this);
    m_rich->setObjectName(QStringLiteral("rich"));
    setFocusProxy(m_rich);
    m_backColor = kDefaultBackColor;

    connect(m_rich, &RichTextSurface::selChange, this, &CodeHighlight::onRichSelChange);
    connect(m_rich, &RichTextSurface::keyDown, this, &CodeHighlight::onRichKeyDown);
    connect(m_rich, &RichTextSurface::keyPress, this, &CodeHighlight::onRichKeyPress);
    // The rest goes to the host as it comes, with the same argument variables.
    connect(m_rich, &RichTextSurface::change, this, &CodeHighlight::Change);
    connect(m_rich, &RichTextSurface::click, this, &CodeHighlight::Click);
    connect(m_rich, &RichTextSurface::dblClick, this, &CodeHighlight::DblClick);
    connect(m_rich, &RichTextSurface::keyUp, this, &CodeHighlight::KeyUp);
    connect(m_rich, &RichTextSurface::mouseDown, this, &CodeHighlight::MouseDown);
    connect(m_rich, &RichTextSurface::mouseMove, this, &CodeHighlight::MouseMove);
    connect(m_rich, &RichTextSurface::mouseUp, this, &CodeHighlight::MouseUp);
    connect(m_rich, &RichTextSurface::oleCompleteDrag, this, &CodeHighlight::OLECompleteDrag);
    connect(m_rich, &RichTextSurface::oleDragDrop, this, &CodeHighlight::OLEDragDrop);
    connect(m_rich, &RichTextSurface::oleDragOver, this, &CodeHighlight::OLEDragOver);
    connect(m_rich, &RichTextSurface::oleGiveFeedback, this, &CodeHighlight::OLEGiveFeedback);
    connect(m_rich, &RichTextSurface::oleSetData, this, &CodeHighlight::OLESetData);
    connect(m_rich, &RichTextSurface::oleStartDrag, this, &CodeHighlight::OLEStartDrag);
    connect(m_rich, &RichTextSurface::validate, this, &CodeHighlight::Validate);
}

void CodeHighlight::resizeEvent(QResizeEvent *event)
{
    m_rich->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

PlainWithColors CodeHighlight::fragmentContent(const QString &fragment) const
{
    // With Language 0 the engine hands the text back as it is: it is shown as
    // text even when it happens to look like RTF.
    if (m_engine.language() == 0)
        return plainFragment(fragment);
    return readRtfFragment(fragment);
}

// ----- properties ---------------------------------------------------------------

QString CodeHighlight::Text() const
{
    return m_rich->text();
}

void CodeHighlight::setText(const QString &text)
{
    m_rich->setContent(fragmentContent(m_engine.HighlightBlock(withCrLfLineBreaks(text))));
    emit propertyChanged(QStringLiteral("Text"));
}

void CodeHighlight::setLanguage(qint32 language)
{
    if (!m_engine.setLanguage(language))
        return;
    // The text is taken out and put back coloured by the new tables. The
    // characters stay (but for the case of recognised words), so this is a
    // re-colouring and not a step of the undo history.
    const QString text = m_rich->text();
    QTextCursor all = m_rich->textCursor();
    all.select(QTextCursor::Document);
    m_rich->setTextCursor(all);
    m_rich->replaceSelection(fragmentContent(m_engine.HighlightBlock(text)), UndoMode::JoinPrevious);
    emit propertyChanged(QStringLiteral("Language"));
}

void CodeHighlight::setHighlightCode(qint32 value)
{
    m_highlightCode = value;
    emit propertyChanged(QStringLiteral("HighlightCode"));
}

void CodeHighlight::setKeywordColor(quint32 oleColor)
{
    m_engine.setKeywordColor(oleColor);
    emit propertyChanged(QStringLiteral("KeywordColor"));
}

void CodeHighlight::setOperatorColor(quint32 oleColor)
{
    m_engine.setOperatorColor(oleColor);
    emit propertyChanged(QStringLiteral("OperatorColor"));
}

void CodeHighlight::setDelimiterColor(quint32 oleColor)
{
    m_engine.setDelimiterColor(oleColor);
    emit propertyChanged(QStringLiteral("DelimiterColor"));
}

void CodeHighlight::setFunctionColor(quint32 oleColor)
{
    m_engine.setFunctionColor(oleColor);
    emit propertyChanged(QStringLiteral("FunctionColor"));
}

void CodeHighlight::setForeColor(quint32 oleColor)
{
    m_foreColor = oleColor;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void CodeHighlight::applyBackColor(quint32 oleColor)
{
    m_backColor = oleColor;
    const QColor color = platform::colorFromOle(oleColor);
    m_rich->setBackgroundColor(color.isValid() ? color : QColor(Qt::white));
}

void CodeHighlight::setBackColor(quint32 oleColor)
{
    applyBackColor(oleColor);
    emit propertyChanged(QStringLiteral("BackColor"));
}

QFont CodeHighlight::Font() const
{
    return m_rich->font();
}

void CodeHighlight::setTextFont(const QFont &font)
{
    m_rich->setFont(font);
}

// ----- selection and lines ------------------------------------------------------------

QString CodeHighlight::SelText() const
{
    return m_rich->selText();
}

void CodeHighlight::setSelText(const QString &text)
{
    m_trackSelection = false;
    m_rich->replaceSelection(fragmentContent(m_engine.HighlightBlock(withCrLfLineBreaks(text))), UndoMode::NewStep);
    m_trackSelection = true;
}

int CodeHighlight::SelStart() const
{
    return m_rich->selStart();
}

bool CodeHighlight::setSelStart(int position)
{
    return m_rich->setSelStart(position);
}

int CodeHighlight::SelLength() const
{
    return m_rich->selLength();
}

bool CodeHighlight::setSelLength(int length)
{
    return m_rich->setSelLength(length);
}

int CodeHighlight::LineIndex() const
{
    return m_rich->lineFromChar(-1);
}

void CodeHighlight::setLineIndex(int line)
{
    // A line past the end gives -1, so the caret lands behind the first character.
    m_rich->setSelStart(std::abs(LineStartPos(line)));
}

int CodeHighlight::LineStartPos(int lineIndex) const
{
    return m_rich->lineStart(lineIndex);
}

int CodeHighlight::LineLength(int characterIndex) const
{
    return m_rich->lineLength(characterIndex);
}

QString CodeHighlight::Line(int /*lngLine*/) const
{
    const int start = LineStartPos(LineIndex());
    if (start == -1)
        return QString();
    const int length = LineLength(start);
    if (length < 1)
        return QString();
    // Lines of any length come back whole.
    return m_rich->lineText(LineIndex()).left(length);
}

// ----- files -------------------------------------------------------------------------

FileResult CodeHighlight::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    file.close();
    const std::u16string decoded = platform::decodeSystemText(std::string_view(bytes.constData(), size_t(bytes.size())));
    const QString text = withCrLfLineBreaks(QString::fromStdU16String(decoded));

    m_trackSelection = false;
    m_rich->setContent(fragmentContent(m_engine.HighlightBlock(text)));
    m_trackSelection = true;
    return {};
}

FileResult CodeHighlight::SaveFile(const QString &fileName) const
{
    const std::string bytes = platform::encodeSystemText(m_rich->text().toStdU16String());
    const platform::WriteResult written = platform::writeFileAtomically(QFile::encodeName(fileName).toStdString(), bytes);
    if (!written)
        return {false, QString::fromStdString(written.error)};
    return {};
}

// ----- saved properties -------------------------------------------------------------------

void CodeHighlight::readProperties(const PropertyBag &bag)
{
    m_rich->setContent(plainFragment(bag.read(QStringLiteral("Text"), QString()).toString()));
    setLanguage(bag.read(QStringLiteral("Language"), qint32(0)).toInt());
    applyBackColor(bag.read(QStringLiteral("BackColor"), kDefaultBackColor).toUInt());
    setKeywordColor(bag.read(QStringLiteral("KeywordColor"), kDefaultKeywordColor).toUInt());
    setOperatorColor(bag.read(QStringLiteral("OperatorColor"), kDefaultOperatorColor).toUInt());
    setDelimiterColor(bag.read(QStringLiteral("DelimiterColor"), kDefaultDelimiterColor).toUInt());
    m_foreColor = bag.read(QStringLiteral("ForeColor"), kDefaultForeColor).toUInt();
    setFunctionColor(bag.read(QStringLiteral("FunctionColor"), kDefaultFunctionColor).toUInt());
    setHighlightCode(bag.read(QStringLiteral("HighlightCode"), kDefaultHighlightCode).toInt());
    setTextFont(bag.read(QStringLiteral("Font"), m_rich->font()).value<QFont>());
}

void CodeHighlight::writeProperties(PropertyBag &bag) const
{
    bag.write(QStringLiteral("Text"), m_rich->text(), QString());
    bag.write(QStringLiteral("Language"), m_engine.language(), qint32(0));
    bag.write(QStringLiteral("BackColor"), m_backColor, kDefaultBackColor);
    bag.write(QStringLiteral("KeywordColor"), KeywordColor(), kDefaultKeywordColor);
    bag.write(QStringLiteral("OperatorColor"), OperatorColor(), kDefaultOperatorColor);
    bag.write(QStringLiteral("DelimiterColor"), DelimiterColor(), kDefaultDelimiterColor);
    bag.write(QStringLiteral("ForeColor"), m_foreColor, kDefaultForeColor);
    bag.write(QStringLiteral("FunctionColor"), FunctionColor(), kDefaultFunctionColor);
    bag.write(QStringLiteral("HighlightCode"), m_highlightCode, kDefaultHighlightCode);
    bag.write(QStringLiteral("Font"), Font());
}

// ----- editing behaviour ---------------------------------------------------------------------

void CodeHighlight::onRichKeyDown(int &keyCode, int &shift)
{
    emit KeyDown(keyCode, shift);
    indentSelection(keyCode);
}

void CodeHighlight::indentSelection(int &keyCode)
{
    // Shift is not looked at: Shift+Tab indents as well.
    if (keyCode != 9 || m_rich->selLength() <= 0)
        return;
    const QStringList lines = m_rich->selText().split(QStringLiteral("\r\n"));
    if (lines.size() == 1)
        return;
    const int start = m_rich->selStart();
    QString indented;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        indented += QLatin1Char('\t');
        indented += lines[i];
        if (i + 1 < lines.size())
            indented += QLatin1String("\r\n");
    }
    m_rich->replaceSelectionPlain(indented);
    m_rich->setSelStart(start);
    m_rich->setSelLength(int(indented.size()));
    keyCode = 0;
}

void CodeHighlight::onRichKeyPress(int &keyAscii)
{
    emit KeyPress(keyAscii);
    if (m_highlightCode == 1 && isSeparatorKey(keyAscii))
        recolorCaretLine();
}

// Replaces a line by its coloured self. The line is not selected on the way:
// tracking is off and painting frozen, so selecting it first and moving back
// would show nowhere, and would only cost repaint bookkeeping.
void CodeHighlight::recolorLine(int line, int start)
{
    const QString text = m_rich->lineText(line);
    m_rich->replaceRange(start, int(text.size()), fragmentContent(m_engine.HighlightBlock(text)), UndoMode::JoinPrevious);
}

void CodeHighlight::restoreCaret(int position)
{
    if (m_rich->selLength() != 0 || m_rich->selStart() != position)
        m_rich->setSelStart(position);
}

void CodeHighlight::recolorCaretLine()
{
    m_rich->suspendPainting();
    m_trackSelection = false;
    // The selection is kept as it was (not reduced to its start), so that the
    // key typed next replaces it as typing over a selection does.
    const int anchor = m_rich->selAnchor();
    const int position = m_rich->selPosition();
    const int line = LineIndex();
    recolorLine(line, LineStartPos(line));
    if (m_rich->selAnchor() != anchor || m_rich->selPosition() != position)
        m_rich->setSelection(anchor, position);
    m_rich->resumePainting();
    m_trackSelection = true;
}

void CodeHighlight::onRichSelChange()
{
    if (!m_trackSelection)
        return; // the control's own move
    if (m_rich->selLength() == 0) {
        m_trackSelection = false;
        const int line = LineIndex();
        if (line != m_lastLine) {
            m_rich->suspendPainting();
            const int remembered = m_rich->selStart();
            // A line that no longer exists has start -1, which cannot be a
            // position: the re-colouring stops there and the caret stays.
            const int start = LineStartPos(m_lastLine);
            if (start >= 0)
                recolorLine(m_lastLine, start);
            restoreCaret(remembered);
            m_rich->resumePainting();
        }
        m_lastLine = line;
        m_trackSelection = true;
    }
    emit SelChange();
}

} // namespace highlight
