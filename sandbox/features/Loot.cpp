// Drops: whoever asks first for one on their map takes it.

#include "sandbox/features/Loot.h"

#include "base/Numbers.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

void PickUp(World& world, Session& session, const KITEM_PICKUP_SYNC& request) {
    for (const int32_t id : request.objectIds) {
        const auto drop = world.objects.find(id);
        if (drop == world.objects.end() || drop->second.mapId != session.role->mapId) continue;
        const LootReward reward = drop->second.state.Get<LootReward>();
        world.RemoveObject(id, static_cast<int32_t>(session.role->id));
        if (reward.grant) reward.grant(session);
    }
}

const Feature kLoot("Loot", [](Sandbox& sandbox) {
    sandbox.game.On<KITEM_PICKUP_SYNC>(std::bind_front(PickUp, std::ref(sandbox.game.TheWorld())));
});

}  // namespace

WorldObject& DropLoot(World& world, uint32_t mapId, int32_t x, int32_t y, LootKind kind, const std::string& name,
                      PropQuality quality) {
    WorldObject drop{.mapId = mapId};
    drop.sync.set_data_id(Underlying(kind));
    drop.sync.set_x_pos(x);
    drop.sync.set_y_pos(y);
    drop.sync.set_item_count(1);
    drop.sync.set_name(name);
    drop.sync.set_name_color(kWhite);
    drop.sync.set_quality(Underlying(quality));
    return world.AddObject(std::move(drop));
}

}  // namespace sandbox
