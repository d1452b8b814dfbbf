#pragma once

// The document layout of the text surface: Qt's plain-text layout, with two
// differences that keep typing to a repaint of one line.
//
// Colours reach the screen as per-block layout formats. Setting a block's
// formats tells the document that the whole block changed, and Qt's layout
// reads a change of n characters as n removed plus n added; a block so
// reported reaches into the next one, and the layout then repaints the whole
// view. So:
//  - an edit's blocks get their formats from `formatBlocks` just before this
//    layout lays them out, inside the edit's own change (one layout, the
//    edit's own extent);
//  - a block whose formats alone changed is laid out by relayoutBlock, which
//    reports it as what it is: the block's characters, once.

#include <QPlainTextDocumentLayout>
#include <QTextBlock>

#include <functional>

namespace highlight {

class SurfaceLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // Called with the document range [from, to] of an edit before its blocks
    // are laid out; it sets their formats without reporting them.
    std::function<void(int from, int to)> formatBlocks;

    // Lays `block` out again after its formats were set.
    void relayoutBlock(const QTextBlock &block);

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    bool m_formatsOnly = false;
};

} // namespace highlight
