#include "Figure.h"
#include "base/Format.h"
#include "base/Text.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChat.h"
#include "chat/windows/UIChatInputModule.h"
#include "chat/windows/UIChatItemBase.h"
#include "engine/Engine.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "sandbox/Session.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WorldStage.h"
#include "ui/ScreenInfo.h"
#include "ui/UIBase.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/WidgetRoot.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kLines = 1000;
constexpr int32_t kSettlingFrames = 200;
constexpr uint8_t kChannelChat = 33;
constexpr int32_t kWorld = static_cast<int32_t>(Chat::eChatChannel::World);

/// The main window with the chat window open on the world channel, and the world channel's lines as the server sends
/// them: one a frame, from a player nearby, each of its own text.
class Flood {
public:
    Flood() {
        StartInterface();
        mWorld.AddOwnPlayer();
        mWorld.AddPlayer(WorldStage::kOwnId + 1, WorldStage::kSquare + Vector2(2, 0));
        ChatManager::Instance().OnLoginEnd();
        // As at login: the lines' cards show the senders' heads in their frames, and their bubbles.
        const Ref<SceneObject> heads = SceneObject::Create("headportrait", mRoot->Owner());
        heads->AddComponent<HeadPortraitMgr>()->LoadHeadFrameBundle();
        const Ref<SceneObject> bubbles = SceneObject::Create("chatbubble", mRoot->Owner());
        bubbles->AddComponent<ChatBubbleMgr>()->LoadBubbleBundle();
        UIManager::Instance().OpenUI("UIMain");
        Settle();
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainChat, false);
        Settle();
        const Ref<UIBase> main = UIManager::Instance().GetUIByName("UIMain");
        mChat = main ? main->Owner()->GetComponentInChildren<UIChat>() : nullptr;
        if (!mChat || !mChat->IsShown() || mChat->SelectedChannel() != kWorld)
            throw StateError("The chat window is not open on the world channel");
        for (int32_t number = 0; number < kLines; ++number) mPackets.push_back(PacketOf(number));
        mLastText = LineText(kLines - 1);
        // Every line once, so that the queue is full and the window's items are all made.
        ReceiveAll();
    }

    /// The thousand lines, one a frame; throws unless the window shows the last of them.
    void ReceiveAll() {
        for (const Bytes& packet : mPackets) Receive(packet);
        const List<Ref<UIChatItemBase>>& items = mChat->ChatInputModule->UseItems();
        if (items.IsEmpty() || !Text::Contains(items.Last()->ChatContentLabel->Text(), mLastText))
            throw StateError("The window does not show the last line");
    }

private:
    static std::string LineText(int32_t number) { return Format("第{0}句：今晚村口見，記得帶上火把", number); }

    static Bytes PacketOf(int32_t number) {
        Kprotocol::CHAT_CHANNELCHAT_SYNC message;
        const Bytes content = Chat::ChatLinkProcess::Instance().GetChatData(LineText(number), {});
        message.set_some_one(Format("旅人{0}", WorldStage::kOwnId + 1));
        message.set_role_id(WorldStage::kOwnId + 1);
        message.set_channel_type(kWorld);
        message.set_level(12);
        message.set_bubble_id(1);
        message.set_sever_msgs(std::string(AsText(content)));
        message.set_sent_len(static_cast<int32_t>(content.size()));
        return sandbox::MessageRecord(S2CProto::s2c_extendchat, {kChannelChat}, &message);
    }

    void Receive(const Bytes& packet) {
        mWorld.Receive(packet);
        Step();
    }

    void Step() { mEngine.Step(static_cast<double>(Time::kFixedStep)); }

    void Settle() {
        for (int32_t frame = 0; frame < kSettlingFrames; ++frame) Step();
    }

    void StartInterface() {
        const auto camera = [&](std::string_view name) { return mRoot->Owner()->Find(name)->GetComponent<Camera>(); };
        mRoot->FitCameras();
        ScreenInfo::Instance().Init();
        UIManager& windows = UIManager::Instance();
        windows.InitUI(mRoot->GetTransform(), mRoot->font, camera("UICamera"), camera("TopCamera"),
                       camera("MeshCamera"));
        mRoot->StartRoutine(windows.LoadSharedAssets());
    }

    TemporaryFolder mData;
    Engine mEngine{{.contentPath = BuildFolders::Content(),
                    .dataPath = mData.Path(),
                    .display = EngineOptions::Display::OffScreen,
                    .sound = AudioOutput::Mode::Silent,
                    .steppedClock = New<SteppedClock>()}};
    WorldStage mWorld{[this] { Step(); }};
    Ref<WidgetRoot> mRoot = Instantiate(BuiltIn::Load<SceneObject>("Theme/Root"))->GetComponent<WidgetRoot>();
    std::vector<Bytes> mPackets;
    Ref<UIChat> mChat;
    std::string mLastText;
};

/// What a line costs the heap, from its record to the window's and the strip's items and the overhead bubble.
const Figure kFlood("chat.flood", 2, [] {
    Flood flood;
    return Allocations([&] { flood.ReceiveAll(); }) / kLines;
});

}  // namespace
