// Totals texts to two decimals: exact decimal rounding, whatever the float nearest the text is.

#include <gtest/gtest.h>

#include "services/Decimal.h"

namespace {

TEST(TwoDecimalsExact, RoundsTheDecimalTextHalfAwayFromZero)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Rounding looks at the whole text once: 12.344999 gives 12.34, while rounding to three places
    // first would reach 12.345 and then 12.35. A carry can lengthen the number (9.995 to 10.00),
    // and a negative that rounds to zero loses its sign.
    const Case cases[] = {
        {"12.345", "12.35"},  // the float nearest 12.345 lies below it
        {"1.005", "1.01"},    {"2.675", "2.68"},       {"12.344999", "12.34"},
        {"200000.01", "200000.01"},                     // beyond a 32-bit float's precision
        {"16777217.13", "16777217.13"},                 {"123456789012345678.99", "123456789012345678.99"},
        {"1234.5", "1234.50"}, {"7", "7.00"},           {"0", "0.00"},
        {"-3.456", "-3.46"},   {"-0.004", "0.00"},      {"+5", "5.00"},
        {"9.995", "10.00"},    {"99.999", "100.00"},    {"0.005", "0.01"},
        {".5", "0.50"},        {"5.", "5.00"},          {"007.10", "7.10"},
        {"1.5e3", "1500.00"},  {"25E-1", "2.50"},       {"1e-5", "0.00"},
        {"  42.1 ", "42.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto shown = services::TwoDecimalsExact(c.text);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.shown);
    }
}

TEST(TwoDecimalsExact, RefusesWhatIsNotAPlainDecimal)
{
    // Some refusals sit close to accepted forms: "." has no digit while ".5" and "5." pass, outer
    // blanks are trimmed but "1 2" is not joined, and 1e999 is well formed yet refused for its
    // size.
    for (const char* text : {"", " ", "abc", "12abc", "1,234.50", "12,5", "1.2.3", ".", "-", "+-1", "1e", "1e999",
                             "0x1A", "inf", "nan", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(services::TwoDecimalsExact(text).has_value());
    }
}

}  // namespace
