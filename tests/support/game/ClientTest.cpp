/*
 * Drives the client as a player would, by injected touches and keys, and waits on what the screen,
 * the state manager or the sandbox servers show. The steps form a chain: EnterWorld calls
 * ReachRoleWindow, which goes back through EnterServer, SignIn and ReachLoginWindow to
 * StartClient. Waiting goes through Await, which runs frames until a condition holds, or throws
 * with the state and the shown texts. The constructor's subscriptions fill the list of states and
 * the tips that AwaitTip reads.
 */
#include "support/game/ClientTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include "actors/GameActor.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "items/Item.h"
#include "items/PlayerItem.h"
#include "map/LevelManager.h"
#include "support/base/Fork.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/controls/TextInput.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/ClickNpcHandler.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

// Subscribes before the engine starts, so that the very first state change is already recorded.
ClientTest::ClientTest() {
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_StateChange,
                                    [this](const std::string& name) { states.push_back(name); });
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                    [this](const std::string& tip) { mTips.push_back(tip); });
}

// The handlers capture `this` and write to its lists. They are removed here because mTips is
// destroyed before mSubscriptions.
ClientTest::~ClientTest() { mSubscriptions.RemoveAll(); }

void ClientTest::StartClient() {
    // A running engine means that the step was taken, so later steps can call this one freely.
    if (engine) return;
    StartEngine();
    GameInit::LoadFirstScene();
    AwaitShown("Logo");
}

void ClientTest::ReachLoginWindow() {
    StartClient();
    // The notice does not come up in every run. A state that has been entered shows that the
    // client went on without it, and then there is no button to tap.
    Await("the notice or the update", [&] { return IsShown("AgreeBtn") || !states.empty(); });
    if (states.empty()) Tap("AgreeBtn");
    Await("the login window", [&] {
        const UIManager& windows = UIManager::Instance();
        return windows.IsOpen("UILogin") && windows.IsOpen("UIMain") && !IsShown("UILoading");
    });
}

void ClientTest::SignIn() {
    ReachLoginWindow();
    Await("the server list", [&] { return IsShown("btnEnterGame"); });
    // The window can be listed as open before it is shown, so the list decides whether there is
    // news at all, and the wait below makes sure that its close button is there to tap.
    if (!UIManager::Instance().GetOpenedUiNameList().Contains("UIUpdateNotice")) return;
    AwaitShown("UIUpdateNotice");
    Tap("UIUpdateNotice/Close");
    Await("the news to close", [&] { return !IsShown("UIUpdateNotice"); });
}

void ClientTest::ChooseServer(std::string_view name) {
    SignIn();
    Tap("btnSelectServer");
    Tap("serverGroupId_1");
    Tap(name);
}

void ClientTest::EnterServer() {
    SignIn();
    Tap("btnEnterGame");
    AwaitState("ChooseRoleState");
}

void ClientTest::ReachRoleWindow() {
    // Enters the server only when the client is not yet choosing a role. The engine is tested
    // first, since a client that has not started has no state to ask for.
    if (!engine || CurrentState() != "ChooseRoleState") EnterServer();
    Await("the role window", [&] { return IsShown("UIChooseRole/Back") && CanTouch(Get("UIChooseRole/Back")); });
}

void ClientTest::CreateRole(const std::string& name) {
    ReachRoleWindow();
    ReplaceText("Naming/Name", name);
    Tap("創建角色");
    AwaitShown("ChoosePage/Enter");
}

void ClientTest::EnterWorld(const std::string& nameIfNew) {
    ReachRoleWindow();
    if (!IsShown("ChoosePage/Enter")) CreateRole(nameIfNew);
    Tap("ChoosePage/Enter");
    // The session list must not be empty before back() is used. The newest session then tells
    // which map the server put the role on, and that is the map to wait for.
    Await("the game server", [&] { return !servers.game.Players().empty(); });
    AwaitMap(static_cast<int32_t>(servers.game.Players().back()->role->mapId));
}

void ClientTest::AwaitMap(int32_t mapId) {
    Await(Format("map {0}", mapId), [&] {
        const LevelManager& level = LevelManager::Instance();
        // The map id alone is not enough, as it can match while the level is still loading. The
        // player's entity is looked at only after these flags have cleared.
        if (level.currentMapId != mapId || level.isLoadingMap() || level.playerNewWorld) return false;
        const Ref<Npc> own = Player::me()->npc;
        return own && own->actor->mainMesh() && !IsShown("UILoading");
    });
}

void ClientTest::AwaitEntryEnd() {
    Await("the end of the entry", [&] { return !ShowsText("正在進入遊戲"); });
}

void ClientTest::TapFunction(std::string_view name) {
    // The row is out for a while after the entry, and else behind its own button.
    const std::string path = Format("Functions/Row/{0}", name);
    if (!CanTouch(Get(path))) {
        Tap("功能");
        // Gives the row a second to come out, so that the tap below meets the button in its final
        // place.
        RunSeconds(1);
    }
    Tap(path);
}

void ClientTest::OpenBag() {
    Tap("背包");
    AwaitShown("UIBag/Space");
}

namespace {

/// Where a tap at that point of the world lands on the figure, or why it does not.
std::variant<Vector2, std::string> TapPlace(const Ref<Npc>& npc, const Camera& camera, Vector3 point) {
    // The z of a screen point is its depth. A point behind the camera can still have x and y
    // inside the screen, so the depth is tested as well as the rectangle.
    const Vector3 seen = camera.WorldToScreenPoint(point);
    const Vector2 place(seen);
    if (seen.z <= 0 || !Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(place))
        return std::string("is off the screen");
    // Follows a touch in two stages: the router must first give the object that handles clicks on
    // the world, not a widget above it, and that handler's ray must then meet this very actor
    // before any other.
    const Ref<SceneObject> under = TouchRouter::HitTest(place).object;
    const Ref<ClickNpcHandler> world = under ? under->GetComponent<ClickNpcHandler>() : nullptr;
    if (!world) return Format("is covered by {0}", under ? under->Path() : "nothing that takes a touch");
    PhysicsHit hit;
    const Ref<Actor> reached = world->RayCast(seen, hit) ? hit.collider->GetComponent<Actor>() : nullptr;
    if (reached == npc->actor) return place;
    const Ref<Npc> other = reached ? reached->GetNpc() : nullptr;
    return Format("is behind {0}", other ? other->name : "something else");
}

/// Where a tap on the entity's figure lands, or why there is no such place. A player aims at the middle of the
/// figure, or higher or lower where something stands before the middle.
std::variant<Vector2, std::string> FigurePlace(const Ref<Npc>& npc) {
    const Ref<SceneObject> figure = npc->actor->Owner();
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return std::string("is not drawn: no camera is on");
    // Aims by the collider rather than the drawn mesh, because the tap is resolved by a ray
    // against colliders.
    const Bounds body = figure->GetComponent<Collider>()->WorldBounds();
    const Vector3 middle = camera->WorldToScreenPoint(body.center);
    if (middle.z <= 0 || !Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(Vector2(middle)))
        return std::string("is off the screen");
    const bool drawn = std::ranges::any_of(figure->GetComponentsInChildren<Renderer>(), [&](const Ref<Renderer>& part) {
        return part->IsActiveAndEnabled() && camera->SeesLayer(part->Owner()->Layer());
    });
    if (!drawn) return std::string("is not drawn");
    std::optional<std::string> why;
    // Heights are fractions of half the body's height, measured from its middle. For a body 2
    // units tall, the tries are at the middle, 0.4 and 0.8 above it, and 0.4 below it.
    for (const float height : {0.0f, 0.4f, 0.8f, -0.4f}) {
        const std::variant<Vector2, std::string> place =
            TapPlace(npc, *camera, body.center + Vector3(0, body.Extents().y * height, 0));
        if (std::holds_alternative<Vector2>(place)) return place;
        // Keeps the reason found at the middle, the place a player would try first; the later
        // tries do not replace it.
        if (!why) why = std::get<std::string>(place);
    }
    return *why;
}

}  // namespace

// Several entities can share a name. The first one that a tap can reach wins; if none can be
// reached, the reason given is that of the last one tried.
std::variant<Vector2, std::string> ClientTest::FigureOnScreen(std::string_view name) {
    std::string why = "is not in the world";
    for (const Ref<Npc>& npc : NpcManager::Instance().Npcs().Values()) {
        if (npc->name != name || !npc->actor) continue;
        std::variant<Vector2, std::string> place = FigurePlace(npc);
        if (std::holds_alternative<Vector2>(place)) return place;
        why = std::get<std::string>(place);
    }
    return why;
}

void ClientTest::TapFigure(std::string_view name) {
    const std::variant<Vector2, std::string> place = FigureOnScreen(name);
    if (const Vector2* at = std::get_if<Vector2>(&place)) return Tap(*at);
    throw StateError(Format("A tap cannot reach the figure of {0}: it {1}; the screen shows: {2}", name,
                            std::get<std::string>(place), Text::Join(ShownTexts(), " | ")));
}

void ClientTest::HoldKeyUntil(Key key, std::string_view what, const std::function<bool()>& isDone, double seconds) {
    Input::Inject(InputEvent::KeyChange{key, true});
    Await(what, isDone, seconds);
    Input::Inject(InputEvent::KeyChange{key, false});
}

void ClientTest::PushStick(Vector2 push, double seconds) {
    constexpr int32_t kFrames = 5;
    constexpr float kReach = 70;
    const Vector2 stick = TouchPosition(Get("joystick"));
    // Screen y grows downwards while a push of positive y means up, hence the minus sign. A push
    // of (0, 1) ends 70 above the stick's centre, and the five moves below take the finger there
    // in steps of 14.
    const Vector2 end = stick + Vector2(push.x, -push.y) * kReach;
    Input::Inject(InputEvent::FingerDown{0, stick});
    // A frame runs before each move, so the client sees the finger go down first and then a drag,
    // not one jump.
    for (int32_t frame = 1; frame <= kFrames; ++frame) {
        RunFrames();
        Input::Inject(InputEvent::FingerMove{0, glm::mix(stick, end, static_cast<float>(frame) / kFrames)});
    }
    RunSeconds(seconds);
    Input::Inject(InputEvent::FingerUp{0, end});
    RunSeconds(0.5);  // the role comes to a stand
}

Ref<Npc> ClientTest::own() { return Player::me()->npc; }

int32_t ClientTest::Coins() { return Player::me()->GetMyECNum(eCurrencyType::EC_TYPE_TONGQIAN); }

int32_t ClientTest::CountInBag(const ItemIndex& index) {
    int32_t count = 0;
    for (const Ref<Item>& stack : PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, index)) count += stack->count;
    return count;
}

void ClientTest::PlayEarlierRun(const std::function<void()>& run) {
    // The game's singletons last as long as their process, so a restart takes a new one.
    // A fork takes only this thread: the workers are to be holding none of their own locks.
    Workers::WaitUntilIdle();
    // Whatever is still buffered would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = ForkWhole();
    if (child == 0) {
        // The child never returns to the test framework, so it has to turn an exception into a
        // failure, tear the fixture down and flush its output by itself.
        EXPECT_TRUE(Guarded("The earlier run", run));
        TearDown();
        std::fflush(nullptr);
        // Unlike exit, _exit runs no exit handlers or static destructors, which the child has only
        // as copies of its parent's. The exit code is all that tells the parent about failed
        // expectations.
        _exit(HasFailure() ? 1 : 0);
    }
    int status = -1;
    // The status is 0 only for a normal exit with code 0. An exit with 1 and a death by signal
    // both give another value, so either one fails the calling test too.
    if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) throw StateError("The earlier run failed");
}

void ClientTest::SetEditionSetting(const std::string& key, const nlohmann::json& value) {
    servers.clientConfig["edition"][key] = value;
    // Sets the whole configuration again, as changing the servers' JSON alone would not reach
    // ClientConfig.
    ClientConfig::Set(servers.clientConfig);
}

std::filesystem::path ClientTest::UseOwnContent() {
    // The temporary folder belongs to the fixture and so lasts for the whole test. The path is set
    // in the options, which is why this comes before the engine starts.
    options.contentPath = mOwnContent.emplace().Path();
    std::filesystem::copy(BuildFolders::Content(), options.contentPath, std::filesystem::copy_options::recursive);
    return options.contentPath;
}

void ClientTest::Await(std::string_view what, const std::function<bool()>& condition, double seconds) {
    if (RunUntil(condition, seconds)) return;
    throw StateError(Format("Gave up waiting for {0} in the state \"{1}\"; the screen shows: {2}", what, CurrentState(),
                            Text::Join(ShownTexts(), " | ")));
}

void ClientTest::AwaitShown(std::string_view what, double seconds) {
    Await(
        what, [&] { return IsShown(what); }, seconds);
}

void ClientTest::AwaitState(std::string_view name, double seconds) {
    Await(
        name, [&] { return CurrentState() == name; }, seconds);
}

void ClientTest::AwaitTip(std::string_view piece) {
    // The screen alone will not do: an earlier tip with the same text may still be there.
    Await(piece, [&] { return Text::Contains(Text::Join(mTips, "\n"), piece) && ShowsText(piece); });
    mTips.clear();
}

std::string ClientTest::CurrentState() {
    // Before the state manager exists the name is empty, so a wait for a state simply goes on.
    return StateManager::Instance() ? StateManager::Instance()->CurrentStateName() : "";
}
