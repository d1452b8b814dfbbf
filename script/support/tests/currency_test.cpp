#include "script/support/currency.h"
#include "script/support/numbertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace vbs;

namespace {

constexpr int64_t Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Min = std::numeric_limits<int64_t>::min();

struct DoubleCase {
    double value;
    bool fits;
    int64_t scaled;
};

TEST(SupportCurrency, DoublesRoundFromTheirExactValueHalfToEven)
{
    const DoubleCase cases[] = {
        {0.0, true, 0},
        {1.5, true, 15000},
        {-2.25, true, -22500},
        // Whole numbers past 2^53 / 10000 stay whole (d * 10000 in a Double would not).
        {17167680177565.0, true, 171676801775650000},
        {922337203685477.0, true, 9223372036854770000},
        {-922337203685477.0, true, -9223372036854770000},
        // Exact binary halves round to even; near-halves follow their true value.
        {0.03125, true, 312},
        {0.09375, true, 938},
        {-0.03125, true, -312},
        {0.00005, true, 1}, // the Double is a little above 0.00005
        {0.1 + 0.2, true, 3000},
        {1e-300, true, 0},
        // The largest Doubles below the limit fit; the next ones do not.
        {922337203685477.5, true, 9223372036854775000},
        {922337203685477.625, false, 0},
        {-922337203685477.625, false, 0},
        {1e15, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const DoubleCase &c : cases) {
        int64_t scaled = -7;
        EXPECT_EQ(currency::fromDouble(c.value, scaled), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(scaled, c.scaled) << c.value;
        }
    }
}

struct TextCase {
    const char16_t *text;
    TextNumber result;
    int64_t scaled;
};

TEST(SupportCurrency, TextIsReadDigitByDigit)
{
    const TextCase cases[] = {
        {u"922337203685477.5807", TextNumber::Ok, Max},
        {u"-922337203685477.5808", TextNumber::Ok, Min},
        {u"922337203685477.5808", TextNumber::Overflow, 0},
        {u"17167680177565", TextNumber::Ok, 171676801775650000},
        {u"2.00005", TextNumber::Ok, 20000},      // a half rounds to even
        {u"2.00015", TextNumber::Ok, 20002},
        {u"2.000050001", TextNumber::Ok, 20001},  // just past the half
        {u"0.00025", TextNumber::Ok, 2},
        {u"0.000049999", TextNumber::Ok, 0},
        {u"007.50", TextNumber::Ok, 75000},
        {u".5", TextNumber::Ok, 5000},
        {u"1.23456e2", TextNumber::Ok, 1234560},
        {u"12345e-7", TextNumber::Ok, 12},
        {u"1e400", TextNumber::Overflow, 0},
        {u"1e-400", TextNumber::Ok, 0},
        {u"0e400", TextNumber::Ok, 0},
        {u" ($1,234.5) ", TextNumber::Ok, -12345000},
        {u"&HFF", TextNumber::Ok, 2550000},
        {u"12abc", TextNumber::NotNumber, 0},
        {u"", TextNumber::NotNumber, 0},
    };
    for (const TextCase &c : cases) {
        int64_t scaled = -7;
        EXPECT_EQ(textToCurrency(c.text, scaled), c.result) << std::u16string(c.text).size();
        if (c.result == TextNumber::Ok) {
            EXPECT_EQ(scaled, c.scaled);
        }
    }
}

TEST(SupportCurrency, ArithmeticIsExactAndChecksTheRange)
{
    int64_t r = 0;
    EXPECT_TRUE(currency::multiply(15000, 22500, r)); // 1.5 * 2.25
    EXPECT_EQ(r, 33750);
    EXPECT_TRUE(currency::multiply(1, 5000, r)); // 0.0001 * 0.5: a half, to even
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(currency::multiply(1, 15000, r)); // 0.0001 * 1.5
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(currency::multiply(-1, 15000, r));
    EXPECT_EQ(r, -2);
    EXPECT_TRUE(currency::multiply(Max, 10000, r));
    EXPECT_EQ(r, Max);
    EXPECT_FALSE(currency::multiply(Max, 20000, r));
    EXPECT_TRUE(currency::multiply(Min, 10000, r));
    EXPECT_EQ(r, Min);
    EXPECT_FALSE(currency::multiply(Min, -10000, r));
    EXPECT_FALSE(currency::add(Max, 1, r));
    EXPECT_FALSE(currency::subtract(Min, 1, r));
    EXPECT_FALSE(currency::negate(Min, r));
    EXPECT_TRUE(currency::fromInteger(922337203685477, r));
    EXPECT_FALSE(currency::fromInteger(922337203685478, r));
}

TEST(SupportCurrency, RoundingAndWholeParts)
{
    int64_t r = 0;
    EXPECT_TRUE(currency::round(23450, 2, r)); // 2.345 to two decimals: a half, to even
    EXPECT_EQ(r, 23400);
    EXPECT_TRUE(currency::round(25000, 0, r));
    EXPECT_EQ(r, 20000);
    EXPECT_TRUE(currency::round(-35000, 0, r));
    EXPECT_EQ(r, -40000);
    EXPECT_FALSE(currency::round(Max, 0, r)); // rounds up past the range
    EXPECT_TRUE(currency::wholePart(-15000, true, r));
    EXPECT_EQ(r, -20000);
    EXPECT_TRUE(currency::wholePart(-15000, false, r));
    EXPECT_EQ(r, -10000);
    EXPECT_FALSE(currency::wholePart(Min, true, r));
    EXPECT_EQ(currency::toDouble(Max), 922337203685477.5807);
    EXPECT_EQ(currency::toDouble(11000), 1.1);
}

} // namespace
