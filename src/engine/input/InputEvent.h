#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "base/Math.h"

/// Keys by their place on the keyboard. `Escape` doubles as the back key of a phone.
// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Return, Escape, Backspace, Tab, Space, Delete, Insert, Home, End, PageUp, PageDown, Backquote,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

/// What a device reports. Positions are screen pixels from the bottom left corner.
namespace InputEvent {

/// A key going down again without having come up is the keyboard's auto-repeat.
struct KeyChange {
    Key key = Key::None;
    bool down = false;
};

struct MouseMove {
    Vector2 position{};
};

struct MouseChange {
    MouseButton button = MouseButton::Left;
    bool down = false;
};

struct Wheel {
    float notches = 0;
};

struct FingerDown {
    int32_t fingerId = 0;
    Vector2 position{};
};

struct FingerMove {
    int32_t fingerId = 0;
    Vector2 position{};
};

struct FingerUp {
    int32_t fingerId = 0;
    Vector2 position{};
};

/// Text that the keyboard or an input method has committed.
struct Text {
    std::string text;
};

/// Text that an input method is still composing.
struct Composition {
    std::string text;
};

/// The window lost the focus: everything held is let go.
struct ReleaseAll {};

using Any = std::variant<KeyChange, MouseMove, MouseChange, Wheel, FingerDown, FingerMove, FingerUp, Text, Composition,
                         ReleaseAll>;

}  // namespace InputEvent
