/*
 * Covers objects lying on the map, from their table rows and server records to drops thrown,
 * picked up and cleared away. Records enter through world->Receive, as they would from the server.
 * A drop's scene object appears only some frames later, so the fixture listens for the message
 * that announces its name and keeps the object from it. Since throwing, landing and pickup are
 * animated, many checks depend on how many seconds have run before them.
 */
#include "world/objects/ObjManager.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "assets/InstancePool.h"
#include "combat/states/StateEffectManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/managers/GameManagers.h"
#include "support/game/WorldTest.h"
#include "world/WorldEvents.h"
#include "world/objects/DropItem.h"
#include "world/objects/PickupManager.h"

using testing::ElementsAre;

namespace {

using enum S2CProto;

TEST(ObjTable, KeepsTheFirstRowOfAKnownKind) {
    ObjManager objects;
    // "Building" is not a known kind, so that row does not claim the id. The second row does, and
    // the third comes too late. Its 36 ticks are stored as 2 seconds.
    objects.OnLoadConfig("objdata", AsBytes("DataID\tKind\tLifeTime\n1\tBuilding\t\n1\tBuildings\t36\n1\tItem\t\n"));
    ObjData data;
    ASSERT_TRUE(objects.TryGetObjData(1, data));
    EXPECT_EQ(std::tie(data.kind, data.lifeTime, data.totalDir), std::tuple(ObjKind::emBuilding, 2, 1));
    EXPECT_FALSE(objects.TryGetObjData(2, data));
    // A failed lookup still overwrites the output, so the values from the lookup before are gone.
    EXPECT_EQ(data.kind, ObjKind::emMapObj);
}

TEST(Drops, EachColourOfQualityHasOneBeam) {
    // Up to 4 the index equals the quality; after that whole ranges share one beam, and everything
    // from 10 up gets the last.
    for (const auto& [quality, index] : {std::pair{0, 0}, {3, 3}, {4, 4}, {6, 4}, {7, 5}, {9, 5}, {10, 6}, {255, 6}})
        EXPECT_EQ(DropItem::GetIndexByQuality(quality), index) << quality;
}

class SceneObjects : public WorldTest {
protected:
    // Rows of the sample's table.
    static constexpr int32_t kPouch = 1, kHorse = 3, kLight = 4;

    void SetUp() override {
        WorldTest::SetUp();
        pickup = SceneObject::Create("Pickup")->AddComponent<PickupManager>();
        Messenger<Ref<Transform>>::AddListener(MessengerKeyDefine::Key_AddDropItemName,
                                               [this](const Ref<Transform>& shown) { drop = shown->Owner(); });
    }

    // The record is taken by value, so callers can fill in further fields first; id, table row and
    // place are set here. Positions count 128 to a unit, which puts the object at x 43.
    Ref<Obj> Add(int32_t id, int32_t dataId, Kprotocol::KOBJ_ADD_SYNC sync = {}) {
        sync.set_id(id);
        sync.set_data_id(dataId);
        sync.set_x_pos(43 * 128);
        sync.set_y_pos(36 * 128);
        world->Receive(s2c_objadd, sync);
        return objects.GetObj(id);
    }

    void ThrowDrop() {
        // Without this reset a drop from an earlier throw would end the wait at once.
        drop = nullptr;
        Add(5, kPouch);
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(drop); }));
    }

    ObjManager& objects = ObjManager::Instance();
    Ref<PickupManager> pickup;
    Ref<SceneObject> drop;
};

TEST_F(SceneObjects, OnlyTheFirstRecordOfAnIdCounts) {
    Kprotocol::KOBJ_ADD_SYNC sync;
    sync.set_flag(4);
    // Quality is kept in one byte, so 258 arrives as 2.
    sync.set_quality(258);
    sync.set_name_color(255);
    sync.set_name("藥草");
    const Ref<Obj> obj = Add(5, kPouch, sync);
    const float heard = obj->syncSignal;
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(drop); }));
    EXPECT_EQ(drop->Name(), "[000000FF]藥草[-]");

    EXPECT_EQ(Add(5, kHorse), obj);
    // The second record changes neither the kind nor the time of the last sign of life, so
    // repeating it does not keep an object alive.
    EXPECT_EQ(std::tie(obj->mData.kind, obj->onlyBelongPick, obj->itemInfo.quality, obj->syncSignal),
              std::tuple(ObjKind::emItem, true, 2, heard));
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_AddObj, 5);
    EXPECT_THAT(log.Take(), ElementsAre("Already has obj id 5 "));
}

TEST_F(SceneObjects, TheSweepAllowsMoreTimeToMoreObjectsAndSparesTheClientsOwn) {
    // The first id past the server's range belongs to the client. With it the loop makes 90
    // objects, and the time allowed depends on that number.
    constexpr int32_t kOwn = ObjManager::kLastServerId + 1;
    for (int32_t id = kOwn - 89; id <= kOwn; ++id) Add(id, kPouch);
    const auto survives = [&](float silence, uint32_t tick) {
        // The last server object and the client's own one are made equally silent, so only their
        // ids can explain a different fate.
        objects.GetObj(kOwn - 1)->syncSignal = objects.GetObj(kOwn)->syncSignal = Time::Now() - silence;
        GameManagers::gameFrameCount = tick;
        objects.LogicUpdate();
        return static_cast<bool>(objects.GetObj(kOwn - 1));
    };
    EXPECT_TRUE(survives(600, 72)) << "without an own player";
    world->AddOwnPlayer();
    EXPECT_TRUE(survives(9.9f, 72));
    // The sweep does not run on every tick: 73 spares an object that 72 removes. This check must
    // come first, because the next one deletes it.
    EXPECT_TRUE(survives(10.1f, 73));
    EXPECT_FALSE(survives(10.1f, 72));
    EXPECT_TRUE(objects.GetObj(kOwn));
}

TEST_F(SceneObjects, ModelsAndLightsStandOnTheGroundUntilRemoved) {
    world->AddOwnPlayer();
    const Ref<GameActor> horse = Add(5, kHorse)->MapObj();
    // An unknown table row still yields an object with an actor, only without a mesh.
    EXPECT_FALSE(Add(6, 999)->MapObj()->mainMesh());
    const Ref<Obj> light = Add(7, kLight);
    RunTicks(20);
    EXPECT_TRUE(horse->mainMesh()->IsReady());
    // The beam comes from the instance pool, so it is looked up there by its child and not under
    // the object.
    const Ref<SceneObject> beam = InstancePool::Instance().Owner()->FindDescendant("Rays")->Parent();
    EXPECT_TRUE(beam->Active());
    EXPECT_EQ(beam->GetTransform()->Position(), light->GroundPoint());

    objects.OnLogout();
    EXPECT_FALSE(beam->Active());
    EXPECT_FALSE(horse->Owner()->Active());
}

TEST_F(SceneObjects, ADropTakenInTheAirLandsFirstAndIsThenFitForReuse) {
    const Ref<Npc> me = world->AddOwnPlayer();
    const int32_t spareEffects = [&] {
        ThrowDrop();
        // The count is taken while the drop is in use; the 3 are the effects it holds and must
        // give back when it is finished.
        return CSPool<StateEffectManager::StateEffect>::GetInstance().PoolCount() + 3;
    }();
    const Ref<SceneObject> first = drop;
    objects.Remove(5, me->actor);
    RunSeconds(2.3);
    // Although it was taken in flight, the drop first reaches its landing place at x 43 and only
    // then flies to the player near 40.
    EXPECT_NEAR(drop->GetTransform()->Position().x, 43, 0.01);
    ASSERT_TRUE(RunUntil([&] { return !drop->Active(); }, 2));
    EXPECT_NEAR(drop->GetTransform()->Position().x, 40, 0.5);
    EXPECT_EQ(CSPool<StateEffectManager::StateEffect>::GetInstance().PoolCount(), spareEffects);

    ThrowDrop();
    // The same scene object comes back from the pool, so anything the pickup left changed on it
    // would show below.
    EXPECT_EQ(drop, first);
    RunSeconds(2.3);
    // A drop cannot be picked up until it has settled, which happens between 2.3 and 2.6 seconds
    // after it appears.
    EXPECT_FALSE(pickup->CanPick(5));
    RunSeconds(0.3);
    EXPECT_TRUE(pickup->CanPick(5));
    EXPECT_TRUE(drop->Find("Model")->Active());
}

TEST_F(SceneObjects, AMapChangeEndsDropsThatLieAndThoseThatLoad) {
    ThrowDrop();
    RunSeconds(3);
    // Emptying the variable lets the last check tell whether the second drop was ever shown.
    const Ref<SceneObject> lying = std::exchange(drop, nullptr);
    Add(6, kPouch);
    // No frame has run since the second drop was added, so the map change catches it while it is
    // still loading.
    Messenger<std::string, eLevelLoadState>::Broadcast(MessengerKeyDefine::Key_LevelLoadState, "Forest",
                                                       eLevelLoadState::StartLoad);
    RunSeconds(0.7);
    EXPECT_FALSE(lying->Active());
    EXPECT_FALSE(drop);
}

}  // namespace
