/*
 * Follows single entities through commands, timed doings, states, targets, riding, level of detail
 * and their return to the pool, then checks the arithmetic of sheet values and action timings. The
 * Entities fixture adds an own player and a boar and calls FixedUpdate on one entity at a time, so
 * a test decides exactly how many ticks each has lived. Most doings are started directly or by
 * SendCommand and then measured in ticks. Several tests reach into singletons such as
 * SettingManager and AutoFightManager, whose state is not part of the entity.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "app/SettingManager.h"
#include "combat/states/SpecialState.h"
#include "combat/states/SpecialStateMgr.h"
#include "combat/states/StateNode.h"
#include "map/autoplay/AutoFightManager.h"
#include "support/game/WorldTest.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcCtrlManager.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcRelatedAbChoose.h"
#include "world/npc/NpcRelation.h"
#include "world/npc/NpcTemplate.h"

using enum NPC_DOING;
using enum emRIDEMODE;
using testing::ElementsAre;

namespace {

using Part = ePlayerActorEquipPart;

/// Steps single entities, so that the registry's choices of target and detail stay out of the way.
class Entities : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        boar = world->Add(20, Breed::Boar, kSquare);
        // One tick is spent on each here, so the tests count from entities that have already been
        // updated once.
        Step(me);
        Step(boar);
    }

    static void Step(const Ref<Npc>& npc, int32_t ticks = 1) {
        for (int32_t tick = 0; tick < ticks; ++tick) npc->FixedUpdate();
    }

    /// How many ticks the present doing still lasts.
    static int32_t TicksLeft(const Ref<Npc>& npc) {
        // The cap keeps a doing that never ends by itself from hanging the test; a result of 200
        // means it was still going on.
        constexpr int32_t kMostTicks = 200;
        int32_t ticks = 0;
        // The tick that switches to another doing is counted too, so a knockback of 5 gives 5.
        for (const NPC_DOING doing = npc->doing; npc->doing == doing && ticks < kMostTicks; ++ticks) Step(npc);
        return ticks;
    }

    void PlaceEast(const Ref<Npc>& npc, float distance) const {
        // The distance is measured from the own player, not from where the entity stood before.
        npc->actor->GetTransform()->SetPosition(me->GetPosition() + kRight * distance);
    }

    /// With its body loaded, and no other mesh allowed.
    Ref<Npc> AddShownPlayer(uint32_t id) {
        const Ref<Npc> npc = world->AddPlayer(id, kSquare);
        npc->UnOptimize(1);
        // Loading is spread over frames, so they are run until the mesh is ready. After 2000
        // frames the entity is handed back as it is.
        for (int32_t frame = 0; frame < 2000 && !npc->actor->mainMesh()->IsReady(); ++frame) RunFrames();
        return npc;
    }

    static bool RefreshRide(const Ref<Npc>& npc) {
        // A true result does not mean that the entity now rides: a passenger still waiting for its
        // driver also gets true.
        return npc->RefreshRideState(npc->GetRideMode(), eNpcResPartLayer::Layer_Base, npc->GetHorseType());
    }

    Ref<Npc> me, boar;
};

TEST_F(Entities, OnlyCastsAnimationsAndFlightsWithstandAPlainMove) {
    const struct {
        NPC_DOING pending, offered, kept;
    } cases[] = {{do_skill, do_run, do_skill},       {do_anim, do_stand, do_anim}, {do_flyanim, do_walk, do_flyanim},
                 {do_flydown, do_stand, do_flydown}, {do_magic, do_run, do_run},   {do_death, do_stand, do_stand},
                 {do_run, do_skill, do_skill},       {do_skill, do_none, do_none}};
    for (const auto& [pending, offered, kept] : cases) {
        // The pending command is written directly, because SendCommand would apply the very rule
        // under test to the preparation.
        boar->commond.CmdKind = pending;
        boar->SendCommand(offered);
        EXPECT_EQ(boar->commond.CmdKind, kept) << Underlying(pending) << " then " << Underlying(offered);
    }
}

TEST_F(Entities, ABanOrDeathHoldsACommandButBeingBusyDropsIt) {
    const Vector3 goal = me->GetPosition() + kRight * 5.0f;
    // While movement is forbidden the run command stays pending through the ticks and starts once
    // the ban is lifted.
    me->forbitMove = 1;
    me->SendCommand(do_run, 0, 0, 0, goal);
    Step(me, 3);
    EXPECT_EQ(me->doing, do_stand);
    me->forbitMove = 0;
    me->ProcessCommand();
    EXPECT_EQ(me->doing, do_run);

    me->DoKnockBack(10, -1, boar->id);
    me->SendCommand(do_run, 0, 0, 0, goal);
    Step(me);
    // During a knockback the command is taken and thrown away, so nothing is left to start when
    // the knockback ends.
    EXPECT_EQ(me->commond.CmdKind, do_none);
    EXPECT_FALSE(me->InterruptSkill());

    me->SendCommand(do_death);
    Step(me);
    me->SendCommand(do_stand);
    Step(me, 50);
    EXPECT_EQ(me->doing, do_revive);
    // A stand command does not raise the dead. It stays pending in do_revive until the do_revive
    // command replaces it, and that one brings the entity back to standing.
    EXPECT_EQ(me->commond.CmdKind, do_stand);
    me->SendCommand(do_revive);
    Step(me);
    EXPECT_EQ(me->doing, do_stand);
    EXPECT_TRUE(me->IsForceSyncPos());
}

TEST_F(Entities, EachDoingLastsItsTicks) {
    boar->DoKnockBack(5, -1, me->id);
    // A second knockback neither restarts nor lengthens the one in progress, which is why 5 ticks
    // remain and not 50.
    boar->DoKnockBack(50, -1, me->id);
    EXPECT_TRUE(boar->isProcessAI) << "only the own player is held";
    EXPECT_EQ(TicksLeft(boar), 5);
    boar->DoDrag(0, 20, 5000, 5000);
    EXPECT_EQ(TicksLeft(boar), 1);

    boar->SetDoAnim("Idle", -4, false, 0);
    Step(boar, 2);
    boar->SetDoAnim("Idle", 6, true, 0);
    Step(boar);
    // The new animation asks for 6 ticks and one has been stepped, so 5 remain. The earlier one,
    // started with -4, adds nothing to them.
    EXPECT_EQ(TicksLeft(boar), 5);
    EXPECT_EQ(boar->doAnimName, "");

    boar->DoHurt();
    Step(boar, 100);
    // Being hurt does not run out within these 100 ticks, unlike the doings above.
    EXPECT_EQ(boar->doing, do_hurt);

    boar->DoDeath(me->id);
    // A stand from the network must not revive the boar or restart its death, or the count below
    // would be off.
    boar->ProcessNetCommand(do_stand, 0, 0, 0, 0);
    Step(boar, 35);
    EXPECT_EQ(npcs.GetNpc(20), boar);
    // The body stays registered for 35 ticks, and the 36th takes it out of the registry.
    Step(boar);
    EXPECT_FALSE(npcs.GetNpc(20));
}

TEST_F(Entities, APlayerStopsTalkingAfterASecondAndIdlesNowAndThen) {
    using enum Npc::STANDTYPE;
    me->DoTalk();
    Step(me, 17);
    EXPECT_TRUE(me->IsTalking());
    // Talking lasts 18 ticks, which make one second: after 17 it still goes on, and this step ends
    // it.
    Step(me);
    EXPECT_EQ(me->mStandType, emStandarmless);
    EXPECT_EQ(me->mFrames.nTotalFrame, 18);

    me->sex = 1;
    // The tick on which idling begins is not fixed, so OnStand is called until it happens; the cap
    // makes a missing idle fail instead of looping forever.
    for (int32_t tick = 0; tick < 20000 && me->mStandType != emIdle; ++tick) me->OnStand();
    EXPECT_EQ(me->mStandType, emIdle);
    EXPECT_EQ(me->mFrames.nTotalFrame, 82);
}

TEST_F(Entities, AScaleMovesByItsSpeedAndStopsAtItsTarget) {
    boar->SetTargetScale(150, 20);
    boar->SetCurScale(100);
    // Naming the same target again must not change the speed. Twenty percent a tick gives 1.4
    // after two ticks, where the new speed of 1 would give only 1.02.
    boar->SetTargetScale(150, 1);
    Step(boar, 2);
    EXPECT_FLOAT_EQ(boar->mCurScale, 1.4f);
    Step(boar);
    // A third full step would reach 1.6, so the scale is held at its target and the speed cleared.
    EXPECT_EQ(boar->mCurScale, 1.5f);
    EXPECT_EQ(boar->mScaleSpeed, 0);

    // A speed of -1 skips the gradual change: the scale is at its target after one tick.
    boar->SetTargetScale(300, -1);
    Step(boar);
    EXPECT_EQ(boar->mCurScale, 3);
}

TEST_F(Entities, SpecialStatesEndOnceAndKeepTheirMarksWhileTheyRun) {
    constexpr NPC_STATE kStun = NPC_STATE::emSTATE_STUN;
    SpecialState::Init();
    boar->AddStateGraphicsNode(900, 0, 5, 0);
    SpecialState::OnReceiveState(boar, kStun, 2, 0, 0, 0, 0);
    Step(boar);
    EXPECT_FALSE(boar->dicStateGraphics.ContainsKey(900));
    EXPECT_FALSE(boar->CheckCanMove());

    // The running stun keeps a graphics node under this id, although the lists passed to
    // SetNpcState do not name it.
    const int32_t mark = SpecialStateMgr::Instance().GetState(kStun)->GetSpecialId();
    boar->SetNpcState({901, 902});
    // The new list replaces the old one: 901 goes and 902 stays, while the mark of the stun is
    // left alone until the stun itself ends.
    boar->SetNpcState({902});
    EXPECT_THAT(boar->dicStateGraphics.Keys(), ElementsAre(mark, 902));
    boar->SetNpcState({});

    Step(boar, 3);
    EXPECT_FALSE(boar->HaveState(kStun));
    // The end of the stun must take back exactly the ban it set, leaving 0.
    EXPECT_EQ(boar->forbitMove, 0);
    EXPECT_TRUE(boar->dicStateGraphics.IsEmpty());
    // The two bounds of the enumeration are no real states and must simply answer false.
    EXPECT_FALSE(boar->HaveState(NPC_STATE::emSTATE_INVALID));
    EXPECT_FALSE(boar->HaveState(NPC_STATE::emSTATE_ALLNUM));
}

TEST_F(Entities, AnotherBodyBringsItsSpeedAndLifeAndIgnoresEquipment) {
    me->runSpeed = 30;
    me->lifeMax = 77;
    // The template id sits in the low sixteen bits and the level above them, so this means a boar
    // of level 3.
    me->nChangeSelf = Underlying(Breed::Boar) + (3 << 16);
    Step(me);
    EXPECT_EQ(me->currentRunSpeed, 18);
    EXPECT_EQ(me->currentLife(), npcs.GetNpcTemplate(Underlying(Breed::Boar), me->series, 3)->nLifeMax);
    // Attributes from equipment are refused while the player wears another body.
    EXPECT_FALSE(me->ApplyMagicAttrib({MAGIC_ATTRIB::magic_lifemax_v, 5, 0, 0}, /*fromEquip=*/true));

    // With -1 the change ends, and the player's own speed of 30 and life of 77 count again.
    me->nChangeSelf = -1;
    Step(me);
    EXPECT_EQ(me->currentRunSpeed, 30);
    EXPECT_EQ(me->currentLife(), 77);
}

TEST_F(Entities, ATargetIsKeptWithinThirtyUnitsAndAutomaticBattleKeepsAnEnemy) {
    const Ref<Npc> elder = world->Add(21, Breed::Elder, kSquare);
    me->ai->SetTargetId(boar->id);
    AutoFightManager::Instance().autoFight = true;
    me->ai->SetTargetId(elder->id);
    // With automatic battle on, the enemy already targeted is kept and the request for the elder
    // is ignored.
    EXPECT_EQ(me->ai->Target(), boar);

    PlaceEast(boar, 30);
    me->ai->Update();
    EXPECT_EQ(me->ai->Target(), boar);
    SettingManager::Instance().SetLockTarget(true);
    // Exactly 30 units is still in range, and 30.1 drops the target. The lock is set beforehand so
    // that the same update can be seen to release it.
    PlaceEast(boar, 30.1f);
    me->ai->Update();
    EXPECT_EQ(me->ai->targetId, 0u);
    EXPECT_FALSE(SettingManager::Instance().isLockTarget);
}

TEST_F(Entities, OnlyTheSearchByRelationHasARangeAndPassesOverPets) {
    const KNPC_RELATION_SET others = NpcRelation::ParseRelationSet("-self");
    PlaceEast(boar, 15);
    // The search by relation finds nothing at 15 units but does at 14, whereas the search by
    // template id finds the boar at 15.
    EXPECT_FALSE(me->ai->FindNearestNpc(others));
    EXPECT_EQ(me->ai->FindNpcById(Underlying(Breed::Boar)), boar);
    EXPECT_FALSE(me->ai->FindNpcByKind(NpcKind::Player));

    const Ref<Npc> twin = world->Add(21, Breed::Boar, kSquare);
    PlaceEast(boar, 14);
    PlaceEast(twin, 14);
    // Both boars are equally far away, and the one added first wins.
    EXPECT_EQ(me->ai->FindNearestNpc(others), boar);
    boar->kind = NpcKind::Pet;
    EXPECT_EQ(me->ai->FindNearestNpc(others), twin);
}

TEST_F(Entities, APassengerWaitsForItsDriverAndLosesItsSeatWithTheRide) {
    const Ref<Npc> driver = AddShownPlayer(30);
    const Ref<Npc> passenger = AddShownPlayer(31);
    driver->npcFeature->Wanted(Part::Horse).nResId = 4;
    passenger->SetRideHorse(RM_MULTI_PASSENGER);
    // The second number names the driver by entity id; the horse type is then read from that
    // driver's wanted equipment.
    passenger->SetMultiRideData({2, 30});
    EXPECT_EQ(passenger->GetHorseType(), 4);
    EXPECT_TRUE(RefreshRide(passenger));
    // The driver is not riding yet, so the passenger stays on foot and has to ask again later.
    EXPECT_EQ(passenger->mCurRideMode, RM_NULL);

    // Both the wanted and the current mode are set, which makes the driver count as mounted
    // without going through a refresh.
    driver->mRideMode = driver->mCurRideMode = RM_MULTI_DRIVER;
    EXPECT_TRUE(RefreshRide(passenger));
    EXPECT_THAT(driver->mPassengerLst, ElementsAre(31));
    // The passenger is already seated, so there is nothing left to change and it is not listed
    // twice.
    EXPECT_FALSE(RefreshRide(passenger));

    driver->npcFeature->Wanted(Part::Horse).nResId = 0;
    driver->SendCommand(do_run);
    EXPECT_TRUE(RefreshRide(driver));
    // Losing the horse replaces the pending run with a stand and puts the passengers down too.
    EXPECT_EQ(driver->commond.CmdKind, do_stand);
    EXPECT_TRUE(driver->mPassengerLst.IsEmpty());
    EXPECT_EQ(passenger->mCurRideMode, RM_NULL);

    driver->SetRideHorse(RM_MULTI_PASSENGER);
    driver->SetMultiRideData({2, 31});
    // A passenger asks its driver for the horse, so two that name each other would pass the
    // question round without end if nothing stopped it.
    EXPECT_LE(passenger->GetHorseType(), 0) << "drivers that name each other have no horse";
}

TEST_F(Entities, DetailGoesByBandsAndForbiddingTheBodyReleasesEverything) {
    for (const auto& [distance, priority] : {std::pair{4, 501}, {5, 1001}, {24, 2501}, {25, 3001}, {900, 3001}}) {
        // The bands are five units wide and add 500 each: 4 gives 501, 5 gives 1001 and 24 gives
        // 2501. From 25 on the value stays at 3001.
        boar->SetOptimizePriority(distance);
        EXPECT_EQ(boar->optimizePrority, priority) << distance;
    }
    const Ref<Npc> player = AddShownPlayer(30);
    player->npcFeature->Shown(Part::Horse).nResId = player->npcFeature->Shown(Part::Back).nResId = 5;
    EXPECT_TRUE(player->UnOptimize(0b11));
    // The same mask a second time changes nothing and reports false.
    EXPECT_FALSE(player->UnOptimize(0b11));
    // Newly allowing the horse resets what is shown for it to -1, while the back, which this mask
    // does not cover, keeps its 5.
    EXPECT_EQ(player->npcFeature->Shown(Part::Horse).nResId, -1);
    EXPECT_EQ(player->npcFeature->Shown(Part::Back).nResId, 5);

    EXPECT_TRUE(player->UnOptimize(0b10));
    // Without the lowest bit, the body, the other bits count for nothing: the mask becomes 0 and
    // the mesh is released.
    EXPECT_EQ(player->meshOptimize, 0);
    EXPECT_FALSE(player->actor->mainMesh());
    EXPECT_FALSE(player->ProcessFeature());
}

TEST_F(Entities, TenMeshesShowAPartInHighQualityAndTheOwnPlayerAlwaysDoes) {
    const auto qualityOf = [](const Ref<Npc>& npc, int32_t part) {
        int32_t quality = 0;
        bool isBeautiful = false;
        // A value of 21 coming back means high quality and 20 the lower one; the layer is set
        // before each question.
        npc->cullingMaskLayer = 21;
        npc->GetBundleQuality(part, quality, isBeautiful);
        return quality;
    };
    for (uint32_t id = 30; id < 40; ++id) {
        EXPECT_EQ(qualityOf(boar, 1), 21);
        const Ref<AvatarMesh> body = AddShownPlayer(id)->actor->mainMesh();
        Npc::BeautifulModelCount(body, 1, true);
        // Counting the same mesh twice must take only one of the ten places. If calls were counted
        // instead, the limit would be reached after five players.
        Npc::BeautifulModelCount(body, 1, true);
    }
    EXPECT_EQ(qualityOf(boar, 1), 20);
    EXPECT_EQ(qualityOf(boar, 2), 21);
    // The own player keeps high quality even when the places are used up, and the limit is kept
    // for each part separately.
    EXPECT_EQ(qualityOf(me, 1), 21);
    NpcRelatedAbChoose::BeautifulModelCount(npcs.GetNpc(30)->actor->mainMesh(), 1, false);
    // Taking one mesh out of the count frees its place at once.
    EXPECT_EQ(qualityOf(boar, 1), 21);
}

TEST_F(Entities, AnActorGetsItsRunSpeedBackAfterEachKnockback) {
    const auto actorSpeed = [&] { return boar->actor->desc.moveSpeed; };
    PlaceEast(boar, 5);
    boar->SetMoveSpeed(18, true);
    const float running = actorSpeed();
    // The second round matters: if the knockback speed had been saved as the one to return to, it
    // would show up here.
    for (int32_t knock = 0; knock < 2; ++knock) {
        boar->DoKnockBack(6, -1, static_cast<int32_t>(me->id));
        EXPECT_NE(actorSpeed(), running) << knock;
        Step(boar, 8);
        EXPECT_EQ(std::pair(boar->doing, actorSpeed()), std::pair(do_stand, running)) << knock;
    }
}

TEST_F(Entities, AShadowPlateFollowsTheSettingAtTheNextTick) {
    const Ref<Npc> player = AddShownPlayer(30);
    int32_t& setting = SettingManager::Instance().hideShadow;
    const int32_t before = setting;
    const auto plateShownAt = [&](int32_t level) {
        setting = level;
        player->ProcessQuality();
        // A plate that was never made and one that is switched off both count as hidden.
        const Ref<SceneObject> plate = player->actor->Owner()->Find("Shadow");
        return plate && plate->Active();
    };
    using enum Actor::eShadowLevel;
    // Only Middle shows the plate. Levels are repeated to check that a tick without a change
    // leaves it as it was.
    for (const auto& [level, shown] : {std::pair{Middle, true},
                                       {High, false},
                                       {High, false},
                                       {Low, false},
                                       {Middle, true},
                                       {Middle, true},
                                       {Low, false}})
        EXPECT_EQ(plateShownAt(Underlying(level)), shown) << Underlying(level);
    // The setting lives in a singleton that outlasts this test, so its earlier value is put back.
    setting = before;
}

TEST_F(Entities, WhereAnEntityIsShownFollowsWhateverMovesItsActor) {
    const Ref<Transform> placement = boar->actor->GetTransform();
    const Ref<Transform> root = placement->Parent();
    ASSERT_TRUE(root);
    const Vector3 start = boar->GetPosition();
    EXPECT_EQ(boar->GetPosition(), start) << "asked again";

    placement->SetPosition(start + kRight * 2.0f);
    EXPECT_EQ(boar->GetPosition(), start + kRight * 2.0f) << "moved itself";
    const Vector3 rootPlace = root->Position();
    // Only the parent moves here and the actor's own transform is not touched, so a position
    // remembered from the last call would be wrong.
    root->SetPosition(rootPlace + kForward * 3.0f);
    EXPECT_EQ(boar->GetPosition(), placement->Position()) << "moved with what it hangs under";
    // This rules out that both sides of the check above merely kept the old place.
    EXPECT_NE(boar->GetPosition(), start + kRight * 2.0f);
    root->SetPosition(rootPlace);
    EXPECT_EQ(boar->GetPosition(), placement->Position()) << "moved back";

    // Without its actor, it stands where it was last put, and says so.
    boar->curPos = Vector3(7, 0, 9);
    DestroyNow(boar->actor->Owner());
    // The error has to be announced before the call that logs it.
    ExpectError("NPC.actor == null");
    EXPECT_EQ(boar->GetPosition(), Vector3(7, 0, 9));
}

TEST_F(Entities, APooledEntityCarriesNothingOver) {
    boar->teamId = boar->honorLevel = boar->sumPhysicsResistP = boar->currentCamp = boar->mForceSyncPos = 9;
    boar->FamilyName = "青山";
    boar->npcFeature->m_FeatureResIdList = {1};
    npcs.Remove(20);
    // Our reference still points at the object after its removal, so the test can look at what the
    // pool will hand out next.
    EXPECT_EQ(boar->teamId + boar->honorLevel + boar->sumPhysicsResistP + boar->currentCamp + boar->mForceSyncPos, 0);
    EXPECT_EQ(boar->FamilyName, "");
    EXPECT_TRUE(boar->npcFeature->m_FeatureResIdList.IsEmpty());
    EXPECT_EQ(boar->kind, NpcKind::Unknown);
    // A fresh entity has scale 1, so clearing all fields to zero would not do.
    EXPECT_EQ(boar->mCurScale, 1);
}

TEST(NpcSheet, PercentagesAreCutAsTheServerCutsThem) {
    const Ref<Npc> npc = New<Npc>();
    npc->basePhysicsResist = 100;
    npc->physicsResistP = 50;
    npc->physicsResistV = 20;
    npc->sumPhysicsResistP = 10;
    npc->magicResistV = -5;
    npc->ChangeAllResist(0, 0, 0);
    // The first percentage applies to the base, then the flat value is added, then the summed
    // percentage applies to the whole: 100 becomes 150, then 170, then 187.
    EXPECT_EQ(npc->Damage(DAMAGE_TYPE::damage_physics).GetCurResist(), 187);
    EXPECT_EQ(npc->currentMagicResist, 0);

    npc->ChangeRunSpeed(0, 0, 25);
    EXPECT_EQ(npc->currentRunSpeed, 2);
    npc->ChangeRunSpeed(0, 0, 25);
    // The percentages are added up before cutting. Speeds of 2 and then 5 fit a base of 10, where
    // cutting 25 percent twice would give only 4.
    EXPECT_EQ(npc->currentRunSpeed, 5);

    npc->ChangeAllLife(1000, 0);
    npc->ChangeAllLife(0, 100);
    npc->ChangeAllDamage(200, 55, 100);
    EXPECT_EQ(npc->currentLifeMax, 100);
    EXPECT_EQ(npc->CurPhysicsAttack(), 20);
    // The fraction is dropped, not rounded: 55 ends as 5.
    EXPECT_EQ(npc->CurMagicAttack(), 5);
    npc->ChangeAllLife(-1000, -100);
    EXPECT_EQ(npc->currentLifeMax, 0);
}

TEST(NpcTimings, AreRoundedUpAndEndAtARepeatedAction) {
    NpcCtrlManager& timings = NpcCtrlManager::Instance();
    const std::string table =
        "NpcResType\tActionName\tTotalTime\tHitTime\tAnimSndTime\n"
        "Boar\tBite\t0.7\t0.3\t0.1\n"
        "Boar\tRoar\t\t0.5\t\n"
        "Boar\tBite\t2\t1\t\n";
    EXPECT_ANY_THROW(timings.OnLoadConfig("npccontroller", Bytes(table.begin(), table.end())));
    const Ref<NpcCtrlData> bite = timings.GetData("Boar", "Bite");
    // At 18 ticks a second, 0.7 seconds are 12.6 and become 13 ticks, and 0.1 seconds become 2.
    // The hit is a percentage of the total time: 0.3 of 0.7 is 42.9, rounded up to 43.
    EXPECT_EQ(std::tuple(bite->totalFrame, bite->framePercentHit, bite->animSndFrame), std::tuple(13, 43, 2));
    const Ref<NpcCtrlData> roar = timings.GetData("Boar", "Roar");
    // Without a total time one second is assumed, so a hit at 0.5 lies at 50 percent.
    EXPECT_EQ(std::tuple(roar->totalFrame, roar->framePercentHit, roar->animSndFrame), std::tuple(18, 50, 0));
    EXPECT_FALSE(timings.GetData("Boar", "Fly"));
}

}  // namespace
