#include "Figure.h"
#include "engine/scene/Random.h"
#include "support/game/WorldStage.h"

namespace {

constexpr uint32_t kFew = 100;
constexpr uint32_t kMany = 1000;
constexpr uint32_t kFirstId = 100;

/// Monsters that run about the own player, and the records that report them.
class Crowd {
public:
    Crowd() { mWorld.AddOwnPlayer(); }

    void GrowTo(uint32_t count) {
        constexpr int32_t kSettlingTicks = 20;
        while (mUpdates.size() < count) AddRunner();
        for (int32_t tick = 0; tick < kSettlingTicks; ++tick) {
            Tick();
            RunStandaloneFrame();
        }
    }

    /// Every entity is reported in every tick, which is far more than a server sends.
    void Tick() const {
        for (const Bytes& update : mUpdates) mWorld.Receive(update);
        WorldStage::Tick();
    }

private:
    void AddRunner() {
        const Vector2 place = WorldStage::kSquare + Vector2{Random::Range(-15.0f, 15.0f), Random::Range(-8.0f, 25.0f)};
        Kprotocol::KNPC_SYNC sync = WorldStage::SyncOf(kFirstId + mUpdates.size(), sandbox::Breed::Boar, place);
        sync.set_doing(Underlying(NPC_DOING::do_run));
        sync.set_dx(10 * 128);
        mWorld.Add(sync);
        const Kprotocol::NPC_NORMAL_SYNC update = sandbox::UpdateOf(sync);
        mUpdates.push_back(sandbox::MessageRecord(S2CProto::s2c_syncnpcmin2, {}, &update));
    }

    const WorldStage& mWorld = StandaloneWorld();
    std::vector<Bytes> mUpdates;
};

double MeasureGrowth() {
    Crowd crowd;
    Random::Seed(1);
    // The two crowds cannot take turns, so each is timed against the same fixed piece of work.
    const Kprotocol::KNPC_SYNC fixed = WorldStage::PlayerSyncOf(1, {});
    const auto costOf = [&](uint32_t count) {
        crowd.GrowTo(count);
        return TimeRatio([&] { crowd.Tick(); }, [&] { benchmark::DoNotOptimize(fixed.DebugString()); });
    };
    const double few = costOf(kFew);
    return costOf(kMany) / few;
}

double MeasureAllocations() {
    Crowd crowd;
    crowd.GrowTo(kFew);
    return Allocations([&] { crowd.Tick(); });
}

const Figure kGrowth("world.growth", 11, MeasureGrowth);
const Figure kAllocations("world.allocations", 0, MeasureAllocations);

}  // namespace
