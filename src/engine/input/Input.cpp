/*
 * Turns a queue of device events into input state that stays fixed for a frame. Inject appends
 * events, and BeginFrame ages the last frame's state and then applies the queue in order until one
 * event answers that it must wait; that event and those behind it stay queued. The queries read
 * the one shared State. Mouse and touch feed each other: the left button is applied as a finger,
 * and a finger that lands while the left button is up presses it and drives the pointer.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "base/Errors.h"
#include "base/Immortal.h"

namespace {

// Moving the mouse 10 pixels in a frame makes the axis 1.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;

struct Switch {
    bool held = false;
    bool changed = false;  // in this frame

    bool Pressed() const { return held && changed; }
    bool Released() const { return !held && changed; }

    /// False when the switch already changed in this frame, so that the event has to wait.
    bool Set(bool down) {
        // The switch is already there, as in a key's auto-repeat, so the event counts as applied
        // and `changed` stays as it was.
        if (held == down) return true;
        if (changed) return false;
        held = down;
        changed = true;
        return true;
    }
};

// `MouseButton::Count` stands for no mouse button. TestButton has to skip it, because looking it
// up would run past the array and throw.
struct NamedButton {
    std::string_view name;
    Key key;
    MouseButton mouse;
};

// The left mouse button is a touch, which works the windows, so it must not attack as well.
constexpr NamedButton kButtons[] = {
    {"Fire1", Key::LeftControl, MouseButton::Count},
    {"Fire2", Key::LeftAlt, MouseButton::Count},
    {"Fire3", Key::LeftShift, MouseButton::Right},
    {"Jump", Key::Space, MouseButton::Count},
};

/// Each `Apply` answers false for an event that must wait for the next frame.
struct State {
    std::deque<InputEvent::Any> queue;
    std::array<Switch, static_cast<size_t>(Key::Count)> keys;
    std::array<Switch, static_cast<size_t>(MouseButton::Count)> mouse;
    Vector2 mousePosition{};
    Vector2 mouseDelta{};
    float wheel = 0;
    std::vector<Touch> touches;
    // The finger that holds the left button. It keeps its value after that finger lifts, so
    // MoveTouch also asks whether the button is held.
    int32_t primaryFinger = Touch::kMouseFinger;
    std::vector<KeyStroke> strokes;
    std::string composition;
    bool isEnteringText = false;
    Vector2 caret{};

    Switch& Of(Key key) { return keys.at(static_cast<size_t>(key)); }
    Switch& Of(MouseButton button) { return mouse.at(static_cast<size_t>(button)); }
    bool EitherHeld(Key first, Key second) { return Of(first).held || Of(second).held; }

    Touch* FindTouch(int32_t fingerId) {
        const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return found == touches.end() ? nullptr : &*found;
    }

    // Clears what belongs to one frame and keeps what is held. Finished touches must be erased
    // before the rest become `Stationary`, or they would come back to life.
    void Age() {
        for (Switch& key : keys) key.changed = false;
        for (Switch& button : mouse) button.changed = false;
        mouseDelta = {};
        wheel = 0;
        strokes.clear();
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
        }
    }

    bool Apply(const InputEvent::KeyChange& event) {
        if (!Of(event.key).Set(event.down)) return false;
        if (event.down) {
            // A repeat gets here too, as Set accepts it, so a held key gives one press but many
            // strokes. The modifiers are those held at this point of the queue, so a Shift queued
            // after the key does not count.
            strokes.push_back({"", event.key, EitherHeld(Key::LeftControl, Key::RightControl),
                               EitherHeld(Key::LeftShift, Key::RightShift)});
        }
        return true;
    }

    bool Apply(const InputEvent::MouseMove& event) {
        // The touch goes first: if it must wait, the pointer is still unmoved and the retry counts
        // the motion once. While the left button drags, MoveTouch has already moved the pointer,
        // say from 10 to 14, and the call below adds 0 to the delta.
        if (!Apply(InputEvent::FingerMove{Touch::kMouseFinger, event.position})) return false;
        MovePointer(event.position);
        return true;
    }

    bool Apply(const InputEvent::MouseChange& event) {
        // The left button never sets its switch here; the finger code does that, so a press also
        // yields a touch.
        if (event.button != MouseButton::Left) return Of(event.button).Set(event.down);
        return event.down ? Apply(InputEvent::FingerDown{Touch::kMouseFinger, mousePosition})
                          : Apply(InputEvent::FingerUp{Touch::kMouseFinger, mousePosition});
    }

    bool Apply(const InputEvent::Wheel& event) {
        wheel += event.notches;
        return true;
    }

    bool Apply(const InputEvent::FingerDown& event) {
        // A second press of a finger that is still down is dropped. If its touch has just ended,
        // the event waits until Age has erased the old one, which keeps finger ids unique.
        if (const Touch* touch = FindTouch(event.fingerId)) return !touch->IsOver();
        if (Switch& left = Of(MouseButton::Left); !left.held) {
            // Fails when the left button was let go in this same frame. Nothing has been altered
            // yet, so the event can be tried again whole.
            if (!left.Set(true)) return false;
            primaryFinger = event.fingerId;
            // Assigned without MovePointer, so that a tap far from the last one does not show as
            // mouse movement.
            mousePosition = event.position;
        }
        touches.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
        return true;
    }

    bool Apply(const InputEvent::FingerMove& event) {
        Touch* touch = FindTouch(event.fingerId);
        // A mouse that moves with no button down has no touch; that is no reason to hold up the
        // queue.
        if (!touch || touch->position == event.position) return true;
        // A press and a release are both seen where they happened.
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        MoveTouch(*touch, event.position, TouchPhase::Moved);
        return true;
    }

    bool Apply(const InputEvent::FingerUp& event) {
        Touch* touch = FindTouch(event.fingerId);
        if (!touch || touch->IsOver()) return true;
        // Waiting here gives even the shortest tap a frame as `Began` before the frame in which it
        // ends.
        if (touch->phase == TouchPhase::Began) return false;
        MoveTouch(*touch, event.position, TouchPhase::Ended);
        // Must follow MoveTouch, which takes the pointer to the lifting place only while the
        // button is held. Set cannot refuse, since the press dates from an earlier frame.
        if (event.fingerId == primaryFinger) Of(MouseButton::Left).Set(false);
        return true;
    }

    bool Apply(const InputEvent::Text& event) {
        strokes.push_back({event.text});
        composition.clear();
        return true;
    }

    bool Apply(const InputEvent::Composition& event) {
        composition = event.text;
        return true;
    }

    bool HasPress() const {
        const auto began = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
        return std::ranges::any_of(keys, &Switch::Pressed) || std::ranges::any_of(mouse, &Switch::Pressed) ||
               std::ranges::any_of(touches, began);
    }

    bool Apply(const InputEvent::ReleaseAll&) {
        // Lets a fresh press be seen for a frame. It also means that no held switch has changed
        // yet, so each Set(false) below succeeds.
        if (HasPress()) return false;
        for (Switch& key : keys) key.Set(false);
        for (Switch& button : mouse) button.Set(false);
        for (Touch& touch : touches) {
            if (!touch.IsOver()) touch.phase = TouchPhase::Cancelled;
        }
        return true;
    }

    void MovePointer(Vector2 position) {
        // Adds up over the frame: moves of 3 and 4 pixels give a delta of 7.
        mouseDelta += position - mousePosition;
        mousePosition = position;
    }

    void MoveTouch(Touch& touch, Vector2 position, TouchPhase phase) {
        touch.delta += position - touch.position;
        touch.position = position;
        touch.phase = phase;
        if (touch.fingerId == primaryFinger && Of(MouseButton::Left).held) MovePointer(position);
    }

    // Either key of a pair is enough and both count once, so D with Right gives 1, while A with D
    // gives 0.
    float KeyAxis(Key less, Key alsoLess, Key more, Key alsoMore) {
        if (isEnteringText) return 0;
        return (EitherHeld(more, alsoMore) ? 1.0f : 0.0f) - (EitherHeld(less, alsoLess) ? 1.0f : 0.0f);
    }

    template <class Test>
    bool TestButton(std::string_view name, Test test) {
        const auto button = std::ranges::find(kButtons, name, &NamedButton::name);
        if (button == std::end(kButtons)) throw ArgumentError("no input button is named " + std::string(name));
        // std::invoke accepts both the field `held` and the methods Pressed and Released as the
        // test. Text entry mutes only the key, so the right mouse button still works "Fire3".
        return (!isEnteringText && std::invoke(test, Of(button->key))) ||
               (button->mouse != MouseButton::Count && std::invoke(test, Of(button->mouse)));
    }
};

State& gInput() {
    struct Tag;
    return Immortal<State, Tag>();
}

}  // namespace

std::span<const Touch> Input::Touches() { return gInput().touches; }

Vector2 Input::MousePosition() { return gInput().mousePosition; }
bool Input::IsMouseHeld(MouseButton button) { return gInput().Of(button).held; }
bool Input::WasMousePressed(MouseButton button) { return gInput().Of(button).Pressed(); }
bool Input::WasMouseReleased(MouseButton button) { return gInput().Of(button).Released(); }
float Input::Wheel() { return gInput().wheel; }

bool Input::IsKeyHeld(Key key) { return gInput().Of(key).held; }
bool Input::WasKeyPressed(Key key) { return gInput().Of(key).Pressed(); }
bool Input::WasKeyReleased(Key key) { return gInput().Of(key).Released(); }

bool Input::WasAnythingPressed() { return gInput().HasPress(); }

float Input::Axis(std::string_view name) {
    if (name == "Horizontal") return gInput().KeyAxis(Key::A, Key::Left, Key::D, Key::Right);
    if (name == "Vertical") return gInput().KeyAxis(Key::S, Key::Down, Key::W, Key::Up);
    if (name == "Mouse X") return gInput().mouseDelta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return gInput().mouseDelta.y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return gInput().wheel * kWheelAxisPerNotch;
    throw ArgumentError("no input axis is named " + std::string(name));
}

bool Input::IsButtonHeld(std::string_view name) { return gInput().TestButton(name, &Switch::held); }
bool Input::WasButtonPressed(std::string_view name) { return gInput().TestButton(name, &Switch::Pressed); }
bool Input::WasButtonReleased(std::string_view name) { return gInput().TestButton(name, &Switch::Released); }

void Input::StartTextEntry(Vector2 caret) {
    gInput().isEnteringText = true;
    gInput().caret = caret;
}

// Drops the unfinished composition, but the strokes of this frame stay readable until the next
// Age.
void Input::StopTextEntry() {
    gInput().isEnteringText = false;
    gInput().composition.clear();
}

bool Input::IsEnteringText() { return gInput().isEnteringText; }
Vector2 Input::TextCaret() { return gInput().caret; }
std::span<const KeyStroke> Input::KeyStrokes() { return gInput().strokes; }
const std::string& Input::Composition() { return gInput().composition; }

void Input::Inject(InputEvent::Any event) { gInput().queue.push_back(std::move(event)); }
bool Input::HasQueuedEvents() { return !gInput().queue.empty(); }

// Age must run first, or last frame's changes would still block new ones. If a press and a release
// of Space are queued together, this call applies the press and the next one the release.
void Input::BeginFrame() {
    gInput().Age();
    const auto apply = [](const auto& event) { return gInput().Apply(event); };
    while (!gInput().queue.empty() && std::visit(apply, gInput().queue.front())) gInput().queue.pop_front();
}

void Input::Reset() { gInput() = State{}; }
