/*
 * Feeds server records to the world and checks what becomes of the entities. Records are written
 * as protobuf text and merged over a base message, so each test names only the fields it changes:
 * Announce starts from the boar's full record and Update from the short one derived from it. Send
 * passes the result to the world as if it had been received. The own player has id 7 and the boar
 * 20, and map positions count 128 to one engine unit.
 */
#include <google/protobuf/text_format.h>

#include "actors/GameActor.h"
#include "core/GameUtils.h"
#include "support/game/WorldTest.h"
#include "world/WorldEvents.h"
#include "world/npc/NpcFeature.h"

using testing::ElementsAre;

namespace {

namespace K = Kprotocol;
using enum S2CProto;
using enum NPC_DOING;

class NpcRecords : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        boar = world->Add(announced);
        RunTicks();
    }

    template <class Message>
    void Send(S2CProto id, const std::string& text, Message message = {}) {
        // A mistake in the text ends Send here, before anything is received.
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(text, &message));
        world->Receive(id, message);
    }

    void Announce(const std::string& changes) { Send(s2c_syncnpc, changes, announced); }
    void Update(const std::string& changes) { Send(s2c_syncnpcmin2, changes, sandbox::UpdateOf(announced)); }
    float EastOfSquare() const { return boar->GetPosition().x - kSquare.x; }

    // Constant, so each record starts from the same values again and not from earlier changes.
    const K::KNPC_SYNC announced = WorldStage::SyncOf(20, Breed::Boar, kSquare);
    Ref<Npc> me, boar;
};

TEST_F(NpcRecords, AFullSyncRenamesTheLivingAndReplacesTheDead) {
    for (const Symbol& event :
         {MessengerKeyDefine::Key_AddNpc, MessengerKeyDefine::Key_SyncNpc, MessengerKeyDefine::Key_RemoveNpc})
        Watch(event);
    Announce("name: 'other' current_life: 5");
    // A living entity takes the new name but keeps its life of 120, not the reported 5.
    EXPECT_EQ(std::tuple(boar->name, boar->currentLife()), std::tuple("other", 120));

    boar->SetDoing(do_death);
    Announce("current_life: 5 fly_frame: 100 fly_curframe: 30 fake_camp_position: 2 npc_enchant: 1");
    // Looked up anew, because boar still refers to the dead entity that was replaced.
    const Npc& next = *npcs.GetNpc(20);
    // The time left to fly is 100 - 30 = 70 frames.
    EXPECT_EQ(std::tuple(next.currentLife(), next.flytime, next.curflytime, next.CampPos, next.IsBoss()),
              std::tuple(5, 70, 30, 2, true));
    EXPECT_THAT(events, ElementsAre("Key_SyncNpc 20", "Key_RemoveNpc 20", "Key_AddNpc 20"));
}

TEST_F(NpcRecords, ANewEntityTakesUpWhatItIsDoing) {
    Announce("id: 21 doing: 3 mpsx: 1280 mpsy: 2560 dx: 256");
    const Npc& runner = *npcs.GetNpc(21);
    // The run goes to the position plus its offset: (1280 + 256) / 128 = 12 and 2560 / 128 = 20.
    // It is only a waiting command so far, hence do_stand.
    EXPECT_EQ(std::tie(runner.doing, runner.commond.CmdKind, runner.commond.pos),
              std::tuple(do_stand, do_run, Vector3(12, 0, 20)));
    Announce("id: 22 doing: 20");
    EXPECT_EQ(npcs.GetNpc(22)->doing, do_death);
    Announce("id: 23 doing: 28 anim_name: 'Talk' anim_frame: -36");
    // The negative frame is stored without its sign.
    EXPECT_EQ(std::tie(npcs.GetNpc(23)->commond.CmdKind, npcs.GetNpc(23)->doAnimFrame), std::tuple(do_anim, 36));
}

TEST_F(NpcRecords, ARequestEndsWithItsAnswerItsRefusalOrItsTime) {
    const auto ask = [&] {
        // An update for an unknown id makes the registry ask the server for that entity.
        Update("sync_mini { id: 30 }");
        ASSERT_TRUE(npcs.IsNpcRequestExist(30));
    };
    ask();
    Send<K::NPC_REQUEST_FAIL>(s2c_requestnpcfail, "id: 30");
    EXPECT_FALSE(npcs.IsNpcRequestExist(30));
    ask();
    RunSeconds(4.9);
    // Asking again after 4.9 seconds does not extend the wait. At 5.1 seconds from the first
    // request it is over.
    ask();
    RunSeconds(0.2);
    EXPECT_FALSE(npcs.IsNpcRequestExist(30));
    ask();
    Announce("id: 30");
    EXPECT_FALSE(npcs.IsNpcRequestExist(30));

    boar->SetDoing(do_death);
    Update("");
    EXPECT_TRUE(npcs.IsNpcRequestExist(20)) << "the server holds alive what is dead here";
}

TEST_F(NpcRecords, DriftIsMendedByTheUpdateAfterNext) {
    // The brace stays open, so that callers can add fields and close it.
    const std::string farEast = "sync_mini { mapx: 5520 ";
    Update("sync_mini { mapx: 5500 }");
    Update(farEast + "doing: 30 }");
    // No correction is pending after the update with doing 30, so the next far position moves
    // nothing yet. Only the one after it sets the boar to 5520 / 128 = 43.125, which is 3.125 east
    // of the square at 40.
    EXPECT_FALSE(boar->IsForceSyncPos());
    Update(farEast + "}");
    EXPECT_NEAR(EastOfSquare(), 0, 0.01);
    Update(farEast + "}");
    EXPECT_NEAR(EastOfSquare(), 3.125, 0.01);

    // The own player is not moved by such updates, even when they repeat.
    for (int32_t repeat = 0; repeat < 2; ++repeat) Update("sync_mini { id: 7 camp: 1 mapx: 6000 }");
    EXPECT_NEAR(me->GetPosition().x, kSquare.x, 0.01);
}

TEST_F(NpcRecords, AStandingEntityFacesTheReportedWayAgainOnceSomethingElseTurnedIt) {
    const auto facing = [&] { return boar->GetDirection() * kForward; };
    const Vector3 reported = GameUtils::ServerToEngineDirection(16) * kForward;
    for (const Quaternion& turn : {AngleAxis(90, kUp), AngleAxis(180, kUp)}) {
        Update("sync_mini { doing: 1 dir: 16 }");
        EXPECT_NEAR(glm::distance(facing(), reported), 0, 1e-4f);
        boar->actor->GetTransform()->SetRotation(turn);
        // The same direction is reported again. It must be compared with where the actor really
        // faces, or the outside turn would remain.
        Update("sync_mini { doing: 1 dir: 16 }");
        EXPECT_NEAR(glm::distance(facing(), reported), 0, 1e-4f);
        boar->actor->GetTransform()->SetRotation(turn);
        RunTicks();
    }
}

TEST_F(NpcRecords, UpdatesCarrySharesOfLifeAndManaTheSpeedAndTheSide) {
    Watch(MessengerKeyDefine::Key_NpcFightModeChange);
    boar->currentManaMax = 400;
    Update("current_max_life: 2000 current_life_percent: 500000 current_mana_percent: 2500 current_run_speed: 50");
    // Life comes in millionths of the maximum, 2000 * 500000 / 1000000 = 1000, and mana in
    // ten-thousandths, 400 * 2500 / 10000 = 100.
    EXPECT_EQ(std::tuple(boar->currentLife(), boar->currentMana, boar->currentRunSpeed), std::tuple(1000, 100, 50));
    Update("current_max_life: 123456789 current_run_speed: 60 sync_mini { sync_level: 0 }");
    // Life passes through a float, whose nearest value to 123456789 is 123456792. With a
    // sync_level of 0 the speed of 60 is not taken.
    EXPECT_EQ(std::tuple(boar->currentLife(), boar->currentRunSpeed), std::tuple(123456792, 50));
    EXPECT_THAT(events, ElementsAre());
    Update("sync_mini { camp: 2 allied_camp: 1 }");
    EXPECT_THAT(events, ElementsAre("Key_NpcFightModeChange 20"));
}

TEST_F(NpcRecords, AreasAndFightAreKeptForAllButAnnouncedForTheOwnPlayerOnlyAndOnlyWhenTheyChange) {
    std::vector<std::string> heard;
    for (const Symbol& event :
         {MessengerKeyDefine::Key_SafeAreaStateChange, MessengerKeyDefine::Key_WarAreaStateChange}) {
        Messenger<int32_t>::AddListener(
            event, [&heard, event](int32_t state) { heard.push_back(Format("{0} {1}", event.Text(), state)); });
    }
    // Closes the brace that the callers open.
    const std::string areas = "savearea_state: 1 wararea_state: 2 fight_state: 1 }";
    Update("sync_mini { " + areas);
    EXPECT_EQ(std::tuple(boar->safeAreaState, boar->warAreaState, boar->fightState),
              std::tuple(1u, 2u, NpcFightState::eNFS_FIGHT));
    EXPECT_THAT(heard, ElementsAre());

    // The second, equal update must not announce anything again.
    for (int32_t repeat = 0; repeat < 2; ++repeat) Update("sync_mini { id: 7 " + areas);
    EXPECT_EQ(std::tuple(me->safeAreaState, me->warAreaState), std::tuple(1u, 2u));
    EXPECT_THAT(heard, ElementsAre("Key_SafeAreaStateChange 1", "Key_WarAreaStateChange 2"));
}

TEST_F(NpcRecords, RunsPassOverTheOwnPlayerButPlacingDoesNot) {
    // The target is 5376 / 128 = 42, two units east of the square.
    for (const std::string id : {"7", "20"}) Send<K::NPC_RUN_SYNC>(s2c_npcrun, "mpsx: 5376 mpsy: 4608 id: " + id);
    EXPECT_EQ(std::tie(me->doing, boar->doing), std::tuple(do_stand, do_run));
    RunTicks(20);
    EXPECT_NEAR(EastOfSquare(), 2, 0.3);

    Send<K::NPC_POS_SYNC>(s2c_npcpos, "id: 7 mapx: 5248 mapy: 4608 exparam: 33");
    // Here the own player does obey the server: 5248 / 128 = 41.
    EXPECT_NEAR(me->GetPosition().x, 41, 0.01);
    EXPECT_NEAR((me->GetDirection() * kForward).x, -1, 0.01);
    EXPECT_EQ(me->commond.CmdKind, do_stand);
}

TEST_F(NpcRecords, TheDyingOutlastTheirRemovalAndThenGoByThemselves) {
    Send<K::NPC_DEATH_SYNC>(s2c_npcdeath, "id: 20 killer: 7");
    // Neither removal takes effect: the own player stays, and the boar is still dying.
    for (const std::string id : {"7", "20"}) Send<K::NPC_REMOVE_SYNC>(s2c_npcremove, "id: " + id);
    Send<K::NPC_NET_COMMAND>(s2c_npcnetcmd, "npc_id: 20 cmd: 1");
    EXPECT_EQ(std::tuple(npcs.Npcs().Count(), boar->doing), std::tuple(2, do_death));
    // After these ticks the dead boar has left without a further record.
    RunTicks(37);
    EXPECT_EQ(npcs.Npcs().Keys(), List<uint32_t>{7});
}

TEST_F(NpcRecords, OnlyPlainHitsAndHealsChangeLife) {
    std::vector<Vector3> places;
    Messenger<Vector3, K::KNPC_SYNC_FLYCHAR>::AddListener(
        MessengerKeyDefine::Key_JumpwordFlyChar,
        [&](Vector3 place, const K::KNPC_SYNC_FLYCHAR&) { places.push_back(place); });
    using enum NPC_FLYCHAR_TYPE;
    // Each case starts at a life of 300 with a value of 500. A hit stops at 0 instead of -200,
    // healing gives 800, and the other types leave 300.
    const std::pair<NPC_FLYCHAR_TYPE, int64_t> cases[] = {{HIT_NORMAL, 0},    {HURT_NORMAL, 0},    {HIT_DEADLY, 300},
                                                          {STEAL_LIFE, 800},  {RESTORE_LIFE, 800}, {STEAL_MANA, 300},
                                                          {RESTORE_MANA, 300}};
    for (const auto& [type, life] : cases) {
        boar->SetCurrentLife(300);
        Send<K::KNPC_SYNC_FLYCHAR>(s2c_npc_flychar, Format("npc_id: 20 value: 500 type: {0}", Underlying(type)));
        EXPECT_EQ(boar->currentLife(), life) << Underlying(type);
    }
    EXPECT_EQ(places.back(), boar->GetPosition());
    Send<K::KNPC_SYNC_FLYCHAR>(s2c_npc_flychar, "npc_id: 99 mpsx: 128 mpsy: 256");
    // For an unknown entity the place comes from the record, 128 / 128 = 1 and 256 / 128 = 2, with
    // the own player's height.
    EXPECT_EQ(places.back(), Vector3(1, me->GetPosition().y, 2));
}

TEST_F(NpcRecords, ADashOrAForcedRunKeepsItsOwnSpeed) {
    const auto speedAfterUpdate = [&](NPC_DOING doing, int32_t forcedRun) {
        // The fields are set directly, so that the update meets exactly this action and speed.
        boar->doing = doing;
        boar->mForceRunPos = forcedRun;
        boar->currentRunSpeed = 10;
        Update("current_run_speed: 50");
        return boar->currentRunSpeed;
    };
    for (const NPC_DOING dash : {do_rushattack, do_runattack, do_dodge, do_knockback, do_drag})
        EXPECT_EQ(speedAfterUpdate(dash, 0), 10) << Underlying(dash);
    for (const NPC_DOING doing : {do_stand, do_run, do_skill, do_jump})
        EXPECT_EQ(speedAfterUpdate(doing, 0), 50) << Underlying(doing);
    EXPECT_EQ(speedAfterUpdate(do_run, 1), 10) << "a forced run";
}

TEST_F(NpcRecords, AnEliteTypeExchangesItsSpeedAndNeverEnds) {
    // The cases act on the same boar in turn. Repeating type 2 adds no further speed, and types 0
    // and 9 leave it at 24.
    for (const auto& [type, speed] : {std::pair{1, 21}, {2, 24}, {2, 24}, {0, 24}, {9, 24}}) {
        Send<K::NPC_GOLD_CHANGE_SYNC>(s2c_npcgoldchange, Format("npc_id: 20 gold_flag: {0}", type));
        EXPECT_EQ(boar->currentRunSpeed, speed) << type;
    }
    Send<K::NPC_GOLD_CHANGE_SYNC>(s2c_npcgoldchange, "npc_id: 7 gold_flag: 1");
    EXPECT_EQ(me->npcGold->GetGoldType(), 0);
}

TEST_F(NpcRecords, ALookIsTakenWholeOrNotAtAll) {
    const Ref<Npc> other = world->AddPlayer(8, kSquare);
    npcs.InsertNpcRequest(8);
    const std::string look = "npc_id: 8 armor_res_id: 2 change_feature_count: 4 ride { ride_pos: 300 driver_id: 7 }";
    ExpectError("Handle gameserver protocol");
    // 65536 is one more than 16 bits can hold. The record fails as a whole: the count stays at -1
    // and the request stays open.
    Send<K::NPC_FEATURE_SYNC>(s2c_npcfeaturesync, look + " feature_res_id: 65536");
    EXPECT_EQ(std::tuple(other->changeFeatureCount, npcs.IsNpcRequestExist(8)), std::tuple(-1, true));

    Send<K::NPC_FEATURE_SYNC>(s2c_npcfeaturesync, look);
    EXPECT_EQ(std::tuple(other->changeFeatureCount, npcs.IsNpcRequestExist(8)), std::tuple(4, false));
    EXPECT_EQ(other->npcFeature->Wanted(ePlayerActorEquipPart::Body).nResId, 2);
    // Only the low byte of the riding position is kept: 300 - 256 = 44.
    EXPECT_EQ(other->GetMutiRideData().byPos, 44);
}

TEST_F(NpcRecords, AnAttributeWithTooFewValuesFailsItsRecord) {
    Send<K::KSYNC_NPC_ATTRIB>(s2c_npcattrib, "id: 20 attrib { attrib_type: 1 values: [1, 2] }");
    Send<K::STATE_EFFECT_SYNC>(s2c_syncstateeffect, "npc_id: 20 attribs { values: [1, 2] }");
    // Each record reports its own failure, and the first does not keep the second from being
    // handled.
    EXPECT_THAT(log.Take(), testing::Contains(testing::HasSubstr("Handle gameserver protocol")).Times(2));
}

}  // namespace
