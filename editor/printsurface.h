#pragma once

// The editor window's own surface, behind its controls: black, and keeping what
// a script printed on it (PRINTX), so that the text is drawn again after the
// window was covered.

#include <QStringList>
#include <QWidget>

namespace editor {

class PrintSurface : public QWidget
{
    Q_OBJECT

public:
    explicit PrintSurface(QWidget *parent = nullptr);

    // Prints one line below the last one, as a form's Print does.
    void printLine(const QString &text);
    const QStringList &printedLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
};

} // namespace editor
