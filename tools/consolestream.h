#pragma once

// Standard output and standard error as the console host writes them: text in
// the system code page, counted into the line and column that a TextStream
// reports (WScript.StdOut.Line and .Column see everything the script printed
// there, Echo included).

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace qorcs {

class ConsoleStream {
public:
    explicit ConsoleStream(std::FILE *file) : m_file(file) {}

    void write(std::u16string_view text);
    void flush();

    // Both count from 1, as a TextStream's do.
    int64_t line() const { return m_line; }
    int64_t column() const { return m_column; }

private:
    std::FILE *m_file;
    int64_t m_line = 1;
    int64_t m_column = 1;
};

ConsoleStream &standardOutput();
ConsoleStream &standardError();

} // namespace qorcs
