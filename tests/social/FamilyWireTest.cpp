/*
 * Drives the family manager, its cultivation proxy and the warehouse from both ends: requests are
 * checked byte by byte as they leave, and replies are fed in as raw bodies or Lua tables. The
 * fixture writes a small family script into a temporary folder, starts the script manager on it,
 * fixes the clock and records chosen events by name. A test then compares the bytes that SentBy
 * returns, the events list and the managers' own fields. Tests that look at sent bytes call
 * EnterGame first. The managers are singletons and the character hangs on the shared player, so
 * tear-down takes the character away again.
 */
#include "assets/AssetBundleManager.h"
#include "base/Files.h"
#include "core/MessengerKeyDefine.h"
#include "core/ServerTime.h"
#include "core/TimeListener.h"
#include "lua/LuaScriptMgr.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyProxy.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "social/family/warehouse/FamilyWareHouseProtoDispatcher.h"
#include "support/base/Hex.h"
#include "support/base/TemporaryFolder.h"
#include "support/game/WireTest.h"
#include "tasks/TaskManager.h"
#include "ui/UIEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

// Stays below 2,147,483,647, because State narrows join times near this value to 32 signed bits.
constexpr int64_t kNow = 1'800'000'000;
// Must equal what GetPromoteTime returns in kFamilyScript: the tests place join times relative to
// this number, while the manager takes the probation from the script.
constexpr int32_t kPromoteSeconds = 600;

/// The rules that the family's requests ask the scripts for: a probation of ten minutes, position names, and every
/// right for the captain alone.
constexpr std::string_view kFamilyScript = R"(
tbLoadScript = {} function Init() end
ClientEvent = {}
function ClientEvent:OnServerCall(call) end
Family = {}
function Family:GetPromoteTime() return 600 end
function Family:GetFigureDesc(position) return "職" .. position end
function Family:CheckFamilyMemberRight(position, right) return position == 1 end
function MakeData(full, name, members) return {nMsgType = full, nId = 7, szName = name, nMoney = 5, tbMembers = members} end
)";

/// The family manager and the warehouse against the sandbox, with small family scripts.
class FamilyWireTest : public WireTest {
protected:
    // Runs after the members are built, so the folder already exists. The working directory moves
    // there before the script directory is made, which keeps the preload script inside the
    // temporary folder. The file has to be written by now, because SetUp starts the script manager
    // that needs it.
    FamilyWireTest() {
        AssetBundleManager::IsSimulateEditorMode = true;
        std::filesystem::current_path(folder.Path());
        std::filesystem::create_directories(LuaScriptMgr::LuaAssetNamePrefix);
        Files::WriteText(std::string(LuaScriptMgr::LuaAssetNamePrefix) + "preload.lua", kFamilyScript);
    }

    // The clock and the task table are in place before the script manager starts. The frames let
    // the new component start up, and the family events are watched only after that, so what the
    // start itself raises under those names is not recorded.
    void SetUp() override {
        WireTest::SetUp();
        ServerTime::Init(kNow);
        // One tab-separated data row after the header and the dashed row: group 4410 with the
        // single task id 0, first and last being equal.
        TaskManager::Instance().OnLoadConfig("task_def",
                                             ToBytes("TASK_GROUP\tTASK_ID_FIRST\tTASK_ID_LAST\tSYNC_FLAG\tCLIENT_FLAG\n"
                                                     "-\t-\t-\t-\t-\n4410\t0\t0\t1\t1\n"));
        scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
        RunFrames();
        // Adds to what the base fixture records: Key_PlayerLoginEnd, for one, reaches the events
        // list though it is not named here.
        for (const Symbol event : {Event::FamilyMsg_NewFamily, Event::FamilyMsg_QuitFamily,
                                   Event::FamilyMsg_ApplyDonateRecord, Event::FamilyMsg_ApplyFamilyExChange,
                                   Event::FamilyMsg_ApplyFamilyClear, Event::FamilyMsg_FamilyDataChange})
            Watch(event);
    }

    // The player is reached through a static accessor and can outlive a test, so the character is
    // taken off again; the test on states begins by relying on there being none.
    void TearDown() override {
        Player::me()->npc = nullptr;
        WireTest::TearDown();
    }

    /// A family state, as s2c_family's reader hands it over.
    void State(uint32_t familyId, int32_t memberId, FamilyPosition position, int64_t joinTime) {
        // The body is the sub-id byte followed by the serialized message, without the record's id
        // and length.
        Kprotocol::FamilyState state;
        state.set_family_id(familyId);
        state.set_family_member_id(memberId);
        state.set_position(Underlying(position));
        state.set_join_time(static_cast<int32_t>(joinTime));
        Bytes body{Underlying(FamilyProtocol::FamilyState)};
        const Bytes message = SerializeMessage(state);
        body.insert(body.end(), message.begin(), message.end());
        FamilyManager::OnGameserverProtocol(body);
    }

    // The chunk must return the table as its first value; further values are ignored.
    Ref<LuaTable> Table(std::string_view chunk) { return scripts->DoString(chunk).First().As<Ref<LuaTable>>(); }

    /// The sub-commands of "FamilyCmd" that went out, each with its values.
    static std::vector<std::string> Commands(const std::vector<std::string>& records) {
        // Each record is cut where its serialized values start, at the opening brace and the first
        // string's mark (7B 73), so the expectations leave out the header. A record without that
        // mark makes find return npos and substr throw out_of_range, which fails the test.
        std::vector<std::string> commands;
        for (const std::string& record : records) commands.push_back(record.substr(record.find("7B 73")));
        return commands;
    }

    // Declared before the script manager's handle, so it is built earlier and destroyed later.
    TemporaryFolder folder;
    Ref<LuaScriptMgr> scripts;
    FamilyManager& families = FamilyManager::Instance();
    FamilyWareHouseMgr& warehouse = FamilyWareHouseMgr::Instance();
};

TEST_F(FamilyWireTest, WarehouseRequestsHaveTheirLayouts) {
    EnterGame();
    EXPECT_THAT(
        SentBy([&] {
            warehouse.SendRequest();
            warehouse.SendWareHouseDonateRequest({5, 300});
            warehouse.SendWareHouseExChangeRequest(7);
            warehouse.SendFamilyClearWareHouseRequest({7, 9});
        }),
        ElementsAre("67 04 00 01 00", "67 08 00 02 0A 03 05 AC 02", "67 05 00 03 08 07", "67 07 00 04 0A 02 07 09"));
    // The record refuses an empty message.
    EXPECT_THROW(warehouse.SendWareHouseDonateRequest({}), ArgumentError);
    // Zero is the field's default and is left out of the serialized message, which then has no
    // bytes and is refused like the empty donation.
    EXPECT_THROW(warehouse.SendWareHouseExChangeRequest(0), ArgumentError);
}

TEST_F(FamilyWireTest, WarehouseRepliesByTheirSubIds) {
    // Hands over a body that starts at the sub-id; the record's id and length are not part of it.
    const auto reply = [](std::string_view hex) { FamilyWareHouseProtoDispatcher::DispatchProto(FromHex(hex)); };
    // Nothing to read, or a sub-id of no reply: nothing happens.
    for (const std::string_view ignored : {"", "00", "05 08 01"}) reply(ignored);
    EXPECT_TRUE(events.empty());
    // The sub-id alone is a successful, empty list.
    reply("01");
    // A failed list leaves the list empty and raises nothing.
    reply("01 08 01");
    // Exchanges and clears of pieces that are not there still report their success.
    reply("03 10 07");
    // The ids are a repeated field 2, here with a tag for each value (10 07 10 09) and in the next
    // line packed under one tag with a length (12 02 07 09). Both forms are read, and each reply
    // raises one clear event.
    reply("04 10 07 10 09");
    reply("04 12 02 07 09");
    EXPECT_THAT(events, ElementsAre("FamilyMsg_ApplyDonateRecord", "FamilyMsg_ApplyFamilyExChange",
                                    "FamilyMsg_ApplyFamilyClear", "FamilyMsg_ApplyFamilyClear"));
    EXPECT_TRUE(warehouse.FamilyWareHouseItems.IsEmpty());
    // Malformed bodies, and a piece without its item, end the record.
    EXPECT_THROW(reply("01 12 05"), FormatError);
    // The body before this one announces five bytes and ends there. This one is well-formed
    // protobuf, field 2 holding a message of two bytes, and is refused for its content instead.
    EXPECT_THROW(reply("02 12 02 08 01"), FormatError);
}

// In each body the first byte is the sub-id, and 08 introduces the result code. Seven refusals
// give six tips: both clear codes share one text, and code 9 of an exchange shows nothing. A
// refusal raises none of the watched warehouse events.
TEST_F(FamilyWireTest, WarehouseRefusalsShowTheirTips) {
    std::vector<std::string> tips;
    Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                        [&](const std::string& text) { tips.push_back(text); });
    for (const std::string_view body :
         {"02 08 02", "03 08 01", "03 08 02", "03 08 03", "04 08 01", "04 08 02", "03 08 09"})
        FamilyWareHouseProtoDispatcher::DispatchProto(FromHex(body));
    EXPECT_THAT(tips, ElementsAre("捐獻失敗", "兌換失敗，沒有該道具", "兌換失敗，背包空間不足", "兌換失敗，積分不足",
                                  "清理失敗", "清理失敗"));
    EXPECT_TRUE(events.empty());
}

// A catalogue row holds the four numbers of its item first, the cost second and the task id
// fourth. The exchange id is not in the row: it is the row's place counted from 1, so the third
// row gets 3, and reordering the rows would renumber them.
TEST_F(FamilyWireTest, CatalogueRowsAreNumberedByTheirPlaces) {
    warehouse.ApplyDonateRecord(Table("return {'甲捐獻了', '乙捐獻了'}"),
                                Table("return {{{17, 1, 1, 1}, 20, 5, 11}, {{18, 1, 1, 1}, 10.7, 3, 12}, "
                                      "{{18, 1, 2, 1}, 1, 1, 13}}"));
    EXPECT_THAT(warehouse.Records, ElementsAre("甲捐獻了", "乙捐獻了"));
    const Ref<PermanentitemsData> third = warehouse.PermanentitemsDatas[ItemIndex{18, 1, 2, 1}];
    EXPECT_EQ(third->ExChangeId, 3);
    // Named constants, because the commas inside ItemIndex{...} would split an argument of the
    // EXPECT macros.
    constexpr ItemIndex kPotion{17, 1, 1, 1};
    constexpr ItemIndex kHerb{18, 1, 1, 1};
    EXPECT_EQ(warehouse.PermanentitemsDatas[kPotion]->ExChangeId, 1);
    // The cost of 10.7 loses its fraction and is not rounded up to 11.
    EXPECT_EQ(warehouse.PermanentitemsDatas[kHerb]->nCost, 10);
    EXPECT_EQ(third->taskId, 13);
    EXPECT_THAT(events, ElementsAre("FamilyMsg_ApplyDonateRecord"));
    // A number that no integer holds ends the catalogue.
    EXPECT_THROW(warehouse.ApplyDonateRecord(Table("return {}"), Table("return {{{17, 1, 1, 1}, 1e300, 5, 11}}")),
                 FormatError);
    // In Lua 0/0 is NaN, another number without an integer value. Here it stands inside the item's
    // key, so those four numbers are checked as the cost is.
    EXPECT_THROW(warehouse.ApplyDonateRecord(Table("return {}"), Table("return {{{17, 1, 1, 0/0}, 1, 5, 11}}")),
                 FormatError);
}

// The values sit between 7B and 7D, each behind a type mark: 73 is a string with a two-byte
// little-endian length, 64 a four-byte little-endian integer. So 73 09 00 opens the nine letters
// of "FamilyCmd", and 64 0C 00 00 00 is the 12 given to ReplyApplication. Called without an
// argument, ShowCultivateInfo sends no number at all, not a zero. The command can differ from the
// method's name: UpgradeBuilding sends "Build", AutoAgreeAllApply sends "AutoReplyApplication",
// and the battle city request goes under "FamilyBattleCmd".
TEST_F(FamilyWireTest, FamilyCommandsCarryTheirValues) {
    EnterGame();
    const std::vector<std::string> sent = Commands(SentBy([&] {
        families.ShowCultivateInfo();
        families.ShowCultivateInfo(3);
        families.ReplyApplication(12, 1);
        families.UpgradeBuilding(FamilyBuildingType::MilitaryHouse);
        families.AutoAgreeAllApply(1);
        families.ShowFamilyBattleCityInfo();
    }));
    EXPECT_THAT(sent, ElementsAre(
                          // "FamilyCmd", "ShowCultivateInfo"
                          "7B 73 09 00 46 61 6D 69 6C 79 43 6D 64 73 11 00 53 68 6F 77 43 75 6C 74 69 76 61 74 65 49 "
                          "6E 66 6F 7D",
                          "7B 73 09 00 46 61 6D 69 6C 79 43 6D 64 73 11 00 53 68 6F 77 43 75 6C 74 69 76 61 74 65 49 "
                          "6E 66 6F 64 03 00 00 00 7D",
                          "7B 73 09 00 46 61 6D 69 6C 79 43 6D 64 73 10 00 52 65 70 6C 79 41 70 70 6C 69 63 61 74 69 "
                          "6F 6E 64 0C 00 00 00 64 01 00 00 00 7D",
                          "7B 73 09 00 46 61 6D 69 6C 79 43 6D 64 73 05 00 42 75 69 6C 64 64 04 00 00 00 7D",
                          "7B 73 09 00 46 61 6D 69 6C 79 43 6D 64 73 14 00 41 75 74 6F 52 65 70 6C 79 41 70 70 6C 69 "
                          "63 61 74 69 6F 6E 64 01 00 00 00 7D",
                          "7B 73 0F 00 46 61 6D 69 6C 79 42 61 74 74 6C 65 43 6D 64 73 0C 00 53 68 6F 77 43 69 74 79 "
                          "49 6E 66 6F 7D"));
    // Set by the request itself: no answer from the server was fed in.
    EXPECT_EQ(families.SelfFamily->AutoAgreeAllApply, 1);
    EXPECT_THROW(families.SendFamilyMail("", FamilyMailType::All), ArgumentError);
}

TEST_F(FamilyWireTest, StatesJoinAndLeaveAndAProbationPromotes) {
    EnterGame();
    // Drops what entering the game recorded, so the list below starts with the first state.
    events.clear();
    // Without an entity the state waits for none.
    State(7, 3, FamilyPosition::Regular, kNow);
    EXPECT_EQ(families.FamilyMemberId, 0);

    Player::me()->npc = New<Npc>();
    // Family id 0 means no family. The quitting event is raised even though there was no
    // membership to end.
    State(0, 0, FamilyPosition::None, 0);
    EXPECT_THAT(events, ElementsAre("FamilyMsg_QuitFamily"));
    // A probation that has run its time asks for the promotion at once, and one still running waits.
    std::vector<std::string> sent = Commands(SentBy([&] { State(7, 3, FamilyPosition::Signed, kNow - 700); }));
    // The bytes spell "Promote". The member joined 700 seconds ago against a probation of 600, so
    // the request leaves while the state is being handled.
    EXPECT_THAT(sent, ElementsAre(testing::HasSubstr("50 72 6F 6D 6F 74 65")));
    EXPECT_EQ(Player::me()->npc->FamilyId, 7u);
    EXPECT_EQ(families.SelfPosition(), FamilyPosition::Signed);
    EXPECT_TRUE(families.CheckSelfPosition(FamilyPosition::Signed));

    // Three seconds of probation are left, so nothing goes out yet. The events gain one
    // FamilyMsg_NewFamily for family 7, and the move on to family 8 raises neither a quitting nor
    // a second joining.
    sent = Commands(SentBy([&] { State(8, 3, FamilyPosition::Signed, kNow - kPromoteSeconds + 3); }));
    EXPECT_TRUE(sent.empty()) << "moving straight to another family";
    EXPECT_THAT(events, ElementsAre("FamilyMsg_QuitFamily", "FamilyMsg_NewFamily"));
    // Leaving for the role list forgets the membership and leaves the probation timer armed.
    sent = Commands(SentBy([&] {
        families.Reset();
        // Without a membership no position matches, not even None, while SelfPosition falls back
        // to the number 0. Whether there is a family at all is the question for HaveFamily.
        EXPECT_FALSE(families.CheckSelfPosition(FamilyPosition::None));
        EXPECT_EQ(static_cast<int32_t>(families.SelfPosition()), 0);
        EXPECT_FALSE(FamilyManager::HaveFamily());
        // Five seconds pass the three that were left when Reset was called. The timer has to run
        // out inside this lambda, since SentBy reports what goes out during the call.
        RunSeconds(5);
        TimeListener::Instance().FixedUpdate();
    }));
    EXPECT_THAT(sent, ElementsAre(testing::HasSubstr("50 72 6F 6D 6F 74 65")));

    // A timer that runs out promotes once.
    sent = Commands(SentBy([&] {
        // Two seconds are left and four are run: the time beyond the deadline would show a second
        // request if the timer repeated.
        State(8, 3, FamilyPosition::Signed, kNow - kPromoteSeconds + 2);
        RunSeconds(4);
    }));
    EXPECT_THAT(sent, ElementsAre(testing::HasSubstr("50 72 6F 6D 6F 74 65")));
}

TEST_F(FamilyWireTest, OnlyTheOwnFamilyNamesTheOwnCharacter) {
    Player::me()->npc = New<Npc>();
    State(7, 2, FamilyPosition::Captain, kNow);
    const Ref<Family> other = New<Family>();
    // MakeData gives this data the id 7, the same as the own family's, so it is the object being
    // filled, not the id, that decides whether the character takes the name.
    families.ProcessFamily(Table("return MakeData(1, '別家', {})"), other);
    EXPECT_EQ(other->Name(), "別家");
    EXPECT_EQ(Player::me()->npc->FamilyName, "");

    // In a full row the fourth place is the position and the sixth the group: member 5 has
    // position 2, a group leader, and group 2. GroupLeaders counts groups from 1, so 5 lands in
    // the second of its four slots. Member 6 has a group 9 beyond those slots, but is no leader
    // and claims none.
    families.ProcessFamilyBase(
        Table("return MakeData(1, '青雲閣', {{2, '阿青', 30, 1, 1, 0, 40}, {5, '阿紫', 20, 2, 3, 2}, "
              "{6, '阿白', 10, 3, 3, 9}})"));
    EXPECT_EQ(Player::me()->npc->FamilyName, "青雲閣");
    const Ref<Family>& family = families.SelfFamily;
    EXPECT_EQ(family->Captain, 2);
    EXPECT_THAT(family->GroupLeaders, ElementsAre(0, 5, 0, 0));
    // The own member is found by the id 2 that the earlier state delivered; the rows do not say
    // which of them is the player.
    EXPECT_EQ(families.SelfMember, family->GetMember(2));
    EXPECT_TRUE(FamilyManager::CheckSelfMemberRight(FamilyRights::ExpelPeople));
    EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(3), "職3");

    // A partial update keeps positions and groups, and reads the rest from its own places.
    families.ProcessFamilyBase(Table("return MakeData(0, nil, {{5, '阿紫', 21, 77}})"));
    const Ref<FamilyMember> purple = family->GetMember(5);
    EXPECT_EQ(purple->Level, 21);
    // In a partial row the fourth place is the weekly contribution, where a full row has the
    // position. The nMsgType of 0 or 1 chooses the reading: taken as a full row, 77 would become
    // the position.
    EXPECT_EQ(purple->WeeklyContribution, 77);
    EXPECT_EQ(purple->Position, FamilyPosition::GroupLeader);
    EXPECT_EQ(purple->GroupIdx, 2);
    EXPECT_EQ(family->FamilyMoney, 5);
    // Another family's data is no concern of the own.
    families.ProcessFamilyBase(Table("local data = MakeData(1, '別家', {}) data.nId = 8 return data"));
    // Id 8 does not match the own 7, so this data is dropped. The name has also survived the
    // partial update, whose szName was nil.
    EXPECT_EQ(family->Name(), "青雲閣");
}

TEST_F(FamilyWireTest, PositionNamesFollowTheScriptsFamilyTable) {
    EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(2), "職2");
    // Replaces the global table while the name for position 2 has already been asked of the old
    // one, so a remembered name must not outlive its table.
    scripts->DoString("Family = {GetFigureDesc = function(self, position) return '新職' .. position end}");
    EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(2), "新職2");
    scripts->DoString("Family = nil");
    // Without the table the answer is an empty string, not an error.
    EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(2), "");
    EXPECT_FALSE(FamilyManager::Scripts());
}

TEST_F(FamilyWireTest, ATableIsAskedOnceForEachPositionsName) {
    // Chat asks for the sender's position with every line.
    scripts->DoString("asked = 0 Family = {GetFigureDesc = function(self, p) asked = asked + 1 return '職' .. p end}");
    // Five requests with two different positions, so the scripts are asked twice.
    for (const int32_t position : {2, 2, 3, 2, 3})
        EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(position), Format("職{0}", position));
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("asked"), 2);
    scripts->DoString("Family = {GetFigureDesc = function(self, p) asked = asked + 1 return '新職' .. p end}");
    EXPECT_EQ(FamilyManager::GetFamilyPostionDesc(2), "新職2");
    // The counter is a global of its own that the second chunk leaves alone, so it goes on from 2.
    // The new table is asked afresh for position 2, which makes 3.
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("asked"), 3);
}

// One call starts three steps, and each answer of the server, played here by OnCultivate, sends
// the next. The mark 54 is true and 46 false: only the first step says that an item is used. The
// third answer finds no step left, asks for "ShowCultivateInfo" with the skill, and the data event
// comes once for the whole series.
TEST_F(FamilyWireTest, ACultivationSeriesSendsItsStepsAndEndsWithTheInformation) {
    EnterGame();
    std::vector<std::string> sent = Commands(SentBy([&] {
        families.Cultivate(4, true, 3);
        FamilyProxy::OnCultivate(4, true);
        FamilyProxy::OnCultivate(4, true);
        FamilyProxy::OnCultivate(4, true);
    }));
    // The base fixture records this login event; it is no part of the series.
    std::erase(events, "Key_PlayerLoginEnd");
    // "Cultivate" with the skill and whether an item is used; the last step asks for the information.
    EXPECT_THAT(sent, ElementsAre(testing::EndsWith("64 04 00 00 00 54 7D"), testing::EndsWith("64 04 00 00 00 46 7D"),
                                  testing::EndsWith("64 04 00 00 00 46 7D"),
                                  testing::HasSubstr("53 68 6F 77 43 75 6C 74 69 76 61 74 65 49 6E 66 6F 64 04")));
    EXPECT_THAT(events, ElementsAre("FamilyMsg_FamilyDataChange"));

    // A failed step ends the series at once, one lower.
    sent = Commands(SentBy([&] {
        // Three steps are wanted and the first fails. That step and the request for the
        // information make the two records, and CultivateTimes stays at 3 - 1 = 2 instead of going
        // to zero.
        families.Cultivate(4, false, 3);
        FamilyProxy::OnCultivate(4, false);
    }));
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(FamilyManager::CultivateTimes, 2);
}

TEST_F(FamilyWireTest, ACultivatedSkillWearsTheAttributeOfItsLevelOnce) {
    // The tables are loaded before any step is answered, because a level's value comes from them:
    // skill 4 gives 0, 50, 100 and 150 at levels 0 to 3.
    FamilySettingMgr& settings = FamilySettingMgr::Instance();
    settings.OnLoadConfig("MilitaryHouseLevel", ToBytes("nLevel\n1\n"));
    settings.OnLoadConfig("MilitaryHouseCultivate",
                          ToBytes("nSkillId\tnSkillLevel\tszMagicAttributeName\tnValue1\n4\t0\tlifemax_v\t0\n"
                                  "4\t1\tlifemax_v\t50\n4\t2\tlifemax_v\t100\n4\t3\tlifemax_v\t150\n"));
    // A handle of its own, so that life is read from this same character in each step and compared
    // with its bare value.
    const Ref<Npc> own = Player::me()->npc = New<Npc>();
    const int64_t bare = own->lifeMax;
    // Plays one answered step. The level is written to the player's task value first, because the
    // handler takes it from there, and with no steps left no series goes on. Returns what the
    // character has gained over its bare life.
    const auto cultivated = [&](int32_t level) {
        Player::me()->SetTaskValue(FamilyProxy::FamilyCultivateSkillLevelTaskGroup, 4, level);
        FamilyManager::CultivateTimes = 0;
        FamilyProxy::OnCultivate(4, true);
        return own->lifeMax - bare;
    };
    EXPECT_EQ(cultivated(2), 100);
    EXPECT_EQ(cultivated(3), 150) << "the level-2 attribute comes off";
    EXPECT_EQ(cultivated(3), 150) << "a step that gains no level changes nothing";
    FamilyProxy::ApplyAllCultivateInfoMagic();
    EXPECT_EQ(own->lifeMax - bare, 150) << "what is worn is not worn twice";
    // A new role's character starts bare.
    Messenger<>::Broadcast(Event::Key_Logout);
    // The logout made the proxy forget what is worn. Otherwise level 3 would count as worn
    // already, as in the call before, and this character would stay bare. The task value set
    // earlier still says level 3, hence 150 again.
    Player::me()->npc = New<Npc>();
    const int64_t fresh = Player::me()->npc->lifeMax;
    FamilyProxy::ApplyAllCultivateInfoMagic();
    EXPECT_EQ(Player::me()->npc->lifeMax - fresh, 150);
}

TEST_F(FamilyWireTest, ReportedSkillsAreForgottenAtLogout) {
    // The table is keyed by skill id, 3 here, and one report fills both dictionaries. They are
    // static, so without the logout the next role would find this role's skills.
    FamilyProxy::OnShowCultivateInfo(Table("return {[3] = {nSkillLevel = 2, nCurrentExp = 40}}"));
    EXPECT_EQ(FamilyProxy::mHaveUpgradeSkill()[3]->skillLevel, 2);
    EXPECT_EQ(FamilyProxy::rSkillInfoDic()[3]->skillExp, 40);
    Messenger<>::Broadcast(Event::Key_Logout);
    EXPECT_TRUE(FamilyProxy::mHaveUpgradeSkill().IsEmpty());
}

}  // namespace
