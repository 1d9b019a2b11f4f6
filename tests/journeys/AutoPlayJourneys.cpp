#include <set>

#include "core/GameUtils.h"
#include "engine/storage/Preferences.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/records/ItemRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Mounts.h"
#include "sandbox/features/Movement.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// What the tracker's row of the elder's task says at its first step, and at the step that sends the player to the
/// forest's gate.
constexpr std::string_view kTalkToTheElder = "和陳伯談談", kToTheGate = "到黑松林口看看";
/// A walk that a tap on the world map's picture sends ends this near the point tapped: the page's point is cut to
/// whole units, and the walk ends within half a unit of that.
constexpr float kArrival = 2;

class AutoPlayTest : public PlayTest {
protected:
    static Vector2 Place() { return {own()->GetPosition().x, own()->GetPosition().z}; }
    static float DistanceTo(Vector2 place) { return glm::distance(Place(), place); }

    static bool IsWalking() { return AutoPathManager::Instance().isAutoPath; }

    void AwaitArrival(Vector2 place, double seconds = 60) {
        Await(
            "the arrival", [&] { return !IsWalking() && DistanceTo(place) < kArrival; }, seconds);
    }

    void GrowUp() {
        sandbox::GrantExperience(world(), session(), 450);
        Await("the forest's level", [] { return Player::me()->GetLevel() >= 3; });
    }

    /// As the player does, in the settings window.
    void SwitchOn(std::initializer_list<const char*> options) {
        Tap("設定");
        AwaitShown("系統設定");
        RunSeconds(1);
        for (const char* option : options) Tap(option);
        RunSeconds(0.3);
        TakePicture("autoplay-settings");
        Tap("UISetting/Close");
    }

    /// By the settings window, to the role list and into the world again.
    void PlayTheRoleAgain() {
        Tap("設定");
        AwaitShown("切換角色");
        Tap("切換角色");
        AwaitState("ChooseRoleState");
        EnterWorld();
    }

    void LeaveLifePercent(int64_t percent) {
        sandbox::Entity& hero = world().EntityOf(session());
        sandbox::Hurt(servers.game, hero, 0, hero.sync.current_life() - hero.sync.current_life_max() * percent / 100);
    }

    void GrantRide(emRIDEMODE mode) {
        sandbox::Ride(servers.game, world().EntityOf(session()), mode);
        Await("the change of seat", [&] { return own()->GetRideMode() == mode; });
    }

    /// As the server does when it pulls the player away.
    void PutAt(Vector2 place) {
        sandbox::PutAt(servers.game, session(), place * GameUtils::ServerToEngineScale);
        Await("the pull", [&] { return DistanceTo(place) < 1; });
    }

    AutoFightManager& battle = AutoFightManager::Instance();
};

JOURNEY(AutoPlayTest, AutoPlay) {
    constexpr Vector2 kSpot{40, 24};
    EnterWorld();
    GrowUp();
    SwitchOn({"AutoPlay/Potion", "AutoPlay/KeepPlace"});

    // Through the gate, and over the forest's own page to the clearing, all on foot.
    TakeTheGate();
    SendByTheMap(kSpot);
    AwaitArrival(kSpot);
    EXPECT_EQ(LevelManager::Instance().currentMapId, kForest);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), IsEmpty());
    TakePicture("autoplay-1-arrived");

    const Vector2 fightSpot = Place();
    world().AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, kForest, fightSpot + Vector2(3, 2)));
    Tap("自動");
    Await(
        "the drop", [&] { return !world().objects.empty(); }, 60);
    const int32_t dropId = world().objects.begin()->first;
    TakePicture("autoplay-2-battle");
    Await("the pick-up", [&] { return !world().objects.contains(dropId); });

    const int32_t stock = CountInBag(sandbox::SampleItems::kPotion);
    LeaveLifePercent(40);
    Await("the potion", [&] { return CountInBag(sandbox::SampleItems::kPotion) < stock; });
    RunSeconds(1);
    EXPECT_EQ(CountInBag(sandbox::SampleItems::kPotion), stock - 1);

    // Pulled beyond the battle's reach, the player walks back to its spot and fights on there.
    PutAt(fightSpot + Vector2(0, 22));
    Await("the walk back", [&] { return IsWalking(); });
    EXPECT_FALSE(battle.autoFight);
    Await("the battle again", [&] { return battle.autoFight; });
    EXPECT_LT(DistanceTo(fightSpot), 1);
    EXPECT_TRUE(ShowsText("停止"));
}

JOURNEY(AutoPlayTest, AutoPlayTransmitsWhereTheLevelAllows) {
    constexpr Vector2 kForestGate{39, 14};
    EnterWorld();
    // The elder sends the player to look at the forest's gate, which lies above a new role's level.
    sandbox::HoldStage(servers.game.TheWorld(), session(), sandbox::SampleTasks::kElderTask,
                       sandbox::SampleTasks::kGateStage);
    ASSERT_TRUE(WaitForText(kToTheGate));
    Tap(ShownTextWith(kToTheGate));
    AwaitTip("等級不足");
    EXPECT_FALSE(IsWalking());
    EXPECT_EQ(LevelManager::Instance().currentMapId, kVillage);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), IsEmpty());

    GrowUp();
    Tap(ShownTextWith(kToTheGate));
    AwaitMap(kForest);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), ElementsAre(nlohmann::json::array({1, kForest})));
    Await(
        "the gate", [&] { return DistanceTo(kForestGate) < 6; }, 60);
}

JOURNEY(AutoPlayTest, AutoPlayWaitsForTheMount) {
    constexpr Vector2 kField{40, 62};
    EnterWorld();
    sandbox::Equip(servers.game, world().EntityOf(session()), sandbox::Horse::Single);
    RunSeconds(0.5);
    servers.game.Ignore(C2SProto::c2s_itemride);
    const AutoPathManager& walker = AutoPathManager::Instance();

    // Unanswered in time, the walk is dropped: a mount that comes late starts nothing.
    SendByTheMap(kField);
    EXPECT_TRUE(walker.isRiding && !IsWalking());
    RunSeconds(2.2);
    GrantRide(emRIDEMODE::RM_SINGLE);
    RunSeconds(0.5);
    EXPECT_FALSE(IsWalking());
    GrantRide(emRIDEMODE::RM_NULL);

    // A step by hand while the mount is on its way stops no walk, since none runs yet: the walk starts as the mount
    // comes, and then the stick stops it.
    SendByTheMap(kField);
    PushStick({1, 0}, 0.2);
    EXPECT_TRUE(walker.isRiding && !IsWalking());
    GrantRide(emRIDEMODE::RM_SINGLE);
    Await("the walk", [] { return IsWalking(); });
    PushStick({1, 0}, 0.3);
    EXPECT_FALSE(IsWalking());
    GrantRide(emRIDEMODE::RM_NULL);
    EXPECT_THAT(servers.game.Received<ITEM_RIDE>(), SizeIs(2));

    SendByTheMap(kField);
    GrantRide(emRIDEMODE::RM_SINGLE);
    AwaitArrival(kField);
}

JOURNEY(AutoPlayTest, AutoPlayGathers) {
    constexpr Vector2 kBush{43, 32};
    const uint32_t bush = world().AddEntity(sandbox::MakeEntity(sandbox::Breed::Herb, kVillage, kBush)).sync.id();
    world().AddEntity(sandbox::MakeEntity(sandbox::Breed::Herb, kVillage, {33, 32}));
    EnterWorld();
    RunSeconds(1.5);
    const int32_t stock = CountInBag(sandbox::SampleItems::kHerb);

    // Beside the bush its box comes up; a tap on it gathers, with the bar.
    SendByTheMap(kBush + Vector2(-1, 1));
    AwaitShown("btn_gather", 60);
    // The bush bears the herb's name, as the map and the tasks give it.
    EXPECT_TRUE(ShowsText("止血草"));
    Tap("btn_gather");
    Await("the bar", [&] { return ShowsText("採集中"); });
    RunSeconds(1);
    TakePicture("autoplay-3-gathering");
    Await("the herb", [&] { return CountInBag(sandbox::SampleItems::kHerb) == stock + 1; });
    EXPECT_THAT(servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>(),
                ElementsAre(testing::Field(&PLAYER_DIALOG_NPC_COMMAND::nNpcId, bush)));

    SendByTheMap({40, 40});
    EXPECT_TRUE(WaitUntilGone("btn_gather", 15));
}

JOURNEY(AutoPlayTest, AutoPlayAsksBeforeEndingATruce) {
    constexpr int32_t kLasting = 9999;
    EnterWorld();
    sandbox::GrantStateEffect(servers.game, world().EntityOf(session()), AutoFightManager::NoFightSkillId, kLasting,
                              MAGIC_ATTRIB::magic_fastwalkrun_p, 10);
    AwaitShown("狀態 1");
    Tap("狀態 1");
    AwaitShown("免戰");
    RunSeconds(0.5);
    TakePicture("autoplay-4-states");
    Tap("UIBuff/Close");

    Tap("自動");
    AwaitShown("取消");
    EXPECT_FALSE(CanTouch(Get("Auto"))) << "the question stands over the button, so that it is asked once";
    Tap("取消");
    RunSeconds(0.5);
    EXPECT_FALSE(battle.autoFight);
    EXPECT_TRUE(ShowsText("自動"));

    Tap("自動");
    AwaitShown("確定");
    Tap("確定");
    Await("the battle", [&] { return battle.autoFight; });
    EXPECT_FALSE(own()->dicStates.ContainsKey(AutoFightManager::NoFightSkillId));
    Await("the request", [&] { return !servers.game.ScriptCalls("PlayerCmd").empty(); });
    EXPECT_THAT(servers.game.ScriptCalls("PlayerCmd"),
                ElementsAre(nlohmann::json::array({"onc2s_CancelMianZhanState"})));
}

JOURNEY(AutoPlayTest, AutoPlayRepeatsUnansweredRequestsSlowly) {
    EnterWorld();
    RunSeconds(1.5);
    SwitchOn({"AutoPlay/Potion", "AutoPlay/Revive"});
    servers.game.Ignore(static_cast<C2SProto>(UseItem().ProtocolType));
    servers.game.Ignore(static_cast<C2SProto>(NPC_REVIVE_COMMAND().ProtocolType));
    for (const auto& [percent, seconds, uses] : {std::tuple{51, 1.0, 0u}, {50, 1.5, 1u}, {50, 1.5, 2u}}) {
        LeaveLifePercent(percent);
        RunSeconds(seconds);
        EXPECT_THAT(servers.game.Received<UseItem>(), SizeIs(uses)) << percent;
    }

    Tap("自動");
    LeaveLifePercent(0);
    RunSeconds(2.5);
    EXPECT_THAT(servers.game.Received<NPC_REVIVE_COMMAND>(), SizeIs(1));
    RunSeconds(1.5);
    EXPECT_THAT(servers.game.Received<NPC_REVIVE_COMMAND>(), SizeIs(2));
}

JOURNEY(AutoPlayTest, AutoPlayUsesTheChosenSlotsAndStopsInASafeArea) {
    EnterWorld();
    // The slots that an earlier game on this device left switched on, with a field that is no flag.
    Preferences::SetString("AutoFightPlayerData" + Player::me()->GetGuidString(), "1$0$0$1$x");
    PlayTheRoleAgain();

    world().AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, kVillage, {42, 35}));
    Tap("自動");
    RunSeconds(5);
    std::set<int32_t> skills;
    for (const NPC_SKILL_COMMAND& cast : servers.game.Received<NPC_SKILL_COMMAND>()) skills.insert(cast.nSkillID);
    EXPECT_THAT(skills, ElementsAre(101, 102, 103, 203));

    Tap("joystick");
    AwaitTip("現在無法騎乘");

    sandbox::SetSafeArea(world().EntityOf(session()), 1);
    AwaitTip("安全區內無法自動戰鬥");
    EXPECT_FALSE(battle.autoFight);
    EXPECT_TRUE(ShowsText("自動"));
}

JOURNEY(AutoPlayTest, AutoRushOncePerWalk) {
    constexpr double kMinute = 60;
    const auto rushes = [&](std::string_view state) {
        return std::ranges::count(servers.game.ScriptCalls("AutoRushCmd"), nlohmann::json::array({state}));
    };
    const auto talks = [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size(); };
    const Vector2 ends[] = {{40, 62}, {40, 30}};
    EnterWorld();
    AwaitEntryEnd();
    AwaitShown("陳伯");
    TapFigure("陳伯");
    Await(
        "the elder's offer", [&] { return IsShown("好的") && CanTouch(Get("好的")); }, kMinute);
    Tap("好的");
    ASSERT_TRUE(WaitForText(kTalkToTheElder));
    SendByTheMap(ends[0]);
    AwaitArrival(ends[0]);
    RunSeconds(1);
    const auto leftBefore = rushes("LeaveAutoRushState");
    const auto enteredBefore = rushes("EnterAutoRushState");

    // The elder gives no answer, so the automatic task stands beside him and asks again and again.
    servers.game.Ignore(C2SProto::c2s_dialognpc);
    const size_t talked = talks();
    Tap(ShownTextWith(kTalkToTheElder));
    Await(
        "the talk", [&] { return talks() > talked; }, kMinute);
    const auto entered = rushes("EnterAutoRushState");
    EXPECT_GT(entered, enteredBefore);
    EXPECT_EQ(rushes("LeaveAutoRushState"), leftBefore + 1);
    const size_t asked = talks();
    RunSeconds(kMinute);
    EXPECT_TRUE(AutoTaskManager::Instance().autoTask);
    EXPECT_GT(talks(), asked) << "the task still asks";
    EXPECT_EQ(rushes("EnterAutoRushState"), entered);
    EXPECT_EQ(rushes("LeaveAutoRushState"), leftBefore + 1) << "standing is no walk";

    // A minute of walks to and fro by the world map: each step enters the state, and each walk that ends leaves it
    // once. The first tap takes over from the automatic task.
    const float start = Time::Now();
    int32_t walks = 0;
    while (Time::Now() - start < static_cast<float>(kMinute)) {
        const Vector2 end = ends[walks % std::size(ends)];
        SendByTheMap(end);
        AwaitArrival(end, kMinute);
        ++walks;
        Await("the end of the rush", [&] { return rushes("LeaveAutoRushState") == leftBefore + 1 + walks; });
    }
    EXPECT_FALSE(AutoTaskManager::Instance().autoTask);
    RunSeconds(1);
    EXPECT_EQ(rushes("LeaveAutoRushState"), leftBefore + 1 + walks);
    EXPECT_GE(rushes("EnterAutoRushState"), entered + walks);

    // A walk given up halfway by the stick leaves the state once too.
    SendByTheMap(ends[walks % std::size(ends)]);
    RunSeconds(2.5);
    ASSERT_TRUE(IsWalking());
    PushStick({1, 0}, 0.3);
    RunSeconds(1);
    EXPECT_FALSE(IsWalking());
    EXPECT_EQ(rushes("LeaveAutoRushState"), leftBefore + 2 + walks);
}

}  // namespace
