#include "map/autoplay/AutoHuBiaoManager.h"
#include "support/game/SkillTest.h"
#include "world/npc/Npc.h"

namespace {

constexpr uint32_t kCart = 30;
constexpr uint32_t kBandit = 40;
constexpr int32_t kVillage = 1;
/// A normal attack that reaches 5 units.
constexpr int32_t kStrike = 11;

/// The own player beside a cart, and a player of another camp in battle.
class AutoHuBiaoTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        cart = world->Add(kCart, Breed::Merchant, kSquare);
        bandit = world->AddPlayer(kBandit, kSquare + Vector2(0, 3));
        me->camp = 1;
        bandit->camp = bandit->currentCamp = 2;
        me->fightModeType = bandit->fightModeType = FightModeType::Butcher;
        bandit->fightState = NpcFightState::eNFS_FIGHT;
        DefineSkills({Format("SkillId={0} IsNormalSkill=1 AttackRadius=640", kStrike)});
        Learn(kStrike);
        escorter.SetBiaoCheMapPos(kCart, kVillage, 0, 0);
        escorter.SetBiaoCheProtectDistance(10);
        RunFrames();
    }

    void TearDown() override {
        escorter.OnLogout();
        SkillTest::TearDown();
    }

    /// Puts the player this far west of `npc`.
    void StandOff(const Ref<Npc>& npc, float distance) const {
        me->SetPosition(npc->GetPosition() - Vector3(distance, 0, 0));
    }

    AutoHuBiaoManager& escorter = AutoHuBiaoManager::Instance();
    Ref<Npc> cart;
    Ref<Npc> bandit;
};

}  // namespace

TEST_F(AutoHuBiaoTest, GuardsOnlyWithinTheDistanceAndTakesTheEnemyInBattle) {
    StandOff(cart, 11);
    EXPECT_FALSE(escorter.IsProtectBiaoChe());
    EXPECT_FALSE(escorter.IsHuBiao());

    StandOff(cart, 9);
    EXPECT_TRUE(escorter.IsProtectBiaoChe());
    EXPECT_TRUE(escorter.IsHuBiao());
    EXPECT_EQ(escorter.fightTargetNpc, bandit);

    // Walking away ends the fight; a player of the own camp is no enemy to take.
    StandOff(cart, 11);
    EXPECT_FALSE(escorter.IsProtectBiaoChe());
    EXPECT_FALSE(escorter.fightTargetNpc);
    bandit->camp = me->camp;
    StandOff(cart, 9);
    EXPECT_FALSE(escorter.IsProtectBiaoChe());
}

TEST_F(AutoHuBiaoTest, CastsWithinTheReachLessOneAndRunsBeyondIt) {
    StandOff(cart, 2);
    ASSERT_TRUE(escorter.IsProtectBiaoChe());
    for (const auto& [distance, casts] : {std::pair{3.5f, true}, {4.5f, false}, {0.8f, true}}) {
        me->commond = {};
        StandOff(bandit, distance);
        EXPECT_TRUE(escorter.DoFight()) << distance;
        EXPECT_EQ(me->commond.CmdKind, casts ? NPC_DOING::do_skill : NPC_DOING::do_run) << distance;
    }

    // A target in a safe area is not struck, and the fight goes on.
    bandit->safeAreaState = 1;
    me->commond = {};
    StandOff(bandit, 2);
    EXPECT_FALSE(escorter.DoFight());
    EXPECT_EQ(std::pair(me->commond.CmdKind, me->nextActiveSkillId), std::pair(NPC_DOING{}, 0));
    EXPECT_TRUE(escorter.isFightHuBiao);
    bandit->safeAreaState = 0;

    StandOff(bandit, 25);
    EXPECT_FALSE(escorter.DoFight()) << "a target that far is lost";
    EXPECT_FALSE(escorter.isFightHuBiao);
}
