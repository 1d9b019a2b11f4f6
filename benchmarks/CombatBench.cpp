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

    /// Has the server report only the first `count` monsters: the others leave, or come back, and the missiles in
    /// the air settle to one for each.
    void Show(uint32_t count) {
        constexpr int32_t kSettlingFrames = 60;
        if (count == mCount) return;
        for (; mCount < count; ++mCount) Add(mCount);
        for (; mCount > count; --mCount) Remove(mCount - 1);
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
    void Add(uint32_t index) const {
        constexpr uint32_t kRowLength = 25;
        constexpr float kSpacing = 2;
        const Vector2 cell(index % kRowLength, index / kRowLength);
        const Ref<Npc> boar = mWorld.Add(kFirstId + index, sandbox::Breed::Boar, Vector2(15, 15) + cell * kSpacing);
        // Along its row, so that every row does the same work however many there are.
        boar->SetDirection(LookRotation(kRight));
        // Where its model would put it, and where missiles look for it.
        boar->actor->SetLayer(TagsLayers::Npc);
    }

    /// Its missiles fly on to the end of their lives.
    void Remove(uint32_t index) const {
        Kprotocol::NPC_REMOVE_SYNC removal;
        removal.set_id(kFirstId + index);
        mWorld.Receive(S2CProto::s2c_npcremove, removal);
    }

    const WorldStage& mWorld = StandaloneWorld();
    MissileManager& mMissiles = MissileManager::Instance();
    uint32_t mCount = 0;
    uint32_t mTurn = 0;
};

double MeasureGrowth() {
    // A missile's whole life, so that each run has the same share of launches and ends.
    constexpr int32_t kFramesPerRun = 16;
    Battle battle;
    const auto run = [&] {
        for (int32_t frame = 0; frame < kFramesPerRun; ++frame) battle.Frame();
    };
    // The two battles take turns, so that a change in the machine's load reaches both.
    return TimeRatio(
        run, run, [&] { battle.Show(kMany); }, [&] { battle.Show(kFew); });
}

const Figure kGrowth("combat.growth", 13, MeasureGrowth);

}  // namespace
