// Fuzz target: what a compiled program does with its own file before any
// script runs, and what the decompiler does with a file it is given: find the
// first payload tag, decode the binary digits behind it, and decode the source
// bytes as text.
//
// Besides crashes, the target checks the decoder against its rule read
// literally (container.h: groups of eight, digit values times 128..1, groups
// over 255 dropped), since the decoder has a fast path for clean digits that
// must agree with it, and checks that digits the compiler writes decode to the
// bytes they were made from and that text decoding loses no byte.

#include "container/container.h"
#include "fuzzinput.h"


namespace {

std::string literalDecode(std::string_view digits)
{
    std::string out;
    for (size_t at = 0; at < digits.size(); at += 8) {
        int value = 0;
        for (size_t j = 0; j < 8 && at + j < digits.size(); ++j) {
            const char c = digits[at + j];
            if (c >= '0' && c <= '9')
                value += (c - '0') * (128 >> j);
        }
        if (value <= 255)
            out += char(value);
    }
    return out;
}

void check(bool condition, const char *what)
{
    if (!condition)
        fuzz::fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view file = fuzz::bytes(data, size);
    const std::optional<std::string_view> payload = container::findPayload(file);
    if (payload) {
        const std::string source = container::fromBinaryDigits(*payload);
        check(source == literalDecode(*payload), "the decoder differs from its rule");
        for (platform::CodePage page : {platform::CodePage::Utf8, platform::CodePage::Latin1})
            check(platform::encodeText(platform::decodeText(source, page), page) == source, "text decoding lost bytes");
    }
    check(container::fromBinaryDigits(container::toBinaryDigits(file)) == file, "digits do not decode to their bytes");
    return 0;
}
