#include "Figure.h"
#include "actors/GameActor.h"
#include "combat/missiles/MissileManager.h"
#include "combat/skills/casting/SkillCast.h"
#include "core/defines/TagsLayers.h"
#include "support/game/WorldStage.h"

namespace {

constexpr uint32_t kFew = 50;
constexpr uint32_t kMany = 500;
constexpr uint32_t kFirstId = 100;
constexpr int32_t kFlyingSword = 201;

/// Monsters in rows, each of which keeps one missile in the air. Being friends, none of them stops one.
class Battle {
public:
    Battle() { mWorld.AddOwnPlayer(); }

    void GrowTo(uint32_t count) {
        constexpr uint32_t kRowLength = 25;
        constexpr float kSpacing = 2;
        constexpr int32_t kSettlingFrames = 60;
        for (; mCount < count; ++mCount) {
            const Vector2 cell(mCount % kRowLength, mCount / kRowLength);
            const Ref<Npc> boar =
                mWorld.Add(kFirstId + mCount, sandbox::Breed::Boar, Vector2(15, 15) + cell * kSpacing);
            // Along its row, so that every row does the same work however many there are.
            boar->SetDirection(LookRotation(kRight));
            // Where its model would put it, and where missiles look for it.
            boar->actor->SetLayer(TagsLayers::Npc);
        }
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame) Frame();
    }

    /// With a logic tick of the missiles in each.
    void Frame() {
        while (mMissiles.Missiles().size() < mCount)
            if (!SkillCast::Cast(kFirstId + mTurn++ % mCount, kFlyingSword, {}, 1, false))
                throw StateError("The sample's missile skill was not cast");
        mMissiles.LogicUpdate();
        RunStandaloneFrame();
    }

private:
    const WorldStage& mWorld = StandaloneWorld();
    MissileManager& mMissiles = MissileManager::Instance();
    uint32_t mCount = 0;
    uint32_t mTurn = 0;
};

double MeasureGrowth() {
    // A missile's whole life, so that each run has the same share of launches and ends.
    constexpr int32_t kFramesPerRun = 16;
    Battle battle;
    // The two battles cannot take turns, so each is timed against the same fixed piece of work.
    const Kprotocol::KNPC_SYNC fixed = WorldStage::PlayerSyncOf(1, {});
    const auto costOf = [&](uint32_t count) {
        battle.GrowTo(count);
        const auto run = [&] {
            for (int32_t frame = 0; frame < kFramesPerRun; ++frame) battle.Frame();
        };
        return TimeRatio(run, [&] { benchmark::DoNotOptimize(fixed.DebugString()); });
    };
    const double few = costOf(kFew);
    return costOf(kMany) / few;
}

const Figure kGrowth("combat.growth", 13, MeasureGrowth);

}  // namespace
