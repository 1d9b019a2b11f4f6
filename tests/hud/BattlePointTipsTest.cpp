/*
 * Drives the battle point popup through the messages it listens to, and reads back its state and
 * the number it shows. The fixture builds the popup's nodes by hand and loads a string table with
 * one entry. Each test stores a value in the player and broadcasts the end of the login, which
 * makes that value the base, before Reach changes it. Roll then steps the frames and collects the
 * rolling number.
 */
#include "base/Bytes.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "hud/main/tips/UIBattlePointChangeTips.h"
#include "support/engine/SceneTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

class BattlePointTipsTest : public SceneTest {
protected:
    void SetUp() override {
        StringsMgr::OnLoadConfig("stringtable", AsBytes("key\tvalue\nbattlePoint_type2\t戰力：{0}\n"));
        const Ref<SceneObject> root = SceneObject::Create("BattlePoint");
        // The root stays inactive while the fields are filled, so the popup is activated with its
        // labels and tween in place.
        root->SetActive(false);
        tips = root->AddComponent<UIBattlePointChangeTips>();
        tips->BattlePointTweenScale = root->AddComponent<TweenScale>();
        tips->BattlePointBgSpr = SceneObject::Create("Band", root)->AddComponent<WidgetSprite>();
        tips->CurBattlePointLabel = SceneObject::Create("Value", root)->AddComponent<WidgetLabel>();
        tips->ChangeBattlePointLabel = SceneObject::Create("Change", root)->AddComponent<WidgetLabel>();
        root->SetActive(true);
    }
    // The player outlives a test, so a value left in it would be there when the next one starts.
    void TearDown() override { Player::me()->curBattlePoint = 0; }

    void Reach(int32_t point) {
        // Stored before the message goes out, so that the player and the message agree while the
        // listeners run.
        Player::me()->curBattlePoint = point;
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_BattlePointChange, point);
    }
    /// The value shown after each fixed step from the end of the pop-in.
    std::vector<int32_t> Roll(int32_t steps) {
        // The pop-in gets at most 100 steps, or 2 seconds, so one that never ends fails a test
        // instead of hanging it.
        for (int32_t frame = 0; frame < 100 && tips->AnimState() == UIBattlePointChangeTips::PopIn; ++frame)
            RunFrames(1, kFixedSeconds);
        std::vector<int32_t> shown;
        for (int32_t step = 0; step < steps; ++step) {
            RunFrames(1, kFixedSeconds);
            shown.push_back(tips->ShownPoint());
        }
        return shown;
    }

    static constexpr double kFixedSeconds = 1.0 / 50;
    Ref<UIBattlePointChangeTips> tips;
};

}  // namespace

TEST_F(BattlePointTipsTest, TheFirstValueAtLoginAndFallsShowNothing) {
    Player::me()->curBattlePoint = 1000;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd);
    EXPECT_FALSE(tips->Owner()->Active());
    Reach(900);
    EXPECT_FALSE(tips->Owner()->Active());
    EXPECT_EQ(tips->AnimState(), UIBattlePointChangeTips::Idle);
}

TEST_F(BattlePointTipsTest, ARiseRollsUpStepByStepAndThenHides) {
    Player::me()->curBattlePoint = 1000;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd);
    Reach(1019);
    EXPECT_TRUE(tips->Owner()->Active());
    EXPECT_EQ(tips->ShownPoint(), 1000);
    const std::vector<int32_t> shown = Roll(20);
    // The rise of 19 goes up by one a step: 1001 after the first, 1019 after the nineteenth, and
    // the twentieth still shows 1019.
    for (int32_t step = 0; step < 19; ++step) EXPECT_EQ(shown[step], 1001 + step) << step;
    EXPECT_EQ(shown[19], 1019);
    RunSeconds(0.5);
    EXPECT_FALSE(tips->Owner()->Active());
    EXPECT_EQ(tips->AnimState(), UIBattlePointChangeTips::Idle);
}

TEST_F(BattlePointTipsTest, ARiseOfOneIsShownAtTheFirstStepAndEndsAtTheSecond) {
    Player::me()->curBattlePoint = 1000;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd);
    Reach(1001);
    // The number is reached in one step and stays while the popup goes on to its fade.
    EXPECT_THAT(Roll(3), testing::ElementsAre(1001, 1001, 1001));
    EXPECT_EQ(tips->AnimState(), UIBattlePointChangeTips::FadeOut);
}
