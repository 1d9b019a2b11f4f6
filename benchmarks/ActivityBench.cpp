#include <random>

#include "Figure.h"
#include "activities/ActivityMgr.h"
#include "base/Format.h"
#include "core/ServerTime.h"

namespace {

constexpr int32_t kActivities = 200;

/// 200 activities of every kind of hours and days that the calendar meets, in no order: one period a day, several
/// openings of a length, listed week days, always open and until a date.
List<Ref<ActivityInfo>> Activities() {
    std::mt19937 random(7);
    const auto hhmm = [&] { return static_cast<int32_t>(random() % 24 * 100 + random() % 60); };
    List<Ref<ActivityInfo>> activities;
    for (int32_t id = 0; id < kActivities; ++id) {
        const Ref<ActivityInfo> info = New<ActivityInfo>();
        info->mActId = id;
        info->mNoticeRank = static_cast<int32_t>(random() % 20);
        info->mDateType = id % 5 == 0    ? eActDateType::week
                          : id % 17 == 0 ? eActDateType::dateTimePeriod
                                         : eActDateType::none;
        info->mDateParam1 = "1;2;3;4;5;6;7";
        switch (id % 3) {
            case 0:
                info->mTimeType = eActTimeType::timePeriod;
                info->mTimeParam1 = ToText(hhmm());
                info->mTimeParam2 = ToText(hhmm());
                break;
            case 1:
                info->mTimeType = eActTimeType::timeInterval;
                info->mTimeParam1 = Format("{0};{1};{2}", hhmm(), hhmm(), hhmm());
                info->mTimeParam2 = ToText(random() % 90 + 10);
                break;
            default: info->mTimeType = id % 2 ? eActTimeType::allways : eActTimeType::timePeriod; break;
        }
        activities.Add(info);
    }
    return activities;
}

/// The calendar's order of 200 activities, which reads each one's hours and days against the server's clock, against
/// sorting the same activities by their notice rank.
const Figure kSort("activities.sort", 3, [] {
    ServerTime::Init(1'704'110'400);
    const List<Ref<ActivityInfo>> activities = Activities();
    if (ActivityMgr::SortInfoByOpenTime(activities).IsEmpty()) throw std::runtime_error("The calendar lists nothing");
    List<Ref<ActivityInfo>> byRank;
    // The baseline sorts a fresh copy each run: sorted in place, it would meet an already sorted list after the first.
    // Runs of a few microseconds each take turns one by one, so that a moment of a slowed core reaches both.
    return TimeRatioOfTurns([&] { benchmark::DoNotOptimize(ActivityMgr::SortInfoByOpenTime(activities)); },
                            [&] {
                                byRank.Sort([](const Ref<ActivityInfo>& left, const Ref<ActivityInfo>& right) {
                                    return left->mNoticeRank < right->mNoticeRank;
                                });
                                benchmark::DoNotOptimize(byRank);
                            },
                            {}, [&] { byRank = activities; });
});

}  // namespace
