#include "script/support/numbertext.h"

#include "testtext.h"

#include <gtest/gtest.h>

#include <string>

using namespace vbs;
using namespace supporttest;

namespace {

constexpr int T = -1;  // vbTrue
constexpr int F = 0;   // vbFalse
constexpr int D = -2;  // vbUseDefault


struct FormatCase {
    double value;
    int digits, leading, parens, group;
    const char *expected;
};

TEST(SupportNumberFormat, FormatNumber)
{
    const FormatCase cases[] = {
        {1234.5678, -1, D, D, D, "1,234.57"},
        {1234.4, 0, D, D, D, "1,234"},
        {2.5, 3, D, D, D, "2.500"},
        {-1234.5, 1, D, D, D, "-1,234.5"},
        {0.25, -1, D, D, D, "0.25"},
        {0.25, 2, F, D, D, ".25"},
        {-0.25, 2, F, D, D, "-.25"},
        {-5, 2, D, T, D, "(5.00)"},
        {1234567, 0, D, D, F, "1234567"},
        {0, -1, D, D, D, "0.00"},
        {0, 2, F, D, D, ".00"},
        {1234567890.123, 2, D, D, D, "1,234,567,890.12"},
        {123, 2, D, D, D, "123.00"},
        {1000, 0, D, D, D, "1,000"},
        {100000, 0, D, D, D, "100,000"},
        // Half away from zero, on the 15-digit decimal value.
        {2.5, 0, D, D, D, "3"},
        {-2.5, 0, D, D, D, "-3"},
        {0.125, 2, D, D, D, "0.13"},
        {1.005, 2, D, D, D, "1.01"},
        {999.996, 2, D, D, D, "1,000.00"},
        {0.005, 2, D, D, D, "0.01"},
        {0.004, 2, D, D, D, "0.00"},
        // A negative value that rounds to zero loses its sign.
        {-0.004, 2, D, D, D, "0.00"},
        {-0.004, 2, D, T, D, "0.00"},
        {1e20, 0, D, D, D, "100,000,000,000,000,000,000"},
        {1.5e-10, 3, D, D, D, "0.000"},
        {0.1, 20, D, D, D, "0.10000000000000000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(narrow(formatNumber(c.value, {c.digits, c.leading, c.parens, c.group})), c.expected)
            << c.value << " digits " << c.digits;
}

TEST(SupportNumberFormat, HugeDigitCountStaysBounded)
{
    const std::u16string text = formatNumber(1, {2147483647, D, D, D});
    EXPECT_EQ(text.substr(0, 4), u"1.00");
    EXPECT_LT(text.size(), 300u);
}

TEST(SupportNumberFormat, FormatPercent)
{
    const FormatCase cases[] = {
        {0.256, -1, D, D, D, "25.60%"},
        {0.256, 1, D, D, D, "25.6%"},
        {1, -1, D, D, D, "100.00%"},
        {-0.5, 0, D, D, D, "-50%"},
        {-0.5, 0, D, T, D, "(50%)"},
        {12.345, 1, D, D, D, "1,234.5%"},
        {0.001, 2, F, D, D, ".10%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(narrow(formatPercent(c.value, {c.digits, c.leading, c.parens, c.group})), c.expected)
            << c.value;
}

TEST(SupportNumberFormat, FormatCurrency)
{
    const FormatCase cases[] = {
        {1234.5, -1, D, D, D, "$1,234.50"},
        {99.4, 0, D, D, D, "$99"},
        {-1234.5, -1, D, D, D, "($1,234.50)"},
        {-1234.5, -1, D, F, D, "-$1,234.50"},
        {0.5, 2, F, D, F, "$.50"},
        {1234567, 2, D, D, F, "$1234567.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(narrow(formatCurrency(c.value, {c.digits, c.leading, c.parens, c.group})), c.expected)
            << c.value;
}

} // namespace
