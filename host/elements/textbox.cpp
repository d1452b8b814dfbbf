// TextBox: a multi-line text box with both scroll bars, as its template is
// designed (XB is one too). It routes no event. As in a multi-line box of the
// platform this copies, PasswordChar is kept but shows nothing.

#include "host/element.h"
#include "host/members.h"

#include <QPlainTextEdit>
#include <QTextCursor>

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
        QObject::connect(edit(), &QPlainTextEdit::textChanged, this, [this] { keepMaxLength(); });
    }
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    QString caption() const override { return edit()->toPlainText(); }
    void setCaption(const QString &text) override
    {
        if (text != edit()->toPlainText())
            edit()->setPlainText(text);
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

    // A selection in the box's own terms: start and length, in characters.
    int selStart() const { return std::min(edit()->textCursor().anchor(), edit()->textCursor().position()); }
    int selLength() const { return std::abs(edit()->textCursor().position() - edit()->textCursor().anchor()); }
    void select(int start, int length)
    {
        const int size = int(caption().size());
        start = std::clamp(start, 0, size);
        length = std::clamp(length, 0, size - start);
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

private:
    void keepMaxLength()
    {
        const QString text = caption();
        if (maxLength > 0 && text.size() > maxLength)
            setCaption(text.left(maxLength));
    }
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
            return textProperty(c, box(e).edit()->textCursor().selectedText(),
                                [&e](const QString &v) { box(e).edit()->textCursor().insertText(v); });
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
