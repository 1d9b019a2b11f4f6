/*
 * Drives the relations manager from both ends: requests are compared byte by byte with what leaves
 * for the sandbox, and answers are built as protobuf messages, wrapped into records and passed to
 * ProtoProcess. The manager and the relation store are singletons, so each answer in a test builds
 * on the state left by the ones before it. What the manager announces is gathered in two lists,
 * screen texts in one and relation, request, window and online messages in the other, and their
 * order is asserted. A second, smaller fixture puts an own player on a stage to show how base
 * information is tied to the role.
 */
#include "social/RelationsManager.h"

#include "base/Files.h"
#include "data/StringsMgr.h"
#include "net/records/RelationRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Session.h"
#include "social/KRelationList.h"
#include "social/SocialEvents.h"
#include "support/base/Hex.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"
#include "ui/UIEvents.h"

namespace {

using namespace Relations;
using enum KEPLAYERRELATION_TYPE;
using enum KERELATION_S2C_PROTOTYPE;
using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

/// The manager with the sample's texts, its requests going to the sandbox once the game is entered, and the body of
/// each answer handed to it as the record's reader would.
class RelationsManagerTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        StringsMgr::OnLoadConfig("stringtable",
                                 Files::Read(BuildFolders::SampleSources() / "settings" / "stringtable.txt"));
        Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                            [this](const std::string& text) { tips.push_back(text); });
        // The lambda copies the event, because the loop variable is gone by the time a listener
        // runs. An entry reads as the event's text and the type number, for example
        // "RelationMessages.AddRelation 2".
        for (const Symbol event : {Event::AddRelation, Event::DelRelation, Event::UpdateRelation})
            Messenger<int32_t>::AddListener(
                event, [this, event](int32_t type) { events.push_back(Format("{0} {1}", event.Text(), type)); });
        Messenger<bool>::AddListener(Event::RelationNotify, [this](bool) { events.emplace_back("request"); });
        Messenger<std::string, bool>::AddListener(Event::Key_SystemTabTips, [this](const std::string& window, bool on) {
            events.push_back(Format("{0} {1}", window, on));
        });
        Messenger<Ref<KRELATION_PROTO_S2C_NOTIFYONLINE>>::AddListener(
            Event::NotifyOnline, [this](const Ref<KRELATION_PROTO_S2C_NOTIFYONLINE>& notice) {
                events.push_back(
                    Format("online {0} {1} '{2}'", notice->nOnline, notice->nCommonFlag, notice->szRelation));
            });
    }

    // Dropping the first three bytes of the record leaves a body that starts with the sub id,
    // followed by the serialized message. ProtoProcess picks the handler by that first byte.
    void Answer(KERELATION_S2C_PROTOTYPE subId, const ProtoMessage& message) {
        const Bytes record = sandbox::MessageRecord(S2CProto::s2c_playerrelation, {subId}, &message);
        manager.ProtoProcess(ByteView(record).subspan(3));
    }

    // An empty entry list still makes a complete answer: syncing the couple type with no entries
    // raises AddRelation 7.
    void Sync(KEPLAYERRELATION_TYPE type, std::initializer_list<std::pair<uint32_t, std::string>> entries,
              int32_t role = 0) {
        Kprotocol::KRELATION_PROTO_S2C_SYNCRELATION sync;
        sync.set_type(static_cast<int32_t>(type));
        sync.set_role(role);
        for (const auto& [roleId, name] : entries) {
            Kprotocol::KRELATION_INFO* info = sync.add_ary_inf();
            info->set_role_id(roleId);
            info->set_relation_name(name);
        }
        Answer(emKRELATION_S2C_PROTO_SYNCRELATION, sync);
    }

    // The level is fixed at 23, which reads back as wLevel, so two requests under one name differ
    // only in their role id.
    void Ask(const std::string& name, uint32_t roleId) {
        Kprotocol::KRELATION_S2C_REQUEST_ADD_FRIEND request;
        request.set_requester_name(name);
        request.set_role_id(roleId);
        request.set_level(23);
        Answer(emKRELATION_S2C_PROTO_REQUEST_ADD_FRIEND, request);
    }

    RelationsManager& manager = RelationsManager::Instance();
    KRelationList& store = KRelationList::Instance();
    std::vector<std::string> tips;
};

// Each record is A8, a little-endian two-byte length, the sub id and the fields. The length counts
// everything after the A8: for the reply that is 2 + 1 + 1 + 4 + 32 = 40, or 28 00.
TEST_F(RelationsManagerTest, RequestsHaveTheirLayouts) {
    EnterGame();
    // ReplyAddFriend needs a waiting request under the name and sends back the role id it came
    // with: 258 is 0x102 and goes out as 02 01 00 00.
    Ask("abc", 258);
    const auto requests = [&] {
        manager.RequestFriendRecommend();
        manager.RequestSendFriendList();
        manager.RequestAddFriend("abc");
        EXPECT_TRUE(manager.ReplyAddFriend("abc", true));
        // A name takes exactly 32 bytes on the wire, padded with zeros. 32 letters therefore leave
        // no closing zero, and the 33rd letter of the next call is cut off.
        manager.AddRelation(std::string(32, 'A'), emKPLAYERRELATION_TYPE_BLACKLIST);
        manager.DelRelation(std::string(33, 'B'), emKPLAYERRELATION_TYPE_ENEMEY);
        // The cut counts bytes, not characters: eleven characters of three bytes make 33, so ten
        // go out whole and the last keeps only E9 9B.
        manager.FindFriend("雲雲雲雲雲雲雲雲雲雲雲");
        // The position follows the name as one byte for the room and two little-endian 32-bit
        // numbers, 3 and 258.
        manager.RequestSendPresent("ab", ItemPos(ITEM_ROOM::MAINBAG, 3, 258));
        manager.DelFromList("abc");
    };
    const std::string abc = "61 62 63" + Times(29, " 00");
    const std::string cloud = "E9 9B B2";
    EXPECT_THAT(
        SentBy(requests),
        ElementsAre("A8 03 00 19", "A8 03 00 1C", "A8 23 00 14 " + abc, "A8 28 00 15 01 02 01 00 00 " + abc,
                    "A8 24 00 01 01" + Times(32, " 41"), "A8 24 00 02 04" + Times(32, " 42"),
                    "A8 23 00 18 " + Times(10, cloud + " ") + "E9 9B",
                    "A8 2C 00 1A 61 62" + Times(30, " 00") + " 02 03 00 00 00 02 01 00 00", "A8 23 00 1B " + abc));
    EXPECT_THAT(tips, ElementsAre("已向abc發出好友申請"));
    EXPECT_FALSE(manager.FriendsApply.ContainsKey("abc"));
}

TEST_F(RelationsManagerTest, TheRulesRefuseBeforeAnythingIsSent) {
    EnterGame();
    Sync(emKPLAYERRELATION_TYPE_BLACKLIST, {{1, "壞人"}});
    Sync(emKPLAYERRELATION_TYPE_ENEMEY, {{2, "仇家"}});
    Sync(emKPLAYERRELATION_TYPE_BINDFRIEND, {{3, "好友"}});
    // A friend request is refused for a name on the blacklist, the enemy list or the friend list;
    // blacklisting is refused for a friend and for a name already listed. Each refusal ends in its
    // own tip and no record.
    const auto refused = [&] {
        manager.RequestAddFriend("壞人");
        manager.RequestAddFriend("仇家");
        manager.RequestAddFriend("好友");
        manager.RequestAddBlockList("好友");
        manager.RequestAddBlockList("壞人");
    };
    EXPECT_TRUE(SentBy(refused).empty());
    EXPECT_THAT(tips,
                ElementsAre("對方在你的黑名單或仇人名單中，無法加為好友", "對方在你的黑名單或仇人名單中，無法加為好友",
                            "好友已經是你的好友", "好友是你的好友，不能加入黑名單", "壞人已在你的黑名單中"));
    // Being an enemy does not stop a name from being blacklisted, though it does stop a friend
    // request.
    EXPECT_EQ(SentBy([&] { manager.RequestAddBlockList("仇家"); }).size(), 1u);

    // An empty name is an error of the caller and throws, where the rules above answer with a tip.
    EXPECT_THROW(manager.RequestAddFriend(""), ArgumentError);
    EXPECT_THROW(manager.RequestAddBlockList(""), ArgumentError);
    EXPECT_THROW(manager.FindFriend(""), ArgumentError);
    // Only the friend counts as known here; a blacklisted name is still a stranger.
    EXPECT_FALSE(manager.IsStranger("好友"));
    EXPECT_TRUE(manager.IsStranger("壞人"));
    EXPECT_EQ(manager.GetFriendMaxCount(), 99);
}

TEST_F(RelationsManagerTest, AnswersFillTheStoreAndRaiseTheirEvents) {
    Sync(emKPLAYERRELATION_TYPE_BINDFRIEND, {{3, "小蘭"}, {4, "阿明"}}, 1);
    Sync(emKPLAYERRELATION_TYPE_COUPLE, {});

    Kprotocol::KRELATION_PROTO_S2C_FRIENDINFO details;
    Kprotocol::KRELATION_PROTO_FRIENDINFO* detail = details.add_ary_info();
    detail->set_role_id(4);
    detail->set_level(40);
    detail->set_favor(15);
    // Role id 99 was never synced. Its details are passed over without an exception, and the whole
    // answer raises one UpdateRelation.
    details.add_ary_info()->set_role_id(99);
    Answer(emKRELATION_S2C_PROTO_FRIENDINFO, details);
    // The details were matched by role id 4, while the favor is asked for by name, so this also
    // shows that they landed on the right entry.
    EXPECT_EQ(manager.GetFavor("阿明"), 15);
    EXPECT_EQ(manager.ParseRelationData(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 4)->First())->level, 40);

    Kprotocol::KRELATION_PROTO_S2C_NOTIFYONLINE online;
    online.set_relation_type(2);
    online.set_role(1);
    online.set_online(1);
    online.set_common_flag(6);
    online.set_role_id(3);
    online.set_relation_name("小蘭蘭");
    Answer(emKRELATION_S2C_PROTO_NOTIFYONLINE, online);
    EXPECT_EQ(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 3)->First()->info->szRelation, "小蘭蘭");
    // Nobody with role id 77 is in the store. The two online notices together raise a single
    // event.
    online.set_role_id(77);
    Answer(emKRELATION_S2C_PROTO_NOTIFYONLINE, online);

    Kprotocol::KRELATION_PROTO_S2C_DELRELATION removed;
    // The type decides which list loses the entry: type 1 with role id 3 raises DelRelation 1 and
    // the blacklist tip, but the friend with the same id stays until type 2 names the friend list.
    removed.set_type(1);
    removed.set_role_id(3);
    removed.set_relation_name("小蘭蘭");
    Answer(emKRELATION_S2C_PROTO_DELRELATION, removed);
    EXPECT_TRUE(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 3));
    removed.set_type(2);
    Answer(emKRELATION_S2C_PROTO_DELRELATION, removed);
    EXPECT_FALSE(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 3));

    Kprotocol::KRELATION_PROTO_S2C_NOTIFYRELATION made;
    made.set_relation_name("阿強");
    // Types 1 and 2 each show their own tip, type 5 passes in silence, and type 12 below is
    // refused with an exception. None of them adds to the events.
    for (const int32_t type : {1, 2, 5}) {
        made.set_type(type);
        Answer(emKRELATION_S2C_PROTO_NOTIFYRELATION, made);
    }
    made.set_type(12);
    EXPECT_THROW(Answer(emKRELATION_S2C_PROTO_NOTIFYRELATION, made), ArgumentError);

    // The online notice reaches its listeners with an empty szRelation although the answer carried
    // a name; the new name is found in the store instead.
    EXPECT_THAT(events, ElementsAre("RelationMessages.AddRelation 2", "RelationMessages.AddRelation 7",
                                    "RelationMessages.UpdateRelation 2", "online 1 6 ''",
                                    "RelationMessages.DelRelation 1", "RelationMessages.DelRelation 2"));
    EXPECT_THAT(tips, ElementsAre("已將小蘭蘭移出黑名單", "已將阿強加入黑名單", "你與阿強成為了好友"));
    manager.OnLogout();
    EXPECT_TRUE(store.GetRelationByType(emKPLAYERRELATION_TYPE_BINDFRIEND).IsEmpty());
}

TEST_F(RelationsManagerTest, FriendRequestsWaitForTheirAnswer) {
    EnterGame();
    events.clear();
    Ask("阿明", 5);
    // A second request under the same name is announced again but does not replace the first, so
    // RoleId stays 5.
    Ask("阿明", 6);
    EXPECT_THROW(Ask("", 7), ArgumentError);
    EXPECT_EQ(manager.FriendsApply["阿明"]->RoleId, 5u);
    EXPECT_EQ(manager.FriendsApply["阿明"]->wLevel, 23);
    EXPECT_THAT(manager.GetBaseInfoFriendNameList, ElementsAre("阿明"));
    EXPECT_THAT(events, ElementsAre("request", "UIFriends True", "request", "UIFriends True"));

    // Without a waiting request there is nothing to reply to, and the call returns false.
    EXPECT_FALSE(manager.ReplyAddFriend("路人", true));
    Sync(emKPLAYERRELATION_TYPE_BLACKLIST, {{5, "阿明"}});
    // The blacklist is checked again when the reply is given, so a name listed after it asked
    // cannot be accepted. The request is kept rather than dropped.
    EXPECT_TRUE(SentBy([&] { EXPECT_FALSE(manager.ReplyAddFriend("阿明", true)); }).empty());
    EXPECT_TRUE(manager.FriendsApply.ContainsKey("阿明"));

    Kprotocol::KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO base;
    base.add_relation_name("阿明");
    base.add_relation_name("小蘭");
    base.add_camps(1);
    base.add_camps(2);
    // The same base information twice must not double either list: the names stay at two and the
    // camps at 1, 2.
    Answer(emKRELATION_S2C_PROTO_SYNC_FRIENDBASE, base);
    Answer(emKRELATION_S2C_PROTO_SYNC_FRIENDBASE, base);
    EXPECT_THAT(manager.GetBaseInfoFriendNameList, ElementsAre("阿明", "小蘭"));
    EXPECT_THAT(manager.GetBaseInfoFriendCampList, ElementsAre(1, 2));
}

TEST_F(RelationsManagerTest, AnAnswerThatCannotBeSentKeepsTheRequest) {
    // Not in the game: nothing can be sent.
    Ask("阿明", 5);
    // The request is removed only once the reply could be sent; removing it first would lose it
    // here.
    EXPECT_FALSE(manager.ReplyAddFriend("阿明", false));
    EXPECT_TRUE(manager.FriendsApply.ContainsKey("阿明"));
    // The tip about a sent request depends on the sending, so none appears.
    manager.RequestAddFriend("小蘭");
    EXPECT_TRUE(tips.empty());
    // Unlike the reply, this drops the waiting request even when no record can go out.
    manager.DelFromList("阿明");
    EXPECT_FALSE(manager.FriendsApply.ContainsKey("阿明"));
}

TEST_F(RelationsManagerTest, BodiesOutsideTheTableAreRefusedAndTheRestIgnored) {
    const auto body = [&](std::string_view hex) { manager.ProtoProcess(FromHex(hex)); };
    EXPECT_THROW(body(""), FormatError);
    // Both ends of the accepted range: 00 lies below the first sub id and 1F just above 1E, which
    // is still taken below.
    EXPECT_THROW(body("00"), ArgumentError);
    EXPECT_THROW(body("1F"), ArgumentError);
    // 0A opens a field with a length of five bytes, and none follow, so parsing fails.
    EXPECT_THROW(body("01 0A 05"), FormatError);
    // FF FF FF is no complete protobuf message, so getting through without an exception shows that
    // this body is not parsed.
    body("12 FF FF FF");
    body("05");
    body("02");
    EXPECT_TRUE(manager.IsNeedRequestFriendInfo);
    // Sub id 1E clears the flag by its arrival alone; the bytes behind it would not parse.
    body("1E FF FF");
    EXPECT_FALSE(manager.IsNeedRequestFriendInfo);
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

/// The own player's role, on a stage with no server.
class RelationRolesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
    }

    // Adds one camp per call, however many names are given.
    void BaseInfo(std::initializer_list<std::string> names) {
        Kprotocol::KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO base;
        for (const std::string& name : names) base.add_relation_name(name);
        base.add_camps(1);
        const Bytes record = sandbox::MessageRecord(
            S2CProto::s2c_playerrelation, {KERELATION_S2C_PROTOTYPE::emKRELATION_S2C_PROTO_SYNC_FRIENDBASE}, &base);
        manager.ProtoProcess(ByteView(record).subspan(3));
    }

    RelationsManager& manager = RelationsManager::Instance();
    Ref<Npc> own;
};

TEST_F(RelationRolesTest, TheBaseInformationOutlastsALogoutButNotAnotherRole) {
    manager.OnLoginEnd();
    BaseInfo({"阿明"});
    // Logging out keeps the base information, and the next login under the same name adds to it,
    // which is why both names are present afterwards.
    manager.OnLogout();
    manager.OnLoginEnd();
    BaseInfo({"小蘭"});
    EXPECT_THAT(manager.GetBaseInfoFriendNameList, ElementsAre("阿明", "小蘭"));

    manager.OnLogout();
    // The change of name is what marks another role. The lists are dropped when OnLoginEnd runs,
    // so the new name has to be in place before it.
    own->name = "另一個角色";
    manager.OnLoginEnd();
    EXPECT_TRUE(manager.GetBaseInfoFriendNameList.IsEmpty());
    EXPECT_TRUE(manager.GetBaseInfoFriendCampList.IsEmpty());
}

}  // namespace
