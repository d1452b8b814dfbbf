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
