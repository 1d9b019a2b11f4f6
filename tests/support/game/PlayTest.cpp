/*
 * Drives the running client through its own interface: taps, drags and held buttons go in, and the
 * steps then wait for the client's state to show the effect. Where a scene needs help, such as a
 * monster beside the player, it reaches into the sandbox's world directly. Walks go through the
 * world map, where a point of the world is turned into a place on the screen and tapped. Two
 * clients play together as two processes joined by a socket pair, over which they trade a byte at
 * the end of a frame.
 */
#include "support/game/PlayTest.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Workers.h"
#include "engine/scene/Scene.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/UIMapWrold.h"
#include "map/windows/UIWorldMap.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Population.h"
#include "support/base/Fork.h"
#include "tasks/windows/UIDialog.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

// Throws instead of giving null, so a caller may use the session at once; the role must already be
// in the game.
sandbox::Session& PlayTest::sessionOf(std::string_view name) {
    if (sandbox::Session* player = servers.game.PlayerNamed(name)) return *player;
    throw StateError(Format("{0} is not in the game", name));
}

// The loop asks the server's world and not the client whether the boar lives. It holds the button
// at most 20 times, and a boar still there after the twentieth makes it throw.
void PlayTest::SlayABoar() {
    constexpr int32_t kMostBouts = 20;
    const Vector3 ahead = own()->GetPosition() + own()->GetDirection() * kForward * 1.5f;
    const sandbox::Entity boar = sandbox::MakeEntity(sandbox::Breed::Boar, session().role->mapId, {ahead.x, ahead.z});
    const uint32_t id = world().AddEntity(boar).sync.id();
    Await("the boar as the target", [&] { return own()->ai->targetId == id; });
    for (int32_t bout = 0; world().FindEntity(id); ++bout) {
        if (bout == kMostBouts) throw StateError("The boar does not die");
        Hold("Slot1", 1);
    }
    // The boar may leave the server's world while the client still plays the stroke, so a next
    // step would otherwise meet a player who is not yet standing.
    Await("the last stroke to end", [] { return own()->doing == NPC_DOING::do_stand; });
}

void PlayTest::SlayFarAway(sandbox::Breed breed) {
    constexpr int64_t kCertainDeath = 1000000;
    sandbox::Entity& monster = world().AddEntity(sandbox::MakeEntity(breed, kForest, {30, 30}));
    sandbox::Hurt(servers.game, monster, session().entityId, kCertainDeath);
}

// A failed ASSERT_TRUE leaves only this method, not the test that called it.
void PlayTest::AcceptTaskFrom(std::string_view npc) {
    AwaitShown(npc);
    TapFigure(npc);
    ASSERT_TRUE(WaitFor("好的"));
    RunSeconds(0.6);  // the slide
    Tap("好的");
    Await("the dialog to close", [] { return !UIDialog::IsDialog; });
}

void PlayTest::TapLineWith(std::string_view piece) {
    ASSERT_TRUE(WaitForText(piece));
    Tap(ShownTextWith(piece));
}

// Takes the first gate in the map's list, so on a map with several gates the others are never
// chosen.
void PlayTest::TakeTheGate() {
    const MapTransInfo gate =
        MapManager::Instance().GetMapTrans(LevelManager::Instance().currentMapId)->Values().First();
    WalkByTheMap({gate.fromPos.posX, gate.fromPos.posY});
    AwaitMap(gate.toPos.mapId);
}

void PlayTest::WalkByTheMap(Vector2 at) {
    SendByTheMap(at);
    // This is the start of the walk, not the arrival; a caller who needs the arrival waits for it,
    // as TakeTheGate does for the new map.
    Await("the walk", [] { return AutoPathManager::Instance().isAutoPath; });
}

void PlayTest::SendByTheMap(Vector2 at) {
    Tap("地圖");
    AwaitShown("UIWorldMap/Pages/CurMap");
    RunSeconds(1);  // the picture
    const Ref<UIMapWrold> page = UIWorldMap::Opened()->mMapWorld;
    const Ref<SceneObject> chart = Get("CurMap/View/Offset/Chart");
    // Worked out anew at each call, because a drag moves the picture and the place with it.
    const auto place = [&] {
        const Vector3 local = page->GetWorldToUIPos({at.x, 0, at.y});
        return TouchRouter::LocalToScreen(page->mMarkSprTemp->GetTransform()->Parent()->Owner(), Vector2(local));
    };
    // A drag of the picture brings the place into view.
    const Vector2 middle = ScreenPosition(Get("CurMap/Border"));
    // The hit test must find the chart itself, so a place that is clipped or covered counts as out
    // of view. If the picture follows the finger, a place 200 pixels off the middle is 20 off
    // after one drag and 2 after the next.
    for (int32_t drag = 0; drag < 3 && TouchRouter::HitTest(place()).object != chart; ++drag)
        Drag(middle, middle + (middle - place()) * 0.9f, 20);
    if (TouchRouter::HitTest(place()).object != chart) throw StateError("The place stays out of the world map's view");
    Tap(place());
    Tap("UIWorldMap/Frame/Close");
}

void PlayTest::EnterAs(std::string_view name, std::string_view other) {
    StartClient();
    host->sdk->userId = std::string(name);
    CreateRole(std::string(name));
    Tap("ChoosePage/Enter");
    AwaitMap(kVillage);
    Await(
        "the other player", [&] { return static_cast<bool>(OtherPlayer(other)); }, 60);
}

Ref<Npc> PlayTest::OtherPlayer(std::string_view name) {
    return NpcManager::Instance().GetNpcByName(name, NpcKind::Player);
}

// The other player must be in view already, as after EnterAs, because his id is read from the NPC
// found here.
void PlayTest::OpenPlayerMenu(std::string_view name) {
    const Ref<Npc> peer = OtherPlayer(name);
    TapFigure(name);
    Await("the other as the target", [&] { return own()->ai->targetId == peer->id; });
    AwaitShown("Target/Portrait");
    Tap("Target/Portrait");
    AwaitShown("發送訊息");
}

void PlayTest::LogOut() {
    Tap("設定");
    AwaitShown("返回登入");
    Tap("返回登入");
    AwaitState("LoginState");
    Await("the login scene", [] { return Scene::Active()->Name() == "Login"; });
}

void PlayTest::TurnDownBySettings(std::initializer_list<std::string_view> sliders) {
    Tap("設定");
    AwaitShown("系統設定");
    RunSeconds(1);  // the window's slide
    // From the middle past the left end, which holds the slider there.
    for (std::string_view slider : sliders) Drag(Format("UISetting/{0}", slider), {-300, 0});
    Tap("UISetting/Frame/Close");
    Await("the closed settings", [] { return !UIManager::Instance().IsOpen("UISetting"); });
}

void PlayTest::PlayTogether(const std::function<void()>& first, const std::function<void()>& second) {
    std::array<int, 2> ends;
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0) throw StateError("No socket pair");
    // A fork takes only this thread: the workers are to be holding none of their own locks.
    Workers::WaitUntilIdle();
    // Text still buffered at the fork would be in both processes and be written twice.
    std::fflush(nullptr);
    const pid_t child = ForkWhole();
    const bool isSecond = child == 0;
    // The first client keeps ends[0] and closes ends[1], the second the reverse. With a copy of
    // the other's end left open, a client would not notice that its peer has gone.
    close(ends[!isSecond]);
    if (isSecond) {
        // The child has a copy of the sandbox, but only the parent's may serve the two clients.
        StopPumping();
        options.dataPath = dataFolder.Path() / "second";
        PlayInStep(second, ends[isSecond]);
        // Called by hand, because the child never returns to the test runner; _exit also skips the
        // flush of the output, hence the one before it.
        TearDown();
        std::fflush(nullptr);
        _exit(HasFailure() ? 1 : 0);
    }
    PlayInStep(first, ends[isSecond]);
    int status = -1;
    // The order matters: a failed fork, with -1, stops at the first check and never reaches
    // waitpid.
    EXPECT_TRUE(child > 0 && waitpid(child, &status, 0) == child && status == 0) << "The second client failed";
}

void PlayTest::PlayInStep(const std::function<void()>& play, int peer) {
    const Callback<> keepStep = [peer] {
        char beat = 0;
        // Blocks until the peer ends its frame too. Once the peer has closed its end, send fails,
        // without a signal thanks to MSG_NOSIGNAL, and this client plays on alone.
        if (send(peer, &beat, 1, MSG_NOSIGNAL) == 1) recv(peer, &beat, 1, 0);
    };
    FrameLoop::AddSystem(FramePhase::EndOfFrame, keepStep);
    EXPECT_TRUE(Guarded("A client", play));
    FrameLoop::RemoveSystem(FramePhase::EndOfFrame, keepStep);
    // Comes after the hook is gone, so no frame uses the closed socket, and wakes a peer that
    // still waits in recv.
    close(peer);
}
