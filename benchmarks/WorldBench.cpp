#include <algorithm>
#include <array>

#include "Figure.h"
#include "core/GameUtils.h"
#include "engine/scene/Random.h"
#include "sandbox/Session.h"
#include "support/game/WorldStage.h"

namespace {

constexpr uint32_t kFew = 100;
constexpr uint32_t kMany = 1000;
constexpr uint32_t kFirstId = 100;

/// Each monster runs there and back again, a leg in each second.
constexpr int32_t kLegTicks = static_cast<int32_t>(GameUtils::FramePerSecondInServer);
constexpr int32_t kCycleTicks = 2 * kLegTicks;
/// In server units a tick.
constexpr int32_t kRunSpeed = 20;

/// Monsters that run to and fro about the own player, and the packets in which a server reports them: a run when it
/// begins, and each monster's state once a second, as the sandbox refreshes it. Their turns are spread over the ticks.
class Crowd {
public:
    Crowd() {
        mWorld.AddOwnPlayer();
        Random::Seed(1);
        for (uint32_t index = 0; index < kMany; ++index) AddRunner(index);
        mShown = kMany;
        Settle();
    }

    /// Has the server report only the first `count`: the others leave, or come back.
    void Show(uint32_t count) {
        if (count == mShown) return;
        for (uint32_t index = std::min(count, mShown); index < std::max(count, mShown); ++index) {
            if (count > mShown) {
                mWorld.Add(mRunners[index].sync);
            } else {
                Kprotocol::NPC_REMOVE_SYNC removal;
                removal.set_id(mRunners[index].sync.id());
                mWorld.Receive(S2CProto::s2c_npcremove, removal);
            }
        }
        mShown = count;
        Settle();
    }

    /// One logic tick, with what the server reported in it.
    void Tick() {
        const std::vector<Bytes>& packets = mShown == kMany ? mManyPackets : mFewPackets;
        mWorld.Receive(packets[mTick % kCycleTicks]);
        WorldStage::Tick();
        ++mTick;
    }

private:
    struct Runner {
        Kprotocol::KNPC_SYNC sync;
        /// Those that the server sends at each tick of the cycle, the runner's turn being its index.
        Bytes there, back, state;
    };

    void AddRunner(uint32_t index) {
        const Vector2 place = WorldStage::kSquare + Vector2{Random::Range(-15.0f, 15.0f), Random::Range(-8.0f, 25.0f)};
        const float heading = Random::Range(0.0f, 2 * kPi);
        const glm::ivec2 start = place * GameUtils::ServerToEngineScale;
        const glm::ivec2 leg = glm::round(Vector2(std::cos(heading), std::sin(heading)) * float{kRunSpeed * kLegTicks});

        Runner runner{.sync = WorldStage::SyncOf(kFirstId + index, sandbox::Breed::Boar, place)};
        runner.sync.set_current_run_speed(kRunSpeed);
        mWorld.Add(runner.sync);
        runner.there = RunTo(runner.sync.id(), start + leg);
        runner.back = RunTo(runner.sync.id(), start);
        Kprotocol::KNPC_SYNC halfway = runner.sync;
        halfway.set_doing(Underlying(NPC_DOING::do_run));
        halfway.set_mpsx(start.x + leg.x / 2);
        halfway.set_mpsy(start.y + leg.y / 2);
        const Kprotocol::NPC_NORMAL_SYNC state = sandbox::UpdateOf(halfway);
        runner.state = sandbox::MessageRecord(S2CProto::s2c_syncnpcmin2, {}, &state);
        mRunners.push_back(std::move(runner));

        mFewPackets.resize(kCycleTicks);
        mManyPackets.resize(kCycleTicks);
        for (int32_t tick = 0; tick < kCycleTicks; ++tick) {
            const Bytes& record = RecordAt(mRunners.back(), (tick + static_cast<int32_t>(index)) % kCycleTicks);
            if (index < kFew) std::ranges::copy(record, std::back_inserter(mFewPackets[tick]));
            std::ranges::copy(record, std::back_inserter(mManyPackets[tick]));
        }
    }

    static const Bytes& RecordAt(const Runner& runner, int32_t turn) {
        static const Bytes kNothing;
        if (turn == 0) return runner.there;
        if (turn == kLegTicks) return runner.back;
        return turn % kLegTicks == kLegTicks / 2 ? runner.state : kNothing;
    }

    static Bytes RunTo(uint32_t id, glm::ivec2 goal) {
        Kprotocol::NPC_RUN_SYNC run;
        run.set_id(id);
        run.set_mpsx(goal.x);
        run.set_mpsy(goal.y);
        return sandbox::MessageRecord(S2CProto::s2c_npcrun, {}, &run);
    }

    /// A whole cycle, so that every runner is under way.
    void Settle() {
        for (int32_t tick = 0; tick < kCycleTicks; ++tick) {
            Tick();
            RunStandaloneFrame();
        }
    }

    const WorldStage& mWorld = StandaloneWorld();
    std::vector<Runner> mRunners;
    std::vector<Bytes> mFewPackets, mManyPackets;
    uint32_t mShown = 0;
    int64_t mTick = 0;
};

/// The middle of three comparisons: on a loaded machine one of them now and then comes out a tenth off either way.
double MeasureGrowth() {
    constexpr uint32_t kFewTicks = kMany / kFew;
    Crowd crowd;
    std::array<double, 3> ratios{};
    for (double& ratio : ratios) {
        ratio = TimeRatio([&] { crowd.Tick(); },
                          [&] {
                              for (uint32_t tick = 0; tick < kFewTicks; ++tick) crowd.Tick();
                          },
                          [&] { crowd.Show(kMany); }, [&] { crowd.Show(kFew); });
    }
    std::ranges::sort(ratios);
    return ratios[1];
}

double MeasureTick() {
    const double tickSeconds = 1 / static_cast<double>(GameUtils::FramePerSecondInServer);
    Crowd crowd;
    return FastestSeconds([&] { crowd.Tick(); }) / tickSeconds;
}

double MeasureAllocations() {
    Crowd crowd;
    crowd.Show(kFew);
    return Allocations([&] { crowd.Tick(); });
}

// The queue of entities by distance grows as n log n, which a crowd ten times larger pays for with a few percent.
const Figure kGrowth("world.growth", 1.2, MeasureGrowth);
const Figure kTick("world.tick", 0.02, MeasureTick);
const Figure kAllocations("world.allocations", 0, MeasureAllocations);

}  // namespace
