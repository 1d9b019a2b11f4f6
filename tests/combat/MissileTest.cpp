/*
 * Casts skills defined in small tables and checks the missiles that result: where they appear,
 * when they start and end, what they hit and which further skills they set off. The fixture loads
 * three missile rows; each test adds skill rows of its own, casts from the player `me` and looks
 * at what the shared MissileManager then holds. Time moves for the missiles when Step is called,
 * so a check straight after a cast sees them as they were created. TakeLayout empties the manager
 * as it reads it, which lets one test hold many casts.
 */
#include "actors/GameActor.h"
#include "combat/missiles/MissileManager.h"
#include "combat/missiles/MissileObj.h"
#include "combat/skills/casting/SkillCast.h"
#include "core/defines/TagsLayers.h"
#include "support/game/SkillTest.h"

using enum MissileDefine::eMissileStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

class Missiles : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // The last argument supplies columns that a row leaves out: rows 2 and 3 live 18 ticks,
        // while row 1 keeps its own 3.
        missiles.OnConfigLoad("missile", AsBytes(TableOf({"MissileId=1 LifeTime=3",
                                                          "MissileId=2 MoveKind=1 Speed=64 CollidRange=1 ColVanish=1",
                                                          "MissileId=3 Speed=64"},
                                                         "LifeTime=18")));
    }

    void DefineMissileSkills(const std::vector<std::string>& rows) {
        DefineSkills(rows, "SkillType=5 ChildSkillId=1 ChildSkillNum=1 StartPosition=3");
    }

    bool Cast(int32_t skillId, const CMD_PARAM& aim = {}) { return SkillCast::Cast(me->id, skillId, aim, 1, false); }
    // Missiles are kept in order of id, so the last entry is the latest one made; null when there
    // are none.
    Ref<Missile> Newest() const { return missiles.Missiles().empty() ? nullptr : missiles.Missiles().rbegin()->second; }

    // RunTicks sits in the loop's increment, so the world moves on after the missiles' update in
    // each round.
    void Step(int32_t ticks = 1) {
        for (; ticks > 0; --ticks, RunTicks()) missiles.LogicUpdate();
    }

    /// "x,z" in hundredths from the caster, with "@" and the heading where that is not north.
    std::string TakeLayout() {
        List<std::string> places;
        for (const auto& [id, missile] : missiles.Missiles()) {
            const Vector3 offset = (missile->obj->GetPosition() - me->GetPosition()) * 100.0f;
            const int32_t heading = RoundToInt(DeltaAngle(0, ToEuler(missile->obj->GetDirection()).y));
            places.Add(
                Format(heading == 0 ? "{0},{1}" : "{0},{1}@{2}", RoundToInt(offset.x), RoundToInt(offset.z), heading));
        }
        // Without this the next layout would also list the missiles of this one.
        missiles.RemoveAll();
        return Text::Join(places, " ");
    }

    MissileManager& missiles = MissileManager::Instance();
};

}  // namespace

TEST_F(Missiles, AreLaidOutInTheSkillsForm) {
    // Param1 is a distance in which 128 makes one unit of the world: four missiles in a row with
    // 256 stand 2 apart, at 3, 1, -1 and -3. In the fan of form 3, a Param2 of 8 puts 45 degrees
    // between neighbours. The last two rows start at the target 5 units south and come back
    // towards the caster by Param2Memo: 2 leaves 3 units, and 9 stops at the caster instead of
    // passing behind.
    const std::pair<const char*, const char*> cases[] = {
        {"SkillForm=0 ChildSkillNum=2", "0,0@90 0,0@90"},
        {"SkillForm=1 ChildSkillNum=3 Param1=128", "100,0@90 200,0@90 300,0@90"},
        {"SkillForm=2 ChildSkillNum=4 Param1=256", "0,300@90 0,100@90 0,-100@90 0,-300@90"},
        {"SkillForm=3 ChildSkillNum=3 Param1=128 Param2=8", "71,-71@135 100,0@90 71,71@45"},
        {"SkillForm=4 ChildSkillNum=3 Param1=128", "100,0@90 -50,-87@-150 -50,87@-30"},
        {"SkillForm=4 ChildSkillNum=0", ""},
        {"SkillForm=5 ChildSkillNum=2 Param1=128", "-50,-50 50,-50 -50,50 50,50"},
        {"SkillForm=5 ChildSkillNum=0 Param1=2", "0,0"},
        {"SkillForm=5 ChildSkillNum=0 Param1=3", ""},
        {"SkillForm=6 ChildSkillNum=2 Param1=128", "0,-100 -100,0 0,0 100,0 0,100"},
        {"SkillForm=7", ""},
        {"StartPosition=0", ""},
        {"ChildSkillId=3000", ""},
        {"StartPosition=2", "0,-500@90"},
        {"StartPosition=2 Param2Memo=2", "0,-300@90"},
        {"StartPosition=2 Param2Memo=9", "0,0@90"},
    };
    world->Add(20, Breed::Boar, kSquare + Vector2(0, -5));
    me->SetDirection(AngleAxis(90, kUp));
    int32_t id = 0;
    for (const auto& [row, layout] : cases) {
        // A new id for each row, so that a case cannot be answered with the skill of the one
        // before.
        DefineMissileSkills({Format("SkillId={0} {1}", ++id, row)});
        EXPECT_TRUE(Cast(id, CMD_PARAM(20)));
        EXPECT_EQ(TakeLayout(), layout) << row;
    }
    EXPECT_FALSE(Cast(1, CMD_PARAM(21)));
}

TEST_F(Missiles, OfAZoneStartOneAfterTheOtherAndGoATickAfterTheyVanish) {
    DefineMissileSkills({"SkillId=1 SkillForm=5 ChildSkillNum=2 Param1=128 MslsGenerate=2 MslsGenerateData=1"});
    Cast(1);
    EXPECT_EQ(missiles.Missiles().begin()->first, 100);
    // One digit per missile, in order of id. The first is in status 1 for its three ticks of life,
    // shows 2 in the fourth and is gone in the fifth; each of the others runs one tick behind its
    // predecessor.
    for (const char* stages : {"1000", "1100", "1110", "2111", "211", "21", "2", ""}) {
        Step();
        std::string seen;
        for (const auto& [id, missile] : missiles.Missiles())
            seen += ToText(Underlying(missile->baseInfo.MissileStatus));
        EXPECT_EQ(seen, stages);
    }
}

TEST_F(Missiles, PassAFriendEndAtAnEnemyAndCastTheirEventSkillThere) {
    DefineMissileSkills({"SkillId=1 ChildSkillId=2 VanishedSkillId=2 EventSkillLevel=-1", "SkillId=2 StartPosition=1"});
    // The friend stands 2 units along the path and the boar 6, so a missile stopped by the friend
    // would end too far from the boar for the last check.
    world->AddPlayer(8, kSquare + Vector2(-2, 0))->actor->SetLayer(TagsLayers::Player);
    const Ref<Npc> boar = world->Add(20, Breed::Boar, kSquare + Vector2(-6, 0));
    boar->actor->SetLayer(TagsLayers::Npc);
    me->SetDirection(AngleAxis(-90, kUp));
    Cast(1);
    const Ref<Missile> arrow = Newest();
    EXPECT_EQ(arrow->baseInfo.Speed, 9);
    // Seventeen ticks are fewer than the missile's life of 18, so the end seen here comes from the
    // hit and not from age. Holding the Ref keeps the missile readable even if the manager drops
    // it.
    for (int32_t tick = 0; tick < 17 && arrow->baseInfo.MissileStatus != MS_DoVanish; ++tick) Step();

    EXPECT_EQ(arrow->baseInfo.MissileStatus, MS_DoVanish);
    EXPECT_EQ(Newest()->baseInfo.SkillId, 2);
    EXPECT_NEAR(glm::distance(Newest()->obj->GetPosition(), boar->GetPosition()), 0.9f, 0.4f);
}

TEST_F(Missiles, WithoutABoxStayPutAndWithoutARowAreNotMade) {
    DefineMissileSkills({"SkillId=1 ChildSkillId=3", "SkillId=2 ChildSkillId=9"});
    Cast(1);
    Step(5);
    Cast(2);
    // One place is listed: row 3 has a speed but no CollidRange and has not moved in five ticks,
    // and the second cast found no row 9 and added nothing.
    EXPECT_EQ(TakeLayout(), "0,0");
    EXPECT_THAT(log.Take(), ElementsAre("templateData == null"));
}

TEST_F(Missiles, StartSkillsFollowTheCastButNotForEver) {
    DefineMissileSkills({"SkillId=1 StartSkillId=2 EventSkillLevel=1", "SkillId=2",
                         "SkillId=3 StartSkillId=3 EventSkillLevel=1", "SkillId=4"});
    Cast(1);
    EXPECT_EQ(Newest()->baseInfo.SkillId, 2);
    // The attribute's values are the skill that is cast, the skill that follows it and the level
    // of the latter.
    me->ApplyMagicAttrib({MAGIC_ATTRIB::magic_skilladdition_addstartskill, 1, 4, 3});
    Cast(1);
    EXPECT_EQ(Newest()->baseInfo.SkillId, 4);
    EXPECT_EQ(Newest()->baseInfo.SkillLevel, 3);

    missiles.RemoveAll();
    Cast(3);
    // Skill 3 starts itself. The chain is cut after kLongestChain followers, which with the first
    // cast makes one missile more than that, and the cut is logged once.
    EXPECT_THAT(missiles.Missiles(), SizeIs(1 + SkillCast::kLongestChain));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("never end")));
}
