/*
 * Checks how an entity casts, dashes, dodges and carries states. The fixture sets a boar 8 units
 * from the square and moves it by hand through Step, so that results can be tied to exact tick
 * counts. DefineState prepares a skill's replacement rule before the state tests apply that
 * skill's state, and Defence makes the state's effect readable as a plain difference in the boar's
 * defend.
 */
#include "combat/skills/FightSkillTemplate.h"
#include "combat/states/StateNode.h"
#include "support/game/SkillTest.h"
#include "world/npc/NpcAi.h"

using enum NPC_DOING;
using enum KE_STATE_REPLACETYPE;

namespace {

class Casters : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        boar = world->Add(20, Breed::Boar, kSquare + Vector2(0, 8));
        Step();
    }

    // Advances the boar alone; neither the own player nor the rest of the world is updated here.
    void Step(int32_t ticks = 1) const {
        for (int32_t tick = 0; tick < ticks; ++tick) boar->FixedUpdate();
    }

    void DefineState(int32_t skillId, KE_STATE_REPLACETYPE rule) {
        DefineSkills({Format("SkillId={0}", skillId)});
        // The state cases use levels 1 to 3, and the rule is stored per level, so each of them
        // needs it.
        for (const int32_t level : {1, 2, 3})
            skills.GetSkillLevelTemplate(skillId, level)->m_eStateGroupReplaceType = rule;
    }

    static MagicAttrib Defence(int32_t value) { return {MAGIC_ATTRIB::magic_adddefense_v, value, 0, 0}; }

    Ref<Npc> boar;
};

TEST_F(Casters, AttackSpeedShortensACastAndOnlyANormalAttackGivesWayToASkill) {
    DefineSkills({"SkillId=11 IsNormalSkill=1", "SkillId=12"}, "ActionName=Attack");
    // Of the action's 15 ticks 10 are left; it may be broken at 57 percent, and followed at 75.
    boar->currentAttackSpeed = 59;
    boar->SendCommand(do_skill, 11, CMD_PARAM::kTarget, me->id);
    Step(2);
    EXPECT_EQ(boar->doing, do_attack);
    boar->SendCommand(do_skill, 12, CMD_PARAM::kTarget, me->id);
    Step();
    EXPECT_EQ(boar->doing, do_skill);
    // Skill 11 would show as do_attack. That do_skill lasts until do_stand below means this
    // request does not break the running cast.
    boar->SendCommand(do_skill, 11, CMD_PARAM::kTarget, me->id);

    const auto after = [&](int32_t ticks) {
        Step(ticks);
        return std::tuple(boar->doing, boar->isBreakAI, boar->isProcessAI);
    };
    // Counting the step that began the cast as tick 1, this is tick 4. Breaking is allowed at tick
    // 5 (57 percent of 10, rounded down), following by tick 7 (75 percent, rounded down), and the
    // cast is over at tick 10.
    EXPECT_EQ(after(3), std::tuple(do_skill, false, false));
    EXPECT_EQ(after(1), std::tuple(do_skill, true, false));
    EXPECT_EQ(after(2), std::tuple(do_skill, true, true));
    EXPECT_EQ(after(2), std::tuple(do_skill, true, true));
    EXPECT_EQ(after(1), std::tuple(do_stand, true, true));

    boar->ProcessNetCommand(do_skill, CMD_PARAM::kTarget, 999, 12, 0);
    EXPECT_EQ(boar->doing, do_stand) << "the target is unknown";
}

TEST_F(Casters, DashesGiveTheirSpeedBackAndADodgeLastsItsWayOverItsSpeed) {
    DefineSkills({"SkillId=11 AttackRadius=640 Param1=80"});
    boar->skillList->AddSkill(11, 1, 0, {}, false, 0);
    boar->activeSkillId = 11;
    boar->mCurParam = CMD_PARAM(static_cast<int32_t>(me->id));
    boar->SetMoveSpeed(18, true);
    for (const auto dash : {&Npc::DoRunAttack, &Npc::DoRushAttack}) {
        boar->mFrames.SetFrame(3);
        (*boar.*dash)();
        // The dash adds Param1 to the run speed: 18 + 80 = 98. Were the 80 not taken off at the
        // end, the second dash would start from 98 and reach 178.
        EXPECT_EQ(boar->currentRunSpeed, 98);
        Step(6);
        EXPECT_EQ(std::pair(boar->doing, boar->currentRunSpeed), std::pair(do_stand, 18));
    }

    boar->DoDodge();
    boar->forbitMove = 1;
    // Ticks under forbitMove do not use up the dodge. It needs 640 / 80 = 8 free ticks: after 7 it
    // still runs, and the eighth ends it.
    Step(20);
    boar->forbitMove = 0;
    Step(7);
    EXPECT_EQ(boar->doing, do_dodge);
    Step();
    EXPECT_EQ(boar->doing, do_stand);
}

TEST_F(Casters, TheOwnPlayerClosesInOnItsTargetAndThenCasts) {
    DefineSkills({"SkillId=11 AttackRadius=256"});
    Learn(11);
    me->ai->SetTargetId(boar->id);
    me->SetNextActiveSkill(11, 1018);
    me->ai->Update();
    // At 8 units the boar is out of the skill's reach, so the update orders a run to its position;
    // from one unit away the next update orders the skill instead.
    EXPECT_EQ(std::pair(me->commond.CmdKind, me->commond.pos), std::pair(do_run, boar->GetPosition()));

    me->SetPosition(boar->GetPosition() + kRight);
    me->ai->Update();
    EXPECT_EQ(std::pair(me->commond.CmdKind, me->commond.Param_X), std::pair(do_skill, 11));
    // Giving the order also clears the waiting skill and its time frame.
    EXPECT_EQ(std::pair(me->nextActiveSkillId, me->breakByMoveTimeFrame), std::pair(0, 0u));
}

TEST_F(Casters, AStateReplacesItsLikeByTheRuleOfItsGroup) {
    // Each meets a state of level 2 that gives 10 for 100 ticks.
    const struct {
        KE_STATE_REPLACETYPE rule;
        // The last column is the defence expected afterwards: 10 if the old state stays, otherwise
        // the newcomer's value. Under the time rule 99 loses to 100, while an equal 100 and a time
        // of -1 both win.
        int32_t level, time, value, inForce;
    } cases[] = {{emKEREPLACETYPE_LEVEL, 1, 200, 20, 10},     {emKEREPLACETYPE_NONE, 2, 1, 5, 5},
                 {emKEREPLACETYPE_FORCE, 1, 1, 5, 5},         {emKEREPLACETYPE_TIME, 3, 99, 20, 10},
                 {emKEREPLACETYPE_TIME, 1, 100, 5, 5},        {emKEREPLACETYPE_TIME, 1, -1, 5, 5},
                 {emKEREPLACETYPE_MAGICVALUE, 3, 200, 9, 10}, {emKEREPLACETYPE_MAGICVALUE, 1, 1, 11, 11},
                 {emKEREPLACETYPE_FIRSTREC, 3, 200, 20, 10}};
    const int32_t bare = boar->defend;
    for (int32_t skillId = 11; const auto& [rule, level, time, value, inForce] : cases) {
        // A new id for each case, from 12 up, keeps the rules of the cases apart.
        DefineState(++skillId, rule);
        boar->SetStateSkillEffect(boar->id, skillId, 2, {Defence(10)}, 100);
        // The call reports success even where the old state stays in force.
        EXPECT_TRUE(boar->SetStateSkillEffect(boar->id, skillId, level, {Defence(value)}, time));
        EXPECT_EQ(boar->defend - bare, inForce) << skillId;
        boar->RemoveStateSkillEffect(skillId);
        EXPECT_EQ(boar->defend, bare) << skillId;
    }
}

TEST_F(Casters, AStateStacksUpToItsLimitAndEndsWithATimeOfZero) {
    DefineState(11, emKEREPLACETYPE_SUPERPOSE);
    const List<MagicAttrib> attributes{Defence(10), {MAGIC_ATTRIB::magic_skilladdition_superpose_magic, 3, 0, 0}};
    const int32_t bare = boar->defend;
    // The superpose attribute's 3 is the limit, so the fourth application adds nothing to 30.
    for (const int32_t gain : {10, 20, 30, 30}) {
        boar->SetStateSkillEffect(boar->id, 11, 1, attributes, 100);
        EXPECT_EQ(boar->defend - bare, gain);
    }
    EXPECT_FALSE(boar->SetStateSkillEffect(999, 11, 1, attributes, 0)) << "the launcher is unknown";
    // A time of zero is accepted and ends the whole stack at the next step, not just one layer of
    // it.
    EXPECT_TRUE(boar->SetStateSkillEffect(boar->id, 11, 1, attributes, 0));
    Step();
    EXPECT_EQ(boar->defend, bare);
}

}  // namespace
