/*
 * Drives the player code mostly as the server would, by passing protocol messages to a test world,
 * and checks the resulting player record, its Npc and the announced events. The fixture adds the
 * own player and sends one attribute sheet, so tests begin at level 1 with strength 3. Some tests
 * call the record directly or step the player manager's FixedUpdate, which compares state and
 * announces changes. Listeners append to a shared event list that is emptied on reading, so each
 * check covers only what came after the previous one.
 */
#include "world/player/Player.h"

#include "activities/titles/PlayerTitle.h"
#include "core/GameUtils.h"
#include "core/managers/GameManagers.h"
#include "engine/render/shaders/Shader.h"
#include "lua/LuaScriptMgr.h"
#include "support/game/WorldTest.h"
#include "world/WorldEvents.h"
#include "world/player/PlayerAnger.h"
#include "world/player/PlayerManager.h"

namespace {

namespace K = Kprotocol;
using testing::ElementsAre;
using testing::IsEmpty;
using enum S2CProto;
using namespace MessengerKeyDefine;

class PlayerTest : public WorldTest {
protected:
    // The own player must exist before the sheet is sent, because the sheet is addressed by its
    // id.
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        own->level = 1;
        SendSheet();
    }

    // Fields not set here keep their protobuf defaults, so sending the sheet again puts strength
    // back to 3 whatever a test did before.
    void SendSheet(uint32_t bagExtensions = 0) {
        K::CURPLAYER_SYNC sheet;
        sheet.set_id(own->id);
        sheet.set_strength(3);
        sheet.set_bag_extend_count(bagExtensions);
        world->Receive(s2c_synccurplayer, sheet);
    }

    // The sub-id bytes select the handler beneath the main protocol id, for instance the title
    // command or the anger message kind.
    void Send(S2CProto id, std::initializer_list<IdByte> subIds, const ProtoMessage& message) {
        world->Receive(sandbox::MessageRecord(id, subIds, &message));
    }

    // Handles only messages without arguments. The name is captured by value because the loop
    // reference ends before the listener runs.
    void WatchPlain(std::initializer_list<Symbol> names) {
        for (const Symbol& name : names)
            Messenger<>::AddListener(name, [this, name] { events.emplace_back(name.Text()); });
    }

    std::vector<std::string> Heard() { return std::exchange(events, {}); }
    static Player& me() { return *Player::me(); }

    Ref<Npc> own;
    PlayerManager& players = PlayerManager::Instance();
};

TEST_F(PlayerTest, AttributesReachTheSheet) {
    // In the sample a point of strength is 1.5 of damage.
    EXPECT_EQ(own->currentAddPhysicsDamage, 4);
    K::KPLAYER_POTENTIAL_ASSIGN assigned;
    // Only the low 16 bits count: 65537 becomes 1. Strength goes from 3 to 4, one potential point
    // is charged even though that leaves -1, and damage becomes 4 * 1.5 = 6.
    assigned.set_strength_assign(65537);
    world->Receive(s2c_playerassignpotential, assigned);
    EXPECT_EQ(std::tuple(me().strength(), me().GetRemainPotential(), own->currentAddPhysicsDamage),
              std::tuple(4, -1, 6));
    // Strength stops at 0 instead of going negative, and the derived damage follows it.
    me().ChangeStrength(-50);
    EXPECT_EQ(std::tuple(me().strength(), me().curStrength(), own->currentAddPhysicsDamage), std::tuple(0, 0, 0));

    // The level stops at 60. The 59 levels gained add 3 strength each, 177 in total from 0, and a
    // further rise is refused.
    EXPECT_TRUE(me().LevelUp(99));
    EXPECT_EQ(std::tuple(me().GetLevel(), me().strength(), me().GetMaxMakePoint()), std::tuple(60, 177, 395));
    EXPECT_FALSE(me().LevelUp(61));

    // Two sheets in a row show that values are replaced, not added up: damage is again 3 * 1.5 cut
    // to 4. The extension count of 11 is not taken over, so 10 remains.
    SendSheet(10);
    SendSheet(11);
    EXPECT_EQ(std::tuple(me().strength(), own->currentAddPhysicsDamage, own->currentRunSpeed, me().GetMaxMakePoint()),
              std::tuple(3, 4, 43, 395));
    EXPECT_EQ(own->Damage(DAMAGE_TYPE::damage_fire).GetResist(), 60);
    EXPECT_EQ(me().GetmBagExtendCount(), 10);

    // Both calls return the clamped result. Lowering the maximum to 0 also pulls the current
    // points down to 0.
    EXPECT_EQ(me().ChangeCurMakePoint(500), 395);
    EXPECT_EQ(me().ChangeMaxMakePoint(-500), 0);
    EXPECT_EQ(me().GetCurMakePoint(), 0);
}

TEST_F(PlayerTest, RemovedOwnRecordIsNotLentOutAsMe) {
    // Holding a reference keeps this object reachable after removal, so it can be compared with
    // what the manager and me() return later.
    const Ref<Player> record = Player::me();
    me().OnChangeGoldMoney(50, 700);
    me().OnChangeGoldMoney(50, 0);
    me().ChangeAngerDelta(1);
    EXPECT_EQ(me().goldMoney, 750);

    npcs.RemoveAll(true);
    for (uint32_t id = 100; id < 160; ++id) world->AddPlayer(id, kSquare);
    EXPECT_EQ(players.GetPlayer(record->id), record);
    // The money set above is gone from the old object, while me() now answers with the name
    // PlayerName.
    EXPECT_EQ(std::tuple(record->goldMoney, record->GetAngerDelta(), record->GetMaxMakePoint()), std::tuple(0, 6, 0));
    EXPECT_EQ(me().GetPlayerName(), "PlayerName");

    players.FixedUpdate();
    // Sixty players were added, yet the published value is 50.
    EXPECT_EQ(Shader::Globals().GetFloat("_PositionArray"), 50);
}

TEST_F(PlayerTest, MonitorAnnouncesOnlyChanges) {
    // This first pass runs before the listeners exist, so the initial state is already recorded
    // and cannot show up as a change.
    players.FixedUpdate();
    WatchPlain({Key_PlayerChangePos, Key_PlayerLifeChange, Key_PlayerLevelUp, Key_PlayerManaChange});
    own->SetPosition(Vector3(40.9f, 0, 36.5f));
    players.FixedUpdate();
    EXPECT_THAT(Heard(), IsEmpty());

    // Moving to 40.9 was silent, but the 0.2 step to 41.1 crosses a whole unit and is announced.
    // Current and maximum life each raise the same event, and both come before the position
    // although it was set first.
    own->SetPosition(Vector3(41.1f, 0, 36.5f));
    own->SetCurrentLife(5);
    own->currentLifeMax = 9;
    players.FixedUpdate();
    EXPECT_THAT(Heard(), ElementsAre("Key_PlayerLifeChange", "Key_PlayerLifeChange", "Key_PlayerChangePos"));
}

TEST_F(PlayerTest, StickYieldsToCastsAndSeats) {
    WatchPlain({Key_MainPlayerMove});
    // The first move falls before the frame in which movement may break the cast, so it is
    // ignored. After the frame advances, the passenger seat is what blocks the second move.
    own->breakByMoveTimeFrame = GameManagers::gameFrameCount + 1;
    me().ClientMove(kForward);
    ++GameManagers::gameFrameCount;
    EXPECT_TRUE(me().DoRideHorse(emRIDEMODE::RM_MULTI_PASSENGER));
    me().ClientMove(kForward);
    EXPECT_THAT(Heard(), IsEmpty());

    // A passenger cannot switch straight to a single mount but can get off. Even then movement
    // starts only once SetBreakAI has been called.
    EXPECT_FALSE(me().DoRideHorse(emRIDEMODE::RM_SINGLE));
    EXPECT_TRUE(me().DoRideHorse(emRIDEMODE::RM_NULL));
    own->ClearProcessAI();
    me().ClientMove(kForward);
    EXPECT_NE(own->doing, NPC_DOING::do_run);
    own->SetBreakAI();
    me().ClientMove(kForward);
    EXPECT_EQ(own->doing, NPC_DOING::do_run);
}

TEST_F(PlayerTest, OtherPlayersRecords) {
    const Ref<Npc> other = world->AddPlayer(8, kSquare);
    K::PLAYER_NORMAL_SYNC_MINI mini;
    mini.set_id(8);
    // The first sync sets the baseline before anything is watched. Afterwards a new team state
    // stays silent, while a new family id raises the event with the player's id.
    world->Receive(s2c_syncplayermin, mini);
    Watch(Key_NpcFightModeChange);
    mini.set_team_state(1);
    world->Receive(s2c_syncplayermin, mini);
    EXPECT_THAT(Heard(), IsEmpty());
    mini.set_family_id(4);
    world->Receive(s2c_syncplayermin, mini);
    EXPECT_THAT(Heard(), ElementsAre("Key_NpcFightModeChange 8"));
    // A mini sync carrying the own player's id must not overwrite its level.
    mini.set_id(own->id);
    mini.set_level(30);
    world->Receive(s2c_syncplayermin, mini);
    EXPECT_EQ(own->level, 1u);

    K::S2C_ITEM_RIDE ride;
    ride.set_player_id(8);
    // The position is stored in 8 bits, so 0x1FF becomes 0xFF, but only when a ride mode is set.
    // The change counter wraps from 255 to 0, which shows that just one of the two messages
    // advanced it.
    ride.mutable_ride()->set_ride_pos(0x1FF);
    other->changeFeatureCount = 255;
    world->Receive(s2c_itemride, ride);
    EXPECT_EQ(other->GetMutiRideData().byPos, 0);
    ride.mutable_ride()->set_ride_mode(1);
    world->Receive(s2c_itemride, ride);
    EXPECT_EQ(std::pair(other->GetMutiRideData().byPos + 0, other->changeFeatureCount), std::pair(0xFF, 0));
}

TEST_F(PlayerTest, TitleAttributesFollowTheStatus) {
    TitleSetting::IdValidFunc = [](uint8_t genre, uint8_t, uint8_t) { return genre == 2; };
    TitleSetting::MagicAttribsFunc = [](int32_t) {
        return List<MagicAttrib>{{MAGIC_ATTRIB::magic_strength_v, 10, 0, 0}};
    };
    enum : uint8_t { Add, Remove, Wear, Expire, Activate = 5 };
    const struct {
        uint8_t command;
        int32_t level, status, strength, worn;
    } steps[] = {
        {Add, 1, 0, 3, 0},    {Expire, 1, 0, 3, 0}, {Activate, 1, 0, 13, 0}, {Activate, 1, 0, 13, 0},
        {Add, 1, 1, 13, 0},   {Wear, 1, 0, 13, 1},  {Add, 2, 3, 13, 1},      {Wear, 2, 0, 13, 1},
        {Add, 3, 0, 13, 1},   {Expire, 1, 0, 3, 1}, {Wear, 3, 0, 13, 3},     {Remove, 1, 0, 13, 3},
        {Remove, 3, 0, 3, 3}, {Wear, 9, 0, 3, 0},
    };
    for (const auto& step : steps) {
        K::KTITLE_CORE_DATA_ID_PROTOCOL title;
        title.set_npc_id(own->id);
        // 258 is cut to 8 bits and becomes 2, the genre the lookup accepts.
        title.set_title_genre(258);
        title.set_title_level(step.level);
        title.set_title_status(step.status);
        Send(s2c_playertitle_extend, {step.command}, title);
        const auto worn = me().mTitle->GetCurTitleData();
        // The title id holds the genre from bit 16 upwards and the level at the bottom, so
        // subtracting 0x20000 leaves the level: 0x20003 gives 3. No worn title counts as 0.
        EXPECT_EQ(std::pair(me().curStrength(), worn ? worn->nTitleId - 0x20000 : 0),
                  std::pair(step.strength, step.worn))
            << "step " << &step - steps;
    }
    EXPECT_FALSE(me().mTitle->AddTitle(1, 0, 1, 0, 0, 1));
}

TEST_F(PlayerTest, AngerFormsGoThroughTheScripts) {
    // Each script hook records its sign and the anger level readable at the moment of the call,
    // which exposes the order of the updates.
    LuaScriptMgr::Instance()->DoString(R"(
        Calls = ""
        local function noting(sign)
            return function(id) Calls = Calls .. sign .. Host.Player.me().mAnger:GetAngerLevel(id) end
        end
        AngerTransformMgr = {ApplyAngerUpgradeAttrib = noting("+"), RemoveAngerUpgradeAttrib = noting("-")})");
    using enum ANGER_SYNC_TYPE;
    K::KANGER_PROTOCOL_DATA form;
    form.set_anger_id(101);
    form.set_anger_level(4);
    const auto send = [&](ANGER_SYNC_TYPE kind) {
        Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_ANGER, kind}, form);
    };
    send(emANGER_SYNC_ACTIVATION);
    send(emANGER_SYNC_LEVEL);
    // Activation applies level 1 although the message says 4. The level change removes the bonus
    // while 1 is still stored, then applies it after 4 is in place.
    EXPECT_EQ(LuaScriptMgr::GetLuaMember<std::string>("Calls"), "+1-1+4");

    send(emANGER_SYNC_START);
    me().ChangeAngerTime(5);
    EXPECT_EQ(own->nAngerChangeSelf, 101);
    EXPECT_NEAR(me().mAnger->AngerEndTime, Time::Real() + 20, 0.01f);
    // Once the form has ended, extra time must not revive it: the end time stays 0.
    send(emANGER_SYNC_END);
    me().ChangeAngerTime(5);
    EXPECT_EQ(std::tuple(own->nAngerChangeSelf, me().mAnger->IsAnger, me().mAnger->AngerEndTime),
              std::tuple(-1, false, 0));
}

TEST_F(PlayerTest, ProfileBecomesATable) {
    // The listener keeps a reference to the table, so it can be inspected after the message has
    // been handled.
    Ref<LuaTable> table;
    Messenger<Ref<LuaTable>>::AddListener(ProfileMsg_GetProfileInfo,
                                          [&](const Ref<LuaTable>& heard) { table = heard; });
    K::KPLAYER_PROFILE_S2C_PROFILE_INFO profile;
    profile.mutable_basedata()->set_camp_id(3);
    profile.mutable_npc_feature()->add_feature_res_id(70000);
    profile.set_sworn_name("unworn");
    Send(s2c_playerprofile, {uint8_t{1}}, profile);
    EXPECT_EQ(table->GetInPath<int32_t>("BaseData.CampId"), 3);
    // Feature ids are cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_THAT(table->Get<List<int32_t>>("makeData"), ElementsAre(4464));
    // The sworn name is left out although the message carries one; no equipment was sent, so that
    // key is missing as well.
    EXPECT_FALSE(table->ContainsKey("SwornName") || table->ContainsKey("Equip"));
}

}  // namespace
