#pragma once

#include "base/Delegate.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

namespace Card {

/// The card tables and the player's collection.
class CardMgr final : public Manager<CardMgr> {
public:
    /// Applies (or removes) the bonuses of a card at a level: (card id, level, whether to add). The player's
    /// collection calls it as cards are activated and raised; empty, nothing is applied.
    Callback<int32_t, int32_t, bool> ApplyOrRemoveCardAttribsAction;

    void OnConfigLoad(std::string_view, ByteView) { Unbuilt("CardMgr::OnConfigLoad"); }
};

}  // namespace Card
