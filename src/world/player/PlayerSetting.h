#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "world/npc/NpcEnums.h"

/// The tables of player levels and attributes.
class PlayerSetting final : public Singleton<PlayerSetting> {
public:
    void LoadAttribLevel(std::string_view, ByteView) { Unbuilt("PlayerSetting::LoadAttribLevel"); }
    void LoadRouteSetting(std::string_view, ByteView) { Unbuilt("PlayerSetting::LoadRouteSetting"); }

    static DAMAGE_TYPE GetDamageType(SERIES_TYPE) {
        Unbuilt("PlayerSetting::GetDamageType");
        return {};
    }
};
