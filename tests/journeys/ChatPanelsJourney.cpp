#include "base/Text.h"
#include "chat/UIChatExpressionItem.h"
#include "hud/chat/UIChat.h"
#include "hud/chat/UIChatOperation.h"
#include "items/cells/UIPropItem.h"
#include "items/tables/ItemTemplates.h"
#include "support/game/PlayTest.h"
#include "widgets/text/WidgetLabel.h"

namespace {

/// A player puts links into world lines through the chat window's link panel.
class ChatPanelsTest : public PlayTest {
protected:
    static constexpr std::string_view kField = "Chat/Area/Root/Input/Keyboard/Field";
    /// The world channel lets a player speak once in five seconds.
    static constexpr double kWorldWait = 6;

    std::vector<std::string> Lines() {
        std::vector<std::string> texts;
        for (const Ref<WidgetLabel>& label :
             Get("dragObject/View/Items")->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content") texts.push_back(label->Text());
        return texts;
    }

    bool WindowShows(std::string_view piece) {
        const std::vector<std::string> texts = Lines();
        return std::ranges::any_of(texts, [&](const std::string& text) { return Text::Contains(text, piece); });
    }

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

}  // namespace
