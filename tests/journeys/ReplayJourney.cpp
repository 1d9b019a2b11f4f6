#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"
#include "net/records/SessionRecords.h"
#include "sandbox/features/Replays.h"
#include "support/game/ClientTest.h"
#include "support/game/ConsoleTerminal.h"
#include "tools/replay/ReplayTool.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using testing::Contains;
using testing::MatchesRegex;

/// The desktop is a folder of the test's, and the open dialog chooses the newest recording in it.
class NewestRecording final : public FileDialogs {
public:
    explicit NewestRecording(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    bool Open(FileDialog& dialog) override {
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
            if (entry.path().extension() == ".replay") dialog.file = entry.path().string();
        return !dialog.file.empty();
    }
    bool Save(FileDialog&) override { return false; }
    std::string DesktopFolder() const override { return mFolder.string(); }
    std::string PicturesFolder() const override { return mFolder.string(); }

private:
    std::filesystem::path mFolder;
};

class ReplayJourney : protected OwnConsole, public ClientTest {
protected:
    /// The boar that wanders nearest the start, which is known at once.
    static Ref<Npc> ABoar() { return NpcManager::Instance().GetNpcByName("野豬", NpcKind::Normal); }

    void AwaitABoarWandering() {
        Await("a boar", [] { return static_cast<bool>(ABoar()); });
        const Ref<Npc> boar = ABoar();
        const Vector3 before = boar->GetPosition();
        Await("the boar to wander", [&] { return glm::distance(boar->GetPosition(), before) > 1; });
    }

    TemporaryFolder desktop;
};

}  // namespace

JOURNEY(ReplayJourney, Replay) {
    sandbox::RecordReplays(servers.game, desktop.Path());
    SetEditionSetting("debugConsole", true);
    EnterWorld();
    HostServices::fileDialogs = New<NewestRecording>(desktop.Path());

    // The server asks for window reports, and records them beside its own packets.
    AwaitABoarWandering();
    OpenBag();
    Tap("UIBag/Frame/Close");
    // The unseen make-up window opened at the login, and the bag opened and closed.
    Await("the window reports", [&] { return servers.game.Count(C2SProto::c2s_replay) == 3; });
    EXPECT_EQ(servers.game.Received<ClientReplayOpt>().back().Bytes, ToBytes("\x01UIBag"));
    std::set<uint32_t> seen;
    for (const auto& [id, npc] : NpcManager::Instance().Npcs()) seen.insert(id);

    // A minute and more of silence, as when a device sleeps, begins a second time point.
    clock->Advance(61);
    RunSeconds(3);
    Tap("設定");
    AwaitShown("返回登入");
    Tap("返回登入");
    AwaitState("LoginState");
    Await("the server list", [&] { return IsShown("btnEnterGame") && !IsShown("UILoading/Root/Picture"); });
    if (UIManager::Instance().GetOpenedUiNameList().Contains("UIUpdateNotice")) {
        AwaitShown("UIUpdateNotice");
        Tap("UIUpdateNotice/Close");
    }

    // No player reaches the replay window: a developer opens it from the console.
    const ConsoleTerminal terminal;
    RunFrames(3);
    terminal.Type(R"(xxHost.UIManager.Instance():OpenUI("UIReplay"))");
    ASSERT_TRUE(WaitFor("導入錄影檔"));
    EXPECT_EQ(terminal.Heard(), "\n");
    TakePicture("replay-1-import");
    std::vector<std::string> opened;
    Subscriptions subscriptions;
    subscriptions.Add<std::string>(MessengerKeyDefine::Key_OpenUI,
                                   [&](const std::string& name) { opened.push_back(name); });
    Tap("導入錄影檔");
    ASSERT_EQ(ReplayTool::RecordTimePointLst.Count(), 2);

    // With no server, the same entities appear and move.
    AwaitState("InGameState");
    EXPECT_FALSE(UIManager::Instance().IsOpen("UILogin"));
    Await("the entities of the recording", [&] {
        return std::ranges::all_of(seen,
                                   [](uint32_t id) { return static_cast<bool>(NpcManager::Instance().GetNpc(id)); });
    });
    AwaitABoarWandering();
    Await("the bag, as the recording reports it", [&] { return std::ranges::count(opened, "UIBag") == 1; });
    EXPECT_FALSE(DovNetAgent::Instance()->IsConnected());
    RunSeconds(1);
    TakePicture("replay-2-playing");

    Tap("時間點");
    RunSeconds(1.2);
    // Each time point tells its start, its end and its length; the second begins after the silence.
    const List<RecordTimePoint>& points = ReplayTool::RecordTimePointLst;
    EXPECT_GE(points[1].StartTime - points[0].EndTime, 61);
    for (const char* item : {"TimePoint_0", "TimePoint_1"})
        EXPECT_THAT(TextOf(item), MatchesRegex("2024-01-01 12:0[0-9]:[0-9]+\n2024-01-01 12:0[0-9]:[0-9]+\n[0-9]+秒"));
    TakePicture("replay-3-time-points");
    Tap("時間點");

    // A pause longer than the keep-alive waits for a server is not taken for a lost connection.
    int32_t losses = 0;
    subscriptions.Add<>(MessengerKeyDefine::Key_NetDisconnect, [&] { ++losses; });
    Tap("播放／暫停");
    EXPECT_EQ(TextOf("UIReplay/State"), "暫停");
    RunSeconds(40);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(CurrentState(), "InGameState");
    Tap("播放／暫停");
    EXPECT_EQ(TextOf("UIReplay/State"), "X 1");

    // Faster to the end of the file, which goes back to the server list.
    Tap("加速");
    Tap("加速");
    EXPECT_EQ(TextOf("UIReplay/State"), "X 5");
    EXPECT_EQ(Time::Scale(), 5);
    AwaitState("LoginState", 60);
    EXPECT_FALSE(ReplayTool::HasRecording());
    EXPECT_THAT(states, Contains("InGameState"));

    Tap("UIReplay/btnClose");
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
}
