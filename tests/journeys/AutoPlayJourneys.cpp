#include "app/SettingManager.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "support/game/ClientTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class AutoPlayTest : public ClientTest {
protected:
    static constexpr int32_t kVillage = 1, kForest = 2;

    static Ref<Npc> own() { return Player::me()->npc; }
    static float DistanceTo(Vector2 place) {
        return glm::distance(Vector2(own()->GetPosition().x, own()->GetPosition().z), place);
    }
    sandbox::Session& session() { return *servers.game.Players().at(0); }

    Ref<AutoPathCallBack> NoteArrival(int32_t mark) {
        return New<AutoPathCallBack>([this](int32_t param) { arrivals.push_back(param); }, mark);
    }

    void GrowUp() {
        sandbox::GrantExperience(servers.game.TheWorld(), session(), 450);
        Await("the forest's level", [] { return Player::me()->GetLevel() >= 3; });
    }

    AutoPathManager& walker = AutoPathManager::Instance();
    std::vector<int32_t> arrivals;
};

JOURNEY(AutoPlayTest, AutoWalkCrossesMapsOnFootAndByTransmit) {
    EnterWorld();
    EXPECT_TRUE(walker.GotoPos(kForest, 40, 24, 0, NoteArrival(1)));
    AwaitTip("等級不足");
    EXPECT_FALSE(walker.isAutoPath);

    GrowUp();
    MapPos clearing = MapPos().SetValue(kForest, 40, 24);
    clearing.TransferFirst = false;
    EXPECT_TRUE(walker.GotoPos(clearing, NoteArrival(2)));
    EXPECT_FALSE(walker.GotoPos(clearing, NoteArrival(3)));
    Await(
        "the arrival", [&] { return !walker.isAutoPath; }, 60);
    EXPECT_EQ(LevelManager::Instance().currentMapId, kForest);
    EXPECT_LT(DistanceTo({40, 24}), 0.5f);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), IsEmpty());

    EXPECT_TRUE(walker.GotoPos(kVillage, 40, 60, 0, NoteArrival(4)));
    Await(
        "the return", [&] { return !walker.isAutoPath; }, 60);
    EXPECT_LT(DistanceTo({40, 60}), 0.5f);
    EXPECT_THAT(servers.game.ScriptCalls("UseUnlimitedTrans"), ElementsAre(nlohmann::json::array({1, kVillage})));
    EXPECT_THAT(arrivals, ElementsAre(2, 4));
}

JOURNEY(AutoPlayTest, AutoWalkWaitsForItsBranchAndParksACrossing) {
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
    walker.RecoveroOtherCampPath();
    Await("the parked walk", [&] { return arrivals.size() == 2; });
    EXPECT_LT(DistanceTo({40, 20}), 0.5f);
}

JOURNEY(AutoPlayTest, AutoBattleKillsPicksUpDrinksAndReturns) {
    constexpr Vector2 kSpot{40, 36};
    EnterWorld();
    RunSeconds(2);
    SettingManager& settings = SettingManager::Instance();
    settings.SetAutoKeepFightPos(1);
    settings.SetAutoMedicine(1);
    settings.SetMedicineId(1);
    sandbox::World& world = servers.game.TheWorld();
    world.AddEntity(sandbox::MakeEntity(sandbox::Breed::Bandit, kVillage, kSpot + Vector2(-4, 0)));

    Tap("自動");
    Await(
        "the drop", [&] { return !world.objects.empty(); }, 60);
    const int32_t dropId = world.objects.begin()->first;
    TakePicture("autoplay-1-battle");
    Await("the pick-up", [&] { return !world.objects.contains(dropId); });

    const Ref<Item> potions = ItemManager::Instance().GetItemByIndex(sandbox::SampleItems::kPotion, ITEM_ROOM::MAINBAG);
    const int32_t stock = potions->count;
    sandbox::Entity& hero = world.EntityOf(session());
    sandbox::Hurt(servers.game, hero, 0, hero.sync.current_life() - hero.sync.current_life_max() * 2 / 5);
    Await("the potion", [&] { return potions->count < stock; });
    RunSeconds(1);
    EXPECT_EQ(potions->count, stock - 1);

    AutoFightManager& battle = AutoFightManager::Instance();
    AutoFightManager::m_nFightLen = 3;
    battle.SetFightPos({kSpot.x + 8, 0, kSpot.y}, kVillage);
    Await("the walk back", [&] { return walker.isAutoPath; });
    EXPECT_FALSE(battle.autoFight);
    Await("the battle again", [&] { return battle.autoFight; });
    EXPECT_LT(DistanceTo(kSpot + Vector2(8, 0)), 1);
}

}  // namespace
