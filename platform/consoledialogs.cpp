#include "consoledialogs.h"

#include <iostream>

namespace platform {

namespace {

// Box texts use CR LF between lines; a terminal wants LF alone.
std::string terminalLines(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

} // namespace

ConsoleDialogs::ConsoleDialogs()
    : ConsoleDialogs(std::cin, std::cerr)
{
}

ConsoleDialogs::ConsoleDialogs(std::istream &in, std::ostream &out)
    : m_in(in)
    , m_out(out)
{
}

Button ConsoleDialogs::messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                                  DefaultButton defaultButton, const std::string &detail)
{
    const Button answer = platform::defaultButton(buttons, defaultButton);
    m_out << "[" << title << "] (" << iconName(icon) << ")\n" << terminalLines(text) << "\n";
    if (!detail.empty())
        m_out << terminalLines(detail) << "\n";
    m_out << "[" << buttonsName(buttons) << "] -> " << buttonName(answer) << std::endl;
    return answer;
}

std::optional<std::string> ConsoleDialogs::inputBox(const std::string &prompt, const std::string &title,
                                                    const std::string &proposed)
{
    m_out << "[" << title << "]\n" << terminalLines(prompt) << " [" << proposed << "] " << std::flush;
    std::string line;
    if (!std::getline(m_in, line)) {
        m_out << "-> Cancel" << std::endl;
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.empty() ? proposed : line;
}

} // namespace platform
