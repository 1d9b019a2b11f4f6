#include <nlohmann/json.hpp>

#include "base/Text.h"

#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChatItemBase.h"
#include "items/ItemManager.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Family.h"
#include "social/family/Family.h"
#include "social/family/FamilyBossRankManager.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"
#include "social/family/FamilyManager.h"
#include "social/family/windows/boss/FamilyBossDamageRank.h"
#include "social/family/windows/boss/FamilyBossDamageRankItem.h"
#include "social/family/windows/bounty/FamilyBountyItem.h"
#include "social/family/windows/bounty/FamilyBountySeekItem.h"
#include "social/family/windows/bounty/UIFamilyBounty.h"
#include "social/family/windows/bounty/UIFamilyBountySeekHelp.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"

namespace {

using sandbox::SampleItems::kHerb;
using sandbox::SampleItems::kRing;
using sandbox::SampleItems::kTusk;

constexpr int32_t kFamilyChannel = static_cast<int32_t>(Chat::eChatChannel::Family);

/// One member of a family, with its bounty and the boss ranking.
class FamilyBountyTest : public PlayTest {
protected:
    Ref<UIFamilyBounty> Window() { return UIManager::Instance().GetUIByName("UIFamilyBounty").Cast<UIFamilyBounty>(); }
    Ref<FamilyBountyItem> Row(int32_t index) { return Window()->Rows()[index]; }

    /// By the family window's main page, as a member opens it.
    void OpenBounty() {
        Tap("Social/Family");
        AwaitShown("UIFamily/Frame/Close");
        RunSeconds(1);
        Tap("家族懸賞");
    }

    /// By the family window's main page, as a member opens it.
    void OpenBossRank() {
        Tap("Social/Family");
        AwaitShown("UIFamily/Frame/Close");
        RunSeconds(1);
        Tap("首領排名");
        AwaitShown("UIFamilyBossRank/Ranking");
    }

    /// The names of the ranking's rows that are shown, best first.
    static std::vector<std::string> ShownNames(const Ref<FamilyBossDamageRank>& rank) {
        std::vector<std::string> names;
        for (const Ref<FamilyBossDamageRankItem>& row : rank->Rows())
            if (row->Owner()->ActiveInHierarchy()) names.push_back(row->familyName->Text());
        return names;
    }

    /// Whether any of the main screen's buttons shows.
    bool MainScreenShown() {
        return std::ranges::any_of(std::initializer_list<std::string_view>{"功能", "自動", "地圖", "音樂"},
                                   [&](std::string_view part) { return IsShown(part) || ShowsText(part); });
    }

    std::vector<std::string> Requests(std::string_view name) const {
        std::vector<std::string> sent;
        for (const nlohmann::json& call : servers.game.ScriptCalls("ActivityManagerCmd"))
            if (call.at(1) == name) sent.push_back(call.dump());
        return sent;
    }

    static bool FamilyChannelHas(std::initializer_list<std::string_view> pieces) {
        ChatManager::ChatList lines;
        ChatManager::Instance().GetChat(kFamilyChannel, lines);
        for (const Ref<Chat::ChatInfo>& line : lines)
            if (std::ranges::all_of(pieces,
                                    [&](std::string_view piece) { return Text::Contains(line->ChatContent, piece); }))
                return true;
        return false;
    }
};

JOURNEY(FamilyBountyTest, FamilyBounty) {
    EnterWorld("流螢");
    sandbox::FoundFamily(servers.game, servers.roles, session().role->id, "青山盟");
    sandbox::GiveItem(session(), kTusk, 2);
    AwaitEntryEnd();
    Await("the tusks", [] { return ItemManager::Instance().GetItemNumInBag(kTusk) == 2; });

    OpenBounty();
    Await("the three tasks",
          [&] { return Window() && Window()->Rows().Count() == 3 && ShowsText("上交野豬獠牙兩顆"); });
    EXPECT_EQ(Requests("offerlist").size(), 1u);
    EXPECT_EQ(TextOf("UIFamilyBounty/Side/Progress/Value"), "0/3");
    EXPECT_EQ(TextOf("UIFamilyBounty/Side/SeekLeft/Value"), "2");
    EXPECT_TRUE(Row(0)->goButton->Active()) << "the progress task goes to its window";
    EXPECT_EQ(Row(1)->payText->Text(), "獲  取") << "no herb is in the bag";
    EXPECT_EQ(Row(2)->process->Text(), "擁有：2");

    // A hand-in completes its task, which moves to the end of the list.
    Tap(Row(2)->payButton);
    Await("the completed hand-in", [&] { return TextOf("UIFamilyBounty/Side/Progress/Value") == "1/3"; });
    EXPECT_EQ(Requests("handin"), std::vector<std::string>{R"([20,"handin",103])"});
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kTusk), 0);
    EXPECT_TRUE(Row(2)->finishSprite->Owner()->Active());
    EXPECT_FALSE(Row(2)->payButton->Active());
    EXPECT_EQ(TextOf("UIFamilyBounty/Side/Money1/Amount"), "200");
    EXPECT_FALSE(IsShown("UIFamilyBounty/Side/Money2"));

    // Asking for help posts a link in the family channel, and the button can be pressed no more.
    Tap(Row(1)->helpButton->Owner());
    AwaitTip("求助已發往家族頻道");
    Await("the link in the family channel", [] { return FamilyChannelHas({"流螢", "求助", "止血草", "×5", "幫忙"}); });
    EXPECT_EQ(Row(1)->helpText->Text(), "已求助");
    EXPECT_FALSE(Row(1)->helpButton->IsEnabled());
    EXPECT_EQ(TextOf("UIFamilyBounty/Side/SeekLeft/Value"), "1");
    RunSeconds(4);
    TakePicture("family-bounty");

    // Reporting with tasks left asks first; a second report from the same window is refused without waiting for
    // the server, which holds its answer meanwhile.
    Tap("UIFamilyBounty/Side/Post");
    AwaitShown("確定");
    EXPECT_TRUE(ShowsText("上報後，剩餘任務將無法完成"));
    servers.game.delivery.held = true;
    Tap("確定");
    RunSeconds(1);
    Tap("UIFamilyBounty/Side/Post");
    AwaitTip("請勿重複上報");
    servers.game.delivery.held = false;
    Await("the report's answer", [] { return FamilyBountyManager::Instance().IsPosted(); });
    EXPECT_EQ(Requests("getreward").size(), 1u);
    Await("the report's rewards", [] { return ItemManager::Instance().GetItemNumInBag(kRing) == 1; });
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kHerb), 13);
    EXPECT_FALSE(IsShown("UIFamilyBounty/Side/Post"));
    EXPECT_FALSE(Row(0)->goButton->Active()) << "a reported bounty's tasks can no longer be done";
    EXPECT_FALSE(Row(1)->helpButton->Owner()->Active());
    RunSeconds(4);
    TakePicture("family-bounty-reported");
    Tap("UIFamilyBounty/Frame/closeBtn");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIFamilyBounty"); });

    // The boss ranking, from the family's main page, asks the server for the lists as it opens: the first three
    // places wear medals, the own family stands by what its members dealt, and the member tab finds the player.
    OpenBossRank();
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIFamily")) << "the page closes as the ranking opens";
    Await("the request", [&] { return servers.game.ScriptCalls("FamilyBossCmd").size() == 1; });
    EXPECT_EQ(servers.game.ScriptCalls("FamilyBossCmd")[0], nlohmann::json::array({"BossRank"}));
    Ref<FamilyBossDamageRank> rank = Get<FamilyBossDamageRank>("UIFamilyBossRank/Ranking");
    Await("the family ranking", [&] { return ShownNames(rank).size() == 5; });
    EXPECT_EQ(ShownNames(rank), (std::vector<std::string>{"鐵劍門", "白水堂", "落霞谷", "聽雨樓", "青山盟"}))
        << "the list's last entry is left out";
    for (int32_t place = 0; place < 3; ++place) {
        EXPECT_TRUE(rank->Rows()[place]->spriteRank->Owner()->Active()) << place;
        EXPECT_EQ(rank->Rows()[place]->spriteRank->SpriteName(), Format("font_bp_{0}", place + 1));
    }
    EXPECT_TRUE(rank->Rows()[3]->labelRank->Owner()->Active());
    EXPECT_EQ(rank->Rows()[3]->labelRank->Text(), "4");
    EXPECT_EQ(rank->Rows()[4]->damage->Text(), "1010000");
    EXPECT_EQ(TextOf("UIFamilyBossRank/Heads/Name"), "幫會");
    RunSeconds(4);
    // The ranking stands as high as the screen: the main screen gives way to it.
    EXPECT_FALSE(MainScreenShown()) << "the main screen over the ranking";
    TakePicture("family-boss-rank");
    // Esc asks whether to leave, over the ranking; staying leaves the ranking as it was, and the main screen away.
    PressKey(Key::Escape);
    AwaitShown("確定要離開遊戲嗎？");
    Tap("留下");
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown("UIFamilyBossRank/Ranking"));
    EXPECT_FALSE(MainScreenShown()) << "the main screen after the question";

    // Only the family's members fight for it: here the founder alone.
    Tap("UIFamilyBossRank/Tabs/menuItem_2");
    Await("the member ranking", [&] { return rank->curType() == FamilyBossRankType::PERSONAL; });
    EXPECT_EQ(TextOf("UIFamilyBossRank/Heads/Name"), "成員");
    EXPECT_EQ(ShownNames(rank), std::vector<std::string>{"流螢"});
    EXPECT_EQ(TextOf("UIFamilyBossRank/Mine/Score/Place"), "1");
    EXPECT_EQ(TextOf("UIFamilyBossRank/Mine/Score/Damage"), "1010000");

    // A later answer refills the tab on show; one that ranks nobody empties it.
    session().CallClient({"FamilyBossRank",
                          {0, {{{"nDamage", 5}, {"nFamilyName", "白水堂"}}, nlohmann::json::object()}},
                          {0,
                           {{{"nDamage", 9}, {"nPlayerName", "韓小六"}},
                            {{"nDamage", 8}, {"nPlayerName", "流螢"}},
                            nlohmann::json::object()}}});
    Await("the second answer", [&] { return ShownNames(rank).size() == 2; });
    EXPECT_EQ(rank->curType(), FamilyBossRankType::PERSONAL);
    EXPECT_EQ(TextOf("UIFamilyBossRank/Mine/Score/Place"), "2");
    session().CallClient({"FamilyBossRank", {0, {nlohmann::json::object()}}, {0, {nlohmann::json::object()}}});
    Await("the empty answer", [&] { return ShownNames(rank).empty(); });
    EXPECT_EQ(TextOf("UIFamilyBossRank/Heads/Name"), "成員");
    EXPECT_FALSE(ShowsText("1010000")) << "no earlier answer's damage stays";

    // Closed, it gives the main screen back; opened again, it asks again and shows the fight as it stands.
    Tap("UIFamilyBossRank/Frame/closeBtn");
    Await("the main screen again", [&] { return MainScreenShown(); });
    OpenBossRank();
    Await("the second request", [&] { return servers.game.ScriptCalls("FamilyBossCmd").size() == 2; });
    rank = Get<FamilyBossDamageRank>("UIFamilyBossRank/Ranking");
    Tap("UIFamilyBossRank/Tabs/menuItem_2");
    Await("the member ranking again", [&] { return ShownNames(rank) == std::vector<std::string>{"流螢"}; });
    RunSeconds(4);
    TakePicture("family-boss-rank-members");
    Tap("UIFamilyBossRank/Frame/closeBtn");
    Await("the main screen again", [&] { return MainScreenShown(); });

    // The fight's state opens the boss panel, which the sample's scripts have hear the fight's events.
    session().CallClient({"FamilyBossState",
                          {{"nMaxHp", 500000}, {"nHp", 64}, {"szName", "山魈"}, {"nNameId", 3}, {"nTime", 300}},
                          {{"nRank", 4}, {"nDamage", 1'010'000}},
                          {{"nRank", 2}, {"nDamage", 72'300'000}}});
    Await("the boss panel", [&] { return ShowsText("64%"); });
    EXPECT_TRUE(ShowsText("101萬"));
    EXPECT_TRUE(ShowsText("7230萬"));
    RunSeconds(3);
    TakePicture("family-boss-panel");
}

/// Two members of one family: the first asks for help with the herbs, and the second hands them in for him.
class FamilyBountyHelpTest : public FamilyBountyTest {
protected:
    static constexpr std::string_view kAsker = "流螢";
    static constexpr std::string_view kHelper = "聽風";

    void EnterAs(std::string_view name, std::string_view other) {
        PlayTest::EnterAs(name, other);
        AwaitEntryEnd();
    }

    /// The first client runs the sandbox: it founds the family, takes the helper in and gives him his herbs.
    void FoundTheFamily() {
        const uint32_t family = sandbox::FoundFamily(servers.game, servers.roles, sessionOf(kAsker).role->id, "青山盟");
        for (sandbox::Session* player : servers.game.Players())
            if (player->role->name == kHelper) {
                sandbox::JoinFamily(servers.game, servers.roles, player->role->id, family);
                sandbox::GiveItem(*player, kHerb, 5);
            }
    }

    void Ask() {
        EnterAs(kAsker, kHelper);
        Await("the helper's session", [&] { return servers.game.Players().size() == 2; });
        FoundTheFamily();
        OpenBounty();
        Await("the three tasks", [&] { return Window() && Window()->Rows().Count() == 3; });
        const Ref<FamilyBountyItem> herbs = Row(1);
        ASSERT_EQ(herbs->TaskConfig()->taskId, 102);
        Tap(herbs->helpButton->Owner());
        Await("the answer", [&] { return herbs->helpText->Text() == "已求助"; });

        Await(
            "the helper's hand-in", [&] { return TextOf("UIFamilyBounty/Side/Progress/Value") == "1/3"; }, 60);
        EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kHerb), 0) << "the helper's herbs, not the asker's";
        EXPECT_TRUE(Row(2)->finishSprite->Owner()->Active()) << "the helped task goes to the end";
        EXPECT_EQ(Row(2)->TaskConfig()->taskId, 102);
        RunSeconds(8);
    }

    void Help() {
        EnterAs(kHelper, kAsker);
        Await(
            "the request in the family channel",
            [] {
                return FamilyChannelHas({kAsker, "求助", "止血草"});
            },
            60);
        // A tap on the request's "[幫忙]" in the chat window opens the asker's help list.
        Await("the chat strip", [&] { return CanTouch(Get("QuickChat/Strip")); });
        Tap("QuickChat/Strip");
        Await("the chat window", [&] { return CanTouch(Get("channel_4")); });
        RunSeconds(1);
        Tap("channel_4");
        const auto requestLine = [&] {
            for (const Ref<UIChatItemBase>& line :
                 Get("Chat/Area/Root/dragObject")->GetComponentsInChildren<UIChatItemBase>())
                if (line->Owner()->ActiveInHierarchy() && Text::Contains(line->ChatContentLabel->Text(), "幫忙"))
                    return line->ChatContentLabel;
            return Ref<WidgetLabel>();
        };
        Await("the request in the chat window", [&] { return static_cast<bool>(requestLine()); });
        RunSeconds(1);
        const Ref<WidgetLabel> label = requestLine();
        const auto at = static_cast<int32_t>(label->Text().find("忙"));
        Tap(TouchRouter::LocalToScreen(label->Owner(), label->CaretPosition(at)));
        const auto window = [] {
            return UIManager::Instance().GetUIByName("UIFamilyBountySeekHelp").Cast<UIFamilyBountySeekHelp>();
        };
        Await("the help list", [&] { return window() && window()->Rows().Count() == 1; });
        const Ref<FamilyMember> asker = FamilyManager::Instance().SelfFamily->GetMemberByName(std::string(kAsker));
        EXPECT_EQ(window()->MemberId(), asker ? asker->Id : -1) << "the asker's number in the family";
        const Ref<FamilyBountySeekItem> row = window()->Rows()[0];
        EXPECT_EQ(TextOf("UIFamilyBountySeekHelp/Member/Value"), kAsker);
        EXPECT_FALSE(IsShown("功能")) << "the row of functions around the list";
        EXPECT_EQ(TextOf("UIFamilyBountySeekHelp/Helps/Value"), "3");
        EXPECT_EQ(row->itemName->Text(), "止血草");
        EXPECT_EQ(row->Count->Text(), "5");
        EXPECT_EQ(row->payText->Text(), "上  交");
        RunSeconds(2);
        TakePicture("family-bounty-help");

        Tap(row->payButton->Owner());
        Await("the help given", [&] { return TextOf("UIFamilyBountySeekHelp/Helps/Value") == "2"; });
        EXPECT_TRUE(FamilyBountyManager::Instance().GetSeekListData().IsEmpty());
        Await("the herbs handed in", [] { return ItemManager::Instance().GetItemNumInBag(kHerb) == 0; });
        RunSeconds(8);
    }
};

JOURNEY(FamilyBountyHelpTest, FamilyBountyHelp) {
    PlayTogether([&] { Ask(); }, [&] { Help(); });
}

}  // namespace
