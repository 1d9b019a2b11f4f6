/*
 * Runs the red packet manager against a small Lua module that stands where the game's script would
 * be. Calls from the manager to the script are noted as text and compared, while the script's
 * tables are handed to the manager as if they had arrived. The tests then read the manager's
 * packet list and the messages that it broadcasts. The script has to be written before the script
 * manager starts, and a packet list has to be received before receivers can be asked for.
 */
#include "chat/ChatEvents.h"
#include "chat/RedPacketMgr.h"
#include "core/Messenger.h"
#include "map/ConstDefineMgr.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"

namespace {

using Mgr = RedPacketMgr;

/// The script module "RedPacket" as a stand-in that notes each call, and a few packet lists.
constexpr std::string_view kModule = R"(
calls = {}
systemMax = false
local function note(...) calls[#calls + 1] = table.concat({...}, " ") end
RedPacket = {
    GetRedPacketList = function() note("list") end,
    ShowRedPacket = function(id) note("show", id) end,
    CreateRedPacket = function(kind, text, shares, amount) note("create", kind, text, shares, amount) end,
    CheckSystemRedPacketMax = function() return systemMax end,
}
first = {{"p4", 4, "", "Ann", 1, 500, 1}, {"p6", 6, "gift", "", 1, 80, 0}, 7}
second = {{"p4", 1, "other", "Bob", 2, 9, 3}}
onlyGame = {{"p5", 5, "x", "", 1, 1, 1}}
receivers = {{"p4", 0, 2, 1, 500, "", "Ann", 3, 40, 1}, {{"Cy", 12, 1, 0, 300, 0}, {"Di", 30, 2, 1, 200, 1}, "x"}}
function Calls() local text = table.concat(calls, ";") calls = {} return text end
)";

class RedPacketScripts : public ScriptTest {
protected:
    RedPacketScripts() {
        // The module goes into the preload script, so RedPacket and the tables exist as soon as
        // the manager has started.
        WriteScript("preload", std::string(kModule) + " tbLoadScript = {} function Init() end");
        StartManager();
    }

    Ref<LuaTable> Table(std::string_view name) const { return LuaScriptMgr::GetLuaMember<LuaTable>(name); }
    // Reading the notes also empties them, so each check sees only the calls since the last one.
    std::string Calls() const { return Run("return Calls()"); }

    Mgr manager;
};

TEST_F(RedPacketScripts, ListsPacketsAndKeepsWhatAnEarlierListSaid) {
    // The trailing 7 in the table is no packet and is passed over, which leaves two. Number 4
    // splits into Family and Password, number 6 into System.
    manager.OnReceivePacketList(Table("first"));
    ASSERT_EQ(manager.mRedPacketList.Count(), 2);
    const Ref<Mgr::RedPacketData> family = manager.mRedPacketList[0];
    EXPECT_EQ(family->redPacketCustomType, Mgr::eCustomRedPacketType::Family);
    EXPECT_EQ(family->redPacketType, Mgr::eRedPacketType::Password);
    EXPECT_EQ(family->redPacketFrom, Mgr::eRedPacketFrom::Custom);
    const Ref<Mgr::RedPacketData> game = manager.mRedPacketList[1];
    EXPECT_EQ(game->redPacketCustomType, Mgr::eCustomRedPacketType::System);
    EXPECT_EQ(game->redPacketFrom, Mgr::eRedPacketFrom::System);
    EXPECT_EQ(manager.GetPacketData(Mgr::eRedPacketFrom::System).Count(), 1);

    manager.OnReceivePacketList(Table("second"));
    ASSERT_EQ(manager.mRedPacketList.Count(), 1);
    // The same object is kept for the key "p4", so references held elsewhere stay good. Its name
    // and state are renewed, but the total of 9 is not taken over; p6 is gone because the new list
    // lacks it.
    EXPECT_EQ(manager.mRedPacketList[0], family);
    EXPECT_EQ(family->totalMoney, 500) << "the kept packet's total stays";
    EXPECT_EQ(family->playerName, "Bob");
    EXPECT_EQ(family->redPacketState, 3);

    // With the script reporting the system maximum, the game's packet p5 is left out. The list is
    // then empty, which also puts out the tip, and listeners are told once.
    Run("systemMax = true");
    manager.SetRedPacketTipsState(true);
    int32_t refreshes = 0;
    Messenger<>::AddListener(MessengerKeyDefine::Key_RefreshPacketList, [&] { ++refreshes; });
    manager.OnReceivePacketList(Table("onlyGame"));
    EXPECT_TRUE(manager.mRedPacketList.IsEmpty());
    EXPECT_FALSE(manager.RedPacketTipsState());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RedPacketScripts, AsksForReceiversUntilAllSharesAreTaken) {
    manager.OnReceivePacketList(Table("first"));
    std::vector<int32_t> sums;
    Messenger<Ref<Mgr::RedPacketData>>::AddListener(
        MessengerKeyDefine::Key_RedPacketRecordArrived,
        [&](Ref<Mgr::RedPacketData> packet) { sums.push_back(packet->gotMoney); });
    manager.C2SGetRedPacketDetailInfo("p4");
    manager.OnReceivePacketInfoList(Table("receivers"));
    // The shares of 300 and 200 are known by now, so this second request is answered from the kept
    // packet: one script call, but two arrivals of 500.
    manager.C2SGetRedPacketDetailInfo("p4");
    EXPECT_EQ(Calls(), "show p4");
    EXPECT_EQ(sums, (std::vector<int32_t>{500, 500}));
    const Ref<Mgr::RedPacketData> packet = manager.mRedPacketList[0];
    EXPECT_EQ(packet->gotCount, 2);
    EXPECT_EQ(packet->getList[1]->playerName, "Di");
    EXPECT_EQ(packet->getList[1]->level, 30);
    EXPECT_EQ(packet->playerLvl, 40);
}

TEST_F(RedPacketScripts, WaitsBetweenCreations) {
    ConstDefineMgr::Instance().RedPacketSendIntervalTime = 10;
    std::vector<std::string> tips;
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                        [&](std::string tip) { tips.push_back(std::move(tip)); });
    manager.C2SSendRedPacket(3, "wish", 5, 100);
    // Falls inside the wait of 10 that the first creation began, so it yields a tip and no script
    // call.
    manager.C2SSendRedPacket(3, "again", 5, 100);
    EXPECT_EQ(Calls(), "create 3 wish 5 100");
    EXPECT_EQ(tips.size(), 1u);

    Run("RedPacket.CreateRedPacket = nil");
    // A fresh manager has no wait running, so this request gets as far as the missing function.
    Mgr withoutScript;
    withoutScript.C2SSendRedPacket(3, "wish", 5, 100);
    EXPECT_EQ(withoutScript.NextCanSendPacketTime(), 0.0f) << "no wait starts when nothing was created";
}

}  // namespace
