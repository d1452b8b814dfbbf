#include "errorreport.h"

#include "convert.h"
#include "platform/console.h"

namespace vbs {

std::u16string errorLocationText(std::u16string_view file, const EngineError &error)
{
    std::u16string text(file);
    text += u"(" + toU16(std::to_string(error.line)) + u", " + toU16(std::to_string(error.column)) + u") ";
    text += error.description;
    return text;
}

std::u16string errorDetailText(const EngineError &error)
{
    std::u16string text = error.description;
    std::u16string_view source = error.sourceLine;
    while (!source.empty() && (source.front() == u' ' || source.front() == u'\t'))
        source.remove_prefix(1);
    while (!source.empty() && (source.back() == u' ' || source.back() == u'\t' || source.back() == u'\r'))
        source.remove_suffix(1);
    if (error.line <= 0)
        return text;
    const std::u16string line = toU16(std::to_string(error.line));
    switch (error.origin) {
    case ErrorOrigin::Code: text += u"\r\nLine " + line; break;
    case ErrorOrigin::Statement: text += u"\r\nStatement"; break;
    case ErrorOrigin::Executed: text += u"\r\nLine " + line + u" of code the script ran"; break;
    }
    if (!source.empty()) {
        text += u": ";
        text += source;
    }
    return text;
}

void writeErrorReport(std::u16string_view file, const EngineError &error, SourceLine sourceLine, std::FILE *stream)
{
    std::u16string text = errorLocationText(file, error);
    text += u"\n";
    if (sourceLine == SourceLine::Show && !error.sourceLine.empty()) {
        text += error.sourceLine;
        text += u"\n";
    }
    platform::writeText(stream, text);
    std::fflush(stream);
}

} // namespace vbs
