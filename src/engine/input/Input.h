#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

/// One finger in the current frame. It is `Began` for one frame and `Ended` or `Cancelled` for one later frame.
struct Touch {
    /// The finger that the left mouse button stands for.
    static constexpr int32_t kMouseFinger = -1;

    int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    Vector2 delta{};  // since the previous frame

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// One step of typing: committed text, or else a key going down (auto-repeats included).
struct KeyStroke {
    std::string text;
    Key key = Key::None;
    bool control = false;
    bool shift = false;
};

/// The state of touches, mouse and keyboard, fixed for the length of a frame.
///
/// Positions are screen pixels from the bottom left corner. The left mouse button is also a touch, and the first
/// finger is also the left mouse button, so code written for either works with both.
class Input {
public:
    static std::span<const Touch> Touches();

    static Vector2 MousePosition();
    static bool IsMouseHeld(MouseButton button = MouseButton::Left);
    static bool WasMousePressed(MouseButton button = MouseButton::Left);
    static bool WasMouseReleased(MouseButton button = MouseButton::Left);
    /// Notches turned in this frame; positive is away from the user.
    static float Wheel();

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    /// A key, a mouse button or a finger went down in this frame.
    static bool WasAnythingPressed();

    /// "Horizontal", "Vertical", "Mouse X", "Mouse Y" or "Mouse ScrollWheel"; any other name throws.
    /// Keys do not count towards axes and buttons while text is being entered.
    static float Axis(std::string_view name);
    /// "Fire1", "Fire2", "Fire3" or "Jump"; any other name throws.
    static bool IsButtonHeld(std::string_view name);
    static bool WasButtonPressed(std::string_view name);
    static bool WasButtonReleased(std::string_view name);

    /// Switches the input method on, with its candidate list near `caret`. Call it again when the caret moves.
    static void StartTextEntry(Vector2 caret);
    static void StopTextEntry();
    static bool IsEnteringText();
    static Vector2 TextCaret();
    /// What was typed in this frame, in order.
    static std::span<const KeyStroke> KeyStrokes();
    static const std::string& Composition();

    /// Queues an event for the next frame. The window and tests both come in here. Where one frame would hide a
    /// change (a press and its release, say), the rest of the queue waits for the frame after.
    static void Inject(InputEvent::Any event);
    static bool HasQueuedEvents();

    /// Applies the queued events. The engine calls it once, before the frame's first hook.
    static void BeginFrame();
    /// Forgets what is queued, held, touched and typed. The engine calls it as it opens its window, so that what an
    /// earlier window left held in the same process is not taken for the new one's.
    static void Reset();
};
