/*
 * Plays fights, timed states, a dodge and the skill widgets through the running client, and checks
 * them from both ends: what the client's objects and screen show, and which casts reached the
 * test's game server. The cases change the world through the sandbox, let time run and then look.
 * They share one fixture, which refers to the server's world, the missiles and the state effects;
 * SkillWidgets is the same fixture under another name. TakeCasts empties the server's store, so
 * its result covers what came in since the call before.
 */
#include "combat/missiles/MissileManager.h"
#include "combat/missiles/MissileObj.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/states/StateEffectManager.h"
#include "combat/widgets/SkillItem.h"
#include "engine/input/Input.h"
#include "net/records/ItemRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "support/game/ClientTest.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using enum NPC_STATE;
using sandbox::Breed;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class CombatTest : public ClientTest {
protected:
    // Origin of the offsets given to Spawn: {-6, 0} puts an entity at (34, 36).
    static constexpr Vector2 kSquare{40, 36};

    /// With nobody else on the map.
    void EnterAndSettle() {
        while (!world.entities.empty()) world.RemoveEntity(world.entities.begin()->first);
        // Comes after the clearing, because the player's own entity is kept in the same map and
        // would be removed with the others.
        EnterWorld();
        RunSeconds(2);
    }

    /// One that stays where it is.
    Ref<Npc> Spawn(Breed breed, Vector2 offset) {
        // The server's entity and the client's Npc share this id. The second that follows gives
        // the entity time to appear in the client before it is looked up.
        const uint32_t id = world.AddEntity(sandbox::MakeEntity(breed, 1, kSquare + offset)).sync.id();
        RunSeconds(1);
        return NpcManager::Instance().GetNpc(id);
    }

    std::vector<int32_t> TakeCasts() {
        std::vector<int32_t> skills;
        for (const NPC_SKILL_COMMAND& cast : servers.game.Received<NPC_SKILL_COMMAND>())
            skills.push_back(cast.nSkillID);
        // Clears the whole store and not just the casts, so other records have to be read from it
        // before this call.
        servers.game.received.clear();
        return skills;
    }

    static Ref<SceneObject> Hud() { return UIManager::Instance().GetUIByName("UIMain")->Owner(); }
    // Goes by the own player's id, so it works only once the world has been entered.
    sandbox::Entity& OwnEntity() { return world.entities.at(own()->id); }

    sandbox::World& world = servers.game.TheWorld();
    const std::map<uint32_t, Ref<Missile>>& missiles = MissileManager::Instance().Missiles();
    StateEffectManager& effects = StateEffectManager::Instance();
};

JOURNEY(CombatTest, Fight) {
    constexpr int32_t kSparks = 41;
    EnterAndSettle();
    // Held long enough for four blows, to see the chain of three start over with 101 after 103.
    // The time after the release shows that no fifth cast follows.
    Hold("Slot1", 2.3);
    RunSeconds(1.5);
    EXPECT_THAT(TakeCasts(), ElementsAre(101, 102, 103, 101));

    // The sword flies past the merchant to the bandit.
    const Ref<Npc> merchant = Spawn(Breed::Merchant, {-2.5f, 0});
    // Kept as an id and looked up anew at each use, because the bandit is going to vanish: the
    // lookup then gives null, which the wait for its end relies on.
    const uint32_t banditId = Spawn(Breed::Bandit, {-6, 0})->id;
    const auto bandit = [&] { return NpcManager::Instance().GetNpc(banditId); };
    // No tap chose this target: the merchant, 2.5 from the square, was passed over for the bandit
    // at 6.
    ASSERT_EQ(own()->ai->targetId, banditId);
    Tap("Slot2");
    Await("the sword", [&] { return !missiles.empty(); });
    const Ref<Missile> sword = missiles.begin()->second;
    // The sword flies towards smaller x. The merchant stands at 37.5 and the bandit at 34, so the
    // bound of 36 lies between them.
    Await("the sword past the merchant", [&] { return sword->obj->GetPosition().x < kSquare.x - 4; });
    TakePicture("fight-1-sword");
    EXPECT_EQ(TextOf("Slot2"), "4");
    EXPECT_EQ(TextOf("Slot3"), "1");
    Await(
        "the hit", [&] { return effects.isPlayingOn(kSparks, bandit()); }, 1);
    EXPECT_FALSE(effects.isPlayingOn(kSparks, merchant));
    Await(
        "the damage", [&] { return bandit()->currentLife() < 320; }, 1);
    // This second tap must send nothing: the list below holds a single 201 for both taps.
    Tap("Slot2");
    Await("the bandit's answer", [&] { return own()->currentLife() < 1000; });
    EXPECT_THAT(TakeCasts(), ElementsAre(201));

    // Taken from the last slot down, so the casts read 204, 203, 202: slot n sends skill 199 + n.
    // Each slot gets 1.35 seconds, with its picture 0.85 seconds in.
    for (const int32_t slot : {5, 4, 3}) {
        Tap(Format("Slot{0}", slot));
        RunSeconds(0.85);
        TakePicture(Format("fight-2-slot{0}", slot));
        RunSeconds(0.5);
    }
    // Both states must still be running after the whole loop, so longer pauses in it could let one
    // end before it is read.
    EXPECT_TRUE(bandit()->HaveState(emSTATE_STUN));
    EXPECT_TRUE(bandit()->HaveState(emSTATE_SLOWRUN));
    EXPECT_THAT(TakeCasts(), ElementsAre(204, 203, 202));

    Hold("Slot1", 0.5);
    TakePicture("fight-3-slash");
    Hold("Slot1", 9);
    Await("the bandit's end", [&] { return !bandit(); });
    EXPECT_EQ(Player::me()->GetExp(), 90);
    EXPECT_THAT(world.objects, SizeIs(2)) << "the coins and the ring";
    // The case spawns no second bandit itself. The next call passes this target's id on, so it
    // must not be 0 by then.
    Await("another bandit", [&] { return own()->ai->targetId != 0; });

    // 1000 equals the full life that the return is checked against, so the blow kills whatever
    // life the fight has left.
    sandbox::Hurt(servers.game, OwnEntity(), own()->ai->targetId, 1000);
    Await("the player's fall", [&] { return own()->IsDead(); });
    Await("the player's return", [&] { return !own()->IsDead() && own()->currentLife() == 1000; });
}

JOURNEY(CombatTest, States) {
    constexpr int32_t kStars = 30;
    EnterAndSettle();
    // Walking by the keyboard, and still trying to while stunned.
    Input::Inject(InputEvent::KeyChange{Key::W, true});
    RunSeconds(0.5);
    // Without this the case would prove little: a role that never ran would also stay in place
    // during the stun.
    ASSERT_EQ(own()->doing, NPC_DOING::do_run);

    // The length counts eighteenths of a second: 36 make the 2 seconds measured below, and the 54
    // further down make three.
    sandbox::Inflict(servers.game, OwnEntity(), emSTATE_STUN, 36);
    Await("the stun", [&] { return own()->HaveState(emSTATE_STUN); });
    // Counted from the moment the client shows the stun, so the way from the server is not part of
    // the measured time.
    const float start = Time::Now();
    const Vector3 place = own()->GetPosition();
    Tap("Slot2");
    // Takes one of the stun's two seconds, so the checks and the picture after it still fall
    // within the stun.
    Hold("Slot1", 1);
    Input::Inject(InputEvent::KeyChange{Key::W, false});
    EXPECT_TRUE(effects.isPlayingOn(kStars, own()));
    TakePicture("states-stun");
    Await("its end", [&] { return !own()->HaveState(emSTATE_STUN); });
    EXPECT_NEAR(Time::Now() - start, 2, 0.12f);
    EXPECT_LT(glm::distance(own()->GetPosition(), place), 0.2f);
    EXPECT_THAT(TakeCasts(), IsEmpty());
    // The same tap now casts, which shows that the list was empty because of the stun and not
    // because the slot does nothing.
    Tap("Slot2");
    RunSeconds(1.5);
    EXPECT_THAT(TakeCasts(), ElementsAre(201));
    EXPECT_FALSE(effects.isPlayingOn(kStars, own()));

    // The numbers of the sheet lie together between these two fields.
    const auto sheet = [] {
        // Copies the raw bytes from battlePoint up to, but not including, arrStates. It depends on
        // the order in which the members are declared: a field moved out of this range is no
        // longer compared.
        return Bytes(reinterpret_cast<const uint8_t*>(&own()->battlePoint),
                     reinterpret_cast<const uint8_t*>(&own()->arrStates));
    };
    const Bytes before = sheet();
    // Between the slowing states, a skill's lasting state that speeds the role up, for three seconds.
    sandbox::Inflict(servers.game, OwnEntity(), emSTATE_SLOWRUN, 36, 30);
    sandbox::GrantStateEffect(servers.game, OwnEntity(), 202, 54, MAGIC_ATTRIB::magic_fastwalkrun_p, 15);
    sandbox::Inflict(servers.game, OwnEntity(), emSTATE_SLOWALL, 54, 20);
    sandbox::Inflict(servers.game, OwnEntity(), emSTATE_SLOWRUN, 72, 40);
    RunSeconds(1.5);
    // Different kinds add up, 15 - 20 - 40 = -45, while the second slow run replaces the first.
    // The first one's 30 would still be running, as it lasts 2 seconds and only 1.5 have passed.
    EXPECT_EQ(own()->runSpeedAddP, 15 - 20 - 40);
    EXPECT_LT(own()->currentRunSpeed, 25);
    // The longest state lasts 72 / 18 = 4 seconds and 5.5 have now passed, so every change must
    // have been taken back by its exact amount.
    RunSeconds(4);
    EXPECT_EQ(sheet(), before);
}

TEST_F(CombatTest, ACastUnseatsItsRiderButOnlyTheOwnPlayerAsksTheServer) {
    EnterWorld();
    // No skill of the sample is barred on horseback: one is made so here, and given to two riders seated in code.
    FightSkillManager::Instance().GetSkillLevelTemplate(201, 1)->m_nHorseLimited = 1;
    for (const Ref<Npc>& rider : {Spawn(Breed::Bandit, {3, 0}), own()}) {
        rider->skillList->AddSkill(201, 1, 0, {}, false, 0);
        rider->SetRideHorse(emRIDEMODE::RM_SINGLE);
        // The question has an effect of its own: the answer is yes, and the rider is off the horse
        // at once, before any time runs.
        EXPECT_TRUE(rider->skillList->CanCastSkill(201, 0));
        EXPECT_FALSE(rider->IsRideHorse());
        RunSeconds(0.5);
        // The store is not cleared between the riders, so their order matters: with the own player
        // first, its request would be counted for the bandit too.
        EXPECT_THAT(servers.game.Received<ITEM_RIDE>(), SizeIs(rider == own() ? 1 : 0));
    }
}

TEST_F(CombatTest, EveryStateEffectShowsAndGoesWithItsEntity) {
    EnterAndSettle();
    const Ref<Npc> boar = Spawn(Breed::Boar, {3, 0});
    // Pairs each effect's id with the name of the scene object that it brings up, by which the
    // checks find it.
    const std::pair<int32_t, const char*> rows[] = {{5, "FriendRing"}, {19, "Dust"},   {23, "LockedRing"},
                                                    {30, "Stunned"},   {31, "Slowed"}, {42, "Shards"}};
    // No fight of the sample brings all of the effects about: they are played as the states would play them.
    for (const auto& [id, name] : rows) effects.PlayEffectOn(id, boar, true, true);
    RunSeconds(0.5);
    for (const auto& [id, name] : rows) EXPECT_TRUE(SceneObject::FindActive(name)) << name;
    // Nothing stops the effects by hand: they have to go because the entity under them does.
    world.RemoveEntity(boar->id);
    RunSeconds(0.5);
    for (const auto& [id, name] : rows) EXPECT_FALSE(SceneObject::FindActive(name)) << name;
}

TEST_F(CombatTest, ADodgeCarriesThePlayerAhead) {
    EnterAndSettle();
    const Vector3 start = own()->GetPosition();
    PressKey(Key::Space);
    RunSeconds(1.5);
    // The dot product keeps just the part of the way that lies along the role's facing, so a slide
    // sideways or backwards would not pass.
    EXPECT_GT(glm::dot(own()->GetPosition() - start, own()->GetDirection() * kForward), 1);
    EXPECT_EQ(own()->doing, NPC_DOING::do_stand);
}

using SkillWidgets = CombatTest;

TEST_F(SkillWidgets, AButtonAsksBeforeItBreaksTheTruce) {
    EnterAndSettle();
    // The server puts the role under the truce, which a blow would break.
    sandbox::GrantStateEffect(servers.game, OwnEntity(), 813, 10000, MAGIC_ATTRIB::magic_lifemax_v, 1);
    Await(
        "the truce", [] { return own()->dicStates.ContainsKey(813); }, 2);
    Tap("Slot2");
    AwaitShown("取消");
    Tap("取消");
    RunSeconds(1);
    Tap("Slot2");
    AwaitShown("確定");
    // Read while the second question is open, so it covers both taps and the cancel: none of them
    // may cast.
    EXPECT_THAT(TakeCasts(), IsEmpty());
    Tap("確定");
    RunSeconds(1);
    EXPECT_THAT(servers.game.ScriptCalls("PlayerCmd"), SizeIs(1));
    // The cast follows the confirmation by itself, with no third tap on the slot.
    EXPECT_THAT(TakeCasts(), ElementsAre(201));
}

TEST_F(SkillWidgets, TheTipShowsTheNextLevelWhenThereIsOneAndNothingForAnUnknownSkill) {
    EnterWorld();
    // No window of the sample shows a skill's tip: the tip is opened as such a window would open it.
    UIManager::ShowSkillTip(999, 1);
    EXPECT_THAT(log.Take(), ElementsAre("!IsContainTemplateId(999)"));
    EXPECT_FALSE(IsShown("SkillTips/Page"));

    UIManager::ShowSklTipDefault(201);
    RunFrames(2);
    // Without a level the tip takes the player's own. The damage grows by 10 a level: 45 and 55
    // here, then 55 and 65 for level 2.
    EXPECT_TRUE(ShowsText("造成45點") && ShowsText("造成55點")) << "the level that the player has, and the next";
    UIManager::ShowSklTipDefault(201, 2);
    RunFrames(2);
    TakePicture("skill-tip");
    EXPECT_TRUE(ShowsText("御劍術") && ShowsText("造成55點") && ShowsText("造成65點"));
    UIManager::ShowSkillTip(201, 3);
    EXPECT_TRUE(ShowsText("造成65點"));
    // Level 3 is the last one, so the heading of the next level is missing.
    EXPECT_FALSE(IsShown("下一級"));
    Tap("SkillTips/Close");
    EXPECT_FALSE(IsShown("SkillTips/Page"));
}

// No window of the sample holds a skill entry, so the journey puts one together on the main screen; what it shows then
// follows the server's records.
TEST_F(SkillWidgets, AnEntryShowsWhyItIsClosedAndCountsBonusLevelsOnBothSides) {
    EnterWorld();
    const Ref<SceneObject> root = SceneObject::Create("Entry", Hud());
    const auto part = [&] { return SceneObject::Create("Part", root); };
    const Ref<SkillItem> item = root->AddComponent<SkillItem>();
    item->_mSkillIconSpr = part()->AddComponent<WidgetSprite>();
    item->_mSkillLvLabel = part()->AddComponent<WidgetLabel>();
    item->_mSkillNotOpenLabel = part()->AddComponent<WidgetLabel>();
    item->_mEff = part();
    // Switched off first, so that the check further down proves that the entry switched it on.
    item->_mEff->SetActive(false);

    // No curLevel is given, so the count starts from 0, and the text takes its 10 from reqLevel.
    item->Init({.sklId = 202, .icon = "icon3/flame", .reqLevel = 10, .maxLevel = 8, .book = 2});
    EXPECT_TRUE(ShowsText("0/8") && ShowsText("10級可用秘笈解鎖"));

    // A base level of 1 and a current level of 3 make two bonus levels.
    item->Init({.sklId = 201, .icon = "icon3/blade", .reqLevel = 1, .maxLevel = 10, .baseLevel = 1, .curLevel = 3});
    const auto learn = [&](int32_t skillId, int32_t level) {
        sandbox::SetSkillLevel(session(), skillId, level);
        Await(
            "the skill's level", [&] { return own()->skillList->GetSkillLevel(skillId) == level; }, 2);
    };
    learn(202, 5);
    // Another skill's new level leaves this entry as it was.
    EXPECT_EQ(TextOf("skl_201"), "3/10");
    learn(201, 2);
    // The new base level of 2 and the two bonus levels make 4.
    EXPECT_EQ(TextOf("skl_201"), "4/10");
    EXPECT_TRUE(item->_mEff->Active());

    sandbox::GrantLevel(servers.game.TheWorld(), session(), 13);
    Await(
        "level 13", [&] { return own()->level == 13; }, 5);
    const auto leave = [&](int32_t points) {
        sandbox::SetSkillPoints(session(), points);
        Await(
            "the skill points", [&] { return Player::me()->GetRemainSkillPoint() == points; }, 2);
    };
    leave(0);
    EXPECT_FALSE(SkillItem::CheckRouteSkillCanUpgrade(201));
    // The skill and the player's level stay the same, so the one point alone turns the answer.
    leave(1);
    EXPECT_TRUE(SkillItem::CheckRouteSkillCanUpgrade(201));
    // The two calls lie on either side of the player's level: 10 + 3 is just 13 and passes, 10 + 4
    // is above it and fails.
    EXPECT_TRUE(SkillItem::CheckRouteSkillCanUpgrade(3, 10, 10));
    EXPECT_FALSE(SkillItem::CheckRouteSkillCanUpgrade(4, 10, 10));
}

}  // namespace
