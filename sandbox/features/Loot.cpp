// Drops: whoever asks first for one on their map takes it, and what nobody takes goes when its row of "objdata"
// says, as on a real server.

#include "sandbox/features/Loot.h"

#include "base/Files.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr double kSweepSeconds = 1;

/// In a drop's state: when it goes, in real seconds.
struct LootExpiry {
    // A reading of the clock behind Time::PreciseReal(). DropLoot sets it before the object joins
    // the world, since 0 would count as past at the next sweep.
    double at = 0;
};

/// Of each kind of loot, from the table's life time in server ticks.
double LifeSeconds(LootKind kind) {
    // Filled on the first call and kept for the run, so the table is read once; a later change to
    // it needs a restart.
    [[clang::no_destroy]] static const std::map<int32_t, double> kLives = [] {
        std::map<int32_t, double> lives;
        const Bytes text = Files::Read(std::filesystem::path(SAMPLE_SETTINGS_FOLDER) / "objdata.txt");
        const TabFileEx table(text);
        for (const TabRow& row : table.Rows())
            lives[row.Int("DataID")] = static_cast<double>(row.Float("LifeTime") / GameUtils::FramePerSecondInServer);
        return lives;
    }();
    // Throws when the table has no row for the kind.
    return kLives.at(Underlying(kind));
}

bool IsLoot(const WorldObject& object) {
    const int32_t kind = object.sync.data_id();
    return kind == Underlying(LootKind::Item) || kind == Underlying(LootKind::Money);
}

void RemoveExpired(World& world) {
    const double now = Time::PreciseReal();
    std::vector<int32_t> expired;
    for (auto& [id, object] : world.objects)
        if (IsLoot(object) && object.state.Get<LootExpiry>().at <= now) expired.push_back(id);
    // Removal waits until the walk over world.objects is done, so that no entry goes while the
    // loop stands on it.
    for (const int32_t id : expired) world.RemoveObject(id);
}

void PickUp(World& world, Session& session, const KITEM_PICKUP_SYNC& request) {
    for (const int32_t id : request.objectIds) {
        const auto drop = world.objects.find(id);
        if (drop == world.objects.end() || drop->second.mapId != session.role->mapId) continue;
        // Taken as a copy, because the drop and its state go with the next line. Removing before
        // granting also means that an id repeated in one request, or asked for by a second player,
        // finds nothing.
        const LootReward reward = drop->second.state.Get<LootReward>();
        world.RemoveObject(id, static_cast<int32_t>(session.role->id));
        if (reward.grant) reward.grant(session);
    }
}

const Feature kLoot("Loot", [](Sandbox& sandbox) {
    // Without std::ref, bind_front would store a copy of the world.
    sandbox.game.On<KITEM_PICKUP_SYNC>(std::bind_front(PickUp, std::ref(sandbox.game.TheWorld())));
    // A drop due at 100.4 goes at the first sweep after that, and can still be taken until then,
    // as PickUp does not look at the time.
    sandbox.game.Every(kSweepSeconds, [&world = sandbox.game.TheWorld()] { RemoveExpired(world); });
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
    drop.state.Get<LootExpiry>().at = Time::PreciseReal() + LifeSeconds(kind);
    // The caller can still put a LootReward into the state of the object returned; a drop without
    // one gives nothing.
    return world.AddObject(std::move(drop));
}

}  // namespace sandbox
