// TextBox: a multi-line text box with both scroll bars, as its template is
// designed (XB is one too). It routes no event. As in a multi-line box of the
// platform this copies, PasswordChar is kept but shows nothing.

#include "host/element.h"
#include "host/members.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace host {

namespace {

class TextBox final : public Element {
public:
    TextBox(HostWindow &window, int index) : Element(window, textBoxKind(), index, new QPlainTextEdit)
    {
        initColors(0x80000005u, 0x80000008u);
        edit()->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QObject::connect(edit(), &QPlainTextEdit::textChanged, this, [this] { takeTypedText(); });
    }
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    QString caption() const override { return m_text; }
    void setCaption(const QString &text) override
    {
        const QString kept = maxLength > 0 ? text.left(maxLength) : text;
        if (kept == m_text)
            return;
        m_text = kept;
        // A hidden box keeps the text alone until it is shown or its
        // selection is used: XB holds the whole program's source, and laying
        // that out as a document took a tenth of a large program's start-up.
        m_widgetBehind = true;
        if (!edit()->isHidden())
            bringWidgetUp();
    }
    void setShown(bool shown) override
    {
        if (shown)
            bringWidgetUp();
        Element::setShown(shown);
    }
    void copySettingsFrom(const Element &model) override
    {
        Element::copySettingsFrom(model);
        const auto &other = static_cast<const TextBox &>(model);
        edit()->setReadOnly(other.edit()->isReadOnly());
        maxLength = other.maxLength;
        passwordChar = other.passwordChar;
    }

    int maxLength = 0; // 0: no limit
    QString passwordChar;

    // A selection in the box's own terms: start and length, in the characters
    // the widget shows (a line break is one).
    int selStart() { return std::min(shownEdit()->textCursor().anchor(), shownEdit()->textCursor().position()); }
    int selLength() { return std::abs(shownEdit()->textCursor().position() - shownEdit()->textCursor().anchor()); }
    void select(int start, int length)
    {
        const int size = shownEdit()->document()->characterCount() - 1;
        start = std::clamp(start, 0, size);
        length = std::clamp(length, 0, size - start);
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    // The widget, holding the text.
    QPlainTextEdit *shownEdit()
    {
        bringWidgetUp();
        return edit();
    }

private:
    void bringWidgetUp()
    {
        if (!m_widgetBehind)
            return;
        m_widgetBehind = false;
        m_showing = true;
        edit()->setPlainText(m_text);
        m_showing = false;
    }

    // The widget's own text, once the user (or SelText) changed it: the
    // widget holds lines, so each break comes back as CR LF, what a typed
    // Enter gives in a multi-line box.
    void takeTypedText()
    {
        if (m_showing)
            return;
        QString typed = edit()->document()->toRawText();
        typed.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        if (maxLength > 0 && typed.size() > maxLength)
            setCaption(typed);
        else
            m_text = typed;
    }

    // The text as the script set it. The widget shows it, but it holds lines:
    // what it gives back has lost the kind of each line break (CR LF, LF, CR)
    // and a few characters it takes for breaks, so XB's Text and GetCode
    // would no longer be the program's own source.
    QString m_text;
    bool m_showing = false; // the widget is being given m_text
    bool m_widgetBehind = false; // the widget does not show m_text yet
};

TextBox &box(Element &e)
{
    return static_cast<TextBox &>(e);
}

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"text", captionMember},
        {u"locked", [](Element &e, Call &c) {
            return flagProperty(c, box(e).edit()->isReadOnly(), [&e](bool v) { box(e).edit()->setReadOnly(v); });
        }},
        {u"maxlength", [](Element &e, Call &c) {
            return longProperty(c, box(e).maxLength, [&e](int32_t v) {
                box(e).maxLength = std::max(v, 0);
                box(e).setCaption(box(e).caption());
            });
        }},
        {u"passwordchar", [](Element &e, Call &c) {
            return textProperty(c, box(e).passwordChar, [&e](const QString &v) { box(e).passwordChar = v.left(1); });
        }},
        {u"selstart", [](Element &e, Call &c) {
            return longProperty(c, box(e).selStart(), [&e](int32_t v) { box(e).select(v, 0); });
        }},
        {u"sellength", [](Element &e, Call &c) {
            return longProperty(c, box(e).selLength(), [&e](int32_t v) { box(e).select(box(e).selStart(), v); });
        }},
        {u"seltext", [](Element &e, Call &c) {
            return textProperty(c, box(e).shownEdit()->textCursor().selectedText(),
                                [&e](const QString &v) { box(e).shownEdit()->textCursor().insertText(v); });
        }},
    }, u"text");
    return table;
}

} // namespace

const KindInfo &textBoxKind()
{
    static const KindInfo info{
        ElementKind::TextBox, QStringLiteral("TextBox"), BindingTable::None,
        {QStringLiteral("Text"), QRect(2400, 2760, 1455, 735), QRect(2400, 2760, 1455, 735), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<TextBox>(window, index); },
        members,
    };
    return info;
}

} // namespace host
