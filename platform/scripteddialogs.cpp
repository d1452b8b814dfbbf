#include "scripteddialogs.h"

namespace platform {

namespace {

// Control characters spelled out, so that "\r\n" in a box text is visible.
std::string visible(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string describe(const ShownBox &box)
{
    if (box.kind == ShownBox::Kind::Input)
        return "input \"" + visible(box.text) + "\" title \"" + visible(box.title) + "\" proposing \""
            + visible(box.proposed) + "\"";
    std::string line = std::string("message \"") + visible(box.text) + "\" title \"" + visible(box.title)
        + "\" buttons " + buttonsName(box.buttons) + " default " + buttonName(defaultButton(box.buttons, box.defaultButton))
        + " icon " + iconName(box.icon);
    if (!box.detail.empty())
        line += " detail \"" + visible(box.detail) + "\"";
    return line;
}

ShownBox messageShown(std::string text, std::string title, Buttons buttons, Icon icon, DefaultButton defaultButton,
                      std::string detail)
{
    ShownBox box;
    box.kind = ShownBox::Kind::Message;
    box.text = std::move(text);
    box.title = std::move(title);
    box.buttons = buttons;
    box.icon = icon;
    box.defaultButton = defaultButton;
    box.detail = std::move(detail);
    return box;
}

ShownBox inputShown(std::string prompt, std::string title, std::string proposed)
{
    ShownBox box;
    box.kind = ShownBox::Kind::Input;
    box.text = std::move(prompt);
    box.title = std::move(title);
    box.buttons = Buttons::OkCancel;
    box.proposed = std::move(proposed);
    return box;
}

Button ScriptedDialogs::messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                                   DefaultButton defaultButton, const std::string &detail)
{
    m_shown.push_back(messageShown(text, title, buttons, icon, defaultButton, detail));
    if (m_buttons.empty())
        return platform::defaultButton(buttons, defaultButton);
    const Button answer = m_buttons.front();
    m_buttons.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string &prompt, const std::string &title,
                                                     const std::string &proposed)
{
    m_shown.push_back(inputShown(prompt, title, proposed));
    if (m_answers.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

} // namespace platform
