#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// The family tables.
class FamilySettingMgr final : public Manager<FamilySettingMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("FamilySettingMgr::OnLoadConfig"); }
};
