#include "engine/Engine.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <thread>

#include "base/Files.h"
#include "base/Immortal.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/Workers.h"
#include "engine/render/Graphics.h"
#include "engine/render/PictureStamp.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr const char* kPreferencesFile = "preferences.json";
constexpr double kSecondsBetweenSaves = 5;
constexpr unsigned kSecondsToQuit = 5;
/// Without a display to follow, the logic still needs no more frames than this.
constexpr int32_t kUnseenFrameRate = 60;

constexpr std::array kQuittingSignals{SIGINT, SIGTERM};

using SignalActions = std::array<struct sigaction, kQuittingSignals.size()>;

/// What the signals did before the engine began; there is one engine at a time.
SignalActions& EarlierSignalActions() { return Immortal<SignalActions>(); }

/// From the engine's start, so that a signal during start-up ends the first frame of the run.
void QuitOnSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) {
        // The alarm ends a program that is too stuck to finish its frame.
        if (!Application::IsQuitRequested()) alarm(kSecondsToQuit);
        Application::Quit();
    };
    action.sa_flags = SA_RESTART;
    for (size_t index = 0; index < kQuittingSignals.size(); ++index)
        sigaction(kQuittingSignals[index], &action, &EarlierSignalActions()[index]);
}

void RestoreSignals() {
    for (size_t index = 0; index < kQuittingSignals.size(); ++index)
        sigaction(kQuittingSignals[index], &EarlierSignalActions()[index], nullptr);
}

}  // namespace

Engine::Engine(const EngineOptions& options) : mSteppedClock(options.steppedClock) {
    // A peer that hangs up must fail one write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    QuitOnSignals();
    if (mSteppedClock) Time::SetClock(mSteppedClock);
    Application::SetPaths(options.contentPath, options.dataPath);
    std::filesystem::create_directories(Application::DataPath());
    Preferences::Open(Application::DataPath() + "/" + kPreferencesFile);

    Screen::SetResolution(options.width, options.height);
    Input::Reset();
    if (options.display != EngineOptions::Display::None) {
        mWindow = std::make_unique<Window>(options.display == EngineOptions::Display::OffScreen);
        Graphics::Attach();
    }
    AudioOutput::Open(options.sound);

    const std::string builtIn = Application::ContentPath() + "/" + BuiltIn::kBundleName;
    if (!options.contentPath.empty() && Files::Exists(builtIn)) Bundle::Open(builtIn);

    FrameLoop::AddSystem(FramePhase::Input, {this, &Engine::TakeInResults});
    FrameLoop::AddSystem(FramePhase::Drawing, {this, &Engine::Draw});
    FrameLoop::AddSystem(FramePhase::EndOfFrame, {this, &Engine::EndFrame});
}

Engine::~Engine() {
    FrameLoop::RemoveSystem(FramePhase::Input, {this, &Engine::TakeInResults});
    FrameLoop::RemoveSystem(FramePhase::Drawing, {this, &Engine::Draw});
    FrameLoop::RemoveSystem(FramePhase::EndOfFrame, {this, &Engine::EndFrame});

    FrameLoop::Quit();
    WebRequest::StopAll();
    Workers::Stop();
    SceneLoad::CancelAll();
    Bundle::UnloadAll();
    detail::CollectDestroyed();
    if (mWindow) Graphics::Detach();
    AudioOutput::Close();
    Preferences::Save();
    alarm(0);
    RestoreSignals();
    Application::CancelQuit();
}

void Engine::Run() {
    using SteadyClock = std::chrono::steady_clock;
    const auto period = [](int32_t rate) { return std::chrono::nanoseconds(std::nano::den / rate); };
    auto due = SteadyClock::now();
    auto drawingDue = due;
    while (!Application::IsQuitRequested()) {
        // Nobody would see a picture off screen, or in a hidden or minimised window; captures draw their own.
        const bool isSeen = mWindow && mWindow->IsSeen();
        const auto start = SteadyClock::now();
        const auto frame = period(LoopRate(isSeen));
        // Half a frame early is on time, or the loop's own jitter would skip every other chance.
        RunFrame(isSeen && start + frame / 2 >= drawingDue, true);
        if (mIsDrawing) drawingDue = std::max(drawingDue, start) + period(DrawingRate(isSeen));
        // A late frame is not made up for by hurrying the next ones.
        due = std::max(due + frame, SteadyClock::now());
        std::this_thread::sleep_until(due);
    }
    alarm(0);
}

int32_t Engine::LoopRate(bool isSeen) const {
    const int32_t refresh = isSeen ? mWindow->RefreshRate() : 0;
    return refresh > 0 ? refresh : kUnseenFrameRate;
}

int32_t Engine::DrawingRate(bool isSeen) const {
    int32_t target = Application::TargetFrameRate();
    if (target <= 0) target = Graphics::SuitedFrameRate();
    const int32_t loop = LoopRate(isSeen);
    return target > 0 ? std::min(target, loop) : loop;
}

void Engine::Step(double seconds, bool draw) {
    Workers::WaitUntilIdle();
    WebRequest::WaitForLocalFiles();
    mSteppedClock->Advance(seconds);
    RunFrame(draw);
}

void Engine::RunFrame(bool draw, bool drawsChanges) {
    const auto start = std::chrono::steady_clock::now();
    if (mWindow) FollowWindow();
    Input::BeginFrame();
    mIsDrawing = draw && mWindow && !mIsPaused;
    mDrawsChanges = drawsChanges;
    FrameLoop::RunFrame();
    // Only now, since routines that waited for the end of the frame may have read its pixels.
    if (!mIsDrawing || mWindow->IsOffScreen()) return;
    if (Graphics::IsTimingFrames()) Graphics::Finish();
    // Showing the picture may wait for the display, which is none of the frame's own work.
    const auto drawn = std::chrono::steady_clock::now();
    mWindow->Present();
    Graphics::NoteFrameShown(std::chrono::duration<double>(drawn - start).count());
}

void Engine::FollowWindow() {
    mWindow->Pump();
    if (mWindow->TakeLowMemoryWarning()) FrameLoop::NotifyLowMemory();
    if (mWindow->TakeExposure()) mShown.reset();
    if (mWindow->IsMinimised() == mIsPaused) return;
    mShown.reset();
    mIsPaused = !mIsPaused;
    FrameLoop::NotifyPause(mIsPaused);
    Preferences::Save();
}

void Engine::TakeInResults() {
    Workers::Deliver();
    WebRequest::DeliverAll();
    SceneLoad::AdvanceAll();
}

void Engine::Draw() {
    if (!mIsDrawing) return;
    if (!mDrawsChanges) {
        mShown.reset();
        return Graphics::DrawFrame();
    }
    // Worked out after the late step and the animations, as late as what it stands for can change.
    const std::optional<uint64_t> stamp = PictureStamp::OfScreen();
    if (stamp && stamp == mShown) {
        // The window keeps its picture, so it is not presented again.
        mIsDrawing = false;
        return;
    }
    mShown = stamp;
    Graphics::DrawFrame();
}

void Engine::EndFrame() {
    const double now = Time::PreciseReal();
    AudioOutput::Step(static_cast<float>(now - std::exchange(mLastFrameEnd, now)));
    if (now < mNextSave) return;
    mNextSave = now + kSecondsBetweenSaves;
    Preferences::Save();
}
