#include "engine/input/Input.h"
#include "hud/main/UIExpEffect.h"
#include "hud/main/UITargetNpc.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"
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
    }

    static Ref<Npc> own() { return Player::me()->npc; }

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
};

JOURNEY(HudTest, HudStickWalksAndTouchesMoveTheCamera) {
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
}

JOURNEY(HudTest, HudBarsFollowThePlayerAndTheTarget) {
    EXPECT_EQ(TextOf("MainLeftTop/Name"), "流螢");
    own()->SetCurrentLife(own()->currentLifeMax / 4);
    AwaitShown(Format("{0}/{1}", own()->currentLifeMax / 4, own()->currentLifeMax));

    const Ref<Npc> elder = NpcManager::Instance().GetNpcByTemplateId(1);
    own()->ai->SetTargetId(elder->id);
    AwaitShown("Target/Name");
    EXPECT_EQ(TextOf("Target/Name"), elder->name);
    const Ref<UITargetNpc> frame = Get<UITargetNpc>("Target");
    EXPECT_EQ(frame->BloodSpr->SpriteName(), "xuetiao_green");
    elder->currentLifeMax = 1000;
    elder->SetCurrentLife(333);
    AwaitShown("33%");
    EXPECT_GT(frame->BloodAnimSpr->FillAmount(), frame->BloodSpr->FillAmount());

    sandbox::GrantExperience(servers.game.TheWorld(), *servers.game.Players().at(0), 150);
    AwaitShown("經驗 +150");
    AwaitShown("50/300");
    EXPECT_EQ(TextOf("MainLeftTop/Level"), "2");
    TakePicture("hud-2-target");

    const Ref<UIExpEffect> bar = Get<UIExpEffect>("Exp");
    const auto fills = [&](float fill, bool invert) {
        bar->SetSprite(fill, invert);
        std::vector<float> segments;
        for (const auto& segment : bar->mExpBars) segments.push_back(segment->FillAmount());
        return segments;
    };
    EXPECT_THAT(fills(0.25f, false), ElementsAre(1, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(fills(0.25f, true), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1));

    own()->ai->SetTargetId(0);
    RunSeconds(4);
    EXPECT_TRUE(frame->Owner()->Active());
    RunSeconds(1.5);
    EXPECT_FALSE(frame->Owner()->Active());
}

JOURNEY(HudTest, HudButtonsFollowLocksTipsAndHiding) {
    EXPECT_FALSE(IsShown("Systems/Weal")) << "it opens at level 5";

    const auto setTip = [](const std::string& name, bool state) {
        Messenger<std::string, bool>::Broadcast(Key_SystemTabTips, name, state);
    };
    const auto tabs = UIManager::Instance().GetUISystemDetailInfo("UIGuidebook")->AllTabs();
    setTip(tabs[0]->ClassName, true);
    setTip(tabs[1]->ClassName, true);
    setTip(tabs[0]->ClassName, false);
    EXPECT_TRUE(IsShown("Guidebook/Tip"));
    setTip(tabs[1]->ClassName, false);
    EXPECT_FALSE(IsShown("Guidebook/Tip"));

    // A script's own mark must not upset the count behind the switch's.
    Messenger<std::string, bool>::Broadcast(Key_CustomSystemTipChange, "UIJournal", true);
    EXPECT_FALSE(IsShown("Switch/Tip"));
    setTip("UIJournal", false);
    setTip("UIJournal", true);
    EXPECT_TRUE(IsShown("Switch/Tip"));

    Tap("功能");
    RunSeconds(1);
    EXPECT_FALSE(IsShown("Slot1"));
    EXPECT_TRUE(CanTouch(Get("手記")));
    AwaitShown("Slot1", 12);

    for (const auto& [hide, isShown] :
         {std::pair{true, false}, {true, false}, {false, false}, {false, true}, {false, true}, {true, false}}) {
        Messenger<bool>::Broadcast(Key_HideMainUI, hide);
        EXPECT_EQ(IsShown("joystick"), isShown);
    }
}

JOURNEY(HudTest, HudOffersRevivalAfterDeath) {
    RunSeconds(1);
    sandbox::Entity& hero = servers.game.TheWorld().entities.at(own()->id);
    sandbox::Hurt(servers.game, hero, 0, hero.sync.current_life());
    AwaitShown("原地復活", 3);
    TakePicture("hud-3-fallen");
    Tap("原地復活");
    Await(
        "the revival", [&] { return !own()->IsDead() && !IsShown("原地復活"); }, 2);
    EXPECT_EQ(servers.game.Received<NPC_REVIVE_COMMAND>().size(), 1u);
}

JOURNEY(HudTest, HudOffersATrip) {
    const auto offer = [&](const List<int32_t>& place) {
        const Ref<LuaTable> trip = LuaScriptMgr::GloablLuaEnv()->NewTable();
        trip->Set(1, "boss");
        trip->Set(2, place);
        Messenger<Ref<LuaTable>>::Broadcast(Key_TransmitTip, trip);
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
