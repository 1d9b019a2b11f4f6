#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The auction house.
class AuctionManager final : public Manager<AuctionManager> {
public:
    bool InitMgr() override {
        Unbuilt("AuctionManager::InitMgr");
        return true;
    }

    /// The body of an auction record.
    static void OnAuction(ByteView) { Unbuilt("AuctionManager::OnAuction"); }
};
