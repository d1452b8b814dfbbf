#pragma once

// Dialogs for tests: every box is recorded as it was asked for, and answers come
// from a queue that the test fills beforehand. A box with no queued answer gets
// the answer nobody-at-the-keyboard would give (the default button; Cancel for an
// input box), so a flow that asks more than the test expected ends instead of
// hanging, and the recorded list shows the extra box.

#include "platform/dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

struct ShownBox {
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    std::string text; // the message, or the input box's prompt
    std::string title;
    Buttons buttons = Buttons::Ok; // an input box always offers OK and Cancel
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First; // message boxes only
    std::string detail;   // message boxes only
    std::string proposed; // input boxes only

    bool operator==(const ShownBox &) const = default;
};

// One line per box, for readable test failures.
std::string describe(const ShownBox &box);

ShownBox messageShown(std::string text, std::string title, Buttons buttons, Icon icon,
                      DefaultButton defaultButton = DefaultButton::First, std::string detail = std::string());
ShownBox inputShown(std::string prompt, std::string title, std::string proposed);

class ScriptedDialogs final : public Dialogs {
public:
    void queueButton(Button button) { m_buttons.push_back(button); }
    void queueAnswer(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }

    const std::vector<ShownBox> &shown() const { return m_shown; }

    Button messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                      DefaultButton defaultButton = DefaultButton::First,
                      const std::string &detail = std::string()) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &proposed) override;

private:
    std::deque<Button> m_buttons;
    std::deque<std::optional<std::string>> m_answers;
    std::vector<ShownBox> m_shown;
};

} // namespace platform
