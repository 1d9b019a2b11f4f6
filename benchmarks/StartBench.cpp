// Figures of the client as the program runs it: by the real clock, off screen, against the sandbox.

#include <fmt/format.h>
#include <sys/resource.h>

#include <set>

#include "Figure.h"
#include "app/GameInit.h"
#include "app/states/StartUpStates.h"
#include "assets/AssetBundleManager.h"
#include "core/MessengerKeyDefine.h"
#include "data/TableMgr.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"

namespace {

/// The program's own loop, which the figure watches from inside its frames. The time that the sandbox and the
/// watching take on the main thread is left out.
class RealClient final : public ClientTest {
public:
    /// What it took until the login window stood on the screen, with the loading screen gone.
    struct Start {
        double mainThreadSeconds;
        double wallSeconds;
        double notTheClient = 0;
    };

    /// With `hasAgreed`, the first-run notice was agreed to in an earlier run, as a player's data folder has it.
    explicit RealClient(bool hasAgreed) {
        if (hasAgreed) PlayEarlierRun([&] { ReachLoginWindow(); });
        options.steppedClock = nullptr;
        StopPumping();
    }
    ~RealClient() override { StopEngine(); }

    /// Runs from launch until the login window can be used and the resident windows are open behind it, and then idles
    /// there for `idleSeconds`.
    Start Play(double idleSeconds) {
        mIdleSeconds = idleSeconds;
        const double startedOnThread = ThreadSeconds();
        const double startedOnWall = WallSeconds();
        mLaunch = startedOnWall;
        mLaunchOnThread = startedOnThread;
        StartEngine();
        Note("the engine started");
        Subscriptions noted;
        noted.Add<std::string>(MessengerKeyDefine::Key_StateChange, [&](const std::string& state) { Note(state); });
        GameInit::LoadFirstScene();
        FrameLoop::AddSystem(FramePhase::Input, mCountFrame);
        FrameLoop::AddSystem(FramePhase::Input, mPump);
        FrameLoop::AddSystem(FramePhase::EndOfFrame, mWatch);
        engine->Run();
        FrameLoop::RemoveSystem(FramePhase::Input, mPump);
        FrameLoop::RemoveSystem(FramePhase::Input, mCountFrame);
        FrameLoop::RemoveSystem(FramePhase::EndOfFrame, mWatch);
        if (!mLoggedIn || !mReached) throw StateError("The login window never came");
        CheckLog();
        return {mReached->mainThreadSeconds - startedOnThread - mReached->notTheClient,
                mReached->wallSeconds - startedOnWall};
    }

    /// Processor seconds of the whole process in each second of the idle time.
    double IdleLoad() const { return mIdleLoad; }

    /// What happened when, in wall seconds from launch, in order.
    const std::vector<std::pair<double, std::string>>& Timeline() const { return mTimeline; }
    /// The foreground tables, handed out one a frame.
    int32_t ForegroundTables() const { return mForegroundTables; }

private:
    void TestBody() override {}

    void CheckLog() {
        if (const auto errors = log.Take(); !errors.empty()) throw StateError("The client logged: " + errors.front());
    }

    /// Runs `work` on the main thread, and leaves its time out.
    void Aside(const std::function<void()>& work) {
        const double before = ThreadSeconds();
        work();
        mNotTheClient += ThreadSeconds() - before;
    }

    bool IsLoginWindowShown() { return UIManager::Instance().IsOpen("UILogin") && !IsShown("UILoading"); }
    bool IsLoginWindowUsable() { return IsLoginWindowShown() && UIManager::Instance().IsOpen("UIMain"); }

    void Note(std::string what) {
        mTimeline.emplace_back(WallSeconds() - mLaunch, fmt::format("frame {:3}, {:.3f} s on the main thread  {}",
                                                                    mFrames, ThreadSeconds() - mLaunchOnThread, what));
    }

    /// Notes the first frame in which each step of the start-up is seen.
    void NoteSteps() {
        const auto once = [&](bool now, std::string_view what) {
            if (now && mSeen.insert(what).second) Note(std::string(what));
        };
        constexpr std::string_view kFirstTable = "the first foreground table handed out";
        once(AssetBundleManager::Exists() && AssetBundleManager::Instance().IsInitialized(),
             "the bundles' manifest read");
        once(UpdateState::loadingLoadOver, "the loading screen ready");
        if (!TableMgr::Exists()) return;
        const TableMgr& tables = TableMgr::Instance();
        mForegroundTables = tables.ForegroundTables().Count();
        once(tables.ForegroundProgress() > 0, kFirstTable);
        once(tables.IsForegroundLoadFinish() && mSeen.contains(kFirstTable), "the last foreground table handed out");
        once(UIManager::Instance().IsOpen("UILogin"), "the login window opened");
        once(Scene::Active() && Scene::Active()->Name() == "Login", "the login scene active");
        once(UIManager::Instance().IsOpen("UIMain"), "the main screen's window opened");
        if (!mReached && IsLoginWindowShown()) {
            mReached = Start{ThreadSeconds(), WallSeconds(), mNotTheClient};
            Note("the login window shown, the loading screen gone");
        }
    }

    void Watch() {
        constexpr double kMostSeconds = 60;
        ++mFrames;
        if (!mLoggedIn) Aside([&] { NoteSteps(); });
        if (mLoggedIn) {
            if (WallSeconds() < mIdleUntil) return;
            const double wall = WallSeconds() - mIdleFrom;
            mIdleLoad = (ProcessSeconds() - mIdleProcessFrom - (mNotTheClient - mAsideAtIdle)) / wall;
            return Application::Quit();
        }
        bool isUsable = false;
        Aside([&] { isUsable = IsLoginWindowUsable(); });
        if (!isUsable) {
            if (!mWatchedSince) mWatchedSince = WallSeconds();
            if (WallSeconds() - *mWatchedSince > kMostSeconds) Application::Quit();
            return;
        }
        mLoggedIn = Start{ThreadSeconds(), WallSeconds()};
        Note("the login window usable, the resident windows open behind it");
        mIdleFrom = WallSeconds();
        mIdleUntil = mIdleFrom + mIdleSeconds;
        mIdleProcessFrom = ProcessSeconds();
        mAsideAtIdle = mNotTheClient;
    }

    Callback<> mPump = [this] { Aside([&] { servers.Pump(); }); };
    Callback<> mWatch = [this] { Watch(); };
    Callback<> mCountFrame = [this] {
        if (mFrames == 0) Note("the first frame begins");
    };
    double mIdleSeconds = 0;
    std::optional<double> mWatchedSince;
    std::optional<Start> mLoggedIn;
    std::optional<Start> mReached;
    double mIdleFrom = 0;
    double mIdleUntil = 0;
    double mIdleProcessFrom = 0;
    double mAsideAtIdle = 0;
    double mIdleLoad = 0;
    double mNotTheClient = 0;
    double mLaunch = 0;
    double mLaunchOnThread = 0;
    std::vector<std::pair<double, std::string>> mTimeline;
    int32_t mForegroundTables = 0;
    int32_t mFrames = 0;
    std::set<std::string_view> mSeen;
};

const Figure kIdle("frame.idle", 0.05, [] {
    constexpr double kIdleSeconds = 5;
    RealClient client(true);
    client.Play(kIdleSeconds);
    fmt::print("  {:.3f} processor seconds in {} s at the login window\n", client.IdleLoad() * kIdleSeconds,
               kIdleSeconds);
    return client.IdleLoad();
});

/// The loop's pace off screen, where nothing follows a display. The tables load one a frame of the loop, which keeps
/// this pace whatever rate the drawing holds to.
int32_t FrameRateUsed() {
    constexpr int32_t kUnseenFrameRate = 60;
    return kUnseenFrameRate;
}

const Figure kStartUp("startup.login", 1.3, [] {
    // The least time that the logo stands, which the start-up waits out even when the update is over at once.
    constexpr double kLeastLogoSeconds = 1.5;
    RealClient client(true);
    const RealClient::Start start = client.Play(0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    for (const auto& [seconds, what] : client.Timeline()) fmt::print("  {:6.3f} s  {}\n", seconds, what);
    const double waits = kLeastLogoSeconds + client.ForegroundTables() / static_cast<double>(FrameRateUsed());
    fmt::print(
        "  {:.2f} s on the wall against {:.2f} s of waits ({} tables at {} frames a second), "
        "{:.2f} s on the main thread, {} MB at the most\n",
        start.wallSeconds, waits, client.ForegroundTables(), FrameRateUsed(), start.mainThreadSeconds,
        usage.ru_maxrss / 1024);
    return start.wallSeconds / waits;
});

}  // namespace
