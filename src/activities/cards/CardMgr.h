#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

namespace Card {

/// The card tables and the player's collection.
class CardMgr final : public Manager<CardMgr> {
public:
    void OnConfigLoad(std::string_view, ByteView) { Unbuilt("CardMgr::OnConfigLoad"); }
};

}  // namespace Card
