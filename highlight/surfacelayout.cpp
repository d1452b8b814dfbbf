#include "surfacelayout.h"

#include <QTextDocument>

namespace highlight {

void SurfaceLayout::relayoutBlock(const QTextBlock &block)
{
    m_formatsOnly = true;
    document()->markContentsDirty(block.position(), block.length());
    m_formatsOnly = false;
}

void SurfaceLayout::documentChanged(int from, int removed, int added)
{
    if (m_formatsOnly) {
        // The same characters, laid out anew: nothing was removed.
        QPlainTextDocumentLayout::documentChanged(from, 0, added);
        return;
    }
    if (formatBlocks)
        formatBlocks(from, from + added);
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

} // namespace highlight
