#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioOutput.h"

class SteppedClock;
class Window;

struct EngineOptions {
    enum class Display : uint8_t {
        /// Off screen when the machine has no display.
        Window,
        OffScreen,
        /// No graphics context at all, and so no drawing.
        None,
    };

    /// Packed content; may be empty.
    std::string contentPath;
    /// Made when it is missing.
    std::string dataPath;
    int32_t width = 1280;
    int32_t height = 720;
    Display display = Display::Window;
    AudioOutput::Mode sound = AudioOutput::Mode::Speakers;
    /// With one, time passes only in `Step`.
    Ref<SteppedClock> steppedClock;
};

/// Starts everything beneath the game, runs its frames, and takes it down again. There is one at a time.
class Engine final : public Object {
public:
    explicit Engine(const EngineOptions& options);
    /// Tells the components that the program quits, destroys them, and saves the preferences.
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs frames by the real clock, until `Application::Quit`, Ctrl-C or the window's close button. It draws only
    /// where the picture can be seen, only when the picture has changed, and no more often than `DrawingRate`.
    void Run();

    /// Runs one frame of exactly `seconds`, once the files that are being read have come in.
    /// What it draws stays on an off-screen surface, to be read back.
    void Step(double seconds, bool draw = false);

private:
    /// With `drawsChanges`, a frame is drawn only when it would differ from what the window shows.
    void RunFrame(bool draw, bool drawsChanges = false);
    /// Frames a second for the loop: input, sound and the logic keep the display's pace.
    int32_t LoopRate(bool isSeen) const;
    /// Frames drawn a second at the most: the settings' rate, or the one that suits the device, and never more than
    /// the loop's.
    int32_t DrawingRate(bool isSeen) const;
    void FollowWindow();
    void TakeInResults();
    void Draw();
    void EndFrame();

    std::unique_ptr<Window> mWindow;
    Ref<SteppedClock> mSteppedClock;
    bool mIsDrawing = false;
    bool mDrawsChanges = false;
    /// Of the picture in the window, when it is known.
    std::optional<uint64_t> mShown;
    bool mIsPaused = false;
    double mLastFrameEnd = 0;
    double mNextSave = 0;
};
