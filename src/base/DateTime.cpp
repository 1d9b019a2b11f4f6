/*
 * Converts between calendar fields and one count of milliseconds since the Unix epoch, and formats
 * the result. The constructor checks the fields and packs them; the getters go back through
 * `UnixSeconds` and `Days`, which round down so that moments before the epoch fall on the right
 * day. `ToString` builds its text from those getters.
 */
#include "base/DateTime.h"

#include "base/Errors.h"
#include "base/Format.h"

namespace chrono = std::chrono;

namespace {

// Plain division rounds toward zero: -1 / 1000 is 0, but the remainder of -1 subtracts 1 and gives
// -1. An exact -1000 has no remainder and stays -1. The divisor has to be positive.
int64_t FloorDivide(int64_t value, int64_t divisor) { return value / divisor - (value % divisor < 0); }

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The ranges are tested besides `date.ok()` because the calendar types store small numbers,
    // and a month of 257 could wrap round to 1. `ok` then refuses days such as 31 April. A leap
    // second of 60 is refused as well.
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok() || !Within(hour, 0, 23) ||
        !Within(minute, 0, 59) || !Within(second, 0, 59))
        throw ArgumentError(Format("There is no {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second));
    const int64_t days = chrono::sys_days(date).time_since_epoch().count();
    *this = FromUnixSeconds(days * kSecondsPerDay + hour * kSecondsPerHour + minute * kSecondsPerMinute + second);
}

int64_t DateTime::UnixSeconds() const { return FloorDivide(mMilliseconds, 1000); }

chrono::sys_days DateTime::Days() const {
    return chrono::sys_days(chrono::days(FloorDivide(UnixSeconds(), kSecondsPerDay)));
}

int32_t DateTime::Year() const { return static_cast<int32_t>(chrono::year_month_day(Days()).year()); }

int32_t DateTime::Month() const { return static_cast<uint32_t>(chrono::year_month_day(Days()).month()); }

int32_t DateTime::Day() const { return static_cast<uint32_t>(chrono::year_month_day(Days()).day()); }

// Sunday is 0 and Saturday 6.
int32_t DateTime::DayOfWeek() const { return chrono::weekday(Days()).c_encoding(); }

int32_t DateTime::SecondOfDay() const {
    // One second before the epoch lies on day -1: -1 + 86400 gives 86399, the last second of that
    // day.
    return static_cast<int32_t>(UnixSeconds() - Days().time_since_epoch().count() * kSecondsPerDay);
}

// Handles the pattern in runs of one repeated character, where the length of the run sets the
// width. Characters without a meaning are copied, but there is no way to quote a letter such as
// 'd' or 'm'.
std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // A run that reaches the end finds no other character, and the minimum turns that result
        // into the remaining length.
        const size_t run = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        const auto field = [run](int32_t value) { return ToText(value, std::string(run, '0')); };
        switch (pattern[0]) {
            case 'y': text += field(run <= 2 ? Year() % 100 : Year()); break;
            case 'M': text += field(Month()); break;
            case 'd': text += field(Day()); break;
            case 'H': text += field(Hour()); break;
            // Maps to 1 through 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 =
            // 1.
            case 'h': text += field((Hour() + 11) % 12 + 1); break;
            case 'm': text += field(Minute()); break;
            case 's': text += field(Second()); break;
            // Cuts digits and does not round: 7 milliseconds are "007", so "ff" gives "00". More
            // than three letters still give three digits.
            case 'f': text += ToText(Millisecond(), "D3").substr(0, run); break;
            default: text += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return text;
}
