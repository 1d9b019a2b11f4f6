#include "activities/ActivityEvents.h"
#include "engine/input/Input.h"
#include "hud/HudEvents.h"
#include "hud/main/UIMainLeftTop.h"
#include "hud/main/UITargetNpc.h"
#include "hud/main/experience/UIExpEffect.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/UIHeadInfo.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapEvents.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/records/WorldRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Notices.h"
#include "sandbox/features/Population.h"
#include "support/game/ClientTest.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;
using testing::ElementsAre;

class HudTest : public ClientTest {
protected:
    void SetUp() override {
        EnterWorld();
        AwaitShown("joystick");
        // The connecting tip takes a second to go.
        ASSERT_TRUE(WaitUntilGone("正在進入遊戲……", 2));
    }

    void WalkByStickAndKeys();
    void TurnAndZoom();
    void FightABandit();
    void FallAndRevive();

    Ref<Npc> SpawnBandit() {
        const Vector2 place(own()->GetPosition().x - 3, own()->GetPosition().z - 1);
        const uint32_t id = world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, 1, place)).sync.id();
        Await("the bandit", [&] { return NpcManager::Instance().GetNpc(id) != nullptr; });
        return NpcManager::Instance().GetNpc(id);
    }

    /// Moves a finger over a third of a second, and leaves it down.
    void Slide(int32_t finger, Vector2 from, Vector2 to) {
        constexpr int32_t kFrames = 20;
        for (int32_t frame = 1; frame <= kFrames; ++frame, RunFrames())
            Input::Inject(InputEvent::FingerMove{finger, glm::mix(from, to, static_cast<float>(frame) / kFrames)});
    }

    void Touch(int32_t finger, Vector2 place) {
        Input::Inject(InputEvent::FingerDown{finger, place});
        RunFrames();
    }

    void Lift(int32_t finger, Vector2 place) {
        Input::Inject(InputEvent::FingerUp{finger, place});
        RunFrames();
    }

    GameCameraMgr& camera = GameCameraMgr::Instance();
    sandbox::World& world = servers.game.TheWorld();
};

void HudTest::WalkByStickAndKeys() {
    const Vector2 stick = ScreenPosition(Get("joystick")), right = stick + Vector2(70, 0);
    const float startX = own()->GetPosition().x;
    Touch(0, stick);
    Slide(0, stick, right);
    RunSeconds(0.5);
    EXPECT_EQ(own()->doing, NPC_DOING::do_run);
    TakePicture("hud-1-walking");
    Lift(0, right);
    RunSeconds(0.5);
    EXPECT_EQ(own()->doing, NPC_DOING::do_stand);
    EXPECT_GT(own()->GetPosition().x, startX + 3);

    Input::Inject(InputEvent::KeyChange{Key::A, true});
    Await(
        "the way back", [&] { return own()->GetPosition().x < startX + 1; }, 3);
    Input::Inject(InputEvent::KeyChange{Key::A, false});
    Await(
        "the stop", [&] { return own()->doing == NPC_DOING::do_stand; }, 1);
}

void HudTest::TurnAndZoom() {
    const Vector2 middle = ScreenPosition(Get("World")), aside = middle + Vector2(150, 0);
    const float angle = camera.GetLookAngle();
    Touch(0, middle);
    Slide(0, middle, aside);
    const float turned = camera.GetLookAngle();
    EXPECT_NE(turned, angle);

    const float distance = camera.GetLookDistance();
    Touch(1, middle);
    Slide(1, middle, middle - Vector2(200, 0));
    EXPECT_LT(camera.GetLookDistance(), distance);

    Lift(1, middle);
    Slide(0, aside, middle);
    EXPECT_EQ(camera.GetLookAngle(), turned) << "what is left of a pinch does not turn";
    Lift(0, middle);

    const float pinched = camera.GetLookDistance();
    Input::Inject(InputEvent::Wheel{-3});
    RunFrames(2);
    EXPECT_GT(camera.GetLookDistance(), pinched);
}

void HudTest::FightABandit() {
    const Ref<Npc> bandit = SpawnBandit();
    AwaitShown("Target/Name");
    EXPECT_EQ(TextOf("Target/Name"), "山賊");
    const Ref<UITargetNpc> frame = Get<UITargetNpc>("Target");
    EXPECT_EQ(frame->BloodSpr->SpriteName(), "xuetiao_red");
    RunSeconds(1);

    sandbox::Hurt(servers.game, world.entities.at(bandit->id), own()->id, 107);
    AwaitShown("66%");
    EXPECT_GT(frame->BloodAnimSpr->FillAmount(), frame->BloodSpr->FillAmount());
    sandbox::Hurt(servers.game, world.EntityOf(session()), bandit->id, 250);
    AwaitShown("750/1000");
    EXPECT_EQ(Get<WidgetSprite>("MainLeftTop/Life/Fill")->FillAmount(), 0.75f);
    RunSeconds(0.3);
    for (const char* number : {"107", "-250"}) EXPECT_TRUE(IsShown(number)) << number;
    const Ref<Widget> plateBar =
        HeadInfo::HeadInfoEventProcess::ItemOf(bandit)->GetWidget(HeadInfo::eHeadInfoType::Blood);
    EXPECT_NEAR(plateBar.As<WidgetSprite>()->FillAmount(), 0.67f, 0.01f);
    TakePicture("hud-2-target");

    sandbox::Hurt(servers.game, world.entities.at(bandit->id), own()->id, 1000);
    AwaitShown("經驗 +90");
    AwaitShown("90/100");
    sandbox::GrantExperience(world, session(), 60);
    AwaitShown("50/300");
    EXPECT_EQ(TextOf("MainLeftTop/Level"), "2");
}

void HudTest::FallAndRevive() {
    sandbox::Entity& hero = world.EntityOf(session());
    sandbox::Hurt(servers.game, hero, 0, hero.sync.current_life());
    AwaitShown("原地復活", 3);
    RunSeconds(1);
    TakePicture("hud-3-fallen");
    Tap("原地復活");
    Await(
        "the revival", [&] { return !own()->IsDead() && !IsShown("原地復活"); }, 2);
    EXPECT_EQ(servers.game.Received<NPC_REVIVE_COMMAND>().size(), 1u);
}

JOURNEY(HudTest, Hud) {
    EXPECT_EQ(TextOf("MainLeftTop/Name"), "流螢");
    for (const char* text : {"1000/1000", "陳伯", "柳如煙", "山林遊俠"}) EXPECT_TRUE(IsShown(text)) << text;
    WalkByStickAndKeys();
    FightABandit();
    TurnAndZoom();
    FallAndRevive();
}

JOURNEY(ClientTest, HudIsFilledFromTheStart) {
    ReachRoleWindow();
    // No player sees the bar before the world; it is filled here as its first showing would fill it.
    const auto exp = UIManager::Instance().mMainUI->Owner()->GetComponentInChildren<UIExpEffect>(Hidden::Include);
    exp->SetSpriteImme();
    EXPECT_EQ(exp->mExpLabel->Text(), "0/0");
    for (const auto& segment : exp->mExpBars) EXPECT_EQ(segment->FillAmount(), 0);

    EnterWorld();
    EXPECT_EQ(TextOf("MainLeftTop/Life"), "1000/1000");
    EXPECT_EQ(TextOf("Exp/Text"), "0/100");
}

JOURNEY(HudTest, HudBarsAreEmptyWithoutAMaximum) {
    const Ref<Npc> traveller = NpcManager::Instance().GetNpcByName("柳如煙", NpcKind::Player);
    TapFigure("柳如煙");
    AwaitShown("Target/Name");
    const Ref<UITargetNpc> frame = Get<UITargetNpc>("Target");
    const Ref<UIMainLeftTop> bars = Get<UIMainLeftTop>("MainLeftTop");
    EXPECT_EQ(frame->BloodSpr->SpriteName(), "xuetiao_green");
    for (const uint32_t id : {own()->id, traveller->id}) {
        sandbox::Entity& entity = *world.FindEntity(id);
        entity.sync.set_current_life_max(0);
        world.Broadcast(entity.mapId, S2CProto::s2c_syncnpcmin2, sandbox::UpdateOf(entity.sync));
    }
    Await(
        "no maximum", [&] { return own()->currentLifeMax == 0 && traveller->currentLifeMax == 0; }, 2);
    RunSeconds(0.1);
    EXPECT_EQ(bars->MyBloodItem->Icon->FillAmount(), 0);
    EXPECT_EQ(frame->BloodSpr->FillAmount(), 0);
    EXPECT_EQ(TextOf("Target/Life"), "100%");

    // A shield comes of an attribute, which a lasting state gives; the role has no mana to hold it up, and the bar
    // shows it when the mana changes.
    sandbox::Entity& player = world.EntityOf(session());
    sandbox::GrantStateEffect(servers.game, player, 813, 600, MAGIC_ATTRIB::magic_manashield_p, 1);
    for (const int32_t mana : {50, 0}) {
        player.sync.set_current_mana(mana);
        session().Send(S2CProto::s2c_synccurplayernormal, sandbox::PoolsOf(player));
        Await(
            "a shield and the mana", [&] { return own()->currentManaShield == 1 && own()->currentMana == mana; }, 2);
    }
    EXPECT_EQ(own()->currentManaMax, 0);
    RunFrames(2);
    EXPECT_EQ(bars->MyShieldBloodItem->Icon->FillAmount(), 0);
    EXPECT_EQ(TextOf("MainLeftTop/Shield"), "盾破");
}

JOURNEY(HudTest, HudTargetShowsItsStatesAndLingersOutOfSight) {
    constexpr int32_t kTruce = 813;
    const Ref<Npc> bandit = SpawnBandit();
    AwaitShown("Target/Name");
    const Ref<UITargetNpc> frame = Get<UITargetNpc>("Target");
    const auto shades = [&] {
        // The icons are made only when a target is taken: the player takes the bandit again by a tap on him, which
        // selects him and strikes nothing.
        TapFigure("山賊");
        RunFrames(2);
        std::vector<float> fills;
        for (const auto& icon : frame->mGrid->Owner()->GetComponentsInChildren<UIMainGeneralItem>()) {
            EXPECT_TRUE(icon->Icon->HasSprite());
            EXPECT_EQ(icon->Icon->Width(), 32);
            fills.push_back(icon->ExtSpr->FillAmount());
        }
        return fills;
    };
    for (int32_t round = 0; round < 2; ++round) {  // the second reuses the icons
        sandbox::Inflict(servers.game, world.entities.at(bandit->id), NPC_STATE::emSTATE_STUN, 36);
        sandbox::Inflict(servers.game, world.entities.at(bandit->id), NPC_STATE::emSTATE_SLOWRUN, 54, 50);
        Await("the states", [&] { return bandit->HaveState(NPC_STATE::emSTATE_SLOWRUN); });
        sandbox::GrantStateEffect(servers.game, world.entities.at(bandit->id), kTruce, 72,
                                  MAGIC_ATTRIB::magic_fastwalkrun_p, 10);
        RunSeconds(1);
        const auto near = [](float fill) { return testing::FloatNear(fill, 0.05f); };
        EXPECT_THAT(shades(), testing::UnorderedElementsAre(near(0.25f), near(0.5f), near(0.67f)));
        // A monster's plate shows only for a while after a blow, and the bandit has taken none: his name is in the
        // frame at the top, not above his head. Plates lie beneath the main screen, so a title that peeks out between
        // the tracker's tabs is that of a player who stands behind the tracker.
        if (round == 1) TakePicture("hud-4-states");
        RunSeconds(3.5);
        EXPECT_THAT(shades(), testing::IsEmpty());
    }

    world.RemoveEntity(bandit->id);
    RunSeconds(4);
    EXPECT_TRUE(frame->Owner()->Active());
    EXPECT_EQ(frame->GetTransform()->LocalPosition().y, 5000);
    RunSeconds(1.5);
    EXPECT_FALSE(frame->Owner()->Active());
}

JOURNEY(HudTest, HudExperienceFliesAndItsLinesTakeTurns) {
    const Ref<UIExpEffect> bar = Get<UIExpEffect>("Exp");
    // Nothing of the client starts the flights, which are there for other parts to start, and no play holds the bar
    // at a fill: the bar is driven here as those would drive it.
    const auto fills = [&](float fill, bool invert) {
        bar->SetSprite(fill, invert);
        std::vector<float> segments;
        for (const auto& segment : bar->mExpBars) segments.push_back(segment->FillAmount());
        return segments;
    };
    EXPECT_THAT(fills(0.25f, false), ElementsAre(1, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(fills(0.25f, true), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1));

    for (int32_t round = 0; round < 2; ++round) {
        bar->StartRoutine(bar->BeginAnim());
        RunSeconds(0.75);
        EXPECT_TRUE(bar->mExpArray[2].effect && bar->mExpArray[1].effect && bar->mExpEffectBomb->Active());
        TakePicture("hud-5-flights");
        RunSeconds(2);
        EXPECT_TRUE(bar->mExpArray[8].effect && bar->mExpArray[9].effect);
        Await(
            "the last burst", [&] { return !bar->mFlyObj->Active(); }, 2);
        EXPECT_FALSE(bar->mExpEffectBomb->Active() || bar->mExpEffectSpr->Active());
    }

    for (int64_t gain = 1; gain <= 5; ++gain) sandbox::GrantExperience(world, session(), gain);
    sandbox::GrantRideExperience(session(), 7, 15);
    RunSeconds(0.2);
    EXPECT_TRUE(IsShown("經驗 +1") && IsShown("坐騎經驗 +7（加成 15%）"));
    EXPECT_FALSE(IsShown("經驗 +2"));
    AwaitShown("經驗 +5", 2);
    const Ref<SceneObject> lines = Get("ExpTips");
    EXPECT_EQ(lines->Find("Player")->GetComponentsInChildren<WidgetLabel>().Count(), 3);
    Await(
        "their end", [&] { return !lines->Active(); }, 6);
}

JOURNEY(HudTest, HudBossRankTakesTheSidePanel) {
    const auto send = [&] {
        session().CallClient({"BossDamageRank", {{2, "流螢", 450, 7}, {1, "石青", 900, 90001}, {2, "流螢", 450, 7}}});
        RunFrames(2);
    };
    EXPECT_FALSE(IsShown("bossBtn"));
    // The first report starts the view's script, which the sample's command then hands the ranking to.
    send();
    EXPECT_TRUE(ShowsText("(450)"));
    EXPECT_FALSE(ShowsText("旅人須知"));
    EXPECT_EQ(Get<WidgetSprite>("bossBtn")->SpriteName(), "rw_xiaoyuan_sel");
    TakePicture("hud-6-boss-rank");

    const Ref<UIMainLeftTop> corner = Get<UIMainLeftTop>("MainLeftTop");
    Tap("TaskTab");
    EXPECT_FALSE(ShowsText("傷害排行"));
    send();
    EXPECT_FALSE(ShowsText("傷害排行")) << "the page that the player chose stays";
    Tap("bossBtn");
    EXPECT_TRUE(ShowsText("傷害排行"));
    // The ranking shows for a while after the last report.
    RunSeconds(14);
    EXPECT_TRUE(ShowsText("傷害排行"));
    RunSeconds(1.5);
    EXPECT_TRUE(ShowsText("旅人須知"));
    EXPECT_FALSE(IsShown("bossBtn"));

    for (const auto& [x, arrow] : {std::pair{-678.0f, -1.0f}, {0.0f, 1.0f}}) {
        Tap("leftTopShrinkBtn");
        RunSeconds(0.5);
        EXPECT_EQ(corner->TaskAndTeamObj->GetTransform()->LocalPosition().x, x);
        EXPECT_NEAR((corner->TaskAndTeamSwitchBtn->GetTransform()->Rotation() * Vector3(1, 0, 0)).x, arrow, 0.01f);
    }
}

JOURNEY(HudTest, HudButtonsFollowLocksTipsAndHiding) {
    EXPECT_FALSE(IsShown("Systems/Weal")) << "it opens at level 5";

    const auto setTip = [&](const std::string& name, bool state) {
        sandbox::MarkSystem(session(), name, state);
        RunFrames(3);
    };
    const auto tabs = UIManager::Instance().GetUISystemDetailInfo("UIGuidebook")->AllTabs();
    setTip(tabs[0]->ClassName, true);
    setTip(tabs[1]->ClassName, true);
    setTip(tabs[0]->ClassName, false);
    EXPECT_TRUE(IsShown("Guidebook/Tip"));
    setTip(tabs[1]->ClassName, false);
    EXPECT_FALSE(IsShown("Guidebook/Tip"));

    // A script's own mark must not upset the count behind the switch's.
    sandbox::MarkCustomSystem(session(), "UIJournal", true);
    RunFrames(3);
    EXPECT_FALSE(IsShown("Switch/Tip"));
    setTip("UIJournal", false);
    setTip("UIJournal", true);
    EXPECT_TRUE(IsShown("Switch/Tip"));

    Tap("功能");
    RunSeconds(1);
    EXPECT_FALSE(IsShown("Slot1"));
    EXPECT_TRUE(CanTouch(Get("手記")));
    AwaitShown("Slot1", 12);

    // Full windows, a reconnection and a new world each ask to hide the main screen or show it again, and the main
    // screen counts them; no play brings them in this order, so the journey speaks for them on the bus.
    // `HudGivesWayToFullWindows` hides it by the windows themselves.
    for (const auto& [hide, isShown] :
         {std::pair{true, false}, {true, false}, {false, false}, {false, true}, {false, true}, {true, false}}) {
        Messenger<bool>::Broadcast(Key_HideMainUI, hide);
        EXPECT_EQ(IsShown("joystick"), isShown);
    }
}

// A window that fills the screen hides the main screen and the names above the world until it closes.
JOURNEY(HudTest, HudGivesWayToFullWindows) {
    // The last is a name over a head. Each is found by its whole text, as a window may hold the words in longer texts
    // of its own.
    const std::vector<std::string_view> hud = {"功能", "自動", "Fight/Slot1", "地圖", "石青"};
    // Well within the ten seconds after which the row of functions would slide away by itself.
    constexpr double kBackSeconds = 2;
    const auto hudShown = [&] {
        return std::ranges::all_of(hud, [&](std::string_view part) { return IsShown(part); });
    };
    Await("the main screen and the names", hudShown);
    for (const auto& [button, window] :
         {std::pair{"工坊", "UIWorkshop"}, {"交易", "UIExchange"}, {"名號", "UITitles"}, {"設定", "UISetting"}}) {
        const auto reachable = [&] {
            const Ref<SceneObject> shown = Find(button);
            return shown && CanTouch(shown);
        };
        if (!reachable()) {
            Tap("功能");
            RunSeconds(1);
        }
        Tap(button);
        const std::string close = Format("{0}/Frame/Close", window);
        ASSERT_TRUE(WaitFor(close));
        RunSeconds(1);
        for (const std::string_view part : hud) EXPECT_FALSE(IsShown(part)) << part << " over " << window;
        TakePicture(Format("hud-under-{0}", window));
        Tap(close);
        // The main screen comes back with its skills out: the row of functions went back behind its button as its
        // window opened, rather than showing again only to slide away by itself.
        EXPECT_TRUE(RunUntil(hudShown, kBackSeconds)) << "after " << window;
        TakePicture(Format("hud-after-{0}", window));
        Await("the main screen again", hudShown);
        RunSeconds(1);
    }
}

// The bag gives way to the wardrobe that it opens, and the main screen stays hidden under the one as under the other.
JOURNEY(HudTest, HudStaysHiddenFromTheBagToTheWardrobe) {
    OpenBag();
    EXPECT_FALSE(IsShown("joystick"));
    Tap("UIBag/Wardrobe");
    // Not for one frame between the two.
    for (int32_t frame = 0; !IsShown("UIWardrobe/Frame/Close"); ++frame) {
        ASSERT_FALSE(IsShown("joystick")) << "the main screen " << frame << " frames after the tap";
        ASSERT_LT(frame, 600) << "the wardrobe does not open";
        RunFrames();
    }
    ASSERT_TRUE(WaitUntilGone("UIBag/Space"));
    RunSeconds(1);
    EXPECT_FALSE(IsShown("joystick") || IsShown("功能")) << "the main screen around the wardrobe";
    TakePicture("hud-under-the-wardrobe");
    Tap("UIWardrobe/Frame/Close");
    AwaitShown("joystick");
}

// A server that moves the role to another map while the bag stands open does not bring the main screen out over it.
JOURNEY(HudTest, HudStaysHiddenUnderAWindowAcrossAMapChange) {
    OpenBag();
    servers.game.EnterMap(servers.game.Newest(), 2, 38 * 128, 18 * 128);
    AwaitMap(2);
    RunSeconds(1);
    EXPECT_TRUE(IsShown("UIBag/Space"));
    EXPECT_FALSE(IsShown("joystick") || IsShown("功能")) << "the main screen over the bag in the new map";
    TakePicture("hud-under-the-bag-in-the-forest");
    Tap("UIBag/Close");
    AwaitShown("joystick");
}

// The settings opened on the role window while the server lets the role in stand over the first map, and show what
// they offer in the world once the role is there; the main screen comes out once they close.
JOURNEY(ClientTest, HudComesOutAfterTheSettingsOpenedOnTheWayIn) {
    constexpr std::string_view kLater = "進入遊戲後，可在此設定自動戰鬥";
    CreateRole("流螢");
    Tap("ChoosePage/Enter");
    Tap("UIChooseRole/Settings");
    AwaitShown("UISetting/Close");
    ASSERT_TRUE(ShowsText(kLater)) << "the settings opened after the role went in";
    Await("the game server", [&] { return !servers.game.Players().empty(); });
    AwaitMap(static_cast<int32_t>(servers.game.Players().back()->role->mapId));
    AwaitEntryEnd();
    RunSeconds(1);
    EXPECT_FALSE(IsShown("joystick")) << "the main screen over the settings";
    EXPECT_FALSE(ShowsText(kLater));
    EXPECT_TRUE(ShowsText("生命剩 50% 時自動喝藥"));
    EXPECT_TRUE(IsShown("戰鬥中自動復活"));
    for (const char* way : {"UISetting/ToRoles", "UISetting/ToServers"})
        EXPECT_TRUE(Get<WidgetButton>(way)->IsEnabled()) << way;
    TakePicture("hud-under-the-settings-on-the-way-in");
    Tap("UISetting/Close");
    AwaitShown("joystick");
    RunSeconds(1);
    TakePicture("hud-after-the-settings-on-the-way-in");
}

JOURNEY(HudTest, HudOffersATrip) {
    const auto offer = [&](const std::vector<int32_t>& place) {
        sandbox::OfferTransmit(session(), "boss", place);
        AwaitShown("前往");
        Tap("前往");
        EXPECT_FALSE(IsShown("前往"));
    };
    offer({1, 40});
    EXPECT_FALSE(AutoPathManager::Instance().isAutoPath);
    offer({1, 40, 50});
    EXPECT_EQ(AutoPathManager::Instance().gotoPos().posY, 50);
}

}  // namespace
