#pragma once
// The device's wall clock as the game stores it: local date and time in 100-nanosecond
// ticks since 0001-01-01 00:00, so that saved moments survive the game being closed.
// Now() is the only place that reads the system's clock: everything that runs on real
// time goes through it, so a scenario that moves the device's clock moves it for all.
#include <chrono>
#include <cstdint>
#include <optional>

namespace kh {

class Clock {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;

    // The device's clock plus the offset below.
    static std::chrono::system_clock::time_point Now();
    static int64_t NowTicks();
    // Moves the clock the game reads by whole seconds (scenario scripts: "come back 20 s later").
    static void SetOffsetSeconds(double seconds);
    static double OffsetSeconds();
    // Pins NowTicks() to a value; nullopt returns to the real clock.
    static void SetTestNow(std::optional<int64_t> ticks);

    // Ticks of a calendar date and time (proleptic Gregorian, no time zone applied).
    static constexpr int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0,
                                   int second = 0) {
        // Days since 0001-01-01 of the civil date, counting years from March so that the
        // leap day falls at the end of the counted year.
        int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
        int64_t era = (y >= 0 ? y : y - 399) / 400;
        int64_t yearOfEra = y - era * 400;
        int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        int64_t daysFromYear0March = era * 146097 + dayOfEra;
        int64_t days = daysFromYear0March - 306;  // 0000-03-01 to 0001-01-01
        int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
        return seconds * TicksPerSecond;
    }
};

}  // namespace kh
