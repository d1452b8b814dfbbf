#include "container/container.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>

using container::fromBinaryDigits;
using container::toBinaryDigits;
using testsupport::allByteValues;

TEST(Codec, EveryByteEncodesAsItsEightBitNumeralAndBack)
{
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string digits = toBinaryDigits(byte);
        EXPECT_EQ(digits, std::bitset<8>(static_cast<unsigned>(value)).to_string()) << value;
        EXPECT_EQ(fromBinaryDigits(digits), byte) << value;
    }
}

TEST(Codec, KnownEncodings)
{
    const struct {
        std::string source;
        std::string digits;
    } cases[] = {
        {"", ""},
        {"A", "01000001"},
        {"abc", "011000010110001001100011"},
        {"\r\n", "0000110100001010"},
        {std::string(1, '\0'), "00000000"},
        {"\xff", "11111111"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toBinaryDigits(c.source), c.digits) << c.digits;
        EXPECT_EQ(fromBinaryDigits(c.digits), c.source) << c.digits;
    }
}

// Decoding accepts anything: stray characters count as 0, digits 2 to 9 count
// with their decimal value, a short last group lacks its low positions, and a
// group worth more than 255 yields nothing.
TEST(Codec, DecodingToleratesAnyText)
{
    const struct {
        std::string digits;
        std::string source;
    } cases[] = {
        {"01x00001", "A"},
        {"0100000", "\x40"},
        {"1", "\x80"},
        {"00000002", "\x02"},
        {"90000000", ""},
        {"22222222", ""}, // 2 x 255
        {"00000009", "\x09"},
        {"01000001" "90000000" "01000010", "AB"},
        {"0100000101", "A\x40"},
        {"        ", std::string(1, '\0')},
        {"0000001?", std::string(1, '\x02')},
        {"02000000", "\x80"}, // 2 x 64
        {"11111112", ""},     // 254 + 2 = 256
        {"11111102", "\xfe"}, // 252 + 2: a digit above 1 that still fits a byte
    };
    for (const auto &c : cases)
        EXPECT_EQ(fromBinaryDigits(c.digits), c.source) << c.digits;
}

TEST(Codec, RoundTripsAllBytesAndLargeRandomSources)
{
    const std::string bytes = allByteValues();
    EXPECT_EQ(fromBinaryDigits(toBinaryDigits(bytes)), bytes);

    std::mt19937 random(7);
    std::string large(1 << 20, '\0');
    for (char &c : large)
        c = static_cast<char>(random());
    const std::string digits = toBinaryDigits(large);
    ASSERT_EQ(digits.size(), large.size() * 8);
    EXPECT_EQ(digits.find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(fromBinaryDigits(digits), large);
}

// Digits that come in pieces, cut anywhere, decode as the whole text does:
// a group begun in one piece ends in another, however short the pieces.
TEST(Codec, DigitsInPiecesDecodeAsTheWholeText)
{
    std::mt19937 random(7);
    std::string digits = container::toBinaryDigits("Any source \x80\xff\0 at all");
    for (int i = 0; i < 3000; ++i) {
        const char choices[] = "0101010123456789x ";
        digits += choices[random() % (sizeof choices - 1)];
    }
    for (int round = 0; round < 50; ++round) {
        container::DigitDecoder decoder;
        std::string source;
        for (size_t at = 0; at < digits.size();) {
            const size_t length = std::min<size_t>(random() % 20, digits.size() - at);
            decoder.feed(std::string_view(digits).substr(at, length), source);
            at += length;
        }
        decoder.finish(source);
        ASSERT_EQ(source, container::fromBinaryDigits(digits)) << "round " << round;
    }
}

TEST(Container, LayoutIsStubMarkerDigits)
{
    const std::string &marker = container::containerMarker();
    ASSERT_EQ(marker.size(), container::kMarkerSize);
    EXPECT_EQ(marker.substr(0, 39), "QOR 1.5 PRO! BIN ENX BY TARVO-N,RESPECT");
    EXPECT_EQ(marker.substr(39), "<QORSOURCE>");
    EXPECT_EQ(container::payloadTag(), "<QORSOURCE>");

    const std::string stub("\x7f" "ELF\0\1 stub", 11);
    const std::string source = "Sub MAIN\r\nEnd Sub";
    const std::string built = container::buildContainer(stub, source);
    EXPECT_EQ(built, stub + marker + toBinaryDigits(source));
    EXPECT_EQ(built.size(), stub.size() + 50 + 8 * source.size());
    EXPECT_EQ(container::buildContainer(stub, ""), stub + marker);
}
