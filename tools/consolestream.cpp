#include "consolestream.h"

#include "wscriptobject.h"

#include <algorithm>

namespace qorcs {

void ConsoleStream::write(std::u16string_view text)
{
    writeText(m_file, text);
    const size_t lastBreak = text.rfind(u'\n');
    if (lastBreak == std::u16string_view::npos) {
        m_column += int64_t(text.size());
        return;
    }
    m_line += std::count(text.begin(), text.begin() + ptrdiff_t(lastBreak) + 1, u'\n');
    m_column = int64_t(text.size() - lastBreak);
}

void ConsoleStream::flush()
{
    std::fflush(m_file);
}

ConsoleStream &standardOutput()
{
    static ConsoleStream stream(stdout);
    return stream;
}

ConsoleStream &standardError()
{
    static ConsoleStream stream(stderr);
    return stream;
}

} // namespace qorcs
