/*
 * Shows steps of the newbie guide on its overlay and checks their timing, the layout of the text
 * box, and how wrong touches and cutscenes are treated. Show broadcasts a step's content, and the
 * overlay asks the script table NewbieGuideManager whether the step applies. A step that is
 * performed and a warning tip come back as messages, which static listeners collect. Steps replace
 * each other on the one overlay, so the order and the time run between them matter.
 */
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "support/game/WindowTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "tasks/guide/windows/UINewbieGuide.h"
#include "ui/UIEvents.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

namespace Key = MessengerKeyDefine;

class UINewbieGuideTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A guide that always applies, and counts its ends; no guide id, so nothing goes to a server.
        RunScript(R"(
            NewbieGuideManager = {MaxClickCount = 3, applies = true, finished = 0}
            function NewbieGuideManager:CheckGuideContent() return self.applies end
            function NewbieGuideManager:GetGuideId() return 0 end
            function NewbieGuideManager:FinishGuide()
                self.finished = self.finished + 1
                Host.LuaMessenger.Broadcast(Host.MessengerKeyDefine.Key_FinishNewbieGuide)
            end)");
        // Opened after the script table is replaced, so the overlay deals with this table from the
        // start.
        overlay = Open("UINewbieGuide").As<UINewbieGuide>();
        Messenger<>::AddListener(Key::Key_NewbieGuideStepOver, &UINewbieGuideTest::CountStep);
        Messenger<std::string>::AddListener(Key::Key_PushScreenTips, &UINewbieGuideTest::KeepTip);
        // These are static because the listeners are, and so outlive a test; without the reset the
        // counts of one test would run into the next.
        steps = 0;
        tips.clear();
    }
    void TearDown() override {
        // Removes the same functions SetUp added, before the base takes the rest down.
        Messenger<>::RemoveListener(Key::Key_NewbieGuideStepOver, &UINewbieGuideTest::CountStep);
        Messenger<std::string>::RemoveListener(Key::Key_PushScreenTips, &UINewbieGuideTest::KeepTip);
        WindowTest::TearDown();
    }

    // The circle is 100 across and centred at x 200, so its edges lie at 150 and 250. The expected
    // box positions are worked out from these.
    static Ref<NewbieGuideContent> Step(std::string text, float delay = 0, bool flip = false) {
        const Ref<NewbieGuideContent> content = New<NewbieGuideContent>();
        content->ContentText = std::move(text);
        content->Delay = delay;
        content->BoxType = eNewbieGuideBoxType::Left;
        content->IsFlipBox = flip;
        content->CircleType = eNewBieGuideCircleType::Circle;
        content->CircleAnchor = NewbieGuideContent::AnchorSide::Center;
        content->CircleScale = Vector2(100, 100);
        content->CirclePos = Vector2(200, 0);
        return content;
    }
    static void Show(const Ref<NewbieGuideContent>& content) {
        Messenger<Ref<NewbieGuideContent>>::Broadcast(Key::Key_RefreshNewbieGuideContent, content);
    }
    bool CircleShown() const { return overlay->mCircleParent->Owner()->ActiveInHierarchy(); }
    int32_t Finished() { return std::stoi(RunScript("return NewbieGuideManager.finished")); }
    // The head carries several position tweens, told apart by their group: 0 plays as the box
    // opens and 1 as it closes. Returns null if the group has none.
    Ref<TweenPosition> HeadTween(int32_t group) const {
        for (const Ref<TweenPosition>& tween : overlay->mHeadSpr->Owner()->GetComponents<TweenPosition>())
            if (tween->group == group) return tween;
        return nullptr;
    }
    Ref<TweenPosition> OpeningHeadTween() const { return HeadTween(0); }

    static void CountStep() { ++steps; }
    static void KeepTip(std::string tip) { tips.push_back(std::move(tip)); }

    static inline int32_t steps = 0;
    static inline std::vector<std::string> tips;
    Ref<UINewbieGuide> overlay;
};

}  // namespace

TEST_F(UINewbieGuideTest, ADelayBelowATenthWaitsOneFrameAndNoneWaitsNothing) {
    Show(Step("at once"));
    EXPECT_TRUE(CircleShown());
    // Ends the guide so that the circle is hidden again; otherwise the next step could not show
    // that it waits.
    overlay->OnFinishGuide();

    Show(Step("next frame", 0.05f));
    EXPECT_FALSE(CircleShown());
    RunFrames(1);
    EXPECT_TRUE(CircleShown());
    overlay->OnFinishGuide();

    Show(Step("later", 0.5f));
    // Two frames are enough for a delay below a tenth of a second but not for this one.
    RunFrames(2);
    EXPECT_FALSE(CircleShown());
    RunSeconds(0.6);
    EXPECT_TRUE(CircleShown());
    EXPECT_TRUE(NewbieGuideManager::Instance().IsNewbieGuideActive);
    overlay->OnFinishGuide();
    EXPECT_FALSE(overlay->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(NewbieGuideManager::Instance().IsNewbieGuideActive);
}

TEST_F(UINewbieGuideTest, ASilentStepShowsNothingAndPerformsItselfOnceTheScriptsConfirm) {
    RunScript("NewbieGuideManager.applies = false");
    // An empty text makes the step silent: no circle and no mask, and nobody has to touch anything
    // for it to be performed.
    Show(Step(""));
    RunFrames(5);
    EXPECT_FALSE(CircleShown());
    EXPECT_FALSE(overlay->mMaskFull->Owner()->ActiveInHierarchy());
    EXPECT_EQ(steps, 0);
    // The overlay keeps asking while the scripts refuse, so the step goes through within two
    // frames of their consent.
    RunScript("NewbieGuideManager.applies = true");
    RunFrames(2);
    EXPECT_EQ(steps, 1);
}

TEST_F(UINewbieGuideTest, TheBoxOpensFromTheHeadsSideAndAOneLineTextIsCentred) {
    Show(Step("一行"));
    RunSeconds(1);
    const UINewbieGuideBoxInfo& left = overlay->mBoxInfo[0];
    ASSERT_EQ(left.mBoxType, eNewbieGuideBoxType::Left);
    // The head slides in from x -75 to its place in the box's layout. When flipped, both ends
    // change sign.
    EXPECT_EQ(OpeningHeadTween()->from.x, -75);
    EXPECT_EQ(OpeningHeadTween()->to, left.mHeadSprLocPos);
    // A text of one line is moved 102 to the right and given a centre pivot.
    EXPECT_EQ(overlay->mContentLabel->GetTransform()->LocalPosition(), left.mContentLocPos + Vector3(102, 0, 0));
    EXPECT_EQ(overlay->mContentLabel->GetPivot(), Pivot::Center);
    EXPECT_EQ(overlay->mContentBg->Width(), static_cast<int32_t>(left.mBoxSize.x)) << "opened";
    // The box stands on the left of the circle, 10 from its edge.
    EXPECT_EQ(overlay->mContentParent->GetTransform()->LocalPosition(), Vector3(200 - 50 - 10, 0, 0));

    Show(Step("鏡像", 0, true));
    RunSeconds(1);
    EXPECT_EQ(OpeningHeadTween()->from.x, 75);
    EXPECT_EQ(OpeningHeadTween()->to.x, -left.mHeadSprLocPos.x);
    // The background is mirrored by an x scale of -1, while the label has a flipped position of
    // its own, taken without the shift of 102.
    EXPECT_EQ(overlay->mContentLabel->GetTransform()->LocalPosition(), left.mContentFlipLocPos);
    EXPECT_EQ(overlay->mContentBg->GetTransform()->LocalScale(), Vector3(-1, 1, 1));
    // Flipped, the box stands on the other side of the circle: 200 + 50 + 10 = 260 instead of 140.
    EXPECT_EQ(overlay->mContentParent->GetTransform()->LocalPosition(), Vector3(200 + 50 + 10, 0, 0));
}

TEST_F(UINewbieGuideTest, AStepArrivingWhileTheOldBoxClosesWinsAndTheOneItReplacedLaysNothingOut) {
    Show(Step("first"));
    RunSeconds(1);
    ASSERT_TRUE(HeadTween(1));
    // The wait for the old box is twice the length of the head's closing tween. It must exceed 0.2
    // for the pauses of 0.1 and 0.05 below to fall within it.
    const double closing = 2.0 * static_cast<double>(HeadTween(1)->duration);
    ASSERT_GT(closing, 0.2);

    // The second step starts closing the first box; the third comes before that is over.
    Show(Step("second"));
    RunSeconds(0.1);
    Show(Step("third"));
    // Stops between the ends of the two waits. With a closing of 0.3, the second step's wait ends
    // at 0.3 and the third's at 0.4, and this is 0.35.
    RunSeconds(closing - 0.05);
    EXPECT_EQ(overlay->mContentLabel->Text(), "first") << "the second step's wait is over, but it was replaced";
    RunSeconds(0.2);
    EXPECT_EQ(overlay->mContentLabel->Text(), "third");
    EXPECT_EQ(overlay->CurrentContent()->ContentText, "third");
    // Gives anything left of the second step time to show itself over the third.
    RunSeconds(1);
    EXPECT_EQ(overlay->mContentLabel->Text(), "third");
}

TEST_F(UINewbieGuideTest, DuringACutSceneTheOverlayIsClearAndTouchesOnTheHoleDoNothing) {
    const Ref<NewbieGuideContent> step = Step("長按");
    step->PressType = NGPressType::NGPT_LONGPRESS;
    Show(step);
    RunSeconds(1.1);
    // Held, not started: the scene plays no part of its own here.
    const Ref<SceneObject> sceneObject = SceneObject::Create("Scene");
    sceneObject->SetActive(false);
    const Ref<SceneObject> manager = SceneObject::Create("CutSceneMgr");
    manager->AddComponent<CutSceneMgr>();
    // The scene is set before the message goes out, and cleared before the one that ends it, so
    // whoever asks the manager while handling a message finds it in agreement.
    CutSceneMgr::Instance().SetCurrCutScene(sceneObject->AddComponent<CutScene>());
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_CutScenePlay, true);
    // The overlay is made clear through its alpha, and the step stays current: it can be performed
    // once the scene is over.
    EXPECT_EQ(overlay->mCircleParent->Alpha(), 0.0f);
    EXPECT_EQ(overlay->mMaskFull->Alpha(), 0.0f);

    overlay->FinishZeroGuide();
    EXPECT_EQ(steps, 0) << "a touch on the hole is not passed on";
    // A corner far from the circle. Wrong touches are still counted during the scene, unlike
    // touches on the hole.
    Tap(Vector2(5, 5));
    EXPECT_EQ(overlay->ClickEventCount(), 1) << "a press-down outside a press is still a wrong touch";

    CutSceneMgr::Instance().SetCurrCutScene(nullptr);
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_CutScenePlay, false);
    EXPECT_EQ(overlay->mCircleParent->Alpha(), 1.0f);
    EXPECT_EQ(overlay->mMaskFull->Alpha(), 1.0f);
    overlay->FinishZeroGuide();
    EXPECT_EQ(steps, 1);
    DestroyNow(sceneObject);
    DestroyNow(manager);
}

TEST_F(UINewbieGuideTest, WrongTouchesCountOnceASecondWarnBeforeTheLastAndEndTheGuide) {
    Show(Step("點這裡"));
    RunSeconds(1.1);
    overlay->SetClickEventCount(1);
    // The setter takes the new total, not an increase. Coming within a second of the last count it
    // is ignored, so the total stays at 1 and no tip is sent.
    overlay->SetClickEventCount(2);
    EXPECT_EQ(overlay->ClickEventCount(), 1) << "within a second of the last";
    EXPECT_TRUE(tips.empty());
    RunSeconds(1.1);
    // With MaxClickCount at 3, a total of 2 leaves one more wrong touch, which is when the warning
    // is due.
    overlay->SetClickEventCount(2);
    EXPECT_EQ(tips, std::vector<std::string>{"再點錯一次，引導就結束了"});
    EXPECT_EQ(Finished(), 0);
    RunSeconds(1.1);
    // Reaching the maximum calls FinishGuide in the script, which counts the end and broadcasts
    // Key_FinishNewbieGuide; the overlay is hidden afterwards.
    overlay->SetClickEventCount(3);
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(overlay->Owner()->ActiveInHierarchy());
}
