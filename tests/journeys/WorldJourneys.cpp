/*
 * Plays the client against the sandbox server in three journeys: characters that come, run, die
 * and change armour; loot that drops, is picked up and expires; and gained items that fly to the
 * bag. A step changes the server's world or broadcasts a packet, lets time pass, and then checks
 * what the client's managers hold or what the server has received. The server counts in whole
 * units, 128 to a world unit, while client positions are in world units. Many checks lean on the
 * time that earlier waits have used up, so a changed wait can move the checks after it.
 */
#include "actors/ActorDefine.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "net/records/ItemRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Loot.h"
#include "sandbox/features/Population.h"
#include "support/game/ClientTest.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/objects/PickupManager.h"
#include "world/player/Player.h"

namespace {

using enum S2CProto;
using sandbox::Breed;
using testing::ElementsAre;

constexpr uint32_t kVillage = sandbox::Role::kFirstMap;
/// Server units to a world unit.
constexpr int32_t kUnit = 128;

class WorldJourney : public ClientTest {
protected:
    // Looks the character up anew on each call, so null tells that the client has let go of it. A
    // Ref kept from earlier cannot show that.
    static Ref<Npc> NpcOf(uint32_t id) { return NpcManager::Instance().GetNpc(id); }

    // A null character counts as not drawn, so this can be polled before the client has heard of
    // the id. Being shown is not enough: the body must be ready and none of its meshes still
    // loading.
    static bool IsDrawn(const Ref<Npc>& npc) {
        const Ref<AvatarMesh> body = npc ? npc->actor->mainMesh() : nullptr;
        return body && npc->actor->isShow && body->IsReady() && !body->IsAnyMeshInLoading();
    }

    // Compares on the ground plane only, as the height follows the terrain and not the server's
    // place. The character must not be null, and one that still runs past the place does not
    // count.
    static bool StandsAt(const Ref<Npc>& npc, Vector2 place) {
        const Vector3 shown = npc->GetPosition();
        return npc->doing == NPC_DOING::do_stand && glm::distance(Vector2(shown.x, shown.z), place) < 0.5f;
    }

    // Returns once the client has drawn the character, so a caller may use NpcOf on its id at
    // once. The reference is to the world's own entity and ends when that entity is removed.
    sandbox::Entity& Spawn(Breed breed, Vector2 place) {
        sandbox::Entity& entity = world.AddEntity(sandbox::MakeEntity(breed, kVillage, place));
        Await("the new entity", [&] { return IsDrawn(NpcOf(entity.sync.id())); });
        return entity;
    }

    /// On the server only: the client learns it from the regular updates.
    static void Shift(sandbox::Entity& entity, glm::ivec2 place) {
        // Written in server units: 72 becomes 72 * 128 = 9216.
        entity.sync.set_mpsx(place.x * kUnit);
        entity.sync.set_mpsy(place.y * kUnit);
    }

    void SeeTheVillagers() {
        Await("the elder and the travellers", [] {
            const NpcManager& npcs = NpcManager::Instance();
            return IsDrawn(npcs.GetNpcByName("陳伯", NpcKind::Dialoger)) &&
                   IsDrawn(npcs.GetNpcByName("石青", NpcKind::Player));
        });
        const Ref<Npc> boar = NpcManager::Instance().GetNpcByName("野豬", NpcKind::Normal);
        const Vector3 before = boar->GetPosition();
        Await("a boar to wander", [&] { return glm::distance(boar->GetPosition(), before) > 1; });
    }

    void FollowARunner() {
        sandbox::Entity& bandit = Spawn(Breed::Bandit, {37, 38});
        const Ref<Npc> shown = NpcOf(bandit.sync.id());
        // The run goes from x 37 to x 43. About 40.3 after one second means some 3.3 units a
        // second, so the remaining 2.7 take less than a second and fit the two-second limit below.
        world.StartRun(bandit, 43 * kUnit, 38 * kUnit);
        RunSeconds(1);
        EXPECT_EQ(shown->doing, NPC_DOING::do_run);
        EXPECT_NEAR(shown->GetPosition().x, 40.3, 0.5);
        TakePicture("world-1-village");
        Await(
            "the end of the run",
            [&] {
                return StandsAt(shown, {43, 38});
            },
            2);

        // From (43, 38) this is about 45 units away. The client hides the character but keeps the
        // same object, which is why the held Ref can be checked again after the return.
        Shift(bandit, {72, 72});
        Await(
            "it to be hidden by distance", [&] { return !shown->actor->isShow; }, 3);
        Shift(bandit, {42, 38});
        Await(
            "it to be put back",
            [&] {
                return IsDrawn(shown) && StandsAt(shown, {42, 38});
            },
            3);

        // Copied first, because the entity that `bandit` refers to is gone after the erase. No
        // death is broadcast here: the client must still hold the character after 4.9 seconds and
        // drop it by 6.2.
        const uint32_t id = shown->id;
        world.entities.erase(id);
        RunSeconds(4.9);
        EXPECT_TRUE(NpcOf(id));
        Await(
            "it to go stale", [&] { return !NpcOf(id); }, 1.3);
    }

    void WatchADeath() {
        const uint32_t id = Spawn(Breed::Boar, {41, 38}).sync.id();
        Kprotocol::NPC_DEATH_SYNC death;
        death.set_id(id);
        death.set_killer(Player::me()->npc->id);
        // The death is told before the entity goes, so the client has a dead body to show rather
        // than a character that merely stops being updated. The body is still there after 1.2
        // seconds and gone by 2.4.
        world.Broadcast(kVillage, s2c_npcdeath, death);
        world.RemoveEntity(id);
        RunSeconds(1.2);
        ASSERT_TRUE(NpcOf(id));
        EXPECT_TRUE(NpcOf(id)->IsDead());
        TakePicture("world-2-death");
        Await(
            "the body to vanish", [&] { return !NpcOf(id); }, 1.2);
    }

    void HearOfAStranger() {
        // With the request unanswered, the client never learns who 4242 is and has to decide when
        // to ask again.
        servers.game.Ignore(C2SProto::c2s_requestnpc);
        servers.game.received.clear();
        Kprotocol::NPC_NORMAL_SYNC_MINI update;
        update.set_id(4242);
        // The count is a running total since the clear above, not one per call. Ten updates at 0
        // to 4.5 seconds bring one request; the three at 5 to 6 seconds bring the second, so the
        // client neither asks at each update nor gives up.
        const auto requestsAfterHalfSeconds = [&](int32_t count) {
            for (int32_t sent = 0; sent < count; ++sent) {
                world.Broadcast(kVillage, s2c_syncnpcmin, update);
                RunSeconds(0.5);
            }
            return servers.game.Count(C2SProto::c2s_requestnpc);
        };
        EXPECT_EQ(requestsAfterHalfSeconds(10), 1u);
        EXPECT_EQ(requestsAfterHalfSeconds(3), 2u);
    }

    void SeeAChangeOfArmour() {
        const Ref<Npc> traveller = NpcManager::Instance().GetNpcByName("石青", NpcKind::Player);
        Await("the traveller", [&] { return IsDrawn(traveller); });
        const Kprotocol::PLAYER_SYNC& worn = *world.FindEntity(traveller->id)->player;
        Kprotocol::PLAYER_FEATURE_SYNC look;
        look.set_npc_id(traveller->id);
        // Only the armour differs from what the server says is worn; the other looks are copied,
        // so that the body is the one part with a reason to load.
        look.set_armor_res_id(worn.armor_res_id() - 1);
        look.set_weapon_res_id(worn.weapon_res_id());
        look.set_base_hair_id(worn.base_hair_id());
        look.set_helm_resid(worn.helm_resid());
        *look.mutable_feature_res_id() = worn.feature_res_id();

        // Added after the traveller is fully drawn, so parts of his first loading are not
        // recorded. The check below wants exactly one entry: a reloaded weapon or a body loaded
        // twice would fail it.
        traveller->actor->mainMesh()->ResLoadedEventHandler +=
            [this](const Ref<AvatarMesh>&, int32_t part) { loadedParts.push_back(part); };
        world.Broadcast(kVillage, s2c_playerfeaturesync, look);
        RunSeconds(1);
        EXPECT_THAT(loadedParts, ElementsAre(Underlying(ePlayerActorEquipPart::Body)));
    }

    sandbox::World& world = servers.game.TheWorld();
    std::vector<int32_t> loadedParts;
};

// The steps that spawn characters come before HearOfAStranger, which leaves the server ignoring
// character requests from then on.
JOURNEY(WorldJourney, World) {
    EnterWorld();
    SeeTheVillagers();
    FollowARunner();
    WatchADeath();
    HearOfAStranger();
    SeeAChangeOfArmour();
}

JOURNEY(WorldJourney, Drops) {
    EnterWorld();
    // The client picks up what lies near on its own at each logic step, with no tap; the journey holds that back and
    // takes the step at moments of its choosing, so as to see the drops in flight and lying.
    NewbieGuideManager::Instance().IsPauseAuto = true;
    Ref<Transform> pouch;
    // Keeps the first drop only; the eleven thrown later are announced too and must not replace
    // it.
    Messenger<Ref<Transform>>::AddListener(MessengerKeyDefine::Key_AddDropItemName, [&](const Ref<Transform>& drop) {
        if (!pouch) pouch = drop;
    });
    const auto drop = [&](int32_t x, int32_t y, sandbox::LootKind kind, PropQuality quality) {
        return sandbox::DropLoot(world, kVillage, x, y, kind, "戰利品", quality).sync.id();
    };
    const int32_t first = drop(44 * kUnit, 38 * kUnit, sandbox::LootKind::Item, PropQuality::Purple);
    Await("the drop", [&] { return static_cast<bool>(pouch); });
    for (int32_t index = 0; index < 11; ++index)
        drop((35 + index) * kUnit, (39 + index % 2) * kUnit,
             index % 2 == 0 ? sandbox::LootKind::Money : sandbox::LootKind::Item, static_cast<PropQuality>(index));

    RunSeconds(0.35);
    const float peak = pouch->Position().y;
    TakePicture("drops-1-thrown");
    // The automatic fight picks everything up between its blows; here the pick is asked for alone, as it asks.
    ObjManager::Instance().PickAll({});
    // The pick was asked for about 0.35 seconds after the last throw. Even now, at 2.25 seconds,
    // the drop cannot be picked and no request has gone out; a second later the same call sends
    // one.
    RunSeconds(1.9);
    EXPECT_GT(peak, pouch->Position().y + 2);
    EXPECT_FALSE(PickupManager::Instance().CanPick(first));
    EXPECT_EQ(servers.game.Count(C2SProto::c2s_playerpickupitem), 0u);
    RunSeconds(1);
    TakePicture("drops-2-lying");

    ObjManager::Instance().PickAll({});
    // The drop was thrown at x 44, so an x below 43 shows that it has left its place.
    Await(
        "the flight", [&] { return pouch->Position().x < 43; }, 1);
    TakePicture("drops-3-flying");
    // The drop is switched off rather than looked up, so its last position can still be compared
    // with the player's below.
    Await(
        "the drop to vanish", [&] { return !pouch->Owner()->Active(); }, 2);
    EXPECT_LT(glm::length(Flattened(pouch->Position() - Player::me()->npc->GetPosition())), 0.5f);
    ASSERT_EQ(servers.game.Count(C2SProto::c2s_playerpickupitem), 1u);
    // Twelve drops were thrown. One request names ten of them, and two stay on the server for the
    // checks that follow.
    EXPECT_EQ(servers.game.Received<KITEM_PICKUP_SYNC>().front().objectIds.Count(), 10);
    EXPECT_EQ(world.objects.size(), 2u);

    // An object that the client has lost is asked for again.
    const int32_t left = world.objects.begin()->first;
    // Removed on the client alone; the server still has it, so it can come back.
    ObjManager::Instance().Remove(left, nullptr);
    Await(
        "the object", [&] { return static_cast<bool>(ObjManager::Instance().GetObj(left)); }, 2);

    // What nobody takes goes once the table's life time is over, on the server and so on the client.
    ObjData pouchData;
    ASSERT_TRUE(ObjManager::Instance().TryGetObjData(Underlying(sandbox::LootKind::Item), pouchData));
    EXPECT_EQ(pouchData.lifeTime, 60);
    // Fifty of the sixty seconds, since the steps above have already used between three and about
    // eight. Both drops must still be there now and be gone within the next fifteen.
    RunSeconds(static_cast<double>(pouchData.lifeTime) - 10);
    EXPECT_EQ(world.objects.size(), 2u);
    Await(
        "the drops to go", [&] { return world.objects.empty() && !ObjManager::Instance().GetObj(left); }, 15);
}

JOURNEY(WorldJourney, GainedItemsFly) {
    EnterWorld();
    // What is bought goes to the bag unseen; what is picked up flies there.
    const auto gain = [&](const ItemIndex& item, KE_ADD_ITEM_WAY way) { sandbox::GiveItem(session(), item, 1, way); };
    // The second round has to reuse the first round's icon: a new copy for each gain would leave
    // three children at the end, not two.
    for (int32_t round = 0; round < 2; ++round) {
        gain(sandbox::SampleItems::kPotion, KE_ADD_ITEM_WAY::emKADDITEM_BUY);
        gain(sandbox::SampleItems::kHerb, KE_ADD_ITEM_WAY::emKADDITEM_PICK);
        RunSeconds(0.4);
        EXPECT_FALSE(ShowsText("金創藥"));
        const Ref<Transform> icon = Get("flyItem")->GetTransform();
        // In the second round this also shows that the reused icon is back at full size, after the
        // first round shrank it below 0.4.
        EXPECT_EQ(icon->LocalScale(), Vector3(1));
        EXPECT_EQ(Get("止血草")->GetTransform()->LocalScale(), Vector3(1));
        TakePicture("drops-4-icon");
        RunSeconds(0.2);
        EXPECT_LT(icon->LocalScale().x, 0.4f);
        ASSERT_TRUE(WaitUntilGone("flyItem", 1.1));
    }
    EXPECT_EQ(PickupManager::Instance().Owner()->Children().Count(), 2) << "the model, and one copy used twice";
}

}  // namespace
