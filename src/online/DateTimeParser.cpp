/*
 * Reads a date-time by trying two fixed grammars on the same text, first month/day/year and then
 * ISO 8601. Each form gets its own copy of the cursor, so a failed attempt leaves nothing behind
 * for the next. The forms check digit counts and separators, while DateTime::FromParts checks the
 * ranges and its exception becomes an empty result. No text fits both, because the first needs a
 * slash after one or two digits and the second four digits and a dash.
 */
#include "online/DateTimeParser.h"

#include <cctype>
#include <stdexcept>

namespace app {
namespace {

// A reading position over text that it does not own, so the text must outlive it. Take and
// Meridiem leave the position alone when they do not match; Digits keeps what it has read even
// when it reports -1.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : s_(text) {}
    bool End() const { return i_ >= s_.size(); }
    // The '\0' at the end lets callers test for a character without checking for the end first.
    char Peek() const { return End() ? '\0' : s_[i_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    void SkipSpaces() {
        while (!End() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    /// Between `min` and `max` digits; -1 when there are fewer than `min`.
    int Digits(size_t min, size_t max, size_t* count = nullptr) {
        int value = 0;
        size_t n = 0;
        // Stops at `max` and leaves further digits unread: with a limit of 2, "123" gives 12, and
        // the 3 makes the caller's next separator test fail.
        while (n < max && !End() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            value = value * 10 + (s_[i_++] - '0');
            ++n;
        }
        if (count) *count = n;
        return n < min ? -1 : value;
    }
    /// "AM" or "PM" in any case: 0 for AM, 12 for PM, -1 for neither.
    int Meridiem() {
        // The length test comes first because both letters are read by index.
        if (i_ + 2 > s_.size() || std::toupper(static_cast<unsigned char>(s_[i_ + 1])) != 'M')
            return -1;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_])));
        if (c != 'A' && c != 'P') return -1;
        i_ += 2;
        return c == 'P' ? 12 : 0;
    }

  private:
    std::string_view s_;
    size_t i_ = 0;
};

// The zeros stand for midnight, which a text without a time of day keeps.
struct ClockTime {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "H:mm[:ss[.fff...]]"; false when malformed.
bool ReadClock(Cursor& c, ClockTime& t, bool fraction) {
    t.hour = c.Digits(1, 2);
    if (t.hour < 0 || !c.Take(':')) return false;
    t.minute = c.Digits(2, 2);
    if (t.minute < 0) return false;
    if (c.Take(':')) {
        t.second = c.Digits(2, 2);
        if (t.second < 0) return false;
        // Without `fraction` the point stays unread, and the US form then refuses the text because
        // no AM or PM stands there.
        if (fraction && (c.Take('.') || c.Take(','))) {
            size_t n = 0;
            const int f = c.Digits(1, 3, &n);
            if (f < 0) return false;
            // The digit count sets the scale: ".5" is 500, ".25" is 250 and ".250" is 250.
            t.millisecond = n == 1 ? f * 100 : n == 2 ? f * 10 : f;
            c.Digits(0, 64);  // finer digits are dropped
        }
    }
    return true;
}

std::optional<DateTime> UsForm(Cursor c) {
    const int month = c.Digits(1, 2);
    if (month < 0 || !c.Take('/')) return std::nullopt;
    const int day = c.Digits(1, 2);
    if (day < 0 || !c.Take('/')) return std::nullopt;
    const int year = c.Digits(4, 4);
    if (year < 0) return std::nullopt;
    ClockTime t;
    c.SkipSpaces();
    if (!c.End()) {
        if (!ReadClock(c, t, false)) return std::nullopt;
        c.SkipSpaces();
        if (!c.End()) {
            const int pm = c.Meridiem();
            if (pm < 0 || t.hour < 1 || t.hour > 12) return std::nullopt;
            // 12 counts as 0 before the half-day is added: 12 AM gives 0, 12 PM gives 12 and 4 PM
            // gives 16.
            t.hour = t.hour % 12 + pm;
        }
        c.SkipSpaces();
        if (!c.End()) return std::nullopt;
    }
    // ReadClock accepts an hour such as 25 by its digits alone; the range error surfaces here.
    try {
        return DateTime::FromParts(year, month, day, t.hour, t.minute, t.second, 0);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<DateTime> IsoForm(Cursor c) {
    const int year = c.Digits(4, 4);
    if (year < 0 || !c.Take('-')) return std::nullopt;
    const int month = c.Digits(2, 2);
    if (month < 0 || !c.Take('-')) return std::nullopt;
    const int day = c.Digits(2, 2);
    if (day < 0) return std::nullopt;
    ClockTime t;
    bool zoned = false;
    int offsetMinutes = 0;
    // A space after the date separates a time of day only when one follows.
    bool timed = c.Take('T') || c.Take('t');
    if (!timed && c.Take(' ')) {
        c.SkipSpaces();
        timed = !c.End();
    }
    // After a "T" the clock is required, so "2024-10-10T" is refused.
    if (timed) {
        if (!ReadClock(c, t, true)) return std::nullopt;
        if (c.Take('Z') || c.Take('z')) {
            zoned = true;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
            const int sign = c.Peek() == '-' ? -1 : 1;
            c.Take(c.Peek());
            const int h = c.Digits(2, 2);
            // The minutes of an offset may be left out ("+02").
            const bool colon = c.Take(':');
            // A colon commits the text to minutes, so "+02:" fails while "+02" and "+0200" pass.
            const bool hoursOnly = !colon && !std::isdigit(static_cast<unsigned char>(c.Peek()));
            const int m = hoursOnly ? 0 : c.Digits(2, 2);
            if (h < 0 || m < 0 || h > 14 || m > 59) return std::nullopt;
            zoned = true;
            offsetMinutes = sign * (h * 60 + m);
        }
    }
    c.SkipSpaces();
    if (!c.End()) return std::nullopt;
    try {
        DateTime value =
            DateTime::FromParts(year, month, day, t.hour, t.minute, t.second, t.millisecond);
        if (!zoned) return value;
        // The offset is subtracted to reach UTC: 18:25:36+02:00 becomes 16:25:36, and ToLocalTime
        // then applies the system's zone.
        const DateTime utc(
            value.Ticks() - offsetMinutes * 60 * 1000 * DateTime::kTicksPerMillisecond,
            DateTimeKind::Utc);
        return utc.ToLocalTime();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
    Cursor c(text);
    c.SkipSpaces();
    if (auto us = UsForm(c)) return us;
    return IsoForm(c);
}

}  // namespace app
