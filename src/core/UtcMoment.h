#pragma once
// Calendar moments that must survive a restart (free coins, lost lives, first open).
//
// They are stored as the decimal text of a 64-bit binary date value: 100 ns ticks since
// 0001-01-01T00:00:00 in the low 62 bits, bit 62 set to mark UTC. Other readers of saved data
// expect exactly that format, so nothing else is written. The clock is UTC only; tests can
// replace it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class UtcMoment {
public:
    // 100 ns resolution, like the stored values; covers the years 1 to 9999 (the system
    // clock's nanoseconds would not).
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 end
    static constexpr uint64_t kUtcFlag = uint64_t(1) << 62;
    static constexpr uint64_t kLocalFlag = uint64_t(1) << 63;

    // The current UTC time (or the test clock when one is set).
    static TimePoint Now();
    // Replaces the clock; an empty function restores the system clock.
    static void SetClockForTests(std::function<TimePoint()> clock);

    // Ticks since 0001-01-01, clamped to the representable years 1 to 9999.
    static int64_t ToTicks(TimePoint t);
    static TimePoint FromTicks(int64_t ticks);

    // The binary value with the UTC mark.
    static int64_t ToBinary(TimePoint t);
    // Reads any binary value: UTC-marked, unmarked (taken as UTC) or local-marked (whose
    // ticks are already stored in UTC). Null for values outside the calendar.
    static std::optional<TimePoint> FromBinary(int64_t value);

    static std::string ToText(TimePoint t);
    // Null when the text is not a decimal binary date value.
    static std::optional<TimePoint> FromText(std::string_view text);
};
