/*
 * Checks how attributes and timed states change a character's numbers and how they are undone.
 * Names and recommendations are looked up in MagicDesc, while the other tests apply attributes or
 * states to one Npc and compare its fields afterwards. Where nothing may be left over, the whole
 * sheet is compared byte by byte with an earlier copy. Timed states run down through ProcessState,
 * which the tests call by hand.
 */
#include "combat/attributes/MagicDesc.h"
#include "combat/attributes/MagicModifyHelper.h"
#include "combat/states/SpecialStateMgr.h"
#include "support/engine/SceneTest.h"
#include "world/npc/Npc.h"

using enum MAGIC_ATTRIB;
using enum NPC_STATE;

namespace {

class Attributes : public SceneTest {
protected:
    Attributes() { SpecialStateMgr::Instance().InitMgr(); }

    void Receive(NPC_STATE state, int32_t time, int32_t parameter = 0) {
        SpecialState::OnReceiveState(npc, state, time, parameter, 0, 0, 0);
    }

    /// The numbers of the sheet, which lie together between these two fields.
    Bytes Sheet() const {
        // The range includes battlePoint and stops before addedWithEnemy. Moving a field out of it
        // silently takes that field out of the comparisons.
        const auto* first = reinterpret_cast<const uint8_t*>(&npc->battlePoint);
        return {first, reinterpret_cast<const uint8_t*>(&npc->addedWithEnemy)};
    }

    Ref<Npc> npc = New<Npc>();
};

}  // namespace

TEST_F(Attributes, HaveTheNamesThatTablesUse) {
    const std::pair<int32_t, const char*> named[] = {
        {0, "item_begin"},          {85, "lifemax_v"},         {130, "skill1_v"},           {279, "skill4_v"},
        {553, "state_stun_attack"}, {560, "state_stun_clear"}, {661, "state_float_ignore"}, {1040, "steallife_p"},
        {1821, "keephide"},         {2307, "active_and"},
    };
    for (const auto& [id, name] : named) {
        EXPECT_EQ(MagicDesc::GetStringFromId(MAGIC_ATTRIB{id}), name);
        EXPECT_EQ(MagicDesc::GetIdFormString(name), MAGIC_ATTRIB{id});
    }
    EXPECT_EQ(MagicDesc::GetIdFormString("skill_v"), magic_invalid);
    // The ids have gaps, so the sweep counts those with a name. Adding or removing a name changes
    // the 506.
    int32_t count = 0;
    for (int32_t id = 0; id <= Underlying(magic_end); ++id)
        count += MagicDesc::GetStringFromId(MAGIC_ATTRIB{id}).has_value();
    EXPECT_EQ(count, 506);
}

TEST_F(Attributes, AreRecommendedInOrderAtTheHighestLevel) {
    MagicDesc::MagicAttLoader(
        "", AsBytes("MagicName\tLevel\tMA1Max\nlifemax_v\t9\t10\nlifemax_v\t9\t20\nmanamax_v\t1\t5\n"));
    MagicDesc::AttribTypeLoader(
        AsBytes("nId\tnRecommendId\tszMagicName\n1\t2\tlifemax_v\n1\t1\tmanamax_v\n1\t0\tlucky_v\n"));
    MagicDesc::AttribLevelLoader(AsBytes("nId\tnRight\tnLevel\n7\t1\t2\n7\t1\t1\n7\t0\t3\n"));
    EXPECT_TRUE(MagicDesc::GetRecommendMagicAttribs(1, 7, 1).IsEmpty());
    const List<RandomMaSet> sets = MagicDesc::GetRecommendMagicAttribs(1, 7, 2);
    ASSERT_EQ(sets.Count(), 1);
    // Two lifemax_v rows share level 9, with 10 and 20, and the single set returned carries the
    // 20.
    EXPECT_EQ(sets[0].sMagicAttrib.value[0], 20);
}

TEST_F(Attributes, EachComesOffExactlyAsItWentOn) {
    // Uneven starting numbers give the percentages something to act on and make a rounding
    // difference after removal visible.
    npc->runSpeed = npc->currentRunSpeed = 37;
    npc->ModifyAttribs(
        npc, 0, {{magic_alldamage_p, 333, 0, 0}, {magic_allresist_p, 77, 0, 0}, {magic_lifemax_v, 999, 0, 0}}, false);
    const Bytes before = Sheet();
    int32_t effective = 0;
    for (int32_t id = 1; id < Underlying(magic_end); ++id) {
        const MagicAttrib attribute(MAGIC_ATTRIB{id}, 41, 2, 1);
        npc->ApplyMagicAttrib(attribute);
        // Adds 1 when the attribute changed the sheet. The total proves that the test did not pass
        // merely because nothing happened.
        effective += Sheet() != before;
        npc->RemoveMagicAttrib(attribute);
        // Stops at the first difference, since later attributes would start from an altered sheet.
        ASSERT_EQ(Sheet(), before) << id;
    }
    EXPECT_GT(effective, 190);
    EXPECT_THAT(log.Take(), testing::ElementsAre("pls check skillenchant.txt ID:41"));
}

TEST_F(Attributes, OnlyWhatComesFromNoSkillFeedsTheAllPercentages) {
    npc->ApplyMagicAttrib({magic_alllife_p, 100, 0, 0});
    npc->ModifyAttrib(npc, /*skillId=*/5, {magic_lifemax_v, 500, 0, 0}, false);
    npc->ApplyMagicAttrib({magic_lifemax_v, 1000, 0, 0});
    // Both flat amounts count here, 500 from skill 5 and 1000 from no skill.
    EXPECT_EQ(npc->lifeMax, 1500);
    EXPECT_EQ(npc->currentLifeMax, 100);

    npc->basePhysicsResist = 100;
    npc->ModifyAttribs(npc, 0,
                       {{magic_base_physic_resist_p, 50, 0, 0},
                        {magic_physicsdefense_v, 20, 0, 0},
                        {magic_sum_physicsresist_p, 10, 0, 0}},
                       false);
    // The base percentage comes first, then the flat amount, then the percentage on the sum: 100 +
    // 50% = 150, + 20 = 170, + 10% = 187.
    EXPECT_EQ(npc->currentPhysicsResist, 187);
}

TEST_F(Attributes, IndexesOutOfRangeChangeNothing) {
    const Bytes before = Sheet();
    // The index is the second value for the first attribute and the third for the other, and both
    // must be checked in either direction.
    for (const int32_t index : {10, -10, INT32_MAX, INT32_MIN}) {
        npc->ApplyMagicAttrib({magic_deadlystrikeenhance_r, 20, index, 0});
        npc->RemoveMagicAttrib({magic_damage_series_resist, 20, 0, index});
    }
    npc->ApplyMagicAttrib({MAGIC_ATTRIB{99999}, 1, 1, 1});
    Receive(emSTATE_ALLNUM, 10);
    EXPECT_EQ(Sheet(), before);
    // This attribute already has a handler, and registering a second one must throw.
    EXPECT_THROW(MagicModifyHelper::AddHandler(magic_lifemax_v, [](const auto&) {}), ArgumentError);
}

TEST_F(Attributes, AStunEndsOnceHoweverItEnds) {
    // A stun can end by a received time of 0, by the clearing attribute, or by a renewal of 1 that
    // runs out at the next step.
    const std::function<void()> endings[] = {
        [&] { Receive(emSTATE_STUN, 0); },
        [&] {
            npc->ApplyMagicAttrib({MagicDesc::GetIdFormString("state_stun_clear"), 100, 0, 0});
        },
        [&] { Receive(emSTATE_STUN, 1); },
    };
    for (const int32_t time : {30, -1}) {
        for (const auto& end : endings) {
            Receive(emSTATE_STUN, time);
            EXPECT_FALSE(npc->CheckCanMove());
            end();
            npc->ProcessState();
            // The second step would reveal a stun whose end is applied twice, as the three values
            // would no longer be 0.
            npc->ProcessState();
            EXPECT_EQ(std::tuple(npc->forbitMove, npc->forbitSkill, npc->forbitUse), std::tuple(0, 0, 0));
        }
    }
}

TEST_F(Attributes, ARenewedSlowReplacesTheOldOne) {
    npc->runSpeed = npc->currentRunSpeed = 40;
    Receive(emSTATE_SLOWRUN, 10, 30);
    Receive(emSTATE_SLOWRUN, 1, 50);
    // The new slow works on the full speed: 40 - 50% = 20. Stacked on the old 30%, it would give
    // less.
    EXPECT_EQ(npc->currentRunSpeed, 20);
    // The renewed time of 1 also replaces the 10, so a single step restores the full 40.
    npc->ProcessState();
    EXPECT_EQ(npc->currentRunSpeed, 40);
}
