#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The table of profile titles.
class PlayerProfileSettingMgr final : public Singleton<PlayerProfileSettingMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("PlayerProfileSettingMgr::OnLoadConfig"); }

    struct REFLECTED TitleData final : Object {
        int32_t Id = 0;
        std::string Content;
    };
};
