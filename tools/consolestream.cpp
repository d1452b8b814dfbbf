#include "consolestream.h"

#include "wscriptobject.h"

#include <algorithm>
#include <unistd.h>

namespace qorcs {

namespace {

// Standard output's buffer when it is not a terminal: large enough that a loop
// printing short lines makes one system call per thousands of them. It lives
// as long as the process, as the C library may still flush from it at exit.
char outputBuffer[64 * 1024];

} // namespace

ConsoleStream::ConsoleStream(std::FILE *file) : m_file(file)
{
    // Standard error is unbuffered and a terminal is written line by line
    // already; standard output elsewhere is buffered here and flushed in time.
    if (file != stdout || ::isatty(::fileno(file)))
        return;
    std::setvbuf(file, outputBuffer, _IOFBF, sizeof outputBuffer);
    m_timed = true;
}

ConsoleStream::~ConsoleStream()
{
    if (m_flusher.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_flusher.join();
    }
    std::fflush(m_file);
}

void ConsoleStream::write(std::u16string_view text)
{
    writeText(m_file, text);
    if (m_timed && !m_pending.exchange(true, std::memory_order_relaxed) && !m_flusher.joinable())
        startFlusher();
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
    m_pending.store(false, std::memory_order_relaxed);
    std::fflush(m_file);
}

void ConsoleStream::startFlusher()
{
    m_flusher = std::thread([this] { flushWhilePending(); });
}

// The flushing thread: each interval, whatever was written since the last
// look goes out. The C library locks the stream for each call, so a flush
// never cuts into the middle of a write.
void ConsoleStream::flushWhilePending()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, FlushInterval, [this] { return m_stopping; })) {
        if (m_pending.exchange(false, std::memory_order_relaxed))
            std::fflush(m_file);
    }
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
