#include "richtextsurface.h"

#include "keycodes.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace highlight {

namespace {

constexpr float kTwipsPerPixel = 15.0f;
constexpr quint32 kDefaultColorKey = 0xFFFFFFFFu;

int effectFromQt(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    default: return 0;
    }
}

Qt::DropAction actionFromEffect(int effect)
{
    if (effect & 2)
        return Qt::MoveAction;
    if (effect & 1)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// The character code a key event types, or -1 when it types none.
int asciiOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return -1;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return text.at(0).unicode();
}

int qtKeyForAscii(int ascii, int fallback)
{
    switch (ascii) {
    case 13: return Qt::Key_Return;
    case 9: return Qt::Key_Tab;
    case 8: return Qt::Key_Backspace;
    case 27: return Qt::Key_Escape;
    default: return fallback;
    }
}

// `text` with each paragraph separator written as `lineBreak`, in one pass:
// QString::replace moves the rest of the text again after every thousand
// replacements, which took most of a minute on a 100 MB document.
QString withoutParagraphSeparators(const QString &text, QLatin1String lineBreak)
{
    const qsizetype breaks = text.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return text;
    QString out(text.size() + breaks * (lineBreak.size() - 1), Qt::Uninitialized);
    QChar *to = out.data();
    for (const QChar c : text) {
        if (c != QChar::ParagraphSeparator) {
            *to++ = c;
            continue;
        }
        for (const char b : lineBreak)
            *to++ = QLatin1Char(b);
    }
    return out;
}

} // namespace

class RichTextSurface::EventScope
{
public:
    explicit EventScope(RichTextSurface *surface) : m_surface(surface) { ++m_surface->m_eventDepth; }
    ~EventScope()
    {
        if (--m_surface->m_eventDepth == 0)
            m_surface->reportSelectionIfChanged();
    }
    EventScope(const EventScope &) = delete;
    EventScope &operator=(const EventScope &) = delete;

private:
    RichTextSurface *m_surface;
};

RichTextSurface::RichTextSurface(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *doc = new QTextDocument(this);
    m_layout = new SurfaceLayout(doc);
    doc->setDocumentLayout(m_layout);
    m_layout->formatBlocks = [this](int from, int to) {
        if (!m_bulkChange) // a new whole text takes its formats as it is drawn
            applyFormats(from, to, Relayout::ByTheEdit);
    };
    setDocument(doc);
    // Lines are the text's lines, never wrapped screen lines.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    updateTabStops();
    m_formats.emplace_back();
    m_idByColor.insert(kDefaultColorKey, 0);
    m_colorIds.assign(size_t(document()->characterCount()));

    // Colours must follow an edit before anything lays the changed blocks out.
    connect(document(), &QTextDocument::contentsChange, this, &RichTextSurface::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextSurface::onCursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextSurface::onCursorMoved);
    connect(this, &QPlainTextEdit::textChanged, this, &RichTextSurface::change);
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        // A new command replaces whatever could have been redone; its own
        // place in the stack ends at the present depth.
        forgetJoinedFrom(document()->availableUndoSteps());
    });
}

void RichTextSurface::forgetJoinedFrom(int depth)
{
    m_joinedStarts.erase(m_joinedStarts.lower_bound(depth), m_joinedStarts.end());
    m_joinedEnds.erase(m_joinedEnds.lower_bound(depth), m_joinedEnds.end());
}

void RichTextSurface::undoStep()
{
    // A case fix goes back together with the step before it.
    bool again = false;
    do {
        const int depth = document()->availableUndoSteps();
        if (depth == 0)
            return;
        undo();
        again = m_joinedEnds.count(depth) > 0;
    } while (again);
}

void RichTextSurface::redoStep()
{
    if (!document()->isRedoAvailable())
        return;
    redo();
    while (document()->isRedoAvailable() && m_joinedStarts.count(document()->availableUndoSteps()) > 0)
        redo();
}

void RichTextSurface::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextSurface::undoStep);
        } else if (action->objectName() == QLatin1String("edit-redo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextSurface::redoStep);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

// ----- positions ------------------------------------------------------------

QTextBlock RichTextSurface::blockForExt(int position) const
{
    const QTextDocument *doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (extLineStart(doc->findBlockByNumber(mid)) <= position)
            low = mid;
        else
            high = mid - 1;
    }
    return doc->findBlockByNumber(low);
}

int RichTextSurface::docFromExt(int position) const
{
    const QTextBlock block = blockForExt(position);
    const int offset = position - extLineStart(block);
    return block.position() + qBound(0, offset, block.length() - 1);
}

int RichTextSurface::extFromDoc(int docPosition) const
{
    return docPosition + document()->findBlock(docPosition).blockNumber();
}

int RichTextSurface::textLength() const
{
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

QString RichTextSurface::text() const
{
    return withoutParagraphSeparators(document()->toRawText(), QLatin1String("\r\n"));
}

int RichTextSurface::selStart() const
{
    return extFromDoc(textCursor().selectionStart());
}

int RichTextSurface::selLength() const
{
    const QTextCursor cursor = textCursor();
    return extFromDoc(cursor.selectionEnd()) - extFromDoc(cursor.selectionStart());
}

QString RichTextSurface::selText() const
{
    return withoutParagraphSeparators(textCursor().selectedText(), QLatin1String("\r\n"));
}

bool RichTextSurface::setSelStart(int position)
{
    if (position < 0)
        return false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(docFromExt(qMin(position, textLength())));
    setTextCursor(cursor);
    reportSelectionIfChanged();
    return true;
}

bool RichTextSurface::setSelLength(int length)
{
    if (length < 0)
        return false;
    const int start = selStart();
    const int end = int(qMin<qint64>(qint64(start) + length, textLength()));
    QTextCursor cursor = textCursor();
    cursor.setPosition(docFromExt(start));
    cursor.setPosition(docFromExt(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    reportSelectionIfChanged();
    return true;
}

int RichTextSurface::selAnchor() const
{
    return extFromDoc(textCursor().anchor());
}

int RichTextSurface::selPosition() const
{
    return extFromDoc(textCursor().position());
}

void RichTextSurface::setSelection(int anchor, int position)
{
    const int length = textLength();
    QTextCursor cursor = textCursor();
    cursor.setPosition(docFromExt(qBound(0, anchor, length)));
    cursor.setPosition(docFromExt(qBound(0, position, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    reportSelectionIfChanged();
}

int RichTextSurface::lineCount() const
{
    return document()->blockCount();
}

int RichTextSurface::lineFromChar(int position) const
{
    if (position < 0)
        return document()->findBlock(textCursor().selectionStart()).blockNumber();
    return blockForExt(position).blockNumber();
}

int RichTextSurface::lineStart(int line) const
{
    if (line == -1)
        line = lineFromChar(-1);
    if (line < 0 || line >= lineCount())
        return -1;
    return extLineStart(document()->findBlockByNumber(line));
}

int RichTextSurface::lineLength(int position) const
{
    if (position == -1) {
        const QTextCursor cursor = textCursor();
        const QTextBlock first = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        if (!cursor.hasSelection())
            return first.length() - 1;
        return (cursor.selectionStart() - first.position())
               + (last.position() + last.length() - 1 - cursor.selectionEnd());
    }
    if (position < 0 || position > textLength())
        return 0;
    return blockForExt(position).length() - 1;
}

QString RichTextSurface::lineText(int line) const
{
    if (line == -1)
        line = lineFromChar(-1);
    if (line < 0 || line >= lineCount())
        return QString();
    return document()->findBlockByNumber(line).text();
}

QColor RichTextSurface::colorAt(int position) const
{
    const int doc = docFromExt(qBound(0, position, textLength()));
    if (size_t(doc) >= m_colorIds.size() || m_colorIds.at(size_t(doc)) == 0)
        return QColor();
    return m_formats[m_colorIds.at(size_t(doc))].foreground().color();
}

// ----- content ----------------------------------------------------------------

quint16 RichTextSurface::colorId(const RunColor &color)
{
    const quint32 key = color.isDefault ? kDefaultColorKey : (color.rgb & 0xFFFFFFu);
    const auto it = m_idByColor.constFind(key);
    if (it != m_idByColor.cend())
        return *it;
    if (m_formats.size() >= 0xFFFF)
        return 0; // more distinct colours than ids: show the rest in the default colour
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(QRgb(0xFF000000u | key)));
    m_formats.push_back(format);
    const quint16 id = quint16(m_formats.size() - 1);
    m_idByColor.insert(key, id);
    return id;
}

void RichTextSurface::writeColors(int docPosition, const std::vector<ColorRun> &runs)
{
    size_t at = size_t(docPosition);
    for (const ColorRun &run : runs) {
        const quint16 id = colorId(run.color);
        const size_t end = qMin(m_colorIds.size(), at + size_t(run.length));
        m_colorIds.fill(at, end, id);
        at = end;
    }
}

void RichTextSurface::applyFormats(const QTextBlock &block, bool markDirty)
{
    QList<QTextLayout::FormatRange> ranges;
    const int start = block.position();
    const int end = qMin(start + block.length() - 1, int(m_colorIds.size()));
    int i = start;
    while (i < end) {
        const quint16 id = m_colorIds.at(size_t(i));
        int j = i + 1;
        while (j < end && m_colorIds.at(size_t(j)) == id)
            ++j;
        if (id != 0)
            ranges.append({i - start, j - i, m_formats[id]});
        i = j;
    }
    QTextBlock formatted = block;
    formatted.setUserState(m_formatGeneration);
    QTextLayout *layout = block.layout();
    if (layout->formats() == ranges)
        return;
    layout->setFormats(ranges);
    if (markDirty)
        m_layout->relayoutBlock(block);
}

void RichTextSurface::applyFormats(int fromDoc, int toDoc, Relayout relayout)
{
    QTextBlock block = document()->findBlock(fromDoc);
    const QTextBlock last = document()->findBlock(toDoc);
    if (last.blockNumber() - block.blockNumber() > kEagerBlocks) {
        // Many lines: they take their formats when they come into view.
        invalidateFormats();
        return;
    }
    while (block.isValid() && block.position() <= toDoc) {
        applyFormats(block, relayout == Relayout::Now);
        block = block.next();
    }
}

void RichTextSurface::invalidateFormats()
{
    // Blocks whose user state differs from the generation are out of date.
    if (++m_formatGeneration < 0)
        m_formatGeneration = 1;
    viewport()->update();
}

void RichTextSurface::paintEvent(QPaintEvent *event)
{
    if (m_paintFreeze > 0) {
        // Painted when the freeze ends. Turning the viewport's updates off
        // and on again would instead repaint all of it after every freeze,
        // that is after every separator key.
        m_frozenRegion += event->region();
        return;
    }
    // Blocks about to be drawn get their colours first; the rest wait until
    // they scroll into view, so colouring a large text costs no more than
    // the lines on screen. Edits format their own blocks, so while the view
    // shows the same blocks of the same generation there is nothing to do:
    // a key's repaint of its line then skips the walk over the screen.
    const int bottom = viewport()->height();
    const QTextBlock first = firstVisibleBlock();
    const FormattedView view{m_formatGeneration, first.blockNumber(), document()->blockCount(), bottom};
    if (view != m_formattedView) {
        const QPointF offset = contentOffset();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (block.userState() != m_formatGeneration)
                applyFormats(block, true);
            if (blockBoundingGeometry(block).translated(offset).top() > bottom)
                break;
        }
        m_formattedView = view;
    }
    QPlainTextEdit::paintEvent(event);
}

void RichTextSurface::onContentsChange(int position, int removed, int added)
{
    const QTextDocument *doc = document();
    if (m_bulkChange) {
        // The whole text was just replaced: its colours are known at once, its
        // blocks take their formats when they are drawn.
        if (m_pendingContent && doc->characterCount() == m_pendingContent->text.size() + 1) {
            m_colorIds.assign(size_t(doc->characterCount()));
            writeColors(0, m_pendingContent->runs);
            invalidateFormats();
            m_pendingContent = nullptr;
        }
        return;
    }

    // Text inserted takes the colour of the character before it (a line break
    // has the colour that was in force where it was written).
    const size_t size = m_colorIds.size();
    const size_t at = qMin(size_t(qMax(position, 0)), size);
    const size_t gone = qMin(size_t(qMax(removed, 0)), size - at);
    quint16 inherit = 0;
    if (at > 0)
        inherit = m_colorIds.at(at - 1);
    else if (at < size)
        inherit = m_colorIds.at(at);
    m_colorIds.replace(at, gone, size_t(qMax(added, 0)), inherit);
    m_colorIds.resize(size_t(doc->characterCount()));

    // The layout asks for the changed lines' formats next (formatBlocks).
}

void RichTextSurface::setContent(const PlainWithColors &content)
{
    m_bulkChange = true;
    m_pendingContent = &content;
    setPlainText(content.text);
    m_bulkChange = false;
    forgetJoinedFrom(0);

    if (m_pendingContent) {
        // The colours did not go in with the text: give them now.
        m_pendingContent = nullptr;
        m_colorIds.assign(size_t(document()->characterCount()));
        writeColors(0, content.runs);
        invalidateFormats();
    }
    reportSelectionIfChanged();
}

void RichTextSurface::replaceSelection(const PlainWithColors &content, UndoMode mode)
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    replaceDocRange(start, selection.selectionEnd(), content, mode);

    QTextCursor caret(document());
    caret.setPosition(qMin(start + int(content.text.size()), document()->characterCount() - 1));
    setTextCursor(caret);
    reportSelectionIfChanged();
}

void RichTextSurface::replaceRange(int position, int length, const PlainWithColors &content, UndoMode mode)
{
    const int end = int(qMin<qint64>(qint64(position) + qMax(length, 0), textLength()));
    replaceDocRange(docFromExt(position), docFromExt(end), content, mode);
    reportSelectionIfChanged();
}

void RichTextSurface::replaceDocRange(int start, int end, const PlainWithColors &content, UndoMode mode)
{
    QTextDocument *doc = document();
    QTextCursor range(doc);
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    const QString existing = withoutParagraphSeparators(range.selectedText(), QLatin1String("\n"));
    const QString &wanted = content.text;

    if (existing != wanted) {
        // Replace only what differs, so that the rest keeps its place in the
        // undo history and the edit stays as small as a case fix.
        qsizetype prefix = 0;
        const qsizetype common = qMin(existing.size(), wanted.size());
        while (prefix < common && existing[prefix] == wanted[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix
               && existing[existing.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix])
            ++suffix;
        QTextCursor edit(doc);
        edit.setPosition(start + int(prefix));
        edit.setPosition(end - int(suffix), QTextCursor::KeepAnchor);
        const QString middle = wanted.mid(prefix, wanted.size() - prefix - suffix);

        if (mode == UndoMode::JoinPrevious && !doc->isUndoAvailable()) {
            // Nothing to join: a fix of the text's own case is no step of the user's.
            doc->setUndoRedoEnabled(false);
            edit.insertText(middle);
            doc->setUndoRedoEnabled(true);
            forgetJoinedFrom(0);
        } else {
            const int before = doc->availableUndoSteps();
            edit.beginEditBlock();
            edit.insertText(middle);
            edit.endEditBlock();
            if (mode == UndoMode::JoinPrevious) {
                m_joinedStarts.insert(before);
                m_joinedEnds.insert(doc->availableUndoSteps());
            }
        }
    }

    writeColors(start, content.runs);
    applyFormats(start, start + int(wanted.size()));
    if (existing == wanted && !wanted.isEmpty())
        emit change(); // colours are content of the text box too
}

void RichTextSurface::replaceSelectionPlain(const QString &text)
{
    replaceSelection(plainFragment(text), UndoMode::NewStep);
}

// ----- painting and colours -----------------------------------------------------

void RichTextSurface::suspendPainting()
{
    ++m_paintFreeze;
}

void RichTextSurface::resumePainting()
{
    if (m_paintFreeze > 0 && --m_paintFreeze == 0 && !m_frozenRegion.isEmpty()) {
        viewport()->update(m_frozenRegion);
        m_frozenRegion = QRegion();
    }
}

QColor RichTextSurface::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextSurface::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void RichTextSurface::updateTabStops()
{
    // Four character widths, as code is usually indented.
    setTabStopDistance(4 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
}

void RichTextSurface::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateTabStops();
}

// ----- selection reports ----------------------------------------------------------

void RichTextSurface::onCursorMoved()
{
    // Moves made while an input event is handled are reported when it ends;
    // other moves (a menu's Undo, a host acting on the widget) once control
    // returns to the event loop, never from inside a document edit.
    if (m_eventDepth > 0 || m_checkQueued)
        return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        reportSelectionIfChanged();
    });
}

void RichTextSurface::reportSelectionIfChanged()
{
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == m_lastAnchor && cursor.position() == m_lastPosition)
        return;
    m_lastAnchor = cursor.anchor();
    m_lastPosition = cursor.position();
    emit selChange();
}

// ----- events ---------------------------------------------------------------------

void RichTextSurface::keyPressEvent(QKeyEvent *event)
{
    EventScope scope(this);
    const int originalCode = keyCodeFromQt(event->key(), event->modifiers());
    int keyCode = originalCode;
    int shift = shiftFromQt(event->modifiers());
    emit keyDown(keyCode, shift);
    if (originalCode != 0 && keyCode == 0) {
        event->accept();
        return;
    }

    const int originalAscii = asciiOf(event);
    if (originalAscii >= 0) {
        int keyAscii = originalAscii;
        emit keyPress(keyAscii);
        if (originalAscii != 0 && keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != originalAscii) {
            // The host typed another character in place of this one.
            QKeyEvent replaced(QEvent::KeyPress, qtKeyForAscii(keyAscii, event->key()),
                               event->modifiers() & ~Qt::ShiftModifier, QString(QChar(char16_t(keyAscii))));
            QPlainTextEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }

    if (event->matches(QKeySequence::Undo)) {
        undoStep();
        event->accept();
        return;
    }
    // Redo answers the keys of both conventions, whichever the desktop's is.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool redoKey = (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
        || (event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
    if (redoKey || event->matches(QKeySequence::Redo)) {
        redoStep();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would insert a soft line break; lines here are only ever
        // real lines.
        QKeyEvent plain(QEvent::KeyPress, event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RichTextSurface::keyReleaseEvent(QKeyEvent *event)
{
    EventScope scope(this);
    const int originalCode = keyCodeFromQt(event->key(), event->modifiers());
    int keyCode = originalCode;
    int shift = shiftFromQt(event->modifiers());
    emit keyUp(keyCode, shift);
    if (originalCode != 0 && keyCode == 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void RichTextSurface::emitMouse(void (RichTextSurface::*signal)(int &, int &, float &, float &), QMouseEvent *event)
{
    int button = event->type() == QEvent::MouseMove ? buttonsFromQt(event->buttons()) : buttonsFromQt(event->button());
    int shift = shiftFromQt(event->modifiers());
    float x = float(event->position().x()) * kTwipsPerPixel;
    float y = float(event->position().y()) * kTwipsPerPixel;
    emit(this->*signal)(button, shift, x, y);
}

void RichTextSurface::mousePressEvent(QMouseEvent *event)
{
    EventScope scope(this);
    emitMouse(&RichTextSurface::mouseDown, event);
    m_pressed = event->button() == Qt::LeftButton;
    QPlainTextEdit::mousePressEvent(event);
}

void RichTextSurface::mouseMoveEvent(QMouseEvent *event)
{
    EventScope scope(this);
    emitMouse(&RichTextSurface::mouseMove, event);
    const int lengthBefore = document()->characterCount();
    QPlainTextEdit::mouseMoveEvent(event);
    if (m_dragStarted) {
        // The drag ran to its end inside the call above.
        m_dragStarted = false;
        int effect = document()->characterCount() != lengthBefore ? 2 : 1;
        emit oleCompleteDrag(effect);
    }
}

void RichTextSurface::mouseReleaseEvent(QMouseEvent *event)
{
    EventScope scope(this);
    emitMouse(&RichTextSurface::mouseUp, event);
    const bool click = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    QPlainTextEdit::mouseReleaseEvent(event);
    if (click)
        emit this->click();
}

void RichTextSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    EventScope scope(this);
    emit dblClick();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

// Tells the host about a drag over the text or a drop (state < 0) with the
// effect proposed; false when the host refused it by setting the effect to 0.
bool RichTextSurface::raiseDrag(QDropEvent *event, int state)
{
    int effect = effectFromQt(event->proposedAction());
    int button = buttonsFromQt(event->buttons());
    int shift = shiftFromQt(event->modifiers());
    float x = float(event->position().x()) * kTwipsPerPixel;
    float y = float(event->position().y()) * kTwipsPerPixel;
    if (state < 0)
        emit oleDragDrop(event->mimeData(), effect, button, shift, x, y);
    else
        emit oleDragOver(event->mimeData(), effect, button, shift, x, y, state);
    if (effect == 0) {
        event->ignore();
        return false;
    }
    event->setDropAction(actionFromEffect(effect));
    return true;
}

void RichTextSurface::dragEnterEvent(QDragEnterEvent *event)
{
    EventScope scope(this);
    if (!raiseDrag(event, 0)) // entering
        return;
    const Qt::DropAction action = event->dropAction();
    QPlainTextEdit::dragEnterEvent(event);
    event->setDropAction(action);
}

void RichTextSurface::dragMoveEvent(QDragMoveEvent *event)
{
    EventScope scope(this);
    if (!raiseDrag(event, 2)) // over
        return;
    const Qt::DropAction action = event->dropAction();
    QPlainTextEdit::dragMoveEvent(event);
    event->setDropAction(action);
}

void RichTextSurface::dragLeaveEvent(QDragLeaveEvent *event)
{
    EventScope scope(this);
    int effect = 0;
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
    int state = 1; // leaving
    emit oleDragOver(nullptr, effect, button, shift, x, y, state);
    QPlainTextEdit::dragLeaveEvent(event);
}

void RichTextSurface::dropEvent(QDropEvent *event)
{
    EventScope scope(this);
    if (raiseDrag(event, -1))
        QPlainTextEdit::dropEvent(event);
}

void RichTextSurface::focusOutEvent(QFocusEvent *event)
{
    bool cancel = false;
    emit validate(cancel);
    QPlainTextEdit::focusOutEvent(event);
    if (cancel) {
        // The host keeps the focus here, as a failed validation does.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
}

void RichTextSurface::inputMethodEvent(QInputMethodEvent *event)
{
    EventScope scope(this);
    QPlainTextEdit::inputMethodEvent(event);
}

QMimeData *RichTextSurface::createMimeDataFromSelection() const
{
    QMimeData *data = QPlainTextEdit::createMimeDataFromSelection();
    if (m_pressed) {
        // Asked for while the left button is held: a drag of the selection starts.
        auto *self = const_cast<RichTextSurface *>(this);
        self->m_dragStarted = true;
        int allowedEffects = 3;
        emit self->oleStartDrag(data, allowedEffects);
        int dataFormat = 1; // text
        emit self->oleSetData(data, dataFormat);
    }
    return data;
}

} // namespace highlight
