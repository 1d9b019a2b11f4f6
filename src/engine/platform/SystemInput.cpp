/*
 * Turns SDL events into `Input::Inject` calls. `InjectSystemEvent` chooses by event type, and the
 * helpers translate key codes, button numbers and positions on the way; other types are dropped.
 * SDL counts rows from the top, while the positions passed on count from the bottom. Fingers are
 * the one thing remembered between events, so their events must arrive in the order they happened.
 */
#include "engine/platform/SystemInput.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace {

/// Scan codes that follow one another as their keys do.
struct KeyRun {
    SDL_Scancode first;
    Key key;
    // How many scan codes, from `first` on, map to as many keys from `key` on; both enumerations
    // must keep the same order over that stretch.
    int count = 1;
};

// Digit 0 stands apart because SDL places its scan code after that of 9.
constexpr KeyRun kKeys[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_RETURN, Key::Return, 5},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

void InjectKey(const SDL_KeyboardEvent& event) {
    for (const KeyRun& run : kKeys) {
        // For the C key `step` is 2, which picks the third key of the run that starts at A. A scan
        // code outside every run injects nothing.
        const int step = event.keysym.scancode - run.first;
        if (step < 0 || step >= run.count) continue;
        const auto key = static_cast<Key>(static_cast<int>(run.key) + step);
        Input::Inject(InputEvent::KeyChange{key, event.state == SDL_PRESSED});
    }
}

void InjectMouseMove(int32_t x, int32_t y) {
    // With a height of 720, SDL's top row 0 becomes 719 and its bottom row 719 becomes 0.
    Input::Inject(InputEvent::MouseMove{{static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)}});
}

void InjectMouseButton(const SDL_MouseButtonEvent& event) {
    constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    // SDL numbers left, middle and right 1 to 3, the order of the table; a further button would
    // index past its end.
    if (event.button < SDL_BUTTON_LEFT || event.button > SDL_BUTTON_RIGHT) return;
    // Moves the pointer first, so that the press or release counts at the event's own place.
    InjectMouseMove(event.x, event.y);
    Input::Inject(InputEvent::MouseChange{kButtons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED});
}

void InjectFinger(const SDL_TouchFingerEvent& event) {
    // Track pads report fingers too, but only a touch screen's are places on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    // The system's ids are arbitrary; ours are the lowest that are free.
    static std::vector<std::optional<SDL_FingerID>> slots;
    auto slot = std::ranges::find(slots, std::optional(event.fingerId));
    // If finger 0 lifts while finger 1 stays down, the next new finger becomes 0 again.
    if (slot == slots.end()) slot = std::ranges::find(slots, std::optional<SDL_FingerID>());
    if (slot == slots.end()) slot = slots.emplace(slots.end());
    *slot = event.type == SDL_FINGERUP ? std::nullopt : std::optional(event.fingerId);

    // Taken from the slot's position, so a lifted finger still reports its number although its
    // slot has just been emptied.
    const auto finger = static_cast<int32_t>(slot - slots.begin());
    // SDL gives fingers as fractions of the window: (0.25, 0.25) on 800 by 600 becomes (200, 450).
    const Vector2 position = Vector2(event.x, 1 - event.y) * Screen::Size();
    if (event.type == SDL_FINGERDOWN) Input::Inject(InputEvent::FingerDown{finger, position});
    if (event.type == SDL_FINGERMOTION) Input::Inject(InputEvent::FingerMove{finger, position});
    if (event.type == SDL_FINGERUP) Input::Inject(InputEvent::FingerUp{finger, position});
}

void InjectLongComposition(const SDL_TextEditingExtEvent& event) {
    // SDL leaves this text to the receiver to free, so such an event may be handled only once.
    const std::unique_ptr<char, decltype(&SDL_free)> text(event.text, SDL_free);
    Input::Inject(InputEvent::Composition{text ? text.get() : ""});
}

}  // namespace

void InjectSystemEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return InjectKey(event.key);
        case SDL_MOUSEMOTION: return InjectMouseMove(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return InjectMouseButton(event.button);
        case SDL_MOUSEWHEEL: return Input::Inject(InputEvent::Wheel{event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return InjectFinger(event.tfinger);
        case SDL_TEXTINPUT: return Input::Inject(InputEvent::Text{event.text.text});
        case SDL_TEXTEDITING: return Input::Inject(InputEvent::Composition{event.edit.text});
        case SDL_TEXTEDITING_EXT: return InjectLongComposition(event.editExt);
        default: return;
    }
}
