#include "textstream.h"

#include "fileerrors.h"
#include "itemchecks.h"
#include "pathnames.h"

#include "platform/codepage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vbs {

using namespace file_errors;
using item_checks::isReadOnly;
using item_checks::parentExists;

namespace {

constexpr size_t kBlockSize = 64 * 1024;

// How many leading bytes of `bytes` hold only whole UTF-8 sequences: a lead
// byte near the end whose sequence is cut off waits for the next block.
size_t completeUtf8Prefix(std::string_view bytes)
{
    const size_t size = bytes.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        if (byte < 0xC0)
            return size; // ASCII: nothing is cut off
        const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return back < needed ? size - back : size;
    }
    return size;
}

// Text to and from the system code page. ASCII, which is most of most text
// files, is copied over directly; the runs between are left to the code page
// conversion. An ASCII byte never continues a multi-byte sequence, so cutting
// at one never splits a character.
void appendDecoded(std::u16string &out, std::string_view bytes, platform::CodePage page)
{
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80)
            ++end;
        const size_t start = out.size();
        out.resize(start + (end - i));
        for (size_t k = i; k < end; ++k)
            out[start + (k - i)] = char16_t(bytes[k]);
        i = end;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80)
            ++end;
        if (end > i)
            out += platform::decodeText(bytes.substr(i, end - i), page);
        i = end;
    }
}

void appendEncoded(std::string &out, std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] < 0x80)
            ++end;
        const size_t start = out.size();
        out.resize(start + (end - i));
        for (size_t k = i; k < end; ++k)
            out[start + (k - i)] = char(text[k]);
        i = end;
        while (end < text.size() && text[end] >= 0x80)
            ++end;
        if (end > i)
            out += platform::encodeSystemText(text.substr(i, end - i));
        i = end;
    }
}

// The first CR or LF at or after `from`, or the text's size.
size_t findLineEnd(std::u16string_view text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c <= u'\r' && (c == u'\r' || c == u'\n'))
            return i;
    }
    return text.size();
}

std::string utf16leBytes(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = char(text[i] & 0xFF);
        bytes[2 * i + 1] = char(text[i] >> 8);
    }
    return bytes;
}

int writeErrorFromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case EBADF:
        return BadFileMode;
    default:
        return DeviceIoError;
    }
}

// What opening `path` for a stream finds there, before any mode or overwrite
// rule applies: a folder is never a stream, and a new file needs its parent.
// On success `existing` says whether a file is there and fills `st`.
int inspectTarget(std::u16string_view path, const std::string &native, bool &existing, struct stat &st)
{
    if (path.empty())
        return BadFileName;
    existing = ::stat(native.c_str(), &st) == 0;
    if (existing && S_ISDIR(st.st_mode))
        return PermissionDenied;
    if (!existing && !parentExists(path))
        return PathNotFound;
    return None;
}

} // namespace

TextStream::TextStream(int fd, bool ownsDescriptor, IoMode mode, TextFormat format)
    : m_fd(fd), m_ownsDescriptor(ownsDescriptor), m_mode(mode), m_format(format)
{
    if (m_format == TextFormat::Detect && mode != IoMode::Reading)
        m_format = TextFormat::SystemCodePage; // nothing to detect in a file being written
}

TextStream::~TextStream()
{
    close();
}

int TextStream::open(std::u16string_view path, IoMode mode, bool create, TextFormat format,
                     std::unique_ptr<TextStream> &stream)
{
    stream.reset();
    const std::string native = nativePath(path);
    struct stat st;
    bool existing = false;
    if (const int error = inspectTarget(path, native, existing, st))
        return error;
    if (existing && mode != IoMode::Reading && isReadOnly(st))
        return PermissionDenied;
    if (!existing && !create)
        return FileNotFound;
    int flags = O_CLOEXEC | (create ? O_CREAT : 0);
    switch (mode) {
    case IoMode::Reading: flags |= O_RDONLY; break;
    case IoMode::Writing: flags |= O_WRONLY | O_TRUNC; break;
    case IoMode::Appending: flags |= O_WRONLY | O_APPEND; break;
    default: return InvalidCall;
    }
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return errorFromErrno(errno, FileNotFound);
    stream.reset(new TextStream(fd, true, mode, format));
    if (stream->m_format == TextFormat::Unicode && mode != IoMode::Reading) {
        struct stat opened;
        const bool empty = ::fstat(fd, &opened) == 0 && opened.st_size == 0;
        if (mode == IoMode::Writing || empty)
            stream->m_out = "\xFF\xFE";
    }
    return None;
}

int TextStream::create(std::u16string_view path, bool overwrite, TextFormat format,
                       std::unique_ptr<TextStream> &stream)
{
    stream.reset();
    const std::string native = nativePath(path);
    struct stat st;
    bool existing = false;
    if (const int error = inspectTarget(path, native, existing, st))
        return error;
    if (existing && !overwrite)
        return FileAlreadyExists;
    if (existing && isReadOnly(st))
        return PermissionDenied;
    // O_EXCL keeps a file that appears meanwhile from being emptied.
    const int flags = O_CLOEXEC | O_WRONLY | O_CREAT | O_TRUNC | (overwrite ? 0 : O_EXCL);
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return errorFromErrno(errno, PathNotFound);
    stream.reset(new TextStream(fd, true, IoMode::Writing, format));
    if (stream->m_format == TextFormat::Unicode)
        stream->m_out = "\xFF\xFE";
    return None;
}

std::unique_ptr<TextStream> TextStream::fromDescriptor(int fd, IoMode mode, TextFormat format)
{
    std::unique_ptr<TextStream> stream(new TextStream(fd, false, mode, format));
    stream->m_writeThrough = true;
    return stream;
}

std::unique_ptr<TextStream> TextStream::adoptDescriptor(int fd, IoMode mode, TextFormat format)
{
    std::unique_ptr<TextStream> stream(new TextStream(fd, true, mode, format));
    stream->m_writeThrough = true;
    return stream;
}

int TextStream::checkReadable() const
{
    return m_closed || m_mode != IoMode::Reading ? BadFileMode : None;
}

int TextStream::checkWritable() const
{
    return m_closed || m_mode == IoMode::Reading ? BadFileMode : None;
}

// ---- reading ---------------------------------------------------------------

void TextStream::fill()
{
    char block[kBlockSize];
    ssize_t got;
    do {
        got = ::read(m_fd, block, sizeof block);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        m_sourceDone = true; // the end, or a read error, which ends the text too
    else
        m_pending.append(block, size_t(got));
    decodeBytes(m_sourceDone);
}

void TextStream::decodeBytes(bool final)
{
    if (!m_startHandled) {
        // Look at the first bytes for a byte order mark, waiting only while
        // they could still be the start of one.
        const std::string_view start(m_pending);
        const bool couldBeMark = start.empty() || (start[0] == '\xFF' && start.size() < 2)
            || (start[0] == '\xEF' && start.size() < 3 && (start.size() < 2 || start[1] == '\xBB'));
        if (couldBeMark && !final)
            return;
        const bool utf16Mark = start.substr(0, 2) == "\xFF\xFE";
        if (m_format == TextFormat::Detect) {
            m_format = utf16Mark ? TextFormat::Unicode : TextFormat::SystemCodePage;
            if (!utf16Mark && platform::systemCodePage() == platform::CodePage::Utf8 && start.substr(0, 3) == "\xEF\xBB\xBF")
                m_pending.erase(0, 3);
        }
        if (m_format == TextFormat::Unicode && utf16Mark)
            m_pending.erase(0, 2);
        m_startHandled = true;
    }

    if (m_format == TextFormat::Unicode) {
        const size_t units = m_pending.size() / 2; // an odd last byte of a file is no character
        const size_t start = m_text.size();
        m_text.resize(start + units);
        for (size_t i = 0; i < units; ++i) {
            const auto lo = static_cast<unsigned char>(m_pending[2 * i]);
            const auto hi = static_cast<unsigned char>(m_pending[2 * i + 1]);
            m_text[start + i] = char16_t(lo | (hi << 8));
        }
        m_pending.erase(0, final ? m_pending.size() : units * 2);
        return;
    }
    const platform::CodePage page = platform::systemCodePage();
    const size_t usable = final || page != platform::CodePage::Utf8 ? m_pending.size() : completeUtf8Prefix(m_pending);
    appendDecoded(m_text, std::string_view(m_pending).substr(0, usable), page);
    m_pending.erase(0, usable);
}

void TextStream::compact()
{
    if (m_pos > 0 && m_pos >= m_text.size() / 2) {
        m_text.erase(0, m_pos);
        m_pos = 0;
    }
}

bool TextStream::ensure(size_t count)
{
    while (m_text.size() - m_pos < count && !m_sourceDone) {
        compact();
        fill();
    }
    return m_text.size() - m_pos >= count;
}

std::u16string_view TextStream::consume(size_t count)
{
    const std::u16string_view taken = std::u16string_view(m_text).substr(m_pos, count);
    m_pos += taken.size();
    // CR, LF and CR LF each end one line; the LF of a CR LF pair that was split
    // between two reads still counts once.
    for (const char16_t c : taken) {
        if (c == u'\r') {
            ++m_line;
            m_column = 1;
            m_afterCr = true;
        } else if (c == u'\n') {
            if (!m_afterCr) {
                ++m_line;
                m_column = 1;
            }
            m_afterCr = false;
        } else {
            ++m_column;
            m_afterCr = false;
        }
    }
    return taken;
}

std::u16string_view TextStream::consumeWithinLine(size_t count)
{
    const std::u16string_view taken = std::u16string_view(m_text).substr(m_pos, count);
    m_pos += taken.size();
    m_column += (long long)taken.size();
    if (!taken.empty())
        m_afterCr = false;
    return taken;
}

int TextStream::readLine(std::u16string &line)
{
    line.clear();
    if (const int error = checkReadable())
        return error;
    if (!ensure(1))
        return InputPastEnd;
    size_t scanned = 0; // units after m_pos known to hold no line end
    for (;;) {
        const size_t end = findLineEnd(m_text, m_pos + scanned);
        if (end < m_text.size()) {
            line.assign(consumeWithinLine(end - m_pos));
            break;
        }
        scanned = m_text.size() - m_pos;
        if (!ensure(scanned + 1)) { // the file ends without a line end
            line.assign(consumeWithinLine(scanned));
            return None;
        }
    }
    const bool cr = m_text[m_pos] == u'\r';
    consume(1);
    if (cr && ensure(1) && m_text[m_pos] == u'\n')
        consume(1);
    return None;
}

int TextStream::skipLine()
{
    std::u16string ignored;
    return readLine(ignored);
}

int TextStream::readAll(std::u16string &text)
{
    text.clear();
    if (const int error = checkReadable())
        return error;
    if (!ensure(1))
        return InputPastEnd;
    while (!m_sourceDone)
        fill();
    text.assign(consume(m_text.size() - m_pos));
    return None;
}

int TextStream::checkCountedRead(long long count)
{
    if (const int error = checkReadable())
        return error;
    if (count < 0)
        return InvalidCall;
    return count > 0 && !ensure(1) ? InputPastEnd : None;
}

int TextStream::read(long long count, std::u16string &text)
{
    text.clear();
    if (const int error = checkCountedRead(count))
        return error;
    ensure(size_t(count));
    text.assign(consume(size_t(count)));
    return None;
}

int TextStream::skip(long long count)
{
    if (const int error = checkCountedRead(count))
        return error;
    // Skip block by block, so that skipping far never holds the skipped text.
    size_t left = size_t(count);
    while (left > 0 && ensure(1)) {
        const size_t step = std::min(left, m_text.size() - m_pos);
        consume(step);
        left -= step;
    }
    return None;
}

int TextStream::atEndOfStream(bool &atEnd)
{
    atEnd = true;
    if (const int error = checkReadable())
        return error;
    atEnd = !ensure(1);
    return None;
}

int TextStream::atEndOfLine(bool &atEnd)
{
    atEnd = true;
    if (const int error = checkReadable())
        return error;
    atEnd = !ensure(1) || m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n';
    return None;
}

// ---- writing ---------------------------------------------------------------

int TextStream::flushBuffer()
{
    size_t written = 0;
    while (written < m_out.size()) {
        const ssize_t n = ::write(m_fd, m_out.data() + written, m_out.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_writeError = writeErrorFromErrno(errno);
            break;
        }
        written += size_t(n);
    }
    m_out.clear();
    return m_writeError;
}

int TextStream::write(std::u16string_view text)
{
    if (const int error = checkWritable())
        return error;
    if (m_writeError)
        return m_writeError;
    if (m_format == TextFormat::Unicode)
        m_out += utf16leBytes(text);
    else
        appendEncoded(m_out, text);
    for (const char16_t c : text) {
        if (c == u'\r' || (c == u'\n' && !m_afterCr)) {
            ++m_line;
            m_column = 1;
        } else if (c != u'\n') {
            ++m_column;
        }
        m_afterCr = c == u'\r';
    }
    // A console or a pipe hands each write over at once, so that a prompt shows
    // (or a child reads its input) before the script waits for an answer.
    return m_out.size() >= kBlockSize || m_writeThrough ? flushBuffer() : None;
}

int TextStream::writeLine(std::u16string_view text)
{
    if (const int error = write(text))
        return error;
    return write(m_lineEnd);
}

int TextStream::writeBlankLines(long long count)
{
    if (const int error = checkWritable())
        return error;
    if (count < 0)
        return InvalidCall;
    for (long long i = 0; i < count; ++i) {
        if (const int error = write(m_lineEnd))
            return error;
    }
    return None;
}

void TextStream::setLineEnd(std::u16string_view lineEnd)
{
    m_lineEnd.assign(lineEnd.begin(), lineEnd.end());
}

int TextStream::close()
{
    if (m_closed)
        return None;
    int error = None;
    if (m_mode != IoMode::Reading)
        error = m_writeError ? m_writeError : flushBuffer();
    if (m_ownsDescriptor && ::close(m_fd) != 0 && error == None && m_mode != IoMode::Reading)
        error = writeErrorFromErrno(errno); // some file systems report a failed write only here
    m_closed = true;
    m_text.clear();
    m_pending.clear();
    return error;
}

} // namespace vbs
