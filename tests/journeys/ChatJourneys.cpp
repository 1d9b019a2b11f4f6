#include "base/Format.h"
#include "base/Text.h"
#include "chat/ChatManager.h"
#include "chat/RedPacketMgr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "net/records/ChatRecords.h"
#include "sandbox/features/Chat.h"
#include "sandbox/features/Family.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Relations.h"
#include "sandbox/features/TextFilter.h"
#include "social/KRelationList.h"
#include "social/family/FamilyManager.h"
#include "support/game/PlayTest.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using namespace Chat;

constexpr int32_t kWorld = static_cast<int32_t>(eChatChannel::World);

/// Pixels of ink that a word or a mark leaves on a button.
constexpr int32_t kInkOfAMark = 20;

/// How many pixels of the middle half of that area of the picture are much darker than most of it, as the ink of a word
/// or a mark on a button, beside the button's own face.
int32_t InkIn(const Texture& picture, const Rect& area) {
    std::vector<float> lightness;
    for (auto y = static_cast<int32_t>(area.y + area.height / 4); y < area.y + area.height * 3 / 4; ++y)
        for (auto x = static_cast<int32_t>(area.x + area.width / 4); x < area.x + area.width * 3 / 4; ++x) {
            const Color pixel = picture.GetPixel(x, y);
            lightness.push_back(0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b);
        }
    if (lightness.empty()) return 0;
    std::vector<float> sorted = lightness;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float face = sorted[sorted.size() / 2];
    return static_cast<int32_t>(std::ranges::count_if(lightness, [&](float light) { return light < face * 0.6f; }));
}

/// Two clients on one sandbox, and what the chat manager holds of their lines.
class ChatLinesTest : public PlayTest {
protected:
    static bool WorldHas(const std::string& sender, const std::string& text) {
        ChatManager::ChatList lines;
        ChatManager::Instance().GetChat(kWorld, lines);
        for (const Ref<ChatInfo>& line : lines)
            if (line->Target == sender && line->ChatContent == text) return true;
        return false;
    }
};

/// The same two, as players: through the strip, the chat window, the friends window and the windows that make links.
class ChatWindowsTest : public ChatLinesTest {
protected:
    static constexpr std::string_view kStrip = "QuickChat/Strip/Clip/Label";
    static constexpr std::string_view kField = "Chat/Area/Root/Input/Keyboard/Field";
    static constexpr double kSlideSeconds = 0.6;

    void OpenChat() {
        Tap("QuickChat/Strip");
        Await("the chat window", [&] { return IsShown(kField) && CanTouch(Get(kField)); });
        RunSeconds(kSlideSeconds);
    }

    /// The link panel, once it has slid in.
    void OpenLinks() {
        Tap("showChatLinkBtn");
        RunSeconds(kSlideSeconds);
    }

    void Say(const std::string& text) {
        TypeInto(kField, text);
        Tap("sendChatBtn");
    }

    /// The texts of the window's lines, oldest first.
    std::vector<std::string> Lines() {
        std::vector<std::string> texts;
        for (const Ref<WidgetLabel>& label :
             Get("dragObject/View/Items")->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content") texts.push_back(label->Text());
        return texts;
    }

    bool WindowShows(const std::string& piece) {
        const std::vector<std::string> texts = Lines();
        return std::ranges::any_of(texts, [&](const std::string& text) { return Text::Contains(text, piece); });
    }

    void OpenRedPackets() {
        OpenLinks();
        Tap("linkBtn_8");
        AwaitShown("UIRedPacket/Form/Give");
    }

    /// The label of the newest line that shows `piece`.
    Ref<SceneObject> LineWith(const std::string& piece) {
        Ref<SceneObject> found;
        for (const Ref<WidgetLabel>& label :
             Get("dragObject/View/Items")->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content" && Text::Contains(label->Text(), piece)) found = label->Owner();
        if (!found) throw StateError(Format("No chat line shows {0}", piece));
        return found;
    }

    /// Taps a line's text where it prints the second character of `piece`.
    void TapLink(const std::string& piece) {
        const Ref<WidgetLabel> label = LineWith(piece)->GetComponent<WidgetLabel>();
        const size_t second =
            label->Text().find(piece) + Text::Encode(std::u32string(1, Text::Decode(piece).front())).size();
        Tap(TouchRouter::LocalToScreen(label->Owner(), label->CaretPosition(static_cast<int32_t>(second))));
    }

    /// The cell of the link panel that offers the own item of that name.
    Ref<SceneObject> ItemCell(const std::string& name) {
        for (const Ref<SceneObject>& cell : Get("ChatOperation/Slide/View/Props")->Children())
            if (const std::optional<uint32_t> id = TryParse<uint32_t>(Text::Split(cell->Name(), '_').Last()))
                if (const Ref<Item> item = ItemManager::Instance().GetItemByID(*id); item && item->info->szName == name)
                    return cell;
        throw StateError(Format("The link panel offers no {0}", name));
    }

    /// The friends window, on the conversation with a friend.
    void OpenConversation(const std::string& name) {
        Tap("好友");
        AwaitShown("UIRelations/Frame/Close");
        if (!Text::Contains(TextOf("Conversation/Partner"), name)) Tap("friend_" + name);
        Await("the conversation", [&] { return Text::Contains(TextOf("Conversation/Partner"), name); });
    }

    bool ConversationShows(const std::string& piece) {
        for (const Ref<WidgetLabel>& label :
             Get("Communicate/dragObject/View/Items")->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content" && Text::Contains(label->Text(), piece)) return true;
        return false;
    }

    uint32_t RoleId(const std::string& name) const {
        for (const sandbox::Session* player : servers.game.Players())
            if (player->role->name == name) return player->role->id;
        throw StateError(Format("{0} is not in the world", name));
    }

    static Ref<Npc> other(const std::string& name) {
        return NpcManager::Instance().GetNpcByName(name, NpcKind::Player);
    }

    /// Types a line into the conversation of the friends window and sends it.
    void SayInConversation(const std::string& text) {
        TypeInto("Communicate/Input/Keyboard/Field", text);
        Tap("Communicate/Input/Keyboard/sendChatBtn");
    }

    /// The chat window, on its page of private lines.
    void OpenPrivateLines() {
        OpenChat();
        Tap("channel_-1");
        RunSeconds(kSlideSeconds);
    }

    bool StripShows(const std::string& sender, const std::string& text) {
        const std::string strip = TextOf(kStrip);
        return Text::Contains(strip, sender) && Text::Contains(strip, text);
    }
};

JOURNEY(ChatWindowsTest, ChatLinesReachTheirListeners) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        sandbox::MakeFriends(servers, RoleId("流螢"), RoleId("聽風"));
        ChatManager& chat = ChatManager::Instance();
        OpenChat();
        Tap(Format("channel_{0}", kWorld));
        Say("大家好  ");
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
        OpenConversation("流螢");
        SayInConversation("只給你看");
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

JOURNEY(ChatWindowsTest, Chat) {
    constexpr double kWorldWait = 6;
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        sandbox::MakeFriends(servers, RoleId("流螢"), RoleId("聽風"));
        // A step aside, so that the other sees the bubble over this head apart from its own.
        PushStick({1, 0}, 0.6);
        OpenChat();
        Say("大家好");
        Await("the own line in the window", [&] { return WindowShows("大家好"); });
        EXPECT_TRUE(ShowsText("流螢"));
        Await("the other's world line", [&] { return WindowShows("有人在嗎"); });
        EXPECT_TRUE(ShowsText("聽風"));

        RunSeconds(kWorldWait);
        OpenLinks();
        Tap("linkBtn_2");
        Tap(ItemCell("青鋒劍"));
        Tap("sendChatBtn");
        Await("the own item line", [&] { return WindowShows("青鋒劍"); });

        // Somewhere else, so that the place in the link is a walk away; the chat comes down for the walk.
        Tap("chatArrowBtn");
        RunSeconds(kSlideSeconds);
        PushStick({1, -0.3f}, 1.2);
        const Vector3 there = own()->GetPosition();
        OpenChat();
        RunSeconds(kWorldWait);
        OpenLinks();
        Tap("linkBtn_4");
        Tap("sendChatBtn");
        Await("the own place line", [&] { return WindowShows("青山村("); });
        Await(
            "the other beside", [&] { return glm::distance(other("聽風")->GetPosition(), there) < 2; }, 60);

        Tap("chatArrowBtn");
        OpenConversation("聽風");
        TypeInto("Communicate/Input/Keyboard/Field", "只給你看");
        Tap("Communicate/Input/Keyboard/sendChatBtn");
        Await("the own private line", [&] { return ConversationShows("只給你看"); });
        // The other quits, starts again, and says so.
        Await(
            "the other's return", [&] { return WorldHas("聽風", "我回來了"); }, 120);
        RunSeconds(2);
    };
    // The second player's first start, which ends by going back to the login window.
    const auto firstStartOfTheSecond = [&] {
        EnterAs("聽風", "流螢");
        Await("the line in the strip", [&] { return StripShows("流螢", "大家好"); });
        RunSeconds(0.5);
        TakePicture("chat-strip-and-bubble");
        OpenChat();
        Await("the line in the window", [&] { return WindowShows("大家好"); });
        EXPECT_TRUE(ShowsText("流螢"));
        Say("有人在嗎");
        Await("the own line in the window", [&] { return WindowShows("有人在嗎"); });

        Await("the item line", [&] { return WindowShows("青鋒劍"); });
        TapLink("青鋒劍");
        AwaitShown("UITips/ItemTip");
        EXPECT_TRUE(Text::Contains(TextOf("ItemTip/Frame/Plaque/Title"), "青鋒劍"));
        TakePicture("chat-item-tip");
        Tap("ItemTip/Frame/Close");

        Await("the place line", [&] { return WindowShows("青山村("); });
        TapLink("青山村(");
        const Vector3 sender = other("流螢")->GetPosition();
        Await(
            "the walk to the place", [&] { return glm::distance(own()->GetPosition(), sender) < 2; }, 60);

        Tap("chatArrowBtn");
        Await("the private line", [] { return ChatManager::Instance().GetPrivateChatReviewNum("流螢") == 1; });
        EXPECT_TRUE(IsShown("Friends/Tip")) << "the friends button shows that a private line waits";
        EXPECT_FALSE(WorldHas("流螢", "只給你看"));
        LogOut();
    };
    const auto second = [&] {
        PlayEarlierRun(firstStartOfTheSecond);
        StartClient();
        host->sdk->userId = "聽風";
        ReachRoleWindow();
        Tap("ChoosePage/Enter");
        AwaitMap(kVillage);
        AwaitEntryEnd();
        // A stored conversation counts nothing as unread.
        EXPECT_FALSE(ChatManager::Instance().HasNotReadPrivateChat());
        OpenConversation("流螢");
        Await("the private line, from the history", [&] { return ConversationShows("只給你看"); });
        TakePicture("chat-private-history");
        Tap("UIRelations/Frame/Close");
        OpenChat();
        Say("我回來了");
        Await("the own return line", [&] { return WindowShows("我回來了"); });
        RunSeconds(4);
    };
    PlayTogether(first, second);
}

JOURNEY(ChatWindowsTest, PrivateLineFromMenu) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        const Ref<Npc> peer = other("聽風");
        Await("the other a step aside", [&] { return glm::distance(peer->GetPosition(), own()->GetPosition()) > 2; });
        RunSeconds(1);
        OpenPlayerMenu("聽風");
        Tap("發送訊息");
        AwaitShown("Communicate/Input/Keyboard/Field");
        EXPECT_EQ(TextOf("Conversation/Partner"), "與 聽風 交談");
        EXPECT_FALSE(IsShown("Conversation/Unfriend")) << "no friend yet";
        SayInConversation("路過打個招呼");
        Await("the own private line", [&] { return ConversationShows("路過打個招呼"); });
        Await(
            "the other's answer", [&] { return ConversationShows("你好呀"); }, 60);
        TakePicture("chat-private-from-menu");
        Tap("UIRelations/Frame/Close");
        RunSeconds(2);
    };
    // Not a friend of the sender: he reads the line where the friends button's mark leads him, and answers there.
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        // A step aside, so that the other can tap him.
        Input::Inject(InputEvent::KeyChange{Key::D, true});
        RunSeconds(0.6);
        Input::Inject(InputEvent::KeyChange{Key::D, false});
        Await(
            "the mark of a private line", [&] { return IsShown("Friends/Tip"); }, 60);
        Tap("好友");
        AwaitShown("UIRelations/Frame/Close");
        AwaitShown("friend_流螢");
        EXPECT_EQ(TextOf("friend_流螢/State"), "陌生人");
        EXPECT_EQ(TextOf("Conversation/Partner"), "與 流螢 交談");
        Await("the line in the conversation", [&] { return ConversationShows("路過打個招呼"); });
        EXPECT_FALSE(IsShown("Conversation/Unfriend")) << "no friend";
        RunSeconds(0.5);
        TakePicture("chat-private-stranger");
        SayInConversation("你好呀");
        Await("the own answer", [&] { return ConversationShows("你好呀"); });
        Tap("UIRelations/Frame/Close");
        EXPECT_FALSE(IsShown("Friends/Tip")) << "the line was read";
        OpenPrivateLines();
        Await("both lines among the private ones",
              [&] { return WindowShows("路過打個招呼") && WindowShows("你好呀"); });
        EXPECT_FALSE(WorldHas("流螢", "路過打個招呼"));
        RunSeconds(4);
    };
    PlayTogether(first, second);
}

JOURNEY(ChatWindowsTest, PrivateLineToATraveller) {
    EnterAs("流螢", "石青");
    AwaitEntryEnd();
    OpenPlayerMenu("石青");
    Tap("發送訊息");
    AwaitShown("Communicate/Input/Keyboard/Field");
    EXPECT_EQ(TextOf("Conversation/Partner"), "與 石青 交談");
    SayInConversation("你好，我是新來的。");
    Await("the own private line", [&] { return ConversationShows("你好，我是新來的。"); });
    Await("his answer", [&] { return ConversationShows("找我有事嗎"); });
    RunSeconds(0.5);
    TakePicture("chat-private-traveller");
    SayInConversation("想找人一起打野豬。");
    Await("his second answer", [&] { return ConversationShows("要一起來嗎"); });
    Tap("UIRelations/Frame/Close");
    EXPECT_FALSE(IsShown("Friends/Tip")) << "his lines were read as they came";

    OpenPrivateLines();
    Await("the conversation among the private lines",
          [&] { return WindowShows("你好，我是新來的。") && WindowShows("找我有事嗎") && WindowShows("要一起來嗎"); });
    EXPECT_TRUE(ShowsText("點一下私聊訊息，就能回覆對方")) << "the window names nobody to send to";
    RunSeconds(0.5);
    const Ref<Texture> privateLines = TakePicture("chat-private-lines");
    // Its send button takes no touch, with nobody to send to, but still shows what it is for.
    EXPECT_GT(InkIn(*privateLines, ScreenRect("Chat/Area/Root/Input/Keyboard/sendChatBtn")), kInkOfAMark);
    // The window's own buttons keep to its frame, clear of the frame of the target beside it, and the target's whole
    // name reads beside the window: nothing of the window lies over its first character.
    for (const char* button : {"chatCloseBtn", "chatSetBtn"}) {
        EXPECT_GE(Apart(ScreenRect(button), ScreenRect("MainCenter/Top/Target")), kSeenApart) << button;
        EXPECT_LE(ScreenRect(button).Max().x, ScreenRect("Chat/Area/Root/ContentBg").Max().x) << button;
    }
    EXPECT_EQ(TextOf("Target/Name"), "石青");
    const Rect name = ScreenRect("Target/Name");
    const Ref<SceneObject> overName = TouchRouter::HitTest({name.Min().x + 1, name.Center().y}).object;
    EXPECT_FALSE(overName && overName->IsWithin(Get("UIMain/Chat"))) << "covered by " << overName->Path();
    // A tap on one of his lines answers him.
    Tap(LineWith("要一起來嗎"));
    AwaitShown("Communicate/Input/Keyboard/Field");
    EXPECT_EQ(TextOf("Conversation/Partner"), "與 石青 交談");
    Tap("UIRelations/Frame/Close");

    // A line to a friend who is not in the world does not reach him, and says so.
    const sandbox::Role& absent = servers.roles.Add(sandbox::Role{.account = "nobody", .name = "黑風"});
    sandbox::MakeFriends(servers, RoleId("流螢"), absent.id);
    OpenConversation("黑風");
    SayInConversation("在嗎？");
    AwaitTip("黑風不在線上，訊息沒有送達。");
    RunSeconds(1);
    EXPECT_FALSE(ConversationShows("在嗎？"));

    // His answer while another conversation is open marks his row, which is no friend's.
    Tap("friend_石青");
    Await("his conversation", [&] { return Text::Contains(TextOf("Conversation/Partner"), "石青"); });
    SayInConversation("那就走吧。");
    Await("the own line", [&] { return ConversationShows("那就走吧。"); });
    Tap("friend_黑風");
    Await("the other conversation", [&] { return Text::Contains(TextOf("Conversation/Partner"), "黑風"); });
    AwaitShown("friend_石青/Unread");
    EXPECT_EQ(TextOf("friend_石青/State"), "陌生人");
    EXPECT_FALSE(IsShown("friend_黑風/Unread"));
    RunSeconds(0.5);
    TakePicture("chat-private-stranger-unread");
    Tap("friend_石青");
    Await("his answer, read", [&] { return ConversationShows("回頭見"); });
    EXPECT_FALSE(IsShown("friend_石青/Unread"));
}

JOURNEY(ChatWindowsTest, ChatFilter) {
    // The world channel lets a player speak once in five seconds.
    constexpr double kWorldWait = 6;
    // The keyword list is looked at once a minute.
    constexpr double kKeywordRefresh = 61;
    const auto first = [&] {
        servers.web.Fail("/moderation", 503);
        EnterAs("流螢", "聽風");
        OpenChat();
        Say("你這個笨蛋");
        Await("the line masked by the word list", [&] { return WindowShows("你這個**"); });
        EXPECT_FALSE(WindowShows("笨蛋"));

        servers.web.Fail("/moderation", 0);
        RunSeconds(kWorldWait);
        Say("詐騙集團來了");
        Await("the rejected line", [&] { return WindowShows("#&*%"); });
        EXPECT_FALSE(WindowShows("集團"));

        sandbox::PublishKeywords(servers.game, {"便宜元寶"});
        RunSeconds(kKeywordRefresh);
        Say("換詞了");
        Await("the other's line after the keyword", [&] { return WindowShows("收到了嗎"); });
        EXPECT_FALSE(WindowShows("便宜元寶"));
        Tap("chatArrowBtn");
        Await("the strip", [&] { return StripShows("聽風", "收到了嗎"); });
        EXPECT_FALSE(Text::Contains(TextOf(kStrip), "便宜元寶"));

        // On the blacklist, through the friends window.
        Tap("好友");
        AwaitShown("UIRelations/Frame/Close");
        TypeInto("UIRelations/NameInput", "聽風");
        Tap("拉黑");
        Await("the blacklisted sender", [] {
            return Relations::KRelationList::Instance().HasRelation(
                KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_BLACKLIST, "聽風");
        });
        Tap("UIRelations/Frame/Close");
        OpenChat();
        RunSeconds(kWorldWait);
        Say("拉黑了");
        Await("the own line", [&] { return WindowShows("拉黑了"); });
        const size_t sent = servers.game.Count(C2SProto::c2s_chat);
        // The other's next line, with its copy for the chat log.
        Await("the other's line at the server", [&] { return servers.game.Count(C2SProto::c2s_chat) >= sent + 2; });
        RunSeconds(1);
        EXPECT_FALSE(WindowShows("看得到我嗎"));
        Tap("chatArrowBtn");
        Await("the strip", [&] { return IsShown(kStrip); });
        EXPECT_FALSE(Text::Contains(TextOf(kStrip), "看得到我嗎"));
        RunSeconds(2);
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        OpenChat();
        Await("the masked line", [&] { return WindowShows("你這個**"); });
        Await("the rejected line", [&] { return WindowShows("#&*%"); });
        Await(
            "word of the new keyword", [&] { return WindowShows("換詞了"); }, kKeywordRefresh + 30);
        Say("便宜元寶快來買");
        RunSeconds(kWorldWait);
        Say("收到了嗎");
        Await("the own last line", [&] { return WindowShows("收到了嗎"); });
        Await(
            "word of the blacklist", [&] { return WindowShows("拉黑了"); }, 60);
        RunSeconds(kWorldWait);
        Say("看得到我嗎");
        Await("the own line", [&] { return WindowShows("看得到我嗎"); });
        RunSeconds(6);
    };
    PlayTogether(first, second);
}

JOURNEY(ChatWindowsTest, RedPacket) {
    EnterWorld("流螢");
    sandbox::SetChatFamily(servers.game, session().role->id, 1);
    AwaitEntryEnd();
    OpenChat();
    OpenRedPackets();
    TypeInto("UIRedPacket/Form/Wish", "家族興旺");
    Tap("發紅包");
    Await("the marquee", [&] { return ShowsText("【流螢】<redp>家族興旺"); });
    Await("the packet in the list", [&] { return IsShown("Packet_1/Open"); });
    TakePicture("chat-redpacket-window");
    Tap("發紅包");
    AwaitTip("發得太快了");
    EXPECT_EQ(std::ranges::count(servers.game.ScriptCalls("RedPacketCmd"), "CreatePacket",
                                 [](const nlohmann::json& call) { return call.at(0).get<std::string>(); }),
              1);

    // Opening it takes a share.
    Tap("Packet_1/Open");
    Await("the opened packet", [&] { return TextOf("Packet_1/State") == "已領取"; });
    ASSERT_FALSE(RedPacketMgr::Instance().mRedPacketGots.IsEmpty());
    EXPECT_GT(RedPacketMgr::Instance().GetPacketGotData(false)->gotMoney, 0);

    Tap("UIRedPacket/Frame/Close");
    Tap("channel_4");
    Await("the family line", [&] { return WindowShows("家族興旺"); });
    TakePicture("chat-redpacket");
}

/// The game grants a red packet for the tenth level; its holder hands it out to his family, and another member opens
/// it.
class GameRedPacketTest : public ChatWindowsTest {
protected:
    static constexpr std::string_view kHolder = "流螢";
    static constexpr std::string_view kMember = "聽風";
    /// What the levels from the first to the tenth take: the fights of an afternoon.
    static constexpr int64_t kExperienceToTen = 16500;
    static constexpr std::string_view kWish = "恭喜流螢升上10級";
    /// A hundred coins for each level, in five shares.
    static constexpr int32_t kShare = 1000 / 5;

    void EnterTheFamily(std::string_view name, std::string_view other) {
        EnterAs(name, other);
        AwaitEntryEnd();
        Await("the family", [] { return FamilyManager::HaveFamily(); });
    }

    size_t Calls(std::string_view command) {
        return std::ranges::count(servers.game.ScriptCalls("RedPacketCmd"), command,
                                  [](const nlohmann::json& call) { return call.at(0).get<std::string>(); });
    }

    void Hold() {
        EnterAs(kHolder, kMember);
        AwaitEntryEnd();
        Await("the member's session", [&] { return servers.game.Players().size() == 2; });
        const uint32_t family =
            sandbox::FoundFamily(servers.game, servers.roles, sessionOf(kHolder).role->id, "青山盟");
        sandbox::JoinFamily(servers.game, servers.roles, sessionOf(kMember).role->id, family);
        Await("the family", [] { return FamilyManager::HaveFamily(); });

        sandbox::GrantExperience(world(), sessionOf(kHolder), kExperienceToTen);
        Await("the granted packet", [] {
            const Ref<RedPacketMgr::RedPacketData> packet = RedPacketMgr::Instance().GetNextReceiveRedPacket(false);
            return packet && packet->redPacketFrom == RedPacketMgr::eRedPacketFrom::System;
        });
        const Ref<RedPacketMgr::RedPacketData> granted = RedPacketMgr::Instance().GetNextReceiveRedPacket(false);
        EXPECT_EQ(granted->redPacketState, static_cast<int32_t>(RedPacketMgr::eRedPacketState::UnSend));
        EXPECT_EQ(granted->redPacketCustomType, RedPacketMgr::eCustomRedPacketType::System);
        EXPECT_EQ(granted->totalMoney, 1000);

        OpenChat();
        OpenRedPackets();
        Await("the packet to hand out", [&] { return IsShown("Packet_1/HandOut"); });
        EXPECT_EQ(TextOf("Packet_1/Wish"), kWish);
        EXPECT_EQ(TextOf("Packet_1/State"), "可發放");
        EXPECT_FALSE(IsShown("Packet_1/Open"));
        TakePicture("chat-redpacket-granted");

        // What he holds is not his to open before he hands it out.
        RedPacketMgr& packets = RedPacketMgr::Instance();
        packets.C2SOpenRedPacket(granted->key);
        Await("the refusal", [&] { return !packets.mRedPacketGots.IsEmpty(); });
        const Ref<RedPacketMgr::RedPacketGotData> refusal = packets.GetPacketGotData(true);
        EXPECT_NE(refusal->errorCode, 0);
        EXPECT_EQ(refusal->gotMoney, 0);
        EXPECT_EQ(TextOf("Packet_1/State"), "可發放");

        Tap("Packet_1/HandOut");
        Await("the packet handed out", [&] { return TextOf("Packet_1/State") == "可領取"; });
        EXPECT_FALSE(IsShown("Packet_1/HandOut"));
        EXPECT_EQ(Calls("SendSystemPacket"), 1u);
        Await(
            "the member's opening", [&] { return Calls("OpenPacket") == 2; }, 120);
        RunSeconds(8);
    }

    void Open() {
        EnterTheFamily(kMember, kHolder);
        OpenChat();
        Tap("channel_4");
        Await(
            "the packet in the family channel", [&] { return WindowShows(std::string(kWish)); }, 120);
        TapLink(std::string(kWish));
        Await("the share", [] { return !RedPacketMgr::Instance().mRedPacketGots.IsEmpty(); });
        EXPECT_EQ(RedPacketMgr::Instance().GetPacketGotData(false)->gotMoney, kShare);
        OpenRedPackets();
        Await("the opened packet", [&] { return TextOf("Packet_1/State") == "已領取"; });
        EXPECT_EQ(TextOf("Packet_1/Sender"), kHolder);
        TakePicture("chat-redpacket-opened");
    }
};

JOURNEY(GameRedPacketTest, GameRedPacket) {
    PlayTogether([&] { Hold(); }, [&] { Open(); });
}

}  // namespace

// A page shows its newest lines when chosen, wherever the page before it was scrolled to; and the traveller's first
// answer sends a newcomer to the elder where he stands.
JOURNEY(ChatWindowsTest, PrivateLinesAfterAScrolledPage) {
    EnterAs("流螢", "柳如煙");
    AwaitEntryEnd();
    OpenPlayerMenu("柳如煙");
    Tap("發送訊息");
    AwaitShown("Communicate/Input/Keyboard/Field");
    SayInConversation("你好，我是新來的。");
    Await("her answer", [&] { return ConversationShows("陳伯就在井邊"); });
    Tap("UIRelations/Frame/Close");
    OpenChat();
    Tap("channel_3");
    for (int32_t line = 0; line < 12; ++line) {
        Say(Format("第 {0} 句", line));
        RunSeconds(6);
    }
    Await("the world's lines", [&] { return WindowShows("第 11 句"); });
    // The player reads back a few lines.
    Drag("dragObject", {0, -200}, 20);
    RunSeconds(2);
    TakePicture("chat-world-scrolled");
    Tap("channel_-1");
    RunSeconds(1);
    TakePicture("chat-private-after-scrolled");
    EXPECT_TRUE(CanTouch(LineWith("你好，我是新來的。")) && CanTouch(LineWith("陳伯就在井邊")))
        << "the private lines are out of the page's view";
}
