#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The awards of the family boss ranking.
class FamilyBossRankSetting final : public Singleton<FamilyBossRankSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("FamilyBossRankSetting::OnLoadConfig"); }
};
