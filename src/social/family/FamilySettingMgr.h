#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The family tables.
class FamilySettingMgr final : public Manager<FamilySettingMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("FamilySettingMgr::OnLoadConfig"); }
};
