/*
 * Checks calendar arithmetic in ticks counted from the first day of year 1, the local-time
 * reading, and the pinned time and offset that alter it. These settings and the time zone are
 * shared by the whole process, so each test puts back what it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/util/Clock.h"

namespace kh {
namespace {

constexpr int64_t kDay = 86400 * Clock::TicksPerSecond;

TEST(ClockTest, CalendarTicksMatchKnownValues) {
    static_assert(Clock::Ticks(1, 1, 1) == 0);
    // 719162 days * 86400 s * 10000000 ticks.
    EXPECT_EQ(Clock::Ticks(1970, 1, 1), 621355968000000000);
    EXPECT_EQ(Clock::Ticks(2000, 1, 1), 630822816000000000);
    EXPECT_EQ(Clock::Ticks(2000, 1, 1, 10, 30, 15) - Clock::Ticks(2000, 1, 1),
              (10 * 3600 + 30 * 60 + 15) * Clock::TicksPerSecond);
    EXPECT_EQ(Clock::Ticks(2024, 3, 1) - Clock::Ticks(2024, 2, 28), 2 * kDay);  // leap year
    EXPECT_EQ(Clock::Ticks(2100, 3, 1) - Clock::Ticks(2100, 2, 28), kDay);      // century, not leap
    EXPECT_EQ(Clock::Ticks(2000, 3, 1) - Clock::Ticks(2000, 2, 28), 2 * kDay);  // 400th year, leap
    EXPECT_EQ(Clock::Ticks(2025, 1, 1) - Clock::Ticks(2024, 12, 31), kDay);
}

TEST(ClockTest, NowIsLocalTimeUnlessPinned) {
    // Three hours east of UTC, written as a POSIX rule so no zone database is needed.
    const char* oldZone = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = oldZone ? oldZone : "";
    // POSIX counts offsets westward, so -3 means UTC+3.
    setenv("TZ", "MSK-3", 1);
    tzset();
    int64_t expected =
        Clock::Ticks(1970, 1, 1) + (int64_t(std::time(nullptr)) + 3 * 3600) * Clock::TicksPerSecond;
    // The two clocks are read at different moments and time() drops the fraction of a second,
    // hence the 2 s allowance.
    EXPECT_NEAR(double(Clock::NowTicks() - expected), 0.0, 2.0 * Clock::TicksPerSecond);
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    Clock::SetTestNow(Clock::Ticks(2024, 5, 9, 12));
    EXPECT_EQ(Clock::NowTicks(), Clock::Ticks(2024, 5, 9, 12));
    Clock::SetTestNow(std::nullopt);
    EXPECT_NE(Clock::NowTicks(), Clock::Ticks(2024, 5, 9, 12));
}

TEST(ClockTest, TheOffsetMovesEveryReadingOfTheWallClock) {
    int64_t before = Clock::NowTicks();
    Clock::SetOffsetSeconds(30);
    int64_t ahead = Clock::NowTicks();
    auto shifted = Clock::Now();
    // Cleared before the checks, so the system clock is compared with the reading already taken
    // and later tests see no offset.
    Clock::SetOffsetSeconds(0);
    EXPECT_NEAR(double(ahead - before), 30.0 * Clock::TicksPerSecond, 1.0 * Clock::TicksPerSecond);
    EXPECT_NEAR(std::chrono::duration<double>(shifted - std::chrono::system_clock::now()).count(), 30.0, 1.0);
}

}  // namespace
}  // namespace kh
