#pragma once

#include "support/game/ClientTest.h"

class Npc;

namespace sandbox {
enum class Breed : uint32_t;
}  // namespace sandbox

/// The longer strides of a visit to the world, for what plays it many times or after something else.
class PlayTest : public ClientTest {
protected:
    static constexpr int32_t kVillage = 1;
    static constexpr int32_t kForest = 2;

    /// The session of the role of that name: of two clients, either may come into the game first.
    sandbox::Session& sessionOf(std::string_view name);
    sandbox::World& world() { return servers.game.TheWorld(); }

    /// Holds the attack button until a boar, which the server puts beside the player, is dead.
    void SlayABoar();
    /// Has the server kill a monster of that breed for the player, far away in the forest, so that nothing it drops
    /// comes into the bag.
    void SlayFarAway(sandbox::Breed breed);
    /// Walks into the gate of this map by the world map, and waits for the map behind it.
    void TakeTheGate();
    /// Opens the world map and taps its picture where it shows that point of the current map, as a player sends the
    /// role there, dragging the picture first where the point is out of view; then closes the map. The role may still
    /// wait for its mount.
    void SendByTheMap(Vector2 at);
    /// The same, and waits until the role is on its way.
    void WalkByTheMap(Vector2 at);
    /// Creates the role of that name and plays it into the village, where it waits to see the other player.
    void EnterAs(std::string_view name, std::string_view other);
    /// Another player, as this client sees him: none while he is out of its view.
    static Ref<Npc> OtherPlayer(std::string_view name);
    /// Taps the other player where he is drawn, then his portrait in the target frame, and waits for his menu.
    void OpenPlayerMenu(std::string_view name);
    /// By the settings window, back to the login window.
    void LogOut();
    /// Opens the settings window, drags each of these sliders of it to its left end, and closes it again.
    void TurnDownBySettings(std::initializer_list<std::string_view> sliders);
    /// Taps the NPC of that name, waits for the task he offers, and accepts it.
    void AcceptTaskFrom(std::string_view npc);
    /// Waits for a line that says `piece`, as the tracker's row of a step does, and taps it where it is drawn.
    void TapLineWith(std::string_view piece);

    /// Plays `second` in a second whole client, in a process of its own, while this one plays `first`. The two take
    /// their frames in step, and the first runs the sandbox.
    void PlayTogether(const std::function<void()>& first, const std::function<void()>& second);

private:
    void PlayInStep(const std::function<void()>& play, int peer);
};
