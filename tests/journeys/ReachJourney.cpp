/*
 * Checks that tapping a figure by name fails with a message naming the obstacle: absent, off the
 * screen, behind another figure, not drawn, or covered by a window. Each obstacle is set up in
 * turn and the ones in the elder's way are cleared before the next, so the final tap on him must
 * succeed.
 */
#include "actors/GameActor.h"
#include "engine/render/Camera.h"
#include "sandbox/features/Population.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A journey reaches a figure only where a player could tap it.
class ReachJourney : public PlayTest {
protected:
    /// A boar of that name, standing at that point of the ground, once the client has it.
    void PlaceBoar(const std::string& name, Vector3 at) {
        sandbox::Entity boar = sandbox::MakeEntity(sandbox::Breed::Boar, kVillage, {at.x, at.z});
        boar.sync.set_name(name);
        world().AddEntity(std::move(boar));
        Await(name, [&] { return Named(name) && Named(name)->actor; });
        RunSeconds(0.5);
    }

    // Gives the first match, or null when the client has no such figure; the waits for arrival and
    // for removal both rest on that null.
    static Ref<Npc> Named(std::string_view name) {
        for (const Ref<Npc>& npc : NpcManager::Instance().Npcs().Values())
            if (npc->name == name) return npc;
        return nullptr;
    }

    static Ref<Npc> Elder() { return Named("陳伯"); }
};

JOURNEY(ReachJourney, ATapOnAFigureReachesItOnlyWhereItIsDrawnAndClear) {
    EnterWorld();
    AwaitEntryEnd();
    AwaitShown("陳伯");
    const auto tapping = [this](std::string_view name) { return [this, name] { TapFigure(name); }; };
    const Vector3 elder = Elder()->GetPosition();
    const Vector3 camera = Camera::Main()->GetTransform()->Position();
    // Flattened before it is normalised, so the factors below are distances along the ground: 3
    // beyond the camera, away from the elder, and 1.2 in front of him.
    Vector3 towardsCamera = camera - elder;
    towardsCamera.y = 0;
    towardsCamera = glm::normalize(towardsCamera);

    EXPECT_THAT(tapping("無名"), ThrowsMessage<StateError>(HasSubstr("is not in the world")));
    PlaceBoar("背後的野豬", Vector3(camera.x, 0, camera.z) + towardsCamera * 3.0f);
    EXPECT_THAT(tapping("背後的野豬"), ThrowsMessage<StateError>(HasSubstr("is off the screen")));
    PlaceBoar("擋路的野豬", elder + towardsCamera * 1.2f);
    EXPECT_THAT(tapping("陳伯"), ThrowsMessage<StateError>(HasSubstr("is behind 擋路的野豬")));
    for (const auto& [id, entity] : world().entities)
        if (entity.sync.name() == "擋路的野豬") {
            // The loop ends with the removal, as the container being walked may have changed.
            world().RemoveEntity(id);
            break;
        }
    Await("the way to the elder", [] { return !Named("擋路的野豬"); });

    // Only the drawn object is switched off; the elder keeps his entry in the manager, so he is
    // still found by name.
    Elder()->actor->Owner()->SetActive(false);
    EXPECT_THAT(tapping("陳伯"), ThrowsMessage<StateError>(HasSubstr("is not drawn")));
    Elder()->actor->Owner()->SetActive(true);
    Tap("背包");
    AwaitShown("UIBag/Space");
    EXPECT_THAT(tapping("陳伯"), ThrowsMessage<StateError>(HasSubstr("is covered by")));
    Tap("UIBag/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("UIBag/Space"));

    TapFigure("陳伯");
    Await(
        "the elder in the target frame", [&] { return IsShown("Target/Name") && TextOf("Target/Name") == "陳伯"; }, 5);
}

}  // namespace
