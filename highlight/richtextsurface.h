#pragma once

// The text surface of the code editor control: a plain-text editor whose
// characters carry colours, fed with the RTF fragments of the colouring engine.
//
// Representation. The document holds plain text only; the colours live beside
// it, one small colour id per document position (an interned palette maps ids
// to colours), and reach the screen as per-block layout formats, the way a
// syntax highlighter paints. So a re-colouring that keeps a line's characters
// changes no document content at all: it adds no undo step, leaves the user's
// undo history alone and costs only the one block's formats. Blocks take
// their formats when they are drawn (a block whose user state is not the
// current generation is out of date), so colouring a whole large text costs
// the colour ids and the lines on screen. Inserted text takes the colour of
// the character before it, as typing into coloured text does, until the next
// re-colouring.
//
// Positions. Every position this class takes or returns is an index into
// text(), where a line break is the two characters CR LF. A line of length n
// starting at p so covers p..p+n-1 and its break p+n, p+n+1; the next line
// starts at p+n+2. A position inside a break (p+n+1) is taken as the end of its
// line. Selections, line starts and lengths all count this way, so that
// SelStart, SelLength and the text that SelText returns agree.
//
// Events. Every input event is passed to the host as a signal whose arguments
// are references: a host that sets a key code (or KeyAscii) to 0 cancels the
// key. Selection changes are reported once per change as selChange(), after
// the event that caused them has been handled (never in the middle of a
// document edit), and at once for changes made through this class's setters.

#include <QHash>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>

#include <set>
#include <vector>

#include "colorids.h"
#include "rtffragment.h"
#include "surfacelayout.h"


namespace highlight {

// How a text replacement enters the undo history.
enum class UndoMode {
    NewStep,      // an edit of its own, undone by one Ctrl+Z
    JoinPrevious, // goes with the last step (a re-colouring that fixed a word's case)
};

class RichTextSurface : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit RichTextSurface(QWidget *parent = nullptr);

    // The whole plain text, lines joined by CR LF.
    QString text() const;
    int textLength() const;

    // Replaces the whole content (the undo history starts afresh).
    void setContent(const PlainWithColors &content);
    // Replaces the selection by the given text and colours; the caret ends
    // behind it. When the text equals the selected text only colours change.
    void replaceSelection(const PlainWithColors &content, UndoMode mode);
    // Replaces `length` characters from `position` by the given text and
    // colours, leaving the selection where it is (moved only as far as the edit
    // moves it).
    void replaceRange(int position, int length, const PlainWithColors &content, UndoMode mode);
    // Replaces the selection by plain text in the default colour.
    void replaceSelectionPlain(const QString &text);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    // A negative start is refused (false). Setting the start empties the selection.
    bool setSelStart(int position);
    bool setSelLength(int length);

    // The selection with its direction: the anchor stays put while the
    // position (the caret) moves.
    int selAnchor() const;
    int selPosition() const;
    void setSelection(int anchor, int position);

    int lineCount() const;
    // The line holding a position; -1 means the line of the selection start.
    int lineFromChar(int position) const;
    // The start of a line, -1 when there is no such line; line -1 means the
    // line of the selection start.
    int lineStart(int line) const;
    // The length of the line holding a position, line break excluded; 0 beyond
    // the end. Position -1 gives the characters of the lines touched by the
    // selection that are not selected.
    int lineLength(int position) const;
    QString lineText(int line) const;

    // The colour of the character at a position, for hosts and tests; an
    // invalid colour means the default text colour.
    QColor colorAt(int position) const;

    // Painting freeze, as while one line is replaced. Calls nest.
    void suspendPainting();
    void resumePainting();
    bool isPaintingSuspended() const { return m_paintFreeze > 0; }

    // Undo and redo of the user's steps: a case fix made by a re-colouring is
    // undone and redone together with the step before it. Ctrl+Z, Ctrl+Y and
    // the context menu use these.
    void undoStep();
    void redoStep();

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

signals:
    void selChange();
    void change();
    void click();
    void dblClick();
    void keyDown(int &keyCode, int &shift);
    void keyPress(int &keyAscii);
    void keyUp(int &keyCode, int &shift);
    void mouseDown(int &button, int &shift, float &x, float &y);
    void mouseMove(int &button, int &shift, float &x, float &y);
    void mouseUp(int &button, int &shift, float &x, float &y);
    void oleCompleteDrag(int &effect);
    void oleDragDrop(const QMimeData *data, int &effect, int &button, int &shift, float &x, float &y);
    void oleDragOver(const QMimeData *data, int &effect, int &button, int &shift, float &x, float &y, int &state);
    void oleGiveFeedback(int &effect, bool &defaultCursors);
    void oleSetData(const QMimeData *data, int &dataFormat);
    void oleStartDrag(const QMimeData *data, int &allowedEffects);
    void validate(bool &cancel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Marks an input event in progress; selection changes are reported when
    // the outermost one ends.
    class EventScope;

    int docFromExt(int position) const;
    int extFromDoc(int docPosition) const;
    int extLineStart(const QTextBlock &block) const { return block.position() + block.blockNumber(); }
    QTextBlock blockForExt(int position) const;

    void replaceDocRange(int start, int end, const PlainWithColors &content, UndoMode mode);
    void updateTabStops();
    void onContentsChange(int position, int removed, int added);
    void onCursorMoved();
    void reportSelectionIfChanged();

    quint16 colorId(const RunColor &color);
    void writeColors(int docPosition, const std::vector<ColorRun> &runs);
    void applyFormats(const QTextBlock &block, bool markDirty);
    // Whether blocks given new formats are laid out again now, or are about
    // to be by the edit that changed them.
    enum class Relayout { Now, ByTheEdit };
    void applyFormats(int fromDoc, int toDoc, Relayout relayout = Relayout::Now);
    void invalidateFormats();
    bool raiseDrag(QDropEvent *event, int state);
    void emitMouse(void (RichTextSurface::*signal)(int &, int &, float &, float &), QMouseEvent *event);

    SurfaceLayout *m_layout; // the document's, owned by it
    ColorIds m_colorIds; // one per document position, final separator included
    std::vector<QTextCharFormat> m_formats; // by colour id; id 0 is the default colour
    QHash<quint32, quint16> m_idByColor;
    // Case fixes that belong to the step before them, as undo-stack depths
    // (commands, not steps): where each begins and where it ends.
    std::set<int> m_joinedStarts;
    std::set<int> m_joinedEnds;
    void forgetJoinedFrom(int depth);
    // Up to this many lines an edit re-formats at once; beyond, lazily.
    static constexpr int kEagerBlocks = 64;
    int m_formatGeneration = 1; // blocks with another user state need formats
    // The view whose blocks all have their formats: the generation, the first
    // block shown, the number of blocks and the viewport's height.
    struct FormattedView {
        int generation = 0;
        int firstBlock = -1;
        int blocks = 0;
        int height = 0;
        bool operator==(const FormattedView &) const = default;
    };
    FormattedView m_formattedView;
    bool m_bulkChange = false;
    const PlainWithColors *m_pendingContent = nullptr; // being put in by setContent
    int m_eventDepth = 0;
    bool m_checkQueued = false;
    int m_paintFreeze = 0;
    QRegion m_frozenRegion; // asked to be painted during the freeze
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
    bool m_pressed = false;
    bool m_dragStarted = false;
};

} // namespace highlight
