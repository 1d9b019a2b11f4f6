/*
 * Drives the quick chat strip of the main screen through broadcast events and checks the text that
 * it then draws. Records come from the chat manager and reach the strip either by a hand-made
 * broadcast or through the manager's own AddChat. The expected texts carry the label's markup: a
 * channel tag, then a coloured sender name where there is one, then the coloured line. The strip
 * moves over time, so the sliding test has to run the clock between its steps and checks the
 * position, the active state and the text in turn.
 */
#include "chat/windows/UIQuickChat.h"

#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "engine/scene/Instantiate.h"
#include "support/game/WindowTest.h"
#include "widgets/text/WidgetLabel.h"

using namespace MessengerKeyDefine;

namespace {

/// The strip of the main screen, fed as the chat manager feeds it.
class QuickChatTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenBundle("ui/uimain");
        strip = Instantiate(Bundle::Resolve<SceneObject>("ui/UIMain/QuickChat"), windows.Root->Owner())
                    ->GetComponent<UIQuickChat>();
        RunFrames();
    }

    /// Announces a record as the chat manager does when it files one.
    void Say(int32_t channel, const std::string& sender, const std::string& text,
             Chat::eChatMsgType type = Chat::eChatMsgType::Normal) {
        const Ref<Chat::ChatInfo> info = ChatManager::Instance().GetChatInfo();
        info->ChatChannel = channel;
        info->Target = sender;
        info->ChatContent = text;
        info->ChatMsgType = type;
        // Filled for every type of message, though the expected texts show it only for a red
        // packet.
        info->Param = "恭喜發財";
        Announce(info);
    }

    // Sends the manager's own verdict on the channel along with the record, so a test picks what
    // is displayable by the channel number alone.
    static void Announce(const Ref<Chat::ChatInfo>& info) {
        ChatManager& chat = ChatManager::Instance();
        Messenger<Ref<Chat::ChatInfo>, Ref<Chat::ChatChannelInfo>, bool>::Broadcast(
            Key_NewChatInfo, info, chat.GetChatChannelInfo(info->ChatChannel),
            chat.CanDisplayChatMsg(info->ChatChannel));
    }

    std::string Text() const { return strip->QuickChatLabel->Text(); }
    float StripY() const { return strip->QuickChatObj->GetTransform()->LocalPosition().y; }

    Ref<UIQuickChat> strip;
};

TEST_F(QuickChatTest, KeepsTheLastThreeDisplayableLines) {
    EXPECT_EQ(Text(), "[ff7a5c]四下無人說話，來打個招呼吧。[-]");
    Say(3, "阿青", "一");
    Say(-1, "阿青", "悄悄話");
    Say(3, "小白", "二");
    Say(4, "", "三");
    // This reference keeps the record within reach after the strip has let go of it.
    const Ref<Chat::ChatInfo> oldest = strip->DisplayList().First().info;
    // The fourth displayable line pushes out the first, so 二, 三 and 四 stay. The line of channel 4
    // has no sender and shows neither a name nor a colon.
    Say(3, "阿青", "四");
    EXPECT_EQ(Text(),
              "<chl_3>[9fd6ff]小白[-]:[ffd36b]二[-]\n"
              "<chl_4>[8fc8ff]三[-]\n"
              "<chl_3>[9fd6ff]阿青[-]:[ffd36b]四[-]");
    // The copy that dropped out went back to the manager's pool, which hands it out again.
    EXPECT_EQ(oldest->ChatContent, "");
    EXPECT_EQ(strip->DisplayList().Count(), 3);

    RunFrames();
    TakePicture("QuickChat");

    // The switch redraws at once, with no new line needed.
    strip->SetOnlyShowLastChat(true);
    EXPECT_EQ(Text(), "<chl_3>[9fd6ff]阿青[-]:[ffd36b]四[-]");
}

TEST_F(QuickChatTest, AClearedChannelAddsNoLine) {
    const Ref<Chat::ChatInfo> info = ChatManager::Instance().GetChatInfo();
    info->ChatChannel = 3;
    info->Target = "阿青";
    info->ChatContent = "一";
    ASSERT_TRUE(ChatManager::Instance().AddChat(info));
    ChatManager::Instance().ClearChannelChatData(3);
    ChatManager::Instance().ClearChannelChatData(static_cast<int32_t>(Chat::eChatChannel::Count));
    // After the two clearings, an update for channel 4 with an empty text must leave the one filed
    // line as it is.
    Messenger<int32_t, std::string>::Broadcast(Key_UpdateChatChannel, 4, "");
    EXPECT_EQ(strip->DisplayList().Count(), 1);
    EXPECT_EQ(Text(), "<chl_3>[9fd6ff]阿青[-]:[ffd36b]一[-]");
}

TEST_F(QuickChatTest, ShowsARedPacketsWishAndTheSendersMarks) {
    Say(3, "阿青", "[url=OnRedPacketClick,7]紅包[/url]", Chat::eChatMsgType::RedPacket);
    // The link text of the content gives way to the packet mark and the wish from Param.
    EXPECT_EQ(Text(), "<chl_3>[9fd6ff]阿青[-]:[ffd36b]<redp>恭喜發財[-]");
    const Ref<Chat::ChatInfo> info = ChatManager::Instance().GetChatInfo();
    info->ChatChannel = 12;
    info->SwornPosition = 2;
    info->ChatContent = "好";
    // Set before the record is announced, so the red packet's line above is not part of the next
    // text.
    strip->SetOnlyShowLastChat(true);
    Announce(info);
    EXPECT_EQ(Text(), "<chl_12><bro_2>[FFFFFF]好[-]");
}

TEST_F(QuickChatTest, LeavesOutTheChannelsThatThePlayerKeepsOffTheMainScreen) {
    ChatManager& chat = ChatManager::Instance();
    const auto file = [&](int32_t channel, const std::string& text) {
        const Ref<Chat::ChatInfo> info = chat.GetChatInfo();
        info->ChatChannel = channel;
        info->Target = "阿青";
        info->ChatContent = text;
        // AddChat succeeds for the switched-off channel too: the setting keeps a line off the
        // strip, not out of the manager.
        ASSERT_TRUE(chat.AddChat(info));
    };
    chat.SaveQuickChatSetValue(4, false);
    file(4, "家族");
    file(3, "世界");
    EXPECT_EQ(Text(), "<chl_3>[9fd6ff]阿青[-]:[ffd36b]世界[-]");
    // Set on again, the channel's next line shows.
    chat.SaveQuickChatSetValue(4, true);
    file(4, "又來");
    // 世界 and 又來 make two; 家族, filed while the channel was off, is not brought back.
    EXPECT_EQ(strip->DisplayList().Count(), 2);
    EXPECT_EQ(strip->DisplayList().Last().info->ChatContent, "又來");
}

TEST_F(QuickChatTest, SlidesAwayForTheWindowAndBackWithTheNewestLines) {
    bool windowAsked = false;
    // Kept in a variable because RemoveListener needs the same callback again at the end, before
    // the local that it writes to is gone.
    const Callback<bool> onHideMainChat = [&](bool hide) { windowAsked = !hide; };
    Messenger<bool>::AddListener(Key_HideMainChat, onHideMainChat);
    strip->OnQuickChatClick();
    EXPECT_TRUE(windowAsked);
    RunSeconds(0.25);
    EXPECT_NEAR(StripY(), -75, 3);
    // A second tap while it slides does not turn it round.
    strip->OnQuickChatClick();
    // 0.55 seconds after the first tap the strip is gone, which it would not be had the second tap
    // reversed it.
    RunSeconds(0.3);
    EXPECT_FALSE(strip->QuickChatObj->Active());
    EXPECT_FALSE(strip->IsDisplayed());

    // Lines that come while it is away show when it is back.
    Say(3, "阿青", "回來了");
    EXPECT_EQ(Text(), "[ff7a5c]四下無人說話，來打個招呼吧。[-]");
    Messenger<bool>::Broadcast(Key_HideQuickChat, false);
    RunSeconds(0.1);
    // Asking to hide it again while it comes back turns it round.
    Messenger<bool>::Broadcast(Key_HideQuickChat, true);
    RunSeconds(0.2);
    Messenger<bool>::Broadcast(Key_HideQuickChat, false);
    RunSeconds(0.6);
    EXPECT_TRUE(strip->IsDisplayed());
    EXPECT_EQ(StripY(), 0);
    EXPECT_EQ(Text(), "<chl_3>[9fd6ff]阿青[-]:[ffd36b]回來了[-]");
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(strip->QuickChatLabel->Alpha(), 1);
    Messenger<bool>::RemoveListener(Key_HideMainChat, onHideMainChat);
}

}  // namespace
