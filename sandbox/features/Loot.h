#pragma once

#include "core/values/ItemDefine.h"
#include "sandbox/World.h"

namespace sandbox {

/// Rows of the sample's table "objdata".
enum class LootKind : int32_t { Item = 1, Money = 2 };

/// In a drop's state: gives the player who takes it what it holds.
struct LootReward {
    std::function<void(Session&)> grant;
};

/// At a point in server units.
WorldObject& DropLoot(World& world, uint32_t mapId, int32_t x, int32_t y, LootKind kind, const std::string& name,
                      PropQuality quality = PropQuality::Normal);

}  // namespace sandbox
