#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// One activity of the calendar.
class REFLECTED ActivityInfo final : public Object {
public:
    /// How often a player may take part in a day.
    int32_t mMaxTimes = 0;
    /// The task values that count the player's runs.
    int32_t mTaskGroup = 0;
    List<int32_t> mTaskIdList;
};

/// The activity calendar and its tables.
class ActivityMgr final : public Singleton<ActivityMgr> {
public:
    void LoadActivityTitle(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityTitle"); }
    void LoadActivity(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivity"); }
    void LoadActivityBaseInfo(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityBaseInfo"); }
    void LoadActivityValue(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityValue"); }
    void LoadWeekCalendar(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadWeekCalendar"); }
    void LoadActivityNotice(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityNotice"); }

    /// None for an activity that the calendar does not have.
    Ref<ActivityInfo> GetActivityInfo(int32_t /*activityId*/) const {
        Unbuilt("ActivityMgr::GetActivityInfo");
        return nullptr;
    }
};
