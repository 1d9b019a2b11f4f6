#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

namespace Card {

/// The card shop.
class CardShopMgr final : public Manager<CardShopMgr> {
public:
    bool InitMgr() override {
        Unbuilt("CardShopMgr::InitMgr");
        return true;
    }
};

}  // namespace Card
