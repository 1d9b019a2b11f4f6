/*
 * Opens an SDL window with an OpenGL ES 3.0 context and falls back to SDL's off-screen driver when
 * no display can be used. Each `Pump` first carries wishes from `Screen`, `Pointer` and `Input` to
 * SDL, then sends the waiting events the other way. `mWidth` and `mHeight` hold the size the
 * window is known to have, so a difference from `Screen` means that a new size was asked for.
 * Warnings and exposures are flags that stay set until they are taken.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "base/Numbers.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Pointer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInput.h"

namespace {

constexpr std::string_view kOffScreenDriver = "offscreen";
constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;

// SDL reads these when it creates the window and the context, so they must be set after the video
// system starts and before `OpenSurface`.
constexpr std::pair<SDL_GLattr, int> kSurfaceAttributes[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    {SDL_GL_DEPTH_SIZE, 24},
    {SDL_GL_STENCIL_SIZE, 8},
};

void Require(bool succeeded, const char* what) {
    // `SDL_GetError` tells of the latest failure, so call this right after the call it checks.
    if (!succeeded) throw StateError(std::string("cannot ") + what + ": " + SDL_GetError());
}

bool HasDisplay() {
    const auto isSet = [](const char* name) {
        const char* value = SDL_getenv(name);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

void StartVideo(bool offScreen) {
    // Otherwise SDL catches SIGINT and SIGTERM itself and turns them into quit events. The hints
    // come before the video system starts, so that it starts with them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // `Input` joins mouse and touch itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Long compositions then arrive whole as `SDL_TEXTEDITING_EXT`, which `InjectSystemEvent`
    // handles apart.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // A display that is named but cannot be opened also falls through to the off-screen driver.
    if (!offScreen && HasDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    // The override priority makes this win over an `SDL_VIDEODRIVER` set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffScreenDriver.data(), SDL_HINT_OVERRIDE);
    Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "start the video system");
}

}  // namespace

Window::Window(bool offScreen) {
    try {
        StartVideo(offScreen);
        // Asks the driver that really started, since the fallback or the environment may have
        // chosen it whatever `offScreen` says.
        mIsOffScreen = SDL_GetCurrentVideoDriver() == kOffScreenDriver;
        for (const auto& [attribute, value] : kSurfaceAttributes) SDL_GL_SetAttribute(attribute, value);
        OpenSurface();
    } catch (...) {
        // A constructor that throws gets no destructor call, so whatever was already opened is
        // closed here.
        Close();
        throw;
    }
    SDL_StopTextInput();
    if (mIsOffScreen) return;
    mIsHidden = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_HIDDEN) != 0;
    SDL_SetWindowMinimumSize(mWindow, kSmallestWidth, kSmallestHeight);
    if (float dpi = 0; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(mWindow), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi);
    }
}

Window::~Window() { Close(); }

void Window::Close() {
    // The context goes before its window. Either may be null when opening failed halfway.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

void Window::OpenSurface() {
    mWidth = Screen::Width();
    mHeight = Screen::Height();
    SDL_Window* opened = SDL_CreateWindow(Application::kName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mWidth,
                                          mHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    Require(opened != nullptr, "open a window");
    // Holds the old window until the function ends, by which time the context is current on the
    // new one. On the first call it is null and nothing is destroyed.
    const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> previous(std::exchange(mWindow, opened),
                                                                             SDL_DestroyWindow);
    // Made once and then moved from window to window, so textures and other GL objects outlive a
    // change of size.
    if (!mContext) mContext = SDL_GL_CreateContext(mWindow);
    Require(mContext && SDL_GL_MakeCurrent(mWindow, mContext) == 0, "start OpenGL ES 3.0");
}

void Window::Resize() {
    // An off-screen surface keeps the size it was made with, so the context moves to a new one.
    if (mIsOffScreen) return OpenSurface();
    SDL_SetWindowSize(mWindow, Screen::Width(), Screen::Height());
    // The window may not get the size asked for: 320 by 200 is raised to the minimum of 480 by
    // 270. Writing the real size back to `Screen` keeps `ApplySettings` from asking again at every
    // pump.
    SDL_GetWindowSize(mWindow, &mWidth, &mHeight);
    Screen::SetResolution(mWidth, mHeight);
}

void Window::ApplySettings() {
    if (Screen::Width() != mWidth || Screen::Height() != mHeight) Resize();
    if (mIsOffScreen) return;

    if (mSwapInterval != Screen::VerticalSyncCount()) {
        mSwapInterval = Screen::VerticalSyncCount();
        SDL_GL_SetSwapInterval(mSwapInterval);
    }
    Screen::KeepAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    SDL_SetRelativeMouseMode(Pointer::isCaptured ? SDL_TRUE : SDL_FALSE);
    if (Input::IsEnteringText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        Input::IsEnteringText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (Input::IsEnteringText() && Input::TextCaret() != mCaret) {
        mCaret = Input::TextCaret();
        // The caret counts from the bottom and SDL from the top: y 40 in a height of 600 becomes
        // 560.
        SDL_Rect place{ToInt(mCaret.x), mHeight - ToInt(mCaret.y), 1, 1};
        SDL_SetTextInputRect(&place);
    }
}

void Window::Pump() {
    ApplySettings();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_APP_LOWMEMORY: mIsLowOnMemory = true; return;
        case SDL_WINDOWEVENT: return HandleWindowEvent(event);
        default: return InjectSystemEvent(event);
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    if (mIsOffScreen) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Updates both records of the size together, so that the next `ApplySettings` does not
            // take the user's resize for a wish of the game.
            SDL_GetWindowSize(mWindow, &mWidth, &mHeight);
            Screen::SetResolution(mWidth, mHeight);
            mIsExposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED: mIsExposed = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: mIsMinimised = true; break;
        case SDL_WINDOWEVENT_HIDDEN: mIsHidden = true; break;
        case SDL_WINDOWEVENT_SHOWN:
            mIsHidden = false;
            mIsExposed = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            mIsMinimised = false;
            mIsExposed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: mIsMinimised = false; break;
        // Keys let go while another window has the focus send no event here, and would otherwise
        // seem held down.
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::Inject(InputEvent::ReleaseAll{}); break;
        default: break;
    }
}

bool Window::TakeLowMemoryWarning() { return std::exchange(mIsLowOnMemory, false); }

bool Window::TakeExposure() { return std::exchange(mIsExposed, false); }

void Window::Present() { SDL_GL_SwapWindow(mWindow); }

int32_t Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL itself reports 0 for an unspecified rate, so 0 means unknown in every case.
    if (mIsOffScreen || SDL_GetWindowDisplayMode(mWindow, &mode) != 0) return 0;
    return std::max(mode.refresh_rate, 0);
}
