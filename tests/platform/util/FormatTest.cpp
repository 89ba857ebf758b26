/*
 * Checks the text formatter against tables of calls and expected strings, covering plain values,
 * rounding, digit patterns and faulty placeholders. Check compares the rows in order and goes on
 * after a mismatch, so one run shows every wrong row of a table. The last two tests also look at
 * what was logged and whether the output buffer is reused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/base/Log.h"
#include "platform/util/Format.h"

namespace kh {
namespace {

// The result is held by value because the formatted string is a temporary; the expected text is a
// literal, so a view of it stays valid.
struct Row {
    std::string got;
    std::string_view want;
};

void Check(std::initializer_list<Row> rows) {
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
// A float must keep its own precision: a third gives 0.33333334, while widened to double it would
// print 0.3333333432674408.
TEST(FormatTest, PlainValues) {
    Check({
        {Format("{0} ₽", 5000), "5000 ₽"},
        {Format("{0}", -42), "-42"},
        {Format("{0}", int64_t(9007199254740993)), "9007199254740993"},
        {Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        // Reals: shortest text that reads back, plain decimal, no ".0" on whole values.
        {Format("{0}", 2.5), "2.5"},
        {Format("{0}", 3.0), "3"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3.0f), "0.33333334"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1e-7), "0.0000001"},
        {Format("{0}", 1e21), "1000000000000000000000"},
        {Format("{0}", 16777216.0f), "16777216"},
        {Format("{0}", -0.0), "0"},
        {Format("{0}", -12.75f), "-12.75"},
        {Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {Format("{0:F2}", -std::numeric_limits<float>::infinity()), "-Infinity"},
        {Format("Объект {0}", true), "Объект True"},
        {Format("{0}", false), "False"},
        {Format("{0} - цена за шт. {1}", std::string("Доска"), 150), "Доска - цена за шт. 150"},
        {Format("{0}{1}", "a", std::string_view("b")), "ab"},
    });
}

// Ties leave zero in both directions, 2.5 to 3 and -2.5 to -3, where rounding to even would give
// 2. A negative value that rounds to zero loses its minus sign, as -0.4 does.
TEST(FormatTest, RoundingIsHalfAwayFromZeroOnTheExactValue) {
    Check({
        {Format("{0:0}", 2.5), "3"},
        {Format("{0:0}", -2.5), "-3"},
        {Format("{0:0}", 3.49), "3"},
        {Format("{0:0}", 0.5f), "1"},
        {Format("{0:0}%", 99.5), "100%"},
        {Format("{0:0}", -0.4), "0"},
        {Format("{0:0}", 1e-300), "0"},
        {Format("{0:0}", 7), "7"},
        {Format("{0:F0} км/ч", 2.5), "3 км/ч"},
        {Format("{0:F0}", -2.5f), "-3"},
        {Format("{0:F0}", 59.99f), "60"},
        {Format("{0:F0}", 12), "12"},
        {Format("{0:F2} FPS", 0.125), "0.13 FPS"},  // exactly a tie in binary
        {Format("{0:F2}", -0.125), "-0.13"},
        {Format("{0:F2}", 1.005), "1.00"},  // the double lies just below 1.005
        {Format("{0:F2}", 2.675), "2.67"},
        {Format("{0:F2}", 59.996), "60.00"},
        {Format("{0:F2}", 0.1f), "0.10"},
        {Format("{0:F2}", -0.001), "0.00"},
        {Format("{0:F2}", 3), "3.00"},
        {Format("{0:F}", 1.5), "1.50"},
        {Format("{0:F1}", 0.25), "0.3"},
        {Format("{0:F1}", 0.35), "0.3"},  // 0.34999999999999997...
        {Format("{0:F1}", 0.05), "0.1"},  // 0.05000000000000000277...
        {Format("{0:F2}", 1e20), "100000000000000000000.00"},
        {Format("{0:F3}", 0.9375), "0.938"},  // an exact tie
        {Format("{0:F3}", 999.9994), "999.999"},
        {Format("{0:F3}", 999.9995), "1000.000"},  // just above the tie, carried
    });
}

// The D width is a minimum for the digits without the sign: -5 becomes -05 and 123 stays whole. In
// patterns '0' forces a digit and '#' drops an idle zero: 3.04 under 0.# rounds to 3.0, then loses
// both the zero and the point.
TEST(FormatTest, PaddingAndCustomPatterns) {
    Check({
        {Format("{0:D2}:{1:D2} {2}", 10, 0, "Пн"), "10:00 Пн"},
        {Format("{0:D2}", 5), "05"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D3}", 42), "042"},
        {Format("{0:D}", 7), "7"},
        {Format("{0:D2}", 4.5), "05"},
        {Format("{0:00}:{1:00}", 5, 7), "05:07"},
        {Format("{0:00}", -5), "-05"},
        {Format("{0:00}", 7.5f), "08"},
        {Format("{0:00}", 0.4), "00"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:0.00}", 1.5), "1.50"},
        {Format("{0:#.##}", 1.5), "1.5"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:#.##}", 2), "2"},
        {Format("{0:0.#}", 3.04), "3"},
    });
}

TEST(FormatTest, PlaceholdersBracesAndMistakes) {
    // Must exist before the first call, since it gathers what is logged from here on.
    LogCapture log;
    Check({
        {Format("{1} {0} {1}", "a", "b"), "b a b"},
        {Format("{{0}} = {0}", 1), "{0} = 1"},
        {Format("без подстановок"), "без подстановок"},
    });
    EXPECT_TRUE(log.Entries().empty());
    // A faulty placeholder comes back as written, so the mistake stays visible in the text and the
    // caller still gets a string.
    Check({
        {Format("{3}", 1), "{3}"},
        {Format("x {0", 1), "x {0"},
        {Format("{x}", 1), "{x}"},
        {Format("{0:Q}", 1), "{0:Q}"},
        {Format("a}b", 1), "a}b"},
    });
    // The log was empty before these rows, so the count belongs to them alone.
    EXPECT_EQ(log.Entries().size(), 4u);
}

TEST(FormatTest, FormatToReusesItsBuffer) {
    std::string label;
    FormatTo(label, "{0:F2} FPS", 59.5f);
    EXPECT_EQ(label, "59.50 FPS");
    const char* storage = label.data();
    FormatTo(label, "{0:F2} FPS", 60.0f);
    EXPECT_EQ(label, "60.00 FPS");
    // Both texts are 9 characters long, so the second fits the existing capacity and the storage
    // must not move.
    EXPECT_EQ(label.data(), storage);
}

}  // namespace
}  // namespace kh
