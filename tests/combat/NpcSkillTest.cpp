/*
 * Checks the list of skills that a character has learnt: levels with their bonuses, cooldowns, the
 * turns of normal attacks, the choice of target and the records and requests exchanged with the
 * server. Most tests define or learn skills, act on own(), the list of the player `me`, and read
 * the outcome back from that list or from the command left in `me->commond`. Server records enter
 * through Receive as raw bytes and travel the same protocol handler as real ones. The last test
 * uses a different fixture, which captures what is sent.
 */
#include "combat/CombatEvents.h"
#include "combat/skills/FightSkillProtocol.h"
#include "combat/skills/FightSkillShortCut.h"
#include "core/managers/GameManagers.h"
#include "support/game/SkillTest.h"
#include "support/game/WireTest.h"
#include "world/player/Player.h"

using enum MAGIC_ATTRIB;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SkillList : public SkillTest {
protected:
    // Shortcuts are stored as task values whose key has the group in the upper sixteen bits and
    // the slot in the lower; the shift binds tighter than the `|`.
    static void PutInSlot(int32_t slot, int32_t skillId) {
        Player::me()->StoreTaskValue(FightSkillShortCut::TSKGID << 16 | slot, skillId);
    }

    // Reads the current attack before moving on, so afterwards the current one is the attack that
    // follows the last in the text.
    std::string NextAttacks(int32_t count) {
        List<int32_t> ids;
        for (; count > 0; --count, own().AjustNormalSkill()) ids.Add(own().GetCurNormalSkillId());
        return Text::Join(ids, " ");
    }

    /// The body of a skill record.
    static void Receive(const Bytes& body) { FightSkillProtocol::OnFightSkillExtend(body); }
};

using SkillRequests = WireTest;

}  // namespace

TEST_F(SkillList, BonusesAddUpAndComeOffAgain) {
    Learn(201, 0);
    EXPECT_FALSE(own().HasLearnSkill(201));
    // The two bonuses, 2 for this skill and 1 for every skill, raise 201 from 0 to 3. The base
    // level stays 0, which is why taking both off leads back to 0.
    const MagicAttrib single(magic_skill_v, 201, 2, 0), all(magic_skilladdition_addallskilllevel, 0, 1, 0);
    me->ApplyMagicAttrib(single);
    me->ApplyMagicAttrib(all);
    EXPECT_EQ(own().GetFightSkill(201)->GetLevel(), 3);
    EXPECT_EQ(own().GetBaseLevel(201), 0);
    EXPECT_EQ(own().GetRouteSkillTotalLevel(), 3);
    EXPECT_EQ(own().GetRouteSkillIdList(1, 1), (List<int32_t>{201, 202, 203, 204}));
    me->RemoveMagicAttrib(single);
    me->RemoveMagicAttrib(all);
    EXPECT_EQ(own().GetSkillLevel(201), 0);

    const MagicAttrib start(magic_skilladdition_addstartskill, 201, 203, 2);
    me->ApplyMagicAttrib({magic_skilladdition_addstartskill, 201, 202, 1});
    me->ApplyMagicAttrib(start);
    EXPECT_EQ(own().skillAddition->GetStartSkillAdditionId(201), 203);
    me->RemoveMagicAttrib(start);
    // The later start skill had replaced the earlier one, and its removal does not bring 202 back.
    EXPECT_EQ(own().skillAddition->GetStartSkillAdditionId(201), 0);
}

TEST_F(SkillList, ACooldownIsShortenedAtMostToNothing) {
    Learn(201);
    // Pairs of the decrease and what is left of 54: 8 leaves 46, 90 stops at 0 instead of going
    // below, and a negative decrease lengthens the wait to 60.
    for (const auto& [decrease, left] : {std::pair{0, 54}, {8, 46}, {90, 0}, {-6, 60}}) {
        const MagicAttrib bonus(magic_skilladdition_decreasepercasttime, 201, decrease, 0);
        me->ApplyMagicAttrib(bonus);
        own().SetNextCastTime(201, 1000, 54);
        EXPECT_EQ(own().GetLeftCDTime(201), left) << decrease;
        me->RemoveMagicAttrib(bonus);
    }
    // Still waiting for the 60 of the last round: taking the bonus off does not make the skill
    // ready. The 5000 taken off next is far more than is left.
    EXPECT_FALSE(own().UseSkill(201, Vector3(1)));
    own().DecreaseSkillCD(201, 5000);
    EXPECT_TRUE(own().UseSkill(201, Vector3(1)));
}

TEST_F(SkillList, TheCommonCooldownReachesReadyShortcutsButTheLast) {
    for (const auto& [slot, id] : {std::pair{1, 101}, {2, 201}, {3, 202}, {9, 203}, {10, 204}}) {
        Learn(id);
        PutInSlot(slot, id);
    }
    own().SetNextCastTime(101, 1000, 0);
    EXPECT_EQ(own().GetLeftCDTime(203), 0);

    // The last argument is the cooldown that the skill already has when it is added, so 202 is not
    // ready when 201 is cast.
    own().AddSkill(202, 1, 0, {}, false, 4);
    own().SetNextCastTime(201, 1000, 72);
    // 201 has its own 72. Skill 202 keeps its 4, since it was already waiting; 203 was ready and
    // takes the common 9; 204 lies in the last slot, 10, and is passed over.
    for (const auto& [id, left] : {std::pair{201, 72}, {202, 4}, {203, 9}, {204, 0}})
        EXPECT_EQ(own().GetLeftCDTime(id), left) << id;
}

TEST_F(SkillList, NormalAttacksTakeTurns) {
    DefineSkills({"SkillId=1", "SkillId=2 Kind=4", "SkillId=3"}, "IsNormalSkill=1");
    EXPECT_EQ(NextAttacks(2), "-1 -1");
    // Learnt out of order on purpose: the turns go by id, not by the order of learning.
    for (const int32_t id : {3, 1, 2}) Learn(id);
    EXPECT_EQ(NextAttacks(5), "1 2 3 1 2");
    own().RemoveSkill(3);
    // Five attacks had left 3 as the current one. With it gone the turn passes to the start of the
    // round.
    EXPECT_EQ(own().GetCurNormalSkillId(), 1);

    Learn(3);
    // In this state the turns leave out skill 1 and begin with 2, the one of Kind 4, and no last
    // attack is reported.
    me->isInDomainChangeState = true;
    own().ResetNormalSkill();
    EXPECT_EQ(NextAttacks(3), "2 3 2");
    EXPECT_EQ(own().GetLastNormalSkillId(), -1);
}

TEST_F(SkillList, TheChainOfNormalAttacksStartsAgainAfterNinetyQuietTicks) {
    DefineSkills({"SkillId=1", "SkillId=2", "SkillId=3"}, "IsNormalSkill=1");
    for (const int32_t id : {1, 2, 3}) Learn(id);
    // The frame count is global, so it is put back at the end for the tests that run later.
    const uint32_t before = GameManagers::gameFrameCount;
    const auto stepAt = [&](uint32_t tick) {
        GameManagers::gameFrameCount = tick;
        me->FixedUpdate();
    };
    // The second round shows that the chain can time out again after it has been reset once.
    // Ninety ticks after the last attack the third is still due; at ninety-one the chain is back
    // at 1 and the last attack is 0.
    for (const uint32_t start : {1000u, 2000u}) {
        GameManagers::gameFrameCount = start;
        EXPECT_EQ(NextAttacks(2), "1 2");
        stepAt(start + 90);
        EXPECT_EQ(own().GetCurNormalSkillId(), 3);
        EXPECT_EQ(own().GetLastNormalSkillId(), 2);
        stepAt(start + 91);
        EXPECT_EQ(own().GetCurNormalSkillId(), 1);
        EXPECT_EQ(own().GetLastNormalSkillId(), 0);
    }
    GameManagers::gameFrameCount = before;
}

TEST_F(SkillList, ATargetOnlySkillIsCastOnItsOwnerOrNotAtAll) {
    DefineSkills({"SkillId=1 Relation=Self", "SkillId=2 Relation=Enemy", "SkillId=3 TargetOnly=0"}, "TargetOnly=1");
    own().AddSkill(1, 1, 0, {}, false, 36);
    Learn(2);
    Learn(3);
    // The overloads take their arguments in opposite order: a target's id comes before the skill,
    // but a skill comes before a position.
    EXPECT_FALSE(own().UseSkill(99u, 2));
    EXPECT_FALSE(own().UseSkill(1, Vector3(1)));
    EXPECT_TRUE(own().UseSkill(99u, 1));
    // The target asked for was 99, but a skill with the relation Self is turned to its owner.
    EXPECT_EQ(me->commond.Param_Z, WorldStage::kOwnId);

    // Out of fight mode the cast at a position is refused while the cast at a target passes, and
    // 99 is kept because skill 3 is not bound to its relation's target.
    me->SetFightMode(0);
    EXPECT_FALSE(own().UseSkill(3, Vector3(1)));
    EXPECT_TRUE(own().UseSkill(99u, 3));
    EXPECT_EQ(me->commond.Param_Z, 99);
}

TEST_F(SkillList, APassiveStateIsTheServersToGiveAndEndsWithItsSkill) {
    Learn(813);
    EXPECT_TRUE(me->dicStates.IsEmpty());
    // Asserted, because without the state in place the final check would pass for nothing.
    ASSERT_TRUE(me->SetStateSkillEffect(WorldStage::kOwnId, 813, 1, skills.GetSkill(813, 1)->GetStateMagic(), -1));
    own().RemoveSkill(813);
    EXPECT_TRUE(me->dicStates.IsEmpty());
}

TEST_F(SkillList, FollowsTheServersRecords) {
    DefineSkills({"SkillId=300 SkillType=5", "SkillId=7 SkillType=2"});
    for (const Symbol event : {MessengerKeyDefine::Key_OnSkillChange, MessengerKeyDefine::Key_LateSkillChange})
        Messenger<>::AddListener(event, [this, event] { events.emplace_back(event.Text()); });
    Messenger<int32_t, int32_t>::AddListener(MessengerKeyDefine::Key_ChangeSkillLv, [this](int32_t id, int32_t level) {
        events.push_back(Format("{0} at {1}", id, level));
    });

    // The first byte is the kind of record and the rest are protobuf fields: 0x08 is the tag of
    // the id, 0x10 that of the level. Skill 7 is learnt, yet nobody is told of it.
    Receive({0, 0x08, 7, 0x10, 1});
    Receive({3, 0x08, 7});
    EXPECT_TRUE(own().HasLearnSkill(7));
    EXPECT_THAT(events, IsEmpty());

    // The bytes AC 02 are the varint for 300: 0x2C is 44, plus 2 times 128. The field 0x30 brings
    // a cooldown of 36, from which the next record takes 10.
    Receive({0, 0x08, 0xAC, 0x02, 0x10, 2, 0x30, 36});
    Receive({16, 0x08, 0xAC, 0x02, 0x10, 10});
    EXPECT_EQ(own().GetLeftCDTime(300), 26);
    Receive({2, 0x08, 0xAC, 0x02, 0x10, 4});
    Receive({1, 0x08, 0xAC, 0x02});
    EXPECT_FALSE(own().HasLearnSkill(300));
    EXPECT_THAT(events,
                ElementsAre("Key_OnSkillChange", "300 at 2", "Key_LateSkillChange", "300 at 4", "Key_OnSkillChange"));

    Receive({6, 0x08, 3});
    EXPECT_EQ(Player::me()->GetRemainSkillPoint(), 3);
    // The record ends after the tag, with no value to read.
    EXPECT_THROW(Receive({0, 0x08}), FormatError);
}

TEST_F(SkillRequests, HaveTheirFixedLayout) {
    EnterGame();
    const auto sent = SentBy([] {
        FightSkillProtocol::ApplyC2SAddSkillPoint(0, 1);
        FightSkillProtocol::ApplyC2SAddSkillPoint(305, 2);
        FightSkillProtocol::ApplyC2SResetSkillPoint();
        FightSkillProtocol::ApplyC2SResetPotentialPoint();
    });
    // Four calls give three packets, as a skill id of 0 sends nothing. The two bytes after B6 are
    // a little-endian length that counts itself and all that follows: 0C for twelve bytes. The
    // second argument, 2, is written before the id 305, which is 31 01.
    EXPECT_THAT(sent, ElementsAre("B6 0C 00 65 00 02 00 00 00 31 01 00 00", "B6 04 00 69 00", "B6 04 00 66 00"));
}
