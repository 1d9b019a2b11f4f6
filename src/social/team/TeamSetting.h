#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The table of team targets.
class TeamSetting final : public Singleton<TeamSetting> {
public:
    void LoadTargetSetting(std::string_view, ByteView) { Unbuilt("TeamSetting::LoadTargetSetting"); }
};
