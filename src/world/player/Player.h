#pragma once

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Ref.h"

struct NavigationPath;

/// The record of a player, around its entity.
class Player final : public Object {
public:
    /// The local player's; never empty.
    static Ref<Player>& me() {
        Ref<Player>& player = Immortal<Ref<Player>, Player>();
        if (!player) player = New<Player>();
        return player;
    }

    void CachePlayerAutoPath(const NavigationPath& /*path*/) { Unbuilt("Player::CachePlayerAutoPath"); }
};
