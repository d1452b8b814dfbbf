#include "console.h"

#include "platform/codepage.h"

namespace platform {

void writeText(std::FILE *stream, std::u16string_view text)
{
    std::string bytes = encodeSystemText(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

bool readTextLine(std::u16string &line)
{
    std::string bytes;
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        bytes.push_back(char(c));
    }
    if (!any)
        return false;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = decodeSystemText(bytes);
    return true;
}

} // namespace platform
