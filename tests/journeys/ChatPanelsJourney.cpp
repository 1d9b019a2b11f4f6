#include "base/Text.h"
#include "chat/ChatManager.h"
#include "chat/windows/UIChat.h"
#include "chat/windows/UIChatExpressionItem.h"
#include "chat/windows/UIChatOperation.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/tables/ItemTemplates.h"
#include "sandbox/features/Relations.h"
#include "social/KRelationList.h"
#include "support/game/PlayTest.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/NpcManager.h"

namespace {

/// A player puts links into world lines through the chat window's link panel.
class ChatPanelsTest : public PlayTest {
protected:
    static constexpr std::string_view kField = "Chat/Area/Root/Input/Keyboard/Field";
    /// The world channel lets a player speak once in five seconds.
    static constexpr double kWorldWait = 6;

    std::vector<std::string> Lines(std::string_view list = "dragObject/View/Items") {
        std::vector<std::string> texts;
        for (const Ref<WidgetLabel>& label : Get(list)->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content") texts.push_back(label->Text());
        return texts;
    }

    bool WindowShows(std::string_view piece) {
        const std::vector<std::string> texts = Lines();
        return std::ranges::any_of(texts, [&](const std::string& text) { return Text::Contains(text, piece); });
    }

    bool ConversationShows(std::string_view piece) {
        const std::vector<std::string> texts = Lines(kConversation);
        return std::ranges::any_of(texts, [&](const std::string& text) { return Text::Contains(text, piece); });
    }

    size_t ConversationExpressions() {
        size_t faces = 0;
        for (const Ref<UIChatExpressionItem>& face :
             Get(kConversation)->GetComponentsInChildren<UIChatExpressionItem>())
            faces += face->CurExpressionData ? 1 : 0;
        return faces;
    }

    void Talk(const std::string& text) {
        TypeInto("Communicate/Input/Keyboard/Field", text);
        Tap("Communicate/Input/Keyboard/sendChatBtn");
    }

    static bool IsFriend(const std::string& name) {
        return Relations::KRelationList::Instance().HasRelation(
            KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_BINDFRIEND, name);
    }

    static constexpr std::string_view kConversation = "Communicate/dragObject/View/Items";

    void AwaitFriendsLinks() {
        Await("the friends window's link panel",
              [&] { return Get<UIChatOperation>("ChatLinkBar/ChatOperation")->IsShown(); });
    }
    /// The main screen's link panel answers the same event beneath the friends window, so taps name this one.
    static constexpr std::string_view kFriendsFaces =
        "ChatLinkBar/ChatOperation/Slide/Viewport/View/Emoticon/Expressions";

    Ref<UIChatOperation> LinkPanel() { return Get("Chat")->GetComponentInChildren<UIChatOperation>(Hidden::Include); }

    void OpenLinks() {
        Tap("showChatLinkBtn");
        Await("the link panel", [&] { return IsShown("linkBtn_1") && LinkPanel()->IsShown(); });
    }
};

JOURNEY(ChatPanelsTest, ChatPanels) {
    StartClient();
    EnterWorld("流螢");
    AwaitMap(kVillage);
    Await("the strip", [&] { return CanTouch(Get("QuickChat/Strip")); });
    Tap("QuickChat/Strip");
    // The link panel raises the chat area only once the window has slid in.
    Await("the chat window", [&] { return Get("Chat")->GetComponent<UIChat>()->IsShown(); });
    OpenLinks();

    // An item of the bag, put into a line and sent.
    Tap("linkBtn_2");
    Await("the own items", [&] { return !LinkPanel()->PropItems().IsEmpty(); });
    RunSeconds(1);
    TakePicture("ChatLinkPanelItems");
    // The area rises above the link panel, but the tabs and the buttons at its top stay where a touch reaches them.
    for (const std::string_view top : {"綜合", "世界", "系統", "chatCloseBtn", "chatSetBtn"})
        EXPECT_TRUE(CanTouch(Get(top))) << top;
    const Ref<UIPropItem> cell = LinkPanel()->PropItems().First();
    const std::string itemName = cell->ItemInfo()->szName;
    Tap(cell->Owner());
    EXPECT_TRUE(Text::Contains(TextOf(kField), itemName));
    Tap("sendChatBtn");
    Await("the item's line", [&] { return WindowShows(itemName) && WindowShows("OnItemClick"); });

    // The own position.
    RunSeconds(kWorldWait);
    Tap("linkBtn_4");
    Tap("sendChatBtn");
    Await("the position's line", [&] { return WindowShows("OnPosClick"); });

    // An expression goes out as soon as it is tapped.
    RunSeconds(kWorldWait);
    Tap("linkBtn_1");
    Tap("expitem_1_3");
    Await("the expression", [&] {
        for (const Ref<UIChatExpressionItem>& face :
             Get("dragObject/View/Items")->GetComponentsInChildren<UIChatExpressionItem>())
            if (face->CurExpressionData) return true;
        return false;
    });
    RunSeconds(1);
    TakePicture("ChatLinkPanelInWorld");

    // A tap on the lines takes the panel down while the area is raised.
    Tap("Chat/Area/Root/dragObject");
    Await("the link panel gone", [&] { return !LinkPanel()->Owner()->Active(); });
    RunSeconds(1);
    TakePicture("ChatWithLinks");

    // A look of the own wardrobe, which the line lets others try on.
    RunSeconds(kWorldWait);
    OpenLinks();
    Tap("linkBtn_6");
    Await("the own looks", [&] { return !LinkPanel()->PropItems().IsEmpty(); });
    const Ref<UIPropItem> look = LinkPanel()->PropItems().First();
    EXPECT_TRUE(look->Owner()->Name().starts_with("wardrobeItem_"));
    Tap(look->Owner());
    Tap("sendChatBtn");
    Await("the look's line", [&] { return WindowShows("OnWardrobeClick"); });
}

/// Two friends talk in the friends window, one line and an expression each way.
JOURNEY(ChatPanelsTest, PrivateChatPanel) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        sandbox::MakeFriends(servers, servers.roles.Find("流螢")->id, servers.roles.Find("聽風")->id);
        Await("the friendship", [] { return IsFriend("聽風"); });
        Tap("Social/Friends");
        AwaitShown("friend_聽風");
        Tap("friend_聽風");
        Talk("晚上一起去打山賊嗎？");
        Await("the own line", [&] { return ConversationShows("晚上一起去打山賊嗎？"); });
        // The friends window has its own link panel; an expression goes to the friend at once.
        Tap("Communicate/Input/showChatLinkBtn");
        AwaitFriendsLinks();
        Tap(Format("{0}/expitem_1_2", kFriendsFaces));
        Await("the own expression", [&] { return ConversationExpressions() == 1; });
        Tap("ChatCloseBtn");
        Await(
            "the friend's answer", [&] { return ConversationShows("好啊，村口見"); }, 60);
        Await("the friend's expression", [&] { return ConversationExpressions() == 2; });
        EXPECT_EQ(ChatManager::Instance().GetPrivateChatReviewNum("聽風"), 0);
        RunSeconds(1);
        TakePicture("PrivateChatInRelations");
        RunSeconds(2);
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        Await(
            "the friend's lines waiting", [] { return ChatManager::Instance().GetPrivateChatReviewNum("流螢") == 2; },
            60);
        Tap("Social/Friends");
        AwaitShown("friend_流螢");
        Tap("friend_流螢");
        Await("the friend's line", [&] { return ConversationShows("晚上一起去打山賊嗎？"); });
        EXPECT_EQ(ConversationExpressions(), 1U);
        EXPECT_EQ(ChatManager::Instance().GetPrivateChatReviewNum("流螢"), 0);
        Talk("好啊，村口見");
        Await("the own answer", [&] { return ConversationShows("好啊，村口見"); });
        Tap("Communicate/Input/showChatLinkBtn");
        AwaitFriendsLinks();
        Tap(Format("{0}/expitem_1_6", kFriendsFaces));
        Await("the own expression", [&] { return ConversationExpressions() == 2; });
        RunSeconds(4);
    };
    PlayTogether(first, second);
}

}  // namespace
