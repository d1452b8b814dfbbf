#pragma once

// Standard output and standard error as the console host writes them: text in
// the system code page, counted into the line and column that a TextStream
// reports (WScript.StdOut.Line and .Column see everything the script printed
// there, Echo included), and flushed so that output shows while a script runs.
//
// On a terminal the C library already writes each line as it ends. Through a
// pipe or into a file it would hold output until 4 KiB had gathered, or until
// the script ended: a long computation showed nothing, and nothing at all when
// it was stopped. There the stream keeps a large buffer, so that printing in a
// tight loop costs few system calls, and a background thread flushes whatever
// waits a moment (FlushInterval) after it was written, also when the script
// then goes quiet for a long time.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>

namespace qorcs {

class ConsoleStream {
public:
    static constexpr std::chrono::milliseconds FlushInterval{100};

    explicit ConsoleStream(std::FILE *file);
    ~ConsoleStream();
    ConsoleStream(const ConsoleStream &) = delete;
    ConsoleStream &operator=(const ConsoleStream &) = delete;

    void write(std::u16string_view text);
    void flush();

    // Both count from 1, as a TextStream's do.
    int64_t line() const { return m_line; }
    int64_t column() const { return m_column; }

private:
    void startFlusher();
    void flushWhilePending();

    std::FILE *m_file;
    int64_t m_line = 1;
    int64_t m_column = 1;

    // Only for a stream that is not a terminal.
    bool m_timed = false;
    std::atomic<bool> m_pending{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_flusher;
};

// The streams, set up on first use: the console host asks for them before it
// prints anything, since a stream's buffer is chosen before its first output.
ConsoleStream &standardOutput();
ConsoleStream &standardError();

} // namespace qorcs
