#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The activity calendar and its tables.
class ActivityMgr final : public Singleton<ActivityMgr> {
public:
    void LoadActivityTitle(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityTitle"); }
    void LoadActivity(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivity"); }
    void LoadActivityBaseInfo(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityBaseInfo"); }
    void LoadActivityValue(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityValue"); }
    void LoadWeekCalendar(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadWeekCalendar"); }
    void LoadActivityNotice(std::string_view, ByteView) { Unbuilt("ActivityMgr::LoadActivityNotice"); }
};
