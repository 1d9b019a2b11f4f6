/*
 * Drives the family windows over a family held in FamilyManager and FamilyProxy, which the tests
 * fill by hand. A test sets up that shared data, opens a window, taps objects by path, runs a few
 * frames and reads labels, page state or the shared data again. Messenger broadcasts play the part
 * of server answers, script calls and message boxes. The family is set up before its window opens,
 * and frames are run between an action and the reading of what a page redraws.
 */
#include "base/Files.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "engine/scene/Transform.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "items/CurrencyMgr.h"
#include "lua/LuaScriptMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyProxy.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/IFamily.h"
#include "social/family/windows/UIFamily.h"
#include "social/family/windows/UINoticeWidget.h"
#include "social/family/windows/UIPageContainer.h"
#include "social/family/windows/buildings/UIFamilyBuildingPage.h"
#include "social/family/windows/buildings/UIFamilyMilitaryHouse.h"
#include "social/family/windows/groups/UIFamilyGroupList.h"
#include "social/family/windows/members/UIFamilyApplicationPage.h"
#include "social/family/windows/members/UIFamilyEmail.h"
#include "social/family/windows/members/UIFamilyMemberListPage.h"
#include "social/family/windows/members/UIFamilyPosition.h"
#include "support/engine/BuildFolders.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/controls/MSG_SelectItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using testing::ElementsAre;

namespace {

namespace Key = MessengerKeyDefine;

// Each name serves twice: as the key that OnLoadConfig takes and, with .txt added, as the file
// name in the sample's settings folder.
constexpr std::string_view kFamilyTables[] = {"ShopLevel",
                                              "NewTavernLevel",
                                              "TavernLevel",
                                              "MilitaryHouseLevel",
                                              "BankLevel",
                                              "HallLevel",
                                              "familybuilding",
                                              "HallMaintain",
                                              "HallMember",
                                              "MilitaryHouseCultivate",
                                              "MilitaryHouseSkillSetting"};

struct Someone {
    std::string name;
    FamilyPosition position;
    int32_t level;
    int32_t online;
    // Groups count from 1, and 0 means none; a GroupLeader must have a group, because Found uses
    // group - 1 as an index.
    int32_t group = 0;
};

/// The family window over a family that the test sets by hand, with the sample's tables and scripts.
class FamilyWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const std::string_view table : kFamilyTables)
            FamilySettingMgr::Instance().OnLoadConfig(
                table, Files::Read(BuildFolders::SampleSources() / "settings" / (std::string(table) + ".txt")));
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        const Ref<SceneObject> portraits = SceneObject::Create("Portraits");
        portraits->KeepAcrossScenes();
        portraits->AddComponent<HeadPortraitMgr>()->LoadHeadFrameBundle();
        Open("UINoticeAndMessage");
        Player::me()->npc = New<Npc>();
        Player::me()->npc->name = "流螢";
    }

    void TearDown() override {
        // The npc hangs on the shared player and not on the fixture, so it is taken off again
        // before the base class tears down.
        Player::me()->npc = nullptr;
        WindowTest::TearDown();
    }

    /// The own member is the first; member ids count from 1.
    void Found(std::initializer_list<Someone> people, FamilyPosition own) {
        FamilyManager& families = FamilyManager::Instance();
        const Ref<Family> family = families.SelfFamily;
        // The family object is reused and not replaced, so it is emptied first. A test that sets
        // more of it, such as building levels or group titles, does so after this call.
        family->Reset();
        family->Id = 7;
        family->SetName("青雲");
        family->Announce = "每晚八點議事";
        family->FamilyMoney = 1200;
        int32_t id = 0;
        for (const Someone& person : people) {
            const Ref<FamilyMember> member = family->AddMember(++id);
            member->Name = person.name;
            member->Position = person.position;
            member->Level = person.level;
            member->Online = person.online;
            member->GroupIdx = person.group;
            // Player ids are kept apart from member ids, so that a mix-up would show: the second
            // member has member id 2 and player id 102.
            member->PlayerId = 100 + id;
            if (person.position == FamilyPosition::Captain) family->Captain = id;
            // GroupLeaders is indexed from 0: a leader of group 1 with member id 2 is stored as
            // GroupLeaders[0] = 2.
            if (person.position == FamilyPosition::GroupLeader) family->GroupLeaders[person.group - 1] = id;
        }
        // The own position is held by the manager and by the member, so both are set, and member 1
        // takes own even where the list gave another position. The list must hold at least one
        // person for this.
        families.FamilyMemberId = 1;
        families.SetSelfPosition(own);
        families.SelfMember = family->GetMember(1);
        families.SelfMember->Position = own;
    }

    // The levels 30, 28, 12, 40 and 9 do not follow the positions, so sorting by level gives
    // another order than sorting by position. With own other than Captain the family has no
    // captain, since nobody else here holds that place.
    void FoundFive(FamilyPosition own = FamilyPosition::Captain) {
        Found({{"流螢", own, 30, 1},
               {"聽風", FamilyPosition::ViceCaptain, 28, 1},
               {"石頭", FamilyPosition::Regular, 12, 0},
               {"阿青", FamilyPosition::Regular, 40, 1},
               {"小米", FamilyPosition::Signed, 9, 0}},
              own);
    }

    Ref<UIFamily> OpenFamily() {
        const Ref<UIFamily> window = Open("UIFamily").Cast<UIFamily>();
        window->OpenMainPage();
        RunFrames(3);
        return window;
    }

    // Needs the UIFamily window open, and looks the page up only after the tab was tapped and the
    // frames ran. Tab 0 holds the members, 1 the applications, 2 the positions and 3 the groups.
    template <class Page>
    Ref<Page> ShowTab(std::string_view tab) {
        Tap(Format("LeftBtns/{0}", tab));
        RunFrames(4);
        return windows.GetUIByName("UIFamily")->Owner()->GetComponentInChildren<Page>();
    }

    Ref<DovNetAgent> agent;

    std::vector<std::string> ShownNames(const Ref<UIFamilyMemberListPage>& page) {
        std::vector<std::string> names;
        for (const Ref<FamilyMember>& member : page->Members()) names.push_back(member->Name);
        return names;
    }
};

TEST_F(FamilyWindowTest, TheMainPageShowsTheFamilyItsMembersAndItsSixBuildings) {
    FoundFive();
    OpenFamily();
    EXPECT_EQ(TextOf("Info/Name"), "青雲");
    EXPECT_EQ(TextOf("Leader/Value"), "流螢");
    EXPECT_EQ(TextOf("Members/Value"), "3/5/20") << "online, members and the hall's maximum";
    EXPECT_EQ(TextOf("Upkeep/Value"), "100");
    EXPECT_EQ(TextOf("building_1/Name"), "議事廳　1級");
    EXPECT_EQ(TextOf("building_4/Name"), "商店") << "the shop shows no level";
    EXPECT_EQ(TextOf("Notice/Input"), "每晚八點議事");
    TakePicture("family-main");
}

TEST_F(FamilyWindowTest, AHeaderSortsDownThenUpAndTheChosenMemberStaysChosen) {
    FoundFive();
    OpenFamily();
    const Ref<UIFamilyMemberListPage> page = ShowTab<UIFamilyMemberListPage>("0");
    // 石頭 and 阿青 are both Regular; being online puts 阿青 ahead, although added later.
    EXPECT_THAT(ShownNames(page), ElementsAre("流螢", "聽風", "阿青", "石頭", "小米")) << "by position, then online";

    page->OnClickMember(3, false);  // 石頭
    EXPECT_EQ(page->SelectedIndex(), 3);
    // The last digit of a header's name is the direction its next tap sorts in, 1 for down and 0
    // for up, so the name changes with each tap. The arrow shows the sort just made, with a y
    // scale of 1 for down and -1 for up.
    Tap("sort_2_1");
    RunFrames(4);
    EXPECT_THAT(ShownNames(page), ElementsAre("阿青", "流螢", "聽風", "石頭", "小米"));
    const Ref<SceneObject> levelHeader = Get("Headers/sort_2_0");
    EXPECT_EQ(levelHeader->Find("Arrow")->GetTransform()->LocalScale().y, 1);
    EXPECT_EQ(page->SelectedIndex(), 3) << "石頭 is found again after the sort";

    Tap("sort_2_0");
    RunFrames(4);
    EXPECT_THAT(ShownNames(page), ElementsAre("小米", "石頭", "聽風", "流螢", "阿青"));
    EXPECT_EQ(Get("Headers/sort_2_1")->Find("Arrow")->GetTransform()->LocalScale().y, -1);
    // The levels now rise as 9, 12, 28, 30, 40, so 石頭 with 12 moves from row 3 to row 1. This is
    // the check that the choice follows the member, since a kept row number would still be 3.
    EXPECT_EQ(page->SelectedIndex(), 1);

    // A refresh sorts by position again, and keeps 石頭 chosen; one who has left is chosen no more.
    Messenger<>::Broadcast(Key::FamilyMsg_RefreshMainPage);
    RunFrames(4);
    EXPECT_EQ(page->SelectedIndex(), 3);
    // This 3 is the member id of 石頭, the third in FoundFive, and only happens to equal the row.
    FamilyManager::Instance().SelfFamily->DelMember(3);
    Messenger<>::Broadcast(Key::FamilyMsg_RefreshMainPage);
    RunFrames(4);
    EXPECT_EQ(page->SelectedIndex(), -1);
    TakePicture("family-members");
}

TEST_F(FamilyWindowTest, TheOwnRowCannotBeChosen) {
    FoundFive();
    OpenFamily();
    const Ref<UIFamilyMemberListPage> page = ShowTab<UIFamilyMemberListPage>("0");
    Tap("Item_0");
    EXPECT_EQ(page->SelectedIndex(), -1);
}

TEST_F(FamilyWindowTest, ARecruitMessageCountsAsSentAndWaitsOnlyWhenItWentOut) {
    FoundFive();
    OpenFamily();
    const Ref<UIFamilyMemberListPage> page = ShowTab<UIFamilyMemberListPage>("0");
    // The time of the last message, in seconds, is kept as a task value of the player; sentAgo
    // moves it into the past so that the test need not wait.
    const auto lastSent = [] { return Player::me()->GetTaskValue(4593, 2); };
    const auto sentAgo = [](int64_t seconds) {
        Player::me()->SetTaskValue(4593, 2, static_cast<int32_t>(GameUtils::GetTime() - seconds));
    };

    // A chat that refuses the message: no success, and no cool-down either.
    RunScript("function ChatManager:CanSend() return false end");
    sentAgo(31);
    // Read back after sentAgo, so that a write by OnSendRecruitMsg would show as a difference.
    // With 31 seconds gone the cool-down is over, which leaves the chat as the one that refuses.
    const int32_t refused = lastSent();
    page->OnSendRecruitMsg();
    RunFrames(1);
    EXPECT_FALSE(ShowsText("招募訊息已送出"));
    EXPECT_EQ(lastSent(), refused);

    RunScript("function ChatManager:CanSend() return true end");
    // More than 30 seconds have to pass: at exactly 30 the remainder is 30 - 30 = 0, which the tip
    // names while it still refuses.
    sentAgo(30);
    const int32_t tooEarly = lastSent();
    page->OnSendRecruitMsg();
    EXPECT_TRUE(WaitForText("招募訊息還需等候0秒")) << "30 seconds after the last one is still too early";
    EXPECT_EQ(lastSent(), tooEarly);

    sentAgo(31);
    page->OnSendRecruitMsg();
    EXPECT_TRUE(WaitForText("招募訊息已送出"));
    EXPECT_EQ(lastSent(), static_cast<int32_t>(GameUtils::GetTime()));
}

TEST_F(FamilyWindowTest, APlainMemberIsToldHeMayNotAppointAndSeesNoList) {
    FoundFive(FamilyPosition::Regular);
    OpenFamily();
    // His tabs do not show the positions, which the scripts may still open.
    ShowTab<UIFamilyMemberListPage>("0");
    // Page 2 is opened past the tabs, so hiding a tab is not enough: the click handler itself has
    // to check the right to appoint.
    windows.GetUIByName("UIFamily")->Owner()->GetComponentInChildren<UIPageContainer>()->UpdatePageInfo(2);
    RunFrames(2);
    const Ref<UIFamilyPosition> page =
        windows.GetUIByName("UIFamily")->Owner()->GetComponentInChildren<UIFamilyPosition>();
    page->OnClickEvent(Get("Vice1/viceCaptain"));
    RunFrames(1);
    EXPECT_TRUE(ShowsText("你的職位沒有這項權限"));
    EXPECT_FALSE(page->mMemberListPage->Active());
}

TEST_F(FamilyWindowTest, TheCaptainPicksAViceCaptainFromThoseWhoMayBeOne) {
    FoundFive();
    OpenFamily();
    const Ref<UIFamilyPosition> page = ShowTab<UIFamilyPosition>("2");
    EXPECT_TRUE(IsShown("Vice1/Info"));
    EXPECT_FALSE(IsShown("Vice2/Info")) << "one vice-captain fills one slot";
    EXPECT_TRUE(IsShown("Vice2/None"));
    EXPECT_FALSE(IsShown("Captain/dismiss"));
    Tap("Vice1/viceCaptain");
    EXPECT_TRUE(page->mMemberListPage->Active());
    EXPECT_EQ(page->AppointPosition(), FamilyPosition::ViceCaptain);
}

TEST_F(FamilyWindowTest, AcceptingAllAnswersEachShownApplicationOnceAndEmptiesThePage) {
    FoundFive();
    OpenFamily();
    const Ref<UIFamilyApplicationPage> page = ShowTab<UIFamilyApplicationPage>("1");
    // A reference to the proxy's own list, so the rows added here and the check for emptiness at
    // the end concern the same list.
    List<Ref<FamilyApplicationData>>& applications = FamilyProxy::applications();
    applications.Clear();
    for (const int32_t id : {21, 22, 23}) {
        const Ref<FamilyApplicationData> application = New<FamilyApplicationData>();
        application->playerId = id;
        application->szName = Format("客{0}", id);
        applications.Add(application);
    }
    Messenger<List<Ref<FamilyApplicationData>>>::Broadcast(Key::FamilyMsg_ShowApplications, applications);
    RunFrames(2);
    EXPECT_EQ(page->Applications().Count(), 3);
    TakePicture("family-applications");

    // The scripts' "accept all" answers the rows as they were, and the replies removing rows change nothing of it.
    Messenger<>::Broadcast(Key::FamilyMsg_AcceptAllApplication);
    RunFrames(2);
    EXPECT_TRUE(page->Applications().IsEmpty());
    EXPECT_TRUE(applications.IsEmpty());
    EXPECT_FALSE(IsShown("Item_0"));
}

TEST_F(FamilyWindowTest, RefusingAnInvitationRemovesOnlyItsRow) {
    Open("UIFamily").Cast<UIFamily>()->OpenRequestPage();
    List<Ref<FamilyInvitedData>>& invitations = FamilyProxy::_mData();
    invitations.Clear();
    for (const auto& [id, name, ability] : {std::tuple{3u, "白鹿", 0}, std::tuple{4u, "赤霞", 2}}) {
        const Ref<FamilyInvitedData> invitation = New<FamilyInvitedData>();
        invitation->familyId = id;
        invitation->szFamilyName = name;
        invitation->leaderName = "族人";
        invitation->familyLevel = 2;
        invitation->curMemberCnt = 12;
        invitation->captainABLv = ability;
        invitations.Add(invitation);
    }
    // The count is kept apart from the list and has to be set to match it; the refusal below
    // lowers both from 2 to 1.
    FamilyProxy::SetInviteFamilyCount(2);
    Tap("收到的邀請");
    RunFrames(2);
    EXPECT_EQ(TextOf("Item_0/Members"), "12/30") << "the count against the hall's maximum at that level";
    // The first invitation has captainABLv 0, for which no title is shown, and the leader's name
    // then stands at this place.
    EXPECT_EQ(Get("Item_0/Leader")->GetTransform()->LocalPosition().x, -236) << "no ability title beside it";
    TakePicture("family-invitations");
    Tap("Item_0/Refuse");
    RunFrames(2);
    EXPECT_EQ(FamilyProxy::InviteFamilyCount(), 1);
    ASSERT_EQ(invitations.Count(), 1);
    EXPECT_EQ(invitations[0]->familyId, 4u);
    // The second invitation moves up into row 0, and the row it leaves is hidden.
    EXPECT_EQ(TextOf("Item_0/Family"), "赤霞");
    EXPECT_FALSE(IsShown("Item_1/Family"));
}

TEST_F(FamilyWindowTest, AMailWaitsForTheServerBeforeItCountsAsSent) {
    FoundFive();
    OpenFamily();
    ShowTab<UIFamilyMemberListPage>("0");
    Tap("email");
    RunFrames(2);
    const Ref<UIFamilyEmail> mail = windows.GetUIByName("UIFamily")->Owner()->GetComponentInChildren<UIFamilyEmail>();
    Tap("全體成員");
    Tap("管理層");
    EXPECT_THAT(UIFamilyEmailItem::itemSelected, ElementsAre(1)) << "the two choices exclude each other";
    mail->mInput->SetValue("今晚議事");
    const auto coins = static_cast<eCurrencyType>(FamilyManager::Scripts()->GetSendMailMoneyType());
    // The scripts name the currency that a mail is paid in, so the purse is filled through that
    // type's task id and not through a fixed one.
    Player::me()->StoreTaskValue(CurrencyMgr::Instance().GetCurrencyGroupTaskId(coins), 1000);
    mail->SendEmail();
    ASSERT_TRUE(mail->IsSending());
    EXPECT_EQ(mail->mInput->Value(), "今晚議事") << "the text stays until the server answers";
    Messenger<>::Broadcast(Key::FamilyMsg_SendFamilyMail);
    RunFrames(1);
    EXPECT_EQ(mail->mInput->Value(), "");
    EXPECT_FALSE(mail->Owner()->Active());
    EXPECT_TRUE(WaitForText("信件已寄出"));

    // A page hidden while it waits forgets its mail: the server's later word clears nothing.
    Tap("email");
    RunFrames(2);
    mail->mInput->SetValue("明日出征");
    mail->SendEmail();
    ASSERT_TRUE(mail->IsSending());
    // Hiding the page drops the waiting state at once, so the broadcast that follows finds no mail
    // to finish and the new text stays.
    mail->Owner()->SetActive(false);
    EXPECT_FALSE(mail->IsSending());
    Messenger<>::Broadcast(Key::FamilyMsg_SendFamilyMail);
    RunFrames(1);
    EXPECT_EQ(mail->mInput->Value(), "明日出征");
}

TEST_F(FamilyWindowTest, TheAnnouncementIsEditedInPlace) {
    FoundFive();
    OpenFamily();
    const Ref<UINoticeWidget> notice = Get("MainPage/Notice")->GetComponent<UINoticeWidget>();
    std::vector<std::string> published;
    // The test puts in its own accept callback, so the text to publish ends in this list; the
    // single entry at the end shows that cancelling published nothing.
    notice->onClickAcceptBtn = Callback<std::string>([&](const std::string& text) { published.push_back(text); });
    Tap("editNotice");
    EXPECT_TRUE(notice->IsInEdition());
    notice->mNoticeInput->SetValue("明日出征");
    Tap("cancelNotice");
    EXPECT_EQ(notice->mNoticeInput->Value(), "每晚八點議事") << "cancelling restores the text shown before";
    Tap("editNotice");
    notice->mNoticeInput->SetValue("明日出征");
    Tap("acceptNotice");
    EXPECT_THAT(published, ElementsAre("明日出征"));
    EXPECT_FALSE(notice->IsInEdition());
}

TEST_F(FamilyWindowTest, TheGroupsShowTheirLeadersMembersAndOpeningLevels) {
    Found({{"流螢", FamilyPosition::Captain, 30, 1},
           {"聽風", FamilyPosition::GroupLeader, 28, 1, 1},
           {"石頭", FamilyPosition::Regular, 12, 0, 1},
           {"阿青", FamilyPosition::Regular, 40, 0, 1}},
          FamilyPosition::Captain);
    FamilyManager::Instance().SelfFamily->GroupTitles = {"青龍堂", "白虎堂", "朱雀堂", "玄武堂"};
    OpenFamily();
    ShowTab<UIFamilyGroupList>("3");
    EXPECT_EQ(TextOf("Group1/Members/Title"), "青龍堂");
    EXPECT_EQ(TextOf("Group1/Members/Leader"), "聽風");
    EXPECT_EQ(TextOf("Group1/Members/Online"), "1/3") << "the leader counts too";
    // The leader takes row 0 whatever the level: 聽風 with 28 stands above 阿青 with 40.
    EXPECT_EQ(TextOf("Group1/Members/Lines/View/Grid/0/Role"), "堂主");
    EXPECT_EQ(TextOf("Group1/Members/Lines/View/Grid/1/Name"), "40.阿青") << "the others by level, highest first";
    EXPECT_TRUE(IsShown("Group2/Closed")) << "the hall's first level opens one group";
    TakePicture("family-groups");

    ShowTab<UIFamilyPosition>("2");
    TakePicture("family-positions");
}

TEST_F(FamilyWindowTest, ARefusedExpelIsForgotten) {
    Found({{"流螢", FamilyPosition::GroupLeader, 30, 1, 1},
           {"聽風", FamilyPosition::Regular, 28, 1, 1},
           {"石頭", FamilyPosition::Regular, 12, 0, 1}},
          FamilyPosition::GroupLeader);
    OpenFamily();
    ShowTab<UIFamilyGroupList>("3");
    const Ref<UIFamilyGroupInfo> panel = Get("Panels/Group1")->GetComponent<UIFamilyGroupInfo>();
    EXPECT_EQ(TextOf("Group1/Members/Online"), "2/3") << "the leader counts too";
    // The handler takes the member id from the clicked object's name, so a bare object named
    // expel_2 is enough to ask for member 2.
    panel->OnClickEvent(SceneObject::Create("expel_2"));
    EXPECT_EQ(panel->ExpelMemberId(), 2);
    // The value false is the box's refusal; -1 then means that no member is waiting to be
    // expelled.
    Messenger<bool>::Broadcast(Key::FamilyMsg_MsgBox_ExpelGroupMember, false);
    EXPECT_EQ(panel->ExpelMemberId(), -1);
}

TEST_F(FamilyWindowTest, TheBuildingsWindowShowsOwnedFundsFirstAndATopLevelAsTheTop) {
    FoundFive();
    const Ref<Family> family = FamilyManager::Instance().SelfFamily;
    // BuildingLv counts from 0 while the main page's object names count from 1: index 0 is the
    // hall, shown there as building_1. Index 1 is the warehouse, for which 5 is the top level.
    family->BuildingLv[0] = 2;
    family->BuildingLv[1] = 5;
    family->FamilyWood = 50;
    Open("UIFamilyBuilding");
    RunFrames(2);
    EXPECT_EQ(TextOf("Info/Name"), "議事廳");
    EXPECT_EQ(TextOf("Money/Value"), "1200/1000") << "owned first, needed second";
    EXPECT_EQ(TextOf("Wood/Value"), "50/200");
    EXPECT_EQ(TextOf("Upgrade/Label"), "升級");
    EXPECT_TRUE(IsShown("Info/NotMax"));
    TakePicture("family-buildings");

    Tap("Tabs/1");
    RunFrames(2);
    EXPECT_EQ(TextOf("Info/Name"), "倉庫");
    EXPECT_TRUE(IsShown("Info/Max"));
    EXPECT_FALSE(IsShown("Info/NotMax"));
    EXPECT_EQ(TextOf("Next/Text"), "已達最高等級");
    EXPECT_FALSE(Get<WidgetButton>("Info/Upgrade")->IsEnabled());
}

TEST_F(FamilyWindowTest, ALevelGainedRunsTheBarToItsEndAndOnFromEmpty) {
    FoundFive();
    FamilyManager::Instance().SelfFamily->BuildingLv[4] = 3;
    const Ref<UIFamilyMilitaryHouse> window = Open("UIFamilyMilitary").Cast<UIFamilyMilitaryHouse>();
    const auto report = [](int32_t level, int32_t exp) {
        const Ref<FamilyMilitarySkillData> skill = New<FamilyMilitarySkillData>();
        skill->skillId = 1;
        skill->skillLevel = level;
        skill->skillExp = exp;
        Messenger<Dictionary<int32_t, Ref<FamilyMilitarySkillData>>>::Broadcast(Key::FamilyMsg_ShowCultivateInfo,
                                                                                {{1, skill}});
    };
    EXPECT_FALSE(IsShown("Root/Info")) << "nothing shows before the server's answer";
    report(2, 240);
    RunFrames(2);
    EXPECT_EQ(window->SelectedSkill(), 1);
    EXPECT_FLOAT_EQ(window->ShownFill(), 0.8f) << "the first answer fills the bar at once";
    EXPECT_EQ(TextOf("Exp/Value"), "240/300");
    EXPECT_EQ(TextOf("Info/Level/Value"), "2");
    TakePicture("family-military");

    // Level 2 needs 300 and level 3 needs 400, so the bar goes from 240 / 300 = 0.8 to 40 / 400 =
    // 0.1. It must not simply run backwards, which would look like a loss.
    report(3, 40);
    std::vector<float> fills;
    // The aim has to change with the broadcast itself, or the loop would end before its first
    // frame and fills would stay empty. The cap of 60 frames turns a bar that never arrives into a
    // failed check instead of an endless loop.
    for (int32_t frame = 0; frame < 60 && window->ShownFill() != window->AimedFill(); ++frame) {
        RunFrames(1);
        fills.push_back(window->ShownFill());
    }
    EXPECT_FLOAT_EQ(window->ShownFill(), 0.1f);
    // The comparison is exact, so the bar has to stand at full for a frame and not merely pass
    // close to it.
    EXPECT_TRUE(std::ranges::find(fills, 1.0f) != fills.end()) << "the bar reached its end first";
    EXPECT_EQ(TextOf("Exp/Value"), "40/400");
}

}  // namespace
