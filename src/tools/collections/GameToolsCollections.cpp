/*
 * Holds the parts of the collection and text helpers that need no template: reseeding for
 * shuffles, time and number formatting, text extraction and filtering, name checking and the date
 * number. Character filters walk UTF-8 one decoded step at a time, so multi-byte characters are
 * judged whole. Number formatting works on decimal digits rather than on binary arithmetic. The
 * only state touched is the shared random generator, which ReseedForShuffle replaces for all its
 * users.
 */
#include "tools/collections/GameToolsCollections.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "tools/codecs/TextEncoding.h"

namespace app {

namespace collections_detail {

void ReseedForShuffle() {
    using namespace std::chrono;
    // The draw must come before Seed, so that the generator's previous state still takes part in
    // the new seed.
    const int draw = Random::Range(-100000, 100000);
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // 100-nanosecond ticks of local time since the year 1, as the platform clock counts them.
    constexpr int64_t kTicksTo1970 = 621355968000000000LL;
    const int64_t ticks =
        duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(now.time_since_epoch()).count() +
        kTicksTo1970 + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
    // Both parts are reduced to 32 bits and the sum wraps, so a negative draw is fine and only the
    // low bits of the ticks count.
    Random::Seed(static_cast<uint32_t>(draw) + static_cast<uint32_t>(ticks));
}

// Each field is cut to its own range and nothing carries into a larger one that is not shown: 3725
// seconds give "01:02:05" with hours and "02:05" without, and 90061 seconds give "01:01:01" with
// the day dropped.
std::string FormatTimeSpan(long long totalSeconds, bool isHour) {
    const long long s = totalSeconds < 0 ? -totalSeconds : totalSeconds;
    char text[16];
    if (isHour)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60,
                      s % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60 % 60, s % 60);
    return text;
}

}  // namespace collections_detail

namespace {

// The exact decimal value of a non-negative finite float rounded to `decimals`, midpoints
// away from zero, as the platform's fixed-point number format does.
std::string FormatFixed(float value, int decimals) {
    // A float has at most 149 decimal places and 39 digits before the point, so 160 decimals print
    // it exactly and the text fits the buffer.
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.160f", static_cast<double>(value));
    std::string digits(exact);
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    const auto keep = static_cast<size_t>(decimals);
    bool roundUp = false;
    if (keep < frac.size()) {
        // Since the digits are exact, the first dropped one settles the rounding: 0.125 to two
        // decimals becomes "0.13".
        roundUp = frac[keep] >= '5';
        frac.resize(keep);
    } else {
        frac.append(keep - frac.size(), '0');
    }
    if (roundUp) {
        // The carry runs over the digits without the point. 9.96 to one decimal starts as "99",
        // turns into "00", gets a leading 1 and is split again as "10" and "0".
        std::string all = whole + frac;
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
        whole = all.substr(0, all.size() - keep);
        frac = all.substr(all.size() - keep);
    }
    return frac.empty() ? whole : whole + "." + frac;
}

// Trailing zeros of the decimals go, then a decimal point left at the end.
std::string Shorten(std::string text) {
    // Without this test the zeros of a whole number would be stripped, turning "100" into "1".
    // With a point present the loop stops there at the latest: "2.00" becomes "2." and then "2".
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

bool IsSpecialCharacter(char32_t c) {
    static constexpr std::u32string_view kSpecial =
        U" []^-_*$%~!@#&+=<>?`,.;\""
        U"\u00D7\u00B7\u2014\u2015\u2018\u2019\u201C\u201D\u2022\u2026\u3001\u3002\u300A\u300B"
        U"\uFF01\uFF0C\uFF1A\uFF1B\uFF1F\uFFE5";
    return kSpecial.find(c) != std::u32string_view::npos;
}

bool IsNameCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (c >= 0x4E00 && c <= 0x9FA5);
}

}  // namespace

// The search for endstr starts behind startstr, so equal markers work: "|a|" with "|" twice gives
// "a". An empty result can also mean that the markers touch.
std::string GameToolsCollections::MidStrEx(std::string_view sourse, std::string_view startstr,
                                           std::string_view endstr) {
    const size_t start = sourse.find(startstr);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = sourse.substr(start + startstr.size());
    const size_t end = rest.find(endstr);
    if (end == std::string_view::npos) return {};
    return std::string(rest.substr(0, end));
}

std::string GameToolsCollections::GetShortNumber(float num, int numberCount) {
    if (numberCount < 0) throw std::invalid_argument("numberCount must be 0 or more");
    // NaN fails every comparison, so it has to be caught before the sign and the ranges are
    // tested.
    if (std::isnan(num)) return "NaN";
    const std::string sign = num < 0 ? "-" : "";
    const float value = std::fabs(num);
    if (std::isinf(value)) return sign + "∞";

    if (value < 1000) {
        // Values below the smallest step shown are cut to zero, not rounded: with 0 decimals the
        // limit is 1, so 0.7 gives "0".
        if (value < std::pow(0.1f, static_cast<float>(numberCount))) return sign + "0";
        if (value == std::floor(value)) return sign + FormatFixed(value, 0);
        return sign + Shorten(FormatFixed(value, numberCount));
    }
    // The unit is chosen before rounding, so 999999 with one decimal is 999.999 thousands and
    // reads "1000K". B has no upper limit: 2.5e12 reads "2500B".
    float divisor = 1e9f;
    const char* suffix = "B";
    if (value < 1e6f) {
        divisor = 1e3f;
        suffix = "K";
    } else if (value < 1e9f) {
        divisor = 1e6f;
        suffix = "M";
    }
    const float scaled = value / divisor;
    const std::string text = std::fmod(value, divisor) == 0
                                 ? FormatFixed(scaled, 0)
                                 : Shorten(FormatFixed(scaled, numberCount));
    return sign + text + suffix;
}

std::string GameToolsCollections::RemoveSpecialCharacter(std::string_view hexData) {
    std::string out;
    out.reserve(hexData.size());
    for (size_t pos = 0; pos < hexData.size();) {
        const Utf8Step step = DecodeUtf8(hexData, pos);
        // A listed character of several bytes becomes a single space, while ill-formed bytes are
        // copied through unchanged.
        if (step.valid && IsSpecialCharacter(step.codePoint))
            out += ' ';
        else
            out.append(hexData.substr(pos, step.length));
        pos += step.length;
    }
    return out;
}

bool GameToolsCollections::IsPlayerNameLegal(std::string_view playerNameInput) {
    std::string_view name = playerNameInput;
    // The name pattern's end anchor also matches before one final line feed.
    if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
    // Tested after the line feed is removed, so a lone line feed is no name. A second line feed
    // stays in the text and is refused by the loop.
    if (name.empty()) return false;
    for (size_t pos = 0; pos < name.size();) {
        const Utf8Step step = DecodeUtf8(name, pos);
        if (!step.valid || !IsNameCharacter(step.codePoint)) return false;
        pos += step.length;
    }
    return true;
}

int GameToolsCollections::GetDateTimeToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7 give 20240307.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace app
