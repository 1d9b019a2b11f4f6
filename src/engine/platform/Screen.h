#pragma once

#include <cstdint>

#include "base/Marks.h"
#include "base/Math.h"

enum class ScreenOrientation : int32_t { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The surface that the game is drawn on, in pixels. Without a window it only remembers what it is told.
class REFLECTED Screen {
public:
    /// Pixels along each edge that a notch or a rounded corner hides.
    struct Insets {
        int32_t left = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        int32_t top = 0;
    };

    static int32_t Width();
    static int32_t Height();
    static Vector2 Size();
    static float Dpi();

    /// The window follows at the start of the next frame.
    static void SetResolution(int32_t width, int32_t height);

    static Insets UnsafeInsets();
    static void SetUnsafeInsets(Insets insets);
    static int32_t SafeWidth();
    static int32_t SafeHeight();

    /// Follows the screen's shape until one is set.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    static bool KeepAwake();
    static void SetKeepAwake(bool keepAwake);

    /// Display refreshes per frame; 0 does not wait for the display.
    static int32_t VerticalSyncCount();
    static void SetVerticalSyncCount(int32_t count);

    /// For the window, which knows the display.
    static void SetDpi(float dpi);
};
