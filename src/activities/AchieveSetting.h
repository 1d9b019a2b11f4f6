/*
 * Accepts five achievement tables and reads none of them, since each loader only passes its own
 * name to Unbuilt. The class has no fields, so the order of the loads makes no difference to it.
 */
#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The achievement tables.
class AchieveSetting final : public Singleton<AchieveSetting> {
public:
    void LoadAchievement(std::string_view, ByteView) { Unbuilt("AchieveSetting::LoadAchievement"); }
    void LoadAchievementaward(std::string_view, ByteView) { Unbuilt("AchieveSetting::LoadAchievementaward"); }
    void LoadAchievementaward_ex(std::string_view, ByteView) { Unbuilt("AchieveSetting::LoadAchievementaward_ex"); }
    void LoadAchieveSonWeight(std::string_view, ByteView) { Unbuilt("AchieveSetting::LoadAchieveSonWeight"); }
    void LoadAchieveWeight(std::string_view, ByteView) { Unbuilt("AchieveSetting::LoadAchieveWeight"); }
};
