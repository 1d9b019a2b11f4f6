/*
 * Holds the screen's state in one file-local struct that the setters fill and the getters read
 * back. Nothing here calls the window or the display. Size, safe area and fallback orientation are
 * worked out on each call, so they follow a new resolution or new insets at once.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace {

constexpr int32_t kLongestSide = 8192;

// These values are what the getters report until a setter replaces them.
struct {
    int32_t width = 1280;
    int32_t height = 720;
    float dpi = 96;
    Screen::Insets insets;
    ScreenOrientation orientation = ScreenOrientation::Unknown;
    bool keepAwake = false;
    int32_t verticalSyncCount = 1;
} gScreen;

}  // namespace

int32_t Screen::Width() { return gScreen.width; }
int32_t Screen::Height() { return gScreen.height; }
Vector2 Screen::Size() { return {static_cast<float>(gScreen.width), static_cast<float>(gScreen.height)}; }
float Screen::Dpi() { return gScreen.dpi; }
void Screen::SetDpi(float dpi) { gScreen.dpi = dpi; }

void Screen::SetResolution(int32_t width, int32_t height) {
    // Sides stay within 1 and kLongestSide: 0 becomes 1, and 10000 becomes 8192.
    gScreen.width = std::clamp(width, 1, kLongestSide);
    gScreen.height = std::clamp(height, 1, kLongestSide);
}

Screen::Insets Screen::UnsafeInsets() { return gScreen.insets; }
void Screen::SetUnsafeInsets(Insets insets) { gScreen.insets = insets; }
int32_t Screen::SafeWidth() { return gScreen.width - gScreen.insets.left - gScreen.insets.right; }
int32_t Screen::SafeHeight() { return gScreen.height - gScreen.insets.bottom - gScreen.insets.top; }

ScreenOrientation Screen::Orientation() {
    if (gScreen.orientation != ScreenOrientation::Unknown) return gScreen.orientation;
    // A square screen counts as landscape. Setting Unknown brings this fallback back.
    return gScreen.width >= gScreen.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation orientation) { gScreen.orientation = orientation; }
bool Screen::KeepAwake() { return gScreen.keepAwake; }
void Screen::SetKeepAwake(bool keepAwake) { gScreen.keepAwake = keepAwake; }
int32_t Screen::VerticalSyncCount() { return gScreen.verticalSyncCount; }
// A negative count is stored as 0.
void Screen::SetVerticalSyncCount(int32_t count) { gScreen.verticalSyncCount = std::max(count, 0); }
