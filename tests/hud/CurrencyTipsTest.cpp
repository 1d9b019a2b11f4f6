/*
 * Runs the queue of currency messages against a simulated clock: messages wait, and each takes a
 * line of a small pool when its turn comes. The fixture builds the template line and sets a pool
 * of three. The tests then add messages, let time pass, and read the pool's texts and icons and
 * the number still waiting. The times between the checks matter, since they bracket the gap
 * between two starts.
 */
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/SceneObject.h"
#include "hud/main/tips/UICurrencyTips.h"
#include "support/engine/SceneTest.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

class CurrencyTipsTest : public SceneTest {
protected:
    void SetUp() override {
        const Ref<SceneObject> root = SceneObject::Create("Currency");
        // The root is activated after the template and the size are set, because the pool is made
        // from both.
        root->SetActive(false);
        tips = root->AddComponent<UICurrencyTips>();
        tips->CurrencyTmp = MakeLine(root);
        tips->MaxTipsOnScreen = 3;
        root->SetActive(true);
        // Past the spacing after a start at time 0.
        RunSeconds(0.5);
    }

    static Ref<UIMainGeneralItem> MakeLine(const Ref<SceneObject>& parent) {
        const Ref<SceneObject> line = SceneObject::Create("Line", parent);
        line->SetActive(false);
        const Ref<UIMainGeneralItem> item = line->AddComponent<UIMainGeneralItem>();
        line->AddComponent<PlayTween>();
        line->AddComponent<TweenPosition>()->duration = 1;
        line->AddComponent<TweenScale>()->duration = 0.1f;
        item->Icon = SceneObject::Create("Icon", line)->AddComponent<WidgetSprite>();
        item->Description = SceneObject::Create("Text", line)->AddComponent<WidgetLabel>();
        return item;
    }

    /// The text of each line of the pool that shows.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        // A hidden line gives an empty string, so a text's place in this list is its line's place
        // in the pool.
        for (const Ref<UIMainGeneralItem>& line : tips->Pool())
            texts.push_back(line->Owner()->Active() ? line->Description->Text() : "");
        return texts;
    }

    Ref<UICurrencyTips> tips;
};

}  // namespace

TEST_F(CurrencyTipsTest, LinesStartOneAtATimeOnThePoolInTurn) {
    EXPECT_FALSE(tips->Owner()->Active());
    // What stands before the underscore picks the icon and the rest is the text: "4_ +5" shows
    // money_4 and " +5". The empty message after these is not queued, so three wait.
    for (const char* line : {"4_ +5", "1_ +2", "2_ +9"}) tips->AddScreenMsg(line);
    tips->AddScreenMsg("");
    EXPECT_EQ(tips->WaitingCount(), 3);
    RunFrames(2);
    ASSERT_EQ(tips->Pool().Count(), 3);
    EXPECT_THAT(Texts(), testing::ElementsAre(" +5", "", ""));
    EXPECT_EQ(tips->Pool()[0]->Icon->SpriteName(), "money_4");
    RunSeconds(0.2);
    // At 0.2 s the second line has not started; by 0.35 s it has, and by 0.7 s so has the third.
    EXPECT_EQ(tips->WaitingCount(), 2);
    RunSeconds(0.15);
    EXPECT_THAT(Texts(), testing::ElementsAre(" +5", " +2", ""));
    RunSeconds(0.35);
    EXPECT_THAT(Texts(), testing::ElementsAre(" +5", " +2", " +9"));
    EXPECT_EQ(tips->Pool()[2]->Icon->SpriteName(), "money_2");
}

TEST_F(CurrencyTipsTest, WithOneLineTheNextFollowsAsSoonAsItEnds) {
    const Ref<SceneObject> root = SceneObject::Create("One");
    root->SetActive(false);
    const Ref<UICurrencyTips> one = root->AddComponent<UICurrencyTips>();
    one->CurrencyTmp = MakeLine(root);
    one->MaxTipsOnScreen = 1;
    root->SetActive(true);
    RunFrames(1);
    one->AddScreenMsg("1_ +1");
    one->AddScreenMsg("1_ +2");
    RunFrames(2);
    ASSERT_EQ(one->Pool().Count(), 1);
    EXPECT_EQ(one->Pool()[0]->Description->Text(), " +1");
    // Half a second later the same label must carry the second message, since the pool has no
    // other line to give it.
    RunSeconds(0.5);
    EXPECT_EQ(one->Pool()[0]->Description->Text(), " +2");
    EXPECT_EQ(one->WaitingCount(), 0);
}

TEST_F(CurrencyTipsTest, LogoutDropsWaitingLinesAndTheNodeHidesAfterFiveSeconds) {
    tips->AddScreenMsg("1_ +1");
    tips->AddScreenMsg("1_ +2");
    RunFrames(1);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_EQ(tips->WaitingCount(), 0);
    // The node still stands 4.5 s after the logout and is gone by 5.5 s, which closes in on the
    // five seconds from both sides.
    RunSeconds(4.5);
    EXPECT_TRUE(tips->Owner()->Active());
    RunSeconds(1);
    EXPECT_FALSE(tips->Owner()->Active());
}
