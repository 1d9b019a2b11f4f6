#include <set>

#include "app/GameClient.h"
#include "engine/storage/Preferences.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/records/ItemRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Mounts.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/ClientTest.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class AutoPlayTest : public ClientTest {
protected:
    static constexpr int32_t kVillage = 1, kForest = 2;

    static float DistanceTo(Vector2 place) {
        return glm::distance(Vector2(own()->GetPosition().x, own()->GetPosition().z), place);
    }

    Ref<AutoPathCallBack> NoteArrival(int32_t mark) {
        return New<AutoPathCallBack>([this](int32_t param) { arrivals.push_back(param); }, mark);
    }

    void GrowUp() {
        sandbox::GrantExperience(servers.game.TheWorld(), session(), 450);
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

    void LeaveLifePercent(int64_t percent) {
        sandbox::Entity& hero = world.EntityOf(session());
        sandbox::Hurt(servers.game, hero, 0, hero.sync.current_life() - hero.sync.current_life_max() * percent / 100);
    }

    void GrantRide(emRIDEMODE mode) {
        sandbox::Ride(servers.game, world.EntityOf(session()), mode);
        Await("the change of seat", [&] { return own()->GetRideMode() == mode; });
    }

    sandbox::World& world = servers.game.TheWorld();
    AutoFightManager& battle = AutoFightManager::Instance();
    AutoPathManager& walker = AutoPathManager::Instance();
    std::vector<int32_t> arrivals;
};

JOURNEY(AutoPlayTest, AutoPlay) {
    constexpr Vector2 kSpot{40, 24};
    EnterWorld();
    GrowUp();
    SwitchOn({"AutoPlay/Potion", "AutoPlay/KeepPlace"});

    MapPos clearing = MapPos().SetValue(kForest, kSpot.x, kSpot.y);
    clearing.TransferFirst = false;
    EXPECT_TRUE(walker.GotoPos(clearing, NoteArrival(1)));
    EXPECT_FALSE(walker.GotoPos(clearing, NoteArrival(2)));
    Await(
        "the arrival", [&] { return !walker.isAutoPath; }, 60);
    EXPECT_THAT(arrivals, ElementsAre(1));
    EXPECT_EQ(LevelManager::Instance().currentMapId, kForest);
    EXPECT_LT(DistanceTo(kSpot), 0.5f);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), IsEmpty());
    TakePicture("autoplay-1-arrived");

    AutoFightManager::m_nFightLen = 6;
    world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, kForest, kSpot + Vector2(3, 2)));
    Tap("自動");
    Await(
        "the drop", [&] { return !world.objects.empty(); }, 60);
    const int32_t dropId = world.objects.begin()->first;
    TakePicture("autoplay-2-battle");
    Await("the pick-up", [&] { return !world.objects.contains(dropId); });

    const int32_t stock = CountInBag(sandbox::SampleItems::kPotion);
    LeaveLifePercent(40);
    Await("the potion", [&] { return CountInBag(sandbox::SampleItems::kPotion) < stock; });
    RunSeconds(1);
    EXPECT_EQ(CountInBag(sandbox::SampleItems::kPotion), stock - 1);

    own()->SetPosition(Vector3(kSpot.x - 1, 0, kSpot.y - 7));
    Await("the walk back", [&] { return walker.isAutoPath; });
    EXPECT_FALSE(battle.autoFight);
    Await("the battle again", [&] { return battle.autoFight; });
    EXPECT_LT(DistanceTo(kSpot), 1);
}

JOURNEY(AutoPlayTest, AutoPlayTransmitsWhereTheLevelAllows) {
    EnterWorld();
    EXPECT_TRUE(walker.GotoPos(kForest, 40, 24, 0, NoteArrival(1)));
    AwaitTip("等級不足");
    EXPECT_FALSE(walker.isAutoPath);

    GrowUp();
    walker.GotoPos(kForest, 40, 24, 0, NoteArrival(2));
    Await(
        "the arrival", [&] { return !walker.isAutoPath; }, 60);
    EXPECT_LT(DistanceTo({40, 24}), 0.5f);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), ElementsAre(nlohmann::json::array({1, kForest})));
    EXPECT_THAT(arrivals, ElementsAre(2));
}

JOURNEY(AutoPlayTest, AutoPlayWaitsForItsBranchAndParksACrossing) {
    EnterWorld();
    constexpr int32_t kOtherBranch = 9;
    walker.GotoPos(kVillage, 42, 36, kOtherBranch, NoteArrival(1));
    Await("the request", [&] { return !servers.game.ScriptCalls("MapCmd").empty(); });
    EXPECT_THAT(servers.game.ScriptCalls("MapCmd"), Contains(nlohmann::json::array({"ApplyNewBranch", kOtherBranch})));
    EXPECT_THAT(arrivals, IsEmpty());
    const int32_t realBranch = std::exchange(LevelManager::Instance().currentServerId, kOtherBranch);
    Await("the arrival", [&] { return !arrivals.empty(); });
    LevelManager::Instance().currentServerId = realBranch;

    GrowUp();
    MapManager& maps = MapManager::Instance();
    maps.GetMapSettingInfo(kForest)->nCampId = 2;
    maps.OnLoadConfig("chuansongnpc", AsBytes("nCampId\tnMapId\tnX\tnY\n1\t1\t40\t40\n"));
    walker.GotoPos(kForest, 40, 20, 0, NoteArrival(2));
    Await("the carriage", [&] { return !servers.game.ScriptCalls("UseUnlimitedTrans").empty(); });
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), ElementsAre(nlohmann::json::array({2, 2})));
    EXPECT_LT(DistanceTo({40, 40}), 0.5f);
    EXPECT_TRUE(walker.NeedPathToCachePos);

    servers.game.EnterMap(session(), kForest, 40 * 128, 14 * 128);
    AwaitMap(kForest);
    Await("the parked walk", [&] { return arrivals.size() == 2; });
    EXPECT_LT(DistanceTo({40, 20}), 0.5f);

    AutoPathManager::CBToOtherCamp(1);
    walker.OnLogout();
    EXPECT_FALSE(walker.NeedPathToCachePos);
}

JOURNEY(AutoPlayTest, AutoPlayWaitsForTheMount) {
    EnterWorld();
    sandbox::Equip(servers.game, world.EntityOf(session()), sandbox::Horse::Single);
    RunSeconds(0.5);
    servers.game.Ignore(C2SProto::c2s_itemride);
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"no answer", [&] { RunSeconds(2.2); }},
        {"a move by hand",
         [&] {
             PushStick({1, 0}, 0.2);
         }},
        {"a script's stop", [] { Messenger<>::Broadcast("StopAutoPath"); }},
    };
    for (const auto& [ending, end] : endings) {
        walker.GotoPos(kVillage, 40, 62, 0, NoteArrival(1));
        EXPECT_TRUE(walker.isRiding && !walker.isAutoPath);
        end();
        GrantRide(emRIDEMODE::RM_SINGLE);
        EXPECT_FALSE(walker.isAutoPath) << ending;
        GrantRide(emRIDEMODE::RM_NULL);
    }
    EXPECT_THAT(servers.game.Received<ITEM_RIDE>(), SizeIs(std::size(endings)));

    walker.GotoPos(kVillage, 40, 62, 0, NoteArrival(2));
    GrantRide(emRIDEMODE::RM_SINGLE);
    Await("the arrival", [&] { return !arrivals.empty(); });
    EXPECT_THAT(arrivals, ElementsAre(2));
    EXPECT_LT(DistanceTo({40, 62}), 0.5f);
}

JOURNEY(AutoPlayTest, AutoPlayGathers) {
    constexpr int32_t kNearest = 2;
    const uint32_t bush = world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Herb, kVillage, {43, 32})).sync.id();
    world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Herb, kVillage, {33, 32}));
    EnterWorld();
    RunSeconds(1.5);
    const int32_t stock = CountInBag(sandbox::SampleItems::kHerb);
    const auto awaitHerbs = [&](int32_t count) {
        Await("the herb", [&] { return CountInBag(sandbox::SampleItems::kHerb) == stock + count; });
        return Time::Now();
    };
    walker.GotoPos(kVillage, 40, 35, 0, New<AutoPathCallBack>(&AutoPathManager::CBCollect, kNearest));
    Await("the bar", [&] { return ShowsText("採集中"); });
    RunSeconds(1);
    TakePicture("autoplay-3-gathering");
    awaitHerbs(1);
    const float second = awaitHerbs(2);
    EXPECT_NEAR(awaitHerbs(3) - second, 6, 0.5f);

    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_StopMainPlayerAI, true);
    RunSeconds(8);
    Tap("btn_gather");
    awaitHerbs(4);
    EXPECT_THAT(servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>(),
                testing::AllOf(SizeIs(4), testing::Each(testing::Field(&PLAYER_DIALOG_NPC_COMMAND::nNpcId, bush))));

    walker.GotoPos(kVillage, 40, 36, 0, nullptr);
    EXPECT_TRUE(WaitUntilGone("btn_gather"));
}

JOURNEY(AutoPlayTest, AutoPlayAsksBeforeEndingATruce) {
    const auto truce = [] {
        const MagicAttrib haste(MAGIC_ATTRIB::magic_fastwalkrun_p, 10, 0, 0);
        own()->SetStateSkillEffect(own()->id, AutoFightManager::NoFightSkillId, 1, {haste}, 9999);
    };
    const auto relogin = [&] {
        GameClient::Instance()->BackToSelectRole();
        AwaitState("ChooseRoleState");
        EnterWorld();
    };
    EnterWorld();
    truce();
    AwaitShown("狀態 1");
    Tap("狀態 1");
    AwaitShown("免戰");
    RunSeconds(0.5);
    TakePicture("autoplay-4-states");
    Tap("UIBuff/Close");

    Tap("自動");
    AwaitShown("取消");
    battle.StartFight({}, false, true);
    Tap("取消");
    EXPECT_FALSE(battle.autoFight);

    Tap("自動");
    AwaitShown("確定");
    Tap("確定");
    EXPECT_TRUE(battle.autoFight);
    EXPECT_FALSE(own()->dicStates.ContainsKey(AutoFightManager::NoFightSkillId));
    Await("the request", [&] { return !servers.game.ScriptCalls("PlayerCmd").empty(); });
    EXPECT_THAT(servers.game.ScriptCalls("PlayerCmd"),
                ElementsAre(nlohmann::json::array({"onc2s_CancelMianZhanState"})));

    battle.StopFightForSeconds(1);
    relogin();
    RunSeconds(2);
    EXPECT_FALSE(battle.autoFight) << "a pause does not outlast its role";

    truce();
    battle.StartFight();
    relogin();
    battle.StartFight();
    EXPECT_TRUE(battle.autoFight) << "nor does the question";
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

    battle.StartFight();
    LeaveLifePercent(0);
    RunSeconds(2.5);
    EXPECT_THAT(servers.game.Received<NPC_REVIVE_COMMAND>(), SizeIs(1));
    RunSeconds(1.5);
    EXPECT_THAT(servers.game.Received<NPC_REVIVE_COMMAND>(), SizeIs(2));
}

JOURNEY(AutoPlayTest, AutoPlayUsesTheChosenSlotsAndStopsInASafeArea) {
    EnterWorld();
    Preferences::SetString("AutoFightPlayerData" + Player::me()->GetGuidString(), "1$0$0$1$x");
    AutoFightManager::InitSkillList();
    AutoFightManager::SaveSkillList();
    EXPECT_EQ(Preferences::GetString("AutoFightPlayerData" + Player::me()->GetGuidString()), "1$0$0$1$0$0$0");

    world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, kVillage, {42, 35}));
    battle.StartFight();
    RunSeconds(5);
    std::set<int32_t> skills;
    for (const NPC_SKILL_COMMAND& cast : servers.game.Received<NPC_SKILL_COMMAND>()) skills.insert(cast.nSkillID);
    EXPECT_THAT(skills, ElementsAre(101, 102, 103, 203));

    Tap("joystick");
    AwaitTip("現在無法騎乘");

    own()->safeAreaState = 1;
    EXPECT_FALSE(battle.DoFight() || battle.autoFight);
    AwaitTip("安全區內無法自動戰鬥");
}

JOURNEY(AutoPlayTest, AutoRushOncePerWalk) {
    constexpr double kMinute = 60;
    const auto rushes = [&](std::string_view state) {
        return std::ranges::count(servers.game.ScriptCalls("AutoRushCmd"), nlohmann::json::array({state}));
    };
    const auto talks = [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size(); };
    EnterWorld();
    RunSeconds(1.5);

    // The elder gives no answer, so the automatic task stands beside him and asks again and again.
    servers.game.Ignore(C2SProto::c2s_dialognpc);
    AutoTaskManager& runner = AutoTaskManager::Instance();
    runner.StartTask(AutoTaskInfo("<npcpos=陳伯,0,village,1>", "", sandbox::SampleTasks::kElderTask, 1), false);
    Await(
        "the talk", [&] { return talks() > 0; }, kMinute);
    const auto entered = rushes("EnterAutoRushState");
    EXPECT_GT(entered, 0);
    EXPECT_EQ(rushes("LeaveAutoRushState"), 1);
    const size_t asked = talks();
    RunSeconds(kMinute);
    EXPECT_TRUE(runner.autoTask);
    EXPECT_GT(talks(), asked) << "the task still asks";
    EXPECT_EQ(rushes("EnterAutoRushState"), entered);
    EXPECT_EQ(rushes("LeaveAutoRushState"), 1) << "standing is no walk";
    runner.StopTask(false);

    // A minute of walks to and fro: each step enters the state, and each walk that ends leaves it once.
    const Vector2 ends[] = {{40, 62}, {40, 30}};
    const float start = Time::Now();
    int32_t walks = 0;
    while (Time::Now() - start < static_cast<float>(kMinute)) {
        const Vector2 end = ends[walks % std::size(ends)];
        ASSERT_TRUE(walker.GotoPos(kVillage, ToInt(end.x), ToInt(end.y), 0, NoteArrival(walks)));
        Await(
            "the arrival", [&] { return !walker.isAutoPath; }, kMinute);
        ++walks;
        Await("the end of the rush", [&] { return rushes("LeaveAutoRushState") == 1 + walks; });
    }
    RunSeconds(1);
    EXPECT_EQ(rushes("LeaveAutoRushState"), 1 + walks);
    EXPECT_GE(rushes("EnterAutoRushState"), entered + walks);
    // A walk given up halfway leaves the state once too.
    walker.GotoPos(kVillage, 40, 62, 0, nullptr);
    RunSeconds(2.5);
    walker.StopGoto("User");
    RunSeconds(1);
    EXPECT_EQ(rushes("LeaveAutoRushState"), 2 + walks);
}

}  // namespace
