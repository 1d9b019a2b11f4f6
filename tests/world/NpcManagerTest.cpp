/*
 * Checks what the registry of entities does on a world tick: showing and hiding models, dropping
 * silent entities, choosing targets, offering talk and gathering, and sharing out model detail.
 * Other tests call its searches, removal and slow motion directly. The tick tests mostly follow
 * one pattern: change settings or place entities around the own player, call WorldStage::Tick,
 * then read the result from the entities. The settings and the automatic managers are singletons,
 * reached by the registry and the tests alike.
 */
#include "actors/GameActor.h"
#include "app/SettingManager.h"
#include "engine/render/Camera.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "support/game/WorldTest.h"
#include "world/WorldEvents.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcFeature.h"

using testing::ElementsAre;

namespace {

class NpcRegistry : public WorldTest {
protected:
    /// Exactly there, whatever the ground.
    void PlaceEast(const Ref<Npc>& npc, float distance) const {
        npc->actor->GetTransform()->SetPosition(me->GetPosition() + kRight * distance);
    }

    // Keeps the order of the search result, which the tests compare as well.
    static std::vector<uint32_t> IdsOf(const List<Ref<Npc>>& found) {
        std::vector<uint32_t> ids;
        for (const Ref<Npc>& npc : found) ids.push_back(npc->id);
        return ids;
    }

    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
    }

    SettingManager& settings = SettingManager::Instance();
    Ref<Npc> me;
};

TEST_F(NpcRegistry, AModelKeepsItsVisibilityInABandInsideTheViewRange) {
    const Ref<Npc> boar = world->Add(20, Breed::Boar, kSquare);
    // The order of the cases matters, since each starts from the visibility the one before left. A
    // shown model is hidden at 46 and comes back only under 44, so at 44 it is still hidden
    // although at 45.9 it was still shown.
    for (const auto& [distance, isShown] : {std::pair{45.9f, true}, {46, false}, {44, false}, {43.9f, true}}) {
        PlaceEast(boar, distance);
        WorldStage::Tick();
        EXPECT_EQ(boar->actor->isShow, isShown) << distance;
    }
    // A tower is exempt from the distance rule and stays visible at 60.
    boar->kind = NpcKind::Tower;
    PlaceEast(boar, 60);
    WorldStage::Tick();
    EXPECT_TRUE(boar->actor->isShow);
    EXPECT_FALSE(boar->IsForceSyncPos());

    boar->SetBiaoCheData({.CallBiaoCheId = 5, .BiaoCheState = 1});
    // With this data the same tower loses its model without having moved.
    WorldStage::Tick();
    EXPECT_FALSE(boar->actor->isShow);
}

TEST_F(NpcRegistry, ACrowdMayStaySilentForLonger) {
    // 119 boars and the own player make 120.
    for (uint32_t id = 100; id < 219; ++id) world->Add(id, Breed::Boar, kSquare);
    const auto countAfterSilence = [&](float seconds) {
        // The own player is made silent too, yet it is the one that remains after 20.1 seconds.
        for (const auto& [id, npc] : npcs.Npcs()) npc->syncSignal = Time::Now() - seconds;
        WorldStage::Tick();
        return npcs.Npcs().Count();
    };
    EXPECT_EQ(countAfterSilence(19.9f), 120);
    EXPECT_EQ(countAfterSilence(20.1f), 1);
    EXPECT_EQ(npcs.GetNpc(WorldStage::kOwnId), me);

    world->Add(100, Breed::Boar, kSquare);
    // With only two entities the shorter allowance applies, and 5.9 seconds still lies within it.
    EXPECT_EQ(countAfterSilence(5.9f), 2);
    npcs.Remove(WorldStage::kOwnId);
    EXPECT_EQ(countAfterSilence(600), 1) << "nothing goes stale without an own player";
}

TEST_F(NpcRegistry, RemovalIsAnnouncedOnceAndSurvivesAFailingListener) {
    world->Add(20, Breed::Boar, kSquare);
    // Only a weak reference is kept, so that its expiry below shows that nothing holds the entity
    // after its removal.
    const WeakRef<Npc> kept = world->Add(21, Breed::Boar, kSquare);
    Watch(MessengerKeyDefine::Key_RemoveNpc);
    // This listener throws at every removal. The second boar must still be removed and announced
    // after the first one's failure.
    Messenger<Ref<Npc>>::AddListener(MessengerKeyDefine::Key_RemoveNpc,
                                     [](const Ref<Npc>&) { throw StateError("a broken plate"); });
    ExpectError("a broken plate");

    npcs.RemoveAll(false);
    // Removing an entity that is already gone announces nothing, so the list holds one entry for
    // each boar.
    npcs.Remove(20);
    EXPECT_THAT(events, ElementsAre("Key_RemoveNpc 20", "Key_RemoveNpc 21"));
    EXPECT_FALSE(kept);
    // Logging out clears the registry completely, the own player included.
    npcs.OnLogout();
    EXPECT_TRUE(npcs.Npcs().IsEmpty());
}

TEST_F(NpcRegistry, SearchesGoInOrderOfArrivalAndPassOverTheDead) {
    world->Add(20, Breed::Boar, kSquare + Vector2(3, 0));
    world->Add(21, Breed::Boar, kSquare)->SetDoing(NPC_DOING::do_death);
    world->Add(22, Breed::Bandit, kSquare + Vector2(1, 0));
    world->Add(23, Breed::Elder, kSquare);
    // Searching from 50 units up shows that height does not count in the distance.
    const Vector3 above = me->GetPosition() + kUp * 50.0f;
    // The bandit is nearer, but the boar came first and is listed first. The dead boar stands at
    // the very centre and appears in no result.
    EXPECT_THAT(IdsOf(npcs.GetNearNpcs(above, 4, 9, NpcKind::Normal)), ElementsAre(20, 22));
    // A count of 0 still yields one entity.
    EXPECT_THAT(IdsOf(npcs.GetNearNpcs(above, 4, 0, true)), ElementsAre(20));
    EXPECT_THAT(IdsOf(npcs.GetNearNpcs(above, 2, 9, true)), ElementsAre(22));
    EXPECT_THAT(IdsOf(npcs.GetNearNpcs(above, 4, 9, false)), ElementsAre(23));
    EXPECT_EQ(npcs.GetNpcByTemplateId(102)->id, 22u);
    EXPECT_EQ(npcs.GetNpcByName("野豬", NpcKind::Normal)->id, 20u);
    EXPECT_FALSE(npcs.GetNpcByName("野豬", NpcKind::Pet));
}

TEST_F(NpcRegistry, AimsAheadOrInAutomaticBattleAtTheNearest) {
    world->Add(20, Breed::Boar, kSquare + Vector2(0, -2));
    world->Add(21, Breed::Boar, kSquare + Vector2(0.5f, 4));
    world->Add(22, Breed::Boar, kSquare + Vector2(0, 14));
    const Ref<Npc> rival = world->AddPlayer(23, kSquare + Vector2(4, 0));
    me->fightModeType = rival->fightModeType = FightModeType::Butcher;
    const auto target = [&] {
        WorldStage::Tick();
        return me->ai->targetId;
    };
    settings.isLockTarget = settings.isAutoSelectPlayer = false;
    // Boar 20 is the nearest at 2 units but stands behind, so the one ahead at 4 units is chosen.
    EXPECT_EQ(target(), 21u);
    settings.isAutoSelectPlayer = true;
    EXPECT_EQ(target(), 23u);

    settings.isAutoSelectPlayer = false;
    settings.isLockTarget = true;
    // The lock holds the rival although players are no longer selected automatically.
    EXPECT_EQ(target(), 23u);
    rival->fightMode = 0;
    AutoFightManager::Instance().autoFight = true;
    // Automatic battle ignores the facing, so the boar 2 units behind now wins.
    EXPECT_EQ(target(), 20u) << "a locked target that has made peace is given up";
}

TEST_F(NpcRegistry, OffersTheNearestTalkerAndAGatheringPointInReach) {
    const Ref<Npc> elder = world->Add(20, Breed::Elder, kSquare);
    const Ref<Npc> merchant = world->Add(21, Breed::Merchant, kSquare);
    elder->templateData->bIsCollection = true;
    elder->templateData->szTipsShowName = "採集";
    std::string offer;
    AutoCollectManager::Instance().CollectAction = [&](const Ref<Npc>&, const Callback<>&, const Callback<>&,
                                                       const std::string& name) { offer = name; };
    AutoCollectManager::Instance().CollectStopAction = [&] { offer = "none"; };

    // Distances to the elder and the merchant, then the expected talker and offer. In the second
    // case the merchant is nearer and becomes the talker, while the elder still offers its
    // gathering. The reach ends between 3.4 and 3.6.
    const std::tuple<float, float, uint32_t, std::string> cases[] = {
        {3.4f, 9, 20, "採集"}, {3.4f, 3, 21, "採集"}, {3.6f, 9, 0, "none"}};
    for (const auto& [toElder, toMerchant, talker, offered] : cases) {
        PlaceEast(elder, toElder);
        PlaceEast(merchant, toMerchant);
        WorldStage::Tick();
        EXPECT_EQ(std::tie(me->TargetTallkNpcID, offer), std::tie(talker, offered));
    }
    elder->templateData->bIsHide = true;
    WorldStage::Tick();
    EXPECT_FALSE(npcs.GetNpc(20)) << "no task wants it";
}

TEST_F(NpcRegistry, TheNearestPlayersKeepTheirModelsAndWingsComeFromABudget) {
    settings.maxShowPlayerCount = 4;
    std::vector<Ref<Npc>> players;
    for (const float distance : {40, 1, 20}) {
        const Ref<Npc>& player = players.emplace_back(world->AddPlayer(100 + players.size(), kSquare));
        PlaceEast(player, distance);
        player->npcFeature->Wanted(ePlayerActorEquipPart::Body).nResId = 1;
        player->npcFeature->Wanted(ePlayerActorEquipPart::Back).nResId = 1;
    }
    // With three players shown, 60 are left: one pair of wings.
    npcs.SetMeshWeightParam(0, 90, 10);
    // The second tick must come to the same shares as the first.
    for (int32_t pass = 0; pass < 2; ++pass) {
        WorldStage::Tick();
        // The farthest player gets no parts, the nearest body and wings (101), and the one between
        // only a body (1), because the budget is spent on the first pair of wings.
        EXPECT_EQ(std::tie(players[0]->meshOptimize, players[1]->meshOptimize, players[2]->meshOptimize),
                  std::tuple(0, 0b101, 0b1));
    }
    EXPECT_EQ(npcs.CalculTotalMeshWeight(3), 10);
    log.Take();
}

TEST_F(NpcRegistry, OfTheOthersOnlyTalkersAndThoseInViewHaveModels) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    // The tag makes this the main camera, from which being in view is judged.
    eye->SetTag(std::string(Camera::kMainTag));
    eye->AddComponent<Camera>()->GetTransform()->SetPosition(me->GetPosition());
    const Ref<Npc> ahead = world->Add(20, Breed::Boar, kSquare + Vector2(0, 4));
    const Ref<Npc> behind = world->Add(21, Breed::Boar, kSquare + Vector2(0, -4));
    const Ref<Npc> elder = world->Add(22, Breed::Elder, kSquare + Vector2(0, -4));
    const auto shown = [&] {
        WorldStage::Tick();
        return std::tuple(ahead->meshOptimize != 0, behind->meshOptimize != 0, elder->meshOptimize != 0);
    };
    settings.maxShowNpcCount = 9;
    // The elder stands behind the camera like the second boar, but has a model because it can be
    // talked to.
    EXPECT_EQ(shown(), std::tuple(true, false, true));
    settings.maxShowNpcCount = 1;
    EXPECT_EQ(shown(), std::tuple(false, false, false));
}

TEST_F(NpcRegistry, OneThatLeavesBetweenTheWalkAndTheDetailIsPassedOver) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->SetTag(std::string(Camera::kMainTag));
    eye->AddComponent<Camera>()->GetTransform()->SetPosition(me->GetPosition());
    const Ref<Npc> leaving = world->Add(20, Breed::Boar, kSquare + Vector2(0, 4));
    const Ref<Npc> staying = world->Add(21, Breed::Boar, kSquare + Vector2(0, 5));
    settings.maxShowNpcCount = 9;
    // The gathering tip is told after the walk and before the detail.
    AutoCollectManager::Instance().CollectStopAction = [&] { npcs.Remove(20); };
    WorldStage::Tick();
    // The callback uses this fixture, while the manager lives on after the test.
    AutoCollectManager::Instance().CollectStopAction = {};
    EXPECT_FALSE(npcs.GetNpc(20));
    // The reference held here keeps the removed entity readable. It must not have been given any
    // detail after it left.
    EXPECT_EQ(std::pair(leaving->meshOptimize, leaving->IsInit), std::pair(0, false));
    EXPECT_NE(staying->meshOptimize, 0);
}

TEST_F(NpcRegistry, SlowMotionEndsByRealTime) {
    npcs.BossDeathSpeedbreaker(0.1f, 1);
    // One real second ends between tick 16 and tick 18. Measured in slowed time it would take ten
    // times as long.
    RunTicks(16);
    EXPECT_EQ(Time::Scale(), 0.1f);
    RunTicks(2);
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
