#pragma once

// The TextStream's work: reading and writing text files a line or a character
// at a time, as scripts do.
//
// A file's bytes are text in the system code page, or UTF-16LE for the Unicode
// format (a byte order mark is written at the start of a new or emptied file
// and skipped on reading). Reading decodes the file in blocks, so a stream of
// any size costs memory for one block and the line being read; a multi-byte
// sequence or a CR LF pair split by a block boundary is joined again.
// ReadLine accepts CR LF, LF and a lone CR as line ends; WriteLine ends lines
// with CR LF unless the stream is told otherwise (a console stream may want LF).
//
// Line and Column count as the script sees them: both start at 1, a line end
// moves to the next line's column 1, CR LF counting once.
//
// Every operation returns 0 or a VBScript error number: 54 "Bad file mode" to
// read a stream opened for writing (and the reverse) or to use a closed one,
// 62 "Input past end of file" to read at the end, 5 for a negative count,
// 61/57 when the system refuses a write.

#include <memory>
#include <string>
#include <string_view>

namespace vbs {

enum class IoMode { Reading = 1, Writing = 2, Appending = 8 };

enum class TextFormat {
    SystemCodePage, // TristateFalse
    Unicode,        // TristateTrue: UTF-16LE
    Detect,         // TristateUseDefault: Unicode when the file starts with a UTF-16LE
                    // byte order mark, else the system code page (a UTF-8 mark is skipped)
};

class TextStream {
public:
    // OpenTextFile. `create` makes a missing file; otherwise a missing file is
    // "File not found" (or "Path not found" when its folder is missing too).
    static int open(std::u16string_view path, IoMode mode, bool create, TextFormat format,
                    std::unique_ptr<TextStream> &stream);

    // CreateTextFile: an existing file is "File already exists" unless
    // `overwrite`; the new file is opened for writing.
    static int create(std::u16string_view path, bool overwrite, TextFormat format, std::unique_ptr<TextStream> &stream);

    // A stream over a descriptor the caller keeps open (standard input and
    // output). What is written goes out at once rather than when a block fills.
    static std::unique_ptr<TextStream> fromDescriptor(int fd, IoMode mode, TextFormat format);
    // The same over a descriptor the stream takes and closes when it is closed
    // (a pipe to a child process, which sees its end then).
    static std::unique_ptr<TextStream> adoptDescriptor(int fd, IoMode mode, TextFormat format);

    ~TextStream();
    TextStream(const TextStream &) = delete;
    TextStream &operator=(const TextStream &) = delete;

    int readLine(std::u16string &line);
    int readAll(std::u16string &text);
    int read(long long count, std::u16string &text);
    int skip(long long count);
    int skipLine();
    int atEndOfStream(bool &atEnd);
    int atEndOfLine(bool &atEnd);

    int write(std::u16string_view text);
    int writeLine(std::u16string_view text);
    int writeBlankLines(long long count);

    long long line() const { return m_line; }
    long long column() const { return m_column; }

    // Flush what is written and release the file. Closing twice is harmless.
    int close();

    // The line end WriteLine and WriteBlankLines write (CR LF by default).
    void setLineEnd(std::u16string_view lineEnd);

private:
    TextStream(int fd, bool ownsDescriptor, IoMode mode, TextFormat format);

    int checkReadable() const;
    int checkWritable() const;
    int checkCountedRead(long long count); // Read and Skip: 0 when the count may be taken
    bool ensure(size_t count); // at least `count` units decoded ahead, unless the file ends first
    void fill();
    void decodeBytes(bool final);
    void compact();
    std::u16string_view consume(size_t count); // take units and count lines and columns
    std::u16string_view consumeWithinLine(size_t count); // the same for units known to hold no line end
    int flushBuffer();

    int m_fd = -1;
    bool m_ownsDescriptor = false;
    bool m_writeThrough = false; // each write goes out at once (a console, a pipe)
    bool m_closed = false;
    IoMode m_mode;
    TextFormat m_format;
    bool m_startHandled = false; // the byte order mark has been looked for
    int m_writeError = 0;       // a write the system refused sticks to the stream

    // Reading: m_text[m_pos..] is decoded and not yet read; m_pending holds
    // bytes that end in the middle of a character.
    std::u16string m_text;
    size_t m_pos = 0;
    std::string m_pending;
    bool m_sourceDone = false;

    // Writing: bytes not yet handed to the system.
    std::string m_out;
    std::u16string m_lineEnd = u"\r\n";

    bool m_afterCr = false; // the last unit read or written was a CR

    long long m_line = 1;
    long long m_column = 1;
};

} // namespace vbs
