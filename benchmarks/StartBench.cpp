// Figures of the client as the program runs it: by the real clock, off screen, against the sandbox.

#include <fmt/format.h>
#include <sys/resource.h>

#include "Figure.h"
#include "app/GameInit.h"
#include "engine/platform/Application.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"

namespace {

double Seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / std::nano::den;
}

double ThreadSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }
/// Of every thread: the workers' and the graphics driver's too.
double ProcessSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
double WallSeconds() { return Seconds(CLOCK_MONOTONIC); }

/// The program's own loop, which the figure watches from inside its frames. The time that the sandbox and the
/// watching take on the main thread is left out.
class RealClient final : public ClientTest {
public:
    /// What it took until the login window could be used.
    struct Start {
        double mainThreadSeconds;
        double wallSeconds;
    };

    /// With `hasAgreed`, the first-run notice was agreed to in an earlier run, as a player's data folder has it.
    explicit RealClient(bool hasAgreed) {
        if (hasAgreed) PlayEarlierRun([&] { ReachLoginWindow(); });
        options.steppedClock = nullptr;
        StopPumping();
    }
    ~RealClient() override { StopEngine(); }

    /// Runs from launch until the login window can be used, and then idles there for `idleSeconds`.
    Start Play(double idleSeconds) {
        mIdleSeconds = idleSeconds;
        const double startedOnThread = ThreadSeconds();
        const double startedOnWall = WallSeconds();
        StartEngine();
        GameInit::LoadFirstScene();
        FrameLoop::AddSystem(FramePhase::Input, mPump);
        FrameLoop::AddSystem(FramePhase::EndOfFrame, mWatch);
        engine->Run();
        FrameLoop::RemoveSystem(FramePhase::Input, mPump);
        FrameLoop::RemoveSystem(FramePhase::EndOfFrame, mWatch);
        if (!mLoggedIn) throw StateError("The login window never came");
        CheckLog();
        return {mLoggedIn->mainThreadSeconds - startedOnThread - mNotTheClient, mLoggedIn->wallSeconds - startedOnWall};
    }

    /// Processor seconds of the whole process in each second of the idle time.
    double IdleLoad() const { return mIdleLoad; }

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

    bool IsLoginWindowUsable() {
        const UIManager& windows = UIManager::Instance();
        return windows.IsOpen("UILogin") && windows.IsOpen("UIMain") && !IsShown("UILoading");
    }

    void Watch() {
        constexpr double kMostSeconds = 60;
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
        mIdleFrom = WallSeconds();
        mIdleUntil = mIdleFrom + mIdleSeconds;
        mIdleProcessFrom = ProcessSeconds();
        mAsideAtIdle = mNotTheClient;
    }

    Callback<> mPump = [this] { Aside([&] { servers.Pump(); }); };
    Callback<> mWatch = [this] { Watch(); };
    double mIdleSeconds = 0;
    std::optional<double> mWatchedSince;
    std::optional<Start> mLoggedIn;
    double mIdleFrom = 0;
    double mIdleUntil = 0;
    double mIdleProcessFrom = 0;
    double mAsideAtIdle = 0;
    double mIdleLoad = 0;
    double mNotTheClient = 0;
};

const Figure kIdle("frame.idle", 0.05, [] {
    constexpr double kIdleSeconds = 5;
    RealClient client(true);
    client.Play(kIdleSeconds);
    fmt::print("  {:.3f} processor seconds in {} s at the login window\n", client.IdleLoad() * kIdleSeconds,
               kIdleSeconds);
    return client.IdleLoad();
});

const Figure kStartUp("startup.login", 0.6, [] {
    RealClient client(true);
    const RealClient::Start start = client.Play(0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("  {:.2f} s on the wall, {} MB at the most\n", start.wallSeconds, usage.ru_maxrss / 1024);
    return start.mainThreadSeconds;
});

}  // namespace
