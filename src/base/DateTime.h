#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kSecondsPerMinute = 60;
inline constexpr int32_t kSecondsPerHour = 3600;
inline constexpr int32_t kSecondsPerDay = 86400;
inline constexpr int32_t kMinutesPerHour = 60;
inline constexpr int32_t kHoursPerDay = 24;

/// A date and a time of day, to the millisecond, in no particular zone. The default is 1970-01-01 00:00.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws `ArgumentError` for a date or time that does not exist.
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0);

    static constexpr DateTime FromUnixMilliseconds(int64_t milliseconds) {
        DateTime time;
        time.mMilliseconds = milliseconds;
        return time;
    }
    static constexpr DateTime FromUnixSeconds(int64_t seconds) { return FromUnixMilliseconds(seconds * 1000); }

    int64_t UnixMilliseconds() const { return mMilliseconds; }
    int64_t UnixSeconds() const;

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    /// 0 is Sunday.
    int32_t DayOfWeek() const;
    int32_t SecondOfDay() const;
    int32_t Hour() const { return SecondOfDay() / kSecondsPerHour; }
    int32_t Minute() const { return SecondOfDay() / kSecondsPerMinute % 60; }
    int32_t Second() const { return SecondOfDay() % kSecondsPerMinute; }
    int32_t Millisecond() const { return static_cast<int32_t>(mMilliseconds - UnixSeconds() * 1000); }

    /// Midnight of the same day.
    DateTime Date() const { return FromUnixSeconds(UnixSeconds() - SecondOfDay()); }
    DateTime AddSeconds(int64_t seconds) const { return FromUnixMilliseconds(mMilliseconds + seconds * 1000); }

    /// Runs of y, M, d, H, h, m, s and f are fields of that many digits; all else is copied.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::chrono::sys_days Days() const;

    int64_t mMilliseconds = 0;
};
