/*
 * Drives the chat window, built from its bundle, against a small script that supplies the
 * channels. Lines go in through ChatManager, showing and hiding through Messenger broadcasts, and
 * the tests read back the labels on the window, so manager, tabs, list and input are checked
 * together. Sliding takes time, so a broadcast that shows or hides the window is followed by some
 * seconds of frames before its result is checked. The window is made in SetUp for each test, while
 * the manager and the link processor are reached as shared instances.
 */
#include "chat/windows/UIChat.h"

#include "base/Format.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatExpressionMgr.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChatBubbleItem.h"
#include "chat/windows/UIChatInputModule.h"
#include "chat/windows/UIChatItemBase.h"
#include "engine/scene/Instantiate.h"
#include "support/game/WindowTest.h"
#include "ui/ScreenInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

using namespace MessengerKeyDefine;

namespace {

/// The scripts' half of chat, as small as the window needs: three channels and a view over two of them, and a sender
/// row of name and level.
constexpr std::string_view kScriptTwin = R"(
ChatManager = {}
function ChatManager:GetChatChannelInfo()
  return {
    {nChannelId = 3, szDisplayName = "世界", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel",
     szChannelColor = "FFFFFF", szRoleNameColor = "00ffff", nCdTime = 5, bAllowInput = true, bShowChannelTag = false},
    {nChannelId = 2, szDisplayName = "隊伍", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = true},
    {nChannelId = 0, szDisplayName = "系統", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = false},
    {nChannelId = 10, szDisplayName = "綜合", szUnSelSpriteName = "chat_tab", szSelSpriteName = "chat_tab_sel", bAllowInput = false,
     nChannelMsgMask = (1 << (2 + 5)) | (1 << (3 + 5))},
  }
end
function ChatManager:AddChat(info) return true end
function ChatManager:CheckChatLimit(channel, target) return false, "" end
function ChatManager:CheckChannelCanUse(channel, target) return true end
function ChatManager:SetChatItemTitle(item, showTag)
  item.PlayerHeadInfo.NameLabel:SetText(item:GetDisplayName())
end
)";

class ChatWindowTest : public WindowTest {
protected:
    // The script and the bubble bundle are loaded before the window is made from its prefab, which
    // then gets three frames to start. Its parent sits at minus half the screen's size, the lower
    // left corner as measured from the centre: a screen of 1280 by 720 would give (-640, -360).
    void SetUp() override {
        WindowTest::SetUp();
        RunScript(kScriptTwin);
        const Ref<SceneObject> node = SceneObject::Create("chatbubble");
        node->KeepAcrossScenes();
        node->AddComponent<ChatBubbleMgr>()->LoadBubbleBundle();
        OpenBundle("ui/uimain");
        const Ref<SceneObject> left = SceneObject::Create("LeftBottom", windows.Root->Owner());
        const ScreenInfo& screen = ScreenInfo::Instance();
        left->GetTransform()->SetLocalPosition({static_cast<float>(-screen.GetUIFullScreenWidth() / 2),
                                                static_cast<float>(-screen.GetUIFullScreenHeight() / 2), 0});
        chat = Instantiate(Bundle::Resolve<SceneObject>("ui/UIMain/Chat"), left)->GetComponent<UIChat>();
        RunFrames(3);
    }

    // Fills the record before handing it over, since the channel decides where it is listed. A
    // shown window has the line as soon as AddChat returns, so callers check it without running
    // frames.
    Ref<Chat::ChatInfo> Say(int32_t channel, const std::string& sender, const std::string& text) {
        const Ref<Chat::ChatInfo> info = ChatManager::Instance().GetChatInfo();
        info->ChatChannel = channel;
        info->Target = sender;
        info->ChatContent = text;
        ChatManager::Instance().AddChat(info);
        return info;
    }

    // The key speaks of hiding, so false shows the window; 0.4 seconds let the slide come to its
    // end.
    void OpenChat() {
        Messenger<bool>::Broadcast(Key_HideMainChat, false);
        RunSeconds(0.4);
    }

    // Gives the texts as the labels hold them, colour tags included, in the order of the items in
    // use.
    List<std::string> Lines() const {
        List<std::string> texts;
        for (const Ref<UIChatItemBase>& item : chat->ChatInputModule->UseItems())
            texts.Add(item->ChatContentLabel->Text());
        return texts;
    }

    Ref<UIChat> chat;
};

TEST_F(ChatWindowTest, SlidesInWithTheWorldChannelAndItsLines) {
    Say(3, "阿青", "有人一起打山賊嗎？");
    EXPECT_FALSE(chat->IsShown());
    OpenChat();
    ASSERT_TRUE(chat->IsShown());
    EXPECT_EQ(chat->SelectedChannel(), 3);
    EXPECT_TRUE(Find("channel_2"));
    EXPECT_EQ(Lines(), (List<std::string>{"[5f2b14]有人一起打山賊嗎？[-]"}));

    // Lines that arrive while it is shown join the list; a line of another channel does not.
    Say(3, Player::me()->GetPlayerName(), "我來！");
    Say(2, "小白", "隊伍裡說");
    // Built by hand because Say sets no more than channel, sender and text; the expression's
    // fields have to be there before AddChat makes the row.
    const Ref<Chat::ChatInfo> smile = ChatManager::Instance().GetChatInfo();
    smile->ChatChannel = 3;
    smile->Target = "小白";
    smile->ChatContent = "[微笑]";
    smile->IsExpression = true;
    smile->EmoticonId = 1;
    smile->ExpressionData = ChatExpressionMgr::Instance().GetExpressionData(1, 1);
    ChatManager::Instance().AddChat(smile);
    EXPECT_EQ(Lines().Count(), 3);
    const Ref<UIChatItemBase> own = chat->ChatInputModule->UseItems()[1];
    EXPECT_TRUE(own->IsSelf());
    // An own line's bubble is mirrored through a negative x scale.
    EXPECT_LT(own->CurBubbleItem()->BubbleSprite->GetTransform()->LocalScale().x, 0);
    RunFrames(2);
    TakePicture("ChatWindow");

    // The system's channel allows no input.
    chat->SelectChannel(0);
    EXPECT_FALSE(chat->ChatInputObj->Active());
    EXPECT_TRUE(chat->CantInputTips->Active());
    EXPECT_TRUE(Lines().IsEmpty());

    Messenger<bool>::Broadcast(Key_HideMainChat, true);
    RunSeconds(0.4);
    EXPECT_FALSE(chat->IsShown());
    EXPECT_FALSE(chat->RootObj->Active());
}

TEST_F(ChatWindowTest, LinesThatCameWhileTheTabsWaitedShowAtTheNextShowing) {
    Say(3, "阿青", "第一句");
    OpenChat();
    Messenger<bool>::Broadcast(Key_HideMainChat, true);
    RunSeconds(0.4);
    // The tabs are rebuilt at the next showing, and the world keeps its tab.
    Messenger<>::Broadcast(Key_ChangeChatChannel);
    Say(3, "阿青", "第二句");
    OpenChat();
    EXPECT_EQ(Lines(), (List<std::string>{"[5f2b14]第一句[-]", "[5f2b14]第二句[-]"}));

    // Clearing every channel takes the lines down even while the tabs wait.
    Messenger<bool>::Broadcast(Key_HideMainChat, true);
    RunSeconds(0.4);
    Messenger<>::Broadcast(Key_ChangeChatChannel);
    ChatManager::Instance().Clear();
    // Checked before the window is shown again: the rows go during Clear, not at the next showing.
    EXPECT_TRUE(Lines().IsEmpty());
    OpenChat();
    EXPECT_TRUE(Lines().IsEmpty());
}

TEST_F(ChatWindowTest, AShownListHoldsWhatTheManagersViewOfItsChannelHolds) {
    // Wraps the manager's records in the colour tags of the labels, so that the two lists can be
    // compared entry by entry and in order.
    const auto view = [](int32_t channel) {
        List<Ref<Chat::ChatInfo>> records;
        ChatManager::Instance().GetChat(channel, records);
        List<std::string> texts;
        for (const Ref<Chat::ChatInfo>& info : records) texts.Add(Format("[5f2b14]{0}[-]", info->ChatContent));
        return texts;
    };
    OpenChat();
    // The thirty-first line of a channel takes the place of its oldest.
    for (int32_t line = 1; line <= 31; ++line) Say(3, "阿青", Format("w{0}", line));
    ASSERT_EQ(Lines().Count(), 30);
    EXPECT_EQ(Lines().First(), "[5f2b14]w2[-]");
    EXPECT_EQ(Lines().Last(), "[5f2b14]w31[-]");
    EXPECT_EQ(Lines(), view(3));

    // A view over two channels lists the thirty newest of both.
    chat->SelectChannel(10);
    for (int32_t line = 1; line <= 5; ++line) Say(2, "小白", Format("t{0}", line));
    // Channel 3 now holds w3 to w32 and channel 2 holds t1 to t5. Of these 35 the view keeps the
    // newest 30, so w3 to w7 stay out of it until channel 2 is cleared below.
    Say(3, "阿青", "w32");
    EXPECT_EQ(Lines().Count(), 30);
    EXPECT_EQ(Lines().Last(), "[5f2b14]w32[-]");
    EXPECT_EQ(Lines(), view(10));

    // A cleared channel's lines go, and the other's older lines come back in their place.
    ChatManager::Instance().ClearChannelChatData(2);
    EXPECT_EQ(Lines().Count(), 30);
    EXPECT_EQ(Lines().First(), "[5f2b14]w3[-]");
    EXPECT_EQ(Lines(), view(10));
}

TEST_F(ChatWindowTest, KeepsTheInputWithinTheContentLimit) {
    OpenChat();
    UIChatInputModule& module = *chat->ChatInputModule;
    // With its closing zero the content is 149 bytes; one more letter would make it 150, which is undone.
    const std::string fits(148, 'a');
    module.TextInput->SetValue(fits);
    EXPECT_EQ(module.TextInput->Value(), fits);
    module.TextInput->SetValue(fits + "b");
    EXPECT_EQ(module.TextInput->Value(), fits);
    // A result of zero drops the character: a line break is refused, while an accepted character
    // comes back unchanged, as at the end of this test.
    EXPECT_EQ(module.OnInputValidate("", 0, U'\n'), 0U);

    // Two links of one text; when one text is deleted the later link goes.
    module.ResetInput();
    Chat::ChatLinkProcess& links = Chat::ChatLinkProcess::Instance();
    // Alike in kind and text but two objects, so the last checks can tell which of them was kept.
    const Ref<Chat::ChatInputLinkInfo> first = links.MakeLinkInfo(2, {Any(std::string("阿青"))});
    const Ref<Chat::ChatInputLinkInfo> second = links.MakeLinkInfo(2, {Any(std::string("阿青"))});
    module.SetLinkToContent(first);
    module.SetLinkToContent(second);
    const std::string shown = first->ToString();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(module.TextInput->Value(), shown + shown);
    // Replaces the whole text at once, with one shown link fewer than before. Equal texts do not
    // tell which of the two was deleted, so the module keeps the link that was added first.
    module.TextInput->SetValue("你好" + shown);
    ASSERT_EQ(module.HeldLinks().Count(), 1);
    EXPECT_EQ(module.HeldLinks().First(), first);
    EXPECT_EQ(module.OnInputValidate("", 0, U'好'), U'好');
}

}  // namespace
