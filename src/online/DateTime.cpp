/*
 * Converts between calendar parts, text and a signed 64-bit tick count. Reading a value floors the
 * ticks to a day number, which chrono turns into year, month and day, and takes the remainder as
 * the time of day; FromParts goes the other way. Both zone conversions rely on UtcOffset, which
 * asks the C library for the offset at a UTC moment. deviceOffset is shared by the whole process:
 * UtcNow adds it, so Now shifts with it.
 */
#include "online/DateTime.h"

#include <ctime>
#include <stdexcept>

namespace app {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

TimeSpan deviceOffset{0};

// Rounds down instead of toward zero, so that ticks before year 1 fall on the earlier day: -1
// gives -1, where plain division would give 0.
std::int64_t DayNumber(std::int64_t ticks) {
    return ticks >= 0 ? ticks / DateTime::kTicksPerDay
                      : (ticks - DateTime::kTicksPerDay + 1) / DateTime::kTicksPerDay;
}

year_month_day Civil(std::int64_t ticks) {
    return year_month_day(sys_days(days(DayNumber(ticks) - kEpochDays)));
}

// Because the day number is rounded down, the result lies between 0 and kTicksPerDay - 1 for
// negative ticks too.
std::int64_t TimeOfDay(std::int64_t ticks) {
    return ticks - DayNumber(ticks) * DateTime::kTicksPerDay;
}

std::string Two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

bool DateTime::IsValidDate(int y, int m, int d) {
    // The ranges are tested first because chrono's year, month and day hold narrower types than
    // int; ok() then refuses dates such as 30 February.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    return year_month_day(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d)))
        .ok();
}

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms,
                             DateTimeKind kind) {
    if (!IsValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 ||
        ms < 0 || ms > 999)
        throw std::out_of_range("date or time of day out of range");
    const auto dayCount = sys_days(year_month_day(year(y), month(static_cast<unsigned>(mo)),
                                                  day(static_cast<unsigned>(d))))
                              .time_since_epoch()
                              .count() +
                          kEpochDays;
    // The seconds of a day reach at most 86,399 and fit an int; the 64-bit factor widens the
    // product before it outgrows 32 bits.
    const std::int64_t tod = ((h * 60 + mi) * 60 + s) * kTicksPerSecond + ms * kTicksPerMillisecond;
    return {dayCount * kTicksPerDay + tod, kind};
}

DateTime DateTime::UtcNow() {
    const auto since =
        duration_cast<TimeSpan>(system_clock::now().time_since_epoch()) + deviceOffset;
    return {kEpochDays * kTicksPerDay + since.count(), DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

void DateTime::SetDeviceClockOffset(TimeSpan offset) {
    deviceOffset = offset;
}

TimeSpan DateTime::UtcOffset(DateTime utc) {
    // Fractions of a second are dropped, and the ticks are read as UTC whatever the kind says.
    const std::int64_t seconds = (utc.ticks_ - kEpochDays * kTicksPerDay) / kTicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    tzset();  // TZ may have changed since the last call
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan{0};
    return duration_cast<TimeSpan>(std::chrono::seconds(local.tm_gmtoff));
}

DateTime DateTime::ToLocalTime() const {
    // Returning a local value unchanged keeps a repeated conversion from adding the offset twice.
    // An unspecified value is treated as UTC.
    if (kind_ == DateTimeKind::Local) return *this;
    return {ticks_ + UtcOffset(*this).count(), DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ != DateTimeKind::Local) return {ticks_, DateTimeKind::Utc};
    // The offset at the wall-clock value read as UTC, then once more at the moment it gives,
    // which settles on the right side of a daylight-saving change.
    const TimeSpan guess = UtcOffset({ticks_, DateTimeKind::Utc});
    // Example: a zone moves from +1 to +2 at 01:00 UTC. Local 01:30 read as UTC gives the guess
    // +2, but 23:30 UTC the day before still has +1, so the result is 00:30 UTC.
    const TimeSpan offset = UtcOffset({ticks_ - guess.count(), DateTimeKind::Utc});
    return {ticks_ - offset.count(), DateTimeKind::Utc};
}

int DateTime::Year() const {
    return static_cast<int>(Civil(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(ticks_) / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    // Whole minutes since midnight, less the full hours: 16:25 is minute 985, and 985 % 60 is 25.
    return static_cast<int>(TimeOfDay(ticks_) / (60 * kTicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const {
    return {DayNumber(ticks_) * kTicksPerDay, kind_};
}

std::string DateTime::ToString() const {
    std::string s = std::to_string(Year()) + "-" + Two(Month()) + "-" + Two(Day()) + " " +
                    Two(Hour()) + ":" + Two(Minute()) + ":" + Two(Second());
    // Two pads to two digits and the extra "0" makes three: 5 becomes ".005", 250 stays ".250".
    if (const int ms = Millisecond()) s += "." + std::string(ms < 100 ? "0" : "") + Two(ms);
    return s;
}

std::string ToString(TimeSpan span) {
    std::int64_t ticks = span.count();
    std::string sign;
    // The sign is taken off first, since division and remainder of a negative count would put a
    // minus into the separate parts.
    if (ticks < 0) {
        sign = "-";
        ticks = -ticks;
    }
    // Hours are not carried into days, so a span of 25 hours prints as "25:00:00".
    const std::int64_t totalSeconds = ticks / kTicksPerSecond;
    const int ms = static_cast<int>(ticks / DateTime::kTicksPerMillisecond % 1000);
    std::string s = sign + Two(static_cast<int>(totalSeconds / 3600)) + ":" +
                    Two(static_cast<int>(totalSeconds / 60 % 60)) + ":" +
                    Two(static_cast<int>(totalSeconds % 60));
    if (ms) s += "." + std::string(ms < 100 ? "0" : "") + Two(ms);
    return s;
}

}  // namespace app
