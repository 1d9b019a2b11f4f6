/*
 * Plays a client against the sandbox server through riding alone, sharing a horse, being a
 * passenger, flying and losing a mount suddenly, and compares the drawn scene with the server's
 * records. The pose checks `Sits`, `IsAdorned` and `IsOnFoot` read bone and mesh positions, and
 * are polled by `Await` while meshes load and actors settle. Input goes through the joystick: a
 * plain tap mounts or dismounts, and `Steer` drags it. The stages of the first journey run in a
 * fixed order on one session, and each hands the player over on foot to the next.
 */
#include "actors/ActorEvents.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "actors/mounts/FlyMountObjManager.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/HeadItem.h"
#include "map/camera/GameCameraMgr.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Mounts.h"
#include "support/engine/Near.h"
#include "support/game/PlayTest.h"
#include "widgets/Widget.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using enum emRIDEMODE;
using sandbox::Horse;
using testing::ElementsAre;

/// Server units to a world unit.
constexpr int32_t kUnit = 128;
// One id names the traveller on both sides: the client's `NpcManager` and the sandbox's world.
constexpr uint32_t kTraveller = 90001;

class MountsJourney : public PlayTest {
protected:
    // Looked up anew at each call, because the client drops its `Npc` when the traveller leaves
    // its view and makes another when it returns. Empty while the client does not know the
    // traveller, which `Fly` waits for.
    static Ref<Npc> traveller() { return NpcManager::Instance().GetNpc(kTraveller); }
    // The server's counterpart of a client entity. The entity must exist in the sandbox's world,
    // as the result is dereferenced at once.
    sandbox::Entity& OnServer(const Ref<Npc>& npc) { return *game.TheWorld().FindEntity(npc->id); }

    // False for an absent mesh too, so that the pose checks can be polled while meshes are still
    // being swapped or loaded.
    static bool IsLoaded(const Ref<AvatarMesh>& mesh) { return mesh && mesh->IsReady(); }
    static std::string StateOf(const Ref<AvatarMesh>& mesh) { return mesh->GetAnimator()->CurrentState().name; }
    // Where the body is drawn, which differs from the entity's own position while it sits in a
    // saddle.
    static Vector3 BodyOf(const Ref<Npc>& npc) { return npc->actor->mainMesh()->cachedTransform()->Position(); }

    // Both meshes are tested first, so no bone is asked of a bearer that is absent or not ready.
    static bool IsOn(const Ref<AvatarMesh>& mesh, const Ref<AvatarMesh>& bearer, std::string_view bone) {
        // Wings and masks are placed before the rider is seated, and so miss a frame of the saddle's bobbing.
        return IsLoaded(mesh) && IsLoaded(bearer) &&
               glm::distance(mesh->cachedTransform()->Position(), bearer->GetBone(bone)->Position()) < 0.05f;
    }

    // A lone rider is his own driver: `Sits(own(), own(), "Seat")`. A passenger sits on the bone
    // "Seat1" of the driver's mount, and has no part in loading that mount.
    static bool Sits(const Ref<Npc>& rider, const Ref<Npc>& driver, std::string_view seat) {
        return IsOn(rider->actor->mainMesh(), driver->actor->rideMesh(), seat);
    }

    static bool IsAdorned(const Ref<Npc>& npc) {
        const Actor& actor = *npc->actor;
        return IsOn(actor.wingMesh(), actor.mainMesh(), "Back") && IsOn(actor.maskMesh(), actor.mainMesh(), "Face");
    }

    // The comparison is exact: a body still held at a saddle's height, or not yet back at its
    // entity's position, does not count as on foot.
    static bool IsOnFoot(const Ref<Npc>& npc) {
        return !npc->actor->rideMesh() && IsLoaded(npc->actor->mainMesh()) && BodyOf(npc) == npc->GetPosition();
    }

    /// Pushes the stick for that long, and does `meanwhile` before letting go.
    void Steer(
        Vector2 push, double seconds, const std::function<void()>& meanwhile = [] {}) {
        // The push grows over five moves, each in a frame of its own, so that the client sees a
        // drag and not a tap, which would mount or dismount. A push of {0, 1} moves the finger by
        // 14, 28, 42, 56 and then 70.
        constexpr int32_t kFrames = 5;
        const Vector2 stick = ScreenPosition(Get("joystick"));
        Input::Inject(InputEvent::FingerDown{0, stick});
        for (int32_t frame = 1; frame <= kFrames; ++frame) {
            RunFrames();
            Input::Inject(InputEvent::FingerMove{0, stick + push * (70.0f * frame / kFrames)});
        }
        // The finger is still down when `meanwhile` runs, so its checks and pictures see the
        // character in motion. The wait after the release lets the movement end before the caller
        // goes on.
        RunSeconds(seconds);
        meanwhile();
        Input::Inject(InputEvent::FingerUp{0, stick + push * 70.0f});
        RunSeconds(0.4);
    }

    /// The box around what the plate over that entity shows.
    static Rect PlateOf(const Ref<Npc>& npc) {
        const Ref<HeadInfo::HeadItem> plate = HeadInfo::HeadInfoEventProcess::ItemOf(npc);
        std::optional<Rect> box;
        // Kind 0 is passed over. Kinds that the plate lacks or hides add nothing to the box.
        for (int32_t kind = 1; kind < Underlying(HeadInfo::eHeadInfoType::Count); ++kind) {
            const Ref<Widget> shown = plate->GetWidget(static_cast<HeadInfo::eHeadInfoType>(kind));
            if (!shown || !shown->Owner()->ActiveInHierarchy()) continue;
            const Rect drawn = ScreenRect(shown->Owner());
            // The first part starts the box. Starting from an empty rectangle would stretch the
            // union to the screen's origin.
            if (!box) box = drawn;
            // The union of two boxes: one from x 10 with width 20 and one from x 25 with width 30
            // give 10 to 55, a width of 45.
            const Vector2 min = glm::min(box->Min(), drawn.Min()), max = glm::max(box->Max(), drawn.Max());
            box = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
        }
        return box.value_or(Rect{});
    }

    /// These parts of a row of the team's page stand inside its frame, clear of its rim.
    void ExpectInsideTheRow(std::string_view row, std::initializer_list<std::string_view> parts) {
        const Rect frame = OwnScreenRect(Get<Widget>(row));
        // Every edge of a part has to keep half of `kSeenApart` from the same edge of the frame.
        const Vector2 room(kSeenApart / 2);
        for (const std::string_view part : parts) {
            const Rect drawn = ScreenRect(Format("{0}/{1}", row, part));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(drawn.Min(), frame.Min() + room)) &&
                        glm::all(glm::lessThanEqual(drawn.Max(), frame.Max() - room)))
                << part << " at " << drawn.x << ", " << drawn.y << " by " << drawn.width << ", " << drawn.height
                << " reaches out of its row at " << frame.x << ", " << frame.y << " by " << frame.width << ", "
                << frame.height;
        }
    }

    /// The chat's first page lists the notices of the team, each with its channel's badge before its first word.
    void ExpectTheNoticesReadable() {
        Tap("QuickChat/Strip");
        AwaitShown("channel_10");
        RunSeconds(0.6);
        Tap("channel_10");
        RunSeconds(0.6);
        TakePicture("mounts-team-notices");
        size_t notices = 0;
        for (const Ref<SceneObject>& line : Get("dragObject/View/Items")->Children()) {
            const Ref<SceneObject> badge = line->Find("Offset/System/Channel");
            // Hidden lines and lines without a channel's badge are not notices, and must not count
            // towards the least number below.
            if (!line->ActiveInHierarchy() || !badge->ActiveInHierarchy()) continue;
            ++notices;
            const Ref<SceneObject> text = line->Find("Offset/Holder/Content");
            EXPECT_GE(Apart(ScreenRect(badge), ScreenRect(text)), 0) << text->GetComponent<WidgetLabel>()->Text();
        }
        // Without this the loop would pass on an empty page.
        EXPECT_GE(notices, 3u);
        Tap("chatArrowBtn");
        RunSeconds(0.6);
    }

    // The same tap serves two stages: in `RideAlone` it leads to the loan of a horse, in `Fly` to
    // the take-off.
    void TalkToTheMerchant() {
        AwaitEntryEnd();
        TapFigure("阿蓮");
    }

    void RideAlone() {
        TalkToTheMerchant();
        AwaitTip("借給你一匹馬");
        // Seen on foot first, so that the check in the saddle shows that mounting kept them.
        Await("wings and a mask", [] { return IsAdorned(own()); });
        Tap("joystick");
        Await("the saddle", [] { return Sits(own(), own(), "Seat"); });
        EXPECT_EQ(own()->GetRideMode(), RM_SINGLE);

        const Vector3 start = own()->GetPosition();
        Steer({-0.5f, -0.87f}, 1, [&] {
            EXPECT_THAT(StateOf(own()->actor->rideMesh()), testing::StartsWith("Run"));
            EXPECT_TRUE(Sits(own(), own(), "Seat") && IsAdorned(own()));
            TakePicture("mounts-1-riding");
        });
        EXPECT_GT(glm::distance(own()->GetPosition(), start), 4);
        // In the saddle the camera follows the horse's mesh; on foot it goes back to the actor's
        // own transform, as checked after the dismount.
        EXPECT_EQ(GameCameraMgr::Instance().Target(), own()->actor->rideMesh()->cachedTransform());

        Tap("joystick");
        Await("the ground", [] { return IsOnFoot(own()) && IsAdorned(own()); });
        EXPECT_EQ(GameCameraMgr::Instance().Target(), own()->actor->cachedTransform());
    }

    /// From the other's menu; the sample's other players take it at once.
    void InviteToTheTeam(std::string_view name) {
        // The name showing up afterwards is taken as the sign that the teammate has joined.
        OpenPlayerMenu(name);
        Tap("邀請組隊");
        ASSERT_TRUE(WaitForText(name));
    }

    /// Chooses that horse of the wardrobe as the one to ride, taking it first where the role has it not.
    void ChooseHorse(Horse horse) {
        // The button's caption tells the horse's state: 啟用 while the role has it not, 選用 once it
        // is held, 使用中 when it is the one to ride. The caption is read again at each poll, and
        // each tap waits for the next state before going on.
        const std::string button = Format("Horse{0}/Act", Underlying(horse));
        const auto caption = [&] { return TextOf(button + "/Label"); };
        AwaitEntryEnd();
        TapFunction("Wardrobe");
        AwaitShown(button);
        if (caption() == "啟用") {
            Tap(button);
            Await("the horse taken", [&] { return caption() == "選用"; });
        }
        Tap(button);
        Await("the horse chosen", [&] { return caption() == "使用中"; });
        if (horse == Horse::Shared) TakePicture("mounts-wardrobe");
        Tap("UIWardrobe/Frame/Close");
        // The row of functions went back behind its button as the wardrobe opened, and the skills are out again.
        AwaitShown("Slot2", 2);
    }

    void TakeAPassenger() {
        // The two-seated horse is the wardrobe's; it carries no wings, which would be in the passenger's way.
        ChooseHorse(Horse::Shared);
        // The wings leave only when the choice has reached the actor, so this also keeps the ride
        // from starting on the former horse.
        Await("the wings to go", [] { return !own()->actor->wingMesh(); });
        InviteToTheTeam("柳如煙");
        InviteToTheTeam("石青");
        ExpectTheNoticesReadable();
        Tap("隊伍");
        AwaitShown("Mate2/Name");
        EXPECT_EQ(TextOf("Mate1/Name"), "柳如煙");
        EXPECT_EQ(TextOf("Mate2/Name"), "石青");
        EXPECT_FALSE(ShowsText("共乘")) << "on foot";
        Tap("joystick");
        // Both records must agree: the group names the player as driver, and the body is drawn in
        // the saddle.
        Await("the group", [&] { return group.GetDriverID() == Player::me()->id && Sits(own(), own(), "Seat"); });
        // The team's page offers each teammate the second seat, its mark and word inside the teammate's row.
        AwaitShown("Mate2/Ride");
        // Its word is the one that the invitations and refusals use for sharing a horse.
        EXPECT_EQ(TextOf("Mate1/RideText"), "共乘");
        RunSeconds(0.5);
        TakePicture("mounts-seat-offered");
        ExpectInsideTheRow("Mate1", {"Ride", "RideText"});
        Tap("Mate1/Ride");
        AwaitTip("柳如煙坐上了坐騎");
        Await("the passenger", [] { return Sits(traveller(), own(), "Seat1"); });
        // The count includes the driver: one driver and one passenger make 2, and it falls to 0
        // when the driver dismounts.
        EXPECT_EQ(group.GetPassengerCount(), 2);
        // A full mount offers no seat to another teammate.
        Await("the second seat taken", [&] { return !IsShown("Mate2/Ride"); });
        EXPECT_FALSE(ShowsText("共乘"));
        Steer({-0.94f, 0.34f}, 0.7, [&] {
            EXPECT_TRUE(Sits(traveller(), own(), "Seat1"));
            TakePicture("mounts-2-driving");
            // The passenger's plate stands above the driver's, where each can be read.
            EXPECT_GE(Apart(PlateOf(own()), PlateOf(traveller())), 0);
        });

        // The driver's tap alone puts both down. The passenger is then expected within one unit of
        // him.
        Tap("joystick");
        Await("both on the ground", [] { return IsOnFoot(own()) && IsOnFoot(traveller()); });
        EXPECT_EQ(group.GetPassengerCount(), 0);
        RunSeconds(1.5);
        EXPECT_THAT(traveller()->GetPosition(), IsNear(own()->GetPosition(), 1));
    }

    void BeTakenAlong() {
        // The roles are turned round: the sandbox moves the traveller as driver, and the player is
        // the one invited.
        sandbox::Entity& driver = OnServer(traveller());
        Equip(game, driver, Horse::Shared);
        Ride(game, driver, RM_MULTI_DRIVER);
        // `StartRun` takes server units: 35 * 128 = 4480 and 38 * 128 = 4864.
        game.TheWorld().StartRun(driver, 35 * kUnit, 38 * kUnit);
        RunSeconds(1);
        // The first invitation is refused and the second accepted, which also shows that a refusal
        // does not block a later one. The player must still be on foot while either question is
        // open.
        for (const char* answer : {"取消", "確定"}) {
            InviteToRide(game, driver, OnServer(own()));
            ASSERT_TRUE(WaitForText("柳如煙邀請你共乘"));
            RunSeconds(0.5);
            EXPECT_TRUE(IsOnFoot(own()));
            TakePicture("mounts-3-invited");
            Tap(answer);
            RunSeconds(0.5);
        }
        AwaitTip("你坐上了坐騎");
        Await("the second seat", [] { return Sits(own(), traveller(), "Seat1"); });
        EXPECT_EQ(group.GetMembersIdByIndex(1), Player::me()->id);

        // Forgets earlier messages, so that the count of run requests below covers only the
        // steering done as a passenger.
        game.received.clear();
        game.TheWorld().StartRun(driver, 48 * kUnit, 37 * kUnit);
        // The push goes elsewhere than the driver does. Ending at the driver's goal (48, 37) shows
        // that the stick had no effect.
        Steer({0, 1}, 1, [&] {
            EXPECT_TRUE(Sits(own(), traveller(), "Seat1"));
            TakePicture("mounts-4-passenger");
        });
        RunSeconds(1.5);
        EXPECT_THAT(Flattened(own()->GetPosition()), IsNear(Vector3(48, 0, 37), 0.5));
        EXPECT_EQ(game.Count(C2SProto::c2s_npcrun), 0u) << "a passenger does not steer";

        Tap("joystick");
        AwaitTip("你離開了坐騎");
        Await("the ground", [] { return IsOnFoot(own()); });
        // Leaving as a passenger clears the whole group on this client, although the driver rides
        // on.
        EXPECT_EQ(group.GetDriverID(), 0);
        RunSeconds(1);
        EXPECT_THAT(Flattened(own()->GetPosition()), IsNear(Vector3(48, 0, 37), 0.5));
    }

    void Fly() {
        // Keeps each flight message in order. One flight has to give exactly one true at the
        // take-off and one false at the landing.
        Messenger<bool>::AddListener(MessengerKeyDefine::Key_ActorFly,
                                     [this](bool flies) { flights.push_back(flies); });
        ChooseHorse(Horse::Single);
        Equip(game, OnServer(traveller()), Horse::Single);
        TalkToTheMerchant();
        Await("the take-off", [] { return StateOf(own()->actor->mainMesh()) == "FlyUp"; });
        RunSeconds(1);
        // The traveller starts about a second after the player, so both are in the air for the
        // checks that follow.
        StartFlight(game, OnServer(traveller()));
        RunSeconds(1.5);
        EXPECT_EQ(StateOf(own()->actor->mainMesh()), "Fly");
        EXPECT_NEAR(own()->GetPosition().y, 7, 0.1);
        EXPECT_TRUE(IsAdorned(own()) && IsAdorned(traveller()));
        TakePicture("mounts-5-flying");

        // One who comes into view in mid-air joins the path there.
        const Vector3 seenLast = traveller()->GetPosition();
        Kprotocol::NPC_REMOVE_SYNC outOfView;
        outOfView.set_id(kTraveller);
        // Only the client is told of the removal. The server's entity flies on, so that `Describe`
        // can show it again partway along its path.
        game.Newest().Send(S2CProto::s2c_npcremove, outOfView);
        Await("the other out of view", [] { return !traveller(); });
        sandbox::World::Describe(game.Newest(), *game.TheWorld().FindEntity(kTraveller));
        RunSeconds(0.3);
        EXPECT_THAT(traveller()->GetPosition(), IsNear(seenLast, 4));

        Await(
            "the landing", [] { return own()->doing == NPC_DOING::do_stand; }, 6);
        RunSeconds(1.5);
        EXPECT_THAT(flights, ElementsAre(true, false));
        // The client reports its flight once for each tick, and the last report carries path 0.
        // The traveller's flight is run by the server and adds none.
        EXPECT_EQ(game.Received<NPC_FLYANIM_COMMAND>().size(), size_t{sandbox::kFlightTicks});
        EXPECT_EQ(game.Received<NPC_FLYANIM_COMMAND>().back().nFlyPath, 0);
        for (const Ref<Npc>& landed : {own(), traveller()}) {
            EXPECT_THAT(landed->GetPosition(), IsNear(Vector3(40, 0, 36), 0.5));
            // The body must stand upright again, whatever tilt the path gave it.
            EXPECT_NEAR(landed->actor->cachedTransform()->Up().y, 1, 0.001);
            EXPECT_THAT(StateOf(landed->actor->mainMesh()), testing::StartsWith("Stand"));
        }
        // The stick must work again after the landing: from z 36 the player walks below 35.
        Steer({0.3f, -1}, 0.4);
        EXPECT_LT(own()->GetPosition().z, 35);
        // The table "modelflickerw" has masks fade out now and then.
        const auto showsMask = [] {
            // The mask's mesh object stays while it is faded; only its renderer is not found. So
            // the renderer is looked for, not the mesh.
            return static_cast<bool>(own()->actor->maskMesh()->Owner()->GetComponentInChildren<SkinnedRenderer>());
        };
        Await("the mask to fade", [&] { return !showsMask(); });
        Await("the mask to return", showsMask, 6);
        RunSeconds(2);
        TakePicture("mounts-6-landed");
    }

    sandbox::GameServer& game = servers.game;
    MutiPlayerMount& group = MutiPlayerMount::Instance();
    std::vector<bool> flights;
};

JOURNEY(MountsJourney, Mounts) {
    EnterWorld();
    AwaitShown("joystick");
    RideAlone();
    TakeAPassenger();
    // An `ASSERT` inside a stage returns from that stage only. This wrapper ends the journey too,
    // so that `Fly` does not start from a half-finished ride.
    ASSERT_NO_FATAL_FAILURE(BeTakenAlong());
    Fly();
}

JOURNEY(MountsJourney, MountsOnTheRoad) {
    EnterWorld();
    AwaitShown("joystick");
    // Asks for the wings as well, which the two-seated horse does not carry, so it holds only on a
    // single horse.
    const auto isMounted = [] { return Sits(own(), own(), "Seat") && IsAdorned(own()); };
    ChooseHorse(Horse::Single);
    // The gate to the forest is taken only after level 3 is reached and the client shows the
    // player fully dressed again.
    GrantExperience(game.TheWorld(), game.Newest(), 1000);
    Await("the forest's level", [] { return Player::me()->GetLevel() >= 3 && IsAdorned(own()); });

    TakeTheGate();
    // The stick is not tapped here: the horse has to come by itself on the way.
    Await("a long walk to call the horse", isMounted);
    // As near as a tap on the forest's map picks.
    WalkByTheMap({34, 24});
    Await("the goal", [] { return glm::distance(Flattened(own()->GetPosition()), Vector3(34, 0, 24)) < 2; });
    RunSeconds(1);
    EXPECT_TRUE(isMounted());
    TakePicture("mounts-7-forest");

    Hurt(game, OnServer(own()), 0, 1000000);
    // Death must take the rider out of the saddle. After the revival the horse returns without a
    // tap.
    Await("the fall", [] { return own()->IsDead() && IsOnFoot(own()); });
    RunSeconds(1);
    EXPECT_EQ(StateOf(own()->actor->mainMesh()), "Dead");
    Await("the revival", [] { return !own()->IsDead(); });
    Await("the horse to come back", isMounted);

    // Using a skill dismounts. Two seconds later the server must still hold ride mode 0, so the
    // horse was not called back in between.
    Tap("Slot2");
    Await("a skill to dismount", [] { return IsOnFoot(own()); });
    RunSeconds(2);
    EXPECT_EQ(OnServer(own()).player->ride().ride_mode(), 0u);
}

JOURNEY(MountsJourney, MountsAreLeftAbruptly) {
    EnterWorld();
    // The client must know the traveller before `OnServer` can take its id.
    Await("the traveller", [] { return static_cast<bool>(traveller()); });
    sandbox::Entity& driver = OnServer(traveller());
    Equip(game, driver, Horse::Shared);
    Ride(game, driver, RM_MULTI_DRIVER);
    InviteToRide(game, driver, OnServer(own()));
    AwaitShown("確定");
    RunSeconds(0.5);
    Tap("確定");
    Await("the second seat", [] { return Sits(own(), traveller(), "Seat1"); });
    // The driver vanishes with the player in the second seat, and nobody dismounts. The client
    // itself has to set the passenger down and return the camera. `driver` is not used from here
    // on.
    game.TheWorld().RemoveEntity(kTraveller);
    Await("the ground", [] { return IsOnFoot(own()); });
    RunSeconds(0.5);
    EXPECT_EQ(GameCameraMgr::Instance().Target(), own()->actor->cachedTransform());
    const Vector3 setDown = own()->GetPosition();
    // Shows that the player is free to walk again, and is not still held as a passenger.
    Steer({0, -1}, 0.5);
    EXPECT_LT(own()->GetPosition().z, setDown.z - 2);

    // Straight from the wardrobe, while the client still settles on the ground, the server sends the player off.
    ChooseHorse(Horse::Single);
    StartFlight(game, OnServer(own()));
    RunSeconds(2);
    // Leaves for the choice of roles in mid-flight. On entering again the player must stand at the
    // landing place (40, 36), the same as in `Fly`, with no flight object left under the manager,
    // which outlives the session.
    Tap("設定");
    AwaitShown("切換角色");
    Tap("切換角色");
    AwaitState("ChooseRoleState");
    EnterWorld();
    Await("wings and a mask", [] { return IsAdorned(own()); });
    RunSeconds(1);
    EXPECT_THAT(own()->GetPosition(), IsNear(Vector3(40, 0, 36), 0.5));
    EXPECT_THAT(StateOf(own()->actor->mainMesh()), testing::StartsWith("Stand"));
    EXPECT_FALSE(FlyMountObjManager::Instance().Owner()->GetComponentInChildren<FlyMountObj>());
}

}  // namespace
