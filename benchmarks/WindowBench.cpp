// Figures of the client in a real window, as a player has it on a machine without a graphics card: on a virtual
// display of its own, with every frame that the loop decides to draw drawn by the software rasteriser.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "Figure.h"
#include "app/SettingManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "map/weather/CameraRain.h"
#include "map/weather/CameraSnow.h"
#include "map/weather/WeatherManager.h"
#include "sandbox/features/Weather.h"
#include "support/engine/VirtualDisplay.h"
#include "support/game/PlayTest.h"

namespace {

/// The whole client in a window, brought by stepped frames to where a figure begins, and from there run by the
/// program's own loop, with the game's clock following the real one.
class WindowedClient final : public PlayTest {
public:
    explicit WindowedClient(std::optional<glm::ivec2> size = {}) {
        options.display = EngineOptions::Display::Window;
        if (size) std::tie(options.width, options.height) = std::pair(size->x, size->y);
    }
    ~WindowedClient() override {
        FrameLoop::RemoveSystem(FramePhase::Input, mPumpBetweenLoops);
        StopEngine();
    }

    /// Runs the loop for `seconds`, or until the end of the first frame in which `until` holds: what the whole process
    /// took meanwhile, the sandbox's share left out.
    struct Run {
        double wallSeconds = 0;
        double cores = 0;
        int64_t framesDrawn = 0;
        /// Of the frames drawn, the median of each one's own work, as the renderer times it.
        double frameSeconds = 0;
    };
    Run RunLoop(double seconds, std::function<bool()> until = {}) {
        StopPumping();
        mUntil = std::move(until);
        FrameLoop::RemoveSystem(FramePhase::Input, mPumpBetweenLoops);
        mRun = {};
        mFrameSeconds.clear();
        mNotTheClient = 0;
        FrameLoop::AddSystem(FramePhase::Input, mFollowClock);
        FrameLoop::AddSystem(FramePhase::EndOfFrame, mWatch);
        mLastWall = WallSeconds();
        mEnd = mLastWall + seconds;
        const int64_t drawnBefore = Graphics::FramesShown();
        const double processBefore = ProcessSeconds();
        const double wallBefore = WallSeconds();
        engine->Run();
        Application::CancelQuit();
        mRun.wallSeconds = WallSeconds() - wallBefore;
        mRun.cores = (ProcessSeconds() - processBefore - mNotTheClient) / mRun.wallSeconds;
        mRun.framesDrawn = Graphics::FramesShown() - drawnBefore;
        FrameLoop::RemoveSystem(FramePhase::Input, mFollowClock);
        FrameLoop::RemoveSystem(FramePhase::EndOfFrame, mWatch);
        if (!mFrameSeconds.empty()) mRun.frameSeconds = Median(mFrameSeconds);
        // The steps that follow, as far as the next loop, are a journey's.
        FrameLoop::AddSystem(FramePhase::Input, mPumpBetweenLoops);
        CheckLog();
        return mRun;
    }

    void CheckLog() {
        if (const auto errors = log.Take(); !errors.empty()) throw StateError("The client logged: " + errors.front());
        log.Take(LogLevel::Warning);
        log.Take(LogLevel::Info);
    }

    /// At the first-start notice, which stands still.
    Run AtTheNotice(double seconds) {
        StartClient();
        Await("the first-start notice", [&] { return IsShown("AgreeBtn"); });
        RunLoop(kSettlingSeconds);
        return RunLoop(seconds);
    }

    /// At the login window, over the login scene, whose figures and sky move.
    Run AtTheLoginWindow(double seconds) {
        ReachLoginWindow();
        RunLoop(kSettlingSeconds);
        return RunLoop(seconds);
    }

    /// At the login window again, by the settings window, from the world.
    Run BackAtTheLoginWindow(double seconds) {
        LogOut();
        AwaitShown("進入遊戲");
        RunLoop(kSettlingSeconds);
        return RunLoop(seconds);
    }

    /// The own player standing in the village.
    void EnterTheVillage() {
        EnterWorld();
        AwaitEntryEnd();
        RunLoop(kSettlingSeconds);
    }

    /// From the village to the forest, whose weather is snow.
    void GoToTheForest() {
        constexpr int32_t kForest = 2;
        servers.game.EnterMap(session(), kForest, 38 * 128, 18 * 128);
        AwaitMap(kForest);
        AwaitEntryEnd();
        RunLoop(kSettlingSeconds);
    }

    /// Has the server order that atmosphere, empty for a clear sky, and runs the loop until the client shows the turn
    /// done: its weather at the end of its way there and no transition of fog, light or sky left running; then until
    /// what the camera keeps of the standing weather is made. Gives how long the turn took.
    double TurnWeather(std::string atmosphere) {
        // Far more than any turn takes: the sample's atmospheres take 4.5 s, the rain 4 s and the snow 3.4 s.
        constexpr double kLongestTurn = 30;
        const float shown = atmosphere.empty() ? 0 : 1;
        sandbox::SetWeather(servers.game, std::move(atmosphere));
        const auto isTurned = [shown] {
            const Ref<CameraRain> rain = CameraRain::Instance();
            const float wetness = rain ? rain->WeatherProgress() : shown;
            const List<Ref<CameraSnow>> snows = Scene::FindComponents<CameraSnow>();
            return !WeatherManager::Instance().IsTurning() && wetness == shown &&
                   !snows.Any(
                       [&](const Ref<CameraSnow>& snow) { return snow->Progress() != 0 || snow->Strength() != shown; });
        };
        const double turning = RunLoop(kLongestTurn, isTurned).wallSeconds;
        if (!isTurned()) throw StateError(fmt::format("The weather had not turned {} s after the order", kLongestTurn));
        RunLoop(kSettlingSeconds);
        return turning;
    }

private:
    static constexpr double kSettlingSeconds = 2;

    void TestBody() override {}

    /// The game's time moves as the wall's does, and the sandbox is served as before.
    void FollowClock() {
        const double now = WallSeconds();
        clock->Advance(now - std::exchange(mLastWall, now));
        const double before = ThreadSeconds();
        servers.Pump();
        mNotTheClient += ThreadSeconds() - before;
    }

    void Watch() {
        if (Graphics::FramesShown() != mLastDrawn) {
            mLastDrawn = Graphics::FramesShown();
            mFrameSeconds.push_back(Graphics::LastFrameSeconds());
        }
        if (WallSeconds() >= mEnd || (mUntil && mUntil())) Application::Quit();
    }

    Callback<> mFollowClock = [this] { FollowClock(); };
    Callback<> mWatch = [this] { Watch(); };
    Callback<> mPumpBetweenLoops = [this] { servers.Pump(); };
    std::function<bool()> mUntil;
    Run mRun;
    std::vector<double> mFrameSeconds;
    int64_t mLastDrawn = 0;
    double mLastWall = 0;
    double mEnd = 0;
    double mNotTheClient = 0;
};

/// The rate at which the settings, or else the machine, would have frames drawn.
int32_t FrameRateInForce() {
    constexpr int32_t kDisplayRate = 60;
    const int32_t chosen = SettingManager::Instance().FrameRate;
    if (chosen > 0) return chosen;
    const int32_t suited = Graphics::SuitedFrameRate();
    return suited > 0 ? suited : kDisplayRate;
}

const Figure kStill("frame.still", 0.1, [] {
    constexpr double kSeconds = 10;
    const VirtualDisplay display;
    WindowedClient client;
    const WindowedClient::Run still = client.AtTheNotice(kSeconds);
    fmt::print("  {:.3f} processor seconds in {:.1f} s at the first-start notice, {} frames drawn\n",
               still.cores * still.wallSeconds, still.wallSeconds, still.framesDrawn);
    return still.cores;
});

/// How far a rate misses the rate in force, either way, as a factor: 1 when it meets it.
double Miss(double rate) {
    const double share = rate / FrameRateInForce();
    return std::max(share, 1 / share);
}

const Figure kRate("frame.rate", 1.05, [] {
    constexpr double kSeconds = 5;
    // Small enough for the rasteriser to keep up on a busy machine, so that the loop's own pace is what counts.
    constexpr glm::ivec2 kSize(640, 360);
    const VirtualDisplay display;
    WindowedClient client(kSize);
    // The login scene moves all the time, so each of its frames is drawn: at the rate in force, and neither faster nor
    // with frames left out, at the start and again once the player has been to the world and back.
    double worst = 0;
    const auto measure = [&](std::string_view when, const WindowedClient::Run& login) {
        const double rate = static_cast<double>(login.framesDrawn) / login.wallSeconds;
        fmt::print("  {:.1f} frames drawn a second at the login window {}, at a rate of {} in force; {:.2f} cores\n",
                   rate, when, FrameRateInForce(), login.cores);
        worst = std::max(worst, Miss(rate));
    };
    const WindowedClient::Run start = client.AtTheLoginWindow(kSeconds);
    measure("at the start", start);
    client.EnterTheVillage();
    const WindowedClient::Run after = client.BackAtTheLoginWindow(kSeconds);
    measure("after the world", after);
    // The same scene drawn as often costs what it cost before; something of the world that is still drawn behind it,
    // or makes it draw all its scenery again, costs several times as much.
    constexpr double kMostGrowth = 1.5;
    if (after.cores > kMostGrowth * start.cores)
        throw StateError(fmt::format("The login window took {:.2f} cores after the world, {:.2f} at the start",
                                     after.cores, start.cores));
    return worst;
});

const Figure kWorld("frame.world", 1.3, [] {
    constexpr double kSeconds = 4;
    constexpr int32_t kRounds = 3;
    const VirtualDisplay display;
    WindowedClient client;
    client.EnterTheVillage();
    // So that a frame's time holds all of its drawing, which the device may otherwise finish while the next is made.
    Graphics::TimeFrames(true);
    SettingManager& settings = SettingManager::Instance();
    const int32_t chosen = settings.cullingMaskLayer;
    // The two take turns, so that what the rest of the machine does weighs on both alike.
    double atDefault = HUGE_VAL, atLowest = HUGE_VAL, cores = 0;
    for (int32_t round = 0; round < kRounds; ++round) {
        settings.ChooseTier(chosen);
        const WindowedClient::Run fitting = client.RunLoop(kSeconds);
        atDefault = std::min(atDefault, fitting.frameSeconds);
        cores = fitting.cores;
        settings.ChooseTier(PlayerSettings::LowLayer);
        atLowest = std::min(atLowest, client.RunLoop(kSeconds).frameSeconds);
    }
    fmt::print("  tier {} by default: {:.1f} ms a frame, {:.2f} cores; the lowest: {:.1f} ms\n", chosen,
               atDefault * 1000, cores, atLowest * 1000);
    return atDefault / atLowest;
});

/// How much more the weather of a map costs than its clear sky, where the player stands still, so that the view is the
/// same: the worse of what the median frame's own work and what the whole process takes, the rasteriser's threads
/// among it, come to. The two take turns, so that what the rest of the machine does weighs on both alike, and each is
/// the best of its rounds.
double WeatherCost(WindowedClient& client, std::string_view weather) {
    constexpr double kSeconds = 4;
    constexpr int32_t kRounds = 3;
    double clear = HUGE_VAL, stormy = HUGE_VAL, clearCores = HUGE_VAL, stormyCores = HUGE_VAL, turning = 0;
    for (int32_t round = 0; round < kRounds; ++round) {
        turning = std::max(turning, client.TurnWeather(""));
        const WindowedClient::Run fair = client.RunLoop(kSeconds);
        turning = std::max(turning, client.TurnWeather("Overcast"));
        const WindowedClient::Run foul = client.RunLoop(kSeconds);
        clear = std::min(clear, fair.frameSeconds);
        stormy = std::min(stormy, foul.frameSeconds);
        clearCores = std::min(clearCores, fair.cores);
        stormyCores = std::min(stormyCores, foul.cores);
    }
    const double work = stormy / clear;
    const double cores = stormyCores / clearCores;
    fmt::print(
        "  {}: {:.1f} ms a frame, {:.2f} cores; clear: {:.1f} ms, {:.2f} cores; {:.2f} times the work, {:.2f} "
        "times the cores; turns of up to {:.1f} s\n",
        weather, stormy * 1000, stormyCores, clear * 1000, clearCores, work, cores, turning);
    return std::max(work, cores);
}

/// Rain in the village and snow in the forest, as the processor draws them: the worse of the two.
const Figure kWeather("frame.weather", 1.3, [] {
    const VirtualDisplay display;
    WindowedClient client;
    client.EnterTheVillage();
    // So that a frame's time holds all of its drawing, which the device may otherwise finish while the next is made.
    Graphics::TimeFrames(true);
    const double rain = WeatherCost(client, "rain in the village");
    client.GoToTheForest();
    return std::max(rain, WeatherCost(client, "snow in the forest"));
});

}  // namespace
