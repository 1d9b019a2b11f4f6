#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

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
