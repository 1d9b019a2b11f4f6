#pragma once

#include <cstdint>

#include "base/Math.h"

struct SDL_Window;
union SDL_Event;

/// The one window, with its OpenGL ES context current on the main thread. It keeps `Screen` and `Input` up to date.
class Window {
public:
    /// Opens at the size that `Screen` gives: off screen when asked to, or when there is no display.
    /// Throws when no context can be had.
    explicit Window(bool offScreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOffScreen() const { return mIsOffScreen; }
    bool IsMinimised() const { return mIsMinimised; }
    /// Whether anyone can see what is drawn: it is on a display, neither hidden nor minimised.
    bool IsSeen() const { return !mIsOffScreen && !mIsMinimised && !mIsHidden; }
    /// Of the display that the window is on; 0 when it is not known.
    int32_t RefreshRate() const;

    /// Applies what the game has asked of `Screen` and `Input`, then takes in the system's events.
    void Pump();
    /// True once after each low-memory warning of the system.
    bool TakeLowMemoryWarning();
    /// True once after the system has lost what the window showed, or changed its size, so that the next frame must
    /// be drawn even if nothing in it has changed.
    bool TakeExposure();
    void Present();

private:
    void OpenSurface();
    void Close();
    void ApplySettings();
    void Resize();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mIsOffScreen = false;
    bool mIsMinimised = false;
    bool mIsHidden = false;
    bool mIsLowOnMemory = false;
    bool mIsExposed = true;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mSwapInterval = -1;
    Vector2 mCaret{-1, -1};
};
