#include <algorithm>

#include "core/Messenger.h"
#include "sandbox/Roles.h"
#include "sandbox/features/Family.h"
#include "social/family/FamilyManager.h"
#include "social/family/windows/members/UIFamilyMemberListPage.h"
#include "social/family/windows/members/UIFamilyPosition.h"
#include "support/game/PlayTest.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

using nlohmann::json;

namespace {

constexpr std::string_view kCaptain = "流螢";
constexpr std::string_view kMember = "聽風";
/// Who apply besides the second player; they have no client.
constexpr std::string_view kOthers[] = {"石頭", "阿青"};
constexpr std::string_view kFamily = "青雲";
/// The tabs down the window's left side that a captain sees, by path and title.
constexpr std::pair<std::string_view, std::string_view> kFounderTabs[] = {{"LeftBtns/Main", "家族"},
                                                                          {"LeftBtns/0", "成員"},
                                                                          {"LeftBtns/1", "申請"},
                                                                          {"LeftBtns/2", "職位"},
                                                                          {"LeftBtns/3", "分堂"}};

/// Two clients: one founds a family, the other applies to it; the captain takes both, sorts, appoints and expels.
class FamilyJourney : public PlayTest {
protected:
    static FamilyManager& families() { return FamilyManager::Instance(); }

    void EnterAs(std::string_view name) {
        StartClient();
        host->sdk->userId = std::string(name);
        CreateRole(std::string(name));
        Tap("ChoosePage/Enter");
        AwaitMap(kVillage);
        AwaitEntryEnd();
        RunSeconds(2);
    }

    void OpenFamily() {
        if (UIManager::Instance().IsOpen("UIFamily")) {
            Tap("UIFamily/Frame/Close");
            RunSeconds(1);
        }
        Tap("Social/Family");
        AwaitShown("UIFamily/Frame/Close");
        RunSeconds(1);
    }

    static Ref<UIFamilyMemberListPage> MemberList() {
        return UIManager::Instance().GetUIByName("UIFamily")->Owner()->GetComponentInChildren<UIFamilyMemberListPage>();
    }

    static int32_t RowOf(const Ref<UIFamilyMemberListPage>& page, std::string_view name) {
        return page->Members().FindIndex([&](const Ref<FamilyMember>& member) { return member->Name == name; });
    }

    std::vector<std::string> Names(const Ref<UIFamilyMemberListPage>& page) {
        std::vector<std::string> names;
        for (const Ref<FamilyMember>& member : page->Members()) names.push_back(member->Name);
        return names;
    }

    std::vector<json> Requests(std::string_view subCommand) {
        std::vector<json> found;
        for (const json& call : servers.game.ScriptCalls("FamilyCmd"))
            if (call.at(0) == subCommand) found.push_back(call);
        return found;
    }

    void Found() {
        EnterAs(kCaptain);
        OpenFamily();
        AwaitShown("創立家族");
        TypeInto("NonTong/List/Name", std::string(kFamily));
        Tap("創立家族");
        // The open window turns to the new family with all the tabs of its captain, as it shows when opened again.
        Await("the main page", [&] { return IsShown("Info/Name") && TextOf("Info/Name") == kFamily; });
        RunSeconds(1);
        for (const auto& [tab, title] : kFounderTabs) {
            EXPECT_TRUE(IsShown(tab)) << title;
            if (IsShown(tab)) EXPECT_EQ(TextOf(tab), title);
        }
        EXPECT_EQ(TextOf("Members/Value"), "1/1/20") << "online, members and the hall's maximum";
        for (int32_t number = 1; number <= 6; ++number)
            EXPECT_FALSE(TextOf(Format("building_{0}/Name", number)).empty()) << "building " << number;
        EXPECT_EQ(TextOf("building_1/Name"), "議事廳　1級");
        TakePicture("family-1-main");
        // The martial hall's skills cost the family's points and coins, which it names as the purse does.
        Tap("building_5");
        Await("the martial hall", [] { return UIManager::Instance().IsOpen("UIFamilyMilitary"); });
        RunSeconds(1);
        EXPECT_EQ(TextOf("NotMax/Currency/Key"), "消耗銅錢");
        // What the skill raises has the name that its effect below gives it.
        EXPECT_TRUE(ShowsText("修煉後生命上限提高"));
        EXPECT_TRUE(ShowsText("生命 +50"));
        TakePicture("family-military");
        Tap("UIFamilyMilitary/Frame/Close");
        Await("the hall shut", [] { return !UIManager::Instance().IsOpen("UIFamilyMilitary"); });
        Tap("成員");
        ASSERT_TRUE(WaitFor("Members/View/Grid/Item_0/Name"));
        EXPECT_EQ(TextOf("Members/View/Grid/Item_0/Name"), kCaptain);
        EXPECT_EQ(TextOf("Members/View/Grid/Item_0/Position"), "族長");
        EXPECT_FALSE(IsShown("Members/View/Grid/Item_1")) << "the founder alone";
        TakePicture("family-1-founder");
        Tap("LeftBtns/Main");
        AwaitShown("building_1/Name");
        // The sample opens none of the windows of the tavern, the shop and the new tavern, and a tap says so.
        for (const auto& [sign, building] : {std::pair{"酒", "酒館"}, {"商", "商店"}, {"館", "新酒館"}}) {
            Tap(sign);
            EXPECT_TRUE(WaitForText(Format("{0}尚未開放", building)));
        }
    }

    void Accept() {
        const uint32_t family = sandbox::FamilyOfRole(servers.game, sessionOf(kCaptain).role->id);
        Await(
            "the second player's application", [&] { return !Requests("ApplyFamily").empty(); }, 90);
        for (const std::string_view other : kOthers) {
            sandbox::Role& role = servers.roles.Add({.account = std::string(other), .name = std::string(other)});
            sandbox::ApplyToFamily(servers.game, role.id, family);
        }
        Tap("LeftBtns/1");
        AwaitShown("Item_2/Accept");
        RunSeconds(1);
        Tap("allacp");
        RunSeconds(2);
        std::vector<int32_t> answered;
        for (const json& reply : Requests("ReplyApplication")) {
            EXPECT_EQ(reply.at(2), 1);
            answered.push_back(reply.at(1).get<int32_t>());
        }
        EXPECT_EQ(answered.size(), 3u) << "one reply for each application";
        std::ranges::sort(answered);
        EXPECT_EQ(std::ranges::adjacent_find(answered), answered.end()) << "no application answered twice";
        EXPECT_FALSE(IsShown("Item_0/Accept")) << "the page is empty";
        Await("the new members", [] { return families().SelfFamily->GetMemberCount() == 4; });
    }

    void SortAndAppoint() {
        Tap("LeftBtns/0");
        Await("the member list", [] { return MemberList() && MemberList()->Members().Count() == 4; });
        RunSeconds(1);
        const Ref<UIFamilyMemberListPage> page = MemberList();
        EXPECT_EQ(Names(page).front(), kCaptain) << "the captain first, by position";

        // All share one level, so the position decides: the captain first, and last when the order turns.
        Tap("Headers/sort_2_1");
        RunSeconds(1);
        ASSERT_TRUE(IsShown("Headers/sort_2_0")) << "the next tap reverses the order";
        EXPECT_EQ(Names(page).front(), kCaptain);
        Tap("Headers/sort_2_0");
        RunSeconds(1);
        EXPECT_EQ(Names(page).back(), kCaptain);
        EXPECT_TRUE(IsShown("Headers/sort_2_1"));

        // The second player waits for his checks to be done before he is appointed.
        Await(
            "the second player's checks", [&] { return !Requests("ShowHistory").empty(); }, 60);
        const int32_t row = RowOf(page, kMember);
        Tap(Format("Members/View/Grid/Item_{0}", row));
        AwaitShown("查看資料");
        RunSeconds(1);
        // Beside the menu, which closes it.
        Tap(Vector2(40, 40));
        EXPECT_EQ(page->SelectedIndex(), row);
        Tap("Actions/set");
        Await("the appointment", [] {
            const Ref<FamilyMember> member = families().SelfFamily->GetMemberByName(std::string(kMember));
            return member && member->Position == FamilyPosition::ViceCaptain;
        });
        RunSeconds(1);
        EXPECT_EQ(page->SelectedIndex(), RowOf(page, kMember)) << "the refresh keeps the same member chosen";
        TakePicture("family-2-members");
    }

    void Expel() {
        const Ref<UIFamilyMemberListPage> page = MemberList();
        Tap(Format("Members/View/Grid/Item_{0}", RowOf(page, kOthers[0])));
        AwaitShown("逐出家族");
        Tap("逐出家族");
        Await("the expulsion", [] { return families().SelfFamily->GetMemberCount() == 3; });
        EXPECT_EQ(RowOf(page, kOthers[0]), -1);
        RunSeconds(2);
    }

    void Dismiss() {
        const Ref<UIFamilyMemberListPage> page = MemberList();
        Tap(Format("Members/View/Grid/Item_{0}", RowOf(page, kMember)));
        AwaitShown("查看資料");
        RunSeconds(1);
        Tap(Vector2(40, 40));
        Tap("Actions/fire");
        Await("the dismissal", [] {
            const Ref<FamilyMember> member = families().SelfFamily->GetMemberByName(std::string(kMember));
            return member && member->Position == FamilyPosition::Regular;
        });
        RunSeconds(2);
    }

    void Apply() {
        EnterAs(kMember);
        Await(
            "the other's family",
            [&] {
                OpenFamily();
                RunSeconds(1);
                return IsShown("申請加入");
            },
            90);
        Tap("申請加入");
        Await(
            "the acceptance", [] { return static_cast<bool>(families().SelfMember); }, 90);
        // The open window turns to the family, with the tabs of his position.
        AwaitShown("LeftBtns/0");
        EXPECT_EQ(families().SelfPosition(), FamilyPosition::Signed);

        // A plain member may look at the positions but not appoint: he is told so, and sees no list.
        Tap("LeftBtns/0");
        RunSeconds(1);
        Tap("LeftBtns/2");
        RunSeconds(1);
        Tap("Vice1/viceCaptain");
        AwaitTip("你的職位沒有這項權限");
        EXPECT_FALSE(IsShown("Candidates/Close"));

        // ... and has no control to expel from a group.
        Tap("LeftBtns/3");
        RunSeconds(1);
        EXPECT_FALSE(IsShown("EditGroupMember"));
        EXPECT_FALSE(IsShown("ExitEdition"));
        Tap("LeftBtns/Main");
        RunSeconds(1);
        Tap("showHistory");
        AwaitShown("History/closeHistory");
        Await(
            "the appointment", [] { return families().SelfPosition() == FamilyPosition::ViceCaptain; }, 90);
        Tap("History/closeHistory");

        // His tabs follow his position in the open window: appointed, he sees the applications; dismissed, no more.
        AwaitShown("LeftBtns/1");
        EXPECT_EQ(TextOf("LeftBtns/1"), "申請");
        TakePicture("family-3-vice-captain");
        Await(
            "the dismissal", [] { return families().SelfPosition() == FamilyPosition::Regular; }, 90);
        Await("the applications' tab gone", [&] { return !IsShown("LeftBtns/1"); });
        EXPECT_TRUE(IsShown("LeftBtns/2")) << "the positions stay";
        RunSeconds(2);
    }
};

JOURNEY(FamilyJourney, Family) {
    PlayTogether(
        [&] {
            Found();
            Accept();
            SortAndAppoint();
            Expel();
            Dismiss();
        },
        [&] { Apply(); });
}

}  // namespace
