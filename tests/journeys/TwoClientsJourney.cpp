#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

/// A second whole client in a process of its own. The two take their frames in step, and the first runs the sandbox.
class TwoClientsTest : public PlayTest {
protected:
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

    /// Walks to one place, and sees the other player run to another.
    void Meet(const std::string& name, Vector3 place, const std::string& otherName, Vector3 otherPlace) {
        StartClient();
        host->sdk->userId = name;
        CreateRole(name);
        Tap("ChoosePage/Enter");
        AwaitMap(kVillage);
        const auto other = [&] { return NpcManager::Instance().GetNpcByName(otherName, NpcKind::Player); };
        Await(
            "the other player", [&] { return static_cast<bool>(other()); }, 60);
        RunSeconds(3);
        Player::me()->ClientMove2Pos(place, /*bPath=*/false);
        Await("the other's run", [&] { return other()->doing == NPC_DOING::do_run; });
        Await("the other's arrival",
              [&] { return glm::length(Flattened(other()->GetPosition() - otherPlace)) < 0.5f; });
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
    constexpr Vector3 kWest{37.5f, 0, 39}, kEast{42.5f, 0, 39};
    const auto first = [&] {
        Meet("流螢", kWest, "聽風", kEast);
        RunSeconds(1);
        TakePicture("two-clients");
        Await("the other to leave", [] { return !NpcManager::Instance().GetNpcByName("聽風", NpcKind::Player); });
    };
    const auto second = [&] {
        Meet("聽風", kEast, "流螢", kWest);
        RunSeconds(3);
    };
    PlayTogether(first, second);
}

}  // namespace
