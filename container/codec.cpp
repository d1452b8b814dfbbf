#include "container.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace container {

namespace {

// The eight digits of every byte value, ready to copy.
struct DigitTable {
    std::array<std::array<char, 8>, 256> digits{};
    constexpr DigitTable()
    {
        for (int value = 0; value < 256; ++value)
            for (int bit = 0; bit < 8; ++bit)
                digits[value][bit] = (value >> (7 - bit)) & 1 ? '1' : '0';
    }
};
constexpr DigitTable kDigits;

// The decimal value a decoder gives each character: '0'..'9' count, the rest is 0.
struct DigitValues {
    std::array<uint8_t, 256> value{};
    constexpr DigitValues()
    {
        for (int c = '0'; c <= '9'; ++c)
            value[c] = static_cast<uint8_t>(c - '0');
    }
};
constexpr DigitValues kValues;

constexpr int kWeights[8] = {128, 64, 32, 16, 8, 4, 2, 1};

// One group of up to 8 characters by the general rule; -1 when it is worth more
// than a byte.
int groupValue(const char *group, size_t length)
{
    int value = 0;
    for (size_t j = 0; j < length; ++j)
        value += kValues.value[static_cast<unsigned char>(group[j])] * kWeights[j];
    return value <= 255 ? value : -1;
}

// Eight characters that are all '0' or '1', read as one 64-bit word: each byte
// minus '0' is its bit, and one multiplication gathers byte i's bit at bit 7-i
// of the top byte (no partial sums carry into it).
inline bool allBinary(uint64_t word)
{
    return (word & 0xFEFEFEFEFEFEFEFEull) == 0x3030303030303030ull;
}

inline unsigned gatherBits(uint64_t word)
{
    return static_cast<unsigned>(((word - 0x3030303030303030ull) * 0x8040201008040201ull) >> 56);
}

} // namespace

void writeBinaryDigits(std::string_view source, char *out)
{
    for (const char c : source) {
        std::memcpy(out, kDigits.digits[static_cast<unsigned char>(c)].data(), 8);
        out += 8;
    }
}

std::string toBinaryDigits(std::string_view source)
{
    std::string digits(source.size() * 8, '\0');
    writeBinaryDigits(source, digits.data());
    return digits;
}

std::string fromBinaryDigits(std::string_view digits)
{
    std::string source((digits.size() + 7) / 8, '\0');
    char *out = source.data();
    const char *in = digits.data();
    size_t left = digits.size();
    while (left >= 8) {
        uint64_t word;
        std::memcpy(&word, in, 8);
        if (std::endian::native == std::endian::little && allBinary(word)) {
            *out++ = static_cast<char>(gatherBits(word));
        } else {
            const int value = groupValue(in, 8);
            if (value >= 0)
                *out++ = static_cast<char>(value);
        }
        in += 8;
        left -= 8;
    }
    if (left > 0) {
        const int value = groupValue(in, left);
        if (value >= 0)
            *out++ = static_cast<char>(value);
    }
    source.resize(static_cast<size_t>(out - source.data()));
    return source;
}

std::optional<std::string_view> findPayload(std::string_view container)
{
    const size_t at = container.find(payloadTag());
    if (at == std::string_view::npos)
        return std::nullopt;
    return container.substr(at + kTagSize);
}

std::string buildContainer(std::string_view stubImage, std::string_view source)
{
    const std::string &marker = containerMarker();
    std::string bytes;
    bytes.reserve(stubImage.size() + marker.size() + source.size() * 8);
    bytes.append(stubImage);
    bytes.append(marker);
    const size_t digitsAt = bytes.size();
    bytes.resize(digitsAt + source.size() * 8);
    writeBinaryDigits(source, bytes.data() + digitsAt);
    return bytes;
}

} // namespace container
