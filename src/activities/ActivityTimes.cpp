#include <algorithm>
#include <charconv>
#include <tuple>

#include "activities/ActivityMgr.h"
#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "data/StringsMgr.h"

// The tables write times of day as HHMM integers in the device's zone. The day of an activity ends at 02:00: until then
// every opening of the day before counts as over.

namespace {

constexpr int32_t kDayEndsAtHour = 2;
constexpr int32_t kSoonMinutes = 30;
constexpr int32_t kSortSoonMinutes = 10;
constexpr int32_t kLastDateValue = 30000;
constexpr int32_t kDaysPerWeek = 7;
constexpr int32_t kNoStatus = 0;
constexpr int32_t kOver = -1;
constexpr int32_t kOpen = 1;
constexpr int32_t kSoon = 2;

DateTime Now() { return GameUtils::UnixTimeToDateTime(GameUtils::GetTime()); }

/// The moment that the calendar's order is worked out for, with its time of day taken apart once.
struct Moment {
    DateTime at;
    /// Its hour and minute, in seconds: where the clock form of a time HHMM is measured from.
    int32_t clock = 0;
    int32_t minutes = 0;
    int32_t weekDay = 0;

    explicit Moment(DateTime now) : at(now) {
        const int32_t second = now.SecondOfDay();
        clock = second - second % kSecondsPerMinute;
        minutes = second / kSecondsPerMinute;
        weekDay = now.DayOfWeek();
    }
};

/// As `TryParse`, quicker for the plain digits that the tables hold.
std::optional<int32_t> Whole(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    return TryParse<int32_t>(text);
}

int32_t SecondsOfHhmm(int32_t hhmm) { return hhmm / 100 * kSecondsPerHour + hhmm % 100 * kSecondsPerMinute; }

/// Midnight of `now`'s date, then the time HHMM.
DateTime TodayAt(DateTime now, int32_t hhmm) { return now.Date().AddSeconds(SecondsOfHhmm(hhmm)); }

int32_t MinutesOfDay(DateTime time) { return time.Hour() * kMinutesPerHour + time.Minute(); }

/// As `MinutesOfDay`, but the midnight that ends a day is its last minute.
int32_t EndMinutes(DateTime end) { return (end.Hour() == 0 ? 24 : end.Hour()) * kMinutesPerHour + end.Minute(); }

/// Calls `visit` with each entry between ';', in order, until it gives true; gives whether it did.
template <class Visit>
bool EachEntry(std::string_view text, Visit visit) {
    // The entries are a few characters each, shorter than a search of the text would pay for.
    size_t begin = 0;
    for (size_t end = 0; end <= text.size(); ++end)
        if (end == text.size() || text[end] == ';') {
            if (visit(text.substr(begin, end - begin))) return true;
            begin = end + 1;
        }
    return false;
}

/// The same for the entries that are integers; the others are passed over.
template <class Visit>
bool EachStart(std::string_view text, Visit visit) {
    return EachEntry(text, [&](std::string_view entry) {
        const auto start = Whole(entry);
        return start && visit(*start);
    });
}

List<int32_t> Starts(std::string_view text) {
    List<int32_t> starts;
    EachStart(text, [&](int32_t start) { return starts.Add(start), false; });
    return starts;
}

struct Interval {
    DateTime start;
    DateTime end;
};

/// An opening of a `timeInterval` activity, from its start moved to today keeping `now`'s seconds. It lasts `length`
/// minutes, as the hours themselves are worked out.
Interval IntervalAt(DateTime now, int32_t start, int32_t length) {
    const DateTime from = ActivityMgr::ParseToDateTime(now, start);
    return {from, from.AddSeconds(int64_t{length} * kSecondsPerMinute)};
}

int32_t TimePeriodAt(DateTime now, std::string_view from, std::string_view to) {
    const auto start = Whole(from), end = Whole(to);
    if (!start || !end) return kNoStatus;
    const DateTime startTime = TodayAt(now, *start), endTime = TodayAt(now, *end);
    if (now.Hour() < kDayEndsAtHour || now > endTime) return kOver;
    const int32_t startMin = MinutesOfDay(startTime), endMin = EndMinutes(endTime), nowMin = MinutesOfDay(now);
    if (startMin > nowMin) return startMin - nowMin <= kSoonMinutes ? kSoon : kNoStatus;
    return nowMin <= endMin ? kOpen : kNoStatus;
}

int32_t TimeIntervalAt(DateTime now, std::string_view from, std::string_view lengthText) {
    const List<int32_t> starts = Starts(from);
    const auto length = Whole(lengthText);
    if (starts.IsEmpty() || !length) return kOver;
    const DateTime lastEnd = TodayAt(now, starts[starts.Count() - 1]).AddSeconds(int64_t{*length} * kSecondsPerMinute);
    if (now.Hour() < kDayEndsAtHour || now > lastEnd) return kOver;
    const int32_t nowMin = MinutesOfDay(now);
    for (const int32_t start : starts) {
        const DateTime startTime = TodayAt(now, start);
        const int32_t startMin = MinutesOfDay(startTime);
        const int32_t endMin = EndMinutes(startTime.AddSeconds(int64_t{*length} * kSecondsPerMinute));
        if (nowMin < startMin) return startMin - nowMin > kSoonMinutes ? kNoStatus : kSoon;
        if (endMin >= nowMin) return kOpen;
    }
    return kNoStatus;
}

/// The calendar's status of one period a day, HHMM to HHMM, at a minute of the day.
int32_t PeriodSortStatus(int32_t nowMinutes, int32_t start, int32_t end) {
    const int32_t startMin = start % 100 + start / 100 * kMinutesPerHour;
    const int32_t endMin = end % 100 + end / 100 * kMinutesPerHour;
    if (nowMinutes < startMin) return startMin - nowMinutes < kSortSoonMinutes ? kSoon : kNoStatus;
    return nowMinutes < endMin ? kOpen : kNoStatus;
}

/// How far the clock form of HHMM lies after `now`, in seconds.
int32_t SecondsUntil(const Moment& now, int32_t hhmm) { return SecondsOfHhmm(hhmm) - now.clock; }

int32_t ParseActOpenAt(const Moment& now, eActTimeType type, std::string_view from, std::string_view to) {
    switch (type) {
        case eActTimeType::allways: return kOpen;
        case eActTimeType::timePeriod: {
            const auto start = Whole(from), end = Whole(to);
            return start && end ? PeriodSortStatus(now.minutes, *start, *end) : kNoStatus;
        }
        case eActTimeType::timeInterval: {
            const auto length = Whole(to);
            if (!length) return kNoStatus;
            // Every start alike: the first one that has not ended decides.
            int32_t status = kNoStatus;
            EachStart(from, [&](int32_t start) {
                const int64_t untilStart = SecondsUntil(now, start);
                if (untilStart > 0)
                    status = untilStart <= kSortSoonMinutes * kSecondsPerMinute ? kSoon : kNoStatus;
                else if (untilStart + int64_t{*length} * kSecondsPerMinute > 0)
                    status = kOpen;
                else
                    return false;
                return true;
            });
            return status;
        }
        default: return kNoStatus;
    }
}

/// The opening that runs at `now` or comes next today, in seconds of the day.
std::optional<std::pair<int32_t, int32_t>> OpeningAt(const Moment& now, std::string_view from, std::string_view to) {
    const int32_t length = Whole(to).value_or(0);
    std::optional<std::pair<int32_t, int32_t>> found;
    EachStart(from, [&](int32_t start) {
        const int64_t untilStart = SecondsUntil(now, start);
        const bool comes = untilStart > 0,
                   runs = untilStart <= 0 && untilStart + int64_t{length} * kSecondsPerMinute > 0;
        if (!comes && !runs) return false;
        found = std::pair{SecondsOfHhmm(start), SecondsOfHhmm(start) + length * kSecondsPerMinute};
        return true;
    });
    return found;
}

int32_t StartTimeAt(const Moment& now, const ActivityInfo& info) {
    switch (info.mTimeType) {
        case eActTimeType::timePeriod: {
            const auto start = Whole(info.mTimeParam1), end = Whole(info.mTimeParam2);
            return start && end ? SecondsOfHhmm(*start) : 0;
        }
        case eActTimeType::timeInterval: {
            const auto opening = OpeningAt(now, info.mTimeParam1, info.mTimeParam2);
            return opening ? opening->first : -1;
        }
        default: return -1;
    }
}

/// The calendar's status of an activity and its start, read from its hours in one walk.
struct Standing {
    int32_t status;
    int32_t start;
};

Standing StandingAt(const Moment& now, const ActivityInfo& info) {
    if (info.mTimeType == eActTimeType::timePeriod) {
        const auto start = Whole(info.mTimeParam1), end = Whole(info.mTimeParam2);
        if (!start || !end) return {kNoStatus, 0};
        return {PeriodSortStatus(now.minutes, *start, *end), SecondsOfHhmm(*start)};
    }
    const auto length = Whole(info.mTimeParam2);
    if (info.mTimeType != eActTimeType::timeInterval || !length)
        return {ParseActOpenAt(now, info.mTimeType, info.mTimeParam1, info.mTimeParam2), StartTimeAt(now, info)};
    // The first start that has not ended gives both.
    Standing standing{kNoStatus, -1};
    EachStart(info.mTimeParam1, [&](int32_t start) {
        const int64_t untilStart = SecondsUntil(now, start);
        if (untilStart > 0)
            standing.status = untilStart <= kSortSoonMinutes * kSecondsPerMinute ? kSoon : kNoStatus;
        else if (untilStart + int64_t{*length} * kSecondsPerMinute > 0)
            standing.status = kOpen;
        else
            return false;
        standing.start = SecondsOfHhmm(start);
        return true;
    });
    return standing;
}

std::string ClockText(DateTime time) { return Format("{0:D2}:{1:D2}", time.Hour(), time.Minute()); }
std::string EndsAt(DateTime time) { return StringsMgr::Get("C_CurrentEndTime", ClockText(time)); }
std::string StartsAt(DateTime time) { return StringsMgr::Get("C_NextStartTime", ClockText(time)); }

std::string IntervalTextAt(DateTime now, std::string_view from, std::string_view lengthText) {
    const auto length = Whole(lengthText);
    if (!length) return {};
    const List<int32_t> starts = Starts(from);
    if (starts.IsEmpty()) return {};
    std::string text;
    if (starts.Count() == 1) {
        const Interval only = IntervalAt(now, starts[0], *length);
        if (only.start <= now && now <= only.end) text = EndsAt(only.end);
    }
    for (int32_t index = 0; index + 1 < starts.Count() && text.empty(); ++index) {
        const Interval opening = IntervalAt(now, starts[index], *length);
        const Interval next = IntervalAt(now, starts[index + 1], *length);
        if (opening.start > now) continue;
        if (opening.end >= now)
            text = EndsAt(opening.end);
        else if (next.start > now)
            text = StartsAt(next.start);
        else if (next.end >= now)
            text = EndsAt(next.end);
    }
    return text.empty() ? StartsAt(ActivityMgr::ParseToDateTime(now, starts[0])) : text;
}

/// Calls `visit` with each day between ';' that is not blank. Throws for a day that is not a number.
template <class Visit>
void EachDay(std::string_view dateParam1, Visit visit) {
    EachEntry(dateParam1, [&](std::string_view entry) {
        // A number may stand between white space, which the parse passes over.
        const bool blank = std::ranges::all_of(
            entry, [](char letter) { return Text::kWhiteSpace.find(letter) != Text::kWhiteSpace.npos; });
        if (!blank) {
            const std::optional<int32_t> day = Whole(entry);
            visit(day ? *day : Parse<int32_t>(entry));
        }
        return false;
    });
}

bool ListsDay(std::string_view dateParam1, int32_t weekDay) {
    // Every day is read, so that a later one that is no number is an error even after a match.
    bool listed = false;
    EachDay(dateParam1, [&](int32_t day) { listed = listed || day % kDaysPerWeek == weekDay; });
    return listed;
}

std::string DayName(int32_t day) {
    if (day < 0) return {};
    const int32_t weekDay = day % kDaysPerWeek;
    return weekDay == 0 ? StringsMgr::Get("C_STR_DAY") : StringsMgr::Get(Format("G_NUMBER_{0}", weekDay));
}

}  // namespace

DateTime ActivityMgr::ParseToDateTime(DateTime now, int32_t hhmm) {
    return now.AddSeconds(int64_t{hhmm / 100 - now.Hour()} * kSecondsPerHour +
                          int64_t{hhmm % 100 - now.Minute()} * kSecondsPerMinute);
}

int32_t ActivityInfo::CheckTimeLost() const {
    switch (mTimeType) {
        case eActTimeType::timeInterval: return TimeInterval();
        case eActTimeType::timePeriod: return TimePeriod();
        default: return kOver;
    }
}

int32_t ActivityInfo::TimePeriod() const { return TimePeriodAt(Now(), mTimeParam1, mTimeParam2); }
int32_t ActivityInfo::TimeInterval() const { return TimeIntervalAt(Now(), mTimeParam1, mTimeParam2); }
int32_t ActivityInfo::startTime() const { return StartTimeAt(Moment(Now()), *this); }

int32_t ActivityInfo::endTime() const {
    switch (mTimeType) {
        case eActTimeType::timePeriod: {
            const auto start = Whole(mTimeParam1), end = Whole(mTimeParam2);
            return start && end ? SecondsOfHhmm(*end) : 0;
        }
        case eActTimeType::timeInterval: {
            const auto opening = OpeningAt(Moment(Now()), mTimeParam1, mTimeParam2);
            return opening ? opening->second : -1;
        }
        default: return -1;
    }
}

int32_t ActivityInfo::CompareTo(const Ref<ActivityInfo>& other) const {
    try {
        const int32_t mine = startTime(), theirs = other->startTime();
        return mine < theirs ? -1 : mine > theirs ? 1 : 0;
    } catch (const std::exception&) {
        std::throw_with_nested(Error("比较异常"));
    }
}

bool ActivityInfo::CheckCurrWeekOfDay() const {
    return mDateType != eActDateType::week || ActivityMgr::ParseDayParam(mDateParam1, Now());
}

bool ActivityMgr::ParseDayParam(std::string_view dateParam1, DateTime time) {
    return ListsDay(dateParam1, time.DayOfWeek());
}

std::string ActivityMgr::ParseDayParam(const Ref<ActivityInfo>& info) {
    return info ? ParseDayParam(info->mDateType, info->mDateParam1, info->mDateParam2) : std::string();
}

std::string ActivityMgr::ParseDayParam(eActDateType type, std::string_view dateParam1, std::string_view dateParam2) {
    if (type == eActDateType::dateTimePeriod) {
        const auto last = Whole(dateParam2);
        if (!last) {
            Log::Error("Parse Error.");
            return {};
        }
        if (*last > kLastDateValue) return {};
        const int32_t date = *last;
        return StringsMgr::Get("C_ACTENDSTR",
                               Format("{0}-{1:D2}-{2:D2}", date / 10000, date % 10000 / 100, date % 100));
    }
    if (type != eActDateType::week) return {};
    List<int32_t> days;
    EachDay(dateParam1, [&](int32_t day) { days.Add(day); });
    if (days.IsEmpty()) return {};
    std::string names;
    for (int32_t index = 0; index < days.Count(); ++index) {
        names += DayName(days[index]);
        if (index + 1 < days.Count()) names += ",";
    }
    const std::string text =
        Format("{0}{1}{2}", StringsMgr::Get("C_EVERYWEEK"), names, StringsMgr::Get("C_STR_OPENDESC"));
    return std::string(Text::TrimEnd(text));
}

std::string ActivityMgr::ParseTimeParam(const Ref<ActivityInfo>& info) {
    return info ? ParseTimeParam(info->mTimeType, info->mTimeParam1, info->mTimeParam2) : std::string();
}

std::string ActivityMgr::ParseTimeParam(eActTimeType type, std::string_view timeParam1, std::string_view timeParam2) {
    switch (type) {
        case eActTimeType::allways: return StringsMgr::Get("C_AlwaysOpen");
        case eActTimeType::timeInterval: return ParseToIntervalStr(timeParam1, timeParam2);
        case eActTimeType::timePeriod: {
            const auto start = Whole(timeParam1), end = Whole(timeParam2);
            return start && end ? Format("{0:d2}:{1:D2}", *start / 100, *start % 100) : std::string();
        }
        default: return {};
    }
}

std::string ActivityMgr::ParseToIntervalStr(std::string_view timeParam1, std::string_view timeParam2) {
    return IntervalTextAt(Now(), timeParam1, timeParam2);
}

int32_t ActivityMgr::ParseActOpen(eActTimeType type, std::string_view timeParam1, std::string_view timeParam2) {
    return ParseActOpenAt(Moment(Now()), type, timeParam1, timeParam2);
}

List<Ref<ActivityInfo>> ActivityMgr::SortInfoByOpenTime(const List<Ref<ActivityInfo>>& list) {
    // Open first, then opening soon, both by notice rank; then the others by start; equal keys keep the list's order.
    // Every key is worked out once, against one moment, and the three make one number to sort by.
    constexpr int32_t kIndexBits = 30;
    const auto order = [](uint64_t group, int32_t key, int32_t index) {
        const uint64_t rank = static_cast<uint32_t>(key) ^ 0x8000'0000u;
        return group << (32 + kIndexBits) | rank << kIndexBits | static_cast<uint64_t>(index);
    };
    const Moment now(Now());
    std::vector<uint64_t> keys;
    keys.reserve(list.Count());
    for (int32_t index = 0; index < list.Count(); ++index) {
        const ActivityInfo& info = *list[index];
        const bool today = info.mDateType == eActDateType::none ||
                           (info.mDateType == eActDateType::week && ListsDay(info.mDateParam1, now.weekDay));
        const bool hours = info.mTimeType == eActTimeType::timePeriod || info.mTimeType == eActTimeType::timeInterval;
        if (!today || !hours) continue;
        const Standing standing = StandingAt(now, info);
        switch (standing.status) {
            case kOpen: keys.push_back(order(0, info.mNoticeRank, index)); break;
            case kSoon: keys.push_back(order(1, info.mNoticeRank, index)); break;
            default: keys.push_back(order(2, standing.start, index)); break;
        }
    }
    std::ranges::sort(keys);
    List<Ref<ActivityInfo>> sorted;
    sorted.Reserve(static_cast<int32_t>(keys.size()));
    for (const uint64_t key : keys) sorted.Add(list[static_cast<int32_t>(key & ((uint64_t{1} << kIndexBits) - 1))]);
    return sorted;
}
