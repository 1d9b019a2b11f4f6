#pragma once

#include "core/Messenger.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/WorldStage.h"
#include "world/npc/NpcManager.h"

/// Entities on a `WorldStage`.
class WorldTest : public WindowlessTest {
protected:
    using Breed = sandbox::Breed;
    static constexpr Vector2 kSquare = WorldStage::kSquare;

    void SetUp() override {
        WindowlessTest::SetUp();
        world.emplace([this] { RunFrames(); });
    }

    /// Each with the three frames that it nearly lasts.
    void RunTicks(int32_t count = 1) {
        for (int32_t tick = 0; tick < count; ++tick) {
            WorldStage::Tick();
            RunFrames(3);
        }
    }

    /// Notes each broadcast of an event about an entity in `events`, as "Key_AddNpc 12".
    void Watch(Symbol event) {
        Messenger<Ref<Npc>>::AddListener(
            event, [this, event](const Ref<Npc>& npc) { events.push_back(Format("{0} {1}", event.Text(), npc->id)); });
    }

    std::optional<WorldStage> world;
    NpcManager& npcs = NpcManager::Instance();
    std::vector<std::string> events;
};
