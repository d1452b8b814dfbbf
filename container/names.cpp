#include "names.h"

#include "platform/codepage.h"

namespace container {

std::optional<std::string> derivedName(std::string_view path, std::string_view ending)
{
    const std::u16string text = platform::decodeSystemText(path);
    size_t kept = text.size();
    for (int dropped = 0; dropped < 4; ++dropped) {
        if (kept == 0)
            return std::nullopt;
        --kept;
        // A character beyond the first 65,536 is two UTF-16 units.
        const bool secondHalf = text[kept] >= 0xDC00 && text[kept] <= 0xDFFF;
        if (secondHalf && kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF)
            --kept;
    }
    std::string name = platform::encodeSystemText(std::u16string_view(text).substr(0, kept));
    name += ending;
    return name;
}

} // namespace container
