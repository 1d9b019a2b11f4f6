#include "engine/input/Input.h"
#include "sandbox/World.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

/// Two clients that meet on the village's square.
class TwoClientsTest : public PlayTest {
protected:
    /// Short enough that each stays in the other's view; it covers about two and a half units.
    static constexpr float kRunSeconds = 0.4f;
    static constexpr float kLeastRun = 1.5f;

    /// Runs one way by a key, and sees the other player run the other way and stop.
    void Meet(const std::string& name, Key key, const std::string& otherName, float otherWay) {
        EnterAs(name, otherName);
        const float seenAt = OtherPlayer(otherName)->GetPosition().x;
        RunSeconds(3);

        bool sawRun = false;
        const auto watch = [&] { sawRun = sawRun || OtherPlayer(otherName)->doing == NPC_DOING::do_run; };
        const float start = Time::Now();
        Input::Inject(InputEvent::KeyChange{key, true});
        Await("the end of the own run", [&] {
            watch();
            return Time::Now() >= start + kRunSeconds;
        });
        Input::Inject(InputEvent::KeyChange{key, false});
        const float ownWay = -otherWay;
        EXPECT_GT((own()->GetPosition().x - seenAt) * ownWay, kLeastRun);
        Await("the other's stop", [&] {
            watch();
            const Ref<Npc> other = OtherPlayer(otherName);
            return other->doing == NPC_DOING::do_stand && (other->GetPosition().x - seenAt) * otherWay > kLeastRun;
        });
        EXPECT_TRUE(sawRun) << name << " did not see " << otherName << " run";
    }

    /// Where the sandbox has the player.
    Vector2 ServerPlace(const std::string& name) {
        for (const auto& [id, entity] : world().entities)
            if (entity.sync.name() == name) return entity.Place() / 128.0f;
        throw StateError("No such player in the sandbox");
    }
};

JOURNEY(TwoClientsTest, TwoClients) {
    const auto first = [&] {
        Meet("流螢", Key::A, "聽風", 1);
        RunSeconds(1);
        // The first runs the sandbox, and sees the second where the second's own client has put it.
        const Vector3 shown = OtherPlayer("聽風")->GetPosition();
        EXPECT_LT(glm::distance(Vector2(shown.x, shown.z), ServerPlace("聽風")), 0.3f);
        TakePicture("two-clients-1-first");
        Await("the other to leave", [] { return !OtherPlayer("聽風"); });
    };
    const auto second = [&] {
        Meet("聽風", Key::D, "流螢", -1);
        RunSeconds(1);
        TakePicture("two-clients-2-second");
        RunSeconds(2);
    };
    PlayTogether(first, second);
}

}  // namespace
