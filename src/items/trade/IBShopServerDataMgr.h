#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// What the server says of the item mall's wares.
class IBShopServerDataMgr final : public Manager<IBShopServerDataMgr> {
public:
    bool InitMgr() override {
        Unbuilt("IBShopServerDataMgr::InitMgr");
        return true;
    }
};
