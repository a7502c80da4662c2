/*
 * Converts between clock time, ticks since year 1 and the marked 64-bit values saved as text.
 * Writing runs from ToText through ToBinary to ToTicks; reading runs from FromText through
 * FromBinary to FromTicks. Calendar limits clamp on the way out, while unreadable text gives an
 * empty optional.
 */
#include "core/UtcMoment.h"

#include <charconv>

namespace {

// A static local is built on first use, so the order in which other statics start does not matter.
std::function<UtcMoment::TimePoint()>& TestClock() {
    static std::function<UtcMoment::TimePoint()> clock;
    return clock;
}

}  // namespace

UtcMoment::TimePoint UtcMoment::Now() {
    if (auto& c = TestClock()) return c();
    return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

void UtcMoment::SetClockForTests(std::function<TimePoint()> clock) {
    TestClock() = std::move(clock);
}

int64_t UtcMoment::ToTicks(TimePoint t) {
    const int64_t sinceUnix = t.time_since_epoch().count();
    // Both limits are tested before adding, so the sum cannot overflow.
    if (sinceUnix < -kUnixEpochTicks) return 0;
    if (sinceUnix > kMaxTicks - kUnixEpochTicks) return kMaxTicks;
    return kUnixEpochTicks + sinceUnix;
}

UtcMoment::TimePoint UtcMoment::FromTicks(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    const int64_t sinceUnix = ticks - kUnixEpochTicks;
    return TimePoint(Ticks(sinceUnix));
}

int64_t UtcMoment::ToBinary(TimePoint t) {
    // kMaxTicks lies below bit 62, so the mark does not disturb the ticks: the Unix epoch becomes
    // 5233041986427387904.
    return int64_t(uint64_t(ToTicks(t)) | kUtcFlag);
}

std::optional<UtcMoment::TimePoint> UtcMoment::FromBinary(int64_t value) {
    const uint64_t bits = uint64_t(value);
    constexpr uint64_t kTickMask = kUtcFlag - 1;
    int64_t ticks = int64_t(bits & kTickMask);
    const uint64_t kind = bits >> 62;
    if (kind == 3) return std::nullopt;
    if (kind == 2) {
        // Local-marked values hold UTC ticks; ones just below year 1 wrap below the ceiling.
        constexpr int64_t kCeiling = int64_t(kUtcFlag);
        constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
        // A stored value of 2^62 - 5 becomes -5 here and is then raised to 0, the start of year 1.
        if (ticks > kCeiling - kTicksPerDay) ticks -= kCeiling;
        if (ticks < 0) ticks = 0;
    }
    // Tested here because FromTicks would clamp the value instead of refusing it.
    if (ticks > kMaxTicks) return std::nullopt;
    return FromTicks(ticks);
}

std::string UtcMoment::ToText(TimePoint t) {
    return std::to_string(ToBinary(t));
}

std::optional<UtcMoment::TimePoint> UtcMoment::FromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    // A minus sign is accepted and needed: local-marked values have the top bit set, so their text
    // is negative.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return FromBinary(v);
}
