#pragma once

#include "engine/render/Camera.h"
#include "engine/render/shaders/Material.h"

/// What it took to draw a frame.
struct REFLECTED DrawStatistics {
    int32_t cameras = 0;
    int32_t drawCalls = 0;
    int32_t triangles = 0;
    /// Renderers on a camera's layers that were outside its view.
    int32_t culled = 0;
};

/// The way to the graphics device. Without one nothing is drawn, and what is read back is transparent black.
class REFLECTED Graphics {
public:
    static constexpr int32_t kAllPasses = -1;

    /// Call once an OpenGL ES 3.0 context is current on the main thread, and before it goes.
    NOT_REFLECTED static void Attach();
    NOT_REFLECTED static void Detach();
    static bool IsAttached();
    /// Whether the device draws on the processor, as a machine without a graphics card does.
    static bool IsSoftware();

    /// Frames a second that suit the device when nobody asks for a rate: as often as the display shows a new
    /// picture, but no more than a processor that draws can keep up with. 0 for the display's own rate.
    static int32_t SuitedFrameRate();

    /// Has every active camera draw, and puts the screen's picture into the window's back buffer.
    NOT_REFLECTED static void DrawFrame();
    /// How many frames have been drawn and shown in a window.
    static int64_t FramesShown();
    /// The own work of the last of them, from its start until it was handed to the window, and not the wait for the
    /// display that may follow. The device's drawing counts in full while frames are timed, and otherwise only as far
    /// as the frame waited for it.
    static double LastFrameSeconds();
    /// While on, each frame waits for the device to finish drawing it before the window shows it, so that its time
    /// holds the device's work: a graphics card would otherwise go on drawing a frame while the next is made.
    NOT_REFLECTED static void TimeFrames(bool isOn);
    NOT_REFLECTED static bool IsTimingFrames();
    /// Waits until the device has drawn everything that it was given.
    NOT_REFLECTED static void Finish();
    /// Counts a frame that the window shows.
    NOT_REFLECTED static void NoteFrameShown(double seconds);
    /// Of the last `DrawFrame`, with whatever has been drawn by hand since.
    static DrawStatistics Statistics();

    /// Covers `destination` with `source`, through `material` (as its _MainTex) when one is given.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = nullptr, int32_t pass = kAllPasses);

    /// A readable copy of what `source` holds, or of the part of it in `area`.
    static Ref<Texture> Capture(const Ref<RenderTexture>& source, std::optional<PixelRect> area = {});
    /// Draws the screen as it is now, and gives an opaque copy.
    static Ref<Texture> CaptureScreen(std::optional<PixelRect> area = {});
};
