/*
 * Drives the chat window, its link panel and the private panel through taps, direct calls and
 * Messenger broadcasts, then checks what shows, where it sits and what goes out. The fixture
 * listens for offered links and screen tips and stores them in arrival order, so tests compare
 * their counts and last entries. Movement takes time, so a test runs frames or seconds before it
 * reads a position or an active state. Scripts and manager data that shape a window are set before
 * it opens, except where a test is about a later change. The private panel's fixture builds on the
 * first one and puts its panel in a plain window frame.
 */
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChat.h"
#include "chat/windows/UIChatInputModule.h"
#include "chat/windows/UIChatItemBase.h"
#include "chat/windows/UIChatOperation.h"
#include "chat/windows/UICommunicate.h"
#include "core/MessengerKeyDefine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "lua/LuaScriptMgr.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamMgr.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/ScreenInfo.h"
#include "ui/UIEvents.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/player/Player.h"

using namespace MessengerKeyDefine;

namespace {

using LinkRef = Ref<Chat::ChatInputLinkInfo>;

/// The chat window of the main screen and the private panel, over the sample's chat script.
class ChatPanelsTest : public WindowTest {
protected:
    // The agent and the bundles must be in place before any window is created, because the tests
    // resolve their prefabs from them. The two frames let the new components start before the
    // listeners are added.
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        const Ref<SceneObject> node = SceneObject::Create("chatbubble");
        node->KeepAcrossScenes();
        node->AddComponent<ChatBubbleMgr>()->LoadBubbleBundle();
        OpenBundle("ui/uimain");
        OpenBundle("ui/uirelations");
        // The lines' cards show the senders' heads in their frames.
        OpenBundle("ui/headportraitframe");
        node->AddComponent<HeadPortraitMgr>()->LoadHeadFrameBundle();
        RunFrames(2);
        // Both listeners only append. Tests can therefore tell "nothing new happened" from an
        // unchanged count, and read the newest tip with back().
        Messenger<LinkRef>::AddListener(Key_AddChatLink, [this](LinkRef link) { offered.push_back(link); });
        Messenger<std::string>::AddListener(Key_PushScreenTips, [this](std::string tip) { tips.push_back(tip); });
    }

    // Leaves the window shown and at rest, so a test can tap at once. It has to be called before
    // chat or links is used, since both are set here.
    void OpenChatWindow() {
        const Ref<SceneObject> left = SceneObject::Create("LeftBottom", windows.Root->Owner());
        const ScreenInfo& screen = ScreenInfo::Instance();
        // The root's origin is taken as the middle of the screen, so half the size, negated, gives
        // the lower left corner: a 1280 by 720 screen gives (-640, -360). The division is on
        // integers and drops a half pixel.
        left->GetTransform()->SetLocalPosition({static_cast<float>(-screen.GetUIFullScreenWidth() / 2),
                                                static_cast<float>(-screen.GetUIFullScreenHeight() / 2), 0});
        chat = Instantiate(Bundle::Resolve<SceneObject>("ui/UIMain/Chat"), left)->GetComponent<UIChat>();
        // The link panel starts inactive, so a search that skipped hidden objects would not find
        // it.
        links = chat->Owner()->GetComponentInChildren<UIChatOperation>(Hidden::Include);
        RunFrames(3);
        // The flag says whether to hide, so false asks the window to show. The wait after it
        // covers the slide.
        Messenger<bool>::Broadcast(Key_HideMainChat, false);
        RunSeconds(0.4);
    }

    // Height of the moving chat area: 0 when it is down, MoveAreaTweenPosition.y while the link
    // panel holds it up.
    float AreaY() const { return chat->MoveAreaTweener->GetTransform()->LocalPosition().y; }
    std::string Input() const { return chat->ChatInputModule->TextInput->Value(); }

    /// Takes what the windows send.
    Ref<DovNetAgent> agent;
    Ref<UIChat> chat;
    Ref<UIChatOperation> links;
    std::vector<LinkRef> offered;
    std::vector<std::string> tips;
};

// Walks through the panel in one session, so each count of offered links builds on the taps before
// it. The number on a button is not the link type it sends: linkBtn_3 gives type 2, linkBtn_4 type
// 3 and linkBtn_10 type 4.
TEST_F(ChatPanelsTest, TheLinkPanelOffersEachKindAndSendsAnExpressionAtOnce) {
    OpenChatWindow();
    ASSERT_TRUE(links);
    EXPECT_FALSE(links->Owner()->Active());
    Tap("showChatLinkBtn");
    RunSeconds(0.4);
    ASSERT_TRUE(links->IsShown());
    EXPECT_EQ(AreaY(), chat->MoveAreaTweenPosition.y);
    for (int32_t kind = 1; kind <= 11; ++kind) EXPECT_TRUE(Find(Format("linkBtn_{0}", kind))) << kind;
    EXPECT_EQ(TextOf("linkBtn_2"), "物品");
    EXPECT_EQ(links->SelectedLink(), 1);

    // An expression goes out as a message of its own, package and expression two bytes each; it never enters the input.
    Tap("expitem_1_2");
    ASSERT_EQ(offered.size(), 1U);
    // The item's name carries the values: expitem_1_2 is package 1, expression 2. After three 0xFF
    // bytes and the type 10 they follow low byte first, as 1, 0 and 2, 0.
    EXPECT_EQ(offered[0]->GetBytes(), (Bytes{0xFF, 0xFF, 0xFF, 10, 1, 0, 2, 0}));
    EXPECT_EQ(Input(), "");
    RunFrames(2);
    TakePicture("ChatLinkPanel");

    // The own name goes into the input; kinds that show no list leave the selection as it was.
    Tap("linkBtn_3");
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_EQ(offered[1]->linkType, 2);
    EXPECT_EQ(Input(), offered[1]->ToString());
    EXPECT_EQ(links->SelectedLink(), 1);
    Tap("linkBtn_4");
    ASSERT_EQ(offered.size(), 3U);
    EXPECT_EQ(offered[2]->linkType, 3);
    EXPECT_EQ(offered[2]->dataList.Count(), 4);

    // Outside a team there is nothing to invite to.
    Tap("linkBtn_10");
    EXPECT_EQ(offered.size(), 3U);
    EXPECT_EQ(tips.back(), "你還沒有加入隊伍");
    EXPECT_EQ(links->SelectedLink(), 1);

    // In a team, the invitation goes out at once: a link of its own, with no fields.
    TeamMgr::Instance().Teammates.Add(New<Teammate>());
    Tap("linkBtn_10");
    ASSERT_EQ(offered.size(), 4U);
    EXPECT_EQ(offered[3]->GetBytes(), (Bytes{0xFF, 0xFF, 0xFF, 4}));
    EXPECT_EQ(links->SelectedLink(), 1);

    // Any window that opens takes the panel down, and the chat area with it.
    Messenger<std::string>::Broadcast(Key_UIOpened, "UIBag");
    RunSeconds(0.4);
    EXPECT_FALSE(links->IsShown());
    EXPECT_FALSE(links->Owner()->Active());
    EXPECT_EQ(AreaY(), 0);
    EXPECT_TRUE(chat->IsShown());
}

TEST_F(ChatPanelsTest, RecentInputsAreListedNewestFirstAndChosenAgain) {
    ChatManager& manager = ChatManager::Instance();
    // Added from oldest to newest before the window opens. The list turns them round: history_01
    // is 四, history_02 三, history_03 二 and history_04 一.
    for (const char* text : {"一", "二", "三", "四"}) manager.AddInputHistory(text, {});
    OpenChatWindow();
    Tap("showChatLinkBtn");
    RunSeconds(0.4);
    Tap("linkBtn_5");
    EXPECT_EQ(links->SelectedLink(), 5);
    // Choosing a kind with a list replaces the one on show, so the expression buttons can no
    // longer be found.
    EXPECT_FALSE(Find("expitem_1_1"));
    List<std::string> names;
    // Names are read in the grid's arranged order, which checks the layout as well as the set of
    // buttons.
    for (const Ref<Transform>& button : links->HistoryGrid->ArrangedChildren()) names.Add(button->Owner()->Name());
    EXPECT_EQ(names, (List<std::string>{"history_01", "history_02", "history_03", "history_04"}));
    EXPECT_EQ(TextOf("history_01"), "四");
    Tap("history_03");
    EXPECT_EQ(Input(), "二");
}

TEST_F(ChatPanelsTest, AClickOffersOnlyWhatItsNameNames) {
    OpenChatWindow();
    // With a single entry only number 1 is valid, so history_0 and history_2 below lie just
    // outside the range on either side.
    ChatManager::Instance().AddInputHistory("你好", {});
    // Hands the panel a bare object with nothing but a name. This reaches names that no button on
    // screen carries, and shows that the handler works from the name alone.
    const auto click = [&](const std::string& name) {
        const Ref<SceneObject> clicked = SceneObject::Create(name);
        links->OnClickEvent(clicked);
        DestroyNow(clicked);
    };
    // Pieces that are not numbers, and things that are not there, offer nothing.
    for (const char* name :
         {"item_abc", "item_12345", "history_0", "history_2", "history_x", "stall_5", "linkBtn_", "other_1"})
        click(name);
    EXPECT_TRUE(offered.empty());
    // A look that the wardrobe does not hold still goes out, at level 0.
    click("wardrobeItem_77_3");
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(offered[0]->linkType, 7);
    const Bytes bytes = offered[0]->GetBytes();
    // 77 and 3 come from the name, each as four bytes with the low byte first, and the last 0 is
    // the level. The two bytes after that are checked only through the total of 15.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13), (Bytes{0xFF, 0xFF, 0xFF, 7, 77, 0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(bytes.size(), 15U);
    // A minus sign still makes a number: -4 is written as four bytes in two's complement, FC FF FF
    // FF, and 9 follows as 9, 0, 0, 0.
    click("petItem_-4_9");
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_EQ(offered[1]->GetBytes(), (Bytes{0xFF, 0xFF, 0xFF, 14, 0xFC, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}));
}

TEST_F(ChatPanelsTest, TheScriptsSpecialItemIsNeverOffered) {
    OpenChatWindow();
    // The four ones match the index the script names first, so this item is the special one until
    // the script changes.
    ASSERT_TRUE(ItemManager::Instance().Add(ViewOf(901, ItemIndex{1, 1, 1, 1})));
    const auto click = [&](const std::string& name) {
        const Ref<SceneObject> clicked = SceneObject::Create(name);
        links->OnClickEvent(clicked);
        DestroyNow(clicked);
    };
    // Sets the index in the running script, after the window is open. The table text is passed as
    // an argument, so its braces are not taken for placeholders.
    const auto special = [](std::string_view index) {
        LuaScriptMgr::Instance()->DoString(Format("ClientEvent.GMIndex = {0}", index));
    };
    special("{nGenre = 1, nDetailType = 1, nParticular = 1, nLevel = 1}");
    click("item_901");
    // Only the script changes here; the checks that follow still concern the first click. The same
    // item then goes out on the second click, so the panel has to compare against the current
    // index and not one kept from opening.
    special("{nGenre = 99, nDetailType = 1, nParticular = 1, nLevel = 1}");
    EXPECT_TRUE(offered.empty());
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "ex silentio Plutus!");
    click("item_901");
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(offered[0]->linkType, 1);
}

TEST_F(ChatPanelsTest, TheLinkPanelSpansTheScreenFromItsContentArea) {
    OpenChatWindow();
    Tap("showChatLinkBtn");
    RunSeconds(0.4);
    const Vector3 at = links->ContentPivot->GetTransform()->LocalPosition();
    // The content runs from its own left edge to 80 short of the window's width, and the arrow
    // sits 60 beyond its end. For example, with a width of 1280 and a left edge at 100, the
    // content is 1100 wide and the arrow is at 1260.
    const int32_t width = UIChatOperation::WindowWidth() - static_cast<int32_t>(at.x) - 80;
    EXPECT_EQ(links->ContentPivot->Width(), width);
    EXPECT_EQ(links->RightArrow->GetTransform()->LocalPosition().x, at.x + static_cast<float>(width) + 60);
    const Ref<Panel> clip = links->ScrollView->GetPanel();
    // In the clip region z is the width and w the height. Both must follow the content area, or
    // the lists would be cut off too early or drawn past its edge.
    EXPECT_EQ(clip->clipRegion.z, static_cast<float>(width));
    EXPECT_EQ(clip->clipRegion.w, static_cast<float>(links->ContentPivot->Height()));
    // The lists keep their places relative to one another whatever the scroll did since.
    const Vector3 history = links->HistoryGrid->GetTransform()->LocalPosition();
    EXPECT_EQ(links->PropGrid->GetTransform()->LocalPosition().x, history.x - 68);
    EXPECT_EQ(history.y, 70);
    EXPECT_EQ(links->ExpressionGrid->GetTransform()->LocalPosition(), Vector3(history.x - 83, -32, 0));
}

TEST_F(ChatPanelsTest, TheSendButtonCountsTheCoolDownInWholeSecondsUp) {
    OpenChatWindow();
    const Ref<Chat::ChatChannelInfo> world = ChatManager::Instance().GetChatChannelInfo(chat->SelectedChannel());
    ASSERT_TRUE(world);
    world->SendCdTime = 5;
    const Ref<WidgetLabel> label = chat->ChatInputModule->KeyBoardSendBtnLabel;
    for (const auto& [left, shown] : {std::pair{4.3f, "5秒"}, {0.2f, "1秒"}, {0.0f, "發送"}}) {
        // Sets the last send so that exactly the wanted time remains: with a cool-down of 5 and
        // 4.3 left, it lies 0.7 seconds back. Part of a second counts as a whole one, so 4.3 shows
        // 5 and 0.2 shows 1, and the button's own word returns only at 0.
        world->LastSendTime = Time::Now() - world->SendCdTime + left;
        chat->RefreshSendCdTime();
        EXPECT_EQ(label->Text(), shown) << left;
    }
}

TEST_F(ChatPanelsTest, ALinkSentOnItsOwnWaitsOnlyAfterItsKindWasSent) {
    OpenChatWindow();
    // The run must be younger than the interval. Otherwise the first send would pass even if a
    // kind that was never sent were treated as sent at time zero.
    ASSERT_LT(Time::Real(), UIChatInputModule::DirectSendLinkSendInterval);
    UIChatInputModule& module = *chat->ChatInputModule;
    const auto face = [] {
        return Chat::ChatLinkProcess::Instance().MakeLinkInfo(10, {Any(int16_t{1}), Any(int16_t{2})});
    };
    // A channel without a description takes a link as sent, which is all the wait counts.
    constexpr int32_t kUnlisted = 77;
    const std::string wait = "表情發得太快了，請{0}秒後再試";

    // Early in the run, the first expression goes at once; a second one waits the rest of the interval.
    module.SendChatLink(kUnlisted, "", face());
    // The streamed tip is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(tips.empty()) << tips.front();
    RunSeconds(10.2);
    module.SendChatLink(kUnlisted, "", face());
    ASSERT_EQ(tips.size(), 1U);
    // The wait ends about 15 seconds after the first send, so some 4.8 seconds remain here and 4
    // is shown. This text drops the fraction, unlike the send button, which rounds up.
    EXPECT_EQ(tips.back(), Format(wait, 4));
    RunSeconds(4.7);
    module.SendChatLink(kUnlisted, "", face());
    // Only about a tenth of a second is left, yet the tip says 1 and not 0.
    EXPECT_EQ(tips.back(), Format(wait, 1));
    RunSeconds(0.2);
    module.SendChatLink(kUnlisted, "", face());
    // No new tip means the link went out. A refused try does not restart the wait, since this send
    // passes 15.1 seconds after the first one and not after the last refusal.
    EXPECT_EQ(tips.size(), 2U);
}

TEST_F(ChatPanelsTest, ADynamicChannelTakesItsReplacedTabAtTheNextShowing) {
    // The script's channel list must be replaced before the window opens and builds its tabs from
    // it. Channel 11 is dynamic and names 4 as the one it replaces.
    RunScript(R"(
function ChatManager:GetChatChannelInfo()
  return {
    {nChannelId = 3, szDisplayName = "世界", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = true},
    {nChannelId = 4, szDisplayName = "家族", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = true},
    {nChannelId = 11, szDisplayName = "同盟", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel",
     bAllowInput = true, bDynChannel = true, nReplaceChannel = 4},
  }
end
)");
    OpenChatWindow();
    EXPECT_EQ(chat->SelectedChannel(), 3);
    // Being listed in the script is not enough: a dynamic channel has no tab until it is added to
    // the manager.
    EXPECT_FALSE(Find("channel_11"));
    Tap("channel_4");
    EXPECT_EQ(chat->SelectedChannel(), 4);
    Messenger<bool>::Broadcast(Key_HideMainChat, true);
    RunSeconds(0.4);

    // Added while the window is hidden, so the tabs are rebuilt when it shows again. The name
    // given here wins over the script's 同盟.
    ChatManager::Instance().AddDynChannel(11, "盟軍");
    Messenger<bool>::Broadcast(Key_HideMainChat, false);
    RunSeconds(0.4);
    EXPECT_FALSE(Find("channel_4"));
    EXPECT_EQ(TextOf("channel_11"), "盟軍");
    // The channel selected before the hide has lost its tab, so the selection falls back to the
    // first one.
    EXPECT_EQ(chat->SelectedChannel(), 3);
}

TEST_F(ChatPanelsTest, TheAnchorChannelMakesRoomForItsControls) {
    RunScript(R"(
function ChatManager:GetChatChannelInfo()
  return {
    {nChannelId = 3, szDisplayName = "世界", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = true},
    {nChannelId = -2, szDisplayName = "主播", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = true},
  }
end
)");
    OpenChatWindow();
    const int32_t height = ScreenInfo::Instance().GetUIFullScreenHeight();
    UIChatInputModule& module = *chat->ChatInputModule;
    // The display area is the screen height less a fixed margin, 104 normally and 218 on the
    // anchor channel. On a height of 720 that is 616 and 502.
    EXPECT_EQ(module.DisplayAreaHeight(), height - 104);
    EXPECT_FALSE(chat->AnchorObj->Active());
    Tap("channel_-2");
    EXPECT_EQ(module.DisplayAreaHeight(), height - 218);
    // The clip height has to change with the area, or lines would be drawn under the anchor's
    // controls.
    EXPECT_EQ(module.ChatContentPanel->clipRegion.w, static_cast<float>(height - 218));
    EXPECT_TRUE(chat->AnchorObj->Active());
    // Leaving the channel must undo both changes, the height and the controls.
    Tap("channel_3");
    EXPECT_EQ(module.DisplayAreaHeight(), height - 104);
    EXPECT_FALSE(chat->AnchorObj->Active());
}

TEST_F(ChatPanelsTest, AHideRequestLowersTheAreaBeforeTheWindowSlidesOut) {
    OpenChatWindow();
    Tap("showChatLinkBtn");
    RunSeconds(0.4);
    Messenger<bool>::Broadcast(Key_HideMainChat, true);
    // Hiding runs in two steps. By now the link panel is gone and the area is down; the window
    // itself needs the second wait to slide out, and only then is its root switched off.
    RunSeconds(0.35);
    EXPECT_EQ(AreaY(), 0);
    EXPECT_FALSE(links->IsShown());
    RunSeconds(0.4);
    EXPECT_FALSE(chat->IsShown());
    EXPECT_FALSE(chat->RootObj->Active());
}

// The panel rests at y -245 when hidden and at 0 when shown. IsShown turns true only once it has
// arrived, so during the slide the object is active but not yet shown.
TEST_F(ChatPanelsTest, TheLinkPanelTurnsBackMidSlideAndTakesOnlyTheRestOfTheWay) {
    OpenChatWindow();
    const auto slideY = [&] { return links->Tweener->GetTransform()->LocalPosition().y; };
    Messenger<bool>::Broadcast(Key_HideChatLink, false);
    RunSeconds(0.15);
    ASSERT_TRUE(links->Owner()->Active());
    EXPECT_FALSE(links->IsShown());
    const float halfway = slideY();
    EXPECT_GT(halfway, -245);
    EXPECT_LT(halfway, 0);
    // Asked again while still on the way in: it keeps going.
    Messenger<bool>::Broadcast(Key_HideChatLink, false);
    EXPECT_TRUE(links->Tweener->IsPlaying());
    // Turned back, it goes down from where it is, in the time that distance takes.
    Messenger<bool>::Broadcast(Key_HideChatLink, true);
    RunSeconds(static_cast<double>(-halfway / 245 * 0.3f) + 0.06);
    EXPECT_EQ(slideY(), -245);
    EXPECT_FALSE(links->IsShown());
    EXPECT_FALSE(links->Owner()->Active());
    // Hidden and still, a hide changes nothing.
    Messenger<bool>::Broadcast(Key_HideChatLink, true);
    RunFrames(2);
    EXPECT_FALSE(links->Owner()->Active());
    EXPECT_FALSE(links->IsShown());
}

TEST_F(ChatPanelsTest, TheSettingsChooseWhatTheStripShowsAndWhichVoicesPlay) {
    ChatManager& manager = ChatManager::Instance();
    ASSERT_TRUE(manager.CanDisplayChatMsg(3));
    Open("UIChatSet");
    EXPECT_EQ(TextOf("UIChatSet/Frame/Plaque/Title"), "聊天設定");
    Tap("Strip_3");
    EXPECT_FALSE(manager.CanDisplayChatMsg(3));
    EXPECT_TRUE(manager.CanDisplayChatMsg(2));
    // The starting value is read and not assumed, so the check holds whichever way the setting
    // stands: one tap must flip it.
    const bool voice = manager.AutoPlayIM(4);
    Tap("Voice_4");
    EXPECT_NE(manager.AutoPlayIM(4), voice);
    TakePicture("ChatSettings");
    Tap("UIChatSet/Frame/Close");
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIChatSet"));
}

/// The private panel on its own, framed as the relations window frames it.
class PrivatePanelTest : public ChatPanelsTest {
protected:
    void OpenConversation(const std::string& peer) {
        const Ref<SceneObject> window = Instantiate(BuiltIn::Load<SceneObject>("Theme/Window"), windows.Root->Owner());
        const Ref<SceneObject> frame = window->Find("Frame");
        frame->GetComponent<WidgetSprite>()->SetSize(760, 700);
        window->Find("Frame/Plaque/Title")->GetComponent<WidgetLabel>()->SetText("好友");
        communicate = Instantiate(Bundle::Resolve<SceneObject>("ui/UIRelations/Communicate"), frame)
                          ->GetComponent<UICommunicate>();
        RunFrames(2);
        // The target is set only after two frames, so that the panel's components have started.
        // The next two let the conversation's lines be built and laid out.
        communicate->SetTarget(peer);
        RunFrames(2);
    }

    // Feeds a line to the manager as if the server had sent it, without going through the network.
    void Whisper(const std::string& from, uint32_t roleId, const std::string& text) {
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        message.set_some_one(from);
        message.set_role_id(roleId);
        message.set_bubble_id(1);
        // The text carries a closing zero byte. It is built by count because appending the literal
        // "\0" would add nothing: a C string ends at its first zero.
        message.set_sever_msgs(text + std::string(1, '\0'));
        ChatManager::Instance().AddChat(message);
    }

    // Reads the labels as they are drawn, so the texts include their colour codes.
    List<std::string> Lines() const {
        List<std::string> texts;
        for (const Ref<UIChatItemBase>& item : communicate->ChatInputModule->UseItems())
            texts.Add(item->ChatContentLabel->Text());
        return texts;
    }

    Ref<UICommunicate> communicate;
};

TEST_F(PrivatePanelTest, ShowsTheConversationAndClearsItsUnreadCount) {
    Whisper("阿青", 31, "明天一起去山寨嗎？");
    Whisper("阿青", 31, "我在村口等你");
    ChatManager& manager = ChatManager::Instance();
    ASSERT_EQ(manager.GetPrivateChatReviewNum("阿青"), 2);
    // The first line is from an earlier day: it carries the date, the second follows in the same minute.
    manager.GetPrivateChatOriginalData("阿青").First()->CreateTime = DateTime(2024, 5, 7, 9, 5, 0);
    int32_t counted = 0;
    // Added after both whispers, so the one count it sees comes from opening the conversation.
    Messenger<>::AddListener(Key_PrivateChatNumChange, [&] { ++counted; });
    OpenConversation("阿青");
    EXPECT_EQ(manager.GetPrivateChatReviewNum("阿青"), 0);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(Lines(), (List<std::string>{"[5f2b14]明天一起去山寨嗎？[-]", "[5f2b14]我在村口等你[-]"}));
    const List<Ref<UIChatItemBase>>& items = communicate->ChatInputModule->UseItems();
    const auto date = [](const Ref<UIChatItemBase>& item) {
        return static_cast<UIPrivateChatItem&>(*item).DateTimeLabel;
    };
    EXPECT_TRUE(date(items[0])->Owner()->Active());
    // Month and day are written without a leading zero, hour and minute with one.
    EXPECT_EQ(date(items[0])->Text(), "2024-5-7 09:05");
    EXPECT_TRUE(date(items[1])->Owner()->Active());

    // Another peer's line rebuilds the open conversation, which stays as it was.
    Whisper("小白", 32, "在嗎");
    EXPECT_EQ(Lines().Count(), 2);
    EXPECT_EQ(communicate->ChatInputModule->UseItems()[0], items[0]);

    // A name offered by the link panel goes into the input.
    Messenger<LinkRef>::Broadcast(Key_AddChatLink,
                                  Chat::ChatLinkProcess::Instance().MakeLinkInfo(2, {Any(std::string("小白"))}));
    // A type 2 link shows its name in square brackets, in the input as well.
    EXPECT_EQ(communicate->ChatInputModule->TextInput->Value(), "[小白]");
    TakePicture("PrivateChat");
}

TEST_F(PrivatePanelTest, ALinkPanelItBroughtUpGoesWhenItCloses) {
    OpenConversation("阿青");
    bool hidden = false;
    // Keeps the flag of the last request: true asks the link panel to hide, false to show.
    Messenger<bool>::AddListener(Key_HideChatLink, [&](bool hide) { hidden = hide; });
    Tap("Communicate/Input/showChatLinkBtn");
    EXPECT_FALSE(hidden);
    ASSERT_TRUE(communicate->ChatCloseBtn->Active());
    Tap("ChatCloseBtn");
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(communicate->ChatCloseBtn->Active());

    Tap("Communicate/Input/showChatLinkBtn");
    // Switching the object off skips the close button, so the hide request has to come from the
    // panel's own deactivation.
    communicate->Owner()->SetActive(false);
    EXPECT_TRUE(hidden);
}

}  // namespace
