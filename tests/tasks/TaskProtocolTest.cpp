/*
 * Feeds hex bodies of server records to the client and checks the stored task values, the
 * announcements and the dialogs, then captures the bytes that the client sends back. Incoming
 * records go through the world to the player's values, to Messenger listeners and to TaskManager.
 * The bodies are protobuf messages, and those of s2c_taskextend have a leading byte that picks the
 * sub-protocol. Outgoing requests are compared byte by byte, since their layout is fixed.
 */
#include "activities/ActivityEvents.h"
#include "items/CurrencyMgr.h"
#include "lua/LuaValues.h"
#include "net/records/Protocol.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskValueMessenger.h"
#include "tasks/dialogs/DialogData.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

using enum S2CProto;
using testing::ElementsAre;
using testing::IsEmpty;

class TaskRecords : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        // Only group 2 is listened to, so each entry of events reads as group.number=value for
        // that group.
        TaskValueMessenger::AddListener(
            [this](int32_t group, int32_t number, int32_t value) {
                events.push_back(Format("{0}.{1}={2}", group, number, value));
            },
            {2});
    }

    void Receive(S2CProto id, std::string_view body) const {
        DovVariableLengthProtocol record(id);
        record.Data = FromHex(body);
        world->Receive(record.ToBytes());
    }
};

TEST_F(TaskRecords, ValuesAreStoredAndAnnouncedWhenTheyChange) {
    // The bytes 83 80 08 are the varint 3 + (8 << 14) = 131075, which is 2 << 16 | 3: group 2 in
    // the high half, number 3 in the low half. Field 2 holds the value 5.
    Receive(s2c_syncplayertaskvalue, "08 83 80 08 10 05");
    Receive(s2c_syncplayertaskvalue, "08 83 80 08 10 05");
    EXPECT_EQ(Player::me()->GetTaskValue(2, 3), 5);
    // This local write adds no entry to events. It puts a value into the group that the next
    // message has to clear.
    Player::me()->SetTaskValue(2, 4, 9);
    // Sub-protocol 1 names group 2, sets field 2 to mark a first message, and gives the pair 3 =
    // 5. Emptying the group turns the stored 5 into 0, so the same 5 counts as a change and is
    // announced again.
    Receive(s2c_taskextend, "01 08 02 10 01 1A 04 08 03 10 05");
    EXPECT_EQ(Player::me()->GetTaskValue(2, 4), 0) << "The group was emptied first";
    EXPECT_THAT(events, ElementsAre("2.3=5", "2.3=5"));

    events.clear();
    Receive(s2c_syncplayeralltaskvalue, "");
    Receive(s2c_syncplayertaskvalue, "");
    Receive(s2c_taskextend, "");
    EXPECT_EQ(log.Take().size(), 3u) << "Empty bodies are refused";
    Receive(s2c_syncplayeralltaskvalue, "0A 06 08 81 80 08 10 07");
    EXPECT_THAT(events, ElementsAre("2.1=7"));
}

TEST_F(TaskRecords, ACurrencysValueIsNoticedEvenWhenItRepeats) {
    // Currency 5 is kept in group 2, number 3, the very value that the records below write.
    CurrencyMgr::Instance().OnLoadConfig("currency", AsBytes("CurrencyType\tGroupId\tTaskId\n-\n5\t2\t3\n"));
    List<eCurrencyType> changes;
    Messenger<eCurrencyType>::AddListener(MessengerKeyDefine::Key_PlayerMoneyChange,
                                          [&](eCurrencyType type) { changes.Add(type); });
    Receive(s2c_syncplayertaskvalue, "08 83 80 08 10 05");
    Receive(s2c_syncplayertaskvalue, "08 83 80 08 10 05");
    // The value goes from 5 to 6 here, so the value listener hears of it, while the list of
    // currency changes does not grow.
    Receive(s2c_syncplayeralltaskvalue, "0A 06 08 83 80 08 10 06");
    EXPECT_THAT(changes, ElementsAre(static_cast<eCurrencyType>(5), static_cast<eCurrencyType>(5)))
        << "only record 164 tells of money";
    EXPECT_THAT(events, ElementsAre("2.3=5", "2.3=6"));

    events.clear();
    Receive(s2c_taskextend, "01 08 02 10 01");
    EXPECT_EQ(Player::me()->GetTaskValue(2, 3), 0) << "a first message without pairs empties the group";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TaskRecords, PairsOfAnotherGroupAreLeftOut) {
    // Group 2: numbers -1, 3 | 3 << 16 and 4 | 2 << 16.
    Receive(s2c_taskextend,
            "01 08 02 1A 0D 08 FF FF FF FF FF FF FF FF FF 01 10 05 1A 06 08 83 80 0C 10 06 1A 06 08 84 80 08 10 07");
    // Without field 2 the message is no first one. Of its pairs only 4 carries group 2 in its high
    // half; the other two account for the two log lines.
    EXPECT_THAT(events, ElementsAre("2.4=7"));
    EXPECT_EQ(log.Take().size(), 2u);
}

TEST_F(TaskRecords, AnEndedTaskLeavesTheTrackedList) {
    List<std::string> refreshes;
    Messenger<int32_t, int32_t, int32_t>::AddListener(
        MessengerKeyDefine::Key_TaskRefresh,
        [&](int32_t task, int32_t refer, int32_t param) { refreshes.Add(Format("{0} {1} {2}", task, refer, param)); });
    TaskManager::Instance().AddTracedTask(40);
    // Sub-protocol 4 sends 7 in field 2 and 0x28 = 40 in field 3. Field 1 is left out, so the
    // parameter in the refresh reads 0.
    Receive(s2c_taskextend, "04 10 07 18 28");
    EXPECT_FALSE(TaskManager::Instance().IsBeTracked(40));
    EXPECT_THAT(refreshes, ElementsAre("40 7 0"));

    List<Ref<DialogData>> dialogs;
    Messenger<Ref<DialogData>>::AddListener(MessengerKeyDefine::Key_AddDialogData,
                                            [&](const Ref<DialogData>& dialog) { dialogs.Add(dialog); });
    Receive(s2c_taskextend, "02 08 0B 10 07 18 28");
    Receive(s2c_taskextend, "05 08 0B");
    Receive(s2c_taskextend, "0C 08 63");
    // The three messages together add one dialog. Its parameter is 0x0B = 11, and sub-protocol 12
    // stores 0x63 = 99 as the protected npc.
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs[0].Cast<TaskAcceptOrFinishData>()->Param, 11);
    EXPECT_EQ(Player::me()->protectNPC, 99);
}

TEST_F(TaskRecords, AnAdventurePageReachesTheScripts) {
    Ref<LuaTable> page;
    Messenger<Ref<LuaTable>>::AddListener(MessengerKeyDefine::Key_GoldSilverTowerRecordList,
                                          [&](const Ref<LuaTable>& list) { page = list; });
    Kprotocol::S2C_SYNRECORDLIST records;
    // An empty body is a message with nothing set: no page, and nothing failed.
    world->Receive(s2c_adventure, records);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
    records.set_ncmd(1);
    world->Receive(s2c_adventure, records);
    EXPECT_FALSE(page) << "Only the tower's pages are shown";
    records.set_ncmd(3);
    records.set_bypageno(2);
    records.set_bypagecount(5);
    records.set_bycount(9);
    records.add_anrecord("甲");
    records.add_anrecord("乙");
    world->Receive(s2c_adventure, records);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Get<int32_t>("curPage"), 2);
    EXPECT_EQ(page->Get<int32_t>("maxPage"), 5);
    const Ref<LuaTable> list = page->Get<LuaTable>("mRecordList");
    EXPECT_EQ(list->Length(), 2);
    // Lua lists count from 1, so index 2 is the second record. The length comes from the two
    // records, not from the count of 9.
    EXPECT_EQ(list->Get<std::string>(2), "乙");
}

class TaskRequests : public WireTest {};

// The direction is sent as 1 for the positive parameter 2, and as 0 for both 0 and -1.
TEST_F(TaskRequests, TheScreensChangeIsAcknowledgedWithItsDirection) {
    EnterGame();
    // Sub-protocol 10, whose parameter is 0 (left out), 2 and -1.
    const auto answer = [](std::string_view body) {
        // The inner lambda copies the view and not the text, which works because each body is a
        // string literal.
        return [body] { TaskManager::Instance().ProtoProcess(FromHex(body)); };
    };
    EXPECT_THAT(SentBy(answer("0A")), ElementsAre("A4 08 00 0B 00 00 00 00 00"));
    EXPECT_THAT(SentBy(answer("0A 08 02")), ElementsAre("A4 08 00 0B 00 01 00 00 00"));
    EXPECT_THAT(SentBy(answer("0A 08 FF FF FF FF FF FF FF FF FF 01")), ElementsAre("A4 08 00 0B 00 00 00 00 00"));
}

TEST_F(TaskRequests, AreLaidOutAsTheServerReadsThem) {
    EnterGame();
    // After the id A4 come a two-byte little-endian length that counts itself, a two-byte
    // sub-protocol and four-byte numbers. With three numbers that is 2 + 2 + 12 = 16, or 10 00.
    // The ask for an award ends in 0 and the selection in 1, though neither call passes a third
    // number.
    EXPECT_THAT(SentBy([] {
                    TaskManager::SendAccpet(1, 2, 1);
                    TaskManager::SendAward(1, 2, -1);
                    TaskManager::SendGeneralAward(3);
                    TaskManager::SendEnvCallBack(11, 1);
                    TaskManager::SendAskAward(1, 2);
                    TaskManager::SendSelect(1, 2);
                }),
                ElementsAre("A4 10 00 02 00 01 00 00 00 02 00 00 00 01 00 00 00",
                            "A4 10 00 03 00 01 00 00 00 02 00 00 00 FF FF FF FF", "A4 08 00 07 00 03 00 00 00",
                            "A4 08 00 0B 00 01 00 00 00", "A4 10 00 0D 00 01 00 00 00 02 00 00 00 00 00 00 00",
                            "A4 10 00 0E 00 01 00 00 00 02 00 00 00 01 00 00 00"));
}

}  // namespace
