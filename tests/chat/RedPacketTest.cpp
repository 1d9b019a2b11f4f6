/*
 * Checks the parts of the red packet manager that work without a script: splitting a kind number,
 * reading the rules table, queueing packets that can be opened, and forgetting them on
 * disconnection. Packets are built by hand and given straight to the manager, and its answers are
 * read back through its getters or counted as broadcasts. Each test makes its own manager, so no
 * queue carries over.
 */
#include <gtest/gtest.h>

#include "chat/ChatEvents.h"
#include "chat/RedPacketMgr.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"

namespace {

using Mgr = RedPacketMgr;

TEST(RedPacket, SplitsKindNumbers) {
    struct Case {
        // Kinds run in pairs, normal before password. For 4, (4 - 1) / 2 is 1, Family, and the
        // remainder 1 is Password.
        int32_t k;
        Mgr::eCustomRedPacketType custom;
        Mgr::eRedPacketType type;
        Mgr::eRedPacketFrom from;
        // The custom type times 65536 plus the packet type, so Family with Password gives 65536 +
        // 1 = 65537.
        int32_t key;
    };
    using C = Mgr::eCustomRedPacketType;
    using T = Mgr::eRedPacketType;
    using F = Mgr::eRedPacketFrom;
    const Case cases[] = {
        {1, C::World, T::Normal, F::Custom, 0},       {2, C::World, T::Password, F::Custom, 1},
        {3, C::Family, T::Normal, F::Custom, 65536},  {4, C::Family, T::Password, F::Custom, 65537},
        {5, C::System, T::Normal, F::System, 131072}, {6, C::System, T::Password, F::System, 131073},
    };
    for (const Case& test : cases) {
        const Mgr::Kind kind = Mgr::SplitKind(test.k);
        EXPECT_EQ(kind.customType, test.custom) << test.k;
        EXPECT_EQ(kind.packetType, test.type) << test.k;
        EXPECT_EQ(kind.from, test.from) << test.k;
        EXPECT_EQ(Mgr::ConfigKey(kind.customType, kind.packetType), test.key) << test.k;
    }
}

TEST(RedPacket, ReadsKindRulesFromTheThirdRow) {
    // The first two rows are headings. Kind 1 stands twice, and the later row wins; its empty
    // currency cell reads as 1. The family row is kind 3, so it is found under custom type 1 and
    // packet type 0.
    const std::string table =
        "TypeId\tTypeName\tSendMinLevel\tGetMinLevel\tCurrencyType\tCurrencyNumMin\tCurrencyNumMax\tSendMin\tSendMax\n"
        "kind\tname\tsend\topen\tcurrency\tlow\thigh\tlow\thigh\n"
        "3\tFamily\t20\t5\t2\t100\t900\t3\t30\n"
        "1\tWorld\t\t\t\t\t\t\t\n"
        "1\tWorld again\t\t7\t\t\t\t\t\n";
    Mgr manager;
    manager.OnLoadConfig("redpacket", AsBytes(table));
    const Ref<Mgr::RedPacketInputInfo> family = manager.GetRedPacketInputSetInfo(1, 0);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->typeName, "Family");
    EXPECT_EQ(family->sendMinLvl, 20);
    EXPECT_EQ(family->GetMinLvl, 5);
    EXPECT_EQ(static_cast<int32_t>(family->currencyType), 2);
    EXPECT_EQ(family->sendTotalRange.nMax, 900);
    EXPECT_EQ(family->sendCountRange.nMin, 3);
    EXPECT_EQ(family->currencyEveChange, 1);
    const Ref<Mgr::RedPacketInputInfo> world = manager.GetRedPacketInputSetInfo(0, 0);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->typeName, "World again");
    EXPECT_EQ(world->GetMinLvl, 7);
    EXPECT_EQ(static_cast<int32_t>(world->currencyType), 1);
    // Custom type 2 with packet type 1 is kind 6, which has no row, so the result is null.
    EXPECT_FALSE(manager.GetRedPacketInputSetInfo(2, 1));
}

Ref<Mgr::RedPacketData> PacketOf(std::string key, Mgr::eRedPacketState state) {
    const Ref<Mgr::RedPacketData> packet = New<Mgr::RedPacketData>();
    packet->key = std::move(key);
    packet->redPacketState = static_cast<int32_t>(state);
    packet->redPacketCustomType = Mgr::eCustomRedPacketType::Family;
    // Starts as true so that a test can see it cleared by the time the packet is handed out.
    packet->mShowRedPacketUI = true;
    return packet;
}

TEST(RedPacket, QueuesAnOpenablePacketOnce) {
    Mgr manager;
    int32_t arrivals = 0;
    const auto count = [&] { ++arrivals; };
    Messenger<>::AddListener(MessengerKeyDefine::Key_NewRedPacketArrived, count);
    EXPECT_FALSE(manager.GetNextReceiveRedPacket(false));
    manager.HandlePacket(PacketOf("a", Mgr::eRedPacketState::UnGet));
    // The same key again is neither queued nor announced, even though it is another object. The
    // packets b and c are in states that leave nothing to open, so the count stays at one.
    manager.HandlePacket(PacketOf("a", Mgr::eRedPacketState::UnGet));
    manager.HandlePacket(PacketOf("b", Mgr::eRedPacketState::Get));
    manager.HandlePacket(PacketOf("c", Mgr::eRedPacketState::GetOver));
    EXPECT_EQ(arrivals, 1);
    const Ref<Mgr::RedPacketData> first = manager.GetNextReceiveRedPacket(false);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->mShowRedPacketUI);
    // Passing true takes the packet off the queue, while the call with false above only looked at
    // it. The next call therefore finds nothing.
    EXPECT_EQ(manager.GetNextReceiveRedPacket(true), first);
    EXPECT_FALSE(manager.GetNextReceiveRedPacket(true));
}

TEST(RedPacket, DisconnectionKeepsOnlyTheOpeningResults) {
    Mgr manager;
    manager.HandlePacket(PacketOf("a", Mgr::eRedPacketState::UnGet));
    // The key belongs to no listed packet, yet the result with its 50 is kept.
    manager.OnOpenRedPacket(0, "unlisted", 2, 1, 50);
    manager.SetRedPacketTipsState(true);
    // Sent as a message and not by a call, so this also proves that the manager listens for it.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_NetDisconnect);
    EXPECT_FALSE(manager.GetNextReceiveRedPacket(false));
    EXPECT_FALSE(manager.RedPacketTipsState());
    const Ref<Mgr::RedPacketGotData> got = manager.GetPacketGotData(true);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->gotMoney, 50);
}

TEST(RedPacket, CreatesNothingAndStartsNoWaitWithoutTheScript) {
    Mgr manager;
    manager.C2SSendRedPacket(3, "wish", 5, 100);
    EXPECT_EQ(manager.NextCanSendPacketTime(), 0.0f);
}

}  // namespace
