#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/input/Input.h"
#include "sandbox/World.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

/// A second whole client in a process of its own. The two take their frames in step, and the first runs the sandbox.
class TwoClientsTest : public PlayTest {
protected:
    /// Short enough that each stays in the other's view; it covers about two and a half units.
    static constexpr float kRunSeconds = 0.4f;
    static constexpr float kLeastRun = 1.5f;

    void PlayTogether(const std::function<void()>& first, const std::function<void()>& second) {
        std::array<int, 2> ends;
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0) throw StateError("No socket pair");
        std::fflush(nullptr);
        const pid_t child = fork();
        const bool isSecond = child == 0;
        close(ends[!isSecond]);
        if (isSecond) {
            StopPumping();
            options.dataPath = dataFolder.Path() / "second";
            PlayInStep(second, ends[isSecond]);
            TearDown();
            std::fflush(nullptr);
            _exit(HasFailure() ? 1 : 0);
        }
        PlayInStep(first, ends[isSecond]);
        int status = -1;
        EXPECT_TRUE(child > 0 && waitpid(child, &status, 0) == child && status == 0) << "The second client failed";
    }

    /// Runs one way by a key, and sees the other player run the other way and stop.
    void Meet(const std::string& name, Key key, const std::string& otherName, float otherWay) {
        StartClient();
        host->sdk->userId = name;
        CreateRole(name);
        Tap("ChoosePage/Enter");
        AwaitMap(kVillage);
        Await(
            "the other player", [&] { return static_cast<bool>(Other(otherName)); }, 60);
        const float seenAt = Other(otherName)->GetPosition().x;
        RunSeconds(3);

        bool sawRun = false;
        const auto watch = [&] { sawRun = sawRun || Other(otherName)->doing == NPC_DOING::do_run; };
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
            const Ref<Npc> other = Other(otherName);
            return other->doing == NPC_DOING::do_stand && (other->GetPosition().x - seenAt) * otherWay > kLeastRun;
        });
        EXPECT_TRUE(sawRun) << name << " did not see " << otherName << " run";
    }

    static Ref<Npc> Other(const std::string& name) {
        return NpcManager::Instance().GetNpcByName(name, NpcKind::Player);
    }

    /// Where the sandbox has the player.
    Vector2 ServerPlace(const std::string& name) {
        for (const auto& [id, entity] : world().entities)
            if (entity.sync.name() == name) return Vector2(entity.sync.mpsx(), entity.sync.mpsy()) / 128.0f;
        throw StateError("No such player in the sandbox");
    }

private:
    void PlayInStep(const std::function<void()>& play, int peer) {
        const Callback<> keepStep = [peer] {
            char beat = 0;
            if (send(peer, &beat, 1, MSG_NOSIGNAL) == 1) recv(peer, &beat, 1, 0);
        };
        FrameLoop::AddSystem(FramePhase::EndOfFrame, keepStep);
        EXPECT_TRUE(Guarded("A client", play));
        FrameLoop::RemoveSystem(FramePhase::EndOfFrame, keepStep);
        close(peer);
    }
};

JOURNEY(TwoClientsTest, TwoClients) {
    const auto first = [&] {
        Meet("流螢", Key::A, "聽風", 1);
        RunSeconds(1);
        // The first runs the sandbox, and sees the second where the second's own client has put it.
        const Vector3 shown = Other("聽風")->GetPosition();
        EXPECT_LT(glm::distance(Vector2(shown.x, shown.z), ServerPlace("聽風")), 0.3f);
        TakePicture("two-clients-1-first");
        Await("the other to leave", [] { return !Other("聽風"); });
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
