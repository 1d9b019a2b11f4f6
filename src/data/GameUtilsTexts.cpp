/*
 * Turns durations and dates into text with words and patterns from the string table.
 */
#include "data/GameUtilsTexts.h"
#include "base/Format.h"
#include "data/StringsMgr.h"

std::string GameUtils::GetFixedTime(int32_t lastTime) {
    // The units must run from largest to smallest, because the first that fits is used. A year
    // counts as 365 days and a month as 30, so 90 seconds come out as 1 minute.
    static constexpr std::pair<int32_t, std::string_view> kUnits[] = {
        {365 * kSecondsPerDay, "C_STR_TIMEDESC_YEAR"}, {30 * kSecondsPerDay, "C_STR_TIMEDESC_MONTH"},
        {kSecondsPerDay, "C_STR_TIMEDESC_DAY"},        {kSecondsPerHour, "C_STR_TIMEDESC_HOUR"},
        {kSecondsPerMinute, "C_STR_TIMEDESC_MINUTES"}, {1, "C_STR_TIMEDESC_SECONDS"},
    };
    for (const auto& [seconds, key] : kUnits)
        if (lastTime >= seconds) return Format("{0}{1}", lastTime / seconds, StringsMgr::Get(key));
    // Reached for zero and negative durations.
    return "";
}

std::string GameUtils::GetChineseTime(int64_t seconds) {
    const int64_t hours = seconds % kSecondsPerDay / kSecondsPerHour;
    const int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    // Days are tested first because a whole number of days leaves hours and minutes at 0.
    if (seconds >= kSecondsPerDay) return StringsMgr::Get("Time_Day", seconds / kSecondsPerDay, hours, minutes);
    if (hours > 0) return StringsMgr::Get("Time_Hour", hours, minutes);
    if (minutes > 0) return StringsMgr::Get("Time_Minute", minutes);
    return StringsMgr::Get("Time_Seconds", seconds);
}

std::string GameUtils::ShowTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_YMDHM", time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute());
}

std::string GameUtils::ShowYMDTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_YMD", time.Year(), time.Month(), time.Day());
}

std::string GameUtils::ShowHMSTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_HMS", time.Hour(), time.Minute(), time.Second());
}
