#include "base/Format.h"
#include "base/Text.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "data/StringsMgr.h"
#include "engine/input/Input.h"
#include "support/engine/BuildFolders.h"
#include "support/game/PlayTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"

namespace {

using namespace Chat;

constexpr int32_t kWorld = static_cast<int32_t>(eChatChannel::World);
constexpr std::string_view kTalkButton = "Chat/Area/Root/Input/Voice/recordBtn";
constexpr double kSlideSeconds = 0.6;
/// How long the talk button is held, and so the length of the message.
constexpr int32_t kSpeakingSeconds = 3;
/// The world channel lets a player speak every five seconds.
constexpr double kWorldWait = 6;
/// The bar of a message of that length: from 100 for none to 200 for half a minute.
constexpr int32_t kBarWidth = 110;

/// Two clients on one sandbox: one records voice messages with the talk button, the other hears them.
class VoiceMessageTest : public PlayTest {
protected:
    void OpenChat() {
        Tap("QuickChat/Strip");
        Await("the chat window", [&] { return IsShown("Chat/Area/Root/Input") && CanTouch(Get("Chat/Area/Root")); });
        RunSeconds(kSlideSeconds);
    }

    /// Types a line into the chat window's field, on the world's tab, and sends it.
    void SayToTheWorld(const std::string& text) {
        Tap(Format("channel_{0}", kWorld));
        TypeInto("Chat/Area/Root/Input/Keyboard/Field", text);
        Tap("sendChatBtn");
    }

    static ChatManager::ChatList VoiceLines() {
        ChatManager::ChatList lines;
        ChatManager::Instance().GetChat(kWorld, lines);
        ChatManager::ChatList voices;
        for (const Ref<ChatInfo>& line : lines)
            if (line->IsIM) voices.Add(line);
        return voices;
    }

    /// The bars of the voice lines that the window shows.
    std::vector<int32_t> Bars() {
        std::vector<int32_t> widths;
        for (const Ref<WidgetSprite>& sprite :
             Get("dragObject/View/Items")->GetComponentsInChildren<WidgetSprite>(Hidden::Skip))
            if (sprite->Owner()->Name() == "Voice") widths.push_back(sprite->Width());
        return widths;
    }

    Vector2 ScreenPointOf(std::string_view what) { return TouchRouter::LocalToScreen(Get(what), Vector2(0)); }

    /// The world channel's room of the messaging service is joined.
    static bool IsInTheWorldRoom() { return IMManager::Instance().IsRoomJoined(kWorld); }

    size_t VoicesSent() const {
        const std::vector<sandbox::WebService::Request> requests = servers.web.Received();
        return std::ranges::count_if(requests, [](const auto& request) { return request.path == "/im/voice"; });
    }
};

JOURNEY(VoiceMessageTest, VoiceMessage) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        // No microphone here: the sample's voice stands for it.
        host->messaging->usesMicrophone = false;
        host->messaging->voiceFile = (BuildFolders::Content().parent_path() / "generated-art/audio/Voice.wav").string();
        Await("the world's room", IsInTheWorldRoom);
        OpenChat();
        Await("the other's word", [] {
            ChatManager::ChatList lines;
            ChatManager::Instance().GetChat(kWorld, lines);
            return std::ranges::any_of(lines, [](const Ref<ChatInfo>& line) { return line->ChatContent == "請說"; });
        });
        Tap("Chat/Area/Root/Input/switchChatMode");
        AwaitShown(kTalkButton);

        const Vector2 button = ScreenPointOf(kTalkButton);
        Input::Inject(InputEvent::FingerDown{0, button});
        RunSeconds(kSpeakingSeconds / 2.0);
        EXPECT_TRUE(IsShown("IMTips/Recording")) << "the hint shows while the button is held";
        TakePicture("voice-recording");
        RunSeconds(kSpeakingSeconds / 2.0);
        Input::Inject(InputEvent::FingerUp{0, button});
        RunFrames();
        EXPECT_FALSE(IsShown("IMTips/Recording"));

        Await("the own voice line", [] { return VoiceLines().Count() == 1; });
        const Ref<ChatInfo> own = VoiceLines()[0];
        EXPECT_EQ(own->Target, "流螢");
        EXPECT_EQ(own->IMLength, kSpeakingSeconds);
        EXPECT_TRUE(own->IsIMRead);
        Await("its bar", [&] { return Bars() == std::vector<int32_t>{kBarWidth}; });
        TakePicture("voice-message-sent");

        // Let go far from the button: the message is thrown away.
        RunSeconds(kWorldWait);
        Input::Inject(InputEvent::FingerDown{0, button});
        RunSeconds(kSpeakingSeconds);
        EXPECT_TRUE(IsShown("IMTips/Recording")) << "the second message records too";
        Input::Inject(InputEvent::FingerMove{0, button + Vector2(0, -400)});
        RunFrames();
        Input::Inject(InputEvent::FingerUp{0, button + Vector2(0, -400)});
        RunSeconds(2);
        EXPECT_EQ(VoiceLines().Count(), 1);
        EXPECT_EQ(VoicesSent(), 1u);
        Await("the other's thanks", [] {
            ChatManager::ChatList lines;
            ChatManager::Instance().GetChat(kWorld, lines);
            return std::ranges::any_of(lines, [](const Ref<ChatInfo>& line) { return line->ChatContent == "聽到了"; });
        });
        RunSeconds(1);
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        Await("the world's room", IsInTheWorldRoom);
        OpenChat();
        // The world channel's voice messages play by themselves.
        Tap("showChatLinkBtn");
        RunSeconds(kSlideSeconds);
        Tap("linkBtn_11");
        AwaitShown("UIChatSet/Voice_3");
        Tap("UIChatSet/Voice_3");
        EXPECT_TRUE(ChatManager::Instance().AutoPlayIM(kWorld));
        Tap("UIChatSet/Frame/Close");
        SayToTheWorld("請說");

        Await("the other's voice line", [] { return VoiceLines().Count() == 1; });
        const Ref<ChatInfo> heard = VoiceLines()[0];
        EXPECT_EQ(heard->Target, "流螢");
        EXPECT_EQ(heard->IMLength, kSpeakingSeconds);
        Await("it plays by itself", [] { return ChatManager::Instance().PlayingAudioId() != 0; });
        EXPECT_TRUE(heard->IsIMRead);
        Await("its bar", [&] { return Bars() == std::vector<int32_t>{kBarWidth}; });
        TakePicture("voice-message-heard");
        Await("the end of the message", [] { return ChatManager::Instance().PlayingAudioId() == 0; });
        RunSeconds(kWorldWait);
        SayToTheWorld("聽到了");
        RunSeconds(2);
        EXPECT_EQ(VoiceLines().Count(), 1) << "the cancelled message never came";
    };
    PlayTogether(first, second);
}

JOURNEY(VoiceMessageTest, VoiceMessagesNeedTheMessagingService) {
    // An edition without the service's password cannot log in to it: the talk button says so.
    SetEditionSetting("IMPassword", "");
    EnterWorld();
    OpenChat();
    Tap("Chat/Area/Root/Input/switchChatMode");
    AwaitShown(kTalkButton);
    Hold(kTalkButton, 1);
    AwaitShown("MsgBox/Content");
    EXPECT_EQ(TextOf("MsgBox/Content"), StringsMgr::Get("ChatMsg_IMNotOpen"));
    EXPECT_FALSE(IsShown("IMTips/Recording"));
    const std::vector<sandbox::WebService::Request> requests = servers.web.Received();
    EXPECT_TRUE(std::ranges::none_of(requests, [](const auto& request) { return request.path.starts_with("/im/"); }));
}

}  // namespace
