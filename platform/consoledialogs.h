#pragma once

// Dialogs on a terminal, for machines without a display and for scripted runs.
//
// A message box is printed to standard error and answered with its default
// button, as if the user had pressed Enter. An input box prints its prompt
// and reads one line from standard input: an empty line accepts the proposed
// answer, end of input counts as Cancel.

#include "platform/dialogs.h"

#include <iosfwd>

namespace platform {

class ConsoleDialogs final : public Dialogs {
public:
    ConsoleDialogs(); // standard input and standard error
    ConsoleDialogs(std::istream &in, std::ostream &out);

    Button messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                      DefaultButton defaultButton = DefaultButton::First,
                      const std::string &detail = std::string()) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &proposed) override;

private:
    std::istream &m_in;
    std::ostream &m_out;
};

} // namespace platform
