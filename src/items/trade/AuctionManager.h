#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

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
