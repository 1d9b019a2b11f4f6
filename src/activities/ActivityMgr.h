#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "activities/UIHelperActions.h"
#include "base/DateTime.h"
#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "core/values/ItemIndex.h"
#include "data/TableHandler.h"

/// What the button of an activity does; its values are the window helper's.
enum class eActBtnClickEventType : int32_t;

/// The kind of an activity's opening hours.
enum class REFLECTED eActTimeType : int32_t {
    unknow,
    /// One opening a day: a start and an end, HHMM.
    timePeriod,
    /// Several openings a day: start times HHMM, and one length in minutes.
    timeInterval,
    allways,
};

/// The kind of an activity's day rule.
enum class REFLECTED eActDateType : int32_t {
    /// Every day.
    none = 1,
    /// The listed days of the week.
    week,
    /// Until a date, of which only the text is shown.
    dateTimePeriod,
    openServerLater,
};

/// One tab of the activity window.
struct REFLECTED ActivityTab {
    int32_t tabId = 0;
    std::string tabName;
};

/// A label on an activity's entry.
struct REFLECTED ActivityTitleData {
    std::string titleName;
    /// A sprite's name.
    std::string titleSp;
};

/// One reward step of the day's activity value.
struct REFLECTED ActivityValue {
    int32_t id = 0;
    int32_t value = 0;
    ItemIndex itemIndex;
};

/// One row of the weekly grid.
class REFLECTED WeekData final : public Object {
public:
    int32_t rank = 0;
    std::string time;
    /// Sunday first.
    std::string day0, day1, day2, day3, day4, day5, day6;
};

/// One activity of the calendar: what the activity table shows of it, and the schedule's rules of when and how often
/// it opens.
class REFLECTED ActivityInfo final : public Object {
public:
    /// 0 is no bound.
    struct REFLECTED LevelLimit {
        int32_t nMin = 0;
        int32_t nMax = 0;
    };

    int32_t mActId = 0;
    /// Its tab; 0 for an activity that only the schedule names.
    int32_t mMainType = 0;
    /// Its place among the open and the soon open ones of the calendar.
    int32_t mNoticeRank = -1;
    int32_t mSortRank = 0;
    std::string mActName;
    std::string mTrackImg;
    std::string mActImg;
    eActBtnClickEventType mSignType{};
    std::string mSignInfo;
    List<ActivityTitleData> mTitles;
    List<CommonMaterialData> mRewards;
    std::string mActDes;
    /// The time-frame class that must have opened; empty for none.
    std::string mTimeLine;
    eActTimeType mTimeType = eActTimeType::timePeriod;
    /// A start HHMM, or starts HHMM separated by ';'.
    std::string mTimeParam1;
    /// The end HHMM, or the length of each opening.
    std::string mTimeParam2;
    eActDateType mDateType{};
    /// Days of the week separated by ';', 0 or 7 for Sunday.
    std::string mDateParam1;
    /// The last day of a date period, yyyymmdd.
    std::string mDateParam2;
    LevelLimit mLvlLimit;
    /// How often a player may take part in a day.
    int32_t mMaxTimes = 0;
    std::string mMaxTimesDesc;
    /// The task values that count the player's runs.
    int32_t mTaskGroup = -1;
    List<int32_t> mTaskIdList;
    /// The key of the extra runs bought by VIP level; 0 for none.
    int32_t mVipId = 0;
    int32_t mActiveValue = 0;
    bool mCanAddTimes = false;
    std::string strDesc;
    int32_t mSweepLvl = -1;
    int32_t mSweepVipLvl = -1;
    /// -1 for one that cannot be swept.
    int32_t mSweepType = -1;
    CommonMaterialData mSweepCostItem;
    std::optional<CurrencyData> mSweepCurrency;

    /// Open for the player's level, once its time frame has opened.
    bool IsOpen() const;
    /// Whether today is one of its days.
    bool CheckCurrWeekOfDay() const;
    /// -1 over for the day, 0 not open now, 1 open, 2 opening within half an hour.
    int32_t CheckTimeLost() const;
    int32_t TimePeriod() const;
    int32_t TimeInterval() const;
    /// Seconds of the day; -1 when there is no opening left today, or for hours of another kind.
    int32_t startTime() const;
    int32_t endTime() const;
    /// By start time.
    int32_t CompareTo(const Ref<ActivityInfo>& other) const;
    /// The daily count with the player's runs.
    std::string formatMaxTimesDesc() const;
    /// The player's runs of the day are used up.
    bool isFinish() const;
    /// Newly unlocked, and not looked at yet.
    bool checkshowNewIcon() const;
};

/// The activity calendar: the activities, their tabs, the reward steps of the activity value, the weekly grid and the
/// statistics by level, and what follows from them for the player now. The tables load on the background thread.
class REFLECTED ActivityMgr final : public Singleton<ActivityMgr> {
public:
    /// Of the flags that say the player has looked at a newly unlocked activity.
    static constexpr int32_t TaskGroupId = 3156;
    static constexpr std::array<int32_t, 5> CountryActIds{69, 47, 45, 55, 68};

    /// The activities that the server reports as running.
    List<int32_t> ServerActList;
    /// The activities with a red notice.
    List<int32_t> ActivityItemIDs;
    int32_t MaxActivityValue = 0;
    int32_t MinActivityValue = 0;

    NOT_REFLECTED void LoadActivityTitle(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadActivity(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadActivityBaseInfo(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadActivityValue(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadWeekCalendar(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadActivityNotice(std::string_view name, ByteView bytes);

    /// None for an activity that the calendar does not have.
    Ref<ActivityInfo> GetActivityInfo(int32_t id) const { return mActivityInfos.GetOr(id); }
    /// In the order they were made.
    List<Ref<ActivityInfo>> GetEnumerator() const { return mActivityInfos.Values(); }
    List<ActivityTab> GetTabEnumerators() const { return mActTabs.Values(); }
    /// None for a tab without activities.
    std::optional<List<Ref<ActivityInfo>>> GetInfoListByTab(int32_t tabId) const;
    /// 0 for none. Throws for a type that is not a number.
    int32_t GetFunctionType(int32_t id) const;
    ActivityValue GetActValueData(int32_t id) const { return mActivityValueDict[id]; }
    List<ActivityValue> GetActValueEnumerator() const { return mActivityValueDict.Values(); }
    /// 0 for a level or activity that the statistics lack.
    int32_t GetIncreaseLevel(int32_t level, int32_t actId) const;
    Ref<WeekData> GetWeekCalendarData(int32_t day) const { return mWeekCalendarInfo.GetOr(day); }
    const Dictionary<int32_t, Ref<WeekData>>& GetWeekDataListDic() const { return mWeekCalendarInfo; }

    /// As `IsOpen`, from ten levels below the activity's least.
    static bool CanShowActivity(const Ref<ActivityInfo>& info);
    bool CheckActIsOpen(int32_t id) const;
    bool CheckTabActIsOpen(int32_t tabId) const;
    bool IsAnyActOpened() const;
    bool CheckIsAnyCountryActOpened() const;
    List<int32_t> GetOpenedCountryAct() const;

    /// Whether `time` falls on one of the days, separated by ';'. Throws for a day that is not a number.
    static bool ParseDayParam(std::string_view dateParam1, DateTime time);
    /// The text of the activity's day rule.
    static std::string ParseDayParam(const Ref<ActivityInfo>& info);
    static std::string ParseDayParam(eActDateType type, std::string_view dateParam1, std::string_view dateParam2);
    /// The text of the activity's hours.
    static std::string ParseTimeParam(const Ref<ActivityInfo>& info);
    static std::string ParseTimeParam(eActTimeType type, std::string_view timeParam1, std::string_view timeParam2);
    /// The end of the opening that runs now, or the next start.
    static std::string ParseToIntervalStr(std::string_view timeParam1, std::string_view timeParam2);
    /// `now` moved to the time of day HHMM, keeping its seconds.
    static DateTime ParseToDateTime(DateTime now, int32_t hhmm);
    /// For the calendar's order: 1 open, 2 opening within ten minutes, 0 otherwise.
    static int32_t ParseActOpen(eActTimeType type, std::string_view timeParam1, std::string_view timeParam2);

    /// Marks a newly unlocked activity as looked at, and then calls back.
    void OnActivityExperience(int32_t groupid, int32_t actid, const Callback<>& callback = {});

    /// These give new lists.
    List<Ref<ActivityInfo>> GetCanSweepInfos() const;
    /// By tab, those not finished first.
    List<Ref<ActivityInfo>> GetAllInfoList() const;
    List<Ref<ActivityInfo>> GetAllCanDisplayActivityInfos() const;
    /// The calendar's order of today's activities: those open, those opening soon, then the others by start.
    static List<Ref<ActivityInfo>> SortInfoByOpenTime(const List<Ref<ActivityInfo>>& list);
    /// Those that are always open.
    static List<Ref<ActivityInfo>> SortInfoList(const List<Ref<ActivityInfo>>& list);
    List<Ref<ActivityInfo>> GetActNoticeListByLevel(int32_t level) const;

    void AddRedNotice(int32_t id);
    void RemoveRedNotice(int32_t id);
    bool CanShowRedNotice(int32_t id) const { return ActivityItemIDs.Contains(id); }
    bool CheckTabCanShowNotice(int32_t tabId) const;
    bool TabContainActivityID(int32_t tabId, int32_t id) const;

    /// Asks the server which activities run.
    static void GetActListFromServer();
    /// The server's answer: activity ids separated by ','.
    void OnGetServerActList(std::string_view arg);

private:
    Ref<ActivityInfo> FindOrAdd(int32_t id, bool& added);

    Dictionary<int32_t, ActivityTab> mActTabs;
    Dictionary<int32_t, Ref<ActivityInfo>> mActivityInfos;
    Dictionary<int32_t, List<Ref<ActivityInfo>>> mTabActivityInfos;
    Dictionary<int32_t, ActivityValue> mActivityValueDict;
    Dictionary<int32_t, std::string> mFunctionTypeDic;
    Dictionary<int32_t, Dictionary<int32_t, int32_t>> mActivityNoticeDic;
    Dictionary<int32_t, Ref<WeekData>> mWeekCalendarInfo;
};
