#include "activities/ActivityMgr.h"
#include "base/Errors.h"
#include "core/ServerTime.h"
#include "fuzz/Fuzzer.h"

namespace {

/// Server times that fall on the edges of the sample's hours: before, at, inside and after an opening, and before
/// 02:00.
constexpr int64_t kMoments[] = {1'704'067'200, 1'704'110'400, 1'704'135'600, 1'704'139'201, 1'704'146'399};

/// The input is the cells of one schedule row, separated by tabs, in the order of the header below: the hours, the
/// days and the end date as the table gives them. Then every rule of the calendar is asked of it at several times.
void Feed(ByteView input) {
    const std::string text = "Id\tTimeType\tTimeParam1\tTimeParam2\tDayType\tDayParam1\tDayParam2\tNeedMinLevel\n1\t" +
                             std::string(AsText(input)) + "\n";
    ActivityMgr& activities = ActivityMgr::Instance();
    // Bad input ends one reading with an `Error`; anything else is a finding.
    Attempt([&] { activities.LoadActivityBaseInfo("schedule", AsBytes(text)); });
    const Ref<ActivityInfo> info = activities.GetActivityInfo(1);
    if (!info) return;
    for (const int64_t moment : kMoments) {
        ServerTime::Init(moment);
        (void)info->CheckTimeLost();
        (void)info->startTime();
        (void)info->endTime();
        (void)info->CompareTo(info);
        (void)ActivityMgr::ParseTimeParam(info);
        (void)ActivityMgr::ParseActOpen(info->mTimeType, info->mTimeParam1, info->mTimeParam2);
        Attempt([&] { (void)info->CheckCurrWeekOfDay(); });
        Attempt([&] { (void)ActivityMgr::ParseDayParam(info); });
        Attempt([&] { (void)ActivityMgr::SortInfoByOpenTime({info, info}); });
        (void)info->IsOpen();
    }
}

const Fuzzer kFuzzer("ActivitySchedule", Feed);

}  // namespace
