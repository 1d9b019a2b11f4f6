#pragma once

#include <variant>

#include "core/Messenger.h"
#include "core/values/ItemIndex.h"
#include "engine/input/InputEvent.h"
#include "support/engine/ScreenTest.h"
#include "support/game/SandboxTest.h"

class Npc;

/// The whole client against the sandbox, from its first scene on. Nothing runs until a step is taken, so a journey can
/// first arrange the servers, the configuration or the data folder.
///
/// Each step takes the earlier ones that have not been taken, and throws, with what the screen shows, when the client
/// does not get there.
class ClientTest : public WithSandbox<ScreenTest> {
protected:
    ClientTest();
    ~ClientTest() override;
    void SetUp() override {}

    /// Up to the logo.
    void StartClient();
    /// Agrees to the first-run notice, and waits until the loading screen is gone.
    void ReachLoginWindow();
    /// Lets the host sign in, closes the news, and waits for the current server.
    void SignIn();
    /// Picks a server, by its name, from the list's first group.
    void ChooseServer(std::string_view name);
    /// Enters the current server, as far as the gateway's role list.
    void EnterServer();
    /// Waits until the role window can be used.
    void ReachRoleWindow();
    /// From the page that creates a role, up to the list that has it.
    void CreateRole(const std::string& name);
    /// Plays the newest role, which is created if there is none, until the own player stands on its map.
    void EnterWorld(const std::string& nameIfNew = "流螢");
    /// Waits until that map is shown, with the own player and the camera in place.
    void AwaitMap(int32_t mapId);
    /// Waits until the notice of the entry into the game is gone, after which the main screen takes touches.
    void AwaitEntryEnd();
    /// Taps a button of the row of functions ("Functions/Row/<name>"), bringing the row out first where it is in.
    void TapFunction(std::string_view name);
    /// Opens the bag, and waits until its grid is shown.
    void OpenBag();
    /// Taps the figure of the entity of that name where it is drawn, through the touch routing, as a player selects an
    /// entity or talks to one. Throws, saying why, when there is no such figure, or it is not drawn, off the screen,
    /// covered by a widget or behind another figure.
    void TapFigure(std::string_view name);
    /// Where a tap on that figure lands on it, as a player aims, or why a player could not reach it.
    static std::variant<Vector2, std::string> FigureOnScreen(std::string_view name);
    /// Holds the stick pushed that way for that long, as a player walks: up is where the camera looks, and a push of
    /// length 1 is the stick's whole reach.
    void PushStick(Vector2 push, double seconds);
    /// Holds a key down, as a player walks by the keys, until `isDone`, and lets it go.
    void HoldKeyUntil(Key key, std::string_view what, const std::function<bool()>& isDone, double seconds = 30);

    /// The own player's entity.
    static Ref<Npc> own();
    /// The server's session of the first player to come into the game.
    sandbox::Session& session() { return *servers.game.Players().at(0); }
    /// The own player's copper coins, as the client holds them.
    static int32_t Coins();
    /// How many of that item the main bag holds, over all its stacks.
    static int32_t CountInBag(const ItemIndex& index);

    /// Plays `run` in a process of its own, as an earlier start of the client: only the data folder is kept, and
    /// whatever the web service has seen. Call it before any step.
    void PlayEarlierRun(const std::function<void()>& run);
    /// Replaces a value of the configuration's "edition" section. Call it before any step.
    void SetEditionSetting(const std::string& key, const nlohmann::json& value);
    /// Has the client use a copy of the packed sample, and gives its folder. Call it before any step.
    std::filesystem::path UseOwnContent();

    void Await(std::string_view what, const std::function<bool()>& condition, double seconds = 30);
    void AwaitShown(std::string_view what, double seconds = 30);
    void AwaitState(std::string_view name, double seconds = 30);
    /// Waits for a screen tip that contains `piece`, and forgets the tips so far.
    void AwaitTip(std::string_view piece);
    static std::string CurrentState();

    /// Every state that was entered, in order.
    std::vector<std::string> states;

private:
    Subscriptions mSubscriptions;
    std::vector<std::string> mTips;
    std::optional<TemporaryFolder> mOwnContent;
};
