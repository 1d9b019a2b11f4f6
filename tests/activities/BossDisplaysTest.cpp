/*
 * Tests what a boss fight puts on the screen: the stacked life bars, the panel that ranks the
 * damage, and the card that introduces a boss or a mount. The bars are plain arithmetic and need
 * no window. The panel is created alone under the window root, fed with Lua rows and driven by
 * button clicks and messages. The card is opened and closed through UIBossViewData or by a cut
 * scene's action, and loads over several frames, so tests let the windows settle before they look
 * at it. The narrator's window joins in where a cut scene's overlay camera has to draw both.
 */
#include "activities/ActivityEvents.h"
#include "activities/boss/windows/UIBossDamageRank.h"
#include "activities/boss/windows/UIBossTargetNpc.h"
#include "activities/boss/windows/UIBossView.h"
#include "activities/boss/windows/UIBossViewData.h"
#include "core/Messenger.h"
#include "core/defines/TagsLayers.h"
#include "engine/bundle/Bundle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "map/autoplay/AutoFightManager.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneUI.h"
#include "tasks/windows/UINarratorData.h"
#include "ui/UIEvents.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/Panel.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Tweener.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

// The expected result for one amount of life: top is the index of the uppermost bar that still
// holds life, counted from 0, fill is how much of it is left, and hasNext tells whether another
// bar lies beneath.
struct BarCase {
    int32_t level;
    int64_t life, maxLife;
    int32_t top;
    float fill;
    bool hasNext;
};

TEST(BossBarsTest, StacksTheLifeInBarsWorthMoreAtHigherLevels) {
    // The whole number of bars shares the maximum evenly. At level 25, 1,000,000 / 7500 gives 133
    // bars of about 7519 each, so 500,000 is 66.5 bars: index 66, half full. At level 5 seven bars
    // share 1200, about 171 each, and 600 is 3.5 of them. Full life is the last bar filled, not an
    // empty one above it.
    const BarCase cases[] = {
        // Level 25: bars of 7500, so 133 of them.
        {25, 1'000'000, 1'000'000, 132, 1, true},
        {25, 500'000, 1'000'000, 66, 0.5f, true},
        {25, 7'000, 1'000'000, 0, 0.931f, false},
        // Below seven bars' worth there are seven all the same.
        {5, 1200, 1200, 6, 1, true},
        {5, 600, 1200, 3, 0.5f, true},
        {5, 100, 1200, 0, 0.583f, false},
        {5, 0, 1200, 0, 0, false},
        // No maximum: an empty bar.
        {5, 300, 0, 0, 0, false},
    };
    for (const BarCase& bar : cases) {
        const UIBossTargetNpc::Bars measured = UIBossTargetNpc::Measure(bar.level, bar.life, bar.maxLife);
        EXPECT_EQ(measured.top, bar.top) << bar.life << "/" << bar.maxLife;
        // The fills in the table are rounded to three digits, hence the tolerance.
        EXPECT_NEAR(measured.fill, bar.fill, 0.001f) << bar.life << "/" << bar.maxLife;
        EXPECT_EQ(measured.hasNext, bar.hasNext) << bar.life << "/" << bar.maxLife;
    }
}

/// The HUD's boss damage panel alone, fed as its scripts feed it.
class BossDamageRankTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        // The bundle has to be open before the panel can be resolved from it by its path.
        OpenBundle("ui/uimain");
        panel = Instantiate(Bundle::Resolve<SceneObject>("ui/UIMain/BossDamageRank"), windows.Root->Owner())
                    ->GetComponent<UIBossDamageRank>();
        Messenger<bool>::AddListener(Event::Key_RefreshBossDamageRankUI,
                                     [this](bool shown) { notices.push_back(shown); });
        Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                            [this](std::string tip) { tips.push_back(tip); });
        // The panel needs these frames to run and hide itself. Notices heard on the way are
        // dropped below, so each test counts from zero.
        RunFrames(2);
        EXPECT_FALSE(panel->Owner()->Active()) << "idle, it hides itself";
        notices.clear();
    }

    /// The HUD shows the panel when it hears that it has rows.
    void Update(std::string_view rows, bool show = true) {
        // The doubled braces of the format come out as single ones, so the rows end up inside one
        // Lua table. A row holds the place, the name, the damage and the player's id; the first
        // row is the player's own and the others follow by rank.
        RunScript(Format("rows = {{{0}}}", rows));
        panel->RefreshRankUI(LuaScriptMgr::GetLuaMember<LuaTable>("rows"));
        if (show) panel->Owner()->SetActive(true);
        RunFrames(2);
    }

    // The arrow toggles, so a second call folds the list again. The half second lets the tween
    // finish, since folding hides the list only at its end.
    void Unfold() {
        panel->OnClickEvent(panel->arrowBtn);
        RunSeconds(0.5);
    }

    // Skips inactive children of the grid, so a row that is not in use is not counted.
    List<Ref<UIMainGeneralItem>> ShownRows() const {
        List<Ref<UIMainGeneralItem>> rows;
        for (const Ref<SceneObject>& child : panel->DamageRankGrid->Owner()->Children())
            if (child->Active()) rows.Add(child->GetComponent<UIMainGeneralItem>());
        return rows;
    }

    static void StandOnAMap(std::string_view type = "field") {
        const Ref<MapSettingInfo> map = New<MapSettingInfo>();
        map->mapType = type;
        LevelManager::Instance().loadMapInfo = map;
    }

    Ref<DovNetAgent> agent;
    Ref<UIBossDamageRank> panel;
    std::vector<bool> notices;
    std::vector<std::string> tips;
};

TEST_F(BossDamageRankTest, ShowsTheOwnPlaceAndTheBestWithBarsAgainstTheFirst) {
    Update(R"({0, "流螢", 1200, 7}, {1, "山林遊俠", 24000000, 90001}, {2, "柳如煙", 12000000, 90002},
              {3, "獨孤一劍", 6000, 90003}, {4, "夜行者小五", 3000, 90004})");
    EXPECT_THAT(notices, ElementsAre(true));
    EXPECT_TRUE(panel->IsDisplay());
    // The player's own row is part of this count, although it is shown apart from the list of the
    // other four.
    EXPECT_EQ(panel->mRankItemCount, 5);
    // A place of 0 means not ranked: words take the place of the number, and there is no medal.
    EXPECT_EQ(panel->SelfRankObj->Description->Text(), "未上榜");
    EXPECT_FALSE(panel->SelfRankObj->Icon->Owner()->Active());
    EXPECT_EQ(panel->SelfRankObj->ExtLabel->Text(), "(1200)");
    EXPECT_FALSE(panel->DetailRankObj->Active()) << "the list starts folded";

    Unfold();
    ASSERT_TRUE(panel->DetailRankObj->Active());
    const List<Ref<UIMainGeneralItem>> rows = ShownRows();
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_TRUE(panel->Go->Active());
    // The first three places have a medal sprite and an empty number. From the fourth on the medal
    // is hidden and the number is written.
    EXPECT_EQ(rows[0]->Icon->SpriteName(), "ph_1");
    EXPECT_EQ(rows[2]->Icon->SpriteName(), "ph_3");
    EXPECT_FALSE(rows[3]->Icon->Owner()->Active());
    EXPECT_EQ(rows[3]->ExtObj->GetComponent<WidgetLabel>()->Text(), "4");
    EXPECT_EQ(rows[0]->ExtObj->GetComponent<WidgetLabel>()->Text(), "");
    EXPECT_EQ(rows[0]->Description->Text(), "山林遊俠") << "four characters are shown whole";
    // A name of five characters is cut to four, followed by dots.
    EXPECT_EQ(rows[3]->Description->Text(), "夜行者小...");
    // Large damage is given in units of ten thousand: 24,000,000 becomes 2400萬, while 6000 is
    // written out.
    EXPECT_EQ(rows[0]->ExtLabel->Text(), "(2400萬)");
    EXPECT_EQ(rows[1]->ExtLabel->Text(), "(1200萬)");
    EXPECT_EQ(rows[2]->ExtLabel->Text(), "(6000)");
    EXPECT_EQ(rows[0]->ExtSpr->GetTransform()->LocalScale().x, 1);
    // The bar's width is the share of the first one's damage: 12,000,000 of 24,000,000 is half.
    EXPECT_EQ(rows[1]->ExtSpr->GetTransform()->LocalScale().x, 0.5f);
    EXPECT_EQ(panel->SelfRankObj->ExtObj->GetTransform()->LocalEulerAngles().z, 180) << "the arrow turns";

    Unfold();
    EXPECT_FALSE(panel->DetailRankObj->Active()) << "folded again at the end of the tween";

    // With a place among the first three the own row shows the medal alone, so its text is empty.
    Update(R"({2, "流螢", 1200, 7}, {1, "山林遊俠", 24000000, 90001})");
    EXPECT_EQ(panel->SelfRankObj->Icon->SpriteName(), "ph_2");
    EXPECT_EQ(panel->SelfRankObj->Description->Text(), "");
}

TEST_F(BossDamageRankTest, HidesFifteenSecondsAfterTheLastUpdate) {
    Update(R"({7, "流螢", 100, 7}, {1, "山林遊俠", 900, 90001})");
    EXPECT_EQ(panel->SelfRankObj->Description->Text(), "7");
    Unfold();
    EXPECT_FALSE(panel->mNeedResetPosition) << "the list was shown from its top";
    RunSeconds(10);
    Update(R"({6, "流螢", 200, 7}, {1, "山林遊俠", 950, 90001})");
    EXPECT_FALSE(panel->mNeedResetPosition) << "an update while shown keeps the list where it is";
    // More than 20 seconds have now passed since the first update but only ten since the second.
    // The panel would be gone if the second had not started the 15 seconds again.
    RunSeconds(10);
    EXPECT_TRUE(panel->Owner()->Active()) << "the second update extended the display";
    EXPECT_THAT(notices, ElementsAre(true, true));
    // Takes the time since the second update to 15.5 seconds, just past the limit.
    RunSeconds(5.5);
    EXPECT_FALSE(panel->Owner()->Active());
    EXPECT_THAT(notices, ElementsAre(true, true, false));
    EXPECT_FALSE(panel->IsDisplay());
    EXPECT_EQ(panel->mCloseCountdown, 0);

    // The object is left inactive on purpose, to see the state between an update and the HUD
    // showing the panel. IsDisplay is already true then, so it does not depend on the object being
    // active.
    Update(R"({5, "流螢", 300, 7})", false);
    EXPECT_TRUE(panel->mNeedResetPosition) << "an update after the panel hid itself starts the list at its top";
    EXPECT_TRUE(panel->IsDisplay());
}

TEST_F(BossDamageRankTest, TheGoButtonRefusesMissingSelfAndTeammates) {
    Update(R"({0, "流螢", 100, 7})");
    StandOnAMap();
    panel->OnClickEvent(panel->goBtn);
    EXPECT_TRUE(tips.empty()) << "with only the own row it stops silently";
    EXPECT_FALSE(panel->Go->Active());

    Update(R"({0, "流螢", 100, 7}, {1, "遠方的人", 900, 4242})");
    panel->OnClickEvent(panel->goBtn);
    // No player with the id 4242 has been attached yet, so the first in the ranking cannot be
    // found.
    EXPECT_THAT(tips, ElementsAre("榜首不在附近，無法追擊"));

    // Gives the player the id of the first, so the refusal is for chasing oneself.
    Player::me()->id = 4242;
    PlayerManager::Instance().AttachPlayer(1, 4242, nullptr);
    panel->OnClickEvent(panel->goBtn);
    EXPECT_THAT(tips, ElementsAre("榜首不在附近，無法追擊", "榜首是你或你的隊友"));

    // The own id goes back to 7, so that only the shared team can be the reason for the next
    // refusal.
    Player::me()->id = 7;
    const Ref<Npc> mate = New<Npc>();
    Player::me()->npc = New<Npc>();
    Player::me()->npc->teamId = mate->teamId = 3;
    PlayerManager::Instance().AttachPlayer(1, 4242, mate);
    panel->OnClickEvent(panel->goBtn);
    EXPECT_EQ(tips.size(), 3u) << "a teammate at the top is refused too";

    // The first player is still a teammate here. A tip would be heard if the map were not checked
    // before the team.
    tips.clear();
    LevelManager::Instance().loadMapInfo = nullptr;
    panel->OnClickEvent(panel->goBtn);
    StandOnAMap("tongmission");
    panel->OnClickEvent(panel->goBtn);
    EXPECT_TRUE(tips.empty()) << "neither without a map nor on a family mission";
}

TEST_F(BossDamageRankTest, TurnsOnTheFirstOnceInButcherModeAndOnlyOnAMap) {
    AutoFightManager& battle = AutoFightManager::Instance();
    // These entities stand on no map: the battle's start finds no body to measure from, and says so.
    ExpectError("NPC.actor == null");
    Player::me()->npc = New<Npc>();
    PlayerManager::Instance().AttachPlayer(1, 4242, New<Npc>());
    Update(R"({0, "流螢", 100, 7}, {1, "遠方的人", 900, 4242})");

    StandOnAMap();
    panel->OnClickEvent(panel->goBtn);
    EXPECT_FALSE(battle.autoFight) << "out of butcher mode it asks for it and waits";

    // The request made by the click outlives the two messages that come without a map and on a
    // family mission. No second click follows, and the third message, on a field map, still starts
    // the fight.
    LevelManager::Instance().loadMapInfo = nullptr;
    Messenger<>::Broadcast(Event::Key_PlayerFightModeType);
    StandOnAMap("tongmission");
    Messenger<>::Broadcast(Event::Key_PlayerFightModeType);
    EXPECT_FALSE(battle.autoFight) << "neither without a map nor on a family mission";

    StandOnAMap();
    Messenger<>::Broadcast(Event::Key_PlayerFightModeType);
    EXPECT_TRUE(battle.autoFight) << "the new fight mode sets it on the first";

    // Clears autoFight, so that the next check cannot pass on the fight that was started before.
    battle.StopFight();
    Player::me()->npc->fightModeType = FightModeType::Butcher;
    panel->OnClickEvent(panel->goBtn);
    EXPECT_TRUE(battle.autoFight) << "already in butcher mode it attacks at once";
    battle.StopFight();

    panel->Owner()->SetActive(false);
    Messenger<>::Broadcast(Event::Key_PlayerFightModeType);
    EXPECT_FALSE(battle.autoFight) << "a hidden panel does not listen";
}

class BossViewTest : public WindowTest {
protected:
    void TearDown() override {
        // Whether the card is open is kept in a static flag, which would otherwise reach the next
        // test. It is closed while the windows still exist.
        UIBossViewData::Close();
        WindowTest::TearDown();
    }

    // Looks the window up anew on each call. The result is empty until the card has loaded, so the
    // tests check it before they use it.
    Ref<UIBossView> View() const { return windows.GetUIByName("UIBossView").Cast<UIBossView>(); }
};

TEST_F(BossViewTest, OpensOnceAndShowsTheBossCard) {
    UIBossViewData::Open("BOSS_chief", "黑松林的山賊頭目{0}擋路者殺");
    // Ignored because a card is already open or on its way: one window is found below, with the
    // text of the first call.
    UIBossViewData::Open("BOSS_other", "");
    SettleWindows();
    RunSeconds(0.5);
    ASSERT_TRUE(View());
    // Inactive objects are included, so a second card that was merely hidden would be found too.
    EXPECT_EQ(windows.Root->Owner()->GetComponentsInChildren<UIBossView>(Hidden::Include).Count(), 1);
    EXPECT_TRUE(View()->mBossView->Active());
    EXPECT_FALSE(View()->mRideView->Active());
    // The {0} in the text stands for a line break.
    EXPECT_EQ(View()->mBossDes->Text(), "黑松林的山賊頭目\n擋路者殺");
    EXPECT_TRUE(View()->mBossNameTex->MainTexture()) << "the picture of textures/uibossview/chief";
    RunSeconds(3.5);
    EXPECT_FALSE(View()->mPlayTween->target->Active()) << "the card fades after its time";

    UIBossViewData::Close();
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIBossView"));
}

TEST_F(BossViewTest, TheCutScenesActionOpensTheCardAndClosesItWhenToldOrReleased) {
    const Ref<CutScene> scene = SceneObject::Create("scene")->AddComponent<CutScene>();
    // The fields are parted by #: the card's name, its description and a flag, where 1 opens the
    // card and 0 closes it. The part of the name before the underscore chooses the boss or the
    // mount view, and the part after it the picture.
    const List<Ref<ActionNodeBase>> nodes = ActionLoader().Load(
        "DisplayBossUI#BOSS_chief#黑松林的山賊頭目# 1\nDisplayBossUI#BOSS_chief## 0\nDisplayBossUI#RIDE_chief## 1",
        scene);
    ASSERT_EQ(nodes.Count(), 3);
    // Starts one node by itself and gives it a single frame, which is enough for the action to ask
    // for the card or its closing.
    const auto run = [](const Ref<ActionNodeBase>& node) {
        const Ref<ActionExecuteContext> context = ActionExecuteContext::Create({node});
        context->BeginWhenReady();
        context->UpdatePerFrame();
        return context;
    };

    run(nodes[0]);
    SettleWindows();
    RunFrames(2);
    ASSERT_TRUE(View());
    EXPECT_TRUE(View()->mBossView->Active());
    EXPECT_EQ(View()->mBossDes->Text(), "黑松林的山賊頭目");

    run(nodes[1]);
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIBossView"));

    run(nodes[2]);
    SettleWindows();
    RunFrames(2);
    ASSERT_TRUE(View());
    EXPECT_TRUE(View()->mRideView->Active()) << "a mount's card";
    // No line with a 0 follows the third action, so only its release can close the card.
    nodes[2]->ReleaseResource();
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIBossView")) << "the cut scene's end takes the card away";
}

TEST_F(BossViewTest, WhileACutScenePlaysItsOverlaysCameraDrawsTheCardAndTheNarrator) {
    // The overlay as the cut scene's template makes it: its own layer, and a camera that sees only that layer.
    const Ref<SceneObject> overlay = SceneObject::Create("CutSceneUI");
    overlay->SetLayer(TagsLayers::Widget2);
    const Ref<SceneObject> lens = SceneObject::Create("Camera", overlay);
    const Ref<Camera> camera = lens->AddComponent<Camera>();
    camera->cullingMask = LayerMasks::Widget2;
    lens->AddComponent<WidgetCamera>();
    // Added last, when the overlay already has its layer and its camera.
    overlay->AddComponent<CutSceneUI>();
    UIBossViewData::Open("BOSS_chief", "");
    UINarratorData::Open(List<NarratirTwo>{{"narration/forestgate/forestgate", 1, true}});
    SettleWindows();
    RunFrames(2);
    const Ref<UIBase> narrator = windows.GetUIByName(UINarratorData::kWindow);
    ASSERT_TRUE(View() && narrator);
    // The camera is read from the window's panel, as that is what has to change for the overlay to
    // draw the window.
    const auto drawer = [](const Ref<UIBase>& window) { return window->GetComponent<Panel>()->GetCamera(); };
    EXPECT_EQ(drawer(View()), camera);
    EXPECT_EQ(drawer(narrator), camera);
    EXPECT_EQ(View()->mBossNameTex->GetPanel()->GetCamera(), camera) << "the card's members move along";

    // A window that outlives the overlay, as the narrator does while it fades, is the interface's again.
    DestroyNow(overlay);
    // Once the overlay and its camera are gone, both panels have to be back on the interface's
    // layer, or no camera would draw them.
    EXPECT_EQ(narrator->GetComponent<Panel>()->DrawnLayer(), TagsLayers::UI);
    EXPECT_EQ(View()->GetComponent<Panel>()->DrawnLayer(), TagsLayers::UI);
    // TearDown closes the card only, so the narrator is closed here.
    UINarratorData::Close();
}

TEST_F(BossViewTest, ANarratorClosedBeforeItCameDoesNotStay) {
    // As when a cut scene is skipped at its narration: the close comes while the window still loads.
    UINarratorData::Open(List<NarratirTwo>{{"narration/forestgate/forestgate", 1, true}});
    UINarratorData::Close();
    // Lets the load that was under way finish. If the close had been lost, the window would appear
    // now and still be open after the wait.
    SettleWindows();
    RunSeconds(1.5);
    EXPECT_FALSE(windows.IsOpen(UINarratorData::kWindow));
    EXPECT_FALSE(UINarratorData::IsOpen);
}

TEST_F(BossViewTest, AMalformedNameLeavesTheCardEmpty) {
    // Without an underscore the name tells neither the kind nor the picture. The window still
    // opens, but it logs a warning and leaves the boss view hidden.
    UIBossViewData::Open("chief", "");
    SettleWindows();
    RunFrames(2);
    ASSERT_TRUE(View());
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains("Check your Boss Name: chief"));
    EXPECT_FALSE(View()->mBossView->Active());
}

TEST_F(BossViewTest, AClosedCardClosesAtItsFirstStep) {
    UIBossViewData::Open("RIDE_chief", "");
    // Sets the flag without calling Close, while the window is still loading. Nothing has told the
    // window to go, so it has to notice the flag itself and close once it runs.
    UIBossViewData::IsOpen = false;
    SettleWindows();
    RunFrames(3);
    EXPECT_FALSE(windows.IsOpen("UIBossView"));
}

}  // namespace
