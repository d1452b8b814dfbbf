#include "container.h"

#include <algorithm>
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

namespace {

// Decodes the whole groups of `in` (length a multiple of 8) into `out`;
// returns the bytes written.
size_t decodeGroups(const char *in, size_t length, char *out)
{
    char *const start = out;
    for (; length >= 8; in += 8, length -= 8) {
        uint64_t word;
        std::memcpy(&word, in, 8);
        if (std::endian::native == std::endian::little && allBinary(word)) {
            *out++ = static_cast<char>(gatherBits(word));
        } else {
            const int value = groupValue(in, 8);
            if (value >= 0)
                *out++ = static_cast<char>(value);
        }
    }
    return size_t(out - start);
}

} // namespace

std::string fromBinaryDigits(std::string_view digits)
{
    std::string source;
    DigitDecoder decoder;
    decoder.feed(digits, source);
    decoder.finish(source);
    return source;
}

void DigitDecoder::feed(std::string_view digits, std::string &source)
{
    if (m_carried > 0) {
        const size_t taken = std::min(digits.size(), 8 - m_carried);
        std::memcpy(m_carry + m_carried, digits.data(), taken);
        m_carried += taken;
        digits.remove_prefix(taken);
        if (m_carried < 8)
            return;
        const int value = groupValue(m_carry, 8);
        if (value >= 0)
            source += static_cast<char>(value);
        m_carried = 0;
    }
    const size_t whole = digits.size() / 8 * 8;
    const size_t before = source.size();
    source.resize(before + whole / 8);
    source.resize(before + decodeGroups(digits.data(), whole, source.data() + before));
    m_carried = digits.size() - whole;
    std::memcpy(m_carry, digits.data() + whole, m_carried);
}

void DigitDecoder::finish(std::string &source)
{
    if (m_carried > 0) {
        const int value = groupValue(m_carry, m_carried);
        if (value >= 0)
            source += static_cast<char>(value);
    }
    m_carried = 0;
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
