#pragma once
// A calendar date-time: 100-nanosecond ticks since 0001-01-01 00:00:00 with a kind (local
// wall-clock, UTC or unspecified). Local time follows the system's time zone, so TZ is
// honoured. The device clock can be moved by a fixed offset (tests of clock checks).
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace app {

/// A span of time in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

    DateTime() = default;
    DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    /// Throws std::out_of_range for a date or time of day that does not exist.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static bool IsValidDate(int year, int month, int day);

    /// The device clock, as UTC and as local wall-clock time.
    static DateTime UtcNow();
    static DateTime Now();
    /// Moves the device clock by `offset` from the system clock.
    static void SetDeviceClockOffset(TimeSpan offset);
    /// The system time zone's offset from UTC at the UTC moment `utc`.
    static TimeSpan UtcOffset(DateTime utc);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// Midnight at the start of the same day, same kind.
    DateTime Date() const;

    DateTime AddMilliseconds(std::int64_t ms) const {
        return {ticks_ + ms * kTicksPerMillisecond, kind_};
    }
    DateTime AddDays(int days) const { return {ticks_ + days * kTicksPerDay, kind_}; }
    /// The same moment as local wall-clock time (a local value stays as it is).
    DateTime ToLocalTime() const;
    /// The same moment as UTC (a UTC or unspecified value is taken as UTC already).
    DateTime ToUniversalTime() const;

    DateTime operator+(TimeSpan span) const { return {ticks_ + span.count(), kind_}; }
    DateTime operator-(TimeSpan span) const { return {ticks_ - span.count(), kind_}; }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    /// "2024-10-10 16:25:36", with ".250" added when there are milliseconds.
    std::string ToString() const;

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// "00:11:00" or "-00:00:05.250": hours, minutes, seconds and any milliseconds.
std::string ToString(TimeSpan span);

}  // namespace app
