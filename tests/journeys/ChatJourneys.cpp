#include "chat/ChatManager.h"
#include "net/records/ChatRecords.h"
#include "support/game/PlayTest.h"
#include "world/npc/NpcManager.h"

namespace {

using namespace Chat;

constexpr int32_t kWorld = static_cast<int32_t>(eChatChannel::World);
constexpr int32_t kPrivate = static_cast<int32_t>(eChatChannel::Private);

/// Two clients on one sandbox, each saying its lines through the chat manager.
class ChatLinesTest : public PlayTest {
protected:
    void EnterAs(const std::string& name, const std::string& other) {
        StartClient();
        host->sdk->userId = name;
        CreateRole(name);
        Tap("ChoosePage/Enter");
        AwaitMap(kVillage);
        Await(
            "the other player",
            [&] { return static_cast<bool>(NpcManager::Instance().GetNpcByName(other, NpcKind::Player)); }, 60);
    }

    static bool WorldHas(const std::string& sender, const std::string& text) {
        ChatManager::ChatList lines;
        ChatManager::Instance().GetChat(kWorld, lines);
        for (const Ref<ChatInfo>& line : lines)
            if (line->Target == sender && line->ChatContent == text) return true;
        return false;
    }
};

JOURNEY(ChatLinesTest, ChatLinesReachTheirListeners) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        ChatManager& chat = ChatManager::Instance();
        EXPECT_TRUE(chat.SendChat(kWorld, "", "大家好  ", {}));
        Await("the own world line", [] { return WorldHas("流螢", "大家好"); });
        Await("the other's whisper", [&] { return chat.GetPrivateChatReviewNum("聽風") == 1; });
        EXPECT_TRUE(chat.HasNotReadPrivateChat());
        const ChatManager::ChatList whisper = chat.GetPrivateChatData("聽風");
        ASSERT_EQ(whisper.Count(), 1);
        EXPECT_EQ(whisper[0]->ChatContent, "只給你看");
        EXPECT_EQ(whisper[0]->ChatType, eChatType::OneToSelf);
        EXPECT_FALSE(WorldHas("聽風", "只給你看"));
        // The server saw one line for the world, one private line, and a log copy of each.
        Await("both lines at the server", [&] { return servers.game.Count(C2SProto::c2s_chat) >= 4; });
        RunSeconds(2);
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        ChatManager& chat = ChatManager::Instance();
        Await("the world line", [] { return WorldHas("流螢", "大家好"); });
        EXPECT_TRUE(chat.SendChat(kPrivate, "流螢:", "只給你看", {}));
        Await("the echo of the whisper", [&] { return chat.GetPrivateChatOriginalData("流螢").Count() == 1; });
        const Ref<ChatInfo> echo = chat.GetPrivateChatOriginalData("流螢")[0];
        EXPECT_EQ(echo->ChatType, eChatType::SelfToOne);
        EXPECT_EQ(echo->ChatContent, "只給你看");
        // An own line raises no unread count.
        EXPECT_EQ(chat.GetPrivateChatReviewNum("流螢"), 0);
        EXPECT_EQ(chat.HistoryInput().Last()->mDisplayStr, "只給你看");
        RunSeconds(4);
    };
    PlayTogether(first, second);
}

}  // namespace
