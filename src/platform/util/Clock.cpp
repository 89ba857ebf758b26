/*
 * Builds the game's time from the system clock plus one process-wide offset, then breaks it into
 * local calendar fields and packs them into ticks. A pinned test value replaces the result of
 * NowTicks() only; Now() keeps following the system clock and the offset.
 */
#include "platform/util/Clock.h"

#include <chrono>
#include <ctime>

namespace kh {
namespace {

std::optional<int64_t> testNow;
double offsetSeconds = 0;

}  // namespace

std::chrono::system_clock::time_point Clock::Now() {
    using namespace std::chrono;
    return system_clock::now() + duration_cast<system_clock::duration>(duration<double>(offsetSeconds));
}

void Clock::SetOffsetSeconds(double seconds) { offsetSeconds = seconds; }

double Clock::OffsetSeconds() { return offsetSeconds; }

int64_t Clock::NowTicks() {
    if (testNow) return *testNow;
    using namespace std::chrono;
    auto sinceEpoch = Now().time_since_epoch();
    // Rounding down keeps the remainder non-negative even before the epoch: -0.25 s splits into -1
    // and 0.75.
    auto whole = floor<seconds>(sinceEpoch);
    std::time_t t = std::time_t(whole.count());
    std::tm local{};
    localtime_r(&t, &local);
    return Ticks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec) +
           duration_cast<nanoseconds>(sinceEpoch - whole).count() / 100;
}

void Clock::SetTestNow(std::optional<int64_t> ticks) {
    testNow = ticks;
}

}  // namespace kh
