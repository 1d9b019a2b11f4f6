/*
 * Checks the effects shown on characters for their states, from the rows of the effect table to
 * the instances visible in the scene. The fixture sets up a boar whose model has loaded, because
 * effects are placed by its body. Tests start effects through the shared StateEffectManager and
 * then count the active instances in the pool. Starting and replacing are separate steps:
 * LogicUpdate carries out replacements and applies settings, and Shown gives loading time to
 * finish.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "app/SettingManager.h"
#include "assets/InstancePool.h"
#include "combat/states/StateEffectManager.h"
#include "engine/scene/Transform.h"
#include "support/game/WorldTest.h"

using testing::ElementsAre;

namespace {

class StateEffects : public WorldTest {
protected:
    // Rows of the sample's table
    static constexpr int32_t kEnemyRing = 6;
    static constexpr int32_t kStars = 30;

    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        npc = world->Add(20, Breed::Boar, kSquare);
        // The stage has no camera, in whose view a tick would give it its model.
        npc->UnOptimize(/*the main mesh*/ 1);
        ASSERT_TRUE(RunUntil([&] { return npc->actor->mainMesh()->IsReady(); }, 5));
    }

    /// The instances of that effect which are to be seen, once they have had time to load.
    List<Ref<SceneObject>> Shown(std::string_view name) {
        // Loading takes place over several frames, so an instance cannot be looked for straight
        // after it was asked for. LateUpdate then brings positions up to date before they are
        // read.
        RunSeconds(0.5);
        effects.LateUpdate();
        List<Ref<SceneObject>> shown;
        for (const Ref<SceneObject>& child : InstancePool::Instance().Owner()->Children())
            if (child->Active() && child->Name().starts_with(name)) shown.Add(child);
        return shown;
    }

    StateEffectManager& effects = StateEffectManager::Instance();
    Ref<Npc> npc;
};

}  // namespace

TEST_F(StateEffects, ARowWithoutAnIdEndsTheTable) {
    StateEffectSetting setting;
    // The second row for 1 replaces the first. The row with 0 ends the reading, so 2 is never
    // reached although it is in order.
    setting.Load(AsBytes("Id\tPosType\n1\thead\n1\tfoot\n0\tbody\n2\tbody\n"));
    EXPECT_THAT(log.Take(), ElementsAre("StateEffect: nId <= 0!"));

    KSTATEEFFECT_DATA row;
    EXPECT_TRUE(setting.GetEffectData(1, row));
    EXPECT_EQ(row.ePosType, KE_STATEEFFECT_POSTYPE::emSTATEEFFECT_POSTYPE_Foot);
    EXPECT_EQ(row.fScale, 1);
    // A failed lookup also clears the row passed in: the scale goes from its default of 1 to 0.
    EXPECT_FALSE(setting.GetEffectData(2, row));
    EXPECT_EQ(row.fScale, 0);
}

TEST_F(StateEffects, ALoopStandsOverTheHeadHidesWithItsActorAndIsReplacedAtTheNextTick) {
    effects.PlayEffectOn(kStars, npc, true, true);
    const AvatarMesh& body = *npc->actor->mainMesh();
    const float height = Shown("Stunned")[0]->GetTransform()->Position().y - body.GetTransform()->Position().y;
    // Extents are half the size of the bounds, so twice that is the body's full height, and the
    // stars float 0.1 above it.
    EXPECT_NEAR(height, 2 * body.GetBounds().Extents().y + 0.1f, 0.01f);

    npc->actor->SetVisable(false);
    EXPECT_EQ(Shown("Stunned").Count(), 0);
    npc->actor->SetVisable(true);
    effects.PlayEffectOn(kStars, npc, true, true);
    // The old and the new loop are both there until the next logic tick removes the old one.
    EXPECT_EQ(Shown("Stunned").Count(), 2);
    effects.LogicUpdate();
    EXPECT_EQ(Shown("Stunned").Count(), 1);
    effects.RemoveAllEffectOnNow(npc);
    EXPECT_EQ(Shown("Stunned").Count(), 0);
}

TEST_F(StateEffects, OfOtherPlayersFollowTheSetting) {
    // The boar now counts as another player, which brings it under the setting.
    npc->kind = NpcKind::Player;
    bool& showsOthers = SettingManager::Instance().isShowOtherEffect;
    showsOthers = false;
    effects.PlayEffectOn(kStars, npc, true, true);
    EXPECT_FALSE(effects.isPlayingOn(kStars, npc));

    showsOthers = true;
    effects.PlayEffectOn(kStars, npc, true, true);
    effects.LogicUpdate();
    EXPECT_TRUE(effects.isPlayingOn(kStars, npc));
    // Turning the setting off also ends an effect that is already playing, at the next logic tick.
    showsOthers = false;
    effects.LogicUpdate();
    EXPECT_FALSE(effects.isPlayingOn(kStars, npc));
}

TEST_F(StateEffects, ARingThatIsHiddenWhileItLoadsStaysHidden) {
    effects.PlaySelectEffectOn(kEnemyRing, npc, 1);
    // Nothing has run since the ring was asked for, so its instance is still loading. It must not
    // appear when that is done, nor remain hidden once the ring is asked for again.
    effects.RemoveSelectEffect();
    EXPECT_EQ(Shown("EnemyRing").Count(), 0);
    effects.PlaySelectEffectOn(kEnemyRing, npc, 3);
    EXPECT_EQ(Shown("EnemyRing").Count(), 0);
    effects.PlaySelectEffectOn(kEnemyRing, npc, 1);
    EXPECT_EQ(Shown("EnemyRing").Count(), 1);
}
