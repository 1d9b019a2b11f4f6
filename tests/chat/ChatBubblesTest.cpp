/*
 * Runs chat bubbles and animated expressions in the sample's interface and checks their styles,
 * pooling, layout and timing. The fixture creates a bubble manager, has it load its bundle and
 * makes a parent node for the lines. A test requests a bubble under that parent, gives it content
 * or an expression, and releases it to the manager, which keeps it for the next request until it
 * has been idle too long. The timing tests move the clock with RunSeconds, so their waits are
 * chosen to fall between two changes.
 */
#include "chat/ChatBubbleMgr.h"

#include "chat/ChatExpressionMgr.h"
#include "chat/windows/UIChatBubbleItem.h"
#include "chat/windows/UIChatExpressionItem.h"
#include "chat/windows/UISceneChatBubbleItem.h"
#include "support/game/WindowTest.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

/// The sample's bubbles and expressions, with the interface's root.
class ChatBubblesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const Ref<SceneObject> node = SceneObject::Create("chatbubble");
        node->KeepAcrossScenes();
        bubbles = node->AddComponent<ChatBubbleMgr>();
        bubbles->LoadBubbleBundle();
        // Gives the bundle a few frames to load. A manager without its bundle hands out no
        // bubbles, as a test below shows.
        RunFrames(5);
        parent = SceneObject::Create("Line", windows.Root->Owner())->GetTransform();
    }

    Ref<ChatBubbleMgr> bubbles;
    Ref<Transform> parent;
};

TEST_F(ChatBubblesTest, KnowsTheStylesAndWhichOneThePlayerUses) {
    List<int32_t> ids;
    for (const Ref<ChatBubbleInfo>& info : ChatBubbleMgr::GetAllBubble()) ids.Add(info->BubbleId);
    // The styles with negative ids, looked up next, are not part of this list.
    EXPECT_EQ(ids, (List<int32_t>{1, 2}));
    EXPECT_EQ(ChatBubbleMgr::GetBubbleInfo(-1)->BubbleResName, "speaker");
    EXPECT_EQ(ChatBubbleMgr::GetBubbleInfo(-2)->BubbleResName, "redpacket");

    EXPECT_EQ(ChatBubbleMgr::UsedBubbleId(), 1);
    EXPECT_TRUE(ChatBubbleMgr::GetBubbleInfo(1)->IsUsing());
    EXPECT_TRUE(ChatBubbleMgr::GetBubbleInfo(1)->IsObtain());
    EXPECT_FALSE(ChatBubbleMgr::GetBubbleInfo(2)->IsObtain());
    // A task value's key has the group in its upper bits and the task in the lower 16. For owning
    // a style, the task is the style's own id, here 2; the style in use is the value of one
    // separate task.
    Player::me()->StoreTaskValue(ChatBubbleMgr::GroupId << 16 | 2, 1);
    Player::me()->StoreTaskValue(ChatBubbleMgr::GroupId << 16 | ChatBubbleMgr::BubbleUsedTaskId, 2);
    EXPECT_EQ(ChatBubbleMgr::UsedBubbleId(), 2);
    EXPECT_TRUE(ChatBubbleMgr::GetBubbleInfo(2)->IsObtain());
    EXPECT_TRUE(ChatBubbleMgr::GetBubbleInfo(2)->IsUsing());
}

TEST_F(ChatBubblesTest, AnUnknownStyleFallsBackToTheDefault) {
    // Announced before the request that logs it. The request still succeeds, with style 1 in place
    // of 7.
    ExpectError("error chat bubble id:7");
    const Ref<UIChatBubbleItem> bubble = bubbles->RequestBubbleItem(7, parent);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->BubbleId, 1);
    EXPECT_EQ(bubble->Owner()->Parent(), parent->Owner());
    EXPECT_TRUE(bubble->Owner()->ActiveInHierarchy());
    EXPECT_EQ(bubble->Owner()->Layer(), parent->Owner()->Layer());
    EXPECT_EQ(bubbles->RequestBubbleItem(-2, parent)->BubbleSprite->SpriteName(), "bubble_redpacket");
}

TEST_F(ChatBubblesTest, WithoutTheBundleALineGetsNoBubble) {
    const Ref<ChatBubbleMgr> bare = SceneObject::Create("bare")->AddComponent<ChatBubbleMgr>();
    // The first two errors belong to the first request: style 7 is unknown and falls back to style
    // 1, whose resource is then missing. The third comes from the scene bubble.
    ExpectError("error chat bubble id:7");
    ExpectError("not find chat bubble res:bubble_plain");
    ExpectError("not find chat bubble res:scenebubble_plain");
    EXPECT_FALSE(bare->RequestBubbleItem(7, parent));
    EXPECT_FALSE(bare->RequestSceneBubbleItem(1, parent));
}

// The pool is a queue: the bubble released first is handed out first. While it waits it is
// inactive and hangs under the manager's own object.
TEST_F(ChatBubblesTest, PooledBubblesComeBackInTheOrderOfRelease) {
    const Ref<UIChatBubbleItem> first = bubbles->RequestBubbleItem(1, parent);
    const Ref<UIChatBubbleItem> second = bubbles->RequestBubbleItem(1, parent);
    bubbles->ReleaseBubbleItem(first);
    bubbles->ReleaseBubbleItem(second);
    EXPECT_FALSE(first->Owner()->ActiveInHierarchy());
    EXPECT_EQ(first->Owner()->Parent(), bubbles->Owner());
    EXPECT_EQ(bubbles->RequestBubbleItem(1, parent), first);
    EXPECT_EQ(bubbles->RequestBubbleItem(1, parent), second);
}

TEST_F(ChatBubblesTest, AnIdleBubbleLastsAMinuteAndThenUntilTheNextCheck) {
    Ref<UIChatBubbleItem> bubble = bubbles->RequestBubbleItem(1, parent);
    bubbles->ReleaseBubbleItem(bubble);
    RunSeconds(59);
    // Taking the bubble out and releasing it again starts its idle minute anew, so the 59 seconds
    // already waited do not count towards the next wait.
    ASSERT_EQ(bubbles->RequestBubbleItem(1, parent), bubble);
    bubbles->ReleaseBubbleItem(bubble);
    // A bubble can pass its minute just after a check and is then dropped only at the next one.
    // The wait is therefore a minute, one whole interval and a second to spare.
    RunSeconds(61 + static_cast<double>(ChatBubbleMgr::IdleIntervalCheckTime));
    // The reference was never reassigned; it turns false because the bubble behind it has been
    // destroyed.
    EXPECT_FALSE(bubble);
    EXPECT_NE(bubbles->RequestBubbleItem(1, parent), bubble);
}

TEST_F(ChatBubblesTest, ABubbleFitsItsContentAndTurnsForOwnLines) {
    const Ref<UIChatBubbleItem> bubble = bubbles->RequestBubbleItem(1, parent);
    // The width is the content plus 36 and at least 72, the height the content plus 24 and at
    // least 48: 100 by 20.6 gives 136 by 48, and 200 by 50 gives 236 by 74. With a fixed width it
    // stays at 72. An own line sits at 178 plus ext and is mirrored by a scale of -1, another's at
    // -178 minus ext, so an ext of 4 gives -182.
    const struct {
        Vector2 content;
        bool own, fixedX;
        float ext;
        int32_t width, height;
        float x, scaleX;
    } cases[] = {
        {{100, 20.6f}, true, false, 10, 136, 48, 188, -1},
        {{10, 10}, false, false, 0, 72, 48, -178, 1},
        {{200, 50}, false, false, 4, 236, 74, -182, 1},
        {{200, 50}, false, true, 0, 72, 74, -178, 1},
    };
    for (const auto& [content, own, fixedX, ext, width, height, x, scaleX] : cases) {
        bubble->IsBgFixedSizeX = fixedX;
        bubble->SetLayout(content, own, ext);
        const Ref<WidgetSprite> back = bubble->BubbleSprite;
        EXPECT_EQ(back->Width(), width) << content.x;
        EXPECT_EQ(back->Height(), height) << content.x;
        EXPECT_EQ(back->GetTransform()->LocalPosition(), Vector3(x, -30, 0)) << content.x;
        EXPECT_EQ(back->GetTransform()->LocalScale().x, scaleX) << content.x;
    }
}

TEST_F(ChatBubblesTest, AnOverheadBubbleDrawsAboveItsPanelAndShowsALineOrAnExpression) {
    const auto panel = parent->Owner()->AddComponent<Panel>();
    // A panel of order 5 puts the bubble at 6, one above it, while order 0 leaves the bubble at 0.
    for (const auto& [order, expected] : {std::pair{0, 0}, {5, 6}}) {
        panel->SetSortingOrder(order);
        const Ref<UISceneChatBubbleItem> bubble = bubbles->RequestSceneBubbleItem(1, parent);
        EXPECT_EQ(bubble->GetComponent<Panel>()->SortingOrder(), expected) << order;
        bubbles->ReleaseSceneBubbleItem(bubble);
    }

    const Ref<UISceneChatBubbleItem> bubble = bubbles->RequestSceneBubbleItem(1, parent);
    bubble->SetContent("今晚月色真好，一起去山上看看吧！");
    EXPECT_EQ(bubble->ContentLabel->Text(), "[513E2E]今晚月色真好，一起去山上看看吧！[-]");
    const Vector2 text = bubble->ContentLabel->PrintedSize();
    // The same margin of 36 and least width of 72 as for a bubble in the chat window, with the
    // text's width cut to a whole number first.
    EXPECT_EQ(bubble->BubbleSprite->Width(), std::max(72, static_cast<int32_t>(text.x) + 36));
    EXPECT_FALSE(bubble->ExpressionItem->Owner()->Active());
    RunFrames(2);
    TakePicture("ChatBubbleOverhead");

    // The expression replaces the line: the label is emptied and the background takes a size that
    // no longer follows the text.
    bubble->SetExpression(1, ChatExpressionMgr::Instance().GetExpressionData(1, 1));
    EXPECT_EQ(bubble->ContentLabel->Text(), "");
    EXPECT_EQ(bubble->BubbleSprite->Size(), (WidgetSize{88, 80}));
    EXPECT_TRUE(bubble->ExpressionItem->Owner()->ActiveInHierarchy());
    bubbles->ReleaseSceneBubbleItem(bubble);
    // Releasing also clears the expression, so the next user of the pooled bubble does not start
    // with it.
    EXPECT_FALSE(bubble->ExpressionItem->CurExpressionData);
}

/// The frame that the item shows, by its number.
std::string FrameOf(const Ref<UIChatExpressionItem>& item) { return item->mExpressionSpr->SpriteName(); }

TEST_F(ChatBubblesTest, AnExpressionPlaysItsFramesAtItsOwnPace) {
    const Ref<SceneObject> object = SceneObject::Create("Expression", windows.Root->Owner());
    object->AddComponent<WidgetSprite>();
    const Ref<UIChatExpressionItem> item = object->AddComponent<UIChatExpressionItem>();
    // Four frames in a second; setting it twice must not play it twice as fast.
    item->SetExpression(1, 6);
    // Were the frames played twice as fast, 0.35 seconds would already show the third frame
    // instead of the second.
    item->SetExpression(1, 6);
    RunSeconds(0.1);
    EXPECT_THAT(FrameOf(item), testing::EndsWith("exp_1_6_1"));
    // The checks fall 0.1 seconds into each quarter of a second, well away from a change of frame.
    // The fourth comes at 1.1 seconds, when the animation has begun again at its first frame.
    for (const char* frame : {"exp_1_6_2", "exp_1_6_3", "exp_1_6_4", "exp_1_6_1"}) {
        RunSeconds(0.25);
        EXPECT_THAT(FrameOf(item), testing::EndsWith(frame));
    }
    // Eight frames a second.
    item->SetExpression(1, 2);
    // A frame lasts 0.125 seconds, so 0.15 seconds after the change the second one shows.
    RunSeconds(0.13 + 0.02);
    EXPECT_THAT(FrameOf(item), testing::EndsWith("exp_1_2_2"));

    item->Reset();
    EXPECT_FALSE(object->Active());
    EXPECT_FALSE(item->CurExpressionData);
    EXPECT_EQ(item->CurEmoticonId, 0);
}

}  // namespace
